/*
 * Drives the animator's path panel, where the user edits the settings of the selected key points
 * and paths. Changes flow both ways through shared state: PathDefaults, the active design's
 * settings and AnimatorSettings. Going out, a click or scroll stores its value there first, and
 * ApplySettingToSelectedKeyPoints then copies it into the selection. Coming in, Refresh calls
 * LoadPanelFromSelection to fill the same state from the selection, then sets the controls from
 * it. Owner-drawn buttons keep no state of their own and pick a picture from the shared state when
 * painted, so state has to be written before the panel is redrawn.
 */
#include "apps/animator/editor/path_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "apps/animator/files/frame_requests.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/editor/export_panel.h"
#include "apps/animator/engine/object_operations.h"
#include "apps/animator/engine/path_drawing.h"
#include "apps/animator/engine/path_editing.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/path_selection.h"
#include "apps/animator/engine/plan_tools.h"
#include "apps/animator/engine/tool_strips.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/tool_state.h"
#include "core/program/tool_ids.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/pane_edges.h"
#include "shell/startup.h"
#include "services/program_services.h"
#include "pages/lighting_dialog.h"
#include "services/view3d_window.h"
#include "view3d/sun_shading.h"
#include "view3d/cutaway_plane.h"

// What the last LoadPanelFromSelection found selected. Commands and pictures read these flags
// rather than walking the paths again, so they are as fresh as the last refresh.
PathPanelSelection PanelSelection;
// Cutaway depth in thousandths of the cutaway range, 0 to 999. The design itself stores a position
// in its own units; this is the panel's view of it.
int32_t CutawayDepthPermille = 0;

