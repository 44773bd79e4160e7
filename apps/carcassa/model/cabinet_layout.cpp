/*
 * Computes the pieces of a cabinet from its record: body, toe kick, countertop, backsplash, doors,
 * drawers and trim, centred on the origin with the front towards positive z. The layout functions
 * first correct the record's dimensions in place, then emit rectangles whose height and elevation
 * are read back from the record, so those fields must be set before a piece is emitted. Because a
 * later part can change a dimension an earlier part used, LayoutCabinetPieces runs the whole
 * sequence twice, first for the rules and then for the pieces. The overloads without arguments lay
 * out one part of the process's record and pass its pieces on to update the design.
 */
#include "apps/carcassa/model/cabinet_layout.h"

#include <algorithm>
#include <functional>

#include "apps/carcassa/model/cabinet_state.h"
#include "core/records/design.h"
#include "core/text/units.h"

std::vector<CabinetPiece> LastCabinetPieces;

// A negative count becomes 0, which the layouts treat as a cabinet without doors.
int32_t CabinetDoorCount(const CabinetRecord& record) {
  return std::clamp(GetCabinetField(record, CabinetInt::doorCount), 0, kCabinetDoorLimit);
}

namespace {

using F = CabinetFloat;

float Get(const CabinetRecord& r, F f) { return GetCabinetField(r, f); }
void Set(CabinetRecord& r, F f, float v) { SetCabinetField(r, f, v); }
// x >= m: below m, x becomes m.
void AtLeast(CabinetRecord& r, F f, float m) {
  if (Get(r, f) < m) Set(r, f, m);
}
void NotNegative(CabinetRecord& r, F f) { AtLeast(r, f, 0.0f); }
int32_t Doors(const CabinetRecord& r) { return CabinetDoorCount(r); }
int32_t Type(const CabinetRecord& r) { return GetCabinetField(r, CabinetInt::cabinetType); }
bool Drawers(const CabinetRecord& r) { return GetCabinetField(r, CabinetFlag::hasDrawers); }
// G limited, and the toe kick's recess with it.
void SetToeKick(CabinetRecord& r, float g) {
  // Keeps the recess at half the toe kick: 4 gives 2.
  Set(r, F::toeKick, g);
  Set(r, F::toeKickRecess, g / 2.0f);
}

// The height and elevation the record gives a piece of the kind.
void HeightAndElevation(const CabinetRecord& r, int32_t kind, float* height, float* elevation) {
  // Reads the record as it stands at the moment of the call. Fields such as doorHeight and
  // drawerElevation are shared by all pieces of a kind, so a layout writes them just before it
  // emits the piece.
  switch (kind) {
    case kBaseBodyPiece: *height = Get(r, F::bodyHeight), *elevation = Get(r, F::bodyElevation); break;
    case kCountertopPiece: *height = Get(r, F::countertopThickness), *elevation = Get(r, F::baseHeight); break;
    case kBacksplashPiece: *height = Get(r, F::backsplashHeight), *elevation = Get(r, F::backsplashElevation); break;
    case kToeKickPiece: *height = Get(r, F::toeKick), *elevation = 0.0f; break;
    case kTopCabinetBodyPiece:
      *height = Get(r, F::topCabinetHeight), *elevation = Get(r, F::topBodyElevation);
      break;
    case kLowerDoorPiece: *height = Get(r, F::doorHeight), *elevation = Get(r, F::doorElevation); break;
    case kDrawerPiece: *height = Get(r, F::drawerHeight), *elevation = Get(r, F::drawerElevation); break;
    case kUpperDoorPiece: *height = Get(r, F::upperDoorHeight), *elevation = Get(r, F::upperDoorElevation); break;
    case kLowerDoorTrimPiece:
      *height = Get(r, F::doorTrimHeight), *elevation = Get(r, F::doorTrimElevation);
      break;
    case kDrawerTrimPiece: *height = Get(r, F::drawerTrimHeight), *elevation = Get(r, F::drawerTrimElevation); break;
    case kUpperDoorTrimPiece:
      *height = Get(r, F::upperDoorTrimHeight), *elevation = Get(r, F::upperDoorTrimElevation);
      break;
    default: *height = *elevation = 0.0f; break;
  }
}

// Inches to plan points at the design's plan scale, whatever unit the design shows.
float ToPlan(float inches, const DesignSettings* s) {
  // Without settings there is no scale to apply, and the inches pass through unchanged.
  return s ? DesignToPlanPoints(ConvertInchesToDesignUnits(inches, s), s, 0) : inches;
}

// Takes the footprint in inches and emits its corners in the order (x1,z1), (x2,z1), (x2,z2),
// (x1,z2). The corners become plan points, while height and elevation keep the record's values.
// With no piece list in the sink nothing is stored, which is how the rules pass works.
void Piece(const CabinetRecord& r, CabinetPieceSink& sink, int32_t kind, int32_t index, float x1, float x2, float z1,
           float z2) {
  CabinetPiece p{};
  p.kind = kind;
  p.index = index;
  const float x[4] = {x1, x2, x2, x1}, z[4] = {z1, z1, z2, z2};
  for (int i = 0; i < 4; ++i) p.points[i][0] = ToPlan(x[i], sink.settings), p.points[i][1] = ToPlan(z[i], sink.settings);
  HeightAndElevation(r, kind, &p.height, &p.elevation);
  if (sink.pieces) sink.pieces->push_back(p);
}

bool IsBaseLike(int32_t type) { return type == kBaseCabinet || type == kFullCabinet || type == kIslandCabinet; }

// Column i of the n the stiles divide the length into: where it begins and its width.
float ColumnWidth(const CabinetRecord& r) {
  // Needs at least one door, since it divides by the count. The n columns have n + 1 stiles around
  // them: a length of 36 with 2 doors and stiles of 1.5 gives (36 - 4.5) / 2 = 15.75.
  const int32_t n = Doors(r);
  return (Get(r, F::baseLength) - (n + 1) * Get(r, F::stileWidth)) / n;
}
// With the same numbers column 0 starts at -18 + 1.5 = -16.5 and column 1 at -18 + 15.75 + 3 =
// 0.75. Column 1 then ends at 16.5, one stile short of the right side.
float ColumnStart(const CabinetRecord& r, int32_t i) {
  return -Get(r, F::baseLength) / 2 + i * ColumnWidth(r) + (i + 1) * Get(r, F::stileWidth);
}

// The door-height rule of the lower doors and drawers.
void DoorHeightRule(CabinetRecord& r) {
  const float b = Get(r, F::baseHeight), g = Get(r, F::toeKick), i = Get(r, F::railHeight);
  // With drawers, a door that leaves under 4 is set to leave 3 beside the three rails. For height
  // 34, toe kick 4 and rails of 1.5, a door of 24 leaves 1.5 and becomes 22.5; running the rule
  // again gives 22.5 once more. The minimum of 5 comes last and so wins.
  if (Drawers(r) && b - g - 3 * i - Get(r, F::doorHeight) < 4) Set(r, F::doorHeight, b - g - 3 * i - 3);
  if (Get(r, F::doorHeight) < 5) Set(r, F::doorHeight, 5);
}

// The front face (z of the face, and the side outward): the front, the island's back, or the
// top cabinet's face.
struct Face {
  float z, outward;
};
Face FrontFace(const CabinetRecord& r) { return {Get(r, F::baseDepth) / 2, 1.0f}; }
Face BackFace(const CabinetRecord& r) { return {-Get(r, F::baseDepth) / 2, -1.0f}; }
// The upper face is measured from the back, where the top cabinet hangs: a base depth of 24 and a
// top depth of 12 put it at z = 0. An oven cabinet is one body, so its upper doors share the front
// face.
Face UpperFace(const CabinetRecord& r) {
  if (Type(r) == kOvenCabinet) return FrontFace(r);
  return {-Get(r, F::baseDepth) / 2 + Get(r, F::topCabinetDepth), 1.0f};
}

// Leaves a gap of 0.05 at both sides of the column and makes the front half an inch thick, away
// from the cabinet on either face.
void Front(const CabinetRecord& r, CabinetPieceSink& sink, int32_t kind, int32_t index, int32_t column, Face face) {
  const float x = ColumnStart(r, column), w = ColumnWidth(r);
  Piece(r, sink, kind, index, x + 0.05f, x + w - 0.05f, face.z, face.z + face.outward * 0.5f);
}

// One member of the trim family: the kind, its two record fields, and per column the elevations
// of the front's base and top, the side bars' height and the raised panel's elevation and height.
struct TrimRows {
  float base, top, side, raisedElevation, raisedHeight;
};
// Emits four bars per column for the shaker style, or one panel for the raised centre; other
// styles get no trim. The rows callback is called anew for every column, after the door rule when
// that is asked for, so it sees the corrected door height.
void TrimColumns(CabinetRecord& r, CabinetPieceSink& sink, int32_t kind, F heightField, F elevationField, Face face,
                 int32_t indexBase, const std::function<TrimRows()>& rows, bool doorRule) {
  const int32_t style = GetCabinetField(r, CabinetInt::trimStyle);
  if (style != kShakerTrim && style != kRaisedCenterTrim) return;
  const int32_t n = Doors(r);
  const float z1 = face.z, z2 = face.z + face.outward * 0.75f;
  // Height and elevation go through the record because Piece reads them there. After the loop the
  // two fields hold the values of the last bar placed.
  const auto place = [&](int32_t index, float x1, float x2, float height, float elevation) {
    Set(r, heightField, height);
    Set(r, elevationField, elevation);
    Piece(r, sink, kind, index, x1, x2, z1, z2);
  };
  for (int32_t i = 0; i < n; ++i) {
    if (doorRule) DoorHeightRule(r);
    const float x = ColumnStart(r, i), w = ColumnWidth(r);
    const TrimRows t = rows();
    if (style == kShakerTrim) {
      // Four indices per column, and indexBase counts columns: an island's back face with 2 doors
      // starts at 4 * 2 = 8, right after the front's 0 to 7. The raised panels use one index per
      // column, so there the back starts at 2.
      const int32_t first = 4 * indexBase + 4 * i;
      place(first + 0, x + 2, x + w - 2, 2, t.top);
      place(first + 1, x + 2, x + w - 2, 2, t.base);
      place(first + 2, x, x + 2, t.side, t.base);
      place(first + 3, x + w - 2, x + w, t.side, t.base);  // the same point order as every other bar
    } else {
      place(indexBase + i, x + 0.5f, x + w - 0.5f, t.raisedHeight, t.raisedElevation);
    }
  }
}

// The named operations' preconditions: the process's record and the active design.
template <typename Layout>
void OnTheCabinet(Layout layout) {
  // A design without settings stops here, before the record is touched. With no design at all the
  // layout still runs, so that its limits reach the record.
  CabinetRecord* r = TheCabinetRecord;
  if (!r) return;
  if (ActiveDesign && !ActiveDesign->settings) return;
  std::vector<CabinetPiece> pieces;
  CabinetPieceSink sink{ActiveDesign ? ActiveDesign->settings : nullptr, &pieces};
  layout(*r, sink);
  if (!ActiveDesign) return;  // the limits applied; no design to move pieces in
  UpdateCabinetPieces(pieces);
}

}  // namespace

