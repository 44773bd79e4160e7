/*
 * Runs the swatch windows of the palette bar: painting, tool tips and status texts, the
 * right-click menu, the colour dialog, and putting a swatch's content onto 3D surfaces by drag or
 * by repeated clicks. PaletteEntryWindowProc receives the messages and finds the entry through the
 * window's own data, which it frees on WM_DESTROY. An edit changes that copy, hands it to
 * StorePaletteEntry and then refreshes tip, swatch and 3D view. The drag state and the XOR
 * feedback are shared by all swatches, so a feedback that was drawn has to be erased with the same
 * point and colour.
 */
#include "materials/palette_swatches.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/appearance/palettes.h"
#include "core/program/program_identity.h"
#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "core/appearance/texture_catalogue.h"
#include "files/undo_push.h"
#include "library/library_entry_window.h"
#include "library/library_navigator.h"
#include "materials/eye_dropper.h"
#include "materials/palette_bar.h"
#include "plan/plan_bitmap.h"
#include "plan/plan_canvas.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "services/vivascope_status_bar.h"
#include "view3d/render_items.h"
#include "view3d/content_path.h"
#include "view3d/render_state.h"

int32_t CurrentPaletteEntryId = -1;
int32_t StatusTextPaletteEntryId = -1;

namespace {

// TrackPopupMenu returns these ids to ShowSwatchMenu directly; they are not sent on as WM_COMMAND.
constexpr UINT kMenuClear = 10002, kMenuChangeColour = 10003, kMenuSelect = 10033;
constexpr int kFeedbackSquare = 44, kFeedbackCross = 20;
// A COLORREF is laid out as 0x00BBGGRR, so 0x8000 is green 128 with no red or blue. A single drag
// passes 0, black, instead.
constexpr COLORREF kMultiApplyPen = 0x8000;

// True from the press on a filled swatch until the button is released. One flag serves all
// swatches, since only one window can hold the mouse capture.
bool Dragging = false;
// True while an odd number of XOR drawings is on the screen; FeedbackAt and FeedbackColour then
// describe what must be drawn again to remove it.
bool FeedbackShown = false;
POINT FeedbackAt{};  // frame-window coordinates of the feedback drawn last
COLORREF FeedbackColour = 0;

// The tail is appended as it stands, so the callers here start it with a backslash.
std::string ProgramPath(const std::string& tail) { return casarix::GetProgramFolder() + tail; }

// A missing file, section or key gives an empty string; a value longer than 511 characters is cut
// to fit the buffer.
std::string ReadKey(const std::string& file, const char* section, const char* key) {
  char value[512] = "";
  GetPrivateProfileString(section, key, "", value, sizeof value, file.c_str());
  return value;
}

// The info file of a custom texture: its name with ".qti" in place of its last four characters.
std::string CustomInfoPath(const char* itemName, bool redirect) {
  // A name of four characters or fewer is kept unchanged. "Brick.jpg" has nine, so its first five
  // are kept and the result is "Brick.qti".
  std::string name = itemName ? itemName : "";
  if (name.size() > 4) name = name.substr(0, name.size() - 4) + ".qti";
  char path[1024];
  std::snprintf(path, sizeof path, "%s", ProgramPath("\\Textures\\CustomTextures\\" + name).c_str());
  // The search gets the buffer writable and with its size; whatever path it leaves there is the
  // one returned.
  if (redirect) FindTextureFile(path, sizeof path, true, false);
  return path;
}

// A missing key or file reads as 0 and so counts as not keyed.
bool AlphaKeyed(const std::string& info) { return GetPrivateProfileInt("Opacity", "Alpha", 0, info.c_str()) == 1; }

// " ------ (Width:..., Height:...)" and " ----- Transparent Black" of a texture's info file.
std::string SizeContinuation(const std::string& info) {
  // GetPrivateProfileInt returns an unsigned value; the cast brings back the sign, so that a
  // stored -1 is seen as negative and shown as "Stretch" rather than as a huge length.
  const int width = int(static_cast<int32_t>(GetPrivateProfileInt("Size", "Width", 0, info.c_str())));
  const int height = int(static_cast<int32_t>(GetPrivateProfileInt("Size", "Height", 0, info.c_str())));
  char w[kFormatBufferSize] = "", h[kFormatBufferSize] = "";
  FormatLength(float(width), w);
  FormatLength(float(height), h);
  std::string text = " ------ ";
  // Width and height are judged separately: a width of 24 with a height of -1 gives the formatted
  // 24 followed by "Height:Stretch". A missing key reads as 0, which is shown as a length.
  text += width >= 0 ? std::string("(Width:") + w + ", Height:" : std::string(" (Width:Stretch, Height:");
  text += height < 0 ? std::string("Stretch") : std::string(h);
  text += ")";
  if (AlphaKeyed(info)) text += " ----- Transparent Black";
  return text;
}

// The swatch's text: the tool tip, or the status text.
std::string EntryText(const PaletteEntry& e, bool tip) {
  // Texts of built-in materials, custom textures and paints are read from their info files at each
  // call; the others are fixed sentences. An empty result means there is nothing to show.
  switch (e.kind) {
    case kSwatchEmpty:
      return LookupUiText(
          "Empty Palette Entry - Drag a Texture or Color into palette bar to assign entry or right click for options.");
    case kSwatchColour:
      // A first value of -1 marks a paint from a paint file rather than a free colour. Its name is
      // stored under "Name-" plus the item name, so item "12" is looked up as "Name-12" in the
      // section "PaintInfo".
      if (e.values[0] == -1) {
        if (!e.paintFile || !e.itemName) return {};
        return ReadKey(ProgramPath(std::string("\\Paint\\") + e.paintFile), "PaintInfo",
                       (std::string("Name-") + e.itemName).c_str());
      }
      return LookupUiText("Double-click to edit color, click and drag to apply color");
    case kSwatchMaterial: {
      char relative[kTexturePathBytes] = "";
      GetTextureInfoPath(e.material, relative, sizeof relative);
      if (!relative[0]) return {};
      const std::string info = ProgramPath(std::string("\\TEXTURES\\") + relative);
      const std::string name = ReadKey(info, "Description", "Name");
      // For a built-in material the size is added to the tool tip alone; a custom texture shows it
      // in the status text as well.
      return tip ? name + SizeContinuation(info) : name;
    }
    case kSwatchCustomTexture: {
      // The status text looks the info file up through FindTextureFile, while the tool tip reads
      // it straight from the custom texture folder.
      const std::string info = CustomInfoPath(e.itemName, !tip);
      return ReadKey(info, "Description", "Name") + SizeContinuation(info);
    }
    default: return {};
  }
}

void RedrawNow(HWND window) {
  if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Moves the highlight frame. The old window is looked up before the id changes, and the id changes
// before either redraw, because Paint compares each entry's id with it; in another order the old
// swatch would keep its frame.
void MakeCurrent(HWND swatch) {
  const PaletteEntry* e = SwatchEntry(swatch);
  if (!e) return;
  HWND before = FindPaletteEntryWindow(CurrentPaletteEntryId);
  CurrentPaletteEntryId = e->id;
  if (before && before != swatch) RedrawNow(before);
  RedrawNow(swatch);
}

// The flag is raised before the redraw is requested, so that it is already set when the view
// handles the request.
void Redraw3D() {
  RenderNeededFlag = true;
  RequestViewRedraw();
}

// Without a design or an entry nothing is drawn, but BeginPaint and EndPaint still run: they
// validate the window, and without them Windows would keep sending WM_PAINT.
void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT rc;
  GetClientRect(window, &rc);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  const PaletteEntry* e = SwatchEntry(window);
  if (ActiveDesign && e) {
    if (e->kind == kSwatchColour) {
      // Channels are stored as 16-bit numbers; the mask keeps the low byte that RGB takes.
      HBRUSH brush = CreateSolidBrush(RGB(e->colour[0] & 0xFF, e->colour[1] & 0xFF, e->colour[2] & 0xFF));
      FillRect(dc, &rc, brush);
      DeleteObject(brush);
    } else if (e->kind == kSwatchMaterial) {
      char relative[kTexturePathBytes] = "";
      GetTextureImagePath(e->material, relative, sizeof relative);
      // HALFTONE averages source pixels when a texture is shrunk to swatch size, where the default
      // mode would drop rows and columns.
      SetStretchBltMode(dc, HALFTONE);
      if (relative[0]) DrawBitmapFileStretched(dc, ProgramPath(std::string("\\TEXTURES\\") + relative).c_str(), w, h, 0, 0);
    } else if (e->kind == kSwatchCustomTexture && e->itemName) {
      char path[1024];
      std::snprintf(path, sizeof path, "%s", ProgramPath(std::string("\\TEXTURES\\CustomTextures\\") + e->itemName).c_str());
      FindTextureFile(path, sizeof path, true, true);
      SetStretchBltMode(dc, HALFTONE);
      // The info file decides how the image is drawn: with Alpha=1 through the keyed routine,
      // otherwise as a plain stretched bitmap.
      if (AlphaKeyed(CustomInfoPath(e->itemName, false))) DrawBitmapFileKeyed(dc, path, w, h, 0, 0);
      else DrawBitmapFileStretched(dc, path, w, h, 0, 0);
    } else {
      FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    }
    // Drawn last, because each fill above covers the whole client area and would hide the frame.
    if (e->id == CurrentPaletteEntryId) DrawPaneHighlightFrame(window, dc);
  }
  EndPaint(window, &ps);
}

// ----- the colour dialog -----

// True when a colour was chosen: the swatch then holds it as a plain colour.
bool ChooseColourFor(HWND swatch) {
  // Edits the entry in place and stores it, but pushes no undo step; both callers do that when it
  // answers true. Cancelling the dialog leaves the entry untouched.
  PaletteEntry* e = SwatchEntry(swatch);
  DesignSettings* s = ActiveSettings();
  if (!e || !s) return false;
  RECT r{};
  GetWindowRect(swatch, &r);
  POINT at{r.left, r.top};
  // Static, so that custom colours mixed by the user survive from one call to the next when the
  // program supplies no array of its own.
  static COLORREF ownColours[16];
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = TheProgram().frame;
  cc.rgbResult = RGB(e->colour[0] & 0xFF, e->colour[1] & 0xFF, e->colour[2] & 0xFF);
  cc.lpCustColors = TheProgram().customColours ? TheProgram().customColours : ownColours;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
  // The hook gets the address of a local point, which stays valid because ChooseColor returns only
  // after the dialog has closed.
  cc.lCustData = reinterpret_cast<LPARAM>(&at);
  cc.lpfnHook = ColorDialogPlacementHook;
  if (!ChooseColor(&cc)) return false;
  e->kind = kSwatchColour;
  e->colour[0] = int16_t(GetRValue(cc.rgbResult));
  e->colour[1] = int16_t(GetGValue(cc.rgbResult));
  e->colour[2] = int16_t(GetBValue(cc.rgbResult));
  // Setting the values to 100 also removes the -1 that marks a paint, so EntryText treats the
  // swatch as a free colour from now on.
  e->values[0] = e->values[1] = 100;
  StorePaletteEntry(e->id, e);
  SetPaletteEntryInfoText(swatch);
  RedrawNow(swatch);
  s->modified = 1;
  Redraw3D();
  return true;
}

// ----- the menu -----

void ShowSwatchMenu(HWND swatch) {
  const PaletteEntry* e = SwatchEntry(swatch);
  if (!e) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  switch (e->kind) {
    case kSwatchColour:
      AppendMenu(menu, MF_STRING, kMenuChangeColour, LookupUiText("Change Color..."));
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenu(menu, MF_STRING, kMenuClear, LookupUiText("Clear Palette Entry"));
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenu(menu, MF_STRING, kMenuSelect, LookupUiText("Select Color/Paint"));
      break;
    case kSwatchMaterial:
    case kSwatchCustomTexture:
      AppendMenu(menu, MF_STRING, kMenuClear, LookupUiText("Clear Palette Entry"));
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenu(menu, MF_STRING, kMenuSelect, LookupUiText("Select Material"));
      break;
    // An empty swatch uses the same command as "Change Color...", so both take the path through
    // ChooseColourFor.
    default: AppendMenu(menu, MF_STRING, kMenuChangeColour, LookupUiText("Assign Color...")); break;
  }
  RECT client{};
  GetClientRect(swatch, &client);
  // The menu opens at the swatch's lower right corner, not at the mouse.
  POINT at{client.right - 1, client.bottom - 2};
  ClientToScreen(swatch, &at);
  // Copied before the menu opens, since TrackPopupMenu dispatches messages while it waits and the
  // entry need not be read again afterwards.
  const int kind = e->kind;
  // TPM_RETURNCMD makes the call return the chosen id; closing the menu without a choice gives 0,
  // which matches none of the commands.
  const UINT choice = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, swatch, nullptr));
  DestroyMenu(menu);
  if (choice == kMenuSelect) return SelectPaletteEntryInLibrary(swatch);
  const bool clears = choice == kMenuClear || (choice == kMenuChangeColour && kind == kSwatchCustomTexture);
  if (clears) return ClearPaletteEntry();
  if (choice == kMenuChangeColour && ChooseColourFor(swatch)) PushUndoState(LookupUiText("Palette Color Change"));
}

