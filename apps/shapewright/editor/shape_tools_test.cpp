// The drawing tools' drags through the real design view of the program started in this process:
// the object each makes (kind, rows, points, box), the undo step, and the view's pixels equal to a
// fresh repaint. On the front plane in 2D drawing mode, then pulled to a depth on the floor plane
// of the free view in 3D drawing mode.
#include "apps/shapewright/editor/shape_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/edit_tools.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/view_presses.h"
#include "core/text/localisation.h"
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
  // The free view reset, a fresh floor plane, 3D drawing mode and the tool.
  static void StartOnTheFloorIn3d(HWND frame, int16_t tool) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdResetView, 0));
    Fresh(2, false);
    DesignTools3d = true;
    CurrentModelTool = tool;
  }
  // After a shape drawn on the floor and pulled 30 units up in 3D drawing mode: the last object
  // made is a prism of two rows, on the floor and up to the depth, as one step; the 3D drawing
  // mode and the tool put back.
  static void ExpectPulledUpPrism(int16_t kind, int points, const char* label) {
    const ModelObject* o = Made();
    DesignTools3d = false;
    CurrentModelTool = kSelectModelTool;
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, kind);
    EXPECT_EQ(o->rows, 2);
    EXPECT_EQ(Count(o), points);
    EXPECT_NEAR(o->box3d.v[3], 0, 0.6f) << "the outline stays on the floor";
    EXPECT_NEAR(o->box3d.v[0], -30, 1.6f) << "the copy at the depth";
    EXPECT_EQ(Label(), LookupUiText(label));
    ExpectNothingLeftBehind();
  }
  // Where no shape is expected (kind 0): none made, no step, no feedback left. True then.
  static bool ExpectedNothing(const ModelObject* o, int16_t kind) {
    if (kind != 0) return false;
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(Label(), kNoStep);
    ExpectNothingLeftBehind();
    return true;
  }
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
      // Right and up: the quarter of the ellipse about (40, -20), from the cursor's end to the press.
      {"open arc", 308, false, false, false, {{20, -20}, {30, -25}, {40, -30}}, 9, 2, {20, 40, -30, -20},
       {40, -30}, {20, -20}, "Arc"},
      {"closed arc", 304, false, false, false, {{20, -20}, {30, -25}, {40, -30}}, 8, 2, {20, 40, -30, -20},
       {40, -30}, {20, -20}, "Arc"},
      // Left and down: the quarter about (0, -20).
      {"open arc left and down", 308, false, false, false, {{20, -20}, {10, -15}, {0, -10}}, 9, 2,
       {0, 20, -20, -10}, {0, -10}, {20, -20}, "Arc"},
      {"Shift: a circular quarter", 308, true, false, false, {{20, -20}, {30, -25}, {40, -26}}, 9, 2,
       {20, 40, -40, -20}, {40, -40}, {20, -20}, "Arc"},
      {"a click makes no arc", 304, false, false, false, {{20, -20}}, 0, 0, {}, {}, {}, nullptr},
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
      if (ExpectedNothing(o, c.kind)) continue;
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

