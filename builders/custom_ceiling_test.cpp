/*
 * Checks the ceiling builders by rebuilding small outlines and reading back the generated part
 * lists. Ceiling and Rectangle make the input, Parts walks the owned list, and PaintedSlot turns
 * point materials back into slot numbers. The fixture's plan has 2 points to the inch, so an
 * outline of 240 by 120 measures 120 by 60 inches, and up is negative y. Pointers taken from Parts
 * hold only until the next rebuild, and the tests free their ceilings themselves.
 */
#include "builders/custom_ceiling.h"
#include "builders/testing/ceiling_slots.h"

#include "core/records/duplicate.h"
#include "core/testing/inch_fixture.h"
#include "core/text/units.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Material slots 2 to 5 of the ceilings here: a painted point's material names its slot.
constexpr int32_t kSlotMaterial[6] = {0, 0, 1002, 1003, 1004, 1005};

class CustomCeilingTest : public InchObjectTest {
 protected:
  // Sizes given in inches go through this before they are compared with positions: Plan(6) is 12.
  float Plan(float designLength) const { return DesignToPlanPoints(designLength, settings(), 0); }
  // A closed ceiling of the sub-kind over the points, its slots told apart.
  ObjectRecord* Ceiling(int32_t subKind, std::initializer_list<XYZ> points) {
    ObjectRecord* c = Make(ObjectKind::CustomCeiling, points, 1);
    c->subtype = subKind;
    c->material2 = kSlotMaterial[2], c->material3 = kSlotMaterial[3];
    c->material4 = kSlotMaterial[4], c->material5 = kSlotMaterial[5];
    c->colour2 = {2, 2, 2}, c->colour3 = {3, 3, 3}, c->colour4 = {4, 4, 4}, c->colour5 = {5, 5, 5};
    // A non-zero elevation shows which parts copy it and which add the step to it.
    c->elevation = 96;
    c->age = 0;
    return c;
  }
  ObjectRecord* Rectangle(int32_t subKind, float w = 240, float d = 120) {
    // The points run along x first, so p1 p2 is the side of length w, and p4 to p1 is the side of
    // length d that a vault's ridge halves.
    return Ceiling(subKind, {{0, 0, 0}, {w, 0, 0}, {w, 0, d}, {0, 0, d}});
  }
  static std::vector<ObjectRecord*> Parts(const ObjectRecord* o) {
    std::vector<ObjectRecord*> v;
    // Starts at the ceiling's kind data and follows next, which gives the parts in adoption order.
    for (auto* p = static_cast<ObjectRecord*>(o->kindData); p; p = p->next) v.push_back(p);
    return v;
  }
  static int PaintedSlot(const ObjectRecord* part) { return PaintedCeilingSlot(part, kSlotMaterial); }
  // Vault faces are first made on a floor, so this count catches a part that adoption failed to
  // take off it.
  int CountOnFloor() const {
    int n = 0;
    for (ObjectRecord* o = floor()->firstObject; o; o = o->next) ++n;
    return n;
  }
};

// A points value of 0 means the count is not compared; the barrel's caps use it, as their number
// depends on the flattening. A slot of 0 means the part is unpainted.
struct PartRow {
  int32_t subKind;
  int32_t number;
  int16_t rows;
  int32_t points;
  int slot;
  float value5;
};

// The five values go to kind values 1 to 5, tray goes to age and pitch to width.
struct ShapeCase {
  const char* name;
  int32_t subKind;
  float values[5];
  float tray;   // the tray switch
  float pitch;  // gable and hip vaults
  std::vector<PartRow> parts;
};

