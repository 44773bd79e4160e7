// Skylight shapes, custom skylight parts from their library definition, their cut-outs, the
// reshape after a page change and the rebuild of every custom skylight.
#include "builders/skylight_outline.h"
#include "core/program/program_profile.h"

#include "builders/custom_components.h"
#include "builders/testing/roof_attachment_fixture.h"
#include "core/records/group.h"
#include "core/kinds/skylight_outline.h"
#include "core/testing/inch_fixture.h"

#include <cmath>
#include <vector>

namespace {

using namespace roof_testing;

constexpr float kPi = 3.14159265f;

// The definition the loader gives: lists by kind (61, 19, 128), each part's points.
struct Definition {
  std::vector<std::vector<Point>> footprints, frames, bands;
  bool curvedFirstEdge = false;
};
Definition& TheDefinition() {
  static Definition d;
  return d;
}

ObjectRecord* DefinitionPart(int16_t kind, const std::vector<Point>& points, ObjectRecord* owner) {
  ObjectRecord* o = CreateObject(kind, kind != ObjectKind::OpeningPartB, 1, nullptr, nullptr, 2.0f, 6, 0, nullptr,
                                 nullptr, nullptr, owner, owner->layer, nullptr);
  for (const Point& p : points) AppendOutlinePoint(CreatePointAt(p[0], p[1], p[2]), o);
  if (kind == ObjectKind::OpeningPartGroup) o->kindValues[4] = 3.0f;
  RecomputeObjectExtents(o);
  return o;
}

void LoadDefinition(ObjectRecord* skylight, RoofAttachmentData* d) {
  const Definition& def = TheDefinition();
  const std::vector<std::vector<Point>>* all[3] = {&def.footprints, &def.frames, &def.bands};
  const int16_t kinds[3] = {61, ObjectKind::OpeningPartB, ObjectKind::OpeningPartGroup};
  for (int l = 0; l < 3; ++l)
    for (const auto& points : *all[l]) {
      ObjectRecord* part = DefinitionPart(kinds[l], points, skylight);
      if (l == 0 && def.curvedFirstEdge) {
        part->firstPoint->outHandle[2] = 6.0f;
        part->firstPoint->next->inHandle[2] = 6.0f;
      }
      ObjectRecord** head = &d->definitionParts[l];
      while (*head) head = &(*head)->next;
      part->prev = nullptr;
      *head = part;
    }
}

class SkylightShapeTest : public InchObjectTest {
 protected:
  void SetUp() override {
    InchObjectTest::SetUp();
    TheDefinition() = Definition{};
    SetCustomSkylightLoader(LoadDefinition);
  }
  void TearDown() override {
    SetCustomSkylightLoader(nullptr);
    InchObjectTest::TearDown();
  }
  // The gable over x 0..200, z 0..100, ridge along x at z = 50.
  ObjectRecord* Gable() { return RectangleRoof({{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}}, kRoofGable, 10); }
  // A custom skylight of the size on the roof's surface 11, its definition loaded, not yet built.
  ObjectRecord* CustomSkylight(ObjectRecord* roof, float w, float d, float angle = 90.0f) {
    ObjectRecord* sky = CreateObject(ObjectKind::Skylight, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                     nullptr, nullptr, roof->layer, nullptr);
    auto* data = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
    data->kind = ObjectKind::Skylight;
    data->shape = kSkylightCustom;
    data->width = w;
    data->depth = d;
    data->angle = angle;
    data->attachment = sky;
    data->planeSubtype = kRoofSideP1P2;
    sky->kindData = data;
    sky->material1 = 2218;
    sky->fillColour = {1, 2, 3};
    sky->valuePairs[4] = {90, 110};
    AppendChildObject(sky, roof);
    LoadCustomSkylight(sky);
    return sky;
  }
  static std::vector<ObjectRecord*> Parts(const ObjectRecord* sky) {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* p = DataOf(sky)->generatedParts; p; p = p->next) v.push_back(p);
    return v;
  }
  static std::vector<int> KindsOf(const std::vector<ObjectRecord*>& parts) {
    std::vector<int> v;
    for (const ObjectRecord* p : parts) v.push_back(p->kind == ObjectKind::OpeningGroup ? 900 + p->subtype : p->kind);
    return v;
  }
};

