/*
 * Turns a cabinet's record into flat rectangles, each with a height and an elevation. The body and
 * toe kick layouts first correct the record's own fields, writing the new values back, and then
 * hand their pieces to a sink. The forms without arguments run the same layouts on the process's
 * record and pass the pieces on to LastCabinetPieces. All of them share that record, so a length
 * or height raised by one is what the next reads. LayoutBaseBody belongs before the backsplash and
 * the upper body, whose elevations start from baseHeight.
 */
#include "apps/carcassa/cabinet/cabinet_layout.h"

#include <algorithm>

#include "apps/carcassa/cabinet/cabinet_state.h"
#include "core/design.h"
#include "core/units.h"

// Grows with each layout run on an active design and is not emptied by the layouts, so a caller
// who wants the pieces of one build clears it first.
std::vector<CabinetPiece> LastCabinetPieces;

namespace {

using F = CabinetFloat;

float Get(const CabinetRecord& r, F f) { return GetCabinetField(r, f); }
void Set(CabinetRecord& r, F f, float v) { SetCabinetField(r, f, v); }
// x >= m: below m, x becomes m.
void AtLeast(CabinetRecord& r, F f, float m) {
  if (Get(r, f) < m) Set(r, f, m);
}
void NotNegative(CabinetRecord& r, F f) { AtLeast(r, f, 0.0f); }
int32_t Doors(const CabinetRecord& r) { return GetCabinetField(r, CabinetInt::doorCount); }
int32_t Type(const CabinetRecord& r) { return GetCabinetField(r, CabinetInt::cabinetType); }
bool Drawers(const CabinetRecord& r) { return GetCabinetField(r, CabinetFlag::hasDrawers); }
// G limited, and the toe kick's recess with it.
void SetToeKick(CabinetRecord& r, float g) {
  Set(r, F::toeKick, g);
  Set(r, F::toeKickRecess, g / 2.0f);
}

// The height and elevation the record gives a piece of the kind.
void HeightAndElevation(const CabinetRecord& r, int32_t kind, float* height, float* elevation) {
  // Reads the record at the moment a piece is made, so a layout must store its derived fields
  // (bodyHeight, topBodyElevation, backsplashElevation) before it calls Piece. These values stay
  // in the record's inches; only the corners become plan points.
  switch (kind) {
    case kBaseBodyPiece: *height = Get(r, F::bodyHeight), *elevation = Get(r, F::bodyElevation); break;
    case kCountertopPiece: *height = Get(r, F::countertopThickness), *elevation = Get(r, F::baseHeight); break;
    case kBacksplashPiece: *height = Get(r, F::backsplashHeight), *elevation = Get(r, F::backsplashElevation); break;
    case kToeKickPiece: *height = Get(r, F::toeKick), *elevation = 0.0f; break;
    case kTopCabinetBodyPiece:
      *height = Get(r, F::topCabinetHeight), *elevation = Get(r, F::topBodyElevation);
      break;
    default: *height = *elevation = 0.0f; break;
  }
}

// Inches to plan points at the design's plan scale, whatever unit the design shows.
float ToPlan(float inches, const DesignSettings* s) {
  return s ? DesignToPlanPoints(ConvertInchesToDesignUnits(inches, s), s, 0) : inches;
}

// The corners go round the rectangle from (x1, z1) by way of (x2, z1). Index -1 marks a kind with
// a single piece; kinds that can have more count from 0. With no list in the sink, a layout still
// applies its limits to the record.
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

// The named operations' preconditions: the process's record and the active design.
template <typename Layout>
void OnTheCabinet(Layout layout) {
  CabinetRecord* r = TheCabinetRecord;
  if (!r) return;
  // A design without settings has no plan scale, so the record is left untouched too. With no
  // design at all the limits still apply and the pieces, left in inches, are dropped below.
  if (ActiveDesign && !ActiveDesign->settings) return;
  std::vector<CabinetPiece> pieces;
  CabinetPieceSink sink{ActiveDesign ? ActiveDesign->settings : nullptr, &pieces};
  layout(*r, sink);
  if (!ActiveDesign) return;  // the limits applied; no design to move pieces in
  for (const CabinetPiece& p : pieces) UpdateCabinetPiece(p);
}

}  // namespace

