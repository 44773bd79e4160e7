// Carcassa's units dialog: the engine's dialog under Carcassa's profile shows the design's system
// and stores the one chosen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/carcassa/engine/point_edits.h"
#include "core/records/design.h"
#include "pages/measurement_units_dialog.h"
#include "pages/testing/dialog_fixture.h"

namespace {

// The empty subclass only gives these tests a suite name of their own; setup and the dialog
// helpers come from EngineDialogTest.
class CabinetUnitsDialogTest : public EngineDialogTest {};

TEST_F(CabinetUnitsDialogTest, ShowsAndStoresTheSystem) {
  // Starting from English makes the later metric value prove that the dialog stored the choice.
  settings()->readoutSystem = kReadoutEnglish;
  settings()->imperialFormat = 112;
  std::vector<std::string> names;
  // Starts at -1, so a callback that never ran could not pass for selection 0.
  int shown = -1;
  const INT_PTR result =
      RunDialog(kMeasurementUnitsDialogId, UnitsDialogProcForCabinet, [&](casarix::testing::DialogDriver& d) {
        shown = d.State(kUnitsSystemList).selection;
        for (int i = 0; i < 2; ++i) names.push_back(ItemText(d.dialog(), kUnitsSystemList, i));
        // Index 1 is the second name read above, "Metric Units".
        d.Choose(kUnitsSystemList, 1);
        d.Click(IDOK);
      });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(names, (std::vector<std::string>{"English Units", "Metric Units"}));
  EXPECT_EQ(settings()->readoutSystem, kReadoutMetric);
}

}  // namespace
