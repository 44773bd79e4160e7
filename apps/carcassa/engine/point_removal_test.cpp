// A point removed from a wall in Carcassa, with the door on its edge, and the undo of it.
#include <gtest/gtest.h>

#include "apps/carcassa/testing/carcassa_run_fixture.h"

namespace {

using namespace carcassa_testing;

// The doors of a wall on the working floor.
int DoorsOf(const ObjectRecord* wall) {
  int n = 0;
  for (const ObjectRecord* c = wall ? wall->firstChild : nullptr; c; c = c->next) n += c->kind == ObjectKind::Door;
  return n;
}
ObjectRecord* FirstWall() {
  for (ObjectRecord* o = ActiveDesign ? ActiveDesign->workingFloor->firstObject : nullptr; o; o = o->next)
    if (o->kind == ObjectKind::Wall) return o;
  return nullptr;
}

// A point removed from a wall takes the door on its edge without asking, as one "Remove Point"
// step of Carcassa's ring; Undo brings the point and the door back.
TEST_F(CarcassaTest, ARemovedPointsDoorComesBackWithUndo) {
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    for (float x : {0.0f, 100.0f, 200.0f}) AppendOutlinePoint(CreatePointAt(x, 0, -300), wall);
    AppendObjectToLayer(wall, ActiveDesign->workingFloor);
    ObjectRecord* door = CreateObject(ObjectKind::Door, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(40, 0, -300), door);
    AppendOutlinePoint(CreatePointAt(60, 0, -300), door);
    auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    data->kind = ObjectKind::Door;
    data->hostPointA = wall->firstPoint;
    data->hostPointB = wall->firstPoint->next;
    data->centreFromA = 50;
    data->width = 20;
    door->kindData = data;
    door->layer = wall->layer;
    AppendChildObject(door, wall);
    TheBuilderSteps().rebuildWall(wall);
    RecomputeObjectExtents(wall);
    PushUndoStateForCabinet("Door");
    int questions = 0;
    casarix::SetMessageBoxResponder([&questions](const casarix::MessageBoxRecord&) {
      ++questions;
      return IDNO;
    });
    const int32_t step = CabinetUndoRing.current;
    wall->firstPoint->next->selected = 1;
    ASSERT_TRUE(DeleteOutlinePointForCabinet(wall, wall->firstPoint->next, true));
    EXPECT_EQ(questions, 0) << "removed without asking";
    EXPECT_EQ(wall->pointCount, 2);
    EXPECT_EQ(DoorsOf(wall), 0);
    EXPECT_EQ(CabinetUndoRing.current - step, 1) << "one step";
    EXPECT_STREQ(UndoStepLabel(CabinetUndoRing), "Remove Point");
    EXPECT_TRUE(HandleFrameCommandForCabinet(frame, kCmdEditUndo, 0));
    ObjectRecord* back = FirstWall();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pointCount, 3);
    EXPECT_EQ(DoorsOf(back), 1);
    if (ActiveSettings()) ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

}  // namespace
