// The design windows: one MDI child a design, holding its plan canvas, its scroll bars and its
// readout strip.
#include "shell/design_window.h"
#include "core/program/profile/frame.h"
#include "pages/properties_pane.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/records/design_defaults.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "files/design_file.h"
#include "core/records/embedded_data.h"
#include "files/toolpod_categories.h"
#include "services/peer_programs.h"
#include "files/topography_file.h"
#include "files/undo_ring.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "library/library_services.h"
#include "library/plant_bar.h"
#include "materials/design_palettes.h"
#include "materials/palette_bar.h"
#include "plan/object_context_menu.h"
#include "plan/plan_canvas.h"
#include "plan/plan_paint.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "services/input_polling.h"
#include "services/pane_edges.h"
#include "shell/plan_shell_services.h"
#include "shell/plan_tabs.h"
#include "services/preferences.h"
#include "shell/saved_view.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/style_panes.h"
#include "shell/true_north.h"
#include "tools/tool_cleanup.h"
#include "view3d/design_model.h"
#include "view3d/design_textures.h"
#include "view3d/render_items.h"
#include "core/appearance/texture_table.h"
#include "services/view3d_window.h"
#include "view3d/cutaway_plane.h"
#include "window3d/cutaway_slider.h"
#include "services/view_services.h"

ToolDragState SelectedSegment{};
uint8_t FreeingDesignLayers = 0;

