#include "pages/transform_dialogs.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/testing/dialog_fixture.h"
#include "plan/testing/plan_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using casarix::testing::DialogDriver;

constexpr float kFoot = 24.0f;  // plan points at the new design's scale

class TransformDialogTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    SetUndoSnapshotFolder(nullptr);
    ResetUndoRing();
    LastUndoLabel[0] = '\0';
    steps_ = UndoStepCount;
    // A selected square centred on (100, 50) and an unselected line further right.
    square_ = plan_testing::MakeOutline(ObjectKind::Detail, {{90, 40}, {110, 40}, {110, 60}, {90, 60}}, true,
                                        ActiveDesign->firstFloor);
    line_ = plan_testing::MakeOutline(ObjectKind::Detail, {{300, 0}, {400, 0}}, false, ActiveDesign->firstFloor);
    square_->subtype = line_->subtype = 1;
    RecomputeObjectExtents(square_);
    RecomputeObjectExtents(line_);
    SelectPlanObject(square_, 1, false);
  }
  static int Run(int command, const std::function<void(DialogDriver&)>& script) {
    return static_cast<int>(
        casarix::testing::RunModal([command] { return (INT_PTR)RunTransformDialogCommand(command); }, script));
  }
  static std::pair<float, float> First(const ObjectRecord* o) {
    return {o->firstPoint->position[0], o->firstPoint->position[2]};
  }
  ObjectRecord* square_ = nullptr;
  ObjectRecord* line_ = nullptr;
  int steps_ = 0;
};

TEST_F(TransformDialogTest, MoveByCartesianAndPolarValues) {
  struct Case {
    const char* name;
    int command;
    bool polar;
    const char* first;
    const char* second;
    float dx, dz;          // the square's move
    bool linesMoves;       // the unselected line moves too
    const char* label;
  } const cases[] = {
      {"x only moves right", kCmdEditMove, false, "1'", "0", kFoot, 0, false, "Move"},
      {"positive y moves up", kCmdEditMove, false, "0", "2'", 0, -2 * kFoot, false, "Move"},
      {"polar 0 moves right", kCmdEditMove, true, "0", "1'", kFoot, 0, false, "Move"},
      {"polar 90 moves up", kCmdEditMove, true, "90", "1'", 0, -kFoot, false, "Move"},
      {"entire plan", kCmdEditMoveEntirePlan, false, "1'", "1'", kFoot, -kFoot, true, "Move Entire Plan"},
  };
  for (const Case& c : cases) {
    const auto square = First(square_), line = First(line_);
    const int steps = UndoStepCount;
    int result = Run(c.command, [&](DialogDriver& d) {
      EXPECT_EQ(d.Checked(kMoveCartesian), BST_CHECKED) << c.name;
      if (c.polar) d.Click(kMovePolar);
      d.SetText(kMoveFirstValue, c.first);
      d.SetText(kMoveSecondValue, c.second);
      d.Click(IDOK);
    });
    EXPECT_EQ(result, 1) << c.name;
    EXPECT_NEAR(First(square_).first, square.first + c.dx, 1e-3) << c.name;
    EXPECT_NEAR(First(square_).second, square.second + c.dz, 1e-3) << c.name;
    EXPECT_NEAR(First(line_).first, line.first + (c.linesMoves ? c.dx : 0), 1e-3) << c.name;
    EXPECT_NEAR(First(line_).second, line.second + (c.linesMoves ? c.dz : 0), 1e-3) << c.name;
    EXPECT_EQ(UndoStepCount, steps + 1) << c.name;
    EXPECT_STREQ(LastUndoLabel, c.label) << c.name;
  }
}

TEST_F(TransformDialogTest, SwitchingTheSystemClearsBothFieldsAndRenamesTheLabels) {
  for (int command : {kCmdEditMove, kCmdEditMoveEntirePlan}) {
    Run(command, [&](DialogDriver& d) {
      const bool entire = command == kCmdEditMoveEntirePlan;
      EXPECT_EQ(d.Text(kMoveFirstLabel), entire ? "Horizontal:" : "X Axis");
      EXPECT_EQ(d.Text(kMoveSecondLabel), entire ? "Vertical:" : "Y Axis");
      EXPECT_EQ(d.Text(kMoveFirstValue), "0\"");
      d.SetText(kMoveFirstValue, "3'");
      d.SetText(kMoveSecondValue, "4'");
      d.Click(kMovePolar);
      EXPECT_EQ(d.Checked(kMovePolar), BST_CHECKED);
      EXPECT_EQ(d.Text(kMoveFirstLabel), "Angle");
      EXPECT_EQ(d.Text(kMoveSecondLabel), "Distance");
      EXPECT_EQ(d.Text(kMoveFirstValue), "0\xB0");
      EXPECT_EQ(d.Text(kMoveSecondValue), "0\"");
      d.SetText(kMoveFirstValue, "45");
      d.SetText(kMoveSecondValue, "4'");
      d.Click(kMoveCartesian);
      EXPECT_EQ(d.Text(kMoveFirstLabel), "X Axis");
      EXPECT_EQ(d.Text(kMoveFirstValue), "0\"");
      EXPECT_EQ(d.Text(kMoveSecondValue), "0\"");
      d.Click(IDCANCEL);
    });
  }
  EXPECT_EQ(UndoStepCount, steps_);
}

