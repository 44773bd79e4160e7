// Drags of the edit tools through the real design view of the program started in this process,
// over a selected square on the front plane: the model afterwards, the undo step recorded (or
// none), the readouts, and the view's pixels equal to a fresh repaint (the inverted feedback left
// nothing behind). Then the marquee and the selection polygon.
#include "apps/shapewright/editor/edit_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/editor/model_readouts.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/editor/view_presses.h"
#include "core/text/localisation.h"
#include "platform/ui/input_inject.h"
#include "services/input_polling.h"
#include "apps/shapewright/testing/design_view_input.h"
#include "apps/shapewright/testing/design_view_drags.h"

namespace {

constexpr const char* kNoStep = "(before)";

class EditToolsTest : public DesignViewDragTest {
 protected:
  // A fresh model: square A (20..80 across, -20..-80 up) selected, square B far right not.
  void Fresh(bool pointMode, bool aSelected = true) {
    while (ActiveModel->firstLayer->firstObject) FreeModelObject(ActiveModel->firstLayer->firstObject);
    a_ = FrontSquare(20, -20, 60, ActiveModel->firstLayer);
    b_ = FrontSquare(200, -20, 30, ActiveModel->firstLayer);
    ModelSettings* s = ActiveModel->settings;
    s->Set<int16_t>(ModelField::kDrawPlane, 1);
    s->Set<uint8_t>(ModelField::kPointSelection, pointMode ? 1 : 0);
    s->Set<uint8_t>(ModelCommandField::kSnapToGrid, 0);
    s->Set<uint8_t>(ModelCommandField::kGridConstraint, 0);
    for (int i = 0; i < 3; ++i) s->Set<uint8_t>(ModelCommandField::kPlaneLimits + i, 0);
    s->Set<int16_t>(ModelField::kSelectionSensitivity, 5);
    if (aSelected) ForEachPointInTree(a_, [](ModelPoint* p) { p->selected = 1; });
    InvalidateModelView();
    Pump();
    PushUndoStateForModeller(kNoStep);
  }
  static std::string Label() { return UndoStepLabel(ModellerUndoRing); }
  static const ModelPoint* PointAt(const ModelObject* o, int i) {
    const ModelPoint* p = o->firstPoint;
    while (p && i-- > 0) p = p->next;
    return p;
  }
  ModelObject* a_ = nullptr;
  ModelObject* b_ = nullptr;
};

// What a case sets besides: grid constrain on with the side grid shown at x 100, or the floor grid
// shown (the floor at y 0); or a working area of -50..50 that the square lies partly outside.
enum class Setting { kNone, kSideGridWall, kFloorGridWall, kPartlyOutside };

void Apply(Setting setting) {
  ModelSettings* s = ActiveModel->settings;
  const float wide[6] = {-500, -500, -500, 0, 500, 500}, small[6] = {-50, -50, -50, 0, 50, 50};
  const float* area = setting == Setting::kPartlyOutside ? small : wide;
  for (int i = 0; i < 6; ++i) s->Set<float>(ModelField::kWorkingArea + 4 * i, area[i]);
  s->Set<float>(kDrawPlaneOriginX, setting == Setting::kSideGridWall ? 100.0f : 0.0f);
  s->Set<float>(kDrawPlaneOriginY, 0.0f);
  s->Set<float>(kDrawPlaneOriginZ, 0.0f);
  s->Set<uint8_t>(ModelCommandField::kGridConstraint, setting == Setting::kNone ? 0 : 1);
  s->Set<uint8_t>(ModelCommandField::kPlaneLimits + 2, setting == Setting::kSideGridWall ? 1 : 0);
  s->Set<uint8_t>(ModelCommandField::kPlaneLimits + 0, setting == Setting::kFloorGridWall ? 1 : 0);
}

// Each edit tool's drag as a table: the square's first and third corner afterwards (at first
// (20, -20) and (80, -80)) and the step recorded.
TEST_F(EditToolsTest, DragsAsATable) {
  struct Case {
    const char* name;
    int16_t tool;
    bool pointMode, shift, escape;
    std::vector<Step> path;
    Step first, third;
    const char* label;  // null: no step
    const char* readout;  // the drag's last readout: "x" or "y" (only that axis), "A <degrees>"; null: not checked
    Setting setting = Setting::kNone;
    float tolerance = 0.6f;
  };
  const Case cases[] = {
      {"move", 200, false, false, false, {{35, -20}, {50, -35}, {65, -50}}, {50, -50}, {110, -110}, "Move/Resize",
       nullptr},
      {"move in point selection", 200, true, false, false, {{50, -20}, {65, -35}, {80, -50}}, {50, -50}, {110, -110},
       "Move/Resize", nullptr},
      {"Shift keeps the larger axis", 200, false, true, false, {{35, -20}, {50, -25}, {65, -30}}, {50, -20}, {110, -80},
       "Move/Resize", "x"},
      // With Shift the readout named x or z whatever the plane: in the front plane a vertical move
      // read all zeros. It shows the one axis the move keeps.
      {"Shift on a tie keeps the second", 200, false, true, false, {{35, -20}, {10, 10, true}, {20, 20, true}}, {20, 0}, {80, -60},
       "Move/Resize", "y"},
      {"move without movement: no step", 200, false, false, false, {{35, -20}}, {20, -20}, {80, -80}, nullptr, nullptr},
      {"Escape puts it back", 200, false, false, true, {{35, -20}, {50, -35}, {65, -50}}, {20, -20}, {80, -80}, nullptr,
       nullptr},
      {"resize by a corner", 200, false, false, false, {{80, -80}, {95, -95}, {110, -110}}, {20, -20}, {110, -110},
       "Move/Resize", nullptr},
      {"a corner in point selection moves", 200, true, false, false, {{80, -80}, {95, -95}, {110, -110}}, {50, -50},
       {110, -110}, "Move/Resize", nullptr},
      {"resize without movement: one step", 200, false, false, false, {{80, -80}}, {20, -20}, {80, -80}, "Move/Resize",
       nullptr},
      {"resize onto the opposite side leaves the axis", 200, false, false, false, {{80, -80}, {50, -80}, {20, -80}},
       {20, -20}, {80, -80}, "Move/Resize", nullptr},
      {"resize, Escape", 200, false, false, true, {{80, -80}, {95, -95}, {110, -110}}, {20, -20}, {80, -80}, nullptr,
       nullptr},
      {"rotate a quarter", 202, false, false, false, {{80, -50}, {71, -71}, {50, -80}}, {80, -20}, {20, -80}, "Rotate",
       "A 90"},
      {"rotate without movement: no step", 202, false, false, false, {{80, -50}}, {20, -20}, {80, -80}, nullptr, nullptr},
      {"rotate, Escape", 202, false, false, true, {{80, -50}, {71, -71}, {50, -80}}, {20, -20}, {80, -80}, nullptr,
       nullptr},
      {"skew along the larger movement", 203, false, false, false, {{80, -50}, {85, -60}, {90, -70}}, {20, 0}, {80, -100},
       "Skew", nullptr},
      {"the side grid stops the box", 200, false, false, false, {{35, -20}, {55, -20}, {75, -20}}, {40, -20}, {100, -80},
       "Move/Resize", nullptr, Setting::kSideGridWall},
      {"the floor grid stops the box", 200, false, false, false, {{35, -20}, {35, 0}, {35, 20}}, {20, 0}, {80, -60},
       "Move/Resize", nullptr, Setting::kFloorGridWall},
      {"partly outside: three times the area", 200, false, false, false, {{35, -20}, {85, -20}, {135, -20}}, {90, -20},
       {150, -80}, "Move/Resize", nullptr, Setting::kPartlyOutside},
      // Through 190 degrees: the readout shows 170, the turn is the full signed one (whole
      // degrees, so within a degree of 190 at the cursor's pixels).
      {"rotate through 190 degrees", 202, false, false, false, {{80, -50}, {50, -80}, {20, -50}, {20.46f, -44.79f}},
       {74.34f, -84.75f}, {25.66f, -15.25f}, "Rotate", "A 170", Setting::kNone, 1.2f},
      {"skew without movement: one step", 203, false, false, false, {{80, -50}}, {20, -20}, {80, -80}, "Skew", nullptr},
  };
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh(c.pointMode);
      Apply(c.setting);
      CurrentModelTool = c.tool;
      Drag(c.path, c.shift, c.escape);
      const ModelPoint* first = PointAt(a_, 0);
      const ModelPoint* third = PointAt(a_, 2);
      ASSERT_NE(third, nullptr);
      EXPECT_NEAR(first->position[0], c.first.x, c.tolerance);
      EXPECT_NEAR(first->position[1], c.first.y, c.tolerance);
      EXPECT_NEAR(third->position[0], c.third.x, c.tolerance);
      EXPECT_NEAR(third->position[1], c.third.y, c.tolerance);
      EXPECT_EQ(PointAt(b_, 0)->position[0], 200.0f) << "B is not selected";
      EXPECT_EQ(Label(), c.label ? LookupUiText(c.label) : kNoStep);
      const float* r = ModelToolDragState.readout;
      const std::string readout = c.readout ? c.readout : "";
      if (readout == "x") {
        EXPECT_TRUE(r[0] != 0 && r[1] == 0 && r[2] == 0) << r[0] << ' ' << r[1];
      } else if (readout == "y") {
        EXPECT_TRUE(r[0] == 0 && r[1] != 0 && r[2] == 0) << r[0] << ' ' << r[1];
      } else if (readout.rfind("A ", 0) == 0) {
        EXPECT_NEAR(ModelToolDragState.angleReadout, std::stof(readout.substr(2)), 1.0f);
      }
      ExpectNothingLeftBehind();
    }
    CurrentModelTool = kSelectModelTool;
  });
}

