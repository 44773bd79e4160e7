/*
 * Checks the emitters through the GL calls they make and, where a recorder also lets drawing
 * through, through pixels read back from the window. The fixtures build one plant or panel item on
 * a fresh owner, and the tests vary the shared settings `s`, the program profile or the item
 * before calling an emitter. Texture names need care between tests, because the emitters upload a
 * picture only while GL does not know its id.
 */
#include "view3d/plant_emitters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <utility>

#include "core/program/program_profile.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "view3d/sun_shading.h"
#include "view3d/testing/emitter_fixture.h"
#include "view3d/testing/texture_folder.h"

namespace {

constexpr int32_t kShrub = 300;  // the first shrub picture: "SHRUBS\SHRUB1.QTX"
// These put the footprint at x 12 to 20 and z -4 to 4 and the top at y 10, the numbers the
// expected vertices are made of.
constexpr float kCx = 16, kCz = 0, kHalfWidth = 4, kHeight = 10;

// Items from Plant() share the one `owner`, so a test changes elevation there and it holds for
// each item made in that test.
class PlantEmitterTest : public EmitterTest {
 protected:
  void SetUp() override {
    EmitterTest::SetUp();
    owner = Object(ObjectKind::Plant);
  }
  void TearDown() override {
    // The plant can end up bound under its own, its wire or its top-down id. A name left alive
    // would make the next test skip its upload; names that were never created are ignored by
    // glDeleteTextures.
    for (GLuint t : {GLuint(kShrub), GLuint(GetWirePlantTexture(kShrub)), GLuint(GetTopDownPlantTexture(kShrub))})
      glDeleteTextures(1, &t);
    EmitterTest::TearDown();
  }
  RenderItem* Plant() {
    // The corners go round the footprint with the first edge along x and the second along z, the
    // order PlantBase averages.
    RenderItem* item = Item(ObjectKind::Plant, owner, owner, 0,
                            {{kCx - kHalfWidth, 0, kCz - kHalfWidth},
                             {kCx + kHalfWidth, 0, kCz - kHalfWidth},
                             {kCx + kHalfWidth, 0, kCz + kHalfWidth},
                             {kCx - kHalfWidth, 0, kCz + kHalfWidth}});
    item->role = RenderRole::kPlantBillboard;
    item->look1.materialId = kShrub;
    item->plantHalfWidth = kHalfWidth;
    item->plantHeight = kHeight;
    return item;
  }
  static std::vector<double> Bound(const GlRecorder& recorder) {
    std::vector<double> names;
    // Argument 0 is the target, argument 1 the texture name.
    for (const GlCall& call : recorder.CallsNamed("glBindTexture")) names.push_back(call.args[1]);
    return names;
  }
  ObjectRecord* owner = nullptr;
};

TEST_F(PlantEmitterTest, BrightnessFactorAtTheDefaultAndAtTheEnds) {
  struct Case {
    float brightness, g;
  };
  // The points rule out a single slope: from 0.5 to 0.8 the factor gains 0.45, while from 1.12 to
  // 2.5 it gains just 0.23.
  const Case cases[] = {{1.12f, 0.77f}, {0.5f, 0.0f}, {0.8f, 0.45f}, {2.5f, 1.0f}};
  for (const Case& c : cases) {
    s->AmbientBrightness = c.brightness;
    EXPECT_NEAR(DaylightBrightnessFactor(s), c.g, 1e-3) << c.brightness;
  }
}

TEST_F(PlantEmitterTest, BillboardFacesTheCameraInThePlantColour) {
  // The grey of 196 below holds for this brightness alone, so a different fixture default stops
  // the test here.
  ASSERT_FLOAT_EQ(s->AmbientBrightness, 1.12f);
  RenderItem* item = Plant();
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawPlantBillboardCompiled(item);
  // 0.77 of full white, with the 3D colour alpha.
  EXPECT_EQ(ArgsOf(recorder, "glColor4ub"), (std::vector<std::vector<double>>{{196, 196, 196, 235}}));
  EXPECT_EQ(ArgsOf(recorder, "glBegin"), (std::vector<std::vector<double>>{{GL_QUADS}}));
  const auto v = ArgsOf(recorder, "glVertex3f");
  ASSERT_EQ(v.size(), 4u);
  // Top left, top right, bottom right, bottom left in the window's plane.
  const double want[4][3] = {{12, 10, 0}, {20, 10, 0}, {20, 0, 0}, {12, 0, 0}};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[i][k], want[i][k], 1e-3) << i << "," << k;
  EXPECT_EQ(ArgsOf(recorder, "glTexCoord2f"), (std::vector<std::vector<double>>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
  EXPECT_EQ(Bound(recorder), std::vector<double>{kShrub});
  // The last setting counts: an upload may have set another filter earlier, but the one in force
  // at glBegin is GL_NEAREST.
  EXPECT_EQ(TexParameters(recorder, GL_TEXTURE_MIN_FILTER).back(), GL_NEAREST);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

// An ambient brightness above 2.5 (a file may carry any finite value) would take the panel's grey
// past the 16-bit colour and wrap it round to a dark one; it stays white.
TEST_F(PlantEmitterTest, AnAmbientBrightnessAboveTwoAndAHalfKeepsThePanelWhite) {
  // 2.5 is where the factor reaches 1, giving 65535 / 257 = 255. The larger values check that the
  // clamp holds far past that point.
  for (const auto [brightness, grey] : {std::pair{2.5f, 255.0}, {2.6f, 255.0}, {40.0f, 255.0}, {1.0e6f, 255.0}}) {
    s->AmbientBrightness = brightness;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawPlantBillboardCompiled(Plant());
    EXPECT_EQ(ArgsOf(recorder, "glColor4ub"), (std::vector<std::vector<double>>{{grey, grey, grey, 235}})) << brightness;
  }
  // Goes back to the value the billboard test asserts before it draws.
  s->AmbientBrightness = 1.12f;
}

TEST_F(PlantEmitterTest, BillboardStandsOnTheOwnersElevation) {
  owner->elevation = 24.0f;
  // The expected base uses the same conversion as the emitter, so this checks where the base is
  // placed, not the conversion itself.
  const float y0 = DesignToPlanPoints(24.0f, s, 0);
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawPlantBillboardCompiled(Plant());
  const auto v = ArgsOf(recorder, "glVertex3f");
  ASSERT_EQ(v.size(), 4u);
  // Vertex 3 is the bottom left corner and vertex 0 the top left, so their difference is the
  // plant's full height.
  EXPECT_NEAR(v[3][1], y0, 1e-3);
  EXPECT_NEAR(v[0][1], y0 + kHeight, 1e-3);
}

TEST_F(PlantEmitterTest, AerialViewDrawsTheTopViewSquareAtThePlantsHeight) {
  // The call below still goes to the billboard emitter, so this covers its hand-over to the top
  // view as well as the square.
  s->viewingMethod = kAerialCamera;
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawPlantBillboardCompiled(Plant());
  EXPECT_EQ(ArgsOf(recorder, "glBegin"), (std::vector<std::vector<double>>{{GL_POLYGON}}));
  EXPECT_EQ(ArgsOf(recorder, "glVertex3f"),
            (std::vector<std::vector<double>>{{12, 10, -4}, {20, 10, -4}, {20, 10, 4}, {12, 10, 4}}));
  // No top-view file: the category's top-down picture.
  EXPECT_EQ(Bound(recorder), std::vector<double>{double(GetTopDownPlantTexture(kShrub))});
}

TEST_F(PlantEmitterTest, TopViewBesideThePictureIsRegisteredAndUploaded) {
  ScopedTextureFolder folder;
  // The name is the shrub's catalogue path with its extension replaced. The size of 4 x 2 would
  // show up as something else if the picture were scaled.
  const std::string path = folder.WritePicture("TEXTURES\\SHRUBS\\SHRUB1AV.qtx", 4, 2, Plain(0x00FF00));
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawPlantTopViewCompiled(Plant());
  const int32_t id = FindTableTextureId(path.c_str());
  // An id this high lies beyond the catalogue's last, 14999, so the file was registered under an
  // id of its own.
  ASSERT_GE(id, 20000);
  EXPECT_EQ(Bound(recorder).back(), id);
  const auto images = ArgsOf(recorder, "glTexImage2D");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0][3], 4);  // at its own size
  EXPECT_EQ(images[0][4], 2);
  // TearDown knows the shrub's three ids but not this one, so it is deleted here.
  GLuint t = GLuint(id);
  glDeleteTextures(1, &t);
}

TEST_F(PlantEmitterTest, WireframeUsesTheCategoryPictureAndGoesBackToFill) {
  s->RenderStyle = kStyleWireframe;
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawPlantBillboardCompiled(Plant());
  const auto modes = ArgsOf(recorder, "glPolygonMode");
  // One call switches to lines and one comes from FillOnReturn when the emitter leaves.
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[0], (std::vector<double>{GL_FRONT_AND_BACK, GL_LINE}));
  EXPECT_EQ(modes[1], (std::vector<double>{GL_FRONT_AND_BACK, GL_FILL}));
  EXPECT_EQ(Bound(recorder), std::vector<double>{double(GetWirePlantTexture(kShrub))});
  // GL_POLYGON_MODE returns two values, front and back, so the array needs both slots.
  GLint mode[2] = {};
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);
}