void LayoutBaseBody(CabinetRecord& r, CabinetPieceSink& sink) {
  // These read the record anew at each use because the steps below rewrite the fields; copies
  // taken here would make later steps judge by outdated sizes.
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
    if (rails * I() + room > B() - G()) SetToeKick(r, std::max(0.0f, B() - (rails * I() + room)));
    if (B() - G() < rails * I() + room) Set(r, F::railHeight, (B() - G() - room) / rails);
    // n doors stand between n + 1 stiles and keep 3 inches each: A 12, J 3 and two doors need 15,
    // so J becomes (12 - 6) / 3 = 2. A very narrow cabinet gives a negative width here, which step
    // 4 turns into 0.
    if ((n + 1) * J() + 3.0f * n > A()) Set(r, F::stileWidth, (A() - 3.0f * n) / (n + 1));
  } else if (B() - 2 < G()) {
    SetToeKick(r, B() - 2);
  }
  // 4
  NotNegative(r, F::toeKick), NotNegative(r, F::railHeight), NotNegative(r, F::stileWidth);
  // 5
  // The subtypes with a rule for G set the recess to G / 2 after it; the others leave it.
  const auto limitToeKick = [&](float under) {
    // With B 30, G 6 and 26 to keep free, G becomes 4 and the recess 2. The recess is set even
    // when G already fits.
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
    // Parts that could shrink have done so by now, so the cabinet itself grows. Two doors in a
    // length of 4 had their stiles cut to 0, and the length becomes 6.
    if (3.0f * n > A() - (n + 1) * J()) Set(r, F::baseLength, (n + 1) * J() + 3.0f * n);
    if (Drawers(r)) {
      // A drawer cabinet 5 high has lost its toe kick and rails in the steps above; 0 + 3 exceeds
      // 5 - 3, so it is raised to 6.
      if (G() + 3 > B() - 3 - 3 * I()) Set(r, F::baseHeight, 3 * I() + 6 + G());
    } else if (G() + 3 > B() - 2 * I()) {
      Set(r, F::baseHeight, 2 * I() + 3 + G());
    }
  }
  // 8
  if (Type(r) == kRefrigeratorCabinet) {
    if (n >= 1) {
      // Step 4 is already past, so the max keeps the rail from going negative when B is under 71.
      // At B 75 and I 3 the rail becomes 2.
      if (2 * I() + 71 > B()) Set(r, F::railHeight, std::max(0.0f, (B() - 71) / 2));
      AtLeast(r, F::baseHeight, 71);
    } else {
      AtLeast(r, F::baseHeight, 67);
    }
    // A refrigerator's body stands on the floor at full height, and LayoutToeKick makes no piece
    // for this type.
    Set(r, F::bodyHeight, B()), Set(r, F::bodyElevation, 0), Set(r, F::applianceElevation, 0);
  } else {
    if (Type(r) == kOvenCabinet) {
      const bool single = GetApplianceSubtype(r) == kSingleOven;
      const float oven = single ? 28.0f : 51.0f;
      if (n >= 1) {
        if (single) AtLeast(r, F::baseHeight, 40);
        // The oven sits above the doors and their two rails, replacing any elevation typed before.
        // With G 4, K 20 and I 2 it starts at 28; a single oven then needs 4 + 5 + 28 + 28 = 65 of
        // height, any other subtype 88.
        Set(r, F::applianceElevation, G() + K() + 2 * I());
        const float sum = 2 * I() + 5 + Get(r, F::applianceElevation) + oven;
        if (sum > B()) Set(r, F::baseHeight, sum);
      } else {
        if (single) AtLeast(r, F::baseHeight, 30);
        // Without doors the given elevation stands, unless it lies below the top of the toe kick.
        AtLeast(r, F::applianceElevation, G());
        const float sum = Get(r, F::applianceElevation) + oven;
        if (sum > B()) Set(r, F::baseHeight, sum);
      }
    }
    Set(r, F::bodyHeight, B() - G()), Set(r, F::bodyElevation, G());
  }
  // 9, 10
  AtLeast(r, F::baseLength, 2), AtLeast(r, F::baseDepth, 2), AtLeast(r, F::baseHeight, 2);
  const float a = A(), c = Get(r, F::baseDepth);
  Piece(r, sink, kBaseBodyPiece, -1, -a / 2, a / 2, -c / 2, c / 2);
}

