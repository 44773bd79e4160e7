// The display switches of the View menu, the ToolGuides switch of the Help menu, the layouts of
// the plan and the 3D view and the arrangement of the design windows of the Window menu.
#include "core/program/profile/plan.h"
#include "core/program/profile/frame.h"
#include "core/program/tool_state.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/view_layers.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/view_transform.h"
#include "library/library_navigator.h"
#include "tools/plan_buttons.h"
#include "platform/base/help.h"
#include "platform/base/help_book.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/dialog.h"
#include "pages/ceiling_dimension_dialogs.h"
#include "pages/grid_properties_sheet.h"
#include "pages/screen_colors_dialog.h"
#include "core/appearance/render_style.h"
#include "view3d/render_state.h"
#include "pages/tips_dialog.h"
#include "pages/zoom_dialogs.h"
#include "shell/tutorials.h"
#include "shell/style_panes.h"
#include "files/undo_push.h"
#include "plan/measurix.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "platform/base/msgbox.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "services/preferences.h"
#include "core/program/program_identity.h"
#include "materials/design_palettes.h"
#include "materials/palette_bar.h"
#include "plan/plan_view.h"
#include "shell/startup.h"
#include "view3d/design_model.h"
#include "services/tool_button_panes.h"
#include "services/view3d_window.h"
#include "services/view_services.h"

#include <algorithm>

