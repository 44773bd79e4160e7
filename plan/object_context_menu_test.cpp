// The object menu through right and left presses on the real canvas: the tool guide of each kind,
// the items of each kind in their order, the elevation items that follow a selected support,
// the "Move To Plan" check, the kinds that show no menu, the tool-guide setting in each mode,
// and what the chosen items do (frame commands, elevation, conversion, reversal, shadows).
#include "plan/object_context_menu.h"

#include "core/program/command_ids.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/testing/localisation_testing.h"
#include "core/kinds/opening_data.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "pages/object_menu_commands.h"
#include "plan/testing/plan_fixture.h"
#include "pages/object_strings_dialog.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/menu_script.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using plan_testing::MakeOutline;
using plan_testing::PlanTest;
namespace K = ObjectKind;

// A menu as lines: "-" a separator, "text>" the plan submenu, "[picture]" the tool's picture,
// "text=id" an item, with "*" when it is checked.
std::vector<std::string> Lines(const std::vector<casarix::MenuItemSeen>& items) {
  std::vector<std::string> out;
  for (const casarix::MenuItemSeen& it : items) {
    // A popup's state holds its item count in the high byte: it is told by its id first.
    if (it.id == 0xFFFFFFFFu) out.push_back(it.text + ">");
    else if (it.state & MF_SEPARATOR) out.push_back("-");
    else if (it.bitmap) out.push_back("[picture]");
    else out.push_back(it.text + "=" + std::to_string(it.id) + ((it.state & MF_CHECKED) ? "*" : ""));
  }
  return out;
}

std::vector<std::string> Header(const std::string& help) { return {"[picture]", help + "=1", "Video Tutorial...=2"}; }

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ObjectContextMenuTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    settings()->planZoom = 1.0f;
    ResetPlanView();
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    TheProgram().frame = frame_;
    saved_ = Prefs();
    Prefs().toolGuides = true;
    Prefs().rightClickHelp = true;
    Prefs().videosPresent = true;
    SegmentIndicatorOn = 0;
    casarix::testing::SeenMessages().clear();
  }
  void TearDown() override {
    Prefs() = saved_;
    TheProgram().frame = nullptr;
    casarix::ClearMenuScript();
    PlanTest::TearDown();
  }
  POINT Client(float x, float y) const {
    POINT p{(LONG)x, (LONG)y};
    HDC dc = GetDC(canvas_);
    LPtoDP(dc, &p, 1);
    ReleaseDC(canvas_, dc);
    return p;
  }
  // A right press at the logical point; the menu it opened (none: empty).
  std::vector<std::string> RightClick(float x, float y, UINT answer = 0) {
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    if (answer) casarix::ScriptMenuChoice(answer);
    const POINT c = Client(x, y);
    SendMessage(canvas_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(c.x, c.y));
    SendMessage(canvas_, WM_RBUTTONUP, 0, MAKELPARAM(c.x, c.y));
    if (casarix::MenuTrackLog().empty()) return {};
    return Lines(casarix::MenuTrackLog().back().items);
  }
  // The menu of a record naming the object, as the corner button opens it.
  std::vector<std::string> CornerMenu(ObjectRecord* object, UINT answer = 0, ToolDragState* given = nullptr) {
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    if (answer) casarix::ScriptMenuChoice(answer);
    ToolDragState record{};
    if (!given) {
      record.hit = 1;
      record.object = object;
      given = &record;
    }
    ShowObjectContextMenu(given, nullptr, 3);
    if (casarix::MenuTrackLog().empty()) return {};
    return Lines(casarix::MenuTrackLog().back().items);
  }
  std::vector<std::pair<UINT, LPARAM>> FrameCommands() const {
    std::vector<std::pair<UINT, LPARAM>> out;
    for (const auto& s : casarix::testing::SeenMessages())
      if (s.hwnd == frame_ && s.message == WM_COMMAND) out.push_back({LOWORD(s.wParam), s.lParam});
    return out;
  }
  ObjectRecord* Line(int16_t kind, int32_t subtype = 0, bool closed = false) {
    ObjectRecord* o = MakeOutline(kind, {{-40, 0}, {40, 0}, {40, 40}, {-40, 40}}, closed, floor(0));
    o->subtype = subtype;
    RecomputeObjectExtents(o);
    return o;
  }
  ObjectRecord* Group(std::initializer_list<ObjectRecord*> parts, int32_t subtype = 0, int32_t groupId = 0) {
    const RGB16 black{0, 0, 0};
    ObjectRecord* g = CreateObject(K::Group, 0, 1, &black, &black, 1.0f, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    g->subtype = subtype;
    g->groupId = groupId;
    g->planCategories = PlanFloor;
    for (ObjectRecord* p : parts) {
      UnlinkObject(p);
      AppendChildObject(p, g);
    }
    AppendObjectToLayer(g, floor(0));
    SetLayerOfChildren(g, floor(0));
    RecomputeObjectExtents(g);
    return g;
  }
  ShellPreferences saved_;
};