TEST_F(PlantEmitterTest, NothingInLucidraOrWithoutAPicture) {
  RenderItem* item = Plant();
  GlRecorder recorder(GlRecorder::kRecordOnly);
  s->RenderStyle = kStyleLucidra;
  // The style alone does not hide a plant; the see-through byte is set with it so that LucidraOn
  // holds.
  s->seeThrough = 1;
  DrawPlantBillboardCompiled(item);
  DrawPlantTopViewCompiled(item);
  s->RenderStyle = kStyleTextured;
  s->seeThrough = 0;
  item->look1.materialId = 0;
  DrawPlantBillboardCompiled(item);
  // The picture id is restored first, so the next call passes PlantShown and is stopped by the
  // footprint check.
  item->look1.materialId = kShrub;
  item->faces->count = 3;  // the footprint must have four corners
  DrawPlantBillboardCompiled(item);
  item->faces->count = 4;
  // The one recorder spans every call above, so a single primitive from any of the cases fails the
  // test.
  EXPECT_EQ(recorder.Count("glBegin"), 0u);
}

// AddAlphaToRgbTexture256 and SetBlackTexelAlpha256 read a 256 x 256 picture whatever size the
// plant's picture had, reading far beyond a smaller one.
// A program without top views or wire panels: its plant is a textured billboard in the aerial
// mode and in the wireframe (its own picture, the fill mode untouched), and the see-through mode
// hides it in the wireframe too; the editor's rules for the same cases beside it.
TEST_F(PlantEmitterTest, AProgramsPlantsKeepTheirBillboardInEveryModeAndStyle) {
  struct Case {
    const char* what;
    bool own;
    int16_t style, camera;
    uint8_t seeThrough;
    GLenum begin;  // 0: nothing drawn
    bool lineMode;
  };
  // The last two rows differ in the profile alone: with wire panels the wireframe ignores
  // see-through and draws, without them the plant is hidden.
  const Case cases[] = {
      {"editor, aerial", false, kStyleTextured, kAerialCamera, 0, GL_POLYGON, false},
      {"program, aerial", true, kStyleTextured, kAerialCamera, 0, GL_QUADS, false},
      {"editor, wireframe", false, kStyleWireframe, 1, 0, GL_QUADS, true},
      {"program, wireframe", true, kStyleWireframe, 1, 0, GL_QUADS, false},
      {"editor, wireframe seen through", false, kStyleWireframe, 1, 1, GL_QUADS, true},
      {"program, wireframe seen through", true, kStyleWireframe, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramProfile own = CurrentProgramProfile();
    if (c.own) own.view3d.plantTopViewsInAerial = own.view3d.plantWirePanels = false;
    // Has to stay in scope until the draw, because the emitter reads the current profile at call
    // time.
    ScopedProgramProfile scoped(own);
    s->RenderStyle = c.style, s->viewingMethod = c.camera, s->seeThrough = c.seeThrough;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawPlantBillboardCompiled(Plant());
    const auto begins = ArgsOf(recorder, "glBegin");
    if (c.begin == 0) {
      EXPECT_TRUE(begins.empty());
    } else {
      ASSERT_EQ(begins.size(), 1u);
      EXPECT_EQ(begins[0][0], c.begin);
    }
    EXPECT_EQ(recorder.Count("glPolygonMode") > 0, c.lineMode);
    // The program's plant keeps its own id in each drawn case. The editor rows are left out
    // because they bind the top-down or wire picture instead.
    if (c.own && c.begin) EXPECT_EQ(Bound(recorder), std::vector<double>{kShrub});
  }
  // Leaves the settings at the textured style, an ordinary camera and no see-through.
  s->RenderStyle = kStyleTextured, s->viewingMethod = 1, s->seeThrough = 0;
}

TEST_F(PlantEmitterTest, SmallPlantPictureIsScaledTo256BeforeItsAlphaIsAdded) {
  ScopedTextureFolder folder;
  // Red with a black right half, which the alpha test cuts away.
  folder.WritePicture("TEXTURES\\SHRUBS\\SHRUB1.QTX", 64, 64, [](int x, int) { return x < 32 ? 0xFF0000u : 0u; });
  s->AmbientBrightness = 3.5f;  // full brightness: the texels show unmodulated
  RenderItem* item = Plant();
  // With the centre at x 16 this spreads the billboard over x 0 to 32 and y 0 to 32, so window and
  // picture halves line up.
  item->plantHalfWidth = 16;
  item->plantHeight = 32;
  {
    // Made without kRecordOnly, since the pixels read below need the drawing to happen.
    GlRecorder recorder;
    DrawPlantBillboardCompiled(item);
    const auto images = ArgsOf(recorder, "glTexImage2D");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0][3], 256);
    EXPECT_EQ(images[0][4], 256);
  }
  // x = 8 is a quarter of the way across, well inside the red half, and x = 24 is at three
  // quarters, in the black half. Both stay clear of the middle, where scaling blends the colours.
  EXPECT_EQ(ReadGlPixel(8, 16), 0xFF0000u);
  EXPECT_EQ(ReadGlPixel(24, 16), 0x000000u);  // transparent: the cleared window shows
}