// (cx + r cos t, cz - r sin t) for t in degrees.
Point Polar(float cx, float cz, float r, float degrees) {
  const float t = degrees * kPi / 180.0f;
  return {cx + r * std::cos(t), 0, cz - r * std::sin(t)};
}

TEST_F(SkylightShapeTest, ShapeTablesGiveTheirPoints) {
  RoofAttachmentData data{};
  data.width = 20;
  data.depth = 10;
  float points[kSkylightMostShapePoints][3] = {};
  ASSERT_EQ(SkylightShapePoints(kSkylightRectangle, 100, 50, points, true, &data), 4);
  const Point rect[4] = {{90, 0, 45}, {110, 0, 45}, {110, 0, 55}, {90, 0, 55}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(points[i][0], rect[i][0]) << i;
    EXPECT_FLOAT_EQ(points[i][2], rect[i][2]) << i;
  }
  ASSERT_EQ(SkylightShapePoints(kSkylightOctagon, 100, 50, points, true, &data), 8);
  for (int i = 0; i < 8; ++i) {
    const Point want = Polar(100, 50, 10, 45.0f * float(i + 1));
    EXPECT_NEAR(points[i][0], want[0], 1e-4f) << i;
    EXPECT_NEAR(points[i][2], want[2], 1e-4f) << i;
  }
  ASSERT_EQ(SkylightShapePoints(kSkylightCircle, 100, 50, points, true, &data), 36);
  EXPECT_NEAR(points[0][0], 90, 1e-4f);  // 180 degrees: the -x side
  EXPECT_NEAR(points[0][2], 50, 1e-4f);
  for (int i = 0; i < 36; ++i) {
    const float degrees = i <= 17 ? 180.0f - 10.0f * float(i) : 360.0f - 10.0f * float(i - 18);
    const Point want = Polar(100, 50, 10, degrees);
    EXPECT_NEAR(points[i][0], want[0], 1e-4f) << i;
    EXPECT_NEAR(points[i][2], want[2], 1e-4f) << i;
  }
  EXPECT_EQ(SkylightShapePoints(803, 100, 50, points, true, &data), 0);
  // Without data the design's current skylight size, in plan points (two a inch here).
  settings()->skylightWidth = 36;
  settings()->skylightHeight = 56;
  ASSERT_EQ(SkylightShapePoints(kSkylightRectangle, 0, 0, points, false, nullptr), 4);
  EXPECT_FLOAT_EQ(points[2][0], 36);
  EXPECT_FLOAT_EQ(points[2][2], 56);
}

// Angle 135: every shape point is turned 45 degrees about the centre before it is placed, and
// the rectangle's plan box grows to (w + d) cos 45 on each side.
TEST_F(SkylightShapeTest, AnAngleOf135TurnsTheShapeBeforeItIsPlaced) {
  ObjectRecord* roof = Gable();
  ObjectRecord* sky = PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightRectangle, 100, 25, 20, 10, 135);
  const std::vector<XYZ> got = Positions(sky);
  ASSERT_EQ(got.size(), 4u);
  const float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
  const Point corners[4] = {{-10, 0, -5}, {10, 0, -5}, {10, 0, 5}, {-10, 0, 5}};
  for (int i = 0; i < 4; ++i) {
    // A turn by +45 degrees in the (x, -z) frame of OffsetByPolar.
    const float u = corners[i][0], v = -corners[i][2];
    EXPECT_NEAR(got[i].x, 100 + u * c - v * s, 1e-3f) << i;
    EXPECT_NEAR(got[i].z, 25 - (u * s + v * c), 1e-3f) << i;
  }
  EXPECT_NEAR(sky->box[4] - sky->box[1], 30 * c, 1e-3f);
  EXPECT_NEAR(sky->box[5] - sky->box[2], 30 * c, 1e-3f);
  ExpectSkylightOn(sky, Surface(roof, kRoofSideP1P2));
}