// The polygon and curve tools' click loops on the front plane in 2D drawing mode, at three zooms:
// the first click's release places the first point, each left click another, a right click or a
// double click ends it. What is made, its points, its first and last point, and the step.
TEST_F(ShapeToolsTest, PolygonsAndCurvesByClicks) {
  enum class Act { kClick, kSlowClick, kDoubleClick, kRight, kEscape, kBackspace };
  struct Click {
    Act act;
    float x = 0, y = 0;
  };
  struct Case {
    const char* name;
    int16_t tool;
    bool shift;
    std::vector<Click> clicks;  // after the first point at (10, -10)
    int16_t kind;  // 0: nothing made
    int points;
    Xyz last;
    uint8_t closed;
    bool everyZoom = false;  // else at zoom 1 only
    float onlyZoom = 0;      // run at this zoom alone
  };
  const Case cases[] = {
      {"closed polygon ended by a right click", 303, false,
       {{Act::kClick, 30, -10}, {Act::kClick, 30, -30}, {Act::kRight, 50, -50}}, 10, 3, {30, -30, 0}, 1},
      {"closing on the first point: no duplicate", 303, false,
       {{Act::kClick, 30, -10}, {Act::kClick, 30, -30}, {Act::kClick, 10, -10}, {Act::kRight, 10, -10}}, 10, 3,
       {30, -30, 0}, 1, true},
      // Two pixels from the first point at zoom 4 is half a unit: near enough in the model, though
      // the view distance (2) was compared with the model's threshold (0.6) and left a duplicate.
      {"closing near the first point when zoomed in", 303, false,
       {{Act::kClick, 30, -10}, {Act::kClick, 30, -30}, {Act::kClick, 10.5f, -10}, {Act::kRight, 10, -10}}, 10, 3,
       {30, -30, 0}, 1, false, 4.0f},
      {"open polygon ended by a double click", 307, false,
       {{Act::kClick, 30, -10}, {Act::kClick, 30, -30}, {Act::kDoubleClick, 10, -30}}, 11, 4, {10, -30, 0}, 0},
      {"Shift keeps each edge on an axis", 307, true,
       {{Act::kClick, 30, -12}, {Act::kClick, 31, -30}, {Act::kRight, 0, 0}}, 11, 3, {30, -30, 0}, 0, true},
      {"the same spot twice is one point", 307, false,
       {{Act::kClick, 30, -10}, {Act::kSlowClick, 30, -10}, {Act::kRight, 0, 0}}, 11, 2, {30, -10, 0}, 0},
      {"Backspace takes the last point back", 307, false,
       {{Act::kClick, 30, -10}, {Act::kClick, 30, -30}, {Act::kBackspace}, {Act::kRight, 0, 0}}, 11, 2,
       {30, -10, 0}, 0},
      {"closed curve", 306, false,
       {{Act::kClick, 30, -10}, {Act::kClick, 30, -30}, {Act::kRight, 0, 0}}, 10, 3, {30, -30, 0}, 1},
      {"open curve", 311, false,
       {{Act::kClick, 30, -10}, {Act::kClick, 30, -30}, {Act::kRight, 0, 0}}, 11, 3, {30, -30, 0}, 0},
      {"a right click after the first point: nothing", 303, false, {{Act::kRight, 30, -30}}, 0, 0, {}, 0},
      {"Escape: nothing", 303, false, {{Act::kClick, 30, -10}, {Act::kClick, 30, -30}, {Act::kEscape}}, 0, 0, {}, 0,
       true},
  };
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    DesignTools3d = false;
    for (float zoom : {1.0f, 0.5f, 4.0f})
      for (const Case& c : cases) {
        if (c.onlyZoom ? zoom != c.onlyZoom : zoom != 1.0f && !c.everyZoom) continue;
        SCOPED_TRACE(std::string(c.name) + " at zoom " + std::to_string(zoom));
        Fresh(1, false);
        ActiveModel->settings->Set<float>(ModelField::kZoom, zoom);
        InvalidateModelView();
        Pump();
        CurrentModelTool = c.tool;
        Drag({{10, -10}}, c.shift, false, VK_LBUTTON, [&] {
          // The cursor rests at the release first: the drag reads it once more after the button.
          const POINT start = ViewClientPointOf(10, -10, 0);
          for (int i = 0; i < 3; ++i) casarix::InjectMouseMove(CurrentModelView, start.x, start.y);
          for (const Click& k : c.clicks) {
            const POINT p = ViewClientPointOf(k.x, k.y, 0);
            if (k.act == Act::kEscape || k.act == Act::kBackspace) {
              casarix::InjectKey(k.act == Act::kEscape ? VK_ESCAPE : VK_BACK);
              continue;
            }
            if (k.act == Act::kSlowClick) casarix::InjectDelay(1000);
            casarix::InjectMouseMove(CurrentModelView, p.x, p.y);
            casarix::InjectMouseMove(CurrentModelView, p.x, p.y);
            casarix::InjectClick(CurrentModelView, k.act == Act::kRight ? VK_RBUTTON : VK_LBUTTON, p.x, p.y);
            if (k.act == Act::kDoubleClick) casarix::InjectClick(CurrentModelView, VK_LBUTTON, p.x, p.y);
          }
          // The tool swallows what comes within the double-click time after the end.
          casarix::InjectDelay(1000);
        });
        ModelObject* o = Made();
        if (ExpectedNothing(o, c.kind)) continue;
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->kind, c.kind);
        EXPECT_EQ(o->closed, c.closed);
        EXPECT_EQ(o->rows, 1);
        EXPECT_EQ(Count(o), c.points);
        EXPECT_EQ(ActiveModel->activeLayer->firstObject, o) << "the point-by-point outline is replaced";
        const float near = 0.6f / std::min(zoom, 1.0f);
        EXPECT_NEAR(o->firstPoint->position[0], 10, near);
        EXPECT_NEAR(o->firstPoint->position[1], -10, near);
        const ModelPoint* last = PointAt(o, c.points - 1);
        EXPECT_NEAR(last->position[0], c.last.x, near);
        EXPECT_NEAR(last->position[1], c.last.y, near);
        EXPECT_TRUE(IsModelObjectSelected(o));
        EXPECT_EQ(Label(), LookupUiText("Poly"));
        ExpectNothingLeftBehind();
      }
    ActiveModel->settings->Set<float>(ModelField::kZoom, 1.0f);
    CurrentModelTool = kSelectModelTool;
  });
}

