// The cabinet's pieces as the record makes them: the pieces of each type in creation order, laid
// out where the layout puts them with their heights, elevations and materials; a second build and
// rebuild giving the same objects; the cabinet kept on its body's floor; the height of the view.
#include "apps/carcassa/model/cabinet_pieces.h"

#include <gtest/gtest.h>

#include <vector>

#include "apps/carcassa/model/cabinet_state.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"
#include "core/text/units.h"

namespace {

using F = CabinetFloat;

// The choices a test makes on top of the type's defaults; `Record` writes them over what
// `FillCabinetDefaults` put in the record.
struct Style {
  int32_t type;
  int16_t subtype;
  int32_t doors, trim;
  bool drawers, backsplash;
};

// The pieces are made from process-wide state: the cabinet record, the appearance table and the
// received-cabinet globals. Each test therefore starts from reset values and hands the record back
// as it found it. The design itself is not set up here; each test opens its own
// `ScopedActiveDesign`.
class CabinetPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPieceAppearanceTable();
    // A copy by value, taken before any test overwrites the record. The call also has to come
    // first because `Record` and `TearDown` write through `TheCabinetRecord` without a null check.
    saved_ = *EnsureCabinetRecord();
    // No cabinet kept from a run of the program before: its id could name a piece here.
    ReceivedCabinet = {};
    CabinetReceived = false;
  }
  void TearDown() override {
    *TheCabinetRecord = saved_;
    // Materials applied by one test would otherwise colour the pieces built by whatever runs next
    // in the same process.
    ResetPieceAppearanceTable();
  }
  // A cabinet of the style with the English defaults of its type.
  static void Record(const Style& s) {
    CabinetRecord& r = *TheCabinetRecord;
    // Cleared first so that no field of the previous case survives; the table-driven test calls
    // this many times on the one record.
    r = CabinetRecord{};
    FillCabinetDefaults(r, s.type, s.subtype, false);
    // The explicit fields come after the defaults, so the style wins wherever both set the same
    // field.
    SetCabinetField(r, CabinetInt::cabinetType, s.type);
    SetApplianceSubtype(r, s.subtype);
    SetCabinetField(r, CabinetInt::doorCount, s.doors);
    SetCabinetField(r, CabinetInt::trimStyle, s.trim);
    SetCabinetField(r, CabinetFlag::hasDrawers, s.drawers);
    SetCabinetField(r, CabinetFlag::hasBacksplash, s.backsplash);
  }
  // The subtypes of the pieces on the floor, in list order.
  static std::vector<int32_t> Kinds(const LayerRecord* floor) {
    // Walks only the floor's own list, not children of the objects. The order matters to the
    // callers: they compare whole vectors, so a piece made too early fails just like a missing
    // one.
    std::vector<int32_t> kinds;
    for (const ObjectRecord* o = floor->firstObject; o; o = o->next) kinds.push_back(o->subtype);
    return kinds;
  }
  static std::vector<int32_t> Repeat(std::vector<int32_t> head, int32_t kind, int n) {
    head.insert(head.end(), n, kind);
    return head;
  }
  CabinetRecord saved_{};
};