// Every shape's parts in adoption order: sub-kind, part number, rows, points, painted slot and
// kind value 5.
TEST_F(CustomCeilingTest, EachShapeAdoptsItsPartsInOrder) {
  // A barrel's 10 points are two rows of 5, and a dome's 34 are 17 copies of a 2-point profile.
  // The gable with 0.5 shows that the upright ends need exactly 1, which leaves faces 2 and 4. The
  // unknown sub-kind expects an empty list.
  const std::vector<ShapeCase> cases = {
      {"flat", 3, {0, 0, 0, 0, 0}, 0, 0, {{183, 0, 1, 4, 2, 0}}},
      {"flat top", 3, {0, 1, 0, 0, 0}, 1, 0, {{184, 0, 1, 4, 2, 0}}},
      {"stepped", 3, {6, 0, 12, 0, 0}, 0, 0, {{185, 0, 2, 8, 3, 0}, {184, 0, 1, 4, 0, 0}, {183, 0, 1, 4, 2, 0}}},
      {"tray", 3, {6, 0, 12, 0, 0}, 1, 0, {{184, 0, 1, 4, 0, 0}, {183, 0, 1, 4, 2, 0}, {186, 0, 2, 8, 3, 0}}},
      {"beam", 182, {0, 0, 8, 6, 0}, 0, 0, {{182, 0, 2, 8, 2, 0}}},
      {"barrel", 180, {0, 0, 24, 0, 1}, 0, 0, {{184, 0, 1, 4, 0, 0}, {180, 1, 2, 10, 2, 0}}},
      {"barrel with ends",
       180,
       {0, 0, 24, 1, 1},
       0,
       0,
       {{184, 0, 1, 4, 0, 0}, {180, 1, 2, 10, 2, 0}, {188, 2, 1, 0, 3, 90}, {188, 3, 1, 0, 4, 90}}},
      {"dome", 181, {0, 0, 24, 0, 0}, 0, 0, {{181, 0, 17, 34, 2, 0}, {184, 0, 1, 17, 0, 0}}},
      {"gable with ends",
       186,
       {0, 0, 0, 1, 0},
       0,
       6,
       {{184, 0, 1, 4, 0, 0}, {186, 1, 1, 3, 2, 90}, {186, 2, 1, 4, 3, 6}, {186, 3, 1, 3, 4, 90}, {186, 4, 1, 4, 5, 6}}},
      {"gable", 186, {0, 0, 0, 0.5f, 0}, 0, 6, {{184, 0, 1, 4, 0, 0}, {186, 2, 1, 4, 3, 6}, {186, 4, 1, 4, 5, 6}}},
      {"hip",
       187,
       {0, 0, 0, 0, 0},
       0,
       6,
       {{184, 0, 1, 4, 0, 0}, {187, 1, 1, 3, 2, 6}, {187, 2, 1, 4, 3, 6}, {187, 3, 1, 3, 4, 6}, {187, 4, 1, 4, 5, 6}}},
      {"unknown sub-kind", 7, {0, 0, 0, 0, 0}, 0, 0, {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* ceiling = Rectangle(c.subKind);
    std::copy(std::begin(c.values), std::end(c.values), ceiling->kindValues);
    ceiling->age = c.tray;
    ceiling->width = c.pitch;
    RebuildCustomCeiling(ceiling);
    const std::vector<ObjectRecord*> parts = Parts(ceiling);
    // Stops the test on a wrong count, because the loop below indexes both lists with i.
    ASSERT_EQ(parts.size(), c.parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE(i);
      const ObjectRecord* part = parts[i];
      const PartRow& want = c.parts[i];
      EXPECT_EQ(part->kind, ObjectKind::WallBodyClosed);
      EXPECT_EQ(part->subtype, want.subKind);
      EXPECT_EQ(part->kindValue, want.number);
      EXPECT_EQ(part->rows, want.rows);
      if (want.points) {
        EXPECT_EQ(part->pointCount, want.points);
      }
      EXPECT_EQ(PaintedSlot(part), want.slot);
      EXPECT_EQ(part->kindValues[4], want.value5);
      EXPECT_EQ(part->layer, nullptr) << "parts are on no floor";
      EXPECT_EQ(part->kindPointer, ceiling);
      if (want.subKind != 180 && want.subKind != 181) {
        EXPECT_EQ(part->closed, 1);  // the shells are open
      }
    }
    EXPECT_EQ(CountOnFloor(), 1) << "the floor holds the ceiling alone";
    FreeObject(ceiling);
  }
}

// A rebuild throws every part away: twice gives what once gives.
TEST_F(CustomCeilingTest, RebuildingTwiceEqualsOnce) {
  for (int32_t subKind : {3, 180, 181, 182, 186, 187}) {
    SCOPED_TRACE(subKind);
    ObjectRecord* ceiling = Rectangle(subKind);
    // One set of values serves all six sub-kinds: value 1 is a step or a beam's pitch, value 3 an
    // inset, rise or depth, and value 4 the switch for ends or a beam's width.
    ceiling->kindValues[0] = 6, ceiling->kindValues[2] = 12, ceiling->kindValues[3] = 1;
    ceiling->age = 1;
    ceiling->width = 4;
    RebuildCustomCeiling(ceiling);
    // Positions are copied out because the second rebuild frees the parts they came from.
    std::vector<std::vector<XYZ>> once;
    for (ObjectRecord* p : Parts(ceiling)) once.push_back(Positions(p));
    RebuildCustomCeiling(ceiling);
    const std::vector<ObjectRecord*> again = Parts(ceiling);
    ASSERT_EQ(again.size(), once.size());
    for (size_t i = 0; i < once.size(); ++i) {
      const std::vector<XYZ> q = Positions(again[i]);
      ASSERT_EQ(q.size(), once[i].size());
      for (size_t k = 0; k < q.size(); ++k) {
        EXPECT_FLOAT_EQ(q[k].x, once[i][k].x);
        EXPECT_FLOAT_EQ(q[k].y, once[i][k].y);
        EXPECT_FLOAT_EQ(q[k].z, once[i][k].z);
      }
    }
    FreeObject(ceiling);
  }
}

TEST_F(CustomCeilingTest, StepAndTrayHeightsAndTheTrayInsetOnBothWindings) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    // The same rectangle with its points in the opposite order; the inset has to go inwards for
    // both.
    ObjectRecord* ceiling = reversed ? Ceiling(3, {{0, 0, 0}, {0, 0, 120}, {240, 0, 120}, {240, 0, 0}})
                                     : Rectangle(3);
    ceiling->kindValues[0] = 6;   // step
    ceiling->kindValues[2] = 12;  // inset
    ceiling->age = 1;
    RebuildCustomCeiling(ceiling);
    const std::vector<ObjectRecord*> parts = Parts(ceiling);
    ASSERT_EQ(parts.size(), 3u);
    const ObjectRecord* base = parts[0];
    EXPECT_EQ(base->elevation, 96);
    for (const XYZ& p : Positions(base)) EXPECT_EQ(p.y, 0);
    const ObjectRecord* top = parts[1];
    // The base keeps the ceiling's 96, and the top adds the step of 6.
    EXPECT_EQ(top->elevation, 102);
    // An inset of 12 inches is 24 plan points, so the corners belong at 24 or 216 in x and at 24
    // or 96 in z.
    for (const XYZ& p : Positions(top)) {
      EXPECT_FLOAT_EQ(p.y, -Plan(6));
      // The inset lies inside the outline, 12 inches in from every side.
      EXPECT_NEAR(std::min(p.x, 240 - p.x), Plan(12), 1e-3f);
      EXPECT_NEAR(std::min(p.z, 120 - p.z), Plan(12), 1e-3f);
    }
    const std::vector<XYZ> band = Positions(parts[2]);
    // Point i + 4 of the band is the raised partner of point i on the outline.
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(band[i].y, 0);
      EXPECT_FLOAT_EQ(band[i + 4].y, -Plan(6));
    }
    // An inset wider than half the outline folds the tray over: only the base is left.
    ceiling->kindValues[2] = 40;
    // 40 inches are 80 plan points, more than the 60 to the middle, so the inset's winding flips
    // and the tray is refused. This rebuild also frees what parts pointed to, hence the new calls
    // to Parts.
    RebuildCustomCeiling(ceiling);
    ASSERT_EQ(Parts(ceiling).size(), 1u);
    EXPECT_EQ(Parts(ceiling)[0]->subtype, 184);
    FreeObject(ceiling);
  }
}