// Adds panels with any texture id to the plant fixture and remembers each id, so that its TearDown
// can delete them before the base one runs.
class ImagePanelTest : public PlantEmitterTest {
 protected:
  RenderItem* Panel(int32_t texture, const std::string& picture) {
    ObjectRecord* panel = Object(ObjectKind::ImagePanel);
    panel->buffer = strdup(picture.c_str());
    // Counts the terminator too. The emitter needs a positive size and uses it as the limit when
    // it measures the path.
    panel->bufferSize = int32_t(picture.size() + 1);
    RenderItem* item = Item(ObjectKind::ImagePanelFace, panel, panel, 0, Square());
    item->role = RenderRole::kImagePanel;
    item->look1.materialId = texture;
    // v runs from 0 down to -1; the emitter's factor of -1 turns that into 0 to 1.
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, -1}, {0, -1}};
    for (int k = 0; k < 4; ++k) item->faces->vertices[k].u = uv[k][0], item->faces->vertices[k].v = uv[k][1];
    // Id 0, used for untextured panels, may land here as well; glDeleteTextures ignores it.
    ids_.push_back(GLuint(texture));
    return item;
  }
  void TearDown() override {
    for (GLuint t : ids_) glDeleteTextures(1, &t);
    PlantEmitterTest::TearDown();
  }
  std::vector<GLuint> ids_;
};

