// The commands of the Vivascope menu and of the 3D view frame that only change the 3D settings
// of the active design: quality, render style, camera method and views, shadows, reflections,
// field of view and click mode. Each shows the 3D view and asks for a redraw as it needs.
#include <algorithm>

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/program/profile/view3d.h"
#include "core/program/profile/frame.h"
#include "core/records/layer.h"
#include "core/text/units.h"
#include "builders/staircase_builder.h"
#include "files/undo_push.h"
#include "builders/skylight_outline.h"
#include "pages/camera_dialogs.h"
#include "pages/lighting_dialog.h"
#include "pages/rendering_options_dialog.h"
#include "view3d/sun_shading.h"
#include "view3d/render_items.h"
#include "platform/base/msgbox.h"
#include "pages/zoom_dialogs.h"
#include "core/text/localisation.h"
#include "materials/design_palettes.h"
#include "materials/palette_bar.h"
#include "plan/plan_canvas.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "services/status_bar.h"
#include "services/vivascope_status_bar.h"
#include "core/program/program_identity.h"
#include "core/program/tool_state.h"
#include "pages/alert_dialogs.h"
#include "pages/properties_pane.h"
#include "services/preferences.h"
#include "window3d/light_fixture_passes.h"
#include "view3d/design_model.h"
#include "view3d/render_frame.h"
#include "services/view3d_window.h"
#include "services/view_services.h"


namespace {

// How far outside the lot edge the lot-side and reset views stand.
constexpr float kLotViewOffset = 125.0f;

void MarkModified(DesignSettings* s) { s->modified = 1; }

bool RenderWindowVisible() { return View3DWindow && IsWindowVisible(View3DWindow); }

// Invalidates a window with all its children and paints it at once; the render window among
// them renders the scene again.
void RedrawWithChildren(HWND window, bool erase) {
  if (!window) return;
  SceneChanged = 1;
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | (erase ? RDW_ERASE : 0u));
}

// A 3D redraw that paints the render window at once.
void Redraw3DNow() {
  Request3DRedraw();
  if (View3DWindow) UpdateWindow(View3DWindow);
}

// Shows the 3D view as the frame's convention does, without the cursor update at the end.
void SetPlanClassCursorToArrow() {
  if (ActivePlanCanvas) SetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR, (LONG_PTR)LoadCursor(nullptr, IDC_ARROW));
}

// 5285: one render at final quality; the final-render value and shadow pass are put back after.
bool RenderFinal(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!View3DWindow || !ViewFrameWindow || !s) return true;
  const int32_t keptFinal = s->finalRenderValue;
  const uint8_t keptShadow = s->shadowPass;
  const bool lightAndShadow = CurrentFrameProfile().finalRenderLightAndShadow;
  s->finalRenderValue = 0;
  if (lightAndShadow) s->shadowPass = 1;
  ShowView3D(false);
  FinalRenderRunning = 1;
  if (lightAndShadow) Design3DRebuildPending = true;
  RedrawWithChildren(ViewFrameWindow, false);
  FinalRenderRunning = 0;
  s->finalRenderValue = keptFinal;
  s->shadowPass = keptShadow;
  MarkModified(s);
  UpdateRenderWindowCursor();
  return true;
}

// 5291-5294: the final quality, then one final render.
bool ChooseFinalQuality(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  static constexpr int32_t kLevels[] = {4, 8, 15, 24};
  DesignSettings* s = context.settings;
  if (!s) return true;
  s->finalQualityLevel = kLevels[LOWORD(wParam) - kCmd3DQualityLow];
  SendFrameCommand(frame, kCmd3DRenderFinal);
  MarkModified(s);
  return true;
}

// Brings the 3D view frame up after a style change: the palette bar laid out again and the
// frame (or its first pane) repainted when the view is up, otherwise the view shown.
void ShowStyleChange(bool lucidra) {
  PlaceVivascopeStatusButton();
  if (RenderWindowVisible()) {
    LayoutPaletteBar(0);
    if (!lucidra) RedrawWithChildren(ViewFrameWindow, true);
  } else {
    SetPaletteEditMode(0);
    if (ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_SHOW);
    if (Design3DRebuildPending) RebuildDesign3D();
    else if (!lucidra) RedrawWithChildren(ViewFrameWindow, true);
  }
  if (ViewFrameWindow) SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  UpdateRenderWindowCursor();
}

