// The animator's texture files: built-in ids to their files, custom textures and their sizes,
// under the animator's profile and the editor's.
#include "apps/dadaraza/core/texture_files.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/dadaraza/testing/path_fixture.h"
#include "core/custom_texture_size.h"
#include "core/texture_table.h"
#include "platform/base/paths.h"
#include "shell/casarix_profile.h"

namespace {

class TextureFilesTest : public PathTest {};

TEST_F(TextureFilesTest, BuiltInIdsNameTheirFiles) {
  // A null animator entry expects a null result and an untouched buffer, an empty one an id within
  // range that has no file. Ids 0 and 15000 lie just outside both ends of the range.
  struct Case {
    int32_t id;
    const char* animator;  // null: not a built-in id
    const char* editor;
  } cases[] = {
      {7000, "TREES\\TREE1.QTX", "TREES\\TREE1.QTX"},     {1551, "SKY\\SKY2.QTX", "SKY\\SKY2.QTX"},
      {14005, "LIGHT\\LIGHT6.QTX", "LIGHT\\LIGHT6.QTX"},  {7461, "TREES\\TARVO1.QTX", "TREES\\TARVO1.QTX"},
      {3, "", ""},                                        {14060, "", "WIREPLANTS\\WireTree.qtx"},
      {14100, "", "TopPlants\\TopDownTree.qtx"},          {15000, nullptr, ""},
      {0, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The marker text shows whether a refused id wrote to the buffer.
    char path[kTexturePathBytes] = "unchanged";
    const char* result = GetTextureImagePathForAddOns(c.id, path);
    if (c.animator) {
      EXPECT_STREQ(result, c.animator);
    } else {
      EXPECT_EQ(result, nullptr);
      EXPECT_STREQ(path, "unchanged");
    }
    // Lives until the end of this pass of the loop, so the next case starts under the animator's
    // profile again.
    ScopedProgramProfile casarix(CasarixProfile());
    GetTextureImagePath(c.id, path, sizeof path);
    EXPECT_STREQ(path, c.editor);
  }
  char info[kTexturePathBytes] = "";
  GetTextureInfoPathForAddOns(3, info);
  // Id 3 has no image, so only the folder with its closing backslash comes out.
  EXPECT_EQ(std::string(info), std::string(casarix::GetProgramFolder()) + "\\TEXTURES\\");
}

TEST_F(TextureFilesTest, CustomTexturesAreSizedAndFoundBelowTheirFolder) {
  const int32_t brick = RegisterTextureName("Walls\\Red Brick.QTX");
  EXPECT_EQ(RegisterTextureName("walls\\red brick.qtx"), brick) << "the same name in another case";
  // Registering such a name still gives an id; it is the path lookup below that refuses it.
  const int32_t escaping = RegisterTextureName("..\\..\\secret.QTX");
  char path[kTexturePathBytes] = "";
  ASSERT_TRUE(GetCustomTexturePathForAddOns(brick, path));
  // The path keeps the spelling registered first, not the lower-case one, and QTX becomes QTI.
  EXPECT_EQ(std::string(path), std::string(casarix::GetProgramFolder()) + "\\Textures\\CustomTextures\\Walls\\Red Brick.QTI");
  EXPECT_FALSE(GetCustomTexturePathForAddOns(escaping, path)) << "no file outside the custom textures";
  // A drive, a leading backslash, a climb out from a subfolder and an empty name are each refused.
  // In the third, the first ".." only returns to the starting folder and the second leaves it.
  for (const char* name : {"C:\\x.QTX", "\\x.QTX", "a\\..\\..\\x.QTX", ""}) EXPECT_FALSE(IsSafeCustomTextureName(name)) << name;
  EXPECT_TRUE(IsSafeCustomTextureName("Custom Fences\\Iron Ornamental\\orna3.QTX"));
  // Without an info file saying otherwise: 100 by 100 in the animator, 12 by 12 in the editor.
  int32_t width = 0, height = 0;
  ReadCustomTextureSizeForAddOns(brick, &width, &height);
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 100);
  // Holds to the end of the test, so checks of the animator's sizes must come before it. The width
  // is still 100 here, so reading 12 shows it was written anew.
  ScopedProgramProfile casarix(CasarixProfile());
  ReadCustomTextureSize(brick, &width, &height);
  EXPECT_EQ(width, 12);
}

}  // namespace
