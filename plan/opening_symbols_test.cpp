#include "core/geometry/plan_view_state.h"
#include "files/design_stream.h"
#include "plan/opening_symbols.h"
#include "plan/plan_dispatch.h"
#include "plan/plan_symbols.h"
#include "core/kinds/roof_attachment.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

using namespace plan_testing;

namespace {

constexpr float kRight = 1.5707964f;
const uint32_t kBackground = Rgb(248, 248, 255);

class OpeningSymbolsTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    settings()->autoDimensioning = 0;
    settings()->openingCallouts = 0;
    Zoom(1.0f);
  }
  void Zoom(float zoom) {
    settings()->planZoom = zoom;
    ResetPlanView();
  }
  // A wall from (-100, z) to (100, z), 12 plan points thick, with two doors of the style 36 wide
  // centred at x = -50 (leaf swung 90 degrees the positive way) and x = 50 (swung -90 degrees).
  ObjectRecord* DoorWall(float z, int16_t style, uint8_t flip) {
    ObjectRecord* wall = MakeWall(floor(0), {{-100, z}, {100, z}}, false, 12);
    MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, style, 50, 36, 40, flip, kRight, 4});
    MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, style, 150, 36, 40, flip, -kRight, 0});
    return wall;
  }
  // The client pixel of the plan point (x, z).
  uint32_t PlanPixel(float x, float z) const {
    float px = 0, py = 0;
    ProjectPlanPoint(x, 0, z, &px, &py);
    const POINT c = Centre();
    return Pixel(c.x + RoundToDevice(px), c.y + RoundToDevice(py));
  }
  // True when a pixel within 2 of the plan point's differs from the background.
  bool InkedNear(float x, float z) const {
    float px = 0, py = 0;
    ProjectPlanPoint(x, 0, z, &px, &py);
    const POINT c = Centre();
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (Pixel(c.x + RoundToDevice(px) + dx, c.y + RoundToDevice(py) + dy) != kBackground) return true;
    return false;
  }
};

TEST_F(OpeningSymbolsTest, EveryDoorStyleFlippedAndNotAtTwoZooms) {
  for (int16_t style = 500; style <= 512; ++style) {
    ObjectRecord* plain = DoorWall(-35, style, 0);
    ObjectRecord* flipped = DoorWall(35, style, 1);
    for (float zoom : {1.0f, 2.0f}) {
      Zoom(zoom);
      int w = 0, h = 0;
      const std::vector<uint32_t> image = Paint(&w, &h);
      const std::string name = "door_" + std::to_string(style) + "_zoom_" + std::to_string(int(zoom)) + ".png";
      ExpectGoldenImage(name.c_str(), image, w, h);
    }
    Zoom(1.0f);
    FreeObject(plain);
    FreeObject(flipped);
  }
}

TEST_F(OpeningSymbolsTest, TheHingeFollowsTheFlipAndTheLeafTheSwingSide) {
  // Unflipped the hinge is the jamb farther from A and the wall direction points back to A;
  // flipped the hinge is the nearer jamb. Leaves end 5 beyond the width, 41 off the hinge.
  struct Probe {
    float x, z;
    bool inked;
  };
  const struct {
    uint8_t flip;
    Probe probes[7];
  } cases[] = {
      {0, {{-32, 30, true}, {-68, 30, false}, {-55.3f, 23.3f, true}, {68, -30, true}, {32, -30, false},
           {44.7f, -23.3f, true}, {-50, -4, false}}},
      {1, {{-68, -30, true}, {-32, -30, false}, {-44.7f, -23.3f, true}, {32, 30, true}, {68, 30, false},
           {55.3f, 23.3f, true}, {-50, -4, false}}},
  };
  for (const auto& c : cases) {
    ObjectRecord* wall = DoorWall(0, 501, c.flip);
    for (float zoom : {1.0f, 2.0f}) {
      Zoom(zoom);
      Paint();
      for (const Probe& p : c.probes)
        EXPECT_EQ(InkedNear(p.x, p.z), p.inked) << "flip " << int(c.flip) << " zoom " << zoom << " at " << p.x
                                                << ", " << p.z;
    }
    Zoom(1.0f);
    FreeObject(wall);
  }
}

