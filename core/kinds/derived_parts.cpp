/*
 * Builds the small polygon parts that stand for a fence or an edging: boards, rails, gates, posts
 * and blocks. A rebuild frees the old parts, opens a new list in the shared Filling state, walks
 * the outline's edges and closes the list again. Edges become distances along straight lines,
 * curves being cut into short ones; a part is shaped along +x at such a distance, then MakePart
 * turns it by the edge angle and links it to the list headed by the owner's kindData. Heights grow
 * towards negative y, so a top lies at -h.
 */
#include "core/kinds/derived_parts.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/linked_list.h"
#include "core/program/model_events.h"
#include "core/records/outline.h"
#include "core/geometry/outline_geometry.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/profile/model.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

// Edges longer than this (or not finite) build nothing: their placement loops would not end in
// single precision. No rebuild makes more parts than the budget, nor more than this per span.
constexpr float kMaxEdgeLength = 1.0e6f;
constexpr int32_t kMaxPartsPerOwner = 200000;
constexpr float kMaxSpansPerEdge = 100000.0f;

// The parts list being filled: its last part, and how many more parts it may take.
struct PartsState {
  // Null outside a rebuild. Parts added then take the slower AppendOwnedPart path and are not
  // counted against a budget.
  ObjectRecord* owner = nullptr;
  ObjectRecord* last = nullptr;
  int32_t budget = kMaxPartsPerOwner;
} Filling;

// The placement loops subtract a part's width from the remaining length. Near 1e9 neighbouring
// floats are 64 apart, so taking 12 away changes nothing and the loop would not end; at 1e6 they
// are 1/16 apart.
bool UsableLength(float length) { return std::isfinite(length) && length <= kMaxEdgeLength; }

// Plan points, used without unit conversion. The gap between two boards is also the length of the
// rail pieces that bridge it, and rail is their thickness.
struct FenceStyle {
  float board, height, gap, rail;
};

// A style with no row returns false and leaves *out unset, so callers must return before reading
// it. Style 703 sets its boards edge to edge, with no gap and no rail.
bool StyleOf(int32_t style, FenceStyle* out) {
  switch (style) {
    case 700: *out = {12, 72, 6, 8}; return true;
    case 701: *out = {12, 96, 6, 8}; return true;
    case 702: *out = {16, 72, 6, 8}; return true;
    case 703: *out = {10, 144, 0, 0}; return true;
    default: return false;
  }
}

// Where a part takes its materials, colours and value pairs from.
struct PartLook {
  int32_t materials[2];
  RGB16 colours[2];
  ValuePair pairs[2];
  RGB16 pen;
};

PartLook LookOfPoint(const OutlinePoint* p) {
  return {{p->materials[0], p->materials[1]}, {p->colourA, p->colourB}, {p->valuePairs[0], p->valuePairs[1]},
          p->colourA};
}