namespace {

// Control ids of the design window's children.
constexpr int kCanvasId = 1;
constexpr int kHorizontalBarId = 3;
constexpr int kVerticalBarId = 4;
constexpr int kReadoutStripId = 6;
// The readout strip's width; the horizontal scroll bar starts where it ends.
constexpr int kReadoutStripWidth = 310;
// The default line step of the scroll bars.
constexpr int kDefaultLineStep = 50;
// The bitmaps of the corner buttons and the compass, and the True North Angle dialog.
constexpr int kSegmentOnBitmap = 17001, kSegmentOffBitmap = 17002;
constexpr int kSnapHiddenBitmap = 17006, kSnapShownBitmap = 17007;
constexpr int kCompassBitmap = 17008;
constexpr int kCompassWidth = 15, kCompassHeight = 11;
constexpr int kTrueNorthDialog = 9101;
// Bits 7 to 9 of the 3D display toggles, which a design gives up when another one is made.
constexpr int32_t kPreviousDesignToggles = 0x380;

HWND CanvasOf(HWND window) { return window ? reinterpret_cast<HWND>(GetWindowLongPtr(window, 0)) : nullptr; }
DesignRecord* DesignOf(HWND canvas) {
  return canvas ? reinterpret_cast<DesignRecord*>(GetWindowLongPtr(canvas, 0)) : nullptr;
}

// The measures every layout and hot spot of a design window is taken from.
struct Metrics {
  RECT client;
  int cx, cy;  // vertical bar width, horizontal bar height
  int W() const { return client.right - client.left; }
  int H() const { return client.bottom - client.top; }
  // The left edge of both corner buttons.
  int buttonLeft() const { return client.right - cx + (cx - 15) / 2 + 1; }
  RECT segmentButton() const { return {buttonLeft(), client.top + 1, buttonLeft() + 13, client.top + 14}; }
  RECT snapButton() const { return {buttonLeft(), client.top + 16, buttonLeft() + 13, client.top + 29}; }
  RECT compassSquare() const { return {client.right - cx, client.bottom - cy, client.right, client.bottom}; }
};

// The edge drawn around a button lies on the outermost pixels of its picture.
RECT EdgeOf(const RECT& button) { return {button.left, button.top, button.right - 1, button.bottom - 1}; }

Metrics MetricsOf(HWND window) {
  Metrics m{};
  GetClientRect(window, &m.client);
  m.cx = GetSystemMetrics(SM_CXVSCROLL);
  m.cy = GetSystemMetrics(SM_CYHSCROLL);
  return m;
}

// A polyline in one pen, freed after use; nothing when the pen cannot be made.
void DrawPolyline(HDC dc, COLORREF colour, const POINT* points, int count) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  if (!pen) return;
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, points[0].x, points[0].y, nullptr);
  for (int i = 1; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Runs `body` with the window's own design active (and its canvas as the active canvas), then
// puts back what was active before unless that was this design, which may be gone by then.
template <typename Body>
auto WithOwnDesign(HWND canvas, DesignRecord* design, Body body) {
  DesignRecord* previousDesign = ActiveDesign;
  HWND previousCanvas = ActivePlanCanvas;
  ActiveDesign = design;
  ActivePlanCanvas = canvas;
  auto result = body();
  if (previousDesign != design) ActiveDesign = previousDesign;
  if (previousCanvas != canvas) ActivePlanCanvas = previousCanvas;
  return result;
}

void HideViewFrame() {
  if (!ViewFrameWindow) return;
  ShowWindow(ViewFrameWindow, SW_HIDE);
  LayoutPaletteBar(0);
  SetPaletteEditMode(0);
  RedrawWindow(TheProgram().frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Takes the working elevation into the elevation pane state, merges the selection into it and
// shows it in the elevation pane.
void SyncElevationPane(DesignRecord* design) {
  DesignSettings* s = design->settings;
  GetWorkingElevationState(s, &s->elevationPane);
  ApplyEditToLayers(design->firstFloor, kOperationMergeElevation, s);
  ShowElevationState(&s->elevationPane);
}

HWND CreateChild(const char* cls, DWORD style, int x, int y, int width, int height, HWND parent, int id) {
  return CreateWindowEx(0, cls, "", style, x, y, width, height, parent, reinterpret_cast<HMENU>(id), TheProgram().instance,
                        nullptr);
}

LRESULT OnCreate(HWND window) {
  const Metrics m = MetricsOf(window);
  const RECT& c = m.client;
  HWND canvas = CreatePlanCanvas(window, nullptr, -1, -1, m.W() - m.cx + 2, m.H() - m.cy + 1);
  if (!canvas) {
    SetWindowLongPtr(window, 0, 0);
    return 0;
  }
  ActivePlanCanvas = canvas;
  HWND hbar = CreateChild("scrollbar", WS_CHILD | WS_VISIBLE | SBS_HORZ, c.left + 308, c.bottom - m.cy,
                          m.W() - m.cx - 307, m.cy, window, kHorizontalBarId);
  HWND vbar = CreateChild("scrollbar", WS_CHILD | WS_VISIBLE | SBS_VERT, c.right - m.cx, -1, m.cx, m.H() - m.cy + 1,
                          window, kVerticalBarId);
  HWND strip = CreateChild("MiscClass", WS_CHILD | WS_VISIBLE, -1, c.bottom - m.cy + 1, kReadoutStripWidth, m.cy,
                           window, kReadoutStripId);
  if (strip) SetWindowLongPtr(strip, 0, 1);

  // The three floors, the settings and the add-on category "General".
  DesignRecord* design = CreateDesignRecord(LibraryKindBar, strip);
  ActiveDesign = design;
  if (design) {
    if (!design->firstFloor) MessageBeep(0);
    design->horizontalScrollBar = hbar;
    design->verticalScrollBar = vbar;
    if (PaletteRecord* palette = CreateDefaultPalette()) palette->selected = 1;
    if (ViewFrameWindow) RedrawWindow(ViewFrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ReadToolpodCategories();
    ToolpodCategoryFilter = LookupUiText("View All");
    LastConvertedTracePath.clear();
    if (DesignSettings* s = design->settings) {
      RECT area{};
      GetClientRect(canvas, &area);
      if (HDC dc = GetDC(canvas)) {
        SetWindowOrgEx(dc, static_cast<int>(s->planLeft + (s->planRight - s->planLeft - area.right) / 2),
                       static_cast<int>(s->planTop + (s->planBottom - s->planTop - area.bottom) / 2), nullptr);
        ReleaseDC(canvas, dc);
      }
      SyncElevationPane(design);
    }
    SyncPlanScrollBars(hbar, vbar);
  }
  SetWindowLongPtr(canvas, 0, reinterpret_cast<LONG_PTR>(design));
  SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(canvas));
  return 0;
}

void OnSize(HWND window, WPARAM wParam) {
  if (wParam == SIZE_MINIMIZED && TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, kCmdViewPlan, 0);
  HWND canvas = CanvasOf(window);
  if (canvas) {
    const Metrics m = MetricsOf(window);
    const RECT& c = m.client;
    MoveWindow(canvas, -1, -1, m.W() - m.cx + 2, m.H() - m.cy + 2, TRUE);
    if (DesignRecord* design = DesignOf(canvas)) {
      if (design->horizontalScrollBar)
        MoveWindow(design->horizontalScrollBar, c.left + 308, c.bottom - m.cy, m.W() - m.cx - 307, m.cy, TRUE);
      if (design->verticalScrollBar) {
        if (CurrentFrameProfile().designWindowCorners)
          MoveWindow(design->verticalScrollBar, c.right - m.cx, 31, m.cx, m.H() - m.cy - 30, TRUE);
        else
          MoveWindow(design->verticalScrollBar, c.right - m.cx, -1, m.cx, m.H() - m.cy + 1, TRUE);
      }
      if (design->readoutStrip) MoveWindow(design->readoutStrip, -1, c.bottom - m.cy, kReadoutStripWidth, m.cy, TRUE);
      if (wParam != SIZE_MINIMIZED) SyncPlanScrollBars(design->horizontalScrollBar, design->verticalScrollBar);
    }
  }
  ResetPlanView();
}

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  const FrameProfile& profile = CurrentFrameProfile();
  if (dc && ActiveDesign && !profile.designWindowCorners) {
    // The corner cell beside the scroll bars.
    const Metrics m = MetricsOf(window);
    if (profile.designCornerBitmap)
      DrawBitmapResourceAt(dc, profile.designCornerBitmap, m.client.right + (m.cx - 15) / 2 - m.cx + 1,
                           m.client.bottom + (m.cy - 11) / 2 - m.cy + 1);
  } else if (dc && ActiveDesign) {
    DrawCornerButtons(window, dc);
    // The needle shows this window's own design, which need not be the active one.
    const DesignRecord* design = DesignOf(CanvasOf(window));
    if (!design) design = ActiveDesign;
    const Metrics m = MetricsOf(window);
    const int x = m.client.right - m.cx + (m.cx - kCompassWidth) / 2 + 2;
    const int y = m.client.bottom - m.cy + (m.cy - kCompassHeight) / 2;
    DrawBitmapResourceAt(dc, kCompassBitmap, x, y);
    const float north = design->settings ? design->settings->trueNorthAngle : 0.0f;
    const double a = (90.0 - north) * M_PI / 180.0;
    const POINT needle[2] = {{x + 6, y + 6},
                             {x + 6 + static_cast<int>(7 * std::cos(a)), y + 6 + static_cast<int>(-7 * std::sin(a))}};
    DrawPolyline(dc, RGB(255, 0, 0), needle, 2);
  }
  EndPaint(window, &ps);
}

// The segment button: the menu of the selected segment, or the hint that there is none.
void PressSegmentButton(HWND window, const RECT& button, POINT point) {
  const RECT edge = EdgeOf(button);
  if (HDC dc = GetDC(window)) {
    DrawSunkenEdge(window, dc, &edge);
    ReleaseDC(window, dc);
  }
  FindSelectedSegment();
  const bool found = SelectedSegment.hit;
  ShowObjectContextMenu(&SelectedSegment, &point, found ? 3 : 4);
  // The menu is closed: the button comes up again.
  if (HDC dc = GetDC(window)) {
    DrawCornerButtons(window, dc);
    ReleaseDC(window, dc);
  }
  if (!found || !ActiveDesign) return;
  SetListSelection(ActiveDesign->workingFloor, 2, true);
  if (SelectedSegment.object && SelectedSegment.firstPoint && SelectedSegment.secondPoint)
    SelectEdgeForCurrentTool(SelectedSegment.firstPoint, SelectedSegment.secondPoint, SelectedSegment.object, 1, true);
}

// The cursor in the window's logical units is inside the button.
bool CursorInside(HWND window, HDC dc, const RECT& button) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(window, &p);
  if (dc) DPtoLP(dc, &p, 1);
  return PtInRect(&button, p) != 0;
}

// The snap button follows the mouse while a button is held; released over it, the snap pane is
// shown or hidden.
void TrackSnapButton(HWND window, const RECT& button) {
  HDC dc = GetDC(window);
  const RECT edge = EdgeOf(button);
  DrawSunkenEdge(window, dc, &edge);
  bool inside = true;
  while (AnyMouseButtonDown()) {
    const bool now = CursorInside(window, dc, button);
    if (now == inside) continue;
    inside = now;
    if (inside)
      DrawSunkenEdge(window, dc, &edge);
    else
      DrawRaisedEdge(window, dc, &edge);
  }
  // Where the buttons came up decides.
  inside = CursorInside(window, dc, button);
  if (inside) {
    Prefs().snapToolsVisible = !Prefs().snapToolsVisible;
    SnapModeSticky = 0;
    ClearSnapMode();
    if (TheProgram().frame) {
      RECT frame{};
      GetClientRect(TheProgram().frame, &frame);
      SendMessage(TheProgram().frame, WM_SIZE, 0, MAKELPARAM(frame.right - frame.left, frame.bottom - frame.top));
      InvalidateRect(TheProgram().frame, nullptr, TRUE);
    }
    DrawCornerButtons(window, dc);
    DrawRaisedEdge(window, dc, &edge);
    SaveSnapToolsVisible();
  }
  if (dc) ReleaseDC(window, dc);
}

void OnLeftButtonDown(HWND window, LPARAM lParam) {
  if (!ActiveDesign || !CurrentFrameProfile().designWindowCorners) return;
  const POINT point{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  const Metrics m = MetricsOf(window);
  const RECT segment = m.segmentButton(), compass = m.compassSquare(), snap = m.snapButton();
  if (PtInRect(&segment, point)) PressSegmentButton(window, segment, point);
  if (PtInRect(&compass, point) &&
      DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kTrueNorthDialog), window, TrueNorthAngleDialogProc, 0) > 0) {
    InvalidateRect(window, &compass, TRUE);
    UpdateWindow(window);
  }
  if (PtInRect(&snap, point)) TrackSnapButton(window, snap);
}