TEST_F(OpeningSymbolsTest, SwingCases) {
  struct Case {
    float degrees;
    int16_t flags;
    bool drawn;
    float sweep;
  };
  const Case cases[] = {
      {90, 4, true, 90},      {90, 0, false, -270},  {-90, 0, true, -90},    {-90, 4, false, 270},
      {0, 4, false, 0},       {0, 0, false, -360},   {190, 4, false, 190},   {1.6f, 4, false, 1.6f},
      {-2.4f, 0, false, -2.4f}, {3, 4, true, 3},     {180, 4, true, 180},    {-179, 0, true, -179},
      {-180, 0, true, -180},  {-181, 0, false, -181}, {179.4f, 4, true, 179.4f},
  };
  for (const Case& c : cases) {
    const float wall = 30 * kDegreesToRadians;
    float leaf = wall + c.degrees * kDegreesToRadians;
    if (leaf < 0) leaf += 2 * 3.14159265f;
    const float sweep = DoorSwingSweep(leaf, wall, c.flags);
    EXPECT_NEAR(sweep, c.sweep, 0.01f) << c.degrees << " flags " << c.flags;
    EXPECT_EQ(IsDoorSwingDrawn(sweep), c.drawn) << c.degrees << " flags " << c.flags;
  }
}

// A repaint took an object id and its points' ids from the design for every swung door (the
// swing's arc was sampled as a temporary object), so a design changed by being looked at. The
// counters stay as they were, for a door whose arc is sampled anew and for one drawn again.
TEST_F(OpeningSymbolsTest, PaintingSwungDoorsLeavesTheIdCountersAlone) {
  DoorWall(17, 501, 0);  // a wall no other test draws: its arcs are sampled here first
  for (float zoom : {1.0f, 1.0f, 2.0f}) {
    Zoom(zoom);
    const int32_t objects = settings()->nextObjectId, points = settings()->nextPointId;
    Paint();
    EXPECT_EQ(settings()->nextObjectId, objects) << "zoom " << zoom;
    EXPECT_EQ(settings()->nextPointId, points) << "zoom " << zoom;
  }
}

// A door's swing is drawn again from the pixels kept from the last paint while its arc and the
// view are as they were. After each change of the table, on top of the ones before it, the paint
// from what is kept is the paint made with nothing kept, to the pixel, and the changes that move
// a swing do move it.
TEST_F(OpeningSymbolsTest, KeptSwingsRepaintAsAFreshPaintAfterEveryChange) {
  ObjectRecord* wall = DoorWall(-20, 501, 0);
  DoorWall(40, 502, 1);
  ObjectRecord* door = wall->firstChild;
  ASSERT_NE(door, nullptr);
  auto* data = static_cast<OpeningData*>(door->kindData);
  ASSERT_NE(data, nullptr);
  // Moves the door's points along its wall: the first by `first`, the second by `second`.
  const auto moveDoor = [door](float first, float second) {
    door->firstPoint->position[0] += first;
    door->firstPoint->next->position[0] += second;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool moves;  // the swings land elsewhere
  };
  const Change changes[] = {
      {"nothing", [] {}, false},
      {"zoomed in", [this] { Zoom(2.5f); }, true},
      {"scrolled", [this] { SetViewOrigin(canvas_, settings(), 10, 6, true); }, true},
      {"the door moved", [moveDoor] { moveDoor(9, 9); }, true},
      {"the move undone", [moveDoor] { moveDoor(-9, -9); }, true},
      {"a narrower door", [moveDoor] { moveDoor(0, -8); }, true},
      {"its leaf half open", [data] { data->swingOrOffset = kRight / 2; }, true},
      {"navigating", [] { NavigationFlag = 1; }, false},
      {"navigation over", [] { NavigationFlag = 0; }, false},
      {"metric units", [this] { settings()->unitKind = UnitCentimetres; }, false},
      {"zoomed out", [this] { Zoom(0.5f); }, true},
      {"finer curves", [this] { settings()->CurveSteps = 40; }, true},
      {"navigating zoomed out", [] { NavigationFlag = 1; }, true},
      {"navigation over again", [] { NavigationFlag = 0; }, true},
  };
  ForgetKeptSwingArcs();
  std::vector<uint32_t> last = Paint();
  for (const Change& c : changes) {
    c.apply();
    const std::vector<uint32_t> kept = Paint();
    ForgetKeptSwingArcs();
    const std::vector<uint32_t> fresh = Paint();
    EXPECT_EQ(kept, fresh) << c.what;
    if (c.moves) EXPECT_NE(kept, last) << c.what << " drew what was drawn before";
    last = fresh;
  }
  NavigationFlag = 0;
}

