// The animator's repaint of that plan with 20 animation paths of 50 key points added, against the
// editor's repaint of the plan without them, alternating in one run.
//
// Repainting a plan of 10,000 wall segments through the real plan canvas, at fit zoom, and one
// pan step and one zoom step of the same plan; a repaint of a plan of 10,000 objects of mixed
// kinds over the same rooms, and the DXF export of that plan; and 500 rooms with a tray, a beam and
// a dome ceiling each: their rebuild and their plan's repaint.
#include <benchmark/benchmark.h>

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

#include "apps/animator/engine/plan_drawing.h"
#include "bench/bench_canvas.h"
#include "bench/timings.h"
#include "builders/custom_ceiling.h"
#include "core/records/design.h"
#include "files/plan_output.h"
#include "plan/dxf_export.h"
#include "plan/plan_canvas.h"
#include "plan/plan_paint.h"
#include "plan/plan_view.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/ui.h"
#include "core/program/tool_state.h"

namespace {

constexpr int kRoomsPerSide = 50;  // 2,500 rooms of four walls: 10,000 segments
constexpr float kPitch = 90.0f, kRoom = 80.0f;
constexpr int kCeilingColumns = 25, kCeilingRows = 20;  // 500 rooms with three ceilings each

enum class Contents { kWalls, kMixed, kCeilings };

// A custom ceiling of the sub-kind over the plan rectangle (a line when it has no depth).
ObjectRecord* BenchCeiling(LayerRecord* floor, int32_t subKind, float x, float z, float w, float d) {
  std::initializer_list<std::pair<float, float>> box = {{x, z}, {x + w, z}, {x + w, z + d}, {x, z + d}};
  std::initializer_list<std::pair<float, float>> line = {{x, z}, {x + w, z}};
  ObjectRecord* c = plan_testing::MakeOutline(ObjectKind::CustomCeiling, d > 0 ? box : line, d > 0, floor);
  c->subtype = subKind;
  c->age = 0;
  return c;
}

// A room's tray, beam and dome ceilings, or three flat ones.
void RoomCeilings(LayerRecord* floor, float x, float z, bool flat) {
  ObjectRecord* tray = BenchCeiling(floor, 3, x + 5, z + 5, 70, 70);
  tray->kindValues[0] = 6, tray->kindValues[2] = flat ? 0 : 8, tray->age = flat ? 0 : 1;
  if (flat) tray->kindValues[0] = 0;
  ObjectRecord* beam = flat ? BenchCeiling(floor, 3, x + 5, z + 38, 70, 4) : BenchCeiling(floor, 182, x + 5, z + 40, 70, 0);
  beam->kindValues[2] = 6, beam->kindValues[3] = 4;
  ObjectRecord* dome = BenchCeiling(floor, flat ? 3 : 181, x + 20, z + 20, 40, 40);
  dome->kindValues[2] = flat ? 0 : 12;
}

struct BenchPlan {
  // With kMixed every room gets a door and a window, and one of a dimension object, a text, a
  // wall fixture, a roof, a staircase or a filled shape: four objects a room. With kCeilings 500
  // rooms get a tray, a beam and a dome ceiling each.
  // `columns` by `rows` rooms (the walls and mixed plans; 50 by 50 unless given).
  explicit BenchPlan(Contents contents = Contents::kWalls, int planColumns = kRoomsPerSide,
                     int planRows = kRoomsPerSide) {
    const bool mixed = contents == Contents::kMixed, ceilings = contents == Contents::kCeilings;
    const bench::BenchCanvas b = bench::MakeBenchCanvas(mixed      ? "PlanBenchMixedFrame"
                                                        : ceilings ? "PlanBenchCeilingFrame"
                                                                   : "PlanBenchFrame");
    frame = b.frame, canvas = b.canvas, design = b.design;
    design->horizontalScrollBar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 700, 1000,
                                                 16, frame, nullptr, nullptr, nullptr);
    design->verticalScrollBar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 1000, 0, 16, 700,
                                               frame, nullptr, nullptr, nullptr);
    ActiveToolId = 200;
    const int columns = ceilings ? kCeilingColumns : planColumns, rows = ceilings ? kCeilingRows : planRows;
    const float start = -kPitch * float(columns) / 2.0f;
    for (int i = 0; i < columns; ++i) {
      for (int j = 0; j < rows; ++j) {
        const float x = start + kPitch * i, z = start + kPitch * j;
        ObjectRecord* wall = plan_testing::MakeWall(
            design->firstFloor, {{x, z}, {x + kRoom, z}, {x + kRoom, z + kRoom}, {x, z + kRoom}}, true, 6);
        if (ceilings) {
          RoomCeilings(design->firstFloor, x, z, false);
          continue;
        }
        if (!mixed) continue;
        OutlinePoint* a = wall->firstPoint;
        plan_testing::MakeOpening(wall, a, {ObjectKind::Door, 501, 40, 24, 40, 0, 1.5707964f, 4});
        plan_testing::MakeOpening(wall, a->next, {ObjectKind::Window, 600, 40, 30, 40});
        LayerRecord* f = design->firstFloor;
        switch ((i + j) % 6) {
          case 0: plan_testing::MakeOutline(104, {{x + 10, z + 30}, {x + 70, z + 30}}, false, f); break;
          case 1: {
            ObjectRecord* t = plan_testing::MakeOutline(
                ObjectKind::Text, {{x + 20, z + 35}, {x + 60, z + 35}, {x + 60, z + 45}, {x + 20, z + 45}}, true, f);
            t->kindData = strdup("Room");
            t->kindValues[0] = float(15 * (j % 6));
            break;
          }
          case 2: plan_testing::MakeOpening(wall, a->next->next, {ObjectKind::WallFixture, 0, 40, 10, 10}); break;
          case 3: {
            ObjectRecord* roof = plan_testing::MakeOutline(
                ObjectKind::Roof, {{x + 5, z + 20}, {x + 75, z + 20}, {x + 75, z + 60}, {x + 5, z + 60}}, true, f);
            roof->material1 = 1 + j % 6;
            roof->width = 6;
            break;
          }
          case 4: {
            ObjectRecord* stair = plan_testing::MakeOutline(ObjectKind::Staircase, {{x + 40, z + 70}, {x + 40, z + 10}},
                                                            false, f);
            stair->kindValues[0] = 18, stair->kindValues[1] = 7, stair->kindValues[2] = 10, stair->kindValues[4] = 96;
            break;
          }
          default: {
            ObjectRecord* shape = plan_testing::MakeOutline(
                ObjectKind::Detail, {{x + 20, z + 20}, {x + 60, z + 20}, {x + 60, z + 60}, {x + 20, z + 60}}, true, f);
            shape->subtype = 1;
            shape->fillStyle = int16_t(1 + i % 8);
            shape->penStyle = int16_t(j % 2 ? 6 : 8);
            break;
          }
        }
      }
    }
    ResetPlanView();
    ZoomViewToFit(canvas);
    Repaint();
  }
  void Repaint() {
    InvalidateRect(canvas, nullptr, FALSE);
    UpdateWindow(canvas);
  }
  // The frame with its canvas and the design gone, the active ones given back.
  void Free(DesignRecord* active, HWND activeCanvas) {
    // The canvas lets go of the design first: its end frees only the record, the design's own
    // end frees the floors and all the design holds.
    SetWindowLongPtr(canvas, 0, 0);
    DestroyWindow(frame);
    FreeDesignRecord(design);
    frame = canvas = nullptr, design = nullptr;
    ActiveDesign = active;
    ActivePlanCanvas = activeCanvas;
  }
  HWND frame = nullptr, canvas = nullptr;
  DesignRecord* design = nullptr;
};

