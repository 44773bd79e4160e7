#include "view3d/wall_faces.h"

#include <gtest/gtest.h>

#include <cfloat>

#include <cmath>

#include "core/records/layer.h"
#include "view3d/testing/wall_face_fixture.h"
#include "view3d/wall_trims.h"

namespace {

struct TopCase {
  int32_t style;
  std::vector<std::pair<float, float>> top;  // (distance from A, height), from A to B
  float R;
};

// base 60, pitch A 6, pitch B 12, height C 70, height D 100 on a segment 120 long.
const WallTop kShaped = {0, 60, 6, 12, 70, 100};

const TopCase kTops[] = {
    {0, {{0, 60}, {120, 60}}, 60},
    {1, {{0, 60}, {86.6667f, 103.3333f}, {120, 70}}, 103.3333f},
    {2, {{0, 60}, {120, 120}}, 120},
    {3, {{0, 120}, {120, 60}}, 120},
    {4, {{0, 60}, {80, 100}, {90, 100}, {120, 70}}, 100},
    {5, {{0, 60}, {80, 100}, {150, 100}, {120, 70}}, 100},
    {6, {{0, 60}, {-80, 100}, {90, 100}, {120, 70}}, 100},
    {7, {{0, 60}, {-80, 100}, {150, 100}, {120, 70}}, 100},
    {8, {{0, 70}, {100, 70}, {120, 60}}, 70},
    {9, {{0, 70}, {140, 70}, {120, 60}}, 70},
    {10, {{0, 60}, {20, 70}, {120, 70}}, 70},
    {11, {{0, 60}, {-20, 70}, {120, 70}}, 70},
};

TEST_F(WallFaceTest, EachWallStyleShapesTheTopOnBothSides) {
  for (const TopCase& c : kTops) {
    WallTop top = kShaped;
    top.style = c.style;
    ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, top);
    ObjectRecord* outline = OutlineOf(wall, 60);
    // Face 0 is the first side (corner 0 at B), face 2 the second (corner 0 at A).
    for (int j : {0, 2}) {
      RenderItem* item = Face(outline, wall, j);
      const RenderFace* f = item->faces;
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(f->count, static_cast<int>(c.top.size()) + 2) << c.style << " face " << j;
      EXPECT_EQ(item->role, RenderRole::kWall);
      const bool firstSide = j == 0;
      for (size_t k = 0; k < c.top.size(); ++k) {
        // Points run from corner 0: from B to A on the first side.
        const auto& want = firstSide ? c.top[c.top.size() - 1 - k] : c.top[k];
        const OutlineVertex& v = f->vertices[k + 1];
        EXPECT_NEAR(v.x, want.first, 1e-3) << c.style << " face " << j << " point " << k;
        EXPECT_NEAR(v.y, -want.second, 1e-3) << c.style << " face " << j << " point " << k;
        const float fromCorner0 = firstSide ? 120 - want.first : want.first;
        EXPECT_NEAR(v.u, fromCorner0 / 120, 1e-4) << c.style;
        EXPECT_NEAR(v.v, c.style == 0 ? 0.0f : 1 - want.second / c.R, 1e-4) << c.style;
      }
      EXPECT_EQ(f->vertices[0].u, 0);
      EXPECT_EQ(f->vertices[0].v, 1);
      EXPECT_EQ(f->vertices[f->count - 1].u, 1);
      EXPECT_EQ(f->vertices[f->count - 1].v, 1);
    }
  }
}

TEST_F(WallFaceTest, ShedUpWithPitchSixRisesSixtyOverOneHundredTwenty) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {2, 96, 6, 12, 0, 0});
  const RenderFace* f = Face(OutlineOf(wall, 96), wall, 2)->faces;
  ASSERT_EQ(f->count, 4);
  EXPECT_FLOAT_EQ(f->vertices[1].y - f->vertices[2].y, 60);
  EXPECT_FLOAT_EQ(GetWallSegmentEndHeight(wall->firstPoint, 2) - GetWallSegmentEndHeight(wall->firstPoint, 1), 60);
  EXPECT_EQ(GetWallSegmentEndHeight(wall->firstPoint->next, 2), 0);  // no next point to slope to
}