TEST_F(OpeningSymbolsTest, ADoorWithoutSwingShowsItsGapAndCentreLineOnly) {
  ObjectRecord* wall = MakeWall(floor(0), {{-100, 0}, {100, 0}}, false, 12);
  MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, 501, 100, 36, 40, 0, 0, 4});
  Paint();
  EXPECT_EQ(PlanPixel(-10, -4), kBackground);
  EXPECT_TRUE(InkedNear(-10, 0));  // the dotted centre line
  for (float z : {-20.0f, 20.0f}) EXPECT_FALSE(InkedNear(18, z));
}

TEST_F(OpeningSymbolsTest, WindowsShowInTheTopPlanOnly) {
  ObjectRecord* wall = MakeWall(floor(0), {{-100, 0}, {100, 0}}, false, 12);
  ObjectRecord* window = MakeOpening(wall, wall->firstPoint, {ObjectKind::Window, 600, 100, 60, 40});
  for (float zoom : {1.0f, 2.0f}) {
    Zoom(zoom);
    int w = 0, h = 0;
    const std::vector<uint32_t> image = Paint(&w, &h);
    ExpectGoldenImage(("window_zoom_" + std::to_string(int(zoom)) + ".png").c_str(), image, w, h);
    // The frame 10 off the centre line across the opening, the inside wiped.
    EXPECT_NE(PlanPixel(0, -10), kBackground);
    EXPECT_NE(PlanPixel(0, 10), kBackground);
    EXPECT_EQ(PlanPixel(0, -5), kBackground);
  }
  Zoom(1.0f);
  Paint();
  HDC dc = GetDC(canvas_);
  const std::vector<uint32_t> before = casarix::CaptureWindowImage(canvas_);
  ViewTransform.perspective = 1;
  DrawWindowSymbol(dc, window, nullptr, 0, nullptr);
  ViewTransform.perspective = 0;
  ReleaseDC(canvas_, dc);
  EXPECT_EQ(casarix::CaptureWindowImage(canvas_), before);
}

// A memory DC filled with one colour.
struct Surface {
  Surface(int w, int h, COLORREF fill) : w(w), h(h), dc(CreateCompatibleDC(nullptr)) {
    bitmap = CreateCompatibleBitmap(GdiGetScreenDC(), w, h);
    old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all = {0, 0, w, h};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SetViewportOrgEx(dc, w / 2, h / 2, nullptr);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  std::set<uint32_t> Colours() const {
    std::set<uint32_t> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.insert(GetPixel(dc, x - w / 2, y - h / 2) & 0xFFFFFF);
    return out;
  }
  // The pixel of the plan point (x, z) printed at the printer factors.
  uint32_t AtPlan(float x, float z) const {
    float px = 0, py = 0;
    ProjectPlanPoint(x, 0, z, &px, &py);
    return GetPixel(dc, RoundToDevice(px * PlanPrintState.factorX), RoundToDevice(py * PlanPrintState.factorY)) &
           0xFFFFFF;
  }
  // True when a pixel within 3 of the printed plan point has the colour.
  bool NearPlan(float x, float z, uint32_t colour) const {
    float px = 0, py = 0;
    ProjectPlanPoint(x, 0, z, &px, &py);
    const int cx = RoundToDevice(px * PlanPrintState.factorX), cy = RoundToDevice(py * PlanPrintState.factorY);
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if ((GetPixel(dc, cx + dx, cy + dy) & 0xFFFFFF) == colour) return true;
    return false;
  }
  int w, h;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

TEST_F(OpeningSymbolsTest, PrintingDrawsBlackLinesAndWhiteGapsOnThePrinter) {
  settings()->ForegroundColor = {65535, 0, 0};
  ObjectRecord* wall = MakeWall(floor(0), {{-100, 0}, {100, 0}}, false, 12);
  ObjectRecord* door = MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, 501, 60, 36, 40, 0, kRight, 4});
  ObjectRecord* window = MakeOpening(wall, wall->firstPoint, {ObjectKind::Window, 600, 140, 40, 40});
  const COLORREF grey = RGB(128, 128, 128);
  Surface printer(440, 200, grey), canvas(220, 100, grey);
  PlanPrintState.printing = 1;
  PlanPrintState.printDC = printer.dc;
  PlanPrintState.factorX = PlanPrintState.factorY = 2.0f;
  DrawDoorSymbol(canvas.dc, door, nullptr, 0, nullptr);
  DrawWindowSymbol(canvas.dc, window, nullptr, 0, nullptr);
  EXPECT_EQ(canvas.Colours(), std::set<uint32_t>{0x808080});
  EXPECT_EQ(printer.Colours(), (std::set<uint32_t>{0x000000, 0x808080, 0xFFFFFF}));
  // The door's gap around x = -40, its leaf down from the hinge at x = -22.
  EXPECT_EQ(printer.AtPlan(-40, -7), 0xFFFFFFu);
  EXPECT_TRUE(printer.NearPlan(-22, 20, 0x000000u));
  EXPECT_FALSE(printer.NearPlan(-58, 20, 0x000000u));
  PlanPrintState = PrintState{};
}

