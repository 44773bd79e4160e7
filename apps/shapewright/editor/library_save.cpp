/*
 * Saves the active design as an item of the object library, together with its texts and a preview
 * picture. The dialog fills the shared LibrarySave record, from which RunSaveToLibraryCommand
 * builds the path and writes the object file; SaveModelToLibrary then writes the files beside it.
 * For an automatic preview the model itself is turned and moved, so a copy of it and the view's
 * state are taken first and put back after the capture. That order matters, because the steps work
 * directly on the active model, its settings and the view bitmap.
 */
#include "apps/shapewright/editor/library_save.h"
#include "apps/shapewright/editor/model_library.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/side_pane_tabs.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "core/program/command_ids.h"
#include "core/text/localisation.h"
#include "library/category_menu.h"
#include "library/library_preview.h"
#include "library/library_state.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/program_services.h"
#include "window3d/frame_capture.h"

LibrarySaveState LibrarySave;

namespace {

constexpr float kPreviewTurn = 0.5235988f;  // 30 degrees
constexpr ModelRGB16 kPreviewBackground{0x9D9D, 0xACAC, 0xC1C1};
constexpr int32_t kPreviewPasses = 4;
// Indexed by ring number, in the same order as TextOfRing and the first index of
// LibrarySaveTexts.texts: name, description, keywords.
constexpr int kEditOfRing[] = {kLibrarySaveName, kLibrarySaveDescription, kLibrarySaveKeywords};

// Up to 127 characters and the terminator.
void Copy(char* to, const char* from) {
  // A null source gives an empty string, and the bounded length keeps an unterminated source from
  // being read past the limit. The target must have room for kLibraryTextSize characters.
  const size_t n = from ? strnlen(from, kLibraryTextSize - 1) : 0;
  if (n) std::memmove(to, from, n);
  to[n] = 0;
}
char* TextOfRing(int ring) {
  return ring == 0 ? LibrarySave.objectName : ring == 1 ? LibrarySave.objectDescription : LibrarySave.searchKeywords;
}
void Command(int id) {
  // SendMessage returns after the command has been handled, so callers can rely on the new draw
  // plane or view in their next line.
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, id, 0);
}
bool HasDesign() { return ActiveModel && ActiveModelSettings(); }
bool Exists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
std::string ObjectsFolder() { return TheProgram().folder + "\\Objects\\"; }
// The object library's folder kind, whose current category the library bar shows.
std::string& ObjectCategory() { return CurrentCategory(kCmdLibraryObjects); }

// The item's side file: the object path with its extension replaced.
std::string SidePath(const std::string& path, const char* extension) {
  // The last four characters are cut whatever they are, so the path must end in a three-letter
  // extension: "Chair.QOB" gives "Chair.qpv". A path of four characters or fewer gives an empty
  // string, which SaveModelToLibrary refuses.
  return path.size() > 4 ? path.substr(0, path.size() - 4) + extension : std::string();
}

// The 3D box of every object and its centre (x, y, z).
ModelBox3D AllBounds(float centre[3]) {
  ModelBox3D box;
  GetAllLayersBounds3D(ActiveModel->firstLayer, false, box.v, false);
  // The box stores y before x, with the low corner in v[0..2] and the high corner in v[3..5], so
  // the first two are swapped to give the centre as x, y, z.
  centre[0] = (box.v[1] + box.v[4]) / 2, centre[1] = (box.v[0] + box.v[3]) / 2, centre[2] = (box.v[2] + box.v[5]) / 2;
  return box;
}

// Every object turned by `angle` in the current draw plane about the centre of all of them.
void TurnAll(float angle) {
  PointTransformRecord turn{};
  turn.scale[0] = turn.scale[1] = turn.scale[2] = 1.0f;
  turn.angle = angle;
  // The centre is measured on each call, since an earlier turn changes the box around the objects.
  AllBounds(turn.centre);
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kOperationRotate, &turn);
}

