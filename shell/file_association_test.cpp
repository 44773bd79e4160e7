#include "shell/file_association.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/file_types.h"
#include "platform/base/paths.h"
#include "platform/base/testing/desktop_folders.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"
#include "services/program_services.h"

namespace {

constexpr const char* kQuestion = "This installation of Tarvo is currently not set to be the default program.";

// The user's desktop folders below a scratch folder, and the program folder one of its folders.
class FileAssociationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.mkdir("program");
    keptFolder_ = TheProgram().folder;
    TheProgram().folder = root_.program("program");
  }
  void TearDown() override { TheProgram().folder = keptFolder_; }
  // Another program made the default of design files.
  void OtherProgramOwnsDesigns() {
    root_.write("home/data/applications/other.desktop",
                "[Desktop Entry]\nType=Application\nName=Other\nExec=\"" + root_.disk("other/Other") + "\" %f\n");
    root_.write("home/config/mimeapps.list", std::string("[Default Applications]\n") + kDesignMimeType + "=other.desktop;\n");
  }
  std::string OwnerFolder() const {
    casarix::DesktopFileTypeOwner owner;
    return casarix::FindDesktopFileTypeOwner(kDesignMimeType, &owner) ? owner.programFolder : std::string("none");
  }

  casarix::TempFolder root_;
  casarix::ScopedDesktopFolders desktop_{root_};
  std::string keptFolder_;
};

// With no program for design files this one registers without asking; registered, it is left
// as it is; without a program folder nothing is done.
TEST_F(FileAssociationTest, RegistersWithoutAskingWhenNoProgramOpensDesigns) {
  casarix::ScopedMessageBoxScript boxes;
  EXPECT_TRUE(CheckFileAssociation());
  EXPECT_EQ(OwnerFolder(), root_.disk("program"));
  EXPECT_TRUE(CheckFileAssociation());
  EXPECT_TRUE(boxes.shown().empty());
  char buffer[512] = "unchanged";
  ReadRegisteredAppPath(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, root_.program("program").c_str());
  TheProgram().folder.clear();
  EXPECT_FALSE(CheckFileAssociation());
}

// Another program opens design files: the question is asked, No keeps the other program and Yes
// makes this one the default.
TEST_F(FileAssociationTest, AsksBeforeTakingDesignsFromAnotherProgram) {
  OtherProgramOwnsDesigns();
  char buffer[512] = "unchanged";
  ReadRegisteredAppPath(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, root_.program("other").c_str());
  {
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect(kQuestion, IDNO);
    EXPECT_FALSE(CheckFileAssociation());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].type & MB_TYPEMASK, UINT(MB_YESNO));
  }
  EXPECT_EQ(OwnerFolder(), root_.disk("other"));
  {
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect(kQuestion, IDYES);
    EXPECT_TRUE(CheckFileAssociation());
  }
  EXPECT_EQ(OwnerFolder(), root_.disk("program"));
}

TEST_F(FileAssociationTest, ReadRegisteredAppPathLeavesTheBufferWithoutAProgram) {
  char buffer[16] = "unchanged";
  ReadRegisteredAppPath(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "unchanged");
}

}  // namespace
