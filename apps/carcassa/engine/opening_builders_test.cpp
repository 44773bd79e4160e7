// The same wall fixture, accessory and door reveal built by the editor and by Carcassa: they differ
// only where Carcassa's profile says (the fixture on the wall face, the flipped accessory's row
// order), and Casarix's results stay as they were.
#include "apps/carcassa/engine/opening_builders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "apps/carcassa/program/carcassa_program.h"
#include "builders/door_window_model.h"
#include "builders/testing/opening_fixture.h"
#include "core/records/kind_conversion.h"
#include "core/records/outline.h"
#include "core/geometry/outline_vertices.h"
#include "core/program/program_profile.h"
#include "core/kinds/roof_attachment.h"
#include "core/kinds/symbol_templates.h"
#include "apps/casarix/program/casarix_profile.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"
#include "view3d/roof_linings.h"
#include "view3d/trim_profiles.h"
#include "view3d/wall_trims.h"

namespace {

constexpr int16_t kBasin = 90;

class CabinetOpeningTest : public OpeningPartsTest {
 protected:
  void SetUp() override {
    OpeningPartsTest::SetUp();
    SetProgramProfile(CasarixProfile());
  }
  void TearDown() override {
    ClearSymbolTemplates();
    FreeObject(holder_);
    OpeningPartsTest::TearDown();
  }
  // A basin template: a rectangle from x -30 to 30 and z 0 to 30, its back edge on z = 0.
  void BasinTemplate() {
    holder_ = Make(ObjectKind::Group, {}, 0, false);
    ObjectRecord* part = Make(ObjectKind::ClosedPolygon, {{-30, 0, 0}, {30, 0, 0}, {30, 0, 30}, {-30, 0, 30}}, 1, false);
    AppendChildObject(part, holder_);
    RegisterSymbolTemplate(kBasin, holder_);
  }
  // A basin on a wall along +z (6 inches, 12 plan points thick), 100 from its start.
  ObjectRecord* Basin(uint8_t flip) { return MakeWallFixture(kBasin, flip); }
  static void Build(bool cabinet, ObjectRecord* o) {
    if (cabinet) BuildDoorWindowModelForCabinet(o);
    else BuildDoorWindowModel(o);
  }

 private:
  ObjectRecord* holder_ = nullptr;
};

// The editor's fixture stands 0.1 plan points off the wall face (half the wall's 12, or half of a
// non-wall host's 4 inches, 8 plan points); Carcassa's stands on it, on either side.
TEST_F(CabinetOpeningTest, AFixtureStandsOnTheWallFaceInTheCabinetDesigner) {
  BasinTemplate();
  const struct {
    bool cabinet;
    bool onWall;
    float off;
  } cases[] = {{false, true, 6.1f}, {true, true, 6.0f}, {false, false, 4.1f}, {true, false, 4.0f}};
  for (const auto& c : cases) {
    for (uint8_t flip : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "cabinet " << c.cabinet << " wall " << c.onWall << " flip " << int(flip));
      ObjectRecord* f = Basin(flip);
      if (!c.onWall) wall()->kind = ObjectKind::ClosedPolygon;
      Build(c.cabinet, f);
      ASSERT_NE(f->secondChild, nullptr);
      const float side = flip ? 1.0f : -1.0f;
      // The template's back corner (-30, 0) lies on the back edge, the distance off the wall line.
      ExpectNear(Positions(f->secondChild)[0], {side * c.off, -12, 100 - side * -30}, "back corner");
      EXPECT_EQ(CurrentProgramProfile().builders.wallFixtureFaceGap, 0.1f) << "the caller's profile is back";
    }
  }
}

// The accessory on a wall along x, hung 12 plan points out: flipped, both hang on the far side,
// the editor's rows reversed, Carcassa's in the unflipped order.
TEST_F(CabinetOpeningTest, AFlippedAccessoryKeepsItsRowOrderInTheCabinetDesigner) {
  const float sill = -32, head = -80;
  const struct {
    bool cabinet;
    uint8_t flip;
    std::vector<XYZ> points;
  } cases[] = {
      {false, 0, {{36, sill, 12}, {0, sill, 12}, {36, head, 12}, {0, head, 12}}},
      {true, 0, {{36, sill, 12}, {0, sill, 12}, {36, head, 12}, {0, head, 12}}},
      {false, 1, {{0, sill, -12}, {36, sill, -12}, {0, head, -12}, {36, head, -12}}},
      {true, 1, {{36, sill, -12}, {0, sill, -12}, {36, head, -12}, {0, head, -12}}},
  };
  for (const auto& c : cases) {
    for (bool direct : {false, true}) {
      SCOPED_TRACE(testing::Message() << "cabinet " << c.cabinet << " flip " << int(c.flip) << " direct " << direct);
      if (direct && !c.cabinet) continue;
      ObjectRecord* a = MakeOpening(ObjectKind::WallAccessory, 0, {0, 0, 0}, {36, 0, 0}, 48, 30);
      Opening(a)->swingOrOffset = 3;
      Opening(a)->flip = c.flip;
      if (direct) BuildWallAccessoryModelForCabinet(a);
      else Build(c.cabinet, a);
      const std::vector<ObjectRecord*> parts = Parts(a);
      ASSERT_EQ(parts.size(), 1u);
      const std::vector<XYZ> got = Positions(parts[0]);
      ASSERT_EQ(got.size(), c.points.size());
      for (size_t i = 0; i < got.size(); ++i) ExpectNear(got[i], c.points[i], "corner");
    }
  }
}

