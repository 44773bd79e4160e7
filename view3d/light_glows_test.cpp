#include "view3d/light_glows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/program/content_files.h"
#include "core/records/design.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/program_profile.h"
#include "core/testing/design_fixture.h"
#include "core/appearance/texture_catalogue.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/texture_folder.h"

namespace {

constexpr int kW = 160, kH = 100;
constexpr uint32_t kWallGrey = 0x404040;

class LightGlowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = new TestGlWindow(kW, kH);
    rc_ = window_->CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    s_ = active_.settings();
    s_->RenderStyle = kStyleTextured;
    s_->DisplayToggles3D = 0;
    s_->seeThrough = 0;
    RenderQuadric = gluNewQuadric();
    WriteFlare();
  }
  void ClearItems() {
    for (RenderItem* item : items_) std::free(item);
    items_.clear();
  }
  void TearDown() override {
    ClearItems();
    for (ObjectRecord* o : objects_) {
      std::free(o->kindData);
      std::free(o);
    }
    for (OutlinePoint* p : points_) std::free(p);
    gluDeleteQuadric(RenderQuadric);
    RenderQuadric = nullptr;
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
    delete window_;
  }
  // The flare picture: a white disc fading out to black, at its catalogue path or, when asked,
  // only as a copy of its name in the content folder.
  void WriteFlare() { WriteFlareInto(folder_, false); }
  static void WriteFlareInto(ScopedTextureFolder& folder, bool contentCopy) {
    char relative[kTexturePathBytes] = "";
    GetTextureImagePath(kFlareTexture, relative, sizeof relative);
    ASSERT_TRUE(relative[0]);
    const char* name = FindFileNamePart(relative);
    const std::string at = contentCopy ? std::string("Content\\") + name : std::string("TEXTURES\\") + relative;
    folder.WritePicture(at, 32, 32, [](int x, int y) {
      const double d = std::hypot(x - 15.5, y - 15.5) / 16.0;
      const int v = int(255 * std::fmax(0.0, 1.0 - d * d));
      return (uint32_t(v) << 16) | (uint32_t(v) << 8) | uint32_t(v);
    });
  }
  ObjectRecord* Light(int16_t kind, float x, float z) {
    auto* o = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    o->kind = kind;
    o->box[1] = o->box[4] = x, o->box[2] = o->box[5] = z;
    LightGlowValue(o) = 0;  // glow on
    LightGlowDimmer(o) = 255;
    LightGlowSize(o) = 25;
    objects_.push_back(o);
    return o;
  }
  RenderItem* Item(ObjectRecord* light) {
    auto* item = static_cast<RenderItem*>(std::calloc(1, sizeof(RenderItem)));
    item->kind = 111;
    item->host = item->owner = item->part = light;
    if (!items_.empty()) items_.back()->next = item;
    items_.push_back(item);
    return item;
  }
  // Clears the frame and looks at the origin from 400 in front; a grey wall across the view at
  // z = 200 when asked.
  void Frame(bool wall) {
    glViewport(0, 0, kW, kH);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50, double(kW) / kH, 1, 5000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 400, 0, 0, 0, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (wall) {
      glColor3ub(0x40, 0x40, 0x40);
      glBegin(GL_QUADS);
      glVertex3f(-400, -300, 200), glVertex3f(400, -300, 200), glVertex3f(400, 300, 200), glVertex3f(-400, 300, 200);
      glEnd();
    }
  }
  // A sconce in the middle of a wall from (-100, 0) to (100, 0).
  ObjectRecord* Sconce() {
    auto* wall = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    wall->kind = ObjectKind::Wall;
    objects_.push_back(wall);
    OutlinePoint* a = CreatePointAt(-100, 0, 0);
    OutlinePoint* b = CreatePointAt(100, 0, 0);
    points_.push_back(a), points_.push_back(b);
    ObjectRecord* sconce = Light(ObjectKind::WallFixture, 0, 0);
    sconce->subtype = 83;
    sconce->parent = wall;
    auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    d->hostPointA = a, d->hostPointB = b;
    d->centreFromA = 100;
    d->flip = 0;  // the lamps stand on the camera's side
    sconce->kindData = d;
    return sconce;
  }
  // Pixels of the frame brighter than the wall and the background.
  static int Bright() {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t c = ReadGlPixel(x, y);
        n += ((c >> 16) & 0xFF) > 0x60;
      }
    return n;
  }
  static uint32_t Sum() {
    uint32_t sum = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) sum += ReadGlPixel(x, y) & 0xFF;
    return sum;
  }

  ScopedActiveDesign active_;
  ScopedTextureFolder folder_;
  TestGlWindow* window_ = nullptr;
  HGLRC rc_ = nullptr;
  DesignSettings* s_ = nullptr;
  std::vector<RenderItem*> items_;
  std::vector<ObjectRecord*> objects_;
  std::vector<OutlinePoint*> points_;
};

