// The animator's point transforms in the front, plan and side views: the two coordinates the
// view shows change, the third stays; selected forms leave unselected and marked points; handles
// turn with their points unless they are zero; a freehand roof's plan angle follows a turn; a
// mirrored wall changes sides; and a roof's skylight moves with the plan once, as in the editor.
#include "apps/animator/engine/point_transforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "apps/animator/program/dadaraza_program.h"
#include "core/program/command_ids.h"
#include "core/records/operation_dispatch.h"
#include "core/kinds/roof_attachment.h"
#include "core/testing/selection_fixture.h"
#include "core/geometry/transforms.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

constexpr float kQuarter = 1.5707964f;

struct ViewCase {
  const char* name;
  int16_t orientation;
  int u, v;  // the coordinates the view shows (x 0, y 1, z 2)
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

const ViewCase kViews[] = {{"Front", 1, 0, 1}, {"Plan", 2, 0, 2}, {"Side", 3, 2, 1}};

class AnimatorPointTransforms : public SelectionTest, public ::testing::WithParamInterface<ViewCase> {
 protected:
  // Three points; the first two selected, the second of them marked.
  ObjectRecord* Outline() {
    ObjectRecord* o = Shown(ObjectKind::AnimationPath, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    o->firstPoint->selected = o->firstPoint->next->selected = 1;
    o->firstPoint->next->mark = 1;
    return o;
  }
  static TransformParams Move(float x, float y, float z) {
    TransformParams t{};
    t.offset[0] = x, t.offset[1] = y, t.offset[2] = z;
    t.scale[0] = t.scale[1] = t.scale[2] = 1.0f;
    return t;
  }
  static TransformParams Turn(float angle, float cx, float cy, float cz) {
    TransformParams t = Move(0, 0, 0);
    t.angle = angle;
    t.centre[0] = cx, t.centre[1] = cy, t.centre[2] = cz;
    return t;
  }
};

TEST_P(AnimatorPointTransforms, MoveTheViewsTwoCoordinates) {
  const ViewCase& c = GetParam();
  settings()->viewOrientation = c.orientation;
  const float offset[3] = {10, 7, 5};
  const TransformParams move = Move(offset[0], offset[1], offset[2]);
  auto expect = [&](const OutlinePoint* p, const float* was, bool moved) {
    for (int k = 0; k < 3; ++k) {
      const bool shown = k == c.u || k == c.v;
      EXPECT_FLOAT_EQ(p->position[k], was[k] + (moved && shown ? offset[k] : 0.0f)) << c.name << " axis " << k;
    }
  };
  ObjectRecord* o = Outline();
  MoveSelectedPointsInView(o, &move);
  const float first[3] = {1, 2, 3}, second[3] = {4, 5, 6}, third[3] = {7, 8, 9};
  expect(o->firstPoint, first, true);
  expect(o->firstPoint->next, second, false);
  expect(o->firstPoint->next->next, third, false);
  EXPECT_EQ(o->rebuild3D, 1);
  float was[3][3];
  int i = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i) std::copy(p->position, p->position + 3, was[i]);
  MoveObjectInView(o, &move);
  i = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i) expect(p, was[i], true);
}

