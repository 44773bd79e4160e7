// The drawing tools' drags through the real design view of the program started in this process:
// the object each makes (kind, rows, points, box), the undo step, and the view's pixels equal to a
// fresh repaint. On the front plane in 2D drawing mode, then pulled to a depth on the floor plane
// of the free view in 3D drawing mode.
#include "apps/shapewright/shell/shape_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/shell/edit_tools.h"
#include "apps/shapewright/shell/model_command_ids.h"
#include "apps/shapewright/shell/model_commands.h"
#include "apps/shapewright/shell/model_settings.h"
#include "apps/shapewright/shell/model_tool_ids.h"
#include "apps/shapewright/shell/modeller_program.h"
#include "apps/shapewright/shell/model_selection.h"
#include "apps/shapewright/shell/view_points.h"
#include "apps/shapewright/shell/view_presses.h"
#include "core/localisation.h"
#include "apps/shapewright/testing/design_view_drags.h"

namespace {

constexpr const char* kNoStep = "(before)";

class ShapeToolsTest : public DesignViewDragTest {
 protected:
  static void Fresh(int16_t plane, bool fromCentre, int16_t sides = 6, bool snap = false) {
    while (ActiveModel->firstLayer->firstObject) FreeModelObject(ActiveModel->firstLayer->firstObject);
    ModelSettings* s = ActiveModel->settings;
    s->Set<int16_t>(ModelField::kDrawPlane, plane);
    s->Set<uint8_t>(ModelCommandField::kSnapToGrid, snap ? 1 : 0);
    s->Set<uint8_t>(ModelCommandField::kGridConstraint, 0);
    s->Set<uint8_t>(ModelCommandField::kDrawFromCentre, fromCentre ? 1 : 0);
    s->Set<int16_t>(kMultigonSidesField, sides);
    for (int i = 0; i < 3; ++i) s->Set<float>(ModelField::kDrawPlaneOrigin + 4 * i, 0.0f);
    InvalidateModelView();
    Pump();
    PushUndoStateForModeller(kNoStep);
  }
  static ModelObject* Made() {
    ModelObject* o = ActiveModel->activeLayer->firstObject;
    while (o && o->next) o = o->next;
    return o;
  }
  static int Count(const ModelObject* o) {
    int n = 0;
    for (const ModelPoint* p = o ? o->firstPoint : nullptr; p; p = p->next) ++n;
    return n;
  }
  static const ModelPoint* PointAt(const ModelObject* o, int i) {
    const ModelPoint* p = o->firstPoint;
    while (p && i-- > 0) p = p->next;
    return p;
  }
  static std::string Label() { return UndoStepLabel(ModellerUndoRing); }
};

struct Xyz {
  float x, y, z;
};

// A box on the plane's two axes: u from, u to, v from, v to.
struct Span {
  float u0, u1, v0, v1;
};

// 2D drawing on the front plane (u = x, v = y), every case a drag from its first step to its
// last: the kind, the points, the box, the first and last point, the step.
TEST_F(ShapeToolsTest, DrawsOnThePlaneAsATable) {
  struct Case {
    const char* name;
    int16_t tool;
    bool shift, fromCentre, escape;
    std::vector<Step> path;
    int16_t kind;  // 0: nothing made
    int points;
    Span box;
    Step first, last;
    const char* label;
    int16_t sides = 6;
    bool snap = false;
  };
  const Case cases[] = {
      {"rectangle", 300, false, false, false, {{20, -20}, {40, -30}, {60, -40}}, 8, 4, {20, 60, -40, -20}, {60, -40},
       {20, -40}, "Rectangle"},
      {"Shift does not change the rectangle", 300, true, false, false, {{20, -20}, {40, -30}, {60, -40}}, 8, 4,
       {20, 60, -40, -20}, {60, -40}, {20, -40}, "Rectangle"},
      {"rectangle from the centre", 300, false, true, false, {{40, -30}, {50, -35}, {60, -40}}, 8, 4,
       {20, 60, -40, -20}, {60, -40}, {20, -40}, "Rectangle"},
      {"a click makes no rectangle", 300, false, false, false, {{20, -20}}, 0, 0, {}, {}, {}, nullptr},
      {"Escape makes no rectangle", 300, false, false, true, {{20, -20}, {40, -30}, {60, -40}}, 0, 0, {}, {}, {},
       nullptr},
      {"oval", 301, false, false, false, {{20, -20}, {40, -30}, {60, -40}}, 8, 4, {20, 60, -40, -20}, {60, -30},
       {40, -40}, "Oval/Circle"},
      {"oval from the centre", 301, false, true, false, {{40, -30}, {50, -35}, {60, -40}}, 8, 4, {20, 60, -40, -20},
       {60, -30}, {40, -40}, "Oval/Circle"},
      {"Shift: a circle about the press", 301, true, false, false, {{40, -30}, {50, -30}, {60, -30}}, 8, 4,
       {20, 60, -50, -10}, {60, -30}, {40, -50}, "Oval/Circle"},
      {"Shift from the centre: the same circle", 301, true, true, false, {{40, -30}, {50, -30}, {60, -30}}, 8, 4,
       {20, 60, -50, -10}, {60, -30}, {40, -50}, "Oval/Circle"},
      {"hexagon", 302, false, false, false, {{40, -30}, {50, -30}, {60, -30}}, 8, 6, {20, 60, -47.32f, -12.68f},
       {50, -47.32f}, {60, -30}, "Multigon"},
      // A side count of 0 or less divided by zero: it is drawn as a triangle.
      {"no sides: a triangle", 302, false, false, false, {{40, -30}, {50, -30}, {60, -30}}, 8, 3,
       {30, 60, -47.32f, -12.68f}, {30, -47.32f}, {60, -30}, "Multigon", 0},
      {"minus three sides: a triangle", 302, false, false, false, {{40, -30}, {50, -30}, {60, -30}}, 8, 3,
       {30, 60, -47.32f, -12.68f}, {30, -47.32f}, {60, -30}, "Multigon", -3},
      {"line", 310, false, false, false, {{20, -20}, {40, -25}, {60, -30}}, 9, 2, {20, 60, -30, -20}, {20, -20},
       {60, -30}, "Line"},
      {"Shift: a horizontal line", 310, true, false, false, {{20, -20}, {40, -24}, {60, -28}}, 9, 2,
       {20, 60, -20, -20}, {20, -20}, {60, -20}, "Line"},
      {"Shift: a vertical line", 310, true, false, false, {{20, -20}, {22, -35}, {25, -50}}, 9, 2, {20, 20, -50, -20},
       {20, -20}, {20, -50}, "Line"},
      {"line from the centre", 310, false, true, false, {{40, -30}, {50, -30}, {60, -30}}, 9, 2, {20, 60, -30, -30},
       {20, -30}, {60, -30}, "Line"},
      // Snapped to the grid's steps of 6 units (an inch), press and release alike.
      {"snap to grid: the corners on grid points", 300, false, false, false, {{20, -20}, {40, -30}, {61, -41}}, 8, 4,
       {18, 60, -42, -18}, {60, -42}, {18, -42}, "Rectangle", 6, true},
      {"a click makes no line", 310, false, false, false, {{20, -20}}, 0, 0, {}, {}, {}, nullptr},
  };
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    DesignTools3d = false;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh(1, c.fromCentre, c.sides, c.snap);
      CurrentModelTool = c.tool;
      Drag(c.path, c.shift, c.escape);
      ModelObject* o = Made();
      if (c.kind == 0) {
        EXPECT_EQ(o, nullptr);
        EXPECT_EQ(Label(), kNoStep);
        ExpectNothingLeftBehind();
        continue;
      }
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->kind, c.kind);
      EXPECT_EQ(o->rows, 1);
      EXPECT_EQ(Count(o), c.points);
      constexpr float kNear = 0.6f;
      EXPECT_NEAR(o->box3d.v[1], c.box.u0, kNear);
      EXPECT_NEAR(o->box3d.v[4], c.box.u1, kNear);
      EXPECT_NEAR(o->box3d.v[0], c.box.v0, kNear);
      EXPECT_NEAR(o->box3d.v[3], c.box.v1, kNear);
      EXPECT_NEAR(o->box3d.v[2], 0, kNear) << "on the front plane";
      EXPECT_NEAR(o->firstPoint->position[0], c.first.x, kNear);
      EXPECT_NEAR(o->firstPoint->position[1], c.first.y, kNear);
      const ModelPoint* last = PointAt(o, c.points - 1);
      EXPECT_NEAR(last->position[0], c.last.x, kNear);
      EXPECT_NEAR(last->position[1], c.last.y, kNear);
      EXPECT_TRUE(IsModelObjectSelected(o));
      EXPECT_EQ(Label(), LookupUiText(c.label));
      ExpectNothingLeftBehind();
    }
    CurrentModelTool = kSelectModelTool;
  });
}