// Fits the body's dimensions to doors, drawers and appliance, then emits one box. The order of the
// numbered steps matters: the toe kick, rails and stiles give way first, and the length and height
// grow afterwards where that was not enough. The lambdas reread the record, so each step sees what
// the steps before it changed.
void LayoutBaseBody(CabinetRecord& r, CabinetPieceSink& sink) {
  const auto A = [&] { return Get(r, F::baseLength); };
  const auto B = [&] { return Get(r, F::baseHeight); };
  const auto G = [&] { return Get(r, F::toeKick); };
  const auto I = [&] { return Get(r, F::railHeight); };
  const auto J = [&] { return Get(r, F::stileWidth); };
  const auto K = [&] { return Get(r, F::doorHeight); };
  const int32_t n = Doors(r);
  // 1
  AtLeast(r, F::baseLength, 2), AtLeast(r, F::baseDepth, 2), AtLeast(r, F::baseHeight, 2);
  // 2, 3
  if (n >= 1) {
    const float rails = Drawers(r) ? 3.0f : 2.0f, room = Drawers(r) ? 8.0f : 5.0f;
    // The toe kick yields before the rails do. With drawers, height 34 and rails of 1.5 the front
    // needs 3 * 1.5 + 8 = 12.5, so a toe kick of 24 drops to 21.5. At height 11 it drops to 0 and
    // the next line thins the rails to (11 - 8) / 3 = 1.
    if (rails * I() + room > B() - G()) SetToeKick(r, std::max(0.0f, B() - (rails * I() + room)));
    if (B() - G() < rails * I() + room) Set(r, F::railHeight, (B() - G() - room) / rails);
    // Stiles shrink to leave 3 per door: length 12 with 3 doors gives (12 - 9) / 4 = 0.75. The
    // result can be negative; step 4 brings it to 0 and step 7 then widens the cabinet.
    if ((n + 1) * J() + 3.0f * n > A()) Set(r, F::stileWidth, (A() - 3.0f * n) / (n + 1));
  } else if (B() - 2 < G()) {
    SetToeKick(r, B() - 2);
  }
  // 4
  NotNegative(r, F::toeKick), NotNegative(r, F::railHeight), NotNegative(r, F::stileWidth);
  // 5
  // The subtypes with a rule for G set the recess to G / 2 after it; the others leave it.
  const auto limitToeKick = [&](float under) {
    // Limits the toe kick by the height as it is now, before the case raises that height. A
    // dishwasher at height 34 with a toe kick of 4 gets 34 - 32 = 2, and a recess of 1.
    if (B() - under < G()) Set(r, F::toeKick, std::max(0.0f, B() - under));
    Set(r, F::toeKickRecess, G() / 2.0f);
  };
  switch (GetApplianceSubtype(r)) {
    case kRangeOvenCombo:
      AtLeast(r, F::baseLength, 29), limitToeKick(26), AtLeast(r, F::baseDepth, 24), AtLeast(r, F::baseHeight, 26);
      break;
    case kBaseRange: AtLeast(r, F::baseLength, 29), AtLeast(r, F::baseDepth, 24); break;
    case kBaseOven:
      limitToeKick(26), AtLeast(r, F::baseHeight, 26), AtLeast(r, F::baseLength, 29), AtLeast(r, F::baseDepth, 12);
      break;
    case kIslandRange: AtLeast(r, F::baseLength, 29), AtLeast(r, F::baseDepth, 24), AtLeast(r, F::baseHeight, 5); break;
    case kBaseDishwasher:
      AtLeast(r, F::baseLength, 32), limitToeKick(32), AtLeast(r, F::baseDepth, 12), AtLeast(r, F::baseHeight, 31);
      break;
    default: break;
  }
  // 6
  if (Type(r) == kRefrigeratorCabinet) AtLeast(r, F::baseLength, 36);
  if (Type(r) == kOvenCabinet) AtLeast(r, F::baseLength, 29);
  // 7
  if (n >= 1) {
    // Takes effect once the stiles can shrink no further: 4 doors on a length of 10 have stiles of
    // 0 by now, and the length becomes 12.
    if (3.0f * n > A() - (n + 1) * J()) Set(r, F::baseLength, (n + 1) * J() + 3.0f * n);
    if (Drawers(r)) {
      if (G() + 3 > B() - 3 - 3 * I()) Set(r, F::baseHeight, 3 * I() + 6 + G());
    } else if (G() + 3 > B() - 2 * I()) {
      Set(r, F::baseHeight, 2 * I() + 3 + G());
    }
  }
  // 8
  if (Type(r) == kRefrigeratorCabinet) {
    if (n >= 1) {
      // The doors of this type start above 66, so 71 plus two rails leaves them 5. At height 74
      // rails of 2 need 75 and shrink to 1.5, which gives a door of 74 - 66 - 3 = 5.
      if (2 * I() + 71 > B()) Set(r, F::railHeight, std::max(0.0f, (B() - 71) / 2));
      AtLeast(r, F::baseHeight, 71);
    } else {
      AtLeast(r, F::baseHeight, 67);
    }
    Set(r, F::bodyHeight, B()), Set(r, F::bodyElevation, 0), Set(r, F::applianceElevation, 0);
  } else {
    if (Type(r) == kOvenCabinet) {
      const bool single = GetApplianceSubtype(r) == kSingleOven;
      // The opening's height for the subtype. LayoutUpperDoors uses the same 28 and 51, so the two
      // places must change together.
      const float oven = single ? 28.0f : 51.0f;
      if (n >= 1) {
        if (single) AtLeast(r, F::baseHeight, 40);
        Set(r, F::applianceElevation, G() + K() + 2 * I());
        // Stacks lower door, oven and an upper door of at least 5 between its rails. Toe kick 4,
        // door 20 and rails of 1.5 put the oven at 27; a double oven then needs 3 + 5 + 27 + 51 =
        // 86, and a lower cabinet is raised to that.
        const float sum = 2 * I() + 5 + Get(r, F::applianceElevation) + oven;
        if (sum > B()) Set(r, F::baseHeight, sum);
      } else {
        if (single) AtLeast(r, F::baseHeight, 30);
        AtLeast(r, F::applianceElevation, G());
        const float sum = Get(r, F::applianceElevation) + oven;
        if (sum > B()) Set(r, F::baseHeight, sum);
      }
    }
    // Comes after every rule that can raise the height in this branch, since the body is what
    // remains above the toe kick.
    Set(r, F::bodyHeight, B() - G()), Set(r, F::bodyElevation, G());
  }
  // 9, 10
  AtLeast(r, F::baseLength, 2), AtLeast(r, F::baseDepth, 2), AtLeast(r, F::baseHeight, 2);
  const float a = A(), c = Get(r, F::baseDepth);
  Piece(r, sink, kBaseBodyPiece, -1, -a / 2, a / 2, -c / 2, c / 2);
}

