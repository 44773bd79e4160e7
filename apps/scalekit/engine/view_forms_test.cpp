// Scalekit's 3D look, navigation and texture lookup against the editor's, each under both
// profiles: the drawers' textures up to id 220 and their base colours (through the GL recorder),
// the interactive frame's background and lists, a golden picture of both looks, the fly-around
// pitch limits, the template pictures' paths at both ends of their range and just outside it,
// and the plan's switches for the cabinet double click, the curved-wall help and kind 133.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/scalekit/engine/view_forms.h"
#include "apps/scalekit/model/scalekit_profile.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "plan/object_context_menu.h"
#include "plan/plan_view_menus.h"
#include "tools/plan_double_click.h"
#include "platform/base/msgbox.h"
#include "core/program/program_profile.h"
#include "core/testing/design_fixture.h"
#include "core/appearance/texture_catalogue.h"
#include "platform/base/paths.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/gl/testing/gl_test_window.h"
#include "apps/casarix/program/casarix_profile.h"
#include "view3d/environment_lists.h"
#include "view3d/face_emitters.h"
#include "view3d/final_faces.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_frame.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/testing/texture_folder.h"
#include "window3d/navigation.h"

namespace {

constexpr int kWidth = 160, kHeight = 100;

struct Profile {
  const char* name;
  const ProgramProfile& (*profile)();
};
const Profile kProfiles[] = {{"casarix", CasarixProfile}, {"scalekit", ScalekitProfile}};

class ScalekitLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    s = active_.settings();
    s->RenderStyle = kStyleTextured;
    s->clickMode3D = 7;
    s->DisplayToggles3D = 0;
    s->seeThrough = 0;
    s->viewingMethod = 1;
    s->drawingOptions3D = 255;
    // The shading reads the sun of these settings, not one an earlier test left.
    UpdateSunDirection();
    LightPassActive = 0;
    // The template picture 1 (id 10), and a picture for the built-in id 221, in our folder.
    char relative[kTexturePathBytes];
    {
      ScopedProgramProfile scalekit(ScalekitProfile());
      GetTextureImagePath(10, relative, sizeof relative);
      folder_.WritePicture(std::string("TEXTURES\\") + relative, 4, 4,
                           [](int x, int y) { return (x + y) % 2 ? 0x2020C0u : 0xF0F0F0u; });
    }
    GetTextureImagePath(221, relative, sizeof relative);
    if (relative[0])
      folder_.WritePicture(std::string("TEXTURES\\") + relative, 4, 4, [](int, int) { return 0x20C020u; });
    host_ = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    host_->kind = ObjectKind::Wall;
  }
  void TearDown() override {
    for (RenderItem* item : items_) FreeRenderItem(item);
    std::free(host_);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
    SetProgramProfile(CasarixProfile());
  }
  // A reddish item across x0..x1 of the picture with the material.
  RenderItem* Item(int32_t material, float x0, float x1) {
    RenderItem* item = ItemWithFace(0, {{x0, 0, 0}, {x1, 0, 0}, {x1, -float(kHeight), 0}, {x0, -float(kHeight), 0}});
    for (OutlineVertex* v = item->faces->vertices; v < item->faces->vertices + 4; ++v) {
      v->u = (v->x - x0) / 10;
      v->v = -v->y / 10;
    }
    item->host = item->owner = host_;
    item->hostKind = host_->kind;
    item->look2.materialId = material;
    item->colour2 = {60000, 20000, 10000};
    items_.push_back(item);
    return item;
  }

  // Each program uploads its own pictures for the ids: the other's are dropped first.
  static void DropTextures() {
    const GLuint ids[] = {10, 220, 221};
    glDeleteTextures(3, ids);
  }

  DesignSettings* s = nullptr;

 private:
  ScopedTextureFolder folder_;
  ScopedActiveDesign active_;
  TestGlWindow window_{kWidth, kHeight};
  HGLRC rc_ = nullptr;
  ObjectRecord* host_ = nullptr;
  std::vector<RenderItem*> items_;
};

std::vector<double> FirstColour(const GlRecorder& r) {
  const auto calls = r.CallsNamed("glColor4ub");
  return calls.empty() ? std::vector<double>{} : calls[0].args;
}
bool Grey(const std::vector<double>& c) { return c.size() >= 3 && c[0] == c[1] && c[1] == c[2]; }
double HighestBinding(const GlRecorder& r) {
  double highest = 0;
  for (const GlCall& call : r.CallsNamed("glBindTexture")) highest = std::max(highest, call.args.at(1));
  return highest;
}