// In 3D drawing mode the clicked outline on the floor of the free view is then pulled up to a
// depth like the one-drag shapes: a closed polygon becomes a prism, one step.
TEST_F(ShapeToolsTest, PolygonPulledToADepthIn3dMode) {
  Run([&](HWND frame) {
    StartOnTheFloorIn3d(frame, kModelToolClosedPolygon);
    Drag({{0, 0, false, 0}}, false, false, VK_LBUTTON, [&] {
      const POINT start = ViewClientPointOf(0, 0, 0);
      for (int i = 0; i < 3; ++i) casarix::InjectMouseMove(CurrentModelView, start.x, start.y);
      for (const Xyz& k : {Xyz{40, 0, 0}, Xyz{40, 0, 30}}) {
        const POINT p = ViewClientPointOf(k.x, k.y, k.z);
        casarix::InjectMouseMove(CurrentModelView, p.x, p.y);
        casarix::InjectMouseMove(CurrentModelView, p.x, p.y);
        casarix::InjectClick(CurrentModelView, VK_LBUTTON, p.x, p.y);
      }
      const POINT end = ViewClientPointOf(40, 0, 30);
      casarix::InjectClick(CurrentModelView, VK_RBUTTON, end.x, end.y);
      // The depth drag: the cursor rises 30 units above the first point and a click fixes it.
      const POINT from = ViewClientPointOf(0, 0, 0), up = ViewClientPointOf(0, -30, 0);
      // Each move rests a while so that the drag's polling sees it before the fixing click.
      for (const POINT& at : {end, from, POINT{(from.x + up.x) / 2, (from.y + up.y) / 2}, up})
        for (int i = 0; i < 3; ++i) {
          casarix::InjectMouseMove(CurrentModelView, at.x, at.y);
          casarix::InjectDelay(100);
        }
      casarix::InjectClick(CurrentModelView, VK_LBUTTON, up.x, up.y);
      casarix::InjectDelay(1000);
    });
    ExpectPulledUpPrism(ModelObjectKind::ClosedCurvePath, 6, "Poly");
  });
}

