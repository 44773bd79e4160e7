// The path and key-point records: where each field is stored, what a new path and key point
// hold, and the fields of objects and points that are not paths.
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/record_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "apps/animator/testing/path_fixture.h"
#include "core/records/design.h"
#include "core/records/group.h"

namespace {

template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
  T v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

class PathRecordsTest : public PathTest {};

// The stored path record: the engine's fields at their places, the path's own from 286, the
// links zero.
TEST_F(PathRecordsTest, APathIsStoredAtTheFixedOffsets) {
  ObjectRecord* path = AddPath("First Floor", 3);
  path->objectId = 0x1234;
  path->planCategories = 0x42;
  path->linkId = -1;
  path->reserved54 = 77;
  RecomputeObjectExtents(path);
  const std::vector<uint8_t> r = Encoded(path);
  ASSERT_EQ(r.size(), 432u);
  EXPECT_EQ(At<int16_t>(r, 4), 153);
  EXPECT_EQ(At<uint8_t>(r, 6), 0) << "a path is open";
  EXPECT_FLOAT_EQ(At<float>(r, 26), -1.0f);
  EXPECT_FLOAT_EQ(At<float>(r, 34 + 4), path->viewRect[1]) << "top, left, bottom, right";
  EXPECT_FLOAT_EQ(At<float>(r, 50 + 4), path->box[1]);
  EXPECT_EQ(At<int32_t>(r, 100), 3);
  EXPECT_EQ(At<int32_t>(r, 238), 0x42);
  EXPECT_EQ(At<int32_t>(r, 262) & 1, 1);
  EXPECT_EQ(At<int32_t>(r, 274), 0x1234);
  EXPECT_STREQ(reinterpret_cast<const char*>(r.data() + 286), "Animation Path #1");
  EXPECT_EQ(At<int32_t>(r, 414), 0);
  EXPECT_EQ(At<uint8_t>(r, 418), 1) << "active";
  EXPECT_EQ(At<uint8_t>(r, 419) + At<uint8_t>(r, 420) + At<uint8_t>(r, 421), 3) << "the panel's fades";
  EXPECT_EQ(At<int32_t>(r, 424), 77);
  EXPECT_EQ(At<int32_t>(r, 428), -1);
  for (size_t link : {0, 74, 78, 82, 86, 90, 94, 152, 164, 270, 278, 282})
    EXPECT_EQ(At<uint32_t>(r, link), 0u) << "link at " << link;
  // Read back into a new object, every stored field is the same.
  ObjectRecord* copy = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, 1, 0, 0, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(DecodeAnimationPathRecord(r.data(), copy));
  copy->pointCount = 3;
  EXPECT_EQ(Encoded(copy), r);
  copy->pointCount = 0;
  FreeObject(copy);
}

TEST_F(PathRecordsTest, AKeyPointIsStoredAtTheFixedOffsets) {
  settings()->workingElevation = 10.0f;
  settings()->cutawayMode = 3;
  PathDefaults.segmentSeconds = 7;
  PathDefaults.viewPitch = -4;
  ObjectRecord* path = AddPath("First Floor", 2);
  OutlinePoint* k = path->firstPoint->next;
  const std::vector<uint8_t> r = Encoded(k);
  ASSERT_EQ(r.size(), 196u);
  EXPECT_EQ(At<int16_t>(r, 4), 1);
  EXPECT_EQ(At<uint8_t>(r, 7), 1) << "selectable";
  EXPECT_FLOAT_EQ(At<float>(r, 22), 24.0f);
  EXPECT_FLOAT_EQ(At<float>(r, 78), 1.0f);
  EXPECT_EQ(At<int16_t>(r, 86), -1) << "the object's colour";
  EXPECT_FLOAT_EQ(At<float>(r, 98), 70.0f) << "default path elevation plus the working elevation";
  EXPECT_FLOAT_EQ(At<float>(r, 122), 0.5f) << "view heading";
  EXPECT_EQ(At<int16_t>(r, 148), 100);
  EXPECT_EQ(At<int32_t>(r, 156), k->pointId);
  EXPECT_EQ(At<int16_t>(r, 164), 5) << "shaded";
  EXPECT_EQ(At<int16_t>(r, 174), 3);
  EXPECT_EQ(At<int16_t>(r, 176), 7);
  EXPECT_EQ(At<uint8_t>(r, 178), 0) << "follow path";
  EXPECT_EQ(At<int16_t>(r, 180), -4);
  EXPECT_EQ(At<uint8_t>(r, 182), 1) << "sunlight";
  for (size_t link : {0, 58, 114, 118, 160}) EXPECT_EQ(At<uint32_t>(r, link), 0u) << "link at " << link;
  OutlinePoint* copy = CreateOutlinePointForAddOns(0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(DecodeKeyPointRecord(r.data(), copy));
  EXPECT_EQ(Encoded(copy), r);
  FreeUnlinkedPoint(copy);
}

// Objects and points that are not paths store zeros in the path fields; a name fills at most
// its field and ends in it.
TEST_F(PathRecordsTest, OtherObjectsStoreNoPathFieldsAndNamesEndInTheirField) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  const std::vector<uint8_t> r = Encoded(wall);
  for (size_t i = 286; i < 422; ++i) ASSERT_EQ(r[i], 0) << i;
  const std::vector<uint8_t> p = Encoded(wall->firstPoint);
  for (size_t i = 164; i < 196; ++i) ASSERT_EQ(p[i], 0) << i;

  char name[kPathNameBytes];
  FormatPathName(1234567890, name);
  EXPECT_STREQ(name, "Animation Path #1234567890");
  ObjectRecord* path = AddPath("First Floor", 0);
  std::memset(PathFieldsOf(path)->pathName, 'a', kPathNameBytes);
  std::vector<uint8_t> stored = Encoded(path);
  EXPECT_EQ(stored[286 + 127], 0);
  stored[286 + 127] = 'b';  // a file that does not end the name
  ASSERT_TRUE(DecodeAnimationPathRecord(stored.data(), path));
  EXPECT_EQ(std::strlen(PathFieldsOf(path)->pathName), 127u);
}

// The third path of a design is number 3 and last in the export order; the 418-byte record of old
// blocks spreads into the current one.
TEST_F(PathRecordsTest, NewPathsAreNumberedAndOldRecordsWidened) {
  AddPath("First Floor", 2);
  AddPath("Second Floor", 2);
  ObjectRecord* third = AddPath("First Floor", 2);
  EXPECT_STREQ(PathFieldsOf(third)->pathName, "Animation Path #3");
  EXPECT_EQ(PathFieldsOf(third)->exportOrder, 2);
  const std::vector<uint8_t> r = Encoded(third);
  std::vector<uint8_t> old(kOldAnimationPathRecordSize);
  std::memcpy(old.data(), r.data(), 282);
  std::memcpy(old.data() + 282, r.data() + 286, 128);
  std::memcpy(old.data() + 410, r.data() + 414, 8);
  std::vector<uint8_t> wide(kAnimationPathRecordSize);
  WidenOldPathRecord(old.data(), wide.data());
  std::vector<uint8_t> want = r;
  std::fill(want.begin() + 422, want.end(), 0);  // the old record ends with the fades
  EXPECT_EQ(wide, want);
}

// A new path's key points take the 3D view's look of the moment: its hidden content and its
// see-through opacity among the rest. They were left 0, so that a new path's key point read an
// opacity of 0 in the path panel (its range is 175 to 255) and handed it to the preview.
TEST_F(PathRecordsTest, NewKeyPointsTakeTheViewsHiddenContentAndOpacity) {
  DesignSettings* s = design()->settings;
  s->drawingOptions3D = 215;
  s->DisplayToggles3D = 0x24;
  s->cutawayMode = 2;
  s->cutawayPosition = 40;
  ObjectRecord* path = AddPath("First Floor", 3);
  for (const OutlinePoint* p = path->firstPoint; p; p = p->next) {
    const KeyPointFields* k = KeyPointFieldsOf(p);
    EXPECT_EQ(k->seeThroughOpacity, 215);
    EXPECT_EQ(k->hiddenContent, 0x24);
    EXPECT_EQ(k->cutDirection, 2);
    EXPECT_FLOAT_EQ(k->cutPosition, 40.0f);
    EXPECT_EQ(k->sunlightOn, 1);
  }
}

}  // namespace
