/*
 * Creates, fills and serves two property pages, one for modeller objects and one for mesh objects,
 * which share RunPage as their message handler. An edit is checked first, then applied to the
 * matching objects among the selected ones on the working floor, and a change is recorded as one
 * undo step with a label. Size and angle edits end in FinishModelEdit, while the shadow switches
 * finish by themselves. When a page is filled, PageFirstGroup remembers the first group, so that a
 * different group can blank the sizes.
 */
#include "pages/model_pages.h"

#include "core/kinds/custom_model.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/geometry/mesh.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/properties_pane.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "plan/plan_canvas.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

#include <vector>

namespace {

constexpr int kModellerTemplate = 3038, kMeshTemplate = 3039;

// Gives null until the program has a frame window to own the page.
HWND Create(int templateId, DLGPROC procedure) {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(templateId), TheProgram().frame, procedure);
}


// Gathers the objects before the first edit, so the callers do not follow the floor's links while
// changing its objects. It needs an active design with a working floor, and looks at the floor's
// own list, not inside groups.
std::vector<ObjectRecord*> SelectedTopLevel() {
  std::vector<ObjectRecord*> objects;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    if (IsObjectSelected(o)) objects.push_back(o);
  return objects;
}

// The end of a size or angle change: the plan repainted, the arrow back, the keyboard to the
// plan; with something changed one step, the 3D view asked to redraw and the page refilled.
void FinishModelEdit(bool changed, const char* label) {
  InvalidatePlanView();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  FocusPlanCanvas();
  if (!changed) return;
  PushUndoState(LookupUiText(label));
  SceneRenderPending = 1;
  UpdatePropertiesPane(1);
}

// The facing angle a modeller object keeps (its outermost group's fifth value), 360 kept as 0.
float FacingAngle(ObjectRecord* group) {
  // Writes the 0 back into the record, so reading the angle can change the object.
  if (group->kindValues[4] == 360.0f) group->kindValues[4] = 0;
  return group->kindValues[4];
}

// Handles the three sizes and the three percentages alike; the control number tells which unit and
// which axis was edited.
void ResizeModels(HWND page, int control, int code, DesignSettings* s) {
  // Relies on the percentage controls being numbered above the size controls.
  const bool percent = control >= kModelWidthPercent;
  if (!HandlePropertyEdit(page, control, code, s, percent ? 0 : kPropertyLength)) return;
  const float v = percent ? GetDialogFloat(page, control) : GetDialogLength(page, control);
  // Written as a negated range so that NaN is refused too, since comparisons with NaN are false.
  // Both limits are excluded: 0.01 and 10000 are refused.
  if (!(v > 0.01f && v < 10000.0f)) {
    RefusePropertyInput(page, control);
    return;
  }
  // Width, height and depth must keep consecutive numbers in both sets of controls: the difference
  // 0, 1 or 2 selects the axis here and the undo label below.
  const int axis = (control - (percent ? kModelWidthPercent : kModelWidth));
  bool changed = false;
  for (ObjectRecord* o : SelectedTopLevel()) {
    if (!IsMovableMeshObject(o)) continue;
    ResizeObjectToSize(o, percent, v, v, v, axis == 0, axis == 1, axis == 2);
    changed = true;
  }
  static const char* const kLabels[] = {"Shapewright Object Width", "Shapewright Object Height",
                                        "Shapewright Object Depth"};
  FinishModelEdit(changed, kLabels[axis]);
}

void TurnModels(HWND page, int code, DesignSettings* s) {
  if (!HandlePropertyEdit(page, kModelAngle, code, s, kPropertyAngle)) return;
  const float angle = GetDialogAngle(page, kModelAngle, false);
  bool changed = false;
  for (ObjectRecord* o : SelectedTopLevel()) {
    if (!IsMovableMeshObject(o)) continue;
    // Back by the angle it faces, then to the one typed: the angle is absolute.
    RotateObjectByDegrees(o, -FacingAngle(FindOutermostGroup(o)));
    // An object facing 30 that is given 90 is turned by -30 and then by 90, so it ends at 90 and
    // not at 120.
    RotateObjectByDegrees(o, angle);
    changed = true;
  }
  FinishModelEdit(changed, "Shapewright Object Angle");
}

void SwitchModelShadows(HWND page) {
  // The flag is the reverse of the box: checked stores 0, unchecked stores 1.
  const int16_t flag = IsDlgButtonChecked(page, kModelCastShadow) == BST_CHECKED ? 0 : 1;
  bool changed = false;
  for (ObjectRecord* o : SelectedTopLevel()) {
    if (o->kind == ObjectKind::Group && o->firstChild && o->firstChild->kind == ObjectKind::ModellerPart) {
      // The group and its first part get the same flag; the page reads the group's when it is
      // filled.
      o->shadowFlag = o->firstChild->shadowFlag = flag;
    } else if (o->kind == ObjectKind::ModellerPart) {
      o->shadowFlag = flag;
    } else {
      // Other kinds in a mixed selection are left alone and do not by themselves cause an undo
      // step.
      continue;
    }
    UpdateObject3D(o);
    changed = true;
  }
  InvalidatePlanView();
  FocusPlanCanvas();
  if (changed) PushUndoState(LookupUiText("Shapewright Shadow"));
}

