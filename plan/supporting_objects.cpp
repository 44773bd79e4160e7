/*
 * Finds the selected object that carries a given one. It first looks up one candidate for each
 * type of carrier, then the object's kind decides which candidates count and in what order. The
 * order matters when several carriers are selected, because the first one found wins.
 */
#include "plan/supporting_objects.h"

#include <initializer_list>

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/selection.h"

namespace {

constexpr int32_t kExteriorWall = 54;
constexpr int32_t kCustomCeilingGroup = 185;
constexpr int32_t kDeckCutout = 51;

bool HasWorkingFloor() { return ActiveDesign && ActiveSettings() && ActiveDesign->workingFloor; }

}  // namespace

bool IsSupportedItemCode(int32_t code) {
  switch (code) {
    case 68: case 69: case 71: case 72: case 79: case 80: case 81: case 82: case 83: case 88: case 98: case 110:
    case 118: case 119: case 120: case 121: case 122: case 123: case 146: case 147: case 148: case 149:
      return true;
    default:
      return false;
  }
}

// Needs a valid object. Only the first child's kind is checked.
bool IsPlainPartGroup(const ObjectRecord* o) {
  return o->groupId == 0 && o->firstChild && o->firstChild->kind == ObjectKind::ModellerPart;
}

ObjectRecord* FindSupportingObject(ObjectRecord* object, uint8_t withFloors, uint8_t withCeilings) {
  if (!object || !HasWorkingFloor()) return nullptr;
  // A carrier type that is switched off leaves its candidate null, so the lists below can name it
  // without testing the flags again.
  ObjectRecord* F = withFloors ? FindMatchingSelectedObject(ObjectKind::Floor, -1, -1, object) : nullptr;
  ObjectRecord* X = withFloors ? FindMatchingSelectedObject(ObjectKind::Wall, kExteriorWall, -1, object) : nullptr;
  ObjectRecord* D = withFloors ? FindMatchingSelectedObject(ObjectKind::Deck, -1, -1, object) : nullptr;
  ObjectRecord* C =
      withCeilings ? FindMatchingSelectedObject(ObjectKind::Group, -1, kCustomCeilingGroup, object) : nullptr;
  auto first = [](std::initializer_list<ObjectRecord*> list) -> ObjectRecord* {
    for (ObjectRecord* o : list)
      if (o) return o;
    return nullptr;
  };
  switch (object->kind) {
    case ObjectKind::Wall: return first({F, X});
    case ObjectKind::Floor: case ObjectKind::Staircase: case ObjectKind::Railing: return first({F, X, D});
    // A cutout in a deck accepts a deck or nothing; it does not fall back to a selected floor.
    case ObjectKind::FloorCutout: return object->subtype == kDeckCutout ? D : first({F, X});
    case ObjectKind::Deck: return first({D, F});
    case ObjectKind::Group: {
      // A miss here is not final: the group goes on to the tests below, where a custom ceiling can
      // still be found.
      if (object->subtype == 111 || object->subtype == 136) {
        if (ObjectRecord* o = first({F, X, D})) return o;
      }
      if (object->subtype == kSubtypeMeshGroup || IsSupportedItemCode(object->material1)) return first({F, X, D, C});
      if (IsPlainPartGroup(object)) return first({F, X, D, C});
      return nullptr;
    }
    default: return nullptr;
  }
}