// The marquee and the selection polygon in object and point selection, with Shift, a polygon of
// one vertex and Escape in the middle of a polygon. Shift is held from before the press (a press
// on empty space with Shift keeps the selection, which the area then toggles).
TEST_F(EditToolsTest, MarqueeAndPolygonSelect) {
  enum class End { kRightClick, kEscape };
  struct Case {
    const char* name;
    int16_t tool;
    bool pointMode, shift, aBefore;
    std::vector<Step> corners;  // the marquee's two corners, or the polygon's press and clicks
    End end;
    int aPointsAfter;  // of A's four points, selected afterwards
    bool bAfter;
  };
  const Case cases[] = {
      {"marquee around A", 200, false, false, false, {{10, -10}, {90, -90}}, End::kRightClick, 4, false},
      {"marquee through A selects nothing of it", 200, false, false, false, {{10, -10}, {50, -90}}, End::kRightClick, 0,
       false},
      {"marquee in point selection", 200, true, false, false, {{10, -10}, {50, -90}}, End::kRightClick, 2, false},
      {"marquee with Shift toggles", 200, false, true, true, {{10, -10}, {240, -90}}, End::kRightClick, 0, true},
      {"marquee without movement", 200, false, false, false, {{10, -10}}, End::kRightClick, 0, false},
      {"polygon around A", 201, false, false, false, {{0, 0}, {100, 0}, {100, -100}, {0, -100}}, End::kRightClick, 4,
       false},
      {"polygon in point selection", 201, true, false, false, {{0, 0}, {50, 0}, {50, -100}, {0, -100}},
       End::kRightClick, 2, false},
      {"polygon with Shift toggles", 201, false, true, true, {{0, 0}, {250, 0}, {250, -100}, {0, -100}},
       End::kRightClick, 0, true},
      {"polygon of one vertex selects nothing", 201, false, false, true, {{0, 0}}, End::kRightClick, 0, false},
      // The polygon's loop took every message and nothing ended it but a right click: Escape now
      // ends it with the selection as it was before the press.
      {"Escape in the polygon", 201, false, false, true, {{0, 0}, {100, 0}, {100, -100}}, End::kEscape, 4, false},
  };
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh(c.pointMode, c.aBefore);
      CurrentModelTool = c.tool;
      casarix::InjectDelay(2000);
      if (c.shift) casarix::InjectKeyDown(VK_SHIFT);
      const POINT from = ViewClientPointOf(c.corners.front().x, c.corners.front().y, 0);
      casarix::InjectMouseDown(CurrentModelView, VK_LBUTTON, from.x, from.y);
      if (c.tool == 201) {
        // A quick click: released before the view's drag began, which then did not start the
        // polygon at all.
        casarix::InjectMouseUp(CurrentModelView, VK_LBUTTON, from.x, from.y);
        for (size_t i = 1; i < c.corners.size(); ++i) {
          const POINT p = ViewClientPointOf(c.corners[i].x, c.corners[i].y, 0);
          casarix::InjectDelay(1000);
          casarix::InjectMouseMove(CurrentModelView, p.x, p.y);
          casarix::InjectClick(CurrentModelView, VK_LBUTTON, p.x, p.y);
        }
        casarix::InjectDelay(1000);
        if (c.end == End::kEscape) casarix::InjectKey(VK_ESCAPE);
        else casarix::InjectClick(CurrentModelView, VK_RBUTTON, from.x, from.y);
      } else {
        casarix::InjectMouseMove(CurrentModelView, from.x, from.y);
        const POINT to = ViewClientPointOf(c.corners.back().x, c.corners.back().y, 0);
        casarix::InjectMouseMove(CurrentModelView, (from.x + to.x) / 2, (from.y + to.y) / 2);
        casarix::InjectMouseMove(CurrentModelView, to.x, to.y);
        casarix::InjectMouseMove(CurrentModelView, to.x, to.y);
        casarix::InjectMouseUp(CurrentModelView, VK_LBUTTON, to.x, to.y);
      }
      Pump();
      // Shift goes up once the gesture is over (the queries of a drag each take one event).
      if (c.shift) casarix::InjectKeyUp(VK_SHIFT);
      Pump();
      int selected = 0;
      for (const ModelPoint* p = a_->firstPoint; p; p = p->next) selected += p->selected;
      EXPECT_EQ(selected, c.aPointsAfter);
      EXPECT_EQ(IsModelObjectSelected(b_), c.bAfter);
      EXPECT_EQ(Label(), kNoStep) << "selecting is no step";
      EXPECT_EQ(SelectionBand.right - SelectionBand.left, 0) << "no marquee is left shown";
      ExpectNothingLeftBehind();
    }
    CurrentModelTool = kSelectModelTool;
  });
}

