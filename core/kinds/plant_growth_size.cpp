#include "core/kinds/plant_growth_size.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/plant_info.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"

namespace {

constexpr float kStartingHeight = 12.0f;
constexpr float kWidthOfHeight = 0.85f;

// A plant whose outline has no width cannot be scaled by a ratio: its outline becomes the square
// of the grown width about the plant's place, as the plant factory makes it.
void RebuildSquareOutline(ObjectRecord* plant, float width) {
  const float cx = (plant->box[1] + plant->box[4]) / 2, cz = (plant->box[2] + plant->box[5]) / 2;
  const float y = plant->firstPoint ? plant->firstPoint->position[1] : 0.0f;
  const float half = width / 2;
  const float corners[4][2] = {{cx - half, cz - half}, {cx + half, cz - half}, {cx + half, cz + half}, {cx - half, cz + half}};
  OutlinePoint* p = plant->firstPoint;
  for (int k = 0; k < 4 && p; ++k, p = p->next) {
    p->position[0] = corners[k][0];
    p->position[1] = y;
    p->position[2] = corners[k][1];
  }
  RecomputeObjectExtents(plant);
}

// While a plant is rescaled to its grown size every point of it takes part, whatever the file or
// a tool left in its selectable and mark flags: a point left out stayed where it was, and the
// plant was stretched towards it (halved, for a plant that grows to no width, at each reading).
// The flags come back afterwards; the points that could be selected stay selected.
class EveryPointTakesPart {
 public:
  explicit EveryPointTakesPart(ObjectRecord* plant) {
    for (OutlinePoint* p = plant->firstPoint; p; p = p->next) {
      kept_.push_back({p, p->selectable, p->mark});
      p->selectable = 1;
      p->mark = 0;
    }
  }
  ~EveryPointTakesPart() {
    for (const Kept& k : kept_) {
      k.point->selectable = k.selectable;
      k.point->mark = k.mark;
      if (!k.selectable) k.point->selected = 0;
    }
  }
  EveryPointTakesPart(const EveryPointTakesPart&) = delete;
  EveryPointTakesPart& operator=(const EveryPointTakesPart&) = delete;

 private:
  struct Kept {
    OutlinePoint* point;
    uint8_t selectable, mark;
  };
  std::vector<Kept> kept_;
};

}  // namespace

void ComputePlantGrownSize(ObjectRecord* plant, float* width, float* height, bool resize) {
  DesignSettings* s = ActiveSettings();
  if (!plant || !width || !height || !s || plant->kind != ObjectKind::Plant || !plant->plantInfo) return;
  const PlantInfo& info = *plant->plantInfo;
  float step = plant->age;
  if (plant->fillStyle != 0) step += float(plant->fillStyle + 3);
  const int n = int(step + 0.5f);
  float h = kStartingHeight;
  const float f = info.AnnualGrowthRate / 100.0f + 1.0f;
  for (int k = 0; k < n; ++k) h = h * f;
  const float cap = DesignToPlanPoints(float(info.MaximumGrowthHeight), s, 0);
  if (h > cap) h = cap;
  const float w = h * kWidthOfHeight;
  *height = h;
  *width = w;
  // A description that gives the plant no height (one that names no library plant is all zeros)
  // leaves its outline as it is: scaled to no width, the plant would be lost.
  if (!resize || !(w > 0.0f)) return;
  const float extent = plant->box[4] - plant->box[1];
  EveryPointTakesPart everyPoint(plant);
  SelectPlanObject(plant, 1, false);
  if (!(extent > 0.0f) || !std::isfinite(extent)) {
    RebuildSquareOutline(plant, w);
  } else {
    TransformParams t{};
    const float ratio = w / extent;
    t.scale[0] = ratio;
    t.scale[1] = 1.0f;
    t.scale[2] = ratio;
    t.centre[0] = plant->box[1] + extent / 2;
    t.centre[1] = 0.0f;
    t.centre[2] = plant->box[2] + (plant->box[5] - plant->box[2]) / 2;
    ResizeObjectOutline(plant, &t);
  }
  RaiseObjectsChanged(plant, kChangeUpdate3D);
}
