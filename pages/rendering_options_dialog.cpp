/*
 * Runs a modal dialog with four sliders for curve quality. One table ties the sliders to settings
 * fields; initialisation copies the fields to the sliders, and OK copies them back and asks for a
 * new 3D rendering.
 */
#include "pages/rendering_options_dialog.h"

#include <algorithm>

#include "core/records/design.h"
#include "core/records/settings_block.h"
#include "pages/modal_dialogs.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/view3d_window.h"
#include "view3d/render_items.h"

namespace {

constexpr int kLowest = 2, kHighest = kHighestCurveQuality;

struct Slider {
  int id;
  int32_t DesignSettings::*field;
};
// Pairs a control id with a pointer to a settings member, so loading and storing loop over the
// same table and a new slider needs just a row here.
constexpr Slider kSliders[] = {{100, &DesignSettings::WindowDoorQuality},
                               {200, &DesignSettings::roofCutoutQuality},
                               {300, &DesignSettings::BaseTrimQuality},
                               {500, &DesignSettings::ShapewrightObjectQuality}};

// Stores what the sliders show, so a field that was 0 becomes 2 on OK even if its slider was never
// moved.
bool Accept(HWND dialog) {
  DesignSettings* s = ActiveSettings();
  for (const Slider& slider : kSliders)
    s->*slider.field = int32_t(SendDlgItemMessage(dialog, slider.id, TBM_GETPOS, 0, 0));
  RenderNeededFlag = true;
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  return true;
}

}  // namespace

INT_PTR CALLBACK RenderingOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = ActiveSettings();
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      for (const Slider& slider : kSliders) {
        // The range goes first because a trackbar limits a new position to its current range.
        SendDlgItemMessage(dialog, slider.id, TBM_SETRANGE, TRUE, MAKELONG(kLowest, kHighest));
        // A value outside the range (an old file's 0) shows the slider at its end.
        const int32_t v = std::clamp<int32_t>(s->*slider.field, kLowest, kHighest);
        SendDlgItemMessage(dialog, slider.id, TBM_SETPOS, TRUE, v);
      }
      return TRUE;
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), Accept) ? TRUE : FALSE;
    default: return FALSE;
  }
}

bool ShowRenderingOptionsDialog() {
  if (!ActiveDesign || !ActiveSettings()) return false;
  return RunProgramDialog(kRenderingOptionsDialogId, RenderingOptionsDialogProc) == 1;
}