TEST_F(SkylightShapeTest, CustomPartsAreScaledShiftedTurnedAndFlipped) {
  ObjectRecord* roof = Gable();
  // A footprint triangle over x 0..10, z 0..20, a frame line along its first edge and a band.
  TheDefinition().footprints = {{{0, 0, 0}, {10, 0, 0}, {0, 0, 20}}};
  TheDefinition().frames = {{{0, 0, 0}, {10, 0, 0}}};
  TheDefinition().bands = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}}};
  struct Case {
    const char* what;
    float angle;
    bool flipX;
    std::vector<Point> footprint;
  } cases[] = {
      // Width 30 over 10 and depth 40 over 20: scale 3 and 2, the box centre on (100, 25).
      {"unturned", 90, false, {{85, 0, 5}, {115, 0, 5}, {85, 0, 45}}},
      {"flipped across x", 90, true, {{115, 0, 5}, {85, 0, 5}, {115, 0, 45}}},
      // A quarter turn: (dx, dz) becomes (dz, -dx).
      {"a quarter turn", 180, false, {{80, 0, 40}, {80, 0, 10}, {120, 0, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* sky = CustomSkylight(roof, 30, 40, c.angle);
    DataOf(sky)->flipX = c.flipX;
    BuildRoofCutout(sky, 100, 25, c.angle);
    const std::vector<ObjectRecord*> parts = Parts(sky);
    EXPECT_EQ(KindsOf(parts), (std::vector<int>{61, 901, 900, 19, 128}));
    ASSERT_EQ(parts.size(), 5u);
    const std::vector<XYZ> got = Positions(parts[0]);
    ASSERT_EQ(got.size(), c.footprint.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.footprint[i][0], 1e-3f) << i;
      EXPECT_NEAR(got[i].z, c.footprint[i][2], 1e-3f) << i;
    }
    // The cut-outs copy the footprint; the bottom one 12 lower.
    EXPECT_EQ(Positions(parts[1]).size(), got.size());
    EXPECT_NEAR(Positions(parts[2])[0].y - Positions(parts[1])[0].y, 12.0f, 1e-4f);
    EXPECT_NEAR(Positions(parts[1])[0].x, got[0].x, 1e-3f);
    // The frame line became a closed band of its own width; frame and band parts take the
    // skylight's first material, fill colour and fifth pair on every point.
    EXPECT_EQ(parts[3]->closed, 1);
    EXPECT_GE(parts[3]->pointCount, 4);
    for (ObjectRecord* part : {parts[3], parts[4]})
      for (const OutlinePoint* p = part->firstPoint; p; p = p->next) {
        EXPECT_EQ(p->materials[0], 2218);
        EXPECT_EQ(p->materials[1], 2218);
        EXPECT_EQ(p->colourB.blue, 3);
        EXPECT_EQ(p->valuePairs[1].second, 110);
      }
    // The band's second half lies its fifth per-kind float lower.
    const std::vector<XYZ> band = Positions(parts[4]);
    EXPECT_NEAR(band[2].y - band[1].y, 3.0f, 1e-4f);
    FreeObject(sky);
  }
  EXPECT_EQ(settings()->viewOrientation, 2);
}

// A program that keeps roof cut-outs alone makes the footprint copies and their two cut-outs,
// neither the frames nor the bands, and mirrors each cut-out on its own part.
TEST_F(SkylightShapeTest, CutoutsAloneLeaveFramesAndBandsOut) {
  ObjectRecord* roof = Gable();
  TheDefinition().footprints = {{{0, 0, 0}, {10, 0, 0}, {0, 0, 20}}};
  TheDefinition().frames = {{{0, 0, 0}, {10, 0, 0}}};
  TheDefinition().bands = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}}};
  ProgramProfile cutoutsOnly = CurrentProgramProfile();
  cutoutsOnly.builders.roofCutoutsOnly = true;
  ScopedProgramProfile scoped(cutoutsOnly);
  ObjectRecord* sky = CustomSkylight(roof, 30, 40, 90);
  DataOf(sky)->flipX = true;
  BuildRoofCutout(sky, 100, 25, 90);
  const std::vector<ObjectRecord*> parts = Parts(sky);
  EXPECT_EQ(KindsOf(parts), (std::vector<int>{61, 901, 900}));
  ASSERT_EQ(parts.size(), 3u);
  // The footprint stays unmirrored; its cut-outs are mirrored about its middle (x 100).
  const std::vector<XYZ> footprint = Positions(parts[0]);
  EXPECT_NEAR(footprint[0].x, 85, 1e-3f);
  EXPECT_NEAR(Positions(parts[1])[0].x, 115, 1e-3f);
  EXPECT_NEAR(Positions(parts[2])[0].x, 115, 1e-3f);
  FreeObject(sky);
}