// Bands carry the curved-outline flag of their outline.
TEST_F(CustomCeilingTest, CurvedOutlinesMarkTheirBands) {
  for (bool curved : {false, true}) {
    SCOPED_TRACE(curved);
    ObjectRecord* ceiling = Rectangle(3);
    ceiling->kindValues[0] = 6;
    if (curved) {
      OutlinePoint* p = ceiling->firstPoint;
      // Handles at both ends of the first edge bend it; the other three edges stay straight.
      p->outHandle[2] = 40;
      p->next->inHandle[2] = 40;
    }
    RebuildCustomCeiling(ceiling);
    const std::vector<ObjectRecord*> parts = Parts(ceiling);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->interiorFlag, curved ? 1 : 0);
    // A straight rectangle gives the band two rows of 4, so 8 points; with a curve, flattening
    // must have added more.
    EXPECT_GT(parts[0]->pointCount, curved ? 8 : 7);
    EXPECT_EQ(parts[2]->interiorFlag, 0) << "tops are never marked";
    EXPECT_EQ(ceiling->interiorFlag, 0) << "the ceiling keeps its own flag";
    FreeObject(ceiling);
  }
}

// A hip vault over 240 by 120 with pitch 6: the ridge is 120 long, centred, 30 above the corners.
TEST_F(CustomCeilingTest, HipVaultRidgeAndGableEnds) {
  ObjectRecord* hip = Rectangle(187);
  hip->width = 6;
  RebuildCustomCeiling(hip);
  const std::vector<ObjectRecord*> parts = Parts(hip);
  // The base and four faces. The base comes first, so face 2 is at index 2.
  ASSERT_EQ(parts.size(), 5u);
  // Face 2 runs p4, p3, B, A.
  const std::vector<XYZ> face = Positions(parts[2]);
  ASSERT_EQ(face.size(), 4u);
  const XYZ B = face[2], A = face[3];
  // Half of the 120 side is 60, so the ridge ends move in by 60 from x = 0 and x = 240. At 6 in 12
  // the rise over those 60 is 30, which is y = -30.
  EXPECT_NEAR(A.x, 60, 1e-3f);
  EXPECT_NEAR(B.x, 180, 1e-3f);
  EXPECT_NEAR(A.z, 60, 1e-3f);
  EXPECT_NEAR(B.z, 60, 1e-3f);
  EXPECT_NEAR(A.y, -30, 1e-3f);
  EXPECT_NEAR(B.y, -30, 1e-3f);
  FreeObject(hip);

  ObjectRecord* gable = Rectangle(186);
  gable->width = 6;
  // Exactly 1 turns on the upright ends, and so puts face 1 right after the base.
  gable->kindValues[3] = 1;
  RebuildCustomCeiling(gable);
  const std::vector<XYZ> end = Positions(Parts(gable)[1]);  // p1, p4, A
  ASSERT_EQ(end.size(), 3u);
  // A gable's ridge is not shortened, so its end stays at x = 0, where the hip had 60.
  EXPECT_NEAR(end[2].x, 0, 1e-3f);
  EXPECT_NEAR(end[2].z, 60, 1e-3f);
  EXPECT_NEAR(end[2].y, -30, 1e-3f);
  FreeObject(gable);
}