namespace {

inline constexpr const char* kToolGuidesOffNote =
    "To reactivate ToolGuides, choose \"Show ToolGuides\" from the \"Help\" menu.\n\nRight-click the mouse button "
    "on any object to instantly access ToolGuides.";

void RedrawNow(HWND window) {
  if (!window) return;
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

bool Refresh(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (context.hasCanvas) {
    Design3DRebuildPending = true;
    InvalidatePlanView();
  }
  return true;
}

// The on/off switches kept in the settings that only need the plan redrawn and an undo step.
struct SettingsSwitch {
  int id;
  uint8_t DesignSettings::*field;
  const char* undoLabel;
  bool needsCanvas;  // the canvas is redrawn at once, and nothing happens without one
};
constexpr SettingsSwitch kSwitches[] = {
    {kCmdViewGridVisible, &DesignSettings::gridVisible, "Grid Visible", false},
    {kCmdViewSnapToGrid, &DesignSettings::snapToGrid, "Snap to Grid", false},
    {kCmdViewAutoDimensioning, &DesignSettings::autoDimensioning, "Automatic Dimensioning", true},
    {kCmdViewCallouts, &DesignSettings::openingCallouts, "Window/Door Callouts", true},
    {kCmdViewTopographyLines, &DesignSettings::showTopographyLines, "Show Topography Lines", false},
};

bool ToggleSetting(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  for (const SettingsSwitch& sw : kSwitches) {
    if (sw.id != id) continue;
    DesignSettings* s = context.settings;
    if (sw.needsCanvas && (!context.hasCanvas || !s)) return true;
    if (s) s->*sw.field = !(s->*sw.field);
    HWND toolBar = ActiveDesign ? ActiveDesign->toolBarWindow : nullptr;
    switch (id) {
      case kCmdViewGridVisible:
        if (!s) break;
        if (toolBar) InvalidateRect(toolBar, nullptr, TRUE);
        InvalidatePlanView();
        break;
      case kCmdViewSnapToGrid:
        if (s && s->toolBarShown && toolBar) InvalidateRect(toolBar, nullptr, TRUE);
        break;
      case kCmdViewTopographyLines: InvalidatePlanView(); break;
      default: RedrawNow(ActivePlanCanvas); break;
    }
    // Recorded whether or not there were settings: the undo ring keeps no step for a design
    // that did not change.
    PushUndoState(LookupUiText(sw.undoLabel));
  }
  return true;
}

// 5263 dotted grid, 5264 lined grid.
bool ChooseGridStyle(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  const bool dots = LOWORD(wParam) == kCmdViewGridDots;
  if (context.settings) {
    context.settings->gridStyle = dots ? 2 : 1;
    InvalidatePlanView();
  }
  PushUndoState(LookupUiText(dots ? "Grid Dot Style" : "Grid Line Style"));
  return true;
}

bool ToggleMeasurix(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  DesignRecord* design = ActiveDesign;
  design->measurixShown = !design->measurixShown;
  if (design->measurixShown) CenterMeasurix();
  RedrawNow(design->readoutStrip);
  InvalidatePlanView();
  return true;
}

bool CentreMeasurix(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  CenterMeasurix();
  return true;
}

bool ToggleCrossHairs(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  s->crossHairsShown = !s->crossHairsShown;
  SaveCrossHairsVisibleFrom(s);
  if (ActivePlanCanvas) SetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR, (LONG_PTR)LoadCursor(nullptr, IDC_ARROW));
  return true;
}

bool ToggleToolGuides(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (Prefs().toolGuides) {
    MessageBox(nullptr, LookupUiText(kToolGuidesOffNote), LookupUiText(ProgramTitle),
               MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    Prefs().toolGuides = false;
  } else {
    Prefs().toolGuides = true;
  }
  SaveToolGuides();
  return true;
}

// The MDI client arranges the design windows; the frame's default processing sees the command
// as well.
bool ArrangeDesignWindows(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  if (!MdiClientWindow) return false;
  switch (LOWORD(wParam)) {
    case kCmdWindowCascade: SendMessage(MdiClientWindow, WM_MDICASCADE, 0, 0); break;
    case kCmdWindowTileHorizontal: SendMessage(MdiClientWindow, WM_MDITILE, MDITILE_HORIZONTAL, 0); break;
    case kCmdWindowArrangeIcons: SendMessage(MdiClientWindow, WM_MDIICONARRANGE, 0, 0); break;
    default: SendMessage(MdiClientWindow, WM_MDITILE, MDITILE_VERTICAL, 0); break;
  }
  return false;
}

// ----- zoom and reset of the plan -----

// The plan back at the zoom of a new design, centred on the lot.
void ResetPlanAtStartZoom(DesignSettings* s) {
  PlanScrollOffsets[0] = PlanScrollOffsets[1] = 0.0f;
  if (s) s->planZoom = 0.6f;
  ResetPlanView();
  if (s) s->zoomValueA = 0.6f;
}

bool ResetPlan(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  ResetPlanAtStartZoom(context.settings);
  InvalidatePlanView();
  if (const char* label = CurrentFrameProfile().resetPlanUndoLabel) PushUndoState(LookupUiText(label));
  return true;
}

bool FitToWindow(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  ResetPlanAtStartZoom(context.settings);
  ZoomViewToFit(ActivePlanCanvas);
  return true;
}

// Zoom 1.0, asked for by the print set-up.
bool ZoomOne(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  s->planZoom = 1.0f;
  ResetPlanView();
  (GetCurrentViewCommand() == kCmdViewPlan ? s->zoomValueA : s->zoomValueB) = 1.0f;
  return true;
}

// "Set Plan View Zoom...": the zoom as a percentage; one undo step after OK.
bool PlanViewZoom(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  const float before = s ? s->planZoom : 0.0f;
  const FrameProfile& profile = CurrentFrameProfile();
  if (!(profile.planZoomDialogStep ? profile.planZoomDialogStep(s) : ShowPlanZoomDialog(s))) return true;
  FollowPlanZoomChange(s, before);
  InvalidatePlanView();
  PushUndoState(LookupUiText("Plan View Zoom"));
  return true;
}

// Ctrl+G: the grid sheet; after OK the plan anew and one undo step (Cancel changes nothing and
// records nothing).
bool GridProperties(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  const FrameProfile& profile = CurrentFrameProfile();
  if (!(profile.gridSheetStep ? profile.gridSheetStep() : ShowGridPropertiesSheet())) return true;
  InvalidatePlanView();
  PushUndoState(LookupUiText("Grid Properties"));
  return true;
}

// The end mark, colour and font of dimensions; the dialog redraws the plan, the command keeps
// the change as one undo step.
bool DimensionProperties(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (ShowDimensionPropertiesDialog(context.settings)) PushUndoState(LookupUiText("Dimension Properties"));
  return true;
}

// The design's tool bar shown or hidden; the design window lays out its children again.
bool ToggleDesignToolBar(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = context.settings;
  if (!design || !s || !design->toolBarWindow || !ActivePlanCanvas) return true;
  s->toolBarShown = !s->toolBarShown;
  HWND window = GetParent(ActivePlanCanvas);
  RECT r{};
  GetClientRect(window, &r);
  SendMessage(window, WM_SIZE, (WPARAM)(r.right - r.left), (LPARAM)(r.bottom - r.top));
  return true;
}

// ----- projections of the plan canvas -----

struct Projection {
  int id;
  int16_t orientation;  // 0: unchanged
  float tilt, rotation;
  float scale;          // 0: unchanged
  uint8_t perspective;
};
constexpr Projection kProjections[] = {
    {kCmdViewPlan, 2, 90, 0, 1.0f, 0},
    {kCmdViewFirstFloorTop, 2, 270, 0, 6.0f, 0},
    {kCmdViewWalkHeading, 2, 0, 315, 6.0f, 1},
    {kCmdViewPerspective, 2, 20, 330, 0.0f, 0},
    {kCmdViewPerspectiveHeading, 0, 20, 330, 1.0f, 1},
};

bool Project(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  const Projection* p = nullptr;
  for (const Projection& q : kProjections)
    if (q.id == id) p = &q;
  if (!p) return true;
  DesignSettings* s = context.settings;
  DesignRecord* design = ActiveDesign;
  RevertToSelectTool(1);
  float rotation = p->rotation;
  if (s && (id == kCmdViewWalkHeading || id == kCmdViewPerspectiveHeading)) rotation = s->walkHeading;
  if (s && p->orientation) s->viewOrientation = p->orientation;
  ViewTransform.tiltAngle = p->tilt;
  ViewTransform.rotationAngle = rotation;
  if (p->scale > 0.0f) ViewTransform.viewScale = p->scale;
  ViewTransform.perspective = p->perspective;
  ComputeViewAnglesAndPlane(ViewTransform.tiltAngle, ViewTransform.rotationAngle, &ViewTransform.cosTilt,
                            &ViewTransform.sinTilt, &ViewTransform.cosRotation, &ViewTransform.sinRotation,
                            ViewTransform.perspective);
  if (s) {
    if (id == kCmdViewPlan) s->planZoom = s->zoomValueA;
    if (id == kCmdViewPerspective || id == kCmdViewPerspectiveHeading) s->planZoom = s->zoomValueB;
  }
  const bool flat = id == kCmdViewWalkHeading || id == kCmdViewPerspective;
  if (flat) SyncViewLayerFlags(nullptr);
  if (id != kCmdViewPerspectiveHeading) ResetPlanView();
  if (id == kCmdViewWalkHeading && s) {
    ViewTransform.origin[0] = PlanScrollOffsets[0] = s->walkViewerX;
    ViewTransform.origin[2] = PlanScrollOffsets[1] = s->walkViewerZ;
  }
  if (flat && design) design->viewLayer = nullptr;
  if (id == kCmdViewPlan || id == kCmdViewFirstFloorTop) {
    LayerRecord* layer = FindOrCreateViewLayer((int16_t)id);
    if (design && layer && design->viewLayer != layer) {
      design->viewLayer = layer;
      SyncViewLayerFlags(layer);
      InvalidatePlanView();
    }
    return true;
  }
  InvalidatePlanView();
  return true;
}

// ----- the 3D view from the plan -----

bool ShownFromPlan = false;
bool FewColoursNoted = false;
constexpr const char* kFewColoursNote =
    "The Tarvo! Vivascope appears best when using 65000 or more colors.  For optimal performance, change your "
    "Display settings to use 16-bit color resolution (65000 colors).";

bool View3DFromPlan(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  const int16_t view = GetCurrentViewCommand();
  if (ViewFrameWindow && View3DWindow) {
    if (ShownFromPlan) {
      if (view != kCmdViewPlan) {
        LayoutPaletteBar(0);
        ShowWindow(ViewFrameWindow, SW_HIDE);
      }
      ShownFromPlan = false;
    } else {
      if (!FewColoursNoted && ActivePlanCanvas) {
        FewColoursNoted = true;
        HDC screen = GetDC(nullptr);
        const int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 24;
        if (screen) ReleaseDC(nullptr, screen);
        if (bits <= 8) MessageBox(nullptr, LookupUiText(kFewColoursNote), LookupUiText(ProgramTitle), MB_TASKMODAL);
      }
      ShownFromPlan = true;
      if (view == kCmdViewPlan) SendFrameCommand(frame, kCmd3DWalkThrough);
      else ShowWindow(ViewFrameWindow, SW_SHOW);
    }
  }
  HWND toolBar = ActiveDesign ? ActiveDesign->toolBarWindow : nullptr;
  if (toolBar) InvalidateRect(toolBar, nullptr, TRUE);
  return true;
}

// ----- Snapdrop -----

bool ToggleSnapdrop(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  SnapdropMode = !SnapdropMode;
  RedrawNow(LibraryNavWindow);
  return true;
}

// ----- screen colours -----

struct ScreenColourSlot {
  int id;
  RGB16* (*slot)(DesignSettings*);
  bool save, stylePane;
};
template <RGB16 DesignSettings::*Field>
RGB16* FieldOf(DesignSettings* s) { return &(s->*Field); }
template <int Plan>
RGB16* PlanColourOf(DesignSettings* s) { return &s->planColours[Plan]; }

constexpr ScreenColourSlot kScreenColourSlots[] = {
    {kCmdViewForegroundColor, FieldOf<&DesignSettings::ForegroundColor>, true, true},
    {kCmdViewBackgroundColor, FieldOf<&DesignSettings::BackgroundColor>, true, true},
    {kCmdViewInactiveColor, FieldOf<&DesignSettings::InactiveColor>, true, false},
    {kCmdViewDimensionColor, FieldOf<&DesignSettings::dimensionColour>, true, false},
    {kCmdViewFoundationColor, PlanColourOf<0>, true, false},
    {kCmdViewFloorColor, PlanColourOf<1>, true, false},
    {kCmdViewElectricalColor, PlanColourOf<2>, true, false},
    {kCmdViewPlumbingColor, PlanColourOf<3>, true, false},
    {kCmdViewRoofingColor, PlanColourOf<4>, true, false},
    {kCmdViewHvacColor, PlanColourOf<5>, true, false},
    {kCmdViewDeckColor, PlanColourOf<6>, true, false},
    {kCmdViewLandscapeColor, PlanColourOf<7>, true, false},
    {kCmdViewDetailColor, PlanColourOf<8>, true, true},
    {kCmdViewPerimeterColor, FieldOf<&DesignSettings::PerimeterColor>, true, false},
    {kCmdViewWireBackgroundColor, FieldOf<&DesignSettings::WireBackgroundColor>, true, true},
    {kCmdViewTopographyColor, FieldOf<&DesignSettings::topographyColour>, false, true},
};

bool ChooseScreenColour(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  for (const ScreenColourSlot& slot : kScreenColourSlots) {
    if (slot.id != LOWORD(wParam)) continue;
    RGB16* colour = slot.slot(s);
    CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = frame;
    cc.rgbResult = RGB(colour->red >> 8, colour->green >> 8, colour->blue >> 8);
    cc.lpCustColors = CustomColors;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColor(&cc)) return true;
    *colour = {uint16_t(GetRValue(cc.rgbResult) * 257), uint16_t(GetGValue(cc.rgbResult) * 257),
               uint16_t(GetBValue(cc.rgbResult) * 257)};
    InvalidatePlanView();
    if (slot.save) SaveScreenColors();
    if (slot.stylePane) RedrawStyleToolPane(1);
  }
  return true;
}

bool ScreenColours(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  if (ShowScreenColorsDialog(s)) {
    PushUndoState(LookupUiText("Screen Colors"));
    // The 3D view shows these colours only as Lucidra or the colour (not textured) wire-frame.
    const bool colourWireframe = s->RenderStyle == kStyleWireframe && !TexturedWireframeFlag;
    if (View3DWindow && IsWindowVisible(View3DWindow) && (LucidraOn(s) || colourWireframe)) {
      SceneChanged = 1;
      RequestViewRedraw();
    }
  }
  InvalidatePlanView();
  // The crosshair's colour is the plan's own; the preferences keep it with the others.
  Prefs().crossHairColor[0] = PlanCrossHairColour.red;
  Prefs().crossHairColor[1] = PlanCrossHairColour.green;
  Prefs().crossHairColor[2] = PlanCrossHairColour.blue;
  SaveScreenColors();
  RedrawStyleToolPane(1);
  return true;
}

// Every screen colour slot and the two grid colours back at the defaults of a new design.
bool DefaultScreenColours(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  DesignSettings* defaults = CreateDesignSettings();
  if (!defaults) return true;
  FillDesignSettingsDefaults(defaults);
  for (const ScreenColourSlot& slot : kScreenColourSlots) *slot.slot(s) = *slot.slot(defaults);
  s->GridColor = defaults->GridColor;
  s->MinorGridColor = defaults->MinorGridColor;
  FreeDesignSettings(defaults);
  InvalidatePlanView();
  SaveScreenColors();
  RedrawStyleToolPane(1);
  return true;
}

// ----- help -----

// The program's help file, named when the window classes were registered (the program folder and
// the profile's file); while none is installed the platform says so.
std::string HelpFile() { return HelpFilePath.empty() ? GetHelpFilePath() : HelpFilePath; }

// F1 (the contents command sent by the accelerator table) asks about what the user is doing: with
// a tool chosen, that tool's page; with the select tool, which is where the program rests, the
// contents. The menu item always opens the contents.
bool ShowHelp(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM lParam) {
  const bool fromKey = HIWORD(wParam) == 1;
  switch (LOWORD(wParam)) {
    case kCmdHelpContents:
      if (fromKey && ActiveToolId > 0 && ActiveToolId != CurrentPlanProfile().selectTool)
        HtmlHelp(frame, HelpFile().c_str(), HH_HELP_CONTEXT, (DWORD_PTR)ActiveToolId);
      else
        HtmlHelp(frame, HelpFile().c_str(), HH_DISPLAY_TOC, 0);
      break;
    case kCmdHelpIndex: HtmlHelp(frame, HelpFile().c_str(), HH_DISPLAY_INDEX, 0); break;
    default: HtmlHelp(frame, HelpFile().c_str(), HH_HELP_CONTEXT, (DWORD_PTR)lParam); break;
  }
  return true;
}

}  // namespace

