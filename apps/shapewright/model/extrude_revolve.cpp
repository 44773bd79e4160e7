#include "apps/shapewright/model/extrude_revolve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/geometry/transforms.h"

namespace {

bool CanExtrude(const ModelObject* object) {
  return object && object->rows == 1 && object->firstPoint && ActiveModel && ActiveModel->settings;
}

using Lanes = OutlineExtents::Lanes;
using LaneMask = int32_t __attribute__((vector_size(16)));

// A triple of a point and the float after it.
Lanes LoadLanes(const float* first) {
  Lanes v;
  std::memcpy(&v, first, sizeof v);
  return v;
}
void StoreLanes(float* first, Lanes v) { std::memcpy(first, &v, sizeof v); }

// Lane k of a triple from lane 0 (axis A) or lane 1 (axis B) of the second vector of a shuffle.
constexpr int FromTurned(int k, int a, int b) { return k == a ? 4 : k == b ? 5 : k; }

// One ring's turn by an angle about the centre in the plane's axes (A, B), its sine and cosine
// taken once for the whole ring: the angle grows from the first axis towards minus the second, as
// the polar angles do. A point's three triples, in handle, position and out handle, turn side by
// side: their A coordinates in the lanes of one vector, their B coordinates in another, the
// position about the centre and the handles (relative to their point) about nothing. A triple
// whose A and B coordinates lie on the centre is left as it is.
template <int A, int B>
struct RingTurn {
  static_assert(A != B && A >= 0 && A < 3 && B >= 0 && B < 3);
  Lanes centreA{}, centreB{}, cosine{}, sine{};
  RingTurn(float aroundA, float aroundB) : centreA{0, aroundA, 0, 0}, centreB{0, aroundB, 0, 0} {}
  void SetAngle(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    cosine = Lanes{c, c, c, c}, sine = Lanes{s, s, s, s};
  }
  // in, position, out turned in place (their fourth lanes kept).
  void Apply(Lanes t[3]) const {
    const Lanes pairs = __builtin_shufflevector(t[0], t[1], A, 4 + A, B, 4 + B);
    const Lanes ra = __builtin_shufflevector(pairs, t[2], 0, 1, 4 + A, 4 + A);
    const Lanes rb = __builtin_shufflevector(pairs, t[2], 2, 3, 4 + B, 4 + B);
    const Lanes da = ra - centreA, db = rb - centreB;
    const Lanes na = centreA + da * cosine + db * sine;
    const Lanes nb = centreB - da * sine + db * cosine;
    const LaneMask still = (da == 0) & (db == 0);
    const Lanes ta = still ? ra : na, tb = still ? rb : nb;
    t[0] = Put<0>(t[0], ta, tb), t[1] = Put<1>(t[1], ta, tb), t[2] = Put<2>(t[2], ta, tb);
  }

