// The wire frame of the design views drawn into a memory surface and probed pixel by pixel: edges,
// closing edges, row connections, curves in their pieces, point circles, the plane grids, XOR
// drawing that erases itself; and the view geometry: the draw plane's equation solved back, the
// clipping at the perspective eye, and the paint's background.
#include "apps/shapewright/editor/wire_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "core/geometry/geometry.h"
#include "platform/gdi/gdi.h"
#include "platform/gl/testing/gl_recorder.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kSize = 200;

// A white memory surface whose logical origin puts the model's origin at its centre.
struct Surface {
  Surface() : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(GdiGetScreenDC(), kSize, kSize)) {
    old = SelectObject(dc, bitmap);
    RECT all = {0, 0, kSize, kSize};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetWindowOrgEx(dc, -kSize / 2, -kSize / 2, nullptr);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // At the model's top-view point (x, z).
  bool Inked(int x, int z) const { return (GetPixel(dc, x, z) & 0xFFFFFF) != 0xFFFFFF; }
  // At it or a pixel beside it (a line's end coordinates are rounded half up, so a line at a
  // negative coordinate lies one pixel toward zero).
  bool Near(int x, int z) const {
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx)
        if (Inked(x + dx, z + dz)) return true;
    return false;
  }
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> v;
    for (int y = -kSize / 2; y < kSize / 2; ++y)
      for (int x = -kSize / 2; x < kSize / 2; ++x) v.push_back(GetPixel(dc, x, y));
    return v;
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

class WireFrameTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    // The top view in parallel projection: pixels are x and z.
    ViewTiltDegrees = 90, ViewTurnDegrees = 0, PerspectiveOn = 0;
    Look(90, 0);
  }
  void TearDown() override {
    FlyAroundDrawing = 0;
    ViewTiltDegrees = tilt_, ViewTurnDegrees = turn_, PerspectiveOn = perspective_;
    ModelFixture::TearDown();
  }
  const float tilt_ = ViewTiltDegrees, turn_ = ViewTurnDegrees;
  const uint8_t perspective_ = PerspectiveOn;
  Surface surface_;
};

TEST_F(WireFrameTest, OpenAndClosedOutlines) {
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}});
  DrawModelLayers(surface_.dc, document_->firstLayer, nullptr, kDrawAll);
  EXPECT_TRUE(surface_.Near(0, -50));
  EXPECT_TRUE(surface_.Near(50, 0));
  EXPECT_FALSE(surface_.Inked(0, 0)) << "no closing edge";
  o->closed = 1;
  DrawModelObject(surface_.dc, o, nullptr, kDrawAll);
  EXPECT_TRUE(surface_.Near(0, 0));
  // Only the selected objects with flag 2.
  Surface other;
  DrawModelObject(other.dc, o, nullptr, kDrawSelected);
  EXPECT_FALSE(other.Inked(0, -50));
  o->firstPoint->selected = 1;
  DrawModelObject(other.dc, o, nullptr, kDrawSelected);
  EXPECT_TRUE(other.Near(0, -50));
}

// A mesh of 3 rows of 4 points, closed: every row's edges and its closing edge, and the
// connections between rows at every column.
TEST_F(WireFrameTest, MeshRowsAndTheirConnections) {
  std::initializer_list<ModelXYZ> points = {
      {-60, 0, -60}, {-20, 0, -60}, {20, 0, -60}, {60, 0, -60}, {-60, 0, 0}, {-20, 0, 0},
      {20, 0, 0},    {60, 0, 0},    {-60, 0, 60}, {-20, 0, 60}, {20, 0, 60}, {60, 0, 60},
  };
  Make(ModelObjectKind::ClosedPath, points, 1, 3);
  DrawModelLayers(surface_.dc, document_->firstLayer, nullptr, kDrawAll);
  for (int z : {-60, 0, 60}) {
    EXPECT_TRUE(surface_.Near(-40, z)) << "row edge " << z;
    EXPECT_TRUE(surface_.Near(0, z)) << "closing edge over the row " << z;
  }
  for (int x : {-60, -20, 20, 60}) {
    EXPECT_TRUE(surface_.Near(x, -30)) << "connection " << x;
    EXPECT_TRUE(surface_.Near(x, 30)) << "connection " << x;
  }
  EXPECT_FALSE(surface_.Inked(0, -30));
}