TEST_F(CustomCeilingTest, DomeShellAndBaseAndItsTurn) {
  ObjectRecord* dome = Rectangle(181);
  dome->kindValues[2] = 24;
  RebuildCustomCeiling(dome);
  const std::vector<ObjectRecord*> parts = Parts(dome);
  ASSERT_EQ(parts.size(), 2u);
  const ObjectRecord* shell = parts[0];
  EXPECT_EQ(shell->pointCount, 34);
  const ObjectRecord* base = parts[1];
  EXPECT_EQ(base->elevation, 96);
  const std::vector<XYZ> rim = Positions(base);
  // The sweep makes a full turn, so the 17th rim point falls on the first again, up to rounding.
  ASSERT_EQ(rim.size(), 17u);
  EXPECT_NEAR(rim.front().x, rim.back().x, 1e-2f);
  EXPECT_NEAR(rim.front().z, rim.back().z, 1e-2f);
  // An ellipse of diameters 240 and 120 about the box centre, the apex the rise up.
  float minY = 0, minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const XYZ& p : Positions(shell)) {
    minY = std::min(minY, p.y);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  }
  // The rise of 24 inches is 48 plan points, so the apex belongs at y = -48.
  EXPECT_NEAR(minY, -Plan(24), 0.05f);
  EXPECT_NEAR(minX, 0, 0.5f);
  EXPECT_NEAR(maxX, 240, 0.5f);
  EXPECT_NEAR(minZ, 0, 0.5f);
  EXPECT_NEAR(maxZ, 120, 0.5f);
  // The base's heights are set to 0, not computed, so they can be compared exactly, unlike the
  // swept points above.
  for (const XYZ& p : rim) EXPECT_EQ(p.y, 0);
  FreeObject(dome);
}

