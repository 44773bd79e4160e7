/*
 * Builds and runs the popup menu of a plan object, from the help header at its top to the command
 * it sends on. ShowObjectContextMenu finds the object's outermost group, has RowOf choose one item
 * list, fills the popup through FindObjectMenuHeader and AppendItems, and waits for a choice. One
 * MenuBuild carries the popup, its bitmaps and the findings through these steps. The result goes
 * to the registered runner first and, if that does not take it, to the frame as a command. Item
 * ids are reused between rows, so an id has meaning only together with the row in the
 * ObjectMenuChoice.
 */
#include "plan/object_context_menu.h"

#include "core/program/profile/plan.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/program/command_ids.h"
#include "core/kinds/custom_model.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/tool_state.h"
#include "core/records/addon_tool_groups.h"
#include "files/toolpod_descriptors.h"
#include "plan/plan_canvas.h"
#include "plan/supporting_objects.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

namespace {

namespace K = ObjectKind;

constexpr int kPictureMarkBitmap = 105, kHelpMarkBitmap = 106, kVideoMarkBitmap = 111;
constexpr size_t kHelpTextSize = 80;

// Local item ids.
constexpr UINT kItemHelp = 1, kItemVideo = 2, kItemPicture = 10, kItemSurface = 20, kItemBase = 21, kItemName = 101,
               kItemHearthwise = 1000, kItemEdit = 10000, kItemToggle = 10001, kItemShapewrightPro = 10002,
               kItemToInterior = 10007, kItemToExterior = 10008;

constexpr int32_t kDetailToolId = 117, kSymbolToolId = 123, kFireplaceToolId = 111, kRecentringToolId = 133;
constexpr int32_t kCustomDoorStyle = 512, kCustomWindowStyle = 626;

ObjectMenuCommandRunner Runner = nullptr;

// ----- the header tables -----

struct HeaderRow {
  int32_t first, last;  // kinds, or subtypes of a kind
  int16_t toolId;
  const char* text;
  int32_t context = 0;
};

// Searched by kind, after the switch in FindObjectMenuHeader has dealt with the kinds whose header
// depends on more than that. Kind 147 falls in the range 146 to 152 and gets tool 7109.
constexpr HeaderRow kKindHeaders[] = {
    {K::Door, K::Door, 7057, "Door Help..."},
    {K::Window, K::Window, 7058, "Window Help..."},
    {K::WallAccessory, K::WallAccessory, 7065, "Accessories Help..."},
    {145, 145, 206, "Multi-Line Text Help..."},
    {144, 144, 207, "Rotated Text Help..."},
    {102, 102, 209, "Dimension Help..."},
    {201, 201, 209, "Dimension Help..."},
    {57, 57, 7306, "Freehand Roof Help..."},
    {K::Dormer, K::Dormer, 7309, "Dormer Cutout Help..."},
    {K::Skylight, K::Skylight, 7310, "Skylight Help..."},
    {13, 13, 7063, "Floor Help..."},
    {50, 50, 7063, "Floor Help..."},
    {53, 53, 7601, "Deck Step Help..."},
    {114, 114, 7001, "Stiffener Beam Help..."},
    {115, 115, 7002, "Foundation Pier Help..."},
    {116, 116, 7003, "Post-Tension Help..."},
    {129, 129, 7004, "Foundation Slope Help..."},
    {K::Plant, K::Plant, 7514, "Plant Library Help...", 296},
    {22, 22, 7502, "Pathway/Driveway Help..."},
    {25, 25, 7505, "Fence Help..."},
    {27, 27, 7501, "Ground Fill Help..."},
    {26, 26, 7503, "Fill Help..."},
    {24, 24, 7504, "Edging Help..."},
    {125, 125, 7508, "Sprinkler Help..."},
    {K::Excavation, K::Excavation, 7509, "Excavation Help..."},
    {21, 21, 7500, "Property Line Help..."},
    {117, 117, 7400, "Air Duct Help..."},
    // Floor and ceiling fixtures.
    {68, 69, 7102, "110v Floor/Ceiling Help..."},
    {71, 72, 7104, "220v Floor/Ceiling Help..."},
    {79, 82, 7109, "Fixture Light Help..."},
    {146, 152, 7109, "Fixture Light Help..."},
    {88, 88, 7111, "Ceiling Fan Help..."},
    {98, 98, 7211, "Water Heater Help..."},
    {110, 110, 7202, "Floor Drain Help..."},
    {118, 118, 7401, "Floor Register Help..."},
    {119, 119, 7402, "Ceiling Register Help..."},
    {120, 120, 7403, "Air Return Help..."},
    {121, 121, 7404, "Furnace Help..."},
    {122, 122, 7405, "Air Conditioner Help..."},
    {123, 123, 7406, "Heat Pump Help..."},
};

// Drawn shapes by subtype; any other subtype is a polygon.
constexpr HeaderRow kShapeHeaders[] = {
    {1, 1, 7700, "Rectangle Help..."}, {2, 2, 7701, "Circle/Oval Help..."}, {4, 4, 7702, "Line Help..."},
    {5, 5, 7705, "Arc Help..."},       {6, 6, 7706, "Multigon Help..."},    {7, 7, 7707, "Curve Help..."},
    {112, 112, 7108, "Switch Connector Help..."},
};

// Roofs by style; any other style (hip, shed) is a hip roof.
constexpr HeaderRow kRoofHeaders[] = {
    {2, 2, 7300, "Gable Roof Help..."},     {3, 3, 7302, "Hip/Gable Roof Help..."},
    {4, 4, 7303, "Gable Connector Help..."}, {5, 5, 7304, "Hip Connector Help..."},
    {6, 6, 7305, "Cross Connector Help..."},
};

// Wall fixtures by subtype; other subtypes have no header.
constexpr HeaderRow kWallFixtureHeaders[] = {
    {55, 55, 7100, "110v Receptacle Help..."},
    {65, 67, 7101, "110v GFI/SW/WP Receptacle Help..."},
    {70, 70, 7103, "220v Receptacle Help..."},
    {73, 73, 7105, "Switch Help..."},
    {74, 76, 7106, "3/4/5-Way Switch Help..."},
    {77, 78, 7107, "Dim/WP Switch Help..."},
    {83, 83, 7110, "Flood Light Help..."},
    {84, 84, 7112, "Cable Outlet Help..."},
    {85, 85, 7113, "Phone Outlet Help..."},
    {86, 86, 7114, "Smoke Detector Help..."},
    {87, 87, 7115, "Thermostat Help..."},
    {90, 90, 7203, "Toilet Help..."},
    {91, 91, 7204, "Single Sink Help..."},
    {92, 92, 7205, "Double Sink Help..."},
    {93, 93, 7206, "Triple Sink Help..."},
    {94, 94, 7207, "Oval Sink Help..."},
    {95, 95, 7208, "Bath Tub Help..."},
    {96, 96, 7209, "Spa Tub Help..."},
    {97, 97, 7210, "Shower Help..."},
    {99, 99, 7200, "Hose Bib Help..."},
    {109, 109, 7201, "Gas Bib Help..."},
    {124, 124, 7407, "Baseboard Heater Help..."},
    {138, 138, 208, "Dimension Wall Help..."},
};

template <size_t N>
const HeaderRow* RowFor(const HeaderRow (&rows)[N], int32_t value) {
  // The first matching row wins, so ranges in one table should not overlap. Among the wall
  // fixtures 66 lies in 65 to 67 and gives tool 7101, while 89 lies in no row and gives null.
  for (const HeaderRow& r : rows)
    if (value >= r.first && value <= r.last) return &r;
  return nullptr;
}

ObjectMenuHeader Header(int16_t toolId, const char* text, int32_t context = 0) {
  // The plant row keeps its own context of 296; the door row has 0 there and so gets its tool id,
  // 7057.
  return {toolId, text, context ? context : toolId};
}
ObjectMenuHeader Header(const HeaderRow& r) { return Header(r.toolId, r.text, r.context); }

constexpr int32_t kDeckPlan = 64;

// The roof style is kept in the first material field.
int32_t RoofStyle(const ObjectRecord* roof) { return roof->material1; }

// A missing object and an outline without points both count as having no such point.
bool AnyPoint(const ObjectRecord* o, bool (*test)(const OutlinePoint*)) {
  if (!o) return false;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
    if (test(p)) return true;
  return false;
}

bool InCustomModel(const ObjectRecord* object) { return IsCustomModelObject(object); }
bool InCabinet(const ObjectRecord* group) { return group && group->subtype == kSubtypeCabinetGroup; }
bool InGroupTool(const ObjectRecord* object) { return IsDetailToolGroup(object) || IsSymbolToolGroup(object); }
bool IsGroupOfTool(const ObjectRecord* group, int32_t toolId) {
  return group && group->kind == K::Group && group->groupId == toolId;
}

// ----- building the menu -----

// What one call of the menu holds: the popup and its submenu, the bitmaps it loaded and what it
// found for the command.
struct MenuBuild {
  HMENU popup = nullptr;
  HMENU plans = nullptr;
  bool plansAttached = false;
  bool guides = false;
  // Pictures shown in the popup. A menu does not free its bitmaps, so they must outlive the popup
  // and are deleted in EndCall.
  std::vector<HBITMAP> bitmaps;
  HBITMAP marks[3] = {};  // 105, 106, 111
  ObjectMenuChoice choice;
  // Holds the translated help text for the time the menu is built. It starts out all zero, which
  // gives the shortened copy its terminator.
  char helpText[kHelpTextSize] = "";
};

MenuBuild* Building = nullptr;  // the call in progress, for AppendToolGuideHeader

HBITMAP LoadMenuBitmap(int id) {
  // Sizes of 0 without a default-size flag load the bitmap at its own size, and the flag maps its
  // greys to the system's 3D colours. The caller has to delete the result.
  return (HBITMAP)LoadImage(ProgramResources(), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
}

void Sep(MenuBuild& b) { AppendMenu(b.popup, MF_SEPARATOR, 0, nullptr); }
void Item(MenuBuild& b, UINT id, const char* text, bool checked = false) {
  AppendMenu(b.popup, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), id, LookupUiText(text));
}
void MoveToPlan(MenuBuild& b) {
  // Without a submenu the item is left out, and the rest of the menu is still built.
  if (!b.plans) return;
  if (AppendMenu(b.popup, MF_POPUP | MF_STRING, (UINT_PTR)b.plans, LookupUiText("Move To Plan"))) b.plansAttached = true;
}
void Guides(MenuBuild& b) {
  // In mode 2 the guides preference is off while the menu is built, so a right-click menu does not
  // offer to turn the guides off.
  if (!b.guides) return;
  Sep(b);
  Item(b, kCmdHelpToolGuides, "(Turn-Off Tool Guides)");
}
void SetElevation(MenuBuild& b) { Item(b, kCmdEditSetElevation, "Set Elevation..."); }
void Float(MenuBuild& b, const ObjectRecord* o) {
  Item(b, kCmdEditFloatAboveTopography, "Float Above Topography", o && o->floatFlag);
}
void Shadows(MenuBuild& b) {
  const ObjectRecord* g = b.choice.group;
  if (!g) return;
  Sep(b);
  // The flag works in reverse: 0 means that the group casts shadows, so the item is checked for 0.
  Item(b, kItemToggle, "Cast Shadows", g->shadowFlag == 0);
}

// ----- the elevation blocks -----

ObjectRecord* Below(MenuBuild& b, ObjectRecord* of) { return b.choice.support = FindSupportingObject(of, 1, 0); }
// As in Below, the result is kept in choice.support even when it is null, so the runner sees the
// outcome of the last search made. An elevation item is added only after a search that found
// something.
ObjectRecord* Above(MenuBuild& b, ObjectRecord* of) { return b.choice.support = FindSupportingObject(of, 0, 1); }
bool IsDeck(const ObjectRecord* s) { return s->kind == K::Deck; }
bool IsWall(const ObjectRecord* s) { return s->kind == K::Wall; }

// Called for walls that are not exterior ones. Anything found other than a floor is described as
// an auto-floor.
void BlockW(MenuBuild& b) {
  if (ObjectRecord* s = Below(b, b.choice.group)) {
    Sep(b);
    Item(b, kItemSurface, s->kind == K::Floor ? "Elevate to selected floor's surface" : "Elevate to selected auto-floor surface");
  }
}
// Brings no separator of its own, since it continues the group that Set Elevation has opened.
void BlockF(MenuBuild& b) {
  if (ObjectRecord* s = Below(b, b.choice.group))
    Item(b, kItemSurface,
         IsDeck(s) ? "Elevate to selected deck" : IsWall(s) ? "Elevate to selected auto-floor surface" : "Elevate to selected floor");
}
void BlockC(MenuBuild& b) {
  if (ObjectRecord* s = Below(b, b.choice.group))
    Item(b, kItemSurface, IsDeck(s) ? "Elevate to selected deck" : "Elevate to selected floor");
}
void BlockD(MenuBuild& b) {
  // Stairs and railings search from the object itself, where the other blocks search from its
  // outermost group.
  if (ObjectRecord* s = Below(b, b.choice.object)) {
    Sep(b);
    Item(b, kItemSurface, IsDeck(s) ? "Elevate to selected deck's surface" : "Elevate to selected floor's surface");
  }
}
// Offers the base of something above, and so uses the id for a base and not the one for a surface.
void Ceiling(MenuBuild& b) {
  if (Above(b, b.choice.group)) {
    Sep(b);
    Item(b, kItemBase, "Elevate to selected ceiling");
  }
}
// Looks below first and turns to a ceiling only when nothing is there. A deck or a floor offers
// both its surface and its base; a wall, standing for an auto-floor, offers its surface alone.
void BlockO(MenuBuild& b) {
  if (ObjectRecord* s = Below(b, b.choice.group)) {
    Sep(b);
    if (IsDeck(s)) {
      Item(b, kItemSurface, "Elevate to selected deck's surface");
      Item(b, kItemBase, "Elevate to selected deck's base");
    } else {
      Item(b, kItemSurface, "Elevate to selected floor's surface");
      if (!IsWall(s)) Item(b, kItemBase, "Elevate to selected floor's base");
    }
    return;
  }
  Ceiling(b);
}
void BlockK(MenuBuild& b) {
  if (Below(b, b.choice.group)) {
    Sep(b);
    Item(b, kItemSurface, "Elevate to selected floor's surface");
  }
}

bool KindIn(int16_t kind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (kind == k) return true;
  return false;
}

// The block of the kinds of the last row: floor fixtures, ceiling fixtures, the air return, and
// the fireplace tool's groups for every other kind.
void OwnBlock(MenuBuild& b) {
  const int16_t kind = b.choice.object->kind;
  ObjectRecord* group = b.choice.group;
  // Kinds that stand on something: only the surface below is offered, and no ceiling is looked
  // for.
  if (KindIn(kind, {68, 71, 98, 110, 118, 121, 122, 123, 146, 147, 149})) {
    if (ObjectRecord* s = Below(b, group)) {
      Sep(b);
      Item(b, kItemSurface, IsDeck(s) ? "Elevate to selected decks's surface" : "Elevate to selected floor's surface");
    }
  } else if (KindIn(kind, {69, 72, 79, 80, 81, 82, 88, 119, 148})) {
    // Kinds that hang: the base of the deck or floor found is offered. A wall found here adds no
    // item but still ends the search, so the ceiling is tried only when nothing was found at all.
    if (ObjectRecord* s = Below(b, group)) {
      if (IsDeck(s)) {
        Sep(b);
        Item(b, kItemBase, "Elevate to selected decks's base");
      } else if (!IsWall(s)) {
        Sep(b);
        Item(b, kItemBase, "Elevate to selected floor's base");
      }
      return;
    }
    Ceiling(b);
  } else if (kind == 120) {
    // The air return may stand or hang, so it gets surface and base together, without the base
    // when a wall was found.
    if (ObjectRecord* s = Below(b, group)) {
      Sep(b);
      Item(b, kItemSurface, "Elevate to selected floor's surface");
      if (!IsWall(s)) Item(b, kItemBase, "Elevate to selected floor's base");
      return;
    }
    Ceiling(b);
  } else if (IsGroupOfTool(group, kFireplaceToolId) && AddOnListWindow) {
    // Reached by any other kind, but only when the group belongs to the fireplace tool and the
    // add-on list window exists.
    if (ObjectRecord* s = Below(b, group)) {
      Sep(b);
      Item(b, kItemSurface, IsDeck(s) ? "Elevate to selected deck's surface" : "Elevate to selected floor's surface");
    }
  }
}

// ----- the item lists -----

// The row of the item lists the object takes, in the order the rows are tried.
ObjectMenuRow RowOf(const ObjectRecord* object, const ObjectRecord* group) {
  // The order of the tests inside a case matters. A detail shape that belongs to a tool's group
  // must take that group's row before its custom model or its subtype is looked at, or it would
  // get the items of a loose shape.
  switch (object->kind) {
    case K::Wall: return ObjectMenuRow::Wall;
    case K::Detail:
      if (IsDetailToolGroup(object)) return ObjectMenuRow::DetailGroup;
      if (IsSymbolToolGroup(object)) return ObjectMenuRow::SymbolGroup;
      if (InCustomModel(object)) return ObjectMenuRow::CustomModelShape;
      return object->subtype == 112 ? ObjectMenuRow::SwitchConnector : ObjectMenuRow::Shape;
    case 145:
      if (IsDetailToolGroup(object)) return ObjectMenuRow::DetailGroup;
      if (IsSymbolToolGroup(object)) return ObjectMenuRow::SymbolGroup;
      return ObjectMenuRow::Plain;
    case K::Door: return ObjectMenuRow::Door;
    case K::Window: return ObjectMenuRow::Window;
    case K::WallAccessory: return ObjectMenuRow::Accessory;
    case 14: case 57: case 144: case 102: case 201: case K::Topography: case 114: case 115: case 117: case 50:
      return ObjectMenuRow::Plain;
    case K::Dormer: case K::Skylight: case 53: case K::WallFixture: return ObjectMenuRow::GuidesOnly;
    case K::ModellerPart:
      // A cabinet's parts take the cabinet's menu, whichever part was hit, so the group is asked
      // before the object.
      if (InCabinet(group)) return ObjectMenuRow::Cabinet;
      if (InCustomModel(object)) return ObjectMenuRow::CustomModelPart;
      return ObjectMenuRow::ModellerPart;
    case kSubtypeCabinetGroup: return ObjectMenuRow::Cabinet;
    case K::SlopeLot: return ObjectMenuRow::SlopeLot;
    case K::SlopeSection:
      // The plan profile decides whether this kind shares the slope lot's list or falls back to
      // the general one.
      return CurrentPlanProfile().kind133SharesKind62Menu ? ObjectMenuRow::SlopeLot : ObjectMenuRow::Other;
    case K::Plant: return ObjectMenuRow::Plant;
    case 22: return ObjectMenuRow::Pathway;
    case 25: return ObjectMenuRow::Fence;
    case 38: return ObjectMenuRow::Staircase;
    case 45: return ObjectMenuRow::Railing;
    case 13: return ObjectMenuRow::Floor;
    case 48: return ObjectMenuRow::FloorCutout;
    case 26: case 27: return ObjectMenuRow::Fill;
    case K::Deck: return ObjectMenuRow::Deck;
    case 21: return ObjectMenuRow::PropertyLine;
    case K::ImagePanel: return ObjectMenuRow::ImagePanel;
    default: return ObjectMenuRow::Other;
  }
}

// "Edit Detail..." and the like: the item and a separator when the add-on tool is installed.
void ToolItem(MenuBuild& b, int32_t toolId, UINT id, const char* text) {
  // Both the item and its separator are left out when the tool is missing, so the menu does not
  // open with a stray line.
  if (!IsToolpodInstalled(toolId)) return;
  Item(b, id, text);
  Sep(b);
}

void NameItem(MenuBuild& b, bool shown, const char* text) {
  if (!shown) return;
  Sep(b);
  Item(b, kItemName, text);
}

int16_t OpeningStyle(const ObjectRecord* o) {
  const auto* data = static_cast<const OpeningData*>(o->kindData);
  // Style 0 stands for missing data here. It equals neither custom style, 512 nor 626, so such an
  // opening gets no name item.
  return data ? data->style : 0;
}

// Ids have to differ within one menu only. The id of a surface also serves for editing a detail or
// symbol, and the toggle id means shadows, locating a plant or reversing stairs according to the
// row. A new item needs an id that is free in its row, and the runner must know the pair.
void AppendItems(MenuBuild& b, bool hasHeader) {
  using R = ObjectMenuRow;
  ObjectRecord* object = b.choice.object;
  ObjectRecord* group = b.choice.group;
  switch (b.choice.row) {
    case R::Wall:
      Sep(b);
      // One of the two conversions is offered, each with its own id, so the runner need not look
      // at the wall's type again.
      if (object->subtype == kSubtypeExteriorWall) Item(b, kItemToInterior, "Convert Wall to Interior");
      else Item(b, kItemToExterior, "Convert Wall to Exterior");
      Sep(b), MoveToPlan(b);
      // Only a wall that is not exterior can be raised onto a floor or auto-floor from here.
      if (object->subtype != kSubtypeExteriorWall) BlockW(b);
      break;
    case R::DetailGroup: ToolItem(b, kDetailToolId, kItemSurface, "Edit Detail..."), MoveToPlan(b); break;
    case R::SymbolGroup: ToolItem(b, kSymbolToolId, kItemSurface, "Edit 2D Symbol..."), MoveToPlan(b); break;
    case R::CustomModelShape: case R::CustomModelPart: case R::ModellerPart:
      // A plain modeller part can always be edited, while the custom model rows show their editor
      // only if its tool is installed.
      if (b.choice.row == R::ModellerPart) Sep(b), Item(b, kItemEdit, "Shapewright..."), Sep(b);
      else ToolItem(b, kRecentringToolId, kItemShapewrightPro, "Shapewright Pro...");
      MoveToPlan(b), Sep(b), SetElevation(b), Float(b, group), BlockO(b), Shadows(b), Guides(b);
      NameItem(b, true, "Object Name...");
      // Returns early because the guides item is already in place above the name item; going on to
      // the last line would add it twice.
      return;
    case R::Shape: Sep(b), Item(b, kItemEdit, "Plant Fill..."), Sep(b), MoveToPlan(b); break;
    case R::SwitchConnector: case R::Plain: Sep(b), MoveToPlan(b); break;
    // The name can be changed only for an opening of the custom style, 512 for doors and 626 for
    // windows.
    case R::Door: Guides(b), NameItem(b, OpeningStyle(object) == kCustomDoorStyle, "Custom Door Name..."); return;
    case R::Window: Guides(b), NameItem(b, OpeningStyle(object) == kCustomWindowStyle, "Custom Window Name..."); return;
    case R::Accessory: Guides(b), NameItem(b, object->kindData != nullptr, "Accessory Name..."); return;
    case R::GuidesOnly: break;
    case R::Cabinet: Item(b, kItemEdit, "Carcassa..."), Sep(b), MoveToPlan(b), BlockK(b); break;
    case R::SlopeLot: MoveToPlan(b); break;
    case R::Plant:
      Sep(b), Item(b, kItemToggle, "Locate Plant"), Item(b, kItemEdit, "Plant Details..."), Sep(b), MoveToPlan(b);
      Sep(b), SetElevation(b), Float(b, object);
      break;
    case R::Pathway: case R::Fill:
      Sep(b), Item(b, kItemEdit, "Plant Fill..."), Sep(b), MoveToPlan(b), Sep(b), SetElevation(b), Float(b, object);
      break;
    case R::Fence: Sep(b), MoveToPlan(b), Sep(b), SetElevation(b), Float(b, object); break;
    case R::Staircase: Sep(b), Item(b, kItemToggle, "Reverse Staircase Direction"), Sep(b), MoveToPlan(b), BlockD(b); break;
    case R::Railing: Sep(b), MoveToPlan(b), BlockD(b); break;
    case R::Floor: Sep(b), MoveToPlan(b), Sep(b), SetElevation(b), BlockF(b); break;
    case R::FloorCutout: Sep(b), MoveToPlan(b), Sep(b), SetElevation(b), BlockC(b); break;
    case R::Deck: Sep(b), MoveToPlan(b), BlockC(b); break;
    case R::PropertyLine: Sep(b), Item(b, kItemEdit, "Plant Fill..."), Sep(b), MoveToPlan(b); break;
    case R::ImagePanel: Shadows(b), Sep(b), MoveToPlan(b); break;
    case R::Other:
      // Takes the top place that the help header would have had, so it appears only for kinds
      // without a header.
      if (!hasHeader && IsGroupOfTool(group, kFireplaceToolId) && AddOnListWindow) Item(b, kItemHearthwise, "Hearthwise...");
      OwnBlock(b), Sep(b), MoveToPlan(b);
      break;
  }
  Guides(b);
}

// The three kinds that show no menu in some cases.
bool ShowsNoMenu(const ObjectRecord* object, const ObjectRecord* group, const ToolDragState* record) {
  // A floor or excavation inside a group with a nonzero tool id belongs to that tool and has no
  // menu of its own.
  if (object->kind == K::Floor || object->kind == K::Excavation)
    return group && group->kind == K::Group && group->groupId != 0;
  // A deck answers only when one of its edges was hit, which takes the hit flag and both end
  // points of the edge.
  if (object->kind == K::Deck) return !(record->firstPoint && record->edgeHit && record->secondPoint);
  return false;
}

// The "Move To Plan" submenu, its item checked for the group's one plan.
HMENU BuildPlanSubmenu(const ObjectRecord* group) {
  static const struct {
    int id;
    const char* text;
    int32_t mask;
  } kPlans[] = {
      {kCmdEditMoveToFoundation, "Foundation", 1}, {kCmdEditMoveToFloorPlan, "Floor", 2},
      {kCmdEditMoveToElectrical, "Electrical", 4}, {kCmdEditMoveToPlumbing, "Plumbing", 8},
      {kCmdEditMoveToRoofing, "Roofing", 16},      {kCmdEditMoveToHvac, "HVAC", 32},
      {kCmdEditMoveToDeck, "Deck", 64},            {kCmdEditMoveToLandscape, "Landscape", 128},
      {kCmdEditMoveToDetail, "Detail", 256},
  };
  HMENU plans = CreatePopupMenu();
  if (!plans) return nullptr;
  // The mask is compared as a whole and not bit by bit. A group in the floor plan alone has 2 and
  // gets its check mark; one in foundation and floor has 3 and gets none, as does a missing group
  // with 0.
  const int32_t mask = group ? group->planCategories : 0;
  for (const auto& p : kPlans)
    AppendMenu(plans, MF_STRING | (mask == p.mask ? MF_CHECKED : MF_UNCHECKED), p.id, LookupUiText(p.text));
  return plans;
}

// Where the menus of the first corner button open: beside the button's bottom right corner.
POINT CornerMenuPoint(HWND designWindow, RECT* corner) {
  RECT client{};
  GetClientRect(designWindow, &client);
  // The button is placed from the width of a scroll bar. With a width of 17 and a client width of
  // 800, left is 800 - 16 + 1 = 785, so the button spans 785 to 798 and the menu point lies at
  // 801, 15 before it is turned into screen coordinates.
  const int w = GetSystemMetrics(SM_CXVSCROLL);
  const int left = client.right - (w - (w - 15) / 2) + 1, top = client.top + 1;
  *corner = {left, top, left + 13, top + 13};
  POINT p{left + 16, top + 14};
  ClientToScreen(designWindow, &p);
  return p;
}

// Shows the corner button as pressed for the tool-guide menu.
void MarkCornerButton(HWND designWindow, const RECT& corner) {
  if (HDC dc = GetDC(designWindow)) {
    DrawSunkenEdge(designWindow, dc, &corner);
    ReleaseDC(designWindow, dc);
  }
}

void Forward(int id) {
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, (WPARAM)id, 0);
}

