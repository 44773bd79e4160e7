// Pictures of the trims, casings, reveals and wells at 160 x 100 on the software GL, against golden
// PNGs: a wall built by the wall builder with a window cased on its face and lined through the
// wall and a library base trim along it, a skylight's well in a roof seen from below, and a room
// with its hip roof in the framing phase. The scenes go through the builders and the 3D rebuild,
// then the final render's drawers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "builders/roof_builder.h"
#include "builders/testing/cased_window.h"
#include "builders/testing/roof_attachment_fixture.h"
#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/records/kind_conversion.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/text/units.h"
#include "core/testing/object_fixture.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/compiled_scene.h"
#include "view3d/design_model.h"
#include "view3d/final_passes.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/view3d_host_fixture.h"

namespace {

constexpr int kWidth = 160, kHeight = 100;

class TrimGoldenTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    DesignSettings* s = settings();
    s->unitKind = UnitInches;
    s->planScale = 72.0f;
    s->RenderStyle = kStyleTextured;
    s->seeThrough = 0;
    s->DisplayToggles3D = 0;
    s->viewingMethod = 1;
    s->drawingOptions3D = 255;
    UpdateSunDirection();
    StencilRefCounter = 2;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.45f, 0.65f, 0.9f, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
  }
  void TearDown() override {
    FreeAllRenderItems();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
    ObjectTest::TearDown();
  }
  static void Camera(double x, double h, double z, double tx, double th, double tz) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, double(kWidth) / kHeight, 1.0, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(x, h, z, tx, th, tz, 0, 1, 0);
  }
  void Draw() {
    if (RenderItemList) DrawRenderItemsFinal(RenderItemList);
    glFinish();
  }
  ScopedFakeView3D view_;
  TestGlWindow window_{kWidth, kHeight};
  HGLRC rc_ = nullptr;
};

// A 96-high wall along x with a 36 by 48 window cased 3 wide on its face and a base trim along it.
TEST_F(TrimGoldenTest, ACasedWindowWithItsRevealsAndABaseTrim) {
  ObjectRecord* wall = MakeWall({{-120, 0, 0}, {120, 0, 0}});
  wall->width = 6;
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) {
    SetWallSegmentFloat(p, kWallBaseHeight, 96);
    for (int side = 0; side < 2; ++side) {
      WallSideRecord* record = NewWallSide(0);
      record->lowerCode = kTrimCodeLibraryProfile;
      ObjectRecord* profile = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {3, 0, 0}, {3, 0, 6}, {1, 0, 10}, {0, 0, 10}}, 1, false);
      record->profiles[0] = profile;
      p->sides[side] = record;
    }
  }
  const float w = DesignToPlanPoints(36, settings(), 0);
  ObjectRecord* window = Make(ObjectKind::Window, {{-w / 2, 0, 0}, {w / 2, 0, 0}}, 0, false);
  window->kindData = CasedWindowData(wall, 240, 120, w, DesignToPlanPoints(48, settings(), 0),
                                     DesignToPlanPoints(24, settings(), 0), 3, RGB16{0x6000, 0x3800, 0x1800});
  window->layer = floor();
  AppendChildObject(window, wall);
  RebuildWall(wall);
  FitWallAttachments(wall);
  RebuildDesign3D();
  ASSERT_NE(RenderItemList, nullptr);
  Camera(0, 90, -260, 0, 70, 0);
  Draw();
  ExpectMatchesGolden("trim_cased_window.png", ReadGlPicture(kWidth, kHeight));
}

// A skylight on the near slope of a gable roof, seen from below through the roof's underside.
TEST_F(TrimGoldenTest, ASkylightsWellFromBelow) {
  ObjectRecord* roof = roof_testing::RectangleRoof({{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}},
                                                   kRoofGable, 6);
  ObjectRecord* sky = roof_testing::PlaceSkylight(roof, roof_testing::Surface(roof, kRoofSideP1P2), 800, 100, 25,
                                                  30, 20);
  auto* data = static_cast<RoofAttachmentData*>(sky->kindData);
  data->trimWidth = 4;
  data->firstColour = RGB16{0x8000, 0x4000, 0x2000};
  data->secondColour = RGB16{0xE000, 0xE000, 0xE000};
  RebuildDesign3D();
  ASSERT_NE(RenderItemList, nullptr);
  Camera(100, -40, 25, 100, 40, 25.5);
  Draw();
  ExpectMatchesGolden("trim_skylight_well.png", ReadGlPicture(kWidth, kHeight));
}

// A room of four walls under a hip roof in the framing phase, drawn plain: the walls' studs and
// plates, and the roof's trusses, ridge and hips, the slopes left out.
TEST_F(TrimGoldenTest, AHipRoofFramedOverItsWalls) {
  settings()->FramingPhase = 1;
  settings()->PlainFramingColours = 1;
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {240, 0, 0}, {240, 0, 144}, {0, 0, 144}}, 1);
  wall->width = 6;
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
  RebuildWall(wall);
  roof_testing::RectangleRoof({{0, -96, 0}, {240, -96, 0}, {240, -96, 144}, {0, -96, 144}}, kRoofHip, 6);
  RebuildDesign3D();
  settings()->FramingPhase = 0;
  settings()->PlainFramingColours = 0;
  ASSERT_NE(RenderItemList, nullptr);
  Camera(-40, 190, -150, 120, 95, 72);
  Draw();
  ExpectMatchesGolden("framing_hip_roof.png", ReadGlPicture(kWidth, kHeight));
}

}  // namespace
