#include "core/records/selection.h"
#include "files/testing/undo_fixture.h"
#include "files/undo_ring.h"
#include "shell/plan_tabs.h"
#include "shell/testing/stand_in_frame.h"
#include "shell/tool_groups.h"

#include <gtest/gtest.h>

namespace {

// The undo fixture with the editor's say on restoring (it needs the frame) and a frame.
class FramedUndoTest : public UndoTest {
 protected:
  void SetUp() override {
    UndoTest::SetUp();
    TheModelEvents().mayReplaceDesign = savedEvents_.mayReplaceDesign;
  }
  StandInFrame frame_;  // restoring a snapshot needs the frame
};

// After a restore the elevation pane starts again from the working elevation and takes in the
// selected objects (which still wait for their 3D rebuild, so they share no settled elevation),
// and the current tool group is made current again; without a frame nothing is restored.
TEST_F(FramedUndoTest, RestoreRefreshesTheElevationPaneAndNeedsTheFrame) {
  for (float x : {0.0f, 20.0f}) {
    ObjectRecord* box = AddBox(x);
    box->planCategories = PlanRoofing;  // seen on the plan current after the restore
    SelectPlanObject(box, 1, false);
  }
  ASSERT_TRUE(SaveBackupState());
  settings()->elevationPane = ElevationPaneState{1, 0, 999.0f};
  CurrentToolGroup = 3;
  CurrentPlanTab = 4;  // roofing: its display mask becomes the visible plans
  ASSERT_TRUE(RestoreBackupState());
  EXPECT_EQ(settings()->visiblePlans, settings()->planDisplayMasks[4]);
  EXPECT_EQ(settings()->currentPlan, 16u);
  CurrentPlanTab = 1;
  EXPECT_EQ(settings()->elevationPane.first, 0);
  EXPECT_EQ(settings()->elevationPane.same, 0);
  EXPECT_EQ(settings()->elevationPane.elevation, settings()->workingElevation);
  EXPECT_EQ(CurrentToolGroup, 3);

  frame_.Close();
  AddBox(40);
  EXPECT_FALSE(RestoreBackupState());
  EXPECT_EQ(CountOnFloor(), 3);
}

}  // namespace
