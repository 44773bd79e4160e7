/*
 * Builds small outlines on a test floor, runs the rebuild functions for pathways, floors,
 * excavations and image panels on them, and checks the parts that result. The parts hang as a
 * chain from the owner's kindData, so the tests read them there and use the count of objects on
 * the floor to show that no working copy was left behind. Looks are made from a few distinct
 * numbers, so that a part painted from the wrong outline point shows up. Floors are also fitted in
 * place and shifted, and the outcome is compared with what a fresh computation gives.
 */
#include "builders/structure_builders.h"

#include "builders/generated_parts.h"
#include "builders/roof_cutouts.h"

#include "core/records/group.h"
#include "core/testing/inch_fixture.h"
#include "core/text/units.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class FlatPartsTest : public InchObjectTest {
 protected:
  // Converts through the fixture's own settings, so expected sizes follow the same scale the
  // builders use: 10 inches give 20 plan units, 6 give 12.
  float Plan(float designLength) const { return DesignToPlanPoints(designLength, settings(), 0); }
  // Follows kindData as the head of a list linked by next. The pointers are those of the live
  // parts, so they go stale once the owner is rebuilt.
  static std::vector<ObjectRecord*> Parts(const ObjectRecord* o) {
    std::vector<ObjectRecord*> v;
    for (auto* p = static_cast<ObjectRecord*>(o->kindData); p; p = p->next) v.push_back(p);
    return v;
  }
  // Spreads three numbers over the look fields with offsets of one, so that swapped slots are
  // noticed: material 300 gives 300 and 301, colour 7 gives reds 7 and 8, pair 40 gives first
  // values 40 and 41.
  static void SetLook(OutlinePoint* p, int32_t material, uint16_t colour, int16_t pair) {
    p->materials[0] = material;
    p->materials[1] = material + 1;
    p->colourA = {colour, colour, colour};
    p->colourB = {static_cast<uint16_t>(colour + 1), 0, 0};
    p->valuePairs[0] = {pair, pair};
    p->valuePairs[1] = {static_cast<int16_t>(pair + 1), pair};
  }
  // Expects the numbers given to SetLook on all points of the part, so a part with mixed looks
  // fails too. Of the colours it compares the reds, and of the pairs the first values.
  static void ExpectLook(const ObjectRecord* part, int32_t material, uint16_t colour, int16_t pair) {
    for (const OutlinePoint* q = part->firstPoint; q; q = q->next) {
      EXPECT_EQ(q->materials[0], material);
      EXPECT_EQ(q->materials[1], material + 1);
      EXPECT_EQ(q->colourA.red, colour);
      EXPECT_EQ(q->colourB.red, colour + 1);
      EXPECT_EQ(q->valuePairs[0].first, pair);
      EXPECT_EQ(q->valuePairs[1].first, pair + 1);
    }
  }
  // True when the point bends neither the edge coming in nor the one going out. The comparison is
  // exact, so handles must be set to zero, not merely come out small.
  static bool HandlesZero(const OutlinePoint* p) {
    for (int k = 0; k < 3; ++k)
      if (p->inHandle[k] != 0 || p->outHandle[k] != 0) return false;
    return true;
  }
  // A pathway 10 inches (20 plan units) wide along the points, its first point's look told apart.
  ObjectRecord* Pathway(std::initializer_list<XYZ> points, bool straight = true) {
    // The first two points get different looks (300 and 900), so a band that took its look from
    // the second point, or changed look along its length, would fail ExpectLook.
    ObjectRecord* p = Make(ObjectKind::Pathway, points);
    p->width = 10;
    p->alignment = 0;
    p->kindValue = straight ? 1 : 0;
    SetLook(p->firstPoint, 300, 7, 40);
    SetLook(p->firstPoint->next, 900, 9, 90);
    return p;
  }
};

// ----- pathways -----

