#include "apps/shapewright/model/extrude_revolve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/shell/model_settings.h"
#include "core/transforms.h"

namespace {

bool CanExtrude(const ModelObject* object) {
  return object && object->rows == 1 && object->firstPoint && ActiveModel && ActiveModel->settings;
}

// One ring's turn by an angle about the centre in the plane's axes (a, b), its sine and cosine
// taken once for the whole ring: the angle grows from the first axis towards minus the second,
// as the polar angles do.
struct RingTurn {
  int a = 0, b = 1;
  float centreA = 0, centreB = 0, cosine = 1, sine = 0;
  // A position about the centre, a handle (relative to its point) about nothing.
  void Apply(float* q, bool position) const {
    const float ca = position ? centreA : 0, cb = position ? centreB : 0;
    const float da = q[a] - ca, db = q[b] - cb;
    if (da == 0 && db == 0) return;
    q[a] = ca + da * cosine + db * sine;
    q[b] = cb - da * sine + db * cosine;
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
    if (object->mappingMode != 1) mapping_ = MakeObjectTextureMapping(object, false);
    if (mapping_.valid) {
      outlineU_.reserve(outline.size()), outlineV_.reserve(outline.size());
      for (const ModelPoint* p : outline) outlineU_.push_back(mapping_.U(p)), outlineV_.push_back(mapping_.V(p));
    }
    along_.reserve(outline.size());
    MeasureModelRow(object->firstPoint, static_cast<int>(outline.size()), &along_);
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
    Made(p, offset[mapping_.u] == 0.0f, offset[mapping_.v] == 0.0f, kept);
    return true;
  }
  // A copy of the point turned about the centre in the plane's axes (a, b), handles too.
  bool AddTurned(const ModelPoint* source, const RingTurn& turn) {
    ModelPoint* p = Copy(source);
    if (!p) return false;
    turn.Apply(p->position, true);
    turn.Apply(p->inHandle, false);
    turn.Apply(p->outHandle, false);
    Made(p, mapping_.u != turn.a && mapping_.u != turn.b, mapping_.v != turn.a && mapping_.v != turn.b,
         7u & ~(1u << turn.a) & ~(1u << turn.b));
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
  void Made(ModelPoint* p, bool uKept, bool vKept, unsigned kept) {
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
    if (alone_) extents_.Edge(p->prev ? p->prev : outline_.back(), p, alongRow ? kept : 0u);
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
  RingTurn turn;
  turn.a = a, turn.b = b, turn.centreA = record->centre[a], turn.centreB = record->centre[b];
  const std::vector<const ModelPoint*> outline = Outline(object);
  NewRows rows(object, outline, segments);
  // Every ring is the outline itself turned once more; the mapping and row values are made anew
  // for the whole solid.
  float angle = record->startAngle;
  for (int32_t i = 0; i < segments; ++i) {
    angle += step;
    record->currentAngle = angle;
    const float turned = AngleDifference(record->startAngle, angle);
    turn.cosine = std::cos(turned), turn.sine = std::sin(turned);
    for (const ModelPoint* p : outline)
      if (!rows.AddTurned(p, turn)) return;
  }
  rows.AppendAll(static_cast<int16_t>(segments + 1));
}
