// The rectangle roof tools through the real canvas: the corners a drag gives, the roof's
// fields, the feedback, the threshold, and connectors that run into the roofs they join.
#include "builders/roof_builder.h"
#include "core/records/design.h"
#include "core/geometry/view_transform.h"
#include "platform/gdi/testing/canvas.h"
#include "tools/drag_tool.h"
#include "tools/testing/tool_canvas.h"
#include "tools/tool_handlers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tool_testing::ToolCanvasTest;
using Corners = std::vector<std::array<float, 3>>;

class RoofToolTest : public ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    settings()->roofPitch = 10.0f;
  }
  static std::vector<ObjectRecord*> Parts(const ObjectRecord* roof) {
    std::vector<ObjectRecord*> v;
    for (auto* p = static_cast<ObjectRecord*>(roof->kindData); p; p = p->next) v.push_back(p);
    return v;
  }
  // The roof the drag made: the last object of the working floor.
  ObjectRecord* DragRoof(int32_t tool, POINT from, POINT to) {
    const size_t before = Objects().size();
    Drag(tool, from, {{(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
    const auto all = Objects();
    EXPECT_EQ(all.size(), before + 1);
    return all.size() == before + 1 ? all.back() : nullptr;
  }
  static const ObjectRecord* Surface(const ObjectRecord* roof, int32_t subtype) {
    for (const ObjectRecord* part : Parts(roof))
      if (part->kind == 32 && part->subtype == subtype) return part;
    return nullptr;
  }
  static std::array<float, 3> PointAt(const ObjectRecord* part, int index) {
    const OutlinePoint* p = part->firstPoint;
    for (int i = 0; i < index && p; ++i) p = p->next;
    EXPECT_TRUE(p);
    return p ? std::array<float, 3>{p->position[0], p->position[1], p->position[2]} : std::array<float, 3>{};
  }
  static void ExpectOnSurface(const std::array<float, 3>& p, const ObjectRecord* surface) {
    ASSERT_TRUE(surface);
    const float* k = surface->kindValues;
    EXPECT_NEAR(PlaneHeightAt(p[0], p[2], k[0], k[1], k[2], k[3]), p[1], 1e-3f) << p[0] << ", " << p[2];
  }
  // A connector's carried-out ridge point G and its valley points p1 and p4 raised, whose
  // first main surface lists p4 raised, G, J, p3 raised (p4 raised, p3 raised, J, G reversed).
  static void ExpectRunsInto(const ObjectRecord* connector, const ObjectRecord* surface) {
    const std::vector<ObjectRecord*> parts = Parts(connector);
    const size_t first = parts.size() - 6;
    const ObjectRecord* slope = parts[first];
    const bool reversed = PointAt(slope, 1)[1] == PointAt(slope, 0)[1];
    const auto g = PointAt(slope, reversed ? 3 : 1);
    ExpectOnSurface(g, surface);
    ExpectOnSurface(PointAt(slope, 0), surface);  // p4 raised
    ExpectOnSurface(PointAt(parts[first + 2], 0), surface);  // p1 raised
  }
};

TEST_F(RoofToolTest, TheLongerSideGivesTheRidgeAndEveryCornerTheAnchorsHeight) {
  struct Case {
    POINT to;
    bool alongZ;
  } cases[] = {{{120, 60}, false}, {{-120, 60}, false}, {{-60, -120}, true}, {{60, 120}, true}, {{80, -80}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    ObjectRecord* roof = DragRoof(7300, {0, 0}, c.to);
    ASSERT_TRUE(roof);
    const float x = float(c.to.x), z = float(c.to.y), y = TheDragContext.anchorPoint[1];
    if (c.alongZ)
      ExpectPoints(roof, Corners{{0, y, z}, {0, y, 0}, {x, y, 0}, {x, y, z}});
    else
      ExpectPoints(roof, Corners{{0, y, 0}, {x, y, 0}, {x, y, z}, {0, y, z}});
    EXPECT_EQ(roof->kind, ObjectKind::Roof);
    EXPECT_EQ(roof->closed, 1);
    EXPECT_EQ(roof->planCategories, 16);
    EXPECT_EQ(roof->material1, 2);
    EXPECT_FLOAT_EQ(roof->width, 10.0f);
    EXPECT_EQ(roof->material2, 0);
    EXPECT_TRUE(IsNoColour(roof->colour2));
    EXPECT_EQ(roof->valuePairs[0].first, 100);
    const OutlinePoint* p1 = roof->firstPoint;
    EXPECT_EQ(p1->materials[0], 1255);
    EXPECT_EQ(p1->materials[1], 0);
    EXPECT_TRUE(IsNoColour(p1->colourA));
    EXPECT_EQ(p1->colourB.red, 57311);
    EXPECT_EQ(p1->colourB.green, 52685);
    EXPECT_EQ(p1->colourB.blue, 46517);
    EXPECT_EQ(Parts(roof).size(), 10u);
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    EXPECT_STREQ(LastUndoLabel, "Gable Roof Tool");
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

TEST_F(RoofToolTest, AShortReleaseMakesNoRoofAndGoesBackToTheSelectTool) {
  // 19.2 and exactly 20 window units: through the canvas, and the release alone, after which
  // only the short one has made the select tool current.
  struct Case {
    POINT release;
    bool made;
  } cases[] = {{{12, 15}, false}, {{12, 16}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release.y);
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    Drag(7301, {0, 0}, {{6, 8}, c.release});
    EXPECT_EQ(!Objects().empty(), c.made);
    EXPECT_EQ(UndoStepsOfLastDrag(), c.made ? 1 : 0);
    EXPECT_EQ(PlanMouseCaptured, 0);
    if (c.made) {
      EXPECT_STREQ(LastUndoLabel, "Hip Roof Tool");
    }

    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    ActiveToolId = 7301;
    ActiveToolButton = pressed_;
    settings()->roofToolValue = kRoofHip;
    TheDragContext.downWindowPoint[0] = TheDragContext.downWindowPoint[1] = 0;
    TheDragContext.upWindowPoint[0] = c.release.x, TheDragContext.upWindowPoint[1] = c.release.y;
    for (int k = 0; k < 3; ++k) TheDragContext.anchorPoint[k] = 0;
    TheDragContext.upPoint[0] = float(c.release.x), TheDragContext.upPoint[1] = 0;
    TheDragContext.upPoint[2] = float(c.release.y);
    RoofTool(c.release.x, c.release.y, float(c.release.x), 0, float(c.release.y), 3);
    EXPECT_EQ(Objects().size(), c.made ? 1u : 0u);
    EXPECT_EQ(ActiveToolId, c.made ? 7301 : 200);
    if (c.made) {
      EXPECT_EQ(Parts(Objects()[0]).size(), 12u);
    }
  }
}

TEST_F(RoofToolTest, TheFeedbackOfEveryStyleTakesItselfAway) {
  for (uint8_t dims : {0, 1})
    for (int16_t style = 0; style <= 8; ++style) {
      SCOPED_TRACE(testing::Message() << "style " << style << " dimensions " << int(dims));
      settings()->autoDimensioning = dims;
      settings()->roofToolValue = style;
      const std::vector<uint32_t> before = Paint();
      TheDragContext.anchorPoint[0] = -40, TheDragContext.anchorPoint[1] = 0, TheDragContext.anchorPoint[2] = -30;
      HDC dc = GetDC(canvas_);
      SetROP2(dc, R2_NOTXORPEN);
      RoofTool(0, 0, 90, 0, 40, 2);
      const std::vector<uint32_t> after = casarix::CaptureWindowImage(canvas_);
      RoofTool(0, 0, 90, 0, 40, 2);
      SetROP2(dc, R2_COPYPEN);
      ReleaseDC(canvas_, dc);
      EXPECT_TRUE(after != before);
      EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
    }
}

TEST_F(RoofToolTest, TheHipOfTheHipGableToolLiesAtTheStartEndOfTheCornerRule) {
  // Ridge along z: the start end is the release's edge; along x: the anchor's.
  struct Case {
    POINT from, to;
    bool atRelease;
    bool alongZ;
  } cases[] = {{{-50, -100}, {50, 100}, true, true}, {{-100, -50}, {100, 50}, false, false}};
  for (const Case& c : cases) {
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    ObjectRecord* roof = DragRoof(7302, c.from, c.to);
    ASSERT_TRUE(roof);
    EXPECT_STREQ(LastUndoLabel, "Hip/Gable Roof Tool");
    const ObjectRecord* hip = Surface(roof, kRoofHipAtStart);
    ASSERT_TRUE(hip);
    EXPECT_EQ(Surface(roof, kRoofHipAtEnd), nullptr);
    const POINT end = c.atRelease ? c.to : c.from;
    for (const OutlinePoint* p = hip->firstPoint; p; p = p->next) {
      const float d = c.alongZ ? std::fabs(p->position[2] - end.y) : std::fabs(p->position[0] - end.x);
      EXPECT_LE(d, 50.0f + 1e-3f);
    }
  }
}

TEST_F(RoofToolTest, RoofsSitOnTopOfTheirFloor) {
  design_->workingFloor->floorHeight = 96;
  ObjectRecord* first = DragRoof(7311, {-60, -40}, {60, 40});
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->elevation, 96.0f);
  EXPECT_EQ(Parts(first).size(), 6u);
  EXPECT_STREQ(LastUndoLabel, "Shed Roof Tool");
  ASSERT_EQ(design_->workingFloor, design_->firstFloor);
  LayerRecord* upper = design_->firstFloor->next;
  ASSERT_TRUE(upper);
  upper->floorHeight = 108;
  design_->workingFloor = upper;
  ObjectRecord* second = DragRoof(7311, {-60, -40}, {60, 40});
  ASSERT_TRUE(second);
  EXPECT_FLOAT_EQ(second->elevation, 96.0f + 108.0f);
}

TEST_F(RoofToolTest, ConnectorsOnAnEaveRunIntoTheMainRoof) {
  // An L: the main gable along x over z -120..0 (its p4-p3 eave at z = 0); a wing of each
  // connector kind, 100 wide, dragged from the far end to that eave.
  for (int32_t tool : {7303, 7304}) {
    SCOPED_TRACE(tool);
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
    ObjectRecord* main = DragRoof(7300, {-180, -120}, {180, 0});
    ASSERT_TRUE(main);
    ObjectRecord* wing = DragRoof(tool, {-40, 120}, {60, 0});
    ASSERT_TRUE(wing);
    EXPECT_EQ(wing->material1, tool == 7303 ? kRoofGableConnector : kRoofHipConnector);
    EXPECT_EQ(Parts(wing).size(), tool == 7303 ? 8u : 9u);
    ExpectRunsInto(wing, Surface(main, kRoofSideP4P3));
  }
  // A U: two connectors on the same eave.
  FreeObjectList(design_->workingFloor->firstObject);
  design_->workingFloor->firstObject = nullptr;
  ObjectRecord* main = DragRoof(7300, {-180, -120}, {180, 0});
  ObjectRecord* left = DragRoof(7303, {-160, 120}, {-60, 0});
  ObjectRecord* right = DragRoof(7304, {60, 120}, {160, 0});
  ASSERT_TRUE(main && left && right);
  ExpectRunsInto(left, Surface(main, kRoofSideP4P3));
  ExpectRunsInto(right, Surface(main, kRoofSideP4P3));
}

TEST_F(RoofToolTest, ACrossConnectorJoinsTwoParallelWings) {
  // Two gable wings along z, 100 wide, 160 apart; the connector between them, 80 wide.
  ObjectRecord* west = DragRoof(7300, {-180, -120}, {-80, 120});
  ObjectRecord* east = DragRoof(7300, {80, -120}, {180, 120});
  ObjectRecord* cross = DragRoof(7305, {-80, -40}, {80, 40});
  ASSERT_TRUE(west && east && cross);
  EXPECT_STREQ(LastUndoLabel, "Cross Roof Connector Tool");
  const std::vector<ObjectRecord*> parts = Parts(cross);
  ASSERT_EQ(parts.size(), 6u);
  // The first surface lists p4 raised, G, J, p3 raised (or p4 raised, p3 raised, J, G).
  const ObjectRecord* slope = parts[0];
  const bool reversed = PointAt(slope, 1)[1] == PointAt(slope, 0)[1];
  const auto g = PointAt(slope, reversed ? 3 : 1), j = PointAt(slope, 2);
  EXPECT_NEAR(g[0], -120.0f, 1e-3f);
  EXPECT_NEAR(j[0], 120.0f, 1e-3f);
  // Each wing's p4-p3 eave is on its release side, x = -80 and x = 180: the west wing meets
  // the connector on that side, the east wing on its p1-p2 side.
  ExpectOnSurface(g, Surface(west, kRoofSideP4P3));
  ExpectOnSurface(j, Surface(east, kRoofSideP1P2));
}

}  // namespace