// A door or window whose points read as no number, or far beyond any design, had its leaf or band
// corners turned into device integers when it was drawn (found by fuzzing the print): such an
// opening draws nothing, on screen or on the printer.
TEST_F(OpeningSymbolsTest, AnOpeningWhosePointsAreNoNumberOrBeyondAnyDesignDrawsNothing) {
  const float nan = std::nanf("");
  for (const float bad : {nan, 1.0e20f, -1.0e12f}) {
    ObjectRecord* wall = MakeWall(floor(0), {{-100, 0}, {100, 0}}, false, 12);
    ObjectRecord* door = MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, 500, 60, 36, 40, 0, kRight, 4});
    ObjectRecord* window = MakeOpening(wall, wall->firstPoint, {ObjectKind::Window, 600, 140, 40, 40});
    door->firstPoint->position[0] = bad;
    door->firstPoint->next->position[2] = bad;
    window->firstPoint->position[2] = bad;
    const COLORREF grey = RGB(128, 128, 128);
    Surface printer(440, 200, grey), canvas(220, 100, grey);
    DrawDoorSymbol(canvas.dc, door, nullptr, 0, nullptr);
    DrawWindowSymbol(canvas.dc, window, nullptr, 0, nullptr);
    PlanPrintState.printing = 1;
    PlanPrintState.printDC = printer.dc;
    PlanPrintState.factorX = PlanPrintState.factorY = 2.0f;
    DrawDoorSymbol(canvas.dc, door, nullptr, 0, nullptr);
    DrawWindowSymbol(canvas.dc, window, nullptr, 0, nullptr);
    PlanPrintState = PrintState{};
    EXPECT_EQ(canvas.Colours(), std::set<uint32_t>{0x808080}) << bad;
    EXPECT_EQ(printer.Colours(), std::set<uint32_t>{0x808080}) << bad;
    FreeObject(wall);
  }
}

// The LINE entities of a DXF text, each as (x1, y1, x2, y2).
std::vector<std::vector<float>> DxfLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  std::vector<std::vector<float>> out;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != "0" || lines[i + 1] != "LINE") continue;
    std::vector<float> v;
    for (size_t k = i + 2; k + 1 < lines.size() && v.size() < 4; k += 2)
      if (lines[k] == "10" || lines[k] == "20" || lines[k] == "11" || lines[k] == "21") v.push_back(std::stof(lines[k + 1]));
    out.push_back(v);
  }
  return out;
}