// Runs after the popup is gone, as its items were drawn with these bitmaps until then. It also
// runs when no menu was shown, because the marks are loaded before that is known.
void EndCall(MenuBuild& b) {
  if (b.popup) DestroyMenu(b.popup);
  if (b.plans && !b.plansAttached) DestroyMenu(b.plans);
  for (HBITMAP bitmap : b.bitmaps) DeleteObject(bitmap);
  for (HBITMAP mark : b.marks)
    if (mark) DeleteObject(mark);
  UpdateSegmentIndicator();
}

}  // namespace

// On false the header is left as it was, so the caller may read it only after true. Cases that
// return decide on their own; those that break go on to the table of kinds.
bool FindObjectMenuHeader(const ObjectRecord* object, const ObjectRecord* group, const OutlinePoint* hitPoint,
                          const DesignSettings* settings, ObjectMenuHeader* header) {
  if (!object || !header) return false;
  const int32_t mask = object->planCategories;
  auto set = [&](ObjectMenuHeader h) {
    *header = h;
    return true;
  };
  switch (object->kind) {
    case K::Wall:
      // Tried before the wall's type, so a curved segment gets its own help on exterior and
      // interior walls alike, if the profile has that help.
      if (CurrentPlanProfile().curvedWallHelp && hitPoint && hitPoint->kind == 9)
        return set(Header(7054, "Curved Wall Help..."));
      if (object->subtype == kSubtypeExteriorWall) {
        // The foundation help needs both a wall that is in the foundation plan alone and that plan
        // being the current one. The same wall seen from another plan gets the exterior wall help.
        if (mask == 1 && settings && settings->currentPlan == 1) return set(Header(7000, "Foundation Perimeter Help..."));
        return set(Header(7050, "Exterior Wall Help..."));
      }
      // Reached only by walls that are not exterior, so an exterior wall in the landscape plan
      // keeps the exterior help.
      if (mask == 128) return set(Header(7507, "Retaining Wall Help..."));
      return set(Header(7052, "Interior Wall Help..."));
    case K::Detail: {
      // Shapes of a tool group or custom model are edited through their tool, whose item takes the
      // place of a header.
      if (InGroupTool(object) || InCustomModel(object)) return false;
      const HeaderRow* r = RowFor(kShapeHeaders, object->subtype);
      return set(r ? Header(*r) : Header(7703, "Polygon Help..."));
    }
    case 145:
      if (InGroupTool(object)) return false;
      break;
    case K::ModellerPart:
      if (InCabinet(group) || InCustomModel(object)) return false;
      return set(Header(7066, "Object Library Help...", 240));
    case 14: {
      const HeaderRow* r = RowFor(kRoofHeaders, RoofStyle(object));
      return set(r ? Header(*r) : Header(7301, "Hip Roof Help..."));
    }
    case 48:
      return set(object->subtype == 51 ? Header(7606, "Deck Cutout Help...") : Header(7064, "Floor Cutout Help..."));
    case 38:
      if (object->subtype == 801) return set(Header(mask == kDeckPlan ? 7605 : 7060, "Curved Stairway Help..."));
      return set(Header(mask == kDeckPlan ? 7604 : 7059, "Straight Stairway Help..."));
    case 45:
      if (object->subtype == 803) return set(Header(mask == kDeckPlan ? 7603 : 7062, "Curved Railing Help..."));
      return set(Header(mask == kDeckPlan ? 7602 : 7061, "Straight Railing Help..."));
    case K::Deck: {
      // The points are read from the group and not from the hit object. One point with flag 1 or 5
      // is enough for tool 7600; otherwise, and without a group, it is 7601.
      const bool posts = AnyPoint(group, [](const OutlinePoint* p) { return p->flags == 1 || p->flags == 5; });
      return set(Header(posts ? 7600 : 7601, "Deck Help..."));
    }
    case K::Topography: {
      // One curve handle that is not zero, on any point and axis, makes the whole topography count
      // as curved.
      const bool curved = AnyPoint(group, [](const OutlinePoint* p) {
        for (int i = 0; i < 3; ++i)
          if (p->inHandle[i] != 0.0f || p->outHandle[i] != 0.0f) return true;
        return false;
      });
      return set(Header(curved ? 7511 : 7512, "Topography Help..."));
    }
    case K::WallFixture: {
      const HeaderRow* r = RowFor(kWallFixtureHeaders, object->subtype);
      // A subtype without a row ends here with no header, and the table of kinds is not asked.
      return r ? set(Header(*r)) : false;
    }
    default: break;
  }
  const HeaderRow* r = RowFor(kKindHeaders, object->kind);
  return r ? set(Header(*r)) : false;
}

