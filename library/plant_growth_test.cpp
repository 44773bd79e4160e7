/*
 * Checks the growth gauge pixel by pixel and the stepping of plants through a real frame and
 * canvas. A hook collects the readout texts in one shared list, which the tests clear before the
 * call they examine. The frame, the canvas, the flag and the maximum step are globals, so the
 * fixture resets them after each test.
 */
#include "library/plant_growth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "core/kinds/plant_factory.h"
#include "core/kinds/plant_growth_size.h"
#include "core/kinds/plant_info.h"
#include "core/records/selection.h"
#include "core/testing/design_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

namespace {

// A function-local static, so that the hook's lambda can reach the list without capturing.
std::vector<std::string>& Readouts() {
  static std::vector<std::string> texts;
  return texts;
}

class PlantGrowthTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The whole set of hooks is copied, so TearDown restores it in one assignment whatever a test
    // replaced.
    savedRequests_ = TheShellRequests();
    TheShellRequests().showReadoutStripText = [](const char* text) { Readouts().push_back(text); };
    Readouts().clear();
    MaxGrowthStep = kDefaultMaxGrowthStep;
  }
  void TearDown() override {
    TheShellRequests() = savedRequests_;
    // Cleared so that later tests do not find handles of this test's windows.
    TheProgram().frame = nullptr;
    ActivePlanCanvas = nullptr;
    GrowthProjectionFlag = 0;
    MaxGrowthStep = kDefaultMaxGrowthStep;
    UiTest::TearDown();
  }
  ShellRequests savedRequests_;
};

