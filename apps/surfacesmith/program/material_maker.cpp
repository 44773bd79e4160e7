/*
 * Runs a modeless dialog that makes a library material from a picture: a texture, a preview and an
 * info file in a category's folder. The window's state is one heap object, kept in its user data
 * from WM_INITDIALOG to WM_DESTROY. Pictures from the file dialog, the hand-over file and the
 * command line all pass through ChooseMaterialPicture, which replaces the state only once reading
 * and resizing have succeeded. SaveCustomMaterial then reads the picture's file again and takes
 * just the size from the held texture, so that file must still be there. The category is the
 * library's shared one, not the window's.
 */
#include "apps/surfacesmith/program/material_maker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/appearance/texture_catalogue.h"
#include "files/image_files.h"
#include "library/category_menu.h"
#include "library/item_info_dialogs.h"
#include "library/library_state.h"
#include "platform/base/help.h"
#include "platform/base/help_book.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "platform/image/image_ops.h"
#include "platform/image/picture_draw.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

namespace {

// Begins and ends with a backslash, so the program folder goes before it and the category after it
// with nothing between.
constexpr const char* kCustomMaterialRoot = "\\Textures\\CustomTextures\\";

// The picture, both images and the preview belong together: ChooseMaterialPicture sets them all or
// none.
struct Maker {
  // Stays null when a design was already active; otherwise the window owns it and frees it in
  // WM_DESTROY.
  DesignRecord* units = nullptr;  // a new design of the maker's own, for the lengths' units
  std::string handOver;  // read when the window opened; removed when it closes
  std::string picture;   // program form
  RgbImage image;        // the picture as read
  RgbImage texture;      // the picture at the texture's size: what Save writes
  FittedPicture shown;   // the same, as the preview draws it
};

// Null before WM_INITDIALOG and after WM_DESTROY, which is why callers that can run at such times
// test it.
Maker* MakerOf(HWND hwnd) { return reinterpret_cast<Maker*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

const char* Caption() { return LookupUiText("Surfacesmith"); }

void Say(HWND hwnd, const std::string& text) { MessageBox(hwnd, text.c_str(), Caption(), MB_OK | MB_ICONEXCLAMATION); }

// Takes the untranslated format and looks it up itself. A format with one %s leaves b unused, and
// text past 2047 bytes is cut off.
std::string Formatted(const char* format, const std::string& a, const std::string& b = {}) {
  char text[2048];
  std::snprintf(text, sizeof text, LookupUiText(format), a.c_str(), b.c_str());
  return text;
}

// A path as a message shows it: where it is on the disk, written the system's way.
std::string Shown(const std::string& path) { return casarix::ResolvePath(path); }
// Resolves the path as the folder's creation and the final move do, so a message about a failed
// write names the place that was tried.
std::string ShownForWriting(const std::string& path) { return casarix::ResolvePathForWriting(path); }

// Accepts both kinds of slash: "C:\Pics/oak.bmp" gives "oak.bmp", and a path without a slash comes
// back whole.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A reference, so assigning to it changes the library's current category for custom materials.
std::string& Category() { return CurrentCategory(kCmdLibraryCustomMaterials); }

// The category button names the current category; the first one of the file when none is chosen.
void ShowCategory(HWND hwnd) {
  LibraryKind = kCmdLibraryCustomMaterials;
  LibraryPage = 11;  // the custom materials' page, so that the menu checks the current category
  if (Category().empty()) {
    // This menu is never shown: it is built before command 1, its first entry, is asked for, and
    // then dropped. If no name comes back the category stays empty, which SaveCustomMaterial
    // refuses.
    if (HMENU menu = BuildCategoryMenu("", CategoryTable(kCmdLibraryCustomMaterials))) DestroyMenu(menu);
    if (const char* first = CategoryOfCommand(kCmdLibraryCustomMaterials, 1)) Category() = first;
  }
  SetDlgItemText(hwnd, kMakerCategory, Category().empty() ? LookupUiText("(no category)") : Category().c_str());
}

void ChooseCategory(HWND hwnd) {
  LibraryKind = kCmdLibraryCustomMaterials;
  LibraryPage = 11;
  HMENU menu = BuildCategoryMenu(Category().c_str(), CategoryTable(kCmdLibraryCustomMaterials));
  if (!menu) return;
  RECT r;
  GetWindowRect(GetDlgItem(hwnd, kMakerCategory), &r);
  // TPM_RETURNCMD hands back the chosen id and sends no WM_COMMAND, so the menu's ids cannot be
  // taken for the dialog's controls. A dismissed menu gives 0.
  const int id = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, r.left, r.bottom, 0, hwnd, nullptr);
  DestroyMenu(menu);
  if (const char* chosen = CategoryOfCommand(kCmdLibraryCustomMaterials, id)) Category() = chosen;
  ShowCategory(hwnd);
}

void ShowTexture(HWND hwnd) {
  Maker* m = MakerOf(hwnd);
  char text[512] = "";
  if (m && !m->texture.empty())
    std::snprintf(text, sizeof text, LookupUiText("Texture %d x %d pixels, from %s (%d x %d)"), m->texture.width,
                  m->texture.height, FileNameOf(m->picture).c_str(), m->image.width, m->image.height);
  else
    std::snprintf(text, sizeof text, "%s", LookupUiText("Choose a picture for the material."));
  SetDlgItemText(hwnd, kMakerTextureText, text);
  // The preview is drawn by its owner, so the new texture appears only when this brings a
  // WM_DRAWITEM to MakerProc.
  InvalidateRect(GetDlgItem(hwnd, kMakerPreview), nullptr, TRUE);
}

void PaintPreview(HWND hwnd, HDC dc, const RECT& box) {
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  const RECT inside{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
  if (Maker* m = MakerOf(hwnd)) ImgDrawFitted(dc, inside, m->shown, HALFTONE);
}

void PickPicture(HWND hwnd) {
  // The dialog reads this buffer as the file name to start with, so it has to begin empty.
  char file[1024] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd;
  // Pairs of label and patterns, each ended by a zero; the literal's own terminator supplies the
  // second zero that closes the list.
  ofn.lpstrFilter =
      "Pictures\0*.bmp;*.jpg;*.png;*.tga;*.tif;*.pcx;*.psd;*.qtx\0All Files (*.*)\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = LookupUiText("Picture for the Material");
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (GetOpenFileName(&ofn)) ChooseMaterialPicture(hwnd, file);
}

// Reads the hand-over into the name, size and transparency controls (the material info's own
// display) and takes its texture as the picture.
void ReadHandOver(HWND hwnd, const std::string& file) {
  Maker* m = MakerOf(hwnd);
  // Comes before the picture is taken, so that a name from the hand-over is already in its field
  // and ChooseMaterialPicture does not put the file's name there.
  ShowMaterialInfo(hwnd, file.c_str());  // without the file: no name, 100 by 100 inches
  if (GetFileAttributes(file.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  // Remembered only when the file exists; WM_DESTROY deletes it by this name.
  m->handOver = file;
  const int32_t source = int32_t(GetPrivateProfileInt("Custom", "Source", 0, file.c_str()));
  char image[kTexturePathBytes] = "";
  GetTextureImagePath(source, image);
  const std::string picture = casarix::GetProgramFolder() + "\\Textures\\" + image;
  RgbImage read;
  // Tried here first because ChooseMaterialPicture tells the user of a picture it cannot read; a
  // hand-over without a readable image just leaves the preview empty.
  if (image[0] && ReadImageFile(picture.c_str(), &read)) ChooseMaterialPicture(hwnd, picture);
}

// Moves a whole file into its place, replacing what is there in one step.
bool MoveIntoPlace(const std::string& from, const std::string& to) {
  // With the error code, a failed rename comes back as false and does not throw.
  std::error_code ec;
  std::filesystem::rename(casarix::ResolvePathForWriting(from), casarix::ResolvePathForWriting(to), ec);
  return !ec;
}

INT_PTR CALLBACK MakerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // CreateDialog sends this message before it returns, so StartMaterialMaker can use the state
      // straight away.
      SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Maker));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || wParam != WPARAM(kMakerPreview)) return FALSE;
      PaintPreview(hwnd, item->hDC, item->rcItem);
      return TRUE;
    }
    case WM_COMMAND:
      // Sees every command first; those it takes do not reach the switch.
      if (FollowStretchBox(hwnd, LOWORD(wParam))) return TRUE;
      switch (LOWORD(wParam)) {
        case kMakerPicture: PickPicture(hwnd); return TRUE;
        case kMakerCategory: ChooseCategory(hwnd); return TRUE;
        case IDOK: SaveCustomMaterial(hwnd); return TRUE;
        // The dialog is modeless, so it is closed with DestroyWindow and not EndDialog.
        case IDCANCEL: DestroyWindow(hwnd); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE: DestroyWindow(hwnd); return TRUE;
    case WM_DESTROY:
      if (Maker* m = MakerOf(hwnd)) {
        // The hand-over is Casarix's note to this run; it writes a new one for the next.
        if (!m->handOver.empty()) DeleteFile(m->handOver.c_str());
        if (m->units) FreeDesignRecord(m->units);
        delete m;
      }
      // Messages still arrive after this one; with the pointer cleared MakerOf gives them null and
      // not the deleted object.
      SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
      // Ends the message loop in main, and with it the program.
      PostQuitMessage(0);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

// The power of two nearest by ratio, from 16 to 512: 300 gives 256 (log2 is 8.23), 400 gives 512
// (8.64), and 3000 stops at 512.
int TextureSide(int pictureSide) {
  // Also catches zero and negative sides, for which the logarithm below has no usable value.
  if (pictureSide <= 16) return 16;
  const int power = int(std::lround(std::log2(double(pictureSide))));
  return std::clamp(1 << std::min(power, 9), 16, 512);
}

// Turns a typed name into a file name: "Oak: dark/red." becomes "Oak_ dark_red". A name of nothing
// but spaces and dots gives an empty string, which the caller must refuse.
std::string MaterialFileName(const std::string& name) {
  std::string file;
  for (char c : name) {
    // Without the cast, letters beyond ASCII would be negative where char is signed, and would be
    // replaced as control characters.
    const bool refused = std::string("\\/:*?\"<>|").find(c) != std::string::npos || static_cast<unsigned char>(c) < 32;
    file += refused ? '_' : c;
  }
  const size_t first = file.find_first_not_of(" .");
  if (first == std::string::npos) return "";
  file = file.substr(first, file.find_last_not_of(" .") - first + 1);
  // The cut can leave a space or dot at the new end, so the end is trimmed once more after it.
  if (file.size() > 64) file = file.substr(0, 64);
  while (!file.empty() && (file.back() == ' ' || file.back() == '.')) file.pop_back();
  return file;
}

// The whole tail is one path, so spaces inside it need no quotes; outer blanks and one pair of
// quotes come off. The hand-over path is left as it was.
MakerOptions ParseMakerCommandLine(const std::string& tail) {
  MakerOptions options;
  std::string picture = tail;
  const size_t first = picture.find_first_not_of(" \t");
  picture = first == std::string::npos ? "" : picture.substr(first, picture.find_last_not_of(" \t") - first + 1);
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (picture.size() >= 2 && picture.front() == '"' && picture.back() == '"') picture = picture.substr(1, picture.size() - 2);
  options.picture = picture;
  return options;
}

// Works on local images first, so a picture that fails leaves the earlier one in place and ready
// to save.
bool ChooseMaterialPicture(HWND hwnd, const std::string& picture) {
  Maker* m = MakerOf(hwnd);
  if (!m) return false;
  RgbImage image, texture;
  if (!ReadImageFile(picture.c_str(), &image)) {
    Say(hwnd, Formatted(LastImageConversion.unsupported ? "The picture %s is of a kind that cannot be read here."
                                                         : "The picture %s cannot be read.",
                        Shown(picture)));
    return false;
  }
  // The sides are rounded separately, so the proportions can change: 1000 x 300 becomes 512 x 256.
  if (!ImgResize(image, TextureSide(image.width), TextureSide(image.height), ImgResample::Bilinear, &texture)) {
    Say(hwnd, Formatted("The picture %s cannot be made into a texture.", Shown(picture)));
    return false;
  }
  m->picture = picture;
  m->image = std::move(image);
  m->texture = std::move(texture);
  // Made from the member, since the local texture was emptied by the move above.
  m->shown = ImgToFittedPicture(m->texture);
  // A picture without a name gives the material its own.
  char name[250] = "";
  GetDlgItemText(hwnd, kInfoName, name, sizeof name);
  if (!name[0]) {
    std::string stem = FileNameOf(picture);
    // The last dot ends the stem, so "oak.dark.png" gives "oak.dark"; a dot in first place is
    // kept, or ".bmp" would give an empty name.
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem = stem.substr(0, dot);
    SetDlgItemText(hwnd, kInfoName, stem.c_str());
  }
  ShowTexture(hwnd);
  return true;
}

// All the checks and the question come before any material file is written, so a refusal there
// leaves an existing material as it was.
bool SaveCustomMaterial(HWND hwnd) {
  Maker* m = MakerOf(hwnd);
  if (!m) return false;
  if (m->texture.empty()) {
    Say(hwnd, LookupUiText("Choose a picture for the material first."));
    return false;
  }
  char name[250] = "";
  GetDlgItemText(hwnd, kInfoName, name, sizeof name);
  const std::string file = MaterialFileName(name);
  if (file.empty()) {
    Say(hwnd, LookupUiText("Give the material a name first."));
    return false;
  }
  if (!MaterialInfoSidesFit(hwnd)) return false;
  if (Category().empty()) {
    Say(hwnd, LookupUiText("The category file CustomMaterialsCat.ini lists no category for custom materials. Make one "
                           "with Casarix's Custom Material Organizer first."));
    return false;
  }
  const std::string folder = casarix::GetProgramFolder() + kCustomMaterialRoot + Category();
  std::error_code ec;
  // An existing folder is no error. The code is not tested here; a folder that could not be made
  // shows when the files below cannot be written.
  std::filesystem::create_directories(casarix::ResolvePathForWriting(folder), ec);
  const std::string base = folder + "\\" + file;
  // Either file alone counts as an existing material, so a leftover texture without its info file
  // is asked about too.
  if (GetFileAttributes((base + ".QTI").c_str()) != INVALID_FILE_ATTRIBUTES ||
      GetFileAttributes((base + ".QTX").c_str()) != INVALID_FILE_ATTRIBUTES) {
    const std::string question =
        Formatted("A custom material named \"%s\" is already in the category %s. Replace it?", file, Category());
    if (MessageBox(hwnd, question.c_str(), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  // The texture and the preview, each written beside its place and moved there whole; the info
  // file last, so that Casarix never lists a material that is not all there.
  if (!ScaleImageFile(m->picture.c_str(), (base + ".QTX").c_str(), m->texture.width, m->texture.height) ||
      !ScaleImageFile(m->picture.c_str(), (base + ".QPV").c_str(), kMaterialPreviewSide, kMaterialPreviewSide)) {
    Say(hwnd, Formatted("The custom material could not be written to %s.", ShownForWriting(folder)));
    return false;
  }
  const std::string part = base + ".QTI.part";
  // An old part file must go first: whether the file exists is the only sign below that
  // SaveMaterialInfo wrote one.
  DeleteFile(part.c_str());
  SaveMaterialInfo(hwnd, part.c_str());
  if (GetFileAttributes(part.c_str()) == INVALID_FILE_ATTRIBUTES || !MoveIntoPlace(part, base + ".QTI")) {
    DeleteFile(part.c_str());
    Say(hwnd, Formatted("The custom material could not be written to %s.", ShownForWriting(folder)));
    return false;
  }
  MessageBox(hwnd,
             Formatted("The custom material \"%s\" is in the category %s. Casarix's Custom Material Library shows it.",
                       file, Category())
                 .c_str(),
             Caption(), MB_OK | MB_ICONINFORMATION);
  return true;
}

void InstallMakerHelp() {
  // The page is addressed inside the help file, as in Casarix.chm::/surfacesmith.html. A dialog
  // without a page returns false, which leaves the request unhandled.
  casarix::SetDialogHelpHandler([](HWND dialog, const std::string& templateName) {
    const std::string page =
        templateName == casarix::DialogTemplateName("SURFACESMITH") ? "surfacesmith.html" : casarix::HelpPageOfDialog(templateName);
    if (page.empty()) return false;
    HtmlHelp(dialog, (casarix::GetProgramFolder() + "\\Casarix.chm::/" + page).c_str(), HH_DISPLAY_TOPIC, 0);
    return true;
  });
}

// A copy of the state at this moment; for a window without state only the category is filled in.
MakerView ViewOfMaker(HWND hwnd) {
  MakerView view;
  view.category = Category();
  Maker* m = MakerOf(hwnd);
  if (!m) return view;
  view.picture = m->picture;
  view.pictureWidth = m->image.width, view.pictureHeight = m->image.height;
  view.textureWidth = m->texture.width, view.textureHeight = m->texture.height;
  return view;
}

HWND StartMaterialMaker(HINSTANCE instance, const MakerOptions& options) {
  HWND hwnd = CreateDialog(instance, "SURFACESMITH", nullptr, MakerProc);
  if (!hwnd) return nullptr;
  // The sizes are shown and typed as lengths in the units a new design of the user's has (the
  // material info's own fields); a maker started alone makes such a design for them.
  if (!ActiveDesign && (MakerOf(hwnd)->units = CreateDesignRecord(nullptr, nullptr))) ActiveDesign = MakerOf(hwnd)->units;
  // Needs the active design set up above, as it shows lengths in that design's units.
  ReadHandOver(hwnd, options.handOver.empty() ? casarix::GetProgramFolder() + "\\tempTexture.QTI" : options.handOver);
  ShowCategory(hwnd);
  // Gives the prompt to choose a picture when the hand-over brought none.
  ShowTexture(hwnd);
  // Comes last so that a picture from the command line replaces the hand-over's, while a name
  // already in the field stays.
  if (!options.picture.empty()) ChooseMaterialPicture(hwnd, options.picture);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return hwnd;
}
