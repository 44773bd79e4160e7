// A press of the design view as a model point: on the draw plane in every axis view and in
// perspective, on the plane through a hit point, snapped to the grid (not with the rotate tool,
// ties downward, the side plane's second step), and the clamps of a dragged point.
#include "apps/shapewright/editor/view_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "core/geometry/view_transform.h"

namespace {

class ViewPointsTest : public ModelFixture {
 protected:
  void TearDown() override {
    CurrentModelTool = kNoModelTool;
    ModelFixture::TearDown();
  }
  // The view point of a model point, as the design view draws it.
  static void Project(const float m[3], float* vx, float* vy) {
    const ViewTransformState& v = ViewTransform;
    float x = m[0], y = m[1], z = m[2];
    ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                       v.origin[2], 1);
    if (v.perspective) ApplyPerspective(&x, &y, &z, v.perspectiveDistance, 0, 0, 0);
    *vx = x, *vy = y;
  }
};

// A point of the draw plane drawn at a whole pixel and pressed there comes back as itself, on each
// plane, in parallel and perspective, at zooms 0.25, 1 and 4; snapped to unequal grid steps (6
// across, 12 down) it comes back exactly.
TEST_F(ViewPointsTest, APressOnTheDrawPlaneIsThePointDrawnThere) {
  struct Case {
    int16_t plane;
    float tilt, turn;
    uint8_t perspective;
  };
  const Case cases[] = {{2, 90, 0, 0}, {1, 0, 0, 0}, {3, 0, 90, 0}, {2, 20, 330, 1}, {1, 20, 330, 1}, {3, 35, 300, 0}};
  settings()->Set<float>(ModelField::kSnapSpacing, 1.0f / 12);
  settings()->Set<float>(ModelField::kSnapSpacing + 4, 2.0f / 12);
  CurrentModelTool = 200;
  for (const float zoom : {0.25f, 1.0f, 4.0f}) {
    for (const Case& c : cases) {
      for (const uint8_t snap : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "plane " << c.plane << " view " << c.tilt << "/" << c.turn << " zoom "
                                        << zoom << (snap ? " snapped" : ""));
        settings()->Set<float>(ModelField::kZoom, zoom);
        settings()->Set<uint8_t>(ModelField::kSnapToGrid, snap);
        settings()->Set<int16_t>(ModelField::kDrawPlane, c.plane);
        Look(c.tilt, c.turn, c.perspective);
        // On the grid: 36 and 24 are multiples of both steps; across the plane its origin.
        float model[3] = {36, -24, 24};
        const int across = c.plane == 1 ? 2 : c.plane == 2 ? 1 : 0;
        model[across] = c.plane == 1 ? settings()->F(kDrawPlaneOriginZ)
                      : c.plane == 2 ? settings()->F(kDrawPlaneOriginY)
                                     : settings()->F(kDrawPlaneOriginX);
        float vx, vy;
        Project(model, &vx, &vy);
        float x = 0, y = 0, z = 0;
        ConvertViewPointToModel(static_cast<int32_t>(std::lround(vx)), static_cast<int32_t>(std::lround(vy)), &x, &y,
                                &z, 1, nullptr, 1);
        // Half a pixel in model units, grown by the depth in perspective; exact when snapped.
        const float tolerance = snap ? 1e-3f : (c.perspective ? 2.5f : 0.75f) / zoom;
        EXPECT_NEAR(x, model[0], tolerance);
        EXPECT_NEAR(y, model[1], tolerance);
        EXPECT_NEAR(z, model[2], tolerance);
        EXPECT_NEAR(c.plane == 1 ? z : c.plane == 2 ? y : x, model[across], 1e-2) << "exactly on the plane";
      }
    }
  }
}

// An edit tool's press on an object takes the plane through the hit point, parallel to the draw
// plane; without a hit object the draw plane's own.
TEST_F(ViewPointsTest, APressOnAnObjectTakesItsPlane) {
  settings()->Set<int16_t>(ModelField::kDrawPlane, 2);
  Look(20, 330);
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{0, -50, 0}, {10, -50, 0}});
  ModelToolHitRecord hit;
  hit.hit = 1;
  hit.hitObject = o;
  hit.hitPosition[1] = -50;
  const float model[3] = {30, -50, 10};
  float vx, vy;
  Project(model, &vx, &vy);
  float x = 0, y = 0, z = 0;
  ConvertViewPointToModel(static_cast<int32_t>(std::lround(vx)), static_cast<int32_t>(std::lround(vy)), &x, &y, &z, 0,
                          &hit, 1);
  EXPECT_NEAR(y, -50.0f, 1e-2);
  EXPECT_NEAR(x, 30.0f, 1.5f);
  ConvertViewPointToModel(static_cast<int32_t>(std::lround(vx)), static_cast<int32_t>(std::lround(vy)), &x, &y, &z, 0,
                          nullptr, 1);
  EXPECT_NEAR(y, 0.0f, 1e-2) << "the draw plane's height";
}

