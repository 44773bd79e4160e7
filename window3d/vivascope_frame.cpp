/*
 * Runs the frame window that surrounds the 3D render window: it creates and places the panes,
 * paints a strip of pictures along the bottom, and turns clicks on those pictures into changes of
 * the active design's settings. The window procedure hands each message to a handler, and the
 * handlers share the child handles in g_children and the program's profile. Strip buttons are not
 * windows; one table of rectangles serves hit testing, pressed and raised edges, help texts and
 * commands. The profile picks one of three frames (strip only, own tool groups, full set of
 * panes), so a handle may be null and is tested before use. Apart from the window, the last
 * function loads lighting values from a data file into the same settings.
 */
#include "core/program/profile/view3d.h"
#include "window3d/vivascope_frame.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/program/command_ids.h"
#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/tool_state.h"
#include "materials/design_palettes.h"
#include "materials/palette_bar.h"
#include "tools/plan_buttons.h"
#include "platform/base/ini.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "services/pane_edges.h"
#include "services/tool_button_panes.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "services/program_services.h"
#include "services/vivascope_status_bar.h"
#include "view3d/design_model.h"
#include "view3d/render_frame.h"
#include "window3d/render_window.h"
#include "services/view3d_window.h"
#include "view3d/cutaway_plane.h"
#include "window3d/cutaway_slider.h"
#include "services/view_services.h"
#include "view3d/final_render_services.h"

