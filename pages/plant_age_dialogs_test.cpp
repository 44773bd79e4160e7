// The plant age dialogs driven as a user would: typed years and the spin bar's arrows, the
// refusals at each bound, what OK stores and the one undo step of their frame commands.
#include "pages/plant_age_dialogs.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "library/plant_growth.h"
#include "pages/testing/dialog_fixture.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/msgbox.h"
#include "platform/ui/testing/ui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using casarix::testing::DialogDriver;
using plan_testing::MakeOutline;

// The id of the spin bar beside the edit box in both dialogs.
constexpr int kSpinBar = 7;

// Resets the globals the dialogs write and answers message boxes by itself, so refusals can be
// read from the log.
class PlantAgeDialogsTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    // MaxGrowthStep and PlantAgeDefault are globals that outlive a test, so each test starts from
    // known values.
    MaxGrowthStep = kDefaultMaxGrowthStep;
    PlantAgeDefault = 0;
    // Answers each box with OK, so a refusal does not wait for a user. The former responder is
    // kept for TearDown to put back.
    saved_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(saved_);
    MaxGrowthStep = kDefaultMaxGrowthStep;
    EngineDialogTest::TearDown();
  }
  // Clicks in the middle of the bar's width, 2 pixels from the top for the upper arrow and 3 from
  // the bottom for the lower.
  static void SpinClick(DialogDriver& d, bool up) {
    RECT r{};
    GetClientRect(d.Item(kSpinBar), &r);
    d.ClickAt(kSpinBar, r.right / 2, up ? 2 : r.bottom - 3);
  }
  // The texts of the boxes shown since the log was last cleared, in order.
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const casarix::MessageBoxRecord& r : casarix::MessageBoxLog()) texts.push_back(r.text);
    return texts;
  }
  casarix::MessageBoxAnswerer saved_;
};

// The cases run in order and build on each other: each dialog must open with the years the case
// before it left.
TEST_F(PlantAgeDialogsTest, TheProjectionTakesTwoToFiftyYears) {
  struct Case {
    const char* typed;
    const char* refusal;  // null: accepted
    // The largest step after the case. A refusal leaves the former value, so 51 keeps 23 and 1
    // keeps the 53 that 50 years set.
    int16_t maxStep;
  } const cases[] = {{"51", "The maximum age cannot exceed 50 years.", 23},
                     {"50", nullptr, 53},
                     {"1", "The maximum age cannot be less than 2 years.", 53},
                     {"words", "The maximum age cannot be less than 2 years.", 53},
                     {"2", nullptr, 5}};
  // Below 23 and 53, so the step stays at 18 until the last case lowers the limit to 5.
  settings()->PlantGrowthStep = 18;
  // The default largest step of 23 less 3.
  std::string shown = "20";
  for (const Case& c : cases) {
    casarix::ClearMessageBoxLog();
    casarix::testing::RunModal([&] { return (INT_PTR)ShowGrowthProjectionDialog(settings()); },
                               [&](DialogDriver& d) {
                                 EXPECT_EQ(d.Text(kPlantAgeEdit), shown) << c.typed;
                                 d.Type(c.typed);
                                 d.Click(IDOK);
                                 if (c.refusal) d.Click(IDCANCEL);  // the refusal kept it open
                               });
    // An accepted value must show no message at all, hence the empty list.
    EXPECT_EQ(Messages(), c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{}) << c.typed;
    EXPECT_EQ(MaxGrowthStep, c.maxStep) << c.typed;
    shown = std::to_string(MaxGrowthStep - 3);
  }
  EXPECT_EQ(settings()->PlantGrowthStep, 5.0f) << "the design's step came down to the new largest";
  // Without settings it returns false and opens nothing, so no script is needed.
  EXPECT_FALSE(ShowGrowthProjectionDialog(nullptr));
}