// While the selection polygon's loop runs, a paint the view waits for is made (the loop leaves
// nothing of its rubber band behind in it), and a close request posted before the press waits for
// the loop's end: the window it is for gets it once afterwards, never while the loop runs. The
// press is sent straight to the view, so that what was queued before it stays queued.
namespace {
WNDPROC ViewProcedure = nullptr, NoteProcedure = nullptr;
int PaintsInLoop = 0, ClosesInLoop = 0, Closes = 0;
LRESULT CALLBACK CountingView(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT && InterruptLoopRunning()) ++PaintsInLoop;
  return CallWindowProc(ViewProcedure, w, m, wp, lp);
}
LRESULT CALLBACK CountingNote(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CLOSE) {
    ++Closes;
    ClosesInLoop += InterruptLoopRunning() ? 1 : 0;
    return 0;
  }
  return CallWindowProc(NoteProcedure, w, m, wp, lp);
}
}  // namespace

TEST_F(EditToolsTest, ThePolygonLoopPaintsAndKeepsACloseRequest) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    Fresh(false, false);
    HWND note = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(note, nullptr);
    HWND view = CurrentModelView;
    PaintsInLoop = ClosesInLoop = Closes = 0;
    ViewProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingView)));
    NoteProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(note, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingNote)));
    CurrentModelTool = kModelToolSelectInPolygon;
    const POINT from = ViewClientPointOf(0, 0, 0);
    casarix::InjectDelay(2000);
    for (const Step& c : std::vector<Step>{{100, 0}, {100, -100}, {0, -100}}) {
      const POINT p = ViewClientPointOf(c.x, c.y, 0);
      casarix::InjectDelay(1000);
      casarix::InjectMouseMove(view, p.x, p.y);
      casarix::InjectClick(view, VK_LBUTTON, p.x, p.y);
    }
    casarix::InjectDelay(1000);
    casarix::InjectClick(view, VK_RBUTTON, from.x, from.y);
    PostMessage(note, WM_CLOSE, 0, 0);
    InvalidateRect(view, nullptr, TRUE);
    SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    EXPECT_GT(PaintsInLoop, 0) << "the paint was made while the loop ran";
    EXPECT_EQ(Closes, 0) << "the close request waits";
    Pump();
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(ClosesInLoop, 0);
    EXPECT_TRUE(IsModelObjectSelected(a_)) << "the polygon selected what it holds";
    EXPECT_FALSE(IsModelObjectSelected(b_));
    ExpectNothingLeftBehind();
    SetWindowLongPtr(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ViewProcedure));
    SetWindowLongPtr(note, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteProcedure));
    DestroyWindow(note);
    CurrentModelTool = kSelectModelTool;
  });
}