 private:
  template <int J>
  static Lanes Put(Lanes triple, Lanes ta, Lanes tb) {
    const Lanes turned = __builtin_shufflevector(ta, tb, J, 4 + J, J, 4 + J);
    return __builtin_shufflevector(triple, turned, FromTurned(0, A, B), FromTurned(1, A, B), FromTurned(2, A, B), 3);
  }
};

// The new rows are made apart and appended only when every point of them could be made: a mesh
// whose point count is not a whole number of rows would be corrupt. They are linked in a chain
// as they are made, and each point is given its texture coordinates and row values, and grows
// the mesh's extents, while it is at hand: on a large outline a walk over the finished mesh for
// each of them cost more than making the points.
class NewRows {
 public:
  // `rows` the rows to be made.
  NewRows(ModelObject* object, const std::vector<const ModelPoint*>& outline, int32_t rows)
      : object_(object), outline_(outline), extents_(object, false, &rect_, &box_) {
    extents_.Reserve(static_cast<int64_t>(outline.size()) * (rows + 1), rows + 1);
    // Surface mapping reads the design box, which the new rows widen: it is mapped afterwards.
    if (object->mappingMode != 1) mapping_ = MakeObjectTextureMapping(object, false, outline);
    if (mapping_.valid) {
      outlineU_.reserve(outline.size()), outlineV_.reserve(outline.size());
      for (const ModelPoint* p : outline) outlineU_.push_back(mapping_.U(p)), outlineV_.push_back(mapping_.V(p));
    }
    along_.reserve(outline.size());
    MeasureModelRow(outline, &along_);
    // An object with members has their extents too: measured afterwards.
    alone_ = object->firstMember == nullptr;
    if (alone_)
      for (const ModelPoint* p : outline) extents_.Edge(p->prev, p);
  }
  ~NewRows() {
    for (ModelPoint* p = first_; p;) {
      ModelPoint* next = p->next;
      delete p;
      p = next;
    }
  }
  NewRows(const NewRows&) = delete;
  NewRows& operator=(const NewRows&) = delete;
  // A copy of the point moved by the offset, with its materials; `kept` the axes the offset does
  // not move along (UnmovedAxes).
  bool AddMoved(const ModelPoint* source, const float offset[3], unsigned kept) {
    ModelPoint* p = Copy(source);
    if (!p) return false;
    for (int k = 0; k < 3; ++k) p->position[k] += offset[k];
    p->materialA = source->materialA, p->materialB = source->materialB;
    const Lanes by = {offset[0], offset[1], offset[2], 0};
    Made(p, offset[mapping_.u] == 0.0f, offset[mapping_.v] == 0.0f, kept, LoadLanes(source->inHandle),
         LoadLanes(source->position) + by, LoadLanes(source->outHandle));
    return true;
  }
  // A copy of the point turned about the centre in the plane's axes (A, B), handles too.
  template <int A, int B>
  bool AddTurned(const ModelPoint* source, const RingTurn<A, B>& turn) {
    Lanes t[3] = {LoadLanes(source->inHandle), LoadLanes(source->position), LoadLanes(source->outHandle)};
    turn.Apply(t);
    ModelPoint* p = Copy(source);
    if (!p) return false;
    // In this order: each triple's fourth lane is the first float of the next (the last one's,
    // the copy's own fourth triple).
    StoreLanes(p->inHandle, t[0]), StoreLanes(p->position, t[1]), StoreLanes(p->outHandle, t[2]);
    Made(p, mapping_.u != A && mapping_.u != B, mapping_.v != A && mapping_.v != B, 7u & ~(1u << A) & ~(1u << B),
         t[0], t[1], t[2]);
    return true;
  }
  // The first point made (the first point of the second row).
  const ModelPoint* First() const { return first_; }
  // All of them onto the object, its rows counted and its extents, mapping and row values made.
  void AppendAll(int16_t rows) {
    if (!first_) return;
    if (unmapped_) mapping_.Map(unmapped_), unmapped_ = nullptr;
    ModelPoint* outlineFirst = object_->firstPoint;
    if (alone_) extents_.Close(last_, outlineFirst);
    for (size_t k = 0; k < outline_.size(); ++k) {
      ModelPoint* p = const_cast<ModelPoint*>(outline_[k]);
      if (mapping_.valid) p->texU = outlineU_[k], p->texV = outlineV_[k];
      p->rowDistance = along_[k], p->rowLength = along_.back();
    }
    AppendModelPointChain(first_, last_, count_, object_);
    first_ = last_ = nullptr;
    object_->rows = rows;
    if (rows > 2) object_->smooth = 1;
    if (alone_) {
      extents_.Finish();
      object_->viewRect = rect_;
      object_->box3d = box_;
    } else {
      RecomputeModelObjectExtents(object_);
    }
    if (mapping_.valid) mapping_.Store(object_);
    else UpdateObjectTextureMapping(object_, true);
    OperationChangedFlag = 1;
  }

