// "Plant Fill" driven as a user would: area filling offered only for closed outlines, the spacing
// refused below one inch only when something is to be planted, Cancel keeping the choices.
#include "pages/plant_fill_dialog.h"

#include "pages/testing/dialog_fixture.h"
#include "platform/base/msgbox.h"

#include <gtest/gtest.h>

namespace {

using casarix::testing::DialogDriver;

// Resets the global options before and after each test, since they would otherwise carry over, and
// answers message boxes with OK.
class PlantFillDialogTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    PlantFillOptions = PlantFillOptionsRecord{};
    saved_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(saved_);
    PlantFillOptions = PlantFillOptionsRecord{};
    EngineDialogTest::TearDown();
  }
  // Returns the dialog's own result once the script has closed it.
  INT_PTR Run(const std::function<void(DialogDriver&)>& script) {
    return casarix::testing::RunModal([&] { return ShowPlantFillDialog(settings()); }, script);
  }
  casarix::MessageBoxAnswerer saved_;
};

TEST_F(PlantFillDialogTest, SpacingIsCheckedOnlyWhenSomethingIsPlanted) {
  // The cases stand for a spacing below the limit, one well above it, a zero that does not matter
  // because nothing is planted, and exactly one inch, which is accepted.
  struct Case {
    bool area, perimeter;
    const char* spacing;
    bool refused;
    float stored;
  } const cases[] = {{true, false, "0.5", true, 1.0f}, {false, true, "24", false, 24.0f},
                     {false, false, "0", false, 12.0f}, {true, true, "1", false, 1.0f}};
  for (const Case& c : cases) {
    // Each case starts with both boxes off, so a click always means on.
    PlantFillOptions = PlantFillOptionsRecord{};
    casarix::ClearMessageBoxLog();
    const INT_PTR result = Run([&](DialogDriver& d) {
      if (c.area) d.Click(kFillAreaCheck);
      if (c.perimeter) d.Click(kPerimeterCheck);
      d.SetText(kPlantSpacingEdit, c.spacing);
      d.Click(IDOK);
      if (c.refused) {
        EXPECT_EQ(d.Text(kPlantSpacingEdit), "1\"") << "the field shows one inch";
        // The refused dialog is still open and has to be closed here, which makes the result 0.
        // The spacing stays at the 1 inch that the refusal stored.
        d.Click(IDCANCEL);
      }
    });
    EXPECT_EQ(result, c.refused ? 0 : 1) << c.spacing;
    EXPECT_EQ(casarix::MessageBoxLog().size(), c.refused ? 1u : 0u) << c.spacing;
    if (c.refused) EXPECT_EQ(casarix::MessageBoxLog()[0].text, "The plant spacing must be at least one inch.");
    EXPECT_FLOAT_EQ(PlantFillOptions.spacing, c.stored) << c.spacing;
  }
}

TEST_F(PlantFillDialogTest, AnOpenOutlineOffersOnlyThePerimeter) {
  // Set before the dialog opens, because it is read only at initialisation.
  PlantFillOptions.areaAllowed = 0;
  PlantFillOptions.perimeter = 1;
  Run([](DialogDriver& d) {
    EXPECT_FALSE(IsWindowEnabled(d.Item(kFillAreaCheck)));
    EXPECT_EQ(IsDlgButtonChecked(d.dialog(), kPerimeterCheck), UINT(BST_CHECKED));
    // Unchecks the box in the dialog only; the record would change on OK.
    d.Click(kPerimeterCheck);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(PlantFillOptions.perimeter, 1) << "Cancel keeps the choices";
}

}  // namespace
