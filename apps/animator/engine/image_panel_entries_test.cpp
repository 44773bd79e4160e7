// The animator's image panels in its final frames: a picture of any format the image reader
// knows, decoded in memory, with no file written anywhere for it.
#include "apps/animator/engine/final_frames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/records/layer.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "view3d/image_panel_final.h"
#include "view3d/testing/emitter_fixture.h"
#include "view3d/testing/texture_folder.h"

namespace {

constexpr int32_t kPanelTexture = 20031;

class AnimatorImagePanelTest : public EmitterTest {
 protected:
  void SetUp() override {
    EmitterTest::SetUp();
    ForgetFailedPanelPictures();
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kPanelTexture));
  }
  void TearDown() override {
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kPanelTexture));
    ForgetFailedPanelPictures();
    EmitterTest::TearDown();
  }
  static std::vector<char> Bytes(const std::string& disk) {
    std::ifstream in(disk, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  ScopedTextureFolder folder_;
};

// A PNG and a JPEG picture, red on the left and blue on the right: the panel's texture shows them
// as they are, the picture file stays as it was and nothing else is written in the program folder
// (the suite's programs once shared one converted picture there, which changed under the others).
TEST_F(AnimatorImagePanelTest, PicturesOfEveryFormatAreDecodedInMemory) {
  struct Case {
    const char* name;
    ImgFormat format;
  } cases[] = {{"Pictures\\panel.png", ImgFormat::Png}, {"Pictures\\panel.jpg", ImgFormat::Jpeg}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kPanelTexture));
    RgbImage image;
    image.width = 64, image.height = 64;
    image.pixels.resize(size_t(64) * 64 * 3);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        uint8_t* p = image.row(y) + 3 * x;
        p[0] = x < 32 ? 220 : 20, p[1] = 20, p[2] = x < 32 ? 20 : 220;
      }
    const std::string picture = casarix::GetProgramFolder() + "\\" + c.name;
    const std::string disk = casarix::ResolvePath(picture);
    std::filesystem::create_directories(std::filesystem::path(disk).parent_path());
    ASSERT_TRUE(ImgWriteFile(disk.c_str(), c.format, image));
    const std::vector<char> before = Bytes(disk);
    size_t filesBefore = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(casarix::ResolvePath(casarix::GetProgramFolder())))
      filesBefore += entry.is_regular_file();

    DrawImageItemImmediateForDadaraza(ImagePanelItem(picture, kPanelTexture));
    ASSERT_TRUE(glIsTexture(GLuint(kPanelTexture)));
    std::vector<GLubyte> texels(512 * 512 * 4);
    glBindTexture(GL_TEXTURE_2D, kPanelTexture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    const GLubyte* left = &texels[(256 * 512 + 60) * 4];
    const GLubyte* right = &texels[(256 * 512 + 450) * 4];
    EXPECT_GT(left[0], 180);
    EXPECT_LT(left[2], 60);
    EXPECT_LT(right[0], 60);
    EXPECT_GT(right[2], 180);

    EXPECT_EQ(Bytes(disk), before) << "the picture file is left as it was";
    size_t filesAfter = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(casarix::ResolvePath(casarix::GetProgramFolder())))
      filesAfter += entry.is_regular_file();
    EXPECT_EQ(filesAfter, filesBefore) << "nothing written beside it";
    EXPECT_FALSE(std::filesystem::exists(
        casarix::ResolvePath(casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\imagora.bmp")));
  }
}

}  // namespace