// The extrude tool on a selected flat square of the free view: a drag pulls its face into a box
// (one step, "Extrude"); a press and release without moving extrudes nothing and records nothing,
// even when an earlier change left the changed flag set (that gave a spurious step).
TEST_F(ShapeToolsTest, ExtrudeToolPullsTheFace) {
  struct Case {
    const char* name;
    bool staleFlag;  // set before the press
    std::vector<Step> path;
    int16_t rows;
    const char* label;
    bool escape = false;
    int16_t plane = 1;  // 2: the square lies on the floor, x and z 20 to 40
  };
  const Case cases[] = {
      {"dragged: a box", false, {{30, -20}, {0, 20, true}, {0, 40, true}}, 2, "Extrude"},
      {"pressed and released: nothing", false, {{30, -20}}, 1, kNoStep},
      {"a stale changed flag records nothing", true, {{30, -20}}, 1, kNoStep},
      {"Escape while dragging: nothing", false, {{30, -20}, {0, 20, true}, {0, 40, true}}, 1, kNoStep, true},
      // The floor's face is the box's bottom: dragged upwards, the second row stands above it.
      {"on the floor, upwards: a box above it", false, {{30, 0, false, 20}, {0, -20, true}, {0, -40, true}}, 2,
       "Extrude", false, 2},
  };
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdResetView, 0));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh(c.plane, false);
      ModelObject* square = FrontSquare(20, -20, 20, ActiveModel->activeLayer);
      if (c.plane == 2) {
        for (ModelPoint* p = square->firstPoint; p; p = p->next) p->position[2] = -p->position[1], p->position[1] = 0;
        RecomputeModelObjectExtents(square);
      }
      SetObjectSelection(square, 1, false);
      InvalidateModelView();
      Pump();
      PushUndoStateForModeller(kNoStep);
      if (c.staleFlag) OperationChangedFlag = 1;
      CurrentModelTool = kModelToolExtrude;
      Drag(c.path, false, c.escape);
      EXPECT_EQ(square->rows, c.rows);
      EXPECT_EQ(square->pointCount, 4 * c.rows);
      if (c.rows == 2 && c.plane == 1) EXPECT_GT(square->box3d.v[5] - square->box3d.v[2], 1.0f) << "a depth in z";
      if (c.rows == 2 && c.plane == 2) {
        EXPECT_LT(square->box3d.v[0], -1.0f) << "the second row above the floor";
        EXPECT_NEAR(square->box3d.v[3], 0, 0.01f) << "the square stays on it";
      }
      EXPECT_EQ(Label(), c.label == kNoStep ? std::string(kNoStep) : LookupUiText(c.label));
      ExpectNothingLeftBehind();
    }
    OperationChangedFlag = 0;
    CurrentModelTool = kSelectModelTool;
  });
}

