#include "apps/shapewright/editor/translucency_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "core/records/operation_dispatch.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"

uint8_t CentreNextModelDialog = 1;

INT_PTR ModelSliderDialog(HWND dialog, UINT message, WPARAM wParam, void (*show)(HWND),
                          void (*init)(HWND, ModelSettings*), bool (*ok)(HWND, ModelSettings*)) {
  if (!ActiveModelSettings()) return 0;
  // The text under the slider follows it as it moves, by mouse or by key.
  if (message == WM_HSCROLL || (message == WM_COMMAND && LOWORD(wParam) == kModelDialogSlider)) {
    show(dialog);
    return TRUE;
  }
  return ModelValueDialog(dialog, message, wParam, init, ok);
}

void PlaceModelDialogByCursor(HWND dialog) {
  if (!CentreNextModelDialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    POINT cursor{};
    GetCursorPos(&cursor);
    SetWindowPos(dialog, nullptr, cursor.x - (r.right - r.left), cursor.y - (r.bottom - r.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CentreNextModelDialog = 1;
}

namespace {

constexpr int kTranslucencyDialog = 3001;
constexpr int kSlider = kModelDialogSlider, kPercent = 501;
constexpr int32_t kOpaque = 255;

void ShowPercent(HWND dialog) {
  const int position = static_cast<int>(SendDlgItemMessage(dialog, kSlider, TBM_GETPOS, 0, 0));
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", position * 100 / kOpaque);
  SetDlgItemText(dialog, kPercent, text);
}

// Opening: placed (centred by the shared procedure, or moved up and to the left of the cursor),
// the slider at the selection's translucency.
void Open(HWND dialog, ModelSettings*) {
  PlaceModelDialogByCursor(dialog);
  int32_t opacity = static_cast<int16_t>(GetSelectionOpacity());
  if (opacity == -1) opacity = kOpaque;
  SendDlgItemMessage(dialog, kSlider, TBM_SETRANGE, TRUE, MAKELONG(0, kOpaque));
  SendDlgItemMessage(dialog, kSlider, TBM_SETPOS, TRUE, std::abs(opacity - kOpaque));
  ShowPercent(dialog);
}

bool Confirm(HWND dialog, ModelSettings*) {
  const int position = static_cast<int>(SendDlgItemMessage(dialog, kSlider, TBM_GETPOS, 0, 0));
  ApplyOpacityToSelection(std::abs(position - kOpaque));
  InvalidateModelView();
  return true;
}

INT_PTR CALLBACK TranslucencyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ModelSliderDialog(dialog, message, wParam, ShowPercent, Open, Confirm);
}

}  // namespace

int ShowObjectTranslucencyDialog(ModelSettings* settings) {
  if (!settings) return 0;
  return RunModelDialog(kTranslucencyDialog, TranslucencyDialogProc) ? 1 : 0;
}

int32_t GetObjectOpacity(const ModelObject* object) {
  if (!object) return -1;
  if (!object->firstMember) return object->opacity;
  for (const ModelObject* m = object->firstMember; m; m = m->next) {
    const int32_t opacity = GetObjectOpacity(m);
    if (opacity != -1) return opacity;
  }
  return -1;
}

int32_t GetSelectionOpacity() {
  if (!ActiveModel) return -1;
  // A selected tree that holds a group within a group shows no opacity of its own: the layer walk
  // counts the groups of each selected top-level object afresh, so the last one's count is left.
  GroupCounter = 0;
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kModelCmdCountGroups, nullptr);
  const int32_t nested = GroupCounter;
  GroupCounter = 0;
  if (nested > 1) return -1;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) {
    if (!l->visible) continue;
    for (ModelObject* o = l->firstObject; o; o = o->next) {
      if (!IsModelObjectSelected(o)) continue;
      const int32_t opacity = GetObjectOpacity(o);
      if (opacity != -1) return opacity;
    }
  }
  return -1;
}

void SetObjectOpacity(int32_t opacity, ModelObject* object) {
  if (!ActiveModelSettings() || !object) return;
  if (object->kind != ModelObjectKind::Group) object->opacity = static_cast<int16_t>(opacity);
  for (ModelObject* m = object->firstMember; m; m = m->next) SetObjectOpacity(opacity, m);
}

void ApplyOpacityToSelection(int32_t opacity) {
  if (!ActiveModelSettings()) return;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o)) SetObjectOpacity(opacity, o);
  // The 3D view draws translucent objects in a pass of their own: its faces are made again.
  SceneRebuildFlag = 1;
}
