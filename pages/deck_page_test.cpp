#include "pages/deck_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "pages/testing/structure_page_fixture.h"

namespace {

using namespace DeckPage;
using namespace StructurePage;

class DeckPageTest : public StructurePageTest {
 protected:
  // A deck with its values and every point's flags and handrail height.
  ObjectRecord* Deck(const std::vector<PlacedPoint>& points, bool closed, int32_t flags = 0, float rail = 36.0f) {
    ObjectRecord* d = Place(ObjectKind::Deck, points, closed);
    d->kindValues[0] = 24.0f;
    d->kindValues[1] = 6.0f;
    d->age = 1.0f;
    for (OutlinePoint* p = d->firstPoint; p; p = p->next) {
      p->flags = flags;
      SetEdgeHandrailHeight(p, rail);
    }
    return d;
  }
  ObjectRecord* SquareDeck(bool closed, int32_t flags = 0, float rail = 36.0f, float x = 0) {
    return Deck({{x, 0, 1}, {x + 100, 0, 1}, {x + 100, 100, 1}, {x, 100, 1}}, closed, flags, rail);
  }
  static std::vector<int32_t> FlagsOf(const ObjectRecord* d) {
    std::vector<int32_t> f;
    for (const OutlinePoint* p = d->firstPoint; p; p = p->next) f.push_back(p->flags);
    return f;
  }
  static int StepCount(const ObjectRecord* d) {
    int n = 0;
    for (const ObjectRecord* c = d->firstChild; c; c = c->next) n += c->kind == ObjectKind::Steps;
    return n;
  }
};

struct EditCase {
  const char* name;
  int control;
  const char* typed;  // null: a click on the box
  bool accepted;
  std::function<void(ObjectRecord* deck, const DesignSettings* s)> expect;
  const char* label;
  int rebuilds;
};

// Every edit of the page on one closed deck with its four points selected: the bounds of the
// lengths, what each changes, the default it stores, the rebuilds and the undo label.
TEST_F(DeckPageTest, EditsFollowTheTable) {
  const auto rails = [](const ObjectRecord* d, float v) {
    for (const OutlinePoint* p = d->firstPoint; p; p = p->next) EXPECT_EQ(EdgeHandrailHeight(p), v);
  };
  const std::vector<EditCase> cases = {
      {"height", kHeight, "30", true,
       [](ObjectRecord* d, const DesignSettings* s) {
         EXPECT_EQ(d->kindValues[0], 30.0f);
         EXPECT_EQ(s->deckHeight, 30.0f);
         for (const OutlinePoint* p = d->firstPoint; p; p = p->next)
           EXPECT_EQ(p->position[1], -DesignToPlanPoints(30.0f, s, 0));
       },
       "Deck Height", 1},
      {"height 0.01", kHeight, "0.01", false, nullptr, nullptr, 0},
      {"height 10000", kHeight, "10000", false, nullptr, nullptr, 0},
      {"handrail height", kHandrailHeight, "42", true,
       [&](ObjectRecord* d, const DesignSettings* s) {
         rails(d, 42.0f);
         EXPECT_EQ(s->deckHandrailHeight, 42.0f);
       },
       "Deck Handrail Height", 1},
      {"handrail height 0.01", kHandrailHeight, "0.01", false, nullptr, nullptr, 0},
      {"handrail height 10000", kHandrailHeight, "10000", false, nullptr, nullptr, 0},
      {"baluster spacing 0.01", kBalusterSpacing, "0.01", false, nullptr, nullptr, 0},
      {"baluster spacing 72.875", kBalusterSpacing, "72.875", true,
       [](ObjectRecord* d, const DesignSettings* s) {
         EXPECT_EQ(d->kindValues[1], 72.875f);
         EXPECT_EQ(s->deckBalusterSpacing, 72.875f);
       },
       "Handrail Baluster Spacing", 1},
      {"baluster spacing 73", kBalusterSpacing, "73", false, nullptr, nullptr, 0},
      {"handrails", kHandrails, nullptr, true,
       [](ObjectRecord* d, const DesignSettings* s) {
         EXPECT_EQ(FlagsOf(d), (std::vector<int32_t>{1, 1, 1, 1}));
         EXPECT_EQ(s->deckHandrails, 1);
       },
       "Deck Handrails", 1},
      {"skirting", kSkirting, nullptr, true,
       [](ObjectRecord* d, const DesignSettings* s) {
         EXPECT_EQ(FlagsOf(d), (std::vector<int32_t>{4, 4, 4, 4}));
         EXPECT_EQ(s->deckSkirting, 1);
       },
       "Deck Skirting", 1},
      {"open steps", kOpenSteps, nullptr, true,
       [](ObjectRecord* d, const DesignSettings* s) {
         EXPECT_TRUE(HasOpenSteps(d));
         EXPECT_EQ(s->deckOpenSteps, 1);
       },
       "Deck Open Steps", 1},
      {"post", kPost, nullptr, true,
       [](ObjectRecord* d, const DesignSettings*) { EXPECT_EQ(FlagsOf(d), (std::vector<int32_t>{32, 32, 32, 32})); },
       "Deck Post", 1},
      {"auto-dim", kAutoDim, nullptr, true,
       [](ObjectRecord* d, const DesignSettings*) { EXPECT_TRUE(HasAutoDimensions(d)); }, "Deck Auto-Dimensions", 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    settings()->deckHeight = 24.0f;
    settings()->deckHandrails = settings()->deckSkirting = settings()->deckOpenSteps = 0;
    ObjectRecord* deck = SquareDeck(true);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), ObjectKind::Deck);
    const int32_t steps = UndoStepCount;
    if (c.typed) Commit(page, c.control, c.typed);
    else Click(page, c.control);
    if (c.accepted) {
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_STREQ(LastUndoLabel, c.label);
      c.expect(deck, settings());
      EXPECT_TRUE(casarix::BeepLog().empty());
      EXPECT_EQ(GetFocus(), ActivePlanCanvas);
    } else {
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(deck->kindValues[0], 24.0f);
      EXPECT_EQ(deck->kindValues[1], 6.0f);
      EXPECT_EQ(settings()->deckHeight, 24.0f);
      EXPECT_EQ(casarix::BeepLog().size(), 1u);
    }
    EXPECT_EQ(RebuildsOf(deck), c.rebuilds);
  }
}

