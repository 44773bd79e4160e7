// The detail object page in the properties pane, used as a user would: the "Convert To" menu
// offered by the shape of the selection and its conversions, the edit level, the multigon's
// side count, the area, automatic dimensions, the curve and order buttons and the drawing
// tools' method pictures.
#include "pages/detail_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/kind_conversion.h"
#include "core/records/selection.h"
#include "core/program/tool_ids.h"
#include "pages/opening_pages.h"
#include "pages/testing/structure_page_fixture.h"
#include "platform/ui/testing/menu_script.h"
#include "tools/drag_tool.h"
#include "tools/shape_tools.h"

namespace {

using casarix::testing::DialogDriver;
namespace C = ConvertCommand;

// DrawingToolMethods lives for the whole run, so the fixture saves it before a test and puts it
// back afterwards; otherwise a method chosen in one test would be the starting choice of the next.
// Shape is public because the case tables call it through a DetailPageTest pointer, which
// protected access from a TEST_F subclass would refuse.
class DetailPageTest : public StructurePageTest {
 protected:
  void SetUp() override {
    StructurePageTest::SetUp();
    casarix::ClearMenuScript();
    savedMethods_ = DrawingToolMethods;
  }
  void TearDown() override {
    // The methods go back through ChooseDrawingToolMethod instead of a plain assignment to
    // DrawingToolMethods, because that call also sets the flags the tools draw with. Copying the
    // struct alone would leave the last test's flags in force.
    for (int32_t tool : {kToolCadRectangle, kToolCadOval, kToolCadLine, kToolCadPolygon, kToolCadArc, kToolCadCurve})
      ChooseDrawingToolMethod(tool, FirstOf(tool, savedMethods_));
    casarix::ClearMenuScript();
    StructurePageTest::TearDown();
  }
  // Tools without their own case fall to the curve's method, so pass only the six tools that have
  // a method.
  static int32_t FirstOf(int32_t tool, const DrawingToolMethodState& m) {
    switch (tool) {
      case kToolCadRectangle: return m.rectangle;
      case kToolCadOval: return m.oval;
      case kToolCadLine: return m.line;
      case kToolCadPolygon: return m.polygon;
      case kToolCadArc: return m.arc;
      default: return m.curve;
    }
  }