// Two turns of every object, each in the draw plane its command chooses.
void TurnInPlanes(int firstPlane, float firstAngle, int secondPlane, float secondAngle) {
  // The order of the planes matters, because turns about different axes do not commute. Each
  // command must come before its turn, which works in the current draw plane.
  Command(firstPlane);
  TurnAll(firstAngle);
  Command(secondPlane);
  TurnAll(secondAngle);
}

void SelectAll(int mode) { SetListSelectionForModeller(ActiveModel->firstLayer, mode, false); }

// What a preview shot changes besides the model, kept to be put back as it was: the settings
// record (zoom, view angles, draw plane, the colours and passes of the capture) and the shell's
// view state.
struct ViewKept {
  // The other members copy the globals when the object is constructed, but this one has to be
  // assigned by the owner before RestoreView uses it.
  ModelSettings settings;
  uint8_t perspective = PerspectiveOn;
  float tilt = ViewTiltDegrees, turn = ViewTurnDegrees;
  float origin[3] = {RotationOrigin[0], RotationOrigin[1], RotationOrigin[2]};
};

void RestoreView(const ViewKept& kept) {
  if (ModelSettings* s = ActiveModelSettings()) *s = kept.settings;
  PerspectiveOn = kept.perspective;
  ViewTiltDegrees = kept.tilt, ViewTurnDegrees = kept.turn;
  std::copy(kept.origin, kept.origin + 3, RotationOrigin);
  const int16_t plane = kept.settings.Get<int16_t>(ModelField::kDrawPlane);
  // Plane 1 is the front and 3 the side; any other value goes to the floor grid.
  Command(plane == 1 ? kModelCmdFrontGrid : plane == 3 ? kModelCmdSideGrid : kModelCmdFloorGrid);
  ViewChanged = 1;
}

