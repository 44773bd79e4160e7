#include "library/library_bar.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "builders/library_choice.h"
#include "core/command_ids.h"
#include "core/design.h"
#include "core/format.h"
#include "core/plan_view_state.h"
#include "library/component_library.h"
#include "library/library_entries.h"
#include "library/library_services.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/frame_panes.h"
#include "services/program_services.h"

namespace {

LibraryBarFill g_fills[kLibraryBarFillLogSize];
int g_fillCount = 0;
int32_t g_scrollPosition = 0;

void NoteFill(const char* fill) {
  g_fills[g_fillCount % kLibraryBarFillLogSize] = {fill, LibraryPage, LibraryKind, CurrentCategory(LibraryKind)};
  ++g_fillCount;
}

// A [Description] value of the item info file; false when the key is not there.
bool ReadInfo(const char* info, const char* key, std::string* value, DWORD size = 250) {
  static const char kAbsent[] = "\x01";
  std::string buffer(size, '\0');
  GetPrivateProfileString("Description", key, kAbsent, buffer.data(), size, info);
  buffer.resize(std::strlen(buffer.c_str()));
  if (buffer == kAbsent) return false;
  *value = buffer;
  return true;
}

std::string Length(const std::string& value) {
  char text[64] = {};
  FormatLength(static_cast<float>(std::atof(value.c_str())), text);
  return text;
}

// The tool tip of a door, window (10, 11) or trim (12) entry from its item info file.
std::string ComponentTip(const char* info, int16_t entryKind) {
  const bool trim = entryKind == 12;
  std::string name, description, width, height;
  ReadInfo(info, trim ? "TrimName" : "AttachmentName", &name, 510);
  std::string tip = name;
  if (ReadInfo(info, trim ? "TrimDescription" : "AttachmentDescription", &description) && !description.empty() &&
      description != "no description")
    tip += "   -   " + description;
  if (ReadInfo(info, trim ? "TrimWidth" : "AttachmentWidth", &width) && !width.empty()) {
    tip += "   -   " + Length(width);
    if (ReadInfo(info, trim ? "TrimHeight" : "AttachmentHeight", &height) && (trim || !height.empty()))
      tip += " x " + Length(height);
  }
  return tip;
}

// The tool tip of an item with files, by its entry kind.
std::string EntryTip(const char* info, int16_t entryKind) {
  if (!info) return {};
  if (entryKind >= 10 && entryKind <= 12) return ComponentTip(info, entryKind);
  std::string name, description;
  ReadInfo(info, "ObjectName", &name, 510);
  if (ReadInfo(info, "ObjectDescription", &description) && !description.empty() && description != "no description")
    return name + " (" + description + ")";
  return name;
}

// Tips of 511 characters at most, cut at a character boundary.
std::string CutTip(std::string tip) {
  if (tip.size() <= 511) return tip;
  size_t n = 511;
  while (n > 0 && (static_cast<unsigned char>(tip[n]) & 0xC0) == 0x80) --n;
  tip.resize(n);
  return tip;
}

void RegisterTip(HWND bar, HWND entry, const std::string& text) {
  HWND tips = TheProgram().toolTip;
  if (!tips || text.empty()) return;
  TOOLINFO info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = bar;
  info.uId = reinterpret_cast<UINT_PTR>(entry);
  std::string cut = CutTip(text);
  info.lpszText = cut.data();
  SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

// One folder page: the files of "<program folder><root><category>\*<extension>".
struct FolderPage {
  const char* fill;
  int16_t page;
  int32_t kind;
  const char* root;       // "\Components\Windows\"
  bool relativeData;      // the data path kept is "category\file" (trim)
  int16_t entryKind;
  int32_t scrollFloor;
};

// The fill frame every folder page shares: the bar hidden while it fills, the old entries gone,
// one entry per file, the scroll range and the page's saved position, one redraw.
void FillFolderPage(const FolderPage& p, bool testDesignFirst) {
  NoteFill(p.fill);
  HWND bar = LibraryItemBar;
  const std::string program = casarix::GetProgramFolder();
  if (program.empty() || !bar) return;
  if (testDesignFirst && (!ActiveDesign || !ActivePlanCanvas)) return;
  const bool wasVisible = IsWindowVisible(bar) != 0;
  if (wasVisible)
    SetWindowPos(bar, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (HDC dc = GetDC(bar)) {
    SetWindowOrgEx(dc, 0, 0, nullptr);
    ReleaseDC(bar, dc);
  }
  DestroyLibraryBarEntries(bar);
  if (!ActiveDesign || !ActivePlanCanvas) return;
  int32_t slot = 0;
  const std::string category = CurrentCategory(p.kind);
  const std::string folder = program + p.root + category;
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((folder + "\\*.QTF").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!found.cFileName[0]) continue;
      const std::string full = folder + "\\" + found.cFileName;
      const std::string data = p.relativeData ? category + "\\" + found.cFileName : full;
      const std::string info = LibraryItemSidePath(full, "QTI");
      const std::string preview = LibraryItemSidePath(full, "QPV");
      CreateLibraryEntry(bar, preview.c_str(), data.c_str(), info.c_str(), -1 + 72 * slot, slot + 1, p.entryKind);
      ++slot;
    } while (FindNextFile(search, &found));
    FindClose(search);
  }
  RECT client{};
  GetClientRect(bar, &client);
  const int32_t maximum = std::max<int32_t>(slot * 72 - (client.bottom - client.top) - 1, p.scrollFloor);
  SetScrollRange(bar, SB_VERT, 0, maximum, FALSE);
  g_scrollPosition = std::clamp<int32_t>(SavedScrollPosition(p.page), 0, maximum);
  if (g_scrollPosition) ScrollWindow(bar, 0, -g_scrollPosition, nullptr, nullptr);
  SetScrollPos(bar, SB_VERT, g_scrollPosition, TRUE);
  RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (wasVisible) SetWindowPos(bar, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The data path of the bar's entry of that number, for the builders.
std::string EntryDataPath(int32_t number) {
  const LibraryItemFiles* files = LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, number));
  return files && files->dataPath ? files->dataPath : std::string();
}

}  // namespace

