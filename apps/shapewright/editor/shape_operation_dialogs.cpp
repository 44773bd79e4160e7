#include "apps/shapewright/editor/shape_operation_dialogs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/extrude_revolve.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "core/text/localisation.h"
#include "pages/modal_dialogs.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

int32_t ExtrudeSegments = 1;
float ExtrudeSpacing = 1.0f;
float RevolveAngle = 360.0f;
float RevolveRadius = 1.0f;

namespace {

constexpr int kExtrudeDialog = 1041, kRevolveDialog = 1039;
constexpr int kSegmentsField = 10, kSpacingField = 11;
constexpr int kAngleField = 3, kDegrees = 6, kRadians = 7, kRadiusField = 8;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// The most segments an extrusion makes, and the longest spacing or radius in design units.
constexpr int32_t kMostSegments = 1000;
constexpr double kLongestLength = 1000;

int RevolveUnitChoice = kDegrees;

void Say(const char* text) {
  MessageBox(nullptr, LookupUiText(text), MessageCaption.c_str(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

// A length field filled with its unit mark, and the focus on the dialog's first field.
void OpenWithLength(HWND dialog, int lengthField, float length, const ModelSettings* s, int focusField) {
  ShowUnitSuffix = 1;
  WriteModelLengthField(dialog, lengthField, length, s, false, true);
  ShowUnitSuffix = 0;
  SetFocus(GetDlgItem(dialog, focusField));
}

// OK of Extrude: false (the dialog stays open) when the entries are refused. Counts and spacings
// past the largest are refused, not held to it: the user would get a shape they never typed.
bool ConfirmExtrude(HWND dialog, ModelSettings* s) {
  char text[64] = {};
  GetDlgItemText(dialog, kSegmentsField, text, sizeof text);
  const long count = std::strtol(text, nullptr, 10);
  ExtrudeSegments = count <= 0 ? 0 : static_cast<int32_t>(std::min<long>(count, INT32_MAX));
  // A text that is no length is refused as out of range, and kept as no spacing for the next opening.
  const float spacing = ModelFieldHoldsLength(dialog, kSpacingField) ? ReadModelLengthField(dialog, kSpacingField) : NAN;
  ExtrudeSpacing = std::isfinite(spacing) ? spacing : 0.0f;
  if (spacing == 0 || ExtrudeSegments <= 0) {
    Say("Please re-enter the values (values must not be 0).");
    return false;
  }
  if (!FieldValueInRange(dialog, kSegmentsField, ExtrudeSegments, 1, kMostSegments,
                         "Please re-enter the # of Segments (value may not exceed 1000).") ||
      !FieldValueInRange(dialog, kSpacingField, spacing, -kLongestLength, kLongestLength,
                         "Please re-enter the Segment Spacing (value must be between -1000 and +1000 units)."))
    return false;
  ModelOperationRecord record{};
  record.transform.scale[0] = static_cast<float>(ExtrudeSegments);
  record.extra = ModelDesignToPoints(ExtrudeSpacing, s);
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kModelCmdExtrude, &record);
  return true;
}

INT_PTR CALLBACK ExtrudeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  ModelSettings* s = ActiveModelSettings();
  if (!s || !ActiveModel) return 0;
  if (message == WM_INITDIALOG) {
    SetDialogIntegerForModeller(dialog, kSegmentsField, ExtrudeSegments, true);
    OpenWithLength(dialog, kSpacingField, ExtrudeSpacing, s, kSegmentsField);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == IDOK && ConfirmExtrude(dialog, s)) EndDialog(dialog, 1);
  else if (id == IDCANCEL) EndDialog(dialog, 0);
  return id == IDOK || id == IDCANCEL;
}

void RevolveSelection(ModelSettings* s, float radians, float radius) {
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  GetAllLayersBounds3D(ActiveModel->firstLayer, true, box, IsPointSelectionMode());
  ModelRevolveRecord record{};
  const int16_t plane = s->I16(ModelField::kDrawPlane);
  s->Set<int16_t>(ModelField::kDrawPlane, PrepareRevolveRecord(s, box, radians, radius, &record));
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kModelCmdRevolve, &record);
  s->Set<int16_t>(ModelField::kDrawPlane, plane);
  PushUndoStateForModeller(LookupUiText("Revolve"));
  InvalidateModelView();
  UpdateModelReadouts();
}

// OK of Revolve: false (the dialog stays open) when the entries are refused.
bool ConfirmRevolve(HWND dialog, ModelSettings* s) {
  const float angle = ReadModelNumberField(dialog, kAngleField);
  const float limit = RevolveUnitChoice == kDegrees ? 360.0f : 6.283185f;
  if (!(angle >= -limit && angle <= limit)) {
    Say("Please re-enter the Revolve Angle (value must be between -360 and +360 degrees, -6.28 and +6.28 radians).");
    return false;
  }
  const float radius = ModelFieldHoldsLength(dialog, kRadiusField) ? ReadModelLengthField(dialog, kRadiusField) : NAN;
  if (!FieldValueInRange(dialog, kRadiusField, radius, -kLongestLength, kLongestLength,
                         "Please re-enter the Revolve Radius (value must be between -1000 and +1000 units)."))
    return false;
  RevolveAngle = angle;
  RevolveRadius = radius;
  if (!ActiveModel->firstLayer) return true;
  const double radians = RevolveUnitChoice == kDegrees ? angle * kRadiansPerDegree : angle;
  // A radius of nothing still keeps the axis off the outline's edge.
  float r = ModelDesignToPoints(radius, s);
  if (r == 0) r = 0.001f;
  RevolveSelection(s, static_cast<float>(radians), r);
  return true;
}

INT_PTR CALLBACK RevolveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  ModelSettings* s = ActiveModelSettings();
  if (!s || !ActiveModel) return 0;
  if (message == WM_INITDIALOG) {
    RevolveUnitChoice = kDegrees;
    CheckRadioButton(dialog, kDegrees, kRadians, kDegrees);
    // The angle as typed last time, whichever unit it was typed in.
    WriteModelNumberField(dialog, kAngleField, RevolveAngle, s, true);
    OpenWithLength(dialog, kRadiusField, RevolveRadius, s, kAngleField);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == kDegrees || id == kRadians) {
    RevolveUnitChoice = id;
    CheckRadioButton(dialog, kDegrees, kRadians, id);
  } else if (id == IDOK) {
    if (ConfirmRevolve(dialog, s)) EndDialog(dialog, 1);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, 0);
  } else {
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int16_t PrepareRevolveRecord(const ModelSettings* s, const float box[6], float radians, float radius,
                             ModelRevolveRecord* record) {
  *record = ModelRevolveRecord{};
  // box: min y, x, z, max y, x, z.
  const float minX = box[1], minZ = box[2], maxY = box[3], maxZ = box[5];
  const float originX = s->F(kDrawPlaneOriginX), originY = s->F(kDrawPlaneOriginY), originZ = s->F(kDrawPlaneOriginZ);
  float* c = record->centre;
  int16_t turnPlane = 2;
  switch (s->I16(ModelField::kDrawPlane)) {
    case 1:  // a front profile turns about the vertical axis behind it: in the floor plane
      c[0] = minX - radius, c[1] = originY, c[2] = maxZ;
      break;
    case 3:  // a side profile turns about the vertical axis before it
      c[0] = originX, c[1] = originY, c[2] = minZ - radius;
      break;
    default:  // a floor outline turns about the horizontal axis at its bottom: in the front plane
      c[0] = minX - radius, c[1] = maxY, c[2] = originZ;
      turnPlane = 1;
      break;
  }
  record->startAngle = 0;
  record->currentAngle = 0;
  record->sweep = radians;
  return turnPlane;
}

bool ShowExtrudeDialog(ModelSettings* settings) {
  if (!settings) return false;
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kExtrudeDialog), TheProgram().frame,
                        ExtrudeDialogProc, 0) == 1;
}

int ShowRevolveDialog() {
  if (!ActiveModelSettings()) return 0;
  return static_cast<int>(DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kRevolveDialog), TheProgram().frame,
                                         RevolveDialogProc, 0));
}