// The design's picture, rendered as the capture wants it, in the view bitmap; false when there is
// none. The settings are the preview's (background, passes, no grid) only for the render.
bool RenderPreviewFrame() {
  ModelSettings* s = ActiveModelSettings();
  HWND render = ModelRender.renderWindow;
  if (!s || !render || !TheProgram().frame) return false;
  // The shaded view the picture is taken in; a design shown in its wire frame gets the quick
  // single render, any other style the summed passes of a final render.
  const bool quick = s->Get<int16_t>(ModelField::kRenderStyle) == kStyleWireFrame;
  // Sent after the render style was read, so the choice between quick and final render follows the
  // style the user had.
  Command(kModelCmdShadedView);
  const ModelRGB16 background{s->Get<uint16_t>(ModelField::kBackgroundColour),
                              s->Get<uint16_t>(ModelField::kBackgroundColour + 2),
                              s->Get<uint16_t>(ModelField::kBackgroundColour + 4)};
  // These values are kept here and not left to RestoreView, because a capture can also be made
  // without a turned model and then nothing else would put them back.
  const int32_t passes = s->Get<int32_t>(ModelCommandField::kPassCount);
  const uint8_t grid = s->Get<uint8_t>(ModelField::kGridVisible);
  s->Set<uint16_t>(ModelField::kBackgroundColour, kPreviewBackground.red);
  s->Set<uint16_t>(ModelField::kBackgroundColour + 2, kPreviewBackground.green);
  s->Set<uint16_t>(ModelField::kBackgroundColour + 4, kPreviewBackground.blue);
  s->Set<int32_t>(ModelCommandField::kPassCount, kPreviewPasses);
  s->Set<uint8_t>(ModelField::kGridVisible, 0);
  if (CurrentModelView) RedrawWindow(CurrentModelView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Command(kModelCmdShadedView);
  FitWindowToModelView(render);
  DiscardSceneFaceCache();
  if (quick) {
    RenderModelScene(render, nullptr, 0);
  } else {
    ModelRender.finalQuality = 1;
    DiscardSceneFaceCache();
    RenderModelScene(render, nullptr, 0);
    // WriteSquare takes its pixels from the view bitmap, so an image that was rendered elsewhere
    // has to be copied there first.
    if (ModelRender.readBack) CopyRenderedImageToView();
    ModelRender.finalQuality = 0;
  }
  LibrarySave.previewPasses = ModelRender.passesRun;
  // The result says that there is a view bitmap with a size for WriteSquare to read; it does not
  // judge what was drawn.
  const bool drawn = ViewBitmap.dc && ViewBitmap.width > 0 && ViewBitmap.height > 0;
  s->Set<uint16_t>(ModelField::kBackgroundColour, background.red);
  s->Set<uint16_t>(ModelField::kBackgroundColour + 2, background.green);
  s->Set<uint16_t>(ModelField::kBackgroundColour + 4, background.blue);
  s->Set<int32_t>(ModelCommandField::kPassCount, passes);
  s->Set<uint8_t>(ModelField::kGridVisible, grid);
  return drawn;
}

// The view bitmap's centred square onto a `side` x `side` white bitmap, read as 24-bit rows.
bool WriteSquare(const char* path, int side) {
  const int w = ViewBitmap.width, h = ViewBitmap.height, square = std::min(w, h);
  // A side of zero or less asks for the square at its own size: an 800 x 600 view gives a 600 x
  // 600 picture.
  if (side <= 0) side = square;
  // The upper limit keeps the pixel size within 32 bits: 16384 * 16384 * 3 is 805306368 bytes.
  if (side <= 0 || side > 16384) return false;
  HDC memory = CreateCompatibleDC(ViewBitmap.dc);
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(ViewBitmap.dc, side, side) : nullptr;
  bool written = false;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, side, side, WHITENESS);
    // Centres the square in the longer direction: for 800 x 600, left is 400 - 300 = 100 and top
    // is 0.
    const int left = w / 2 - square / 2, top = h / 2 - square / 2;
    if (side == square) {
      BitBlt(memory, 0, 0, side, side, ViewBitmap.dc, left, top, SRCCOPY);
    } else {
      SetStretchBltMode(memory, HALFTONE);
      StretchBlt(memory, 0, 0, side, side, ViewBitmap.dc, left, top, square, square, SRCCOPY);
    }
    // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
    // before the pixels are read.
    SelectObject(memory, old);
    BITMAPINFO info{};
    BITMAPINFOHEADER& header = info.bmiHeader;
    header = Dib24Header(side, side);
    BYTE* pixels = static_cast<BYTE*>(std::calloc(header.biSizeImage + 100, 1));
    // The call returns the number of rows copied, and anything but the full height counts as a
    // failure.
    if (pixels && GetDIBits(memory, bitmap, 0, side, pixels, &info, DIB_RGB_COLORS) == side) {
      // The file's header holds no resolution, as every preview of the library.
      header = Dib24Header(side, side);
      written = WriteDibFile(path, &header, pixels);
    }
    std::free(pixels);
    DeleteObject(bitmap);
  }
  if (memory) DeleteDC(memory);
  return written;
}

