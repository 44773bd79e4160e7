/*
 * Decides whether a plan selection may take an object, and holds the tick flags that decision
 * reads. The predicate works from the cheapest grounds to the costliest: the profile's plan reach,
 * the conditions that pass without the key, the key, and last the object's box and its flag. The
 * box lookup gives 0 for a kind without a box, the flag lookup turns 0 into null, and null passes.
 * Flags, bypass and the key remembered for a walk are process-wide, so a caller that changes one
 * changes it for the whole program.
 */
#include "core/records/selection_filter.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/program/profile/model.h"
#include "core/program/tool_state.h"

uint8_t SelectionFilterFlags[kFilterBoxCount] = {};
uint8_t SelectionFilterBypass = 0;

static bool NoKeyDown() { return false; }
bool (*SelectionFilterKeyDown)() = NoKeyDown;

// The two skipped ids close up the array: box 115 is index 15, box 119 is 119 - 100 - 2 = 17, and
// box 150 is 48, the last element. Box 0, meaning "not filtered", falls below the range and gives
// null.
uint8_t* SelectionFilterFlag(int32_t boxId) {
  if (boxId < kFirstFilterBox || boxId > kLastFilterBox || boxId == 116 || boxId == 117) return nullptr;
  int32_t index = boxId - kFirstFilterBox;
  if (boxId > 117) index -= 2;
  return &SelectionFilterFlags[index];
}

void SetAllSelectionFilterFlags(uint8_t value) {
  for (uint8_t& flag : SelectionFilterFlags) flag = value;
}

namespace {

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Boxes of the plain kinds.
int32_t BoxForKind(int32_t kind, int32_t subtype) {
  // Kinds 48 and 29 are split by subtype: a kind 29 object of subtype 112 shares box 123 with kind
  // 112, and other subtypes of it go to 135.
  switch (kind) {
    case 12: return 100;
    case 16: return 101;
    case 17: return 102;
    case 157: return 103;
    case 38: return 104;
    case 45: return 105;
    case 13: return 106;
    case 48: return subtype == 51 ? 136 : 107;
    case 114: return 108;
    case 115: return 109;
    case 116: return 110;
    case 129: return 111;
    case 136: return 113;
    case 130: return 114;
    case 55: return 115;
    case 84: case 85: return 119;
    case 86: return 120;
    case 87: return 121;
    case 88: return 122;
    case 112: return 123;
    case 14: case 57: case 58: case 160: case 166: return 124;
    case 117: return 125;
    case 124: return 128;
    case 90: return 129;
    case 98: return 132;
    case 99: case 109: return 133;
    case 110: return 134;
    case 29: return subtype == 112 ? 123 : 135;
    case 51: case 53: return 136;
    case 21: return 137;
    case 22: return 138;
    case 24: return 139;
    case 25: return 140;
    case 26: case 27: return 141;
    case 28: case 153: return 142;
    case 125: return 143;
    case 134: return 144;
    case 170: return 145;
    case 137: case 138: return 146;
    case 144: case 145: return 147;
    default: break;
  }
  // None of these ranges holds a kind listed in the switch. The switch would win over a range, so
  // a kind added to both takes its box from the switch.
  if (In(kind, 65, 78)) return 115;
  if (In(kind, 79, 83) || In(kind, 146, 152)) return 118;
  if (In(kind, 118, 120)) return 126;
  if (In(kind, 121, 123)) return 127;
  if (In(kind, 91, 94)) return 130;
  if (In(kind, 95, 97)) return 131;
  if (In(kind, 100, 108) || In(kind, 141, 143)) return 146;
  return 0;
}

// Wall fixtures by the fixture they stand for; 0 passes.
int32_t BoxForWallFixture(int32_t subtype) {
  // The numbering follows the plain kinds only in part: 68, 69, 71 and 72 give 115 as plain kinds
  // but 0 here, so such fixtures pass whatever is ticked.
  if (subtype == 55 || In(subtype, 65, 67) || subtype == 70 || In(subtype, 73, 78)) return 115;
  switch (subtype) {
    case 83: return 118;
    case 84: case 85: return 119;
    case 86: return 120;
    case 87: return 121;
    case 88: return 122;
    case 124: return 128;
    case 90: return 129;
    case 98: return 132;
    case 99: case 109: return 133;
    case 138: return 146;
    default: break;
  }
  if (In(subtype, 91, 94)) return 130;
  if (In(subtype, 95, 97)) return 131;
  return 0;
}

// Symbol groups carry the kind of the symbol they stand for as their item code.
int32_t BoxForItemCode(int32_t code) {
  if (In(code, 68, 69) || In(code, 71, 72)) return 115;
  if (In(code, 79, 83) || In(code, 146, 152)) return 118;
  switch (code) {
    case 88: return 122;
    case 98: return 132;
    case 110: return 134;
    default: break;
  }
  if (In(code, 118, 120)) return 126;
  if (In(code, 121, 123)) return 127;
  return 0;
}

// The tests run from the most specific to the least, and the first match decides. A group of
// subtype 136 with a nonzero groupId is therefore judged by box 113, not 149. Only the first child
// is looked at for a modeller part.
int32_t BoxForGroup(const ObjectRecord* group) {
  switch (group->subtype) {
    case 111: return 148;
    case 170: return 145;
    case 136: return 113;
    case 15: return 150;
    default: break;
  }
  if (int32_t box = BoxForItemCode(group->material1)) return box;
  if (group->groupId != 0) return 149;
  if (group->firstChild && group->firstChild->kind == ObjectKind::ModellerPart) return 112;
  return 0;
}

}  // namespace