BenchPlan& Plan() {
  static BenchPlan plan;
  ActiveDesign = plan.design;
  ActivePlanCanvas = plan.canvas;
  return plan;
}

BenchPlan& MixedPlan() {
  static BenchPlan plan(Contents::kMixed);
  ActiveDesign = plan.design;
  ActivePlanCanvas = plan.canvas;
  return plan;
}

// The mixed plan of `objects` objects (four a room: 2,500, 5,000, 10,000 or 20,000), kept
// between benchmarks; 10,000 is the plan above.
BenchPlan& MixedPlanOf(int objects) {
  if (objects == 4 * kRoomsPerSide * kRoomsPerSide) return MixedPlan();
  static std::map<int, BenchPlan> plans;
  auto found = plans.find(objects);
  if (found == plans.end()) {
    const int rooms = objects / 4;
    // Square where the count allows (25 by 25), else twice as wide as deep (50 by 25, 100 by 50).
    const int side = int(std::lround(std::sqrt(double(rooms))));
    const int rows = side * side == rooms ? side : int(std::lround(std::sqrt(rooms / 2.0)));
    found = plans.try_emplace(objects, Contents::kMixed, rooms / rows, rows).first;
  }
  ActiveDesign = found->second.design;
  ActivePlanCanvas = found->second.canvas;
  return found->second;
}