// The closing edge counts only on a closed outline: handrails reach every edge of a closed deck
// and all but the last-to-first one of an open deck.
TEST_F(DeckPageTest, ClosingEdgeOnlyOnClosedOutlines) {
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    Reset();
    ObjectRecord* deck = SquareDeck(closed);
    HWND page = ShowPane();
    Click(page, kHandrails);
    EXPECT_EQ(FlagsOf(deck), (std::vector<int32_t>{1, 1, 1, closed ? 1 : 0}));
  }
}

// An edit with nothing selected still stores its default and records its step.
TEST_F(DeckPageTest, DefaultsPageOfTheDeckTools) {
  for (int32_t tool : {7600, 7601}) {
    SCOPED_TRACE(tool);
    Reset();
    ActiveToolId = tool;
    settings()->deckHandrailHeight = 36.0f;
    settings()->deckSkirting = 1;
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), tool);
    EXPECT_EQ(GetDlgItem(page, kInsertSteps), nullptr) << "the reduced template";
    EXPECT_EQ(Visible(page, kBalusterSpacing), tool == 7600);
    EXPECT_EQ(Visible(page, kHandrailHeight), tool == 7600);
    EXPECT_EQ(Text(page, kHandrailHeight), Length(36.0f));
    EXPECT_TRUE(Checked(page, kSkirting));
    const int32_t steps = UndoStepCount;
    Commit(page, kHeight, "40");
    EXPECT_EQ(settings()->deckHeight, 40.0f);
    EXPECT_EQ(UndoStepCount, steps + 1);
    Click(page, kSkirting);
    EXPECT_EQ(settings()->deckSkirting, 0);
    EXPECT_STREQ(LastUndoLabel, "Deck Skirting");
  }
}

