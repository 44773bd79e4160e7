#include "view3d/wall_framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/design_file.h"
#include "core/text/units.h"
#include "view3d/testing/view3d_host_fixture.h"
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

namespace {

// A four-point roof of the style and pitch over a run along x (the ridge's direction) and a span
// along z, as the roof builder reads it: p1 -> p2 and p4 -> p3 are the eaves.
ObjectRecord* FourPointRoof(ObjectRecord* (*make)(int16_t, std::initializer_list<XYZ>), int32_t style, float run,
                            float span) {
  ObjectRecord* roof = make(ObjectKind::Roof, {{0, 0, 0}, {run, 0, 0}, {run, 0, span}, {0, 0, span}});
  roof->material1 = style;
  roof->width = 6;
  return roof;
}

class RoofFramingTest : public WallFramingTest {
 protected:
  static ObjectRecord* Roof(int16_t kind, std::initializer_list<XYZ> points) {
    ObjectRecord* o = CreateObject(kind, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    for (const XYZ& p : points) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), o);
    AppendObjectToLayer(o, ActiveDesign->workingFloor);
    return o;
  }
  // The faces of the members made: every member is a box of four faces, but an upright one keeps
  // only its two sides (its top and underside would be lines, which the 3D model takes no more).
  static int FacesOf(int members, int upright) { return 4 * members - 2 * upright; }
};

// Trusses every 24 design units from end to end (six members each: two rafters, a chord, a king
// post and two struts, the last three upright), the ridge, and on a hip roof the four hips in
// place of the end trusses; a shed roof has a rafter and two webs a truss line, one upright. What
// went wrong: the hip/gable roof was framed as a gable, the hip connector as a hip, and the
// connectors' ridges stopped over their open ends: the frame follows the ridge the roof's style
// builds, with a hip or a valley from the corners of each end whose ridge end moves.
TEST_F(RoofFramingTest, MembersByStyleAndSize) {
  const float spacing = DesignToPlanPoints(24, settings(), 0);
  struct Case {
    int32_t style;
    float run;
    int members;
    int upright;
  } cases[] = {
      {2, 4 * spacing, 5 * 6 + 1, 5 * 3},          // gable: 5 trusses and the ridge
      {2, 8 * spacing, 9 * 6 + 1, 9 * 3},
      {1, 4 * spacing, 3 * 6 + 1 + 4, 3 * 3},      // hip: the end trusses give way to four hips
      {1, 8 * spacing, 7 * 6 + 1 + 4, 7 * 3},
      {7, 4 * spacing, 5 * 3, 5},                  // shed
      {7, 8 * spacing, 9 * 3, 9},
      {3, 4 * spacing, 4 * 6 + 1 + 2, 4 * 3},      // hip/gable: one hip end, one gable end
      {4, 4 * spacing, 5 * 6 + 1 + 2, 5 * 3},      // gable connector: every truss, two valleys
      {5, 4 * spacing, 4 * 6 + 1 + 2 + 2, 4 * 3},  // hip connector: two valleys, and a hip end
      {6, 4 * spacing, 5 * 6 + 1 + 4, 5 * 3},      // cross connector: four valleys
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.run));
    FreeAllRenderItems();
    ObjectRecord* roof = FourPointRoof(Roof, c.style, c.run, 2 * spacing);
    BuildRoofFraming3D(roof);
    EXPECT_EQ(CountRenderItems(), FacesOf(c.members, c.upright));
    for (const RenderItem* i = RenderItemList; i; i = i->next) {
      EXPECT_EQ(i->role, RenderRole::kExtraWallQuads);
      EXPECT_EQ(i->look2.materialId, 2202);
    }
    FreeAllRenderItems();
    FreeObject(roof);
  }
}

// Every member is 2.5 across and 10 deep: the ridge's box of a gable roof.
TEST_F(RoofFramingTest, EveryMemberIsTwoAndAHalfAcrossAndTenDeep) {
  const float spacing = DesignToPlanPoints(24, settings(), 0);
  ObjectRecord* roof = FourPointRoof(Roof, 2, 2 * spacing, 2 * spacing);
  BuildRoofFraming3D(roof);
  // The last member made is the ridge, along x at the roof's middle.
  const RenderItem* last = RenderItemList;
  std::vector<const RenderItem*> items;
  for (; last; last = last->next) items.push_back(last);
  ASSERT_GE(items.size(), 4u);
  float zlo = 1e9f, zhi = -1e9f, ylo = 1e9f, yhi = -1e9f;
  for (size_t k = items.size() - 4; k < items.size(); ++k)
    for (int v = 0; v < items[k]->faces->count; ++v) {
      zlo = std::min(zlo, items[k]->faces->vertices[v].z);
      zhi = std::max(zhi, items[k]->faces->vertices[v].z);
      ylo = std::min(ylo, items[k]->faces->vertices[v].y);
      yhi = std::max(yhi, items[k]->faces->vertices[v].y);
    }
  EXPECT_NEAR(zhi - zlo, 2.5f, 1e-3);
  EXPECT_NEAR(yhi - ylo, 10.0f, 1e-3);
  EXPECT_NEAR((zhi + zlo) / 2, spacing, 1e-3);
  FreeAllRenderItems();
  FreeObject(roof);
}

// Only four-point roofs are framed.
TEST_F(RoofFramingTest, NoOtherRoofIsFramed) {
  ObjectRecord* freehand = Roof(ObjectKind::FreehandRoof, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
  ObjectRecord* five = Roof(ObjectKind::Roof, {{0, 0, 0}, {100, 0, 0}, {150, 0, 50}, {100, 0, 100}, {0, 0, 100}});
  BuildRoofFraming3D(freehand);
  BuildRoofFraming3D(five);
  BuildRoofFraming3D(nullptr);
  EXPECT_EQ(CountRenderItems(), 0);
  FreeObject(freehand);
  FreeObject(five);
}

}  // namespace