TEST_F(CabinetPiecesTest, EachTypeMakesItsPiecesInOrder) {
  ScopedActiveDesign design;
  const int32_t body = kBaseBodyPiece, top = kCountertopPiece, kick = kToeKickPiece, splash = kBacksplashPiece;
  const int32_t door = kLowerDoorPiece, doorTrim = kLowerDoorTrimPiece, drawer = kDrawerPiece,
                drawerTrim = kDrawerTrimPiece, upper = kTopCabinetBodyPiece, upperDoor = kUpperDoorPiece,
                upperTrim = kUpperDoorTrimPiece;
  // Expands (kind, count) runs into a flat list: {{body, 1}, {door, 2}} becomes body, door, door.
  const auto seq = [](std::initializer_list<std::pair<int32_t, int>> runs) {
    std::vector<int32_t> v;
    for (const auto& [kind, n] : runs) v.insert(v.end(), n, kind);
    return v;
  };
  struct Case {
    const char* what;
    Style style;
    std::vector<int32_t> kinds;
  };
  // The counts follow from doors and trim. Shaker puts four trim pieces on each front and a raised
  // centre one, so two doors and two drawers give 8 + 8 or 2 + 2 trims; the first case adds up to
  // 1+1+1+2+8+2+8+1 = 24. The island doubles its fronts: 3 doors give 6 doors and 6 drawers.
  const Case cases[] = {
      {"base, 2 doors, drawers, backsplash, Shaker (24 pieces)", {4000, 0, 2, kShakerTrim, true, true},
       seq({{body, 1}, {top, 1}, {kick, 1}, {door, 2}, {doorTrim, 8}, {drawer, 2}, {drawerTrim, 8}, {splash, 1}})},
      {"the same with raised centres", {4000, 0, 2, kRaisedCenterTrim, true, true},
       seq({{body, 1}, {top, 1}, {kick, 1}, {door, 2}, {doorTrim, 2}, {drawer, 2}, {drawerTrim, 2}, {splash, 1}})},
      {"the same without trim", {4000, 0, 2, kNoTrim, true, true},
       seq({{body, 1}, {top, 1}, {kick, 1}, {door, 2}, {drawer, 2}, {splash, 1}})},
      {"a base oven has no fronts", {4000, kBaseOven, 2, kShakerTrim, true, false}, seq({{body, 1}, {top, 1}, {kick, 1}})},
      {"top, 2 doors, Shaker", {4001, 0, 2, kShakerTrim, false, false}, seq({{upper, 1}, {upperDoor, 2}, {upperTrim, 8}})},
      {"full, 1 door, drawers, raised", {4002, 0, 1, kRaisedCenterTrim, true, true},
       seq({{body, 1}, {upper, 1}, {top, 1}, {kick, 1}, {door, 1}, {doorTrim, 1}, {upperDoor, 1}, {upperTrim, 1},
            {drawer, 1}, {drawerTrim, 1}, {splash, 1}})},
      {"corner: two toe kicks, two backsplashes, no fronts", {4003, 0, 3, kShakerTrim, true, true},
       seq({{body, 1}, {top, 1}, {kick, 2}, {splash, 2}})},
      {"island, 3 doors, drawers, no trim, no backsplash whatever the flag", {4004, 0, 3, kNoTrim, true, true},
       seq({{body, 1}, {top, 1}, {kick, 1}, {door, 6}, {drawer, 6}})},
      {"refrigerator", {4005, kStackedRefrigerator, 2, kRaisedCenterTrim, true, true},
       seq({{body, 1}, {door, 2}, {doorTrim, 2}})},
      {"oven", {4006, kDoubleOven, 1, kNoTrim, true, true}, seq({{body, 1}, {kick, 1}, {door, 1}, {upperDoor, 1}})},
  };
  // All cases share one design, so each build starts with the pieces of the case before still on
  // the floor. The exact list comparison thus also proves that the build freed them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record(c.style);
    BuildCabinetPieces();
    RebuildCabinetPieces();
    EXPECT_EQ(Kinds(ActiveDesign->workingFloor), c.kinds);
    // Every piece stands where the layout put it, at its height and elevation.
    std::vector<int32_t> met(5000, 0);
    for (const CabinetPiece& p : LastCabinetPieces) {
      // Counts the pieces of this kind passed so far. For index 1 the first match compares 0 and
      // moves on, the second compares 1 and is taken. A negative index takes the first piece of
      // the kind, without counting.
      int32_t n = 0;
      const ObjectRecord* found = nullptr;
      for (const ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o && !found; o = o->next)
        if (o->subtype == p.kind && (p.index < 0 || n++ == p.index)) found = o;
      // An assertion rather than an expectation, because `found` is dereferenced below.
      ASSERT_NE(found, nullptr) << p.kind << "/" << p.index;
      EXPECT_EQ(found->kind, ObjectKind::Floor);
      EXPECT_EQ(found->planCategories, 2);
      EXPECT_FLOAT_EQ(found->kindValues[2], p.height);
      EXPECT_FLOAT_EQ(found->elevation, p.elevation);
      const OutlinePoint* q = found->firstPoint;
      for (int i = 0; i < 4 && q; ++i, q = q->next) {
        // A layout point is an (x, z) pair, so its second number is compared with `position[2]`,
        // not `position[1]`.
        EXPECT_FLOAT_EQ(q->position[0], p.points[i][0]);
        EXPECT_FLOAT_EQ(q->position[2], p.points[i][1]);
      }
      // These are the table's start values, which hold because `SetUp` reset it and no case
      // applies a material.
      EXPECT_EQ(found->material2, p.kind == top || p.kind == splash ? 2050 : 2200);
    }
    EXPECT_TRUE(CabinetBuilt);
  }
}

