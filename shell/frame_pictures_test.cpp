// Pictures of the frame's panes as the running program shows them: the plan tabs, each plan's
// tool strip, the tool columns, the snap strips, the tool-group tabs and the status line, cut
// from what the screen shows of the frame (so a pane covered by another shows it) and compared
// with golden PNGs under shell/testing/golden (CASARIX_WRITE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/input_inject.h"
#include "platform/ui/testing/window_golden.h"
#include "platform/ui/ui.h"
#include "services/status_bar.h"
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

class FramePicturesTest : public casarix::testing::ProgramRunTest {};

TEST_F(FramePicturesTest, EachPlansPanesLookAsTheirGoldens) {
  InProgram([&](HWND frame) {
    std::set<std::string> seen;
    // Text drawn after the first grab of the screen differs by a shade from text drawn before it
    // (Qt's glyph cache settles), so every picture is taken after one.
    casarix::CaptureScreenImage(frame);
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
        // What the frame shows of the pane (the layout buttons stand a pixel above its top).
        RECT r = InFrame(window);
        const RECT all{0, 0, fw, fh};
        IntersectRect(&r, &r, &all);
        if (r.right - r.left < 2 || r.bottom - r.top < 2) continue;
        const int w = r.right - r.left, h = r.bottom - r.top;
        std::vector<uint32_t> cut(size_t(w) * h);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) cut[size_t(y) * w + x] = screen[size_t(r.top + y) * fw + r.left + x];
        // A pane every plan shows is written once and must look the same under each.
        const bool first = seen.insert(name).second;
        casarix::testing::ExpectWindowPicture(GoldenFolder(), name + ".png", cut, w, h, first);
      }
    }
    EXPECT_GE(seen.size(), 20u);
  });
}

}  // namespace