// Applies the limits of the hanging cabinet and emits its box from the back wall forward. It
// shares length, rails and stiles with the base, so in a full cabinet a change made here affects
// the lower parts too.
void LayoutTopCabinetBody(CabinetRecord& r, CabinetPieceSink& sink) {
  const auto A = [&] { return Get(r, F::baseLength); };
  const auto E = [&] { return Get(r, F::topCabinetHeight); };
  const auto I = [&] { return Get(r, F::railHeight); };
  const auto J = [&] { return Get(r, F::stileWidth); };
  const int32_t n = Doors(r);
  if (n >= 1) {
    if (5.0f * n > A()) Set(r, F::baseLength, 5.0f * n);
  } else {
    AtLeast(r, F::baseLength, 5);
  }
  AtLeast(r, F::topCabinetHeight, 5), AtLeast(r, F::topCabinetDepth, 5);
  if (n >= 1) {
    // Keeps 5 for the door between the rails: height 8 with rails of 2 needs 9, so the rails
    // become 1.5.
    if (2 * I() + 5 > E()) Set(r, F::railHeight, (E() - 5) / 2);
    if ((n + 1) * J() + 3.0f * n > A()) Set(r, F::stileWidth, (A() - 3.0f * n) / (n + 1));
  }
  NotNegative(r, F::toeKick), NotNegative(r, F::railHeight), NotNegative(r, F::stileWidth);
  if (GetApplianceSubtype(r) == kTopMicrowave) {
    AtLeast(r, F::baseLength, 23), AtLeast(r, F::topCabinetDepth, 7);
    if (n >= 1) {
      AtLeast(r, F::topCabinetHeight, 17);
      // The microwave takes 12 at the bottom, and 17 leaves a door of 5 above it. At height 20
      // rails of 2 need 21 and shrink to 1.5; LayoutUpperDoors then gets 20 - 12 - 3 = 5.
      if (2 * I() + 17 > E()) Set(r, F::railHeight, (E() - 17) / 2);
    } else {
      AtLeast(r, F::topCabinetHeight, 13);
    }
  }
  // Base height 34, gap 18 and countertop 1.5 give 53.5. LayoutUpperDoors reads this for a
  // microwave cabinet, so the body has to be laid out first.
  Set(r, F::topBodyElevation,
      Get(r, F::baseHeight) + Get(r, F::topCabinetElevation) + Get(r, F::countertopThickness));
  const float a = A(), c = Get(r, F::baseDepth), f = Get(r, F::topCabinetDepth);
  Piece(r, sink, kTopCabinetBodyPiece, -1, -a / 2, a / 2, -c / 2, -c / 2 + f);
}