// The gauge inside (583, 6)-(627, 15): 44 pixels filled by step / 23, rounded half up.
TEST_F(PlantGrowthTest, TheGaugeFillsItsShareOfTheMaximumAndAnnouncesThePeriod) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 700, 30);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF face = GetSysColor(COLOR_BTNFACE), highlight = GetSysColor(COLOR_HIGHLIGHT);
  // The steps 0 and -4 are clamped to 1, which fills (88 + 23) / 46 = 2 pixels; 40 is clamped to
  // 23 and fills all 44.
  struct Case {
    int step;
    int filled;  // pixels of highlight from x = 583
    const char* label;
  } cases[] = {{4, 8, "Plant Growth at 1 Year"},      {5, 10, "Plant Growth at 2 Years"},
               {23, 44, "Plant Growth at 20 Years"},  {0, 2, "Plant Growth at 3 Months"},
               {-4, 2, "Plant Growth at 3 Months"},   {2, 4, "Plant Growth at 6 Months"},
               {3, 6, "Plant Growth at 9 Months"},    {40, 44, "Plant Growth at 20 Years"}};
  // Set by hand because the gauge is called directly, not through a projection step.
  GrowthProjectionFlag = 1;
  for (const Case& c : cases) {
    RECT all{0, 0, 700, 30};
    // White background, so that a pixel the gauge leaves alone can be told from one it paints.
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    Readouts().clear();
    DrawPlantGrowthGauge(dc, c.step);
    EXPECT_EQ(GetPixel(dc, 583, 6), highlight) << c.step;
    EXPECT_EQ(GetPixel(dc, 583 + c.filled - 1, 14), highlight) << c.step;
    // A full gauge has no face-coloured pixel to the right of the filling.
    if (c.filled < 44) EXPECT_EQ(GetPixel(dc, 583 + c.filled, 10), face) << c.step;
    EXPECT_EQ(GetPixel(dc, 626, 14), c.filled == 44 ? highlight : face) << c.step;
    // FillRect leaves out the right and bottom edges, so column 627 and row 15 must still be
    // white.
    EXPECT_EQ(GetPixel(dc, 627, 10), RGB(255, 255, 255)) << c.step;
    EXPECT_EQ(GetPixel(dc, 583, 15), RGB(255, 255, 255)) << c.step;
    EXPECT_EQ(GetPixel(dc, 582, 10), RGB(255, 255, 255)) << c.step;
    EXPECT_EQ(Readouts(), std::vector<std::string>{c.label}) << c.step;
  }
  // Without the flag nothing is announced.
  GrowthProjectionFlag = 0;
  Readouts().clear();
  DrawPlantGrowthGauge(dc, 4);
  EXPECT_TRUE(Readouts().empty());
  // Without a device context the call returns before it draws anything.
  DrawPlantGrowthGauge(nullptr, 4);
  // A bitmap has to be taken out of the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(PlantGrowthTest, SteppingMovesEveryPlantAndKeepsTheirDistance) {
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  s->unitKind = UnitInches;
  s->planScale = 36.0f;
  s->PlantGrowthStep = 18.0f;
  casarix::testing::RegisterTestClass("GrowthFrame");
  HWND frame = CreateWindowEx(0, "GrowthFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr, nullptr,
                              nullptr);
  HWND canvas = CreateWindowEx(0, "GrowthFrame", "", WS_CHILD | WS_VISIBLE, 0, 30, 600, 400, frame, nullptr, nullptr,
                               nullptr);
  LayerRecord* floor = design.design()->workingFloor;
  ObjectRecord* young = CreateLibraryPlantObject(floor, false, 1234);
  ObjectRecord* old = CreateLibraryPlantObject(floor, false, 1234);
  ASSERT_TRUE(young && old);
  for (ObjectRecord* o : {young, old}) o->plantInfo->AnnualGrowthRate = 10;
  // Eight steps apart; that distance must hold through all the cases below.
  young->age = 10.0f;
  old->age = 18.0f;
  SelectPlanObject(young, 0, false);
  // Without the plan canvas and the frame nothing happens.
  StepPlantGrowthProjection(18, 1);
  EXPECT_EQ(s->PlantGrowthStep, 18.0f);
  TheProgram().frame = frame;
  ActivePlanCanvas = canvas;
  // The cases run on from one another: the ages carry over, while the design's step comes from the
  // argument. The third and fourth hit the limits, so the design's step is 1 and then 23 while the
  // plants stay at 8 and 16.
  struct Case {
    int step, delta;
    float design, young, old;
  } cases[] = {{18, 1, 19, 11, 19}, {19, -3, 16, 8, 16}, {1, -1, 1, 8, 16}, {23, 1, 23, 8, 16}, {16, 2, 18, 10, 18}};
  for (const Case& c : cases) {
    // Selected again for each case, so that the check for an empty selection has something to
    // clear.
    SelectPlanObject(old, 0, false);
    Readouts().clear();
    StepPlantGrowthProjection(c.step, c.delta);
    EXPECT_EQ(s->PlantGrowthStep, c.design) << c.step << c.delta;
    EXPECT_EQ(young->age, c.young) << c.step << c.delta;
    EXPECT_EQ(old->age, c.old) << c.step << c.delta;
    EXPECT_FALSE(IsObjectSelected(young));
    EXPECT_FALSE(IsObjectSelected(old));
    EXPECT_EQ(GrowthProjectionFlag, 0);
    // The gauge is drawn once per step, also when the step was clamped.
    ASSERT_EQ(Readouts().size(), 1u);
    // The box is brought up to date first, so its width can be compared with the size computed for
    // the plant's age.
    RecomputeObjectExtents(old);
    float width = 0, height = 0;
    ComputePlantGrownSize(old, &width, &height, false);
    EXPECT_NEAR(old->box[4] - old->box[1], width, 1e-3) << "the plant was regrown";
  }
  // The step never sinks below 1 for a plant.
  young->age = 1.0f;
  // The design's own step goes to 5 without clamping, so the full -5 reaches the plant: 1 - 5
  // would be -4, and it stays at 1.
  StepPlantGrowthProjection(10, -5);
  EXPECT_EQ(young->age, 1.0f);
}

}  // namespace
