#include "view3d/opening_cuts.h"
#include "view3d/trim_profiles.h"

#include <gtest/gtest.h>

#include "core/program/program_profile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/records/layer.h"
#include "core/text/units.h"
#include "view3d/testing/view3d_host_fixture.h"
#include "view3d/testing/wall_face_fixture.h"

namespace {

// A wall face 120 long whose corner vertex is the origin, running along +x (angle 0), so that a
// cut vertex's x is its along-position and -y its height above the sill.
class OpeningCutTest : public WallFaceTest {
 protected:
  void SetUp() override {
    WallFaceTest::SetUp();
    wall_ = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
    holder_ = NewRenderItem();
    AppendRenderFace(static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex))), 4, 0, 0, 1, holder_);
    CurrentRenderItem = holder_;
    CurrentRebuildObject = wall_;
  }
  void TearDown() override {
    CurrentRenderItem = nullptr;
    FreeRenderItem(holder_);
    WallFaceTest::TearDown();
  }
  OpeningData* Opening(int16_t style, float width = 30, float height = 80) {
    return AddOpening(wall_, style < 600 ? ObjectKind::Door : ObjectKind::Window, 0, 60, width, height, style);
  }
  void Cut(OpeningData* d, uint8_t side = 0) {
    static const float kCorner[3] = {0, 0, 0};
    BuildOpeningCutShape3D(holder_->faces, 0, 120, kCorner, d, side, 0, 96, 0);
  }
  // The trim and casing faces on the back face of the wall.
  static int BackFaces() {
    int n = 0;
    for (const RenderItem* t = RenderItemList; t; t = t->next) n += t->kind == 2;
    return n;
  }
  const RenderFace* LastHole() const {
    const RenderItem* h = holder_->holes;
    while (h && h->next) h = h->next;
    return h ? h->faces : nullptr;
  }
  struct Extent {
    float left, right, low, high;  // along-positions and heights
  };
  static Extent ExtentOf(const RenderFace* f) {
    Extent e{1e9f, -1e9f, 1e9f, -1e9f};
    for (int k = 0; k < f->count; ++k) {
      e.left = std::min(e.left, f->vertices[k].x);
      e.right = std::max(e.right, f->vertices[k].x);
      e.low = std::min(e.low, -f->vertices[k].y);
      e.high = std::max(e.high, -f->vertices[k].y);
    }
    return e;
  }
  ObjectRecord* wall_ = nullptr;
  RenderItem* holder_ = nullptr;
};

TEST_F(OpeningCutTest, EachStyleGroupCutsItsOutline) {
  struct Case {
    int16_t style;
    float width, height;
    int count;
    float extent, low, high;
  };
  const Case cases[] = {
      {500, 30, 80, 4, 32, -1, 80},     {511, 30, 80, 4, 32, -1, 80},    {600, 30, 80, 4, 32, -1, 80},
      {504, 30, 80, 21, 32, -1, 81},    {505, 30, 80, 21, 32, -1, 80.5f}, {601, 30, 80, 19, 32, 0, 16},
      {602, 30, 80, 19, 32, 0, 8},      {603, 30, 80, 21, 32, -1, 80.5f}, {604, 30, 10, 21, 32, -1, 17},
      {605, 30, 80, 12, 32, -1, 81},    {607, 30, 80, 12, 32, -1, 80.5f}, {609, 30, 80, 11, 31, 0, 31},
      {624, 30, 80, 11, 31, 0, 15.5f},  {611, 30, 80, 5, 30, 0, 80},     {613, 30, 80, 6, 30, 0, 80},
      {614, 30, 80, 4, 30, 0, 80},      {616, 30, 80, 3, 30, 0, 30},     {618, 30, 80, 3, 30, 0, 15},
      {619, 30, 80, 5, 30, 0, 80},      {620, 30, 80, 4, 30, 0, 30},     {622, 30, 80, 8, 30, 0, 30},
      {623, 30, 80, 36, 30, 0, 30},
  };
  for (const Case& c : cases) {
    OpeningData* d = Opening(c.style, c.width, c.height);
    const int before = Count(holder_->holes);
    Cut(d);
    ASSERT_EQ(Count(holder_->holes), before + 1) << c.style;
    const RenderFace* f = LastHole();
    EXPECT_EQ(f->count, c.count) << c.style;
    const Extent e = ExtentOf(f);
    EXPECT_NEAR(e.right - e.left, c.extent, 1e-3) << c.style;
    // Quarter arches without legs reach from the arc's end to the far jamb, one unit off centre.
    const bool legless = c.style == 609 || c.style == 624;
    EXPECT_NEAR((e.right + e.left) / 2, legless ? 60.5f : 60, 1e-3) << c.style;
    EXPECT_NEAR(e.low, c.low, 1e-3) << c.style;
    EXPECT_NEAR(e.high, c.high, 1e-3) << c.style;
  }
}