// The overhang applies to the open sides: the front for cabinets against a wall, all four for an
// island, none for a corner cabinet. A depth of 24 with an overhang of 1 runs from -12 to 13.
void LayoutCountertop(CabinetRecord& r, CabinetPieceSink& sink) {
  const float a = Get(r, F::baseLength), c = Get(r, F::baseDepth), o = Get(r, F::countertopOverhang);
  switch (Type(r)) {
    case kBaseCabinet:
    case kFullCabinet: Piece(r, sink, kCountertopPiece, -1, -a / 2, a / 2, -c / 2, c / 2 + o); break;
    case kIslandCabinet: Piece(r, sink, kCountertopPiece, -1, -(a / 2 + o), a / 2 + o, -c / 2 - o, c / 2 + o); break;
    case kCornerCabinet: Piece(r, sink, kCountertopPiece, -1, -a / 2, a / 2, -c / 2, c / 2); break;
    default: break;
  }
}

void LayoutToeKick(CabinetRecord& r, CabinetPieceSink& sink) {
  const auto A = [&] { return Get(r, F::baseLength); };
  const auto C = [&] { return Get(r, F::baseDepth); };
  const auto R = [&] { return Get(r, F::toeKickRecess); };
  // The recess is taken off the front: depth 24 and recess 2 give -12 to 10. When the depth does
  // not exceed the recess, the piece collapses onto the back edge instead of turning inside out.
  const auto front = [&] { return C() > R() ? C() / 2 - R() : -C() / 2; };
  const auto base = [&] { Piece(r, sink, kToeKickPiece, 0, -A() / 2, A() / 2, -C() / 2, front()); };
  switch (Type(r)) {
    case kBaseCabinet:
    case kFullCabinet:
      if (GetApplianceSubtype(r) == kRangeOvenCombo) {
        AtLeast(r, F::baseLength, 29);
        if (Get(r, F::baseHeight) - Get(r, F::toeKick) < 26) Set(r, F::baseHeight, Get(r, F::toeKick) + 26);
        AtLeast(r, F::baseDepth, 24);
      }
      base();
      break;
    case kCornerCabinet:
      base();
      Piece(r, sink, kToeKickPiece, 1, A() > R() ? -(A() / 2 - R()) : A() / 2, A() / 2, -C() / 2, C() / 2);
      break;
    case kIslandCabinet: {
      // An island is recessed on all four sides. A direction too short for two recesses falls back
      // to a strip 2 wide around the middle.
      const bool across = 2 * R() <= A(), deep = 2 * R() < C();
      Piece(r, sink, kToeKickPiece, 0, across ? -(A() / 2 - R()) : -1.0f, across ? A() / 2 - R() : 1.0f,
            deep ? -(C() / 2 - R()) : -1.0f, deep ? C() / 2 - R() : 1.0f);
      break;
    }
    case kOvenCabinet:
      AtLeast(r, F::baseLength, 29);
      base();
      // Without doors the appliance elevation is the user's own, kept at or above the toe kick.
      // With doors it follows from toe kick, door and two rails, the same sum as in
      // LayoutBaseBody.
      if (Doors(r) == 0) {
        AtLeast(r, F::applianceElevation, Get(r, F::toeKick));
        NotNegative(r, F::toeKick);
      } else {
        NotNegative(r, F::toeKick);
        Set(r, F::applianceElevation,
            Get(r, F::toeKick) + Get(r, F::doorHeight) + 2 * Get(r, F::railHeight));
      }
      break;
    default: break;
  }
}