// 5163 colour wireframe, 5436 textured wireframe, 5325 Lucidra, 5437 textured.
bool ChooseRenderStyle(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  int id = LOWORD(wParam);
  // Where Lucidra is a switch, a second Lucidra gives the textured style back.
  const bool toggles = CurrentFrameProfile().lucidraCommandToggles;
  if (id == kCmd3DLucidra && toggles && s->seeThrough) id = kCmd3DTextured;
  TexturedWireframeFlag = id == kCmd3DTexturedWireframe;
  switch (id) {
    case kCmd3DColorWireframe:
    case kCmd3DTexturedWireframe:
      Design3DRebuildPending = true;
      s->seeThrough = 0;
      s->RenderStyle = 1;
      ShowStyleChange(false);
      break;
    case kCmd3DLucidra:
      s->seeThrough = 1;
      s->RenderStyle = 6;
      ShowStyleChange(true);
      break;
    default:  // 5437
      s->seeThrough = 0;
      s->RenderStyle = 5;
      PlaceVivascopeStatusButton();
      if (ViewFrameWindow) {
        InvalidateRect(ViewFrameWindow, nullptr, TRUE);
        UpdateWindow(ViewFrameWindow);
      }
      if (View3DWindow) Redraw3DNow();
      ShowView3D();
      break;
  }
  // The switch's pictures (the style button, the opacity strip) follow it at once.
  if (toggles && id == kCmd3DLucidra) RedrawWithChildren(ViewFrameWindow, true);
  return true;
}

// 5164-5167: the further drawing styles 2 to 5.
bool ChooseDrawingStyle(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  const int16_t style = (int16_t)(LOWORD(wParam) - kCmd3DDrawingStyle2 + 2);
  if (!s || s->RenderStyle == style) return true;
  s->RenderStyle = style;
  Design3DRebuildPending = true;
  if (ActiveDesign && ActiveDesign->toolBarWindow) InvalidateRect(ActiveDesign->toolBarWindow, nullptr, FALSE);
  if (style == 5) {
    RebuildDesign3D();
    RequestViewRedraw();
  } else {
    InvalidatePlanView();
  }
  return true;
}

// 5189 walk-through, 5190 fly-around, 5442 aerial view.
bool ChooseCameraMethod(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  const int id = LOWORD(wParam);
  s->orthographicView = 0;
  ShowView3D(false);
  if (id != kCmd3DWalkThrough || ActiveToolId != kToolViewpoint) SetPlanClassCursorToArrow();
  UpdateRenderWindowCursor();
  s->viewingMethod = id == kCmd3DWalkThrough ? 1 : id == kCmd3DFlyAround ? 2 : 3;
  UpdateSkyForViewChange();
  Request3DRedraw();
  InvalidatePlanView();
  return true;
}

// 5151-5154: a view at the lot from its left, right, bottom or top side.
bool ViewFromLotSide(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  const int side = LOWORD(wParam) - kCmd3DLotLeft;
  if (s->viewingMethod == 3) {
    static constexpr float kAerialHeadings[] = {0, 180, 270, 90};
    SetPlanClassCursorToArrow();
    UpdateRenderWindowCursor();
    s->orthographicView = 0;
    s->aerialHeading = kAerialHeadings[side];
  } else {
    struct Stand {
      float heading, x, z;
    };
    const Stand stands[] = {
        {270, s->planLeft + kLotViewOffset, 0},
        {90, s->planRight - kLotViewOffset, 0},
        {0, 0, s->planBottom - kLotViewOffset},
        {180, 0, s->planTop + kLotViewOffset},
    };
    s->walkHeading = stands[side].heading;
    s->walkViewerX = stands[side].x;
    s->walkViewerZ = stands[side].z;
    s->walkPitch = 0;
    s->viewingMethod = 1;
    UpdateRenderWindowCursor();
    RecomputeEyeHeight(s, context.workingFloor);
  }
  UpdateSkyForViewChange();
  // The 3D view shows the new camera at once: a program whose plan canvas draws no 3D view of
  // its own (Carcassa's) has nothing else that would repaint it.
  Request3DRedraw();
  InvalidatePlanView();
  return true;
}