void BM_PlanRepaintAtFitZoom(benchmark::State& state) {
  BenchPlan& plan = Plan();
  for (auto _ : state) plan.Repaint();
  state.counters["segments"] = 4.0 * kRoomsPerSide * kRoomsPerSide;
  // Pixels in the wall colour: the picture is really drawn.
  int walls = 0;
  for (uint32_t p : casarix::CaptureWindowImage(plan.canvas)) walls += (p & 0xFFFFFF) == 0x004088;
  state.counters["wall_pixels"] = walls;
}
BENCHMARK(BM_PlanRepaintAtFitZoom)->Unit(benchmark::kMillisecond);

// The plan's own strokes and texts, caught from the GDI layer: the canvas's paint drawn once on a
// capture DC with the canvas's origin, so that every figure the drawers draw arrives in the
// canvas's device pixels.
struct CaughtPlan {
  std::vector<CapturedFigure> figures;
  std::map<LONG, QFont> fonts;  // by the caught font's height: QPainter's font for each size
  int width = 0, height = 0, strokes = 0, texts = 0;
};

CaughtPlan CatchPlan(const BenchPlan& plan) {
  CaughtPlan caught;
  DesignRecord* const design = ActiveDesign;
  HWND const canvasWindow = ActivePlanCanvas;
  ActiveDesign = plan.design;
  ActivePlanCanvas = plan.canvas;
  HDC canvas = GetDC(plan.canvas);
  POINT origin{};
  GetWindowOrgEx(canvas, &origin);
  RECT area{};
  GetClientRect(plan.canvas, &area);
  caught.width = area.right, caught.height = area.bottom;
  DPtoLP(canvas, reinterpret_cast<POINT*>(&area), 2);
  ReleaseDC(plan.canvas, canvas);
  HDC dc = CreateCaptureDC([&](const CapturedFigure& f) { caught.figures.push_back(f); });
  SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
  PaintPlanView(dc, &area, 1);
  DeleteDC(dc);
  ActiveDesign = design;
  ActivePlanCanvas = canvasWindow;
  for (const CapturedFigure& f : caught.figures) {
    if (f.kind != CapturedFigure::Kind::Text) {
      ++caught.strokes;
      continue;
    }
    ++caught.texts;
    if (caught.fonts.count(f.font.lfHeight)) continue;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(std::max<int>(1, std::abs(int(f.font.lfHeight))));
    font.setItalic(f.font.lfItalic != 0);
    font.setStyleStrategy(QFont::NoAntialias);
    caught.fonts.emplace(f.font.lfHeight, font);
  }
  return caught;
}