// Building and laying out the same record again leaves the same pieces in the same places and
// the same order.
TEST_F(CabinetPiecesTest, ABuildAndRebuildAgainLeaveTheSamePieces) {
  ScopedActiveDesign design;
  Record({4002, 0, 2, kShakerTrim, true, true});
  BuildCabinetPieces();
  RebuildCabinetPieces();
  // One row for each piece: subtype, thickness, elevation, then x and z of its outline points, so
  // a four-point piece gives 3 + 8 = 11 numbers. Values are compared rather than addresses, since
  // a build frees the objects and makes new ones.
  const auto snapshot = [] {
    std::vector<std::vector<float>> s;
    for (const ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
      std::vector<float> v{static_cast<float>(o->subtype), o->kindValues[2], o->elevation};
      for (const OutlinePoint* p = o->firstPoint; p; p = p->next) v.push_back(p->position[0]), v.push_back(p->position[2]);
      s.push_back(v);
    }
    return s;
  };
  const auto once = snapshot();
  // Laying out alone must not shift pieces already in place. The rows are compared exactly, so
  // even a small drift between runs would show.
  RebuildCabinetPieces();
  EXPECT_EQ(snapshot(), once);
  BuildCabinetPieces();
  RebuildCabinetPieces();
  EXPECT_EQ(snapshot(), once);
}

// The cabinet stays on the floor of its body when the user works on another floor.
TEST_F(CabinetPiecesTest, ThePiecesKeepToTheBodysFloor) {
  ScopedActiveDesign design;
  LayerRecord* body = ActiveDesign->workingFloor;
  LayerRecord* other = CreateLayer("Second Floor", 1, 1, nullptr);
  ASSERT_NE(other, nullptr);
  AppendLayer(other);
  Record({4000, 0, 1, kNoTrim, false, false});
  BuildCabinetPieces();
  // Switched only after the build, so the body already lies on the first floor and decides where
  // later pieces go.
  ActiveDesign->workingFloor = other;
  SetCabinetField(*TheCabinetRecord, F::baseLength, 48);
  // The body, countertop and toe kick survive this call. They are what the door's floor is found
  // from; with no piece left, the working floor, now `other`, would be used instead.
  RemoveDoorAndDrawerPieces();
  BuildDoorAndDrawerPieces();
  RebuildCabinetPieces();
  EXPECT_EQ(other->firstObject, nullptr);
  EXPECT_EQ(Kinds(body), (std::vector<int32_t>{kBaseBodyPiece, kCountertopPiece, kToeKickPiece, kLowerDoorPiece}));
  EXPECT_EQ(ActiveDesign->workingFloor, other) << "the user's floor is left as it was";
}

