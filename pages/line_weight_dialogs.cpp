/*
 * Runs two modal spin dialogs and carries out what their OK means. Run publishes the settings in
 * DialogSettings for as long as a dialog is open, and the procedures ignore messages without it.
 * Both hand their messages to SpinValueDialogProc with a start value, a step function and an
 * accept function. Smooth lends its tension to the settings for one frame command, while Line
 * Weight keeps its value there.
 */
#include "pages/line_weight_dialogs.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "plan/plan_canvas.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/frame_command_table.h"
#include "services/shell_requests.h"

#include <algorithm>

int16_t SmoothTension = 8;

namespace {

// The settings the open dialog works on (the dialogs are modal: one at a time).
DesignSettings* DialogSettings = nullptr;

INT_PTR Run(int id, DLGPROC proc, DesignSettings* settings) {
  if (!settings) return 0;
  DialogSettings = settings;
  INT_PTR result = RunProgramDialog(id, proc);
  DialogSettings = nullptr;
  return result;
}

// OK of Smooth: the frame smooths the selection at once with the entered tension (0 to 10),
// which is remembered; the settings keep their own.
bool AcceptTension(HWND dialog) {
  DesignSettings* s = DialogSettings;
  // Out of range input is clamped without a message: -4 is used as 0 and 25 as 10.
  const int16_t t = static_cast<int16_t>(std::clamp<int32_t>(GetDialogInteger(dialog, kSpinValue), 0, 10));
  const int16_t kept = s->curveTension;
  s->curveTension = t;
  EndDialog(dialog, 1);
  // The command has to be finished when this returns, because the settings' own tension is put
  // back just below; a posted command would find the old value.
  if (TheProgram().frame) SendFrameCommand(TheProgram().frame, kCmdEditSmooth);
  SmoothTension = t;
  s->curveTension = kept;
  return true;
}

// OK of Line Weight: a weight outside 1 to 20 is corrected in the edit and the dialog stays open.
bool AcceptWeight(HWND dialog) {
  DesignSettings* s = DialogSettings;
  const int32_t w = GetDialogInteger(dialog, kSpinValue);
  if (w >= 21 || w <= 0) {
    SetDialogInteger(dialog, kSpinValue, w >= 21 ? 20 : 1, 1);
    return false;
  }
  s->lineWidth = static_cast<int16_t>(w);
  // The dialog opens with this field, so the accepted weight is shown next time.
  s->gridOptionValue = static_cast<int16_t>(w);
  return true;
}

}  // namespace

int32_t NextSmoothTension(int32_t v, bool up) {
  // A value outside the range also goes to an end: 25 steps up to 0 and down to 10.
  if (up) return v > 9 || v < 0 ? 0 : v + 1;
  return v < 1 || v > 10 ? 10 : v - 1;
}

int32_t NextLineWeight(int32_t v, bool up) {
  if (up) return v > 19 || v < 1 ? 1 : v + 1;
  return v < 2 || v > 20 ? 20 : v - 1;
}

INT_PTR CALLBACK SmoothDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!DialogSettings) return FALSE;
  return SpinValueDialogProc(dialog, message, wParam, kSpinValue, SmoothTension, NextSmoothTension, AcceptTension);
}

INT_PTR CALLBACK LineWeightDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!DialogSettings) return FALSE;
  return SpinValueDialogProc(dialog, message, wParam, kSpinValue, DialogSettings->gridOptionValue, NextLineWeight,
                            AcceptWeight);
}

bool ShowSmoothDialog(DesignSettings* settings) { return Run(kSmoothDialogId, SmoothDialogProc, settings) == 1; }

bool ShowLineWeightDialog(DesignSettings* settings) {
  return Run(kLineWeightDialogId, LineWeightDialogProc, settings) == 1;
}

bool ApplyCustomLineWeight(DesignSettings* s) {
  // After OK, s->lineWidth already holds the new weight used below. Cancel returns here, so it
  // changes no drawing and adds no undo step.
  if (!s || !ActiveDesign || !ShowLineWeightDialog(s)) return false;
  ApplyOperationToLayers(ActiveDesign->firstFloor, true, kCmdDesignLineWeight, nullptr);
  InvalidatePlanView();
  s->defaultProperties.lineWidth = s->lineWidth;
  s->defaultProperties.lineWidthSame = 1;
  s->gridOptionValue = s->lineWidth;
  RedrawStyleToolPane(1);
  PushUndoState(LookupUiText("Line Weight"));
  return true;
}