namespace {

constexpr int kSecondsScroll = 15, kSecondsText = 16, kCutScroll = 17, kCutText = 18;
constexpr int kPitchScroll = 50, kPitchText = 51;
constexpr int kCutDirectionScroll = 7150, kCutDirectionButton = 715;
constexpr int kShaded = 700, kSeeThrough = 701, kLessOpaque = 7022, kMoreOpaque = 7023;
constexpr int kShadows = 703, kLighting = 704, kSnapPath = 735, kName = 738, kSnapTool = 740;
constexpr int kFadeIn = 800, kFadeOut = 801, kOnSegments = 802, kFadeColour = 510;
// The ids must stay consecutive: loops run from kTensionFirst through kTensionNone, and a tension
// of 1 to 10 is worked out as the id less 18004.
constexpr int kTensionFirst = 18005, kTensionLast = 18014, kTensionNone = 18015;
constexpr int kShowKeyPoints = 730, kShowElevations = 731, kShowTimes = 732, kShowNames = 733;

// Steps of 20 from 175 give 175, 195, 215, 235 and 255, so both limits are reached exactly when
// the value starts on one of them.
constexpr int16_t kOpacityLow = 175, kOpacityHigh = 255, kOpacityStep = 20;

// A button that flips one bit of the design's DisplayToggles3D. The undo text is passed through
// LookupUiText before it names the step.
struct HiddenButton {
  int id;
  int32_t bit;
  const char* undo;
};
// The bits are single powers of two, so the buttons don't disturb one another. 64 has no button
// here, and a click leaves it as it was.
constexpr HiddenButton kHidden[] = {
    {705, 1, "Render Doors"},          {706, 2, "Render Objects"},   {707, 4, "Render Plants"},
    {708, 8, "Render Roofs"},          {709, 16, "Render Textures"}, {710, 32, "Render Topography"},
    {711, 128, "Render Electrical"},   {712, 256, "Render Plumbing"}, {713, 512, "Render HVAC"},
};

const PanelToolTip kTips[] = {
    {15, "Segment Seconds"},
    {17, "Segment Cutaway Depth"},
    {50, "Vertical Viewing Angle"},
    {510, "Current Fade Color"},
    {700, "Render Segment Shaded"},
    {701, "Render Segment Lucidra"},
    {702, "Segment Opacity"},
    {714, "Segment Opacity"},
    {7022, "Decrease Segment Opacity"},
    {7023, "Increase Segment Opacity"},
    {703, "Segment Shadows"},
    {704, "Segment Lighting"},
    {705, "Show/Hide 3D Doors"},
    {706, "Show/Hide 3D Objects"},
    {707, "Show/Hide 3D Plants"},
    {708, "Show/Hide 3D Roofs"},
    {709, "Show/Hide 3D Textures"},
    {710, "Show/Hide 3D Topography"},
    {711, "Show/Hide 3D Electrical"},
    {712, "Show/Hide 3D Plumbing"},
    {713, "Show/Hide 3D HVAC"},
    {715, "Change Cutaway Direction"},
    {730, "Show/Hide KeyPoints"},
    {731, "Show/Hide Point Elevations"},
    {732, "Show/Hide Segment Times"},
    {733, "Show/Hide Path Name"},
    {735, "Reset Viewing Angle"},
    {736, "Increase Point Tension"},
    {737, "Decrease Point Tension"},
    {738, "Name Animation Path"},
    {740, "Snap Selected Views To Mouse"},
    {750, "Current Path Selections"},
    {751, "Current Segment Selections"},
    {752, "Current Point Selections"},
    {800, "Fade In On Selected Paths Start"},
    {801, "Fade Out At Selected Paths End"},
    {802, "Transition Lucidra-Textures and Optimizations"},
};

// The selected paths, in visiting order.
std::vector<ObjectRecord*> SelectedPaths() {
  // The list is built afresh on each call and holds borrowed pointers to the design's records;
  // don't keep it across an edit that may delete a path.
  std::vector<ObjectRecord*> out;
  for (ObjectRecord* path : AnimationPathsOfDesign())
    if (HasSelectedPart(path)) out.push_back(path);
  return out;
}

void SetNumber(HWND dialog, int id, int32_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", value);
  SetDlgItemText(dialog, id, text);
}

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// Loaded without LR_SHARED, so the caller owns the bitmap and has to delete it once no control
// shows it. LR_LOADMAP3DCOLORS maps the picture's greys to the system's 3D colours.
HBITMAP LoadPanelPicture(int id) {
  return static_cast<HBITMAP>(LoadImage(ProgramResources(), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

// A control's picture (BM_SETIMAGE of a button, STM_SETIMAGE of a static); the one it replaces
// is freed.
void GivePicture(HWND dialog, int id, int picture, UINT message = BM_SETIMAGE) {
  HBITMAP image = LoadPanelPicture(picture);
  // A picture that fails to load leaves the control with the one it already has.
  if (!image) return;
  if (HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
          SendDlgItemMessage(dialog, id, message, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image))))
    DeleteObject(old);
}

// The result is always above zero, so Refresh can divide by it. Until a positive range is known,
// 4800 stands in.
float CurrentCutawayRange() { return CutawayRange > 0.0f ? CutawayRange : 4800.0f; }

// The buttons that stand for a state show it: the render style, shadows, the hidden content and
// the plan's four display switches.
void ShowStates(HWND dialog) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  const DadarazaSettings& a = AnimatorSettings;
  // The plan draws the paths by these switches; they are kept with the animator's settings.
  PathDisplay.markers = a.showKeyPoints;
  PathDisplay.elevations = a.showPointElevations;
  PathDisplay.seconds = a.showSegmentTimes;
  PathDisplay.names = a.showPathNames;
  // The snap-view switch is the one picture button with two states.
  const bool snapping = ActiveToolId == kAnimToolSnapViews;
  // The tool can also be changed outside this panel, so the button follows ActiveToolId and not
  // its own last click.
  Check(dialog, kSnapTool, snapping);
  GivePicture(dialog, kSnapTool, snapping ? 840 : 740);
}

// RDW_UPDATENOW with RDW_ALLCHILDREN paints the children before this returns, which brings the
// owner-drawn ones to DrawItem at once. Whatever a picture depends on must already be stored when
// this is called.
void RedrawPanel(HWND dialog) {
  ShowStates(dialog);
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Asks for a redraw only while the 3D window exists and is visible, so scrolling costs no
// rendering otherwise.
void Redraw3DNow() {
  if (View3DWindow && IsWindowVisible(View3DWindow)) RequestViewRedraw();
}

// Each change the panel makes: the plan and the Video tab's totals follow, one undo step.
void Changed(HWND dialog, const char* undo) {
  if (DesignSettings* s = ActiveSettings()) s->modified = 1;
  RedrawPanel(dialog);
  // Callers store the setting and copy it to the key points before they come here, so the step is
  // pushed after the change. A null name pushes no step.
  if (undo) PushUndoStateForAddOns(LookupUiText(undo));
  InvalidatePlanView();
  if (ExportPanelWindow) SendMessage(ExportPanelWindow, kAnimCmdPanelRefresh, 0, 0);
}

// Lights the one button that matches the design's curve tension. With key points selected none is
// lit, as the design's value need not be theirs.
void ShowTension(HWND dialog) {
  const DesignSettings* s = ActiveSettings();
  for (int id = kTensionFirst; id <= kTensionNone; ++id) SendDlgItemMessage(dialog, id, BM_SETSTATE, 0, 0);
  if (!s || PanelSelection.anyKeyPointSelected) return;
  const int tension = s->curveTension;
  // Tension 1 lights 18005, tension 10 lights 18014 and 0 lights 18015. Any other value gives id 0
  // and lights nothing.
  const int id = tension == 0 ? kTensionNone : (tension >= 1 && tension <= 10 ? kTensionFirst - 1 + tension : 0);
  if (id) SendDlgItemMessage(dialog, id, BM_SETSTATE, 1, 0);
}

// Brings the whole panel in line with the selection. Loading comes first, because it rewrites the
// PathDefaults and design values that the lines after it show; the redraw comes last so that the
// owner-drawn buttons see the final state.
void Refresh(HWND dialog) {
  LoadPanelFromSelection();
  SetScrollPos(GetDlgItem(dialog, kSecondsScroll), SB_CTL, 61 - PathDefaults.segmentSeconds, TRUE);
  SetNumber(dialog, kSecondsText, PathDefaults.segmentSeconds);
  if (const DesignSettings* s = ActiveSettings())
    CutawayDepthPermille = std::clamp(static_cast<int32_t>(s->cutawayPosition / CurrentCutawayRange() * 1000.0f), 0, 999);
  // The bar runs from 1000 at depth 0 down to 1 at depth 999, so a deeper cut puts the thumb
  // higher.
  SetScrollPos(GetDlgItem(dialog, kCutScroll), SB_CTL, 1000 - CutawayDepthPermille, TRUE);
  SetNumber(dialog, kCutText, CutawayDepthPermille);
  SetScrollPos(GetDlgItem(dialog, kPitchScroll), SB_CTL, PathDefaults.viewPitch, TRUE);
  SetNumber(dialog, kPitchText, PathDefaults.viewPitch);
  Check(dialog, kFadeIn, PathDefaults.fadeIn);
  Check(dialog, kFadeOut, PathDefaults.fadeOut);
  Check(dialog, kOnSegments, PathDefaults.segmentTransitions);
  ShowTension(dialog);
  RedrawPanel(dialog);
}

void InitDialog(HWND dialog) {
  // Ranges are set before positions, because SetScrollPos holds a position to the range in force
  // at that moment.
  SetScrollRange(GetDlgItem(dialog, kSecondsScroll), SB_CTL, 1, 60, FALSE);
  SetScrollRange(GetDlgItem(dialog, kCutScroll), SB_CTL, 1, 1000, FALSE);
  SetScrollRange(GetDlgItem(dialog, kPitchScroll), SB_CTL, -30, 30, FALSE);
  // This bar is used only for its line and page codes. The direction itself is kept in the
  // design's cutawayMode, and OnScroll never reads this bar's position.
  SetScrollRange(GetDlgItem(dialog, kCutDirectionScroll), SB_CTL, 0, 4, FALSE);
  CutawayDepthPermille = 0;
  SetScrollPos(GetDlgItem(dialog, kSecondsScroll), SB_CTL, 61 - PathDefaults.segmentSeconds, TRUE);
  SetNumber(dialog, kSecondsText, PathDefaults.segmentSeconds);
  SetScrollPos(GetDlgItem(dialog, kCutScroll), SB_CTL, 1000, TRUE);
  SetNumber(dialog, kCutText, 0);
  SetScrollPos(GetDlgItem(dialog, kPitchScroll), SB_CTL, PathDefaults.viewPitch, TRUE);
  SetNumber(dialog, kPitchText, PathDefaults.viewPitch);
  Check(dialog, kFadeIn, PathDefaults.fadeIn);
  Check(dialog, kFadeOut, PathDefaults.fadeOut);
  Check(dialog, kOnSegments, PathDefaults.segmentTransitions);
  SetPanelToolTips(dialog, kTips, static_cast<int>(std::size(kTips)));
  GivePicture(dialog, kLighting, kLighting);
  GivePicture(dialog, kSnapPath, kSnapPath);
  GivePicture(dialog, kName, kName);
  GivePicture(dialog, kSnapTool, kSnapTool);
  GivePicture(dialog, 760, 760, STM_SETIMAGE);
  GivePicture(dialog, 761, 761, STM_SETIMAGE);
}

// The bar's new position from the scroll code: `up` is the step of codes 0 and 2, the thumb's
// position comes through `thumb`. False for the codes the bar ignores.
bool Scrolled(HWND bar, WPARAM wParam, int up, bool thumbToo, int* position) {
  // Codes not listed below, such as SB_ENDSCROLL at the end of a click, return false, so the
  // caller does not apply the same value a second time.
  const int code = LOWORD(wParam);
  int pos = GetScrollPos(bar, SB_CTL);
  // The system's "up" codes add the step given, so callers that pass -1 make a line up lower the
  // position. The thumb's position arrives as 16 unsigned bits and needs the signed cast: on the
  // pitch bar -5 would otherwise read as 65531.
  if (code == SB_LINEUP || code == SB_PAGEUP) pos += up;
  else if (code == SB_LINEDOWN || code == SB_PAGEDOWN) pos -= up;
  else if (thumbToo && (code == SB_THUMBPOSITION || code == SB_THUMBTRACK)) pos = static_cast<int16_t>(HIWORD(wParam));
  else return false;
  SetScrollPos(bar, SB_CTL, pos, TRUE);
  *position = GetScrollPos(bar, SB_CTL);  // read back: the bar's range holds the value
  return true;
}

// Stores the moved bar's value in the shared state, shows it as a number and then writes it into
// the selected key points. That order matters, since ApplySettingToSelectedKeyPoints takes its
// value from the shared state and not from an argument.
void OnScroll(HWND dialog, WPARAM wParam, HWND bar) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  const int id = GetDlgCtrlID(bar);
  int position = 0;
  if (id == kSecondsScroll) {
    // Position 61 - seconds: more seconds towards the top, so a line up is a position down.
    if (!Scrolled(bar, wParam, -1, true, &position)) return;
    // At position 46 the time is 61 - 46 = 15 seconds; a line up moves to 45 and gives 16.
    PathDefaults.segmentSeconds = static_cast<int16_t>(std::clamp(61 - position, 1, 60));
    SetNumber(dialog, kSecondsText, PathDefaults.segmentSeconds);
    ApplySettingToSelectedKeyPoints(kApplySegmentSeconds, 1);
    // No undo name: dragging the thumb sends a stream of messages, and each would otherwise push a
    // step of its own.
    Changed(dialog, nullptr);
  } else if (id == kCutScroll) {
    if (!Scrolled(bar, wParam, -1, true, &position)) return;
    CutawayDepthPermille = std::clamp(1000 - position, 0, 999);
    SetNumber(dialog, kCutText, CutawayDepthPermille);
    // The stored position is cut to a whole number. With a range of 4800 and a depth of 250 it is
    // 4800 * 250 / 1000 = 1200, which Refresh turns back into 250.
    s->cutawayPosition = std::trunc(CurrentCutawayRange() * static_cast<float>(CutawayDepthPermille) / 1000.0f);
    ApplySettingToSelectedKeyPoints(kApplyCutPosition, 0);
    Redraw3DNow();
  } else if (id == kCutDirectionScroll) {
    const int code = LOWORD(wParam);
    int direction = s->cutawayMode;
    if (code == SB_LINEUP || code == SB_PAGEUP) ++direction;
    else if (code == SB_LINEDOWN || code == SB_PAGEDOWN) --direction;
    else return;
    // The five directions form a ring: up from 4 gives 5 and wraps to 0, down from 0 gives -1 and
    // wraps to 4.
    s->cutawayMode = static_cast<int16_t>(direction > 4 ? 0 : (direction < 0 ? 4 : direction));
    ApplySettingToSelectedKeyPoints(kApplyCutDirection, 0);
    s->cutawayPosition = 0.0f;
    RedrawPanel(dialog);
    Redraw3DNow();
  } else if (id == kPitchScroll) {
    if (!Scrolled(bar, wParam, -1, true, &position)) return;
    PathDefaults.viewPitch = static_cast<int16_t>(std::clamp(position, -30, 30));
    SetNumber(dialog, kPitchText, PathDefaults.viewPitch);
    ApplySettingToSelectedKeyPoints(kApplyViewPitch, 0);
    // The walk camera counts tilt with the opposite sign: a panel pitch of 10 becomes -10 here.
    // LoadPanelFromSelection and kApplyCameraPitch negate it again on the way back.
    WalkCameraTilt = static_cast<float>(-PathDefaults.viewPitch);
    s->walkPitch = -PathDefaults.viewPitch;
    Redraw3DNow();
  }
}

void ChooseFadeColour(HWND dialog) {
  CHOOSECOLOR choice{};
  choice.lStructSize = 36;
  choice.hwndOwner = ActivePlanCanvas ? ActivePlanCanvas : TheProgram().frame;
  // The colour is kept as three 16-bit numbers, red, green and blue, and only the low byte of each
  // is used. It belongs to the animator's settings, so one colour serves all paths.
  const int16_t* c = AnimatorSettings.fadeColour;
  choice.rgbResult = RGB(c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF);
  choice.lpCustColors = CustomColors;  // the custom colours every colour dialog offers
  choice.Flags = CC_RGBINIT | CC_FULLOPEN;
  // Cancel returns here, before anything is stored.
  if (!ChooseColor(&choice)) return;
  AnimatorSettings.fadeColour[0] = GetRValue(choice.rgbResult);
  AnimatorSettings.fadeColour[1] = GetGValue(choice.rgbResult);
  AnimatorSettings.fadeColour[2] = GetBValue(choice.rgbResult);
  InvalidatePlanView();
  RedrawPanel(dialog);
}

// Sets the design's curve tension from a button id: 18005 gives 1, 18014 gives 10 and 18015 gives
// 0. OnCommand has already checked that a design is active and that the id is in range.
void Tension(HWND dialog, int id) {
  DesignSettings* s = ActiveSettings();
  for (int b = kTensionFirst; b <= kTensionNone; ++b) SendDlgItemMessage(dialog, b, BM_SETSTATE, 0, 0);
  if (!PanelSelection.anyKeyPointSelected) SendDlgItemMessage(dialog, id, BM_SETSTATE, 1, 0);
  s->curveTension = static_cast<int16_t>(id == kTensionNone ? 0 : id - (kTensionFirst - 1));
  // With key points selected, the new tension is put to use at once through the frame's smooth
  // command, which is why it is stored first. SendMessage waits until the command has run. With
  // none selected, the value is only remembered and its button stays lit.
  if (PanelSelection.anyKeyPointSelected) SendMessage(TheProgram().frame, WM_COMMAND, kCmdEditSmooth, 0);
}

// Handles a button by changing the shared state, copying it to the selection where the setting
// belongs to points or paths, and calling Changed. Ids the switch does not name fall through to
// the hidden-content table and then to the tension buttons, so a new case must not reuse one of
// those ids.
void OnCommand(HWND dialog, WPARAM wParam) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  const int id = LOWORD(wParam);
  const bool clicked = HIWORD(wParam) == BN_CLICKED;
  PathPanelDefaults& d = PathDefaults;
  switch (id) {
    case kShaded:
    case kSeeThrough:
      // Style 5 is shaded and 6 is see-through. Both PathDefaults and the design take it: key
      // points and pictures read the first, while the design holds its own copy along with the
      // seeThrough flag.
      d.renderStyle = id == kShaded ? 5 : 6;
      s->RenderStyle = d.renderStyle;
      s->seeThrough = id == kSeeThrough;
      ApplySettingToSelectedKeyPoints(kApplyRenderStyle, 1);
      Changed(dialog, id == kShaded ? "Shaded Render" : "Lucidra Render");
      return;
    case kLessOpaque:
    case kMoreOpaque:
      // The tests stop the steps at 175 and 255: from 195 one click gives 175, and the next
      // changes nothing.
      if (id == kLessOpaque && s->drawingOptions3D > kOpacityLow) s->drawingOptions3D -= kOpacityStep;
      if (id == kMoreOpaque && s->drawingOptions3D < kOpacityHigh) s->drawingOptions3D += kOpacityStep;
      ApplySettingToSelectedKeyPoints(kApplyOpacity, 0);
      Changed(dialog, id == kLessOpaque ? "Decrease Opacity" : "Increase Opacity");
      return;
    case kLighting:
      if (clicked && ShowLightingDialogForDadaraza(s)) {
        UpdateSunDirection();
        Redraw3DNow();
        Changed(dialog, "3D Lighting");
      }
      return;
    case kShadows:
      // Shadows are switched for the design alone; nothing is written into key points here.
      s->shadowPass = s->shadowPass ? 0 : 1;
      Changed(dialog, "Toggle Shadows");
      return;
    case kShowKeyPoints: case kShowElevations: case kShowTimes: case kShowNames: {
      DadarazaSettings& a = AnimatorSettings;
      uint8_t* value = id == kShowKeyPoints    ? &a.showKeyPoints
                       : id == kShowElevations ? &a.showPointElevations
                       : id == kShowTimes      ? &a.showSegmentTimes
                                               : &a.showPathNames;
      *value = *value ? 0 : 1;
      // The panel goes first because ShowStates copies the switch into PathDisplay, which the plan
      // draws by. The switches are display preferences, so no undo step is pushed and the design
      // is not marked as modified.
      RedrawPanel(dialog);
      InvalidatePlanView();
      return;
    }
    case kSnapPath:
      if (clicked) {
        SnapPathViews();
        InvalidatePlanView();
      }
      return;
    case kName:
      // Runs only with key points selected on a single path, since the name dialog names just the
      // first selected path.
      if (clicked && !PanelSelection.multiplePathsSelected && PanelSelection.anyKeyPointSelected)
        SendMessage(TheProgram().frame, WM_COMMAND, kAnimCmdPathName, 0);
      return;
    case kSnapTool:
      if (clicked) {
        // On: the snap-view tool with its cursor over the plan; off: back to the select tool.
        if (ActiveToolId == kAnimToolSnapViews) {
          ReturnToSelectToolForDadaraza(1);
        } else {
          ActiveToolId = kAnimToolSnapViews;
          SetToolCursorForDadaraza(kAnimToolSnapViews);
        }
        RedrawToolStripsForDadaraza();
      }
      RedrawPanel(dialog);
      return;
    case kFadeIn:
    case kFadeOut:
    case kOnSegments: {
      // The three flags belong to a path as a whole. kApplyPathFades writes all of them at once,
      // so flipping one on a mixed selection also gives every selected path the panel's other two.
      uint8_t* value = id == kFadeIn ? &d.fadeIn : (id == kFadeOut ? &d.fadeOut : &d.segmentTransitions);
      *value = *value ? 0 : 1;
      Check(dialog, id, *value);
      ApplySettingToSelectedKeyPoints(kApplyPathFades, 0);
      // Each box names its own step: "On Segments" is not a fade out.
      Changed(dialog, id == kFadeIn ? "Fade In Transition" : (id == kFadeOut ? "Fade Out Transition" : "Segment Transitions"));
      return;
    }
    case kFadeColour:
      if (clicked) ChooseFadeColour(dialog);
      return;
    default:
      break;
  }
  for (const HiddenButton& b : kHidden)
    if (b.id == id) {
      // Flips just this button's bit: toggles of 5 become 7 when button 706 with bit 2 is pressed.
      // The key points then take the whole mask, not the single bit, so differences between them
      // in other bits are lost.
      s->DisplayToggles3D ^= b.bit;
      ApplySettingToSelectedKeyPoints(kApplyHiddenContent, 1);
      Changed(dialog, b.undo);
      return;
    }
  if (clicked && id >= kTensionFirst && id <= kTensionNone) Tension(dialog, id);
}