TEST_F(OpeningCutTest, RectangularDoorCutsOneUnitWiderAndBelowTheSill) {
  OpeningData* d = Opening(500, 30, 80);
  d->elevation = 4;
  Cut(d);
  const RenderFace* f = LastHole();
  ASSERT_EQ(f->count, 4);
  const Extent e = ExtentOf(f);
  EXPECT_FLOAT_EQ(e.right - e.left, 32);
  EXPECT_FLOAT_EQ(e.low, 4 - 1);
  EXPECT_FLOAT_EQ(e.high, 4 + 80);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(f->vertices[k].u, 1.0f);
  EXPECT_EQ(holder_->holes->kind, kOpeningCutOwnerKind);
  EXPECT_EQ(holder_->holes->owner, wall_);
}

TEST_F(OpeningCutTest, StylesBetweenTheGroupsBuildNothing) {
  for (int16_t style : {499, 513, 550, 599, 627}) {
    Cut(Opening(style));
    EXPECT_EQ(holder_->holes, nullptr) << style;
    EXPECT_EQ(holder_->attached, nullptr) << style;
  }
}

TEST_F(OpeningCutTest, ReversedFlagMovesTheQuarterArchToTheOtherJamb) {
  struct Case {
    int16_t style;
    bool follows;
  };
  for (const Case& c : {Case{605, true}, Case{618, false}, Case{622, false}}) {
    for (uint8_t side : {0, 1}) {
      OpeningData* plain = Opening(c.style);
      Cut(plain, side);
      const float plainFirst = LastHole()->vertices[0].x;
      OpeningData* reversed = Opening(c.style);
      reversed->flip = 1;
      Cut(reversed, side);
      const float reversedFirst = LastHole()->vertices[0].x;
      if (c.follows)
        EXPECT_NEAR(reversedFirst - 60, -(plainFirst - 60), 1e-3) << c.style << " side " << int(side);
      else
        EXPECT_FLOAT_EQ(reversedFirst, plainFirst) << c.style << " side " << int(side);
    }
  }
}

TEST_F(OpeningCutTest, UpsideDownMirrorsArchesButNotRectangles) {
  for (int16_t style : {504, 500, 622}) {
    OpeningData* upright = Opening(style);
    Cut(upright);
    const Extent e = ExtentOf(LastHole());
    const float apexUpright = -LastHole()->vertices[style == 504 ? 10 : 1].y;
    OpeningData* flipped = Opening(style);
    flipped->swingSideOrVFlip = 1;
    Cut(flipped);
    const Extent f = ExtentOf(LastHole());
    const float apexFlipped = -LastHole()->vertices[style == 504 ? 10 : 1].y;
    EXPECT_FLOAT_EQ(f.low, e.low) << style;
    EXPECT_FLOAT_EQ(f.high, e.high) << style;
    if (style == 504)
      EXPECT_FLOAT_EQ(apexFlipped, e.low + e.high - apexUpright);  // the arch points down
    else
      EXPECT_FLOAT_EQ(apexFlipped, apexUpright) << style;
  }
}

TEST_F(OpeningCutTest, ShapeObjectIsFreedAfterEveryFrameAndNeverOnAFloor) {
  // The shape object was left in the part-list slot after a trim frame, and made on the working
  // floor, where it stayed among the design's objects.
  const int objects = CountOnFloor();
  for (bool trimmed : {false, true}) {
    OpeningData* d = Opening(500);
    if (trimmed) {
      d->sides[0].hasAttachment = 1;
      d->sides[0].attachment = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {2, 0, -1}, {3, 0, -2}}, 0, false);
    }
    Cut(d, 0);
    EXPECT_EQ(d->partLists[0], nullptr) << trimmed;
    EXPECT_EQ(CountOnFloor(), objects) << trimmed;
  }
}

