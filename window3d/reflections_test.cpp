// The reflection pass in the running program: a room whose walls carry a reflective floor, the
// preview command that runs the pass once, what it blends into the frame, a mirror hidden from the
// camera, the timing it writes, and a pass stopped by Escape.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/geometry/mesh.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/preferences_store.h"
#include "platform/base/ini.h"
#include "platform/gl/gl.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"
#include "view3d/final_render_services.h"
#include "view3d/reflection_filters.h"
#include "view3d/testing/golden_image.h"
#include "view3d/render_frame.h"
#include "window3d/cutaway_slider.h"
#include "window3d/frame_images.h"
#include "window3d/reflections.h"
#include "view3d/cutaway_plane.h"

namespace {

using casarix::testing::ProgramRunTest;

// The camera must stand strictly above the mirror's plane (stored heights point down: the plane
// -m is a height): walking at eye height, the aerial view at its altitude, flying by -r sin p.
TEST(ReflectionPassRules, CameraSidePassCountAndTiming) {
  DesignSettings* s = CreateDesignSettings();
  ASSERT_NE(s, nullptr);
  s->viewingMethod = 1;
  s->eyeElevation = 60;
  EXPECT_TRUE(CameraAboveMirror(s, -59));
  EXPECT_FALSE(CameraAboveMirror(s, -60)) << "the eye exactly at the plane";
  s->viewingMethod = 3;
  s->aerialDistance = 500;
  EXPECT_TRUE(CameraAboveMirror(s, -499));
  EXPECT_FALSE(CameraAboveMirror(s, -500));
  s->viewingMethod = 2;
  s->flyDistance = 1000, s->flyPitch = 30;  // the camera 500 up: stored -500
  EXPECT_TRUE(CameraAboveMirror(s, -400));
  EXPECT_FALSE(CameraAboveMirror(s, -600));
  FreeDesignSettings(s);
  EXPECT_EQ(MirroredPassCount(24), 8);
  for (int32_t n : {4, 8, 15}) EXPECT_EQ(MirroredPassCount(n), 4) << n;
  char text[64];
  EXPECT_STREQ(RenderTimeText(12.345, text, sizeof text), "12.35 Seconds To Render");
  EXPECT_STREQ(RenderTimeText(90, text, sizeof text), "1.50 Minutes To Render");
  EXPECT_STREQ(RenderTimeText(60, text, sizeof text), "60.00 Seconds To Render");
}

class ReflectionsTest : public ProgramRunTest {
 protected:
  // A closed room of walls whose floor reflects, seen from above at an angle.
  static ObjectRecord* BuildRoom(HWND frame, float reflectivity) {
    ObjectRecord* wall = CreateObject(ObjectKind::Wall, 1, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    for (const auto& [x, z] : {std::pair{-300.0f, -200.0f}, {300.0f, -200.0f}, {300.0f, 200.0f}, {-300.0f, 200.0f}})
      AppendOutlinePoint(CreatePointAt(x, 0, z), wall);
    wall->kindValues[kWallAutoFlooringDepth] = 12;
    SetObjectReflectivity(wall, reflectivity);
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
    AppendObjectToLayer(wall, ActiveDesign->workingFloor);
    RebuildWall(wall);
    RecomputeObjectExtents(wall);
    ShowWindow(ViewFrameWindow, SW_SHOW);
    MoveWindow(ViewFrameWindow, 0, 0, 360, 300, TRUE);
    SendMessage(frame, WM_COMMAND, kCmd3DFlyAround, 0);
    SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    DesignSettings* s = ActiveSettings();
    s->flyPitch = 35;
    RebuildDesign3D();
    casarix::testing::Pump();
    return wall;
  }
  static std::vector<uint32_t> Plain() {
    SceneChanged = 1;
    RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    casarix::testing::Pump();
    return casarix::CaptureWindowImage(View3DWindow);
  }
  static std::vector<uint32_t> Previewed(HWND frame) {
    SendMessage(frame, WM_COMMAND, kCmd3DPreviewReflections, 0);
    casarix::testing::Pump();
    return casarix::CaptureWindowImage(View3DWindow);
  }
  static size_t Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }
  static std::string Timing() {
    char text[128] = "";
    const char* prefs = PreferencesPath();
    if (prefs) GetPrivateProfileString("RenderDebug", "Reflections", "", text, sizeof text, prefs);
    return text;
  }
};

// The preview runs the pass once: the floor shows the walls mirrored, the settings are as they
// were, the flag is down again and the time is written.
TEST_F(ReflectionsTest, ThePreviewBlendsTheMirroredRoomIntoTheFloor) {
  InProgram([](HWND frame) {
    BuildRoom(frame, 100);
    DesignSettings* s = ActiveSettings();
    const std::vector<uint32_t> plain = Plain();
    ASSERT_FALSE(plain.empty());
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + sizeof *s);
    const std::vector<uint32_t> previewed = Previewed(frame);
    EXPECT_GT(Changed(plain, previewed), plain.size() / 200) << "the reflection shows";
    EXPECT_EQ(ReflectionsRequested, 0);
    EXPECT_EQ(ReflectionPassActive, 0);
    EXPECT_EQ(MirrorRenderActive, 0);
    EXPECT_EQ(std::memcmp(before.data(), s, sizeof *s), 0) << "the design's settings are as they were";
    const std::string timing = Timing();
    EXPECT_NE(timing.find(" Seconds To Render"), std::string::npos) << timing;
    // Without reflectivity nothing is blended: the preview shows the plain frame.
    SetObjectReflectivity(ActiveDesign->workingFloor->firstObject, 0);
    EXPECT_EQ(Changed(Plain(), Previewed(frame)), 0u);
  });
}

