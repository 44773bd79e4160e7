/*
 * Checks the plan symbols of wall fixtures and accessories by painting walls that carry them,
 * comparing the result with golden images, and counting the lines a DXF export writes. The test
 * class writes the symbol content into the program folder and loads the set from it before a test
 * body runs, then frees it afterwards. Settings, export state and print state are globals that the
 * drawing code reads, so the tests that start an export or a print put those two states back
 * themselves.
 */
#include "plan/fixture_plan_symbols.h"

#include "core/testing/program_folder.h"
#include "core/text/units.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "plan/symbol_sets.h"
#include "materials/content_maker.h"
#include "plan/plan_symbols.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace plan_testing;

namespace {

// The plan symbols drawn from the built-in symbol set, written into a program folder of the test.
class FixturePlanSymbolsTest : public PlanTest {
 protected:
  FixturePlanSymbolsTest() { width_ = 840, height_ = 600; }
  void SetUp() override {
    PlanTest::SetUp();
    // With dimensioning and callouts switched off, the golden images depend on the walls and their
    // symbols and not on the text around them.
    settings()->autoDimensioning = 0;
    settings()->openingCallouts = 0;
    FreeSymbolSets();
    // The content has to be on disk before LoadSymbolSet2D runs. The ASSERT ends SetUp at once if
    // writing fails, so no test body runs against a missing set.
    ASSERT_TRUE(WriteContentFiles(casarix::ResolvePath(casarix::GetProgramFolder()), MakeContentFiles("symbols")));
    // The reader option is raised for this one load and lowered straight after, so later reads in
    // the same process see it off.
    ReaderOptions.idsCleared = true;
    LoadSymbolSet2D();
    ReaderOptions.idsCleared = false;
    ASSERT_NE(SymbolSet2D, nullptr);
  }
  void TearDown() override {
    FreeSymbolSets();
    PlanTest::TearDown();
  }
  // ResetPlanView follows the new zoom because the view is set up from the settings; changing
  // planZoom alone is not enough for the next paint.
  void Zoom(float zoom) {
    settings()->planZoom = zoom;
    ResetPlanView();
  }
  static float Inches(float v) { return DesignToPlanPoints(v, ActiveSettings(), 0); }
  // A wall from x0 to x1 at z, 12 plan points thick, with a fixture of each kind centred at the
  // given places, flipped onto the wall's other face or not.
  ObjectRecord* FixtureWall(float z, float x0, float x1, const std::vector<std::pair<int32_t, float>>& fixtures,
                            uint8_t flip, float width = 0, float depth = 0) {
    // The places are plan x values, while an opening is placed by its distance from the wall's
    // start, hence x - x0: a fixture at -160 on a wall from -190 lies 30 points along it. A width
    // or depth of 0 takes the default of 16 by 8.
    ObjectRecord* wall = MakeWall(floor(0), {{x0, z}, {x1, z}}, false, 12);
    for (const auto& [kind, x] : fixtures) {
      ObjectRecord* f = MakeOpening(wall, wall->firstPoint,
                                    {ObjectKind::WallFixture, 0, x - x0, width ? width : 16, depth ? depth : 8, flip});
      // The fixture kind goes into the subtype; the record's own kind stays WallFixture for all of
      // them.
      f->subtype = kind;
    }
    return wall;
  }
  ScopedProgramFolder folder_;
};

TEST_F(FixturePlanSymbolsTest, EverySmallFixtureOnBothFacesOfItsWall) {
  // Eighteen kinds, nine to a row. Each row is painted on two walls, unflipped and flipped, so the
  // index row * 9 + i must stay within the list when kinds are added.
  const int32_t kinds[] = {55, 65, 66, 67, 70, 73, 74, 75, 76, 77, 78, 83, 84, 85, 86, 87, 99, 109};
  Zoom(2.0f);
  for (int row = 0; row < 2; ++row) {
    std::vector<std::pair<int32_t, float>> placed;
    for (int i = 0; i < 9; ++i) placed.push_back({kinds[row * 9 + i], -160.0f + 40.0f * float(i)});
    FixtureWall(row == 0 ? -105.0f : 35.0f, -190, 190, placed, 0);
    FixtureWall(row == 0 ? -35.0f : 105.0f, -190, 190, placed, 1);
  }
  int w = 0, h = 0;
  const std::vector<uint32_t> image = Paint(&w, &h);
  ExpectGoldenImage("fixture_symbols_small.png", image, w, h);
}

TEST_F(FixturePlanSymbolsTest, SinksToiletAndHeaterOnBothFacesAndAKindWithoutATemplateDrawsNothing) {
  Zoom(1.0f);
  const std::vector<std::pair<int32_t, float>> placed = {{90, -350}, {91, -210}, {92, -70}, {93, 70}, {94, 210}, {124, 350}};
  FixtureWall(-100, -410, 410, placed, 0);
  FixtureWall(100, -410, 410, placed, 1);
  int w = 0, h = 0;
  const std::vector<uint32_t> image = Paint(&w, &h);
  ExpectGoldenImage("fixture_symbols_plumbing.png", image, w, h);
  // A water heater (98) has a symbol in the set but no plan template: the wall alone is drawn.
  ObjectRecord* heater = FixtureWall(0, -100, 100, {{98, 0}}, 0);
  // The first image is taken with kind 98 in place. Clearing the subtype then leaves an opening of
  // no kind, and equal images show that 98 added nothing to the wall.
  const std::vector<uint32_t> with = Paint();
  for (ObjectRecord* c = heater->firstChild; c; c = c->next) c->subtype = 0;
  EXPECT_EQ(Paint(), with);
}

TEST_F(FixturePlanSymbolsTest, TubsStretchFromTheirNominalSizesAndCarryTheirLabels) {
  Zoom(1.0f);
  // A 72 x 36 tub (1.2 times its template both ways), a spa and a shower at their own sizes.
  for (uint8_t flip : {0, 1}) {
    ObjectRecord* wall = MakeWall(floor(0), {{-410, flip ? 120.0f : -120.0f}, {410, flip ? 120.0f : -120.0f}}, false, 12);
    const struct {
      int32_t kind;
      float x, width, depth;
    } tubs[] = {{95, -260, 72, 36}, {96, 0, 60, 42}, {97, 260, 48, 36}};
    for (const auto& t : tubs) {
      ObjectRecord* f = MakeOpening(wall, wall->firstPoint,
                                    {ObjectKind::WallFixture, 0, t.x + 410, Inches(t.width), Inches(t.depth), flip});
      f->subtype = t.kind;
    }
  }
  // The factors are size over nominal size: 72 / 1.2 gives a nominal length of 60 inches and 36 /
  // 1.2 a nominal depth of 30. Kind 98 does not stretch, so the same size gives 1.
  float sx = 0, sz = 0;
  TubSymbolScale(95, Inches(72), Inches(36), settings(), &sx, &sz);
  EXPECT_FLOAT_EQ(sx, 1.2f);
  EXPECT_FLOAT_EQ(sz, 1.2f);
  TubSymbolScale(98, Inches(72), Inches(36), settings(), &sx, &sz);
  EXPECT_FLOAT_EQ(sx, 1.0f);
  int w = 0, h = 0;
  const std::vector<uint32_t> image = Paint(&w, &h);
  ExpectGoldenImage("fixture_symbols_tubs.png", image, w, h);
}

TEST_F(FixturePlanSymbolsTest, AccessoriesAreBoxesAtLeastSixDeepThatNoDxfExportSees) {
  Zoom(2.0f);
  ObjectRecord* top = MakeWall(floor(0), {{-180, -60}, {180, -60}}, false, 12);
  ObjectRecord* bottom = MakeWall(floor(0), {{-180, 60}, {180, 60}}, false, 12);
  // Depths 0 and 3 lie below the six of the test's name and 12, 24 and 8 above it, so both the
  // raised and the plain depth are painted, on either face.
  const struct {
    ObjectRecord* wall;
    float x, width, depth;
    uint8_t flip;
  } boxes[] = {{top, 60, 40, 0, 0}, {top, 180, 50, 12, 1}, {top, 300, 30, 24, 0},
               {bottom, 80, 60, 3, 1}, {bottom, 240, 40, 8, 0}};
  for (const auto& b : boxes) {
    ObjectRecord* a = MakeOpening(b.wall, b.wall->firstPoint, {ObjectKind::WallAccessory, 0, b.x, b.width, 20, b.flip, b.depth});
    a->subtype = 4;
  }
  int w = 0, h = 0;
  const std::vector<uint32_t> image = Paint(&w, &h);
  ExpectGoldenImage("accessory_symbols.png", image, w, h);
  // Through a DXF export the box is drawn nowhere: no line is written, the canvas is untouched.
  const std::string path = ::testing::TempDir() + "plan_accessories_" + std::to_string(getpid()) + ".dxf";
  HFILE file = _lcreat(path.c_str(), 0);
  ASSERT_NE(file, HFILE_ERROR);
  PlanDxfExportState.export2D = 1;
  PlanDxfExportState.formatCode = kExportFormatDxf;
  PlanDxfExportState.file = file;
  const std::vector<uint32_t> before = casarix::CaptureWindowImage(canvas_);
  HDC dc = GetDC(canvas_);
  for (ObjectRecord* a = top->firstChild; a; a = a->next) DrawWallAccessorySymbol(dc, a, nullptr, 0, nullptr, 4);
  ReleaseDC(canvas_, dc);
  PlanDxfExportState = DxfExportState{};
  // The file is closed before it is read back, so that everything written to it can be seen by the
  // stream.
  _lclose(file);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  EXPECT_EQ(text.find("LINE"), std::string::npos);
  EXPECT_NE(casarix::CaptureWindowImage(canvas_), before) << "the box goes to the canvas instead";
}

TEST_F(FixturePlanSymbolsTest, ACurvedEdgeIsDrawnInEightSegmentsOnScreenAndTenOnPaper) {
  // A template of kind 55 made of one curved edge and a part of two rows, which is not drawn.
  FreeSymbolSets();
  ObjectRecord* holder = CreateObject(55, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
  holder->kind = 55;
  // The hand-made holder becomes the symbol set, which is why the loaded set is freed first.
  SymbolSet2D = holder;
  ObjectRecord* curve = MakeOutline(55, {{-10, 0}, {10, 0}}, false, nullptr);
  curve->rows = 1;
  curve->firstPoint->outHandle[2] = 30;
  curve->firstPoint->next->inHandle[2] = -30;
  ObjectRecord* twoRows = MakeOutline(55, {{-10, 5}, {10, 5}, {-10, 9}, {10, 9}}, false, nullptr);
  twoRows->rows = 2;
  // This linking works for exactly two parts: the first becomes firstChild and the second its
  // next. A third would replace the second.
  for (ObjectRecord* part : {curve, twoRows}) {
    part->parent = holder;
    part->prev = holder->firstChild ? holder->firstChild : nullptr;
    if (holder->firstChild)
      holder->firstChild->next = part;
    else
      holder->firstChild = part;
  }
  // On the screen a third of 10 is 3, raised to the minimum of 8. On paper the full 10 lies within
  // the range, and 40 is cut to 20.
  settings()->CurveSteps = 10;
  Zoom(1.0f);
  const std::string path = ::testing::TempDir() + "plan_template_" + std::to_string(getpid()) + ".dxf";
  HFILE file = _lcreat(path.c_str(), 0);
  ASSERT_NE(file, HFILE_ERROR);
  PlanDxfExportState.export2D = 1;
  PlanDxfExportState.formatCode = kExportFormatDxf;
  PlanDxfExportState.file = file;
  const float origin[2] = {0, 0};
  HDC dc = GetDC(canvas_);
  DrawKindSymbolTemplate(dc, 0, nullptr, 0.3f, origin, 55, 1, 1);
  DrawKindSymbolTemplate(dc, 0, nullptr, 0.3f, origin, 98, 1, 1);  // no template kind
  ReleaseDC(canvas_, dc);
  PlanDxfExportState = DxfExportState{};
  _lclose(file);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  // Both draw calls write to the same file, so a count of exactly 8 also shows that the two-row
  // part and kind 98 wrote no line.
  int lines = 0;
  for (size_t at = text.find("LINE"); at != std::string::npos; at = text.find("LINE", at + 1)) ++lines;
  EXPECT_EQ(lines, 8) << "a third of 10, held at 8; the part of two rows is skipped";
  EXPECT_EQ(TemplateCurveSegments(), 8);
  PlanPrintState.printing = 1;
  EXPECT_EQ(TemplateCurveSegments(), 10) << "no third on paper";
  settings()->CurveSteps = 40;
  EXPECT_EQ(TemplateCurveSegments(), 20);
  // Printing ends before the last check, so it takes the screen rule again: 40 / 3 is 13, times a
  // zoom of 4 is 52, held at 20.
  PlanPrintState = PrintState{};
  Zoom(4.0f);
  EXPECT_EQ(TemplateCurveSegments(), 20) << "13 times the zoom, held at 20";
}

}  // namespace