 private:
  ModelPoint* Copy(const ModelPoint* source) {
    if (along_.empty()) return nullptr;
    ModelPoint* p = NewModelPointLike(source, object_);
    if (!p) return nullptr;
    p->prev = last_;
    if (last_) last_->next = p;
    else first_ = p;
    last_ = p;
    ++count_;
    return p;
  }
  // The point as made: its row values, texture coordinates and the extents' edge to it.
  // A coordinate of the mapping plane that the point was not moved along is its outline point's
  // exactly, and so are its u or v; on the `kept` axes (those it was neither moved nor turned
  // along) an edge along its row is the same floats as the edge it was made from, one row up.
  // `in`, `position` and `out` are the point's triples as it was given them, which the edge
  // reads from them rather than from the point just written (and the next edge, its start).
  void Made(ModelPoint* p, bool uKept, bool vKept, unsigned kept, Lanes in, Lanes position, Lanes out) {
    const bool alongRow = column_ != 0;
    p->rowDistance = along_[column_], p->rowLength = along_.back();
    if (mapping_.valid) {
      if (uKept || vKept) {
        p->texU = uKept ? outlineU_[column_] : mapping_.U(p);
        p->texV = vKept ? outlineV_[column_] : mapping_.V(p);
      } else if (unmapped_) {
        // Mapped in pairs: one division for two points.
        mapping_.MapPair(unmapped_, p);
        unmapped_ = nullptr;
      } else {
        unmapped_ = p;
      }
    }
    if (++column_ == along_.size()) column_ = 0;
    if (alone_) {
      // The first point made follows the outline's last; every other, the point made before it.
      const ModelPoint* a = p->prev ? p->prev : outline_.back();
      const OutlineExtents::Ends ends{p->prev ? lastPosition_ : LoadLanes(a->position),
                                      p->prev ? lastOut_ : LoadLanes(a->outHandle), in, position};
      extents_.Edge(a, p, alongRow ? kept : 0u, ends);
    }
    lastPosition_ = position, lastOut_ = out;
  }
  ModelObject* object_;
  const std::vector<const ModelPoint*>& outline_;
  ModelPoint* first_ = nullptr;
  ModelPoint* last_ = nullptr;
  ModelPoint* unmapped_ = nullptr;  // a point made whose u and v wait for the next point's
  int32_t count_ = 0;
  ObjectTextureMapping mapping_;
  std::vector<float> outlineU_, outlineV_;  // the outline's u and v, by column
  std::vector<float> along_;
  size_t column_ = 0;
  bool alone_ = true;
  Lanes lastPosition_{}, lastOut_{};  // of the point made last
  ModelViewRect rect_;
  ModelBox3D box_;
  OutlineExtents extents_;
};

// Bit k for each axis k the offset does not move along.
unsigned UnmovedAxes(const float offset[3]) {
  unsigned kept = 0;
  for (int k = 0; k < 3; ++k)
    if (offset[k] == 0.0f) kept |= 1u << k;
  return kept;
}

std::vector<const ModelPoint*> Outline(const ModelObject* object) {
  std::vector<const ModelPoint*> points;
  if (object->pointCount > 0) points.reserve(static_cast<size_t>(object->pointCount));
  for (const ModelPoint* p = object->firstPoint; p; p = p->next) points.push_back(p);
  return points;
}

}  // namespace

void ExtrudeObjectByDistance(ModelObject* object, float distance) {
  if (!CanExtrude(object)) return;
  const int16_t plane = ActiveModel->settings->I16(ModelField::kDrawPlane);
  float offset[3] = {0, 0, 0};
  // Along the draw plane's normal: z for the front plane, x for the side plane, y for the floor.
  offset[plane == 1 ? 2 : plane == 3 ? 0 : 1] = distance;
  const std::vector<const ModelPoint*> outline = Outline(object);
  NewRows rows(object, outline, 1);
  const unsigned kept = UnmovedAxes(offset);
  for (const ModelPoint* p : outline)
    if (!rows.AddMoved(p, offset, kept)) return;
  rows.AppendAll(2);
}

