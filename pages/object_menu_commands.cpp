/*
 * Carries out one item chosen from an object's context menu. RunObjectMenuCommand switches on the
 * item's id; where the same id means different things for different objects, it passes the choice
 * to EditItem, ToggleItem or NameItem, which switch on the menu row and return false for a row
 * they do not handle. Commands that change the design here do so first and push their undo step
 * afterwards, while the help items and the external editors are only started. Elevation is the one
 * command that can act on many objects, by walking the working floor's list.
 */
#include "pages/object_menu_commands.h"

#include <cstring>
#include <string>

#include "builders/structure_builders.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/geometry/outline_offsets.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "files/undo_push.h"
#include "library/object_search.h"
#include "library/plant_fill.h"
#include "pages/elevation_support.h"
#include "pages/object_strings_dialog.h"
#include "pages/plant_details_dialog.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "plan/program_launches.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "view3d/render_items.h"

namespace {

using R = ObjectMenuRow;

void SendToFrame(int id, LPARAM lParam) {
  // SendMessage returns only once the frame has handled the command, which the tips item relies
  // on. Without a frame nothing is sent.
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, (WPARAM)id, lParam);
}

// Whether a top-level object is one the row's elevation items move.
bool Admitted(R row, const ObjectRecord* o) {
  switch (row) {
    case R::Wall: return o->kind == ObjectKind::Wall && o->subtype != kSubtypeExteriorWall;
    case R::CustomModelShape: return o->kind == ObjectKind::Group && o->subtype == kSubtypeMeshGroup;
    case R::CustomModelPart: case R::ModellerPart:
      // The first child is tested before its kind is read, because a group may be empty.
      return o->kind == ObjectKind::Group && o->firstChild && o->firstChild->kind == ObjectKind::ModellerPart;
    case R::Cabinet: return o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup;
    case R::Staircase: return o->kind == 38;
    case R::Railing: return o->kind == 45;
    case R::Floor: return o->kind == ObjectKind::Floor;
    case R::FloorCutout: return o->kind == 48;
    case R::Deck: return o->kind == ObjectKind::Deck;
    default: return false;
  }
}

// These must be the same rows that Admitted handles. A row listed only here would move nothing,
// and one listed only there would move just the clicked group.
bool HasOwnList(R row) {
  switch (row) {
    case R::Wall: case R::CustomModelShape: case R::CustomModelPart: case R::ModellerPart: case R::Cabinet:
    case R::Staircase: case R::Railing: case R::Floor: case R::FloorCutout: case R::Deck:
      return true;
    default:
      return false;
  }
}

// Callers pass the untranslated label, which is looked up here.
void Step(const char* label) { PushUndoState(LookupUiText(label)); }

void ConvertWall(ObjectRecord* wall, bool toInterior) {
  if (!wall || wall->kind != ObjectKind::Wall) return;
  const char* label = toInterior ? "Convert Wall to Interior" : "Convert Wall to Exterior";
  if (toInterior) ConvertWallToInterior(wall);
  else ConvertWallToExterior(wall);
  Step(label);
  UpdatePropertiesPane(1);
}

void ReverseStaircase(ObjectRecord* stairs) {
  // The staircase is rebuilt from its outline, so the outline is reversed first; the 3D object and
  // the plan follow the rebuilt result.
  ReverseOutlineDirection(stairs);
  RebuildStaircase(stairs);
  UpdateObject3D(stairs);
  InvalidatePlanView();
  Step("Reverse Staircase Direction");
}

// Casting shadows is a change of the design like any other, so it is one undo step.
void ToggleShadows(ObjectRecord* group) {
  if (!group) return;
  group->shadowFlag = group->shadowFlag == 0 ? 1 : 0;
  InvalidatePlanView();
  UpdatePropertiesPane(1);
  Step("Cast Shadows");
}

// The name dialog; an undo step when the name changed.
void EditName(const ObjectMenuChoice& c, ObjectRecord* named, const char* label) {
  if (!named) return;
  // The old name is copied, not pointed to, because the dialog frees that string when it accepts a
  // new one.
  const std::string before = named->name ? named->name : "";
  const bool hadName = named->name != nullptr;
  ShowObjectStringsDialog(c.settings, named);
  const bool hasName = named->name != nullptr;
  // Having no name and having an empty one both compare as "", so the presence of a name is
  // compared separately.
  if (hadName != hasName || before != (named->name ? named->name : "")) Step(label);
}