// A lamp in the open glows; behind a wall it does not, unless it is of a kind that always shows.
TEST_F(LightGlowsTest, LampsGlowWhereNothingHidesThem) {
  struct Case {
    const char* what;
    int16_t kind;
    bool wall;
    bool glows;
  };
  const Case cases[] = {
      {"lamp in the open", 79, false, true},       {"lamp behind a wall", 79, true, false},
      {"kind 150 behind a wall", 150, true, true}, {"sphere lamp in the open", 149, false, true},
      {"ceiling lamp behind a wall", 146, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearItems();
    Item(Light(c.kind, 0, 0));
    Frame(c.wall);
    DrawLightGlowEffects(items_.front());
    EXPECT_EQ(Bright() > 50, c.glows);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[3]);
    GLboolean depth = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    EXPECT_TRUE(depth);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
}

TEST_F(LightGlowsTest, SwitchesStylesSizesAndOneGlowAFixture) {
  ObjectRecord* lamp = Light(79, 0, 0);
  Item(lamp);
  Frame(false);
  DrawLightGlowEffects(items_.front());
  const uint32_t once = Sum();
  ASSERT_GT(once, 0u);
  Item(Light(80, 5000, 5000));  // another fixture in between, far out of view
  Item(lamp);                   // the same fixture again, not next to its first item
  Frame(false);
  DrawLightGlowEffects(items_.front());
  EXPECT_EQ(Sum(), once) << "a fixture glows once";

  struct Case {
    const char* what;
    void (*set)(DesignSettings*, ObjectRecord*);
  };
  const Case none[] = {
      {"glow switched off", [](DesignSettings*, ObjectRecord* o) { LightGlowValue(o) = 1; }},
      {"glow size 0", [](DesignSettings*, ObjectRecord* o) { LightGlowSize(o) = 0; }},
      {"wireframe", [](DesignSettings* s, ObjectRecord*) { s->RenderStyle = kStyleWireframe; }},
      {"see-through", [](DesignSettings* s, ObjectRecord*) { s->seeThrough = 1; }},
      {"electrical hidden", [](DesignSettings* s, ObjectRecord*) { s->DisplayToggles3D = 0x80; }},
  };
  for (const Case& c : none) {
    SCOPED_TRACE(c.what);
    LightGlowValue(lamp) = 0, LightGlowSize(lamp) = 25;
    s_->RenderStyle = kStyleTextured, s_->seeThrough = 0, s_->DisplayToggles3D = 0;
    c.set(s_, lamp);
    Frame(false);
    DrawLightGlowEffects(items_.front());
    EXPECT_EQ(Sum(), 0u);
  }
}

// A program's own flare panels: the sizes and alpha its step gives, whatever the glow size and
// glow dimmer, for its lamps and its wall lights; the lamps of kinds 147 and 148 glow only when
// it asks for them.
TEST_F(LightGlowsTest, AProgramsFlareStepsSetThePanels) {
  ObjectRecord* lamp = Light(147, 0, 0);
  Item(lamp);
  Frame(false);
  DrawLightGlowEffects(items_.front());
  EXPECT_EQ(Sum(), 0u) << "no flare for kind 147 in the editor";
  ProgramProfile own = CurrentProgramProfile();
  own.view3d.flaresOfKinds147And148 = true;
  own.view3d.lampFlareLook = [](ObjectRecord*) { return View3DProfile::FlareLook{40, 30, 77}; };
  own.view3d.wallLightFlareLook = [](ObjectRecord*) { return View3DProfile::FlareLook{20, 10, 66}; };
  ScopedProgramProfile scoped(own);
  LightGlowSize(lamp) = 50;
  const auto alphas = [&](ObjectRecord* light) {
    ClearItems();
    Item(light);
    Frame(false);
    GlRecorder recorder;
    DrawLightGlowEffects(items_.front());
    std::vector<double> seen;
    for (const GlCall& c : recorder.CallsNamed("glColor4ub"))
      if (c.args.size() == 4) seen.push_back(c.args[3]);
    return seen;
  };
  EXPECT_EQ(alphas(lamp), std::vector<double>{77});
  EXPECT_EQ(alphas(Sconce()), (std::vector<double>{66, 66})) << "one panel for each of its lamps";
  Frame(false);
  ClearItems();
  Item(lamp);
  DrawLightGlowEffects(items_.front());
  EXPECT_GT(Sum(), 0u);
}

TEST_F(LightGlowsTest, AMissingFlarePictureDrawsNothing) {
  ScopedTextureFolder empty;  // a program folder without the picture
  Item(Light(150, 0, 0));
  Frame(false);
  DrawLightGlowEffects(items_.front());
  EXPECT_EQ(Sum(), 0u);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A program that reads the flare picture from its own path alone takes no copy in the content
// folder in its place, and draws its panel untextured, white at the panel's alpha, while the
// picture is missing; the editor takes the copy. With the picture there, both draw it textured.
TEST_F(LightGlowsTest, AFlarePictureReadAloneIsDrawnUntexturedWhenMissing) {
  struct Case {
    const char* what;
    bool alone, picture;  // at its path, else a copy in the content folder alone
    bool textured;  // the flare texture made and bound
    bool white;     // the panel white all over
  };
  const Case cases[] = {
      {"editor, content copy", false, false, true, false},
      {"alone, content copy", true, false, false, true},
      {"alone, present", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTextureFolder folder;
    WriteFlareInto(folder, !c.picture);
    const GLuint flare = GLuint(kFlareTexture);
    glDeleteTextures(1, &flare);
    ProgramProfile own = CurrentProgramProfile();
    own.view3d.flarePictureAlone = own.view3d.flareUntexturedWhenMissing = c.alone;
    own.view3d.lampFlareLook = [](ObjectRecord*) { return View3DProfile::FlareLook{80, 60, 255}; };
    ScopedProgramProfile scoped(own);
    ClearItems();
    Item(Light(150, 0, 0));
    Frame(false);
    GlRecorder recorder;
    DrawLightGlowEffects(items_.front());
    EXPECT_EQ(recorder.CallsNamed("glBindTexture").empty(), !c.textured);
    EXPECT_EQ(glIsTexture(flare) == GL_TRUE, c.textured);
    // The white panel is white all over; a textured one shades off with its picture.
    int between = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t colour = ReadGlPixel(x, y);
        between += colour != 0 && colour != 0xFFFFFF;
      }
    EXPECT_EQ(between == 0, c.white) << between;
    EXPECT_GT(Sum(), 0u) << "a panel is drawn";
    glDeleteTextures(1, &flare);
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A sconce on a wall shows a flare for each of its two lamps, smaller than a lamp's.
TEST_F(LightGlowsTest, SconceGlowsTwiceAndSmaller) {
  ObjectRecord* sconce = Sconce();
  Item(sconce);
  Frame(false);
  DrawLightGlowEffects(items_.front());
  const int sconceBright = Bright();
  EXPECT_GT(sconceBright, 10);
  ClearItems();
  Item(Light(150, 0, 0));
  Frame(false);
  DrawLightGlowEffects(items_.front());
  EXPECT_GT(Bright(), sconceBright) << "a lamp's flare is larger";
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// What each lamp draws into the stencil: its cone or sphere, after the colour writes are off and
// before the flare is masked by what it left.
TEST_F(LightGlowsTest, EachLampKindDrawsItsShapeIntoTheStencilOnce) {
  struct Case {
    int16_t kind;
    const char* shape;
    std::vector<double> args;
  };
  const Case cases[] = {
      {79, "gluCylinder", {10, 1600, 1600, 15, 1}},  {80, "gluCylinder", {10, 1400, 1600, 15, 1}},
      {146, "gluCylinder", {10, 1800, 1600, 30, 1}}, {150, "gluCylinder", {10, 1800, 1600, 30, 1}},
      {149, "gluSphere", {10, 30, 30}},              {152, "gluSphere", {10, 30, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearItems();
    ObjectRecord* lamp = Light(c.kind, 0, 0);
    Item(lamp);
    Item(lamp);  // a fixture of two items
    Frame(false);
    GlRecorder recorder;
    DrawLightGlowEffects(items_.front());
    const auto& calls = recorder.calls();
    const auto at = [&](const std::string& name, const std::vector<double>& args) {
      for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].name == name && (args.empty() || calls[i].args == args)) return i;
      return calls.size();
    };
    ASSERT_EQ(recorder.Count(c.shape), 1u) << "one shape for the fixture";
    const size_t shape = at(c.shape, c.args);
    ASSERT_LT(shape, calls.size()) << "the shape's sizes";
    EXPECT_LT(at("glColorMask", {0, 0, 0, 0}), shape);
    EXPECT_LT(at("glStencilOp", {GL_KEEP, GL_KEEP, GL_REPLACE}), shape);
    EXPECT_LT(at("glClear", {GL_STENCIL_BUFFER_BIT}), shape);
    const size_t masked = at("glStencilFunc", {GL_EQUAL, 1, 0xFFFF});
    EXPECT_GT(masked, shape);
    EXPECT_GT(at("glBindTexture", {GL_TEXTURE_2D, double(kFlareTexture)}), masked);
  }
}

// A sconce's two lamps each draw their cone three times, setting, clearing and inverting the
// stencil, and once more to clear it when the lamp shows.
TEST_F(LightGlowsTest, SconceConesRunTheStencilSequenceForEachLamp) {
  Item(Sconce());
  Frame(false);
  GlRecorder recorder;
  DrawLightGlowEffects(items_.front());
  const auto cones = recorder.CallsNamed("gluCylinder");
  ASSERT_EQ(cones.size(), 8u) << "both lamps in view";
  for (const GlCall& cone : cones) EXPECT_EQ(cone.args, (std::vector<double>{4, 600, 1600, 40, 1}));
  std::vector<double> passes;
  for (const GlCall& op : recorder.CallsNamed("glStencilOp")) passes.push_back(op.args[2]);
  const std::vector<double> lamp = {GL_REPLACE, GL_ZERO, GL_INVERT, GL_ZERO, GL_REPLACE};
  std::vector<double> expected = {GL_REPLACE};  // the pass's own setting
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), lamp.begin(), lamp.end());
  expected.push_back(GL_REPLACE);  // left for the next fixture
  EXPECT_EQ(passes, expected);
}

// Golden pictures of a lamp in the open, the same lamp behind a wall (no flare), a kind-150 lamp
// behind the wall (its flare shows) and a sconce's two flares.
TEST_F(LightGlowsTest, GoldenGlows) {
  struct Scene {
    const char* name;
    int16_t kind;
    bool wall;
  };
  const Scene scenes[] = {
      {"glow_lamp_open.png", 79, false},
      {"glow_lamp_behind_wall.png", 79, true},
      {"glow_150_behind_wall.png", 150, true},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    ClearItems();
    Item(Light(scene.kind, 0, 0));
    Frame(scene.wall);
    DrawLightGlowEffects(items_.front());
    ExpectMatchesGolden(scene.name, ReadGlPicture(kW, kH));
  }
  ClearItems();
  ObjectRecord* sconce = Sconce();
  Item(sconce);
  Frame(false);
  DrawLightGlowEffects(items_.front());
  ExpectMatchesGolden("glow_sconce.png", ReadGlPicture(kW, kH));
}

}  // namespace

namespace {

int EscapePolls = 0;
int EscapeAfter = 0;  // the poll that reports the cancel, 0 for none
bool CountedEscapePoll() { return ++EscapePolls == EscapeAfter; }

}  // namespace

// A program's own glow rules: glows also in the coloured wireframe, none for a fixture whose
// switch word says it is switched off, and its own poll asked before every item, whose cancel
// stops the walk without the editor's interrupted flags.
TEST_F(LightGlowsTest, AProgramsWireframeLightSwitchAndPollRules) {
  ObjectRecord* first = Light(79, 0, 0);
  ObjectRecord* second = Light(80, 40, 0);
  Item(first);
  Item(second);
  Item(Light(81, 5000, 5000));
  struct Case {
    const char* what;
    bool own;
    int16_t style;
    int32_t firstOff;  // the first lamp's switch word
    int escapeAfter;
    bool glows;
    int polls;  // -1: the editor's check, not the program's poll
  };
  const Case cases[] = {
      {"editor, wireframe", false, kStyleWireframe, 0, 0, false, -1},
      {"program, wireframe", true, kStyleWireframe, 0, 0, true, 3},
      {"editor ignores the switch", false, kStyleTextured, 1, 0, true, -1},
      {"program, first lamp off", true, kStyleTextured, 1, 0, true, 3},
      {"program, cancel before the first", true, kStyleTextured, 0, 1, false, 1},
      {"program, cancel before the second", true, kStyleTextured, 0, 2, true, 2},
  };
  Frame(false);
  DrawLightGlowEffects(items_.front());
  const uint32_t both = Sum();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramProfile own = CurrentProgramProfile();
    if (c.own) {
      own.view3d.glowsInWireframe = true;
      own.view3d.glowsObeyLightSwitch = true;
      own.view3d.glowEscapePoll = CountedEscapePoll;
    }
    ScopedProgramProfile scoped(own);
    s_->RenderStyle = c.style;
    LightSwitchWord(first) = c.firstOff;
    EscapePolls = 0, EscapeAfter = c.escapeAfter;
    RenderInterrupted = RenderCancelled = 0;
    Frame(false);
    DrawLightGlowEffects(items_.front());
    const uint32_t sum = Sum();
    EXPECT_EQ(sum > 0, c.glows);
    if (c.own && (c.firstOff || c.escapeAfter == 2)) EXPECT_LT(sum, both) << "one lamp's glow only";
    if (c.polls >= 0) EXPECT_EQ(EscapePolls, c.polls);
    EXPECT_EQ(RenderInterrupted, 0);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  }
  LightSwitchWord(first) = 0;
  s_->RenderStyle = kStyleTextured;
}