// Flat (x, y) or, for squares, (x, z) pairs turned into positions around the placement point.
// Makes one part from rows of positions, gives it its look, unlinks it from the floor, turns it
// by the edge angle about the placement point and appends it to the owner's parts list.
void MakePart(ObjectRecord* owner, const std::vector<float>& rowA, const std::vector<float>* rowB, int16_t kind,
              int32_t subtype, const PartLook& look, float x0, float y0, float z0, float angle) {
  // The budget binds only the owner whose list is being filled.
  if (Filling.owner == owner && Filling.budget <= 0) return;
  // Three floats make one point. A rowB, when given, must have as many points as rowA and becomes
  // the part's second row.
  const int32_t n = static_cast<int32_t>(rowA.size() / 3);
  std::vector<float> zeros(rowA.size(), 0.0f);
  LayerRecord* floor = owner->layer ? owner->layer : (ActiveDesign ? ActiveDesign->workingFloor : nullptr);
  ObjectRecord* part =
      CreatePolygonObject(rowA.data(), rowB ? rowB->data() : nullptr, zeros.data(), zeros.data(),
                                            rowB ? zeros.data() : nullptr, rowB ? zeros.data() : nullptr, n, floor, true);
  // A part that cannot be made is left out.
  if (!part) return;
  part->kind = kind;
  // Subtype 0 keeps the one the new polygon already has.
  if (subtype) part->subtype = subtype;
  for (OutlinePoint* p = part->firstPoint; p; p = p->next) {
    p->materials[0] = look.materials[0];
    p->materials[1] = look.materials[1];
    p->colourA = look.colours[0];
    p->colourB = look.colours[1];
    p->valuePairs[0] = look.pairs[0];
    p->valuePairs[1] = look.pairs[1];
  }
  part->penColour = look.pen;
  // The part's next and prev are about to link it into the owner's list, so it has to leave the
  // floor's list first.
  UnlinkObject(part);
  TransformParams t{};
  // The braces above set the scale to 0, so it is put to 1 to leave the turn as the only change.
  t.scale[0] = t.scale[1] = t.scale[2] = 1.0f;
  t.angle = angle;
  t.centre[0] = x0;
  t.centre[1] = y0;
  t.centre[2] = z0;
  RotateOutlineInPlan(part, &t);
  part->parent = owner;
  // For a fence or an edging kindData is the head of the parts list. It is taken by reference so
  // that the first part can become the head.
  auto*& head = reinterpret_cast<ObjectRecord*&>(owner->kindData);
  // Linking straight behind the known last part avoids a walk through a list that may hold 200000
  // parts. This path has to set inPartList itself.
  if (Filling.owner == owner && Filling.last) {
    Filling.last->next = part;
    part->prev = Filling.last;
    part->inPartList = 1;
  } else if (!AppendOwnedPart(owner, head, part)) {
    // The part is in no list at this point, so it would be lost if it were not freed here.
    FreeObject(part);
    return;
  }
  if (Filling.owner == owner) {
    Filling.last = part;
    --Filling.budget;
  }
}

// Starts a new parts list for the owner.
void BeginParts(ObjectRecord* owner) {
  // Passing null ends the filling and drops the tail pointer, so that a later single part is not
  // linked behind one that may have been freed since.
  Filling.owner = owner;
  Filling.last = nullptr;
  Filling.budget = kMaxPartsPerOwner;
}

// Flat outline in the vertical plane along +x: (x offset, absolute y) pairs, z = z0.
std::vector<float> Flat(float x0, float z0, std::initializer_list<std::array<float, 2>> xy) {
  // Only x is shifted by the placement point; y is taken as given. That is why callers pass y0 for
  // the foot and values such as -h for the top.
  std::vector<float> v;
  for (const auto& p : xy) v.insert(v.end(), {x0 + p[0], p[1], z0});
  return v;
}

// The corners go round the centre in order, so the part's outline does not cross itself.
std::vector<float> Square(float x0, float y, float z0, float half) {
  return {x0 - half, y, z0 - half, x0 + half, y, z0 - half, x0 + half, y, z0 + half, x0 - half, y, z0 + half};
}

PartLook FenceFirstPointLook(const ObjectRecord* fence) { return LookOfPoint(fence->firstPoint); }

// Posts take the fence's second material and colour for both faces, not the look of an outline
// point as boards do.
PartLook PostLook(const ObjectRecord* fence) {
  return {{fence->material2, fence->material2}, {fence->colour2, fence->colour2},
          {fence->valuePairs[0], fence->valuePairs[0]}, fence->colour2};
}

// The point at distance d along the straight edge p -> q, with p's height.
struct EdgeFrame {
  float x, y, z, angle, length;
  void At(float d, float* px, float* pz) const {
    float dx, dz;
    OffsetByPolar(angle, d, &dx, &dz);
    *px = x + dx;
    *pz = z + dz;
  }
};

// The height comes from p alone, so parts on a sloping edge are all placed at the height of its
// start.
EdgeFrame FrameOf(const OutlinePoint* p, const OutlinePoint* q) {
  EdgeFrame f{p->position[0], p->position[1], p->position[2], 0, 0};
  f.angle = PolarFromPoints(p->position[0], p->position[2], q->position[0], q->position[2], &f.length);
  return f;
}

