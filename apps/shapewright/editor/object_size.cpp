#include "apps/shapewright/editor/object_size.h"

#include <cmath>
#include <string>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_tool_buttons.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

int16_t SizeByPercent = 0;
float SizePercents[3] = {100, 100, 100};
int16_t SizeAnchors[3] = {1, 1, 1};
HWND SizeAnchorButton = nullptr;

namespace {

constexpr int kCentredForm = 3014, kPaneForm = 3013;
constexpr int kSizesRadio = 8000, kPercentRadio = 8001;
constexpr int kFirstLabel = 1000, kFirstField = 8010, kFirstAnchor = 9000;
constexpr int16_t kFrontPlane = 1, kFloorPlane = 2;
// Sizes typed in design units are taken only inside these bounds; anything else keeps the
// previous value (the measured size gives a factor of 1).
constexpr float kSmallestSize = 0.01f, kLargestSize = 10000.0f;

// The selection's box in model units: min and max along x, y, z.
struct Box {
  float min[3], max[3];
};
// The sizes of the current run, design units (width, height, depth).
float RunSizes[3];
// The fields' texts as last shown: a field left as shown keeps its exact value (the shown text is
// rounded to the display precision, and reading it back would resize the axis a little).
std::string ShownTexts[3];
std::string FieldText(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// The box of the selected objects of every layer, measured with the floor plane current (the
// measure reads the plane's axes), the settings' plane put back afterwards.
Box MeasureSelection(ModelSettings* s) {
  const int16_t plane = s->I16(ModelCommandField::kDrawPlane);
  s->Set<int16_t>(ModelCommandField::kDrawPlane, kFloorPlane);
  float b[6] = {32000, 32000, 32000, -32000, -32000, -32000};  // min y, x, z, max y, x, z
  GetAllLayersBounds3D(ActiveModel->firstLayer, true, b, true);
  s->Set<int16_t>(ModelCommandField::kDrawPlane, plane);
  return {{b[1], b[0], b[2]}, {b[4], b[3], b[5]}};
}
bool SameBox(const Box& a, const Box& b) {
  for (int i = 0; i < 3; ++i)
    if (a.min[i] != b.min[i] || a.max[i] != b.max[i]) return false;
  return true;
}

// The operation applied on the floor plane (x, z), then on the front plane with x and z left
// neutral, so that every axis is changed exactly once; the plane is put back.
void ApplyOnBothPlanes(ModelSettings* s, int code, PointTransformRecord record, bool scale) {
  const int16_t plane = s->I16(ModelCommandField::kDrawPlane);
  s->Set<int16_t>(ModelCommandField::kDrawPlane, kFloorPlane);
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, code, &record);
  if (scale) record.scale[0] = record.scale[2] = 1;
  else record.offset[0] = record.offset[2] = 0;
  s->Set<int16_t>(ModelCommandField::kDrawPlane, kFrontPlane);
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, code, &record);
  s->Set<int16_t>(ModelCommandField::kDrawPlane, plane);
}

void AfterChange() {
  InvalidateModelView();
  RefreshModelPropertyPane(0);
  UpdateModelReadouts();
}

void ShowMode(HWND dialog, ModelSettings* s) {
  static const char* const kSizeLabels[3] = {"Width:", "Height:", "Depth:"};
  static const char* const kPercentLabels[3] = {"Width %", "Height %", "Depth %"};
  CheckRadioButton(dialog, kSizesRadio, kPercentRadio, SizeByPercent ? kPercentRadio : kSizesRadio);
  for (int i = 0; i < 3; ++i) {
    SetDlgItemText(dialog, kFirstLabel + i, LookupUiText(SizeByPercent ? kPercentLabels[i] : kSizeLabels[i]));
    if (SizeByPercent) {
      WriteModelNumberField(dialog, kFirstField + i, SizePercents[i], s, false);
    } else {
      const uint8_t suffix = ShowUnitSuffix;
      ShowUnitSuffix = 1;
      WriteModelLengthField(dialog, kFirstField + i, RunSizes[i], s, false, true);
      ShowUnitSuffix = suffix;
    }
    ShownTexts[i] = FieldText(dialog, kFirstField + i);
  }
}

// Takes the fields of the current mode; a value out of bounds keeps the previous one.
void ReadFields(HWND dialog) {
  for (int i = 0; i < 3; ++i) {
    if (FieldText(dialog, kFirstField + i) == ShownTexts[i]) continue;
    if (SizeByPercent) {
      const float p = ReadModelNumberField(dialog, kFirstField + i);
      if (std::isfinite(p) && p > 0) SizePercents[i] = p;
    } else {
      const float v = ReadModelLengthField(dialog, kFirstField + i);
      if (std::isfinite(v) && v > kSmallestSize && v < kLargestSize) RunSizes[i] = v;
    }
  }
}

void ScaleSelection(ModelSettings* s) {
  const Box box = MeasureSelection(s);
  PointTransformRecord record{};
  for (int i = 0; i < 3; ++i) {
    const float extent = box.max[i] - box.min[i];
    const int16_t anchor = SizeAnchors[i];
    record.centre[i] = anchor == 0 ? box.min[i] : anchor == 2 ? box.max[i] : box.min[i] + extent / 2;
    float factor = 1;
    if (SizeByPercent) {
      if (SizePercents[i] > 0) factor = SizePercents[i] / 100;
    } else if (extent > 0 && RunSizes[i] > 0) {
      factor = ModelDesignToPoints(RunSizes[i], s) / extent;
    }
    // A flat axis has nothing to scale; a factor that is not a number scales nothing.
    record.scale[i] = extent > 0 && std::isfinite(factor) && factor > 0 ? factor : 1;
  }
  if (record.scale[0] == 1 && record.scale[1] == 1 && record.scale[2] == 1) return;
  ApplyOnBothPlanes(s, kOperationResize, record, true);
  if (!SameBox(box, MeasureSelection(s))) PushUndoStateForModeller(LookupUiText("Scale Objects"));
}