TEST_F(WallFaceTest, ZeroPitchGivesAVerticalStepAtTheBreakPoint) {
  // A pitch of 0 divided the rise by zero and put a top point at infinity.
  for (int32_t style : {4, 5, 6, 7, 8, 9, 10, 11}) {
    ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {style, 60, 0, 0, 70, 100});
    const RenderFace* f = Face(OutlineOf(wall, 60), wall, 2)->faces;
    ASSERT_GE(f->count, 4) << style;
    for (int k = 0; k < f->count; ++k) {
      EXPECT_TRUE(std::isfinite(f->vertices[k].x) && std::isfinite(f->vertices[k].y)) << style;
      EXPECT_GE(f->vertices[k].x, -1e-3) << style;
      EXPECT_LE(f->vertices[k].x, 120 + 1e-3) << style;
    }
  }
}

TEST_F(WallFaceTest, GableWithParallelSlopesGetsAStraightTop) {
  // Parallel slopes have no peak; the intersection's no-answer value became a top point.
  ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {1, 60, 6, -6, 90, 0});
  const RenderFace* f = Face(OutlineOf(wall, 60), wall, 2)->faces;
  ASSERT_EQ(f->count, 4);
  EXPECT_NEAR(f->vertices[1].y, -60, 1e-4);
  EXPECT_NEAR(f->vertices[2].x, 120, 1e-4);
  EXPECT_NEAR(f->vertices[2].y, -90, 1e-4);
}

TEST_F(WallFaceTest, SegmentEndHeightsFollowTheStyleTable) {
  struct Case {
    int32_t style;
    float atA, atB;
  };
  // base 60, pitch A 6 over a run of 120 (slope value 120), height C 70.
  const Case cases[] = {{0, 60, 60}, {1, 60, 70}, {2, 60, 120}, {3, 120, 60}, {4, 60, 70},  {5, 60, 70},
                        {6, 60, 70}, {7, 60, 70}, {8, 70, 60},  {9, 70, 60},  {10, 60, 70}, {11, 60, 70},
                        {12, 60, 60}};
  for (const Case& c : cases) {
    WallTop top = kShaped;
    top.style = c.style;
    ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, top);
    EXPECT_FLOAT_EQ(GetWallSegmentEndHeight(wall->firstPoint, 1), c.atA) << c.style;
    EXPECT_FLOAT_EQ(GetWallSegmentEndHeight(wall->firstPoint, 2), c.atB) << c.style;
  }
  EXPECT_EQ(GetWallSegmentEndHeight(nullptr, 1), 0);
}

// Face index j to side and segment: the item's wall point is point A of the segment.
TEST_F(WallFaceTest, FaceIndexNamesTheSideAndSegment) {
  for (int n = 2; n <= 5; ++n)
    for (uint8_t closed : {0, 1}) {
      std::vector<XYZ> pts;
      for (int k = 0; k < n; ++k) pts.push_back({120.0f * k, 0, (k % 2) * 50.0f});
      ObjectRecord* wall = MakeWall({}, closed);
      for (const XYZ& p : pts) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), wall);
      wall->width = 10;
      for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetTop(p, {});
      ObjectRecord* outline = OutlineOf(wall, 96);
      const int row = outline->pointCount / 2;
      for (int j = 0; j + 1 < row; ++j) {
        RenderItem* item = Face(outline, wall, j);
        int segment = -1, side = 0;
        if (!closed) {
          if (j <= n - 2) segment = j;
          else if (j > n - 1) segment = row - j - 2, side = 1;
        } else {
          if (j <= n - 1) segment = j;
          else if (j > n) segment = 2 * n - j, side = 1;
        }
        if (segment < 0) {
          EXPECT_EQ(item->segment, nullptr) << n << " closed " << int(closed) << " j " << j;
          continue;
        }
        OutlinePoint* a = PointAtIndex(wall, segment);
        EXPECT_EQ(item->segment, a) << n << " closed " << int(closed) << " j " << j;
        EXPECT_EQ(item->trimListRef, &a->sides[side]) << n << " j " << j;
      }
    }
}

