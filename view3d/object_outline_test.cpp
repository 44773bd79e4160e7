#include "view3d/object_outline.h"

#include <gtest/gtest.h>

#include "core/testing/object_fixture.h"

namespace {

class ObjectOutlineTest : public ObjectTest {};

TEST_F(ObjectOutlineTest, CrossingRuleOfTheVertexPolygon) {
  // A square outline 0..10 in x and z; points on its far z edge and its right edge count as
  // inside, points on its near edges as outside, as the vertex polygon's crossing rule says.
  ObjectRecord* square = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1);
  square->box[1] = 0;
  square->box[2] = 0;
  square->box[4] = 10;
  square->box[5] = 10;
  struct Case { float x, z; bool inside; };
  const Case cases[] = {{5, 5, true}, {5, 10, true}, {5, 0, false}, {10, 5, true}, {0, 5, false}, {11, 5, false}};
  for (const Case& c : cases) EXPECT_EQ(IsPointInObjectOutline(c.x, c.z, square), c.inside) << c.x << " " << c.z;
  // Outside the object's box nothing is tested.
  square->box[4] = 8;
  EXPECT_FALSE(IsPointInObjectOutline(9, 5, square));
  EXPECT_FALSE(IsPointInObjectOutline(5, 5, nullptr));
}

}  // namespace