// A curved edge is drawn in as many pieces as the curve steps, half as many while the view is
// flown around: each draws the chords of its own samples.
TEST_F(WireFrameTest, CurvedEdgesInTheirPieces) {
  settings()->Set<int16_t>(ModelField::kCurveSteps, 6);
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{-80, 0, 0}, {80, 0, 0}});
  o->firstPoint->outHandle[2] = 300;
  o->firstPoint->next->inHandle[2] = -300;
  const auto curve = [&](float t, float* x, float* z) {
    float a, b, c, d;
    HermiteCoefficients(-80, 0, 80, 0, &a, &b, &c, &d);
    *x = EvaluateCubic(a, b, c, d, t, t * t, t * t * t);
    HermiteCoefficients(0, 300, 0, -300, &a, &b, &c, &d);
    *z = EvaluateCubic(a, b, c, d, t, t * t, t * t * t);
  };
  // The middle of the chord between two samples.
  const auto chordMiddle = [&](float t0, float t1, int* x, int* z) {
    float x0, z0, x1, z1;
    curve(t0, &x0, &z0);
    curve(t1, &x1, &z1);
    *x = static_cast<int>(std::lround((x0 + x1) / 2)), *z = static_cast<int>(std::lround((z0 + z1) / 2));
  };
  int x6, z6, x3, z3;
  chordMiddle(1.0f / 6, 2.0f / 6, &x6, &z6);
  chordMiddle(0.0f, 1.0f / 3, &x3, &z3);
  DrawModelObject(surface_.dc, o, nullptr, kDrawAll);
  EXPECT_TRUE(surface_.Inked(x6, z6));
  EXPECT_FALSE(surface_.Inked(x3, z3));
  Surface flown;
  FlyAroundDrawing = 1;
  SelectObject(flown.dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
  DrawModelObject(flown.dc, o, nullptr, kDrawAll);
  DeleteObject(SelectObject(flown.dc, GetStockObject(BLACK_PEN)));
  EXPECT_TRUE(flown.Inked(x3, z3));
  EXPECT_FALSE(flown.Inked(x6, z6));
}

// Drawn twice in XOR, the view is as it was.
TEST_F(WireFrameTest, XorDrawingErasesItself) {
  Make(ModelObjectKind::ClosedPath, {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, 1);
  float area[6] = {-100, -100, -100, 0, 100, 100};
  DrawPlaneGrid(surface_.dc, 25, 25, area, true, 2);
  const std::vector<COLORREF> before = surface_.Pixels();
  DrawModelLayers(surface_.dc, document_->firstLayer, nullptr, kDrawAll | kDrawXor);
  EXPECT_NE(surface_.Pixels(), before);
  DrawModelLayers(surface_.dc, document_->firstLayer, nullptr, kDrawAll | kDrawXor);
  EXPECT_EQ(surface_.Pixels(), before);
}

// Point circles in point selection with a handle size; a line object (kind 6) shows none; an
// object whose rows are 0 is drawn as one row.
TEST_F(WireFrameTest, PointCirclesAndDamagedRows) {
  settings()->Set<uint8_t>(ModelField::kPointSelection, 1);
  settings()->Set<int16_t>(ModelField::kPointHandleSize, 2);
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{-40, 0, -40}, {40, 0, 40}});
  ModelObject* line = Make(ModelObjectKind::Line, {{-40, 0, 40}, {40, 0, -40}});
  o->rows = 0;
  DrawModelLayers(surface_.dc, document_->firstLayer, nullptr, kDrawAll);
  EXPECT_TRUE(surface_.Near(-40 - 3, -40)) << "the circle around the first point";
  EXPECT_TRUE(surface_.Near(0, 0));
  EXPECT_TRUE(surface_.Near(20, 20)) << "a record of 0 rows draws its edge";
  EXPECT_FALSE(surface_.Inked(-40 - 3, 40)) << "no circle on the line";
  EXPECT_TRUE(surface_.Near(20, -20)) << "the line's edge";
  (void)line;
}

