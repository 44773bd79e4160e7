#include "apps/carcassa/editor/cabinet_panes.h"

#include <iterator>

#include "apps/carcassa/model/carcassa_profile.h"
#include "core/program/command_ids.h"
#include "core/program/profile/plan.h"
#include "core/records/design.h"
#include "core/records/saved_views.h"
#include "core/program/tool_ids.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "services/input_polling.h"
#include "services/status_readouts.h"
#include "shell/readout_strip.h"
#include "window3d/vivascope_frame.h"

int32_t CabinetFieldOfViewPreset = kCmd3DFieldOfView3;

namespace {

// The strip sits lower than the editor's: its buttons end two pixels above the client's bottom,
// and the compass's top sends the view from the back of the lot, its bottom from the front. The
// hover texts are the editor's.
const VivascopeStripRow kCabinetStrip[] = {
    {StripButton::kSlower, true, 4, 15, -12, -2, 0, nullptr},
    {StripButton::kFaster, true, 48, 59, -12, -2, 0, nullptr},
    {StripButton::kNarrower, true, 77, 88, -12, -2, 0, nullptr},
    {StripButton::kWider, true, 121, 132, -12, -2, 0, nullptr},
    {StripButton::kFromLeft, true, 148, 156, -15, -7, kCmd3DLotLeft, nullptr},
    {StripButton::kFromRight, true, 164, 172, -15, -7, kCmd3DLotRight, nullptr},
    {StripButton::kFromTop, true, 156, 164, -21, -13, kCmd3DLotBack, nullptr},
    {StripButton::kFromBottom, true, 156, 164, -9, -1, kCmd3DLotFront, nullptr},
    {StripButton::kMoreTransparent, true, 189, 200, -12, -2, 0, nullptr},
    {StripButton::kLessTransparent, true, 233, 244, -12, -2, 0, nullptr},
};

// The groups along the top: the walk-through and fly-around buttons, the rendering style and
// final render, the lighting, the new cabinet, and the snap buttons (no snap, the eight object
// snaps, then 509 and 510).
const VivascopeToolGroup kCabinetGroups[] = {
    {3, kToolWalkAnimated, 4, 0, 0, 142, 28, 2},
    {31, kToolView3dRenderingStyle, 2, 146, 0, 76, 28, 1},
    {32, kToolView3dLighting, 1, 226, 0, 43, 28, 4},
    {34, kToolView3dComponents, 1, 273, 0, 44, 28, 5},
    {4, kToolSnapNone, 11, 321, 0, 11 * 22 + 1, 28, 7},
};

// The render window is made at 15, 28 over the rest of the client and framed; its layout then
// gives it the width right of the cut-away slider and the height less the strip's band. The
// slider runs beside it, from under the groups down to the strip.
const VivascopeLayout kCabinetLayout = {
    kCabinetStrip, std::size(kCabinetStrip), 21, 20, 21, 23, 24, -1, true,
    kCabinetGroups, std::size(kCabinetGroups), 15, 0, true, true,
    true, 28, 23};

// The tools a return to the select tool keeps unless forced: the edit and drawing tools.
const PlanProfile::ToolRange kKeptTools[] = {
    {200, 203},   {205, 205},   {209, 213},   {400, 403},   {406, 406},   {7050, 7053}, {7056, 7057},
    {7066, 7066}, {7100, 7115}, {7200, 7204}, {7209, 7210}, {7400, 7403}, {7407, 7407}, {7505, 7506},
    {7615, 7616}, {7700, 7707}};

}  // namespace

const VivascopeLayout& CabinetVivascopeLayout() { return kCabinetLayout; }

const PlanProfile::ToolRange* CabinetKeptTools(size_t* count) {
  *count = std::size(kKeptTools);
  return kKeptTools;
}

LRESULT VivascopeWindowProcForCabinet(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return VivascopeFrameWindowProc(window, message, wParam, lParam);
}

LRESULT MainWindowProcForCabinet(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return MainWindowProc(window, message, wParam, lParam);
}

LRESULT ReadoutStripWindowProcForCabinet(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return MiscWindowProc(window, message, wParam, lParam);
}

int ResetPlanToolToSelect(uint8_t flag) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return RevertToSelectTool(flag) ? 1 : 0;
}

int AnyMouseButtonDownForCabinet() { return PollMouseButtons(MouseButtonPoll::kLeftMarked); }

bool RenderCancelPressForCabinet() {
  // Asked before every pixel of the light passes: the buttons as last pulled, pulled again only
  // when due, so that asking costs next to nothing; a click pressed and let go within one pull
  // counts too (the render's start forgot the presses before it).
  if ((PeekMouseButtonsOrPresses(MouseButtonPoll::kLeftMarked) & 0xFF) == 0) return false;
  // The press is spent on stopping the render: left waiting, it went on to the view as a click
  // and its redraw took away the passes the render had finished.
  MSG m;
  while (PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_REMOVE)) {
  }
  return true;
}

void ShowDimensionsInStatusBarForCabinet(float width, float depth, float height) {
  // Carcassa's callers pass lengths of the design (the selection's extents converted from plan
  // points): no plan zoom enters, as in the editor's readout.
  ShowDimensionsReadout(SizeReadoutPlace::kReadoutStrip, width, depth, height);
}

void GetStatusBarTextRectForCabinet(HWND window, RECT* rect) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  GetReadoutTextRect(window, rect);
}

SavedView* CreateSavedViewForCabinet() {
  ScopedProgramProfile cabinet(CarcassaProfile());
  if (!ActiveDesign || !ActiveDesign->settings) return nullptr;
  return CreateSavedView(&ActiveDesign->savedViews, ActiveDesign->settings);
}