const std::vector<std::string> kGuides = {"-", "(Turn-Off Tool Guides)=5385"};

// The tool guide and the items of each kind, in the table's order, from the corner button's menu
// (tool guides on).
TEST_F(ObjectContextMenuTest, EachKindHasItsHeaderAndItems) {
  struct Row {
    const char* what;
    std::function<ObjectRecord*()> make;
    std::vector<std::string> header;  // empty: none
    std::vector<std::string> items;
  };
  const std::vector<std::string> plan = {"-", "Move To Plan>"};
  auto withGuides = [&](std::vector<std::string> v) { return Join(std::move(v), kGuides); };
  const Row rows[] = {
      {"exterior wall", [&] { return Line(K::Wall, kSubtypeExteriorWall); }, Header("Exterior Wall Help..."),
       withGuides({"-", "Convert Wall to Interior=10007", "-", "Move To Plan>"})},
      {"interior wall", [&] { return Line(K::Wall, 0); }, Header("Interior Wall Help..."),
       withGuides({"-", "Convert Wall to Exterior=10008", "-", "Move To Plan>"})},
      {"retaining wall", [&] { ObjectRecord* w = Line(K::Wall, 0); w->planCategories = 128; return w; },
       Header("Retaining Wall Help..."), withGuides({"-", "Convert Wall to Exterior=10008", "-", "Move To Plan>"})},
      {"rectangle", [&] { return Line(K::Detail, 1, true); }, Header("Rectangle Help..."),
       withGuides({"-", "Plant Fill...=10000", "-", "Move To Plan>"})},
      {"switch connector", [&] { return Line(K::Detail, 112); }, Header("Switch Connector Help..."), withGuides(plan)},
      {"polygon", [&] { return Line(K::Detail, 3, true); }, Header("Polygon Help..."),
       withGuides({"-", "Plant Fill...=10000", "-", "Move To Plan>"})},
      {"rotated text", [&] { return Line(144); }, Header("Rotated Text Help..."), withGuides(plan)},
      {"gable roof", [&] { ObjectRecord* r = Line(14, 0, true); r->material1 = 2; return r; }, Header("Gable Roof Help..."),
       withGuides(plan)},
      {"shed roof", [&] { ObjectRecord* r = Line(14, 0, true); r->material1 = 7; return r; }, Header("Hip Roof Help..."),
       withGuides(plan)},
      {"skylight", [&] { return Line(K::Skylight, 0, true); }, Header("Skylight Help..."), kGuides},
      {"curved stairs on the deck plan", [&] { ObjectRecord* s = Line(38, 801); s->planCategories = 64; return s; },
       Header("Curved Stairway Help..."),
       withGuides({"-", "Reverse Staircase Direction=10001", "-", "Move To Plan>"})},
      {"railing", [&] { return Line(45, 0); }, Header("Straight Railing Help..."), withGuides(plan)},
      {"floor", [&] { return Line(K::Floor, 0, true); }, Header("Floor Help..."),
       withGuides({"-", "Move To Plan>", "-", "Set Elevation...=5271"})},
      {"deck cutout", [&] { return Line(48, 51, true); }, Header("Deck Cutout Help..."),
       withGuides({"-", "Move To Plan>", "-", "Set Elevation...=5271"})},
      {"plant", [&] { ObjectRecord* p = Line(K::Plant, 0, true); p->floatFlag = 1; return p; },
       Header("Plant Library Help..."),
       withGuides({"-", "Locate Plant=10001", "Plant Details...=10000", "-", "Move To Plan>", "-",
                   "Set Elevation...=5271", "Float Above Topography=5326*"})},
      {"pathway", [&] { return Line(22, 0); }, Header("Pathway/Driveway Help..."),
       withGuides({"-", "Plant Fill...=10000", "-", "Move To Plan>", "-", "Set Elevation...=5271",
                   "Float Above Topography=5326"})},
      {"fence", [&] { return Line(25, 0); }, Header("Fence Help..."),
       withGuides({"-", "Move To Plan>", "-", "Set Elevation...=5271", "Float Above Topography=5326"})},
      {"property line", [&] { return Line(21, 0, true); }, Header("Property Line Help..."),
       withGuides({"-", "Plant Fill...=10000", "-", "Move To Plan>"})},
      {"wall fixture with a header", [&] { return Line(K::WallFixture, 73); }, Header("Switch Help..."), kGuides},
      {"wall fixture without one", [&] { return Line(K::WallFixture, 60); }, {}, kGuides},
      {"floor fixture", [&] { return Line(68); }, Header("110v Floor/Ceiling Help..."), withGuides(plan)},
      {"light of kind 150", [&] { return Line(150); }, Header("Fixture Light Help..."), withGuides(plan)},
      {"slope lot", [&] { return Line(K::SlopeLot, 0, true); }, {}, withGuides({"Move To Plan>"})},
      {"image panel", [&] { return Line(K::ImagePanel, 0, true); }, {},
       withGuides({"-", "Cast Shadows=10001*", "-", "Move To Plan>"})},
      {"modeller object", [&] { return Group({Line(K::ModellerPart, 1, true)})->firstChild; },
       Header("Object Library Help..."),
       Join(withGuides({"-", "Shapewright...=10000", "-", "Move To Plan>", "-", "Set Elevation...=5271",
                        "Float Above Topography=5326", "-", "Cast Shadows=10001*"}),
            {"-", "Object Name...=101"})},
      {"cabinet part", [&] { return Group({Line(K::ModellerPart, 1, true)}, kSubtypeCabinetGroup)->firstChild; }, {},
       withGuides({"Carcassa...=10000", "-", "Move To Plan>"})},
      {"custom model shape", [&] { return Group({Line(K::Detail, 1, true)}, kSubtypeMeshGroup)->firstChild; }, {},
       Join(withGuides({"Move To Plan>", "-", "Set Elevation...=5271", "Float Above Topography=5326", "-",
                        "Cast Shadows=10001*"}),
            {"-", "Object Name...=101"})},
      {"unknown kind", [&] { return Line(99); }, {}, withGuides(plan)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ObjectRecord* o = r.make();
    EXPECT_EQ(CornerMenu(o), Join(r.header, r.items));
    FreeObject(FindOutermostGroup(o));
  }
}

// A door or window names itself only in its custom style; an accessory with its opening data.
TEST_F(ObjectContextMenuTest, CustomOpeningsOfferTheirName) {
  ObjectRecord* wall = plan_testing::MakeWall(floor(0), {{-100, 0}, {100, 0}}, false, 6, 0);
  const struct {
    int16_t kind, style;
    std::vector<std::string> want;
  } rows[] = {
      {K::Door, 501, Join(Header("Door Help..."), kGuides)},
      {K::Door, 512, Join(Join(Header("Door Help..."), kGuides), {"-", "Custom Door Name...=101"})},
      {K::Window, 626, Join(Join(Header("Window Help..."), kGuides), {"-", "Custom Window Name...=101"})},
  };
  for (const auto& r : rows) {
    plan_testing::OpeningSpec spec;
    spec.kind = r.kind;
    spec.style = r.style;
    spec.distance = 100;
    ObjectRecord* o = plan_testing::MakeOpening(wall, wall->firstPoint, spec);
    EXPECT_EQ(CornerMenu(o), r.want) << r.kind << " " << r.style;
  }
}

// The tool-guide setting: a right press on a wall shows no "(Turn-Off Tool Guides)" and leaves
// the guides on; the tool-guide menu shows it; with the guides off the tool-guide
// menu shows nothing. Help items off leaves the picture and the video item with its mark.
TEST_F(ObjectContextMenuTest, ToolGuidesHelpAndVideoSettings) {
  plan_testing::MakeWall(floor(0), {{-100, 0}, {100, 0}}, false, 6, 0);
  std::vector<std::string> menu = RightClick(0, 0);
  ASSERT_FALSE(menu.empty());
  EXPECT_NE(menu.back(), kGuides.back()) << "no turn-off item on a right click";
  EXPECT_EQ(menu.front(), "[picture]");
  EXPECT_TRUE(Prefs().toolGuides) << "the guides are on again";
  EXPECT_EQ(casarix::MenuTrackLog().back().flags, UINT(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD));

  // The tool-guide menu (as a left press on the wall opens it) shows the item, at the corner.
  ToolDragState record{};
  record.hit = 1;
  record.object = floor(0)->firstObject;
  casarix::ClearMenuScript();
  casarix::SetMenuScripted(true);
  ShowObjectContextMenu(&record, nullptr, 1);
  ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
  EXPECT_EQ(Lines(casarix::MenuTrackLog()[0].items).back(), kGuides.back());
  EXPECT_EQ(casarix::MenuTrackLog()[0].flags, UINT(TPM_RIGHTALIGN | TPM_RETURNCMD));

  Prefs().toolGuides = false;
  casarix::ClearMenuScript();
  casarix::SetMenuScripted(true);
  ShowObjectContextMenu(&record, nullptr, 1);
  EXPECT_TRUE(casarix::MenuTrackLog().empty()) << "no tool-guide menu with the guides off";

  Prefs().rightClickHelp = false;
  CornerMenu(record.object);
  const auto& items = casarix::MenuTrackLog().back().items;
  ASSERT_GE(items.size(), 2u);
  EXPECT_NE(items[0].bitmap, nullptr);
  EXPECT_NE(items[0].uncheckedMark, nullptr) << "the picture's mark";
  EXPECT_EQ(items[1].text, "Video Tutorial...");
  EXPECT_NE(items[1].uncheckedMark, nullptr) << "the video's mark";
  EXPECT_NE(items[1].uncheckedMark, items[0].uncheckedMark);
  EXPECT_EQ(items[1].checkedMark, nullptr);

  Prefs().videosPresent = false;
  menu = CornerMenu(record.object);
  EXPECT_EQ(menu[0], "[picture]");
  EXPECT_EQ(menu[1], "-") << "the picture alone";

  // The one-item menu of the corner button with nothing selected.
  casarix::ClearMenuScript();
  casarix::SetMenuScripted(true);
  ShowObjectContextMenu(&record, nullptr, 4);
  ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
  EXPECT_EQ(Lines(casarix::MenuTrackLog()[0].items), std::vector<std::string>{"(Select an Object)=0"});
}

// The menu's header items ask the frame for the help topic, the video and the tips of the
// kind's tool; the tips are asked with the tool current, which is put back afterwards.
TEST_F(ObjectContextMenuTest, HeaderItemsReachTheFrame) {
  const struct {
    const char* what;
    int16_t kind;
    int32_t subtype;
    int32_t toolId, context;
  } rows[] = {
      {"plant", K::Plant, 0, 7514, 296},
      {"modeller object", K::ModellerPart, 1, 7066, 240},
      {"interior wall", K::Wall, 0, 7052, 7052},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    ObjectRecord* o = Line(r.kind, r.subtype, true);
    if (r.kind == K::ModellerPart) o = Group({o})->firstChild;
    for (UINT item : {1u, 2u, 10u}) {
      casarix::testing::SeenMessages().clear();
      ActiveToolId = 200;
      CornerMenu(o, item);
      const auto sent = FrameCommands();
      ASSERT_EQ(sent.size(), 1u) << item;
      if (item == 1) EXPECT_EQ(sent[0], (std::pair<UINT, LPARAM>{kCmdHelpContext, r.context}));
      if (item == 2) EXPECT_EQ(sent[0], (std::pair<UINT, LPARAM>{kCmdHelpVideo, r.toolId}));
      if (item == 10) EXPECT_EQ(sent[0], (std::pair<UINT, LPARAM>{kCmdHelpTips, 0}));
      EXPECT_EQ(ActiveToolId, 200);
    }
    FreeObject(FindOutermostGroup(o));
  }
}

// The plan submenu is checked for the group's one plan; its items and the other main-menu ids
// reach the frame with lParam 0; Escape does nothing.
TEST_F(ObjectContextMenuTest, PlanSubmenuChecksAndForwards) {
  const struct {
    int32_t mask;
    const char* checked;  // null: none
  } rows[] = {{1, "Foundation"}, {2, "Floor"}, {256, "Detail"}, {3, nullptr}};
  ObjectRecord* fence = Line(25);
  for (const auto& r : rows) {
    fence->planCategories = r.mask;
    CornerMenu(fence);
    const casarix::MenuItemSeen* sub = nullptr;
    for (const auto& it : casarix::MenuTrackLog().back().items)
      if (!it.sub.empty()) sub = &it;
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->sub.size(), 9u);
    int checks = 0;
    for (const auto& it : sub->sub)
      if (it.state & MF_CHECKED) {
        ++checks;
        EXPECT_EQ(it.text, r.checked);
      }
    EXPECT_EQ(checks, r.checked ? 1 : 0) << r.mask;
  }
  for (UINT id : {UINT(kCmdEditMoveToFloorPlan), UINT(kCmdEditSetElevation), UINT(kCmdEditFloatAboveTopography)}) {
    casarix::testing::SeenMessages().clear();
    CornerMenu(fence, id);
    EXPECT_EQ(FrameCommands(), (std::vector<std::pair<UINT, LPARAM>>{{id, 0}}));
  }
  casarix::testing::SeenMessages().clear();
  CornerMenu(fence, 0);
  EXPECT_TRUE(FrameCommands().empty());
}