// The frame: a barrel's direction flag picks its span side whatever the sides' angles; a dome's
// first edge at 60 degrees gives the span to its second edge and its angle.
TEST_F(CustomCeilingTest, FrameOfBarrelsAndDomes) {
  // Span and run are in inches, so the sides of 240 and 120 plan points show up as 120 and 60.
  struct Case {
    int32_t subKind;
    float flag;
    float turn;  // degrees the rectangle is turned by
    float span, run, angle;
  };
  // Flag 1 takes the first side with its own angle. Flag 0 takes the second, which is 90 degrees
  // less, so 0 gives 270 and 60 gives 330. The unturned dome's first edge lies at 0, inside the
  // 45-degree range, and is the span.
  const Case cases[] = {
      {180, 1, 0, 120, 60, 0},  {180, 0, 0, 60, 120, 270}, {180, 1, 60, 120, 60, 60},
      {180, 0, 60, 60, 120, 330}, {181, 0, 60, 60, 120, 330}, {181, 0, 0, 120, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subKind * 1000 + c.flag * 100 + c.turn);
    const float a = c.turn * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
    // 240 along the turned first axis, 120 across it (plan angles: z grows downwards).
    ObjectRecord* ceiling = Ceiling(c.subKind, {{0, 0, 0},
                                                {240 * ca, 0, -240 * sa},
                                                {240 * ca + 120 * sa, 0, -240 * sa + 120 * ca},
                                                {120 * sa, 0, 120 * ca}});
    ceiling->kindValues[4] = c.flag;
    float span = 0, run = 0;
    const float angle = MeasureCeilingFrame(ceiling, &span, &run);
    EXPECT_NEAR(span, c.span, 0.01f);
    EXPECT_NEAR(run, c.run, 0.01f);
    EXPECT_NEAR(angle, c.angle, 0.05f);
    FreeObject(ceiling);
  }
  // Both start at 1, so the zeros expected below show that the function wrote them.
  float span = 1, run = 1;
  ObjectRecord* three = Ceiling(181, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  EXPECT_EQ(MeasureCeilingFrame(three, &span, &run), 0);
  EXPECT_EQ(span, 0);
  EXPECT_EQ(run, 0);
}

TEST_F(CustomCeilingTest, BarrelShellSpansItsSideAndARiseOfZeroLiesFlat) {
  // With a rise of 0 the height is scaled by 0, so the arch's top must lie at y = 0 while span and
  // run keep their full size.
  for (float rise : {24.0f, 0.0f}) {
    SCOPED_TRACE(rise);
    ObjectRecord* barrel = Rectangle(180);
    barrel->kindValues[2] = rise;
    barrel->kindValues[4] = 1;  // the arch across p1 p2
    RebuildCustomCeiling(barrel);
    // The flat base is adopted before the shell, so the shell is at index 1.
    const ObjectRecord* shell = Parts(barrel)[1];
    const std::vector<XYZ> p = Positions(shell);
    ASSERT_EQ(p.size(), 10u);
    // Each row an arch across x from 0 to 240; the rows at the two ends of the run.
    EXPECT_NEAR(p[0].x, 0, 0.01f);
    // Points 0 to 4 are one row and 5 to 9 the other, so 4 is the far foot of the first arch and 2
    // its top.
    EXPECT_NEAR(p[4].x, 240, 0.01f);
    EXPECT_NEAR(p[2].y, -Plan(rise), 0.01f);
    EXPECT_NEAR(std::fabs(p[0].z - p[5].z), 120, 0.01f);
    EXPECT_NEAR(std::min(p[0].z, p[5].z), 0, 0.01f);
    FreeObject(barrel);
  }
}

TEST_F(CustomCeilingTest, BeamEndsRiseByThePitch) {
  ObjectRecord* beam = Ceiling(182, {{0, 0, 0}, {240, 0, 0}});
  beam->kindValues[0] = 6;  // pitch 6 in 12
  beam->kindValues[2] = 8;
  beam->kindValues[3] = 6;
  RebuildCustomCeiling(beam);
  EXPECT_EQ(beam->firstPoint->elevation, 0);
  // 240 plan units are 120 inches: the far end rises 60.
  EXPECT_NEAR(beam->firstPoint->next->elevation, 60, 0.01f);
  const std::vector<XYZ> p = Positions(Parts(beam)[0]);
  ASSERT_EQ(p.size(), 8u);
  // The width of 6 inches is 12 plan points, so the sides lie at -6 and 6. The first corner is on
  // the negative side because plan angles turn towards smaller z.
  EXPECT_NEAR(p[0].z, -Plan(3), 1e-3f);
  EXPECT_NEAR(p[1].z, Plan(3), 1e-3f);
  EXPECT_EQ(p[0].y, 0);
  // Points 2 and 6 are upper corners: the depth of 8 above an end at 0, and above the end raised
  // by 60, which makes 68.
  EXPECT_FLOAT_EQ(p[2].y, -Plan(8));
  EXPECT_FLOAT_EQ(p[4].y, -Plan(60));
  EXPECT_FLOAT_EQ(p[6].y, -Plan(68));
  // Without a pitch the rebuild must also clear the elevation that the first one left on the far
  // end.
  beam->kindValues[0] = 0;
  RebuildCustomCeiling(beam);
  EXPECT_EQ(beam->firstPoint->next->elevation, 0);

  // Half the width is 3 inches, so 2.9 lies inside and 3.1 outside; x = -1 is just before the
  // first end.
  EXPECT_TRUE(BeamFootprintHitTest(120, 0, beam));
  EXPECT_TRUE(BeamFootprintHitTest(120, Plan(2.9f), beam));
  EXPECT_FALSE(BeamFootprintHitTest(120, Plan(3.1f), beam));
  EXPECT_FALSE(BeamFootprintHitTest(-1, 0, beam));
  FreeObject(beam);
}

// Outlines the shapes cannot use leave the ceiling without parts, whatever it had.
TEST_F(CustomCeilingTest, BadOutlinesAndValuesLeaveNoParts) {
  struct Case {
    const char* name;
    int32_t subKind;
    std::initializer_list<XYZ> points;
    int value;  // kind value (1 to 5) set to `to`, 0 for none
    float to;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"two corners", 3, {{0, 0, 0}, {100, 0, 0}}, 0, 0},
      {"one beam end", 182, {{0, 0, 0}}, 0, 0},
      {"negative rise", 180, {{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}}, 3, -5},
      {"zero beam width", 182, {{0, 0, 0}, {240, 0, 0}}, 4, 0},
      {"step not a number", 3, {{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}}, 1, nan},
      {"crossing", 187, {{0, 0, 0}, {240, 0, 120}, {240, 0, 0}, {0, 0, 120}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* ceiling = Ceiling(c.subKind, c.points);
    // Usable sizes go in first, so that the case's own outline or value is what stops the build.
    ceiling->kindValues[2] = 12, ceiling->kindValues[3] = 6;
    ceiling->width = 6;
    if (c.value) ceiling->kindValues[c.value - 1] = c.to;
    RebuildCustomCeiling(ceiling);
    // A null list start is an empty list, so not even a base plane was made.
    EXPECT_EQ(ceiling->kindData, nullptr);
    EXPECT_EQ(ceiling->pointCount, int32_t(c.points.size())) << "the outline stays";
    FreeObject(ceiling);
  }
}

// Copies never share parts, and freeing a ceiling frees its parts (LeakSanitizer watches).
TEST_F(CustomCeilingTest, DuplicatesGetTheirOwnParts) {
  ObjectRecord* dome = Rectangle(181);
  dome->kindValues[2] = 24;
  RebuildCustomCeiling(dome);
  ObjectRecord* copy = DuplicateObject(dome, nullptr, nullptr, 10, 0, true, kCopyPlain);
  ASSERT_NE(copy, nullptr);
  // The duplicate starts without parts and gets its own from the rebuild that follows.
  EXPECT_EQ(copy->kindData, nullptr);
  RebuildCustomCeiling(copy);
  ASSERT_EQ(Parts(copy).size(), 2u);
  EXPECT_NE(Parts(copy)[0], Parts(dome)[0]);
  EXPECT_EQ(Parts(copy)[0]->kindPointer, copy);
  // Each ceiling frees its own list here, so a part held by both would be freed twice.
  FreeObject(copy);
  FreeObject(dome);
}

}  // namespace
