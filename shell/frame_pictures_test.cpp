// Pictures of the frame's panes as the running program shows them: the plan tabs, each plan's
// tool strip, the tool columns, the snap strips, the tool-group tabs and the status line, cut
// from what the screen shows of the frame (so a pane covered by another shows it) and compared
// with golden PNGs under shell/testing/golden (CASARIX_WRITE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/window_golden.h"
#include "platform/ui/ui.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "shell/frame.h"
#include "shell/plan_tabs.h"
#include "shell/testing/program_run.h"

namespace {

std::filesystem::path GoldenFolder() { return std::filesystem::path(__FILE__).parent_path() / "testing" / "golden"; }

// The window's rectangle in the frame's client area.
RECT InFrame(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(TheProgram().frame, &a);
  ScreenToClient(TheProgram().frame, &b);
  return {a.x, a.y, b.x, b.y};
}

// What the frame shows of `window` (the layout buttons stand a pixel above a pane's top): its
// pixels, empty when less than two pixels of it show.
std::vector<uint32_t> ShownPart(const std::vector<uint32_t>& screen, int fw, int fh, HWND window, int* w, int* h) {
  RECT r = InFrame(window);
  const RECT all{0, 0, fw, fh};
  IntersectRect(&r, &r, &all);
  *w = r.right - r.left, *h = r.bottom - r.top;
  if (*w < 2 || *h < 2) return {};
  std::vector<uint32_t> cut(size_t(*w) * *h);
  for (int y = 0; y < *h; ++y)
    for (int x = 0; x < *w; ++x) cut[size_t(y) * *w + x] = screen[size_t(r.top + y) * fw + r.left + x];
  return cut;
}

class FramePicturesTest : public casarix::testing::ProgramRunTest {};

TEST_F(FramePicturesTest, EachPlansPanesLookAsTheirGoldens) {
  InProgram([&](HWND frame) {
    std::set<std::string> seen;
    // The current plan's tab opens its menu when clicked, so the Floor plan comes last.
    for (int plan : {0, 2, 3, 4, 5, 6, 7, 8, 1}) {
      SCOPED_TRACE("plan " + std::to_string(plan));
      SendMessage(ToolTabWindows[0], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(59 * plan + 10, 8));
      SendMessage(ToolTabWindows[0], WM_LBUTTONUP, 0, MAKELPARAM(59 * plan + 10, 8));
      ASSERT_EQ(CurrentPlanTab, plan);
      RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      int fw = 0, fh = 0;
      const std::vector<uint32_t> screen = casarix::CaptureScreenImage(frame, &fw, &fh);
      ASSERT_GT(fw * fh, 0);
      std::vector<std::pair<std::string, HWND>> panes = {
          {"plan_tabs_" + std::to_string(plan), ToolTabWindows[0]},
          {"tool_groups", ToolVTabWindows[0]},
          {"tool_group_button", ToolVTabWindows[1]},
          {"status_line", StatusBarWindow},
          {"elevation_pane", ElevationPaneWindow}};
      for (const ToolPaneSpec& spec : kToolPanes) panes.push_back({"tool_pane_" + std::to_string(spec.kind), ToolWindowOfKind(spec.kind)});
      for (const auto& [name, window] : panes) {
        if (!window || !IsWindowVisible(window)) continue;
        int w = 0, h = 0;
        const std::vector<uint32_t> cut = ShownPart(screen, fw, fh, window, &w, &h);
        if (cut.empty()) continue;
        // A pane every plan shows is written once and must look the same under each.
        const bool first = seen.insert(name).second;
        casarix::testing::ExpectWindowPicture(GoldenFolder(), name + ".png", cut, w, h, first);
      }
    }
    EXPECT_GE(seen.size(), 20u);
  });
}

// What went wrong: a program run whose 3D view had drawn and picked left a quarter-pixel offset
// on the font's face (from the window text Qt drew meanwhile), and the plan tabs of the next run
// in the same process came out a shade away from their golden: the pane pictures passed only as
// the first program run of their process.
TEST_F(FramePicturesTest, ThePlanTabsLookAsTheirGoldenAfterARunThatDrewAndPickedIn3D) {
  InProgram([](HWND frame) {
    ASSERT_NE(View3DWindow, nullptr);
    ShowWindow(ViewFrameWindow, SW_SHOW);
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT rc;
    GetClientRect(View3DWindow, &rc);
    const int32_t tool = ActiveToolId;
    ActiveToolId = kToolView3dSelect;
    SendMessage(View3DWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right / 2, rc.bottom / 2));
    SendMessage(View3DWindow, WM_LBUTTONUP, 0, MAKELPARAM(rc.right / 2, rc.bottom / 2));
    ActiveToolId = tool;
    ASSERT_FALSE(casarix::CaptureScreenImage(frame).empty());
    ASSERT_FALSE(casarix::CaptureScreenImage(ViewFrameWindow).empty());
  });
  InProgram([](HWND frame) {
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    int fw = 0, fh = 0, w = 0, h = 0;
    const std::vector<uint32_t> screen = casarix::CaptureScreenImage(frame, &fw, &fh);
    const std::vector<uint32_t> cut = ShownPart(screen, fw, fh, ToolTabWindows[0], &w, &h);
    ASSERT_FALSE(cut.empty());
    casarix::testing::ExpectWindowPicture(GoldenFolder(), "plan_tabs_" + std::to_string(CurrentPlanTab) + ".png",
                                          cut, w, h, false);
  });
}

}  // namespace
