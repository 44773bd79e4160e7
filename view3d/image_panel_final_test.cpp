/*
 * Draws single image panels through the final renderer and checks the GL calls it makes, the
 * texels it uploads and the state it leaves. A typical test writes a picture to disk, builds a
 * panel item over it, draws under a GlRecorder and reads the recorded arguments. A texture and the
 * note of a failed picture outlive the draw that made them, so the fixture clears both around each
 * test. Later tests change the program profile, the temporary folder or the floor names to reach
 * the branches that depend on them.
 */
#include "view3d/image_panel_final.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/layer.h"
#include "core/program/program_profile.h"
#include "platform/base/bus.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "view3d/final_passes.h"
#include "view3d/final_faces.h"
#include "view3d/sun_shading.h"
#include "view3d/render_frame.h"
#include "view3d/testing/emitter_fixture.h"
#include "view3d/testing/texture_folder.h"

namespace {

// Lies above 20000, below which the editor loads no panel picture, so tests that expect an upload
// need no profile of their own.
constexpr int32_t kPanelTexture = 20017;

// Gives each test a panel id without a texture behind it and no remembered failures, whatever the
// test before it left.
class ImagePanelFinalTest : public EmitterTest {
 protected:
  // The base set-up comes first and the base tear-down last, so the GL calls in between run while
  // everything the base fixture prepared is still in place.
  void SetUp() override {
    EmitterTest::SetUp();
    ForgetFailedPanelPictures();
    UpdateSunDirection();
    // GL ignores the deletion of an id that has no texture, so this also works before the first
    // upload.
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kPanelTexture));
  }
  void TearDown() override {
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kPanelTexture));
    ForgetFailedPanelPictures();
    // A global flag: left on, it would make the panels of later tests come out white and
    // untextured.
    PlainWhitePass = 0;
    EmitterTest::TearDown();
  }
  // A panel showing the picture, with its one face item (u, v from 0 to 1).
  RenderItem* Panel(const std::string& picture) {
    RenderItem* item = ImagePanelItem(picture, kPanelTexture);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The corners go round the unit square, so vertex 2 has u = v = 1. Its texture coordinates
    // therefore show directly which signs the draw applied.
    for (int k = 0; k < 4; ++k) item->faces->vertices[k].u = uv[k][0], item->faces->vertices[k].v = uv[k][1];
    return item;
  }
  static bool Enabled(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }
  ScopedTextureFolder folder_;
};

// Draws each picture size for two frames and adds up the uploads over both. A total of 1 shows
// that the second frame reused the texture of the first.
TEST_F(ImagePanelFinalTest, PictureIsUploadedOnceAndScaledOnlyWhenNotAlready512) {
  struct Case {
    int width, height;
    bool scaled;
  } cases[] = {{64, 32, true}, {512, 512, false}};
  for (const Case& c : cases) {
    // Both cases share one id. With the texture of the case before still there, the second picture
    // would count as loaded and not be uploaded.
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kPanelTexture));
    const std::string picture = folder_.WritePicture("Pictures\\p.bmp", c.width, c.height, Plain(0x80C040));
    RenderItem* panel = Panel(picture);
    size_t uploads = 0;
    for (int frame = 0; frame < 2; ++frame) {
      GlRecorder recorder;
      DrawRenderItemsFinal(panel);
      // Arguments 3 and 4 of glTexImage2D are width and height, so the 64 x 32 picture has to
      // arrive enlarged to 512 x 512.
      for (const auto& args : ArgsOf(recorder, "glTexImage2D")) {
        ++uploads;
        EXPECT_EQ(args[3], 512);
        EXPECT_EQ(args[4], 512);
      }
      // A change of the pack alignment is taken as the sign of scaling. It is expected in frame 0
      // of the 64 x 32 case alone: the 512 x 512 picture goes up as it is, and frame 1 uploads
      // nothing.
      bool packAlignment = false;
      for (const auto& args : ArgsOf(recorder, "glPixelStorei")) packAlignment = packAlignment || args[0] == GL_PACK_ALIGNMENT;
      EXPECT_EQ(packAlignment, c.scaled && frame == 0) << c.width;
      EXPECT_GT(recorder.Count("glBegin"), 0u);
      // GL state is shared with whatever is drawn next, so all four switches have to be off again
      // after the panel.
      EXPECT_FALSE(Enabled(GL_TEXTURE_2D));
      EXPECT_FALSE(Enabled(GL_ALPHA_TEST));
      EXPECT_FALSE(Enabled(GL_STENCIL_TEST));
      EXPECT_FALSE(Enabled(GL_BLEND));
    }
    EXPECT_EQ(uploads, 1u) << c.width;
  }
}