// What a program drawing the plan with QPainter itself would do: one pen and brush for the plan,
// every caught line, polyline and outline (closed ones filled), ellipse and arc, and, with
// `texts`, every text in its font, turned about its baseline's start.
void PaintCaught(QImage& image, const CaughtPlan& caught, bool texts) {
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.fillRect(image.rect(), QColor(248, 248, 255));
  p.setPen(QPen(QColor(0, 64, 136), 0));
  p.setBrush(QColor(0, 64, 136));
  QPolygon polygon;
  for (const CapturedFigure& f : caught.figures) {
    switch (f.kind) {
      case CapturedFigure::Kind::Lines:
        if (f.points.size() == 2 && !f.closed) {
          p.drawLine(f.points[0].x, f.points[0].y, f.points[1].x, f.points[1].y);
          break;
        }
        polygon.resize(int(f.points.size()));
        for (size_t i = 0; i < f.points.size(); ++i) polygon[int(i)] = QPoint(f.points[i].x, f.points[i].y);
        if (f.closed) p.drawPolygon(polygon);
        else p.drawPolyline(polygon);
        break;
      case CapturedFigure::Kind::Ellipse:
        p.drawEllipse(QRect(f.box.left, f.box.top, f.box.right - f.box.left, f.box.bottom - f.box.top));
        break;
      case CapturedFigure::Kind::Arc: {
        const int start = int(f.startAngle * 180 / M_PI * 16), end = int(f.endAngle * 180 / M_PI * 16);
        p.drawArc(QRect(f.box.left, f.box.top, f.box.right - f.box.left, f.box.bottom - f.box.top), start,
                  f.fullTurn ? 360 * 16 : end - start);
        break;
      }
      case CapturedFigure::Kind::Text:
        if (!texts) break;
        p.setFont(caught.fonts.at(f.font.lfHeight));
        p.setTransform(QTransform::fromTranslate(f.at.x, f.at.y).rotate(-f.degrees));
        p.drawText(0, 0, QString::fromLatin1(f.text.data(), int(f.text.size())));
        p.resetTransform();
        break;
    }
  }
}

// The repaint of the 10,000-wall plan with its dimensions at fit zoom through the real canvas,
// against QPainter drawing the same strokes and texts, caught from that plan's own paint, into an
// image of the canvas's size; the two alternate in one run. Also the ratio to QPainter drawing
// the strokes alone.
void BM_PlanRepaintAgainstQPainter(benchmark::State& state) {
  BenchPlan& plan = Plan();
  const CaughtPlan caught = CatchPlan(plan);
  QImage image(caught.width, caught.height, QImage::Format_RGB32);
  // One untimed round of each first: QPainter's first drawing into the image lays out its glyphs
  // and touches the image's pages.
  plan.Repaint();
  PaintCaught(image, caught, true);
  PaintCaught(image, caught, false);
  bench::Timings repaint, qpainter, strokesOnly;
  for (auto _ : state) {
    repaint.Time([&] { plan.Repaint(); });
    qpainter.Time([&] { PaintCaught(image, caught, true); });
    strokesOnly.Time([&] { PaintCaught(image, caught, false); });
  }
  state.counters["strokes"] = caught.strokes;
  state.counters["texts"] = caught.texts;
  state.counters["repaint_ms"] = 1000 * repaint.Median();
  state.counters["qpainter_ms"] = 1000 * qpainter.Median();
  state.counters["qpainter_strokes_ms"] = 1000 * strokesOnly.Median();
  state.counters["ratio"] = bench::MedianRatio(repaint, qpainter);
  state.counters["ratio_to_strokes"] = bench::MedianRatio(repaint, strokesOnly);
}
BENCHMARK(BM_PlanRepaintAgainstQPainter)->Unit(benchmark::kMillisecond);