// The picture an owner-drawn control shows for the state it stands for (0: none).
int PictureOf(int id, const DesignSettings& s) {
  const int16_t style = PathDefaults.renderStyle;
  const int16_t opacity = s.drawingOptions3D;
  const DadarazaSettings& a = AnimatorSettings;
  const PathPanelSelection& sel = PanelSelection;
  switch (id) {
    case kShaded: return style == 5 ? 700 : 800;
    case kSeeThrough: return style == 6 ? 701 : 801;
    case 702: return style == 6 ? 11025 : 11026;
    case 714:
      if (style != 6) return 11027;
      // Each opacity step has its own picture; 11023 serves 235 and any value that is not one of
      // the five steps.
      return opacity == 175 ? 11020 : opacity == 195 ? 11021 : opacity == 215 ? 11022 : opacity == 255 ? 11024 : 11023;
    // The arrow pictures 7024 and 7025 appear only in see-through style and short of the limit. At
    // 175 the left one falls back to 7022, while the right one still shows 7025.
    case kLessOpaque: return style == 6 && opacity != kOpacityLow ? 7024 : 7022;
    case kMoreOpaque: return style == 6 && opacity != kOpacityHigh ? 7025 : 7023;
    case kShadows: return s.shadowPass ? 803 : 703;
    // Directions 0 to 4 map to pictures 715 to 719. A mode outside that range gives no picture.
    case kCutDirectionButton: return s.cutawayMode >= 0 && s.cutawayMode <= 4 ? 715 + s.cutawayMode : 0;
    case kShowKeyPoints: return a.showKeyPoints ? id : id + 100;
    case kShowElevations: return a.showPointElevations ? id : id + 100;
    case kShowTimes: return a.showSegmentTimes ? id : id + 100;
    case kShowNames: return a.showPathNames ? id : id + 100;
    case 736: case 737: return id;
    case 750: return sel.multiplePathsSelected ? 850 : 750;
    case 751: return sel.multipleSegmentsSelected ? 851 : 751;
    case 752: return sel.multiplePointsSelected ? 852 : 752;
    case 753: return sel.anyKeyPointSelected ? 753 : 853;
    default: break;
  }
  // Here the +100 picture goes with a set bit, the reverse of the display switches above, where it
  // goes with a switch that is off.
  for (const HiddenButton& b : kHidden)
    if (b.id == id) return (s.DisplayToggles3D & b.bit) ? id + 100 : id;
  return 0;
}