void InstallDialogHelp(std::function<std::string()> helpFile) {
  casarix::SetDialogHelpHandler([helpFile = std::move(helpFile)](HWND dialog, const std::string& templateName) {
    if (templateName.empty()) {
      // A dialog built in memory: the page of the command that opened it.
      if (const int command = FrameCommandBeingCarriedOut(); command > 0)
        HtmlHelp(dialog, helpFile().c_str(), HH_HELP_CONTEXT, (DWORD_PTR)command);
      else
        HtmlHelp(dialog, helpFile().c_str(), HH_DISPLAY_TOC, 0);
      return true;
    }
    const std::string page = casarix::HelpPageOfDialog(templateName);
    if (page.empty()) return false;
    HtmlHelp(dialog, (helpFile() + "::/" + page).c_str(), HH_DISPLAY_TOPIC, 0);
    return true;
  });
}

namespace {

// The tips of the current tool.
bool ShowTips(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  ShowTipsDialog();
  return true;
}

// The video tutorial of a tool: "Tool<lParam>.AVI".
bool PlayToolVideo(HWND, const FrameCommandContext&, WPARAM, LPARAM lParam) {
  if (TheProgram().folder.empty() || lParam <= 0) return true;
  char name[40];
  std::snprintf(name, sizeof name, "Tool%ld.AVI", (long)lParam);
  PlayVideoTutorial(name, true);
  return true;
}

bool DoNothing(HWND, const FrameCommandContext&, WPARAM, LPARAM) { return true; }

bool RunEmptyHook(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  EmptyCommandHook();
  return true;
}

// ----- layouts of the plan and the 3D view -----

bool RenderWindowShown() { return View3DWindow && IsWindowVisible(View3DWindow); }
bool NarrowScreen() { return ScreenWidth < 820; }

// The design window of the plan canvas, restored when maximised, placed, then maximised or shown
// normally.
void PlaceDesignWindow(int x, int y, int width, int height, bool maximise) {
  HWND design = ActivePlanCanvas ? GetParent(ActivePlanCanvas) : nullptr;
  if (!design || !MdiClientWindow) return;
  if (IsZoomed(design)) SendMessage(MdiClientWindow, WM_MDIRESTORE, (WPARAM)design, 0);
  MoveWindow(design, x, y, width, height, TRUE);
  if (maximise) SendMessage(MdiClientWindow, WM_MDIMAXIMIZE, (WPARAM)design, 0);
  else ShowWindow(design, SW_SHOWNORMAL);
}

void PlacePlanFull() {
  RECT m{};
  if (MdiClientWindow) GetClientRect(MdiClientWindow, &m);
  const int w = m.right - m.left, h = m.bottom - m.top;
  PlaceDesignWindow(1, 1, w - 2, h - 2, true);
}

// Before the view is shown again: its scene is built anew and the palettes leave their edit mode.
void PrepareHiddenView() {
  if (RenderWindowShown()) return;
  Design3DRebuildPending = true;
  SetPaletteEditMode(0);
}

// The 3D view frame comes up where it was placed: shown (with a pending rebuild run) when it
// was hidden, then on top of the panes with the cursor of the 3D window.
void BringUpViewFrame() {
  if (!IsWindowVisible(ViewFrameWindow)) {
    ShowWindow(ViewFrameWindow, SW_SHOW);
    if (Design3DRebuildPending) RebuildDesign3D();
    RedrawWindow(ViewFrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (ViewPaletteBarWindow && IsWindowVisible(ViewPaletteBarWindow)) LayoutPaletteBar(1);
  }
  SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  UpdateRenderWindowCursor();
}

// The 3D view frame over the lower right of the MDI client; `shorten` is 30 for the quarter
// view and 31 for the default place.
void MoveViewFrameToPlace(HWND frame, const ViewFramePlace& place) {
  RECT f{}, m{};
  GetClientRect(frame, &f);
  GetClientRect(MdiClientWindow, &m);
  const int w = m.right - m.left;
  int a = (int)(w / 2.0 - place.halfLess);
  if (place.narrowScreenShift && NarrowScreen()) a -= 30;
  const int b = (int)(a * place.depthRatio);
  int width = m.right - m.left - a, height = m.bottom - m.top - b;
  if (place.clearsScrollBars) {
    width += 3 - (GetSystemMetrics(SM_CXVSCROLL) + 2);
    height -= 3 + GetSystemMetrics(SM_CYHSCROLL) + 2;
  }
  MoveWindow(ViewFrameWindow, f.left + 24 + a, f.top + 29 + b, width, height, FALSE);
}

void MoveViewFrameToQuarter(HWND frame, int shorten) {
  ViewFramePlace place;
  place.halfLess = shorten;
  MoveViewFrameToPlace(frame, place);
}

bool ViewWindowsExist() { return ViewFrameWindow && View3DWindow && MdiClientWindow; }

bool LayoutPlanFull(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_HIDE);
  PlacePlanFull();
  return true;
}

bool LayoutQuarter(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  PlacePlanFull();
  if (!ViewWindowsExist()) return true;
  MoveViewFrameToQuarter(frame, 30);
  PrepareHiddenView();
  BringUpViewFrame();
  return true;
}

// The default place of the 3D view frame (after a new design, and when the palette edit mode
// ends): only moved.
bool LayoutDefault(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (ViewFrameWindow && MdiClientWindow) MoveViewFrameToPlace(frame, CurrentFrameProfile().normalViewPlace);
  return true;
}

bool LayoutSplit(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  RECT f{}, m{};
  GetClientRect(frame, &f);
  if (MdiClientWindow) GetClientRect(MdiClientWindow, &m);
  const int w = m.right - m.left, h = m.bottom - m.top;
  // Shown normally, the design window starts below the plan's tool strip: its caption shows.
  const int top = std::clamp(PlanToolStripBottomIn(MdiClientWindow), 0, h / 2);
  PlaceDesignWindow(1, top, (m.right + m.left) / 2 - (NarrowScreen() ? 44 : 0), h - top, false);
  ResetPlanView();
  if (!ViewWindowsExist()) return true;
  const int x0 = f.left + 25, y0 = f.top + 30, half = w / 2;
  PrepareHiddenView();
  ShowWindow(ViewFrameWindow, SW_HIDE);
  if (NarrowScreen()) MoveWindow(ViewFrameWindow, x0 + half - 41, y0 - 4, half + 44, h, FALSE);
  else MoveWindow(ViewFrameWindow, x0 + half + 3, y0 - 4, half, h, FALSE);
  BringUpViewFrame();
  return true;
}

bool Layout3DFull(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ViewWindowsExist()) return true;
  RECT f{}, m{};
  GetClientRect(frame, &f);
  if (CurrentFrameProfile().viewFillsFrame) {
    // The 3D view is the program's whole picture: over the frame's client area, never hidden.
    PrepareHiddenView();
    MoveWindow(ViewFrameWindow, f.left, f.top, f.right - f.left, f.bottom - f.top, TRUE);
    BringUpViewFrame();
    return true;
  }
  GetClientRect(MdiClientWindow, &m);
  const int w = m.right - m.left, h = m.bottom - m.top;
  PrepareHiddenView();
  ShowWindow(ViewFrameWindow, SW_HIDE);
  MoveWindow(ViewFrameWindow, f.left + 24, f.top + 29 - 6, w + 6, h - GetSystemMetrics(SM_CYHSCROLL) + 2, FALSE);
  BringUpViewFrame();
  return true;
}

