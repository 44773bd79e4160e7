// The 3D model follows the design in the running program: edits with the 3D view closed build
// nothing until the view is shown, edits with it shown rebuild the changed object at once.
#include <gtest/gtest.h>

#include "core/design.h"
#include "core/object.h"
#include "core/outline.h"
#include "core/command_ids.h"
#include "core/selection.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"
#include "view3d/window/view3d_window.h"

namespace {

using casarix::testing::ProgramRunTest;

int ItemsOf(const ObjectRecord* o) {
  int n = 0;
  for (const RenderItem* i = RenderItemList; i; i = i->next) n += i->owner == o;
  return n;
}

class View3DRebuildTest : public ProgramRunTest {};

TEST_F(View3DRebuildTest, EditsWithTheViewClosedShowWhenItOpens) {
  InProgram([](HWND) {
    ASSERT_NE(ViewFrameWindow, nullptr);
    ASSERT_NE(ActiveDesign, nullptr);
    ShowWindow(ViewFrameWindow, SW_HIDE);
    ObjectRecord* o = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(o, nullptr);
    for (float x : {0.0f, 50.0f})
      AppendOutlinePoint(CreatePointAt(x, 0, x), o);
    AppendOutlinePoint(CreatePointAt(50, 0, 0), o);
    AppendObjectToLayer(o, ActiveDesign->workingFloor);

    Design3DRebuildPending = false;
    UpdateObject3D(o);
    EXPECT_EQ(ItemsOf(o), 0);
    EXPECT_TRUE(Design3DRebuildPending);

    ShowView3D(false);
    EXPECT_TRUE(IsWindowVisible(View3DWindow));
    EXPECT_FALSE(Design3DRebuildPending);
    EXPECT_EQ(ItemsOf(o), 1);

    o->firstPoint->position[0] = -10;
    UpdateObject3D(o);
    EXPECT_EQ(ItemsOf(o), 1);
    ShowWindow(ViewFrameWindow, SW_HIDE);
  });
}

// A deleted object leaves the open view at once: its items go and the view draws its scene again
// (a deleted roof stayed in the picture until the view was opened again).
TEST_F(View3DRebuildTest, ADeletedObjectLeavesTheOpenView) {
  InProgram([](HWND frame) {
    ASSERT_NE(ViewFrameWindow, nullptr);
    ShowView3D(false);
    ASSERT_TRUE(IsWindowVisible(View3DWindow));
    ObjectRecord* o = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(o, nullptr);
    for (float x : {0.0f, 50.0f})
      AppendOutlinePoint(CreatePointAt(x, 0, x), o);
    AppendOutlinePoint(CreatePointAt(50, 0, 0), o);
    AppendObjectToLayer(o, ActiveDesign->workingFloor);
    UpdateObject3D(o);
    ASSERT_EQ(ItemsOf(o), 1);
    // The picture on screen is up to date.
    UpdateWindow(View3DWindow);
    ValidateRect(View3DWindow, nullptr);
    SceneChanged = 0;

    SelectWholeObject(o);
    ASSERT_TRUE(IsObjectSelected(o));
    SendFrameCommand(frame, kCmdEditDelete);
    EXPECT_EQ(ActiveDesign->workingFloor->firstObject, nullptr);
    EXPECT_EQ(ItemsOf(o), 0);
    EXPECT_EQ(SceneChanged, 1);
    RECT invalid;
    EXPECT_TRUE(GetUpdateRect(View3DWindow, &invalid, FALSE));
    ShowWindow(ViewFrameWindow, SW_HIDE);
  });
}

}  // namespace