// Each owner-drawn control is its picture at its top left on the panel's face; the fade colour's
// swatch is the colour itself.
INT_PTR DrawItem(const DRAWITEMSTRUCT* item) {
  // A change of focus alone alters nothing in the picture, so it is not painted again.
  if (!item || item->itemAction == ODA_FOCUS || !item->hDC || !item->hwndItem) return 1;
  const DesignSettings* s = ActiveSettings();
  if (!s) return 0;
  if (item->CtlID == static_cast<UINT>(kFadeColour)) {
    const int16_t* c = AnimatorSettings.fadeColour;
    HBRUSH brush = CreateSolidBrush(RGB(c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF));
    FillRect(item->hDC, &item->rcItem, brush);
    DeleteObject(brush);
    return 0;
  }
  // The face is painted first so that an earlier picture does not show through where the new one
  // is smaller or missing.
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  if (const int picture = PictureOf(static_cast<int>(item->CtlID), *s))
    DrawBitmapResourceAt(item->hDC, picture, item->rcItem.left, item->rcItem.top);
  return 0;
}

}  // namespace

// Runs the lighting dialog and returns true on its OK, even if no value changed. The old values
// are kept beforehand so that each can be compared afterwards.
bool ShowLightingDialogForDadaraza(DesignSettings* s) {
  if (!s) return false;
  const uint8_t sunlight = AnimatorSettings.panelSunlightOn;
  const float direction = s->SunLotAngle, angle = s->OverheadAngle;
  const int16_t brightness = s->SunlightBrightness;
  if (!ShowLightingDialog(s, &AnimatorSettings.panelSunlightOn)) return false;
  // Only what the dialog changed goes into the selected key points.
  if (AnimatorSettings.panelSunlightOn != sunlight) ApplySettingToSelectedKeyPoints(kApplySunlight, 0);
  // Selected points may differ in settings the user left alone. If only the brightness changed,
  // each point keeps its own sun direction and angle.
  if (s->SunLotAngle != direction) ApplySettingToSelectedKeyPoints(kApplySunDirection, 0);
  if (s->OverheadAngle != angle) ApplySettingToSelectedKeyPoints(kApplySunAngle, 0);
  if (s->SunlightBrightness != brightness) ApplySettingToSelectedKeyPoints(kApplySunBrightness, 0);
  return true;
}