 public:
  // A selected shape of `n` points, closed or open, curved (its points' handles set) or not.
  ObjectRecord* Shape(int n, bool closed, bool curved = false, int32_t subtype = 0, bool selected = true) {
    ObjectRecord* o = CreateObject(ObjectKind::Detail, closed, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    const float corners[4][2] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    for (int i = 0; i < n; ++i) {
      // Selection is carried by the points, so the flag goes to each one as it is made.
      OutlinePoint* p = CreatePointAt(corners[i % 4][0] + 50 * float(i / 4), 0, corners[i % 4][1], selected);
      // A single nonzero handle component is enough for the shape to count as curved.
      if (curved) p->outHandle[0] = 5;
      AppendOutlinePoint(p, o);
    }
    o->subtype = subtype;
    AppendObjectToLayer(o, floor());
    return o;
  }

 protected:
  // Separators stay in the result as 0, so callers that compare commands alone must skip them.
  static std::vector<int32_t> MenuCommands(const std::vector<ConvertMenuEntry>& menu) {
    std::vector<int32_t> ids;
    for (const ConvertMenuEntry& e : menu) ids.push_back(e.command);
    return ids;
  }
  DrawingToolMethodState savedMethods_;
};

// Runs each selection through BuildConvertMenu directly, without a pane. The conditions must hold
// for all selected shapes together, so mixed selections such as a closed and an open shape lose
// both polygon conversions.
TEST_F(DetailPageTest, TheConvertMenuFollowsTheSelection) {
  // Every entry of the menu in order, separators as 0.
  const std::vector<int32_t> everything = {
      C::InteriorWall, C::ExteriorWall, 0, C::Staircase, C::Railing, 0, C::Floor, C::FloorCutout, 0,
      C::StiffenerBeam, C::PostTensionStrand, C::FoundationSlope, C::FoundationPier, 0, C::SwitchConnector, 0,
      C::FreehandRoof, 0, C::HvacDuct, 0, C::DeckWithRailing, C::DeckWithoutRailing, C::DeckStairs, C::DeckRailing,
      C::DeckCutout, 0, C::PropertyLine, C::GroundFill, C::Edging, C::Pathway, C::Fence, C::RetainingWall,
      C::Excavation, 0, C::OpenPolygon, C::ClosedPolygon};
  struct Case {
    const char* name;
    std::function<void(DetailPageTest*)> select;
    // These sets name only the commands that tell a case apart. A command in neither set may be
    // offered or not, but it still has to keep its place in the order.
    std::set<int32_t> present, absent;
  } cases[] = {
      {"nothing selected", [](DetailPageTest*) {}, {C::OpenPolygon, C::FoundationPier}, {C::ClosedPolygon}},
      {"two closed rectangles", [](DetailPageTest* t) { t->Shape(4, true), t->Shape(4, true); },
       {C::OpenPolygon, C::Floor, C::Fence}, {C::ClosedPolygon, C::SwitchConnector, C::Pathway, C::FoundationPier}},
      {"closed and open", [](DetailPageTest* t) { t->Shape(4, true), t->Shape(4, false); },
       {C::Floor}, {C::OpenPolygon, C::ClosedPolygon, C::SwitchConnector}},
      {"two open polylines", [](DetailPageTest* t) { t->Shape(3, false), t->Shape(5, false); },
       {C::ClosedPolygon, C::SwitchConnector, C::Pathway}, {C::OpenPolygon}},
      {"straight lines", [](DetailPageTest* t) { t->Shape(2, false), t->Shape(2, false); },
       {C::StiffenerBeam, C::PostTensionStrand, C::FoundationSlope, C::HvacDuct, C::SwitchConnector, C::Pathway},
       {C::Floor, C::DeckWithRailing, C::DeckCutout, C::FreehandRoof, C::PropertyLine, C::GroundFill, C::Excavation,
        C::OpenPolygon, C::ClosedPolygon}},
      {"lines and a rectangle", [](DetailPageTest* t) { t->Shape(2, false), t->Shape(4, true); },
       {C::Edging, C::Fence}, {C::StiffenerBeam, C::PostTensionStrand, C::FoundationSlope, C::HvacDuct, C::Floor}},
      {"a curved line", [](DetailPageTest* t) { t->Shape(2, false, true); },
       {C::SwitchConnector}, {C::StiffenerBeam, C::HvacDuct, C::Fence}},
      {"an oval", [](DetailPageTest* t) { t->Shape(4, true, true, 2); }, {C::FoundationPier, C::OpenPolygon}, {C::Fence}},
      {"an oval and a curved square", [](DetailPageTest* t) { t->Shape(4, true, true, 2), t->Shape(4, true, true); },
       {C::OpenPolygon}, {C::FoundationPier}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shapes selected by the previous case would otherwise be folded into this one.
    Reset();
    // It is closed, so if it were counted, the "two open polylines" case would lose Closed
    // Polygon.
    Shape(4, true, false, 0, false);  // an unselected shape takes no part
    c.select(this);
    const std::vector<int32_t> ids = MenuCommands(BuildConvertMenu());
    for (int32_t id : c.present) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    for (int32_t id : c.absent) EXPECT_EQ(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    // Whatever is offered keeps the menu's order; with nothing selected that is all of it.
    std::vector<int32_t> offered, inOrder;
    // Separators are dropped here because which of them appear depends on the groups that remain.
    for (int32_t id : ids)
      if (id) offered.push_back(id);
    // Picks the offered commands out of the full list in its order. The comparison then fails for
    // a command out of place, for one offered twice, and for one the full list does not know,
    // since those appear in `offered` but not in the same way here.
    for (int32_t id : everything)
      if (id && std::find(ids.begin(), ids.end(), id) != ids.end()) inOrder.push_back(id);
    EXPECT_EQ(offered, inOrder);
    // Only this case compares separators too. Closed Polygon is the last entry, so stopping one
    // short of the end removes it and keeps the separator before Open Polygon.
    if (std::string(c.name) == "nothing selected")
      EXPECT_EQ(ids, std::vector<int32_t>(everything.begin(), everything.end() - 1)) << "all but Closed Polygon";
  }
}

// The button opens the menu to its left; a choice converts every selected shape, each its own
// undo step; Escape changes nothing.
TEST_F(DetailPageTest, ConvertToTurnsTheSelectedShapesIntoTheChosenKind) {
  ObjectRecord* a = Shape(4, true);
  ObjectRecord* b = Shape(4, true);
  ObjectRecord* kept = Shape(4, true, false, 0, false);
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), ObjectKind::Detail);
  // A choice of 0 plays the user dismissing the menu, so the entries can be inspected before
  // anything is converted.
  casarix::ScriptMenuChoice(0);
  int32_t steps = UndoStepCount;
  DialogDriver(page).Click(kDetailConvert);
  ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
  const casarix::MenuTrackRecord& shown = casarix::MenuTrackLog()[0];
  // Right alignment puts the menu's right edge at the given position, so it extends leftwards; the
  // other flag centres it vertically on that position.
  EXPECT_TRUE(shown.flags & TPM_RIGHTALIGN);
  EXPECT_TRUE(shown.flags & TPM_VCENTERALIGN);
  std::vector<std::string> texts;
  // A separator has id 0 and becomes "-", so the two checks below would also catch a menu that
  // starts or ends with one. Both shapes are closed, which is why the last text is Open Polygon.
  for (const casarix::MenuItemSeen& item : shown.items) texts.push_back(item.id ? item.text : "-");
  EXPECT_EQ(texts.front(), "Interior Wall");
  EXPECT_EQ(texts.back(), "Open Polygon");
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_EQ(a->kind, ObjectKind::Detail);

  casarix::ScriptMenuChoice(C::Floor);
  steps = UndoStepCount;
  DialogDriver(page).Click(kDetailConvert);
  int floors = 0;
  // Floors are counted by walking the layer instead of reading `a` and `b`, so the check holds
  // whether a conversion changes the record or puts another in its place.
  for (ObjectRecord* o = floor()->firstObject; o; o = o->next) floors += o->kind == ObjectKind::Floor;
  EXPECT_EQ(floors, 2);
  EXPECT_EQ(kept->kind, ObjectKind::Detail);
  EXPECT_EQ(UndoStepCount, steps + 2) << "one step for each shape converted";
  (void)b;
}

TEST_F(DetailPageTest, EditLevelOfEveryShapeInOneStep) {
  ObjectRecord* shapes[3] = {Shape(4, true), Shape(3, false), Shape(2, false)};
  HWND page = ShowPane();
  // The fresh shapes agree on the object level, so its radio is set; a radio shows only a level
  // that all of them share.
  EXPECT_EQ(IsDlgButtonChecked(page, kDetailObjectLevel), UINT(BST_CHECKED));
  const int32_t steps = UndoStepCount;
  DialogDriver(page).Click(kDetailPointsLevel);
  for (ObjectRecord* o : shapes) {
    // In kindValue 1 is the points level and 0 the object level. The shapes must also stay
    // selected, since the change may not cost the user the selection.
    EXPECT_EQ(o->kindValue, 1);
    EXPECT_TRUE(IsObjectSelected(o));
  }
  // The click also changes the default kept in the settings, within the same undo step.
  EXPECT_EQ(settings()->objectEditLevel, 1);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Object Edit Level");
  // One shape at the other level: no radio on the next fill.
  shapes[1]->kindValue = 0;
  // The radios are worked out when the page is filled, so a value changed behind its back needs
  // the pane shown again.
  page = ShowPane();
  EXPECT_EQ(IsDlgButtonChecked(page, kDetailObjectLevel), UINT(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(page, kDetailPointsLevel), UINT(BST_UNCHECKED));
}

TEST_F(DetailPageTest, TheMultigonsSideCount) {
  // With nothing selected, the active tool decides which page the pane shows.
  ActiveToolId = kToolCadMultigon;
  settings()->multigonSides = 6;
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), kToolCadMultigon);
  EXPECT_EQ(Text(page, kDetailSides), "6");
  struct Case {
    const char* typed;
    int16_t sides;
    // The values sit on both sides of the limits 3 and 100. The refused ones come first, while the
    // setting is still 6, so an unchanged 6 proves the refusal.
    bool refused;
  } cases[] = {{"2", 6, true}, {"101", 6, true}, {"3", 3, false}, {"100", 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    casarix::ClearBeepLog();
    const int32_t steps = UndoStepCount;
    // Taken before typing, because a refused entry must give way to the old text as well as leave
    // the setting alone.
    const std::string before = Text(page, kDetailSides);
    Focus(page, kDetailSides);
    // The tab leaves the field, which ends the entry the way a user would.
    DialogDriver(page).Type(std::string(c.typed) + "\t");
    EXPECT_EQ(settings()->multigonSides, c.sides);
    EXPECT_EQ(casarix::BeepLog().size(), c.refused ? 1u : 0u);
    if (c.refused) EXPECT_EQ(Text(page, kDetailSides), before);
    EXPECT_EQ(UndoStepCount, steps) << "no step for the side count";
  }
}

TEST_F(DetailPageTest, CalcAreaAddsTheClosedPositiveAreas) {
  Shape(4, true);                                  // 40 x 30 plan points
  Shape(4, false);                                 // open: not counted
  // Closed, but two points enclose nothing, so it adds 0 to the total.
  ObjectRecord* flat = Shape(2, true);             // no area
  (void)flat;
  HWND page = ShowPane();
  // The result stays hidden until the button is clicked, so no stale total can be read.
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, kDetailAreaText)));
  const int32_t steps = UndoStepCount;
  DialogDriver(page).Click(kDetailCalcArea);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, kDetailAreaText)));
  const std::string english = Text(page, kDetailAreaText);
  // B1 is the plus-minus sign in the single-byte Windows code page. The bracket after it is no hex
  // digit, so the escape ends there.
  EXPECT_NE(english.find(" sq.ft.(\xB1)"), std::string::npos) << english;
  // A first character other than 0 means the total is at least one square foot, so the rectangle
  // was counted.
  EXPECT_NE(english.substr(0, 1), "0");
  // The unit is read at the click, so the new system shows without filling the page again.
  settings()->readoutSystem = kReadoutMetric;
  DialogDriver(page).Click(kDetailCalcArea);
  EXPECT_NE(Text(page, kDetailAreaText).find(" sq.m.(\xB1)"), std::string::npos);
  EXPECT_EQ(UndoStepCount, steps);
  // Nothing closed selected: 0.
  Reset();
  Shape(3, false);
  page = ShowPane();
  DialogDriver(page).Click(kDetailCalcArea);
  // The readout is still metric here; the setting made above outlasts the reset.
  EXPECT_EQ(Text(page, kDetailAreaText), "0 sq.m.(\xB1)");
}

