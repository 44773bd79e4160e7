#include "platform/base/file_types.h"

#include "platform/base/testing/desktop_folders.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(CASARIX_BASE_TESTDATA) + "/mimeapps/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The lines of a text with their endings.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t lf = text.find('\n', at);
    const size_t next = lf == std::string::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(at, next - at));
    at = next;
  }
  return lines;
}

// Regression: the writer and the reader of the user's list of default programs took its lines
// differently. With the type's key written "key = value", with CRLF line ends, or after a lone
// "[" line, the registration wrote a second key or group (or a key the reader did not see) and
// said it succeeded, while the lookup found no owner or another program's: the user was asked
// at every start, and Yes changed nothing. Each list (as users had them, kept as the test's
// files) is read for its owner as the desktop reads it, registered over, and read again: the
// owner is then the registered entry, and every line but the type's own key is as it was.
TEST_F(FileTypesTest, TheUsersListOfDefaultsIsReadAndWrittenByTheKeyFileRules) {
  const std::string type = "application/x-tarvo-domovia";
  struct Row {
    const char* file;
    const char* ownerBefore;  // the owner the desktop sees in the list as it is ("" for none)
  };
  const Row rows[] = {
      {"baseline_mimeapps_plain", ""},
      {"baseline_mimeapps_other_owner", "other.desktop"},
      {"mimeapps_spaced_key_owner_lost", "other.desktop"},
      {"mimeapps_crlf_owner_lost", "other.desktop"},
      {"mimeapps_bracket_line_owner_lost_minimised", ""},
  };
  root.write("opt/casarix/casarix", "#!/bin/sh\n");
  root.write("home/data/applications/other.desktop", "[Desktop Entry]\r\nType=Application\r\nExec = /usr/bin/other %f\r\n");
  // A line of the type's own key, however it is spaced.
  const std::regex ownKey("[ \t]*" + std::regex_replace(type, std::regex("[/.-]"), "\\$&") + "[ \t]*=.*\r?\n?");
  for (const Row& row : rows) {
    const std::string before = Fixture(row.file);
    root.write("home/config/mimeapps.list", before);
    DesktopFileTypeOwner owner;
    EXPECT_EQ(FindDesktopFileTypeOwner(type, &owner) ? owner.desktopId : std::string(), row.ownerBefore) << row.file;

    ASSERT_TRUE(RegisterDesktopFileType(design())) << row.file;
    ASSERT_TRUE(FindDesktopFileTypeOwner(type, &owner)) << row.file;
    EXPECT_EQ(owner.desktopId, "org.casarix.DomoviaFile.desktop") << row.file;
    EXPECT_EQ(owner.programFolder, root.disk("opt/casarix")) << row.file;

    // The other lines come in their order, each as it was (a last line without its end may have
    // been given one).
    const std::vector<std::string> after = LinesOf(root.read("home/config/mimeapps.list"));
    size_t at = 0;
    for (std::string line : LinesOf(before)) {
      if (std::regex_match(line, ownKey)) continue;
      while (at < after.size() && after[at] != line && after[at] != line + "\n") ++at;
      EXPECT_LT(at, after.size()) << row.file << ": the line \"" << line << "\" went";
      ++at;
    }
    // The type's key once in each of its two groups, and a second registration changes nothing.
    int keys = 0;
    for (const std::string& line : after) keys += std::regex_match(line, ownKey);
    EXPECT_EQ(keys, 2) << row.file;
    const std::string registered = root.read("home/config/mimeapps.list");
    ASSERT_TRUE(RegisterDesktopFileType(design()));
    EXPECT_EQ(root.read("home/config/mimeapps.list"), registered) << row.file;
  }
}

}  // namespace