template <typename Add>
void AddAt(const EdgeFrame& f, float d, Add add) {
  float x, z;
  f.At(d, &x, &z);
  add(x, f.y, z, f.angle);
}

// The side slopes up towards the leaf by 8: with a height of 72 the outer corner is at -64 and the
// inner one at -72. The left flag chooses which end is the outer one.
void AddGateSide(ObjectRecord* fence, const PartLook& look, float x0, float y0, float z0, float angle, float w, float h,
                 bool left) {
  auto pts = left ? Flat(x0, z0, {{0, y0}, {0, 8 - h}, {w, -h}, {w, y0}})
                  : Flat(x0, z0, {{0, y0}, {0, -h}, {w, 8 - h}, {w, y0}});
  MakePart(fence, pts, nullptr, ObjectKind::Fence, 0, look, x0, y0, z0, angle);
}

// The middle half of the leaf stands 6 higher than its ends. With w 40 and h 72 the top is at -78
// between 10 and 30, and at -72 at both ends.
void AddGateLeaf(ObjectRecord* fence, const PartLook& look, float x0, float y0, float z0, float angle, float w,
                 float h) {
  MakePart(fence, Flat(x0, z0, {{0, y0}, {0, -h}, {w / 4, -h - 6}, {3 * w / 4, -h - 6}, {w, -h}, {w, y0}}), nullptr,
           ObjectKind::Fence, 0, look, x0, y0, z0, angle);
}

// Values 0 to 3 are the section's length and height, then the post's height and width, turned from
// design units into plan points. Without settings it returns false and sets none of them.
bool CustomSizes(const ObjectRecord* fence, float* sl, float* sh, float* ph, float* pw) {
  DesignSettings* s = ActiveSettings();
  if (!s) return false;
  *sl = DesignToPlanPoints(fence->kindValues[0], s, 0);
  *sh = DesignToPlanPoints(fence->kindValues[1], s, 0);
  *ph = DesignToPlanPoints(fence->kindValues[2], s, 0);
  *pw = DesignToPlanPoints(fence->kindValues[3], s, 0);
  return true;
}

// The mark sits on the point where the gate's edge begins, so testing an edge's end point tells
// whether the next edge is a gate.
bool IsGateStart(const OutlinePoint* p) { return p->kind == kFenceGatePointKind; }

// A new list of parts begins: the owner's 3D items (made from the old parts) and the old parts go.
void FreeParts(ObjectRecord* owner) {
  // The event goes out before the list is freed, while the parts still exist. Clearing kindData
  // afterwards lets the new list start empty.
  RaiseObjectFreeing(owner);
  FreeObjectList(static_cast<ObjectRecord*>(owner->kindData));
  owner->kindData = nullptr;
}

// Every edge, and the closing edge of a closed outline.
template <typename Edge>
void ForEachEdge(ObjectRecord* o, Edge edge) {
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    OutlinePoint* q = p->next ? p->next : (o->closed ? o->firstPoint : nullptr);
    // The test against p keeps a closed outline of a single point from yielding an edge onto
    // itself.
    if (q && q != p) edge(p, q);
  }
}

bool Rebuildable(const ObjectRecord* o, int16_t kind) {
  return o && o->kind == kind && o->pointCount >= 2 && o->rows == 1 && o->firstPoint && o->firstPoint->next;
}

}  // namespace

// A pointed board: with w 12 and h 72 the shoulders are at -64 and the tip at -72, halfway across.
void AddFenceBoard(ObjectRecord* fence, float x0, float y0, float z0, float angle, float w, float h) {
  if (!fence || !fence->firstPoint) return;
  MakePart(fence, Flat(x0, z0, {{0, y0}, {0, 8 - h}, {w / 2, -h}, {w, 8 - h}, {w, y0}}), nullptr, ObjectKind::Fence,
           0, FenceFirstPointLook(fence), x0, y0, z0, angle);
}

void AddFenceSectionPart(ObjectRecord* fence, float x0, float y0, float z0, float angle, float w, float h) {
  if (!fence || !fence->firstPoint) return;
  MakePart(fence, Flat(x0, z0, {{0, y0}, {0, -h}, {w, -h}, {w, y0}}), nullptr, ObjectKind::Fence, 0,
           FenceFirstPointLook(fence), x0, y0, z0, angle);
}

