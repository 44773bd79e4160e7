/*
 * Passes calls from the editor's lower layers to function pointers that the shell installs in one
 * shared ShellRequests record. Each wrapper looks its pointer up at the moment of the call, so an
 * answer can be installed or replaced at any time. Key presses and point snapping do work of their
 * own besides the hand-over.
 */
#include "services/shell_requests.h"
#include "core/program/profile/frame.h"

#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"
#include "services/frame_panes.h"

int32_t CurrentToolGroup = 1;
int32_t CurrentPlanTab = 1;
uint8_t SegmentIndicatorOn = 0;
PlanKeyDownCall LastPlanKeyDown;

// The record is built at the first call, so code that runs during static initialisation can
// already install its answers.
ShellRequests& TheShellRequests() {
  static ShellRequests requests;
  return requests;
}

void SwitchToolGroup(int32_t oldGroup, int32_t newGroup) {
  if (TheShellRequests().switchToolGroup) TheShellRequests().switchToolGroup(oldGroup, newGroup);
}

void RedrawStyleToolPane(int32_t enable) {
  if (TheShellRequests().redrawStyleToolPane) TheShellRequests().redrawStyleToolPane(enable);
}

void ShowElevationState(const ElevationPaneState* state) {
  if (TheShellRequests().showElevationState) TheShellRequests().showElevationState(state);
}

void RefreshElevationPane(DesignSettings* settings, LayerRecord* firstFloor, bool merge) {
  if (TheShellRequests().refreshElevationPane) TheShellRequests().refreshElevationPane(settings, firstFloor, merge);
}

void RedrawCornerButtons() {
  if (TheShellRequests().redrawCornerButtons) TheShellRequests().redrawCornerButtons();
}

// The profile is asked first: in a program without the indicator even an installed answer is not
// called.
void UpdateSegmentIndicator() {
  if (!CurrentFrameProfile().segmentIndicator) return;
  if (TheShellRequests().updateSegmentIndicator) TheShellRequests().updateSegmentIndicator();
}

bool LaunchToolpod(const ToolpodRecord* record) {
  return TheShellRequests().launchToolpod && TheShellRequests().launchToolpod(record);
}

// Pending redraws are flushed before the key can change the design. The call is noted before the
// answer runs, so the answer can read it in LastPlanKeyDown, and presses are counted even when no
// shell answers.
void HandlePlanKeyDown(WPARAM wParam, LPARAM lParam) {
  FlushPendingRedraws();
  ++LastPlanKeyDown.count;
  LastPlanKeyDown.wParam = wParam;
  LastPlanKeyDown.lParam = lParam;
  if (TheShellRequests().handlePlanKeyDown) TheShellRequests().handlePlanKeyDown(wParam, lParam);
}

void ShowReadoutText(const char* text) {
  if (TheShellRequests().showReadoutStripText) TheShellRequests().showReadoutStripText(text);
}

void ClearReadoutText() {
  if (TheShellRequests().clearReadoutStrip) TheShellRequests().clearReadoutStrip();
}

void PlaceMdiClientArea() {
  if (TheShellRequests().placeMdiClient) TheShellRequests().placeMdiClient();
}

void RefreshPropertiesForSelection() {
  if (TheShellRequests().updatePropertiesPane) TheShellRequests().updatePropertiesPane();
}

void SnapCanvasPoint(LONG x, LONG y, float* p) {
  if (!p) return;
  // The shell's answer replaces the whole conversion below; the two are never combined.
  if (TheShellRequests().snapCanvasPoint) return TheShellRequests().snapCanvasPoint(x, y, p);
  float px = static_cast<float>(x), py = static_cast<float>(y), pz = 0.0f;
  const ViewTransformState& v = ViewTransform;
  // Undoes the view's tilt, rotation and origin in place, starting from depth 0. Scaling to design
  // units comes last, on the turned coordinates.
  ViewToWorld(&px, &py, &pz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1], v.origin[2]);
  p[0] = ScaleFromScreen(px), p[1] = ScaleFromScreen(py), p[2] = ScaleFromScreen(pz);
}
