/*
 * Runs two modal dialogs, one listing the installed Toolpods and one the product providers, both
 * read from ini-style descriptor files in the program folder. On opening, a dialog loads its
 * records into a vector of this file and fills the list box; a change of selection copies the
 * chosen record into the labels. Some labels behave as links: they are coloured, given a hand
 * cursor and opened only while the mouse is over their text. OK and Cancel release the records,
 * their icons or logos, and the fonts. Both dialogs share one set of fonts, so the code counts on
 * one of them being open at a time.
 */
#include "pages/about_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/localisation.h"
#include "files/toolpod_descriptors.h"
#include "pages/modal_dialogs.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/shell_exec.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

// The two dialogs share the ids of the list, title and link but otherwise number their controls
// separately: 14 is the icon in one and the logo in the other, and 15 is the store link or the
// first contact line.
constexpr int kList = 10, kIcon = 14, kTitle = 11, kLink = 12, kDescription = 13, kStore = 15, kCode = 16;
constexpr int kLogo = 14, kFirstContact = 15, kLastContact = 21, kProviderDescription = 22;
constexpr const char* kStoreAddress = "https://store.tarvo.example/Toolpod_store.htm";

// The providers' descriptor files, in the folder's order.
std::vector<std::string> ProviderFiles() {
  // The search returns bare file names, so the folder is put in front of each. A missing folder or
  // one without descriptors gives an empty list, and subfolders whose names match are skipped.
  std::vector<std::string> files;
  const std::string base = casarix::GetProgramFolder() + "\\Providers\\";
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((base + "*.QPI").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(base + found.cFileName);
  } while (FindNextFile(search, &found));
  FindClose(search);
  return files;
}

// The array size N is deduced, so the limit can't exceed the buffer. The size passed on counts the
// terminating zero: a longest of 125 asks for at most 126 bytes, and a longer value is cut. The
// fallback is used when the key is missing.
template <size_t N>
void Read(const char* section, const char* key, const char* fallback, char (&out)[N], const std::string& file,
          size_t longest) {
  GetPrivateProfileString(section, key, fallback, out, DWORD(std::min(N, longest + 1)), file.c_str());
}

