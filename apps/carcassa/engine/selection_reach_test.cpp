// What a click reaches in Carcassa's plan against the editor's, on one small plan: a cabinet
// piece, the placing tools, stairs of the floor and deck plans, a deck its tools do not edit, and
// two decks under one point.
#include <string>

#include <gtest/gtest.h>

#include "apps/carcassa/engine/selection_entries.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "core/program/program_profile.h"
#include "core/appearance/shared_attributes.h"
#include "core/testing/selection_fixture.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

// The plan, seen from above at zoom 1:
//   a cabinet (a group of cabinet subtype) holding a piece, the square (0, 0)-(40, 40);
//   a staircase from (100, 0) to (160, 0), of the floor plan or of the deck plan;
//   a deck, the square (200, 0)-(240, 40), edited by its tools or not;
//   two decks over one another, the squares (300, 0)-(340, 40), the second last in the list.
class CabinetReachTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    savedOrdinal_ = HitOrdinal;
    settings()->visiblePlans = PlanFloor | PlanDeck;
    cabinet_ = Shown(ObjectKind::Group, {});
    cabinet_->subtype = kSubtypeCabinetGroup;
    piece_ = Child(cabinet_, ObjectKind::ClosedPolygon, {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}});
    piece_->closed = 1;
    RecomputeObjectExtents(piece_);
    RecomputeObjectExtents(cabinet_);
    stair_ = Shown(ObjectKind::Staircase, {{100, 0, 0}, {160, 0, 0}});
    deck_ = Shown(ObjectKind::Deck, {{200, 0, 0}, {240, 0, 0}, {240, 0, 40}, {200, 0, 40}}, 1);
    lower_ = Shown(ObjectKind::Deck, {{300, 0, 0}, {340, 0, 0}, {340, 0, 40}, {300, 0, 40}}, 1);
    upper_ = Shown(ObjectKind::Deck, {{300, 0, 0}, {340, 0, 0}, {340, 0, 40}, {300, 0, 40}}, 1);
  }
  void TearDown() override {
    HitOrdinal = savedOrdinal_;
    SelectionTest::TearDown();
  }
  ObjectRecord *cabinet_ = nullptr, *piece_ = nullptr, *stair_ = nullptr, *deck_ = nullptr;
  ObjectRecord *lower_ = nullptr, *upper_ = nullptr;

 private:
  int16_t savedOrdinal_ = 1;
};

enum class Hit { Nothing, Piece, Stair, DeckPoint, DeckBoxCorner, DeckEdge, Lower, Upper };

struct ReachCase {
  const char* what;
  int32_t tool;
  uint32_t stairPlans;
  int32_t deckEditWord;   // the deck's word after its alignment
  bool deckSelected;
  int16_t ordinal;        // the hit-cycle index
  LONG x, y;
  Hit editor, cabinet;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.what; }

const ReachCase kReachCases[] = {
    {"a click on a cabinet piece", 200, PlanDeck, 1, false, 1, 20, 1, Hit::Piece, Hit::Nothing},
    {"7615 on a cabinet piece", 7615, PlanDeck, 1, false, 1, 20, 1, Hit::Piece, Hit::Piece},
    {"7616 on a cabinet piece", 7616, PlanDeck, 1, false, 1, 20, 1, Hit::Piece, Hit::Piece},
    {"a stair of the floor plan", 200, PlanFloor, 1, false, 1, 130, 0, Hit::Stair, Hit::Nothing},
    {"a stair of the deck plan", 200, PlanDeck, 1, false, 1, 130, 0, Hit::Stair, Hit::Stair},
    {"a deck edited by its tools, selected, on its corner", 200, PlanDeck, 1, true, 1, 200, 0, Hit::DeckPoint,
     Hit::DeckPoint},
    {"a deck not edited by tools, selected, on its corner", 200, PlanDeck, 0, true, 1, 200, 0, Hit::DeckPoint,
     Hit::DeckBoxCorner},
    {"a deck not edited by tools, not selected, on its edge", 200, PlanDeck, 0, false, 1, 220, 0, Hit::DeckEdge,
     Hit::DeckEdge},
    {"two decks: the topmost", 200, PlanDeck, 1, false, 1, 320, 0, Hit::Upper, Hit::Upper},
    {"two decks, the cycle index at 2: the next", 200, PlanDeck, 1, false, 2, 320, 0, Hit::Lower, Hit::Lower},
};

class CabinetReach : public CabinetReachTest, public ::testing::WithParamInterface<std::tuple<ReachCase, bool>> {};