// 3D drawing on the floor plane of the free view: after the release the cursor pulls the outline
// up to a depth and a click fixes it (a prism; the line a plane). A click without moving, or
// Escape, leaves a flat shape; the drawn shape is one step either way.
TEST_F(ShapeToolsTest, PulledToADepthIn3dMode) {
  enum class Then { kPullUp, kStay, kEscape };
  struct Case {
    const char* name;
    int16_t tool;
    Then then;
    int16_t kind, rows;
    int points;
    const char* label;
    Step release = {40, 0, false, 30};
    Xyz reference = {40, 0, 30};  // the first point, on whose front plane the cursor rises
  };
  const Case cases[] = {
      {"rectangle pulled up: a box", 300, Then::kPullUp, 8, 2, 8, "Rectangle"},
      {"rectangle, no depth: flat", 300, Then::kStay, 8, 1, 4, "Rectangle"},
      {"rectangle, Escape in the depth drag: flat", 300, Then::kEscape, 8, 1, 4, "Rectangle"},
      {"oval pulled up: a cylinder", 301, Then::kPullUp, 8, 2, 8, "Oval/Circle", {40, 0, false, 30}, {40, 0, 15}},
      // The hexagon's first corner a sixth of a turn on from the release at (30, 0).
      {"hexagon pulled up: a prism", 302, Then::kPullUp, 8, 2, 12, "Multigon", {30, 0, false, 0}, {15, 0, -25.98f}},
      {"line pulled up: a plane", 310, Then::kPullUp, 9, 2, 4, "Line", {40, 0, false, 30}, {0, 0, 0}},
  };
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdResetView, 0));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh(2, false);
      DesignTools3d = true;
      CurrentModelTool = c.tool;
      // On the floor (y 0) from the origin; then the cursor rises 30 units above the first point.
      const Step& r = c.release;
      const std::vector<Step> path = {{0, 0, false, 0}, {r.x / 2, 0, false, r.z / 2}, r};
      const Xyz& f = c.reference;
      const POINT up = ViewClientPointOf(f.x, -30, f.z), from = ViewClientPointOf(f.x, 0, f.z);
      const POINT end = ViewClientPointOf(r.x, 0, r.z);
      Drag(path, false, false, VK_LBUTTON, [&] {
        // The cursor rests at the release first: the drag reads it once more after the button.
        for (int i = 0; i < 3; ++i) casarix::InjectMouseMove(CurrentModelView, end.x, end.y);
        casarix::InjectDelay(1000);
        if (c.then == Then::kPullUp) {
          casarix::InjectMouseMove(CurrentModelView, from.x, from.y);
          casarix::InjectMouseMove(CurrentModelView, (from.x + up.x) / 2, (from.y + up.y) / 2);
          casarix::InjectMouseMove(CurrentModelView, up.x, up.y);
          casarix::InjectMouseMove(CurrentModelView, up.x, up.y);
        }
        casarix::InjectDelay(1000);
        if (c.then == Then::kEscape) casarix::InjectKey(VK_ESCAPE);
        else casarix::InjectClick(CurrentModelView, VK_LBUTTON, c.then == Then::kPullUp ? up.x : end.x,
                                  c.then == Then::kPullUp ? up.y : end.y);
      });
      ModelObject* o = Made();
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->kind, c.kind);
      EXPECT_EQ(o->rows, c.rows);
      EXPECT_EQ(Count(o), c.points);
      EXPECT_NEAR(o->box3d.v[3], 0, 0.6f) << "the outline stays on the floor";
      EXPECT_NEAR(o->box3d.v[0], c.rows == 2 ? -30 : 0, 1.6f) << "the copy at the depth";
      EXPECT_EQ(Label(), LookupUiText(c.label));
      ExpectNothingLeftBehind();
    }
    DesignTools3d = false;
    CurrentModelTool = kSelectModelTool;
  });
}

}  // namespace