// Image panels were uploaded only during pick passes and only for ids 1 to 14999, so a panel
// stayed blank in the interactive view until a final render had uploaded its picture.
TEST_F(ImagePanelTest, PanelShowsItsPictureInAnOrdinaryFrameWhateverItsId) {
  ScopedTextureFolder folder;
  const std::string picture = folder.WritePicture("Designs\\photo.bmp", 8, 8, Plain(0x0000FF));
  // One id within the catalogue's range, one above its last id of 14999, and one as high as
  // registered textures get.
  for (int32_t id : {12, 16000, 20005}) {
    SCOPED_TRACE(id);
    // Clears the blue left by the previous id, which would otherwise let a blank panel pass.
    glClear(GL_COLOR_BUFFER_BIT);
    PickPassActive = 0;
    DrawImageItemCompiled(Panel(id, picture));
    EXPECT_EQ(ReadGlPixel(16, 16), 0x0000FFu);
  }
}

TEST_F(ImagePanelTest, MirroredPanelIsFlippedAcrossAndEveryPanelAlong) {
  ScopedTextureFolder folder;
  // Red on the left, green on the right.
  const std::string picture =
      folder.WritePicture("Designs\\halves.bmp", 8, 8, [](int x, int) { return x < 4 ? 0xFF0000u : 0x00FF00u; });
  for (uint8_t mirror : {0, 1}) {
    SCOPED_TRACE(int(mirror));
    // Each pass uses its own id, 16001 then 16002, so both go through an upload.
    RenderItem* item = Panel(16001 + mirror, picture);
    item->owner->facingFlag = mirror;
    glClear(GL_COLOR_BUFFER_BIT);
    GlRecorder recorder;
    DrawImageItemCompiled(item);
    const auto uv = ArgsOf(recorder, "glTexCoord2f");
    ASSERT_EQ(uv.size(), 4u);
    // Vertex 2 carries (1, -1): v becomes 1 either way, and u becomes -1 when mirrored.
    EXPECT_EQ(uv[2], (std::vector<double>{mirror ? -1.0 : 1.0, 1.0}));
    // Mirrored, the left quarter has u = -0.25, which GL_REPEAT wraps to 0.75, the green half.
    EXPECT_EQ(ReadGlPixel(8, 16), mirror ? 0x00FF00u : 0xFF0000u);
    EXPECT_EQ(ReadGlPixel(24, 16), mirror ? 0xFF0000u : 0x00FF00u);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  }
}

