// Select All in the running program, on the two-floor house: it takes what the current plan works
// on, on the floor worked on, marks it in the plan, shows its size in the status bar, and the Del
// key then removes only that.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/geometry/view_transform.h"
#include "files/undo_push.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "services/status_bar.h"
#include "shell/frame_commands.h"
#include "shell/testing/program_run.h"

namespace {

class SelectAllProgramTest : public casarix::testing::ProgramRunTest {
 protected:
  static void OpenHouse(HWND frame) {
    const std::string house = (std::filesystem::path(__FILE__).parent_path() / "testing" / "two_floor_house.qro").string();
    SendMessage(frame, WM_COMMAND, kCmdFileOpenPath, (LPARAM)house.c_str());
    casarix::testing::Pump();
  }
  static std::vector<int16_t> KindsOn(int floor) {
    std::vector<int16_t> kinds;
    for (ObjectRecord* o = FloorAtPosition(floor)->firstObject; o; o = o->next) kinds.push_back(o->kind);
    return kinds;
  }
  static ObjectRecord* FirstOf(int floor, int16_t kind) {
    for (ObjectRecord* o = FloorAtPosition(floor)->firstObject; o; o = o->next)
      if (o->kind == kind) return o;
    return nullptr;
  }
  // The canvas pixel of an outline point, where its selection handle is drawn.
  static uint32_t PixelAt(const OutlinePoint* p) {
    const ViewTransformState& v = ViewTransform;
    float x = p->position[0], y = p->position[1], z = p->position[2];
    ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                       v.origin[2], 1);
    POINT at{static_cast<LONG>(x + 0.5f), static_cast<LONG>(y + 0.5f)};
    HDC dc = GetDC(ActivePlanCanvas);
    LPtoDP(dc, &at, 1);
    ReleaseDC(ActivePlanCanvas, dc);
    RECT client;
    GetClientRect(ActivePlanCanvas, &client);
    EXPECT_TRUE(PtInRect(&client, at)) << at.x << ", " << at.y;
    return casarix::WindowPixel(ActivePlanCanvas, at.x, at.y) & 0xFFFFFF;
  }
};

// On the roofing plan Select All took the second floor's walls with the roof, their marks hidden
// under the roof's, the status bar gave the size times the plan's zoom ("Width: 17'-0 5/8"" for
// walls of 27'-9"), and the Del key removed the walls with the roof. On each plan Select All takes
// what that plan works on, marked, with its own size, and Del removes just that.
TEST_F(SelectAllProgramTest, SelectAllAndDelTakeWhatThePlanWorksOn) {
  InProgram([](HWND frame) {
    OpenHouse(frame);
    ASSERT_TRUE(HandleFrameCommand(frame, kCmdDesignSecondFloor, 0));
    ASSERT_EQ(KindsOn(1), (std::vector<int16_t>{ObjectKind::Wall, ObjectKind::Roof}));
    const std::vector<int16_t> firstFloor = KindsOn(0);
    struct Case {
      int plan;  // the Work on Plan command
      int16_t taken, left;
      const char* size;
    } cases[] = {
        {kCmdDesignWorkOnFloor, ObjectKind::Wall, ObjectKind::Roof, "Width: 21'-1\", Depth: 17'-8\", Height: 1/2\""},
        {kCmdDesignWorkOnRoofing, ObjectKind::Roof, ObjectKind::Wall, "Width: 22'-3\", Depth: 18'-9\""},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.plan);
      ASSERT_TRUE(HandleFrameCommand(frame, c.plan, 0));
      ZoomViewToFit(ActivePlanCanvas);
      ASSERT_NE(ActiveDesign->settings->planZoom, 1.0f) << "the size is the same at every zoom";
      UpdateWindow(ActivePlanCanvas);
      ObjectRecord* taken = FirstOf(1, c.taken);
      ObjectRecord* left = FirstOf(1, c.left);
      const uint32_t takenBefore = PixelAt(taken->firstPoint), leftBefore = PixelAt(left->firstPoint);

      SendFrameCommand(frame, kCmdEditSelectAll);
      casarix::testing::Pump();
      EXPECT_TRUE(IsObjectSelected(taken));
      EXPECT_FALSE(IsObjectSelected(left));
      for (ObjectRecord* o = FloorAtPosition(0)->firstObject; o; o = o->next) EXPECT_FALSE(IsObjectSelected(o));
      EXPECT_EQ(StatusBarShown.text, c.size);
      // The marks show what is selected, and only that, after the plan has painted again.
      InvalidateRect(ActivePlanCanvas, nullptr, FALSE);
      UpdateWindow(ActivePlanCanvas);
      EXPECT_NE(PixelAt(taken->firstPoint), takenBefore);
      EXPECT_EQ(PixelAt(left->firstPoint), leftBefore);
    }

    // The Del key in the plan, on the roofing plan: the roof goes, the walls stay.
    SetFocus(ActivePlanCanvas);
    casarix::InjectKey(VK_DELETE);
    casarix::testing::Pump();
    EXPECT_EQ(KindsOn(1), std::vector<int16_t>{ObjectKind::Wall});
    EXPECT_EQ(KindsOn(0), firstFloor);
    EXPECT_STREQ(LastUndoLabel, "Delete");
    // The plan tab is the program's for its whole run: the next run starts on the Floor plan.
    SendMessage(frame, WM_COMMAND, kCmdDesignWorkOnFloor, 0);
  });
}

}  // namespace
