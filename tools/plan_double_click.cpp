/*
 * Chooses the double-click action by the object's kind. A case that has acted returns at once; one
 * that breaks goes on to the tests after the switch, which try the outermost group's id, then a
 * custom model, then the select-only kind. Add-on tools start through one helper, which does
 * nothing when the tool cannot be had.
 */
#include "tools/plan_double_click.h"

#include "core/kinds/custom_model.h"
#include "core/program/profile/plan.h"
#include "files/undo_push.h"
#include "core/records/addon_tool_groups.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/localisation.h"
#include "files/toolpod_descriptors.h"
#include "files/toolpod_exchange.h"
#include "library/object_search.h"
#include "plan/program_launches.h"
#include "plan/text_edit_dialogs.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"

namespace {

constexpr int16_t kKindWall = 12, kKindModellerPart = 15, kKindPlant = 28, kKindSelectOnly = 29, kKindDeck = 51,
                  kKindCabinet = 136, kKindRotatedText = 144, kKindMultiLineText = 145, kKindGroup = 1000;
constexpr int32_t kCabinetGroupSubtype = 136, kLibraryPlantSubtype = 153;
constexpr int32_t kCustomModelToolpod = 133;
constexpr int32_t kPlantsToolGroup = 4;

// Starts the add-on tool with that id when the add-on list pane is there and the tool has a
// descriptor; otherwise nothing, without a message.
void StartAddOnTool(int32_t id) {
  if (!AddOnListWindow) return;
  ToolpodRecord* record = FindToolpodDescriptor(id);
  if (!record) return;
  LaunchToolpod(record);
  // The descriptor record is owned here and given back once the launch call returns.
  FreeToolpodRecord(record);
}

void SelectAllPoints(ObjectRecord* object) {
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) SetPointSelection(p, 1, true);
}

void EditTextStep() { PushUndoState(LookupUiText("Edit Text")); }

}  // namespace

bool HandlePlanDoubleClick(ObjectRecord* object) {
  if (!object) return false;
  ObjectRecord* outer = FindOutermostGroup(object);
  switch (object->kind) {
    case kKindWall:
    case kKindDeck:
      SelectAllPoints(object);
      return false;
    case 13: case 14: case 21: case 22: case 24: case 25: case 26: case 27: case 45: case 48: case 57: case 134:
    case 166:
      SelectPlanObject(object, 1, true);
      return false;
    case kKindPlant:
      if (object->subtype == kLibraryPlantSubtype)
        ShowPlantInLibrary(object);
      else
        ShowObjectMaterialInLibrary(object, 0);
      SwitchToolGroup(CurrentToolGroup, kPlantsToolGroup);
      return true;
    case kKindRotatedText:
      EditRotatedText(object);
      EditTextStep();
      return false;
    case kKindMultiLineText:
      // A text that either test accepts is not edited: its outermost group's tool is started
      // instead, and without a group nothing happens.
      if (IsSymbolToolGroup(object) || IsDetailToolGroup(object)) {
        if (outer) StartAddOnTool(outer->groupId);
        return false;
      }
      EditMultiLineText(object);
      EditTextStep();
      return false;
    case kKindModellerPart:
      // Without the cabinet program a cabinet's piece has no double-click action.
      if (outer && outer->kind == kKindGroup && outer->subtype == kCabinetGroupSubtype) {
        if (!CurrentPlanProfile().cabinetDoubleClick) break;
        // The whole group is handed over, not the clicked piece. Its test precedes the custom
        // model one, so a custom model in a cabinet group is handled as cabinet.
        StartCabinetEdit(outer);
      } else if (IsCustomModelObject(object))
        StartAddOnTool(kCustomModelToolpod);
      else
        StartShapewrightOnObject(object);
      return false;
    case kKindCabinet:
      // Without the profile's switch, a group around the cabinet can still start its tool below.
      if (!CurrentPlanProfile().cabinetDoubleClick) break;
      StartCabinetEdit(object);
      return false;
    default:
      break;
  }
  // In a group with groupId 40 the object starts tool 40; with id 0 the next tests get their turn.
  if (outer && outer->kind == kKindGroup && outer->groupId != 0) {
    StartAddOnTool(outer->groupId);
  } else if (IsCustomModelObject(object)) {
    if (IsToolpodInstalled(kCustomModelToolpod)) StartAddOnTool(kCustomModelToolpod);
  } else if (object->kind == kKindSelectOnly) {
    // Comes last, so an add-on group or a custom model takes precedence over selecting.
    SelectPlanObject(object, 1, true);
  }
  return false;
}