void SetObjectMenuCommandRunner(ObjectMenuCommandRunner runner) { Runner = runner; }

void AppendToolGuideHeader(HMENU menu, int16_t toolId, const char* helpText) {
  // The tool id is also the number of the picture in the resources. Without a picture nothing at
  // all is added, neither the help item nor the video item.
  HBITMAP picture = LoadMenuBitmap(toolId);
  if (!picture) return;
  MenuBuild* b = Building;
  HBITMAP ownMarks[3] = {};
  // While ShowObjectContextMenu builds a menu, its loaded marks are used. For any other caller the
  // marks are null and the items carry no mark bitmap.
  HBITMAP* marks = b ? b->marks : ownMarks;
  if (b) b->bitmaps.push_back(picture);
  AppendMenu(menu, MF_BITMAP, kItemPicture, (LPCSTR)picture);
  // The marks are attached by command id, so each call must follow the AppendMenu that adds its
  // item.
  SetMenuItemBitmaps(menu, kItemPicture, MF_BYCOMMAND, marks[0], nullptr);
  if (Prefs().rightClickHelp) {
    AppendMenu(menu, MF_STRING, kItemHelp, helpText ? helpText : "");
    SetMenuItemBitmaps(menu, kItemHelp, MF_BYCOMMAND, marks[1], nullptr);
  }
  if (Prefs().videosPresent) {
    AppendMenu(menu, MF_STRING, kItemVideo, LookupUiText("Video Tutorial..."));
    SetMenuItemBitmaps(menu, kItemVideo, MF_BYCOMMAND, marks[2], nullptr);
  }
}