LRESULT OnScroll(HWND window, UINT message, WPARAM wParam) {
  FlushPendingRedraws();
  HWND canvas = CanvasOf(window);
  DesignRecord* design = DesignOf(canvas);
  const bool horizontal = message == WM_HSCROLL;
  HWND bar = design ? (horizontal ? design->horizontalScrollBar : design->verticalScrollBar) : nullptr;
  if (!bar) return 0;
  const DesignSettings* s = ActiveSettings();
  const int step = s ? s->scrollStep : kDefaultLineStep;
  RECT area{};
  GetClientRect(canvas, &area);
  const int page = horizontal ? area.right - area.left : area.bottom - area.top;
  int delta = 0;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: delta = -step; break;
    case SB_LINEDOWN: delta = step; break;
    case SB_PAGEUP: delta = -page; break;
    case SB_PAGEDOWN: delta = page; break;
    case SB_THUMBPOSITION: delta = static_cast<int16_t>(HIWORD(wParam)) - GetScrollPos(bar, SB_CTL); break;
    default: break;  // the thumb scrolls only once it is released
  }
  if (delta) ScrollPlanAxis(bar, canvas, horizontal ? 0 : 1, delta, page, true);
  return 0;
}

LRESULT OnActivated(HWND window) {
  // A 3D view that is the program's picture stays up whichever design window is active.
  if (CurrentFrameProfile().hideViewOnActivate) HideViewFrame();
  PlanScrollOffsets[0] = PlanScrollOffsets[1] = 0.0f;
  SetActiveWindow(window);
  HWND canvas = CanvasOf(window);
  ActivePlanCanvas = canvas;
  if (!canvas) return 0;
  SetFocus(canvas);
  DeleteDesignTextures();
  DesignRecord* design = DesignOf(canvas);
  ActiveDesign = design;
  if (!design) return 0;
  SelectPlanDisplayMask();
  DesignSettings* s = design->settings;
  if (s) {
    if (s->toolBarShown && design->toolBarWindow) InvalidateRect(design->toolBarWindow, nullptr, TRUE);
    SyncElevationPane(design);
    ComputeCutawayRange();
    PositionCutawaySliderThumb();
    if (CutawaySliderWindow) InvalidateRect(CutawaySliderWindow, nullptr, TRUE);
    ReadTopographyFile(s->topographyFile);
  }
  if (TheProgram().frame) InvalidateRect(TheProgram().frame, nullptr, FALSE);
  InvalidateRect(canvas, nullptr, TRUE);
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, kCmdViewPlan, 0);
  FreeAllRenderItems();
  RebuildDesign3D();
  if (s && View3DWindow) {
    UpdateRenderWindowCursor();
    UpdateSkyTextureOffsets(s);
    RequestViewRedraw();
  }
  SegmentIndicatorOn = 0;
  UpdateSegmentIndicator();
  RefreshPlantBar();
  // Undo never reaches back into another design. Recording the base snapshot is no change of
  // the design: it keeps its modified state.
  const int32_t modified = s ? s->modified : 0;
  ResetUndoRing();
  if (s) s->modified = modified;
  if (LibraryItemBar) RedrawWindow(LibraryItemBar, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
  if (LibraryKind == kLibraryNavigationTool) UpdateLibraryNavigation();
  return 0;
}