// The circular arcs on the front plane: the radius dragged from the centre (20, -20) to (40, -20),
// then the cursor taken up to (20, -40) and clicked. Without Shift the arc runs clockwise on the
// screen from the radius round to the cursor (three quarters), with Shift the other way (one);
// the closed tool's sector ends on the centre. Escape in the angle loop, or a click for a radius,
// makes nothing.
TEST_F(ShapeToolsTest, CircularArcsByRadiusAndAngle) {
  struct Case {
    const char* name;
    int16_t tool;
    bool shift, escape;
    std::vector<Step> path;
    int16_t kind;  // 0: nothing made
    std::vector<Xyz> points;
  };
  const std::vector<Step> radius = {{20, -20}, {30, -20}, {40, -20}};
  const Case cases[] = {
      {"open: three quarters clockwise", 309, false, false, radius, 9,
       {{20, -40, 0}, {0, -20, 0}, {20, 0, 0}, {40, -20, 0}}},
      {"open with Shift: a quarter the other way", 309, true, false, radius, 9, {{20, -40, 0}, {40, -20, 0}}},
      {"closed: the sector ends on the centre", 305, false, false, radius, 8,
       {{20, -40, 0}, {0, -20, 0}, {20, 0, 0}, {40, -20, 0}, {20, -20, 0}}},
      {"closed with Shift", 305, true, false, radius, 8, {{20, -40, 0}, {40, -20, 0}, {20, -20, 0}}},
      {"Escape in the angle loop: nothing", 305, false, true, radius, 0, {}},
      {"a click: nothing", 309, false, false, {{20, -20}}, 0, {}},
  };
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    DesignTools3d = false;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh(1, false);
      CurrentModelTool = c.tool;
      Drag(c.path, c.shift, false, VK_LBUTTON, [&] {
        const POINT end = ViewClientPointOf(c.path.back().x, c.path.back().y, 0);
        for (int i = 0; i < 3; ++i) casarix::InjectMouseMove(CurrentModelView, end.x, end.y);
        casarix::InjectDelay(200);
        const POINT up = ViewClientPointOf(20, -40, 0);
        for (const POINT& at : {POINT{(end.x + up.x) / 2, (end.y + up.y) / 2}, up})
          for (int i = 0; i < 3; ++i) {
            casarix::InjectMouseMove(CurrentModelView, at.x, at.y);
            casarix::InjectDelay(100);
          }
        if (c.escape) casarix::InjectKey(VK_ESCAPE);
        else if (c.path.size() > 1) casarix::InjectClick(CurrentModelView, VK_LBUTTON, up.x, up.y);
      });
      ModelObject* o = Made();
      if (ExpectedNothing(o, c.kind)) continue;
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->kind, c.kind);
      EXPECT_EQ(o->closed, c.kind == 8 ? 1 : 0);
      EXPECT_EQ(o->rows, 1);
      ASSERT_EQ(Count(o), static_cast<int>(c.points.size()));
      for (size_t i = 0; i < c.points.size(); ++i) {
        SCOPED_TRACE(i);
        const ModelPoint* p = PointAt(o, static_cast<int>(i));
        EXPECT_NEAR(p->position[0], c.points[i].x, 0.6f);
        EXPECT_NEAR(p->position[1], c.points[i].y, 0.6f);
        EXPECT_NEAR(p->position[2], 0, 0.6f);
      }
      // The arc's ends bend only inwards; the sector's edges to the centre are straight.
      EXPECT_EQ(o->firstPoint->inHandle[0], 0.0f);
      EXPECT_EQ(o->firstPoint->inHandle[1], 0.0f);
      EXPECT_TRUE(IsModelObjectSelected(o));
      EXPECT_EQ(Label(), LookupUiText("Arc"));
      ExpectNothingLeftBehind();
    }
    CurrentModelTool = kSelectModelTool;
  });
}

// In 3D drawing mode on the floor of the free view the sector is then pulled up like the other
// shapes: the radius from the origin to (30, 0, 0), the angle fixed towards (-10, 0, -30) (108
// degrees on, clockwise on the screen 252: three quarters), then the cursor 30 units above the
// sector's first point and a click: a prism of two rows of the four arc points and the centre.
// The free view's pixels place the points to about a unit.
TEST_F(ShapeToolsTest, CircularSectorPulledToADepthIn3dMode) {
  Run([&](HWND frame) {
    StartOnTheFloorIn3d(frame, kModelToolClosedCircularArc);
    Drag({{0, 0, false, 0}, {15, 0, false, 0}, {30, 0, false, 0}}, false, false, VK_LBUTTON, [&] {
      const POINT end = ViewClientPointOf(30, 0, 0), angle = ViewClientPointOf(-10, 0, -30);
      const POINT up = ViewClientPointOf(-9.3f, -30, -28.5f);
      const auto rest = [](const POINT& at) {
        for (int i = 0; i < 3; ++i) {
          casarix::InjectMouseMove(CurrentModelView, at.x, at.y);
          casarix::InjectDelay(100);
        }
      };
      rest(end);
      rest(POINT{(end.x + angle.x) / 2, (end.y + angle.y) / 2});
      rest(angle);
      casarix::InjectClick(CurrentModelView, VK_LBUTTON, angle.x, angle.y);
      // The depth drag from where the angle was fixed.
      rest(angle);
      rest(POINT{(angle.x + up.x) / 2, (angle.y + up.y) / 2});
      rest(up);
      casarix::InjectClick(CurrentModelView, VK_LBUTTON, up.x, up.y);
      casarix::InjectDelay(200);
    });
    ExpectPulledUpPrism(ModelObjectKind::ClosedPath, 10, "Arc");
    const ModelObject* o = Made();
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->firstPoint->position[0], -9.3f, 1.5f) << "the arc starts in the cursor's direction";
    EXPECT_NEAR(o->firstPoint->position[2], -28.5f, 1.5f);
  });
}