TEST_P(AnimatorPointTransforms, TurnTheViewsTwoCoordinatesAndNonZeroHandles) {
  const ViewCase& c = GetParam();
  settings()->viewOrientation = c.orientation;
  ObjectRecord* o = Shown(ObjectKind::AnimationPath, {{0, 0, 0}, {0, 0, 0}});
  OutlinePoint* p = o->firstPoint;
  OutlinePoint* q = p->next;
  p->selected = 1;
  p->position[c.u] = 10;
  p->outHandle[c.u] = 2;
  q->position[c.u] = 10;
  const TransformParams turn = Turn(kQuarter, 0, 0, 0);
  RotateSelectedPointsInView(o, &turn);
  // A quarter turn takes (10, 0) in the view's two coordinates to (0, -10).
  EXPECT_NEAR(p->position[c.u], 0, 1e-4f) << c.name;
  EXPECT_NEAR(p->position[c.v], -10, 1e-4f) << c.name;
  EXPECT_NEAR(p->outHandle[c.v], -2, 1e-4f) << c.name;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(p->inHandle[k], 0.0f) << c.name;
  EXPECT_EQ(q->position[c.u], 10) << c.name;  // not selected
  RotateObjectAboutForAddOns(o, &turn);
  EXPECT_NEAR(q->position[c.u], 0, 1e-4f) << c.name;
  EXPECT_NEAR(q->position[c.v], -10, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Views, AnimatorPointTransforms, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

class AnimatorObjectTransforms : public SelectionTest {};

TEST_F(AnimatorObjectTransforms, AFreehandRoofsPlanAngleFollowsATurn) {
  settings()->viewOrientation = 2;
  struct Case {
    float before, degrees, after;
  };
  for (const Case& c : {Case{350, 20, 10}, Case{0, -350, 10}}) {
    ObjectRecord* roof = Shown(ObjectKind::FreehandRoof, {{10, 0, 0}, {20, 0, 0}});
    roof->kindValues[0] = c.before;
    const TransformParams turn{{0, 0, 0}, {1, 1, 1}, c.degrees * kQuarter / 90.0f, {0, 0, 0}, {}, {}};
    RotateObjectAboutForAddOns(roof, &turn);
    EXPECT_NEAR(roof->kindValues[0], c.after, 1e-3f) << c.before << " by " << c.degrees;
  }
}

TEST_F(AnimatorObjectTransforms, AMirroredWallChangesSides) {
  settings()->viewOrientation = 2;
  ObjectRecord* wall = Shown(ObjectKind::Wall, {{10, 0, 5}, {30, 0, 5}});
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) p->materials[0] = 1, p->materials[1] = 2;
  TransformObjectForCommand(wall, kCmdEditFlipPlanHorizontal);
  EXPECT_EQ(wall->firstPoint->position[0], -10);
  EXPECT_EQ(wall->firstPoint->next->position[0], -30);
  EXPECT_EQ(wall->firstPoint->position[2], 5);
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) EXPECT_EQ(p->materials[0], 2);
  TransformObjectForCommand(wall, kCmdEditFlipPlanVertical);
  EXPECT_EQ(wall->firstPoint->position[2], -5);
  EXPECT_EQ(wall->firstPoint->position[0], -10);
}

// What went wrong: the animator's move of the entire plan moved a roof's skylight twice, once with
// the roof's points and once more as a child the animator's operations reach (its parts once).
TEST_F(AnimatorObjectTransforms, ASkylightMovedWithThePlanMovesOnce) {
  settings()->viewOrientation = 2;
  for (int program = 0; program < 2; ++program) {
    ObjectRecord* roof = Shown(ObjectKind::Roof, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
    ObjectRecord* skylight = Child(roof, ObjectKind::Skylight, {{40, 0, 40}, {60, 0, 40}});
    auto* data = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
    skylight->kindData = data;
    data->generatedParts = Shown(ObjectKind::ClosedPolygon, {{42, 0, 42}, {58, 0, 42}, {58, 0, 58}}, 1, false);
    const TransformParams move{{5, 0, 0}, {1, 1, 1}, 0, {0, 0, 0}, {}, {}};
    if (program == 0) {
      AsAnimator animator;
      ApplyOperationToLayers(design()->firstFloor, false, kOperationMovePlan, &move);
    } else {
      ScopedProgramProfile casarix(CasarixProfile());
      ApplyOperationToLayers(design()->firstFloor, false, kOperationMovePlan, &move);
    }
    EXPECT_EQ(roof->firstPoint->position[0], 5) << program;
    EXPECT_EQ(skylight->firstPoint->position[0], 45) << program;
    EXPECT_EQ(data->generatedParts->firstPoint->position[0], 47) << program << ": its parts go with it";
    FreeObject(roof);
  }
}

}  // namespace