// Unlike boards and sections, which start at the placement point, a post is centred on it. It runs
// from 1 above y0 to h above it.
void AddFencePost(ObjectRecord* fence, float x0, float y0, float z0, float angle, float w, float h) {
  if (!fence) return;
  const std::vector<float> top = Square(x0, y0 - h, z0, w / 2);
  MakePart(fence, Square(x0, y0 - 1, z0, w / 2), &top, ObjectKind::Fence, kFencePostSubtype, PostLook(fence), x0, y0,
           z0, angle);
}

void AddCustomGatePanel(ObjectRecord* fence, float x0, float y0, float z0, float angle, float w, float h) {
  if (!fence || !fence->firstPoint) return;
  const PartLook look = {{fence->material4, fence->material4}, {fence->colour4, fence->colour4},
                         {fence->valuePairs[2], fence->valuePairs[2]}, fence->firstPoint->colourA};
  MakePart(fence, Flat(x0, z0, {{0, y0}, {0, -h}, {w, -h}, {w, y0}}), nullptr, ObjectKind::Fence,
           kFenceGatePanelSubtype, look, x0, y0, z0, angle);
}

// Two rails, centred at a quarter and at six tenths of the height. With h 72 and k 8 they cover
// -14 to -22 and -39.2 to -47.2.
void AddRailPieces(ObjectRecord* fence, float x0, float y0, float z0, float angle, float w, float k, float h) {
  if (!fence || !fence->firstPoint) return;
  for (float c : {-h / 4, -0.6f * h})
    MakePart(fence, Flat(x0, z0, {{0, c + k / 2}, {0, c - k / 2}, {w, c - k / 2}, {w, c + k / 2}}), nullptr,
             ObjectKind::Fence, 0, FenceFirstPointLook(fence), x0, y0, z0, angle);
}

// Each block is 8 by 8 and 12 to 24 high in whole steps. The height is drawn anew, so a rebuild
// can change how the edging looks.
void AddEdgingBlock(ObjectRecord* edging, float x0, float y0, float z0, float angle) {
  if (!edging || !edging->firstPoint) return;
  const float h = 12.0f + static_cast<float>(std::rand() % 13);
  const std::vector<float> top = Square(x0, y0 - h, z0, 4);
  MakePart(edging, Square(x0, y0 - 1, z0, 4), &top, ObjectKind::Edging, 0, LookOfPoint(edging->firstPoint), x0, y0,
           z0, angle);
}

// Boards and gaps alternate until no full board fits. An edge of 100 in style 700 gets boards at
// 0, 18, 36, 54 and 72 with rails between them, a rail at 84, and a last board cut to 10 at 90.
void BuildFenceSection(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q) {
  FenceStyle st;
  if (!fence || !p || !q || !StyleOf(fence->material1, &st)) return;
  const EdgeFrame f = FrameOf(p, q);
  const float L = f.length;
  if (!UsableLength(L)) return;
  float rem = L;
  while (rem > st.board && rem > st.gap) {
    AddAt(f, L - rem, [&](float x, float y, float z, float a) { AddFenceBoard(fence, x, y, z, a, st.board, st.height); });
    rem -= st.board;
    // Without more than a board's width left there is no gap: on an edge of 20 the last board, 8
    // wide, stands directly against the first.
    if (rem > st.board && rem > st.gap && fence->material1 != 703) {
      AddAt(f, L - rem, [&](float x, float y, float z, float a) {
        AddRailPieces(fence, x, y, z, a, st.gap, st.rail, st.height);
      });
      rem -= st.gap;
    }
  }
  if (rem > 0.0f)
    AddAt(f, L - rem, [&](float x, float y, float z, float a) { AddFenceBoard(fence, x, y, z, a, rem, st.height); });
}

