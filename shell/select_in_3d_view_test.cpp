// The Select Objects in 3D tool in the running program: a press on the render window selects, in
// the plan, what lies under it.
#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/render_style.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/messages.h"
#include "platform/ui/ui.h"
#include "shell/testing/program_run.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/testing/render_item_fixture.h"
#include "services/view3d_window.h"

namespace {

using casarix::testing::ProgramRunTest;

class SelectIn3DViewTest : public ProgramRunTest {};

// Points are appended in list order, and that order decides which two points a segment joins. The
// wall goes on the floor only once its outline is complete.
ObjectRecord* WallOn(LayerRecord* floor, std::initializer_list<FaceVertex> points) {
  ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr);
  for (const FaceVertex& p : points) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), wall);
  AppendObjectToLayer(wall, floor);
  return wall;
}

// A face across the whole view in front of the eye, built from the wall's segment at `segment`.
RenderItem* FaceOf(ObjectRecord* wall, OutlinePoint* segment, float z) {
  // All four corners share one z, so the face is flat; at 4000 units wide it spans x from -2000 to
  // 2000, centred on x 0.
  RenderItem* item = ItemWithFace(0, {{-2000, -10, z}, {2000, -10, z}, {2000, -400, z}, {-2000, -400, z}});
  item->owner = item->part = item->host = wall;
  item->role = RenderRole::kWall;
  item->segment = segment;
  return item;
}

// Adds up the points' selected flags, so the sum is a count only while each flag is 0 or 1. An
// outline without points gives 0.
int SelectedCount(const ObjectRecord* o) {
  int n = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) n += p->selected;
  return n;
}

TEST_F(SelectIn3DViewTest, AClickOnAWallFaceSelectsThatSegmentsPoints) {
  InProgram([](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveDesign->settings;
    s->RenderStyle = kStyleTextured;
    s->viewingMethod = kWalkCamera;
    s->orthographicView = 0;
    // The eye stands at x 0, z 300, and the face made below lies at z 0, 300 units away.
    s->walkViewerX = 0, s->walkViewerZ = 300, s->eyeElevation = 50, s->walkHeading = 0, s->ArrowKeyMode = 0;
    s->visiblePlans = 0xFFFFFFFFu;
    ObjectRecord* wall = WallOn(ActiveDesign->workingFloor, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
    LayerRecord* upper = FloorAtPosition(1);
    ASSERT_NE(upper, nullptr);
    ObjectRecord* above = WallOn(upper, {{0, 0, 0}, {50, 0, 0}});
    RenderItem* face = FaceOf(wall, PointAtIndex(wall, 1), 0);
    // The list now holds just this face, so a press can meet no other item.
    RenderItemList = face;
    RECT rc;
    GetClientRect(View3DWindow, &rc);
    const LPARAM centre = MAKELPARAM(rc.right / 2, rc.bottom / 2);
    const int32_t savedTool = ActiveToolId;
    ActiveToolId = 3550;

    SendMessage(View3DWindow, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    // The segment starting at point 1 ends at point 2, so two of the four points are marked.
    EXPECT_EQ(SelectedCount(wall), 2);
    EXPECT_EQ(PointAtIndex(wall, 1)->selected, 1);
    EXPECT_EQ(PointAtIndex(wall, 2)->selected, 1);

    // Shift keeps the earlier selection.
    face->segment = PointAtIndex(wall, 2);
    // Shift is held as a key as well as passed in the message's flags. SendMessage skips the
    // queue, so the injected key is flushed first.
    casarix::InjectKeyDown(VK_SHIFT);
    casarix::FlushInjected();
    SendMessage(View3DWindow, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, centre);
    casarix::InjectKeyUp(VK_SHIFT);
    casarix::FlushInjected();
    // Points 2 and 3 join points 1 and 2; point 2 is shared, which makes three, not four.
    EXPECT_EQ(SelectedCount(wall), 3);
    EXPECT_EQ(PointAtIndex(wall, 3)->selected, 1);

    // An object of another floor clears the selection and selects nothing.
    face->owner = face->part = face->host = above;
    face->segment = above->firstPoint;
    SendMessage(View3DWindow, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    EXPECT_EQ(SelectedCount(wall), 0);
    EXPECT_EQ(SelectedCount(above), 0);

    ActiveToolId = savedTool;
    // The list lets go of the face before it is freed, so no later walk through it meets a dead
    // item.
    RenderItemList = nullptr;
    FreeRenderItem(face);
  });
}

}  // namespace