TEST_F(WallFaceTest, SeamAndEndFacesTakeTheHeightOfTheirSegment) {
  ObjectRecord* open = Wall({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}}, 0, {2, 60, 6, 12, 0, 0});
  ObjectRecord* outline = OutlineOf(open, 60);
  // The end face (j = 2) at the last point takes the far end of the previous segment: 60 + 120 / 2.
  const RenderFace* end = Face(outline, open, 2)->faces;
  EXPECT_FLOAT_EQ(end->vertices[1].y, end->vertices[0].y - 120);
  EXPECT_FLOAT_EQ(end->vertices[2].y, end->vertices[0].y - 120);

  ObjectRecord* closed = Wall({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}}, 1, {0, 60, 6, 12, 0, 0});
  SetWallSegmentFloat(closed->firstPoint->next->next, kWallBaseHeight, 80);
  closed->firstPoint->next->next->elevation = 4;
  RenderItem* seam = Face(OutlineOf(closed, 60), closed, 3);
  EXPECT_FLOAT_EQ(seam->faces->vertices[1].y, seam->faces->vertices[0].y - 80);
  EXPECT_EQ(seam->elevation, 4);
  EXPECT_EQ(seam->faces->count, 4);
}

int JointItems() {
  int n = 0;
  for (const RenderItem* i = RenderItemList; i; i = i->next)
    if (i->colour2.red == 0xE0E0 && i->faces) ++n;
  return n;
}

TEST_F(WallFaceTest, JointsCloseHeightStepsOnly) {
  struct Case {
    float secondHeight;
    int32_t secondStyle;
    int joints;
  };
  const Case cases[] = {{96, 0, 0}, {80, 0, 2}, {96, 2, 2}};
  for (const Case& c : cases) {
    FreeAllRenderItems();
    ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}, {0, 0, 120}}, 1, {});
    SetWallSegmentFloat(wall->firstPoint->next, kWallBaseHeight, c.secondHeight);
    SetWallStyle(wall->firstPoint->next, c.secondStyle);
    ObjectRecord* outline = OutlineOf(wall, 96);
    // Second side of segment 0 (j = 2s - 0 = 8): its joint stands at point B, the second point.
    Face(outline, wall, 8);
    EXPECT_EQ(JointItems(), c.joints) << c.secondHeight << " " << c.secondStyle;
    if (c.joints)
      for (const RenderItem* i = RenderItemList; i; i = i->next) {
        EXPECT_EQ(i->look2.materialId, 0);
        EXPECT_EQ(i->colour1.green, 0xE0E0);
      }
  }
}

TEST_F(WallFaceTest, FramingPhaseDropsFlatFacesAndFramesShapedOnes) {
  settings()->FramingPhase = 1;
  for (uint8_t plain : {0, 1}) {
    settings()->PlainFramingColours = plain;
    ObjectRecord* flat = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
    EXPECT_EQ(Face(OutlineOf(flat, 96), flat, 0)->faces, nullptr);
    ObjectRecord* gable = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {1, 60, 6, 12, 60, 0});
    RenderItem* item = Face(OutlineOf(gable, 60), gable, 0);
    ASSERT_NE(item->faces, nullptr);
    EXPECT_EQ(item->look1.materialId, plain ? 0 : 2202);
    EXPECT_EQ(item->look2.materialId, plain ? 0 : 2202);
    EXPECT_EQ(item->colour1.red, plain ? 0xD8D8 : 0xFFFF);
    EXPECT_EQ(item->colour2.blue, plain ? 0xF0F0 : 0xFFFF);
    if (plain) {
      EXPECT_EQ(item->look2.materialRef, nullptr);
    }
  }
}

TEST_F(WallFaceTest, AppearancesPointAtTheSideFields) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
  OutlinePoint* a = wall->firstPoint;
  a->materials[0] = 11;  // second side
  a->materials[1] = 22;  // first side
  ObjectRecord* outline = OutlineOf(wall, 96);
  RenderItem* first = Face(outline, wall, 0);
  EXPECT_EQ(first->look1.materialId, 22);
  EXPECT_EQ(first->look1.materialRef, &a->materials[1]);
  EXPECT_EQ(first->look1.colourRef, &a->colourB);
  EXPECT_EQ(first->look2.materialId, 11);
  RenderItem* second = Face(outline, wall, 2);
  EXPECT_EQ(second->look1.materialId, 11);
  EXPECT_EQ(second->look1.scaleRef, &a->valuePairs[0].first);
  EXPECT_EQ(second->look2.materialId, 22);
}

TEST_F(WallFaceTest, CurvedSegmentsGetOwnerKindSeven) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
  wall->firstPoint->next->kind = 9;
  EXPECT_EQ(Face(OutlineOf(wall, 96), wall, 0)->kind, 7);
}