// The same rooms, each with a door (swung), a window and one of a dimension object, a rotated
// text, a wall fixture, a roof, a staircase or a filled detail shape, with Automatic
// Dimensioning and the callouts on: 2,500 to 20,000 objects. The repaint alternates in one run
// with QPainter drawing the same strokes, fills and texts, caught from the plan's own paint
// (`ratio_to_qpainter`: the same at every size when the repaint grows with the plan as QPainter
// does). At 10,000 objects also the ratio to the walls-only repaint above, the two alternating.
void BM_PlanRepaintMixed(benchmark::State& state) {
  const int objects = int(state.range(0));
  const bool withWalls = objects == 4 * kRoomsPerSide * kRoomsPerSide;
  BenchPlan& walls = Plan();
  BenchPlan& plan = MixedPlanOf(objects);
  const CaughtPlan mixedFigures = CatchPlan(plan);
  QImage image(mixedFigures.width, mixedFigures.height, QImage::Format_RGB32);
  PaintCaught(image, mixedFigures, true);  // untimed: the glyphs laid out, the image's pages touched
  // The repaints alternate, each making its own design active, so that both meet the same state
  // of the machine and of the caches.
  const auto repaint = [](BenchPlan& p, bench::Timings& times) {
    ActiveDesign = p.design;
    ActivePlanCanvas = p.canvas;
    times.Time([&] { p.Repaint(); });
  };
  bench::Timings wallsOnly, mixed, qpainter;
  for (auto _ : state) {
    if (withWalls) repaint(walls, wallsOnly);
    repaint(plan, mixed);
    qpainter.Time([&] { PaintCaught(image, mixedFigures, true); });
  }
  state.counters["objects"] = objects;
  state.counters["mixed_ms"] = 1000 * mixed.Median();
  state.counters["qpainter_ms"] = 1000 * qpainter.Median();
  state.counters["ratio_to_qpainter"] = bench::MedianRatio(mixed, qpainter);
  state.counters["strokes"] = mixedFigures.strokes;
  state.counters["texts"] = mixedFigures.texts;
  if (!withWalls) return;
  state.counters["walls_ms"] = 1000 * wallsOnly.Median();
  state.counters["ratio_to_walls_only"] = bench::MedianRatio(mixed, wallsOnly);
  // What the two plans draw, and how much longer QPainter takes to draw the mixed plan's strokes
  // and texts than the walls': the share of the ratio that the plans' contents make.
  const CaughtPlan wallFigures = CatchPlan(walls);
  state.counters["walls_strokes"] = wallFigures.strokes;
  state.counters["walls_texts"] = wallFigures.texts;
  // The mixed plan's time a figure (a stroke or a text) against the walls': the ratio that the
  // plans' counts of figures leave to the repaint.
  const double figureRatio =
      double(mixedFigures.strokes + mixedFigures.texts) / double(wallFigures.strokes + wallFigures.texts);
  state.counters["figures_ratio"] = figureRatio;
  state.counters["ratio_per_figure"] = bench::MedianRatio(mixed, wallsOnly) / figureRatio;
  PaintCaught(image, wallFigures, true);
  bench::Timings qpainterMixed, qpainterWalls;
  for (int k = 0; k < 5; ++k) {
    qpainterMixed.Time([&] { PaintCaught(image, mixedFigures, true); });
    qpainterWalls.Time([&] { PaintCaught(image, wallFigures, true); });
  }
  state.counters["qpainter_ratio"] = bench::MedianRatio(qpainterMixed, qpainterWalls);
}
BENCHMARK(BM_PlanRepaintMixed)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The DXF export of the mixed plan: one redraw through the line primitives' DXF branches into a
// file put down whole, against the same plan's repaint measured here in the same run.
void BM_DxfExportAgainstRepaint(benchmark::State& state) {
  BenchPlan& plan = MixedPlan();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("bench_plan_" + std::to_string(getpid()) + ".dxf")).string();
  const auto exportPlan = [&] {
    PlanDxfExportState.export2D = 1;
    ExportDxfFile(kExportFormatDxf, path.c_str());
    PlanDxfExportState.export2D = 0;
  };
  // One untimed export first: the file's blocks on the disk made, the writer's buffers grown.
  exportPlan();
  bench::Timings repaint, exported;
  // The repaints in turns with the exports, three at least.
  for (auto _ : state) {
    repaint.Time([&] { plan.Repaint(); });
    exported.Time(exportPlan);
  }
  while (repaint.Count() < 3) repaint.Time([&] { plan.Repaint(); });
  state.counters["bytes"] = double(std::filesystem::file_size(path));
  std::filesystem::remove(path);
  if (exported.Count() > 0) state.counters["ratio_to_repaint"] = bench::MedianRatio(exported, repaint);
}
BENCHMARK(BM_DxfExportAgainstRepaint)->Unit(benchmark::kMillisecond);