LRESULT OnDeactivated(HWND window) {
  HWND canvas = CanvasOf(window);
  if (!canvas) return 0;
  InvalidateRect(canvas, nullptr, TRUE);
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, kCmdViewPlan, 0);
  if (DesignRecord* design = DesignOf(canvas)) SelectLayerObjects(design->workingFloor, 2, true);
  if (TheProgram().frame) InvalidateRect(TheProgram().frame, nullptr, FALSE);
  return 0;
}

// Everything of the active design but its settings and the record itself, which go with the
// plan canvas. Each step empties what it freed, so running it twice frees nothing twice.
void ReleaseDesignContents() {
  if (!ActiveDesign) return;
  FreeToolpodCategoryList();
  FreeTextureTable();
  FreeSavedViews(&ActiveDesign->savedViews);
  FreeDesignPalettes();
  DestroyDesignChildWindows();
  FreeDesignFloors();
  std::free(ActiveDesign->filePath);
  ActiveDesign->filePath = nullptr;
}

// The close question; true when the window may go (the design was saved or given up).
bool MayClose(HWND window) {
  if (auto question = CurrentFrameProfile().closeQuestionStep) return question(window);
  // A program that never saves its designs asks nothing.
  if (!CurrentFrameProfile().savePromptOnClose) return true;
  const DesignSettings* s = ActiveSettings();
  if (s && !s->modified) return true;
  char title[256] = {};
  GetWindowText(window, title, sizeof title);
  const int answer = MessageBox(TheProgram().frame, LookupUiText("Save changes before closing?"), title,
                                MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  if (answer != IDYES) return true;
  SaveCancelled = 0;
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, kCmdFileSave, 0);
  return !SaveCancelled;
}

