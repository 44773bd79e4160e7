#include "platform/base/paths.h"

#include "platform/base/errors.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>

using namespace casarix;

namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c -= 32;
  return s;
}

TEST(Paths, ResolverMatchesCaseInsensitivelyAndKeepsNewNames) {
  TempFolder root;
  root.write("Data/CasarixData7.dat", "x");
  root.write("TEXTURES/wood.qtx", "x");
  root.mkdir("Plugins");
  root.mkdir("foo");
  root.mkdir("Foo");
  root.write("Caf\xC3\xA9.txt", "x");  // UTF-8 on disk
  const std::string base = root.program();
  struct Case {
    std::string path;
    std::string disk;
  };
  const Case cases[] = {
      {base + "\\DATA\\casarixdata7.DAT", "Data/CasarixData7.dat"},
      {upper(base) + "\\DATA\\CASARIXDATA7.DAT", "Data/CasarixData7.dat"},  // upper-cased program folder
      {"C:" + base + "/Textures\\WOOD.QTX", "TEXTURES/wood.qtx"},           // drive, mixed separators
      {base + "\\PlugIns\\New\\Item.QEG", "Plugins/New/Item.QEG"},          // missing leaves as given
      {base + "\\FOO\\x", "Foo/x"},                                         // case clash: first in byte order
      {base + "\\foo\\x", "foo/x"},                                         // but a name as written is that name
      {base + "\\CAF\xC9.TXT", "Caf\xC3\xA9.txt"},                          // CP1252 name, UTF-8 file
      {base + "\\Data\\..\\textures\\.\\wood.qtx\\", "TEXTURES/wood.qtx"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.path), root.disk(c.disk)) << c.path;
}

// The resolver remembers a folder's names while the folder stays unchanged: a name added, removed
// or given another case later is seen at once, whether the folder changed long ago or just now.
TEST(Paths, ResolverSeesEveryChangeOfAFolder) {
  TempFolder root;
  root.mkdir("Textures");
  const std::string folder = root.disk("Textures");
  const std::string base = root.program() + "\\TEXTURES\\";
  auto age = [&] {  // the folder last changed a minute ago
    const timespec old[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), old, 0), 0);
  };
  root.write("Textures/Brick1.qtx", "x");
  age();
  EXPECT_EQ(ResolvePath(base + "BRICK1.QTX"), root.disk("Textures/Brick1.qtx"));
  EXPECT_EQ(ResolvePath(base + "BRICK2.QTX"), folder + "/BRICK2.QTX");
  root.write("Textures/brick2.qtx", "x");  // the folder changes now
  EXPECT_EQ(ResolvePath(base + "BRICK2.QTX"), root.disk("Textures/brick2.qtx"));
  age();
  EXPECT_EQ(ResolvePath(base + "Brick2.qtx"), root.disk("Textures/brick2.qtx"));
  ASSERT_EQ(rename(root.disk("Textures/brick2.qtx").c_str(), root.disk("Textures/Brick2.qtx").c_str()), 0);
  EXPECT_EQ(ResolvePath(base + "brick2.qtx"), root.disk("Textures/Brick2.qtx"));
  ASSERT_EQ(unlink(root.disk("Textures/Brick1.qtx").c_str()), 0);
  EXPECT_EQ(ResolvePath(base + "BRICK1.QTX"), folder + "/BRICK1.QTX");
}