TEST_F(DetailPageTest, AutoDimensions) {
  ObjectRecord* shape = Shape(4, true);
  ObjectRecord* connector = Shape(2, false, false, 7108);
  // Bit 0 runs opposite to the tick: with it set the box starts unchecked, and the click clears
  // it.
  shape->alignment = connector->alignment = 1;
  HWND page = ShowPane();
  EXPECT_EQ(IsDlgButtonChecked(page, kDetailAutoDim), UINT(BST_UNCHECKED));
  int32_t steps = UndoStepCount;
  DialogDriver(page).Click(kDetailAutoDim);
  EXPECT_EQ(shape->alignment & 1, 0);
  EXPECT_EQ(connector->alignment & 1, 1) << "a switch connector keeps its own";
  EXPECT_EQ(settings()->objectAutoDimensions & 1, 0);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Object Auto-Dimensions");
  // Only connectors selected: no object changes, the default and the step still do.
  shape->firstPoint->selected = 0;
  // Clearing the flag on the shape's points takes it out of the selection and leaves only the
  // connector.
  for (OutlinePoint* p = shape->firstPoint; p; p = p->next) p->selected = 0;
  page = ShowPane();
  EXPECT_EQ(IsDlgButtonChecked(page, kDetailAutoDim), UINT(BST_UNCHECKED)) << "the connector shows none";
  steps = UndoStepCount;
  // The first click already cleared the default, so it is set again to make the second click's
  // effect visible.
  settings()->objectAutoDimensions = 1;
  DialogDriver(page).Click(kDetailAutoDim);
  EXPECT_EQ(connector->alignment & 1, 1);
  EXPECT_EQ(shape->alignment & 1, 0);
  EXPECT_EQ(settings()->objectAutoDimensions & 1, 0);
  EXPECT_EQ(UndoStepCount, steps + 1);
}