// WM_CLOSE and WM_QUERYENDSESSION: true when the design was torn down and the window may go.
bool OnCloseRequest(HWND window) {
  if (DesignHeldByOtherProgram()) {
    CheckToolpodOpen();
    return false;
  }
  if (ContentUpdaterRunning) {
    CheckContentUpdaterRunning();
    return false;
  }
  HideViewFrame();
  HWND canvas = CanvasOf(window);
  DesignRecord* design = DesignOf(canvas);
  if (!design) return true;
  // The question and the tear-down are about this window's design even when another window is
  // the active one.
  return WithOwnDesign(canvas, design, [&] {
    if (!MayClose(window)) return false;
    DiscardToolTempObject();
    if (ViewFrameWindow) {
      SetPaletteEditMode(0);
      ShowWindow(ViewFrameWindow, SW_HIDE);
      LayoutPaletteBar(0);
    }
    if (design->toolBarWindow) InvalidateRect(design->toolBarWindow, nullptr, TRUE);
    FlushPendingRedraws();
    DestroyChildWindowsAndTips(PlantBarWindow);
    FreeEmbeddedDataList(design);
    ReleaseDesignContents();
    return true;
  });
}

// A window that goes without the close tear-down (a failed open, the frame's end) still frees
// its design's contents; the canvas then frees the settings and the record.
void OnDestroy(HWND window) {
  HWND canvas = CanvasOf(window);
  if (DesignRecord* design = DesignOf(canvas)) WithOwnDesign(canvas, design, [] {
      ReleaseDesignContents();
      return 0;
    });
  // With the last design gone the properties pane has nothing to show: its page goes too. (The
  // window being destroyed is still the MDI client's child here.)
  bool others = false;
  for (HWND w = MdiClientWindow ? GetWindow(MdiClientWindow, GW_CHILD) : nullptr; w && !others;
       w = GetWindow(w, GW_HWNDNEXT))
    others = w != window;
  if (!others && PropertyPageWindow) ShowWindow(PropertyPageWindow, SW_HIDE);
}