// Floors and excavations in a tool's group show no menu; a deck only when an edge was hit.
TEST_F(ObjectContextMenuTest, KindsThatShowNoMenu) {
  ObjectRecord* floorInGroup = Group({Line(K::Floor, 0, true)}, 0, 117)->firstChild;
  EXPECT_TRUE(CornerMenu(floorInGroup).empty());
  ObjectRecord* dig = Group({Line(K::Excavation, 0, true)}, 0, 5)->firstChild;
  EXPECT_TRUE(CornerMenu(dig).empty());
  ObjectRecord* plainGroupFloor = Group({Line(K::Floor, 0, true)})->firstChild;
  EXPECT_FALSE(CornerMenu(plainGroupFloor).empty()) << "a group without an id";

  ObjectRecord* deck = Line(K::Deck, 0, true);
  ToolDragState onPoint{};
  onPoint.hit = onPoint.pointHit = 1;
  onPoint.object = deck;
  onPoint.firstPoint = deck->firstPoint;
  EXPECT_TRUE(CornerMenu(deck, 0, &onPoint).empty());
  ToolDragState onEdge = onPoint;
  onEdge.edgeHit = 1;
  onEdge.secondPoint = deck->firstPoint->next;
  EXPECT_EQ(CornerMenu(deck, 0, &onEdge), Join(Join(Header("Deck Help..."), {"-", "Move To Plan>"}), kGuides));
  ToolDragState nothing{};
  EXPECT_TRUE(CornerMenu(nullptr, 0, &nothing).empty()) << "no hit object";
}