// Lays out rail, side, leaf, side, rail. With a length of 100 and a gap of 6 that is 6 + 6 + 76 +
// 6 + 6. Edges under 50 get no gate parts.
void BuildFenceGate(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q) {
  FenceStyle st;
  if (!fence || !p || !q || !StyleOf(fence->material1, &st)) return;
  const EdgeFrame f = FrameOf(p, q);
  const float L = f.length;
  if (L < 50.0f || !UsableLength(L)) return;
  const float l = L - 2 * st.gap;
  float side = 6.0f, leaf;
  if (12.0f > l - 12.0f) {
    side = l / 4;
    leaf = l - 2 * side;
  } else {
    leaf = l - 12.0f;
  }
  // The sides and the leaf take the look of the gate's own start point, while the rail pieces use
  // the fence's first point.
  const PartLook look = LookOfPoint(p);
  for (float d : {0.0f, L - st.gap})
    AddAt(f, d, [&](float x, float y, float z, float a) { AddRailPieces(fence, x, y, z, a, st.gap, st.rail, st.height); });
  AddAt(f, st.gap, [&](float x, float y, float z, float a) {
    AddGateSide(fence, look, x, y, z, a, side, st.height, true);
  });
  AddAt(f, L - (st.gap + side), [&](float x, float y, float z, float a) {
    AddGateSide(fence, look, x, y, z, a, side, st.height, false);
  });
  AddAt(f, st.gap + side, [&](float x, float y, float z, float a) { AddGateLeaf(fence, look, x, y, z, a, leaf, st.height); });
}

// Example with L 100, sections of 40 and posts of 4: posts centred at 0, 44, 88 and 100, sections
// from 2 to 42 and 46 to 86, and a last one from 90 to 98. Starting rem at half a post short of L
// leaves room for the post at the start.
void BuildCustomFenceSection(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q) {
  float sl, sh, ph, pw;
  if (!fence || !p || !q || !CustomSizes(fence, &sl, &sh, &ph, &pw)) return;
  const EdgeFrame f = FrameOf(p, q);
  const float L = f.length;
  if (!UsableLength(L)) return;
  auto post = [&](float d) { AddAt(f, d, [&](float x, float y, float z, float a) { AddFencePost(fence, x, y, z, a, pw, ph); }); };
  // Only the fence's first edge sets a post at its start; later edges begin at the post that the
  // edge before them placed.
  if (p == fence->firstPoint) post(0.0f);
  float rem = L - pw / 2;
  // Spans of no length, or so short that the edge would take too many, would never use it up.
  const float step = sl + pw / 2;
  if (step > 0.0f && rem / step <= kMaxSpansPerEdge) {
    const bool gateNext = IsGateStart(q);
    // Before a gate a full section needs another half post of room, because the end post then
    // stands wholly inside this edge.
    while ((rem > sl + pw / 2 && !gateNext) || (rem > sl + pw && gateNext)) {
      AddAt(f, L - rem, [&](float x, float y, float z, float a) { AddFenceSectionPart(fence, x, y, z, a, sl, sh); });
      rem -= sl + pw / 2;
      post(L - rem);
      rem -= pw / 2;
    }
  }
  if (rem > pw / 2)
    AddAt(f, L - rem, [&](float x, float y, float z, float a) { AddFenceSectionPart(fence, x, y, z, a, rem - pw / 2, sh); });
  // Before a gate the post covers L - pw to L, so the gate panel can begin exactly at the point.
  // Otherwise it is centred on the corner.
  post(IsGateStart(q) ? L - pw / 2 : L);
}

void BuildCustomFenceGate(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q) {
  float sl, sh, ph, pw;
  if (!fence || !p || !q || !CustomSizes(fence, &sl, &sh, &ph, &pw)) return;
  const EdgeFrame f = FrameOf(p, q);
  if (!UsableLength(f.length)) return;
  const float gh = fence->kindValues[4];
  AddAt(f, 0.0f, [&](float x, float y, float z, float a) { AddCustomGatePanel(fence, x, y, z, a, f.length, gh); });
  // The post stands just beyond the edge's end, its near face against the panel, and so takes up
  // the start of the next edge.
  AddAt(f, f.length + pw / 2, [&](float x, float y, float z, float a) { AddFencePost(fence, x, y, z, a, pw, ph); });
}