void LayoutBacksplash(CabinetRecord& r, CabinetPieceSink& sink) {
  // The splash stands on the countertop: 34 + 1.5 = 35.5. This is set before the pieces because
  // they take their elevation from it.
  Set(r, F::backsplashElevation, Get(r, F::baseHeight) + Get(r, F::countertopThickness));
  const float a = Get(r, F::baseLength), c = Get(r, F::baseDepth), t = Get(r, F::backsplashThickness);
  Piece(r, sink, kBacksplashPiece, 0, -a / 2, a / 2, -c / 2, -c / 2 + t);
  if (Type(r) == kCornerCabinet) Piece(r, sink, kBacksplashPiece, 1, a / 2 - t, a / 2, -c / 2, c / 2);
}

// Sets the height and elevation of the lower doors by cabinet type, emits one per column and ends
// with their trim, which reads both fields. Types without lower doors emit none.
void LayoutLowerDoors(CabinetRecord& r, CabinetPieceSink& sink) {
  const int32_t n = Doors(r), type = Type(r);
  const auto B = [&] { return Get(r, F::baseHeight); };
  const auto G = [&] { return Get(r, F::toeKick); };
  const auto I = [&] { return Get(r, F::railHeight); };
  const auto K = [&] { return Get(r, F::doorHeight); };
  const auto column = [&](int32_t i, int32_t index, Face face) {
    if (IsBaseLike(type)) {
      DoorHeightRule(r);
      Set(r, F::doorElevation, G() + I());
      // Without drawers the door fills the space between the two rails, replacing what the rule
      // gave: 34 - 4 - 3 = 27.
      if (!Drawers(r)) Set(r, F::doorHeight, B() - G() - 2 * I());
    } else if (type == kRefrigeratorCabinet) {
      Set(r, F::doorElevation, 66 + I());
      Set(r, F::doorHeight, B() - 66 - 2 * I());
    } else if (type == kOvenCabinet) {
      AtLeast(r, F::doorHeight, 5);
      Set(r, F::doorElevation, G() + I());
      const float sum = Get(r, F::doorElevation) + K() + I();
      // A door raised to its minimum of 5 may reach into the oven, so the oven moves up. The body
      // height was worked out before this, and catches up when the sequence is run again.
      if (sum > Get(r, F::applianceElevation)) Set(r, F::applianceElevation, sum);
    } else {
      return;
    }
    Front(r, sink, kLowerDoorPiece, index, i, face);
  };
  for (int32_t i = 0; i < n; ++i) column(i, i, FrontFace(r));
  // The back doors take the indices n to 2n - 1, so they never share one with the front.
  if (type == kIslandCabinet)
    for (int32_t j = 0; j < n; ++j) column(j, n + j, BackFace(r));
  LayoutLowerDoorTrim(r, sink);
}

