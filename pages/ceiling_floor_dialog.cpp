/*
 * Builds floor, ceiling and soffit slabs for the room of a picked wall. ShowCeilingFloorBuilder
 * has PickCeilingFloorRoom choose the wall, then runs the dialog over the global
 * CeilingFloorBuilderValues. GroupOf ties each check box to its three fields and to the values
 * behind them, and the opening, enabling and reading code all go through it. Build copies the
 * fields of checked groups back, so their values persist, and makes the slabs.
 */
#include "pages/ceiling_floor_dialog.h"

#include "builders/ceiling_floor_builder.h"
#include "core/kinds/ceiling_floor_values.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "pages/properties_pane.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

constexpr int kDialogId = 4001;
constexpr const char* kUndoLabel = "Build Ceiling/Floor";

// fields[i] and values[i] belong together, in the order thickness, elevation, extension. The
// pointers lead into the global value set, so writing through them changes it at once.
struct Group {
  int box;
  int fields[3];
  float* values[3];
};

Group GroupOf(int box) {
  CeilingFloorBuilderValueSet& v = CeilingFloorBuilderValues;
  switch (box) {
    case kBuildFloorBox:
      return {box, {101, 102, 103}, {&v.floorThickness, &v.floorElevation, &v.floorExtension}};
    case kBuildCeilingBox:
      return {box, {201, 202, 203}, {&v.ceilingThickness, &v.ceilingElevation, &v.ceilingExtension}};
    default:
      return {kBuildSoffitsBox, {301, 302, 303}, {&v.soffitThickness, &v.soffitElevation, &v.soffitExtension}};
  }
}

constexpr int kBoxes[3] = {kBuildFloorBox, kBuildCeilingBox, kBuildSoffitsBox};

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// A group's fields and their labels, and for the soffits the two modes, by its box.
void EnableGroup(HWND dialog, int box, bool on) {
  const Group g = GroupOf(box);
  for (int field : g.fields) {
    EnableWindow(GetDlgItem(dialog, field), on);
    // The label's id is derived from the field's: 203 gives 2 * 1000 + 3 = 2003. New controls must
    // keep to this numbering.
    EnableWindow(GetDlgItem(dialog, (field / 100) * 1000 + field % 100), on);
  }
  if (box == kBuildSoffitsBox) {
    EnableWindow(GetDlgItem(dialog, kSeparateSoffitsButton), on);
    EnableWindow(GetDlgItem(dialog, kJoinSoffitsButton), on);
  }
}

void Open(HWND dialog) {
  // The boxes are not remembered: each opening starts with all three clear and their groups
  // disabled, while the values are shown as they stand.
  for (int box : kBoxes) {
    CheckDlgButton(dialog, box, BST_UNCHECKED);
    EnableGroup(dialog, box, false);
    const Group g = GroupOf(box);
    for (int i = 0; i < 3; ++i) SetDialogLength(dialog, g.fields[i], *g.values[i], 0);
  }
  const int16_t mode = CeilingFloorBuilderValues.soffitJoinMode;
  CheckDlgButton(dialog, kSeparateSoffitsButton, mode == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kJoinSoffitsButton, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void ReadGroup(HWND dialog, int box) {
  const Group g = GroupOf(box);
  for (int i = 0; i < 3; ++i) *g.values[i] = GetDialogLength(dialog, g.fields[i]);
}

// OK: the values of the checked groups are kept and what they ask for is built, as one undo
// step however many slabs it makes.
void Build(HWND dialog) {
  CeilingFloorBuilderValueSet& v = CeilingFloorBuilderValues;
  ObjectRecord* wall = v.chosenWall;
  const bool floor = Checked(dialog, kBuildFloorBox), ceiling = Checked(dialog, kBuildCeilingBox);
  const bool soffits = Checked(dialog, kBuildSoffitsBox);
  // A group that is not checked is not read, so edits made before its box was cleared again are
  // dropped.
  if (floor) ReadGroup(dialog, kBuildFloorBox);
  if (ceiling) ReadGroup(dialog, kBuildCeilingBox);
  // Kept even when no soffits are asked for. Anything but a checked separate button counts as
  // joining.
  v.soffitJoinMode = Checked(dialog, kSeparateSoffitsButton) ? 0 : 1;
  int made = 0;
  if ((floor || ceiling) && wall)
    made += BuildRoomFloorAndCeiling(wall, floor, v.floorThickness, v.floorElevation, v.floorExtension, ceiling,
                                     v.ceilingThickness, v.ceilingElevation, v.ceilingExtension);
  if (soffits) {
    ReadGroup(dialog, kBuildSoffitsBox);
    // A wall of two points gets no soffits, though the values typed for them have already been
    // kept.
    if (wall && wall->pointCount > 2)
      made += BuildRoomSoffits(wall, v.soffitThickness, v.soffitElevation, v.soffitExtension, v.soffitJoinMode);
  }
  // An OK that made no slab leaves no empty undo step behind.
  if (made > 0) PushUndoState(LookupUiText(kUndoLabel));
  if (wall) SelectPlanObject(wall, 2, true);
}

}  // namespace

INT_PTR CALLBACK CeilingFloorBuilderDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    Open(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == kBuildFloorBox || id == kBuildCeilingBox || id == kBuildSoffitsBox) {
    if (HIWORD(wParam) == BN_CLICKED) EnableGroup(dialog, id, Checked(dialog, id));
    return TRUE;
  }
  if (id == IDOK) {
    Build(dialog);
    EndDialog(dialog, 1);
    if (TheProgram().frame) RedrawWindow(TheProgram().frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    UpdatePropertiesPane(1);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

INT_PTR ShowCeilingFloorBuilder(int32_t flag) {
  // Cleared first, so that a failed pick cannot leave an earlier wall as the chosen one.
  CeilingFloorBuilderValues.chosenWall = nullptr;
  // The pick runs even when the flag is 0, so the value set can change without a dialog opening.
  if (!PickCeilingFloorRoom() || !flag) return 0;
  return RunProgramDialog(kDialogId, CeilingFloorBuilderDialog);
}