bool Capture(const char* path, int side) {
  if (!HasDesign() || !path || !*path) return false;
  const bool drawn = RenderPreviewFrame();
  const bool written = drawn && WriteSquare(path, side);
  // Runs after a failed capture too, so the render window and the view go back to showing the
  // design with its own settings instead of the preview's.
  ModelRender.finalQuality = 0;
  DiscardSceneFaceCache();
  if (ModelRender.renderWindow) RenderModelScene(ModelRender.renderWindow, nullptr, 1);
  if (CurrentModelView) RedrawWindow(CurrentModelView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (!written) {
    MessageBeep(0);
    MessageBox(nullptr, kPreviewExportFailed, "Error", MB_OK | MB_ICONWARNING);
  }
  return written;
}

bool WriteInfoFile(const std::string& path) {
  const char* file = path.c_str();
  // Each later write stands before "&& ok", so it is carried out even if an earlier one failed,
  // and the result is true only if all four succeeded.
  bool ok = WritePrivateProfileString("Description", "ObjectName", LibrarySave.objectName, file);
  ok = WritePrivateProfileString("Description", "ObjectDescription", LibrarySave.objectDescription, file) && ok;
  ok = WritePrivateProfileString("Description", "Keywords", LibrarySave.searchKeywords, file) && ok;
  return WritePrivateProfileString("Custom", "Option", "1", file) && ok;
}

void ShowCategoryOnButton(HWND dialog) {
  SetDlgItemText(dialog, kLibrarySaveCategoryButton, ObjectCategory().c_str());
}

// Dialog 3000's Save: true when the dialog may end.
bool ConfirmSave(HWND dialog) {
  char name[kLibraryTextSize] = "";
  GetDlgItemText(dialog, kLibrarySaveName, name, sizeof name);
  if (!IsValidLibraryObjectName(name)) {
    MessageBox(TheProgram().frame, LookupUiText(kInvalidLibraryName), LookupUiText(kLibrarySaveCaption), MB_OK);
    // The record returns to the name it had when the dialog opened. The edit control is left
    // alone, so the typed name can be corrected.
    Copy(LibrarySave.objectName, LibrarySave.savedName);
    return false;
  }
  const std::string category = ObjectCategory();
  if (!IsSafeObjectCategoryPath(category)) {
    MessageBox(TheProgram().frame, LookupUiText("Please choose a category for the object."),
               LookupUiText(kLibrarySaveCaption), MB_OK);
    return false;
  }
  const std::string target = ObjectsFolder() + category + "\\" + name + ".QOB";
  // Answering no keeps the dialog open with the record untouched, so another name or category can
  // be chosen.
  if (Exists(target) && MessageBox(dialog, LookupUiText("This object already exist. Replace it?"),
                                   LookupUiText("Overwrite Window?"), MB_YESNO) != IDYES)
    return false;
  // The record takes over the dialog's values only from here on, once name, category and
  // overwriting are settled.
  Copy(LibrarySave.objectName, name);
  char text[kLibraryTextSize] = "";
  GetDlgItemText(dialog, kLibrarySaveDescription, text, sizeof text);
  Copy(LibrarySave.objectDescription, text);
  GetDlgItemText(dialog, kLibrarySaveKeywords, text, sizeof text);
  Copy(LibrarySave.searchKeywords, text);
  LibrarySave.libraryFolder = ObjectsFolder() + category;
  LibrarySave.automaticPreview = IsDlgButtonChecked(dialog, kLibrarySaveAutoPreview) == BST_CHECKED ? 1 : 0;
  // The four corner buttons are reduced to two flags. Bottom right clears both, and with no button
  // checked the camera is at the top left.
  const bool bottom = IsDlgButtonChecked(dialog, kLibrarySaveBottomLeft) == BST_CHECKED ||
                      IsDlgButtonChecked(dialog, kLibrarySaveBottomRight) == BST_CHECKED;
  const bool right = IsDlgButtonChecked(dialog, kLibrarySaveTopRight) == BST_CHECKED ||
                     IsDlgButtonChecked(dialog, kLibrarySaveBottomRight) == BST_CHECKED;
  LibrarySave.cameraTop = bottom ? 0 : 1;
  LibrarySave.cameraLeft = right ? 0 : 1;
  return true;
}

// Whether the key is held at this moment.
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

bool IsValidLibraryObjectName(const char* name) {
  if (!name || !*name) return false;
  bool onlyBlanks = true;
  for (const char* c = name; *c; ++c) {
    // Without the unsigned cast, letters above 127 would be negative where char is signed and
    // would be refused as control characters.
    const unsigned char u = static_cast<unsigned char>(*c);
    // The dot is refused too, so "Chair.2" is no valid name and the added ".QOB" is the only
    // extension.
    if (u < 32 || std::strchr("\\/:*?\"<>.|", *c)) return false;
    if (*c != ' ') onlyBlanks = false;
  }
  return !onlyBlanks;
}

bool IsSafeObjectCategoryPath(const std::string& category) {
  // Only the first backslash splits the path: "A\B" is tested as "A" and "B", while "A\B\C" is
  // tested as "A" and "B\C". An empty part is handed to the folder check like any other.
  const size_t split = category.find('\\');
  if (split == std::string::npos) return IsSafeCategoryFolder(category.c_str());
  const std::string first = category.substr(0, split), second = category.substr(split + 1);
  return IsSafeCategoryFolder(first.c_str()) && IsSafeCategoryFolder(second.c_str());
}

INT_PTR CALLBACK SaveToLibraryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      CentreDialogOnScreen(dialog);
      // ConfirmSave goes back to savedName when a typed name is refused.
      Copy(LibrarySave.savedName, LibrarySave.objectName);
      Copy(LibrarySave.savedDescription, LibrarySave.objectDescription);
      Copy(LibrarySave.savedKeywords, LibrarySave.searchKeywords);
      for (int ring = 0; ring < kRememberedTextRings; ++ring) {
        // Typing stops one character short of the buffer size, which leaves room for the
        // terminator when ConfirmSave reads the field.
        SendDlgItemMessage(dialog, kEditOfRing[ring], EM_LIMITTEXT, kLibraryTextSize - 1, 0);
        SetDlgItemText(dialog, kEditOfRing[ring], TextOfRing(ring));
      }
      ShowCategoryOnButton(dialog);
      CheckDlgButton(dialog, kLibrarySaveAutoPreview, LibrarySave.automaticPreview ? BST_CHECKED : BST_UNCHECKED);
      // The inverse of the mapping in ConfirmSave, so the dialog opens with the corner of the last
      // save.
      const int corner = LibrarySave.cameraLeft ? (LibrarySave.cameraTop ? kLibrarySaveTopLeft : kLibrarySaveBottomLeft)
                                                : (LibrarySave.cameraTop ? kLibrarySaveTopRight : kLibrarySaveBottomRight);
      // The call unchecks the other buttons in the id range, so all four corner ids must lie
      // between the two given.
      CheckRadioButton(dialog, kLibrarySaveTopLeft, kLibrarySaveBottomRight, corner);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kLibrarySaveCategoryButton: ChooseSaveCategory(dialog, kLibrarySaveCategoryButton); return TRUE;
        case kLibrarySaveNameTexts:
        case kLibrarySaveDescriptionTexts:
        case kLibrarySaveKeywordTexts: ShowRememberedTextsMenu(dialog, LOWORD(wParam)); return TRUE;
        case IDOK:
          // A refused save leaves the dialog open, as ConfirmSave has already told the user why.
          if (ConfirmSave(dialog)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      break;
  }
  return FALSE;
}

