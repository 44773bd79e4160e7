// Extrude by a distance and by segments: the rows made, where they lie, the object's row count,
// smoothing, texture values and row values; meshes left alone.
#include "apps/shapewright/model/extrude_revolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/testing/model_fixture.h"

namespace {

using ExtrudeTest = ModelFixture;

// The rows as the examples give them: the object, the operation, and for each row its offset
// from the outline.
TEST_F(ExtrudeTest, RowsAsATable) {
  struct Case {
    std::vector<ModelXYZ> outline;
    const char* name;
    int16_t mappingPlane, drawPlane;
    bool bySegments;  // else by a distance
    float amount;
    int32_t segments;
    int16_t rows;
    uint8_t smooth;
    ModelXYZ step;  // each row's offset from the row before
  };
  const Case cases[] = {
      // Counter-clockwise in x-y: the normal (0, 0, -10) of the first three points turned round;
      // wound the other way the normal is (0, 0, 10) and stays: the same side either way.
      {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, "a square by 2 segments of 10", 2, 1, true, 10, 2, 3, 1,
       {0, 0, 10}},
      {{{0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}}, "the square wound the other way", 2, 1, true, 10, 2, 3, 1,
       {0, 0, 10}},
      {{{0, 0, 0}, {10, 0, 0}}, "a line, no plane: along the mapping plane's axis", 2, 1, true, 4, 1, 2, 0,
       {0, -4, 0}},
      {{{0, 0, 0}, {10, 0, 0}}, "a line in mapping plane 1", 1, 1, true, 4, 3, 4, 1, {0, 0, 4}},
      {{{0, 0, 0}, {0, 10, 0}}, "a line in mapping plane 3", 3, 1, true, 4, 1, 2, 0, {-4, 0, 0}},
      {{{0, 0, 0}, {0, 10, 0}, {0, 10, 10}}, "6004 of 5 in the side plane", 2, 3, false, 5, 1, 2, 0, {5, 0, 0}},
      {{{0, 0, 0}, {10, 0, 0}}, "6004 of 5 in the front plane", 2, 1, false, 5, 1, 2, 0, {0, 0, 5}},
      {{{0, 0, 0}, {10, 0, 0}}, "6004 of -5 in the floor plane", 2, 2, false, -5, 1, 2, 0, {0, -5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings()->Set<int16_t>(ModelField::kDrawPlane, c.drawPlane);
    std::vector<ModelXYZ> outline = c.outline;
    ModelObject* o = Make(ModelObjectKind::ClosedPath, {}, 1);
    for (const ModelXYZ& p : outline) {
      const float at[3] = {p.x, p.y, p.z};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->mappingPlane = c.mappingPlane;
    if (c.bySegments) ExtrudeModelObject(o, c.amount, c.segments);
    else ExtrudeObjectByDistance(o, c.amount);
    const int n = static_cast<int>(outline.size());
    EXPECT_EQ(o->rows, c.rows);
    EXPECT_EQ(o->pointCount, n * c.rows);
    EXPECT_EQ(o->smooth, c.smooth);
    EXPECT_EQ(OperationChangedFlag, 1);
    OperationChangedFlag = 0;
    int i = 0;
    for (const ModelPoint* p = o->firstPoint; p; p = p->next, ++i) {
      const float r = static_cast<float>(i / n);
      const ModelXYZ& s = outline[i % n];
      EXPECT_NEAR(p->position[0], s.x + r * c.step.x, 1e-4f) << i;
      EXPECT_NEAR(p->position[1], s.y + r * c.step.y, 1e-4f) << i;
      EXPECT_NEAR(p->position[2], s.z + r * c.step.z, 1e-4f) << i;
    }
    EXPECT_EQ(i, n * c.rows) << "the points in the list";
    FreeModelObject(o);
  }
}

// A mesh is not extruded again, by either operation.
TEST_F(ExtrudeTest, MeshesAreLeftAlone) {
  ModelObject* o = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {10, 0, 0}, {0, 0, 5}, {10, 0, 5}}, 1, 2);
  ExtrudeModelObject(o, 10, 2);
  ExtrudeObjectByDistance(o, 10);
  EXPECT_EQ(o->rows, 2);
  EXPECT_EQ(o->pointCount, 4);
  EXPECT_EQ(OperationChangedFlag, 0);
}

}  // namespace
