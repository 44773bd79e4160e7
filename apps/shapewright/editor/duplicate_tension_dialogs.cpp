/*
 * Fills two modal dialogs from the active design's settings, stores what was typed and then has
 * the frame run the matching operation. Each dialog hands a Fill and a Take function to
 * ModelValueDialog as callbacks; the tension dialog deals with its spin bar and Straighten button
 * before that. The frame command is sent only after the box has closed, so the operation finds the
 * new values already in the settings.
 */
#include "apps/shapewright/editor/duplicate_tension_dialogs.h"

#include <cstdlib>

#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "apps/shapewright/model/model_records.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

constexpr int kDuplicateDialog = 1000, kCurveTensionDialog = 1050;
constexpr int kHorizontalField = 8, kVerticalField = 9, kRepetitionsField = 11;
constexpr int kTensionField = 6, kTensionSpin = 7, kStraighten = 10;
constexpr int kLeastTension = 1, kGreatestTension = 50;

// Text that does not start with a number reads as 0 and anything after the digits is dropped:
// "12x" gives 12, an empty field 0. Both callers that check a range start it at 1, so such text
// falls outside it.
long WholeNumberOf(HWND d, int field) {
  char text[32] = {};
  GetDlgItemText(d, field, text, sizeof text);
  return std::strtol(text, nullptr, 10);
}

void FillDuplicate(HWND d, ModelSettings* s) {
  SetDialogIntegerForModeller(d, kRepetitionsField, s->I16(ModelField::kDuplicateCount), false);
  // The vertical offset is kept negated (the design's y grows downwards); the user sees it
  // growing upwards.
  WriteDialogLength(d, kVerticalField, -s->F(ModelField::kDuplicateOffset + 4), s);
  WriteDialogLength(d, kHorizontalField, s->F(ModelField::kDuplicateOffset), s);
}

bool TakeDuplicate(HWND d, ModelSettings* s) {
  const long copies = WholeNumberOf(d, kRepetitionsField);
  // Checked before the first Set, so a refusal leaves the offsets and the count as they were. The
  // upper limit also keeps the int16_t cast below from changing the number.
  if (copies < 1 || copies > kMostDuplicateCopies) {
    RefuseModelField(d, kRepetitionsField, "Please re-enter the number of Repetitions (value must be between 1 and 1000).");
    return false;
  }
  s->Set<float>(ModelField::kDuplicateOffset, ReadModelLengthField(d, kHorizontalField));
  s->Set<float>(ModelField::kDuplicateOffset + 4, -ReadModelLengthField(d, kVerticalField));
  s->Set<int16_t>(ModelField::kDuplicateCount, static_cast<int16_t>(copies));
  return true;
}

INT_PTR CALLBACK DuplicateProc(HWND d, UINT m, WPARAM w, LPARAM) {
  return ModelValueDialog(d, m, w, FillDuplicate, TakeDuplicate);
}

void FillTension(HWND d, ModelSettings* s) { SetDialogIntegerForModeller(d, kTensionField, s->I16(ModelField::kCurveTension), true); }

// A tension outside 1 to 50 keeps the one the design had: Smooth still runs with it.
bool TakeTension(HWND d, ModelSettings* s) {
  const long tension = WholeNumberOf(d, kTensionField);
  if (tension >= kLeastTension && tension <= kGreatestTension)
    s->Set<int16_t>(ModelField::kCurveTension, static_cast<int16_t>(tension));
  return true;
}

// The spin bar steps the typed number round the range: past 50 it comes back to 1, below 1 to 50.
void StepTension(HWND d, int step) {
  long t = WholeNumberOf(d, kTensionField);
  // A number outside the range enters it at the end the arrow leads to: up from 0 or 51 gives 1,
  // down from either gives 50.
  if (step > 0) t = (t >= kGreatestTension || t <= 0) ? kLeastTension : t + 1;
  else t = (t < 2 || t > kGreatestTension) ? kGreatestTension : t - 1;
  SetDialogIntegerForModeller(d, kTensionField, static_cast<int32_t>(t), true);
}

// Ends: 1 OK (smooth), 2 Straighten (unsmooth), 0 Cancel.
INT_PTR CALLBACK TensionProc(HWND d, UINT m, WPARAM w, LPARAM) {
  if (!ActiveModelSettings()) return FALSE;
  if (m == WM_VSCROLL) {
    if (LOWORD(w) == SB_LINEUP) StepTension(d, 1);
    else if (LOWORD(w) == SB_LINEDOWN) StepTension(d, -1);
    return TRUE;
  }
  // Closes without TakeTension, so a number typed before Straighten is not stored.
  if (m == WM_COMMAND && LOWORD(w) == kStraighten) {
    EndDialog(d, 2);
    return TRUE;
  }
  return ModelValueDialog(d, m, w, FillTension, TakeTension);
}

}  // namespace

bool ShowDuplicatePropertiesDialog(ModelSettings* settings) {
  // The pointer is only compared here, not passed to the dialog, so it has to be the active
  // design's.
  if (!settings || settings != ActiveModelSettings() || !RunModelDialog(kDuplicateDialog, DuplicateProc)) return false;
  SendMessage(TheProgram().frame, WM_COMMAND, kModelCmdDuplicateObject, 0);
  return true;
}

bool ShowCurveTensionDialog(ModelSettings* settings) {
  if (!settings || settings != ActiveModelSettings() || !ActiveModel) return false;
  const INT_PTR end = DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kCurveTensionDialog), TheProgram().frame,
                                     TensionProc, 0);
  // DialogBoxParam returns 0 or -1 when the box cannot be made, which ends here like Cancel.
  if (end != 1 && end != 2) return false;
  SendMessage(TheProgram().frame, WM_COMMAND, end == 1 ? kModelCmdSmooth : kModelCmdUnsmooth, 0);
  return true;
}