namespace {

constexpr int kEyeDropperTool = kToolView3dFindApplied;

// Handles of the panes this frame made. A frame of tool groups fills in the cut-away slider at
// most, and a strip-only frame fills in nothing, so a null here means the pane does not exist.
// OnDestroy clears the whole record.
struct FrameChildren {
  HWND navigation, render, lighting, components, cutaway, select3D, eyeDropper, palette, paletteToggle, views;
  HFONT font;
  HGDIOBJ oldFont;
};
FrameChildren g_children{};

// Null while no design is active; callers test for that before they read or step a setting.
DesignSettings* Settings() { return ActiveDesign ? ActiveDesign->settings : nullptr; }

int ScrollWidth() {
  const int s = GetSystemMetrics(SM_CXVSCROLL);
  return s < 1 ? 15 : s;
}

constexpr const char* kCutawayHelp = "Change the cross-section cutaway direction in the Vivascope window";
// Each row holds the button, whether its top and bottom count from the client's bottom, then left,
// right, top, bottom, a command and the help text. Negative values lie above the bottom edge. A
// command of 0 sends nothing: OnStripClick changes those settings itself.
const VivascopeStripRow kEditorStrip[] = {
    {StripButton::kCutawayUp, false, 0, 14, 28, 35, 0, kCutawayHelp},
    {StripButton::kCutawayDown, false, 0, 14, 51, 58, 0, kCutawayHelp},
    {StripButton::kSlower, true, 4, 15, -24, -14, 0,
     "Slow the walk-through and fly-around speed, and improve the rendering quality in the Vivascope window"},
    {StripButton::kFaster, true, 48, 59, -24, -14, 0,
     "Accelerate the walk-through and fly-around speed, and lower the rendering quality in the Vivascope window"},
    {StripButton::kNarrower, true, 77, 88, -24, -14, 0,
     "Narrow the walk-through and fly-around field of view in the Vivascope window"},
    {StripButton::kWider, true, 121, 132, -24, -14, 0,
     "Widen the walk-through and fly-around field of view in the Vivascope window"},
    {StripButton::kFromLeft, true, 148, 156, -27, -19, kCmd3DLotLeft,
     "Set the viewpoint direction from the left-edge of the lot"},
    {StripButton::kFromRight, true, 164, 172, -27, -19, kCmd3DLotRight,
     "Set the viewpoint direction from the right-edge of the lot"},
    {StripButton::kFromTop, true, 156, 164, -33, -25, kCmd3DLotFront,
     "Set the viewpoint direction from the top-edge of the lot"},
    {StripButton::kFromBottom, true, 156, 164, -21, -13, kCmd3DLotBack,
     "Set the viewpoint direction from the bottom-edge of the lot"},
    {StripButton::kMoreTransparent, true, 189, 200, -24, -14, 0,
     "Increase the level of surface transparency in the walk-through and fly-around renderings"},
    {StripButton::kLessTransparent, true, 233, 244, -24, -14, 0,
     "Decrease the level of surface transparency in the walk-through and fly-around renderings"},
};

// The values are positional, so they must stay in the member order of VivascopeLayout. This layout
// applies when the profile supplies none of its own.
const VivascopeLayout kEditorLayout = {
    kEditorStrip, std::size(kEditorStrip), 33, 32, 33, 35, 35, 10, false, nullptr, 0, -1, 12, false, false,
    false, 59, 35};

// With a client 400 pixels high, the row -24..-14 from the bottom gives y 376..386, so the lower
// buttons follow the bottom edge when the frame is resized.
RECT SpecRect(const VivascopeStripRow& spec, const RECT& rc) {
  const int base = spec.fromBottom ? rc.bottom : rc.top;
  return RECT{rc.left + spec.left, base + spec.top, rc.left + spec.right, base + spec.bottom};
}

// The strip's rows in the running program.
std::span<const VivascopeStripRow> Strip() {
  const VivascopeLayout& layout = CurrentVivascopeLayout();
  return {layout.strip, layout.stripCount};
}

// All four edges count as inside, unlike the half-open test for the strip-only buttons in
// StripButtonAt.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// The frame with the field-of-view strip alone: Narrow and Widen 12 pixels above the client's
// bottom, their right and bottom edges outside them.
bool StripOnly() { return CurrentView3DProfile().viewFieldOfViewStripOnly; }
struct FieldOfViewButton {
  StripButton button;
  int left, right;
};
constexpr FieldOfViewButton kFieldOfViewButtons[] = {{StripButton::kNarrower, 4, 15}, {StripButton::kWider, 48, 59}};
RECT FieldOfViewButtonRect(const FieldOfViewButton& b, const RECT& rc) {
  return RECT{rc.left + b.left, rc.bottom - 12, rc.left + b.right, rc.bottom - 2};
}

// The rectangle of a button in the frame's client area; false for a button the frame lacks.
bool ButtonRect(HWND frame, StripButton b, RECT* out) {
  // The rectangle is worked out from the client size at the time of the call, so it must not be
  // kept across a resize. When false is returned, the output is left untouched.
  RECT rc;
  GetClientRect(frame, &rc);
  if (StripOnly()) {
    for (const FieldOfViewButton& f : kFieldOfViewButtons)
      if (f.button == b) return *out = FieldOfViewButtonRect(f, rc), true;
    return false;
  }
  for (const VivascopeStripRow& spec : Strip())
    if (spec.button == b) return *out = SpecRect(spec, rc), true;
  return false;
}

// The field-of-view step shown and stepped: the program's own, else the design's.
int32_t* FieldOfViewStep(DesignSettings* s) {
  // A pointer is returned so that a click can step the value in place, whichever owner it has. It
  // is null when the program has no step of its own and no design is given.
  if (int32_t* own = CurrentView3DProfile().fieldOfViewStep) return own;
  return s ? &s->lensCommand : nullptr;
}

bool IsOpacity(StripButton b) { return b == StripButton::kMoreTransparent || b == StripButton::kLessTransparent; }

// Whether the button's action is refused where its value stands.
bool AtLimit(StripButton b, DesignSettings* s) {
  // Needs a non-null design for the speed and opacity buttons, and a non-null step for the lens
  // buttons. The limits keep speed within 6..10, the lens within 5316..5320 and opacity within
  // 175..255: at speed 7 Slower still works and leaves 6, where it is refused.
  const int32_t* lens = FieldOfViewStep(s);
  switch (b) {
    case StripButton::kSlower: return s->clickMode3D < 7;
    case StripButton::kFaster: return s->clickMode3D > 9;
    case StripButton::kNarrower: return *lens < 5317;
    case StripButton::kWider: return *lens > 5319;
    case StripButton::kMoreTransparent: return s->drawingOptions3D < 176;
    case StripButton::kLessTransparent: return s->drawingOptions3D > 254;
    default: return false;
  }
}

// A strip button drawn pressed (sunken) or raised around its hit rectangle.
void DrawStripButton(HWND frame, StripButton b, bool pressed) {
  RECT r;
  if (!ButtonRect(frame, b, &r)) return;
  // The edge is drawn straight onto the window, not from WM_PAINT, so the next repaint wipes it.
  // Callers therefore redraw the frame first and draw the edge afterwards.
  if (HDC dc = GetDC(frame)) {
    if (pressed) DrawSunkenEdge(frame, dc, &r);
    else DrawRaisedEdge(frame, dc, &r);
    ReleaseDC(frame, dc);
  }
}

// The picture of each part of the strip for the value it shows.
int SpeedBitmap(int16_t speed) { return speed >= 6 && speed <= 10 ? 11005 + (speed - 6) : 11007; }
// Step 5316 gives 11010 and 5320 gives 11014; any other value falls back to the middle one, 11012.
int FieldOfViewBitmap(int32_t command) { return command >= 5316 && command <= 5320 ? 11010 + (command - 5316) : 11012; }
int OpacityBitmap(int16_t opacity) {
  switch (opacity) {
    case 175: return 11020;
    case 195: return 11021;
    case 215: return 11022;
    case 255: return 11024;
    // Covers 235, the remaining step of 20 between 175 and 255, as well as any value that is not
    // on a step.
    default: return 11023;
  }
}
constexpr int kViewpointBitmap = 11015;
constexpr int kCutawayDirectionBitmap = 15100;

// Until every mouse button is up (the presses and releases the queue holds are taken; a program
// whose press loops only poll the buttons leaves the queue alone).
void WaitForButtonsUp() {
  if (CurrentView3DProfile().pressLoopsPollLeftAndRight) {
    while (PressButtonHeld()) {
    }
    return;
  }
  MSG msg;
  while (AnyMouseButtonDown() && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP || msg.message == WM_MBUTTONUP) break;
  }
}

// The strip-only frame is redrawn without its render window.
void RedrawFrame(HWND frame) {
  if (StripOnly()) {
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    return;
  }
  // Invalidating with erase and updating at once means that the frame is fully painted on return,
  // and an edge drawn next is not painted over.
  InvalidateRect(frame, nullptr, TRUE);
  UpdateWindow(frame);
}

