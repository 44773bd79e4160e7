// Shaping animation paths: a new path merges into one whose end it touches on the first floor,
// key points are added after a point and taken out of paths that keep two, views are pointed
// along the path or at a point, and the counts the commands read; each change one undo step.
#include "apps/animator/engine/path_editing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/animator/program/frame_dispatcher.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/model/path_curves.h"
#include "apps/animator/testing/path_fixture.h"
#include "files/undo_push.h"
#include "platform/base/testing/msgbox_script.h"

namespace {

using Places = std::vector<std::pair<float, float>>;

class PathEditingTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    DadarazaUndoRing.enabled = true;
    ResetUndoRingForDadaraza();
    MergeNewPathsIntoTouching = 1;
    steps_ = UndoStepCount;
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(nullptr);
    RemoveAnimatorTemporaryFiles();
    PathTest::TearDown();
  }

  // A path through the given plan points (x, z) on the floor, as a new path is made.
  ObjectRecord* PathThrough(const char* floorName, std::vector<std::pair<float, float>> points) {
    LayerRecord* layer = FindLayerByName(floorName);
    ObjectRecord* path = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1.0f, 0, 0,
                                                 nullptr, nullptr, nullptr, nullptr, layer, nullptr);
    for (auto [x, z] : points) {
      const float at[3] = {x, 0, z};
      AppendOutlinePoint(CreateOutlinePointForAddOns(1, 0, 0, nullptr, at, nullptr, nullptr, path), path);
    }
    const int before = static_cast<int>(Paths(design()).size());
    ApplyNewPathDefaults(path, before, before);
    AppendObjectToLayer(path, layer);
    return path;
  }
  static std::vector<std::pair<float, float>> PlacesOf(const ObjectRecord* path) {
    std::vector<std::pair<float, float>> out;
    for (const OutlinePoint* p = path->firstPoint; p; p = p->next) out.emplace_back(p->position[0], p->position[2]);
    return out;
  }
  static std::vector<int32_t> Orders(DesignRecord* d) {
    std::vector<int32_t> out;
    for (ObjectRecord* p : Paths(d)) out.push_back(PathFieldsOf(p)->exportOrder);
    return out;
  }
  int Steps() const { return UndoStepCount - steps_; }

  int steps_ = 0;
};