// One step of hand panning: the scroll and the off-screen repaint of the client (no grid).
void BM_PlanPanStep(benchmark::State& state) {
  BenchPlan& plan = Plan();
  int direction = 1;
  for (auto _ : state) {
    ScrollPlanAxisAndRepaint(plan.design->horizontalScrollBar, plan.canvas, 0, 3 * direction, true);
    direction = -direction;
  }
}
BENCHMARK(BM_PlanPanStep)->Unit(benchmark::kMillisecond);

// One zoom step: a new zoom factor and the repaint; nothing of the design is rebuilt.
void BM_PlanZoomStep(benchmark::State& state) {
  BenchPlan& plan = Plan();
  const float fit = plan.design->settings->planZoom;
  bool in = true;
  for (auto _ : state) {
    plan.design->settings->planZoom = in ? fit * 1.25f : fit;
    in = !in;
    plan.Repaint();
  }
  plan.design->settings->planZoom = fit;
}
BENCHMARK(BM_PlanZoomStep)->Unit(benchmark::kMillisecond);

// The ceiling benchmarks' plan is each run's own, freed when the run ends. Its ceilings' parts are
// rebuilt over and over, each rebuild's parts made in the holes of the last: a plan kept for the
// rest of the process left its live parts scattered through the freed ones, and every object the
// later benchmarks made landed in those holes (the plant bar's walk over 10,000 plants took
// 2.1 ms after these benchmarks, 1.4 to 1.7 ms after the other plan benchmarks).
struct CeilingPlan {
  CeilingPlan() : active(ActiveDesign), activeCanvas(ActivePlanCanvas), plan(Contents::kCeilings) { Use(); }
  ~CeilingPlan() { plan.Free(active, activeCanvas); }
  CeilingPlan(const CeilingPlan&) = delete;
  CeilingPlan& operator=(const CeilingPlan&) = delete;
  BenchPlan& Use() {
    ActiveDesign = plan.design;
    ActivePlanCanvas = plan.canvas;
    return plan;
  }
  DesignRecord* active;
  HWND activeCanvas;
  BenchPlan plan;
};

// The 1,500 custom ceilings of the 500 rooms (a tray, a beam and a dome each) rebuilt, against
// as many flat ceilings over the same rooms rebuilt in the same run.
void BM_CustomCeilingRebuildAgainstFlat(benchmark::State& state) {
  CeilingPlan own;
  BenchPlan& plan = own.Use();
  std::vector<ObjectRecord*> shaped, flat;
  for (ObjectRecord* o = plan.design->firstFloor->firstObject; o; o = o->next)
    if (o->kind == ObjectKind::CustomCeiling) shaped.push_back(o);
  LayerRecord scratch{};
  const float start = -kPitch * float(kCeilingColumns) / 2.0f;
  for (int i = 0; i < kCeilingColumns; ++i)
    for (int j = 0; j < kCeilingRows; ++j) RoomCeilings(&scratch, start + kPitch * i, start + kPitch * j, true);
  for (ObjectRecord* o = scratch.firstObject; o; o = o->next) flat.push_back(o);
  // The flat ceilings' rebuild, a few milliseconds, is timed over kFlatRounds rebuilds and taken
  // a round: a time that short reads whatever the machine did in it.
  constexpr int kFlatRounds = 8;
  const auto rebuild = [](const std::vector<ObjectRecord*>& list, int rounds, bench::Timings& times) {
    const auto from = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r)
      for (ObjectRecord* o : list) RebuildCustomCeiling(o);
    times.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count() / rounds);
  };
  bench::Timings shapedTime, flatTime;
  for (auto _ : state) {
    rebuild(flat, kFlatRounds, flatTime);
    rebuild(shaped, 1, shapedTime);
  }
  int64_t parts = 0;
  for (ObjectRecord* o : shaped)
    for (auto* p = static_cast<ObjectRecord*>(o->kindData); p; p = p->next) ++parts;
  while (ObjectRecord* o = scratch.firstObject) FreeObject(o);
  state.counters["ceilings"] = double(shaped.size());
  state.counters["parts"] = double(parts);
  state.counters["shaped_ms"] = shapedTime.Median() * 1000;
  state.counters["flat_ms"] = flatTime.Median() * 1000;
  if (flatTime.Count() > 0) state.counters["ratio_to_flat"] = bench::MedianRatio(shapedTime, flatTime);
}
BENCHMARK(BM_CustomCeilingRebuildAgainstFlat)->Unit(benchmark::kMillisecond);