// Two decks filled in both orders: the boxes merge (first sets, later only clear), differing
// handrail heights blank the field, the Post box starts from the first selected point, and the
// reflectivity shows as mixed.
TEST_F(DeckPageTest, FillsMergeSelectedEdgesAndPoints) {
  for (bool railedFirst : {true, false}) {
    SCOPED_TRACE(railedFirst ? "railed deck first" : "bare deck first");
    Reset();
    ObjectRecord* railed = nullptr;
    ObjectRecord* bare = nullptr;
    if (railedFirst) railed = SquareDeck(true, 1 | 32, 36.0f);
    bare = SquareDeck(true, 0, 40.0f, 300);
    if (!railedFirst) railed = SquareDeck(true, 1 | 32, 36.0f);
    SetObjectReflectivity(railed, 30);
    SetObjectReflectivity(bare, 60);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), ObjectKind::Deck);
    EXPECT_FALSE(Checked(page, kHandrails));
    EXPECT_FALSE(Checked(page, kPost));
    EXPECT_EQ(Text(page, kHandrailHeight), "");
    EXPECT_EQ(Text(page, kReflectivityText), "");
    EXPECT_EQ(Text(page, kHeight), Length(24.0f));
    Scroll(page, SB_LINERIGHT);
    EXPECT_EQ(ObjectReflectivity(railed), 1.0f);
    EXPECT_EQ(ObjectReflectivity(bare), 1.0f);
    EXPECT_EQ(railed->rebuild3D, 1);
  }
  // One deck: its first selected point decides the Post box, its selected edges the rest.
  Reset();
  ObjectRecord* d = Deck({{0, 0, 0}, {100, 0, 1}, {100, 100, 1}, {0, 100, 0}}, true);
  d->firstPoint->next->flags = 32 | 1;
  d->firstPoint->next->next->flags = 32;
  HWND page = ShowPane();
  EXPECT_TRUE(Checked(page, kPost));
  EXPECT_TRUE(Checked(page, kHandrails)) << "the one selected edge has a handrail";
  EXPECT_EQ(Text(page, kHandrailHeight), Length(36.0f));
}

// Steps go on every selected straight edge; the edge from the last point to the first exists
// only on a closed deck. A curved edge stops the walk with a notice: what was inserted stays and
// its deck is rebuilt. The step is recorded only when a step was added.
TEST_F(DeckPageTest, InsertingSteps) {
  struct Case {
    const char* name;
    bool closed;
    int curvedPoint;  // -1 none
    int steps;
    bool notice;
  };
  const std::vector<Case> cases = {
      {"closed", true, -1, 4, false},
      {"open", false, -1, 3, false},
      {"the third point curved", true, 2, 1, true},
      {"first edge curved", true, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    ObjectRecord* deck = SquareDeck(c.closed);
    if (c.curvedPoint >= 0) {
      OutlinePoint* p = deck->firstPoint;
      for (int i = 0; i < c.curvedPoint; ++i) p = p->next;
      p->outHandle[0] = 5.0f;
    }
    HWND page = ShowPane();
    const int32_t steps = UndoStepCount;
    Click(page, kInsertSteps);
    EXPECT_EQ(StepCount(deck), c.steps);
    EXPECT_EQ(RebuildsOf(deck), c.steps > 0 ? 1 : 0);
    EXPECT_EQ(UndoStepCount, steps + (c.steps > 0 ? 1 : 0));
    if (c.steps > 0) EXPECT_STREQ(LastUndoLabel, "Insert Deck Steps");
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{"Steps cannot be inserted into curved deck segments."}
                                  : std::vector<std::string>{});
  }
}

// "Adjust..." is refused while a selected point starts or ends an edge with steps (steps without
// their data are passed over); otherwise it opens the frame's Smooth dialog.
TEST_F(DeckPageTest, AdjustRefusesStepEdges) {
  ObjectRecord* deck = Deck({{0, 0, 1}, {100, 0, 1}, {100, 100, 0}, {0, 100, 0}}, true);
  OutlinePoint* a = deck->firstPoint->next->next;
  ObjectRecord* stepped = Steps(deck, a, a->next, false);
  Steps(deck, deck->firstPoint, deck->firstPoint->next, false, false);
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), ObjectKind::Deck);
  Click(page, kAdjust);
  EXPECT_EQ(Commands(), std::vector<int>{kCmdEditSmoothDialog});
  EXPECT_TRUE(Notices().empty());

  Commands().clear();
  static_cast<OpeningData*>(stepped->kindData)->hostPointB = deck->firstPoint;
  Click(page, kAdjust);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"One or more segments containing a selected point has a step.  "
                                                "Segments containing steps cannot be curved."});
  Click(page, kStraighten);
  EXPECT_EQ(Commands(), std::vector<int>{kCmdEditUnsmooth});
}

// Two decks of 100.4 and 50.2 square feet together.
TEST_F(DeckPageTest, AreaOfTheSelectedDecks) {
  const float a = SideFor(100.4f), b = SideFor(50.2f);
  Deck({{0, 0, 1}, {a, 0, 1}, {a, a, 1}, {0, a, 1}}, true);
  Deck({{500, 0, 1}, {500 + b, 0, 1}, {500 + b, b, 1}, {500, b, 1}}, true);
  HWND page = ShowPane();
  EXPECT_FALSE(Visible(page, kAreaText));
  Click(page, kCalcArea);
  EXPECT_EQ(Text(page, kAreaText), "151 sq.ft.(\xB1)");
}

}  // namespace