// Copies one setting from the shared state into the selected key points, or into the selected
// paths for the fades. The value must be stored before the call. This neither marks the design as
// modified nor redraws anything; that is left to the caller.
void ApplySettingToSelectedKeyPoints(int16_t code, uint8_t table) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  for (ObjectRecord* path : SelectedPaths()) {
    // Tested before the table is looked at, so this code means the same with either table. It acts
    // on the whole path, whichever of its parts are selected.
    if (code == kApplyPathFades) {
      if (AnimationPathFields* f = EnsurePathFields(path)) {
        f->fadeIn = PathDefaults.fadeIn;
        f->fadeOut = PathDefaults.fadeOut;
        f->segmentTransitions = PathDefaults.segmentTransitions;
      }
      continue;
    }
    for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
      if (!p->selected) continue;
      KeyPointFields* k = EnsureKeyPointFields(p);
      if (!k) continue;
      // The table says which set of codes applies: hidden content, render style and segment
      // seconds count only with a nonzero table, those in the switch only with zero. A code passed
      // with the wrong table is never matched against its own set.
      if (table) {
        if (code == kApplyHiddenContent) k->hiddenContent = s->DisplayToggles3D;
        else if (code == kApplyRenderStyle) k->renderStyle = PathDefaults.renderStyle;
        else if (code == kApplySegmentSeconds) k->segmentSeconds = PathDefaults.segmentSeconds;
        continue;
      }
      switch (code) {
        case kApplyViewPitch: k->viewPitch = PathDefaults.viewPitch; break;
        case kApplySunlight: k->sunlightOn = AnimatorSettings.panelSunlightOn; break;
        case kApplyCutDirection: k->cutDirection = s->cutawayMode; break;
        case kApplyCutPosition: k->cutPosition = s->cutawayPosition; break;
        case kApplyOpacity: k->seeThroughOpacity = s->drawingOptions3D; break;
        // Takes the pitch from the walk camera instead of the panel. The cast drops the fraction,
        // so a tilt of 7.8 is stored as -7.
        case kApplyCameraPitch: k->viewPitch = static_cast<int16_t>(-WalkCameraTilt); break;
        case kApplySunDirection: k->sunDirection = s->SunLotAngle; break;
        case kApplySunAngle: k->sunAngle = s->OverheadAngle; break;
        case kApplySunBrightness: k->sunBrightness = s->SunlightBrightness; break;
        default: break;
      }
    }
  }
}