TEST_F(SkylightShapeTest, CustomPartsTakeTheirHeightsOnTheSurface) {
  ObjectRecord* roof = Gable();
  TheDefinition().footprints = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}}};
  TheDefinition().frames = {{{0, 0, 0}, {10, 0, 0}}};
  TheDefinition().bands = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}}};
  ObjectRecord* sky = CustomSkylight(roof, 30, 40);
  BuildRoofCutout(sky, 100, 25, 90);
  ObjectRecord* surface = Surface(roof, kRoofSideP1P2);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "placed" : "refitted");
    if (pass == 0) PlaceCustomSkylightPartsOnPlane(sky, surface);
    else RebuildRoof(roof), surface = Surface(roof, kRoofSideP1P2);
    const std::vector<ObjectRecord*> parts = Parts(sky);
    ASSERT_EQ(parts.size(), 5u);
    ExpectOnSurface(parts[0], surface, 12.0f);
    ExpectOnSurface(parts[1], surface, -4.0f);
    ExpectOnSurface(parts[2], surface, 14.0f);
    ExpectOnSurface(parts[3], surface, 6.0f);
    int i = 0;
    for (const OutlinePoint* p = parts[4]->firstPoint; p; p = p->next, ++i)
      EXPECT_NEAR(p->position[1], HeightOn(surface, p->position[0], p->position[2]) + 6.0f + (i < 2 ? -1.5f : 1.5f),
                  1e-3f);
  }
  // The refit gave the skylight the bounds of its footprint.
  EXPECT_NEAR(sky->box[1], 85, 1e-3f);
  EXPECT_NEAR(sky->box[5], 45, 1e-3f);
}

TEST_F(SkylightShapeTest, AZeroWidthDefinitionKeepsTheOldParts) {
  ObjectRecord* roof = Gable();
  TheDefinition().footprints = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}}};
  ObjectRecord* sky = CustomSkylight(roof, 30, 40);
  BuildRoofCutout(sky, 100, 25, 90);
  const std::vector<ObjectRecord*> before = Parts(sky);
  TheDefinition().footprints = {{{5, 0, 0}, {5, 0, 10}, {5, 0, 20}}};
  LoadCustomSkylight(sky);
  BuildRoofCutout(sky, 100, 25, 90);
  EXPECT_EQ(Parts(sky), before);
  // Nothing loaded at all: the same.
  TheDefinition().footprints.clear();
  LoadCustomSkylight(sky);
  BuildRoofCutout(sky, 100, 25, 90);
  EXPECT_EQ(Parts(sky), before);
}