// While the elevation pane is shown with the working elevation enabled, a drawn shape stands on
// it (twelfths of the increment's unit: 120 is ten feet, 720 units up); hidden or disabled, the
// shape stays where it was drawn.
TEST_F(ShapeToolsTest, DrawnShapeStandsOnTheWorkingElevation) {
  struct Case {
    const char* name;
    float lowestY;  // of the drawn rectangle, y -20 to -40 where drawn
    bool paneShown, enabled;
    int16_t increment;
  };
  const Case cases[] = {
      {"feet", -720, true, true, kIncrementFeet},
      {"centimetres: a tenth", -72, true, true, kIncrementCentimetres},
      {"disabled", -20, true, false, kIncrementFeet},
      {"pane hidden", -20, false, true, kIncrementFeet},
  };
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    DesignTools3d = false;
    HWND pane = ModellerElevationPaneWindow();
    ASSERT_NE(pane, nullptr);
    const bool wasShown = IsWindowVisible(pane);
    const int16_t increment = ElevationIncrement;
    const uint8_t enabled = WorkingElevationEnabled;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh(1, false);
      if (static_cast<bool>(IsWindowVisible(pane)) != c.paneShown)
        ModellerCommand(frame, kModelCmdToggleElevationSlider, 0);
      ASSERT_EQ(static_cast<bool>(IsWindowVisible(pane)), c.paneShown);
      WorkingElevationEnabled = c.enabled ? 1 : 0;
      ElevationIncrement = c.increment;
      CurrentModelElevation = 120;
      CurrentModelTool = kModelToolRectangle;
      Drag({{20, -20}, {40, -30}, {60, -40}}, false, false);
      ModelObject* o = Made();
      ASSERT_NE(o, nullptr);
      EXPECT_NEAR(o->box3d.v[3], c.lowestY, 0.01f);
      EXPECT_NEAR(o->box3d.v[3] - o->box3d.v[0], 20, 0.01f) << "its size kept";
      EXPECT_EQ(Label(), LookupUiText("Rectangle")) << "one step";
    }
    if (static_cast<bool>(IsWindowVisible(pane)) != wasShown) ModellerCommand(frame, kModelCmdToggleElevationSlider, 0);
    ElevationIncrement = increment;
    WorkingElevationEnabled = enabled;
    CurrentModelElevation = 0;
    CurrentModelTool = kSelectModelTool;
  });
}

// The polygon tools' angle readout: the rubber segment's direction on each plane, 0 along the
// plane's first axis and counter-clockwise on the screen (its second axis grows downwards);
// blank for no segment.
TEST(RubberSegmentAngle, DirectionOnEachPlane) {
  struct Case {
    int16_t plane;
    Xyz to;
    float degrees;
  };
  const Case cases[] = {{1, {10, 0, 0}, 0},    {1, {0, -10, 0}, 90},  {1, {-10, 0, 0}, 180}, {1, {10, 10, 0}, 315},
                        {2, {0, 0, -10}, 90},  {2, {0, -10, 0}, 32000}, {3, {0, 0, 10}, 0},  {3, {0, 10, 0}, 270},
                        {1, {0, 0, 0}, 32000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plane << ": " << c.to.x << ", " << c.to.y << ", " << c.to.z);
    const float from[3] = {0, 0, 0}, to[3] = {c.to.x, c.to.y, c.to.z};
    EXPECT_NEAR(RubberSegmentAngle(c.plane, from, to), c.degrees, 0.01f);
  }
}

