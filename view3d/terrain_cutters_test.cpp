#include "view3d/terrain_cutters.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/testing/object_fixture.h"

namespace {

class TerrainCuttersTest : public ObjectTest {
 protected:
  // A cutter over the plan points: a foundation loop, or an excavation.
  ObjectRecord* Cutter(std::initializer_list<std::pair<float, float>> points, bool excavation = false,
                       LayerRecord* on = nullptr) {
    std::vector<XYZ> xyz;
    ObjectRecord* o = CreateObject(excavation ? ObjectKind::Excavation : ObjectKind::Wall, 1, 1, nullptr, nullptr, 1.0f,
                                   6, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const auto& [x, z] : points) AppendOutlinePoint(CreatePointAt(x, 0, z), o);
    if (!excavation) o->subtype = 54, o->planCategories = 1;
    AppendObjectToLayer(o, on ? on : floor());
    RecomputeObjectExtents(o);
    return o;
  }
  ObjectRecord* Square(float x0, float z0, float x1, float z1, bool excavation = false, LayerRecord* on = nullptr) {
    return Cutter({{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, excavation, on);
  }
  // A cell's corners in the drawer's coordinates (z negated).
  static std::vector<OutlineVertex> Cell(float x0, float z0, float x1, float z1) {
    const auto at = [](float x, float z) {
      OutlineVertex v{};
      v.x = x, v.z = -z;
      return v;
    };
    return {at(x0, z0), at(x0, z1), at(x1, z0), at(x1, z1)};
  }
  static bool Cut(const std::vector<OutlineVertex>& c, uint8_t* inside) {
    return AnyCutterOverlapsCell(c[0], c[1], c[2], c[3], inside);
  }
};

TEST_F(TerrainCuttersTest, RectanglesAndSegments) {
  struct Case {
    float a[4], b[4];
    bool overlap;
  };
  const Case rectangles[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, true},  {{0, 0, 10, 10}, {10, 0, 20, 10}, true},  // touching
      {{0, 0, 10, 10}, {11, 0, 20, 10}, false}, {{0, 0, 10, 10}, {2, 2, 3, 3}, true},
      {{0, 0, 10, 10}, {0, 11, 10, 20}, false},
  };
  for (const Case& c : rectangles) EXPECT_EQ(RectanglesOverlap(c.a, c.b), c.overlap);
  const float a1[2] = {0, 0}, a2[2] = {10, 0}, b1[2] = {5, -5}, b2[2] = {5, 5}, far1[2] = {20, 5}, far2[2] = {30, 5};
  EXPECT_TRUE(SegmentBoxesOverlap(a1, a2, b1, b2));
  EXPECT_FALSE(SegmentBoxesOverlap(a1, a2, far1, far2));
  const float on[2] = {5, 1.9f}, off[2] = {5, 2.1f};
  EXPECT_TRUE(PointNearSegments(a1, a2, b1, b2, on));
  EXPECT_FALSE(PointNearSegments(a1, a2, a1, a2, off));
}

TEST_F(TerrainCuttersTest, OutlinesCrossingThemselvesAndEachOther) {
  ObjectRecord* square = Square(0, 0, 100, 100);
  ObjectRecord* bowTie = Cutter({{200, 0}, {300, 100}, {300, 0}, {200, 100}});
  ObjectRecord* triangle = Cutter({{400, 0}, {500, 0}, {450, 80}});
  EXPECT_FALSE(OutlineSelfIntersects(square));
  EXPECT_TRUE(OutlineSelfIntersects(bowTie));
  EXPECT_FALSE(OutlineSelfIntersects(triangle)) << "three points never cross";
  EXPECT_TRUE(ClosingEdgeIsClear(square));
  EXPECT_TRUE(ClosingEdgeIsClear(bowTie)) << "its crossing is between two other edges";
  ObjectRecord* flag = Cutter({{1200, 0}, {1300, 0}, {1300, 100}, {1400, 50}});
  EXPECT_FALSE(ClosingEdgeIsClear(flag)) << "its closing edge crosses the third";
  EXPECT_TRUE(OutlineSelfIntersects(flag));
  EXPECT_TRUE(ClosingEdgeIsClear(nullptr));
  // Adjacent edges meet at their shared point: no crossing.
  EXPECT_FALSE(EdgeCrossesOutline(square->firstPoint, square->firstPoint->next, square));

  ObjectRecord* inner = Square(20, 20, 60, 60, true);
  EXPECT_TRUE(OutlineContainsOutline(square, inner));
  EXPECT_FALSE(OutlineContainsOutline(inner, square));
  ObjectRecord* empty = Cutter({}, true);
  EXPECT_FALSE(OutlineContainsOutline(square, empty));
  const std::vector<OutlineVertex> cell = Cell(50, -10, 60, 10);
  EXPECT_TRUE(SegmentCrossesOutline(cell[0], cell[1], square)) << "across the top edge";
  EXPECT_FALSE(SegmentCrossesOutline(cell[0], cell[2], square)) << "along z -10, outside";
  const std::vector<OutlineVertex> within = Cell(10, 10, 20, 20);
  EXPECT_TRUE(CellInsideOutline(within[0], within[1], within[2], within[3], square));
  EXPECT_FALSE(CellInsideOutline(cell[0], cell[1], cell[2], cell[3], square));
}

// A square excavation inside a larger foundation loop is left out and the loop cuts; of two
// crossing loops the smaller goes; a bow-tie goes; every mark is back at 0 afterwards, and a
// drawing stopped half way leaves nothing for the next.
TEST_F(TerrainCuttersTest, MarkingLeavesOutTheCuttersThatWouldMakeCrossingLoops) {
  ObjectRecord* loop = Square(0, 0, 200, 200);
  ObjectRecord* pit = Square(50, 50, 100, 100, true);
  ObjectRecord* big = Square(400, 0, 600, 200);
  ObjectRecord* small = Square(550, 150, 650, 250);
  ObjectRecord* bowTie = Cutter({{800, 0}, {900, 100}, {900, 0}, {800, 100}});
  // On a floor before the first and renamed: it cuts all the same.
  LayerRecord* other = design()->firstFloor->next ? design()->firstFloor->next : floor();
  ObjectRecord* upstairs = Square(1000, 0, 1100, 100, true, other);
  pit->terrainCutMark = kTerrainCutExcluded;  // left by a drawing stopped by Escape
  MarkTerrainCutoutObjects();
  EXPECT_EQ(loop->terrainCutMark, 0);
  EXPECT_EQ(pit->terrainCutMark, kTerrainCutExcluded);
  EXPECT_EQ(big->terrainCutMark, 0);
  EXPECT_EQ(small->terrainCutMark, kTerrainCutExcluded);
  EXPECT_EQ(bowTie->terrainCutMark, kTerrainCutExcluded);
  EXPECT_EQ(upstairs->terrainCutMark, 0);

  uint8_t inside = 0;
  EXPECT_TRUE(Cut(Cell(60, 60, 70, 70), &inside)) << "inside the loop";
  EXPECT_EQ(inside, 1);
  inside = 0;
  EXPECT_TRUE(Cut(Cell(190, 90, 210, 110), &inside)) << "across the loop's edge";
  EXPECT_EQ(inside, 0);
  EXPECT_FALSE(Cut(Cell(300, 90, 310, 110), &inside));
  EXPECT_TRUE(Cut(Cell(1090, 40, 1110, 60), &inside)) << "a cutter on another floor";
  EXPECT_FALSE(Cut(Cell(640, 240, 660, 260), &inside)) << "the smaller loop cuts nothing";
  ClearTerrainCutoutMarks();
  for (ObjectRecord* o : {loop, pit, big, small, bowTie, upstairs}) EXPECT_EQ(o->terrainCutMark, 0);
}

TEST_F(TerrainCuttersTest, CuttersInsideGroupsAndTooFewPoints) {
  ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
  AppendObjectToLayer(group, floor());
  ObjectRecord* pit = Square(0, 0, 100, 100, true);
  UnlinkObject(pit);
  AppendChildObject(pit, group);
  ObjectRecord* line = Cutter({{300, 0}, {400, 100}}, true);
  MarkTerrainCutoutObjects();
  uint8_t inside = 0;
  EXPECT_TRUE(Cut(Cell(40, 40, 50, 50), &inside));
  EXPECT_FALSE(Cut(Cell(340, 30, 360, 50), &inside)) << "two points never cut";
  ClearTerrainCutoutMarks();
  (void)line;
}

// Across the passes of one frame the answers of its first drawing stand and the later drawings
// do not mark the cutters again; a cell the first did not meet is tested, the cutters marked for
// it, as without the keeping; once the frame is over, every drawing tests afresh.
TEST_F(TerrainCuttersTest, AFrameKeepsItsFirstDrawingsAnswersAcrossItsPasses) {
  ObjectRecord* loop = Square(0, 0, 200, 200);
  ObjectRecord* pit = Square(50, 50, 100, 100, true);  // inside the loop: left out
  const std::vector<OutlineVertex> within = Cell(60, 60, 70, 70), across = Cell(190, 90, 210, 110);
  uint8_t inside = 0;
  // The cell inside the loop and the one across its edge, as the first drawing found them.
  const auto expectFirstAnswers = [&] {
    inside = 0;
    EXPECT_TRUE(Cut(within, &inside));
    EXPECT_EQ(inside, 1);
    inside = 0;
    EXPECT_TRUE(Cut(across, &inside));
    EXPECT_EQ(inside, 0);
  };
  {
    const TerrainCutsKeptForFrame frame;
    MarkTerrainCutoutObjects();
    EXPECT_EQ(pit->terrainCutMark, kTerrainCutExcluded);
    expectFirstAnswers();
    ClearTerrainCutoutMarks();
    // Nothing moves within a frame; moved here, the loop shows which answers are kept.
    for (OutlinePoint* p = loop->firstPoint; p; p = p->next) p->position[0] += 1000;
    RecomputeObjectExtents(loop);
    for (int pass = 1; pass < 3; ++pass) {
      SCOPED_TRACE(pass);
      MarkTerrainCutoutObjects();
      EXPECT_EQ(pit->terrainCutMark, 0) << "no marking for answers kept";
      expectFirstAnswers();
      ClearTerrainCutoutMarks();
    }
    MarkTerrainCutoutObjects();
    inside = 0;
    EXPECT_TRUE(Cut(Cell(1060, 60, 1070, 70), &inside)) << "a cell not met before, under the moved loop";
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(pit->terrainCutMark, 0) << "marked for that cell: no loop holds the pit now";
    EXPECT_TRUE(Cut(Cell(70, 70, 80, 80), &inside)) << "so the pit cuts a cell not met before";
    ClearTerrainCutoutMarks();
  }
  MarkTerrainCutoutObjects();
  EXPECT_FALSE(Cut(across, &inside)) << "the frame is over: the moved loop no longer crosses the cell";
  inside = 0;
  EXPECT_TRUE(Cut(within, &inside)) << "the pit cuts now that no loop holds it";
  EXPECT_EQ(inside, 1);
  ClearTerrainCutoutMarks();
}

// The trimming loop of a crossed cell in the cell's parameters, the first pair repeated, turned
// to run the same way whichever way the outline was drawn.
TEST_F(TerrainCuttersTest, TrimLoopsInTheCellsParametersRunOneWay) {
  const std::vector<OutlineVertex> c = Cell(50, 50, 150, 150);
  ObjectRecord* forward = Square(0, 0, 100, 100);
  ObjectRecord* backward = Cutter({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
  const std::vector<float> a = TerrainTrimLoop(forward, c[0], c[1], c[2]);
  const std::vector<float> b = TerrainTrimLoop(backward, c[0], c[1], c[2]);
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(a, b);
  EXPECT_FLOAT_EQ(a[0], -0.5f);
  EXPECT_FLOAT_EQ(a[1], -0.5f);
  EXPECT_EQ(a[8], a[0]);
  EXPECT_EQ(a[9], a[1]);
  // Clockwise in (s, t): the signed area is negative.
  double area = 0;
  for (size_t i = 0; i + 3 < a.size(); i += 2) area += double(a[i]) * a[i + 3] - double(a[i + 2]) * a[i + 1];
  EXPECT_LT(area, 0);
  EXPECT_TRUE(TerrainTrimLoop(forward, c[0], c[0], c[2]).empty()) << "a cell of no depth";
}

}  // namespace
