// The 3D view's framing and completion phases (commands 5287 and 5288): the title names the
// phase, the settings keep it, and the 3D model holds the walls' frames while framing.
#include <gtest/gtest.h>

#include <string>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/engine/model_rebuild.h"
#include "builders/wall_builder.h"
#include "services/frame_panes.h"
#include "services/view3d_window.h"
#include "tools/testing/tool_canvas.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

namespace {

class AnimatorBuildPhaseTest : public tool_testing::ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    keptHost_ = CurrentView3DHost();
    View3DHost host{};
    host.windowsExist = [] { return true; };
    host.renderWindowVisible = [] { return true; };
    SetView3DHost(host);
    keptFrame_ = ViewFrameWindow;
    ViewFrameWindow = CreateWindowEx(0, "STATIC", "Tarvo Vivascope", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                                     nullptr, nullptr);
  }
  void TearDown() override {
    FreeAllRenderItems();
    settings()->FramingPhase = 0;
    DestroyWindow(ViewFrameWindow);
    ViewFrameWindow = keptFrame_;
    SetView3DHost(keptHost_);
    Design3DRebuildPending = false;
    ToolCanvasTest::TearDown();
  }
  std::string Title() const {
    char text[80] = "";
    GetWindowText(ViewFrameWindow, text, sizeof text);
    return text;
  }
  // The wall's framing members in the 3D model (plates, studs, headers: the framing timber).
  static int FrameMembers(const ObjectRecord* wall) {
    int n = 0;
    for (const RenderItem* item = RenderItemList; item; item = item->next)
      n += item->owner == wall && (item->look1.materialId == 2202 || item->look2.materialId == 2202);
    return n;
  }
  static int ItemsOf(const ObjectRecord* o) {
    int n = 0;
    for (const RenderItem* item = RenderItemList; item; item = item->next) n += item->owner == o;
    return n;
  }
  AsAnimator animator_;
  View3DHost keptHost_{};
  HWND keptFrame_ = nullptr;
};

TEST_F(AnimatorBuildPhaseTest, TheFramingPhaseShowsTheWallsFrameAndTheCompletionPhaseTakesItAway) {
  ASSERT_TRUE(ViewFrameWindow);
  ObjectRecord* wall = BuiltWall({{0, 0}, {96, 0}});
  wall->kindValues[0] = 96;
  RebuildWall(wall);
  SetBuildPhaseForDadaraza(true);
  EXPECT_EQ(Title(), "Tarvo Vivascope (Framing Phase)");
  EXPECT_EQ(settings()->FramingPhase, 1);
  EXPECT_GE(FrameMembers(wall), 3) << "two plates and the studs between them";
  SetBuildPhaseForDadaraza(false);
  EXPECT_EQ(Title(), "Tarvo Vivascope (Completion Phase)");
  EXPECT_EQ(settings()->FramingPhase, 0);
  EXPECT_EQ(FrameMembers(wall), 0);
  EXPECT_GT(ItemsOf(wall), 0) << "the finished wall";
}

}  // namespace
