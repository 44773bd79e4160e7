// Colours, materials, mouldings, trim, custom materials, accessories and paints taken from the
// library bar onto a surface of the 3D view, or into a swatch of the palette bar: dragged, or
// clicked onto one surface after another while Snapdrop is on. Each drop that changed something
// is one undo step; a click run is one step at its end.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/appearance/palettes.h"
#include "core/program/program_identity.h"
#include "core/appearance/texture_catalogue.h"
#include "files/undo_push.h"
#include "library/library_bar.h"
#include "library/library_drop.h"
#include "library/library_entries.h"
#include "library/library_host.h"
#include "core/program/profile/plan.h"
#include "library/library_entry_window.h"
#include "library/library_state.h"
#include "materials/palette_swatches.h"
#include "plan/plan_canvas.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "view3d/render_items.h"

namespace {

// True from the press that starts a drag or a click run until its end. Without it a mouse move
// shows the status text and a release does nothing.
bool g_applyActive = false;
LibraryDragFeedback g_applyBox, g_clickApplyBox;

void Tell(const char* text) {
  MessageBox(nullptr, LookupUiText(text), ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

// What the entry window hands over, page by page: a colour, an id, or the entry's record.
struct Applied {
  int16_t page;
  LONG_PTR value;
  // Good for pages 9, 11, 15, 16 and 17 alone. On the others the value is a colour or an id, so
  // the pointer may be formed but not followed. The record is not copied and has to outlive the
  // drag or click run.
  const LibraryItemFiles* files() const { return reinterpret_cast<const LibraryItemFiles*>(value); }
};

// The page's 3D drop at a point of the 3D view's client area; true when something took it.
bool DropIn3DView(const Applied& a, int x, int y) {
  // A step can be null, and the record can be too; both count as a drop that nothing took, so no
  // undo step follows.
  const LibraryDropSteps& steps = TheLibraryDropSteps();
  const LibraryItemFiles* f = a.files();
  switch (a.page) {
    case 1:
    case 8: return steps.colour && steps.colour(x, y, COLORREF(a.value), false, 0);
    case 17:
      // A paint goes through the same step as a colour, but with true and its category id where a
      // plain colour passes false and 0.
      return f && steps.colour && steps.colour(x, y, RGB(f->red & 0xFF, f->green & 0xFF, f->blue & 0xFF), true,
                                               static_cast<int16_t>(f->catId));
    case 2: return steps.material && steps.material(x, y, int32_t(a.value));
    case 11:
    case 16: return f && f->dataPath && steps.customMaterial && steps.customMaterial(x, y, f->dataPath, f->infoPath);
    case 7: return steps.moulding && steps.moulding(x, y, int32_t(a.value));
    case 15: return f && steps.wallTrim && steps.wallTrim(x, y, f);
    default: return false;  // page 9: a custom texture is not applied by dragging
  }
}

// A host's own names for the steps of a colour and of a material; null for the editor's.
const char* HostLabel(int16_t page) {
  const LibraryBarHost& host = CurrentPlanProfile().libraryBar;
  return page == 1 || page == 8 ? host.colourStepLabel : host.materialStepLabel;
}

const char* DragLabel(int16_t page) {
  if (const char* own = HostLabel(page)) return own;
  switch (page) {
    case 1:
    case 8:
    case 17: return "Color";
    case 2:
    case 9: return "Material";
    case 11: return "Custom Material";
    case 16: return "Accessory";
    default: return "Moulding/Wainscot";
  }
}

// Just the colour and paint pages are worded differently for a click run; the rest share the
// drag's label. A host's own label comes first in both.
const char* ClickLabel(int16_t page) {
  if (const char* own = HostLabel(page)) return own;
  switch (page) {
    case 1:
    case 8: return "Colors";
    case 17: return "Paint";
    default: return DragLabel(page);
  }
}

// The copy goes to a palette entry, which releases it with free, so it must come from the C heap.
// The zeroed bytes beyond n end the string. Null stands for a null or empty text and for a lack of
// memory.
char* Copy(const char* text) {
  if (!text || !*text) return nullptr;
  const size_t n = std::strlen(text);
  char* copy = static_cast<char*>(std::calloc(n + 10, 1));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

// Fills the swatch from the entry; true when it changed (the label is then recorded).
bool FillSwatch(const Applied& a, HWND swatch, bool click) {
  PaletteEntry* e = SwatchEntry(swatch);
  if (!e) return false;
  const int16_t page = a.page;
  // Mouldings (7), wall trim (15) and page 9 cannot go into a swatch. They leave here before the
  // entry is touched.
  const bool fills = page == 1 || page == 8 || page == 17 || page == 2 || page == 11 || page == 16;
  if (!fills) return false;
  // A drag makes the swatch the current entry whatever it carries; a click run does so for paints
  // alone.
  if (!click || page == 17) CurrentPaletteEntryId = e->id;
  const char* label = nullptr;
  switch (page) {
    case 1:
    case 8: {
      const COLORREF c = COLORREF(a.value);
      e->kind = kSwatchColour;
      e->colour[0] = GetRValue(c), e->colour[1] = GetGValue(c), e->colour[2] = GetBValue(c);
      // A first value of -1 would mark a paint. Without this reset a swatch that held a paint
      // before would still be searched for among the paints.
      e->values[0] = e->values[1] = 100;
      // Up to here just the swatch window's own entry has changed; this passes it on under its id.
      StorePaletteEntry(e->id, e);
      label = click ? "Palette Paint" : "Palette Color";
      break;
    }
    case 17: {
      const LibraryItemFiles* f = a.files();
      if (!f) return false;
      e->kind = kSwatchColour;
      e->colour[0] = int16_t(f->red & 0xFF), e->colour[1] = int16_t(f->green & 0xFF), e->colour[2] = int16_t(f->blue & 0xFF);
      // The pair -1 and category id is what LocateAppearanceInLibrary takes as the sign of a
      // paint.
      e->values[0] = -1;
      e->values[1] = static_cast<int16_t>(f->catId);
      // The entry owns both strings, so the old ones are released before the pointers are
      // replaced. The new ones are copies, because the library's record keeps its own.
      std::free(e->itemName);
      std::free(e->paintFile);
      const std::string number = std::to_string(f->number);
      e->paintFile = Copy(f->infoPath);
      // For a paint the item name holds its number as text, for example "12", and not a file name
      // as it does for a custom texture.
      e->itemName = Copy(number.c_str());
      StorePaletteEntry(e->id, e);
      label = "Palette Color";
      break;
    }
    case 2:
      e->kind = kSwatchMaterial;
      e->material = int32_t(a.value);
      e->values[0] = e->values[1] = 100;
      StorePaletteEntry(e->id, e);
      RefreshPaletteUsers(e->id);
      label = "Palette Material";
      break;
    default: {  // 11, 16
      const LibraryItemFiles* f = a.files();
      if (!f) return false;
      e->kind = kSwatchCustomTexture;
      e->values[0] = e->values[1] = 100;
      std::free(e->itemName);
      std::free(e->paintFile);
      e->itemName = Copy(f->dataPath);
      e->paintFile = Copy(f->infoPath);
      StorePaletteEntry(e->id, e);
      RefreshPaletteUsers(e->id);
      label = "Palette Custom Material";
      break;
    }
  }
  RenderNeededFlag = true;
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The label is set in each case that gets here, because the other pages and a missing record
  // have returned before. A fill that was refused therefore leaves no undo step.
  PushUndoState(LookupUiText(label));
  return true;
}

void RedrawPaletteBar() {
  if (ViewPaletteBarWindow)
    RedrawWindow(ViewPaletteBarWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void AfterSwatch(HWND swatch) {
  SetPaletteEntryInfoText(swatch);
  RedrawWindow(swatch, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RedrawPaletteBar();
}

HWND SwatchAt(POINT screen) {
  if (!ViewPaletteBarWindow) return nullptr;
  HWND under = WindowFromPoint(screen);
  // The bar itself, the space between swatches and a child without an entry all give null, so a
  // drop there changes nothing.
  return under && GetParent(under) == ViewPaletteBarWindow && SwatchEntry(under) ? under : nullptr;
}

// Goes from screen to client to the logical units of the view's device context. The click run
// draws its mark at the same point, so both rely on this last step if the view has a mapping of
// its own.
POINT ApplyViewPoint(HWND view, POINT screen) {
  POINT p = screen;
  ScreenToClient(view, &p);
  HDC dc = GetDC(view);
  DPtoLP(dc, &p, 1);
  ReleaseDC(view, dc);
  return p;
}

// ----- status texts -----

std::string Key(const char* info, const char* section, const char* key, const char* fallback = "Done") {
  // A value of more than 249 characters is cut, since the size of 250 includes the ending zero.
  char v[251] = {};
  GetPrivateProfileString(section, key, fallback, v, 250, info);
  return v;
}

std::string Length(float inches) { return LibraryLengthText(inches); }

// Empty text with *shown true still replaces the status text; *shown false means that the page has
// none and the default help is to stand.
std::string StatusText(const Applied& a, bool* shown) {
  *shown = true;
  const LibraryItemFiles* f = a.files();
  char path[kTexturePathBytes] = {};
  // Key answers "Done" for a missing entry, which becomes an empty text here. An entry that really
  // reads "Done" is treated the same.
  auto name = [](const std::string& v) { return v == "Done" ? std::string() : v; };
  switch (a.page) {
    case 1: return LookupUiText("Double-click to edit color, click and drag to apply color");
    case 2:
      GetTextureInfoPath(int32_t(a.value), path);
      return name(Key(path, "Description", "Name"));
    case 7:
      GetTrimTextureInfoPath(int32_t(a.value), path);
      return name(Key(path, "Description", "Name"));
    case 9:
      // A custom texture is applied as a custom material, not from here: the text says so.
      return (f && f->infoPath ? name(Key(f->infoPath, "Description", "Name")) : std::string()) +
             LookupUiText(" (not applied by dragging)");
    case 11:
    case 16: {
      if (!f || !f->infoPath) return {};
      std::string text = name(Key(f->infoPath, "Description", "Name")) + " ------ ";
      // GetPrivateProfileInt returns an unsigned number, so a -1 in the file needs the cast to be
      // seen as negative. Width -1 with height 24 gives " (Width:Stretch, Height:" followed by the
      // length text for 24 and ")".
      const int w = int(GetPrivateProfileInt("Size", "Width", 0, f->infoPath));
      const int h = int(GetPrivateProfileInt("Size", "Height", 0, f->infoPath));
      text += w <= -1 ? LookupUiText(" (Width:Stretch, Height:")
                      : std::string(LookupUiText("(Width:")) + Length(float(w)) + LookupUiText(", Height:");
      text += h <= -1 ? std::string(LookupUiText("Stretch")) : Length(float(h));
      text += ")";
      if (GetPrivateProfileInt("Opacity", "Alpha", 0, f->infoPath) == 1) text += LookupUiText(" ----- Transparent Black");
      return text;
    }
    case 15: {
      if (!f || !f->infoPath) return *shown = false, std::string();
      std::string d = Key(f->infoPath, "Description", "TrimDescription", "no description");
      if (d.empty() || d == "no description") d = LookupUiText("no description");
      std::string text = name(Key(f->infoPath, "Description", "TrimName")) + "   -   " + d;
      const std::string w = name(Key(f->infoPath, "Description", "TrimWidth"));
      const std::string h = name(Key(f->infoPath, "Description", "TrimHeight"));
      // The size is shown when both parts are there; a width alone is left out. Text that is no
      // number counts as 0 in atof.
      if (!w.empty() && !h.empty())
        text += "   -   " + Length(float(std::atof(w.c_str()))) + " x " + Length(float(std::atof(h.c_str())));
      return text;
    }
    case 17: {
      if (!f || !f->infoPath) return {};
      // A paint's infoPath is relative to the program's Paint folder, unlike the other pages,
      // where it is used as it stands. Paint number 12 is then read from the key "Name-12".
      const std::string file = casarix::GetProgramFolder() + "\\Paint\\" + f->infoPath;
      const std::string key = "Name-" + std::to_string(f->number);
      return name(Key(file.c_str(), "PaintInfo", key.c_str()));
    }
    default: return *shown = false, std::string();
  }
}

void ShowApplyStatus(const Applied& a) {
  if (a.page != 1 && !TheProgram().frame) return;
  // Mouse moves over the entry whose text is already shown stop here, which saves reading its
  // information file again.
  if (int32_t(a.value) == HoveredLibraryItem) return;
  bool shown = true;
  const std::string text = StatusText(a, &shown);
  if (!shown) {
    // A page without a text does not change HoveredLibraryItem, so each move gets this far; the
    // test keeps the default help from being shown again and again.
    if (StatusHelpShown != kDefaultStatusHelp) ShowStatusHelp(kDefaultStatusHelp);
    return;
  }
  HoveredLibraryItem = int32_t(a.value);
  SetStatusTextMinus4(text.c_str());
  StatusHelpShown = kDefaultStatusHelp;
  ShowStatusHelp(kPaletteEntryStatusHelp);
}

}  // namespace

void DragApplyLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position) {
  const Applied a{LibraryPage, value};
  HWND view = LibraryApplyView();
  // Just the press complains about a missing design. Moves and releases go on to the silent checks
  // below, otherwise moving the mouse over the bar would open message boxes.
  if (message == WM_LBUTTONDOWN && (!LibraryInsertView() || !view))
    return Tell("Please create a new design, or open an existing design before attempting to place a texture.");
  if (!entry || !LibraryDesignOpen()) return;
  const POINT pointer = EntryPointerOnScreen(entry, position);
  switch (message) {
    case WM_LBUTTONDOWN:
      // Asked before the capture and the drag flags are set, so a refusal has nothing to undo.
      if (const char* refusal = LibraryApplyRefusal(false)) return Tell(refusal);
      if (a.page == 9) return;  // nothing a custom texture could be dropped on takes it
      SetProgramCursor("Finger");
      LibraryDragActive = 1;
      g_applyActive = true;
      // With the capture the moves and the release keep coming to the entry while the pointer is
      // over the view or the palette bar.
      SetCapture(entry);
      g_applyBox.Show(pointer, kDragFeedbackColour);
      return;
    case WM_MOUSEMOVE: {
      if (!g_applyActive) return ShowApplyStatus(a);
      if (!TheProgram().frame) return;
      HWND under = WindowFromPoint(pointer);
      // The window under the pointer is looked up afresh because the capture hides it from the
      // message. Places covered by neither test leave the cursor as it was.
      if (under && (under == view || under == ViewPaletteBarWindow || SwatchAt(pointer))) SetProgramCursor("Finger");
      else if ((under && under == ActivePlanCanvas) || CurrentPlanProfile().hostsLibraryBar) SetProgramCursor("NoDrag");
      g_applyBox.Show(pointer, kDragFeedbackColour);
      return;
    }
    case WM_LBUTTONUP: {
      if (!g_applyActive || !TheProgram().frame) return;
      // The drag is closed before the drop is tried, so a drop that misses or is refused needs no
      // clean-up of its own beyond LibraryDragActive.
      g_applyActive = false;
      ReleaseCapture();
      g_applyBox.Erase();
      HWND under = WindowFromPoint(pointer);
      if (under && under == view) {
        const POINT p = ApplyViewPoint(view, pointer);
        HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        // The undo step depends on the drop being taken, but the view is drawn again in both
        // cases.
        if (DropIn3DView(a, p.x, p.y)) RecordLibraryStep(LookupUiText(DragLabel(a.page)));
        SetCursor(previous);
        RenderNeededFlag = true;
        InvalidateRect(view, nullptr, FALSE);
      } else if (HWND swatch = SwatchAt(pointer)) {
        // FillSwatch pushes its own undo state, which is why no step is recorded here.
        FillSwatch(a, swatch, false);
        AfterSwatch(swatch);
      }
      LibraryDragActive = 0;
      return;
    }
    default: return;
  }
}

void ClickApplyLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position) {
  if (message != WM_LBUTTONDOWN) return;
  const Applied a{LibraryPage, value};
  // The drag's handler runs the checks and their messages for this page and then returns without
  // starting a drag, so no click run begins.
  if (a.page == 9) return DragApplyLibraryItem(value, entry, message, position);
  HWND view = LibraryApplyView();
  if (!LibraryInsertView() || !view)
    return Tell("Please create a new design, or open an existing design before attempting to place a color or texture.");
  if (!entry || !TheProgram().frame || !LibraryDesignOpen()) return RedrawPaletteBar();
  SetProgramCursor("Finger");
  if (const char* refusal = LibraryApplyRefusal(true)) return Tell(refusal);
  POINT pointer = EntryPointerOnScreen(entry, position);
  g_applyActive = true;
  SetCapture(entry);
  g_clickApplyBox.Show(pointer, kClickFeedbackColour);
  // The run keeps the program inside this call, so the pointer is polled instead of waiting for
  // mouse moves. The box is shown again when the position has changed, and not on every turn of
  // the loop.
  auto track = [&] {
    POINT now{};
    GetCursorPos(&now);
    if (now.x == pointer.x && now.y == pointer.y) return;
    pointer = now;
    g_clickApplyBox.Show(pointer, kClickFeedbackColour);
  };
  while (AnyMouseButtonDown()) track();
  bool applied = false;
  // A drop on the view keeps the loop going, so one surface after another can be clicked. It ends
  // with a filled swatch, the right button or Escape, and all three leave by break to reach the
  // clean-up below.
  for (;;) {
    MSG msg{};
    if (!CheckUserInterrupt(&msg)) {
      track();
      continue;
    }
    if (msg.message == WM_LBUTTONDOWN) {
      // The message's point is in screen coordinates, as WindowFromPoint and ApplyViewPoint
      // expect.
      HWND under = WindowFromPoint(msg.pt);
      if (under && under == view) {
        const POINT p = ApplyViewPoint(view, msg.pt);
        HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        const bool took = DropIn3DView(a, p.x, p.y);
        SetCursor(previous);
        if (took) {
          // Stays true once one surface has taken the item, so a later miss does not lose the undo
          // step.
          applied = true;
          // A mark where it went; the view is drawn again once, at the end.
          if (HDC dc = GetDC(view)) {
            MoveToEx(dc, p.x - 10, p.y, nullptr);
            LineTo(dc, p.x + 10, p.y);
            MoveToEx(dc, p.x, p.y - 10, nullptr);
            LineTo(dc, p.x, p.y + 10);
            ReleaseDC(view, dc);
          }
        }
        continue;
      }
      if (ViewPaletteBarWindow) {
        RedrawPaletteBar();
        if (HWND swatch = SwatchAt(msg.pt)) {
          FillSwatch(a, swatch, true);
          AfterSwatch(swatch);
          // A swatch takes one item, so it ends the run; its undo state was pushed by FillSwatch.
          break;
        }
      }
      continue;  // a press on another window is ignored
    }
    if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) break;
  }
  // Three surfaces clicked in one run give one step here, undone together. A run that touched no
  // surface records nothing.
  if (applied) {
    RecordLibraryStep(LookupUiText(ClickLabel(a.page)));
    // SendMessage returns after the frame has dealt with the command, so the accessory tool's
    // command comes after the step is recorded and before the capture is released.
    if (a.page == 16 && TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, kCmdLibraryAccessoryTool, 0);
  }
  // Needed for a run without a drop too: the box, the flag and the capture were set before the
  // loop.
  g_clickApplyBox.Erase();
  g_applyActive = false;
  ReleaseCapture();
  if (applied) {
    RenderNeededFlag = true;
    // Replaces the crosses drawn during the run with the finished picture. Without a drop there
    // are none, and the view is left alone.
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  RedrawPaletteBar();
}
