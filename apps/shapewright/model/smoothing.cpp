#include "apps/shapewright/model/smoothing.h"

#include <algorithm>
#include <vector>

#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/geometry/geometry.h"
#include "core/geometry/transforms.h"

namespace {

void MarkSmoothedKind(ModelObject* o) {
  o->kind = o->closed ? ModelObjectKind::ClosedPath : ModelObjectKind::OpenPath;
}

// The handles of c from its neighbours a and b (their positions are only read, so the order in
// which the points are visited does not change the result).
void SmoothPoint(const ModelPoint* a, ModelPoint* c, const ModelPoint* b, float tension) {
  int u = 0, v = 0;
  if (!ViewAxesOf(ChooseProjectionPlane(a, c, b), &u, &v)) return;
  for (int axis : {u, v}) {
    float m = 0;
    ScaledDifference(a->position[axis], b->position[axis], tension, &m);
    c->outHandle[axis] = m;
    c->inHandle[axis] = m;
  }
}

// One run of the object's points, first to last; the kind is set at each selected middle point
// (the only place a mesh changes it).
void SmoothRun(ModelObject* o, const std::vector<ModelPoint*>& run, float tension) {
  const size_t n = run.size();
  if (n < 3) return;
  if (o->closed && run[0]->selected) SmoothPoint(run[n - 1], run[0], run[1], tension);
  for (size_t i = 1; i + 1 < n; ++i) {
    if (!run[i]->selected) continue;
    MarkSmoothedKind(o);
    SmoothPoint(run[i - 1], run[i], run[i + 1], tension);
  }
  if (o->closed && run[n - 1]->selected) SmoothPoint(run[n - 2], run[n - 1], run[0], tension);
}

}  // namespace

void SmoothModelObject(ModelObject* o) {
  if (!o || !ActiveModel || !ActiveModel->settings || !o->firstPoint) return;
  const float tension = static_cast<float>(ActiveModel->settings->I16(ModelField::kCurveTension)) / 10.0f;
  std::vector<ModelPoint*> points;
  for (ModelPoint* p = o->firstPoint; p; p = p->next) points.push_back(p);
  if (o->rows < 2) {
    if (points.size() < 3) return;
    MarkSmoothedKind(o);
    SmoothRun(o, points, tension);
    return;
  }
  // A mesh: `rows` runs of pointCount / rows points, as far as the list reaches.
  const size_t perRow = static_cast<size_t>(o->pointCount > 0 ? o->pointCount / o->rows : 0);
  if (perRow < 3) return;
  for (size_t start = 0, row = 0; row < static_cast<size_t>(o->rows) && start < points.size();
       ++row, start += perRow) {
    const size_t end = std::min(points.size(), start + perRow);
    if (end - start < perRow) break;  // the list ends inside this row
    SmoothRun(o, std::vector<ModelPoint*>(points.begin() + static_cast<std::ptrdiff_t>(start),
                                          points.begin() + static_cast<std::ptrdiff_t>(end)),
              tension);
  }
}

void UnsmoothModelObject(ModelObject* o) {
  if (!o) return;
  for (ModelPoint* p = o->firstPoint; p; p = p->next) {
    if (!p->selected) continue;
    MarkSmoothedKind(o);
    for (int k = 0; k < 3; ++k) p->inHandle[k] = p->outHandle[k] = 0.0f;
  }
}
