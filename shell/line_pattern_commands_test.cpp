// The line weight and dash pattern commands of the pattern pane's menus in the running program.
#include <cstring>

#include <gtest/gtest.h>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "plan/testing/plan_objects.h"
#include "shell/frame.h"
#include "shell/testing/program_run.h"

namespace {

class LinePatternCommandsTest : public casarix::testing::ProgramRunTest {};

// The line weight and dash commands changed the selected detail drawings with no undo step: an
// undo went back past them to the step before.
TEST_F(LinePatternCommandsTest, LineWeightAndDashCommandsRecordTheirStep) {
  InProgram([](HWND frame) {
    ObjectRecord* line =
        plan_testing::MakeOutline(ObjectKind::Detail, {{0.0f, 0.0f}, {72.0f, 144.0f}}, false, ActiveDesign->firstFloor);
    ASSERT_NE(line, nullptr);
    line->subtype = 1;
    RecomputeObjectExtents(line);
    SelectPlanObject(line, 1, false);
    struct Case {
      int id;
      const char* label;
    } const cases[] = {{kCmdDesignLine4pt, "Line Weight"},      {kCmdDesignLineHairline, "Line Weight"},
                       {kCmdDesignLineCustom, "Line Weight"},   {kCmdDesignDash8, "Line Pattern"},
                       {kCmdDesignDash13, "Line Pattern"}};
    for (const Case& c : cases) {
      const int steps = UndoStepCount;
      std::strcpy(LastUndoLabel, "");
      EXPECT_TRUE(HandleFrameCommand(frame, (WPARAM)c.id, 0)) << c.id;
      EXPECT_EQ(UndoStepCount - steps, 1) << c.id;
      EXPECT_STREQ(LastUndoLabel, c.label) << c.id;
    }
    EXPECT_EQ(line->penStyle, 13);
  });
}

}  // namespace