TEST_F(ImagePanelFinalTest, BlackTexelsAreTransparentAndTheAlphaTestCutsThem) {
  const std::string picture =
      folder_.WritePicture("Pictures\\half.bmp", 512, 512, [](int x, int) { return x < 256 ? 0x000000u : 0xFFFFFFu; });
  RenderItem* panel = Panel(picture);
  GlRecorder recorder;
  DrawImagePanelFinal(panel);
  std::vector<GLubyte> texels(512 * 512 * 4);
  glBindTexture(GL_TEXTURE_2D, kPanelTexture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // Row 100, column 10 lies in the black half and column 400 in the white one. The alpha byte is
  // at (row * 512 + column) * 4 + 3, for the first (51200 + 10) * 4 + 3 = 204843.
  EXPECT_EQ(texels[(100 * 512 + 10) * 4 + 3], 0);
  EXPECT_EQ(texels[(100 * 512 + 400) * 4 + 3], 255);
  const auto alpha = ArgsOf(recorder, "glAlphaFunc");
  ASSERT_EQ(alpha.size(), 1u);
  // Alpha is 0 or 1 here, so a test for more than 0.5 drops the black texels and keeps the white
  // ones.
  EXPECT_EQ(alpha[0][0], GL_GREATER);
  EXPECT_FLOAT_EQ(alpha[0][1], 0.5f);
}

TEST_F(ImagePanelFinalTest, UnreadablePictureIsNotTriedAgainUntilTheTexturesAreDeleted) {
  folder_.WriteText("Pictures\\broken.jpg", "not a picture");
  RenderItem* panel = Panel(casarix::GetProgramFolder() + "\\Pictures\\broken.jpg");
  DrawImagePanelFinal(panel);
  EXPECT_TRUE(PanelPictureFailed(kPanelTexture));
  // Created after the first draw, so the calls counted below belong to the second draw alone.
  GlRecorder recorder;
  DrawImagePanelFinal(panel);
  EXPECT_EQ(recorder.Count("glTexImage2D"), 0u);
  // The faces are drawn with the id bound all the same.
  EXPECT_GT(recorder.Count("glBegin"), 0u);
  ForgetFailedPanelPictures();
  EXPECT_FALSE(PanelPictureFailed(kPanelTexture));
}

TEST_F(ImagePanelFinalTest, FlippedPanelIsMirroredAcrossAndEveryPanelAlong) {
  const std::string picture = folder_.WritePicture("Pictures\\p.bmp", 512, 512, Plain(0x808080));
  for (uint8_t flip : {0, 1}) {
    RenderItem* panel = Panel(picture);
    panel->owner->facingFlag = flip;
    GlRecorder recorder;
    DrawImagePanelFinal(panel);
    const auto coords = ArgsOf(recorder, "glTexCoord2f");
    ASSERT_EQ(coords.size(), 4u);
    // Vertex 2 has u = v = 1, so the values sent are the signs themselves: (1, -1) unflipped and
    // (-1, -1) flipped. Only u depends on facingFlag; v is negated for both.
    EXPECT_EQ(coords[2][0], flip ? -1 : 1);
    EXPECT_EQ(coords[2][1], -1);
  }
}

TEST_F(ImagePanelFinalTest, NothingInTheSeeThroughOrWireframeStylesOrWithoutAPictureName) {
  const std::string picture = folder_.WritePicture("Pictures\\p.bmp", 8, 8, Plain(0x808080));
  RenderItem* panel = Panel(picture);
  RenderItem* unnamed = Panel("");
  for (int pass = 0; pass < 3; ++pass) {
    // Pass 0 is see-through, pass 1 wireframe. Pass 2 has both settings back to values that draw,
    // so there the missing picture name alone stops the panel.
    s->seeThrough = pass == 0;
    s->RenderStyle = pass == 1 ? kStyleWireframe : kStyleTextured;
    GlRecorder recorder;
    DrawImagePanelFinal(pass == 2 ? unnamed : panel);
    EXPECT_EQ(recorder.Count("glBegin"), 0u) << pass;
  }
}

TEST_F(ImagePanelFinalTest, PlainWhitePassDrawsWhiteWithoutTexture) {
  const std::string picture = folder_.WritePicture("Pictures\\p.bmp", 8, 8, Plain(0x808080));
  RenderItem* panel = Panel(picture);
  // Colours far from white, so white output can come only from the pass flag.
  panel->colour1 = panel->colour2 = {1000, 2000, 3000};
  PassFlagScope white(PlainWhitePass);
  GlRecorder recorder;
  DrawImagePanelFinal(panel);
  EXPECT_EQ(recorder.Count("glTexImage2D"), 0u);
  EXPECT_EQ(recorder.Count("glTexCoord2f"), 0u);
  for (const auto& c : ArgsOf(recorder, "glColor4ub")) EXPECT_EQ(c[0], 255);
  EXPECT_EQ(SeamColour.red, 65535);
}

// A program that loads panel pictures for any id and reads them as BMPs alone (the cabinet
// designer's): a panel of texture 4000 gets its picture; a missing picture whose name is in the
// content folder as a PNG is converted and shown; a missing one without is left untextured, with
// no placeholder picture in its place. The editor loads none below 20000, and takes the
// placeholder for a missing picture.
TEST_F(ImagePanelFinalTest, APictureReadAsABmpAloneIsLoadedForAnyIdAndNeverReplaced) {
  enum class Picture { kBmp, kPngInContent, kMissing };
  struct Case {
    const char* what;
    bool cabinet;
    int32_t id;
    Picture picture;
    uint32_t texel;  // the middle texel uploaded, 0 for no upload
  };
  const Case cases[] = {
      {"cabinet, id 4000", true, 4000, Picture::kBmp, 0x80C040},
      {"editor, id 4000", false, 4000, Picture::kBmp, 0},
      {"cabinet, a PNG in the content folder", true, 20017, Picture::kPngInContent, 0x4080C0},
      {"cabinet, missing", true, 20017, Picture::kMissing, 0},
      {"editor, missing", false, 20017, Picture::kMissing, 0x010203},  // the placeholder's
  };
  // The tests name paths under the program folder with backslashes; ResolvePath turns them into
  // what std::filesystem is given.
  const auto disk = [](const std::string& relative) {
    return std::filesystem::path(casarix::ResolvePath(casarix::GetProgramFolder() + relative));
  };
  std::filesystem::create_directories(disk("\\Textures\\CustomTextures"));
  std::filesystem::create_directories(disk("\\Content"));
  // copy_file without options throws when the target exists, so the folder must not hold this file
  // yet.
  std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "testing" / "textures" / "na.qtx",
                             disk("\\Textures\\CustomTextures\\NA.QTX"));
  RgbImage placeholder;
  ASSERT_TRUE(ImgReadFile(disk("\\Textures\\CustomTextures\\NA.QTX").string().c_str(), &placeholder));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Three cases use id 20017. A texture or a noted failure from one would otherwise decide the
    // next.
    ForgetFailedPanelPictures();
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&c.id));
    std::string picture = casarix::GetProgramFolder() + "\\Pictures\\gone.png";
    // Removed for each case, so that the PNG case alone finds a file of this name in the content
    // folder.
    std::filesystem::remove(disk("\\Content\\gone.png"));
    if (c.picture == Picture::kBmp) picture = folder_.WritePicture("Pictures\\p.bmp", 16, 16, Plain(0x80C040));
    if (c.picture == Picture::kPngInContent) {
      RgbImage png;
      ImgAllocate(&png, 16, 16, nullptr);
      // Three bytes a pixel in the order red, green, blue: 0x40, 0x80, 0xC0 is the texel 0x4080C0
      // of the case table.
      for (size_t i = 0; i < png.pixels.size(); i += 3) png.pixels[i] = 0x40, png.pixels[i + 1] = 0x80, png.pixels[i + 2] = 0xC0;
      ASSERT_TRUE(ImgWriteFile(disk("\\Content\\gone.png").string().c_str(), ImgFormat::Png, png));
    }
    ProgramProfile own = CurrentProgramProfile();
    own.view3d.panelPicturesOfAnyId = own.view3d.panelPicturesAsBmpAlone = c.cabinet;
    ScopedProgramProfile scoped(own);
    RenderItem* panel = Panel(picture);
    // Panel builds its item with kPanelTexture, so the id under test has to replace it before the
    // draw.
    panel->look1.materialId = c.id;
    GlRecorder recorder;
    DrawImagePanelFinal(panel);
    EXPECT_GT(recorder.Count("glBegin"), 0u) << "the panel is drawn all the same";
    const bool uploaded = recorder.Count("glTexImage2D") != 0;
    // For the editor's missing picture the table's texel only says that an upload is due; the
    // value is packed from the placeholder's first pixel as red, green, blue.
    const uint32_t want = c.picture == Picture::kMissing && !c.cabinet
                              ? (uint32_t(placeholder.pixels[0]) << 16) | (uint32_t(placeholder.pixels[1]) << 8) |
                                    placeholder.pixels[2]
                              : c.texel;
    ASSERT_EQ(uploaded, want != 0);
    if (!uploaded) continue;
    std::vector<GLubyte> texels(512 * 512 * 4);
    glBindTexture(GL_TEXTURE_2D, GLuint(c.id));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Row 256, column 256: (131072 + 256) * 4 = 525312 is the red byte of the middle texel.
    const size_t middle = (256 * 512 + 256) * 4;
    const uint32_t got = (uint32_t(texels[middle]) << 16) | (uint32_t(texels[middle + 1]) << 8) | texels[middle + 2];
    // The placeholder is left out of the comparison: `want` holds its first pixel, which need not
    // match the middle of the scaled picture.
    if (c.picture != Picture::kMissing) EXPECT_EQ(got, want) << std::hex << got;
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&c.id));
  }
}

