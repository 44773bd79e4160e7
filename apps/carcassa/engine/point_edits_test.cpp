// Carcassa's extents and point edits against the editor's on small objects: a mesh group measured
// by its outline, the smallest point counts with their message, the kind of an inserted point and
// what refuses an insert.
#include "apps/carcassa/engine/point_edits.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/carcassa/program/carcassa_program.h"
#include "core/testing/mesh_fixture.h"
#include "core/program/program_profile.h"
#include "core/testing/object_fixture.h"
#include "platform/base/msgbox.h"
#include "apps/casarix/program/casarix_profile.h"
#include "tools/tool_cleanup.h"

namespace {

class CabinetPointEditTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    savedMode_ = ActiveSnapMode;
    saved_ = casarix::SetMessageBoxResponder([this](const casarix::MessageBoxRecord& box) {
      messages_.push_back(box.text);
      return IDNO;
    });
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(saved_);
    ActiveSnapMode = savedMode_;
    ObjectTest::TearDown();
  }
  std::vector<std::string> messages_;

 private:
  casarix::MessageBoxAnswerer saved_;
  int32_t savedMode_ = kNoSnapMode;
};

// An imported mesh group whose outline spans (0, 0)-(10, 10) and whose mesh reaches x 100: the
// editor measures the mesh, Carcassa the group's own outline.
TEST_F(CabinetPointEditTest, AMeshGroupIsMeasuredByItsOutline) {
  ObjectRecord* group = Make(ObjectKind::Group, {{0, 0, 0}, {10, 0, 10}});
  MakeTriangleMeshGroup(group, {0, 0, 0, 100, 0, 0, 0, 0, 100});
  if (!GetMesh(group)) GTEST_SKIP() << "meshes are kept elsewhere";
  for (bool cabinet : {false, true}) {
    float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
    if (cabinet) {
      AccumulateObjectExtentsForCabinet(group, false, box, false);
    } else {
      ScopedProgramProfile editor(CasarixProfile());
      AccumulateObjectExtents(group, false, box, false);
    }
    EXPECT_FLOAT_EQ(box[4], cabinet ? 10.0f : 100.0f) << cabinet;
    EXPECT_FLOAT_EQ(box[5], cabinet ? 10.0f : 100.0f) << cabinet;
  }
}

// The smallest point counts: a point of an object at its count is refused with the message, one
// above it goes.
TEST_F(CabinetPointEditTest, TheSmallestPointCounts) {
  const struct {
    const char* what;
    int16_t kind;
    int32_t subtype;
    int points;
    bool deleted;
    const char* message;
  } cases[] = {
      {"a three-point floor", ObjectKind::Floor, 0, 3, false,
       "Cannot Delete Point. This object must contain at least 3 points."},
      {"a four-point floor", ObjectKind::Floor, 0, 4, true, nullptr},
      {"a two-point railing", ObjectKind::Railing, 0, 2, false,
       "Cannot Delete Point. This object must contain at least 2 points."},
      {"a four-point rectangle detail", ObjectKind::Detail, 1, 4, false,
       "Cannot Delete Point. This object must contain at least 4 points."},
      {"a five-point deck", ObjectKind::Deck, 0, 5, true, nullptr},
      {"a dormer, which takes no point edits", ObjectKind::Dormer, 0, 6, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages_.clear();
    ObjectRecord* o = Make(c.kind, {}, 1);
    o->subtype = c.subtype;
    for (int i = 0; i < c.points; ++i) AppendOutlinePoint(CreatePointAt(float(i * 10), 0, float(i * i)), o);
    o->firstPoint->next->selected = 1;
    EXPECT_EQ(DeleteOutlinePointForCabinet(o, o->firstPoint->next, true), c.deleted);
    EXPECT_EQ(o->pointCount, c.deleted ? c.points - 1 : c.points);
    if (c.message) {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_EQ(messages_[0], c.message);
    } else {
      EXPECT_TRUE(messages_.empty());
    }
  }
}

// An inserted point is of kind 1 in Carcassa (10 in the editor); the object snap modes 501, 503
// and 504 refuse the insert in Carcassa.
TEST_F(CabinetPointEditTest, AnInsertedPointAndWhatRefusesIt) {
  const struct {
    int32_t mode;
    bool inserted;
  } modes[] = {{-1, true}, {500, true}, {501, false}, {502, true}, {503, false}, {504, false}, {508, true}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    ObjectRecord* floor = Make(ObjectKind::Floor, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 1);
    ActiveSnapMode = m.mode;
    OutlinePoint* point = InsertPointOnEdgeForCabinet(floor, floor->firstPoint, true, POINT{40, 0});
    ASSERT_EQ(point != nullptr, m.inserted);
    if (!point) continue;
    EXPECT_EQ(point->kind, 1);
    EXPECT_FLOAT_EQ(point->position[0], 40.0f);
    EXPECT_EQ(floor->pointCount, 5);
  }
  ActiveSnapMode = kNoSnapMode;
  ScopedProgramProfile editor(CasarixProfile());
  ObjectRecord* floor = Make(ObjectKind::Floor, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 1);
  OutlinePoint* point = InsertPointOnEdge(floor, floor->firstPoint, true, POINT{40, 0});
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->kind, 10);
}

}  // namespace