int ShowSaveToLibraryDialog(ModelSettings* settings) {
  // The settings serve only as a sign that a design is open. Any result but IDOK becomes 0,
  // including the -1 of a dialog that could not be created.
  if (!settings) return 0;
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kLibrarySaveDialog), TheProgram().frame,
                        SaveToLibraryDialogProc, 0) == IDOK
             ? IDOK
             : 0;
}

void ChooseSaveCategory(HWND dialog, int buttonId) {
  HWND button = GetDlgItem(dialog, buttonId);
  char** table = CategoryTable(kCmdLibraryObjects);
  if (!button || !table) return;
  const int16_t kind = LibraryKind;
  // The kind is switched just while the menu is built and is put back before the null test, so no
  // exit leaves the library bar with the wrong kind.
  LibraryKind = kCmdLibraryObjects;
  const std::string current = ObjectCategory();
  HMENU menu = BuildCategoryMenu(current.c_str(), table);
  LibraryKind = kind;
  if (!menu) return;
  RECT r{};
  GetWindowRect(button, &r);
  // TPM_RETURNCMD hands the picked id back here instead of sending a WM_COMMAND to the dialog; 0
  // means the menu was closed without a choice.
  const int id = TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RETURNCMD, (r.left + r.right) / 2, r.bottom, 0, dialog,
                                nullptr);
  DestroyMenu(menu);
  // Ids are one above the table index, since 0 is taken: id 3 stands for table[2]. The range is
  // tested before the table is read.
  if (id >= 1 && id < kCategorySlots && table[id - 1] && IsSafeObjectCategoryPath(table[id - 1])) {
    // This is the shared category itself, so the choice takes effect at once and does not wait for
    // Save.
    ObjectCategory() = table[id - 1];
    ShowCategoryOnButton(dialog);
  }
}