// On the back face the shaped windows 620 and 623 take the default casing under their trim, the
// others the trim alone or, without one, the casing: the casing's 4 points sweep 3 bands, the
// trim's 3 points 2, each band one face a path edge.
TEST_F(OpeningCutTest, SecondFaceFrameChoice) {
  struct Case {
    int16_t style;
    bool trimmed;
    int bands;
  };
  const Case cases[] = {{623, true, 5}, {620, true, 5}, {621, false, 3}, {500, true, 2}, {504, false, 3}};
  for (const Case& c : cases) {
    FreeRenderItem(holder_);
    holder_ = NewRenderItem();
    AppendRenderFace(static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex))), 4, 0, 0, 1, holder_);
    CurrentRenderItem = holder_;
    OpeningData* d = Opening(c.style);
    d->trimWidth = 3;
    if (c.trimmed) {
      d->sides[1].hasAttachment = 1;
      d->sides[1].attachment = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {2, 0, -1}, {3, 0, -2}}, 0, false);
    }
    const int before = BackFaces();
    Cut(d, 1);
    const int faces = BackFaces() - before;
    EXPECT_GT(faces, 0) << c.style;
    EXPECT_EQ(faces % c.bands, 0) << c.style << " " << faces;
    EXPECT_EQ(d->partLists[0], nullptr) << c.style;
  }
}

TEST_F(OpeningCutTest, TrimWithoutDepthKeepsItsOwnDepth) {
  // A trim whose points all lie at one z measured an extent of 0, and its depth scale divided by it.
  OpeningData* d = Opening(500);
  d->sides[0].hasAttachment = 1;
  d->sides[0].attachment = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {2, 1, 0}, {3, 2, 0}}, 0, false);
  const int before = CountRenderItems();
  Cut(d, 0);
  ASSERT_GT(CountRenderItems(), before);
  for (const RenderItem* t = RenderItemList; t; t = t->next)
    for (const RenderFace* f = t->faces; f; f = f->next)
      for (int k = 0; k < f->count; ++k)
        EXPECT_TRUE(std::isfinite(f->vertices[k].x) && std::isfinite(f->vertices[k].z));
}

TEST_F(OpeningCutTest, CustomModelCutsOneTessellatedHolePerPart) {
  OpeningData* d = Opening(512, 30, 40);
  // An L-shaped (concave) part and a small square, in the model's front plane.
  ObjectRecord* l = Make(ObjectKind::ClosedPolygon,
                         {{-15, 0, 0}, {15, 0, 0}, {15, -10, 0}, {-5, -10, 0}, {-5, -40, 0}, {-15, -40, 0}}, 1, false);
  ObjectRecord* square = Make(ObjectKind::ClosedPolygon, {{5, -20, 0}, {10, -20, 0}, {10, -25, 0}, {5, -25, 0}}, 1, false);
  l->next = square;
  square->prev = l;
  d->partLists[0] = l;
  Cut(d, 0);
  ASSERT_EQ(Count(holder_->holes), 2);
  int triangles = 0;
  for (const RenderFace* f = holder_->holes->faces; f; f = f->next) {
    EXPECT_LE(f->count, 4);
    ++triangles;
  }
  EXPECT_GE(triangles, 2);  // the concave outline is split
  EXPECT_EQ(holder_->holes->kind, kOpeningCutOwnerKind);
  EXPECT_EQ(d->partLists[0], l);  // the model's own parts stay
}

TEST_F(OpeningCutTest, CustomModelWithoutExtentIsNotStretched) {
  // A model whose parts had no extent divided the opening's size by zero.
  OpeningData* d = Opening(626, 30, 40);
  d->partLists[0] = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1, false);
  Cut(d, 0);
  for (const RenderItem* h = holder_->holes; h; h = h->next)
    for (const RenderFace* f = h->faces; f; f = f->next)
      for (int k = 0; k < f->count; ++k) EXPECT_TRUE(std::isfinite(f->vertices[k].x) && std::isfinite(f->vertices[k].y));
}

TEST(MirrorRenderFaceTest, MirrorsAboutTheMiddleOfItsOwnExtent) {
  OutlineVertex v[3] = {{0, 0, 0, 0, 0, 0}, {4, -10, 0, 0, 0, 0}, {8, -2, 0, 0, 0, 0}};
  RenderFace face{nullptr, v, 3, {0, 0, 1}, nullptr};
  MirrorRenderFaceVertices(&face, false);
  EXPECT_FLOAT_EQ(v[0].y, -10);
  EXPECT_FLOAT_EQ(v[1].y, 0);
  EXPECT_FLOAT_EQ(v[2].y, -8);
  MirrorRenderFaceVertices(&face, true);
  EXPECT_FLOAT_EQ(v[0].x, 8);
  EXPECT_FLOAT_EQ(v[2].x, 0);
}

}  // namespace

