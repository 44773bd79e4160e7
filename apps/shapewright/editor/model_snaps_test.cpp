// The snap modes over a line and a curve of the front plane, the snap buttons' ring that Tab and
// Shift+Tab walk, a mode for one operation against a held one, and Tab during a move drag in the
// real design view.
#include "apps/shapewright/editor/model_snaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_tool_buttons.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/editor/view_presses.h"
#include "apps/shapewright/testing/design_view_drags.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/base/msgbox.h"
#include "platform/ui/ui.h"
#include "tools/snap_pane.h"
#include "tools/tool_cleanup.h"

namespace {

// The fixture places two horizontal segments in the front plane, a straight one at y = -10 and a
// bowed one at y = -50, each running from x = 0 to x = 100. SnapMemory is global and outlives a
// test, so it is cleared on the way in and on the way out; a segment left there would give the
// intersection mode something to work with.
class ModelSnapPointTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    Look(0, 0);
    SnapMemory = ModelSnapMemory{};
    line_ = Make(ModelObjectKind::Line, {{0, -10, 0}, {100, -10, 0}});
    curve_ = Make(ModelObjectKind::Line, {{0, -50, 0}, {100, -50, 0}});
    // The handles act as end tangents: with -60 leaving and 60 arriving, the middle of the curve
    // moves by 0.125 * -60 - 0.125 * 60 = -15, from y = -50 to -65. The table's curve rows rest on
    // these two values.
    PointAt(curve_, 0)->outHandle[1] = -60;
    PointAt(curve_, 1)->inHandle[1] = 60;
  }
  void TearDown() override {
    SnapMemory = ModelSnapMemory{};
    ModelFixture::TearDown();
  }
  // A hit on the segment of `o`, or on its point `point` (0 or 1).
  ModelToolHitRecord Hit(ModelObject* o, int point = -1) const {
    // The record is filled by hand instead of by a hit test, so a case decides what was hit
    // whatever the cursor says. A segment hit carries both ends and edgeHit; a point hit carries
    // one point, a null second point and pointHit.
    ModelToolHitRecord h;
    h.hit = 1;
    h.hitObject = o;
    h.hitPoint = PointAt(o, point == 1 ? 1 : 0);
    h.hitPoint2 = point < 0 ? PointAt(o, 1) : nullptr;
    h.edgeHit = point < 0;
    h.pointHit = point >= 0;
    return h;
  }
  // The view point of a model point.
  static POINT View(float x, float y) {
    const float m[3] = {x, y, 0};
    float v[3];
    ProjectModelPointToView(m, v);
    // View points are whole pixels, so the cursor is rounded here as a real mouse position would
    // be.
    return POINT{static_cast<LONG>(std::lround(v[0])), static_cast<LONG>(std::lround(v[1]))};
  }
  ModelObject* line_ = nullptr;
  ModelObject* curve_ = nullptr;
};