// The floor grid lies across the working area with lines every step through the origin; the other
// planes' grids seen from above collapse onto the area's edges.
TEST_F(WireFrameTest, TheFloorGrid) {
  float area[6] = {-1080, -80, -80, 0, 80, 80};
  DrawPlaneGrid(surface_.dc, 40, 20, area, true, 2);
  EXPECT_TRUE(surface_.Near(0, 50)) << "x = 0";
  EXPECT_TRUE(surface_.Near(40, 50));
  EXPECT_TRUE(surface_.Near(-40, 50));
  EXPECT_FALSE(surface_.Inked(20, 50));
  EXPECT_TRUE(surface_.Near(50, 20)) << "z = 20";
  EXPECT_FALSE(surface_.Inked(50, 10));
  EXPECT_TRUE(surface_.Near(80, 0)) << "the area's edge";
  EXPECT_FALSE(surface_.Inked(90, 0));
  Surface none;
  DrawPlaneGrid(none.dc, 40, 20, area, true, 7);
  for (int x : {0, 40, 80}) EXPECT_FALSE(none.Inked(x, 50)) << "no plane";
}

// A point of the draw plane projected into the view, its depth solved from the plane equation and
// turned back, is the point again: for each plane, parallel and in perspective. A damaged plane
// number gives the floor's equation.
TEST_F(WireFrameTest, TheDrawPlaneEquationSolvedBack) {
  for (int16_t plane : {1, 2, 3}) {
    for (uint8_t perspective : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "plane " << plane << (perspective ? ", perspective" : ""));
      settings()->Set<int16_t>(ModelField::kDrawPlane, plane);
      ProjectViewPointToDrawPlane(20, 330, nullptr, nullptr, nullptr, nullptr, perspective);
      const ViewTransformState& v = ViewTransform;
      float model[3] = {30, -40, 50};
      model[plane == 1 ? 2 : plane == 2 ? 1 : 0] = settings()->F(plane == 1   ? kDrawPlaneOriginZ
                                                                : plane == 2 ? kDrawPlaneOriginY
                                                                             : kDrawPlaneOriginX);
      float p[3] = {model[0], model[1], model[2]};
      RotateToView(&p[0], &p[1], &p[2], v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                   v.origin[2]);
      if (perspective) ApplyPerspective(&p[0], &p[1], &p[2], v.perspectiveDistance, 0, 0, 0);
      // The depth of the view point (x, y) on the plane, then back.
      float x = p[0], y = p[1];
      float z = (v.viewPlane[3] - v.viewPlane[0] * x - v.viewPlane[1] * y) / v.viewPlane[2];
      EXPECT_NEAR(z, p[2], 0.05f);
      if (perspective) ApplyPerspectiveScale(&x, &y, &z, v.perspectiveDistance, 0, 0, 0);
      ViewToWorld(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                  v.origin[2]);
      EXPECT_NEAR(x, model[0], 0.05f);
      EXPECT_NEAR(y, model[1], 0.05f);
      EXPECT_NEAR(z, model[2], 0.05f);
    }
  }
  settings()->Set<int16_t>(ModelField::kDrawPlane, 2);
  Look(20, 330);
  const float floor[4] = {ViewTransform.viewPlane[0], ViewTransform.viewPlane[1], ViewTransform.viewPlane[2],
                          ViewTransform.viewPlane[3]};
  settings()->Set<int16_t>(ModelField::kDrawPlane, 9);
  Look(20, 330);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(ViewTransform.viewPlane[k], floor[k]);
}