TEST(Paths, FullProgramPathGivesOneFormForEveryWayOfNamingAFile) {
  TempFolder root;
  root.write("Plans/My House.qro", "x");
  char saved[4096];
  ASSERT_TRUE(getcwd(saved, sizeof saved));
  ASSERT_TRUE(SetCurrentDirectory(root.program().c_str()));
  const std::string dialogForm = root.program("Plans/My House.qro");
  const std::string forms[] = {
      root.disk("Plans/My House.qro"),                       // slashes, as a shell passes it
      upper(root.program()) + "\\PLANS\\my house.QRO",       // other letter case
      "C:" + root.program() + "\\Plans\\.\\..\\Plans\\My House.qro",
      "Plans/My House.qro",                                   // relative to the current folder
      dialogForm,
  };
  for (const std::string& form : forms) EXPECT_EQ(FullProgramPath(form), dialogForm) << form;
  EXPECT_EQ(FullProgramPath(root.program() + "\\New\\Plan.QRO"), root.program() + "\\New\\Plan.QRO");
  ASSERT_EQ(chdir(saved), 0);
}

TEST(Paths, CurrentDirectoryIsRealAndRelativePathsFollowIt) {
  TempFolder root;
  root.write("Local/lang.id", "0");
  char saved[4096];
  ASSERT_TRUE(getcwd(saved, sizeof saved));

  ASSERT_TRUE(SetCurrentDirectory((root.program() + "\\LOCAL").c_str()));
  EXPECT_EQ(ResolvePath("LANG.ID"), root.disk("Local/lang.id"));
  char buf[MAX_PATH];
  DWORD n = GetCurrentDirectory(sizeof buf, buf);
  EXPECT_EQ(std::string(buf), root.program("Local"));
  EXPECT_EQ(n, DWORD(strlen(buf)));
  char tiny[4] = "abc";
  EXPECT_EQ(GetCurrentDirectory(sizeof tiny, tiny), n + 1);  // too small: size needed, nothing written
  EXPECT_STREQ(tiny, "abc");

  EXPECT_FALSE(SetCurrentDirectory((root.program() + "\\Missing").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(SetCurrentDirectory((root.program() + "\\Missing\\Deeper").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  ASSERT_EQ(chdir(saved), 0);
}

TEST(Paths, ProgramFolderAndModuleName) {
  std::string saved = GetProgramFolder();
  EXPECT_FALSE(saved.empty());
  EXPECT_EQ(saved.find('/'), std::string::npos);
  SetProgramFolder("\\opt\\Casarix\\");
  EXPECT_EQ(GetProgramFolder(), "\\opt\\Casarix");
  char buf[MAX_PATH];
  DWORD n = GetModuleFileName(nullptr, buf, sizeof buf);
  EXPECT_EQ(std::string(buf).rfind("\\opt\\Casarix\\platform_base_tests", 0), 0u);
  EXPECT_EQ(n, DWORD(strlen(buf)));
  char small[8];
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), DWORD(sizeof small));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(small, "\\opt\\Ca");
  SetProgramFolder(saved.c_str());
}

// An environment variable set for the life of the object and put back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) had_ = true, old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// The documents folder: the XDG one when it exists, else Documents in the home folder, else the
// home folder itself, in program form; nothing without a home.
TEST(Paths, UserDocumentsFolderFollowsTheUsersFolders) {
  TempFolder root;
  root.mkdir("home/ann");
  root.mkdir("docs");
  const std::string home = root.disk("home/ann");
  ScopedEnv xdg("XDG_DOCUMENTS_DIR", nullptr);
  ScopedEnv homeVariable("HOME", home.c_str());
  EXPECT_EQ(UserDocumentsFolder(), ToProgramPath(home));
  root.mkdir("home/ann/Documents");
  EXPECT_EQ(UserDocumentsFolder(), ToProgramPath(home + "/Documents"));
  {
    ScopedEnv chosen("XDG_DOCUMENTS_DIR", root.disk("docs").c_str());
    EXPECT_EQ(UserDocumentsFolder(), ToProgramPath(root.disk("docs")));
  }
  {
    ScopedEnv missing("XDG_DOCUMENTS_DIR", root.disk("gone").c_str());
    EXPECT_EQ(UserDocumentsFolder(), ToProgramPath(home + "/Documents"));
  }
  ScopedEnv noHome("HOME", nullptr);
  EXPECT_EQ(UserDocumentsFolder(), "");
}

}  // namespace
