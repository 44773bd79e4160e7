// The value dialogs and the pattern pane in the running program: each change the user makes
// through them is one undo step.
#include <cmath>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/segment_length_dialogs.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/frame.h"
#include "shell/testing/program_run.h"
#include "shell/tool_panes.h"

namespace {

using casarix::testing::DialogDriver;

class ValueDialogsProgramTest : public casarix::testing::ProgramRunTest {
 protected:
  // Runs `open` with `script` driving the dialog it opens; the program's own answer for other
  // dialogs (end at once) is put back afterwards.
  static void WithDialog(const std::function<void()>& open, const std::function<void(DialogDriver&)>& script) {
    casarix::testing::RunModal([&] {
      open();
      return (INT_PTR)0;
    }, script);
    casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
  }
  // The objects of the working floor by kind: the design is a new one after every undo.
  static ObjectRecord* Find(int16_t kind) {
    for (ObjectRecord* o = FloorAtPosition(0)->firstObject; o; o = o->next)
      if (o->kind == kind) return o;
    return nullptr;
  }
  static void Select(ObjectRecord* only) {
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(only, 1, false);
  }
  static void Click(int toolId) {
    HWND button = ToolButtonOf(toolId);
    ASSERT_NE(button, nullptr) << toolId;
    casarix::InjectClick(button, VK_LBUTTON, 5, 5);
    casarix::testing::Pump();
  }
};

TEST_F(ValueDialogsProgramTest, EachChangeIsOneUndoStep) {
  InProgram([](HWND frame) {
    LayerRecord* floor = FloorAtPosition(0);
    ObjectRecord* room =
        plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {240, 0}, {240, 240}, {0, 240}}, true, floor);
    room->subtype = 1;
    RecomputeObjectExtents(room);
    plan_testing::MakeWall(floor, {{400, 0}, {640, 0}}, false, 12);
    PushUndoState("Setup");

    // Smooth at tension 3: the outline gets curve handles; undo takes them away.
    Select(Find(ObjectKind::Detail));
    WithDialog([frame] { HandleFrameCommand(frame, kCmdEditSmoothDialog, 0); }, [](DialogDriver& d) {
      d.Type("3");
      d.Click(IDOK);
    });
    casarix::testing::Pump();
    EXPECT_STREQ(LastUndoLabel, "Smooth");
    auto handles = [] {
      float sum = 0;
      for (OutlinePoint* p = Find(ObjectKind::Detail)->firstPoint; p; p = p->next) sum += std::fabs(p->outHandle[0]);
      return sum;
    };
    EXPECT_GT(handles(), 0.0f);
    UndoLastAction();
    EXPECT_EQ(handles(), 0.0f);

    // A hatch and a 4 pt line from the pattern pane, each undone on its own.
    Select(Find(ObjectKind::Detail));
    Click(907);
    EXPECT_STREQ(LastUndoLabel, "Fill Pattern");
    casarix::SetMenuScripted(true);
    casarix::ScriptMenuChoice(kCmdDesignLine4pt);
    Click(900);
    casarix::testing::Pump();
    casarix::ClearMenuScript();
    EXPECT_STREQ(LastUndoLabel, "Line Weight");
    EXPECT_EQ(Find(ObjectKind::Detail)->fillStyle, 5);
    EXPECT_FLOAT_EQ(Find(ObjectKind::Detail)->width, 4);
    UndoLastAction();
    EXPECT_FLOAT_EQ(Find(ObjectKind::Detail)->width, 1);
    EXPECT_EQ(Find(ObjectKind::Detail)->fillStyle, 5);
    UndoLastAction();
    EXPECT_NE(Find(ObjectKind::Detail)->fillStyle, 5);

    // Move by a typed distance, then rotate by 90 degrees; each undone alone.
    Select(Find(ObjectKind::Detail));
    WithDialog([frame] { HandleFrameCommand(frame, kCmdEditMove, 0); }, [](DialogDriver& d) {
      d.SetText(5, "1'");
      d.Click(IDOK);
    });
    EXPECT_STREQ(LastUndoLabel, "Move");
    EXPECT_FLOAT_EQ(Find(ObjectKind::Detail)->firstPoint->position[0], 24);
    Select(Find(ObjectKind::Detail));
    WithDialog([frame] { HandleFrameCommand(frame, kCmdEditRotate, 0); }, [](DialogDriver& d) {
      d.SetText(3, "90");
      d.Click(IDOK);
    });
    EXPECT_STREQ(LastUndoLabel, "Rotate");
    EXPECT_NE(Find(ObjectKind::Detail)->firstPoint->position[0], 24);
    UndoLastAction();
    EXPECT_FLOAT_EQ(Find(ObjectKind::Detail)->firstPoint->position[0], 24);
    UndoLastAction();
    EXPECT_FLOAT_EQ(Find(ObjectKind::Detail)->firstPoint->position[0], 0);

    // A wall segment set to 12 feet.
    ObjectRecord* wall = Find(ObjectKind::Wall);
    SegmentResizeDirection = 1;
    WithDialog([wall] { ShowSegmentLengthDialog(wall, wall->firstPoint, wall->firstPoint->next, 1); },
               [](DialogDriver& d) {
                 d.SetText(kSegmentLengthEdit, "12'");
                 d.Click(IDOK);
               });
    EXPECT_STREQ(LastUndoLabel, "Resize Segment");
    wall = Find(ObjectKind::Wall);
    EXPECT_FLOAT_EQ(wall->firstPoint->next->position[0] - wall->firstPoint->position[0], 288);
    UndoLastAction();
    wall = Find(ObjectKind::Wall);
    EXPECT_FLOAT_EQ(wall->firstPoint->next->position[0] - wall->firstPoint->position[0], 240);
  });
}

}  // namespace