// The extrude tool grabs the face's corner nearest the press on the plane's two axes; on a tie
// the first in the corners' order.
TEST(NearestFaceCorner, ByThePlanesAxes) {
  struct Case {
    int16_t plane;
    Xyz at;
    int32_t corner;
  };
  // The corners (0, 0), (10, 0), (10, 10), (0, 10) of each plane's two axes, at depth 5.
  const auto face = [](int16_t plane, ModelTriple out[4]) {
    const float uv[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
      const float u = uv[i][0], v = uv[i][1];
      if (plane == 1) out[i][0] = u, out[i][1] = v, out[i][2] = 5;
      else if (plane == 2) out[i][0] = u, out[i][2] = v, out[i][1] = 5;
      else out[i][2] = u, out[i][1] = v, out[i][0] = 5;
    }
  };
  const Case cases[] = {{1, {9, 1, 0}, 1},  {1, {9, 9, 99}, 2},  {1, {5, 5, 0}, 0}, {2, {1, -50, 9}, 3},
                        {2, {9, 0, 9}, 2},  {3, {0, 9, 9}, 2},   {3, {7, 1, 1}, 0}, {1, {5, 0, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plane << ": " << c.at.x << ", " << c.at.y << ", " << c.at.z);
    ModelTriple corners[4];
    face(c.plane, corners);
    const float at[3] = {c.at.x, c.at.y, c.at.z};
    EXPECT_EQ(NearestFaceCorner(corners, c.plane, at), c.corner);
  }
}

// The depth a cursor gives on the floor plane, seen from the front (the cursor's height is the
// depth): a drawn outline may be pulled down to twice the working area's height below the floor,
// the extrude tool's face to four times; with grid constrain on both stay in the working area.
TEST_F(ShapeToolsTest, DepthLimitsOfTheOutlineAndTheExtrusion) {
  struct Case {
    float cursorY;
    bool constrain;
    float outline, extrusion;
  };
  const Case cases[] = {{-100, false, -100, -100}, {3000, false, 2160, 3000}, {5000, false, 2160, 4320},
                        {-100, true, -100, -100},  {3000, true, 0, 0}};
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.cursorY << (c.constrain ? " constrained" : ""));
      Fresh(2, false);
      ActiveModel->settings->Set<uint8_t>(ModelCommandField::kGridConstraint, c.constrain ? 1 : 0);
      const float reference[3] = {0, 0, 0};
      // The view's logical point of the model point (the pixels place it to a unit).
      POINT logical = ViewClientPointOf(0, c.cursorY, 0);
      HDC dc = GetDC(CurrentModelView);
      DPtoLP(dc, &logical, 1);
      ReleaseDC(CurrentModelView, dc);
      const float outline = OutlineDepthAt(logical.x, logical.y, reference);
      const float extrusion = ExtrusionDepthAt(logical.x, logical.y, reference);
      EXPECT_NEAR(outline, c.outline, 1.0f);
      EXPECT_NEAR(extrusion, c.extrusion, 1.0f);
      EXPECT_EQ(outline, std::trunc(outline)) << "whole units";
      EXPECT_EQ(extrusion, std::trunc(extrusion)) << "whole units";
    }
    ActiveModel->settings->Set<uint8_t>(ModelCommandField::kGridConstraint, 0);
  });
}

// The close distance is the model's, whatever the zoom: with Snap to Grid a snap step (the
// smaller) plus one unit, else a tenth of an inch of a design in feet.
TEST_F(ShapeToolsTest, CloseThresholdInModelUnits) {
  Run([&](HWND) {
    ModelSettings* s = ActiveModel->settings;
    s->Set<uint8_t>(ModelCommandField::kSnapToGrid, 1);
    s->Set<float>(ModelField::kSnapSpacing, 1.0f);
    s->Set<float>(ModelField::kSnapSpacing + 4, 2.0f);
    const float snapped = PolygonCloseThreshold(s);
    EXPECT_NEAR(snapped, ModelDesignToPoints(1.0f, s) + 1.0f, 1e-4f);
    s->Set<uint8_t>(ModelCommandField::kSnapToGrid, 0);
    EXPECT_NEAR(PolygonCloseThreshold(s), ModelDesignToPoints(1.0f / 120, s), 1e-5f);
    for (float zoom : {0.5f, 4.0f}) {
      s->Set<float>(ModelField::kZoom, zoom);
      EXPECT_NEAR(PolygonCloseThreshold(s), ModelDesignToPoints(1.0f / 120, s), 1e-5f);
    }
    s->Set<float>(ModelField::kZoom, 1.0f);
  });
}

}  // namespace