// "Tarvo! Vivascope": the 3D view goes when it is up, and comes up where it was otherwise.
bool ShowOrHideVivascope(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ViewFrameWindow || !View3DWindow) return true;
  if (RenderWindowShown() && CurrentFrameProfile().vivascopeCommandHides) {
    ShowWindow(ViewFrameWindow, SW_HIDE);
    return true;
  }
  SetPaletteEditMode(0);
  ShowWindow(ViewFrameWindow, SW_SHOW);
  if (Design3DRebuildPending) RebuildDesign3D();
  RedrawWindow(ViewFrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  UpdateRenderWindowCursor();
  return true;
}

}  // namespace

void RegisterViewCommands() {
  RegisterFrameCommands(kCmdViewRefresh, kCmdViewRefresh, Refresh);
  for (const SettingsSwitch& sw : kSwitches) RegisterFrameCommands(sw.id, sw.id, ToggleSetting);
  RegisterFrameCommands(kCmdViewGridDots, kCmdViewGridLines, ChooseGridStyle);
  RegisterFrameCommands(kCmdViewMeasurix, kCmdViewMeasurix, ToggleMeasurix);
  RegisterFrameCommands(kCmdViewCentreMeasurix, kCmdViewCentreMeasurix, CentreMeasurix);
  RegisterFrameCommands(kCmdViewCrosshair, kCmdViewCrosshair, ToggleCrossHairs);
  RegisterFrameCommands(kCmdHelpToolGuides, kCmdHelpToolGuides, ToggleToolGuides);
  RegisterFrameCommands(kCmdWindowCascade, kCmdWindowTileVertical, ArrangeDesignWindows);
  RegisterFrameCommands(kCmdWindowPlanFull, kCmdWindowPlanFull, LayoutPlanFull);
  RegisterFrameCommands(kCmdWindow3DQuarter, kCmdWindow3DQuarter, LayoutQuarter);
  RegisterFrameCommands(kCmdWindowSplit, kCmdWindowSplit, LayoutSplit);
  RegisterFrameCommands(kCmdWindow3DFull, kCmdWindow3DFull, Layout3DFull);
  RegisterFrameCommands(kCmdWindowNormalLayout, kCmdWindowNormalLayout, LayoutDefault);
  RegisterFrameCommands(kCmdWindowVivascope, kCmdWindowVivascope, ShowOrHideVivascope);
  RegisterFrameCommands(kCmdViewResetPlan, kCmdViewResetPlan, ResetPlan);
  RegisterFrameCommands(kCmdViewFitToWindow, kCmdViewFitToWindow, FitToWindow);
  RegisterFrameCommands(kCmdViewZoomOne, kCmdViewZoomOne, ZoomOne);
  RegisterFrameCommands(kCmdViewZoom, kCmdViewZoom, PlanViewZoom);
  RegisterFrameCommands(kCmdViewGridProperties, kCmdViewGridProperties, GridProperties);
  RegisterFrameCommands(kCmdViewDimensionProperties, kCmdViewDimensionProperties, DimensionProperties);
  RegisterFrameCommands(kCmdViewToolBar, kCmdViewToolBar, ToggleDesignToolBar);
  for (const Projection& p : kProjections) RegisterFrameCommands(p.id, p.id, Project);
  RegisterFrameCommands(kCmdView3DFromPlan, kCmdView3DFromPlan, View3DFromPlan);
  RegisterFrameCommands(kCmdViewSnapdrop, kCmdViewSnapdrop, ToggleSnapdrop);
  for (const ScreenColourSlot& slot : kScreenColourSlots) RegisterFrameCommands(slot.id, slot.id, ChooseScreenColour);
  RegisterFrameCommands(kCmdViewDefaultColors, kCmdViewDefaultColors, DefaultScreenColours);
  RegisterFrameCommands(kCmdViewScreenColors, kCmdViewScreenColors, ScreenColours);
  for (int id : {kCmdHelpContents, kCmdHelpIndex, kCmdHelpContext}) RegisterFrameCommands(id, id, ShowHelp);
  InstallDialogHelp(HelpFile);
  RegisterFrameCommands(kCmdHelpTips, kCmdHelpTips, ShowTips);
  RegisterFrameCommands(kCmdHelpVideo, kCmdHelpVideo, PlayToolVideo);
  for (int id : {kCmdViewNothing, kCmdHelpNothing, kCmdViewNothing5242, kCmdViewNothing5243, kCmdViewNothing5244})
    RegisterFrameCommands(id, id, DoNothing);
  for (int id : {kCmdViewHook22, kCmdViewHook40, kCmdViewHook41, kCmdViewHook42, kCmdViewHook5001, kCmdViewHook5016,
                 kCmdViewHook5021, kCmdViewHook5022, kCmdViewHook5137, kCmdViewHook5144, kCmdViewHook5147})
    RegisterFrameCommands(id, id, RunEmptyHook);
}