// A trim profile 4 high and 1 deep swept along 100 across a wall face item: three faces (the edge
// on the face is not swept) and both ends capped, whatever the host point and the reverse flag;
// the faces are the same either way.
TEST_F(CabinetOpeningTest, ASweptTrimIsCappedAtBothEndsAndNeverReversed) {
  static constexpr float kProfile[4][3] = {{0, 0, 0}, {0, -4, 0}, {0, -4, 1}, {0, 0, 1}};
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}});
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) {
    WallSideRecord* side = NewWallSide(0);
    side->lowerCode = kTrimCodeLibraryProfile;
    p->sides[0] = side;
  }
  const OutlineVertex s{100, 0, 0, 0, 0, 0}, e{200, 0, 0, 0, 0, 0};
  auto* record = static_cast<WallSideRecord*>(wall->firstPoint->next->sides[0]);
  const auto sweep = [&](uint8_t reverse, OutlinePoint* host) {
    RenderItem* face = NewRenderItem();
    CurrentRenderItem = face;
    ExtrudeTrimProfileForCabinet(record, &s, &e, &kProfile[0][0], 4, 4, 0, host, reverse);
    std::vector<std::vector<float>> corners;
    for (const RenderItem* t = face->attached; t; t = t->next) {
      EXPECT_EQ(t->kind, 63);
      for (int k = 0; k < t->faces->count; ++k)
        corners.push_back({t->faces->vertices[k].x, t->faces->vertices[k].y, t->faces->vertices[k].z});
    }
    CurrentRenderItem = nullptr;
    FreeRenderItem(face);
    return corners;
  };
  const auto plain = sweep(0, wall->firstPoint->next);
  EXPECT_EQ(plain.size(), 3u * 4u + 2u * 4u) << "three faces and two caps of the four profile points";
  EXPECT_EQ(sweep(1, wall->firstPoint->next), plain);
  EXPECT_EQ(sweep(0, nullptr), plain);
  // The editor's sweep of the same segment mitres both joints: no caps.
  RenderItem* face = NewRenderItem();
  CurrentRenderItem = face;
  SweepWallTrimSegment(record, &s, &e, &kProfile[0][0], 4, 4, 0, wall->firstPoint->next, 0);
  size_t items = 0;
  for (const RenderItem* t = face->attached; t; t = t->next) ++items;
  EXPECT_EQ(items, 3u);
  CurrentRenderItem = nullptr;
  FreeRenderItem(face);
}

// A skylight's opening faces say their side and band (1, 2, 4, 5) under both profiles; a dormer's
// are 6 in the editor and 0 in Carcassa.
TEST_F(CabinetOpeningTest, ADormersFaceHasNoOwnerKindInTheCabinetDesigner) {
  ObjectRecord* host = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1, false);
  RenderItem* plane = NewRenderItem();
  plane->part = host;
  CurrentRenderItem = plane;
  CurrentRebuildObject = host;
  const struct {
    int16_t kind, side;
    uint8_t band;
    bool cabinet;
    int16_t owner;
  } cases[] = {{ObjectKind::Skylight, 1, 0, false, 1}, {ObjectKind::Skylight, 1, 0, true, 1},
               {ObjectKind::Skylight, 2, 1, true, 5},  {ObjectKind::Skylight, 1, 1, true, 4},
               {ObjectKind::Dormer, 1, 0, false, 6},   {ObjectKind::Dormer, 1, 0, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " side " << c.side << " band " << int(c.band) << " cabinet "
                                    << c.cabinet);
    RoofAttachmentData data{};
    data.kind = c.kind;
    auto* v = static_cast<OutlineVertex*>(std::calloc(3, sizeof(OutlineVertex)));
    v[1].x = 10;
    v[2].x = 10;
    v[2].z = 10;
    if (c.cabinet) AddTrimFaceRenderItemForCabinet(&data, v, 3, c.side, c.band);
    else AddRoofOpeningFace(&data, v, 3, c.side, c.band);
    ASSERT_NE(RenderItemList, nullptr);
    const RenderItem* last = RenderItemList;
    while (last->next) last = last->next;
    EXPECT_EQ(last->kind, c.owner);
  }
  FreeAllRenderItems();
  CurrentRenderItem = nullptr;
  CurrentRebuildObject = nullptr;
  FreeRenderItem(plane);
}

// A door's closed cut shape of four points: the editor lines the hole with three faces (no
// threshold), Carcassa with four like a window's; the window is the same under both.
TEST_F(CabinetOpeningTest, ADoorsClosedCasingKeepsItsClosingFaceInTheCabinetDesigner) {
  const struct {
    int16_t style;
    bool cabinet;
    size_t faces;
  } cases[] = {{500, false, 3}, {500, true, 4}, {511, true, 4}, {600, false, 4}, {600, true, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " cabinet " << c.cabinet);
    ObjectRecord* o = MakeOpening(ObjectKind::Door, c.style, {0, 0, 0}, {30, 0, 0}, 80);
    OpeningData* d = Opening(o);
    d->hostPointA = wall()->firstPoint;
    d->hostPointB = wall()->firstPoint->next;
    d->centreFromA = 15;
    d->partLists[0] = Make(ObjectKind::ClosedPolygon, {{-15, 0, 0}, {15, 0, 0}, {15, -80, 0}, {-15, -80, 0}}, 1, false);
    CurrentRebuildObject = o;
    if (c.cabinet) BuildOpeningAttachment3DForCabinet(d, 0, 0, 0);
    else BuildOpeningRevealFaces(d, 0, 0, 0);
    size_t faces = 0;
    for (const RenderItem* t = RenderItemList; t; t = t->next) faces += t->kind == 3;
    EXPECT_EQ(faces, c.faces);
    EXPECT_EQ(d->partLists[0]->closed, 1);
    FreeAllRenderItems();
    CurrentRebuildObject = nullptr;
    FreeObject(d->partLists[0]);
    d->partLists[0] = nullptr;
  }
}

}  // namespace