void ExtrudeModelObject(ModelObject* object, float spacing, int32_t segments) {
  if (!CanExtrude(object) || segments < 1 || segments > 32000) return;
  const std::vector<const ModelPoint*> outline = Outline(object);
  const size_t n = outline.size();
  float offset[3] = {0, 0, 0};
  if (n <= 2 || !ScalePlaneNormal(spacing, outline[0], outline[1], outline[2], offset)) {
    // No plane through the outline: along the axis of its mapping plane.
    offset[0] = offset[1] = offset[2] = 0;
    if (object->mappingPlane == 1) offset[2] = spacing;
    else if (object->mappingPlane == 3) offset[0] = -spacing;
    else offset[1] = -spacing;
  }
  NewRows rows(object, outline, segments);
  const unsigned kept = UnmovedAxes(offset);
  // Each row is the one before it moved once more; the rows made follow one another in the
  // chain, so the point a row is made from is the next one along it.
  const ModelPoint* before = nullptr;
  for (int32_t i = 0; i < segments; ++i)
    for (size_t k = 0; k < n; ++k) {
      if (i > 0) before = before ? before->next : rows.First();
      const ModelPoint* source = i == 0 ? outline[k] : before;
      if (!source || !rows.AddMoved(source, offset, kept)) return;
    }
  rows.AppendAll(static_cast<int16_t>(segments + 1));
}

void RevolveModelObject(ModelObject* object, ModelRevolveRecord* record) {
  int a = 0, b = 0;
  if (!CanExtrude(object) || !record || !ViewAxesOf(ActiveDrawPlane(), &a, &b)) return;
  // Four segments for every started quarter turn.
  const double degrees = static_cast<double>(record->sweep) * 57.29577951308232;
  if (!std::isfinite(degrees) || std::fabs(degrees) > 3600) return;
  // A quarter turn given in float radians is a hair over 90 degrees: that hair starts no quarter.
  const int32_t quarters = std::max(1, static_cast<int32_t>(std::ceil(std::fabs(degrees / 90) - 1e-5)));
  const int32_t segments = 4 * quarters;
  const float step = static_cast<float>(degrees / segments * 0.017453292519943295);
  const std::vector<const ModelPoint*> outline = Outline(object);
  NewRows rows(object, outline, segments);
  constexpr size_t kAhead = 16;
  // The turn is made for each pair of axes apart, so that the lanes it moves are fixed.
  const auto turnAbout = [&](auto turn) {
    // Every ring is the outline itself turned once more; the mapping and row values are made
    // anew for the whole solid.
    float angle = record->startAngle;
    for (int32_t i = 0; i < segments; ++i) {
      angle += step;
      record->currentAngle = angle;
      turn.SetAngle(AngleDifference(record->startAngle, angle));
      for (size_t k = 0; k < outline.size(); ++k) {
        // The outline's points are read again for every ring, from further than the cache keeps
        // them; the held list says where those a few steps on lie, which are fetched meanwhile.
        if (k + kAhead < outline.size()) {
          const char* ahead = reinterpret_cast<const char*>(outline[k + kAhead]);
          __builtin_prefetch(ahead);
          __builtin_prefetch(ahead + 64);
          __builtin_prefetch(ahead + sizeof(ModelPoint) - 1);
        }
        if (!rows.AddTurned(outline[k], turn)) return false;
      }
    }
    return true;
  };
  const float aroundA = record->centre[a], aroundB = record->centre[b];
  bool made = false;
  if (a == 0 && b == 1) made = turnAbout(RingTurn<0, 1>(aroundA, aroundB));
  else if (a == 0 && b == 2) made = turnAbout(RingTurn<0, 2>(aroundA, aroundB));
  else if (a == 2 && b == 1) made = turnAbout(RingTurn<2, 1>(aroundA, aroundB));
  if (made) rows.AppendAll(static_cast<int16_t>(segments + 1));
}