// With the extrude tool, a press on a selected object of two rows is no extrusion: the marquee
// runs and selects what it encloses.
TEST_F(EditToolsTest, ExtrudeOnAMeshRunsTheMarquee) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    Fresh(false);
    a_->rows = 2;
    RecomputeModelObjectExtents(a_);
    InvalidateModelView();
    Pump();
    CurrentModelTool = kModelToolExtrude;
    Drag({{35, -80}, {150, -40}, {250, 0}}, false, false);
    EXPECT_TRUE(IsModelObjectSelected(b_)) << "the marquee's";
    EXPECT_EQ(PointAt(a_, 0)->position[0], 20.0f);
    EXPECT_EQ(Label(), kNoStep);
    ExpectNothingLeftBehind();
    CurrentModelTool = kSelectModelTool;
  });
}

// In the 2D top view the marquee is drawn between the projected model points; it selects what it
// encloses and leaves nothing behind.
TEST_F(EditToolsTest, TheMarqueeInTheTopView) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dTop, 0));
    Fresh(false, false);
    ActiveModel->settings->Set<int16_t>(ModelField::kDrawPlane, 2);
    InvalidateModelView();
    Pump();
    CurrentModelTool = kSelectModelTool;
    ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
    // A lies along x at z 0: the band runs from before its left end to past its right end.
    const POINT left = ViewClientPointOf(10, 0, 0), right = ViewClientPointOf(90, 0, 0);
    casarix::InjectDelay(2000);
    casarix::InjectMouseDown(CurrentModelView, VK_LBUTTON, left.x, left.y - 15);
    casarix::InjectMouseMove(CurrentModelView, left.x, left.y - 15);
    casarix::InjectMouseMove(CurrentModelView, right.x, right.y + 15);
    casarix::InjectMouseMove(CurrentModelView, right.x, right.y + 15);
    casarix::InjectMouseUp(CurrentModelView, VK_LBUTTON, right.x, right.y + 15);
    Pump();
    EXPECT_TRUE(IsModelObjectSelected(a_));
    EXPECT_FALSE(IsModelObjectSelected(b_));
    ExpectNothingLeftBehind();
  });
}

