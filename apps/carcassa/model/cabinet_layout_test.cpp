// The body layout's rules and pieces as a table of the Part's cases: the corrected record, the
// derived fields and the rectangles of the pieces (in inches, no design), values as float32; the
// same record in designs shown in inches, feet and centimetres at one plan scale gives the same
// plan points; and the operations' preconditions.
#include "apps/carcassa/model/cabinet_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "apps/carcassa/model/cabinet_state.h"
#include "core/records/design.h"
#include "core/testing/design_fixture.h"

namespace {

using F = CabinetFloat;

// The inputs that vary from case to case; a, b, c, g, i, j and k are the dimensions the case names
// call A, B, C, G, I, J and K. Make shows the field each one fills: length, height, depth, toe
// kick, rail, stile and door height.
struct Start {
  int32_t type;
  int16_t subtype;
  int32_t doors;
  bool drawers, backsplash;
  float a, b, c, g, i, j, k;
};

CabinetRecord Make(const Start& s) {
  // The record is value-initialised, so fields not set below, such as the derived heights and
  // elevations, hold no leftovers. The whole-record byte comparisons in later tests depend on that
  // too.
  CabinetRecord r{};
  SetCabinetField(r, CabinetInt::cabinetType, s.type);
  SetApplianceSubtype(r, s.subtype);
  SetCabinetField(r, CabinetInt::doorCount, s.doors);
  SetCabinetField(r, CabinetFlag::hasDrawers, s.drawers);
  SetCabinetField(r, CabinetFlag::hasBacksplash, s.backsplash);
  SetCabinetField(r, F::baseLength, s.a), SetCabinetField(r, F::baseHeight, s.b), SetCabinetField(r, F::baseDepth, s.c);
  // The recess is tied to half the toe kick, so G 4 gives a recess of 2; on a cabinet 24 deep the
  // toe kick then ends at z 12 - 2 = 10.
  SetCabinetField(r, F::toeKick, s.g), SetCabinetField(r, F::toeKickRecess, s.g / 2);
  SetCabinetField(r, F::railHeight, s.i), SetCabinetField(r, F::stileWidth, s.j), SetCabinetField(r, F::doorHeight, s.k);
  // The upper cabinet, countertop and backsplash are the same for each case, and the expected
  // numbers build on them. A base 35 high puts the backsplash at 35 + 1 = 36, and an overhang of 1
  // brings a 24 deep countertop out to z 13.
  SetCabinetField(r, F::topCabinetHeight, 30), SetCabinetField(r, F::topCabinetDepth, 12);
  SetCabinetField(r, F::topCabinetElevation, 18), SetCabinetField(r, F::countertopThickness, 1);
  SetCabinetField(r, F::countertopOverhang, 1), SetCabinetField(r, F::backsplashHeight, 4);
  SetCabinetField(r, F::backsplashThickness, 1);
  return r;
}

using Operation = void (*)(CabinetRecord&, CabinetPieceSink&);

// One field of the corrected record and the value it must hold once the case's operations have
// run.
struct Expect {
  F field;
  float value;
};
// An expected piece, with both x values first and then both z values, unlike the corner order of
// CabinetPiece. The index is -1 for a kind that has a single piece.
struct Rect {
  int32_t kind, index;
  float x1, x2, z1, z2, height, elevation;
};

TEST(CabinetBodyLayoutTest, TheRulesCorrectTheRecordAndPlaceTheBodyPieces) {
  // In the first row, 12 in with 2 doors and three stiles of 3 leaves 3 in, or 1.5 a door. Stiles
  // of 2 leave 6, so each door gets 3 and the length can stay at 12.
  struct Case {
    const char* what;
    Start start;
    // These run in order on one record, so a later operation reads the fields an earlier one has
    // corrected.
    std::vector<Operation> operations;
    std::vector<Expect> record;
    std::vector<Rect> pieces;
  } cases[] = {
      {"a base cabinet with 2 doors narrows its stiles so that each door is 3 wide",
       {4000, 0, 2, false, false, 12, 35, 24, 4, 1, 3, 22}, {LayoutBaseBody},
       {{F::stileWidth, 2}, {F::baseLength, 12}, {F::bodyHeight, 31}, {F::bodyElevation, 4}},
       {{kBaseBodyPiece, -1, -6, 6, -12, 12, 31, 4}}},
      {"a top cabinet with 3 doors is widened to 15", {4001, 0, 3, false, false, 10, 0, 0, 0, 1, 1, 0},
       {LayoutTopCabinetBody}, {{F::baseLength, 15}, {F::topBodyElevation, 0 + 18 + 1}},
       {{kTopCabinetBodyPiece, -1, -7.5f, 7.5f, -0, 12, 30, 19}}},
      {"door and drawers, B 20, G 4, I 4: G becomes 0, I stays", {4000, 0, 1, true, false, 30, 20, 24, 4, 4, 1, 10},
       {LayoutBaseBody}, {{F::toeKick, 0}, {F::toeKickRecess, 0}, {F::railHeight, 4}, {F::baseHeight, 20}}, {}},
      {"door and drawers, B 20, G 4, I 5: G becomes 0, I 4", {4000, 0, 1, true, false, 30, 20, 24, 4, 5, 1, 10},
       {LayoutBaseBody}, {{F::toeKick, 0}, {F::railHeight, 4}}, {}},
      {"a refrigerator with doors, B 60, I 1: I 0, B 71, the body on the floor",
       {4005, 4015, 2, false, false, 36, 60, 28, 0, 1, 1, 0}, {LayoutBaseBody},
       {{F::railHeight, 0}, {F::baseHeight, 71}, {F::bodyHeight, 71}, {F::bodyElevation, 0}, {F::applianceElevation, 0}},
       {{kBaseBodyPiece, -1, -18, 18, -14, 14, 71, 0}}},
      {"a single oven with a door: appliance at 26, B 61", {4006, 4007, 1, false, false, 30, 50, 24, 4, 1, 1, 20},
       {LayoutBaseBody}, {{F::applianceElevation, 26}, {F::baseHeight, 61}, {F::bodyHeight, 57}}, {}},
      {"a double oven without doors: the appliance at least G, B its sum with 51",
       {4006, 4006, 0, false, false, 30, 30, 24, 4, 1, 1, 0}, {LayoutBaseBody},
       {{F::applianceElevation, 4}, {F::baseHeight, 55}}, {}},
      {"no doors keeps I and J as entered", {4003, 0, 0, false, true, 24, 35, 24, 4, 7, 9, 0}, {LayoutBaseBody},
       {{F::railHeight, 7}, {F::stileWidth, 9}}, {}},
      {"a dishwasher base: A at least 32, G within B - 32, B at least 31",
       {4000, 4017, 0, false, false, 20, 34, 24, 4, 0, 0, 0}, {LayoutBaseBody},
       {{F::baseLength, 32}, {F::toeKick, 2}, {F::toeKickRecess, 1}, {F::baseHeight, 34}}, {}},
      {"an island whose depth is at most G: a toe kick 2 deep, centred",
       {4004, 0, 0, false, false, 48, 35, 3, 4, 0, 0, 0}, {LayoutToeKick}, {},
       {{kToeKickPiece, 0, -22, 22, -1, 1, 4, 0}}},
      {"a corner cabinet: two toe kicks, a countertop, two backsplash strips",
       {4003, 0, 0, false, true, 24, 35, 24, 4, 0, 0, 0}, {LayoutToeKick, LayoutCountertop, LayoutBacksplash},
       {{F::backsplashElevation, 36}},
       {{kToeKickPiece, 0, -12, 12, -12, 10, 4, 0},
        {kToeKickPiece, 1, -10, 12, -12, 12, 4, 0},
        {kCountertopPiece, -1, -12, 12, -12, 12, 1, 35},
        {kBacksplashPiece, 0, -12, 12, -12, -11, 4, 36},
        {kBacksplashPiece, 1, 11, 12, -12, 12, 4, 36}}},
      {"an island's countertop overhangs on every side", {4004, 0, 0, false, false, 48, 35, 24, 4, 0, 0, 0},
       {LayoutCountertop}, {}, {{kCountertopPiece, -1, -25, 25, -13, 13, 1, 35}}},
      {"a base countertop overhangs at the front", {4000, 0, 0, false, false, 30, 35, 24, 4, 0, 0, 0},
       {LayoutCountertop}, {}, {{kCountertopPiece, -1, -15, 15, -12, 13, 1, 35}}},
      {"a top cabinet's countertop: none", {4001, 0, 0, false, false, 30, 0, 0, 0, 0, 0, 0}, {LayoutCountertop}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CabinetRecord r = Make(c.start);
    std::vector<CabinetPiece> pieces;
    // Null settings keep the coordinates in inches, so the table can state them directly.
    CabinetPieceSink sink{nullptr, &pieces};
    for (Operation op : c.operations) op(r, sink);
    // Exact comparison works here because the expected values are whole numbers, which float32
    // holds without rounding.
    for (const Expect& e : c.record) EXPECT_EQ(GetCabinetField(r, e.field), e.value) << "field at " << int(e.field);
    // A row without pieces checks the record alone. Its operations may still have laid out a
    // piece, as the body rows do, which the count below would reject.
    if (c.pieces.empty()) continue;
    // The loop indexes both lists with k, so a differing count has to stop here; ASSERT leaves the
    // whole test, and the rows after this one do not run.
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (size_t k = 0; k < pieces.size(); ++k) {
      const CabinetPiece& p = pieces[k];
      const Rect& w = c.pieces[k];
      EXPECT_EQ(p.kind, w.kind);
      EXPECT_EQ(p.index, w.index);
      // The corners go round the rectangle: both at z1 from x1 to x2, then both at z2 from x2 back
      // to x1.
      const float want[4][2] = {{w.x1, w.z1}, {w.x2, w.z1}, {w.x2, w.z2}, {w.x1, w.z2}};
      for (int i = 0; i < 4; ++i) {
        // Comparison by value takes -0 and 0 as equal. This matters for the top cabinet of depth
        // 0, whose back at -C/2 may come out as either.
        EXPECT_EQ(p.points[i][0], want[i][0]) << "piece " << k << " point " << i;
        EXPECT_EQ(p.points[i][1], want[i][1]) << "piece " << k << " point " << i;
      }
      EXPECT_EQ(p.height, w.height) << "piece " << k;
      EXPECT_EQ(p.elevation, w.elevation) << "piece " << k;
    }
  }
}

// Laying out the corrected record again changes nothing.
TEST(CabinetBodyLayoutTest, ASecondLayoutChangesNothing) {
  // Several starts lie far outside the limits, such as a base 5 by 5 by 5 with a toe kick of 9, so
  // that the first pass has real corrections to make and the second has something to disturb.
  const Start starts[] = {{4000, 0, 2, true, true, 12, 20, 24, 4, 5, 3, 22},
                          {4005, 4016, 3, false, false, 10, 10, 10, 1, 3, 4, 0},
                          {4006, 4007, 1, false, false, 20, 30, 24, 4, 1, 1, 20},
                          {4000, 4008, 0, false, true, 5, 5, 5, 9, 0, 0, 0},
                          {4001, 4009, 2, false, false, 4, 0, 0, 0, 9, 9, 0}};
  for (const Start& s : starts) {
    CabinetRecord r = Make(s);
    // The sink has neither settings nor a list, so the operations must do their work on the record
    // with nowhere to put a piece.
    CabinetPieceSink sink;
    // All five operations run whatever the type, including those for pieces the type does not
    // have. A rule applied late in the first round may change a field an earlier operation has
    // already read; the second round shows that the earlier one accepts the new value.
    const auto all = [&] {
      LayoutBaseBody(r, sink), LayoutTopCabinetBody(r, sink), LayoutToeKick(r, sink);
      LayoutCountertop(r, sink), LayoutBacksplash(r, sink);
    };
    all();
    const CabinetRecord once = r;
    all();
    // Comparing raw bytes covers derived fields and unused bytes as well, and tells 0 from -0,
    // which a comparison of floats would not.
    EXPECT_EQ(std::memcmp(once.bytes, r.bytes, kCabinetRecordSize), 0) << s.type << " " << s.subtype;
  }
}

// The same cabinet in a design shown in inches, feet or centimetres, at one plan scale, is laid
// out at the same plan points: the record's inches are converted as inches.
TEST(CabinetBodyLayoutTest, TheUnitShownDoesNotChangeThePlanPoints) {
  // free accepts null, so it does not matter whether an earlier test left a record. The pointer is
  // cleared at once because it would otherwise dangle when EnsureCabinetRecord looks at it.
  std::free(TheCabinetRecord);
  TheCabinetRecord = nullptr;
  ASSERT_NE(EnsureCabinetRecord(), nullptr);
  std::vector<float> first;
  for (int16_t unit : {UnitInches, UnitFeet, UnitCentimetres}) {
    // Each pass has a design of its own, which ends with the pass; after the loop the code runs
    // without this one.
    ScopedActiveDesign design;
    ActiveSettings()->unitKind = unit;
    // The scale is held the same in all passes, so the unit shown is the one setting that differs.
    ActiveSettings()->planScale = 72.0f;
    *TheCabinetRecord = Make({4000, 0, 2, false, false, 30, 35, 24, 4, 1, 1, 22});
    // UpdateCabinetPiece appends to this list. Without the clear, the second pass would find two
    // pieces where one is expected.
    LastCabinetPieces.clear();
    LayoutBaseBody();
    // The piece is recorded before UpdateCabinetPiece looks for an object to move, so it is here
    // although this test has made no cabinet pieces in the design.
    ASSERT_EQ(LastCabinetPieces.size(), 1u);
    std::vector<float> points;
    for (const auto& p : LastCabinetPieces[0].points) points.insert(points.end(), {p[0], p[1]});
    // The inches pass sets the reference and is compared with itself; the feet and centimetres
    // passes are then held against it.
    if (first.empty()) first = points;
    for (size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i], first[i], 1e-4f) << unit;
    EXPECT_NE(points[1], -15.0f) << "converted to plan points";
  }
  // Without a design the limits still apply and nothing is handed on.
  LastCabinetPieces.clear();
  // The record belongs to the process and not to the design, so the one left by the last pass is
  // still there: 2 doors and 30 long, now cut to 1 to fall below the limit.
  SetCabinetField(*TheCabinetRecord, F::baseLength, 1);
  LayoutBaseBody();
  EXPECT_TRUE(LastCabinetPieces.empty());
  EXPECT_GE(GetCabinetField(*TheCabinetRecord, F::baseLength), 2.0f);
}

}  // namespace