// ----- the drag feedback -----

POINT FrameWindowPoint(POINT screen) {
  // GetWindowDC has its origin at the window's outer corner, title bar included, so the window
  // rectangle is subtracted and not the client origin. With the frame at (100, 50), screen point
  // (300, 200) becomes (200, 150).
  RECT r{};
  if (HWND frame = TheProgram().frame) GetWindowRect(frame, &r);
  return {screen.x - r.left, screen.y - r.top};
}

// The dotted square with its cross, drawn in XOR on the frame's window: drawn twice it is gone.
void XorFeedback(POINT at, COLORREF colour) {
  HWND frame = TheProgram().frame;
  HDC dc = frame ? GetWindowDC(frame) : nullptr;
  if (!dc) return;
  // R2_NOTXORPEN combines pen and screen so that a second identical drawing restores the pixels.
  // That holds only if nothing repaints the area in between.
  const int old = SetROP2(dc, R2_NOTXORPEN);
  HPEN pen = CreatePen(PS_DOT, 1, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  // The square reaches 22 pixels and the cross 10 pixels from the point on each side.
  const int half = kFeedbackSquare / 2, arm = kFeedbackCross / 2;
  Rectangle(dc, at.x - half, at.y - half, at.x + half, at.y + half);
  MoveToEx(dc, at.x - arm, at.y, nullptr);
  LineTo(dc, at.x + arm, at.y);
  MoveToEx(dc, at.x, at.y - arm, nullptr);
  LineTo(dc, at.x, at.y + arm);
  // The old brush and pen go back into the device context before the pen is deleted, as GDI cannot
  // delete an object that is still selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetROP2(dc, old);
  ReleaseDC(frame, dc);
}

// Moves the feedback to the cursor; where it already is, nothing is drawn.
void ShowFeedback(POINT screen, COLORREF colour) {
  const POINT at = FrameWindowPoint(screen);
  if (FeedbackShown && at.x == FeedbackAt.x && at.y == FeedbackAt.y && colour == FeedbackColour) return;
  // The old drawing is removed with its own point and colour before these are overwritten;
  // afterwards it could no longer be cancelled.
  if (FeedbackShown) XorFeedback(FeedbackAt, FeedbackColour);
  FeedbackAt = at;
  FeedbackColour = colour;
  XorFeedback(FeedbackAt, colour);
  FeedbackShown = true;
}

// May be called when nothing is shown; the test keeps it from drawing a feedback instead of
// removing one.
void EraseFeedback() {
  if (FeedbackShown) XorFeedback(FeedbackAt, FeedbackColour);
  FeedbackShown = false;
}

// The render window itself must be under the point; a child window of it does not count.
bool OverRenderWindow(POINT screen) { return View3DWindow && WindowFromPoint(screen) == View3DWindow; }

// The plan window or a window of its own (a ruler, a scroll bar).
bool OverPlanWindow(POINT screen) {
  const HWND under = WindowFromPoint(screen);
  return ActivePlanCanvas && under && (under == ActivePlanCanvas || IsChild(ActivePlanCanvas, under));
}

// Swatches paint the surfaces of the 3D view; a drop on the plan says so.
constexpr const char* kDropOnPlanText =
    "Palette colors and materials are applied in the 3D view: drop the swatch on a surface there.";

// The design windows a swatch needs, and a shaded 3D view; false after telling what is missing.
bool ReadyToApply(const char* noDesignText) {
  // Both windows must exist, or the caller's text is shown. A missing design or missing settings,
  // tested next, answer false without a message.
  if (!ActivePlanCanvas || !View3DWindow) {
    MessageBox(nullptr, LookupUiText(noDesignText), ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return false;
  }
  const DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return false;
  if (s->RenderStyle == kStyleWireframe) {
    MessageBox(nullptr,
               LookupUiText("Colors and materials cannot be applied when viewing in the 3D Wireframe rendering style.  "
                            "Please change your 3D rendering style to Shaded to apply colors and materials."),
               ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return false;
  }
  return true;
}

// The swatch applied at a point of the render window (screen coordinates); true when a surface
// took it.
bool DropAt(HWND swatch, const PaletteEntry& e, POINT screen) {
  // The point is converted to client coordinates of the render window for the drop request, while
  // the XOR rectangle is given screen coordinates.
  POINT p = screen;
  ScreenToClient(View3DWindow, &p);
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  RECT from{};
  GetWindowRect(swatch, &from);
  RECT size{0, 0, 44, 44};
  // The rectangle starts at the swatch's centre: edges at 100 and 150 give 125.
  DrawXorRectangle((from.left + from.right) / 2, (from.top + from.bottom) / 2, screen.x, screen.y, &size);
  // Without a registered handler the drop counts as not taken, so the callers push no undo step
  // for it. The handler gets a reference made from the entry's id, not the entry.
  const bool took = TheShellRequests().dropPaletteEntry && TheShellRequests().dropPaletteEntry(p.x, p.y, PaletteReference(e.id));
  SetCursor(previous);
  return took;
}

// Names the undo step; `many` selects the plural used for a multi-apply run. Kinds other than the
// two materials count as colours.
const char* StepLabel(int16_t kind, bool many) {
  if (kind == kSwatchMaterial) return many ? "Assign Palette Materials" : "Assign Palette Material";
  if (kind == kSwatchCustomTexture) return many ? "Assign Palette Custom Materials" : "Assign Palette Custom Material";
  return many ? "Assign Palette Colors" : "Assign Palette Color";
}

void MarkModified() {
  if (DesignSettings* s = ActiveSettings()) s->modified = 1;
}

}  // namespace

bool PaletteEntryFilled(const PaletteEntry& e) {
  return e.kind == kSwatchColour || e.kind == kSwatchMaterial || e.kind == kSwatchCustomTexture;
}

// The pointer lies at offset 0 of the window's extra bytes, so the window class has to reserve
// room for one pointer. It is null until it is set and again after WM_DESTROY.
PaletteEntry* SwatchEntry(HWND swatch) {
  return swatch ? reinterpret_cast<PaletteEntry*>(GetWindowLongPtr(swatch, 0)) : nullptr;
}

void RemovePaletteEntryTip(HWND swatch) {
  if (!swatch || !TheProgram().toolTip) return;
  // The control finds a tool by its parent window and id together, so both must be filled in
  // exactly as SetPaletteEntryInfoText does when adding it.
  TOOLINFO info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND;
  info.hwnd = GetParent(swatch);
  info.uId = reinterpret_cast<UINT_PTR>(swatch);
  SendMessage(TheProgram().toolTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

void SetPaletteEntryInfoText(HWND swatch) {
  // The old tool is removed first, so a swatch never has two tools; if there is no text to show,
  // it is left with none.
  RemovePaletteEntryTip(swatch);
  const PaletteEntry* e = SwatchEntry(swatch);
  if (!e || !TheProgram().toolTip) return;
  std::string text = EntryText(*e, true);
  if (text.empty()) return;
  TOOLINFO info{};
  info.cbSize = sizeof info;
  // TTF_SUBCLASS lets the tool-tip control watch the swatch's mouse messages itself, so the window
  // procedure need not relay them.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = GetParent(swatch);
  info.uId = reinterpret_cast<UINT_PTR>(swatch);
  info.lpszText = text.data();
  SendMessage(TheProgram().toolTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

std::string PaletteEntryText(HWND swatch, bool tip) {
  const PaletteEntry* e = SwatchEntry(swatch);
  return e ? EntryText(*e, tip) : std::string();
}

void ClearPaletteEntry() {
  ScrollToPaletteEntry(CurrentPaletteEntryId);
  // Acts on the current swatch, not on one passed in; the right press in the window procedure
  // makes its swatch current before the menu can lead here.
  HWND swatch = FindPaletteEntryWindow(CurrentPaletteEntryId);
  PaletteEntry* e = SwatchEntry(swatch);
  if (!e || e->kind == kSwatchEmpty) return;
  // The entry stays as it is until the question is answered with Yes and both design windows are
  // found.
  if (MessageBox(TheProgram().frame, LookupUiText("Clear Palette Entry?"), ProgramTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!ActivePlanCanvas || !View3DWindow) {
    MessageBox(nullptr,
               LookupUiText("Please create a new design, or open an existing design before attempting to clear a "
                            "palette entry."),
               ProgramTitle, MB_OK | MB_ICONINFORMATION);
    return;
  }
  e->kind = kSwatchEmpty;
  e->material = 0;
  e->values[0] = e->values[1] = 100;
  for (int16_t& v : e->reserved) v = 255;
  for (int16_t& v : e->colour) v = 255;
  // free accepts null, so entries without names need no test. The pointers are cleared afterwards,
  // because WM_DESTROY frees them again.
  std::free(e->itemName);
  std::free(e->paintFile);
  e->itemName = e->paintFile = nullptr;
  StorePaletteEntry(e->id, e);
  SetPaletteEntryInfoText(swatch);
  PushUndoState(LookupUiText("Clear Palette Entry"));
  MarkModified();
  RedrawNow(swatch);
  Redraw3D();
  RemovePaletteEntryTip(swatch);
}

void DragPaletteEntry(const PaletteEntry& entry, HWND swatch, UINT message, LPARAM position) {
  // The cast to a signed 16-bit number matters during a drag: with the mouse captured, positions
  // left of or above the swatch are negative. A low word of 0xFFF6 is -10, not 65526.
  POINT screen{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
  ClientToScreen(swatch, &screen);
  // The check that may open a message box runs for a press alone, so merely moving over a swatch
  // never opens one.
  if (message == WM_LBUTTONDOWN &&
      !ReadyToApply("Please create a new design, or open an existing design before attempting to place a texture."))
    return;
  if (!ActiveDesign || !ActiveSettings()) return;
  const bool filled = PaletteEntryFilled(entry);
  // Hovering: the cursor tells whether the swatch can be dragged, and the text is rebuilt only on
  // entering another swatch, which avoids reading info files at each mouse move.
  if (message == WM_MOUSEMOVE && !Dragging) {
    SetProgramCursor(filled ? "Finger3D" : "NoDrag");
    if (StatusTextPaletteEntryId == entry.id) return;
    StatusTextPaletteEntryId = entry.id;
    if (entry.kind != kSwatchEmpty && !filled) return ShowStatusHelp(kDefaultStatusHelp);
    SetStatusTextMinus4(EntryText(entry, false).c_str());
    ShowStatusHelp(kPaletteEntryStatusHelp);
    return;
  }
  if (message == WM_LBUTTONDOWN) {
    if (!filled) return;
    SetProgramCursor("Finger");
    Dragging = true;
    // With the capture set, moves and the release reach this swatch even when the mouse is over
    // the 3D view or outside the program.
    SetCapture(swatch);
    ShowFeedback(screen, 0);
    return;
  }
  if (message == WM_MOUSEMOVE && Dragging) {
    const HWND under = WindowFromPoint(screen);
    SetProgramCursor(!filled ? "NoDrag" : under && under == View3DWindow ? "Finger" : OverPlanWindow(screen) ? "NoDrag" : "Finger3D");
    ShowFeedback(screen, 0);
    return;
  }
  if (message == WM_LBUTTONUP && Dragging) {
    // The drag is ended and the feedback removed before the drop is examined, so every way out
    // below leaves a clean state.
    Dragging = false;
    ReleaseCapture();
    EraseFeedback();
    if (OverPlanWindow(screen)) {
      StatusTextPaletteEntryId = -1;  // the swatch's own text is shown again on the next hover
      return ShowStatusMessage(LookupUiText(kDropOnPlanText));
    }
    if (!OverRenderWindow(screen)) return;
    // An undo step is pushed only if a surface took the swatch; the 3D view is redrawn either way.
    if (DropAt(swatch, entry, screen)) {
      PushUndoState(LookupUiText(StepLabel(entry.kind, false)));
      MarkModified();
    }
    Redraw3D();
  }
}

void ApplyPaletteEntryToSurfaces(const PaletteEntry& entry, HWND swatch, UINT, LPARAM) {
  if (!ReadyToApply("Please create a new design, or open an existing design before attempting to place a color or "
                    "texture."))
    return;
  SetProgramCursor("Finger");
  SetCapture(swatch);
  POINT cursor{};
  GetCursorPos(&cursor);
  ShowFeedback(cursor, kMultiApplyPen);
  // Waits until the press that started the run is released, with the feedback following the mouse.
  while (AnyMouseButtonDown()) {
    GetCursorPos(&cursor);
    ShowFeedback(cursor, kMultiApplyPen);
  }
  int applied = 0;
  // The low bit of the result reports a press since the previous call, and the call resets it.
  GetAsyncKeyState(VK_ESCAPE);  // forgets a press made before the run
  for (;;) {
    // Escape ends the run wherever the keyboard focus is (the swatch holds the mouse, not the keys).
    if (GetAsyncKeyState(VK_ESCAPE) & 0x8001) break;
    MSG m{};
    // While CheckUserInterrupt reports nothing, the feedback is moved to the cursor; otherwise `m`
    // holds the message to be examined.
    if (!CheckUserInterrupt(&m)) {
      GetCursorPos(&cursor);
      ShowFeedback(cursor, kMultiApplyPen);
      continue;
    }
    if (m.message == WM_RBUTTONDOWN || (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)) break;
    if (m.message != WM_LBUTTONDOWN) continue;
    POINT at{static_cast<int16_t>(LOWORD(m.lParam)), static_cast<int16_t>(HIWORD(m.lParam))};
    // The position is relative to the window the message was meant for, so that window, not the
    // swatch, is used for the conversion.
    ClientToScreen(m.hwnd, &at);
    if (OverPlanWindow(at)) ShowStatusMessage(LookupUiText(kDropOnPlanText));
    if (!OverRenderWindow(at)) continue;
    // Removed before the drop, which may repaint what lies under the feedback; drawing it again
    // afterwards would then leave marks.
    EraseFeedback();
    if (DropAt(swatch, entry, at)) {
      ++applied;
      POINT p = at;
      ScreenToClient(View3DWindow, &p);
      // Draws a small cross directly on the 3D view at each surface hit. The scene is redrawn
      // once, after the run, and not for each click.
      if (HDC dc = GetDC(View3DWindow)) {
        MoveToEx(dc, p.x - kFeedbackCross / 2, p.y, nullptr);
        LineTo(dc, p.x + kFeedbackCross / 2, p.y);
        MoveToEx(dc, p.x, p.y - kFeedbackCross / 2, nullptr);
        LineTo(dc, p.x, p.y + kFeedbackCross / 2);
        ReleaseDC(View3DWindow, dc);
      }
    }
    ShowFeedback(at, kMultiApplyPen);
  }
  // The whole run becomes one undo step, and a run without a hit leaves none.
  if (applied) {
    PushUndoState(LookupUiText(StepLabel(entry.kind, true)));
    MarkModified();
  }
  EraseFeedback();
  ReleaseCapture();
  if (applied) Redraw3D();
}

LRESULT PaletteEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      if ((GetKeyState(VK_SHIFT) & 0x8000) && ActiveToolId == kToolView3dFindApplied) ClearVivascopeStatusBar();
      // Pending redraws are carried out before a press or a move is handled, but not before a
      // release.
      if (message != WM_LBUTTONUP) FlushPendingRedraws();
      if (message == WM_LBUTTONDOWN) MakeCurrent(window);
      const PaletteEntry* e = SwatchEntry(window);
      if (!e) return 0;
      const PaletteEntry entry = *e;  // the handlers may write the swatch back
      // In snapdrop mode a press on a filled swatch stays in the multi-apply loop until the run
      // ends; an empty swatch takes the ordinary path.
      if (message == WM_LBUTTONDOWN && SnapdropMode && PaletteEntryFilled(entry))
        ApplyPaletteEntryToSurfaces(entry, window, message, lParam);
      else
        DragPaletteEntry(entry, window, message, lParam);
      return 0;
    }
    // Arrives only if the window class has the CS_DBLCLKS style. The first click of the pair has
    // already gone through the press and release above.
    case WM_LBUTTONDBLCLK: {
      const PaletteEntry* e = SwatchEntry(window);
      if (e && e->kind == kSwatchColour && ChooseColourFor(window)) PushUndoState(LookupUiText("Palette Color Change"));
      return 0;
    }
    case WM_RBUTTONDOWN:
      // A right press during a drag is ignored, since the menu would take over the mouse while the
      // feedback is still drawn.
      if (Dragging) return 0;
      MakeCurrent(window);
      ShowSwatchMenu(window);
      return 0;
    case WM_KEYDOWN:
      // A swatch has no keys of its own; what it receives while focused goes to the plan.
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    case WM_DESTROY:
      RemovePaletteEntryTip(window);
      // The window owns its entry: the strings must come from malloc and the entry from new, to
      // match the calls here. Clearing the window data makes SwatchEntry answer null from then on.
      if (PaletteEntry* e = SwatchEntry(window)) {
        std::free(e->itemName);
        std::free(e->paintFile);
        delete e;
        SetWindowLongPtr(window, 0, 0);
      }
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