// A move whose release lies outside the view (the view scrolled on the way) still ends the
// gesture: one step, the square moved right, the view clean.
TEST_F(EditToolsTest, ADragEndingOutsideTheViewEndsTheGesture) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    Fresh(false);
    CurrentModelTool = kSelectModelTool;
    RECT client;
    GetClientRect(CurrentModelView, &client);
    const int across = GetScrollPos(ActiveModel->horizontalScrollBar, SB_CTL);
    const POINT from = ViewClientPointOf(35, -20, 0);
    const float right = static_cast<float>(client.right + 20 - from.x);
    Drag({{35, -20}, {right / 2, 0, true}, {right, 0, true}}, false, false);
    EXPECT_NE(GetScrollPos(ActiveModel->horizontalScrollBar, SB_CTL), across) << "scrolled";
    EXPECT_GT(PointAt(a_, 0)->position[0], 60.0f);
    EXPECT_EQ(Label(), LookupUiText("Move/Resize"));
    ExpectNothingLeftBehind();
  });
}

// Shift alone, the mouse still, redraws the move constrained or free: pressed after the last move
// it keeps one axis at the release; pressed and released again before the last move it keeps
// none.
TEST_F(EditToolsTest, ShiftAloneChangesTheMove) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    for (const bool releasedBeforeTheEnd : {false, true}) {
      SCOPED_TRACE(releasedBeforeTheEnd ? "pressed and released" : "pressed at the end");
      Fresh(false);
      CurrentModelTool = kSelectModelTool;
      const POINT from = ViewClientPointOf(35, -20, 0), mid = ViewClientPointOf(50, -25, 0),
                  to = ViewClientPointOf(65, -30, 0);
      const auto still = [](POINT p) {
        for (int i = 0; i < 4; ++i) casarix::InjectMouseMove(CurrentModelView, p.x, p.y);
      };
      casarix::InjectDelay(2000);
      casarix::InjectMouseDown(CurrentModelView, VK_LBUTTON, from.x, from.y);
      still(from);
      if (releasedBeforeTheEnd) {
        casarix::InjectKeyDown(VK_SHIFT);
        still(mid);
        casarix::InjectKeyUp(VK_SHIFT);
        still(mid);
        still(to);
      } else {
        still(mid);
        still(to);
        casarix::InjectKeyDown(VK_SHIFT);
        still(to);
      }
      casarix::InjectMouseUp(CurrentModelView, VK_LBUTTON, to.x, to.y);
      Pump();
      if (!releasedBeforeTheEnd) casarix::InjectKeyUp(VK_SHIFT);
      Pump();
      EXPECT_NEAR(PointAt(a_, 0)->position[0], 50.0f, 0.6f);
      EXPECT_NEAR(PointAt(a_, 0)->position[1], releasedBeforeTheEnd ? -30.0f : -20.0f, 0.6f);
      ExpectNothingLeftBehind();
    }
  });
}