namespace {

class OpeningRevealTest : public OpeningCutTest {
 protected:
  // A rectangle cut shape 30 wide and 80 high about the opening's centre.
  ObjectRecord* CutShape(float w = 30, float h = 80) {
    return Make(ObjectKind::ClosedPolygon, {{-w / 2, 0, 0}, {w / 2, 0, 0}, {w / 2, -h, 0}, {-w / 2, -h, 0}}, 1, false);
  }
  static std::vector<const RenderItem*> ItemsOfKind(int16_t kind) {
    std::vector<const RenderItem*> v;
    for (const RenderItem* t = RenderItemList; t; t = t->next)
      if (t->kind == kind) v.push_back(t);
    return v;
  }
};

// A door's cut shape of four points lines the hole with three faces (no threshold), a window's
// with four; each face spans the wall's thickness and takes side 1's look by reference, side 2's
// when side 2 alone has a trim.
TEST_F(OpeningRevealTest, RevealFacesLineTheHole) {
  struct Case {
    int16_t style;
    size_t faces;
  } cases[] = {{500, 3}, {600, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    FreeAllRenderItems();
    OpeningData* d = Opening(c.style);
    d->partLists[0] = CutShape();
    BuildOpeningRevealFaces(d, 0, 0, 0);
    const std::vector<const RenderItem*> faces = ItemsOfKind(3);
    ASSERT_EQ(faces.size(), c.faces);
    for (const RenderItem* t : faces) {
      EXPECT_EQ(t->look2.materialRef, &d->sides[0].material);
      float lo = 1e9f, hi = -1e9f;
      for (int k = 0; k < t->faces->count; ++k) {
        lo = std::min(lo, t->faces->vertices[k].z);
        hi = std::max(hi, t->faces->vertices[k].z);
      }
      EXPECT_NEAR(hi - lo, DesignToPlanPoints(d->hostPointA->owner->width, settings(), 0), 1e-3)
          << "through the wall's thickness";
    }
    FreeObject(d->partLists[0]);
    d->partLists[0] = nullptr;
  }
  FreeAllRenderItems();
  OpeningData* d = Opening(600);
  d->partLists[0] = CutShape();
  d->sides[1].hasAttachment = 1;
  d->sides[1].attachment = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {1, 0, 1}}, 0, false);
  BuildOpeningRevealFaces(d, 0, 0, 0);
  ASSERT_FALSE(ItemsOfKind(3).empty());
  EXPECT_EQ(ItemsOfKind(3)[0]->look2.materialRef, &d->sides[1].material);
  FreeObject(d->partLists[0]);
  d->partLists[0] = nullptr;
}

// A program that keeps a door's closed cut shape as it is gives the door its face along the
// closing edge (the threshold) like a window; an open shape stays open either way.
TEST_F(OpeningRevealTest, ADoorsRevealKeepsItsClosingFaceWhereTheProfileSaysSo) {
  struct Case {
    int16_t style;
    bool keep;
    uint8_t closed;
    size_t faces;
  } cases[] = {{500, false, 1, 3}, {500, true, 1, 4}, {511, true, 1, 4}, {511, false, 1, 3},
               {600, false, 1, 4}, {600, true, 1, 4}, {500, true, 0, 3}, {512, false, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " keep " << c.keep << " closed " << int(c.closed));
    ProgramProfile own = CurrentProgramProfile();
    own.view3d.revealDoorKeepsClosedProfile = c.keep;
    ScopedProgramProfile scoped(own);
    FreeAllRenderItems();
    OpeningData* d = Opening(c.style);
    d->partLists[0] = CutShape();
    d->partLists[0]->closed = c.closed;
    BuildOpeningRevealFaces(d, 0, 0, 0);
    EXPECT_EQ(ItemsOfKind(3).size(), c.faces);
    EXPECT_EQ(d->partLists[0]->closed, c.closed) << "the opening's own shape is left as it was";
    FreeObject(d->partLists[0]);
    d->partLists[0] = nullptr;
  }
  FreeAllRenderItems();
}