TEST_F(PlantAgeDialogsTest, TheArrowsStopAtTheirBounds) {
  struct Case {
    bool projection;
    const char* start;
    // The clicks are made one after another: from 20, two up and one down end at 21.
    std::vector<bool> clicks;  // true: the upper arrow, towards "Older"
    const char* shown;
  } const cases[] = {{true, "50", {true}, "50"}, {true, "2", {false}, "2"}, {true, "20", {true, true, false}, "21"},
                     {false, "20", {true}, "20"}, {false, "0", {false}, "0"}, {false, "0", {true, true}, "2"},
                     {true, "60", {false}, "60"}};
  // The 60 row shows that a typed value out of range is left alone by the arrows and not pulled
  // back to 50.
  for (const Case& c : cases) {
    casarix::testing::RunModal(
        [&] { return (INT_PTR)(c.projection ? ShowGrowthProjectionDialog(settings()) : ShowPlantingAgeDialog(settings())); },
        [&](DialogDriver& d) {
          d.Type(c.start);
          for (bool up : c.clicks) SpinClick(d, up);
          EXPECT_EQ(d.Text(kPlantAgeEdit), c.shown) << c.projection << " from " << c.start;
          // Cancel keeps MaxGrowthStep as it was, so no row affects the next.
          d.Click(IDCANCEL);
        });
  }
}

TEST_F(PlantAgeDialogsTest, PlantingAgeRegrowsTheSelectedPlantsOnly) {
  LayerRecord* floor = ActiveDesign->workingFloor;
  // The wall is selected along with two plants, to show that the age goes by kind as well as by
  // selection.
  ObjectRecord* wall = MakeOutline(ObjectKind::Wall, {{0, 0}, {100, 0}}, false, floor);
  ObjectRecord* plants[2] = {MakeOutline(ObjectKind::Plant, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, floor),
                             MakeOutline(ObjectKind::Plant, {{50, 50}, {60, 50}, {60, 60}, {50, 60}}, true, floor)};
  ObjectRecord* unselected = MakeOutline(ObjectKind::Plant, {{80, 80}, {90, 80}, {90, 90}, {80, 90}}, true, floor);
  // An object is selected by marking each of its outline points; the third plant is left unmarked.
  for (ObjectRecord* o : {wall, plants[0], plants[1]})
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->selected = 1;
  // In a plant fillStyle holds the age. The wall and the unselected plant get 2 and 3, values no
  // accepted case sets, so a stray write would show.
  wall->fillStyle = 2;
  unselected->fillStyle = 3;
  struct Case {
    const char* typed;
    const char* refusal;
    int16_t age;
  } const cases[] = {{"21", "The initial plant age cannot exceed 20 years.", 0},
                     {"-1", "The initial plant age cannot be less than 0.", 0},
                     {"5", nullptr, 5},
                     {"words", nullptr, 0},
                     {"20", nullptr, 20}};
  // "words" reads as 0, a valid planting age, so it is accepted here although the projection
  // refuses it.
  for (const Case& c : cases) {
    casarix::ClearMessageBoxLog();
    casarix::testing::RunModal([&] { return (INT_PTR)ShowPlantingAgeDialog(settings()); },
                               [&](DialogDriver& d) {
                                 // Holds after 5 was accepted as well, so the dialog does not
                                 // start from PlantAgeDefault.
                                 EXPECT_EQ(d.Text(kPlantAgeEdit), "0") << "it always opens at 0";
                                 d.Type(c.typed);
                                 d.Click(IDOK);
                                 if (c.refusal) d.Click(IDCANCEL);
                               });
    EXPECT_EQ(Messages(), c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{}) << c.typed;
    // A refused age stores nothing, so the plants are compared for accepted ages only.
    if (c.refusal) continue;
    EXPECT_EQ(PlantAgeDefault, c.age) << c.typed;
    for (ObjectRecord* p : plants) EXPECT_EQ(p->fillStyle, c.age) << c.typed;
    EXPECT_EQ(wall->fillStyle, 2) << "other kinds are left alone";
    EXPECT_EQ(unselected->fillStyle, 3);
  }
}

}  // namespace
