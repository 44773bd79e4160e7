#include "view3d/wall_framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "files/design_file.h"
#include "view3d/testing/wall_face_fixture.h"

namespace {

class WallFramingTest : public WallFaceTest {
 protected:
  void SetUp() override {
    WallFaceTest::SetUp();
    settings()->FramingPhase = 1;
  }
  struct Counts {
    int framing = 0, headers = 0, foundation = 0;
  };
  static Counts CountItems() {
    Counts c;
    for (const RenderItem* i = RenderItemList; i; i = i->next) {
      EXPECT_EQ(i->role, RenderRole::kExtraWallQuads);
      if (i->colour2.red == 0xC0C0) ++c.foundation;
      else if (i->look2.materialId == 2203) ++c.headers;
      else ++c.framing;
    }
    return c;
  }
  // The frame of the wall alone.
  Counts Frame(ObjectRecord* wall) {
    FreeAllRenderItems();
    BuildWallExtras3D(wall);
    return CountItems();
  }
};

// A wall 96 long and 96 high at a stud spacing of 16: studs at both ends and 5 between.
TEST_F(WallFramingTest, MembersOfWallsWithAndWithoutOpenings) {
  struct Case {
    const char* name;
    int16_t kind;  // 0: no opening
    float width, height, elevation;
    int studs, plates, headers;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 0, 7, 2, 0},
      // 3 studs up to the door, 1 cripple under and 1 over its header 12 deep, 3 after it;
      // bottom plates before and after, the sill plate and the top plate.
      {"door", ObjectKind::Door, 32, 80, 0, 8, 4, 1},
      // A window whose header fills the 6 left below the top: no upper cripple.
      {"window", ObjectKind::Window, 32, 60, 30, 7, 4, 1},
  };
  for (const Case& c : cases) {
    ObjectRecord* wall = Wall({{0, 0, 0}, {96, 0, 0}}, 0, {});
    wall->kindValues[1] = 16;
    if (c.kind) AddOpening(wall, c.kind, 0, 48, c.width, c.height, c.kind == ObjectKind::Door ? 500 : 600)->elevation =
                    c.elevation;
    const Counts n = Frame(wall);
    EXPECT_EQ(n.framing, 4 * (c.studs + c.plates)) << c.name;
    EXPECT_EQ(n.headers, 4 * c.headers) << c.name;
    EXPECT_EQ(n.foundation, 0) << c.name;
  }
}

TEST_F(WallFramingTest, FoundationAndClosingSegment) {
  struct Case {
    uint8_t closed;
    int32_t subtype, plan;
    int foundationBoxes, headerBoxes;
  };
  const Case cases[] = {
      {0, 54, 1, 1, 0},  // exterior in the foundation plan
      {0, 54, 0, 0, 0},  // exterior, not in the foundation plan
      {0, 0, 1, 0, 0},   // interior
      {1, 54, 1, 4, 0},  // every segment and the closing one
      {1, 0, 1, 0, 1},   // an interior closed wall closes with a header box
  };
  for (const Case& c : cases) {
    ObjectRecord* wall = c.closed ? Wall({{0, 0, 0}, {96, 0, 0}, {96, 0, 96}, {0, 0, 96}}, 1, {})
                                  : Wall({{0, 0, 0}, {96, 0, 0}}, 0, {});
    wall->kindValues[1] = 16;
    wall->subtype = c.subtype;
    wall->planCategories = c.plan;
    const Counts n = Frame(wall);
    const int segments = c.closed ? 4 : 1;
    EXPECT_EQ(n.framing, segments * 4 * (7 + 2)) << int(c.closed) << " " << c.subtype;
    EXPECT_EQ(n.foundation, 4 * c.foundationBoxes) << int(c.closed) << " " << c.subtype << " " << c.plan;
    EXPECT_EQ(n.headers, 4 * c.headerBoxes) << int(c.closed) << " " << c.subtype;
  }
}

TEST_F(WallFramingTest, StudSpacingWithoutLengthFallsBackToSixteen) {
  // A wall and default stud spacing of 0 divided the segment by zero.
  ObjectRecord* wall = Wall({{0, 0, 0}, {96, 0, 0}}, 0, {});
  wall->kindValues[1] = 0;
  settings()->DefaultStudSpacing = 0;
  EXPECT_EQ(Frame(wall).framing, 4 * (7 + 2));
  wall->kindValues[1] = 3;  // below 6: the design's default
  settings()->DefaultStudSpacing = 32;
  EXPECT_EQ(Frame(wall).framing, 4 * (4 + 2));
}

TEST_F(WallFramingTest, PlainColoursAreOffWhiteAndUntextured) {
  settings()->PlainFramingColours = 1;
  ObjectRecord* wall = Wall({{0, 0, 0}, {96, 0, 0}}, 0, {});
  Frame(wall);
  ASSERT_NE(RenderItemList, nullptr);
  for (const RenderItem* i = RenderItemList; i; i = i->next) {
    EXPECT_EQ(i->look2.materialId, 0);
    EXPECT_EQ(i->colour2.green, 0xE4E4);
    EXPECT_EQ(i->look2.materialRef, nullptr);
  }
}

TEST_F(WallFramingTest, BuildingTheWallLeavesTheSavedDesignAsItWas) {
  settings()->FramingPhase = 0;
  ObjectRecord* wall = Wall({{0, 0, 0}, {96, 0, 0}, {96, 0, 96}, {0, 0, 96}}, 1, {1, 60, 6, 6, 60, 0});
  wall->kindValues[1] = 16;
  AddOpening(wall, ObjectKind::Door, 0, 48, 32, 80, 500);
  AddOpening(wall, ObjectKind::Window, 1, 48, 24, 30, 504)->elevation = 30;
  ObjectRecord* outline = OutlineOf(wall, 60);
  std::string bytes;
  DesignFileSink previous =
      SetDesignFileSink([&bytes](const std::string&, std::string_view b) { bytes.assign(b); return true; });
  ASSERT_TRUE(StoreDesignFile("/tmp/unused.cxd"));
  const std::string before = bytes;
  for (int j = 0; j + 1 < outline->pointCount / 2; ++j) Face(outline, wall, j);
  settings()->FramingPhase = 1;
  BuildWallExtras3D(wall);
  settings()->FramingPhase = 0;
  ASSERT_TRUE(StoreDesignFile("/tmp/unused.cxd"));
  SetDesignFileSink(previous);
  ASSERT_EQ(bytes.size(), before.size());
  const auto differs = std::mismatch(bytes.begin(), bytes.end(), before.begin());
  EXPECT_TRUE(differs.first == bytes.end()) << "first difference at byte " << (differs.first - bytes.begin());
}

}  // namespace