// 5241: the cameras of all three methods back at their starting places; the method stays.
bool ResetView3D(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (View3DWindow && ViewFrameWindow) {
    if (!IsWindowVisible(View3DWindow)) {
      SetPaletteEditMode(0);
      ShowWindow(ViewFrameWindow, SW_SHOW);
      if (Design3DRebuildPending) RebuildDesign3D();
      Design3DRebuildPending = true;
      RedrawWithChildren(ViewFrameWindow, false);
    }
    SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  if (DesignSettings* s = context.settings) {
    RecomputeEyeHeight(s, context.workingFloor);
    s->walkPitch = 0;
    s->orbitCentre[0] = s->orbitCentre[1] = 0;
    s->aerialDistance = 2400;
    s->aerialHeading = 270;
    s->walkHeading = 0;
    s->walkViewerX = 0;
    s->walkViewerZ = s->planBottom - kLotViewOffset;
    s->flyPitch = 20;
    s->flyHeading = 330;
    s->flyDistance = 1500;
    // A view that is the program's whole picture looks at the design from as far as it needs.
    if (CurrentFrameProfile().viewFramesDesign) FrameCamerasOnDesign(s, RenderWindowAspect());
  }
  UpdateSkyForViewChange();
  // Both scene flags: the view draws its scene again from the new camera.
  Request3DRedraw();
  InvalidatePlanView();
  PushCameraUndoState(LookupUiText("Reset 3D View"));
  return true;
}

// The shadows and reflections draw only in a solid style.
bool SolidStyle(const DesignSettings* s) { return !s->seeThrough && s->RenderStyle != 1; }

// 5286: one render with the shadow pass.
bool RenderShadows(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  if (SolidStyle(s)) {
    s->shadowPass = 1;
    if (View3DWindow) Redraw3DNow();
    s->shadowPass = 0;
  }
  UpdateRenderWindowCursor();
  return true;
}

// 5333 low, 5334 high shadow quality.
bool ChooseShadowQuality(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  s->ShadowQuality = LOWORD(wParam) == kCmd3DShadowLow ? 0 : 5;
  InvalidatePlanView();
  return true;
}

// 5445 and 5446: every light fixture switched on or off.
bool SwitchLightFixtures(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  if (!context.settings) return true;
  const bool off = LOWORD(wParam) == kCmd3DFixturesOff;
  SetAllLightFixtures(off);
  InvalidatePlanView();
  Redraw3DNow();
  UpdatePropertiesPane(1);
  PushUndoState(LookupUiText(off ? "Switch Light Fixtures Off" : "Switch Light Fixtures On"));
  return true;
}

// 5443 day time, 5444 night time: the lighting values of the time of day, every fixture off by
// day and on by night, once the user agreed (while the question is not switched off).
bool AdjustLightingToTimeOfDay(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  const bool day = LOWORD(wParam) == kCmd3DDaytime;
  bool yes = true;
  bool& ask = Prefs().alerts[kAlertAutoNightDay];
  if (ask) {
    yes = ShowAlertQuestion(ProgramTitle,
                            LookupUiText(day ? "Performing this action will affect the 3D Lighting settings and turn all "
                                               "of the light fixture switches to the OFF position. Continue?"
                                             : "Performing this action will affect the 3D Lighting settings and turn all "
                                               "of the light fixture switches to the ON position. Continue?"),
                            &ask);
  }
  SaveAlertFlags();
  if (!yes) return true;
  s->AmbientBrightness = day ? 1.12f : 0.62f;
  s->AdjustBkgLighting = 1;
  s->SunlightBrightness = day ? 85 : 10;
  s->sunlightOn = 1;
  SetAllLightFixtures(day);
  InvalidatePlanView();
  Redraw3DNow();
  UpdatePropertiesPane(1);
  PushUndoState(LookupUiText(day ? "Daytime Auto Adjust" : "NightTime Auto Adjust"));
  return true;
}

// 5440: one render with the reflections previewed.
bool PreviewReflections(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s || !SolidStyle(s) || !View3DWindow) return true;
  ReflectionsRequested = 1;
  Redraw3DNow();
  ReflectionsRequested = 0;
  return true;
}