// The repaint of the 500 rooms with their ceilings' symbols at fit zoom, against the repaint of
// the 10,000 wall segments of BM_PlanRepaintAtFitZoom measured here in the same run.
void BM_CeilingPlanRepaintAgainstWalls(benchmark::State& state) {
  BenchPlan& walls = Plan();
  CeilingPlan own;
  BenchPlan& plan = own.Use();
  for (ObjectRecord* o = plan.design->firstFloor->firstObject; o; o = o->next) RebuildCustomCeiling(o);
  // The two repaints in turns, each with its own design active.
  const auto repaint = [](BenchPlan& p, bench::Timings& times) {
    ActiveDesign = p.design;
    ActivePlanCanvas = p.canvas;
    times.Time([&] { p.Repaint(); });
  };
  bench::Timings wallsOnly, ceilings;
  for (auto _ : state) {
    repaint(walls, wallsOnly);
    repaint(plan, ceilings);
  }
  state.counters["ceilings"] = 3.0 * kCeilingColumns * kCeilingRows;
  if (ceilings.Count() > 0) state.counters["ratio_to_walls"] = bench::MedianRatio(ceilings, wallsOnly);
}
BENCHMARK(BM_CeilingPlanRepaintAgainstWalls)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The animator's full repaint of the 10,000-segment plan with 20 paths of 50 key points across
// it, against the editor's of the plan alone, each into the canvas's own device context.
void BM_AnimatorPlanRedrawAgainstEngine(benchmark::State& state) {
  BenchPlan& plan = Plan();
  static std::vector<ObjectRecord*> paths = [] {
    std::vector<ObjectRecord*> made;
    for (int k = 0; k < 20; ++k) {
      ObjectRecord* path = plan_testing::MakeOutline(ObjectKind::AnimationPath, {}, false, nullptr);
      for (int i = 0; i < 50; ++i)
        AppendOutlinePoint(CreatePointAt(-kPitch * 25 + i * kPitch, 0.0f, -kPitch * 25 + k * kPitch * 2.5f + (i % 2) * 30),
                           path);
      made.push_back(path);
    }
    return made;
  }();
  LayerRecord* floor = plan.design->firstFloor;
  ObjectRecord* last = floor->firstObject;
  while (last && last->next) last = last->next;
  const auto attach = [&](bool on) {
    if (!last) return;
    last->next = on ? paths.front() : nullptr;
    for (size_t i = 0; i < paths.size(); ++i) {
      paths[i]->layer = floor;
      paths[i]->next = on && i + 1 < paths.size() ? paths[i + 1] : nullptr;
    }
  };
  HDC dc = GetDC(plan.canvas);
  RECT area{};
  GetClientRect(plan.canvas, &area);
  DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
  // The window system's pending repaint of what the last paint drew, taken before each timed
  // paint: it grows with every paint left unshown and would slow the next.
  const auto settle = [] {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  };
  double animator = 0, engine = 0;
  for (auto _ : state) {
    settle();
    auto start = std::chrono::steady_clock::now();
    PaintPlanView(dc, &area, 1);
    engine += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    attach(true);
    settle();
    start = std::chrono::steady_clock::now();
    PaintPlanViewForDadaraza(dc, &area, 1);
    animator += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    attach(false);
  }
  ReleaseDC(plan.canvas, dc);
  const double n = double(state.iterations());
  state.counters["animator_ms"] = 1000 * animator / n;
  state.counters["engine_ms"] = 1000 * engine / n;
  state.counters["ratio"] = animator / engine;
}
BENCHMARK(BM_AnimatorPlanRedrawAgainstEngine)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