void RedrawRenderWindowQuickly() {
  // The flag covers the paint because UpdateWindow paints before it returns. With invalidation
  // alone, the paint would come after the flag had been cleared.
  QuickRedraw = 1;
  SceneChanged = 1;
  if (View3DWindow) {
    InvalidateRect(View3DWindow, nullptr, FALSE);
    UpdateWindow(View3DWindow);
  }
  QuickRedraw = 0;
}

// After a change of the field of view: the program that asks for it redraws at once with no
// interrupt polled (the button that made the change may still be down).
void RedrawRenderWindowForLens() {
  uint8_t* uninterruptible = CurrentView3DProfile().uninterruptibleRedraw;
  // A null pointer means that the program has no such switch, and the ordinary quick redraw is
  // used.
  if (!uninterruptible) {
    RedrawRenderWindowQuickly();
    return;
  }
  // The former value is put back afterwards instead of 0, so a caller that had already set the
  // switch keeps it set.
  const uint8_t kept = *uninterruptible;
  *uninterruptible = 1;
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  *uninterruptible = kept;
}

void SendToFrame(int command) {
  // SendMessage returns after the command has been handled, so the code that follows sees its
  // effects. Without a main frame nothing is sent.
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// The caller guarantees a non-null design. The value changes first, then the frame is repainted
// with the new picture, the sunken edge is drawn, and the edge is settled after the wait for the
// mouse.
void OnStripClick(HWND frame, StripButton b, DesignSettings* s) {
  switch (b) {
    case StripButton::kCutawayUp:
    case StripButton::kCutawayDown: {
      const int step = b == StripButton::kCutawayUp ? 1 : -1;
      // The mode cycles through 0..4. Adding 5 keeps the remainder from going negative: Down from
      // 0 gives (0 - 1 + 5) % 5 = 4, and Up from 4 gives 10 % 5 = 0.
      s->cutawayMode = static_cast<int16_t>((s->cutawayMode + step + 5) % 5);
      RedrawFrame(frame);
      DrawStripButton(frame, b, true);
      WaitForButtonsUp();
      DrawStripButton(frame, b, false);
      // The mode and the position are both new before the range is computed, and the range is
      // computed before the thumb is placed and the view redrawn. Keep this order, or a later step
      // would work from the former direction.
      s->cutawayPosition = 0;
      ComputeCutawayRange();
      PositionCutawaySliderThumb();
      if (g_children.cutaway) InvalidateRect(g_children.cutaway, nullptr, TRUE);
      RequestViewRedraw();
      return;
    }
    case StripButton::kSlower:
    case StripButton::kFaster:
    case StripButton::kMoreTransparent:
    case StripButton::kLessTransparent:
      // A refused click returns before anything is changed or drawn.
      if (AtLimit(b, s)) return;
      if (b == StripButton::kSlower) {
        --s->clickMode3D;
        SkyEnabled = 1;
      } else if (b == StripButton::kFaster) {
        ++s->clickMode3D;
        // The highest speed turns the sky off: going from 8 to 9 keeps it on, and 9 to 10 clears
        // it. Slower turns it on again.
        SkyEnabled = s->clickMode3D < 10;
      } else {
        // Steps of 20 stay on the values OpacityBitmap knows: 195 goes down to 175, and 235 goes
        // up to 255.
        s->drawingOptions3D = static_cast<int16_t>(s->drawingOptions3D + (b == StripButton::kLessTransparent ? 20 : -20));
      }
      RedrawFrame(frame);
      DrawStripButton(frame, b, true);
      // Opacity alters the picture in the render window, so that window is redrawn while the
      // button still looks pressed. A speed change redraws just the frame.
      if (IsOpacity(b)) RedrawRenderWindowQuickly();
      WaitForButtonsUp();
      // A raised edge marks a button that can be used again. When this click has reached the
      // limit, a plain repaint removes the edge instead, which matches what hovering shows.
      if (AtLimit(b, s)) RedrawFrame(frame);
      else DrawStripButton(frame, b, false);
      return;
    case StripButton::kNarrower:
    case StripButton::kWider:
      if (AtLimit(b, s)) return;
      *FieldOfViewStep(s) += b == StripButton::kWider ? 1 : -1;
      // The stepped value is itself the command number, so the main frame hears of the new lens by
      // a command from 5316 to 5320.
      SendToFrame(*FieldOfViewStep(s));
      RedrawFrame(frame);
      DrawStripButton(frame, b, true);
      WaitForButtonsUp();
      if (AtLimit(b, s)) RedrawFrame(frame);
      else DrawStripButton(frame, b, false);
      // Unlike opacity, the lens redraws the render window last, after the button's edge has been
      // settled.
      RedrawRenderWindowForLens();
      return;
    case StripButton::kFromLeft:
    case StripButton::kFromRight:
    case StripButton::kFromTop:
    case StripButton::kFromBottom: {
      DrawStripButton(frame, b, true);
      WaitForButtonsUp();
      // The command comes from the running program's rows, not from the editor's table, so a
      // program with its own layout can send another command or, with 0, none.
      for (const VivascopeStripRow& row : Strip())
        if (row.button == b && row.command) SendToFrame(row.command);
      DrawStripButton(frame, b, false);
      return;
    }
    default: return;
  }
}

void OnPaletteNameClick(HWND frame) {
  // OnPaint reads this flag to choose the pressed picture. The frame is repainted before the menu
  // opens and again once the flag is cleared, so the button looks pressed for as long as
  // ShowPaletteMenu runs.
  PaletteNameButtonPressed = 1;
  RedrawFrame(frame);
  ShowPaletteMenu();
  PaletteNameButtonPressed = 0;
  RedrawFrame(frame);
}

// The window is shown here even if the style lacks WS_VISIBLE. Null is returned when creation
// fails.
HWND Child(const char* cls, DWORD style, int x, int y, int w, int h, HWND parent, int id) {
  HWND child = CreateWindowEx(0, cls, "", WS_CHILD | style, x, y, w, h, parent, (HMENU)(INT_PTR)id, TheProgram().instance,
                              nullptr);
  if (child) {
    ShowWindow(child, SW_SHOW);
    UpdateWindow(child);
  }
  return child;
}

// An overload of Strip() that creates a tool window instead of returning the table rows. With
// shown false the window is created but not shown, so its handle is still valid for later layout.
HWND Strip(int16_t group, int16_t firstTool, int16_t buttons, int x, int y, int w, int h, HWND parent, int id,
           bool shown = true) {
  HWND strip = CreateToolWindow({group, firstTool, buttons}, x, y, w, h, id, parent);
  if (strip && shown) {
    ShowWindow(strip, SW_SHOW);
    UpdateWindow(strip);
  }
  return strip;
}

// The render window fills the client but the strip; the frame is shown with its caption active.
void OnCreateStripOnly(HWND frame) {
  RECT rc;
  GetClientRect(frame, &rc);
  CreateWindowEx(WS_EX_OVERLAPPEDWINDOW, "RenderClass", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 1,
                 1, rc.right - rc.left, rc.bottom - rc.top, frame, (HMENU)3, TheProgram().instance, nullptr);
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  // Has the caption drawn as active without moving the activation or the focus.
  SendMessage(frame, WM_NCACTIVATE, TRUE, 0);
}

// The render window as the layout makes it, before the first layout moves it.
void CreateRenderWindow(HWND frame, const VivascopeLayout& layout, int W, int H) {
  // The scope object lives until this function returns, so it spans CreateWindowEx and the
  // messages the new window receives during that call.
  BusyByteScope settingUp(SettingUpView3DWindow);
  // A negative left in the layout means that the profile's left edge is used, the same one OnSize
  // applies later.
  const int left = layout.renderLeftAtCreate >= 0 ? layout.renderLeftAtCreate : CurrentView3DProfile().renderWindowLeft;
  const DWORD exStyle = layout.renderWindowEdges ? WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE : 0;
  const DWORD style = WS_CHILD | WS_VISIBLE | (layout.renderWindowEdges ? WS_CLIPSIBLINGS | WS_CLIPCHILDREN : 0);
  // The top 28 pixels are left to the tool strips. With a client 500 high and 35 reserved at the
  // bottom, the window is 500 - 28 - 35 = 437 high.
  CreateWindowEx(exStyle, "RenderClass", "", style, left, 28, W - left, H - 28 - layout.renderBottomAtCreate, frame,
                 (HMENU)3, TheProgram().instance, nullptr);
}

// A frame of the program's own tool groups: each shown without activation, then the render
// window; the frame is updated and drawn active.
void OnCreateGroups(HWND frame, const VivascopeLayout& layout, int W, int H) {
  for (size_t i = 0; i < layout.groupCount; ++i) {
    const VivascopeToolGroup& g = layout.groups[i];
    // The handle is not stored in g_children, so OnSize does not move these groups; they stay
    // where the layout put them.
    HWND group = CreateToolWindow({g.kind, g.firstToolId, g.buttonCount}, g.x, g.y, g.width, g.height, g.controlId,
                                  frame);
    if (!group) continue;
    ShowWindow(group, SW_SHOWNOACTIVATE);
    UpdateWindow(group);
  }
  if (layout.groupsWithCutaway) {
    // The same height formula as in OnSize, so the first resize does not make the slider jump. A
    // change to one must be made to the other.
    g_children.cutaway = Child("SlicePaneClass", WS_VISIBLE, 0, layout.cutawayTop, 15,
                               H - layout.cutawayTop - layout.cutawayBelow, frame, 6);
    CutawaySliderWindow = g_children.cutaway;
  }
  CreateRenderWindow(frame, layout, W, H);
  UpdateWindow(frame);
  SendMessage(frame, WM_NCACTIVATE, TRUE, 0);
}

void OnCreate(HWND frame) {
  // Published before any child is created, so code that runs during the creation of the children
  // already finds the frame.
  VivascopeWindow = ViewFrameWindow = frame;
  InstallView3DHost();
  if (StripOnly()) {
    OnCreateStripOnly(frame);
    return;
  }
  // Made before the branch for tool groups, so both of those frames own a font, which OnDestroy
  // deletes. The strip-only frame has returned by now and has none. A negative height asks for the
  // character height, not the cell height.
  LOGFONT lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  lf.lfPitchAndFamily = 52;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
  g_children.font = CreateFontIndirect(&lf);
  if (HDC dc = GetDC(frame)) {
    if (g_children.font) g_children.oldFont = SelectObject(dc, g_children.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    ReleaseDC(frame, dc);
  }
  RECT rc;
  GetClientRect(frame, &rc);
  const int W = rc.right - rc.left, H = rc.bottom - rc.top;
  const View3DProfile& profile = CurrentView3DProfile();
  const VivascopeLayout& layout = CurrentVivascopeLayout();
  if (layout.groups) {
    OnCreateGroups(frame, layout, W, H);
    return;
  }
  // Without the side panes only the navigation tools show; the other strips exist, hidden, and
  // the cut-away slider, the palette bar and the status bar are not made.
  const bool sides = profile.viewSidePanes;
  const int16_t navigationTools = static_cast<int16_t>(profile.navigationToolCount);
  // The strips stand side by side in the top 28 pixels. Five navigation tools take 5 * 33 + 8 =
  // 173 pixels and the next strip starts at 175, ends at 249, and is followed by one at 251. Those
  // later positions count on five tools and do not follow navigationToolCount.
  g_children.navigation = Strip(3, kToolWalkAnimated, navigationTools, 0, 0, navigationTools * 33 + 8, 28, frame, 2);
  g_children.render = Strip(31, 3400, 2, 5 * 33 + 10, 0, 74, 28, frame, 1, sides);
  g_children.lighting = Strip(32, 3430, 3, 5 * 33 + 2 * 33 + 20, 0, 107, 28, frame, 4, sides);
  g_children.components = Strip(34, 3450, 1, (5 + 2 + 3) * 33 + 30, 0, 41, 28, frame, 5, sides);
  if (sides) {
    // Created far outside the client and brought into place by OnSize, which knows the final size.
    g_children.cutaway = Child("SlicePaneClass", 0, 10000, 10000, 15, H - 66, frame, 6);
    CutawaySliderWindow = g_children.cutaway;
    if (g_children.cutaway) MoveWindow(g_children.cutaway, 10000, 10000, 15, H - 66, TRUE);
  }
  // This pane and the next share the child id 7, so tell them apart by handle and not by id.
  g_children.select3D = Strip(36, 3550, 1, 10000, 10000, 40, 24, frame, 7, sides);
  g_children.eyeDropper = Strip(47, 3555, 1, 10000, 10000, 40, 24, frame, 7, sides);
  if (sides) {
    // Created hidden and one pixel in size. OnSize gives it its real rectangle even while hidden,
    // so it is in place when it is shown.
    g_children.palette = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_STATICEDGE, "PaletteBarClass", "Darirerazodu",
                                        WS_CHILD | WS_VSCROLL | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 1, 1, frame,
                                        (HMENU)(INT_PTR)kPaletteBarId, TheProgram().instance, nullptr);
    // The click handler uses this handle to decide whether the frame has a palette name button at
    // all.
    ViewPaletteBarWindow = g_children.palette;
    if (g_children.palette) g_children.paletteToggle = Strip(45, 3571, 1, 10000, 10000, 0, 0, frame, 8);
  }
  g_children.views = Strip(41, 3560, 1, (5 + 2 + 3) * 33 + 79, 0, 34, 28, frame, 9, sides);
  VivascopeSavedViewsButton = g_children.views;
  CreateRenderWindow(frame, layout, W, H);
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  if (sides)
    VivascopeStatusBarWindow = CreateWindowEx(0, "VivascopeStatusBarClass", "", WS_CHILD | WS_VISIBLE, -1,
                                              rc.bottom - 10, W - 17, 10, frame, (HMENU)12, TheProgram().instance,
                                              nullptr);
  SendMessage(frame, WM_NCACTIVATE, TRUE, 0);
}

void OnSize(HWND frame) {
  const View3DProfile& profile = CurrentView3DProfile();
  if (StripOnly()) {
    RECT rc;
    GetClientRect(frame, &rc);
    // Leaves room at the bottom for the strip: a client 300 high gives a render window from y 2 to
    // 277, with the picture starting at 279 and the buttons at 288.
    if (View3DWindow) MoveWindow(View3DWindow, 1, 2, rc.right - rc.left - 1, rc.bottom - rc.top - 25, TRUE);
    if (profile.viewFrameResized) profile.viewFrameResized();
    return;
  }
  // Stays set until the end of the function because the moves below can repaint and the last call
  // redraws the frame and all its children before it returns.
  QuickRedraw = 1;
  RECT rc;
  GetClientRect(frame, &rc);
  const int W = rc.right - rc.left, H = rc.bottom - rc.top, S = ScrollWidth();
  const bool paletteShown = g_children.palette && IsWindowVisible(g_children.palette);
  // The width taken from the render window while the palette is visible. With a scroll bar of 17
  // that is 123: the palette itself is 120 wide and ends one pixel short of the right edge, which
  // leaves a small gap between the two.
  const int P = paletteShown ? S + 106 : 0;
  if (g_children.select3D) MoveWindow(g_children.select3D, W - 62, H - 34, 31, 24, TRUE);
  if (g_children.eyeDropper) MoveWindow(g_children.eyeDropper, W - 31, H - 34, 31, 24, TRUE);
  const VivascopeLayout& layout = CurrentVivascopeLayout();
  if (g_children.cutaway)
    MoveWindow(g_children.cutaway, 0, layout.cutawayTop, 15, H - layout.cutawayTop - layout.cutawayBelow, TRUE);
  // Follows the move, so the thumb is placed on a slider that already has its new height.
  if (g_children.cutaway) PositionCutawaySliderThumb();
  if (profile.viewSidePanes) PlaceVivascopeStatusButton();
  if (g_children.paletteToggle) MoveWindow(g_children.paletteToggle, W - 17, 0, 17, 28, TRUE);
  if (VivascopeStatusBarWindow) MoveWindow(VivascopeStatusBarWindow, 0, H - 10, W, 10, TRUE);
  if (View3DWindow) {
    const int left = profile.renderWindowLeft;
    // Uses the bottom margin of the profile, not the one the layout gave at creation; from the
    // first resize on, this rectangle is the one that counts.
    MoveWindow(View3DWindow, left, 28, W - left - P, H - 28 - profile.renderWindowBottom, TRUE);
    // Raises the render window above its sibling panes; the two flags keep the rectangle just set.
    SetWindowPos(View3DWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  if (g_children.palette) {
    RECT render{0, 0, 0, 0};
    // Measured after the render window has been moved, because the palette's height is derived
    // from it outside edit mode. Moving the palette first would use the former height.
    if (View3DWindow) GetClientRect(View3DWindow, &render);
    if (PaletteEditModeOn) MoveWindow(g_children.palette, W - S - 104, 19, S + 103, H - 19, TRUE);
    else MoveWindow(g_children.palette, W - S - 104, 47, S + 103, render.bottom - render.top - 15, TRUE);
  }
  // Set before the redraw below, which paints at once and would otherwise run without it.
  SceneChanged = 1;
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  QuickRedraw = 0;
}

// In palette edit mode the frame keeps the palette's width.
void OnSizing(WPARAM edge, RECT* r) {
  if (!PaletteEditModeOn || !r) return;
  // With a scroll bar of 17 the frame is held at 130 pixels. The edge being dragged is the one
  // adjusted, so the opposite side stays still; dragging the top or bottom leaves the width alone.
  const int width = ScrollWidth() + 113;
  if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) r->left = r->right - width;
  else if (edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT) r->right = r->left + width;
}

// Draws with whatever pen is selected, so the caller picks the colour. LineTo leaves out the end
// point: from B - 35 to B - 10 the last pixel is at B - 11.
void Divider(HDC dc, int x, int top, int bottom) {
  MoveToEx(dc, x, top, nullptr);
  LineTo(dc, x, bottom);
}

// A picture of the strip and the divider that closes its group; a picture that is not among the
// resources is not drawn, nor its divider.
void StripPicture(HWND frame, HDC dc, const VivascopeLayout& layout, int id, int x, int top, int dividerX, int B) {
  // The tops in the layout are distances up from the client's bottom, hence B - top.
  if (!DrawBitmapResourceAt(dc, id, x, B - top)) return;
  if (layout.etchedDividers) {
    // Left and right are equal on purpose: the rectangle gives the drawing function one x and a
    // vertical span.
    const RECT at{dividerX, B - layout.dividerTop, dividerX, B - layout.dividerBottom};
    DrawVerticalDivider(frame, dc, &at);
  } else {
    Divider(dc, dividerX, B - layout.dividerTop, B - layout.dividerBottom);
  }
}

void OnPaintStripOnly(HWND frame) {
  SendMessage(frame, WM_NCACTIVATE, TRUE, 0);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(frame, &ps);
  RECT rc;
  GetClientRect(frame, &rc);
  const int32_t* step = FieldOfViewStep(Settings());
  // Without a design or a step of the program's own, 5318 selects the middle picture, 11012.
  DrawBitmapResourceAt(dc, FieldOfViewBitmap(step ? *step : 5318), rc.left + 2, rc.bottom - 21);
  EndPaint(frame, &ps);
}

void OnPaint(HWND frame) {
  if (StripOnly()) {
    OnPaintStripOnly(frame);
    return;
  }
  BringWindowToTop(frame);
  SendMessage(frame, WM_NCACTIVATE, TRUE, 0);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(frame, &ps);
  RECT rc;
  GetClientRect(frame, &rc);
  // Comes before the test for edit mode and design, since the name button is drawn in both cases
  // while the strip is not.
  DrawPaletteNameButton(dc, frame, PaletteNameButtonPressed ? 2 : 1);
  if (const DesignSettings* s = Settings(); !PaletteEditModeOn && s) {
    const int L = rc.left, T = rc.top, B = rc.bottom, W = rc.right - rc.left;
    SelectObject(dc, GetStockObject(BLACK_PEN));
    const bool sides = CurrentView3DProfile().viewSidePanes;
    if (sides) {
      Divider(dc, W - 64, B - 35, B - 10);
      // The cut-away mode 0..4 selects one of the five pictures from 15100 to 15104.
      DrawBitmapResourceAt(dc, kCutawayDirectionBitmap + s->cutawayMode, L, T + 28);
    }
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ old = SelectObject(dc, light);
    if (sides) {
      MoveToEx(dc, L + 1, T + 50, nullptr);
      LineTo(dc, L + 14, T + 50);
      LineTo(dc, L + 14, T + 36);
    }
    // Takes the light pen out of the device context again: the dividers drawn next are black, and
    // a pen must not be selected when it is deleted below.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    const VivascopeLayout& layout = CurrentVivascopeLayout();
    // The field of view shown is the one the buttons step (the program's own, else the design's).
    const int32_t lens = *FieldOfViewStep(Settings());
    StripPicture(frame, dc, layout, SpeedBitmap(s->clickMode3D), L + 3, layout.speedTop, L + 68, B);
    StripPicture(frame, dc, layout, FieldOfViewBitmap(lens), L + 75, layout.fieldOfViewTop, L + 141, B);
    StripPicture(frame, dc, layout, kViewpointBitmap, L + 148, layout.viewpointTop, L + 180, B);
    // StripButtonAt ignores the opacity buttons under the same condition. The two tests must
    // agree, or clicks would land on a picture that is not shown.
    if (s->seeThrough)
      StripPicture(frame, dc, layout, OpacityBitmap(s->drawingOptions3D), L + 187, layout.opacityTop, L + 253, B);
    SelectObject(dc, old);
    DeleteObject(light);
  }
  EndPaint(frame, &ps);
}

void OnMouseMove(HWND frame, LPARAM lParam) {
  if (ActiveToolId == kEyeDropperTool && (GetKeyState(VK_SHIFT) & 0x8000)) ClearVivascopeStatusBar();
  if (PaletteEditModeOn) return;
  // The casts to SHORT keep the sign, so a coordinate left of or above the client stays negative
  // instead of becoming a large positive number.
  const POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  const StripButton b = StripButtonAt(frame, p);
  // Off the buttons, or without a design, the pending redraws are flushed and no new highlight is
  // recorded.
  if (b == StripButton::kNone || !Settings()) {
    FlushPendingRedraws();
    return;
  }
  // The hover record is the one the tool buttons keep too: one highlight at a time, whichever
  // pane shows it.
  RECT at{};
  ButtonRect(frame, b, &at);
  // Work is done just when the pointer reaches another button or comes from another pane; moving
  // about within one button repaints nothing, which avoids flicker.
  if (HoverWindow != frame || !EqualRect(&HoverRect, &at)) {
    // Runs before the record is overwritten, while it still describes the previous highlight.
    FlushPendingRedraws();
    HoverWindow = frame;
    HoverRect = at;
    RedrawFrame(frame);
    // A button at its limit gets its help text but no raised edge.
    if (!AtLimit(b, Settings())) DrawStripButton(frame, b, false);
    SetStatusTextMinus4(LookupUiText(StripButtonHelp(b)));
    StatusHelpShown = 0;
    ShowStatusHelp(kPaletteEntryStatusHelp);
  }
}

void OnClose(HWND frame) {
  // Leaving the palette edit mode gives the frame its children and title back.
  if (!StripOnly()) SetPaletteEditMode(0);
  // Closing hides the window and does not destroy it, so the children, the handles and the font
  // remain for the next showing.
  ShowWindow(frame, SW_HIDE);
  RevertToSelectTool(CurrentVivascopeLayout().closeForcesSelectTool ? 1 : 0);
}

void OnDestroy(HWND frame) {
  if (HDC dc = GetDC(frame)) {
    // The font must be out of the device context before DeleteObject below.
    if (g_children.oldFont) SelectObject(dc, g_children.oldFont);
    ReleaseDC(frame, dc);
  }
  if (g_children.font) DeleteObject(g_children.font);
  // With every handle null again, a frame created later does not act on windows that are gone.
  g_children = FrameChildren{};
  // Cleared only if it still names this frame, so the handle of another frame registered since is
  // kept.
  if (VivascopeWindow == frame) VivascopeWindow = nullptr;
  if (ViewFrameWindow == frame) ViewFrameWindow = nullptr;
  CutawaySliderWindow = nullptr;
  VivascopeSavedViewsButton = nullptr;
  ViewPaletteBarWindow = nullptr;
  VivascopeStatusBarWindow = nullptr;
}

}  // namespace

StripButton StripButtonAt(HWND frame, POINT p) {
  const DesignSettings* s = Settings();
  RECT rc;
  GetClientRect(frame, &rc);
  if (StripOnly()) {
    for (const FieldOfViewButton& f : kFieldOfViewButtons) {
      const RECT r = FieldOfViewButtonRect(f, rc);
      if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return f.button;
    }
    return StripButton::kNone;
  }
  for (const VivascopeStripRow& spec : Strip()) {
    if (IsOpacity(spec.button) && !(s && s->seeThrough)) continue;
    // Some rectangles touch, and the first matching row wins. At x 156, 26 pixels above the
    // bottom, both kFromLeft (148..156) and kFromTop (156..164) match in the editor's table, and
    // kFromLeft is returned. Reordering the rows changes such clicks.
    if (Inside(SpecRect(spec, rc), p)) return spec.button;
  }
  return StripButton::kNone;
}

const char* StripButtonHelp(StripButton button) {
  // A text of the program's own takes precedence. A button found in neither table, such as kNone,
  // gives null.
  for (const VivascopeStripRow& spec : Strip())
    if (spec.button == button && spec.help) return spec.help;
  // A program's row without a text of its own says what the editor's button of it says.
  for (const VivascopeStripRow& spec : kEditorStrip)
    if (spec.button == button) return spec.help;
  return nullptr;
}

const VivascopeLayout& EditorVivascopeLayout() { return kEditorLayout; }

const VivascopeLayout& CurrentVivascopeLayout() {
  // A reference to the layout itself is returned, so a layout supplied by a program must outlive
  // its use here.
  const VivascopeLayout* own = CurrentView3DProfile().viewLayout;
  return own ? *own : kEditorLayout;
}

LRESULT VivascopeFrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      return 0;
    case WM_SIZE:
      OnSize(window);
      return 0;
    case WM_SIZING:
      OnSizing(wParam, reinterpret_cast<RECT*>(lParam));
      // TRUE tells the system that the rectangle may have been changed, so the width set by
      // OnSizing takes effect.
      return TRUE;
    case WM_PAINT:
      if (GetUpdateRect(window, nullptr, FALSE)) OnPaint(window);
      return 0;
    case WM_LBUTTONDOWN: {
      DesignSettings* s = Settings();
      const POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      // Without a design no strip button is hit, which is what lets OnStripClick rely on a
      // non-null design; the palette name button below still works.
      const StripButton b = s ? StripButtonAt(window, p) : StripButton::kNone;
      if (b != StripButton::kNone) {
        OnStripClick(window, b, s);
        return 0;
      }
      if (StripOnly()) return 0;
      // Only a frame with a palette bar has its name button.
      if (!ViewPaletteBarWindow) break;
      const RECT name = PaletteNameButtonHitRect(window);
      if (p.x >= name.left && p.x <= name.right && p.y >= name.top && p.y <= name.bottom) {
        OnPaletteNameClick(window);
        return 0;
      }
      break;
    }
    case WM_MOUSEMOVE:
      OnMouseMove(window, lParam);
      return 0;
    case WM_NCMOUSEMOVE:
      if (ActiveToolId == kEyeDropperTool && (GetKeyState(VK_SHIFT) & 0x8000)) ClearVivascopeStatusBar();
      // The pointer is now on the caption or border, where no client mouse move arrives to end the
      // highlight. The message then goes on to the default handling, which moving and sizing the
      // frame depend on.
      FlushPendingRedraws();
      break;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    case WM_CLOSE:
      // Returning without DefWindowProc matters, as the default answer to WM_CLOSE destroys the
      // window.
      OnClose(window);
      return 0;
    case WM_QUERYENDSESSION:
      // The strip-only frame is not ended with the session: hidden, it refuses.
      if (!StripOnly()) break;
      OnClose(window);
      return 0;
    case WM_DESTROY:
      OnDestroy(window);
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

namespace {

// A missing key or file yields the fallback text, which is then parsed like any other value. For a
// fallback of 45.0, the text "abc" or "1e40" gives 45, while "12abc" gives 12 because parsing
// stops at the first character that does not fit.
float ReadFloat(const char* key, const char* fallback, const std::string& file) {
  char buffer[64];
  GetPrivateProfileString("GSPData", key, fallback, buffer, sizeof buffer, file.c_str());
  char* end = nullptr;
  const double value = std::strtod(buffer, &end);
  // Not a number (or none a float holds): the value the key would have had without the file.
  if (end == buffer || !std::isfinite(value) || std::fabs(value) > 1e30)
    return static_cast<float>(std::strtod(fallback, nullptr));
  return static_cast<float>(value);
}

}  // namespace

void ReadLightingMessageData() {
  DesignSettings* s = Settings();
  // Without a program folder or a design the settings stay as they are. The full path also matters
  // because the profile functions look for a bare file name in the Windows directory.
  if (TheProgram().folder.empty() || !s) return;
  char path[1024];
  std::snprintf(path, sizeof path, "%s\\TarvoMsgData.dat", TheProgram().folder.c_str());
  const std::string file = path;
  char current[64];
  // Values outside the range are pulled to its nearest end: 120 becomes 90 and 2 becomes 5. A
  // missing key sets 45, whatever the design held before.
  s->OverheadAngle = std::clamp(ReadFloat("OverheadAngle", "45.0", file), 5.0f, 90.0f);
  s->SunLotAngle = std::clamp(ReadFloat("SunLotAngle", "180.0", file), 0.0f, 360.0f);
  // A missing key gives 0 here and does not keep the current value. The clamp to 0..100 comes
  // before the cast, so a large number cannot wrap around in the byte.
  s->AdjustBkgLighting =
      static_cast<uint8_t>(std::clamp<int>(static_cast<int>(GetPrivateProfileInt("GSPData", "AdjustBkgLighting", 0,
                                                                                  file.c_str())),
                                           0, 100));
  // The default is the design's present brightness, so a file without this key keeps a value
  // already within 0..100.
  const int brightness = static_cast<int>(
      GetPrivateProfileInt("GSPData", "SunlightBrightness", static_cast<uint16_t>(s->SunlightBrightness), file.c_str()));
  // The sunlight is a percentage; the ambient intensity scales the final render's vertical
  // gradient in 65535ths.
  s->SunlightBrightness = static_cast<int16_t>(std::clamp(brightness, 0, 100));
  // The current setting is written as text to serve as the fallback: 1.25 becomes "1.250000" and
  // reads back as 1.25 when the key is missing. The buffer is filled again for the brightness
  // below, after this value has been read.
  std::snprintf(current, sizeof current, "%f", s->AmbientIntensity);
  s->AmbientIntensity = std::clamp(ReadFloat("AmbientIntensity", current, file), 0.0f, 65535.0f);
  std::snprintf(current, sizeof current, "%f", s->AmbientBrightness);
  s->AmbientBrightness = std::clamp(ReadFloat("AmbientBrightness", current, file), 0.5f, 2.5f);
}
