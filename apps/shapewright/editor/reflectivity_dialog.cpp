/*
 * A modal slider dialog reads and writes the shininess of the selected objects. The dialog
 * procedure only hands three callbacks to ModelSliderDialog: Open loads the slider from the
 * selection, ShowValue copies its position into the number field, and Confirm writes the position
 * back and invalidates the view. Reading and writing both walk the active model's layers for
 * selected top-level objects, then recurse through their members. No value is kept between runs;
 * the slider holds it while the dialog is open.
 */
#include "apps/shapewright/editor/reflectivity_dialog.h"

#include <cstdio>

#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "apps/shapewright/editor/translucency_dialog.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

constexpr int kSlider = kModelDialogSlider, kValue = 501;
constexpr int kShiniest = 100;

void ShowValue(HWND dialog) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(SendDlgItemMessage(dialog, kSlider, TBM_GETPOS, 0, 0)));
  SetDlgItemText(dialog, kValue, text);
}

void Open(HWND dialog, ModelSettings*) {
  PlaceModelDialogByCursor(dialog);
  int32_t value = GetSelectionReflectivity();
  // With nothing or several objects selected the value is -1, which is shown as 0.
  if (value < 0) value = 0;
  // The range goes first because a trackbar clamps a new position to the range it has at that
  // moment.
  SendDlgItemMessage(dialog, kSlider, TBM_SETRANGE, TRUE, MAKELONG(0, kShiniest));
  SendDlgItemMessage(dialog, kSlider, TBM_SETPOS, TRUE, value);
  ShowValue(dialog);
}

bool Confirm(HWND dialog, ModelSettings*) {
  SetSelectionReflectivity(static_cast<int32_t>(SendDlgItemMessage(dialog, kSlider, TBM_GETPOS, 0, 0)));
  InvalidateModelView();
  return true;
}

INT_PTR CALLBACK ReflectivityDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ModelSliderDialog(dialog, message, wParam, ShowValue, Open, Confirm);
}

// A group's value is its first member's that has one, depth first.
int32_t ObjectReflectivity(const ModelObject* object) {
  // The cast drops the fraction, so a stored 37.9 reads as 37.
  if (!object->firstMember) return static_cast<int16_t>(object->reflectivity);
  for (const ModelObject* m = object->firstMember; m; m = m->next) {
    const int32_t value = ObjectReflectivity(m);
    if (value != -1) return value;
  }
  return -1;
}

void SetObjectReflectivity(int32_t value, ModelObject* object) {
  if (object->kind != ModelObjectKind::Group) object->reflectivity = static_cast<float>(value);
  for (ModelObject* m = object->firstMember; m; m = m->next) SetObjectReflectivity(value, m);
}

}  // namespace

int ShowReflectivityDialogForModeller(ModelSettings* settings) {
  if (!settings || !ActiveModel) return 0;
  // DialogBoxParam gives -1 when the dialog cannot be created; comparing with 1 turns that into 0,
  // the same answer as Cancel.
  return DialogBoxParam(TheProgram().resources, "REFLECTIVITY_DLG", TheProgram().frame, ReflectivityDialogProc, 0) == 1
             ? 1
             : 0;
}

int32_t GetSelectionReflectivity() {
  if (!ActiveModel) return -1;
  // Selected top-level objects are counted, a group as one: the group census would count each
  // group within a selected tree and call a single selected group "more than one".
  GroupCounter = GroupRowCounter = 0;
  ApplyEditToLayers(ActiveModel->firstLayer, kModelCmdCensusSelection, nullptr);
  const int32_t selected = GroupCounter;
  // The counters are shared globals, so they are cleared again once the count has been copied out.
  GroupCounter = GroupRowCounter = 0;
  if (selected > 1) return -1;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) {
    if (!l->visible) continue;
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o)) return ObjectReflectivity(o);
  }
  return -1;
}

void SetSelectionReflectivity(int32_t value) {
  if (!ActiveModelSettings()) return;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o)) SetObjectReflectivity(value, o);
}
