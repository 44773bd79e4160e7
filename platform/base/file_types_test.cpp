#include "platform/base/file_types.h"

#include "platform/base/testing/desktop_folders.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace casarix;

namespace {

// A desktop of the test's own below a scratch folder.
class FileTypesTest : public ::testing::Test {
 protected:
  DesktopFileType design() const {
    DesktopFileType t;
    t.mimeType = "application/x-tarvo-domovia";
    t.description = "Tarvo Domovia File";
    t.patterns = {"*.qro", "*.qdv", "*.qsh"};
    t.iconName = "casarix";
    t.desktopId = "org.casarix.DomoviaFile.desktop";
    t.openWith = "Open with Tarvo &Domovia";
    t.programFolder = root.disk("opt/casarix");
    t.programFile = "casarix";
    return t;
  }

  TempFolder root;
  ScopedDesktopFolders desktop{root};
};

// The type, the entry that opens it and the user's default are written; the other lines of the
// user's list of defaults stay, and the registered program is found again as the type's owner.
TEST_F(FileTypesTest, RegistrationWritesTheTypeItsEntryAndTheDefault) {
  root.write("opt/casarix/casarix", "#!/bin/sh\n");
  root.write("home/config/mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop;\n");
  ASSERT_TRUE(RegisterDesktopFileType(design()));

  const std::string mime = root.read("home/data/mime/packages/org.casarix.DomoviaFile.xml");
  for (const char* part : {"<mime-type type=\"application/x-tarvo-domovia\">", "<comment>Tarvo Domovia File</comment>",
                           "<glob pattern=\"*.qro\"/>", "<glob pattern=\"*.qdv\"/>", "<glob pattern=\"*.qsh\"/>"})
    EXPECT_NE(mime.find(part), std::string::npos) << part;
  const std::string entry = root.read("home/data/applications/org.casarix.DomoviaFile.desktop");
  for (const std::string part : {std::string("\nName=Tarvo Domovia\n"),
                                 "\nExec=\"" + root.disk("opt/casarix/casarix") + "\" %f\n",
                                 "\nPath=" + root.disk("opt/casarix") + "\n", std::string("\nNoDisplay=true\n"),
                                 std::string("\nMimeType=application/x-tarvo-domovia;\n")})
    EXPECT_NE(entry.find(part), std::string::npos) << part;
  const std::string defaults =
      "[Default Applications]\ntext/plain=editor.desktop;\n"
      "application/x-tarvo-domovia=org.casarix.DomoviaFile.desktop;\n\n"
      "[Added Associations]\napplication/x-tarvo-domovia=org.casarix.DomoviaFile.desktop;\n";
  EXPECT_EQ(root.read("home/config/mimeapps.list"), defaults);

  DesktopFileTypeOwner owner;
  ASSERT_TRUE(FindDesktopFileTypeOwner("application/x-tarvo-domovia", &owner));
  EXPECT_EQ(owner.desktopId, "org.casarix.DomoviaFile.desktop");
  EXPECT_EQ(owner.programFolder, root.disk("opt/casarix"));
  EXPECT_EQ(owner.programFile, "casarix");
  // Registered twice, the lists hold the entry once.
  ASSERT_TRUE(RegisterDesktopFileType(design()));
  EXPECT_EQ(root.read("home/config/mimeapps.list"), defaults);
}

// The owner is the first default whose entry exists, the user's before the system's, its program
// the one the entry's Exec starts with its links followed; without a default there is none.
TEST_F(FileTypesTest, TheOwnerIsTheFirstDefaultWhoseEntryExists) {
  DesktopFileTypeOwner owner;
  EXPECT_FALSE(FindDesktopFileTypeOwner("application/x-tarvo-domovia", &owner));

  root.write("usr/lib/casarix/casarix", "");
  root.mkdir("usr/bin");
  std::filesystem::create_symlink("../lib/casarix/casarix", root.disk("usr/bin/casarix"));
  root.write("system/share/applications/org.casarix.Casarix.desktop",
             "[Desktop Entry]\nType=Application\nName=Casarix\nExec=" + root.disk("usr/bin/casarix") + " %f\n");
  root.write("system/share/applications/mimeapps.list",
             "[Default Applications]\napplication/x-tarvo-domovia=org.casarix.Casarix.desktop;\n");
  ASSERT_TRUE(FindDesktopFileTypeOwner("application/x-tarvo-domovia", &owner));
  EXPECT_EQ(owner.desktopId, "org.casarix.Casarix.desktop");
  EXPECT_EQ(owner.programFolder, root.disk("usr/lib/casarix"));
  EXPECT_EQ(owner.programFile, "casarix");

  // The user's default names an entry that is gone first, then another program's.
  root.write("home/data/applications/other.desktop", "[Desktop Entry]\nType=Application\nName=Other\nExec=\"" +
                                                         root.disk("elsewhere/Other") + "\" %U\n");
  root.write("home/config/mimeapps.list",
             "[Default Applications]\napplication/x-tarvo-domovia=gone.desktop;other.desktop;\n");
  ASSERT_TRUE(FindDesktopFileTypeOwner("application/x-tarvo-domovia", &owner));
  EXPECT_EQ(owner.desktopId, "other.desktop");
  EXPECT_EQ(owner.programFolder, root.disk("elsewhere"));
  EXPECT_EQ(owner.programFile, "Other");
}

}  // namespace