void ShowRememberedTextsMenu(HWND dialog, int buttonId) {
  const int ring = buttonId == kLibrarySaveNameTexts ? 0 : buttonId == kLibrarySaveDescriptionTexts ? 1
                   : buttonId == kLibrarySaveKeywordTexts                                          ? 2
                                                                                                   : -1;
  HWND button = GetDlgItem(dialog, buttonId);
  if (ring < 0 || !button) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  // Empty slots are left out of the menu, but the ids still follow the slot number, so a pick
  // leads to the right text despite gaps.
  for (int slot = 0; slot < kRememberedTexts; ++slot) {
    const char* text = LibrarySaveTexts.texts[ring][slot];
    if (text[0]) AppendMenu(menu, MF_STRING, slot + 1, text);
  }
  RECT r{};
  GetWindowRect(button, &r);
  const int id = TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_VCENTERALIGN | TPM_RETURNCMD, (r.left + r.right) / 2,
                                r.bottom, 0, dialog, nullptr);
  DestroyMenu(menu);
  if (id >= 1 && id <= kRememberedTexts) {
    char text[kRememberedTextSize];
    std::memcpy(text, LibrarySaveTexts.texts[ring][id - 1], sizeof text);
    text[kRememberedTextSize - 1] = 0;
    // Only the edit control changes; the text reaches LibrarySave when the user confirms.
    SetDlgItemText(dialog, kEditOfRing[ring], text);
  }
}

void RememberLibrarySaveTexts() {
  for (int ring = 0; ring < kRememberedTextRings; ++ring) {
    const char* text = TextOfRing(ring);
    bool known = false;
    // A text already remembered is not stored twice. An empty one matches any unused slot, so it
    // takes no place while one is left.
    for (int slot = 0; slot < kRememberedTexts && !known; ++slot)
      known = std::strncmp(LibrarySaveTexts.texts[ring][slot], text, kRememberedTextSize - 1) == 0;
    if (known) continue;
    int32_t& next = LibrarySaveTexts.counters[ring];
    // A counter outside the slots starts again at 0 before it is used as an index.
    if (next < 0 || next >= kRememberedTexts) next = 0;
    Copy(LibrarySaveTexts.texts[ring][next], text);
    // The counter wraps after the last slot, so a new text then replaces the one stored longest
    // ago.
    next = (next + 1) % kRememberedTexts;
  }
}

