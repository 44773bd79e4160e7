// The 3D model follows the design in the running program: edits with the 3D view closed build
// nothing until the view is shown, edits with it shown rebuild the changed object at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/command_ids.h"
#include "core/records/selection.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"
#include "services/view3d_window.h"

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

// A closed run of walls 8' high is capped where its sides end, on the first floor and raised a
// floor: the top cap's height is a length in the design's unit like every item elevation, so it
// is not counted twice (the cap of a raised wall floated 8' above the wall, over its roof).
TEST_F(View3DRebuildTest, AClosedWallsTopCapLiesOnItsSides) {
  InProgram([](HWND) {
    ASSERT_NE(ActiveDesign, nullptr);
    for (float raise : {0.0f, 96.0f}) {
      SCOPED_TRACE(raise);
      ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
      ASSERT_NE(wall, nullptr);
      static constexpr float kCorners[4][2] = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
      for (const auto& c : kCorners) AppendOutlinePoint(CreatePointAt(c[0], 0, c[1]), wall);
      wall->closed = 1;
      wall->elevation = raise;
      for (OutlinePoint* p = wall->firstPoint; p; p = p->next) {
        p->elevation = raise;
        SetWallSegmentFloat(p, kWallBaseHeight, 96);
      }
      AppendObjectToLayer(wall, ActiveDesign->workingFloor);
      RebuildWall(wall);
      ShowView3D(false);
      UpdateObject3D(wall);
      float sideTop = -1e9f, capTop = -1e9f;
      int caps = 0;
      for (const RenderItem* i = RenderItemList; i; i = i->next) {
        if (i->owner != wall) continue;
        for (const RenderFace* f = i->faces; f; f = f->next)
          for (int k = 0; k < f->count; ++k) {
            const float h = -f->vertices[k].y;  // heights are stored negated
            if (i->role == RenderRole::kWall) sideTop = std::max(sideTop, h);
            if (i->role == RenderRole::kWallOffsetTop) capTop = std::max(capTop, h);
          }
        caps += i->role == RenderRole::kWallOffsetTop;
      }
      EXPECT_EQ(caps, 2);
      EXPECT_GT(sideTop, 0);
      EXPECT_NEAR(capTop, sideTop, 0.5f);
    }
    ShowWindow(ViewFrameWindow, SW_HIDE);
  });
}

}  // namespace