TEST_F(OpeningSymbolsTest, ADxfExportWritesTheSymbolLinesInsteadOfDrawingThem) {
  ObjectRecord* wall = MakeWall(floor(0), {{-100, 0}, {100, 0}}, false, 12);
  ObjectRecord* door = MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, 503, 60, 36, 40, 0, 0, 0});
  ObjectRecord* window = MakeOpening(wall, wall->firstPoint, {ObjectKind::Window, 600, 140, 40, 40});
  Paint();
  const std::string path = ::testing::TempDir() + "plan_openings_" + std::to_string(getpid()) + ".dxf";
  ResetStreamState();
  HFILE file = _lcreat(path.c_str(), 0);
  ASSERT_NE(file, HFILE_ERROR);
  PlanDxfExportState.export2D = 1;
  PlanDxfExportState.formatCode = kExportFormatDxf;
  PlanDxfExportState.file = file;
  HDC dc = GetDC(canvas_);
  const std::vector<uint32_t> before = casarix::CaptureWindowImage(canvas_);
  // The overhead door: its three dashed lines to the file only; the gap and the dotted centre
  // line; the window's frame.
  DrawOverheadDoorSymbol(dc, door);
  const std::vector<uint32_t> afterLines = casarix::CaptureWindowImage(canvas_);
  DrawDoorLeafSymbol(dc, door);
  DrawWindowSymbol(dc, window, nullptr, 0, nullptr);
  ReleaseDC(canvas_, dc);
  PlanDxfExportState = DxfExportState{};
  _lclose(file);
  EXPECT_EQ(afterLines, before);
  EXPECT_EQ(PlanPixel(-40, -5), kBackground);  // the gap polygon is drawn as well
  const auto lines = DxfLines(path);
  std::remove(path.c_str());
  // Overhead door P1 (-58, 0), P2 (-22, 0), 40 deep below (DXF y is negated): three lines.
  const std::vector<std::vector<float>> want = {
      {-58, 0, -58, -40}, {-22, 0, -22, -40}, {-58, -40, -22, -40},
      // The door's gap, h + 3 = 9 each side: its left side hinge to far jamb, its right side back.
      {-22, -9, -58, -9}, {-58, 9, -22, 9},
      // The dotted centre line from the hinge to the far jamb.
      {-22, 0, -58, 0},
      // The window's frame, h + 4 = 10 each side, from P2 towards P1.
      {60, -10, 20, -10}, {20, 10, 60, 10}};
  ASSERT_EQ(lines.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(lines[i][k], want[i][k], 0.01f) << "line " << i << " value " << k;
}

TEST_F(OpeningSymbolsTest, MissingPiecesDrawNothing) {
  ObjectRecord* wall = MakeWall(floor(0), {{-100, 0}, {100, 0}}, false, 12);
  ObjectRecord* door = MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, 501, 100, 36, 40, 0, kRight, 4});
  Surface s(200, 100, RGB(128, 128, 128));
  void* data = door->kindData;
  door->kindData = nullptr;
  DrawDoorSymbol(s.dc, door, nullptr, 0, nullptr);
  door->kindData = data;
  door->parent = nullptr;
  DrawDoorSymbol(s.dc, door, nullptr, 0, nullptr);
  door->parent = wall;
  OutlinePoint* second = door->firstPoint->next;
  door->firstPoint->next = nullptr;
  DrawDoorSymbol(s.dc, door, nullptr, 0, nullptr);
  door->firstPoint->next = second;
  EXPECT_EQ(s.Colours(), std::set<uint32_t>{0x808080});
  DrawDoorSymbol(s.dc, door, nullptr, 0, nullptr);
  EXPECT_NE(s.Colours(), std::set<uint32_t>{0x808080});
}

}  // namespace

namespace {

// Fault: the plan read a skylight's kind data as an opening's, whose part list lies elsewhere in
// the record, so a custom skylight drew nothing where its parts were placed. It draws its placed
// footprint parts (kind 61) from the roof attachment data.
TEST_F(OpeningSymbolsTest, ACustomSkylightDrawsItsPlacedFootprintParts) {
  ObjectRecord* roof = MakeOutline(ObjectKind::Roof, {{-90, -60}, {90, -60}, {90, 60}, {-90, 60}}, true, floor(0));
  ObjectRecord* sky = MakeOutline(ObjectKind::Skylight, {}, true, nullptr);
  AppendChildObject(sky, roof);
  auto* data = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
  data->kind = ObjectKind::Skylight;
  data->shape = 806;
  data->generatedParts = MakeOutline(61, {{20, 20}, {40, 20}, {40, 40}, {20, 40}}, true, nullptr);
  data->generatedParts->parent = sky;
  sky->kindData = data;
  Paint();
  EXPECT_TRUE(InkedNear(30, 20));
  EXPECT_TRUE(InkedNear(40, 30));
  EXPECT_EQ(PlanPixel(30, 30), kBackground);
}

}  // namespace