// In the final and the compiled drawing alike: Scalekit binds no texture above 220, draws an
// untextured face grey and a textured general item on a white base; the editor keeps them.
TEST_F(ScalekitLookTest, TexturesUpTo220AndTheBaseColours) {
  using Draw = void (*)(RenderItem*, int16_t);
  const struct {
    const char* name;
    Draw draw;
  } drawers[] = {{"immediate", DrawItemFacesImmediate}, {"compiled", DrawItemFacesCompiled}};
  for (const Profile& profile : kProfiles)
    for (const auto& d : drawers)
      for (int32_t material : {0, 10, 220, 221}) {
        SCOPED_TRACE(std::string(profile.name) + ", " + d.name + ", material " + std::to_string(material));
        SetProgramProfile(profile.profile());
        DropTextures();
        RenderItem* item = Item(material, 0, kWidth);
        GlRecorder recorder;
        d.draw(item, 0);
        const bool scalekit = profile.profile().view3d.textureIdLimit > 0;
        if (scalekit) EXPECT_LE(HighestBinding(recorder), 220);
        if (scalekit && material == 221) EXPECT_EQ(recorder.Count("glBindTexture") > 0, false);
        const std::vector<double> colour = FirstColour(recorder);
        ASSERT_GE(colour.size(), 3u);
        // Scalekit's bases are grey and white; the editor's is the item's red.
        EXPECT_EQ(Grey(colour), scalekit);
        if (scalekit && (material == 0 || material == 221)) {
          // Shaded as the editor shades a face whose own colour is that light grey.
          ScopedProgramProfile editor(CasarixProfile());
          RenderItem* grey = Item(0, 0, kWidth);
          grey->colour2 = {0xE0E0, 0xE0E0, 0xE0E0};
          GlRecorder reference;
          d.draw(grey, 0);
          EXPECT_EQ(colour, FirstColour(reference));
        }
      }
}

// The interactive frame: Scalekit's slate background whatever the style or speed, the colour
// cleared every frame, and no sky, terrain or ground-skirt list recorded.
TEST_F(ScalekitLookTest, TheInteractiveFrameHasTheSlateBackgroundAndNoGround) {
  for (const Profile& profile : kProfiles)
    for (int16_t speed : {7, 10}) {
      SCOPED_TRACE(std::string(profile.name) + ", speed " + std::to_string(speed));
      SetProgramProfile(profile.profile());
      s->clickMode3D = speed;
      GlRecorder recorder;
      SetupNavigationFrame();
      DrawNavigationEnvironment(s);
      const auto clear = recorder.CallsNamed("glClearColor");
      ASSERT_FALSE(clear.empty());
      const bool scalekit = profile.profile().view3d.fixedViewBackground;
      if (scalekit) {
        EXPECT_NEAR(clear.back().args[0], 80.0 / 255, 1e-6);
        EXPECT_NEAR(clear.back().args[1], 103.0 / 255, 1e-6);
        EXPECT_NEAR(clear.back().args[2], 128.0 / 255, 1e-6);
        EXPECT_EQ(recorder.Count("glNewList"), 1u) << "the camera's list alone";
        const auto clears = recorder.CallsNamed("glClear");
        ASSERT_FALSE(clears.empty());
        EXPECT_TRUE(int(clears[0].args[0]) & GL_COLOR_BUFFER_BIT);
      } else {
        EXPECT_GT(recorder.Count("glNewList"), 1u) << "the ground's lists besides the camera's";
      }
      DeleteInteractiveLists();
    }
}