void FillSymbolLibraryBar() { NoteFill("FillSymbolLibraryBar"); }
void FillObjectLibraryBar() { NoteFill("FillObjectLibraryBar"); }
void FillAccessoryLibraryBar() { NoteFill("FillAccessoryLibraryBar"); }
void FillTemplateLibraryBar() { NoteFill("FillTemplateLibraryBar"); }
void FillPlantLibraryBar() { NoteFill("FillPlantLibraryBar"); }
void FillCustomMaterialLibraryBar() { NoteFill("FillCustomMaterialLibraryBar"); }
void RefreshLibraryBar() { NoteFill("RefreshLibraryBar"); }

void FillComponentLibraryBar() {
  const bool doors = LibraryKind == kCmdLibraryDoors;
  FillFolderPage({"FillComponentLibraryBar", doors ? kLibraryBarDoorComponents : kLibraryBarWindowComponents,
                  doors ? kCmdLibraryDoors : kCmdLibraryWindows,
                  doors ? "\\Components\\Doors\\" : "\\Components\\Windows\\", false, 10, 0},
                 false);
}

void FillTrimLibraryBar() {
  FillFolderPage({"FillTrimLibraryBar", kComponentPageTrim, kCmdLibraryTrim, "\\Components\\Trim\\", true, 12, 1},
                 true);
}

HWND CreateLibraryEntry(HWND bar, const char* previewPath, const char* dataPath, const char* infoPath, int y,
                        int32_t number, int16_t entryKind) {
  if (!bar) return nullptr;
  HWND entry = CreateWindowEx(0, "SymEntryClass", "", WS_CHILD | WS_VISIBLE | WS_BORDER, -1, y, 73, 73, bar,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(number)), TheProgram().instance, nullptr);
  if (!entry) return nullptr;
  const char* cursor = entryKind == 10 || entryKind == 11                           ? "Finger"
                       : entryKind == 6 || entryKind < 4 || entryKind > 12 ? "FingerDrag"
                                                                             : "Finger3D";
  if (HCURSOR c = FindProgramCursor(cursor)) SetClassLongPtr(entry, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(c));
  if (LibraryItemFiles* files = NewLibraryItemFiles(entryKind, number, previewPath, dataPath, infoPath)) {
    SetLibraryEntryFiles(entry, files);
    RegisterTip(bar, entry, EntryTip(files->infoPath, entryKind));
  }
  return entry;
}

void DestroyLibraryBarEntries(HWND bar) { DestroyChildWindowsAndTips(bar); }

int32_t LibraryBarScrollPosition() { return g_scrollPosition; }

void InstallLibraryBarChoice() {
  LibraryBarChoice& c = TheLibraryBarChoice();
  c.page = [] { return LibraryPage; };
  c.entryDataPath = EntryDataPath;
}

int LibraryBarFillCount() { return g_fillCount; }

const LibraryBarFill* LibraryBarFillAt(int back) {
  if (back < 0 || back >= g_fillCount || back >= kLibraryBarFillLogSize) return nullptr;
  return &g_fills[(g_fillCount - 1 - back) % kLibraryBarFillLogSize];
}