// The cabinet designer turned a panel's picture of another kind into a BMP in the shared
// temporary folder, opened there as any file is (a link another user planted at that name would
// have been written through). The BMP is made in the user's private folder alone, under a name
// nothing stands at (a link there is passed over and what it points to left as it was), and
// removed once read; the shared temporary folder is never used, even when it is unusable.
TEST_F(ImagePanelFinalTest, ACabinetPanelPictureIsConvertedInThePrivateFolderAlone) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(casarix::ResolvePath(casarix::GetProgramFolder()));
  const fs::path privateFolder = root / "private", victim = root / "victim.txt";
  fs::create_directories(privateFolder);
  // create_directories leaves the mode to the umask, so the owner-only rights are set outright.
  fs::permissions(privateFolder, fs::perms::owner_all, fs::perm_options::replace);
  casarix::SetBusFolder(privateFolder.string());
  std::ofstream(victim) << "kept";
  // Takes the names panel-0.bmp to panel-19.bmp with links to victim.txt. A conversion that opened
  // one of them for writing would replace the text "kept".
  for (int k = 0; k < 20; ++k) fs::create_symlink(victim, privateFolder / ("panel-" + std::to_string(k) + ".bmp"));
  // The shared temporary folder named as a file, where nothing can be made.
  std::ofstream(root / "not-a-folder") << "x";
  const char* tmp = std::getenv("TMPDIR");
  // Copied at once, because the setenv below may make the pointer from getenv invalid.
  const std::string keptTmp = tmp ? tmp : "";
  setenv("TMPDIR", (root / "not-a-folder").c_str(), 1);
  RgbImage png;
  ImgAllocate(&png, 16, 16, nullptr);
  for (size_t i = 0; i < png.pixels.size(); i += 3) png.pixels[i] = 0x40, png.pixels[i + 1] = 0x80, png.pixels[i + 2] = 0xC0;
  fs::create_directories(root / "Pictures");
  ASSERT_TRUE(ImgWriteFile((root / "Pictures" / "p.png").string().c_str(), ImgFormat::Png, png));

  ProgramProfile own = CurrentProgramProfile();
  own.view3d.panelPicturesOfAnyId = own.view3d.panelPicturesAsBmpAlone = true;
  ScopedProgramProfile scoped(own);
  RenderItem* panel = Panel(casarix::GetProgramFolder() + "\\Pictures\\p.png");
  GlRecorder recorder;
  DrawImagePanelFinal(panel);
  const bool uploaded = recorder.Count("glTexImage2D") != 0;
  // An empty copy means that the variable was unset or empty before; it is then removed.
  if (keptTmp.empty()) unsetenv("TMPDIR");
  else setenv("TMPDIR", keptTmp.c_str(), 1);
  casarix::SetBusFolder("");
  EXPECT_TRUE(uploaded) << "the picture converted and shown";
  std::ifstream in(victim);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "kept") << "nothing written through a planted link";
  // Whatever is still here must be a planted link; a regular file would be a converted BMP that
  // was not removed. symlink_status looks at the link itself, where status would follow it to
  // victim.txt.
  for (const auto& e : fs::directory_iterator(privateFolder))
    EXPECT_TRUE(fs::is_symlink(e.symlink_status())) << "left behind: " << e.path();
}