// The dialog's fonts and the hand cursor, while a dialog is open.
struct Fonts {
  // The link and bold fonts are created here and owned; normal is borrowed from a label of the
  // dialog.
  HFONT link = nullptr, bold = nullptr, normal = nullptr;
  void Make(HWND dialog, int normalLabel) {
    if (!link) link = CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    if (!bold) bold = CreateFont(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    // Must run before the label is given another font, because WM_GETFONT reports the font in use
    // at that moment.
    normal = reinterpret_cast<HFONT>(SendDlgItemMessage(dialog, normalLabel, WM_GETFONT, 0, 0));
  }
  void Free() {
    // The borrowed font is dropped without being deleted. Clearing the handles makes the next
    // dialog create its fonts anew and lets a second call do nothing.
    if (link) DeleteObject(link);
    if (bold) DeleteObject(bold);
    link = bold = normal = nullptr;
  }
} TheFonts;

// A null font leaves the control with the one it has.
void SetFont(HWND dialog, int id, HFONT font) {
  if (font) SendDlgItemMessage(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// The label's rectangle on screen, cut on the right to its text drawn in the link font.
bool InLink(HWND dialog, int id, const char* text) {
  // Only the words count as the link, not the empty rest of the label: with a label 200 pixels
  // wide and a text of 80, the right edge moves to left + 80. This takes the text to start at the
  // label's left edge. A hidden label or an empty text is never a hit.
  HWND label = GetDlgItem(dialog, id);
  if (!label || !IsWindowVisible(label) || !text || !*text) return false;
  RECT r{};
  GetWindowRect(label, &r);
  HDC dc = GetDC(label);
  // A DC from GetDC starts with the system font, so the link font must be selected for the width
  // to match what is drawn.
  HGDIOBJ old = TheFonts.link ? SelectObject(dc, TheFonts.link) : nullptr;
  SIZE size{};
  GetTextExtentPoint32(dc, text, int(std::strlen(text)), &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(label, dc);
  r.right = std::min<LONG>(r.right, r.left + size.cx);
  POINT at{};
  // The cursor is read at the time of the call, so the cursor shape and the click can use the same
  // test.
  GetCursorPos(&at);
  return PtInRect(&r, at) != 0;
}

// A dialog procedure hands back the result of WM_SETCURSOR through DWLP_MSGRESULT and returns TRUE
// itself. The TRUE stored here stops further processing, which would otherwise set the arrow
// again.
bool HandCursorIf(HWND dialog, bool over) {
  if (!over) return false;
  if (HCURSOR hand = LoadCursor(ProgramResources(), "HandCursor")) SetCursor(hand);
  SetWindowLongPtr(dialog, DWLP_MSGRESULT, TRUE);
  return true;
}

// Addresses come from descriptor files and translations, and ShellExecute would also start
// programs or open documents. Text that isn't a web address is ignored without a message.
void Open(const char* address) {
  if (IsWebAddress(address)) ShellExecute(TheProgram().frame, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

// The returned brush paints the label's background and belongs to the system, so nobody deletes
// it. The text background gets the same colour so that no box shows behind the words.
INT_PTR LinkColour(HDC dc, bool blue) {
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, blue ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT));
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

// ----- About Toolpods -----

std::vector<ToolpodAboutEntry> Toolpods;

// The built-in address is the lookup key, so a translation can replace it. A translation of "n/a"
// hides the store link and turns off its click.
const char* StoreAddress() { return LookupUiText(kStoreAddress); }
bool StoreShown() { return std::strcmp(StoreAddress(), "n/a") != 0; }

// The row number is used directly as the index, so the list box must keep the order in which the
// names were added. No selection gives LB_ERR, which is negative, and thus null. The pointer is
// good until Toolpods is cleared or refilled.
const ToolpodAboutEntry* SelectedToolpod(HWND dialog) {
  const LRESULT i = SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0);
  return i >= 0 && size_t(i) < Toolpods.size() ? &Toolpods[size_t(i)] : nullptr;
}

void ShowToolpod(HWND dialog) {
  const ToolpodAboutEntry* e = SelectedToolpod(dialog);
  if (!e) return;
  // Large enough for the longest title: 125 characters of name, 47 of version and 5 of punctuation
  // make 177.
  char title[256];
  std::snprintf(title, sizeof title, "%s  (v%s)", e->DisplayName, e->Version);
  SetDlgItemText(dialog, kTitle, title);
  SetDlgItemText(dialog, kLink, e->DeveloperName);
  SetDlgItemText(dialog, kDescription, e->DisplayDescription);
  SendDlgItemMessage(dialog, kIcon, STM_SETICON, reinterpret_cast<WPARAM>(e->icon), 0);
  // The font changes with the record, since an entry without an address shows its developer as
  // plain text. The redraw afterwards makes WM_CTLCOLORSTATIC choose the matching colour.
  SetFont(dialog, kLink, e->DeveloperURL[0] ? TheFonts.link : TheFonts.normal);
  InvalidateRect(GetDlgItem(dialog, kLink), nullptr, TRUE);
}

// The icons were loaded from files and aren't shared, so they are destroyed here, before the
// vector that holds their handles is emptied.
void FreeToolpods() {
  for (ToolpodAboutEntry& e : Toolpods)
    if (e.icon) DestroyIcon(e.icon);
  Toolpods.clear();
  TheFonts.Free();
}

// ----- About Tarvo Product Providers -----

std::vector<ProviderRecord> Providers;

// The row number can't serve as the index, because providers without a name get no row. If record
// 1 of three is nameless, record 2 stands in the second row, and its item data of 2 leads back to
// it.
const ProviderRecord* SelectedProvider(HWND dialog) {
  const LRESULT i = SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0);
  if (i < 0) return nullptr;
  const LRESULT index = SendDlgItemMessage(dialog, kList, LB_GETITEMDATA, WPARAM(i), 0);
  return index >= 0 && size_t(index) < Providers.size() ? &Providers[size_t(index)] : nullptr;
}

void ShowProvider(HWND dialog) {
  const ProviderRecord* p = SelectedProvider(dialog);
  // Cleared first because the next provider may have fewer lines than the one before, whose last
  // lines would otherwise stay.
  for (int id = kFirstContact; id <= kLastContact; ++id) SetDlgItemText(dialog, id, "");
  if (!p) return;
  SetFont(dialog, kLink, p->URL[0] ? TheFonts.link : TheFonts.normal);
  SetDlgItemText(dialog, kTitle, p->Name);
  SetDlgItemText(dialog, kLink, p->URL[0] ? p->URL : LookupUiText("(no website listed)"));
  const std::vector<std::string> lines = ProviderContactLines(*p);
  // The seven labels just hold the longest result: four address lines, a blank, phone and fax.
  for (size_t i = 0; i < lines.size() && kFirstContact + int(i) <= kLastContact; ++i)
    SetDlgItemText(dialog, kFirstContact + int(i), lines[i].c_str());
  SetDlgItemText(dialog, kProviderDescription, p->Description);
  // The children are redrawn too, so that the logo and the colour of the link follow the new
  // selection.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void DrawLogo(const DRAWITEMSTRUCT& item, HWND dialog) {
  const ProviderRecord* p = SelectedProvider(dialog);
  if (!p || !p->logo) return;
  RECT area{};
  GetClientRect(item.hwndItem, &area);
  FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
  BITMAP info{};
  GetObject(p->logo, sizeof info, &info);
  double w = info.bmWidth, h = info.bmHeight;
  const double aw = area.right - area.left, ah = area.bottom - area.top;
  // Shrinks a logo that is too large, keeping its proportions, and never enlarges one. In an area
  // of 200 by 80, a logo of 400 by 100 becomes 200 by 50 and is drawn 15 pixels down. The height
  // must be scaled before w is overwritten, because the factor uses the old width.
  if (w > aw) h *= aw / w, w = aw;
  if (h > ah) w *= ah / h, h = ah;
  HDC memory = CreateCompatibleDC(item.hDC);
  HGDIOBJ old = SelectObject(memory, p->logo);
  SetStretchBltMode(item.hDC, HALFTONE);
  StretchBlt(item.hDC, int((aw - w) / 2), int((ah - h) / 2), int(w), int(h), memory, 0, 0, info.bmWidth, info.bmHeight,
             SRCCOPY);
  // The logo has to leave the memory DC, since a bitmap can't be deleted while it is selected into
  // one.
  SelectObject(memory, old);
  DeleteDC(memory);
}

void FreeProviders() {
  for (ProviderRecord& p : Providers)
    if (p.logo) DeleteObject(p.logo);
  Providers.clear();
  TheFonts.Free();
}

}  // namespace

// The comparison is case-sensitive and looks only at the start. Null gives false.
bool IsWebAddress(const char* address) {
  return address && (std::strncmp(address, "http://", 7) == 0 || std::strncmp(address, "https://", 8) == 0);
}

// The caller takes over the icons in the returned entries and must destroy them.
std::vector<ToolpodAboutEntry> ReadToolpodAboutEntries() {
  std::vector<ToolpodAboutEntry> entries;
  const std::vector<std::string> files = ListToolpodDescriptorFiles();
  for (size_t place = 0; place < files.size(); ++place) {
    const std::string& f = files[place];
    ToolpodAboutEntry e{};
    Read("Description", "DisplayName", "", e.DisplayName, f, 125);
    Read("Description", "DeveloperName", LookupUiText("n/a"), e.DeveloperName, f, 125);
    Read("Description", "DeveloperURL", "", e.DeveloperURL, f, 509);
    Read("Description", "DisplayDescription", LookupUiText("None given."), e.DisplayDescription, f, 509);
    Read("Description", "Version", "0.0.0", e.Version, f, 47);
    // A file without a RefID gets 1000 plus its place, so such files keep their order among
    // themselves: the third one gets 1002. They come after entries with ids below 1000.
    e.RefID = int32_t(GetPrivateProfileInt("Description", "RefID", int(1000 + place), f.c_str()));
    char directory[512] = "", image[512] = "";
    Read("Description", "Directory", "", directory, f, 509);
    Read("Description", "Image", "", image, f, 509);
    if (image[0]) {
      const std::string icon = casarix::GetProgramFolder() + "\\PlugIns\\" + directory + "\\" + image;
      e.icon = static_cast<HICON>(LoadImage(nullptr, icon.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
    }
    entries.push_back(e);
  }
  return entries;
}

// Swaps whole entries, so an icon moves with its text. Entries with equal ids can change places
// when a smaller one is swapped past them: 2a, 2b, 1 becomes 1, 2b, 2a. A count of 0 or 1 touches
// nothing.
void SortToolpodAboutEntries(ToolpodAboutEntry* entries, int count) {
  for (int i = 0; i + 1 < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (entries[j].RefID < entries[i].RefID) std::swap(entries[i], entries[j]);
}

// Records without a name are returned as well, and the dialog leaves them out of its list. The
// caller owns the logos.
std::vector<ProviderRecord> ReadProviderRecords() {
  std::vector<ProviderRecord> records;
  for (const std::string& f : ProviderFiles()) {
    ProviderRecord p{};
    Read("Provider", "Name", "", p.Name, f, 125);
    Read("Provider", "URL", "", p.URL, f, 509);
    Read("Provider", "Addr1", "", p.Addr1, f, 125);
    Read("Provider", "Addr2", "", p.Addr2, f, 125);
    Read("Provider", "CityStateZIP", "", p.CityStateZIP, f, 509);
    Read("Provider", "Country", "", p.Country, f, 125);
    Read("Provider", "Phone", "", p.Phone, f, 47);
    Read("Provider", "Fax", "", p.Fax, f, 47);
    Read("Provider", "Description", "", p.Description, f, 220);
    char logo[512] = "";
    Read("Provider", "Logo", "", logo, f, 509);
    if (logo[0]) {
      const std::string path = casarix::GetProgramFolder() + "\\Providers\\" + logo;
      p.logo = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    }
    records.push_back(p);
  }
  return records;
}

// Empty address parts leave no gap, and the blank line appears only after an address. With Addr1,
// Country and Phone filled, the result is Addr1, Country, a blank and the phone line.
std::vector<std::string> ProviderContactLines(const ProviderRecord& p) {
  std::vector<std::string> lines;
  for (const char* line : {p.Addr1, p.Addr2, p.CityStateZIP, p.Country})
    if (line[0]) lines.emplace_back(line);
  if (!lines.empty()) lines.emplace_back();
  char text[128];
  if (p.Phone[0]) {
    std::snprintf(text, sizeof text, LookupUiText("Phone: %s"), p.Phone);
    lines.emplace_back(text);
  }
  if (p.Fax[0]) {
    std::snprintf(text, sizeof text, LookupUiText("Fax: %s"), p.Fax);
    lines.emplace_back(text);
  }
  return lines;
}

INT_PTR CALLBACK ToolpodsAboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (casarix::GetProgramFolder().empty()) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      CentreDialogOnScreen(dialog);
      // Takes the plain font from the link label, so it must come before ShowToolpod, which may
      // give that label the link font.
      TheFonts.Make(dialog, kLink);
      ShowWindow(GetDlgItem(dialog, kStore), StoreShown() ? SW_SHOW : SW_HIDE);
      Toolpods = ReadToolpodAboutEntries();
      SortToolpodAboutEntries(Toolpods.data(), int(Toolpods.size()));
      for (const ToolpodAboutEntry& e : Toolpods)
        SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.DisplayName));
      if (!Toolpods.empty()) {
        SetFont(dialog, kTitle, TheFonts.bold);
        SendDlgItemMessage(dialog, kList, LB_SETCURSEL, 0, 0);
        ShowToolpod(dialog);
      } else {
        SetDlgItemText(dialog, kTitle, LookupUiText("No Toolpods Installed."));
      }
      SetFont(dialog, kStore, TheFonts.link);
      char code[16];
      std::snprintf(code, sizeof code, "%ld", static_cast<long>(kNewestToolpodExchangeVersion));
      SetDlgItemText(dialog, kCode, code);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      HWND control = reinterpret_cast<HWND>(lParam);
      const ToolpodAboutEntry* e = SelectedToolpod(dialog);
      if (control == GetDlgItem(dialog, kStore)) return LinkColour(reinterpret_cast<HDC>(wParam), true);
      if (control == GetDlgItem(dialog, kLink) && e)
        return LinkColour(reinterpret_cast<HDC>(wParam), e->DeveloperURL[0] != 0);
      return FALSE;
    }
    case WM_SETCURSOR: {
      const ToolpodAboutEntry* e = SelectedToolpod(dialog);
      const bool overLink = e && e->DeveloperURL[0] && InLink(dialog, kLink, e->DeveloperName);
      const bool overStore = StoreShown() && InLink(dialog, kStore, LookupUiText("Visit the Tarvo Toolpod Store!"));
      return HandCursorIf(dialog, overLink || overStore) ? TRUE : FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kList:
          if (HIWORD(wParam) == LBN_SELCHANGE) ShowToolpod(dialog);
          return TRUE;
        case kLink:
          if (const ToolpodAboutEntry* e = SelectedToolpod(dialog))
            if (e->DeveloperURL[0] && InLink(dialog, kLink, e->DeveloperName)) Open(e->DeveloperURL);
          return TRUE;
        case kStore:
          if (StoreShown()) Open(StoreAddress());
          return TRUE;
        // Esc and the close box arrive as IDCANCEL, so they release the records too. Messages that
        // still come before the window is gone find Toolpods empty, and SelectedToolpod then
        // returns null.
        case IDOK:
        case IDCANCEL:
          FreeToolpods();
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR CALLBACK ProvidersDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (casarix::GetProgramFolder().empty()) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      CentreDialogOnScreen(dialog);
      // Reads the title's plain font, which the next line replaces with the bold one.
      TheFonts.Make(dialog, kTitle);
      SetFont(dialog, kTitle, TheFonts.bold);
      Providers = ReadProviderRecords();
      for (size_t i = 0; i < Providers.size(); ++i) {
        if (!Providers[i].Name[0]) continue;
        // The returned row is where the box placed the name, and the index into Providers is
        // attached to that row.
        const LRESULT at = SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Providers[i].Name));
        SendDlgItemMessage(dialog, kList, LB_SETITEMDATA, WPARAM(at), LPARAM(i));
      }
      // Asks the box rather than the vector, since all records may be nameless and have no row.
      if (SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0) > 0) {
        SendDlgItemMessage(dialog, kList, LB_SETCURSEL, 0, 0);
        ShowProvider(dialog);
      }
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // A change of focus alone doesn't alter the picture, so it causes no drawing.
      if (wParam == kLogo && item && item->itemAction != ODA_FOCUS) DrawLogo(*item, dialog);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      HWND control = reinterpret_cast<HWND>(lParam);
      const ProviderRecord* p = SelectedProvider(dialog);
      if (control == GetDlgItem(dialog, kLink) && p)
        return LinkColour(reinterpret_cast<HDC>(wParam), p->URL[0] != 0);
      return FALSE;
    }
    case WM_SETCURSOR: {
      const ProviderRecord* p = SelectedProvider(dialog);
      return HandCursorIf(dialog, p && p->URL[0] && InLink(dialog, kLink, p->URL)) ? TRUE : FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kList:
          if (HIWORD(wParam) == LBN_SELCHANGE) ShowProvider(dialog);
          return TRUE;
        case kLink:
          // Without an address the label shows a notice instead, and the test of URL keeps a click
          // on that from doing anything.
          if (const ProviderRecord* p = SelectedProvider(dialog))
            if (p->URL[0] && InLink(dialog, kLink, p->URL)) Open(p->URL);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          FreeProviders();
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// The dialog's result is dropped, and 0 is returned whether or not it could be shown.
int ShowToolpodsAboutDialog() {
  RunProgramDialog(kToolpodsAboutDialogId, ToolpodsAboutDialogProc);
  return 0;
}

int ShowProductProvidersDialog() {
  RunProgramDialog(kProvidersDialogId, ProvidersDialogProc);
  return 0;
}