// Fills the shared state from the selection and counts what is selected. With several points or
// paths selected each overwrites the one before, so the panel shows the values of the last one
// visited that has fields.
void LoadPanelFromSelection() {
  DesignSettings* s = ActiveSettings();
  // Cleared before the check for a design, so that no flags from an earlier selection remain when
  // none is active.
  PanelSelection = PathPanelSelection{};
  if (!s) return;
  int paths = 0, points = 0, pairs = 0;
  PathPanelDefaults& d = PathDefaults;
  for (ObjectRecord* path : SelectedPaths()) {
    ++paths;
    if (const AnimationPathFields* f = PathFieldsOf(path)) {
      d.fadeIn = f->fadeIn ? 1 : 0;
      d.fadeOut = f->fadeOut ? 1 : 0;
      d.segmentTransitions = f->segmentTransitions ? 1 : 0;
    }
    for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
      if (!p->selected) continue;
      ++points;
      // A segment counts when both its ends are selected. Three selected points in a row make two
      // pairs, hence several segments; three points with gaps between them make none.
      if (p->next && p->next->selected) ++pairs;
      const KeyPointFields* k = KeyPointFieldsOf(p);
      if (!k) continue;
      // Clamped to the bar's range for display only; the point keeps its stored value until a
      // setting is applied to it.
      d.viewPitch = static_cast<int16_t>(std::clamp<int>(k->viewPitch, -30, 30));
      AnimatorSettings.panelSunlightOn = k->sunlightOn;
      // Loading also changes the design: its current settings take on the look of the point, so
      // later edits start from there.
      CopyKeyPointLook(k, s);
      d.renderStyle = k->renderStyle;
      d.segmentSeconds = static_cast<int16_t>(std::clamp<int>(k->segmentSeconds, 1, 60));
    }
  }
  PanelSelection.multiplePathsSelected = paths > 1;
  PanelSelection.multipleSegmentsSelected = pairs > 1;
  PanelSelection.multiplePointsSelected = points > 1;
  PanelSelection.anyKeyPointSelected = points > 0;
  // With no point selected the panel shows the walk camera's own pitch, within the bar's limits: a
  // tilt of -40 is shown as 30.
  if (!points) d.viewPitch = static_cast<int16_t>(std::clamp<int>(static_cast<int>(-WalkCameraTilt), -30, 30));
}

// Handles start-up and owner drawing itself and leaves the other messages to the shared side panel
// dispatcher, which is given the three handlers. Painting can be asked for while no design is
// active, and is then skipped.
INT_PTR PathPanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    InitDialog(dialog);
    return TRUE;
  }
  if (message == WM_DRAWITEM)
    return ActiveSettings() ? DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) : 0;
  static const SidePanelHandlers handlers{OnCommand, OnScroll, Refresh};
  return DispatchSidePanelMessage(dialog, message, wParam, lParam, handlers);
}