// The other path runs (0, 0) to (100, 0); the new one is drawn near one of its ends.
TEST_F(PathEditingTest, ANewPathMergesIntoThePathWhoseEndItTouches) {
  const struct {
    const char* name;
    Places drawn;
    const char* floor;
    Places other;  // the other path's points after the merge
    bool merged;
  } cases[] = {
      {"its first point 4 from the other's last", {{104, 0}, {150, 0}, {150, 50}}, "First Floor",
       {{0, 0}, {100, 0}, {150, 0}, {150, 50}}, true},
      {"its first point 4 below and left of it", {{96, -4}, {150, 0}}, "First Floor",
       {{0, 0}, {100, 0}, {150, 0}}, true},
      {"its first point 6 from the other's last", {{106, 0}, {150, 0}}, "First Floor", {{0, 0}, {100, 0}}, false},
      {"its last point 4 from the other's first", {{-50, 50}, {-50, 0}, {-4, 0}}, "First Floor",
       {{-50, 50}, {-50, 0}, {0, 0}, {100, 0}}, true},
      {"drawn on the second floor", {{100, 0}, {150, 0}}, "Second Floor", {{0, 0}, {100, 0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (ObjectRecord* p : Paths(design())) {
      UnlinkObject(p);
      FreeObjectForAddOns(p);
    }
    ObjectRecord* other = PathThrough("First Floor", {{0, 0}, {100, 0}});
    KeyPointFieldsOf(other->firstPoint)->sunDirection = 11.0f;
    ObjectRecord* drawn = PathThrough(c.floor, c.drawn);
    for (OutlinePoint* p = drawn->firstPoint; p; p = p->next) KeyPointFieldsOf(p)->sunDirection = 77.0f;
    EXPECT_EQ(MergeTouchingAnimationPaths(drawn), c.merged);
    EXPECT_EQ(PlacesOf(other), c.other);
    EXPECT_EQ(other->pointCount, static_cast<int32_t>(c.other.size()));
    EXPECT_EQ(Paths(design()).size(), c.merged ? 1u : 2u);
    if (c.merged) {
      // The copies keep the views of the points they came from.
      int drawnViews = 0;
      for (OutlinePoint* p = other->firstPoint; p; p = p->next) drawnViews += KeyPointFieldsOf(p)->sunDirection == 77.0f;
      EXPECT_EQ(drawnViews, static_cast<int>(c.drawn.size()) - 1);
    }
    ActivePathsInPlayOrder();
    std::vector<int32_t> expected;
    for (size_t i = 0; i < Paths(design()).size(); ++i) expected.push_back(static_cast<int32_t>(i));
    EXPECT_EQ(Orders(design()), expected);
  }
}

// The joining of a new or dragged path into a touching one follows the flag the animator's block
// keeps, on until a block says otherwise. It was a switch of its own, always on, while the
// block's flag (read, written back, off at start) changed nothing.
TEST_F(PathEditingTest, TheBlocksJoinFlagIsTheOneThatJoins) {
  EXPECT_EQ(DadarazaSettings{}.mergeTouchingPaths, 1);
  const DadarazaSettings kept = AnimatorSettings;
  const float keptElevation = DefaultPathElevation;
  for (uint8_t flag : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(flag));
    std::vector<uint8_t> fields(kAnimatorSettingsFieldBytes, 0);
    fields[512] = flag;  // after the 512 bytes of the temporary folder
    ASSERT_TRUE(ReadAnimatorSettingsFields(fields.data(), static_cast<int32_t>(fields.size())));
    for (ObjectRecord* p : Paths(design())) {
      UnlinkObject(p);
      FreeObjectForAddOns(p);
    }
    PathThrough("First Floor", {{0, 0}, {100, 0}});
    ObjectRecord* drawn = PathThrough("First Floor", {{100, 0}, {150, 0}});
    if (MergeNewPathsIntoTouching) MergeTouchingAnimationPaths(drawn);
    EXPECT_EQ(Paths(design()).size(), flag ? 1u : 2u);
  }
  AnimatorSettings = kept;
  DefaultPathElevation = keptElevation;
}

TEST_F(PathEditingTest, AKeyPointIsAddedAfterThePointWithItsViews) {
  ObjectRecord* path = PathThrough("First Floor", {{0, 0}, {100, 0}, {100, 100}});
  KeyPointFields* first = KeyPointFieldsOf(path->firstPoint);
  first->sunDirection = 45.0f;
  first->segmentSeconds = 7;
  SetKeyPointHeading(path->firstPoint, 1.25f);
  OutlinePoint* added = AddKeyPoint(path, path->firstPoint, 50, 8);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(PlacesOf(path), (Places{{0, 0}, {50, 8}, {100, 0}, {100, 100}}));
  EXPECT_EQ(path->pointCount, 4);
  EXPECT_EQ(added->position[1], 0.0f);
  EXPECT_EQ(KeyPointFieldsOf(added)->sunDirection, 45.0f);
  EXPECT_EQ(KeyPointFieldsOf(added)->segmentSeconds, 7);
  EXPECT_FLOAT_EQ(KeyPointHeading(added), 1.25f);
  EXPECT_EQ(Steps(), 1);
  EXPECT_STREQ(LastUndoLabel, "Add Key Point");
  EXPECT_EQ(settings()->modified, 1);
}

TEST_F(PathEditingTest, APathKeepsAtLeastTwoKeyPoints) {
  for (int keys : {3, 2}) {
    SCOPED_TRACE(keys);
    steps_ = UndoStepCount;
    settings()->modified = 0;
    ObjectRecord* path = PathThrough("First Floor", keys == 3 ? Places{{0, 0}, {50, 0}, {100, 0}}
                                                              : Places{{0, 0}, {100, 0}});
    std::string told;
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& m) {
      told = m.text;
      return IDOK;
    });
    EXPECT_EQ(RemoveKeyPoint(path, path->firstPoint->next), keys == 3);
    if (keys == 3) {
      EXPECT_EQ(PlacesOf(path), (Places{{0, 0}, {100, 0}}));
      EXPECT_EQ(path->pointCount, 2);
      EXPECT_EQ(Steps(), 1);
      EXPECT_STREQ(LastUndoLabel, "Remove Point");
      EXPECT_TRUE(told.empty());
    } else {
      EXPECT_EQ(PlacesOf(path), (Places{{0, 0}, {100, 0}}));
      EXPECT_EQ(Steps(), 0);
      EXPECT_EQ(settings()->modified, 0);
      EXPECT_EQ(told, "Cannot Delete Point. Animation paths must contain at least two points.");
    }
  }
}

