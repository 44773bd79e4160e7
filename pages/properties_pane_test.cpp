/*
 * Drives UpdatePropertiesPane with made-up selections and tools, then compares the outcome with
 * what a table row or test expects. The pane communicates through globals: a test sets
 * ActiveToolId and the objects on the working floor, calls the update, and reads
 * PropertyPageWindow, PageObjectCount, PaneContentId and the recorded Fills(). Because these
 * globals outlive a single update, the table loop has to put them back after each row. The
 * remaining tests check page creation row by row and the rule that decides which page kinds may
 * share a window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "pages/testing/pane_fixture.h"

namespace {

using Build = std::function<void(PaneTest&)>;

struct Selection {
  const char* name;
  int32_t tool;
  // With 0 here no window handle is remembered, so the comparison with samePageAsBefore is skipped
  // for that row.
  int32_t pageBefore;       // a page made for this tool first (0: none)
  Build build;
  int32_t shown;            // the page kind shown, 0 for none
  // True also covers a page that was only hidden: in the first row nothing is shown, yet the
  // window made for tool 7058 still exists.
  bool samePageAsBefore;    // the earlier page window was reused
  int32_t count;            // PageObjectCount
  // Rows that show tool defaults expect the tool id, rows that show objects expect 0, and most
  // rows that show nothing expect -1. The receptacle row differs: it keeps 7058, left by its
  // earlier page.
  int16_t content;          // PaneContentId
  std::vector<int32_t> fills;  // page kinds filled, in order; the first one with first = true
};

class PropertiesPaneTest : public PaneTest {};

TEST_F(PropertiesPaneTest, SelectionChoosesThePageShown) {
  using O = PaneTest;
  const std::vector<Selection> cases = {
      {"nothing selected, select tool: the page is hidden", 200, 7058, [](O&) {}, 0, true, 0, -1, {}},
      {"nothing selected, window tool: its defaults", 7058, 0, [](O&) {}, 17, false, 0, 7058, {17}},
      {"window tool again: the page is reused", 7058, 7058, [](O&) {}, 17, true, 0, 7058, {17}},
      {"door tool after the window tool: replaced", 7057, 7058, [](O&) {}, 16, false, 0, 7057, {16}},
      {"a floor and a cutout: one floor page", 200, 0,
       [](O& t) {
         // Kinds 13 and 48 are compatible, so both objects are counted and filled on the page
         // opened for kind 13.
         t.Make(ObjectKind::Floor, {1, 1});
         t.Make(ObjectKind::FloorCutout, {0, 1});
       },
       13, false, 2, 0, {13, 48}},
      {"a selected segment and a door in the same wall: stopped, hidden", 200, 0,
       [](O& t) {
         // The wall is filled first, then its door needs another page kind. That conflict drops
         // the count back to 0 and hides the page, leaving the single fill of kind 12 as a trace.
         ObjectRecord* wall = t.Make(ObjectKind::Wall, {1, 1});
         t.Make(ObjectKind::Door, {1, 1}, wall);
       },
       0, false, 0, -1, {12}},
      {"a door inside an unselected wall: the door page", 200, 0,
       [](O& t) {
         ObjectRecord* wall = t.Make(ObjectKind::Wall, {0, 0});
         t.Make(ObjectKind::Door, {1, 1}, wall);
       },
       16, false, 1, 0, {16}},
      {"walls without a whole segment: the wall tool's page", 7050, 0,
       [](O& t) {
         // Neither wall has two neighbouring selected points, so the count stays 0. Both walls are
         // still filled, and the tool's defaults make the third fill of kind 12.
         t.Make(ObjectKind::Wall, {1, 0, 1});
         t.Make(ObjectKind::Wall, {0, 1});
       },
       12, false, 0, 7050, {12, 12, 12}},
      {"walls without a whole segment, select tool: nothing", 200, 7058,
       [](O& t) { t.Make(ObjectKind::Wall, {1, 0}); }, 0, false, 0, -1, {12}},
      {"a freehand roof: no children looked at after it", 200, 0,
       [](O& t) {
         // The door further on would ask for kind 16; the single fill of kind 57 shows that it was
         // not reached.
         t.Make(ObjectKind::FreehandRoof, {1, 0});
         ObjectRecord* wall = t.Make(ObjectKind::Wall, {0, 0});
         t.Make(ObjectKind::Door, {1, 1}, wall);
       },
       57, false, 1, 0, {57}},
      {"accessories tool: no page", 7065, 7058, [](O&) {}, 0, true, 0, -1, {}},
      {"a selected accessory: its page", 7065, 0,
       [](O& t) { t.Make(ObjectKind::WallAccessory, {1}, t.Make(ObjectKind::Wall, {0, 0})); }, 157, false, 1, 0,
       {157}},
      {"a receptacle object: no page outside tool mode", 200, 7058, [](O& t) { t.Make(7102, {1}); }, 0, false, 1,
       7058, {}},
      {"a cabinet part met first: the tool's page", 7058, 0,
       [](O& t) { t.Make(ObjectKind::ModellerPart, {1}, t.Make(ObjectKind::Group, {}, nullptr, kSubtypeCabinetGroup)); },
       17, false, 0, 7058, {17}},
      {"a cabinet part after a pathway: hidden", 7058, 0,
       [](O& t) {
         // The order matters: the same part met first leaves the tool's page 17 in place, but
         // after a filled pathway it hides the page.
         t.Make(ObjectKind::Pathway, {1});
         t.Make(ObjectKind::ModellerPart, {1}, t.Make(ObjectKind::Group, {}, nullptr, kSubtypeCabinetGroup));
       },
       0, false, 0, -1, {22}},
      {"a part of a custom model: the mesh page", 200, 0,
       [](O& t) { t.Make(ObjectKind::ModellerPart, {1}, t.Make(ObjectKind::Group, {}, nullptr, kSubtypeMeshGroup)); },
       194, false, 1, 0, {194}},
      {"a detail object of subtype 112: no page, the tool's", 7057, 0,
       [](O& t) { t.Make(ObjectKind::Detail, {1}, nullptr, 112); }, 16, false, 0, 7057, {16}},
      {"two light kinds share the light page", 200, 0,
       [](O& t) {
         // The window keeps the first kind, 79, although the second fill carries 146.
         t.Make(79, {1});
         t.Make(146, {1});
       },
       79, false, 2, 0, {79, 146}},
      {"a bath fixture: its subtype's page", 200, 0,
       [](O& t) { t.Make(ObjectKind::WallFixture, {1}, nullptr, 95); }, 95, false, 1, 0, {95}},
      {"a fixture without a page then a pathway: the walk stops at once", 7058, 0,
       [](O& t) {
         // Had the walk gone on, the pathway would have added a fill of kind 22.
         t.Make(ObjectKind::WallFixture, {1}, nullptr, 50);
         t.Make(ObjectKind::Pathway, {1});
       },
       17, false, 0, 7058, {17}},
      {"rotated text: a page without a fill", 200, 0, [](O& t) { t.Make(ObjectKind::Text, {1}); }, 144, false, 1, 0,
       {}},
      {"objects of another floor are never looked at", 7057, 0,
       [](O& t) { t.Make(ObjectKind::Pathway, {1}, t.floor()->next); }, 16, false, 0, 7057, {16}},
      {"deck tools recreate the page", 7601, 7600, [](O&) {}, 7601, false, 0, 7601, {7601}},
      {"detail tools recreate the page", 7706, 7705, [](O&) {}, 7706, false, 0, 7706, {7706}},
  };
  for (const Selection& c : cases) {
    SCOPED_TRACE(c.name);
    // One row puts its object on the second floor, so the fixture must supply one.
    ASSERT_NE(floor()->next, nullptr);
    HWND before = nullptr;
    if (c.pageBefore) {
      ActiveToolId = c.pageBefore;
      UpdatePropertiesPane(0);
      before = PropertyPageWindow;
      ASSERT_NE(before, nullptr);
    }
    c.build(*this);
    ActiveToolId = c.tool;
    // Drops the fills made for the earlier page, so that only the update being tested is compared.
    Fills().clear();
    UpdatePropertiesPane(1);
    EXPECT_EQ(ShownPage(), c.shown);
    if (before) {
      EXPECT_EQ(PropertyPageWindow == before, c.samePageAsBefore);  // handles are never reused
    }
    EXPECT_EQ(PageObjectCount, c.count);
    EXPECT_EQ(PaneContentId, c.content);
    std::vector<int32_t> kinds;
    for (const PaneFill& f : Fills()) kinds.push_back(f.pageKind);
    EXPECT_EQ(kinds, c.fills);
    if (!Fills().empty()) {
      EXPECT_TRUE(Fills()[0].first);
    }
    // After the first fill, only a fill without an object may start afresh. Such a fill writes the
    // tool's defaults over whatever the objects left in the fields.
    for (size_t i = 1; i < Fills().size(); ++i) EXPECT_EQ(Fills()[i].first, Fills()[i].object == nullptr);
    EXPECT_FALSE(IsWindowVisible(LibraryItemBar));
    // The next case starts from an empty working floor and no page.
    for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
      while (l->firstObject) FreeObject(l->firstObject);
    // A page left over would be taken for reuse by the next row, and its samePageAsBefore result
    // would then be wrong.
    if (PropertyPageWindow) DestroyWindow(PropertyPageWindow);
    PropertyPageWindow = nullptr;
    PaneContentId = 0;
    // Shown again so that the next row's check proves its own update hid the bar.
    ShowWindow(LibraryItemBar, SW_SHOW);
  }
}

// While another tab of the tool groups is shown only the elevation pane follows.
TEST_F(PropertiesPaneTest, AnotherTabMakesNoPage) {
  CurrentToolGroup = 2;
  ActiveToolId = 7058;
  // Both the tool and this selected object would call for a page on the first tab, so a null
  // window can only come from the tab.
  Make(ObjectKind::Pathway, {1});
  UpdatePropertiesPane(1);
  EXPECT_EQ(PropertyPageWindow, nullptr);
  EXPECT_TRUE(IsWindowVisible(LibraryItemBar));
  EXPECT_FALSE(IsPropertiesPaneShown());
}

// The page is made once and refilled while the selection keeps needing it.
TEST_F(PropertiesPaneTest, SamePageKindReusesTheWindow) {
  Make(ObjectKind::Pathway, {1});
  UpdatePropertiesPane(1);
  HWND page = PropertyPageWindow;
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(IsPropertiesPaneShown());
  EXPECT_EQ(GetParent(page), TheProgram().frame);
  Make(ObjectKind::Pathway, {1});
  UpdatePropertiesPane(1);
  EXPECT_EQ(PropertyPageWindow, page);
  // The count is taken anew on each update: two pathways give 2, not 1 + 2.
  EXPECT_EQ(PageObjectCount, 2);
  EXPECT_EQ(StoredPageKind(page), ObjectKind::Pathway);
}

// Every row of the table makes a hidden child page of the frame for its kinds (the tool-only
// pages while they show a tool), and every tool of the table gives a page with a template.
TEST_F(PropertiesPaneTest, EveryRowMakesItsPage) {
  std::set<std::string> seen;
  for (int i = 0; i < PropertyPageRowCount(); ++i) {
    const PropertyPageRow& row = PropertyPageRows()[i];
    SCOPED_TRACE(row.caption);
    // The tool list of a row ends at its first 0.
    for (int32_t tool : row.tools) {
      if (!tool) break;
      ActiveToolId = tool;
      const int32_t kind = PageKindForTool(tool);
      EXPECT_NE(kind, 0);
      HWND page = CreatePropertyPage(kind);
      ASSERT_NE(page, nullptr) << tool;
      EXPECT_FALSE(IsWindowVisible(page));
      EXPECT_EQ(GetParent(page), TheProgram().frame);
      DestroyWindow(page);
    }
    // Leaves tool mode, in which the rows marked kToolModeOnly must yield no page.
    ToolDefaultsPage = 0;
    HWND page = CreatePropertyPage(row.kinds[0]);
    EXPECT_EQ(page != nullptr, row.choice != PageTemplateChoice::kToolModeOnly) << row.kinds[0];
    if (page) DestroyWindow(page);
  }
  // Tools without a page kind; 200 and 7065 are the select and accessories tools of the selection
  // table.
  for (int32_t tool : {200, 7065, 7000, 5000}) EXPECT_EQ(PageKindForTool(tool), 0) << tool;
}

TEST_F(PropertiesPaneTest, CompatibleKinds) {
  // Sharing a page is narrower than being of a similar kind: 79 goes with 152 but not with 83. The
  // pair 13 and 48 is tried both ways, since either object may be met first.
  struct Pair {
    int32_t current, candidate;
    bool compatible;
  } pairs[] = {{13, 48, true}, {48, 13, true}, {13, 12, false}, {79, 152, true}, {150, 82, true},
               {79, 83, false}, {12, 12, true}, {16, 17, false}, {194, 15, false}};
  for (const Pair& p : pairs)
    EXPECT_EQ(ArePageKindsCompatible(p.current, p.candidate), p.compatible) << p.current << " " << p.candidate;
}

}  // namespace