TEST_F(ViewPointsTest, GridSnaps) {
  // Steps of 1 inch and 2 inches: 6 and 12 model units at the default scale.
  settings()->Set<float>(ModelField::kSnapSpacing, 1.0f / 12);
  settings()->Set<float>(ModelField::kSnapSpacing + 4, 2.0f / 12);
  struct Case {
    int16_t plane;
    float in[3], out[3];
  };
  const Case cases[] = {
      {2, {3, 7, 7}, {0, 7, 12}},     // x: a tie goes down; z to the nearer 12
      {1, {10, 19, 5}, {12, 24, 5}},
      {3, {4, 5, 7}, {4, 0, 6}},      // the side plane: z by the first (across) step, y by the second
  };
  for (const Case& c : cases) {
    settings()->Set<int16_t>(ModelField::kDrawPlane, c.plane);
    float p[3] = {c.in[0], c.in[1], c.in[2]};
    ASSERT_TRUE(SnapModelPointToGrid(settings(), &p[0], &p[1], &p[2]));
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(p[k], c.out[k]) << "plane " << c.plane << " axis " << k;
  }
  settings()->Set<float>(ModelField::kSnapSpacing, 0.0f);
  float p[3] = {3, 3, 3};
  EXPECT_FALSE(SnapModelPointToGrid(settings(), &p[0], &p[1], &p[2]));
  EXPECT_EQ(p[0], 3.0f);

  // The conversion snaps for a tool with Snap to Grid on, never for the rotate tool.
  settings()->Set<float>(ModelField::kSnapSpacing, 1.0f);
  settings()->Set<float>(ModelField::kSnapSpacing + 4, 1.0f);
  settings()->Set<int16_t>(ModelField::kDrawPlane, 2);
  settings()->Set<uint8_t>(ModelField::kSnapToGrid, 1);
  Look(90, 0);
  float x = 0, y = 0, z = 0;
  for (int16_t tool : {int16_t{200}, kRotateModelTool, kNoModelTool}) {
    CurrentModelTool = tool;
    ConvertViewPointToModel(50, 30, &x, &y, &z, 1, nullptr, 1);
    EXPECT_NEAR(x, tool == 200 ? 72.0f : 50.0f, 1e-3) << tool;
  }
}

TEST_F(ViewPointsTest, DraggedPointsKeepToTheAreaAndStopAtShownGrids) {
  settings()->Set<int16_t>(ModelField::kDrawPlane, 1);
  settings()->Set<uint8_t>(ModelCommandField::kGridConstraint, 1);
  settings()->Set<uint8_t>(ModelCommandField::kPlaneLimits, 1);  // the floor grid shown
  const float anchor[3] = {0, -20, 0};
  float below[3] = {5000, 30, 0};
  ClampDragPoint(anchor, below);
  EXPECT_EQ(below[0], 1080.0f) << "x into the area";
  EXPECT_EQ(below[1], 0.0f) << "stopped at the floor grid";
  settings()->Set<uint8_t>(ModelCommandField::kGridConstraint, 0);
  float far[3] = {5000, 5000, 0};
  ClampDragPoint(anchor, far);
  EXPECT_EQ(far[0], 3240.0f);
  EXPECT_EQ(far[1], 3240.0f) << "three times the area below the floor: -3 min y";
  EXPECT_TRUE(IsInsideWorkArea(0, 0.05f, 0));
  EXPECT_FALSE(IsInsideWorkArea(0, 0.2f, 0));
  EXPECT_FALSE(IsInsideWorkArea(1081, -1, 0));
}

TEST_F(ViewPointsTest, CentringOnTheSelection) {
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{100, -40, 20}, {140, 0, 60}});
  Make(ModelObjectKind::OpenPath, {{-500, 0, -500}, {-400, 0, -400}});
  o->firstPoint->selected = 1;
  CentreViewOnSelection();
  EXPECT_FLOAT_EQ(RotationOrigin[0], 120.0f);
  EXPECT_FLOAT_EQ(RotationOrigin[1], -20.0f);
  EXPECT_FLOAT_EQ(RotationOrigin[2], 40.0f);
}

}  // namespace
