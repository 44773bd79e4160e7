// The site of the animator's frame benchmarks: the relief a design with topography regions gives
// the height grid (a hill over the site's middle), the sky picture on, and 20 lit lamps among the
// render items, so that the frames draw what a walk-through of such a design draws. The settings
// and the item list are given back when it ends; the grid goes with the benchmark's KeptState.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/records/design.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "core/kinds/terrain_grid.h"
#include "core/text/units.h"
#include "view3d/render_items.h"

namespace bench {

class AnimatorSite {
 public:
  static constexpr int kCells = 40;
  static constexpr int kLamps = 20;
  static constexpr int32_t kSkyPicture = 1550;

  AnimatorSite(DesignSettings* s, RenderItem* list) : s_(s), kept_(*s) {
    s->flag3D2953 = 1;
    std::snprintf(s->topographyFile, sizeof s->topographyFile, "%s", "bench_hill.top");
    s->skyMaterial = kSkyPicture;
    const float width = s->planRight - s->planLeft, depth = s->planBottom - s->planTop;
    s->terrainGridValue = std::fmax(1.0f, std::trunc(std::fmax(width, depth) / kCells));
    if (ResizeTerrainGrid(kCells, kCells)) {
      for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j) {
          const double di = (i - kCells / 2.0) / (kCells / 2.0), dj = (j - kCells / 2.0) / (kCells / 2.0);
          TerrainGrid.heights[i * (kCells + 1) + j] = float(std::fmax(0.0, 120.0 * (1.0 - di * di - dj * dj)));
        }
      HasTerrainGrid();
    }
    for (tail_ = list; tail_ && tail_->next; tail_ = tail_->next) {
    }
    RenderItem* last = tail_;
    for (int k = 0; k < kLamps && tail_; ++k) {
      auto* lamp = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
      lamp->kind = 79;
      const float x = s->planLeft + width * float(k % 5 + 1) / 6, z = s->planTop + depth * float(k / 5 + 1) / 5;
      lamp->box[1] = lamp->box[4] = x, lamp->box[2] = lamp->box[5] = z;
      lamp->elevation = PlanPointsToDesign(80.0f, s, 0);
      LightGlowValue(lamp) = 0, LightGlowDimmer(lamp) = 255, LightGlowSize(lamp) = 25;
      RenderItem* glow = NewRenderItem();
      glow->kind = 111;
      glow->host = glow->owner = glow->part = lamp;
      last->next = glow;
      glow->prev = last;
      last = glow;
      lamps_.push_back(lamp);
      glows_.push_back(glow);
    }
  }
  ~AnimatorSite() {
    if (tail_) tail_->next = nullptr;
    for (RenderItem* glow : glows_) {
      glow->host = glow->owner = glow->part = nullptr;
      glow->next = glow->prev = nullptr;
      FreeRenderItem(glow);
    }
    for (ObjectRecord* lamp : lamps_) std::free(lamp);
    s_->flag3D2953 = kept_.flag3D2953;
    std::memcpy(s_->topographyFile, kept_.topographyFile, sizeof s_->topographyFile);
    s_->skyMaterial = kept_.skyMaterial;
    s_->terrainGridValue = kept_.terrainGridValue;
  }
  AnimatorSite(const AnimatorSite&) = delete;
  AnimatorSite& operator=(const AnimatorSite&) = delete;

 private:
  DesignSettings* s_;
  const DesignSettings kept_;
  RenderItem* tail_ = nullptr;
  std::vector<ObjectRecord*> lamps_;
  std::vector<RenderItem*> glows_;
};

}  // namespace bench