// Segments behind the eye are cut at it in free views; both ends behind collapse to the origin;
// the axis views never clip.
TEST_F(WireFrameTest, SegmentsClippedAtTheEye) {
  const float saved = PerspectiveDistance;
  const uint8_t savedPerspective = PerspectiveOn;
  const float tilt = ViewTiltDegrees, turn = ViewTurnDegrees;
  PerspectiveDistance = 600;
  PerspectiveOn = 1;
  ViewTiltDegrees = 20, ViewTurnDegrees = 330;
  float a[3] = {10, 20, 0}, b[3] = {10, 20, 799};
  ClipSegmentToEyePlane(&a[0], &a[1], &a[2], &b[0], &b[1], &b[2]);
  EXPECT_FALSE(SegmentStartClipped);
  EXPECT_TRUE(SegmentClipped);
  EXPECT_FLOAT_EQ(b[2], 599.0f);
  float c[3] = {50000, 0, 700}, d[3] = {5, 5, 900};
  ClipSegmentToEyePlane(&c[0], &c[1], &c[2], &d[0], &d[1], &d[2]);
  EXPECT_TRUE(SegmentStartClipped);
  EXPECT_TRUE(SegmentClipped);
  for (float q : {c[0], c[1], c[2], d[0], d[1], d[2]}) EXPECT_EQ(q, 0.0f);
  PerspectiveOn = 0;
  ViewTiltDegrees = 90, ViewTurnDegrees = 0;
  float e[3] = {50000, 0, 700}, f[3] = {5, 5, 900};
  ClipSegmentToEyePlane(&e[0], &e[1], &e[2], &f[0], &f[1], &f[2]);
  EXPECT_FALSE(SegmentClipped);
  EXPECT_EQ(e[0], 50000.0f) << "the axis views keep their segments";
  PerspectiveDistance = saved, PerspectiveOn = savedPerspective, ViewTiltDegrees = tilt, ViewTurnDegrees = turn;
}

// The scene: the background unless asked to keep it; the grids and the wire frame only in the
// wire-frame view mode and style.
TEST_F(WireFrameTest, TheSceneByViewModeAndStyle) {
  const float tilt = ViewTiltDegrees, turn = ViewTurnDegrees;
  const uint8_t perspective = PerspectiveOn;
  ViewTiltDegrees = 90, ViewTurnDegrees = 0, PerspectiveOn = 0;
  RECT area = {-kSize / 2, -kSize / 2, kSize / 2, kSize / 2};
  settings()->Set<uint16_t>(ModelField::kBackgroundColour, 0);
  settings()->Set<uint16_t>(ModelField::kBackgroundColour + 2, 0);
  settings()->Set<uint16_t>(ModelField::kBackgroundColour + 4, 0);
  PaintDesignScene(surface_.dc, &area, kPaintKeepBackground);
  EXPECT_FALSE(surface_.Inked(30, 30)) << "the background kept";
  settings()->Set<uint16_t>(ModelField::kBackgroundColour, 65535);
  settings()->Set<uint16_t>(ModelField::kBackgroundColour + 2, 65535);
  settings()->Set<uint16_t>(ModelField::kBackgroundColour + 4, 65535);
  Make(ModelObjectKind::OpenPath, {{-90, 0, 33}, {90, 0, 33}});
  // Grid lines 10 feet apart: in the surface only the lines through the origin.
  for (int at : {ModelField::kGridSpacing, ModelField::kSnapSpacing}) {
    settings()->Set<float>(at, 10.0f);
    settings()->Set<float>(at + 4, 10.0f);
  }
  struct Case {
    int16_t mode, style;
    bool grid, frame;
  };
  for (const Case& c : {Case{2, 1, false, false}, Case{1, 6, true, false}, Case{1, 1, true, true}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " style " << c.style);
    settings()->Set<int16_t>(ModelField::kViewMode, c.mode);
    settings()->Set<int16_t>(ModelField::kRenderStyle, c.style);
    PaintDesignScene(surface_.dc, &area, 0);
    EXPECT_EQ(surface_.Near(0, 50), c.grid) << "the floor grid's line x = 0";
    EXPECT_EQ(surface_.Near(-77, 33), c.frame);
  }
  ViewTiltDegrees = tilt, ViewTurnDegrees = turn, PerspectiveOn = perspective;
}