void LayoutDrawers(CabinetRecord& r, CabinetPieceSink& sink) {
  const int32_t n = Doors(r), type = Type(r);
  if (IsBaseLike(type)) {
    const auto column = [&](int32_t i, int32_t index, Face face) {
      DoorHeightRule(r);
      const float b = Get(r, F::baseHeight), g = Get(r, F::toeKick), rail = Get(r, F::railHeight);
      const float k = Get(r, F::doorHeight);
      // The drawer gets what door and three rails leave, less a little clearance. Height 34, toe
      // kick 4, rails of 1.5 and a door of 20 give a drawer of 5.35 at 27.05; it ends at 32.4, 0.1
      // under the top rail.
      Set(r, F::drawerHeight, b - g - 3 * rail - k - 0.15f);
      Set(r, F::drawerElevation, g + 2 * rail + k + 0.05f);
      Front(r, sink, kDrawerPiece, index, i, face);
    };
    for (int32_t i = 0; i < n; ++i) column(i, i, FrontFace(r));
    if (type == kIslandCabinet)
      for (int32_t j = 0; j < n; ++j) column(j, n + j, BackFace(r));
  }
  LayoutDrawerTrim(r, sink);
}

// Places the upper doors over the oven, over the microwave or across the whole top cabinet, then
// adds their trim.
void LayoutUpperDoors(CabinetRecord& r, CabinetPieceSink& sink) {
  const int32_t n = Doors(r);
  const float b = Get(r, F::baseHeight), i_ = Get(r, F::railHeight), e = Get(r, F::topCabinetHeight);
  for (int32_t i = 0; i < n; ++i) {
    if (Type(r) == kOvenCabinet) {
      const int16_t subtype = GetApplianceSubtype(r);
      if (subtype == kDoubleOven || subtype == kSingleOven) {
        const float oven = subtype == kDoubleOven ? 51.0f : 28.0f, appliance = Get(r, F::applianceElevation);
        Set(r, F::upperDoorElevation, appliance + oven + i_);
        // The door fills what is left above the oven between two rails: at height 86 with the oven
        // at 27, a double oven and rails of 1.5 leave 86 - 81 = 5.
        Set(r, F::upperDoorHeight, b - (appliance + oven + 2 * i_));
      }
      AtLeast(r, F::upperDoorHeight, 5);
    } else if (GetApplianceSubtype(r) == kTopMicrowave) {
      Set(r, F::upperDoorElevation, Get(r, F::topBodyElevation) + 12.05f + i_);
      Set(r, F::upperDoorHeight, e - 12 - 2 * i_);
    } else {
      // With base 34, gap 18, rail 1.5 and countertop 1.5 the door starts at 55.05. A top cabinet
      // of 30 gives it a height of 26.9, so 0.05 stays free at both ends.
      Set(r, F::upperDoorElevation,
          b + Get(r, F::topCabinetElevation) + i_ + Get(r, F::countertopThickness) + 0.05f);
      Set(r, F::upperDoorHeight, e - 2 * i_ - 0.1f);
    }
    Front(r, sink, kUpperDoorPiece, i, i, UpperFace(r));
  }
  LayoutUpperDoorTrim(r, sink);
}