// The first pair of selected neighbours of the part's outline, or its selected closing edge.
bool FindSegmentOf(ObjectRecord* part) {
  OutlinePoint* first = part->firstPoint;
  OutlinePoint* last = first;
  for (OutlinePoint* p = first; p && p->next; p = p->next) {
    if (p->selected && p->next->selected) {
      SelectedSegment.firstPoint = p;
      SelectedSegment.secondPoint = p->next;
      return true;
    }
    last = p->next;
  }
  if (part->closed && last != first && last->selected && first->selected) {
    SelectedSegment.firstPoint = last;
    SelectedSegment.secondPoint = first;
    return true;
  }
  return false;
}

}  // namespace

void DrawCornerButtons(HWND window, HDC dc) {
  if (!window || !dc || !ActiveDesign || !CurrentFrameProfile().designWindowCorners) return;
  const Metrics m = MetricsOf(window);
  const int x0 = m.buttonLeft(), top = m.client.top;
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  DrawBitmapResourceAt(dc, SegmentIndicatorOn ? kSegmentOnBitmap : kSegmentOffBitmap, x0, top + 1);
  const POINT first[3] = {{x0 + 12, top + 1}, {x0, top + 1}, {x0, top + 14}};
  DrawPolyline(dc, highlight, first, 3);
  DrawBitmapResourceAt(dc, Prefs().snapToolsVisible ? kSnapShownBitmap : kSnapHiddenBitmap, x0, top + 16);
  const POINT second[3] = {{x0 + 12, top + 16}, {x0, top + 16}, {x0, top + 29}};
  DrawPolyline(dc, highlight, second, 3);
}

void RedrawDesignCornerButtons() {
  if (!ActivePlanCanvas) return;
  HWND window = GetParent(ActivePlanCanvas);
  if (HDC dc = window ? GetDC(window) : nullptr) {
    DrawCornerButtons(window, dc);
    ReleaseDC(window, dc);
  }
}

void UpdateDesignSegmentIndicator() {
  FindSelectedSegment();
  SegmentIndicatorOn = SelectedSegment.hit;
  RedrawCornerButtons();
}

void FindSelectedSegment() {
  SelectedSegment = ToolDragState{};
  if (!ActiveDesign || !ActiveDesign->workingFloor) return;
  for (ObjectRecord* object = ActiveDesign->workingFloor->firstObject; object; object = object->next) {
    if (!FindSelectedPart(object) || !LastSelectedPart || !LastSelectedPart->firstPoint) continue;
    if (FindSegmentOf(LastSelectedPart)) {
      SelectedSegment.hit = SelectedSegment.edgeHit = 1;
      SelectedSegment.object = LastSelectedPart;
      return;
    }
  }
}

void DestroyDesignChildWindows() {
  if (!ActiveDesign) return;
  for (HWND* child : {&ActiveDesign->readoutStrip, &ActiveDesign->horizontalScrollBar, &ActiveDesign->verticalScrollBar}) {
    if (*child && IsWindow(*child)) DestroyWindow(*child);
    *child = nullptr;
  }
}

void FreeDesignFloors() {
  if (!ActiveDesign) return;
  FreeingDesignLayers = 1;
  // FreeLayer moves the design's first-floor link on to the neighbour of the layer it frees.
  while (ActiveDesign->firstFloor) FreeLayer(ActiveDesign->firstFloor);
  if (ActiveDesign->topographyLayer) FreeLayer(ActiveDesign->topographyLayer);
  ActiveDesign->topographyLayer = nullptr;
  FreeingDesignLayers = 0;
}

BOOL CloseDesignWindowEnum(HWND child, LPARAM) {
  if (GetWindow(child, GW_OWNER)) return TRUE;
  if (!SendMessage(child, WM_QUERYENDSESSION, 0, 0)) return FALSE;
  SendMessage(MdiClientWindow, WM_MDIDESTROY, (WPARAM)child, 0);
  return TRUE;
}