// In the GL line mode the grid goes to OpenGL in the grid colour, y turned up and scaled.
TEST_F(WireFrameTest, GlLinesForThe3DView) {
  GlRecorder gl(GlRecorder::kRecordOnly);
  GlLineMode = 1;
  ModellerDrawScale = 2.0f;
  float area[6] = {-20, -10, -10, 0, 10, 10};
  DrawPlaneGrid(surface_.dc, 100, 100, area, true, 1);
  GlLineMode = 0;
  ModellerDrawScale = 1.0f;
  const auto vertices = gl.CallsNamed("glVertex3f");
  ASSERT_FALSE(vertices.empty());
  EXPECT_EQ(vertices.size() % 2, 0u);
  // The first line: y = 0 from x = -10 to 10 on the face z = -10.
  EXPECT_EQ(vertices[0].args, (std::vector<double>{-20, 0, -10}));
  EXPECT_EQ(vertices[1].args, (std::vector<double>{20, 0, -10}));
  // The line at the area's top, y = -20: drawn at +40.
  EXPECT_EQ(vertices[2].args, (std::vector<double>{-20, 40, -10}));
  const auto colours = gl.CallsNamed("glColor3f");
  ASSERT_FALSE(colours.empty());
  EXPECT_NEAR(colours[0].args[0], settings()->Get<uint16_t>(ModelField::kGridColour) / 65535.0, 1e-6);
}