// The two looks side by side: an untextured face, the template picture 1 and the texture 221 on
// the background of each program.
TEST_F(ScalekitLookTest, GoldenLooks) {
  for (const Profile& profile : kProfiles) {
    SCOPED_TRACE(profile.name);
    SetProgramProfile(profile.profile());
    DropTextures();
    UsePixelProjection(kWidth, kHeight);
    float rgb[3];
    NavigationClearColour(s, rgb);
    glClearColor(rgb[0], rgb[1], rgb[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    DrawItemFacesImmediate(Item(0, 10, 50), 0);
    DrawItemFacesImmediate(Item(10, 60, 100), 0);
    DrawItemFacesImmediate(Item(221, 110, 150), 0);
    glFinish();
    ExpectMatchesGolden((std::string("scalekit_look_") + profile.name + ".png").c_str(), ReadGlPicture(kWidth, kHeight));
  }
}

// A long drag up tilts the fly-around to look straight down in Scalekit and stops at 25 degrees in
// the editor; neither goes below 5.
TEST(ScalekitNavigationTest, FlyAroundPitchLimits) {
  for (const Profile& profile : kProfiles) {
    SCOPED_TRACE(profile.name);
    ScopedProgramProfile in(profile.profile());
    const MouseDragSpeeds speeds = MouseDragSpeedsFor(7, true, false);
    MouseDragCamera c{0, 0, 0, 20, 0, 500, 60};
    for (int k = 0; k < 200; ++k) ApplyMouseDragPass(&c, true, 0, -40, false, false, speeds);
    EXPECT_FLOAT_EQ(c.pitch, profile.profile().view3d.flyPitchMax);
    EXPECT_FLOAT_EQ(c.pitch, std::string(profile.name) == "scalekit" ? 90.0f : 25.0f);
    for (int k = 0; k < 400; ++k) ApplyMouseDragPass(&c, true, 0, 40, false, false, speeds);
    EXPECT_FLOAT_EQ(c.pitch, 5.0f);
  }
}

// The template pictures: ids 10 to 209 under Scalekit, the catalogue's entries just outside and
// under the editor's profile.
TEST(ScalekitTextureLookupTest, TemplatePicturesAtBothEndsOfTheirRange) {
  char image[kTexturePathBytes], info[kTexturePathBytes], other[kTexturePathBytes];
  GetTextureImagePathForTemplatePrinter(10, image, sizeof image);
  EXPECT_STREQ(image, "TEMPLATE\\T1.QTX");
  GetTextureImagePathForTemplatePrinter(209, image, sizeof image);
  EXPECT_STREQ(image, "TEMPLATE\\T200.QTX");
  GetTextureInfoPathForTemplatePrinter(150, info, sizeof info);
  GetTextureInfoPathForTemplatePrinter(10, other, sizeof other);
  EXPECT_STREQ(info, other);
  EXPECT_EQ(std::string(info), casarix::GetProgramFolder() + "\\TEXTURES\\TEMPLATE\\Template.QTI");
  for (int32_t id : {9, 210, 0, 15000}) {
    GetTextureImagePathForTemplatePrinter(id, image, sizeof image);
    GetTextureImagePath(id, other, sizeof other);
    EXPECT_STREQ(image, other) << id;
    GetTextureInfoPathForTemplatePrinter(id, image, sizeof image);
    GetTextureInfoPath(id, other, sizeof other);
    EXPECT_STREQ(image, other) << id;
  }
  // The editor's own lookup is untouched by Scalekit's family.
  GetTextureImagePath(10, image, sizeof image);
  EXPECT_EQ(std::string(image).find("TEMPLATE"), std::string::npos);
}

// A right click on a curved wall's sampled point offers the wall's own help in Scalekit, the
// curved-wall help in the editor; a double click on a cabinet does nothing in Scalekit.
TEST(ScalekitPlanSwitchesTest, CurvedWallHelpAndTheCabinetDoubleClick) {
  ScopedActiveDesign design;
  ObjectRecord wall{};
  wall.kind = ObjectKind::Wall;
  wall.subtype = kSubtypeExteriorWall;
  OutlinePoint sampled{};
  sampled.kind = 9;
  for (const Profile& profile : kProfiles) {
    ScopedProgramProfile in(profile.profile());
    ObjectMenuHeader header;
    ASSERT_TRUE(FindObjectMenuHeader(&wall, &wall, &sampled, ActiveSettings(), &header));
    EXPECT_STREQ(header.helpText,
                 std::string(profile.name) == "scalekit" ? "Exterior Wall Help..." : "Curved Wall Help...");
  }
  ScopedProgramProfile scalekit(ScalekitProfile());
  ObjectRecord cabinet{};
  cabinet.kind = 136;  // a cabinet
  casarix::ClearMessageBoxLog();
  EXPECT_FALSE(HandlePlanDoubleClick(&cabinet));
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

}  // namespace