TEST_F(DetailPageTest, TheCurveAndOrderButtonsSendTheFrameCommands) {
  Shape(4, true);
  HWND page = ShowPane();
  // Drops whatever was sent while the pane was being shown, so the log holds just the four clicks,
  // in order.
  Commands().clear();
  for (int id : {kDetailAdjustCurve, kDetailStraighten, kDetailBringToFront, kDetailSendToBack})
    DialogDriver(page).Click(id);
  // The page only sends these commands. The first is the one dialog_commands.cpp registers for the
  // smooth dialog.
  EXPECT_EQ(Commands(), (std::vector<int>{kCmdEditSmoothDialog, kCmdEditUnsmooth, kCmdEditBringToFront,
                                          kCmdEditSendToBack}));
}

// A drawing tool's page: the method picture, its menu with the current choice checked, and the
// flags the tool draws with; Auto-Dim where the tool offers it.
TEST_F(DetailPageTest, TheDrawingToolsMethods) {
  struct Case {
    int32_t tool;
    size_t pictures;
    int32_t choose;
    // Evaluated after the click, so it reads the flags the choice has just set. For example, 11303
    // is the square from the centre and needs both flags, while 11312 is the circle from a corner
    // and needs the first without the second.
    std::function<bool()> flags;
    bool autoDim;
  } cases[] = {
      {kToolCadRectangle, 4, 11303, [] { return RectangleSquareOption && RectangleFromCentreOption; }, true},
      {kToolCadOval, 4, 11312, [] { return OvalCircleOption && !OvalFromCentreOption; }, false},
      {kToolCadLine, 2, 11321, [] { return LineFromCentreOption == 1; }, true},
      {kToolCadPolygon, 2, 11331, [] { return PolygonClosedOption == 0; }, true},
      {kToolCadArc, 2, 11341, [] { return ArcCircularOption == 1; }, false},
      {kToolCadCurve, 2, 11351, [] { return CurveClosedOption == 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    casarix::ClearMenuScript();
    ActiveToolId = c.tool;
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), c.tool);
    const int32_t first = DrawingToolMethodPictures(c.tool).front();
    // The button must show the current method before any choice is made.
    EXPECT_EQ(ButtonPictureId(page, kDetailMethod), CurrentDrawingToolMethod(c.tool));
    EXPECT_EQ(IsWindowVisible(GetDlgItem(page, kDetailAutoDim)) != 0, c.autoDim);
    // The choice has to be scripted before the click, because the menu opens and closes inside it.
    casarix::ScriptMenuChoice(UINT(c.choose));
    const int32_t steps = UndoStepCount;
    DialogDriver(page).Click(kDetailMethod);
    ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
    const auto& items = casarix::MenuTrackLog()[0].items;
    // Separators stand only between pictures: four pictures make 2 * 4 - 1 = 7 items, two make 3.
    EXPECT_EQ(items.size(), 2 * c.pictures - 1) << "pictures with separators between them";
    EXPECT_EQ(items.front().id, UINT(first));
    // This relies on the tool still having its default method, the first picture, which TearDown
    // preserves between tests.
    EXPECT_TRUE(items.front().state & MF_CHECKED) << "the first is the current choice";
    EXPECT_EQ(CurrentDrawingToolMethod(c.tool), c.choose);
    EXPECT_TRUE(c.flags());
    EXPECT_EQ(ButtonPictureId(page, kDetailMethod), c.choose);
    EXPECT_EQ(UndoStepCount, steps);
    ChooseDrawingToolMethod(c.tool, first);
  }
  // 11310 is the oval's first picture, so the rectangle must refuse it.
  EXPECT_FALSE(ChooseDrawingToolMethod(kToolCadRectangle, 11310)) << "another tool's picture";
  EXPECT_TRUE(DrawingToolMethodPictures(kToolCadMultigon).empty());
}

}  // namespace
