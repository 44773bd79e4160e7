// Tessellation of 20,000 polygons with holes: rectangles with a rectangular window joined to the
// outer edge by a slit 0.01 wide, 10 to 40 corners as one contour (no repeated point, so the
// combine callback never fires). Once as render items through TessellateRenderItemFaces, once
// through raw GLU on the same corner lists: one tessellator per polygon, the same six callbacks,
// a vertex callback that only appends to an array.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "bench/raw_glu_tessellator.h"
#include "platform/gl/gl.h"
#include "view3d/render_items.h"

namespace {

constexpr int kPolygons = 20000;

using Contour = std::vector<GLdouble>;  // x, y, z of each corner

// (a + 0.01, 0) along the bottom, round the outer rectangle, up the slit's left side (the
// window's left edge), round the window clockwise and back down the slit's right side; extra
// corners along the top edge bring the count to between 10 and 40.
Contour SlitWindow(std::mt19937& random, double offset) {
  const double w = 40 + random() % 60, h = 30 + random() % 50;
  const double a = 5 + random() % int(w / 3), b = w - 5 - random() % int(w / 3);
  const double c = 5 + random() % int(h / 3), d = h - 5 - random() % int(h / 3);
  const int extra = int(random() % 31);
  std::vector<std::pair<double, double>> corners = {{a + 0.01, 0}, {w, 0}, {w, h}};
  for (int i = 1; i <= extra; ++i) corners.push_back({w - w * i / (extra + 1), h});
  corners.insert(corners.end(), {{0, h}, {0, 0}, {a, 0}, {a, d}, {b, d}, {b, c}, {a + 0.01, c}});
  Contour out;
  for (const auto& [x, y] : corners) out.insert(out.end(), {x + offset, y, 0.0});
  return out;
}

const std::vector<Contour>& Polygons() {
  static const std::vector<Contour> polygons = [] {
    std::mt19937 random(20000);
    std::vector<Contour> all;
    for (int i = 0; i < kPolygons; ++i) all.push_back(SlitWindow(random, (i % 100) * 120.0));
    return all;
  }();
  return polygons;
}

std::vector<RenderItem*> MakeItems() {
  std::vector<RenderItem*> items;
  for (const Contour& contour : Polygons()) {
    RenderItem* item = NewRenderItem();
    const size_t n = contour.size() / 3;
    auto* v = static_cast<OutlineVertex*>(std::calloc(n, sizeof(OutlineVertex)));
    for (size_t i = 0; i < n; ++i) {
      v[i].x = float(contour[3 * i]);
      v[i].y = float(contour[3 * i + 1]);
    }
    AppendRenderFace(v, int32_t(n), 0, 0, 1, item);
    items.push_back(item);
  }
  return items;
}

void BM_TessellateRenderItems(benchmark::State& state) {
  int64_t triangles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<RenderItem*> items = MakeItems();
    state.ResumeTiming();
    for (RenderItem* item : items) TessellateRenderItemFaces(item);
    state.PauseTiming();
    triangles = 0;
    for (RenderItem* item : items) {
      for (const RenderFace* f = item->faces; f; f = f->next) ++triangles;
      FreeRenderItem(item);
    }
    state.ResumeTiming();
  }
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_TessellateRenderItems)->Unit(benchmark::kMillisecond);

std::vector<void*> RawVertices;
void RawVertex(void* data) { RawVertices.push_back(data); }

void BM_TessellateRawGlu(benchmark::State& state) {
  const std::vector<Contour>& polygons = Polygons();
  for (auto _ : state) {
    RawVertices.clear();
    for (const Contour& contour : polygons) {
      GLUtesselator* tess = NewRawGluTessellator(&RawVertex);
      gluTessBeginPolygon(tess, nullptr);
      gluTessBeginContour(tess);
      for (size_t i = 0; i < contour.size(); i += 3)
        gluTessVertex(tess, const_cast<GLdouble*>(&contour[i]), const_cast<GLdouble*>(&contour[i]));
      gluTessEndContour(tess);
      gluTessEndPolygon(tess);
      gluDeleteTess(tess);
    }
    benchmark::DoNotOptimize(RawVertices.data());
  }
  state.counters["triangles"] = double(RawVertices.size() / 3);
}
BENCHMARK(BM_TessellateRawGlu)->Unit(benchmark::kMillisecond);

}  // namespace