int32_t SelectionFilterBoxFor(ObjectRecord* object) {
  if (!object) return 0;
  ObjectRecord* judged = object;
  const int16_t k = object->kind;
  // These four kinds hang on a wall but keep their own box, so the wall's box does not decide for
  // them.
  if (k != ObjectKind::Door && k != ObjectKind::Window && k != ObjectKind::WallFixture &&
      k != ObjectKind::WallAccessory)
    judged = FindOutermostGroup(object);
  switch (judged->kind) {
    case ObjectKind::ModellerPart: {
      const ObjectRecord* top = FindOutermostGroup(judged);
      return top->subtype == kSubtypeCabinetGroup ? 113 : 112;
    }
    case ObjectKind::WallFixture: return BoxForWallFixture(judged->subtype);
    case ObjectKind::Group: return BoxForGroup(judged);
    default: return BoxForKind(judged->kind, judged->subtype);
  }
}

// The first test is a numeric range, so a tool id placed between kToolSelect and kToolRotate
// becomes filtered as well.
static bool IsFilteredTool(int32_t tool) {
  return (tool >= kToolSelect && tool <= kToolRotate) || tool == kToolPointInsert || tool == kToolPointDelete ||
         tool == kToolFillet || tool == kToolFilletInverted || tool == kToolChamfer;
}

static int WalkDepth = 0;
// The key as a walk read it: -1 until an object of the walk first needs it. Reading it pumps the
// program's input, and most walks under the pointer (a wall tool's pick-up and object snap at
// every move) never ask.
static int WalkKey = -1;

// A program without the filter never asks the key.
static bool FilterKeyDown() {
  return CurrentModelProfile().selectionFilter && SelectionFilterKeyDown && SelectionFilterKeyDown();
}

// Only the outermost walk forgets the remembered key. A nested walk raises the depth from 1 to 2
// and keeps the answer, so one operation cannot judge its objects by two different key states.
SelectionFilterWalk::SelectionFilterWalk() {
  if (WalkDepth++ == 0) WalkKey = -1;
}
// WalkKey may stay set here: it is read only while the depth is above 0, and the next outermost
// walk resets it first.
SelectionFilterWalk::~SelectionFilterWalk() { --WalkDepth; }

bool PlanReachAllObjects = false;

bool IsDeckPlanObject(const ObjectRecord* object) {
  // Tested before the null check, so a null object is also taken while the flag is raised.
  if (PlanReachAllObjects) return true;
  if (!object) return false;
  constexpr uint32_t kDeckPlan = 64;
  switch (object->kind) {
    case ObjectKind::Staircase:
    // An equality, not a bit test: categories of exactly 64 match, while 64 combined with another
    // plan's bit does not.
    case ObjectKind::Railing: return static_cast<uint32_t>(object->planCategories) == kDeckPlan;
    case ObjectKind::FloorCutout: return object->subtype == 51;  // a deck's cut-out
    case ObjectKind::Deck:
    case ObjectKind::Steps: return true;
    default: return false;
  }
}