namespace {
std::vector<HWND> DesignWindows() {
  std::vector<HWND> out;
  if (!MdiClientWindow) return out;
  for (HWND w = GetWindow(MdiClientWindow, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) out.push_back(w);
  return out;
}
}  // namespace

int DesignWindowCount() { return (int)DesignWindows().size(); }

bool CloseAllDesignWindows() {
  for (HWND w : DesignWindows())
    if (IsWindow(w) && !CloseDesignWindowEnum(w, 0)) break;
  return DesignWindowCount() == 0;
}

bool CreateNewDesignWindow() {
  if (!MdiClientWindow) return false;
  const FrameProfile& profile = CurrentFrameProfile();
  if (ViewFrameWindow && !profile.viewFillsFrame) {
    LayoutPaletteBar(0);
    ShowWindow(ViewFrameWindow, SW_HIDE);
    RedrawWindow(TheProgram().frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  PlanScrollOffsets[0] = PlanScrollOffsets[1] = 0.0f;
  Design3DRebuildPending = true;
  FreeAllRenderItems();

  DesignRecord* previous = ActiveDesign;
  RECT client{};
  GetClientRect(MdiClientWindow, &client);
  const int c = CascadeIndex;
  MDICREATESTRUCT mcs{};
  mcs.szClass = "DocumentClass";
  mcs.szTitle = LookupUiText("Untitled");
  mcs.hOwner = TheProgram().instance;
  mcs.x = mcs.y = 4 * c + 1;
  mcs.cx = client.right - client.left - 4 * c - 2;
  mcs.cy = client.bottom - client.top - 4 * c - 2;
  // In a hidden MDI client the design windows are made neither visible nor maximised.
  mcs.style = (profile.mdiClientShown ? WS_VISIBLE | WS_MAXIMIZE : 0) | WS_OVERLAPPEDWINDOW | MDIS_ALLCHILDSTYLES;
  HWND window = (HWND)SendMessage(MdiClientWindow, WM_MDICREATE, 0, (LPARAM)&mcs);
  CascadeIndex = (CascadeIndex + 1) % 5;
  HWND canvas = CanvasOf(window);
  DesignRecord* design = DesignOf(canvas);
  if (!window) return false;

  if (design) {
    std::free(design->filePath);
    design->filePath = nullptr;
  }
  SetWindowText(window, (std::string(LookupUiText("Untitled")) + std::to_string(UntitledCounter++)).c_str());
  if (canvas && previous && previous != design && previous->settings)
    previous->settings->DisplayToggles3D &= ~kPreviousDesignToggles;
  ResetUndoRing();
  if (design && design->settings) {
    design->settings->modified = 0;
    if (design->settings->readoutSystem == kReadoutMetric) ApplyMetricDesignDefaults(design->settings);
  }
  if (auto colours = profile.loadScreenColorsStep) colours();
  else LoadScreenColors();
  SelectPlanDisplayMask();
  ReadCrossHairsVisible();
  if (ReadPlantBarVisibility()) ShowPlantBar(1);
  if (TheProgram().frame) RedrawWindow(TheProgram().frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return design != nullptr;
}

LRESULT DocumentWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(window);
    case WM_SIZE:
      OnSize(window, wParam);
      break;
    case WM_PAINT: {
      RECT update{};
      if (GetUpdateRect(window, &update, FALSE)) OnPaint(window);
      break;
    }
    case WM_LBUTTONDOWN:
      OnLeftButtonDown(window, lParam);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      return OnScroll(window, message, wParam);
    case WM_MDIACTIVATE:
      return (HWND)lParam == window ? OnActivated(window) : OnDeactivated(window);
    case WM_CLOSE:
      if (!OnCloseRequest(window)) return 0;
      break;
    case WM_QUERYENDSESSION:
      return OnCloseRequest(window) ? 1 : 0;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      break;
    case WM_KEYUP:
      HandleShiftKeyUp(static_cast<int>(wParam));
      break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      FlushPendingRedraws();
      break;
    case WM_DESTROY:
      OnDestroy(window);
      return 0;
    default:
      break;
  }
  return DefMDIChildProc(window, message, wParam, lParam);
}

