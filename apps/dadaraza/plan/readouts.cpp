/*
 * Shows the status readouts and the floor strip as the animator does, by running the shared
 * routines while an AsAnimator object is alive. PutDadarazaReadoutSwitches ties this to the
 * engine: it stores the strip's press and paint handlers in a profile, through which they can then
 * be called.
 */
#include "apps/dadaraza/plan/readouts.h"

#include "apps/dadaraza/core/dadaraza_program.h"
#include "core/program_profile.h"
#include "services/status_bar.h"
#include "services/status_readouts.h"
#include "shell/readout_strip.h"

namespace {
constexpr int kAnimatorReadoutTextLeft = 40;
}  // namespace

// The unnamed last parameter is unused but keeps the signature that readoutStripPress takes.
void ShowFloorMenuFromStrip(HWND strip, int x, int) {
  AsAnimator animator;
  ShowFloorMenuFromFloorCell(strip, x);
}

void PaintReadoutStripForDadaraza(HWND strip) {
  AsAnimator animator;
  PaintFloorCellStrip(strip);
}

void GetStatusBarTextRect(HWND strip, RECT* rect) {
  AsAnimator animator;
  GetReadoutTextRect(strip, rect);
}

int ShowStatusHelpForAddOns(int32_t id) {
  AsAnimator animator;
  ShowStatusHelp(id);
  // Read after the call above, so it gives the state which that call left.
  return StatusHelpShown;
}

void ShowLengthInStatusBarForAddOns(float length) {
  AsAnimator animator;
  ShowLengthInStatusBar(length);
}

void ShowAngleInStatusBarForAddOns(float angle) {
  AsAnimator animator;
  ShowAngleInStatusBar(angle);
}

void ShowViewDistanceInStatusBarForAddOns(float distance) {
  AsAnimator animator;
  ShowViewDistanceInStatusBar(distance);
}

int ShowDimensionsInStatusBarForAddOns(float width, float depth, float height) {
  AsAnimator animator;
  ShowDimensionsInStatusBar(width, depth, height);
  // The result is a constant and says nothing about what was shown.
  return 1;
}

void ShowAreaInStatusBarForAddOns(float width, float depth) {
  AsAnimator animator;
  ShowAreaInStatusBar(width, depth);
}

// Changes just these four members of the profile it is given and opens no scope, as it fills in a
// profile rather than running under one.
void PutDadarazaReadoutSwitches(ProgramProfile& p) {
  p.readoutTextLeft = kAnimatorReadoutTextLeft;
  p.readoutStripPress = ShowFloorMenuFromStrip;
  p.readoutStripPaint = PaintReadoutStripForDadaraza;
  p.readoutsInStrip = true;
}