TEST_F(WallFaceTest, HiddenEdgesOnTheGroundFloorAreFoundByPosition) {
  // The first floor was known by its English name: renamed, its walls hid their bottom edge too.
  std::snprintf(FloorAtPosition(0)->name, sizeof(FloorAtPosition(0)->name), "%s", "Erdgeschoss");
  settings()->orthographicView = 1;
  struct Case {
    int floor;
    int16_t bottomFlag;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 10000}}) {
    ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
    LayerRecord* home = wall->layer;
    wall->layer = FloorAtPosition(c.floor);  // where the wall is taken to stand
    const RenderFace* f = Face(OutlineOf(wall, 96), wall, 0)->faces;
    wall->layer = home;
    EXPECT_EQ(f->vertices[1].hiddenEdge, 10000) << c.floor;
    EXPECT_EQ(f->vertices[3].hiddenEdge, c.bottomFlag) << c.floor;
  }
  settings()->orthographicView = 0;
  ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
  EXPECT_EQ(Face(OutlineOf(wall, 96), wall, 0)->faces->vertices[1].hiddenEdge, 0);
}

TEST_F(WallFaceTest, OpeningsAreCutInDistanceOrderAndFixturesPassedOver) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
  OpeningData* far = AddOpening(wall, ObjectKind::Window, 0, 90, 20, 30, 500);
  OpeningData* nearA = AddOpening(wall, ObjectKind::Window, 0, 30, 10, 30, 500);
  OpeningData* nearB = AddOpening(wall, ObjectKind::Window, 0, 30, 14, 30, 500);
  OpeningData* fixture = AddOpening(wall, ObjectKind::WallFixture, 0, 60, 10, 10, 0);
  ObjectRecord* outline = OutlineOf(wall, 96);
  for (int j : {0, 2}) {
    RenderItem* item = Face(outline, wall, j);
    std::vector<float> widths;
    for (const RenderItem* h = item->holes; h; h = h->next) {
      EXPECT_EQ(h->kind, 61);
      widths.push_back(std::fabs(h->faces->vertices[2].x - h->faces->vertices[0].x));
    }
    // Ascending from A on the first side, descending on the second; ties in child order.
    const std::vector<float> want = j == 0 ? std::vector<float>{12, 16, 22} : std::vector<float>{22, 12, 16};
    EXPECT_EQ(widths, want) << j;
    // The fixture is sorted into the chain but cuts nothing.
    if (j == 0) {
      EXPECT_EQ(nearA->chainNext, nearB);
      EXPECT_EQ(nearB->chainNext, fixture);
    } else {
      EXPECT_EQ(far->chainNext, fixture);
      EXPECT_EQ(fixture->chainNext, nearA);
    }
  }
}

TEST_F(WallFaceTest, StartExtensionPutsHolesWhereTheOpeningsStand) {
  // The second segment runs along +z; its faces start 5 before or after point A, so the hole
  // of a window 60 from A is found through the face's start extension.
  ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}, {240, 0, 120}}, 0, {});
  AddOpening(wall, ObjectKind::Window, 1, 60, 20, 30, 500);
  ObjectRecord* outline = OutlineOf(wall, 96);
  for (int j : {1, 5}) {  // segment 1 on the first side and on the second
    RenderItem* item = Face(outline, wall, j);
    ASSERT_EQ(Count(item->holes), 1) << j;
    const OutlineVertex* v = item->holes->faces->vertices;
    EXPECT_NEAR((v[0].z + v[2].z) / 2, 60, 1e-3) << j;
  }
}

TEST_F(WallFaceTest, TrimCodesChooseTheStripsAndTheirHeights) {
  struct Case {
    int32_t lower, crown;
    int16_t readout;
    std::vector<std::pair<int16_t, float>> strips;  // owner kind, height in inches
  };
  const Case cases[] = {
      {11, 67, 3, {{63, 3}, {159, 8}}},
      {3, 0, 3, {{63, 6}}},
      {19, 35, 4, {{63, 10 / 2.54f}, {159, 15 / 2.54f}}},
      {6144, 0, 3, {{132, 36}}},
      {0x800, 0, 4, {{132, 105 / 2.54f}}},
  };
  for (const Case& c : cases) {
    settings()->readoutSystem = c.readout;
    ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
    auto* record = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
    record->lowerCode = c.lower;
    record->crownCode = c.crown;
    wall->firstPoint->sides[0] = record;
    RenderItem* item = Face(OutlineOf(wall, 96), wall, 0);
    std::vector<std::pair<int16_t, float>> got;
    for (const RenderItem* t = item->attached; t; t = t->next) {
      float low = 1e9f, high = -1e9f;
      for (const RenderFace* f = t->faces; f; f = f->next)
        for (int k = 0; k < f->count; ++k) {
          low = std::min(low, f->vertices[k].y);
          high = std::max(high, f->vertices[k].y);
        }
      got.push_back({t->kind, high - low});
      if (t->kind == 159) {
        EXPECT_NEAR(low, -96, 1e-3);  // the crown ends at the height at A
      }
    }
    ASSERT_EQ(got.size(), c.strips.size()) << c.lower;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].first, c.strips[k].first) << c.lower;
      EXPECT_NEAR(got[k].second, c.strips[k].second, 1e-3) << c.lower;
    }
  }
}