void LayoutTopCabinetBody(CabinetRecord& r, CabinetPieceSink& sink) {
  const auto A = [&] { return Get(r, F::baseLength); };
  const auto E = [&] { return Get(r, F::topCabinetHeight); };
  const auto I = [&] { return Get(r, F::railHeight); };
  const auto J = [&] { return Get(r, F::stileWidth); };
  const int32_t n = Doors(r);
  if (n >= 1) {
    // Widening to 5 inches a door comes first, so the stile limit below cannot go negative: three
    // doors at 12 become 15 wide, and stiles of 3 become (15 - 9) / 4 = 1.5.
    if (5.0f * n > A()) Set(r, F::baseLength, 5.0f * n);
  } else {
    AtLeast(r, F::baseLength, 5);
  }
  AtLeast(r, F::topCabinetHeight, 5), AtLeast(r, F::topCabinetDepth, 5);
  if (n >= 1) {
    if (2 * I() + 5 > E()) Set(r, F::railHeight, (E() - 5) / 2);
    if ((n + 1) * J() + 3.0f * n > A()) Set(r, F::stileWidth, (A() - 3.0f * n) / (n + 1));
  }
  NotNegative(r, F::toeKick), NotNegative(r, F::railHeight), NotNegative(r, F::stileWidth);
  if (GetApplianceSubtype(r) == kTopMicrowave) {
    AtLeast(r, F::baseLength, 23), AtLeast(r, F::topCabinetDepth, 7);
    if (n >= 1) {
      AtLeast(r, F::topCabinetHeight, 17);
      if (2 * I() + 17 > E()) Set(r, F::railHeight, (E() - 17) / 2);
    } else {
      AtLeast(r, F::topCabinetHeight, 13);
    }
  }
  Set(r, F::topBodyElevation,
      Get(r, F::baseHeight) + Get(r, F::topCabinetElevation) + Get(r, F::countertopThickness));
  const float a = A(), c = Get(r, F::baseDepth), f = Get(r, F::topCabinetDepth);
  // The back is flush with the base body's: depths of 24 and 12 put the upper body from -12 to 0.
  Piece(r, sink, kTopCabinetBodyPiece, -1, -a / 2, a / 2, -c / 2, -c / 2 + f);
}

void LayoutCountertop(CabinetRecord& r, CabinetPieceSink& sink) {
  const float a = Get(r, F::baseLength), c = Get(r, F::baseDepth), o = Get(r, F::countertopOverhang);
  // The overhang is at the front only for a cabinet against a wall, on all four sides for an
  // island, and left out for a corner. Other types get no countertop.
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
  // A recess as deep as the cabinet or deeper would put the front behind the back edge, so the
  // piece then shrinks to no depth. C 24 and R 2 give a front at 10.
  const auto front = [&] { return C() > R() ? C() / 2 - R() : -C() / 2; };
  const auto base = [&] { Piece(r, sink, kToeKickPiece, 0, -A() / 2, A() / 2, -C() / 2, front()); };
  switch (Type(r)) {
    case kBaseCabinet:
    case kFullCabinet:
      if (GetApplianceSubtype(r) == kRangeOvenCombo) {
        AtLeast(r, F::baseLength, 29);
        // Here the height grows instead of the toe kick shrinking: 28 with a toe kick of 4 becomes
        // 30. After LayoutBaseBody the 26 inches are already free and nothing changes.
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
      // The island is recessed on every side: A 60 and R 3 give -27 to 27. Where the recesses
      // would cross, a strip from -1 to 1 stands in for an inside-out rectangle.
      const bool across = 2 * R() <= A(), deep = 2 * R() < C();
      Piece(r, sink, kToeKickPiece, 0, across ? -(A() / 2 - R()) : -1.0f, across ? A() / 2 - R() : 1.0f,
            deep ? -(C() / 2 - R()) : -1.0f, deep ? C() / 2 - R() : 1.0f);
      break;
    }
    case kOvenCabinet:
      AtLeast(r, F::baseLength, 29);
      base();
      if (Doors(r) == 0) {
        AtLeast(r, F::applianceElevation, Get(r, F::toeKick));
        NotNegative(r, F::toeKick);
      } else {
        NotNegative(r, F::toeKick);
        // The same sum as in LayoutBaseBody, so both layouts agree on where the oven starts.
        Set(r, F::applianceElevation,
            Get(r, F::toeKick) + Get(r, F::doorHeight) + 2 * Get(r, F::railHeight));
      }
      break;
    default: break;
  }
}

void LayoutBacksplash(CabinetRecord& r, CabinetPieceSink& sink) {
  Set(r, F::backsplashElevation, Get(r, F::baseHeight) + Get(r, F::countertopThickness));
  const float a = Get(r, F::baseLength), c = Get(r, F::baseDepth), t = Get(r, F::backsplashThickness);
  Piece(r, sink, kBacksplashPiece, 0, -a / 2, a / 2, -c / 2, -c / 2 + t);
  // The corner's second strip runs the full depth along the right side and overlaps the first in a
  // square of t by t.
  if (Type(r) == kCornerCabinet) Piece(r, sink, kBacksplashPiece, 1, a / 2 - t, a / 2, -c / 2, c / 2);
}

void LayoutBaseBody() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutBaseBody(r, s); }); }
void LayoutTopCabinetBody() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutTopCabinetBody(r, s); }); }
void LayoutCountertop() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutCountertop(r, s); }); }
void LayoutToeKick() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutToeKick(r, s); }); }
void LayoutBacksplash() { OnTheCabinet([](CabinetRecord& r, CabinetPieceSink& s) { LayoutBacksplash(r, s); }); }

// Stores a copy, as the piece passed in belongs to a list that ends with OnTheCabinet.
void UpdateCabinetPiece(const CabinetPiece& piece) { LastCabinetPieces.push_back(piece); }