// Curves are flattened with the attachment curve steps (a rendering option), the design's own
// curve steps left as they were.
TEST_F(SkylightShapeTest, CurvesOfCustomPartsAreFlattenedWithTheAttachmentSteps) {
  ObjectRecord* roof = Gable();
  TheDefinition().footprints = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}}};
  TheDefinition().curvedFirstEdge = true;
  settings()->CurveSteps = 20;
  for (int32_t steps : {4, 8}) {
    settings()->roofCutoutQuality = steps;
    ObjectRecord* sky = CustomSkylight(roof, 30, 40);
    BuildRoofCutout(sky, 100, 25, 90);
    EXPECT_EQ(Parts(sky)[0]->pointCount, 4 + steps - 1) << steps;
    EXPECT_EQ(settings()->CurveSteps, 20);
    FreeObject(sky);
  }
}

// Changing a regular skylight's width rebuilds its outline and both cut-outs at the new size.
TEST_F(SkylightShapeTest, ReshapeKeepsARegularSkylightsOpeningAtItsNewSize) {
  ObjectRecord* roof = Gable();
  ObjectRecord* sky = PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightRectangle, 100, 25, 20, 10);
  DataOf(sky)->width = 40;
  ReshapeSkylight(sky, roof, true);
  EXPECT_NEAR(sky->box[1], 80, 1e-3f);
  EXPECT_NEAR(sky->box[4], 120, 1e-3f);
  ExpectSkylightOn(sky, Surface(roof, kRoofSideP1P2));
  EXPECT_NEAR(Cutouts(sky)[0]->box[1], 80, 1e-3f);
  EXPECT_TRUE(sky->firstPoint->selected);
  DataOf(sky)->shape = kSkylightOctagon;
  ReshapeSkylight(sky, roof, true);
  EXPECT_EQ(sky->pointCount, 8);
  ExpectSkylightOn(sky, Surface(roof, kRoofSideP1P2));
}

TEST_F(SkylightShapeTest, ReshapeAndRebuildOfCustomSkylights) {
  ObjectRecord* roof = Gable();
  TheDefinition().footprints = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}}};
  TheDefinition().frames = {{{0, 0, 0}, {10, 0, 0}}};
  ObjectRecord* sky = CustomSkylight(roof, 30, 40);
  BuildRoofCutout(sky, 100, 25, 90);
  FitRoofAttachments(roof);
  ASSERT_EQ(sky->pointCount, 0);
  float box[6];
  ASSERT_TRUE(MeasureSkylightPartBounds(sky, nullptr, box));
  SetRectangleOutline(sky, box);
  for (const XYZ& p : Positions(sky)) EXPECT_EQ(p.y, 0.0f);
  // Narrower: the parts and the rectangle around them shrink about the same centre.
  DataOf(sky)->width = 10;
  ReshapeSkylight(sky, roof, true);
  EXPECT_NEAR(sky->box[1], 95, 1e-3f);
  EXPECT_NEAR(sky->box[4], 105, 1e-3f);
  EXPECT_EQ(sky->pointCount, 4);
  // A frame drop reaches the frame parts only.
  PropagateMaterialToFrameParts(sky, 77, RGB16{4, 5, 6}, ValuePair{50, 60});
  for (ObjectRecord* part : Parts(sky))
    for (const OutlinePoint* p = part->firstPoint; p; p = p->next) {
      EXPECT_EQ(p->materials[0] == 77, part->kind == ObjectKind::OpeningPartB) << part->kind;
      if (part->kind == ObjectKind::OpeningPartB) EXPECT_EQ(p->valuePairs[0].first, 50);
    }
  // A rebuild of every custom skylight counts those that no longer fit.
  CaughtMessages messages;
  EXPECT_EQ(RebuildAllSkylightCutouts(), 0);
  EXPECT_EQ(Children(roof, ObjectKind::Skylight).size(), 1u);
  DataOf(sky)->width = 400;
  EXPECT_EQ(RebuildAllSkylightCutouts(), 1);
  EXPECT_TRUE(Children(roof, ObjectKind::Skylight).empty());
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