// A heading h looks along (cos h, -sin h) in plan x and z.
void ExpectLooksAlong(const OutlinePoint* p, float dx, float dz) {
  const float h = KeyPointHeading(p), length = std::hypot(dx, dz);
  EXPECT_NEAR(std::cos(h), dx / length, 1e-4f);
  EXPECT_NEAR(-std::sin(h), dz / length, 1e-4f);
}

TEST_F(PathEditingTest, ViewsSnapAlongThePathOrToAPoint) {
  ObjectRecord* path = PathThrough("First Floor", {{0, 0}, {100, 0}, {100, 100}});
  ObjectRecord* other = PathThrough("First Floor", {{0, 200}, {100, 200}});
  for (OutlinePoint* p = path->firstPoint; p; p = p->next) SetKeyPointHeading(p, 2.0f);
  SetKeyPointHeading(other->firstPoint, 2.0f);
  path->firstPoint->selected = path->firstPoint->next->selected = 1;
  ASSERT_TRUE(SnapPathViews());
  ExpectLooksAlong(path->firstPoint, 1, 0);
  EXPECT_FLOAT_EQ(KeyPointHeading(path->firstPoint->next->next), 2.0f) << "not selected";
  EXPECT_FLOAT_EQ(KeyPointHeading(other->firstPoint), 2.0f) << "not selected";
  EXPECT_EQ(Steps(), 1);
  EXPECT_STREQ(LastUndoLabel, "Snap Path Views");
  // Pointed along the path already: nothing changes, no step.
  EXPECT_FALSE(SnapPathViews());
  EXPECT_EQ(Steps(), 1);

  // At the clicked point (canvas pixels are plan x and z here), the first selected one shown.
  ASSERT_TRUE(SnapKeyPointViews(0, 100));
  ExpectLooksAlong(path->firstPoint, 0, 100);
  ExpectLooksAlong(path->firstPoint->next, -100, 100);
  EXPECT_EQ(KeyPointFieldsOf(path->firstPoint)->followPath, 0);
  EXPECT_FLOAT_EQ(settings()->walkViewerX, 0.0f);
  EXPECT_FLOAT_EQ(settings()->walkViewerZ, 0.0f);
  EXPECT_EQ(Steps(), 2);
  EXPECT_STREQ(LastUndoLabel, "Snap Views");
}

TEST_F(PathEditingTest, CountsByTheSelectionTheActiveFlagAndTheName) {
  ObjectRecord* a = PathThrough("First Floor", {{0, 0}, {100, 0}});
  ObjectRecord* b = PathThrough("Second Floor", {{0, 50}, {100, 50}});
  PathThrough("First Floor", {{0, 90}, {100, 90}});
  PathFieldsOf(b)->exportActive = 0;
  a->firstPoint->selected = 1;
  b->firstPoint->next->selected = 1;
  std::snprintf(PathFieldsOf(b)->pathName, kPathNameBytes, "%s", "Hall");
  const struct {
    bool selected, active, byName;
    const char* name;
    int32_t count;
  } cases[] = {
      {false, false, false, nullptr, 3}, {true, false, false, nullptr, 2}, {false, true, false, nullptr, 2},
      {true, true, false, nullptr, 2},   {false, false, true, "Hall", 1},  {false, true, true, "Hall", 0},
      {true, false, true, "hall", 0},    {true, false, true, "Hall", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selected << c.active << c.byName << (c.name ? c.name : ""));
    EXPECT_EQ(CountAnimationPaths(c.selected, c.active, c.byName, c.name), c.count);
  }
  EXPECT_TRUE(HasSelectedKeyPointPair() == false);
  a->firstPoint->next->selected = 1;
  EXPECT_TRUE(HasSelectedKeyPointPair());
}

}  // namespace