// The pane form stands left of the pane's button, their middles level.
void PlaceBesideAnchor(HWND dialog) {
  if (!SizeAnchorButton || !IsWindow(SizeAnchorButton)) return;
  RECT button{}, own{};
  GetWindowRect(SizeAnchorButton, &button);
  GetWindowRect(dialog, &own);
  const int w = own.right - own.left, h = own.bottom - own.top;
  SetWindowPos(dialog, nullptr, button.left - w, (button.top + button.bottom) / 2 - h / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The nine anchor buttons show the pictures of their own ids and say what they do in their tips.
constexpr const char* kAnchorTips[9] = {
    "Resize Width From Left Boundry",  "Resize Width From Center",  "Resize Width From Right Boundry",
    "Resize Height From Top Boundry",  "Resize Height From Center", "Resize Height From Bottom Boundry",
    "Resize Depth From Back Boundry",  "Resize Depth From Center",  "Resize Depth From Front Boundry"};

void DressAnchorButtons(HWND dialog) {
  for (int i = 0; i < 9; ++i) {
    HWND button = GetDlgItem(dialog, kFirstAnchor + i);
    if (!button) continue;
    if (HBITMAP picture = LoadBitmap(TheProgram().resources, MAKEINTRESOURCE(kFirstAnchor + i)))
      if (HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
              SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture))))
        DeleteObject(old);
    AddToolTipText(dialog, button, LookupUiText(kAnchorTips[i]));
  }
}

// The pictures and tips go with the dialog: the tip window outlives it.
void UndressAnchorButtons(HWND dialog) {
  for (int i = 0; i < 9; ++i) {
    HWND button = GetDlgItem(dialog, kFirstAnchor + i);
    if (!button) continue;
    RemoveToolTipText(button);
    if (HGDIOBJ picture = reinterpret_cast<HGDIOBJ>(SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, 0)))
      DeleteObject(picture);
  }
}

void FillObjectSize(HWND dialog, ModelSettings* s) {
  PlaceBesideAnchor(dialog);
  DressAnchorButtons(dialog);
  for (int row = 0; row < 3; ++row) {
    const int16_t a = SizeAnchors[row] >= 0 && SizeAnchors[row] <= 2 ? SizeAnchors[row] : 1;
    CheckRadioButton(dialog, kFirstAnchor + 3 * row, kFirstAnchor + 3 * row + 2, kFirstAnchor + 3 * row + a);
  }
  const Box box = MeasureSelection(s);
  for (int i = 0; i < 3; ++i) RunSizes[i] = ModelPointsToDesign(std::fmax(0.0f, box.max[i] - box.min[i]), s);
  if (SizeByPercent) SizePercents[0] = SizePercents[1] = SizePercents[2] = 100;
  ShowMode(dialog, s);
  SetFocus(GetDlgItem(dialog, kFirstField));
}

bool TakeObjectSize(HWND dialog, ModelSettings* s) {
  ReadFields(dialog);
  if (ActiveModel->firstLayer) ScaleSelection(s);
  AfterChange();
  return true;
}

INT_PTR CALLBACK ObjectSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ModelSettings* s = ActiveModel ? ActiveModel->settings : nullptr;
  if (message == WM_DESTROY) {
    UndressAnchorButtons(dialog);
    return FALSE;
  }
  if (s && message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (id == kSizesRadio || id == kPercentRadio) {
      ReadFields(dialog);
      SizeByPercent = id == kPercentRadio ? 1 : 0;
      ShowMode(dialog, s);
      return TRUE;
    }
    if (id >= kFirstAnchor && id < kFirstAnchor + 9) {
      SizeAnchors[(id - kFirstAnchor) / 3] = static_cast<int16_t>((id - kFirstAnchor) % 3);
      return TRUE;
    }
  }
  (void)lParam;
  return ModelValueDialog(dialog, message, wParam, FillObjectSize, TakeObjectSize);
}

}  // namespace

void ShowObjectSizeDialog(int form) {
  // The dialog closes only through its procedure, which needs a design and its settings: without
  // them it is not opened at all.
  if (!ActiveModel || !ActiveModel->settings) return;
  // The pane form opens beside the pane's button; without one it does not open.
  if (form) {
    if (SizeAnchorButton && IsWindow(SizeAnchorButton)) RunModelDialog(kPaneForm, ObjectSizeDialogProc);
    return;
  }
  SizeAnchorButton = nullptr;
  RunModelDialog(kCentredForm, ObjectSizeDialogProc);
}

void MoveSelectedObjects(float x, float y, float z) {
  ModelSettings* s = ActiveModel ? ActiveModel->settings : nullptr;
  if (!s || !ActiveModel->firstLayer) return;
  if (x == 0 && y == 0 && z == 0) return;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  // The model's y and z run opposite to the typed axes.
  PointTransformRecord record{};
  record.scale[0] = record.scale[1] = record.scale[2] = 1;
  record.offset[0] = ModelDesignToPoints(x, s);
  record.offset[1] = ModelDesignToPoints(-y, s);
  record.offset[2] = ModelDesignToPoints(-z, s);
  const Box before = MeasureSelection(s);
  ApplyOnBothPlanes(s, kOperationMove, record, false);
  if (!SameBox(before, MeasureSelection(s))) PushUndoStateForModeller(LookupUiText("Move Objects"));
  AfterChange();
}