// Relies on the door fields that LayoutLowerDoors has set, and works out the bars around them.
void LayoutLowerDoorTrim(CabinetRecord& r, CabinetPieceSink& sink) {
  const int32_t type = Type(r);
  const bool base = IsBaseLike(type);
  if (!base && type != kRefrigeratorCabinet && type != kOvenCabinet) return;
  const auto rows = [&] {
    const float b = Get(r, F::baseHeight), g = Get(r, F::toeKick), rail = Get(r, F::railHeight);
    const float k = Get(r, F::doorHeight), elevation = Get(r, F::doorElevation);
    TrimRows t{};
    if (base) {
      t.base = g + rail - 0.05f;
      // The bars are 2 high and reach 0.05 past the door at both ends. With toe kick 4, rail 1.5
      // and door 20 the door ends at 25.5; the top bar starts at 23.55 and ends at 25.55. The side
      // bars, 0.1 longer than the door, cover the same span.
      t.top = Drawers(r) ? g + rail + k - 1.95f : b - rail - 1.95f;
    } else if (type == kRefrigeratorCabinet) {
      t.base = 66 + rail - 0.05f;
      t.top = b - rail - 1.95f;
    } else {
      t.base = elevation - 0.05f;
      t.top = g + k + rail - 1.95f;
    }
    t.side = k + 0.1f;
    // The raised panel stays half an inch inside the door at top and bottom, as TrimColumns does
    // at the sides.
    t.raisedElevation = elevation + 0.5f;
    t.raisedHeight = k - 1;
    return t;
  };
  const int32_t n = Doors(r);
  TrimColumns(r, sink, kLowerDoorTrimPiece, F::doorTrimHeight, F::doorTrimElevation, FrontFace(r), 0, rows, base);
  if (type == kIslandCabinet)
    TrimColumns(r, sink, kLowerDoorTrimPiece, F::doorTrimHeight, F::doorTrimElevation, BackFace(r), n, rows, true);
}

void LayoutDrawerTrim(CabinetRecord& r, CabinetPieceSink& sink) {
  const int32_t type = Type(r);
  if (!IsBaseLike(type)) return;
  // Follows the drawer's own fields, so LayoutDrawers must have set them; the door rule is not
  // needed here.
  const auto rows = [&] {
    const float elevation = Get(r, F::drawerElevation), height = Get(r, F::drawerHeight);
    return TrimRows{elevation - 0.05f, elevation + height - 1.95f, height + 0.1f, elevation + 0.5f, height - 1};
  };
  const int32_t n = Doors(r);
  TrimColumns(r, sink, kDrawerTrimPiece, F::drawerTrimHeight, F::drawerTrimElevation, FrontFace(r), 0, rows, false);
  if (type == kIslandCabinet)
    TrimColumns(r, sink, kDrawerTrimPiece, F::drawerTrimHeight, F::drawerTrimElevation, BackFace(r), n, rows, false);
}