// The view's origin moves to a zoomed point, centred, within the drawing bounds (-500 rounds half
// up to -499, as every view origin of the suite does).
TEST_F(WireFrameTest, TheViewOriginWithinTheDrawingBounds) {
  // A view of its own device context, as the design view's class has.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "OwnDcTestView";
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  HWND view = CreateWindowEx(0, "OwnDcTestView", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(view, nullptr);
  HWND saved = CurrentModelView;
  CurrentModelView = view;
  const float bounds[4] = {-500, -400, 500, 400};
  for (int i = 0; i < 4; ++i) settings()->Set<float>(ModelField::kDrawingRect + 4 * i, bounds[i]);
  struct Case {
    float x, y;
    bool centre;
    int ox, oy;
  };
  for (const Case& c : {Case{100, 50, false, 100, 50}, Case{100, 50, true, 0, 0}, Case{900, -900, false, 400, -499}}) {
    SetModelViewOrigin(settings(), c.x, c.y, c.centre);
    HDC dc = GetDC(view);
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    ReleaseDC(view, dc);
    EXPECT_EQ(origin.x, c.ox);
    EXPECT_EQ(origin.y, c.oy);
  }
  CurrentModelView = saved;
  DestroyWindow(view);
}

// A box outline and its corner markers: in the top view the x-z rectangle's four corners, a locked
// object patterned grey; the outline and the markers drawn again erase themselves.
TEST_F(WireFrameTest, BoxOutlinesAndMarkers) {
  ModelBox3D box;
  box.v[0] = -10, box.v[1] = -40, box.v[2] = -30, box.v[3] = 0, box.v[4] = 40, box.v[5] = 30;
  const std::vector<COLORREF> before = surface_.Pixels();
  DrawBoxOutline(surface_.dc, box);
  EXPECT_TRUE(surface_.Near(0, -30)) << "the x-z rectangle's edge";
  EXPECT_TRUE(surface_.Near(40, 0));
  EXPECT_FALSE(surface_.Near(0, 0));
  DrawBoxOutline(surface_.dc, box);
  EXPECT_EQ(surface_.Pixels(), before);

  SetROP2(surface_.dc, R2_NOT);
  DrawHandleMarker(surface_.dc, 40, 0, 30, 0);
  // The 7 by 7 square from (px - 3, py - 3): every pixel of it inverted to black.
  for (int dz = -3; dz <= 3; ++dz)
    for (int dx = -3; dx <= 3; ++dx) EXPECT_EQ(GetPixel(surface_.dc, 40 + dx, 30 + dz) & 0xFFFFFF, 0u);
  EXPECT_FALSE(surface_.Inked(40 + 4, 30));
  DrawHandleMarker(surface_.dc, 40, 0, 30, 0);
  EXPECT_EQ(surface_.Pixels(), before);
  DrawHandleMarker(surface_.dc, -40, 0, -30, kLockedMarker);
  const COLORREF grey = GetPixel(surface_.dc, -40, -30) & 0xFFFFFF;
  EXPECT_NE(grey, 0xFFFFFFu);
  EXPECT_NE(grey, 0u) << "patterned, not inverted";
  DrawHandleMarker(surface_.dc, -40, 0, -30, kLockedMarker);
  EXPECT_EQ(surface_.Pixels(), before);
  SetROP2(surface_.dc, R2_COPYPEN);
}

// The handles of a selected object on the view itself: drawn twice, the view is as it was.
TEST_F(WireFrameTest, SelectionHandlesOnTheView) {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "OwnDcHandleView";
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  HWND view = CreateWindowEx(0, "OwnDcHandleView", "", WS_POPUP | WS_VISIBLE, 0, 0, kSize, kSize, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(view, nullptr);
  HWND saved = CurrentModelView;
  CurrentModelView = view;
  HDC dc = GetDC(view);
  SetWindowOrgEx(dc, -kSize / 2, -kSize / 2, nullptr);
  RECT all = {-kSize / 2, -kSize / 2, kSize / 2, kSize / 2};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const auto pixel = [&](int x, int z) { return GetPixel(dc, x, z) & 0xFFFFFF; };
  ModelObject* o = Make(ModelObjectKind::ClosedPath, {{-40, 0, -30}, {40, 0, -30}, {40, 0, 30}}, 1);
  RecomputeModelObjectExtents(o);
  o->firstPoint->selected = 1;
  // Probed inside each marker beside the box's dotted outline (which crosses the corner itself).
  const COLORREF white = pixel(42, 32);
  DrawSelectedObjectHandles(o, 1);
  EXPECT_NE(pixel(42, 32), white) << "a marker at the box's corner";
  EXPECT_NE(pixel(-38, 32), white) << "and at the corner no point stands on";
  EXPECT_EQ(pixel(0, 0), white);
  DrawSelectedObjectHandles(o, 1);
  EXPECT_EQ(pixel(42, 32), white);
  EXPECT_EQ(pixel(-38, 32), white);
  // In point selection each selected point has its marker, the others none.
  settings()->Set<uint8_t>(ModelField::kPointSelection, 1);
  DrawSelectedObjectHandles(o, 1);
  EXPECT_NE(pixel(-38, -28), white);
  EXPECT_EQ(pixel(42, 32), white);
  DrawSelectedObjectHandles(o, 0);
  EXPECT_NE(pixel(-38, -28), white) << "a zero draw byte draws nothing";
  ReleaseDC(view, dc);
  CurrentModelView = saved;
  DestroyWindow(view);
}

// The drag's transform moves, turns or skews the copies the wire frame draws; with 0x100 only the
// selected, unlocked points go; the model itself stays.
TEST_F(WireFrameTest, TheDragTransformsTheDrawnCopies) {
  settings()->Set<int16_t>(ModelField::kDrawPlane, 2);
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{-50, 0, -50}, {-50, 0, 50}});
  DragRecord drag{{0, 0, 0}, {60, 0, 0}, {0, 0, 0}, 0, 0};
  DrawModelObject(surface_.dc, o, nullptr, kDrawAll | kDrawMoved, &drag);
  EXPECT_TRUE(surface_.Near(10, 0)) << "moved by 60 in x";
  EXPECT_FALSE(surface_.Near(-50, 0));
  EXPECT_EQ(o->firstPoint->position[0], -50.0f) << "the model is not moved";
  // Only the selected, unlocked first point: the edge leans from (10, -50) to (-50, 50).
  Surface leaning;
  o->firstPoint->selected = 1;
  DrawModelObject(leaning.dc, o, nullptr, kDrawAll | kDrawMoved | 0x100, &drag);
  EXPECT_TRUE(leaning.Near(-20, 0));
  EXPECT_FALSE(leaning.Near(10, 0));
  o->firstPoint->locked = 1;
  Surface unmoved;
  DrawModelObject(unmoved.dc, o, nullptr, kDrawAll | kDrawMoved | 0x100, &drag);
  EXPECT_TRUE(unmoved.Near(-50, 0)) << "a locked point stays";
  // A quarter turn about the origin: the vertical edge at x = -50 lies along z = +-50 then.
  Surface turned;
  DragRecord turn{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 1.5707964f};
  DrawModelObject(turned.dc, o, nullptr, kDrawAll | kDrawRotated, &turn);
  EXPECT_FALSE(turned.Near(-50, 0));
  EXPECT_TRUE(turned.Near(0, 50) || turned.Near(0, -50));
  // Without a record the flags move nothing.
  Surface plain;
  DrawModelObject(plain.dc, o, nullptr, kDrawAll | kDrawMoved, nullptr);
  EXPECT_TRUE(plain.Near(-50, 0));
}