bool ObjectPassesSelectionFilter(ObjectRecord* object) {
  // Without active settings nothing passes, not even under the bypass.
  if (!ActiveSettings()) return false;
  // The plan's reach comes first: no key or bypass lets the plan take what it cannot reach.
  const auto reach = CurrentModelProfile().planReach;
  if (reach && !reach(object)) return false;
  // Everything that lets the object pass whatever the key comes before the key is asked.
  if (SelectionFilterBypass == 1 || !CurrentModelProfile().selectionFilter) return true;
  if (!IsFilteredTool(ActiveToolId)) return true;
  // For the other filtered tools the filter counts only until the drag has moved; selecting and
  // rotating stay filtered throughout.
  if (PlanDragMoved && ActiveToolId != kToolSelect && ActiveToolId != kToolRotate) return true;
  if (!object) return true;
  bool keyDown;
  if (WalkDepth > 0) {
    // -1 means not asked yet. Both answers are stored, so a key found up is not asked for again in
    // this walk either.
    if (WalkKey < 0) WalkKey = FilterKeyDown() ? 1 : 0;
    keyDown = WalkKey == 1;
  } else {
    keyDown = FilterKeyDown();
  }
  if (!keyDown) return true;
  const uint8_t* flag = SelectionFilterFlag(SelectionFilterBoxFor(object));
  // With the key down, an object of kind 12 maps to box 100 and index 0, and passes only if that
  // flag is exactly 1.
  return !flag || *flag == 1;
}

// Rows follow the order of SelectionFilterFlags, so row 16 is box 118. A row left out would leave
// a zero id at the end, for which there is no flag to write. The doubled ampersands show as a
// single one in a Windows control label.
const SelectionFilterBox kSelectionFilterBoxes[kFilterBoxCount] = {
    {100, "Walls"},
    {101, "Doors"},
    {102, "Windows"},
    {103, "Accessories"},
    {104, "Stairs"},
    {105, "Railing"},
    {106, "Floors"},
    {107, "Floor Cutouts"},
    {108, "Foundation Beams"},
    {109, "Foundation Piers"},
    {110, "Foundation Cables"},
    {111, "Foundation Slopes"},
    {112, "Shapewright Objects"},
    {113, "Cabinets"},
    {114, "Imagora Objects"},
    {115, "Recepts / Switches"},
    {118, "Lights"},
    {119, "TV-Phone Jacks"},
    {120, "Smoke Detectors"},
    {121, "Thermostats"},
    {122, "Ceiling Fans"},
    {123, "Switch Connectors"},
    {124, "Roofs"},
    {125, "HVAC Ducts"},
    {126, "HVAC Supply / Returns"},
    {127, "HeatPump / AC / Furnaces"},
    {128, "Base Heaters"},
    {129, "Toilets"},
    {130, "Sinks"},
    {131, "Tubs && Showers"},
    {132, "Water Heaters"},
    {133, "Hose && Gas Bibs"},
    {134, "Floor Drains"},
    {135, "2D Details"},
    {136, "Decks"},
    {137, "Property Lines"},
    {138, "Pathways / Driveways"},
    {139, "Edging"},
    {140, "Fencing"},
    {141, "Ground Fill"},
    {142, "Plants"},
    {143, "Sprinklers"},
    {144, "Topo Cutouts"},
    {145, "Pools"},
    {146, "Dimensions"},
    {147, "Text"},
    {148, "Fireplaces"},
    {149, "Toolpod Groups"},
    {150, "2D Symbol Groups"},
};

// A null callback leaves the stored choice untouched. The flag pointer is used unchecked because
// the ids in the table all have a flag.
void StoreSelectionFilterChoice(bool (*ticked)(int32_t boxId, void* context), void* context) {
  if (!ticked) return;
  SetAllSelectionFilterFlags(1);
  for (const SelectionFilterBox& box : kSelectionFilterBoxes)
    if (!ticked(box.id, context)) *SelectionFilterFlag(box.id) = 0;
}

// An anchor at left 40, top 600 puts a dialog 250 high at (40, 350). Without one, a dialog 400
// wide on a 1200 wide screen starts at x = 400; one larger than the screen gets a negative origin.
POINT SelectionFilterDialogOrigin(const RECT& anchor, SIZE dialog, SIZE screen) {
  if (anchor.left || anchor.top || anchor.right || anchor.bottom) return POINT{anchor.left, anchor.top - dialog.cy};
  return POINT{(screen.cx - dialog.cx) / 2, (screen.cy - dialog.cy) / 2};
}