// A program that shows its image panels in the wireframe draws them there; the see-through mode
// still hides them.
TEST_F(ImagePanelTest, AProgramsPanelsInTheWireframe) {
  ScopedTextureFolder folder;
  const std::string picture = folder.WritePicture("Designs\\photo.bmp", 2, 2, Plain(0xFFFFFF));
  // Texture 0 skips the upload and the binding, so the count below depends on the visibility rules
  // alone.
  RenderItem* item = Panel(0, picture);
  ProgramProfile own = CurrentProgramProfile();
  own.view3d.imagePanelsInWireframe = true;
  ScopedProgramProfile scoped(own);
  // The profile flag lifts the wireframe check but not the LucidraOn check, which comes before it.
  for (const auto [style, seeThrough, faces] : {std::tuple{kStyleWireframe, 0, 1u}, {kStyleLucidra, 1, 0u}}) {
    s->RenderStyle = style;
    s->seeThrough = uint8_t(seeThrough);
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawImageItemCompiled(item);
    EXPECT_EQ(recorder.Count("glBegin"), size_t(faces)) << style;
  }
  s->RenderStyle = kStyleTextured, s->seeThrough = 0;
}

TEST_F(ImagePanelTest, NoPanelInWireframeOrLucidraAndAnUntexturedOneInItsColour) {
  ScopedTextureFolder folder;
  const std::string picture = folder.WritePicture("Designs\\photo.bmp", 2, 2, Plain(0xFFFFFF));
  RenderItem* item = Panel(0, picture);
  // Without a colour reference the panel's colour is the colour2 set next, as the expected bytes
  // show.
  item->look1.colourRef = nullptr;
  // Multiples of 257 divide back exactly, so the bytes are 10, 20 and 30 with no rounding.
  item->colour2 = {257 * 10, 257 * 20, 257 * 30};
  struct Case {
    int16_t style;
    uint8_t lucidra;
    size_t faces;
  };
  // The wireframe case is stopped by the profile flag, the second by LucidraOn, and the textured
  // case draws its single face.
  for (const Case& c : {Case{kStyleWireframe, 0, 0}, Case{kStyleLucidra, 1, 0}, Case{kStyleTextured, 0, 1}}) {
    s->RenderStyle = c.style;
    s->seeThrough = c.lucidra;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawImageItemCompiled(item);
    EXPECT_EQ(recorder.Count("glBegin"), c.faces) << c.style;
    if (c.faces) {
      EXPECT_EQ(ArgsOf(recorder, "glColor4ub")[0], (std::vector<double>{10, 20, 30, 235}));
      // An untextured panel sends no texture coordinates, even though its vertices carry them.
      EXPECT_EQ(recorder.Count("glTexCoord2f"), 0u);
    }
  }
}

}  // namespace