// The camera below the mirror's plane sees no reflection; a mirror hidden behind other objects
// costs its two depth images and blends nothing.
TEST_F(ReflectionsTest, NoReflectionFromBelowTheMirrorOrWhereTheMirrorIsHidden) {
  InProgram([](HWND frame) {
    ObjectRecord* wall = BuildRoom(frame, 100);
    DesignSettings* s = ActiveSettings();
    s->flyPitch = -10;  // looking up from below the floor
    const std::vector<uint32_t> plain = Plain();
    EXPECT_EQ(Changed(plain, Previewed(frame)), 0u);
    s->flyPitch = 35;
    // A reflective floor with nothing built for it lies behind everything: its depth image never
    // comes before the scene's, so it costs the two depth drawings and blends nothing.
    MirrorSpec spec;
    ASSERT_TRUE(ObjectMirror(wall, s, &spec));
    Plain();
    ObjectRecord* hidden = CreateObject(ObjectKind::Floor, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    ReflectionPassActive = 1;
    {
      GlRecorder recorder;
      EXPECT_FALSE(RenderMirrorReflection(hidden, nullptr, spec.blend, spec.plane));
      size_t depthReads = 0, colourReads = 0;
      for (const GlCall& read : recorder.CallsNamed("glReadPixels"))
        (read.args[4] == GL_DEPTH_COMPONENT ? depthReads : colourReads) += 1;
      EXPECT_EQ(depthReads, 2u);
      EXPECT_EQ(colourReads, 0u) << "no mirrored frame read";
      EXPECT_EQ(recorder.Count("glAccum"), 0u);
    }
    ReflectionPassActive = 0;
    FreeReflectionBuffers();
    FreeObject(hidden);
  });
}

// Escape while the mirrored frame draws: the pass stops, the flags and settings are put back and
// the time is still written.
TEST_F(ReflectionsTest, EscapeStopsThePassAndPutsEverythingBack) {
  InProgram([](HWND frame) {
    BuildRoom(frame, 100);
    DesignSettings* s = ActiveSettings();
    Plain();
    WritePrivateProfileString("RenderDebug", "Reflections", "", PreferencesPath());
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + sizeof *s);
    SetRenderEscapePoll([] { return ReflectionPassActive != 0; });  // Escape once the pass runs
    FinalRenderRunning = 1;
    SendMessage(frame, WM_COMMAND, kCmd3DPreviewReflections, 0);
    FinalRenderRunning = 0;
    SetRenderEscapePoll(nullptr);
    casarix::testing::Pump();
    EXPECT_EQ(ReflectionPassActive, 0);
    EXPECT_EQ(MirrorRenderActive, 0);
    EXPECT_EQ(MirrorOnlyDepthPass, 0);
    EXPECT_EQ(SceneWithoutMirrorPass, 0);
    EXPECT_EQ(std::memcmp(before.data(), s, sizeof *s), 0);
    EXPECT_NE(Timing().find(" Seconds To Render"), std::string::npos);
  });
}