// Each row runs one mode on one hit, and the cursor matters only to the modes that measure from
// it. For "on segment", a cursor at (30, -18) is sqrt(30² + 8²) = 31.048 from the end at (0, -10),
// so the snap lies at x = 31.048. At (94, -18) the nearer end is (100, -10), sqrt(6² + 8²) = 10
// away, which gives x = 90.
TEST_F(ModelSnapPointTest, EveryModeAsATable) {
  settings()->Set<int16_t>(ModelField::kDrawPlane, 1);
  const float keptDistance = SnapDistance;
  SnapDistance = 1.0f;
  // The expected x of the distance row is built from this converted value, so the row holds
  // whatever scale the settings use. It must stay under 100, the length of the fixture line.
  const float distance = ModelDesignToPoints(SnapDistance, settings());
  ASSERT_GT(distance, 0);
  ASSERT_LT(distance, 100) << "the fixture line is longer than the snap distance";
  // The straight snaps of the on-segment mode lie at the cursor's view distance from the nearer
  // end; the view is 1:1 here, so that is the model distance.
  const POINT probe = View(1, 1);
  const POINT origin = View(0, 0);
  ASSERT_EQ(probe.x - origin.x, 1) << "the front view at zoom 1";
  struct Case {
    const char* name;
    int16_t mode;
    int object;   // 0 the line, 1 the curve
    int point;    // -1 a segment hit, 0 or 1 a hit on that point
    float cx, cy; // the cursor, a model point
    int16_t percent;
    bool found;
    float x, y;
  };
  // The quarter on the curve is taken by curve parameter and not by x: at 0.25 the ends blend to x
  // = 15.625, and the tangents lower y by 11.25 to -61.25. The straight line gives x = 25 for the
  // same percentage.
  const Case cases[] = {
      {"no snap", 500, 0, -1, 30, -10, 50, false, 0, 0},
      {"endpoint: the nearer end", 501, 0, -1, 30, -12, 50, true, 0, -10},
      {"endpoint: equally far gives the second end", 501, 0, -1, 50, -10, 50, true, 100, -10},
      {"endpoint: a point hit is the point", 501, 0, 1, 98, -10, 50, true, 100, -10},
      {"on segment: the cursor's distance from the nearer end", 502, 0, -1, 30, -18, 50, true, 31.048f, -10},
      {"on segment near the second end", 502, 0, -1, 94, -18, 50, true, 90, -10},
      {"object centre", 503, 0, -1, 10, -10, 50, true, 50, -10},
      {"object corner nearest the cursor", 504, 0, -1, 90, -12, 50, true, 100, -10},
      {"intersection needs a first segment", 505, 0, -1, 40, -10, 50, false, 0, 0},
      {"perpendicular gives no point", 506, 0, -1, 40, -10, 50, false, 0, 0},
      {"segment centre of the line", 507, 0, -1, 10, -10, 50, true, 50, -10},
      {"segment centre follows the curve", 507, 1, -1, 10, -50, 50, true, 50, -65},
      {"segment centre needs a segment, not a point", 507, 0, 0, 0, -10, 50, false, 0, 0},
      {"a quarter along the line", 508, 0, -1, 90, -10, 25, true, 25, -10},
      {"a quarter along the curve follows it", 508, 1, -1, 90, -50, 25, true, 15.625f, -61.25f},
      {"distance from the nearer end", 509, 0, -1, 90, -10, 50, true, 100 - distance, -10},
      {"no distance on a curve", 509, 1, -1, 90, -50, 50, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row because mode 506 remembers the segment it is used on, and the
    // intersection row is only right with nothing remembered.
    SnapMemory = ModelSnapMemory{};
    settings()->Set<int16_t>(ModelField::kSnapPercentage, c.percent);
    const ModelToolHitRecord hit = Hit(c.object ? curve_ : line_, c.point);
    const POINT cursor = View(c.cx, c.cy);
    float x = -1, y = -1, z = -1;
    EXPECT_EQ(FindModelSnapPoint(&hit, cursor.x, cursor.y, c.mode, document_->firstLayer, &x, &y, &z), c.found);
    // A mode that finds no point is judged by its result alone; the outputs are not looked at.
    if (!c.found) continue;
    EXPECT_NEAR(x, c.x, 0.05f);
    EXPECT_NEAR(y, c.y, 0.05f);
  }
  SnapDistance = keptDistance;
}

// The two modes work as a pair: 506 on a first segment yields no point but stores that segment,
// and 505 on a second one then gives the crossing of the two. The upright at x = 40 meets the line
// at y = -10, so the answer is (40, -10).
TEST_F(ModelSnapPointTest, IntersectionWithTheSegmentThePerpendicularRemembered) {
  settings()->Set<int16_t>(ModelField::kDrawPlane, 1);
  ModelObject* upright = Make(ModelObjectKind::Line, {{40, 0, 0}, {40, -100, 0}});
  const ModelToolHitRecord first = Hit(upright);
  float x = 0, y = 0, z = 0;
  const POINT at = View(40, -30);
  EXPECT_FALSE(FindModelSnapPoint(&first, at.x, at.y, 506, document_->firstLayer, &x, &y, &z));
  ASSERT_TRUE(SnapMemory.set);
  const ModelToolHitRecord second = Hit(line_);
  // The cursor stands 5 units to the side of the crossing, so a result that merely followed the
  // cursor would fail.
  const POINT near = View(45, -10);
  ASSERT_TRUE(FindModelSnapPoint(&second, near.x, near.y, 505, document_->firstLayer, &x, &y, &z));
  EXPECT_NEAR(x, 40, 1e-3);
  EXPECT_NEAR(y, -10, 1e-3);
  // Nothing for a missing record, output or layer.
  EXPECT_FALSE(FindModelSnapPoint(nullptr, 0, 0, 501, document_->firstLayer, &x, &y, &z));
  EXPECT_FALSE(FindModelSnapPoint(&second, 0, 0, 501, nullptr, &x, &y, &z));
  EXPECT_FALSE(FindModelSnapPoint(&second, 0, 0, 501, document_->firstLayer, nullptr, &y, &z));
}

class SnapButtonsTest : public DesignViewDragTest {};

// A snap button's control id is its mode, which lets GetDlgItem on the kind 4 group find it.
HWND SnapButton(int mode) { return GetDlgItem(ModellerToolGroupOfKind(4), mode); }

// The ring has ten stops, 500 to 509, so ten steps forward end where they began, and one step back
// from 500 wraps to 509. After a forward step the mode, the active button and the hover button
// must agree, because drawing and later steps start from them.
TEST_F(SnapButtonsTest, TabAndShiftTabWalkTheRing) {
  Run([&](HWND) {
    ASSERT_NE(ModellerToolGroupOfKind(4), nullptr);
    EXPECT_FALSE(IsWindowVisible(ModellerToolGroupOfKind(4))) << "the frame makes the column hidden";
    EXPECT_EQ(CurrentModelSnapMode(), 500);
    EXPECT_EQ(ActiveSnapButton, SnapButton(500));
    std::vector<int> forward;
    for (int i = 0; i < 10; ++i) {
      EXPECT_TRUE(CycleSnapModeForModeller(false));
      forward.push_back(CurrentModelSnapMode());
      EXPECT_EQ(ActiveSnapButton, SnapButton(CurrentModelSnapMode()));
      EXPECT_EQ(ModelHoverButton, ActiveSnapButton);
    }
    EXPECT_EQ(forward, (std::vector<int>{501, 502, 503, 504, 505, 506, 507, 508, 509, 500}));
    EXPECT_TRUE(CycleSnapModeForModeller(true));
    EXPECT_EQ(CurrentModelSnapMode(), 509);
    EXPECT_EQ(ActiveSnapButton, SnapButton(509));
    EXPECT_TRUE(CycleSnapModeForModeller(true));
    EXPECT_EQ(CurrentModelSnapMode(), 508);
    // Not while the drawing tools hold Tab for themselves.
    SnapTabAllowed = 0;
    EXPECT_FALSE(CycleSnapModeForModeller(false));
    EXPECT_EQ(CurrentModelSnapMode(), 508);
    SnapTabAllowed = 1;
    // Tab in the view steps it too.
    SetFocus(CurrentModelView);
    casarix::InjectKeyDown(VK_TAB);
    casarix::InjectKeyUp(VK_TAB);
    Pump();
    EXPECT_EQ(CurrentModelSnapMode(), 509);
    ClearModelSnapMode();
    EXPECT_EQ(CurrentModelSnapMode(), 500);
  });
}

// Covers the two lives of a mode: SelectSnapModeButton gives one that ClearModelSnapMode drops to
// 500, HoldSnapModeButton sets SnapModeSticky and the same call then returns the held mode.
TEST_F(SnapButtonsTest, AClickLastsOneOperationADoubleClickHolds) {
  Run([&](HWND) {
    int percentageDialogs = 0;
    // SnapPercentageDialog is a plain function pointer, and only a lambda without captures
    // converts to one. The count is therefore reached through a static pointer, set afresh on
    // every run.
    static int* counter = nullptr;
    counter = &percentageDialogs;
    SnapPercentageDialog = [] { return ++*counter, true; };
    HDC dc = GetWindowDC(SnapButton(508));
    SelectSnapModeButton(dc, ToolButtonRecordOf(SnapButton(508)), SnapButton(508));
    SelectSnapModeButton(dc, ToolButtonRecordOf(SnapButton(508)), SnapButton(508));
    ReleaseDC(SnapButton(508), dc);
    EXPECT_EQ(percentageDialogs, 1) << "chosen again it opens nothing";
    EXPECT_EQ(CurrentModelSnapMode(), 508);
    EXPECT_EQ(ClearModelSnapMode(), 500) << "a click's mode ends with the operation";
    HoldSnapModeButton(ToolButtonRecordOf(SnapButton(503)), SnapButton(503));
    EXPECT_EQ(ClearModelSnapMode(), 503) << "a double click's mode stays";
    EXPECT_EQ(SnapModeSticky, 1);
    // A held button draws its held picture.
    EXPECT_EQ(CurrentProgramProfile().tools.snapHeldPictureOffset, 3000);
    // The sticky flag has to go first, or ClearModelSnapMode would keep 503 and pass it on to the
    // next test.
    SnapModeSticky = 0;
    ClearModelSnapMode();
    SnapPercentageDialog = ShowSnapPercentageDialog;
  });
}

// A destroyed tool button must not post WM_QUIT. The queue is only peeked at, with PM_NOREMOVE, so
// the check takes nothing from it.
TEST_F(SnapButtonsTest, DestroyingASnapButtonLeavesTheProgramRunning) {
  Run([&](HWND frame) {
    ASSERT_TRUE(DestroyWindow(SnapButton(505)));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_TRUE(IsWindow(frame));
    // The ring is broken there: the walk finds no window past the gap and nothing changes.
    // A walk past a missing button finds another mode's button: the mode and its button would
    // part. It finds none instead, and nothing changes.
    ChooseSnapButton(504, SnapButton(504));
    EXPECT_FALSE(CycleSnapModeForModeller(false));
    EXPECT_EQ(CurrentModelSnapMode(), 504);
    EXPECT_EQ(ActiveSnapButton, SnapButton(504));
    ClearModelSnapMode();
  });
}

// Tab during a move drag steps to the endpoint snap: the press point lands on the end of the
// other square's edge under the cursor, and the single-use mode ends with the drag.
TEST_F(SnapButtonsTest, TabDuringAMoveSnapsThePressPointToAnEnd) {
  // The drag starts on the first square's edge at (50, -20) and ends at (202, -21), close to the
  // other square's corner (200, -20). Snapped, the move is 200 - 50 = 150 across and 0 down, so
  // the first point goes from x = 20 to 170. Without the snap it would follow the cursor by 152 to
  // 172, well outside the 0.01 tolerance.
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    Pump();
    ModelLayer* layer = ActiveModel->firstLayer;
    while (layer->firstObject) FreeModelObject(layer->firstObject);
    ModelObject* a = FrontSquare(20, -20, 60, layer);
    FrontSquare(200, -20, 30, layer);
    ModelSettings* s = ActiveModel->settings;
    s->Set<int16_t>(ModelField::kDrawPlane, 1);
    s->Set<uint8_t>(ModelField::kPointSelection, 0);
    // Both grid aids are off, so that nothing except the snap mode can shift the result.
    s->Set<uint8_t>(ModelCommandField::kSnapToGrid, 0);
    s->Set<uint8_t>(ModelCommandField::kGridConstraint, 0);
    s->Set<int16_t>(ModelField::kSelectionSensitivity, 5);
    const float wide[6] = {-500, -500, -500, 0, 500, 500};
    for (int i = 0; i < 6; ++i) s->Set<float>(ModelField::kWorkingArea + 4 * i, wide[i]);
    // All points of the first square are selected, so the drag carries the whole object.
    ForEachPointInTree(a, [](ModelPoint* p) { p->selected = 1; });
    CurrentModelTool = 200;
    InvalidateModelView();
    SetFocus(CurrentModelView);
    Pump();
    casarix::InjectDelay(2000);
    const POINT press = ViewClientPointOf(50, -20, 0);
    const POINT mid = ViewClientPointOf(120, -30, 0);
    const POINT end = ViewClientPointOf(202, -21, 0);
    casarix::InjectMouseDown(CurrentModelView, VK_LBUTTON, press.x, press.y);
    casarix::InjectMouseMove(CurrentModelView, press.x, press.y);
    casarix::InjectMouseMove(CurrentModelView, mid.x, mid.y);
    casarix::InjectMouseMove(CurrentModelView, mid.x, mid.y);
    // Tab arrives while the mouse button is still down and takes the mode from 500 to 501, the
    // endpoint snap, for the moves that follow.
    casarix::InjectKeyDown(VK_TAB);
    casarix::InjectKeyUp(VK_TAB);
    casarix::InjectMouseMove(CurrentModelView, end.x, end.y);
    casarix::InjectMouseMove(CurrentModelView, end.x, end.y);
    casarix::InjectMouseUp(CurrentModelView, VK_LBUTTON, end.x, end.y);
    Pump();
    EXPECT_NEAR(a->firstPoint->position[0], 170, 0.01f);
    EXPECT_NEAR(a->firstPoint->position[1], -20, 0.01f);
    EXPECT_EQ(CurrentModelSnapMode(), 500) << "the mode Tab chose ends with the drag";
    ExpectNothingLeftBehind();
  });
}