// 5283 final-render value on, 5284 off.
bool SetFinalRenderValue(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s || !View3DWindow) return true;
  s->finalRenderValue = LOWORD(wParam) == kCmd3DFinalRenderOn ? 1 : 0;
  Redraw3DNow();
  MarkModified(s);
  return true;
}

// 5316-5320: the field-of-view buttons; each widens both angles by five degrees.
bool ChooseFieldOfView(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  const int id = LOWORD(wParam);
  const float step = 5.0f * (float)(id - kCmd3DFieldOfView1);
  s->lensCommand = id;
  s->lensAngles[0] = 28.0f + step;
  s->lensAngles[1] = 35.0f + step;
  // A program that keeps the two angles of its own takes them too.
  const View3DProfile& profile = CurrentView3DProfile();
  if (profile.flyAroundFieldOfView) *profile.flyAroundFieldOfView = s->lensAngles[0];
  if (profile.walkFieldOfView) *profile.walkFieldOfView = s->lensAngles[1];
  if (profile.fieldOfViewStep) *profile.fieldOfViewStep = id;
  return true;
}

// 5322: the 3D option switch.
bool ToggleOption3D(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  s->option3D1414 = s->option3D1414 ? 0 : 1;
  RebuildDesign3D();
  InvalidatePlanView();
  MarkModified(s);
  return true;
}

// 5267-5269: what a click in the 3D view does.
bool ChooseClickMode3D(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  if (DesignSettings* s = context.settings) s->clickMode3D = (int16_t)(LOWORD(wParam) - kCmd3DClickMode6 + 6);
  return true;
}

// The completion phase: the 3D view shows the finished house, its stairs built again.
bool CompletionPhase(HWND frame, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!View3DWindow || !ViewFrameWindow || !s) return true;
  if (!RenderWindowVisible()) {
    SetPaletteEditMode(0);
    ShowWindow(ViewFrameWindow, SW_SHOW);
    SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  SetWindowText(ViewFrameWindow, LookupUiText("Tarvo! Vivascope (Completion Phase)"));
  s->FramingPhase = 0;
  RebuildStaircasesOfAllLevels(context.firstFloor);
  RebuildDesign3D();
  Redraw3DNow();
  MarkModified(s);
  (void)frame;
  return true;
}

// The four elevation views: the camera turns to look at one side of the house square on.
bool ElevationView(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  static constexpr int16_t kViews[4] = {1, 3, 2, 4};
  DesignSettings* s = context.settings;
  if (!View3DWindow || !ViewFrameWindow || !s) return true;
  s->orthographicView = kViews[LOWORD(wParam) - kCmd3DElevationView1];
  ShowView3D(true);
  if (ShowElevationZoomDialog(s)) Request3DRedraw();
  InvalidatePlanView();
  return true;
}

// The camera's eye height, or the fly-around distance or aerial altitude: the 3D view renders
// again after OK.
bool CameraHeight(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  const auto fly = CurrentFrameProfile().flyAroundAltitudeStep;
  const bool ok = LOWORD(wParam) == kCmd3DWalkThroughElevation ? ShowWalkThroughElevationDialog(s)
                  : fly                                        ? fly(s)
                                                               : ShowFlyAroundAltitudeDialog(s);
  if (ok) Request3DRedraw();
  return true;
}

// "3D Lighting...": the sun and the ambient light; after OK the sun's shading is worked out anew
// when the ambient values changed, and the views show the new light as one undo step.
bool Lighting(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  const float brightness = s->AmbientBrightness, intensity = s->AmbientIntensity;
  const uint8_t adjust = s->AdjustBkgLighting;
  if (ShowLightingDialog(s)) {
    if (s->AmbientBrightness != brightness || s->AmbientIntensity != intensity || s->AdjustBkgLighting != adjust)
      UpdateSunDirection();
    InvalidatePlanView();
    SceneChanged = 1;
    RenderNeededFlag = true;
    if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PushUndoState(LookupUiText("3D Lighting"));
  }
  UpdateRenderWindowCursor();
  return true;
}