TEST_P(CabinetReach, AClick) {
  const auto& [c, cabinet] = GetParam();
  ScopedProgramProfile profile(cabinet ? CarcassaProfile() : CasarixProfile());
  ActiveToolId = c.tool;
  stair_->planCategories = c.stairPlans;
  deck_->kindValue = c.deckEditWord;
  if (c.deckSelected) SelectObjectPoints(deck_, 1, false);
  HitOrdinal = c.ordinal;
  ToolDragState d{};
  d.clickX = c.x, d.clickY = c.y;
  const bool hit = cabinet ? HitTestLayerForCabinet(floor(), &d, false, nullptr, 0)
                           : HitTestLayerObjects(floor(), &d, false, nullptr, 0);
  Hit got = Hit::Nothing;
  if (hit && d.object == piece_) got = Hit::Piece;
  else if (hit && d.object == stair_) got = Hit::Stair;
  else if (hit && d.object == deck_) got = d.boxHandleHit ? Hit::DeckBoxCorner : d.pointHit ? Hit::DeckPoint : Hit::DeckEdge;
  else if (hit && d.object == lower_) got = Hit::Lower;
  else if (hit && d.object == upper_) got = Hit::Upper;
  EXPECT_EQ(static_cast<int>(got), static_cast<int>(cabinet ? c.cabinet : c.editor))
      << c.what << (cabinet ? " (Carcassa)" : " (editor)");
}

INSTANTIATE_TEST_SUITE_P(Table, CabinetReach, ::testing::Combine(::testing::ValuesIn(kReachCases), ::testing::Bool()));


// A rubber band: over part of a deck it takes nothing of it, over the whole deck the deck; over a
// wall's first two points those points in the editor, nothing in Carcassa, whose plan never
// reaches a wall.
TEST_F(CabinetReachTest, ARubberBand) {
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{500, 0, 0}, {540, 0, 0}, {580, 0, 0}});
  const struct {
    const char* what;
    RECT band;  // left, top, right, bottom
    int deckPoints, wallPoints, editorWallPoints;
  } cases[] = {
      {"part of the deck", {195, -5, 222, 45}, 0, 0, 0},
      {"the whole deck", {195, -5, 245, 45}, 4, 0, 0},
      {"a wall's first two points", {495, -5, 550, 5}, 0, 0, 2},
  };
  for (const auto& c : cases) {
    for (bool cabinet : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (cabinet ? " (Carcassa)" : " (editor)"));
      ScopedProgramProfile profile(cabinet ? CarcassaProfile() : CasarixProfile());
      SetListSelection(design()->firstFloor, 2, false);
      if (cabinet) SelectLayerObjectsInRectForCabinet(floor(), &c.band, 1, false);
      else SelectLayerObjectsInRect(floor(), &c.band, 1, false);
      EXPECT_EQ(CountSelected(deck_), c.deckPoints);
      EXPECT_EQ(CountSelected(wall), cabinet ? c.wallPoints : c.editorWallPoints);
    }
  }
}

// Select All's floor step leaves the cabinet's pieces, under the placing tools too (only their
// clicks reach every object); the deselection clears them.
TEST_F(CabinetReachTest, SelectAllAndDeselectAll) {
  for (int32_t tool : {200, 7615}) {
    ActiveToolId = tool;
    ApplyToSelectedFloorObjects(floor(), 1, false);
    EXPECT_EQ(CountSelected(cabinet_), 0) << tool;
    EXPECT_GT(CountSelected(deck_), 0) << tool;
  }
  ActiveToolId = 200;
  SelectObjectPoints(piece_, 1, false);  // as the editor's Select All would
  SetListSelectionForCabinet(design()->firstFloor, 2, false);
  EXPECT_EQ(CountSelected(cabinet_), 0);
  EXPECT_EQ(CountSelected(deck_), 0);
}


// A railing whose selected points stand at 10 and 30 while the railing itself stands at 20: the
// editor merges the points (no one elevation), Carcassa the railing's own.
TEST_F(CabinetReachTest, ARailingsElevationMergesAsItsObjects) {
  ObjectRecord* railing = Shown(ObjectKind::Railing, {{0, 0, 200}, {50, 0, 200}});
  railing->elevation = 20;
  railing->rebuild3D = 0;  // built, so its elevation is settled
  railing->firstPoint->elevation = 10;
  railing->firstPoint->next->elevation = 30;
  SelectObjectPoints(railing, 1, false);
  for (bool cabinet : {false, true}) {
    ElevationPaneState state{1, 1, 0};
    if (cabinet) {
      MergeElevationStateForCabinet(&state, railing);
    } else {
      ScopedProgramProfile editor(CasarixProfile());
      MergeElevationState(&state, railing);
    }
    EXPECT_EQ(state.same != 0, cabinet) << cabinet;
    if (cabinet) EXPECT_FLOAT_EQ(state.elevation, 20.0f);
  }
}

}  // namespace
