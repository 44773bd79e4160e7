// Line drawing through the GDI layer against QPainter on the same segments.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <random>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

// Times 10,000 random segments drawn on a white 1920 x 1080 canvas by two renderers, each in plain
// copy and in not-xor mode. Both runners take the same fixed list from segments() and use pens of
// matching colour and width, so a pair of results differs by renderer and not by input. The canvas
// is not cleared between iterations.
constexpr int kW = 1920, kH = 1080, kLines = 10000;

struct Segment {
  int x0, y0, x1, y1, width;
};

const std::vector<Segment>& segments() {
  static const std::vector<Segment> segs = [] {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> x(0, kW - 1), y(0, kH - 1);
    std::vector<Segment> s;
    // Braced initialisation evaluates left to right, so the random draws fill x0, y0, x1, y1 in a
    // fixed order. Segments 0 to 4999 are thin and the rest wide, so within a pass the runners
    // never need to go back to the thin pen.
    for (int i = 0; i < kLines; ++i) s.push_back(Segment{x(rng), y(rng), x(rng), y(rng), i < kLines / 2 ? 1 : 3});
    return s;
  }();
  return segs;
}

void layerLines(benchmark::State& state, int rop) {
  std::vector<uint32_t> pixels(size_t(kW) * kH, 0xFFFFFFFFu);
  GdiSurface surface{pixels.data(), kW, kH, kW};
  HDC dc = GdiCreateSurfaceDC(&surface, nullptr);
  HPEN thin = CreatePen(PS_SOLID, 1, RGB(200, 30, 30));
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(30, 30, 200));
  SetROP2(dc, rop);
  for (auto _ : state) {
    SelectObject(dc, thin);
    for (const Segment& s : segments()) {
      if (s.width == 3) SelectObject(dc, wide);
      MoveToEx(dc, s.x0, s.y0, nullptr);
      LineTo(dc, s.x1, s.y1);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  // A pen must not be deleted while a DC still holds it, so a stock pen replaces it first.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(thin);
  DeleteObject(wide);
  GdiDestroySurfaceDC(dc);
}

void qtLines(benchmark::State& state, bool notXor) {
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPen thin(QColor(200, 30, 30), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPen wide(QColor(30, 30, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  for (auto _ : state) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Gives ~(pen ^ pixel), as R2_NOTXORPEN does: over white the first stroke leaves the pen
    // colour, and a second identical one restores white.
    if (notXor) p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(thin);
    for (const Segment& s : segments()) {
      if (s.width == 3) p.setPen(wide);
      p.drawLine(s.x0, s.y0, s.x1, s.y1);
    }
    p.end();
    benchmark::DoNotOptimize(image.bits());
  }
}

void BM_LineLayerCopy(benchmark::State& s) { layerLines(s, R2_COPYPEN); }
void BM_LineLayerNotXor(benchmark::State& s) { layerLines(s, R2_NOTXORPEN); }
void BM_LineQtCopy(benchmark::State& s) { qtLines(s, false); }
void BM_LineQtNotXor(benchmark::State& s) { qtLines(s, true); }

}  // namespace

BENCHMARK(BM_LineLayerCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineQtCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineLayerNotXor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineQtNotXor)->Unit(benchmark::kMillisecond);