// A group of modeller parts gives its first part's menu and the record names that part after.
TEST_F(ObjectContextMenuTest, ModellerGroupGivesItsFirstPartsMenu) {
  ObjectRecord* first = Line(K::ModellerPart, 1, true);
  ObjectRecord* second = Line(K::ModellerPart, 1, true);
  ObjectRecord* group = Group({first, second});
  ToolDragState record{};
  record.hit = 1;
  record.object = second;
  const std::vector<std::string> menu = CornerMenu(second, 0, &record);
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu[1], "Object Library Help...=1");
  EXPECT_EQ(record.object, first);
  (void)group;
}

// The elevation items by the support that is selected.
TEST_F(ObjectContextMenuTest, ElevationItemsFollowTheSelectedSupport) {
  auto support = [&](int16_t kind, int32_t subtype, int32_t material = 0) {
    ObjectRecord* s = MakeOutline(kind, {{-300, -300}, {300, -300}, {300, 300}, {-300, 300}}, true, floor(0));
    s->subtype = subtype;
    s->material1 = material;
    RecomputeObjectExtents(s);
    SelectPlanObject(s, 1, false);
    return s;
  };
  // The items between the tool guide and the turn-off item.
  auto middle = [](const std::vector<std::string>& menu) {
    if (menu.size() < 5) return std::vector<std::string>{};
    return std::vector<std::string>(menu.begin() + 3, menu.end() - 2);
  };
  struct Row {
    const char* what;
    int16_t kind;
    int32_t subtype;
    int16_t supportKind;
    int32_t supportSubtype;
    std::vector<std::string> want;
  };
  const Row rows[] = {
      {"wall on a floor", K::Wall, 0, K::Floor, 0,
       {"-", "Convert Wall to Exterior=10008", "-", "Move To Plan>", "-", "Elevate to selected floor's surface=20"}},
      {"wall on an exterior wall", K::Wall, 0, K::Wall, kSubtypeExteriorWall,
       {"-", "Convert Wall to Exterior=10008", "-", "Move To Plan>", "-", "Elevate to selected auto-floor surface=20"}},
      {"floor on a deck", K::Floor, 0, K::Deck, 0,
       {"-", "Move To Plan>", "-", "Set Elevation...=5271", "Elevate to selected deck=20"}},
      {"floor on a floor", K::Floor, 0, K::Floor, 0,
       {"-", "Move To Plan>", "-", "Set Elevation...=5271", "Elevate to selected floor=20"}},
      {"stairs on a deck", 38, 0, K::Deck, 0,
       {"-", "Reverse Staircase Direction=10001", "-", "Move To Plan>", "-", "Elevate to selected deck's surface=20"}},
      {"floor fixture on a deck", 68, 0, K::Deck, 0, {"-", "Elevate to selected decks's surface=20", "-", "Move To Plan>"}},
      {"ceiling fixture on an exterior wall", 69, 0, K::Wall, kSubtypeExteriorWall, {"-", "Move To Plan>"}},
      {"ceiling fixture on a floor", 69, 0, K::Floor, 0, {"-", "Elevate to selected floor's base=21", "-", "Move To Plan>"}},
      {"air return on a floor", 120, 0, K::Floor, 0,
       {"-", "Elevate to selected floor's surface=20", "Elevate to selected floor's base=21", "-", "Move To Plan>"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ObjectRecord* o = Line(r.kind, r.subtype, true);
    if (r.kind == 68 || r.kind == 69 || r.kind == 120) {
      o->material1 = r.kind;  // the item code of a placed fixture's group
      o = Group({o}, 0)->firstChild;
      FindOutermostGroup(o)->material1 = r.kind;
    }
    ObjectRecord* s = support(r.supportKind, r.supportSubtype);
    const std::vector<std::string> menu = CornerMenu(o);
    EXPECT_EQ(middle(menu), r.want);
    SetListSelection(design_->firstFloor, 2, false);
    FreeObject(FindOutermostGroup(o));
    FreeObject(s);
  }
}

// Elevating from a wall's menu raises the selected interior walls onto the selected floor, in
// one step; the same with nothing to change records none.
TEST_F(ObjectContextMenuTest, AutoElevateRaisesTheSelectedWallsInOneStep) {
  std::vector<ObjectRecord*> walls;
  for (int i = 0; i < 3; ++i)
    walls.push_back(plan_testing::MakeWall(floor(0), {{-100.0f, i * 30.0f}, {100.0f, i * 30.0f}}, false, 6, 0));
  ObjectRecord* exterior = plan_testing::MakeWall(floor(0), {{-100, 200}, {100, 200}}, false, 6, kSubtypeExteriorWall);
  ObjectRecord* slab = MakeOutline(K::Floor, {{-300, -300}, {300, -300}, {300, 300}, {-300, 300}}, true, floor(0));
  slab->elevation = 0;
  slab->kindValues[2] = 8;  // its thickness: the surface is 8 up
  RecomputeObjectExtents(slab);
  for (ObjectRecord* w : walls) SelectPlanObject(w, 1, false);
  SelectPlanObject(exterior, 1, false);
  SelectPlanObject(slab, 1, false);
  const int steps = UndoStepCount;
  std::strcpy(LastUndoLabel, "");
  CornerMenu(walls[0], 20);
  EXPECT_EQ(UndoStepCount - steps, 1);
  EXPECT_STREQ(LastUndoLabel, "Auto-Elevate");
  for (ObjectRecord* w : walls) EXPECT_FLOAT_EQ(w->firstPoint->elevation, 8.0f);
  EXPECT_FLOAT_EQ(exterior->firstPoint->elevation, 0.0f);

  // Nothing selected to move: no step.
  SetListSelection(design_->firstFloor, 2, false);
  ObjectMenuChoice choice;
  choice.row = ObjectMenuRow::Wall;
  choice.object = walls[0];
  choice.group = walls[0];
  AutoElevateSelection(choice, slab, 1);
  EXPECT_EQ(UndoStepCount - steps, 1);
  AutoElevateSelection(choice, nullptr, 1);
  EXPECT_EQ(UndoStepCount - steps, 1);
}

// Conversion, reversal and shadows: each one undo step labelled as its item.
TEST_F(ObjectContextMenuTest, ConversionReversalAndShadowsAreUndoSteps) {
  ObjectRecord* wall = plan_testing::MakeWall(floor(0), {{-100, 0}, {100, 0}}, false, 6, kSubtypeExteriorWall);
  std::strcpy(LastUndoLabel, "");
  CornerMenu(wall, 10007);
  EXPECT_NE(wall->subtype, kSubtypeExteriorWall);
  EXPECT_STREQ(LastUndoLabel, "Convert Wall to Interior");
  CornerMenu(wall, 10008);
  EXPECT_EQ(wall->subtype, kSubtypeExteriorWall);
  EXPECT_STREQ(LastUndoLabel, "Convert Wall to Exterior");

  ObjectRecord* stairs = Line(38, 0);
  const float firstZ = stairs->firstPoint->position[2];
  CornerMenu(stairs, 10001);
  EXPECT_STREQ(LastUndoLabel, "Reverse Staircase Direction");
  EXPECT_NE(stairs->firstPoint->position[2], firstZ) << "the outline runs the other way";

  ObjectRecord* panel = Line(K::ImagePanel, 0, true);
  for (int16_t want : {1, 0}) {
    const int steps = UndoStepCount;
    CornerMenu(panel, 10001);
    EXPECT_EQ(panel->shadowFlag, want);
    EXPECT_EQ(UndoStepCount - steps, 1);
    EXPECT_STREQ(LastUndoLabel, "Cast Shadows");
  }
}

// The name items open the name dialog on the object (a modeller object's on its group) and
// record a step only when the name changed (an empty text removes it).
TEST_F(ObjectContextMenuTest, NameItemsRecordAStepWhenTheNameChanged) {
  ObjectRecord* wall = plan_testing::MakeWall(floor(0), {{-100, 0}, {100, 0}}, false, 6, 0);
  plan_testing::OpeningSpec spec;
  spec.style = 512;
  spec.distance = 100;
  ObjectRecord* door = plan_testing::MakeOpening(wall, wall->firstPoint, spec);
  ObjectRecord* part = Group({Line(K::ModellerPart, 1, true)})->firstChild;
  const struct {
    ObjectRecord* clicked;
    ObjectRecord* named;
    const char* typed;
    int steps;
    const char* label;
  } rows[] = {
      {door, door, "Oak Door", 1, "Custom Door Name"},
      {door, door, "Oak Door", 0, nullptr},
      {part, FindOutermostGroup(part), "Chair", 1, "Object Name"},
      {door, door, "", 1, "Custom Door Name"},  // an empty text removes the name
  };
  for (const auto& r : rows) {
    const int steps = UndoStepCount;
    std::strcpy(LastUndoLabel, "");
    casarix::testing::RunModal(
        [&] {
          CornerMenu(r.clicked, 101);
          return INT_PTR(0);
        },
        [&](casarix::testing::DialogDriver& d) {
          d.SetText(kObjectNameEdit, r.typed);
          d.Click(IDOK);
        });
    EXPECT_EQ(UndoStepCount - steps, r.steps) << r.typed;
    if (r.label) EXPECT_STREQ(LastUndoLabel, r.label);
    if (*r.typed)
      EXPECT_STREQ(r.named->name, r.typed);
    else
      EXPECT_EQ(r.named->name, nullptr);
  }
}

// A translated help text longer than the item keeps is cut to 79 characters.
TEST_F(ObjectContextMenuTest, ALongTranslatedHelpTextIsCut) {
  TempProgramFolder folder;
  const std::string longText(120, 'h');
  folder.Write("local/lang.id", Int32Bytes(2));
  folder.Write("local/CasarixStr_de.lsf", StringFileBytes({{"Fence Help...", longText}}));
  folder.Write("local/CasarixRes_de.dll", "x");
  ASSERT_NE(InitLocalisation(reinterpret_cast<HINSTANCE>(0x400000), folder.path().c_str(), "CasarixRes", "CasarixStr"),
            nullptr);
  const std::vector<std::string> menu = CornerMenu(Line(25));
  ShutdownLocalisation();
  ASSERT_GE(menu.size(), 2u);
  EXPECT_EQ(menu[1], longText.substr(0, 79) + "=1");
}

}  // namespace
