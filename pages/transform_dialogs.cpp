#include "pages/transform_dialogs.h"

#include <cstdio>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr const char* kMoveBeyondPlanText =
    "Please re-enter the move: it would take the selection beyond the edge of the plan, %s from its origin.";

// The angle unit of the open rotate dialog: true for radians.
bool RotateInRadians = false;

DesignRecord* OpenDesign() {
  DesignRecord* d = ActiveDesign;
  return d && d->settings && d->firstFloor ? d : nullptr;
}

INT_PTR Run(int id, DLGPROC proc) { return OpenDesign() ? RunProgramDialog(id, proc) : 0; }

// Which form of the open move or rotate dialog runs: the selection's or the whole plan's.
bool EntirePlan = false;

void OpenMove(HWND dialog) {
  CheckRadioButton(dialog, kMoveCartesian, kMovePolar, kMoveCartesian);
  SetDialogLength(dialog, kMoveFirstValue, 0.0f, 1);
  SetDialogLength(dialog, kMoveSecondValue, 0.0f, 0);
}

void SwitchMoveSystem(HWND dialog, int clicked) {
  CheckRadioButton(dialog, kMoveCartesian, kMovePolar, clicked);
  if (clicked == kMoveCartesian) {
    SetDlgItemText(dialog, kMoveFirstLabel, LookupUiText("X Axis"));
    SetDlgItemText(dialog, kMoveSecondLabel, LookupUiText("Y Axis"));
    SetDialogLength(dialog, kMoveFirstValue, 0.0f, 0);
  } else {
    SetDlgItemText(dialog, kMoveFirstLabel, LookupUiText("Angle"));
    SetDlgItemText(dialog, kMoveSecondLabel, LookupUiText("Distance"));
    SetDialogAngle(dialog, kMoveFirstValue, 0.0f, 0, false);
  }
  SetDialogLength(dialog, kMoveSecondValue, 0.0f, 0);
}

// The move the fields stand for, in plan points: a positive Y (or an angle of 90 degrees) moves
// up on the screen, where z grows downwards. False (the field refused) when a field holds no
// length.
bool ReadMove(HWND dialog, const DesignSettings* s, TransformParams* t) {
  *t = TransformParams{};
  const bool cartesian = IsDlgButtonChecked(dialog, kMoveCartesian) == BST_CHECKED;
  float first = 0.0f, second = 0.0f;
  if (cartesian && !ReadLengthField(dialog, kMoveFirstValue, &first)) return false;
  if (!ReadLengthField(dialog, kMoveSecondValue, &second)) return false;
  if (cartesian) {
    t->offset[0] = DesignToPlanPoints(GetDialogLength(dialog, kMoveFirstValue), s, 0);
    t->offset[2] = -1.0f * DesignToPlanPoints(GetDialogLength(dialog, kMoveSecondValue), s, 0);
  } else {
    const float angle = GetDialogAngle(dialog, kMoveFirstValue, false);
    const float distance = DesignToPlanPoints(GetDialogLength(dialog, kMoveSecondValue), s, 0);
    OffsetByPolar(static_cast<float>(angle * kRadiansPerDegree), distance, &t->offset[0], &t->offset[2]);
  }
  return true;
}

// The plan reaches kExtentUnset plan points from its origin each way: what moves must stay
// inside, or its extents could no longer be told from no extents and the plan would frame
// nothing. The field refused is the one that moves it out (the distance in polar form).
bool MoveStaysInPlan(HWND dialog, LayerRecord* first, const DesignSettings* s, const TransformParams& t) {
  float box[6] = {kExtentUnset, kExtentUnset, kExtentUnset, -kExtentUnset, -kExtentUnset, -kExtentUnset};
  AccumulateLevelExtents(first, !EntirePlan, box, true);
  if (box[4] < box[1]) box[1] = box[4] = box[2] = box[5] = 0.0f;
  char reach[kFormatBufferSize], text[256];
  FormatLengthFor(ConvertDesignUnitsToInches(PlanPointsToDesign(kExtentUnset, s, 0), s), reach, s);
  std::snprintf(text, sizeof text, LookupUiText(kMoveBeyondPlanText), reach);
  const bool polar = IsDlgButtonChecked(dialog, kMoveCartesian) != BST_CHECKED;
  const double limit = kExtentUnset;
  return FieldValueInRange(dialog, polar ? kMoveSecondValue : kMoveFirstValue, t.offset[0], -limit - box[1],
                           limit - box[4], text) &&
         FieldValueInRange(dialog, kMoveSecondValue, t.offset[2], -limit - box[2], limit - box[5], text);
}