// The two dialogs a newly chosen percentage or distance mode opens: a percentage outside 1 to 100
// is refused with its message and the dialog stays; the distance takes a typed length.
TEST_F(SnapButtonsTest, ThePercentageAndDistanceDialogs) {
  Run([&](HWND) {
    ModelSettings* s = ActiveModel->settings;
    s->Set<int16_t>(ModelField::kSnapPercentage, 50);
    std::vector<std::string> told;
    // The responder answers the message boxes and keeps their texts, so a refusal can be counted
    // while the dialog is still open.
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
      told.push_back(b.text);
      return IDOK;
    });
    casarix::testing::RunModal([] { return ShowSnapPercentageDialog() ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 EXPECT_EQ(d.Text(6), "50");
                                 d.SetText(6, "0");
                                 d.Click(IDOK);
                                 EXPECT_EQ(told.size(), 1u) << "0 is refused";
                                 d.SetText(6, "101");
                                 d.Click(IDOK);
                                 EXPECT_EQ(told.size(), 2u) << "101 is refused";
                                 d.SetText(6, "25");
                                 d.Click(IDOK);
                               });
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "Snap Percentage must be between 1% and 100%.");
    EXPECT_EQ(s->I16(ModelField::kSnapPercentage), 25);
    // SnapDistance is a global shared with the other tests; its value is kept here and put back at
    // the end, as the percentage is set back to 50.
    const float kept = SnapDistance;
    casarix::testing::RunModal([] { return ShowSnapDistanceDialog() ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 d.SetText(6, "2-0");  // feet split from inches at '-'
                                 d.Click(IDOK);
                               });
    EXPECT_FLOAT_EQ(SnapDistance, 2);
    casarix::testing::RunModal([] { return ShowSnapDistanceDialog() ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 d.SetText(6, "7");
                                 d.Click(IDCANCEL);
                               });
    EXPECT_FLOAT_EQ(SnapDistance, 2) << "Cancel changes nothing";
    SnapDistance = kept;
    s->Set<int16_t>(ModelField::kSnapPercentage, 50);
  });
}

}  // namespace