// A cube drawn in each of the six axis views and in a turned free view: every corner is on a drawn
// edge where the view's projection puts it, and the middle of a face's diagonal is blank.
TEST_F(WireFrameTest, ACubeInEveryView) {
  std::initializer_list<ModelXYZ> both = {{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30},
                                          {-30, -60, -30}, {30, -60, -30}, {30, -60, 30}, {-30, -60, 30}};
  ModelObject* cube = Make(ModelObjectKind::ClosedPath, both, 1, 2);
  struct View {
    const char* name;
    float tilt, turn;
    uint8_t perspective;
  };
  const View views[] = {{"top", 90, 0, 0},  {"bottom", 270, 0, 0}, {"left", 0, 270, 0}, {"right", 0, 90, 0},
                        {"front", 0, 0, 0}, {"back", 0, 180, 0},   {"free", 20, 330, 1}};
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    ViewTiltDegrees = v.tilt, ViewTurnDegrees = v.turn, PerspectiveOn = v.perspective;
    Look(v.tilt, v.turn, v.perspective);
    Surface s;
    DrawModelObject(s.dc, cube, nullptr, kDrawAll);
    for (const ModelPoint* p = cube->firstPoint; p; p = p->next) {
      float x = p->position[0], y = p->position[1], z = p->position[2], x2 = x + 1, y2 = y, z2 = z;
      ProjectSegmentToView(&x, &y, &z, &x2, &y2, &z2, ViewTransform.perspective);
      EXPECT_TRUE(s.Near(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))))
          << "corner " << p->position[0] << " " << p->position[1] << " " << p->position[2];
    }
  }
  // Seen from the front, the middle of the front face is blank.
  ViewTiltDegrees = 0, ViewTurnDegrees = 0, PerspectiveOn = 0;
  Look(0, 0);
  Surface front;
  DrawModelObject(front.dc, cube, nullptr, kDrawAll);
  EXPECT_FALSE(front.Near(15, -45));
}

}  // namespace