void SetUpPreviewShot() {
  ModelSettings* s = ActiveModelSettings();
  if (!ActiveModel || !s) return;
  Command(kModelCmdHideElevationSlider);
  // Without perspective the size on screen does not depend on depth, so the zoom can be worked out
  // from the box alone.
  PerspectiveOn = 0;
  SelectAll(kSelect);
  // With the camera at the top left the model turns by +30 degrees in the floor plane and then by
  // -30 in the side plane; the other corners flip one or both signs.
  TurnInPlanes(kModelCmdFloorGrid, LibrarySave.cameraLeft ? kPreviewTurn : -kPreviewTurn, kModelCmdSideGrid,
               LibrarySave.cameraTop ? -kPreviewTurn : kPreviewTurn);
  // The model itself has been turned, so any view angle left standing would add to that.
  s->Set<float>(ModelCommandField::kViewAngles, 0.0f);
  s->Set<float>(ModelCommandField::kViewAngles + 4, 0.0f);
  ViewTiltDegrees = ViewTurnDegrees = 0.0f;
  SelectAll(kDeselect);
  SelectAll(kSelect);
  float centre[3];
  const ModelBox3D box = AllBounds(centre);
  // The box is measured after the turns, and 5 percent is added as a margin around the model.
  const float width = (box.v[4] - box.v[1]) * 1.05f, height = (box.v[3] - box.v[0]) * 1.05f;
  if (CurrentModelView && width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)) {
    RECT rc{};
    GetClientRect(CurrentModelView, &rc);
    const float side = static_cast<float>(std::min(rc.right - rc.left, rc.bottom - rc.top));
    // The smaller ratio makes both directions fit: a model 10 wide and 20 high in a 400 pixel
    // square gets 400 / 21, about 19, and not 400 / 10.5, about 38.
    if (side > 0) s->Set<float>(ModelField::kZoom, std::min(side / width, side / height));
  }
  // The view is centred on the working area's middle across and on the floor line up and down:
  // the turned model is moved there (it comes back whole after the shot), so that it fills the
  // middle of the picture wherever it was drawn.
  Command(kModelCmdFrontGrid);
  PointTransformRecord move{};
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  const float across = (s->F(ModelField::kWorkingArea + 4) + s->F(ModelField::kWorkingArea + 16)) / 2;
  // If the working area gives no finite middle, the model is centred on zero instead.
  move.offset[0] = std::isfinite(across) ? across - centre[0] : -centre[0];
  move.offset[1] = -centre[1];
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kOperationMove, &move);
  ViewChanged = 1;
  Command(kModelCmdCenterOnSelection);
  InvalidateModelView();
  // The selection served the steps above and is cleared before the picture is taken.
  SelectAll(kDeselect);
  InvalidateModelView();
}

void UndoPreviewShot() {
  // The fallback for a copy that cannot be read back. The signs are derived again from the camera
  // flags, so these must not change between the two functions.
  if (!HasDesign()) return;
  PerspectiveOn = 1;
  SelectAll(kSelect);
  // The same turns, back, in the reverse order.
  TurnInPlanes(kModelCmdSideGrid, LibrarySave.cameraTop ? kPreviewTurn : -kPreviewTurn, kModelCmdFloorGrid,
               LibrarySave.cameraLeft ? -kPreviewTurn : kPreviewTurn);
  Command(kModelCmdFloorGrid);
}

bool CapturePreviewBitmap(const char* path) { return Capture(path, 0); }
// A side other than 50 becomes 128, so these are the two sizes this call can write.
bool CaptureScaledPreviewBitmap(const char* path, int side) { return Capture(path, side == 50 ? 50 : 128); }

bool RunPreviewScaler(const char* input, const char* output, int16_t sizeCode, bool flag) {
  if (!input || !*input || !output || !*output) return false;
  return MakeLibraryPreview(input, output, sizeCode, flag);
}