TEST_F(CabinetPiecesTest, MaterialsAreAppliedCollectedAndKept) {
  ScopedActiveDesign design;
  Record({4000, 0, 1, kShakerTrim, false, true});
  BuildCabinetPieces();
  const RGB16 red{0xFFFF, 0, 0};
  ApplyCabinetPieceMaterials(kCountertopPiece, 2077, red);
  for (const ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    if (o->subtype == kCountertopPiece) {
      EXPECT_EQ(o->material2, 2077);
      EXPECT_EQ(o->material3, 2077);
      // The outline points carry their own material, so setting it on the object alone would not
      // be enough.
      EXPECT_EQ(o->firstPoint->materials[0], 2077);
      EXPECT_EQ(o->colour2.red, 0xFFFF);
    }
  // A cabinet read back: the table collected from its pieces, then the pieces made again.
  ResetPieceAppearanceTable();
  // The table was just reset to 2050 and this call passes material 0, so the 2077 expected below
  // can only have come from the countertop piece itself.
  ApplyCabinetPieceMaterials(kCollectPieceAppearance, 0, red);
  EXPECT_EQ(PieceAppearanceOf(kCountertopPiece)->material, 2077);
  // Frees the coloured pieces, so the new countertop can get 2077 only from the table.
  BuildCabinetPieces();
  for (const ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    EXPECT_EQ(o->material2, o->subtype == kCountertopPiece ? 2077 : o->subtype == kBacksplashPiece ? 2050 : 2200);
  // 4028 is a request to the apply function, not a piece kind, so it has no entry.
  EXPECT_EQ(PieceAppearanceOf(4028), nullptr);
}

TEST_F(CabinetPiecesTest, TheCabinetsHeightAndAnEmptyType) {
  ScopedActiveDesign design;
  Record({4000, 0, 1, kNoTrim, false, false});
  SetCabinetField(*TheCabinetRecord, F::baseHeight, 35);
  SetCabinetField(*TheCabinetRecord, F::countertopThickness, 1);
  ComputeCabinetHeight();
  // Base height plus countertop: 35 + 1 = 36, converted with the active settings so that the check
  // holds whatever the plan scale is.
  EXPECT_FLOAT_EQ(CabinetViewHeight, DesignToPlanPoints(36, ActiveSettings(), 0));
  BuildCabinetPieces();
  // Makes sure there is something to free; otherwise the empty floor below would prove nothing.
  ASSERT_NE(ActiveDesign->workingFloor->firstObject, nullptr);
  // Cleared by hand, as the build above has set it and the program never clears it.
  CabinetBuilt = false;
  SetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType, 0);
  BuildCabinetPieces();
  EXPECT_EQ(ActiveDesign->workingFloor->firstObject, nullptr) << "every object freed, none made";
  EXPECT_FALSE(CabinetBuilt) << "the flag keeps its value";
}

}  // namespace

namespace {

// "Include Backsplash" and "Include Drawers" switched on a base cabinet without trim: the pieces
// come and go as the record says; a top cabinet takes no backsplash.
TEST_F(CabinetPiecesTest, TheBacksplashAndDrawerSwitches) {
  ScopedActiveDesign design;
  const int32_t body = kBaseBodyPiece, top = kCountertopPiece, kick = kToeKickPiece, splash = kBacksplashPiece,
                door = kLowerDoorPiece, drawer = kDrawerPiece;
  Record({4000, 0, 2, kNoTrim, false, false});
  BuildCabinetPieces();
  LayerRecord* floor = ActiveDesign->workingFloor;
  using List = std::vector<int32_t>;
  EXPECT_EQ(Kinds(floor), (List{body, top, kick, door, door}));
  bool on = false;
  // The switch remakes the pieces itself, so the list is checked with no build call in between.
  // Two doors bring two drawers.
  ASSERT_TRUE(ToggleDrawersForCabinet(&on));
  EXPECT_TRUE(on);
  EXPECT_EQ(Kinds(floor), (List{body, top, kick, door, door, drawer, drawer}));
  ASSERT_TRUE(ToggleBacksplashForCabinet(&on));
  EXPECT_TRUE(on);
  EXPECT_EQ(Kinds(floor), (List{body, top, kick, door, door, drawer, drawer, splash}));
  // The backsplash is on at this point, which makes this the case where its place after the fronts
  // is tested with the drawers gone.
  ASSERT_TRUE(ToggleDrawersForCabinet(&on));
  EXPECT_FALSE(on);
  EXPECT_EQ(Kinds(floor), (List{body, top, kick, door, door, splash})) << "the backsplash made again after the fronts";
  ASSERT_TRUE(ToggleBacksplashForCabinet(&on));
  EXPECT_FALSE(on);
  EXPECT_EQ(Kinds(floor), (List{body, top, kick, door, door}));

  // The build frees the base cabinet's pieces, and `floor` stays valid because the design and its
  // working floor are unchanged.
  Record({4001, 0, 2, kNoTrim, false, false});
  BuildCabinetPieces();
  const List upper = Kinds(floor);
  // The return value says only that a record exists; whether the option is on comes back through
  // `on`. Here the call succeeds and the option stays off.
  ASSERT_TRUE(ToggleBacksplashForCabinet(&on));
  EXPECT_FALSE(on) << "a top cabinet has no backsplash";
  EXPECT_EQ(Kinds(floor), upper);
}

}  // namespace