TEST_F(WallFaceTest, BothLibraryCodesBuildEachProfileOnce) {
  // With both codes 0x10000 every profile of the record was swept twice, giving coincident faces.
  ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
  auto* record = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
  record->lowerCode = record->crownCode = kTrimCodeLibraryProfile;
  record->profiles[0] = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {1, 0, 2}, {1, 0, 4}}, 0, false);
  record->profiles[1] = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {2, 0, 1}, {2, 0, 3}, {0, 0, 3}}, 0, false);
  wall->firstPoint->sides[0] = record;
  RenderItem* item = Face(OutlineOf(wall, 96), wall, 0);
  int items = 0;
  for (const RenderItem* t = item->attached; t; t = t->next) {
    EXPECT_EQ(t->kind, 63);
    ++items;
  }
  // A profile of n points sweeps n - 1 faces and caps both ends of a lone segment: 2 + 2 for the
  // lower profile, 3 + 2 for the crown.
  EXPECT_EQ(items, 9);
}

TEST_F(WallFaceTest, AProfilesCurvedEdgeIsSweptFlattenedAndTheProfileStaysAsItWas) {
  // The same three-point profile, its second edge straight and then curved: the curved edge is
  // swept in as many faces as the trim quality's steps, and neither build changes the profile.
  for (const bool curved : {false, true}) {
    FreeAllRenderItems();
    ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
    auto* record = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
    record->lowerCode = kTrimCodeLibraryProfile;
    ObjectRecord* profile = Make(ObjectKind::OpenPolyline, {{2, 0, 0}, {3, 0, 2}, {3, 0, 6}}, 0, false);
    record->profiles[0] = profile;
    OutlinePoint* bend = profile->firstPoint->next;
    if (curved) {
      bend->outHandle[0] = 2, bend->outHandle[2] = 0;
      bend->next->inHandle[0] = -2, bend->next->inHandle[2] = 0;
    }
    std::vector<float> before;
    for (const OutlinePoint* p = profile->firstPoint; p; p = p->next)
      for (const float* v : {p->position, p->inHandle, p->outHandle}) before.insert(before.end(), v, v + 3);
    ActiveSettings()->BaseTrimQuality = 4;
    wall->firstPoint->sides[0] = record;
    RenderItem* item = Face(OutlineOf(wall, 96), wall, 0);
    float nearest = FLT_MAX, farthest = -FLT_MAX;
    for (const RenderItem* t = item->attached; t; t = t->next)
      for (const RenderFace* f = t->faces; f; f = f->next)
        for (int k = 0; k < f->count; ++k) {
          nearest = std::min(nearest, f->vertices[k].z);
          farthest = std::max(farthest, f->vertices[k].z);
        }
    // Two faces straight, 1 + 4 curved, and the two end caps.
    EXPECT_EQ(Count(item->attached), curved ? 7 : 4) << curved;
    // The profile's box moved to the origin: the trim stands on the face (z = 5), one deep, and
    // half as much again where the curve bulges out.
    EXPECT_NEAR(nearest, 5.0f, 1e-4) << curved;
    EXPECT_NEAR(farthest, curved ? 6.5f : 6.0f, 1e-4) << curved;
    std::vector<float> after;
    for (const OutlinePoint* p = profile->firstPoint; p; p = p->next)
      for (const float* v : {p->position, p->inHandle, p->outHandle}) after.insert(after.end(), v, v + 3);
    EXPECT_EQ(after, before) << curved;
  }
}

}  // namespace