namespace {

// The pieces of one kind in the order laid out.
std::vector<CabinetPiece> OfKind(const std::vector<CabinetPiece>& pieces, int32_t kind) {
  // The order is kept, so the position in the result can be checked against the piece's index. The
  // pieces are copies, which lets a check index the returned list directly within one expression.
  std::vector<CabinetPiece> out;
  for (const CabinetPiece& p : pieces)
    if (p.kind == kind) out.push_back(p);
  return out;
}
// Points 0 and 1 are the two corners at z1, so they give the left and right edges. The checks
// below likewise read z1 from points[0][1] and z2 from points[2][1].
float X1(const CabinetPiece& p) { return p.points[0][0]; }
float X2(const CabinetPiece& p) { return p.points[1][0]; }

// Make leaves the trim style alone, so the front tests set it here.
CabinetRecord Styled(Start start, int32_t trim) {
  CabinetRecord r = Make(start);
  SetCabinetField(r, CabinetInt::trimStyle, trim);
  return r;
}

// The fronts and their trim as the Part's cases: columns and gaps, the door-height rule, the
// derived heights and elevations, the island's back fronts, the trim's bars and panels.
TEST(CabinetFrontLayoutTest, FrontsAndTrimAsThePartsCases) {
  const struct Case {
    const char* what;
    Start start;
    int32_t trim;
    // The check sees the record after its correction, together with the pieces. It returns void,
    // as ASSERT requires, and a failed ASSERT leaves just this lambda, so the following cases
    // still run.
    std::function<void(CabinetRecord&, const std::vector<CabinetPiece>&)> check;
  } cases[] = {
      {"two columns 15 wide", {4000, 0, 2, false, false, 36, 34.5f, 24, 4, 1.5f, 2, 20}, kNoTrim,
       [](CabinetRecord&, const std::vector<CabinetPiece>& p) {
         const auto doors = OfKind(p, kLowerDoorPiece);
         ASSERT_EQ(doors.size(), 2u);
         // Three stiles of 2 leave 36 - 6 = 30, or 15 a column. The first column runs from -18 + 2
         // = -16 to -1, the second from 1 to 16, and each door is drawn in by 0.05 at both sides.
         EXPECT_FLOAT_EQ(X1(doors[0]), -15.95f); EXPECT_FLOAT_EQ(X2(doors[0]), -1.05f);
         EXPECT_FLOAT_EQ(X1(doors[1]), 1.05f); EXPECT_FLOAT_EQ(X2(doors[1]), 15.95f);
         // The slab starts on the cabinet's front face at C/2 = 12 and stands 0.5 out from it.
         EXPECT_FLOAT_EQ(doors[0].points[0][1], 12.0f); EXPECT_FLOAT_EQ(doors[0].points[2][1], 12.5f);
         EXPECT_TRUE(OfKind(p, kLowerDoorTrimPiece).empty()) << "No Trim";
       }},
      {"one door", {4000, 0, 1, false, false, 30, 34.5f, 24, 4, 1.5f, 2, 20}, 9999,
       [](CabinetRecord&, const std::vector<CabinetPiece>& p) {
         const auto doors = OfKind(p, kLowerDoorPiece);
         ASSERT_EQ(doors.size(), 1u);
         // One door has a stile on each side: 30 - 4 = 26, so the column runs from -13 to 13
         // before the 0.05 gaps.
         EXPECT_FLOAT_EQ(X1(doors[0]), -12.95f); EXPECT_FLOAT_EQ(X2(doors[0]), 12.95f);
         EXPECT_TRUE(OfKind(p, kLowerDoorTrimPiece).empty()) << "an unknown style: no trim";
       }},
      {"drawers: K 25 becomes 23, the drawer 2.85 high at 30.05",
       {4000, 0, 2, true, false, 36, 34.5f, 24, 4, 1.5f, 2, 25}, kNoTrim,
       [](CabinetRecord& r, const std::vector<CabinetPiece>& p) {
         // With K 25 the drawer opening would run from 4 + 1.5 + 25 + 1.5 = 32 to 34.5 - 1.5 = 33,
         // just 1 high. K 23 lowers its bottom to 30 and leaves 3.
         EXPECT_FLOAT_EQ(GetCabinetField(r, F::doorHeight), 23.0f);
         const auto drawers = OfKind(p, kDrawerPiece);
         ASSERT_EQ(drawers.size(), 2u);
         EXPECT_NEAR(drawers[0].height, 2.85f, 1e-5f);
         // The opening starts at 4 + 1.5 + 23 + 1.5 = 30, and the drawer sits 0.05 above that.
         EXPECT_NEAR(drawers[0].elevation, 30.05f, 1e-5f);
       }},
      {"no drawers: K follows B - G - 2I", {4000, 0, 2, false, false, 36, 34.5f, 24, 4, 1.5f, 2, 9}, kNoTrim,
       [](CabinetRecord& r, const std::vector<CabinetPiece>& p) {
         // Without drawers the door fills the space between the rails, 34.5 - 4 - 3 = 27.5, so the
         // 9 entered is overwritten. The door then starts at 4 + 1.5 = 5.5.
         EXPECT_FLOAT_EQ(GetCabinetField(r, F::doorHeight), 27.5f);
         EXPECT_FLOAT_EQ(GetCabinetField(r, F::doorElevation), 5.5f);
         EXPECT_FLOAT_EQ(OfKind(p, kLowerDoorPiece)[0].height, 27.5f);
       }},
      {"an island with 2 doors and drawers: fronts 0, 1 at the front and 2, 3 at the back",
       {4004, 0, 2, true, false, 48, 35, 24, 4, 1, 1, 22}, kShakerTrim,
       [](CabinetRecord&, const std::vector<CabinetPiece>& p) {
         for (int32_t kind : {kLowerDoorPiece, kDrawerPiece}) {
           const auto fronts = OfKind(p, kind);
           ASSERT_EQ(fronts.size(), 4u);
           // The indexes must run on from front to back without a gap: MoveIndexedPiece uses them
           // to pick the object among those of its kind, and CreatePiece4021 and CreatePiece4022
           // make 2n of them for an island.
           for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(fronts[i].index, i);
           // On the back the slab grows towards smaller z, so z1 = -12 is the cabinet's face and
           // z2 = -12.5 the outer side, the reverse of the order in value at the front.
           EXPECT_FLOAT_EQ(fronts[2].points[0][1], -12.0f); EXPECT_FLOAT_EQ(fronts[2].points[2][1], -12.5f);
         }
         const auto bars = OfKind(p, kLowerDoorTrimPiece);
         // Four fronts with four bars each, the same count that CreateFrontTrim4040 makes objects
         // for.
         ASSERT_EQ(bars.size(), 16u);
         for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(bars[i].index, i);
         // With index 4i + k, bar 8 is the first bar of front 2, which is the first front at the
         // back. It reaches 0.75 from the cabinet's face, 0.25 beyond the door slab.
         EXPECT_FLOAT_EQ(bars[8].points[2][1], -12.75f) << "the back bars stand out of the back face";
       }},
      {"a double oven: upper doors at 78, 11 high", {4006, 4006, 1, false, false, 30, 90, 24, 0, 1, 1, 24}, kNoTrim,
       [](CabinetRecord& r, const std::vector<CabinetPiece>& p) {
         EXPECT_FLOAT_EQ(GetCabinetField(r, F::applianceElevation), 26.0f);
         const auto doors = OfKind(p, kUpperDoorPiece);
         ASSERT_EQ(doors.size(), 1u);
         // The ovens start at 26 and take 51, which ends at 77; a rail of 1 puts the doors at 78.
         // Up to the top rail's underside at 90 - 1 = 89 that leaves a height of 11.
         EXPECT_FLOAT_EQ(doors[0].elevation, 78.0f);
         EXPECT_FLOAT_EQ(doors[0].height, 11.0f);
         EXPECT_FLOAT_EQ(doors[0].points[0][1], 12.0f) << "an oven's upper doors on its front";
       }},
      {"a top cabinet with a microwave: upper doors at 67.55, 15 high",
       {4001, 4009, 2, false, false, 30, 34.5f, 24, 0, 1.5f, 1, 0}, kNoTrim,
       [](CabinetRecord& r, const std::vector<CabinetPiece>& p) {
         // The elevation adds up the base height, countertop and gap: 34.5 + 1.5 + 18 = 54. The
         // 1.5 is set by the loop below, as Make gives a countertop of 1.
         EXPECT_FLOAT_EQ(GetCabinetField(r, F::topBodyElevation), 54.0f);
         const auto doors = OfKind(p, kUpperDoorPiece);
         ASSERT_EQ(doors.size(), 2u);
         EXPECT_NEAR(doors[0].elevation, 67.55f, 1e-5f);
         EXPECT_FLOAT_EQ(doors[0].height, 15.0f);
       }},
      {"a 2-door base with drawers and Shaker trim: 8 door bars and 8 drawer bars, every bar left to right",
       {4000, 0, 2, true, false, 36, 34.5f, 24, 4, 1.5f, 2, 20}, kShakerTrim,
       [](CabinetRecord&, const std::vector<CabinetPiece>& p) {
         for (int32_t kind : {kLowerDoorTrimPiece, kDrawerTrimPiece}) {
           const auto bars = OfKind(p, kind);
           ASSERT_EQ(bars.size(), 8u);
           for (int32_t i = 0; i < 8; ++i) {
             EXPECT_EQ(bars[i].index, i);
             EXPECT_LT(X1(bars[i]), X2(bars[i])) << "bar " << i;
             // A bar starts at the cabinet's face, not at the door's, so its depth of 0.75
             // includes the 0.5 of the slab.
             EXPECT_FLOAT_EQ(bars[i].points[2][1] - bars[i].points[0][1], 0.75f);
           }
           EXPECT_FLOAT_EQ(bars[0].height, 2.0f) << "the top bar";
           EXPECT_FLOAT_EQ(X1(bars[3]), X2(bars[3]) - 2) << "the right bar, 2 wide at the column's edge";
         }
       }},
      {"a raised centre panel 14 wide and 19 high on a column 15 wide and a door 20 high",
       {4000, 0, 2, true, false, 36, 35, 24, 4, 2, 2, 20}, kRaisedCenterTrim,
       [](CabinetRecord& r, const std::vector<CabinetPiece>& p) {
         // The panel's numbers rest on a door of 20, so a rule that changed K must stop the check
         // here. It may stay, since the drawer opening is 35 - 4 - 3 * 2 - 20 = 5 high.
         ASSERT_FLOAT_EQ(GetCabinetField(r, F::doorHeight), 20.0f);
         const auto panels = OfKind(p, kLowerDoorTrimPiece);
         ASSERT_EQ(panels.size(), 2u);
         // The panel keeps 0.5 from each side of the column: 15 - 1 = 14 wide, and 20 - 1 = 19
         // high.
         EXPECT_FLOAT_EQ(X2(panels[0]) - X1(panels[0]), 14.0f);
         EXPECT_FLOAT_EQ(panels[0].height, 19.0f);
         EXPECT_FLOAT_EQ(panels[0].elevation, GetCabinetField(r, F::doorElevation) + 0.5f);
       }},
      {"a top cabinet: upper doors at 55.55, 26.9 high, raised panels at 56, 26 high",
       {4001, 0, 1, false, false, 30, 34.5f, 24, 0, 1.5f, 1, 0}, kRaisedCenterTrim,
       [](CabinetRecord&, const std::vector<CabinetPiece>& p) {
         const auto doors = OfKind(p, kUpperDoorPiece);
         ASSERT_EQ(doors.size(), 1u);
         // The body starts at 54 and the rail takes 1.5, so the opening runs from 55.5 to 82.5.
         // The door keeps 0.05 from both ends, which gives 55.55 and 26.9.
         EXPECT_NEAR(doors[0].elevation, 55.55f, 1e-5f);
         EXPECT_NEAR(doors[0].height, 26.9f, 1e-5f);
         const auto panels = OfKind(p, kUpperDoorTrimPiece);
         ASSERT_EQ(panels.size(), 1u);
         // The panel is measured from the opening and not from the door slab: 55.5 + 0.5 = 56, and
         // 27 - 1 = 26 high.
         EXPECT_FLOAT_EQ(panels[0].elevation, 56.0f);
         EXPECT_FLOAT_EQ(panels[0].height, 26.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CabinetRecord r = Styled(c.start, c.trim);
    if (c.start.type == kTopCabinet) {
      // A countertop of 1.5 replaces Make's 1 so that a base of 34.5 gives the body a round
      // elevation of 54.
      SetCabinetField(r, F::topCabinetElevation, 18), SetCabinetField(r, F::countertopThickness, 1.5f);
    }
    const std::vector<CabinetPiece> pieces = LayoutCabinetPieces(r, nullptr);
    c.check(r, pieces);
  }
}

// The full cabinet whose top-cabinet rule widens the length: one layout lays out every piece 15
// long, and a second changes nothing.
TEST(CabinetFrontLayoutTest, OneLayoutOfAWidenedFullCabinetIsConsistent) {
  // Three doors make the top cabinet's rule widen the length from 12 to 15, while the base body
  // and countertop share that same length.
  CabinetRecord r = Styled({4002, 0, 3, true, true, 12, 35, 24, 4, 1, 0.5f, 22}, kShakerTrim);
  const std::vector<CabinetPiece> pieces = LayoutCabinetPieces(r, nullptr);
  EXPECT_FLOAT_EQ(GetCabinetField(r, F::baseLength), 15.0f);
  // If the rule ran only when the top body was laid out, a base body placed before it would still
  // span -6 to 6. Kinds from both halves of the cabinet are therefore checked.
  for (int32_t kind : {kBaseBodyPiece, kCountertopPiece, kTopCabinetBodyPiece, kToeKickPiece}) {
    const auto of = OfKind(pieces, kind);
    ASSERT_FALSE(of.empty()) << kind;
    EXPECT_FLOAT_EQ(X1(of[0]), -7.5f) << kind;
    EXPECT_FLOAT_EQ(X2(of[0]), 7.5f) << kind;
  }
  // Lower and upper doors share the column layout, so their last doors must end at the same x.
  EXPECT_FLOAT_EQ(X2(OfKind(pieces, kLowerDoorPiece).back()), X2(OfKind(pieces, kUpperDoorPiece).back()));
  const CabinetRecord once = r;
  const std::vector<CabinetPiece> again = LayoutCabinetPieces(r, nullptr);
  EXPECT_EQ(std::memcmp(once.bytes, r.bytes, kCabinetRecordSize), 0);
  ASSERT_EQ(again.size(), pieces.size());
  // A CabinetPiece consists of 4-byte integers and floats, so it has no padding and its bytes can
  // be compared directly.
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(std::memcmp(&again[i], &pieces[i], sizeof pieces[i]), 0) << i;
}

// Every type, its appliance subtypes and the three trim styles, with and without drawers,
// backsplash and doors: a second layout of the corrected record changes nothing, and no piece
// has a negative size.
TEST(CabinetFrontLayoutTest, EveryStyleLaysOutTheSameTwice) {
  const std::pair<int32_t, int16_t> styles[] = {
      {4000, 0},    {4000, 4008}, {4000, 4010}, {4000, 4011}, {4000, 4017}, {4001, 0},    {4001, 4009},
      {4002, 0},    {4003, 0},    {4004, 0},    {4004, 4012}, {4005, 4015}, {4005, 4016}, {4006, 4006},
      {4006, 4007}};
  // Fifteen styles, three trims, four door counts and the extras on or off make 360 cabinets; the
  // trace names the style, trim and door count, since the loops otherwise hide which one failed.
  for (const auto& [type, subtype] : styles)
    for (int32_t trim : {kShakerTrim, kRaisedCenterTrim, kNoTrim})
      for (int32_t doors : {0, 1, 2, 5})
        for (bool extras : {false, true}) {
          SCOPED_TRACE(testing::Message() << type << "/" << subtype << " trim " << trim << " doors " << doors);
          CabinetRecord r = Styled({type, subtype, doors, extras, extras, 30, 35, 24, 4, 1, 1, 22}, trim);
          // Bytes the layout does not own go through it as they came.
          r.bytes[69] = 0x5A, r.bytes[103] = 0xA5;
          // The values run from 188 to 191, one for each byte, so they fit a byte and a swap among
          // the four would show as well as an overwrite.
          for (size_t i = 140; i < 144; ++i) r.bytes[i] = static_cast<BYTE>(0x30 + i);
          LayoutCabinetPieces(r, nullptr);
          EXPECT_EQ(r.bytes[69], 0x5A);
          EXPECT_EQ(r.bytes[103], 0xA5);
          for (size_t i = 140; i < 144; ++i) EXPECT_EQ(r.bytes[i], static_cast<BYTE>(0x30 + i)) << i;
          // The snapshot is taken after the first layout, because that one may correct the record;
          // from then on nothing may change.
          const CabinetRecord once = r;
          const std::vector<CabinetPiece> pieces = LayoutCabinetPieces(r, nullptr);
          EXPECT_EQ(std::memcmp(once.bytes, r.bytes, kCabinetRecordSize), 0);
          for (const CabinetPiece& p : pieces) EXPECT_GE(p.height, 0.0f) << p.kind;
        }
}

}  // namespace

namespace {

// Whole cabinets against the exact list of their pieces in the order laid out.
TEST(CabinetFrontLayoutTest, WholeCabinetsGiveTheirExactPieces) {
  struct Case {
    const char* what;
    Start start;
    int32_t trim;
    // The order counts as well as the content: the doors come after the toe kick and before the
    // countertop. In the first row the body is 34.5 - 4 = 30.5 high, and its toe kick stops at 12
    // - 2 = 10.
    std::vector<Rect> pieces;
  } cases[] = {
      {"a base cabinet of two doors: body, toe kick, the doors filling the height, countertop",
       {4000, 0, 2, false, false, 36, 34.5f, 24, 4, 1.5f, 2, 20}, kNoTrim,
       {{kBaseBodyPiece, -1, -18, 18, -12, 12, 30.5f, 4},
        {kToeKickPiece, 0, -18, 18, -12, 10, 4, 0},
        {kLowerDoorPiece, 0, -15.95f, -1.05f, 12, 12.5f, 27.5f, 5.5f},
        {kLowerDoorPiece, 1, 1.05f, 15.95f, 12, 12.5f, 27.5f, 5.5f},
        {kCountertopPiece, -1, -18, 18, -12, 13, 1, 34.5f}}},
      {"a top cabinet of one door with a raised panel", {4001, 0, 1, false, false, 30, 34.5f, 24, 0, 1.5f, 1, 0},
       kRaisedCenterTrim,
       {{kTopCabinetBodyPiece, -1, -15, 15, -12, 0, 30, 54},
        {kUpperDoorPiece, 0, -13.95f, 13.95f, 0, 0.5f, 26.9f, 55.55f},
        {kUpperDoorTrimPiece, 0, -13.5f, 13.5f, 0, 0.75f, 26, 56}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CabinetRecord r = Styled(c.start, c.trim);
    // As in the front cases, the top cabinet row needs a countertop of 1.5 for its body to start
    // at 34.5 + 1.5 + 18 = 54.
    if (c.start.type == kTopCabinet) {
      SetCabinetField(r, F::topCabinetElevation, 18);
      SetCabinetField(r, F::countertopThickness, 1.5f);
    }
    const std::vector<CabinetPiece> pieces = LayoutCabinetPieces(r, nullptr);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (size_t k = 0; k < pieces.size(); ++k) {
      const CabinetPiece& p = pieces[k];
      const Rect& w = c.pieces[k];
      EXPECT_EQ(p.kind, w.kind) << k;
      EXPECT_EQ(p.index, w.index) << k;
      const float want[4][2] = {{w.x1, w.z1}, {w.x2, w.z1}, {w.x2, w.z2}, {w.x1, w.z2}};
      for (int i = 0; i < 4; ++i) {
        // Values such as 15.95 have no exact float form, and the gaps are added in steps, so a
        // small tolerance replaces the exact comparison of the body test.
        EXPECT_NEAR(p.points[i][0], want[i][0], 1e-5f) << "piece " << k << " point " << i;
        EXPECT_NEAR(p.points[i][1], want[i][1], 1e-5f) << "piece " << k << " point " << i;
      }
      EXPECT_NEAR(p.height, w.height, 1e-5f) << "piece " << k;
      EXPECT_NEAR(p.elevation, w.elevation, 1e-5f) << "piece " << k;
    }
  }
}

}  // namespace