// The gradient turns over off the house's first floor, whatever the floors are called.
TEST_F(ImagePanelFinalTest, GradientFollowsTheFloorsPlaceNotItsName) {
  // The names contradict the places: position 0 is called "Ground" and position 1 "First Floor",
  // so a gradient chosen by name would turn over on the wrong floor.
  std::strcpy(FloorAtPosition(0)->name, "Ground");
  std::strcpy(FloorAtPosition(1)->name, "First Floor");
  std::vector<double> bottom;
  for (int position : {0, 1}) {
    RenderItem* panel = Panel("x");
    // Id 0 keeps a picture out of the test. The name "x" is still needed, since a panel without a
    // picture name draws nothing.
    panel->look1.materialId = 0;
    // Both colours are the same grey, so a difference between the vertices can come only from the
    // shading.
    panel->colour1 = panel->colour2 = {40000, 40000, 40000};
    panel->host = Object(ObjectKind::Wall);
    panel->host->layer = FloorAtPosition(position);
    panel->hostKind = ObjectKind::Wall;
    GlRecorder recorder;
    DrawImagePanelFinal(panel);
    const auto colours = ArgsOf(recorder, "glColor4ub");
    ASSERT_EQ(colours.size(), 4u);
    bottom.push_back(colours[0][0]);  // v = 0
    // On the first floor the wall's gradient darkens towards v = 1, elsewhere towards v = 0.
    if (position == 0) EXPECT_GT(colours[0][0], colours[2][0]);
    else EXPECT_LT(colours[0][0], colours[2][0]);
  }
  // The two floors are also compared with each other: the v = 0 edge is the bright end at position
  // 0 and the dark end at position 1.
  EXPECT_GT(bottom[0], bottom[1]);
}

}  // namespace