// Golden pictures at 160 x 100 on the software GL: the room on its reflective floor, an imported
// mesh whose flat part mirrors a standing triangle, and the room cut away from one side.
TEST_F(ReflectionsTest, GoldenReflectionsAndCutAway) {
  InProgram([](HWND frame) {
    BuildRoom(frame, 100);
    // A render window of 160 x 100: the frame keeps 15 columns and 63 rows of its client.
    RECT outer, client;
    GetWindowRect(ViewFrameWindow, &outer);
    GetClientRect(ViewFrameWindow, &client);
    MoveWindow(ViewFrameWindow, 0, 0, (outer.right - outer.left) - client.right + 175,
               (outer.bottom - outer.top) - client.bottom + 163, TRUE);
    casarix::testing::Pump();
    RECT render;
    GetClientRect(View3DWindow, &render);
    ASSERT_EQ(render.right, 160);
    ASSERT_EQ(render.bottom, 100);
    DesignSettings* s = ActiveSettings();
    Previewed(frame);
    ExpectMatchesGolden("reflect_room_floor.png", ReadGlPicture(160, 100));

    s->cutawayMode = 0;
    ComputeCutawayRange();
    s->cutawayPosition = CutawayRange / 2;
    Plain();
    ExpectMatchesGolden("cutaway_room.png", ReadGlPicture(160, 100));
    s->cutawayPosition = 0;

    // The room gone, a mesh: a flat plate that reflects and a triangle standing on it.
    ObjectRecord* wall = ActiveDesign->workingFloor->firstObject;
    UnlinkObject(wall);
    FreeObject(wall);
    ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    group->subtype = 194;
    auto* header = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
    group->kindData = header;
    // The plate 10 units above the ground, so that the ground does not fight it for the depth.
    const float plate[6][3] = {{-250, -10, -200}, {250, -10, -200}, {250, -10, 200},
                               {-250, -10, -200}, {250, -10, 200},  {-250, -10, 200}};
    const float standing[3][3] = {{-120, -10, 0}, {120, -10, 0}, {0, -200, 0}};
    MeshPart* mirror = CreateMeshPart(6);
    MeshPart* triangle = CreateMeshPart(3);
    ASSERT_TRUE(mirror && triangle);
    std::memcpy(mirror->positions, plate, sizeof plate);
    std::memcpy(triangle->positions, standing, sizeof standing);
    SetMeshPartReflectivity(mirror, 100);
    const auto paint = [](MeshPart* part, uint16_t r, uint16_t g, uint16_t b) {
      part->shortValues[0] = part->shortValues[1] = 100;
      part->shortValues[2] = int16_t(r), part->shortValues[3] = int16_t(g), part->shortValues[4] = int16_t(b);
    };
    paint(mirror, 0x6000, 0x6000, 0x7000);
    paint(triangle, 0xF000, 0x3000, 0x2000);
    ASSERT_TRUE(AppendMeshPart(header, mirror));
    ASSERT_TRUE(AppendMeshPart(header, triangle));
    AppendObjectToLayer(group, ActiveDesign->workingFloor);
    RecomputeObjectExtents(group);
    RebuildDesign3D();
    Previewed(frame);
    ExpectMatchesGolden("reflect_mesh_part.png", ReadGlPicture(160, 100));
  });
}

}  // namespace
