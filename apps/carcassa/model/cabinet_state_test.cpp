// The wizard's defaults land in the scratch record by the design's readout system, and nothing
// happens without a scratch record or a design.
#include "apps/carcassa/model/cabinet_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/testing/design_fixture.h"

namespace {

TEST(CabinetDefaultsTest, TheReadoutSystemChoosesTheTable) {
  std::free(WizardScratchRecord);
  WizardScratchRecord = nullptr;
  {
    ScopedActiveDesign design;
    LoadCabinetDefaults(kBaseCabinet, kNoAppliance);  // no scratch record yet: nothing
  }
  ASSERT_NE(EnsureScratchCabinetRecord(), nullptr);
  const struct {
    int16_t readout;
    float baseLength;
  } cases[] = {{kReadoutEnglish, 30.0f}, {kReadoutMetric, 75 / 2.54f}, {0, 75 / 2.54f}};
  for (const auto& c : cases) {
    ScopedActiveDesign design;
    ActiveSettings()->readoutSystem = c.readout;
    LoadCabinetDefaults(kBaseCabinet, kNoAppliance);
    EXPECT_EQ(GetCabinetField(*WizardScratchRecord, CabinetFloat::baseLength), c.baseLength) << c.readout;
  }
  const CabinetRecord before = *WizardScratchRecord;
  ActiveDesign = nullptr;
  LoadCabinetDefaults(kTopCabinet, kNoAppliance);
  EXPECT_EQ(std::memcmp(&before, WizardScratchRecord, sizeof before), 0) << "no design: nothing";
}

}  // namespace