void TurnMeshes(HWND page, int code, DesignSettings* s) {
  if (!HandlePropertyEdit(page, kModelAngle, code, s, kPropertyAngle)) return;
  const float angle = GetDialogAngle(page, kModelAngle, false);
  bool changed = false;
  for (ObjectRecord* o : SelectedTopLevel()) {
    // A mesh object keeps its angle in its mesh header, not in the group's values as modeller
    // objects do; without a mesh there is no angle to turn back from, so the object is skipped.
    MeshHeader* mesh = IsCustomModelObject(o) ? GetMesh(o) : nullptr;
    if (!mesh) continue;
    RotateObjectByDegrees(o, -mesh->angle);
    RotateObjectByDegrees(o, angle);
    changed = true;
  }
  FinishModelEdit(changed, "Custom Object Angle");
}

void SwitchMeshShadows(HWND page) {
  const int16_t flag = IsDlgButtonChecked(page, kModelCastShadow) == BST_CHECKED ? 0 : 1;
  bool changed = false;
  for (ObjectRecord* o : SelectedTopLevel()) {
    if (o->kind != ObjectKind::Group || !IsCustomModelObject(o)) continue;
    o->shadowFlag = flag;
    UpdateObject3D(o);
    changed = true;
  }
  InvalidatePlanView();
  FocusPlanCanvas();
  if (changed) PushUndoState(LookupUiText("Custom Object Shadow"));
}

// The mesh flag picks the handlers for the angle and shadow controls, which have the same numbers
// on both pages. Sizes are served on the modeller page alone.
INT_PTR RunPage(HWND page, UINT message, WPARAM wParam, bool mesh) {
  if (message == WM_INITDIALOG) {
    PlacePropertyPage(page);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  // Without editable settings no command reaches the objects.
  DesignSettings* s = EditablePageSettings();
  if (!s) return FALSE;
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kModelAngle) {
    if (mesh) TurnMeshes(page, code, s);
    else TurnModels(page, code, s);
  } else if (id == kModelCastShadow) {
    if (mesh) SwitchMeshShadows(page);
    else SwitchModelShadows(page);
  } else if (!mesh && ((id >= kModelWidth && id <= kModelDepth) || (id >= kModelWidthPercent && id <= kModelDepthPercent))) {
    ResizeModels(page, id, code, s);
  }
  return FALSE;
}

}  // namespace

HWND CreateModellerObjectPropertyPage() { return Create(kModellerTemplate, ModellerObjectPropertyPageProc); }

void FillModellerObjectPropertyPage(HWND page, ObjectRecord* object, bool) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s || !object || object->kind != ObjectKind::ModellerPart) return;
  ObjectRecord* group = FindOutermostGroup(object);
  // A null PageFirstGroup marks the first object of a fill. Later parts of that same group leave
  // the sizes as they are, whereas a part of another group empties them.
  const bool first = PageFirstGroup == nullptr;
  if (first) PageFirstGroup = group;
  if (first) {
    float w = 0, h = 0, d = 0;
    MeasureObjectSize(group, &w, &h, &d);
    SetPropertyEditValue(kModelWidth, PlanPointsToDesign(w, s, 0), s, page, 1);
    SetPropertyEditValue(kModelHeight, PlanPointsToDesign(h, s, 0), s, page, 1);
    SetPropertyEditValue(kModelDepth, PlanPointsToDesign(d, s, 0), s, page, 1);
  } else if (group != PageFirstGroup) {
    // Objects of different sizes: the sizes are left empty.
    for (int id : {kModelWidth, kModelHeight, kModelDepth}) SetDlgItemText(page, id, "");
  }
  // Percentages are relative to the present size, so each fill starts them at 100 again; typing 50
  // then asks for half.
  for (int id : {kModelWidthPercent, kModelHeightPercent, kModelDepthPercent}) SetDialogFloat(page, id, 100.0f, 0);
  // Angle and shadow are written on each call, so with several objects the last one filled is the
  // one shown.
  SetDialogAngle(page, kModelAngle, FacingAngle(group), 0, false);
  // Just the value 1 clears the box; any other flag value shows as casting a shadow.
  CheckDlgButton(page, kModelCastShadow, group->shadowFlag == 1 ? BST_UNCHECKED : BST_CHECKED);
  FocusPlanCanvas();
}

INT_PTR ModellerObjectPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return RunPage(page, message, wParam, false);
}

HWND CreateMeshObjectPropertyPage() { return Create(kMeshTemplate, MeshObjectPropertyPageProc); }

void FillMeshObjectPropertyPage(HWND page, ObjectRecord* object, bool) {
  if (!page || !object || !ActiveDesign || !ActiveSettings()) return;
  ObjectRecord* group = FindOutermostGroup(object);
  // The test is made on the outermost group, so the page can be filled from a part inside a custom
  // object.
  if (!IsCustomModelObject(group)) return;
  if (!PageFirstGroup) PageFirstGroup = group;
  MeshHeader* mesh = GetMesh(group);
  float angle = 0;
  if (mesh) {
    // As in FacingAngle, a full turn is stored back as 0, here in the mesh header. A group without
    // a mesh shows 0.
    if (mesh->angle == 360.0f) mesh->angle = 0;
    angle = mesh->angle;
  }
  SetDialogAngle(page, kModelAngle, angle, 0, false);
  CheckDlgButton(page, kModelCastShadow, group->shadowFlag == 1 ? BST_UNCHECKED : BST_CHECKED);
  FocusPlanCanvas();
}

INT_PTR MeshObjectPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return RunPage(page, message, wParam, true);
}