// During a resize the elevation cell shows the bottom of the box as the resize leaves it: a
// corner at the top leaves the bottom where it is, a corner at the bottom moves it. The handler
// is driven at a move step with the drag's state as the view leaves it.
TEST_F(EditToolsTest, TheElevationReadoutFollowsTheResizedBottom) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    Apply(Setting::kNone);
    const ModelSettings* s = ActiveModel->settings;
    struct Case {
      const char* name;
      Step corner, to;
      float bottom;  // model y of the bottom shown
    };
    const Case cases[] = {
        {"the top corner: the bottom stays", {80, -80}, {110, -110}, -20},
        {"the bottom corner: the bottom follows", {80, -20}, {90, -5}, -5},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh(false);
      ModelBox3D box;
      AddObjectToBounds3D(a_, true, &box, false);
      ModelDragStartState.selectionBox = box;
      ModelToolDragRecord& st = ModelToolDragState;
      st.rightButton = 0;
      st.cancelled = 0;
      st.anchor[0] = c.corner.x, st.anchor[1] = c.corner.y, st.anchor[2] = 0;
      std::copy(st.anchor, st.anchor + 3, st.drag.oldPoint);
      st.drag.newPoint[0] = c.to.x, st.drag.newPoint[1] = c.to.y, st.drag.newPoint[2] = 0;
      ResizeSelectionTool(c.to.x, c.to.y, kModelToolMoveStep);
      char expected[256];
      const uint8_t suffix = ShowUnitSuffix;
      ShowUnitSuffix = 1;
      FormatModelLength(ModelPointsToDesign(-c.bottom, s), expected, s, true);
      ShowUnitSuffix = suffix;
      EXPECT_EQ(std::string(ReadoutCellText(kReadoutCellE)), expected);
    }
    InvalidateModelView();
  });
}