void LayoutUpperDoorTrim(CabinetRecord& r, CabinetPieceSink& sink) {
  const auto rows = [&] {
    const float elevation = Get(r, F::upperDoorElevation), height = Get(r, F::upperDoorHeight);
    TrimRows t{elevation - 0.05f, elevation + height - 1.95f, height + 0.1f, 0, 0};
    if (Type(r) == kOvenCabinet || GetApplianceSubtype(r) == kTopMicrowave) {
      t.raisedElevation = elevation + 0.5f;
      t.raisedHeight = height - 1;
    } else {
      const float rail = Get(r, F::railHeight);
      // Built from the cabinet's fields, not the door's: 34 + 18 + 1.5 + 1.5 + 0.5 = 55.5, with a
      // height of 30 - 3 - 1 = 26.
      t.raisedElevation = Get(r, F::baseHeight) + Get(r, F::topCabinetElevation) + Get(r, F::countertopThickness) +
                          rail + 0.5f;
      t.raisedHeight = Get(r, F::topCabinetHeight) - 2 * rail - 1;
    }
    return t;
  };
  TrimColumns(r, sink, kUpperDoorTrimPiece, F::upperDoorTrimHeight, F::upperDoorTrimElevation, UpperFace(r), 0, rows,
              false);
}

// Corrects the caller's record in place and returns the pieces that match it. The order of parts
// within a type is also the order of the pieces in the result.
std::vector<CabinetPiece> LayoutCabinetPieces(CabinetRecord& r, const DesignSettings* settings) {
  const auto run = [&r](CabinetPieceSink& sink) {
    const bool drawers = Drawers(r), backsplash = GetCabinetField(r, CabinetFlag::hasBacksplash);
    switch (Type(r)) {
      case kBaseCabinet: {
        LayoutBaseBody(r, sink), LayoutToeKick(r, sink);
        const int16_t subtype = GetApplianceSubtype(r);
        // These three subtypes get neither doors nor drawers; the other base cabinets do.
        if (subtype != kRangeOvenCombo && subtype != kBaseOven && subtype != kBaseDishwasher) {
          if (drawers) LayoutDrawers(r, sink);
          LayoutLowerDoors(r, sink);
        }
        LayoutCountertop(r, sink);
        if (backsplash) LayoutBacksplash(r, sink);
        break;
      }
      case kTopCabinet: LayoutTopCabinetBody(r, sink), LayoutUpperDoors(r, sink); break;
      case kFullCabinet:
        LayoutBaseBody(r, sink), LayoutToeKick(r, sink), LayoutLowerDoors(r, sink);
        if (drawers) LayoutDrawers(r, sink);
        LayoutCountertop(r, sink), LayoutTopCabinetBody(r, sink), LayoutUpperDoors(r, sink);
        if (backsplash) LayoutBacksplash(r, sink);
        break;
      case kCornerCabinet:
        LayoutBaseBody(r, sink), LayoutToeKick(r, sink), LayoutCountertop(r, sink);
        if (backsplash) LayoutBacksplash(r, sink);
        break;
      case kIslandCabinet:
        LayoutBaseBody(r, sink), LayoutToeKick(r, sink);
        if (drawers) LayoutDrawers(r, sink);
        LayoutLowerDoors(r, sink), LayoutCountertop(r, sink);
        break;
      case kRefrigeratorCabinet: LayoutBaseBody(r, sink), LayoutLowerDoors(r, sink); break;
      case kOvenCabinet:
        LayoutBaseBody(r, sink), LayoutToeKick(r, sink), LayoutLowerDoors(r, sink), LayoutUpperDoors(r, sink);
        break;
      default: break;
    }
  };
  // The rules first, over the whole cabinet; then the pieces of the corrected record.
  CabinetPieceSink rules{settings, nullptr};
  // Four doors on a full cabinet 18 long show the need: the base accepts 18, but
  // LayoutTopCabinetBody later asks for 5 per door and sets 20. With a single pass the lower
  // pieces would stay 18 wide under a top of 20.
  run(rules);
  std::vector<CabinetPiece> pieces;
  CabinetPieceSink sink{settings, &pieces};
  run(sink);
  return pieces;
}

// These overloads make a single pass over one part, so a limit that changes a shared dimension
// does not reach the other parts' pieces until those are laid out as well.
void LayoutBaseBody() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutBaseBody(r, s); }); }
void LayoutTopCabinetBody() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutTopCabinetBody(r, s); }); }
void LayoutCountertop() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutCountertop(r, s); }); }
void LayoutToeKick() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutToeKick(r, s); }); }
void LayoutBacksplash() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutBacksplash(r, s); }); }

// The door and drawer layouts end with their trim, so these three update the trim pieces along
// with the fronts.
void LayoutLowerDoors() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutLowerDoors(r, s); }); }
void LayoutDrawers() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutDrawers(r, s); }); }
void LayoutUpperDoors() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutUpperDoors(r, s); }); }
void LayoutLowerDoorTrim() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutLowerDoorTrim(r, s); }); }
void LayoutDrawerTrim() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutDrawerTrim(r, s); }); }
void LayoutUpperDoorTrim() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutUpperDoorTrim(r, s); }); }