void ShowObjectContextMenu(ToolDragState* record, const POINT* point, int16_t mode) {
  if (!ActivePlanCanvas || !ActiveDesign || !record) return;
  // A profile with its own menu step takes over right-clicks completely, before any state here is
  // changed.
  if (const auto own = CurrentPlanProfile().objectMenuStep; own && mode == 2) {
    own(record, point);
    return;
  }
  HWND designWindow = GetParent(ActivePlanCanvas);
  if (!designWindow) return;
  RECT corner{};
  POINT at = CornerMenuPoint(designWindow, &corner);
  // Read before mode 2 clears the preference, so that the user's setting can be put back
  // afterwards.
  const bool guidesWere = Prefs().toolGuides;
  UINT flags = TPM_RIGHTALIGN | TPM_RETURNCMD;
  switch (mode) {
    case 1:
      // The guide menu of mode 1 has no use when guides are off, so nothing is shown and the
      // corner button is not marked.
      if (!guidesWere) return;
      if (!SegmentIndicatorOn && record->object) {
        SegmentIndicatorOn = 1;
        RedrawCornerButtons();
      }
      MarkCornerButton(designWindow, corner);
      break;
    case 2:
      Prefs().toolGuides = false;
      // A right-click menu opens at the given point; without one it falls back to the corner, as
      // the other modes do.
      if (point) at = *point;
      if (!SegmentIndicatorOn && record->object) {
        SegmentIndicatorOn = 1;
        RedrawCornerButtons();
      }
      flags = TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD;
      break;
    case 3: break;
    case 4: {
      HMENU menu = CreatePopupMenu();
      if (!menu) return;
      AppendMenu(menu, MF_STRING | MF_GRAYED, 0, LookupUiText("(Select an Object)"));
      TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RETURNCMD, at.x, at.y, 0, TheProgram().frame, nullptr);
      DestroyMenu(menu);
      return;
    }
    default: return;
  }
  DesignSettings* settings = ActiveSettings();
  if (!settings) {
    // This exit would otherwise leave the guides switched off after a mode 2 call.
    Prefs().toolGuides = guidesWere;
    return;
  }
  MenuBuild b;
  // Read after the switch on the mode, so it carries the value that mode 2 has set.
  b.guides = Prefs().toolGuides;
  b.choice.settings = settings;
  b.marks[0] = LoadMenuBitmap(kPictureMarkBitmap);
  b.marks[1] = LoadMenuBitmap(kHelpMarkBitmap);
  b.marks[2] = LoadMenuBitmap(kVideoMarkBitmap);
  UINT chosen = 0;
  if (record->object) {
    ObjectRecord* object = record->object;
    ObjectRecord* group = FindOutermostGroup(object);
    b.plans = BuildPlanSubmenu(group);
    // A group that starts with a modeller part is handled through that part, whichever child was
    // hit. The record is changed as well, so code that uses it after the menu works on the same
    // object.
    if (group && group->kind == K::Group && group->firstChild && group->firstChild->kind == K::ModellerPart) {
      object = group->firstChild;
      record->object = object;
    }
    b.choice.object = object;
    b.choice.group = group;
    b.choice.row = RowOf(object, group);
    if (!ShowsNoMenu(object, group, record) && (b.popup = CreatePopupMenu())) {
      ObjectMenuHeader header;
      const bool hasHeader = FindObjectMenuHeader(object, group, record->firstPoint, settings, &header);
      if (hasHeader) {
        b.choice.header = header;
        // At most 79 characters are copied, and the last byte of the 80 stays zero. The copy also
        // keeps the text apart from the buffer of LookupUiText, which is called again for the
        // items that follow.
        std::strncpy(b.helpText, LookupUiText(header.helpText), sizeof b.helpText - 1);
        // Set only around this call, so the header's picture is recorded for deletion and later
        // callers do not reach a MenuBuild that has gone out of scope.
        Building = &b;
        AppendToolGuideHeader(b.popup, header.toolId, b.helpText);
        Building = nullptr;
      }
      AppendItems(b, hasHeader);
      // TPM_RETURNCMD makes the call wait and return the chosen id, or 0 when the menu is
      // dismissed, and that 0 skips the command step below.
      chosen = (UINT)TrackPopupMenu(b.popup, flags, at.x, at.y, 0, TheProgram().frame, nullptr);
      DestroyMenu(b.popup);
      b.popup = nullptr;
      b.plansAttached = true;  // it went with the popup
    }
  }
  // Restored before the command runs, so the runner and the frame see the user's own setting and a
  // command may change it for good.
  if (mode == 2) Prefs().toolGuides = guidesWere;
  if (chosen > 0) {
    b.choice.id = (int)chosen;
    // The runner gets the whole choice, with row, object, group and support. Only when there is
    // none, or it returns false, does the bare id go to the frame.
    if (!Runner || !Runner(b.choice)) Forward(b.choice.id);
  }
  EndCall(b);
}