// The right button through the real view: on what is selected, a press that moves is the select
// tool's right-button drag (in the front plane only vertical), one released where it went down
// opens the object menu; a press that selects opens the menu at once; other tools give way to the
// select tool. Each case: the square afterwards, the step recorded, the menu opened or not.
TEST_F(EditToolsTest, RightButtonPressesAsATable) {
  struct Case {
    const char* name;
    int16_t tool;
    bool aSelected, escape;
    std::vector<Step> path;
    Step first, third;
    const char* label;  // null: no step
    bool menu;          // the object menu was opened
    bool aAfter;        // A selected afterwards
  };
  const Case cases[] = {
      // Every right press on the selection opened the object menu at once, so no right drag ever
      // began: the square stayed where it was.
      {"a right drag moves up only", 200, true, false, {{35, -20}, {50, -35}, {65, -50}}, {20, -50}, {80, -110},
       "Move/Resize", false, true},
      {"a right drag on a corner resizes up only", 200, true, false, {{80, -80}, {95, -95}, {110, -110}}, {20, -20},
       {80, -110}, "Move/Resize", false, true},
      {"a right click on the selection opens its menu", 200, true, false, {{35, -20}}, {20, -20}, {80, -80}, nullptr,
       true, true},
      {"a tremble of a pixel is still a click", 200, true, false, {{35, -20}, {1, 1, true}}, {20, -20}, {80, -80},
       nullptr, true, true},
      {"Escape in a right drag puts it back", 200, true, true, {{35, -20}, {50, -35}, {65, -50}}, {20, -20}, {80, -80},
       nullptr, false, true},
      {"a right press that selects opens the menu, no drag", 200, false, false, {{35, -20}, {50, -35}, {65, -50}},
       {20, -20}, {80, -80}, nullptr, true, true},
      {"another tool gives way to the select tool", 202, true, false, {{80, -50}, {71, -71}, {50, -80}}, {20, -20},
       {80, -80}, nullptr, false, true},
  };
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh(false, c.aSelected);
      Apply(Setting::kNone);
      CurrentModelTool = c.tool;
      casarix::ClearMenuScript();
      casarix::SetMenuScripted(true);
      casarix::ScriptMenuChoice(0);
      Drag(c.path, false, c.escape, VK_RBUTTON);
      const ModelPoint* first = PointAt(a_, 0);
      const ModelPoint* third = PointAt(a_, 2);
      ASSERT_NE(third, nullptr);
      EXPECT_NEAR(first->position[0], c.first.x, 0.6f);
      EXPECT_NEAR(first->position[1], c.first.y, 0.6f);
      EXPECT_NEAR(third->position[0], c.third.x, 0.6f);
      EXPECT_NEAR(third->position[1], c.third.y, 0.6f);
      EXPECT_EQ(Label(), c.label ? LookupUiText(c.label) : kNoStep);
      EXPECT_EQ(casarix::MenuTrackLog().size(), c.menu ? 1u : 0u);
      if (c.menu && !casarix::MenuTrackLog().empty()) {
        ASSERT_FALSE(casarix::MenuTrackLog()[0].items.empty());
        EXPECT_EQ(casarix::MenuTrackLog()[0].items[0].text, LookupUiText("Center On Object"));
      }
      EXPECT_EQ(IsModelObjectSelected(a_), c.aAfter);
      EXPECT_EQ(CurrentModelTool, kSelectModelTool);
      ExpectNothingLeftBehind();
    }
    CurrentModelTool = kSelectModelTool;
  });
}

// A drag with the right button in the front plane moves only vertically (outside the 2D top
// view): the handler driven with the drag's state as the view leaves it, left and right alike.
TEST_F(EditToolsTest, ARightButtonDragMovesOnlyVertically) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    Apply(Setting::kNone);
    Fresh(false);
    ModelBox3D box;
    AddObjectToBounds3D(a_, true, &box, false);
    ModelDragStartState.selectionBox = box;
    for (bool right : {false, true}) {
      SCOPED_TRACE(right ? "right" : "left");
      Fresh(false);
      ModelToolDragRecord& st = ModelToolDragState;
      st.rightButton = right ? 1 : 0;
      st.cancelled = 0;
      const float from[3] = {50, -50, 0}, to[3] = {80, -70, 0};
      std::copy(from, from + 3, st.anchor);
      std::copy(from, from + 3, st.drag.oldPoint);
      std::copy(to, to + 3, st.drag.newPoint);
      std::copy(to, to + 3, st.release);
      MoveSelectionTool(to[0], to[1], to[2], kModelToolRelease);
      EXPECT_NEAR(PointAt(a_, 0)->position[0], right ? 20 : 50, 1e-3);
      EXPECT_NEAR(PointAt(a_, 0)->position[1], -40, 1e-3);
    }
    ModelToolDragState.rightButton = 0;
  });
}

}  // namespace
