#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/surfacesmith/program/material_maker.h"
#include "core/program/command_ids.h"
#include "core/appearance/texture_catalogue.h"
#include "files/image_files.h"
#include "library/item_info_dialogs.h"
#include "library/library_bar.h"
#include "library/library_state.h"
#include "library/testing/library_shelves.h"
#include "platform/base/help.h"
#include "platform/base/ini.h"
#include "platform/base/process.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/image/image.h"
#include "platform/image/texture_bitmap.h"
#include "platform/ui/dialog.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/testing/help_book_fixture.h"
#include "platform/ui/testing/menu_script.h"
#include "shell/testing/program_run.h"

namespace {

TEST(MaterialMakerRulesTest, TextureSidesArePowersOfTwoAndNamesFileNames) {
  const struct {
    int picture, texture;
  } sides[] = {{1, 16}, {20, 16}, {22, 16}, {23, 32}, {100, 128}, {181, 128}, {182, 256}, {300, 256}, {1000, 512}, {9000, 512}};
  for (const auto& s : sides) EXPECT_EQ(TextureSide(s.picture), s.texture) << s.picture;
  const struct {
    const char* name;
    const char* file;
  } names[] = {{"Garden Wall", "Garden Wall"},
               {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
               {"  ..Slate.. ", "Slate"},
               {" . ", ""},
               {"", ""},
               {"0123456789012345678901234567890123456789012345678901234567890123456789",
                "0123456789012345678901234567890123456789012345678901234567890123"}};
  for (const auto& n : names) EXPECT_EQ(MaterialFileName(n.name), n.file) << n.name;
  EXPECT_EQ(ParseMakerCommandLine("  \"C:\\My Pictures\\wall.png\" ").picture, "C:\\My Pictures\\wall.png");
  EXPECT_EQ(ParseMakerCommandLine("").picture, "");
}

// The program folder of Casarix with the starter library's categories, a built-in brick texture
// and a picture of the user's.
class MaterialMakerTest : public casarix::testing::ProgramRunTest {
 protected:
  void SetUp() override {
    ProgramRunTest::SetUp();
    folder_.write("CustomMaterialsCat.ini",
                  "[Custom Materials]\n1Custom Materials=Masonry\n1Custom MaterialsDirectory=Masonry\n"
                  "2Custom Materials=Wood\n2Custom MaterialsDirectory=Wood\n"
                  "[Masonry]\n1Masonry=Brick\n1MasonryDirectory=Brick\n2Masonry=Stone\n2MasonryDirectory=Stone\n");
    char image[kTexturePathBytes] = "", info[kTexturePathBytes] = "";
    GetTextureImagePath(kBrick, image);
    ASSERT_NE(image[0], 0);
    ASSERT_TRUE(WritePicture(casarix::ResolvePath(TheFolder() + "\\Textures\\" + image), 40, 20, 150));
    GetTextureInfoPath(kBrick, info);
    WritePrivateProfileString("Description", "Name", "Old Red Brick", info);
    WritePrivateProfileString("Size", "Width", "32", info);
    WritePrivateProfileString("Size", "Height", "16", info);
    ASSERT_TRUE(WritePicture(folder_.disk("My Pictures/garden.png"), 300, 200, 90));
    picture_ = folder_.program("My Pictures\\garden.png");
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    if (maker_ && IsWindow(maker_)) DestroyWindow(maker_);
    ProgramRunTest::TearDown();
  }
  static std::string TheFolder() { return casarix::GetProgramFolder(); }
  // A picture of stripes of two colours; the green of the second tells pictures apart.
  static bool WritePicture(const std::string& disk, int width, int height, uint8_t green) {
    std::filesystem::create_directories(std::filesystem::path(disk).parent_path());
    RgbImage picture;
    if (!ImgAllocate(&picture, width, height, nullptr)) return false;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint8_t* p = picture.row(y) + 3 * x;
        const bool stripe = (x / 10) % 2 == 0;
        p[0] = stripe ? 180 : 60, p[1] = stripe ? 60 : green, p[2] = 40;
      }
    const ImgFormat format = disk.size() > 4 && disk.substr(disk.size() - 4) == ".png" ? ImgFormat::Png : ImgFormat::Bmp;
    return ImgWriteFile(disk.c_str(), format, picture);
  }
  std::string Text(int id) const {
    char text[512] = "";
    GetDlgItemText(maker_, id, text, sizeof text);
    return text;
  }
  std::string Material(const std::string& category, const std::string& file) const {
    return "Textures/CustomTextures/" + category + "/" + file;
  }
  std::string Bytes(const std::string& relative) const { return folder_.read(relative); }

  static constexpr int32_t kBrick = 850;  // the first built-in brick
  HWND maker_ = nullptr;
  std::string picture_;
};

// Casarix's Customize Material hands the brick selected in its bar to the maker; the maker
// starts from it, takes the user's picture, name, size and category, and writes the material;
// Casarix's Custom Material Library then lists it with its name and size, and its texture is
// one the 3D view's texture loader reads.
TEST_F(MaterialMakerTest, AMaterialMadeFromAPictureIsListedInCasarixsLibrary) {
  InProgram([&](HWND frame) {
    SendMessage(frame, WM_COMMAND, kCmdLibraryMaterials, 0);
    ASSERT_EQ(LibraryPage, 2);
    SelectedEntryNumber = 1;
    {
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("An error was detected while opening Customize Material.", IDOK);
      SendMessage(frame, WM_COMMAND, kCmdLibraryCustomiseMaterial, 0);  // no maker installed
    }
    folder_.write("Surfacesmith", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("Surfacesmith"), std::filesystem::perms::owner_all);
    {
      casarix::SpawnRecorder spawns(false);
      SendMessage(frame, WM_COMMAND, kCmdLibraryCustomiseMaterial, 0);
      const std::vector<casarix::SpawnRequest> started = spawns.requests();
      ASSERT_EQ(started.size(), 1u);
      EXPECT_EQ(started[0].program, folder_.disk("Surfacesmith"));
      EXPECT_TRUE(started[0].args.empty() || started[0].args == std::vector<std::string>{""});
    }
    const std::string handOver = folder_.program("tempTexture.QTI");
    char value[256];
    GetPrivateProfileString("Description", "Name", "", value, sizeof value, handOver.c_str());
    EXPECT_EQ(std::string(value), "Old Red Brick");
    EXPECT_EQ(GetPrivateProfileInt("Size", "Width", 0, handOver.c_str()), 32u);
    EXPECT_EQ(GetPrivateProfileInt("Custom", "Source", 0, handOver.c_str()), UINT(kBrick));
    EXPECT_EQ(GetPrivateProfileInt("Color", "Red", 0, handOver.c_str()), 255u);

    // The maker, as it starts in the program folder: the brick, its name and size.
    maker_ = StartMaterialMaker(nullptr, {});
    ASSERT_NE(maker_, nullptr);
    MakerView view = ViewOfMaker(maker_);
    EXPECT_EQ(view.pictureWidth, 40);
    EXPECT_EQ(view.textureWidth, 32);
    EXPECT_EQ(view.textureHeight, 16);
    EXPECT_EQ(Text(kInfoName), "Old Red Brick");
    EXPECT_EQ(Text(kInfoWidth), "2'-8\"") << "a length in the design's units";
    EXPECT_EQ(view.category, "Masonry\\Brick") << "the file's first category";
    // The user's picture, name, size and category.
    ASSERT_TRUE(ChooseMaterialPicture(maker_, picture_));
    view = ViewOfMaker(maker_);
    EXPECT_EQ(view.textureWidth, 256);
    EXPECT_EQ(view.textureHeight, 256);
    EXPECT_EQ(Text(kMakerTextureText), "Texture 256 x 256 pixels, from garden.png (300 x 200)");
    SetDlgItemText(maker_, kInfoName, "Garden Wall");
    SetDlgItemText(maker_, kInfoWidth, "4'");
    SetDlgItemText(maker_, kInfoHeight, "3'");
    casarix::ScriptMenuChoice(2);  // Masonry, Stone
    SendMessage(maker_, WM_COMMAND, MAKEWPARAM(kMakerCategory, BN_CLICKED), 0);
    EXPECT_EQ(Text(kMakerCategory), "Masonry\\Stone");
    {
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("The custom material \"Garden Wall\" is in the category Masonry\\Stone.", IDOK);
      SendMessage(maker_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    const std::string base = Material("Masonry/Stone", "Garden Wall");
    EXPECT_FALSE(folder_.exists(base + ".QTI.part"));
    TextureImage texture;
    ASSERT_TRUE(ImgLoadTextureBitmap(folder_.disk(base + ".QTX").c_str(), &texture));
    EXPECT_EQ(texture.width, 256);
    EXPECT_EQ(texture.height, 256);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(GetBmpImageSize(folder_.program(base + ".QPV").c_str(), &w, &h));
    EXPECT_EQ(w, kMaterialPreviewSide);
    EXPECT_EQ(h, kMaterialPreviewSide);
    DestroyWindow(maker_);
    EXPECT_FALSE(folder_.exists("tempTexture.QTI")) << "the hand-over goes with the maker";

    // Casarix's custom material library, at that category.
    SetLibraryKindAndPage(kCmdLibraryCustomMaterials, 11);
    CurrentCategory(kCmdLibraryCustomMaterials) = "Masonry\\Stone";
    FillCustomMaterialLibraryBar();
    ASSERT_EQ(library_testing::BarEntryCount(), 1);
    const LibraryItemFiles* entry = library_testing::BarEntry(1);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->dataPath, nullptr);
    EXPECT_EQ(std::string(entry->dataPath), "Masonry\\Stone\\Garden Wall.QTX");
    ASSERT_NE(entry->infoPath, nullptr);
    const std::string tip = LibraryEntryTipText(entry->infoPath, 9);
    EXPECT_EQ(tip.rfind("Garden Wall ------ (Width:", 0), 0u) << tip;
    EXPECT_NE(tip.find("Height:"), std::string::npos) << tip;
    EXPECT_EQ(GetPrivateProfileInt("Size", "Width", 0, entry->infoPath), 48u);
    EXPECT_EQ(GetPrivateProfileInt("Size", "Height", 0, entry->infoPath), 36u);
    EXPECT_EQ(GetPrivateProfileInt("Opacity", "Alpha", 9, entry->infoPath), 0u);
  });
}

// What cannot be saved is said, and nothing is written: no picture yet, a picture that cannot be
// read (the one before stays), no name, no category; a material of that name already there is
// replaced only after Yes.
TEST_F(MaterialMakerTest, WhatCannotBeSavedIsSaidAndLeavesTheLibraryAsItWas) {
  maker_ = StartMaterialMaker(nullptr, {});
  ASSERT_NE(maker_, nullptr);
  auto save = [&](const char* said, int answer = IDOK) {
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect(said, answer);
    return SaveCustomMaterial(maker_);
  };
  EXPECT_FALSE(save("Choose a picture for the material first."));
  folder_.write("My Pictures/notes.png", "these are notes");
  {
    casarix::ScopedMessageBoxScript boxes;
    // The picture named as the system writes its path.
    boxes.expect("The picture " + folder_.disk("My Pictures/notes.png") + " cannot be read.", IDOK);
    EXPECT_FALSE(ChooseMaterialPicture(maker_, folder_.program("My Pictures\\notes.png")));
  }
  ASSERT_TRUE(ChooseMaterialPicture(maker_, picture_));
  {
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("cannot be read", IDOK);
    EXPECT_FALSE(ChooseMaterialPicture(maker_, folder_.program("My Pictures\\notes.png")));
  }
  EXPECT_EQ(ViewOfMaker(maker_).picture, picture_) << "the picture before stays";
  EXPECT_EQ(Text(kInfoName), "garden") << "a picture names a material without a name";
  SetDlgItemText(maker_, kInfoName, " .. ");
  EXPECT_FALSE(save("Give the material a name first."));
  EXPECT_FALSE(folder_.exists("Textures/CustomTextures/Masonry"));

  // A material of the same name: No keeps it byte for byte, Yes replaces it.
  const std::string base = Material("Masonry/Brick", "Garden Wall");
  folder_.write(base + ".QTX", "the old texture");
  folder_.write(base + ".QTI", "[Description]\nName=Garden Wall\n");
  SetDlgItemText(maker_, kInfoName, "Garden Wall");
  EXPECT_FALSE(save("A custom material named \"Garden Wall\" is already in the category Masonry\\Brick. Replace it?", IDNO));
  EXPECT_EQ(Bytes(base + ".QTX"), "the old texture");
  EXPECT_FALSE(folder_.exists(base + ".QPV"));
  {
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("Replace it?", IDYES);
    boxes.expect("is in the category Masonry\\Brick", IDOK);
    EXPECT_TRUE(SaveCustomMaterial(maker_));
  }
  EXPECT_NE(Bytes(base + ".QTX"), "the old texture");
  EXPECT_EQ(GetPrivateProfileInt("Size", "Width", 0, folder_.program(base + ".QTI").c_str()), 100u);

  // Without a category file there is no category to save into.
  DestroyWindow(maker_);
  std::filesystem::remove(folder_.disk("CustomMaterialsCat.ini"));
  ResetLibraryState();
  maker_ = StartMaterialMaker(nullptr, {});
  EXPECT_EQ(Text(kMakerCategory), "(no category)");
  ASSERT_TRUE(ChooseMaterialPicture(maker_, picture_));
  EXPECT_FALSE(save("lists no category for custom materials"));
}

// The maker's messages named files and folders with backslashes ("...\Textures\CustomTextures\
// Masonry\Brick"): a path shown to the user is the one on the disk, written the system's way.
TEST_F(MaterialMakerTest, AMessageNamesAFolderAsTheSystemWritesIt) {
  maker_ = StartMaterialMaker(nullptr, {});
  ASSERT_NE(maker_, nullptr);
  ASSERT_TRUE(ChooseMaterialPicture(maker_, picture_));
  SetDlgItemText(maker_, kInfoName, "Garden Wall");
  // The category's folder cannot be made: a file stands in its place.
  std::filesystem::remove_all(folder_.disk("Textures/CustomTextures/Masonry"));
  folder_.write("Textures/CustomTextures/Masonry", "not a folder");
  casarix::ClearMessageBoxLog();
  casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
  EXPECT_FALSE(SaveCustomMaterial(maker_));
  casarix::SetMessageBoxResponder(nullptr);
  ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
  const std::string said = casarix::MessageBoxLog()[0].text;
  EXPECT_NE(said.find("could not be written to " + folder_.disk("Textures/CustomTextures/Masonry/Brick")),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find('\\'), std::string::npos) << said;
}

}  // namespace

namespace {

// A width of 999999999999' was stored as 2,000,000,000 and the material drew flat grey. A side
// beyond 1000'-0" is refused with its message and nothing is written; the sides that fit are saved.
TEST_F(MaterialMakerTest, ATileSideOutOfRangeIsRefusedAndNothingIsWritten) {
  maker_ = StartMaterialMaker(nullptr, {});
  ASSERT_NE(maker_, nullptr);
  ASSERT_TRUE(ChooseMaterialPicture(maker_, picture_));
  SetDlgItemText(maker_, kInfoName, "Garden Wall");
  const std::string base = Material("Masonry/Brick", "Garden Wall");
  const struct {
    const char* width;
    const char* height;
  } refused[] = {{"999999999999'", "3'"}, {"3'", "1001'"}};
  for (const auto& c : refused) {
    SetDlgItemText(maker_, kInfoWidth, c.width);
    SetDlgItemText(maker_, kInfoHeight, c.height);
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("The width and height of a material can be at most 1000'-0\".", IDOK);
    EXPECT_FALSE(SaveCustomMaterial(maker_)) << c.width << " " << c.height;
    EXPECT_FALSE(folder_.exists(base + ".QTI")) << c.width;
    EXPECT_FALSE(folder_.exists(base + ".QTX")) << c.width;
  }
  SetDlgItemText(maker_, kInfoWidth, "1000'");
  SetDlgItemText(maker_, kInfoHeight, "1\"");
  {
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("is in the category Masonry\\Brick", IDOK);
    EXPECT_TRUE(SaveCustomMaterial(maker_));
  }
  EXPECT_EQ(GetPrivateProfileInt("Size", "Width", 0, folder_.program(base + ".QTI").c_str()), 12000u);
  EXPECT_EQ(GetPrivateProfileInt("Size", "Height", 0, folder_.program(base + ".QTI").c_str()), 1u);
}

// F1 did nothing in Surfacesmith: it opens Surfacesmith's page of the suite's help.
TEST_F(MaterialMakerTest, F1OpensSurfacesmithsPageOfTheHelp) {
  folder_.write("Casarix.chm", casarix::testing::HelpFileWithPage("surfacesmith.html", "Surfacesmith"));
  InstallMakerHelp();
  maker_ = StartMaterialMaker(nullptr, {});
  ASSERT_NE(maker_, nullptr);
  MSG msg{};
  msg.hwnd = GetDlgItem(maker_, kInfoName);
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_F1;
  EXPECT_TRUE(IsDialogMessage(maker_, &msg));
  EXPECT_EQ(casarix::HelpWindowPage(folder_.disk("Casarix.chm")), "surfacesmith.html");
  HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
  casarix::SetDialogHelpHandler(nullptr);
}

}  // namespace