// "Rendering Options...": custom skylights are fitted again when the window quality changed, the
// model is rebuilt when any quality changed, and every OK is one undo step.
bool RenderingOptions(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  const int32_t before[4] = {s->WindowDoorQuality, s->roofCutoutQuality, s->BaseTrimQuality, s->ShapewrightObjectQuality};
  if (!ShowRenderingOptionsDialog()) return true;
  if (s->WindowDoorQuality != before[0] && RebuildAllSkylightCutouts() > 0)
    MessageBox(nullptr,
               LookupUiText("The roof is either not large enough to hold one or more of the attachments or at least one "
                            "attachment was moved outside of the roof region."),
               ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  const int32_t after[4] = {s->WindowDoorQuality, s->roofCutoutQuality, s->BaseTrimQuality, s->ShapewrightObjectQuality};
  if (!std::equal(before, before + 4, after)) RebuildDesign3D();
  InvalidatePlanView();
  PushUndoState(LookupUiText("Render Options"));
  return true;
}

// "Edit Palette...": the palette edit mode on, or off again.
bool EditPalette(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  SetPaletteEditMode(PaletteEditModeOn ? 0 : 1);
  return true;
}

}  // namespace

void RegisterView3DCommands() {
  RegisterFrameCommands(kCmd3DEditPalette, kCmd3DEditPalette, EditPalette);
  RegisterFrameCommands(kCmd3DLighting, kCmd3DLighting, Lighting);
  RegisterFrameCommands(kCmd3DRenderingOptions, kCmd3DRenderingOptions, RenderingOptions);
  RegisterFrameCommands(kCmd3DRenderFinal, kCmd3DRenderFinal, RenderFinal);
  RegisterFrameCommands(kCmd3DQualityLow, kCmd3DQualityExcellent, ChooseFinalQuality);
  RegisterFrameCommands(kCmd3DColorWireframe, kCmd3DColorWireframe, ChooseRenderStyle);
  RegisterFrameCommands(kCmd3DTexturedWireframe, kCmd3DTextured, ChooseRenderStyle);
  RegisterFrameCommands(kCmd3DLucidra, kCmd3DLucidra, ChooseRenderStyle);
  RegisterFrameCommands(kCmd3DDrawingStyle2, kCmd3DDrawingStyle5, ChooseDrawingStyle);
  RegisterFrameCommands(kCmd3DWalkThrough, kCmd3DFlyAround, ChooseCameraMethod);
  RegisterFrameCommands(kCmd3DWalkThroughElevation, kCmd3DFlyAroundAltitude, CameraHeight);
  RegisterFrameCommands(kCmd3DAerialView, kCmd3DAerialView, ChooseCameraMethod);
  RegisterFrameCommands(kCmd3DLotLeft, kCmd3DLotBack, ViewFromLotSide);
  RegisterFrameCommands(kCmd3DReset, kCmd3DReset, ResetView3D);
  RegisterFrameCommands(kCmd3DShadows, kCmd3DShadows, RenderShadows);
  RegisterFrameCommands(kCmd3DShadowLow, kCmd3DShadowHigh, ChooseShadowQuality);
  RegisterFrameCommands(kCmd3DPreviewReflections, kCmd3DPreviewReflections, PreviewReflections);
  RegisterFrameCommands(kCmd3DDaytime, kCmd3DNighttime, AdjustLightingToTimeOfDay);
  RegisterFrameCommands(kCmd3DFixturesOn, kCmd3DFixturesOff, SwitchLightFixtures);
  RegisterFrameCommands(kCmd3DFinalRenderOn, kCmd3DFinalRenderOff, SetFinalRenderValue);
  RegisterFrameCommands(kCmd3DFieldOfView1, kCmd3DFieldOfView5, ChooseFieldOfView);
  RegisterFrameCommands(kCmd3DOption, kCmd3DOption, ToggleOption3D);
  RegisterFrameCommands(kCmd3DClickMode6, kCmd3DClickMode8, ChooseClickMode3D);
  RegisterFrameCommands(kCmd3DCompletion, kCmd3DCompletion, CompletionPhase);
  RegisterFrameCommands(kCmd3DElevationView1, kCmd3DElevationView4, ElevationView);
}
