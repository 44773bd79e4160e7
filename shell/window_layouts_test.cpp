// The layouts of the plan and the 3D view of the Window menu (the four layout buttons send
// them): where the design window and the 3D view frame go, and that the view comes up on top.
#include <gtest/gtest.h>

#include <string>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "plan/plan_canvas.h"
#include "platform/ui/mdi.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/startup.h"
#include "shell/testing/program_run.h"
#include "services/view3d_window.h"

namespace {

using casarix::testing::ProgramRunTest;

class WindowLayoutsTest : public ProgramRunTest {};

struct Placed {
  bool viewShown, designMaximised;
  RECT view, design;  // in the frame's and the MDI client's client coordinates
};

RECT RectIn(HWND window, HWND parent) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

Placed Take(HWND frame) {
  HWND design = GetParent(ActivePlanCanvas);
  return {IsWindowVisible(ViewFrameWindow) != 0 && IsWindowVisible(View3DWindow) != 0, IsZoomed(design) != 0,
          RectIn(ViewFrameWindow, frame), RectIn(design, MdiClientWindow)};
}

// The 3D view frame stands above every other pane of the frame where it lies.
bool ViewFrameOnTop(HWND frame) {
  RECT v = RectIn(ViewFrameWindow, frame);
  POINT centre{(v.left + v.right) / 2, (v.top + v.bottom) / 2};
  HWND hit = ChildWindowFromPoint(frame, centre);
  return hit == ViewFrameWindow;
}

TEST_F(WindowLayoutsTest, EachLayoutPlacesThePlanAndTheView) {
  InProgram([](HWND frame) {
    ASSERT_NE(ViewFrameWindow, nullptr);
    ASSERT_NE(ActivePlanCanvas, nullptr);
    RECT m{};
    GetClientRect(MdiClientWindow, &m);
    const int w = m.right, h = m.bottom;
    ASSERT_GT(w, 200);
    const int32_t screen = ScreenWidth;
    for (bool narrow : {false, true}) {
      SCOPED_TRACE(narrow ? "narrow screen" : "wide screen");
      ScreenWidth = narrow ? 800 : 1280;
      SendFrameCommand(frame, kCmdWindowPlanFull);
      Placed p = Take(frame);
      EXPECT_FALSE(p.viewShown);
      EXPECT_TRUE(p.designMaximised);

      // The quarter view: over the lower right of the plan, which stays maximised.
      SendFrameCommand(frame, kCmdWindow3DQuarter);
      p = Take(frame);
      EXPECT_TRUE(p.viewShown);
      EXPECT_TRUE(p.designMaximised);
      const int a = (int)(w / 2.0 - 30) - (narrow ? 30 : 0), b = (int)(a * 0.7);
      EXPECT_EQ(p.view.left, 24 + a);
      EXPECT_EQ(p.view.top, 29 + b);
      EXPECT_EQ(p.view.right - p.view.left, w - a + 3 - (GetSystemMetrics(SM_CXVSCROLL) + 2));
      EXPECT_TRUE(ViewFrameOnTop(frame));

      // Split: the plan on the left half, shown normally below the plan's tool strip; the view on
      // the right half (a wider view, further left, on a narrow screen).
      SendFrameCommand(frame, kCmdWindowSplit);
      p = Take(frame);
      EXPECT_TRUE(p.viewShown);
      EXPECT_FALSE(p.designMaximised);
      EXPECT_EQ(p.design.left, 1);
      EXPECT_EQ(p.design.right - p.design.left, w / 2 - (narrow ? 44 : 0));
      EXPECT_GT(p.design.top, 0);
      EXPECT_EQ(p.design.bottom, h);
      EXPECT_EQ(p.view.left, 25 + w / 2 + (narrow ? -41 : 3));
      EXPECT_EQ(p.view.right - p.view.left, w / 2 + (narrow ? 44 : 0));
      EXPECT_TRUE(ViewFrameOnTop(frame));

      // 3D full view: the view over the whole MDI client.
      SendFrameCommand(frame, kCmdWindow3DFull);
      p = Take(frame);
      EXPECT_TRUE(p.viewShown);
      EXPECT_EQ(p.view.left, 24);
      EXPECT_EQ(p.view.right - p.view.left, w + 6);
      EXPECT_TRUE(ViewFrameOnTop(frame));

      // "Tarvo! Vivascope" hides the view when it is up and brings it back where it was.
      const RECT full = p.view;
      SendFrameCommand(frame, kCmdWindowVivascope);
      EXPECT_FALSE(Take(frame).viewShown);
      SendFrameCommand(frame, kCmdWindowVivascope);
      p = Take(frame);
      EXPECT_TRUE(p.viewShown);
      EXPECT_TRUE(EqualRect(&p.view, &full));
    }
    ScreenWidth = screen;

    // Plan full view again: the plan is maximised back and the view goes.
    SendFrameCommand(frame, kCmdWindowPlanFull);
    Placed p = Take(frame);
    EXPECT_FALSE(p.viewShown);
    EXPECT_TRUE(p.designMaximised);
  });
}

// Regression: in the Split and Quarter layouts the frame's title lost the design's name, and the
// design window's own title, shown normally beside the 3D view, lay under the plan's tool strip.
// Both layouts keep the name in the frame's title, and in Split the design window's caption can
// be seen (the point in the middle of its title bar is the design window's).
TEST_F(WindowLayoutsTest, SplitAndQuarterKeepTheDesignsNameInSight) {
  InProgram([](HWND frame) {
    HWND design = GetParent(ActivePlanCanvas);
    ASSERT_NE(design, nullptr);
    SetWindowText(design, "house1.QRO");
    auto frameTitle = [frame] {
      char text[256] = "";
      GetWindowText(frame, text, sizeof text);
      return std::string(text);
    };
    for (int layout : {kCmdWindowSplit, kCmdWindow3DQuarter, kCmdWindowSplit}) {
      SCOPED_TRACE(layout);
      SendFrameCommand(frame, layout);
      EXPECT_EQ(frameTitle(), "Casarix - [house1.QRO]");
    }
    RECT whole{}, inner{};
    GetWindowRect(design, &whole);
    GetClientRect(design, &inner);
    MapWindowPoints(design, nullptr, reinterpret_cast<POINT*>(&inner), 2);
    ASSERT_GT(inner.top, whole.top + 4) << "shown normally, with a caption";
    const POINT caption{(whole.left + whole.right) / 2, (whole.top + inner.top) / 2};
    HWND hit = WindowFromPoint(caption);
    EXPECT_TRUE(hit == design || IsChild(design, hit));
    SendFrameCommand(frame, kCmdWindowPlanFull);
    EXPECT_EQ(frameTitle(), "Casarix - [house1.QRO]");
  });
}

}  // namespace