bool SaveModelToLibrary(const char* path) {
  if (!HasDesign() || !CurrentModelView || !path) return false;
  const std::string object = path, preview = SidePath(object, ".qpv"), info = SidePath(object, ".qod");
  // Tested before the first write, so a path too short for side files leaves nothing behind.
  if (preview.empty()) return false;
  // The object file is written before the model is turned, so the library item holds the design as
  // it was drawn.
  if (!WriteModelObjectFile(path)) {
    MessageBeep(0);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return false;
  }
  WriteInfoFile(info);
  // One more item: the object search counts the library's files again.
  ForgetLibraryObjectCount();
  // The shot turns the model; it comes back from a copy of itself written here first, so no undo
  // step is taken and the history the user built stays whole.
  const bool shot = LibrarySave.automaticPreview != 0;
  const std::string copy = TheProgram().folder + "\\PreviewShot.tmp";
  ViewKept kept;
  // The settings must be copied before SetUpPreviewShot changes the zoom, view angles and draw
  // plane in them.
  kept.settings = *ActiveModelSettings();
  bool turned = false;
  if (shot) {
    // Keys held at this moment override the dialog: Shift moves the camera to the bottom and
    // Control to the right. They can clear a flag but not set one.
    if (Held(VK_SHIFT)) LibrarySave.cameraTop = 0;
    if (Held(VK_CONTROL)) LibrarySave.cameraLeft = 0;
    // The model is turned only once its copy exists. If that write fails, the picture is taken of
    // the design as it stands.
    if (WriteModelObjectFile(copy.c_str())) {
      SetUpPreviewShot();
      turned = true;
    }
  }
  // A picture is taken with automatic preview off as well, and then shows the view the user has
  // set up.
  const bool captured = CapturePreviewBitmap(preview.c_str());
  // A preview that was not written is not handed on: the scaler would only fail on it.
  if (captured) RunPreviewScaler(preview.c_str(), preview.c_str(), 2, false);
  // Depends on the turn and not on the capture, so the model comes back even if no picture was
  // written.
  if (turned) {
    const uint8_t unsaved = ActiveModel->unsaved;
    if (!RestoreModelUndoSnapshot(copy.c_str())) UndoPreviewShot();
    DeleteFile(copy.c_str());
    // The shot is no edit by the user, so the flag gets back the value it had before the copy was
    // read in.
    ActiveModel->unsaved = unsaved;
    // Comes after the model is back, so the kept settings have the last word over whatever reading
    // the copy left in them.
    RestoreView(kept);
    DiscardSceneFaceCache();
    SceneRebuildFlag = 1;
    SelectAll(kDeselect);
    InvalidateModelView();
  }
  // The object file is what counts as saved; a missing preview or info file does not turn the
  // result into a failure.
  return true;
}

bool RunSaveToLibraryCommand(HWND frame) {
  ModelSettings* settings = ActiveModelSettings();
  if (!ActiveModel || !settings || !CurrentModelView || !frame) return false;
  if (ShowSaveToLibraryDialog(settings) != IDOK) return false;
  // Runs after the dialog is confirmed, so texts from a cancelled dialog are not remembered.
  RememberLibrarySaveTexts();
  const std::string path = LibrarySave.libraryFolder + "\\" + LibrarySave.objectName + ".QOB";
  if (GetFileAttributes(LibrarySave.libraryFolder.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // CreateDirectory makes one level at a time, so a category such as "Furniture\Chairs" needs
    // Objects, then Furniture, then Chairs. The call simply fails for a level that is already
    // there.
    CreateDirectory((TheProgram().folder + "\\Objects").c_str(), nullptr);
    const size_t split = ObjectCategory().find('\\');
    if (split != std::string::npos)
      CreateDirectory((ObjectsFolder() + ObjectCategory().substr(0, split)).c_str(), nullptr);
    CreateDirectory(LibrarySave.libraryFolder.c_str(), nullptr);
  }
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // A failure stops here, before the document takes on the library path or loses its unsaved mark.
  if (!WriteModelObjectFile(path.c_str())) {
    MessageBeep(0);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return false;
  }
  // A later Save writes the library item.
  SetDocumentPath(ActiveModel, path);
  // Cleared before SaveModelToLibrary, which carries the flag's value across the preview shot, so
  // it is still 0 at the end.
  ActiveModel->unsaved = 0;
  const bool undoWas = ModellerUndoRing.enabled;
  // Undo recording is off while the preview turns and moves the model, and afterwards returns to
  // whatever it was.
  ModellerUndoRing.enabled = false;
  SaveModelToLibrary(path.c_str());
  ModellerUndoRing.enabled = undoWas;
  // The settings are fetched again, because the preview shot may have read the model back in since
  // the pointer was taken.
  SetDocumentWindowTitle(settings = ActiveModelSettings());
  SetCursor(previous);
  SelectSidePaneTab(2);
  return true;
}