// True means that the row has an edit item, not that anything was changed. No undo step is pushed
// here.
bool EditItem(const ObjectMenuChoice& c) {
  switch (c.row) {
    case R::Shape: case R::Pathway: case R::Fill: case R::PropertyLine: FillAreaWithPlants(c.object); return true;
    case R::Plant: ShowPlantObjectDetails(c.settings, c.object); return true;
    case R::ModellerPart: StartShapewrightOnObject(c.object); return true;
    case R::Cabinet: StartCabinetEdit(c.object); return true;
    default: return false;
  }
}

bool ToggleItem(const ObjectMenuChoice& c) {
  switch (c.row) {
    case R::CustomModelShape: case R::CustomModelPart: case R::ModellerPart: case R::ImagePanel:
      // The shadow flag switched is the one on the group, not the one on the clicked part.
      ToggleShadows(c.group);
      return true;
    case R::Plant:
      // A library plant is shown as itself; for other plants the object's material is looked up
      // instead.
      if (c.object->subtype == kSubtypeLibraryPlant) ShowPlantInLibrary(c.object);
      else ShowObjectMaterialInLibrary(c.object, 0);
      return true;
    case R::Staircase: ReverseStaircase(c.object); return true;
    default: return false;
  }
}

bool NameItem(const ObjectMenuChoice& c) {
  switch (c.row) {
    case R::CustomModelShape: case R::CustomModelPart: case R::ModellerPart:
      // Models are named on their group, whereas doors, windows and accessories carry the name
      // themselves.
      EditName(c, c.group, "Object Name");
      return true;
    case R::Door: EditName(c, c.object, "Custom Door Name"); return true;
    case R::Window: EditName(c, c.object, "Custom Window Name"); return true;
    case R::Accessory: EditName(c, c.object, "Accessory Name"); return true;
    default: return false;
  }
}

}  // namespace

void AutoElevateSelection(const ObjectMenuChoice& choice, ObjectRecord* support, uint8_t surface) {
  if (!ActiveDesign || !ActiveDesign->workingFloor || !support) return;
  bool changed = false;
  if (HasOwnList(choice.row)) {
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (Admitted(choice.row, o) && IsObjectSelected(o) && ElevateObjectToSupport(o, support, surface)) changed = true;
  } else if (choice.group) {
    changed = ElevateObjectToSupport(choice.group, support, surface);
  }
  // This label is the program's own; it is not translated.
  if (changed) PushUndoState("Auto-Elevate");
}

bool RunObjectMenuCommand(const ObjectMenuChoice& c) {
  if (!c.object) return false;
  switch (c.id) {
    case 1: SendToFrame(kCmdHelpContext, c.header.helpContext); return true;
    case 2: SendToFrame(kCmdHelpVideo, c.header.toolId); return true;
    case 10: {
      const int32_t current = ActiveToolId;
      // The tips dialog picks its topic from the active tool, so the row's tool is put in its
      // place for the duration of the command and the user's tool is restored afterwards.
      ActiveToolId = c.header.toolId;
      SendToFrame(kCmdHelpTips, 0);
      ActiveToolId = current;
      return true;
    }
    case 20:
      // Id 20 has two meanings: for detail and symbol groups it starts an add-on, for other rows
      // it elevates onto the support's surface.
      if (c.row == R::DetailGroup || c.row == R::SymbolGroup) {
        StartAddOnForMenuItem(c.object, 20);
        return true;
      }
      AutoElevateSelection(c, c.support, 1);
      return true;
    case 21: AutoElevateSelection(c, c.support, 0); return true;
    case 101: return NameItem(c);
    case 1000: StartAddOnForMenuItem(c.object, 1000); return true;
    case 10000: return EditItem(c);
    case 10001: return ToggleItem(c);
    case 10002: StartAddOnForMenuItem(c.object, 10002); return true;
    case 10007: ConvertWall(c.object, true); return true;
    case 10008: ConvertWall(c.object, false); return true;
    default: return false;
  }
}