// Reached from the rebuild for edges that start at a gate point; the style then picks the custom
// gate or the built-in one.
void BuildCurvedFenceEdge(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q) {
  if (!fence) return;
  if (fence->material1 == kCustomFenceStyle) BuildCustomFenceGate(fence, p, q); else BuildFenceGate(fence, p, q);
}

void BuildStraightFenceEdge(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q) {
  if (!fence) return;
  if (fence->material1 == kCustomFenceStyle) BuildCustomFenceSection(fence, p, q); else BuildFenceSection(fence, p, q);
}

void RebuildFenceParts(ObjectRecord* fence) {
  if (!Rebuildable(fence, ObjectKind::Fence)) return;
  FreeParts(fence);
  BeginParts(fence);
  ForEachEdge(fence, [&](OutlinePoint* p, OutlinePoint* q) {
    if (IsGateStart(p)) BuildCurvedFenceEdge(fence, p, q); else BuildStraightFenceEdge(fence, p, q);
  });
  BeginParts(nullptr);
}

// carried is the distance covered since the last block and passes from one segment to the next.
// With spacing 20 and carried 20 a segment of 50 gets blocks at 0, 20 and 40 and leaves carried at
// 10, so the next segment's first block comes after 10.
void PlacePartsAlongSegment(ObjectRecord* edging, const float* s, const float* e, EdgingPlacement* state) {
  // A spacing of 0 would never advance done; written this way the test also turns away NaN.
  if (!edging || !s || !e || !state || !(state->spacing > 0.0f)) return;
  float len;
  const float angle = PolarFromPoints(s[0], s[2], e[0], e[2], &len);
  if (!UsableLength(len)) return;
  float done = 0.0f;
  while (len - done > 0.0f) {
    const float need = state->spacing - state->carried;
    if (need > len - done) {
      state->carried += len - done;
      return;
    }
    float dx, dz;
    OffsetByPolar(angle, done + need, &dx, &dz);
    AddEdgingBlock(edging, s[0] + dx, s[1], s[2] + dz, angle);
    done += need;
    state->carried = 0.0f;
  }
}

int32_t EdgingCurveSteps() {
  DesignSettings* s = ActiveSettings();
  const int32_t factor = std::max(1, CurrentModelProfile().curvedEdgingStepFactor);
  // Without settings a curve is cut into 10 pieces.
  int32_t steps = s ? factor * s->CurveSteps : 10;
  // The step count comes from the design file: keep it within reason.
  return std::clamp(steps, 1, 7000);
}

void PlaceEdgingAlongEdge(ObjectRecord* edging, const OutlinePoint* p, const OutlinePoint* q, EdgingPlacement* state) {
  if (!edging || !p || !q || !state) return;
  const int32_t steps = EdgingCurveSteps();
  float prev[3] = {p->position[0], p->position[1], p->position[2]};
  // The bound of 1.01 makes sure rounding does not drop the last step. With 200 steps i = 201
  // gives 1.005 and also passes; t is then held at 1, and the segment of no length places nothing.
  for (int32_t i = 1; static_cast<float>(i) / steps <= 1.01f; ++i) {
    const float t = static_cast<float>(i) / steps;
    float cur[3];
    EvaluateCurveEdge(p, q, t > 1.0f ? 1.0f : t, &cur[0], &cur[1], &cur[2]);
    const float start[3] = {prev[0], prev[1], prev[2]};
    PlacePartsAlongSegment(edging, start, cur, state);
    prev[0] = cur[0];
    prev[1] = cur[1];
    prev[2] = cur[2];
  }
}

void RebuildEdgingParts(ObjectRecord* edging) {
  if (!Rebuildable(edging, ObjectKind::Edging)) return;
  BusyScope busy;
  FreeParts(edging);
  BeginParts(edging);
  // Starting with a full spacing carried puts the first block on the first point. One state serves
  // all edges, so the spacing runs on round the corners.
  EdgingPlacement state{20.0f, 20.0f};
  ForEachEdge(edging, [&](OutlinePoint* p, OutlinePoint* q) { PlaceEdgingAlongEdge(edging, p, q, &state); });
  BeginParts(nullptr);
}