bool AcceptMove(HWND dialog) {
  DesignRecord* design = OpenDesign();
  TransformParams t{};
  if (!ReadMove(dialog, design->settings, &t)) return false;
  if (!MoveStaysInPlan(dialog, design->firstFloor, design->settings, t)) return false;
  if (EntirePlan) {
    ApplyOperationToLayers(design->firstFloor, false, kOperationMovePlan, &t);
    RecomputeGroupExtentsOnLayers(design->firstFloor, false, false, false);
  } else {
    ApplyOperationToLayers(design->firstFloor, true, kOperationMove, &t);
  }
  return true;
}

INT_PTR MoveProc(HWND dialog, UINT message, WPARAM wParam, bool entirePlan) {
  if (!OpenDesign()) return FALSE;
  if (message == WM_INITDIALOG) {
    EntirePlan = entirePlan;
    OpenMove(dialog);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == kMoveCartesian || id == kMovePolar) {
    SwitchMoveSystem(dialog, id);
    return TRUE;
  }
  return EndOkOrCancel(dialog, id, AcceptMove) ? TRUE : FALSE;
}

void ShowRotateUnit(HWND dialog, bool focus) {
  CheckRadioButton(dialog, kRotateDegrees, kRotateRadians, RotateInRadians ? kRotateRadians : kRotateDegrees);
  SetDialogAngle(dialog, kRotateAngle, 0.0f, focus ? 1 : 0, RotateInRadians);
}

// The middle of the selected objects' box on the shown floors; the plan origin without a
// selection.
void SelectionMiddle(LayerRecord* first, float* x, float* z) {
  float box[6] = {32000.0f, 32000.0f, 32000.0f, -32000.0f, -32000.0f, -32000.0f};
  AccumulateLevelExtents(first, true, box, true);
  *x = box[4] < box[1] ? 0.0f : (box[1] + box[4]) / 2;
  *z = box[5] < box[2] ? 0.0f : (box[2] + box[5]) / 2;
}

bool AcceptRotation(HWND dialog) {
  DesignRecord* design = OpenDesign();
  TransformParams t{};
  SelectionMiddle(design->firstFloor, &t.centre[0], &t.centre[2]);
  const float angle = GetDialogAngle(dialog, kRotateAngle, RotateInRadians);
  t.angle = RotateInRadians ? angle : static_cast<float>(angle * kRadiansPerDegree);
  if (EntirePlan) {
    ApplyOperationToLayers(design->firstFloor, false, kOperationRotatePlan, &t);
    RecomputeGroupExtentsOnLayers(design->firstFloor, false, false, false);
  } else {
    ApplyOperationToLayers(design->firstFloor, true, kOperationRotate, &t);
    UpdatePropertiesPane(1);
  }
  return true;
}

INT_PTR RotateProc(HWND dialog, UINT message, WPARAM wParam, bool entirePlan) {
  if (!OpenDesign()) return FALSE;
  if (message == WM_INITDIALOG) {
    EntirePlan = entirePlan;
    RotateInRadians = false;
    ShowRotateUnit(dialog, true);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == kRotateDegrees || id == kRotateRadians) {
    RotateInRadians = id == kRotateRadians;
    ShowRotateUnit(dialog, false);
    return TRUE;
  }
  return EndOkOrCancel(dialog, id, AcceptRotation) ? TRUE : FALSE;
}

}  // namespace

INT_PTR CALLBACK MoveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return MoveProc(dialog, message, wParam, false);
}
INT_PTR CALLBACK MoveEntirePlanDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return MoveProc(dialog, message, wParam, true);
}
INT_PTR CALLBACK RotateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return RotateProc(dialog, message, wParam, false);
}
INT_PTR CALLBACK RotateEntirePlanDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return RotateProc(dialog, message, wParam, true);
}

int ShowMoveDialog() { return static_cast<int>(Run(kMoveDialogId, MoveDialogProc)); }
int ShowMoveEntirePlanDialog() { return static_cast<int>(Run(kMoveEntirePlanDialogId, MoveEntirePlanDialogProc)); }
int ShowRotateDialog() { return static_cast<int>(Run(kRotateDialogId, RotateDialogProc)); }
int ShowRotateEntirePlanDialog() {
  return static_cast<int>(Run(kRotateEntirePlanDialogId, RotateEntirePlanDialogProc));
}

int RunTransformDialogCommand(int command) {
  int result = 0;
  const char* label = nullptr;
  switch (command) {
    case kCmdEditMove: result = ShowMoveDialog(); label = "Move"; break;
    case kCmdEditMoveEntirePlan: result = ShowMoveEntirePlanDialog(); label = "Move Entire Plan"; break;
    case kCmdEditRotate: result = ShowRotateDialog(); label = "Rotate"; break;
    case kCmdEditRotateEntirePlan: result = ShowRotateEntirePlanDialog(); label = "Rotate Entire Plan"; break;
    default: return 0;
  }
  if (result == 1) {
    InvalidatePlanView();
    PushUndoState(LookupUiText(label));
  }
  return result;
}