// A custom door's cut shape 24 wide in an opening 36 wide is scaled 1.5 across, 1 up.
TEST_F(OpeningRevealTest, ACustomOpeningsRevealIsScaledToTheOpening) {
  OpeningData* d = Opening(512, 36, 80);
  d->partLists[0] = CutShape(24, 80);
  BuildOpeningRevealFaces(d, 0, 0, 1);
  float lo = 1e9f, hi = -1e9f, top = 1e9f;
  for (const RenderItem* t : ItemsOfKind(3))
    for (int k = 0; k < t->faces->count; ++k) {
      lo = std::min(lo, t->faces->vertices[k].x);
      hi = std::max(hi, t->faces->vertices[k].x);
      top = std::min(top, t->faces->vertices[k].y);
    }
  EXPECT_NEAR(hi - lo, 36, 1e-3);
  EXPECT_NEAR(top, -80, 1e-3);
}

// A profile of three points sweeps two bands round the path; on the back face the depth is
// negated and the kind is 2; the caller's path keeps its closed flag; without a record the
// neutral look.
TEST_F(OpeningRevealTest, TheTrimSweepMakesABandPerPairOfProfilePoints) {
  const float profile[9] = {0, 0, 0, 2, 0, 1, 2, 0, 3};
  OpeningData* d = Opening(600);
  for (uint8_t back : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(back));
    FreeAllRenderItems();
    ObjectRecord* path = CutShape();
    BuildOpeningTrimSweep(d, path, profile, 3, 0, 60, 0, 0, 6, 0, back);
    EXPECT_EQ(path->closed, 1);
    const std::vector<const RenderItem*> faces = ItemsOfKind(back ? 2 : 1);
    EXPECT_EQ(faces.size(), 2u * 4u) << "two bands of a face per edge of the rectangle";
    for (const RenderItem* t : faces) {
      EXPECT_EQ(t->look2.materialRef, &d->sides[back].material);
      for (int k = 0; k < t->faces->count; ++k) {
        const float z = t->faces->vertices[k].z;
        if (back) EXPECT_LE(z, -6 + 1e-3);
        else EXPECT_GE(z, 6 - 1e-3);
      }
    }
    FreeObject(path);
  }
  FreeAllRenderItems();
  ObjectRecord* path = CutShape();
  BuildOpeningTrimSweep(nullptr, path, profile, 3, 0, 60, 0, 0, 6, 0, 0);
  ASSERT_FALSE(ItemsOfKind(1).empty());
  EXPECT_EQ(ItemsOfKind(1)[0]->look2.materialId, 2203);
  EXPECT_EQ(ItemsOfKind(1)[0]->look2.materialRef, nullptr);
  FreeObject(path);
  FreeAllRenderItems();
}

// A door's trim runs round its closed path but not along the threshold: the editor opens the path
// before the offset (its ends cut square), a program that opens it after offsets the closed outline
// (its ends mitred like every other corner) and leaves out the closing faces alone. A window's
// trim is the same both ways; the caller's path stays closed in every case.
TEST_F(OpeningRevealTest, ADoorsTrimIsOpenedBeforeOrAfterItsOffsetByTheProfile) {
  const float profile[9] = {0, 0, 0, 2, 0, 1, 2, 0, 3};
  const auto sweep = [&](int16_t style, bool openAfter) {
    ProgramProfile own = CurrentProgramProfile();
    own.view3d.trimDoorOpenedAfterOffset = openAfter;
    ScopedProgramProfile scoped(own);
    FreeAllRenderItems();
    ObjectRecord* path = CutShape();
    BuildOpeningTrimSweep(Opening(style), path, profile, 3, 0, 60, 0, 0, 6, 0, 0);
    EXPECT_EQ(path->closed, 1);
    FreeObject(path);
    std::vector<std::vector<float>> corners;
    for (const RenderItem* t : ItemsOfKind(1))
      for (int k = 0; k < t->faces->count; ++k)
        corners.push_back({t->faces->vertices[k].x, t->faces->vertices[k].y, t->faces->vertices[k].z});
    FreeAllRenderItems();
    return corners;
  };
  const auto doorBefore = sweep(501, false), doorAfter = sweep(501, true);
  EXPECT_EQ(doorBefore.size(), 2u * 3u * 4u) << "two bands along the three edges off the threshold";
  EXPECT_EQ(doorAfter.size(), doorBefore.size());
  EXPECT_NE(doorAfter, doorBefore) << "the ends mitred";
  EXPECT_EQ(sweep(600, true), sweep(600, false));
}

}  // namespace