TEST_F(FlatPartsTest, PlainPathwayGetsOneBandOfTwiceItsPointsTwoLower) {
  ObjectRecord* path = Pathway({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
  RebuildPathway(path);
  const std::vector<ObjectRecord*> parts = Parts(path);
  ASSERT_EQ(parts.size(), 1u);
  const ObjectRecord* band = parts[0];
  EXPECT_EQ(band->kind, 23);
  EXPECT_EQ(band->kindPointer, path);
  EXPECT_EQ(band->parent, path);
  EXPECT_EQ(band->firstChild, nullptr);
  const std::vector<XYZ> p = Positions(band);
  ASSERT_EQ(p.size(), 6u);
  // The line runs along z = 0 with the band centred on it, so both sides lie 20 / 2 = 10 units
  // away. Y grows downwards, so 2 is lower than the line's 0.
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_FLOAT_EQ(p[i].y, 2) << i;
    EXPECT_NEAR(std::fabs(p[i].z), Plan(10) / 2, 1e-3f) << i;
  }
  // The first three along one side, the next three back along the other.
  EXPECT_EQ(p[0].z > 0, p[2].z > 0);
  // The outline runs round the band: points 0, 1, 2 go out and 3, 4, 5 come back. Point 5
  // therefore faces point 0, and point 3 faces point 2.
  EXPECT_NE(p[2].z > 0, p[3].z > 0);
  EXPECT_NEAR(p[0].x, p[5].x, 1e-3f);
  EXPECT_NEAR(p[2].x, p[3].x, 1e-3f);
  ExpectLook(band, 300, 7, 40);
  // Pen and fill follow the first point's colourA (red 7), not its colourB (red 8).
  EXPECT_EQ(band->penColour.red, 7);
  EXPECT_EQ(band->fillColour.red, 7);
  for (const OutlinePoint* q = band->firstPoint; q; q = q->next) EXPECT_TRUE(HandlesZero(q));
  // Rebuilding replaces the band; the pathway stays where it was.
  RebuildPathway(path);
  // A rebuild that appended without freeing the old band would give two parts here, and a band
  // linked to the floor as well would raise the count above one.
  EXPECT_EQ(Parts(path).size(), 1u);
  EXPECT_EQ(CountOnFloor(), 1);
}

TEST_F(FlatPartsTest, AlignedPathwayBandLiesWhollyToOneSide) {
  ObjectRecord* path = Pathway({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
  // With this alignment the line is one border of the band, which reaches from z = 0 to z = -20
  // instead of from -10 to 10.
  path->alignment = 1;
  RebuildPathway(path);
  const std::vector<ObjectRecord*> parts = Parts(path);
  ASSERT_EQ(parts.size(), 1u);
  const std::vector<XYZ> p = Positions(parts[0]);
  ASSERT_EQ(p.size(), 6u);
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_LE(p[i].z, 1e-3f) << i;
    EXPECT_GE(p[i].z, -Plan(10) - 1e-3f) << i;
  }
  EXPECT_EQ(CountOnFloor(), 1);
}

TEST_F(FlatPartsTest, CurvedPathwayBandHasStraightEnds) {
  ObjectRecord* path = Pathway({{0, 0, 0}, {100, 0, 0}, {200, 0, 80}, {300, 0, 80}}, false);
  RebuildPathway(path);
  const std::vector<ObjectRecord*> parts = Parts(path);
  ASSERT_EQ(parts.size(), 1u);
  const ObjectRecord* band = parts[0];
  ASSERT_EQ(band->pointCount, 8);
  for (int32_t i = 0; i < 8; ++i) {
    // Four line points give eight band points. The line's two ends become 0 and 3 on the way out
    // and 4 and 7 on the way back; the comparison also demands that the inner points 1, 2, 5 and 6
    // do have handles.
    const bool end = i == 0 || i == 3 || i == 4 || i == 7;
    EXPECT_EQ(HandlesZero(PointAtIndex(band, i)), end) << i;
  }
  // The pathway's own inner point still has its handles after the rebuild, so the straight ends
  // belong to the band alone.
  EXPECT_FALSE(HandlesZero(PointAtIndex(path, 1)));
}

TEST_F(FlatPartsTest, EdgedPathwayListsBothEdgingsBeforeThePaving) {
  ObjectRecord* path = Pathway({{0, 0, 0}, {200, 0, 0}});
  // This fill style asks for edgings along the sides in addition to the paving.
  path->fillStyle = 2;
  RebuildPathway(path);
  const std::vector<ObjectRecord*> parts = Parts(path);
  ASSERT_GT(parts.size(), 3u);
  EXPECT_EQ(parts.back()->kind, 23);
  // Side 7 lies left of the line (towards -z), side 8 right; each edging's parts come together.
  std::vector<bool> left;
  // Stops before the last part, which is the paving. The line lies on z = 0, so the sign of a
  // part's first z tells which side it stands on.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    EXPECT_NE(parts[i]->kind, 23) << i;
    EXPECT_EQ(parts[i]->parent, path);
    left.push_back(parts[i]->firstPoint->position[2] < 0);
  }
  EXPECT_TRUE(left.front());
  EXPECT_FALSE(left.back());
  // The order counts true as coming before false, so left, left, right passes and left, right,
  // left fails. With the checks on front and back this proves a single change of side.
  EXPECT_TRUE(std::is_sorted(left.begin(), left.end(), [](bool a, bool b) { return a && !b; }));
  // The copies made for the edgings are gone.
  EXPECT_EQ(CountOnFloor(), 1);
}

TEST_F(FlatPartsTest, EdgedClosedLineGetsNoParts) {
  ObjectRecord* path = Pathway({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  path->closed = 1;
  path->fillStyle = 2;
  RebuildPathway(path);
  // Closed and edged together give no paving either, not just no edgings.
  EXPECT_EQ(path->kindData, nullptr);
  EXPECT_EQ(CountOnFloor(), 1);
}

TEST_F(FlatPartsTest, PathwayChildrenAreNotCopiedIntoTheBand) {
  ObjectRecord* path = Pathway({{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* child = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {5, 0, 0}}, 0, false);
  AppendChildObject(child, path);
  RebuildPathway(path);
  ASSERT_EQ(Parts(path).size(), 1u);
  EXPECT_EQ(Parts(path)[0]->firstChild, nullptr);
  EXPECT_EQ(path->firstChild, child);
  // A null next shows that the pathway's child list was not extended while the band was made.
  EXPECT_EQ(child->next, nullptr);
}

// ----- floors, excavations, image panels -----

TEST_F(FlatPartsTest, FloorGetsOneFacePerEdgeWithItsStartPointsLook) {
  ObjectRecord* floor = Make(ObjectKind::Floor, {{0, -5, 0}, {100, -5, 0}, {100, -5, 100}, {0, -5, 100}}, 1);
  floor->kindValues[2] = 6;
  int32_t i = 0;
  // The looks differ from corner to corner: materials 10, 20, 30, 40, colours 1 to 4 and pairs 20
  // to 23. Face k can then be matched to outline point k.
  for (OutlinePoint* p = floor->firstPoint; p; p = p->next, ++i)
    SetLook(p, 10 * (i + 1), static_cast<uint16_t>(i + 1), static_cast<int16_t>(20 + i));
  RebuildFloor(floor);
  const std::vector<ObjectRecord*> faces = Parts(floor);
  ASSERT_EQ(faces.size(), 4u);
  for (size_t k = 0; k < faces.size(); ++k) {
    EXPECT_EQ(faces[k]->kind, ObjectKind::DeckEdgeFace);
    EXPECT_EQ(faces[k]->closed, 0);
    const std::vector<XYZ> p = Positions(faces[k]);
    ASSERT_EQ(p.size(), 4u);
    // A face has two rows of two points. The first lies at the outline's height of -5, the second
    // a thickness higher, at -5 - 12 = -17, since up is negative.
    EXPECT_FLOAT_EQ(p[0].y, -5);
    EXPECT_FLOAT_EQ(p[2].y, -5 - Plan(6));
    EXPECT_FLOAT_EQ(p[3].y, -5 - Plan(6));
    const OutlinePoint* start = PointAtIndex(floor, static_cast<int32_t>(k));
    // The remainder closes the outline: face 3 runs from point 3 back to point 0.
    const OutlinePoint* end = PointAtIndex(floor, static_cast<int32_t>((k + 1) % 4));
    EXPECT_EQ(p[0].x, start->position[0]);
    EXPECT_EQ(p[1].x, end->position[0]);
    EXPECT_EQ(p[1].z, end->position[2]);
    ExpectLook(faces[k], static_cast<int32_t>(10 * (k + 1)), static_cast<uint16_t>(k + 1),
               static_cast<int16_t>(20 + k));
  }
  // Without thickness there are no faces, and the four made before must be gone rather than kept.
  floor->kindValues[2] = 0;
  RebuildFloor(floor);
  EXPECT_EQ(floor->kindData, nullptr);
}

// Everything of a floor's parts that the 3D view and the plan read, to the bit.
std::vector<float> PartsState(const ObjectRecord* floor) {
  std::vector<float> v;
  for (const auto* part = static_cast<const ObjectRecord*>(floor->kindData); part; part = part->next) {
    // The parent is stored as a yes or no, because floor addresses say nothing about shape. Part
    // and point counts set the vector's length, so lists of different sizes cannot compare equal.
    v.insert(v.end(), {float(part->kind), float(part->rows), float(part->pointCount), float(part->closed),
                       float(part->flag), float(part->penColour.red), float(part->fillColour.green), part->width,
                       float(part->penStyle), float(part->fillStyle), float(part->parent == floor)});
    v.insert(v.end(), std::begin(part->box), std::end(part->box));
    v.insert(v.end(), std::begin(part->viewRect), std::end(part->viewRect));
    for (const OutlinePoint* q = part->firstPoint; q; q = q->next) {
      v.insert(v.end(), std::begin(q->position), std::end(q->position));
      v.insert(v.end(), std::begin(q->inHandle), std::end(q->inHandle));
      v.insert(v.end(), std::begin(q->outHandle), std::end(q->outHandle));
      v.insert(v.end(), std::begin(q->rowFactors), std::end(q->rowFactors));
      v.insert(v.end(), {float(q->materials[0]), float(q->materials[1]), float(q->colourA.red), float(q->colourB.red),
                         float(q->valuePairs[0].first), float(q->valuePairs[1].first)});
    }
  }
  return v;
}

// A layout that reshapes a floor (a cabinet's piece) fits its edge faces in place instead of
// freeing and making them again: the faces must be the ones a rebuild makes, to the bit, or the
// floor is rebuilt.
TEST_F(FlatPartsTest, FloorPartsFittedInPlaceAreTheFacesARebuildMakes) {
  // The change is applied after the first rebuild, so the parts are out of date when they are
  // fitted. The settings are passed for the case that alters the design rather than the floor.
  struct Case {
    const char* change;
    void (*apply)(ObjectRecord* floor, DesignSettings* s);
  };
  const Case cases[] = {
      {"two corners moved", [](ObjectRecord* f, DesignSettings*) {
         f->firstPoint->next->next->position[2] += 13.25f;
         f->firstPoint->next->next->next->position[2] += 13.25f;
       }},
      {"thicker", [](ObjectRecord* f, DesignSettings*) { f->kindValues[2] = 9.5f; }},
      {"raised", [](ObjectRecord* f, DesignSettings*) {
         for (OutlinePoint* p = f->firstPoint; p; p = p->next) p->position[1] -= 3.1f;
       }},
      {"an edge curved", [](ObjectRecord* f, DesignSettings*) { f->firstPoint->outHandle[2] = -20; }},
      {"another look", [](ObjectRecord* f, DesignSettings*) { f->firstPoint->next->materials[0] = 77; }},
      {"the design's pen", [](ObjectRecord*, DesignSettings* s) { s->ForegroundColor = {1, 2, 3}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // An uneven view position and zoom give the view rectangles fractional input, where a fit that
    // computed them differently from a rebuild would show.
    SetView(33, 17);
    settings()->planZoom = 0.37f;
    ObjectRecord* floor = Make(ObjectKind::Floor, {{0, -5, 0}, {100, -5, 0}, {100, -5, 60}, {0, -5, 60}}, 1);
    floor->kindValues[2] = 6;
    int32_t i = 0;
    for (OutlinePoint* p = floor->firstPoint; p; p = p->next, ++i)
      SetLook(p, 10 * (i + 1), static_cast<uint16_t>(i + 1), static_cast<int16_t>(20 + i));
    RebuildFloor(floor);
    const std::vector<ObjectRecord*> before = Parts(floor);
    c.apply(floor, settings());
    ASSERT_TRUE(RefitFloorParts(floor));
    // Compares addresses, so freeing the faces and making equal ones would not pass.
    EXPECT_EQ(Parts(floor), before) << "the same faces, fitted";
    // The state must be taken before the next rebuild, which replaces the fitted faces with the
    // ones they are compared to.
    const std::vector<float> fitted = PartsState(floor);
    RebuildFloor(floor);
    EXPECT_EQ(fitted, PartsState(floor));
    // The settings outlive the case, so the changed pen is put back before the next floor is made.
    settings()->ForegroundColor = {0, 0, 0};
  }
}

// Parts that are not the faces a rebuild of the floor of now would make are left to the rebuild.
TEST_F(FlatPartsTest, FloorPartsOfAnotherShapeAreNotFitted) {
  struct Case {
    const char* what;
    void (*apply)(ObjectRecord* floor);
  };
  const Case cases[] = {
      {"a point more", [](ObjectRecord* f) {
         // A fifth point gives the floor five edges, while its parts are still the four faces of
         // the old outline.
         const float in[3] = {}, at[3] = {-20, -5, 30};
         ASSERT_GE(AppendOutlinePoint(CreateOutlinePoint(1, 0, 0, in, at, in, in, f), f), 0);
       }},
      {"no thickness", [](ObjectRecord* f) { f->kindValues[2] = 0; }},
      {"no parts", [](ObjectRecord* f) { FreeGeneratedParts(f); }},
      {"a part of another kind", [](ObjectRecord* f) {
         // The number of parts still matches here, so counting them is not enough to accept them.
         static_cast<ObjectRecord*>(f->kindData)->next->kind = ObjectKind::OpenPolyline;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* floor = Make(ObjectKind::Floor, {{0, -5, 0}, {100, -5, 0}, {100, -5, 60}, {0, -5, 60}}, 1);
    floor->kindValues[2] = 6;
    RebuildFloor(floor);
    c.apply(floor);
    // Taken after the change, so the comparison below covers what the fit itself did and not what
    // the case did.
    const std::vector<float> state = PartsState(floor);
    EXPECT_FALSE(RefitFloorParts(floor));
    EXPECT_EQ(PartsState(floor), state) << "nothing changed";
  }
}

// A moved owner's parts: their boxes moved with the points, as making them again gives them.
TEST_F(FlatPartsTest, ShiftedPartsHaveTheExtentsOfTheirPoints) {
  SetView(28, 41);
  settings()->planZoom = 1.7f;
  ObjectRecord* floor = Make(ObjectKind::Floor, {{0.3f, -5, 0.7f}, {100.1f, -5, 0}, {100, -5, 60.9f}, {0, -5, 60}}, 1);
  floor->kindValues[2] = 6.3f;
  floor->firstPoint->next->outHandle[0] = 11;  // one curved edge among straight ones
  RebuildFloor(floor);
  // The shift uses fractions on all three values, so boxes that are merely moved could differ in
  // rounding from boxes computed anew.
  ShiftGeneratedParts(floor, 12.345f, -3.21f, 0.0917f);
  // The shifted extents are copied out first, because RecomputeObjectExtents below overwrites them
  // in the same parts.
  std::vector<std::vector<float>> shifted;
  for (ObjectRecord* part : Parts(floor)) {
    shifted.push_back(std::vector<float>(std::begin(part->box), std::end(part->box)));
    shifted.back().insert(shifted.back().end(), std::begin(part->viewRect), std::end(part->viewRect));
  }
  size_t k = 0;
  for (ObjectRecord* part : Parts(floor)) {
    RecomputeObjectExtents(part);
    std::vector<float> made(std::begin(part->box), std::end(part->box));
    made.insert(made.end(), std::begin(part->viewRect), std::end(part->viewRect));
    // The comparison is exact. The index is advanced before the message is written, so failing
    // parts are numbered from 1.
    EXPECT_EQ(shifted[k++], made) << "part " << k;
  }
}

TEST_F(FlatPartsTest, CurvedFloorEdgeGivesACurvedFace) {
  ObjectRecord* floor = Make(ObjectKind::Floor, {{0, 0, 0}, {100, 0, 0}, {50, 0, 80}}, 1);
  floor->kindValues[2] = 6;
  floor->firstPoint->outHandle[2] = 30;
  RebuildFloor(floor);
  const std::vector<ObjectRecord*> faces = Parts(floor);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[0]->firstPoint->outHandle[2], 30);
  // Point 2 starts the face's second row. It needs the same handle as point 0, or the two rows
  // would bend differently.
  EXPECT_EQ(PointAtIndex(faces[0], 2)->outHandle[2], 30);
  EXPECT_EQ(faces[1]->firstPoint->outHandle[2], 0);
}

TEST_F(FlatPartsTest, ExcavationGetsOneBandOneUnitHigh) {
  ObjectRecord* dig = Make(ObjectKind::Excavation, {{0, 3, 0}, {50, 3, 0}, {50, 3, 50}, {20, 3, 70}, {0, 3, 50}}, 1);
  // This value switches the band on but does not set its height: with 24 here the second row still
  // lies one unit above the first, at y = 2 over 3. Zero gives no band.
  dig->kindValues[2] = 24;
  dig->penColour = {5, 5, 5};
  dig->fillColour = {6, 6, 6};
  RebuildExcavation(dig);
  const std::vector<ObjectRecord*> parts = Parts(dig);
  ASSERT_EQ(parts.size(), 1u);
  const ObjectRecord* band = parts[0];
  EXPECT_EQ(band->kind, ObjectKind::Excavation);
  EXPECT_EQ(band->subtype, ObjectKind::Excavation);
  EXPECT_EQ(band->facingFlag, 0);
  EXPECT_EQ(band->closed, 1);
  EXPECT_EQ(band->penColour.red, 5);
  EXPECT_EQ(band->fillColour.red, 6);
  const std::vector<XYZ> p = Positions(band);
  ASSERT_EQ(p.size(), 10u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(p[i].y, 3) << i;
    EXPECT_EQ(p[i + 5].y, 2) << i;
    EXPECT_EQ(p[i + 5].x, p[i].x) << i;
  }
  EXPECT_EQ(CountOnFloor(), 1);
  dig->kindValues[2] = 0;
  RebuildExcavation(dig);
  EXPECT_EQ(dig->kindData, nullptr);
}

TEST_F(FlatPartsTest, ImagePanelFaceStandsOnItsFirstTwoPoints) {
  ObjectRecord* panel = Make(ObjectKind::ImagePanel, {{0, -4, 0}, {80, -4, 0}, {80, -4, 40}});
  // The height is taken in plan units without conversion, unlike a floor's thickness: -4 - 50 =
  // -54.
  panel->kindValues[0] = 50;
  SetLook(panel->firstPoint, 20001, 3, 60);
  RebuildImagePanel(panel);
  // Building twice must still leave one face, so the second run has to replace the first one's
  // part.
  RebuildImagePanel(panel);
  const std::vector<ObjectRecord*> parts = Parts(panel);
  ASSERT_EQ(parts.size(), 1u);
  const ObjectRecord* face = parts[0];
  EXPECT_EQ(face->kind, ObjectKind::ImagePanelFace);
  EXPECT_EQ(face->closed, 0);
  const std::vector<XYZ> p = Positions(face);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].x, 0);
  EXPECT_EQ(p[1].x, 80);
  EXPECT_EQ(p[1].z, 0);
  EXPECT_FLOAT_EQ(p[2].y, -54);
  EXPECT_FLOAT_EQ(p[3].y, -54);
  ExpectLook(face, 20001, 3, 60);
}

TEST_F(FlatPartsTest, ImagePanelWithOnePointGetsNoFace) {
  // A single point gives no base edge for the face to stand on, so the height alone must not
  // produce a part.
  ObjectRecord* panel = Make(ObjectKind::ImagePanel, {{0, 0, 0}});
  panel->kindValues[0] = 50;
  RebuildImagePanel(panel);
  EXPECT_EQ(panel->kindData, nullptr);
}

}  // namespace