TEST_F(TransformDialogTest, CancelMovesNothingAndRecordsNothing) {
  const auto square = First(square_);
  for (int command : {kCmdEditMove, kCmdEditMoveEntirePlan, kCmdEditRotate, kCmdEditRotateEntirePlan}) {
    EXPECT_EQ(Run(command, [](DialogDriver& d) {
                d.Type("45");
                d.Click(IDCANCEL);
              }),
              0);
  }
  EXPECT_EQ(First(square_), square);
  EXPECT_EQ(UndoStepCount, steps_);
}

// The square's corner (90, 40) lies (-10, -10) from its middle (100, 50).
TEST_F(TransformDialogTest, RotateAboutTheSelectionOrThePlanOrigin) {
  struct Case {
    const char* name;
    int command;
    bool radians;
    const char* angle;
    bool selected;
    float cx, cz;  // the pivot
    double turn;   // radians
    const char* label;
  } const cases[] = {
      {"half a turn in radians", kCmdEditRotate, true, "3.14159", true, 100, 50, 3.14159, "Rotate"},
      {"the same number in degrees", kCmdEditRotate, false, "3.14159", true, 100, 50, 3.14159 * M_PI / 180, "Rotate"},
      // The whole plan turns about the plan origin even with a selection: the operation over
      // every object takes no pivot.
      {"entire plan with a selection", kCmdEditRotateEntirePlan, false, "180", true, 0, 0, M_PI,
       "Rotate Entire Plan"},
      {"entire plan about the origin", kCmdEditRotateEntirePlan, false, "180", false, 0, 0, M_PI,
       "Rotate Entire Plan"},
  };
  for (const Case& c : cases) {
    SelectPlanObject(square_, c.selected ? 1 : 2, false);
    const auto corner = First(square_);
    const float rx = corner.first - c.cx, rz = corner.second - c.cz;
    int result = Run(c.command, [&](DialogDriver& d) {
      EXPECT_EQ(d.Checked(kRotateDegrees), BST_CHECKED) << c.name;
      EXPECT_EQ(d.Text(kRotateAngle), "0\xB0") << c.name;
      if (c.radians) {
        d.Click(kRotateRadians);
        EXPECT_EQ(d.Text(kRotateAngle), "0") << c.name;
      }
      d.SetText(kRotateAngle, c.angle);
      d.Click(IDOK);
    });
    EXPECT_EQ(result, 1) << c.name;
    // Turned by the angle about the pivot, whichever way the plan counts angles: the distance
    // to the pivot stays and the angle between before and after is the turn.
    const auto now = First(square_);
    const float nx = now.first - c.cx, nz = now.second - c.cz;
    EXPECT_NEAR(std::hypot(nx, nz), std::hypot(rx, rz), 1e-2) << c.name;
    const double cosTurn = (rx * nx + rz * nz) / (std::hypot(rx, rz) * std::hypot(nx, nz));
    EXPECT_NEAR(cosTurn, std::cos(c.turn), 1e-4) << c.name;
    EXPECT_STREQ(LastUndoLabel, c.label) << c.name;
  }
}

TEST_F(TransformDialogTest, RotateOnlyTurnsTheSelection) {
  const auto line = First(line_);
  Run(kCmdEditRotate, [](DialogDriver& d) {
    d.SetText(kRotateAngle, "90");
    d.Click(IDOK);
  });
  EXPECT_EQ(First(line_), line);
  const auto corner = First(square_);
  EXPECT_NEAR(std::hypot(corner.first - 100, corner.second - 50), std::hypot(10.0f, 10.0f), 1e-2);
  EXPECT_GT(std::fabs(corner.first - 90) + std::fabs(corner.second - 40), 1.0f);
}

}  // namespace
