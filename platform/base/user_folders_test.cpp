#include "platform/base/user_folders.h"

#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

using namespace casarix;

namespace {

// An install and the user's folders beside it, in use while the fixture lives.
class UserFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folders.install = root.disk("install");
    folders.config = root.disk("home/config/casarix");
    folders.data = root.disk("home/data/casarix");
    folders.state = root.disk("home/state/casarix");
    folders.handOver = root.disk("home/run/casarix");
    root.mkdir("install");
    UseUserFolders(&folders);
  }
  void TearDown() override { UseUserFolders(nullptr); }
  std::string program(const std::string& relative) const { return root.program("install") + "\\" + relative; }

  TempFolder root;
  UserFolders folders;
};

std::set<std::string> listing(const std::string& pattern) {
  std::set<std::string> names;
  WIN32_FIND_DATA data;
  HANDLE h = FindFirstFile(pattern.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return names;
  do names.insert(data.cFileName);
  while (FindNextFile(h, &data));
  FindClose(h);
  return names;
}

// Restores an environment variable when it goes.
class KeptVariable {
 public:
  explicit KeptVariable(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
  }
  ~KeptVariable() { value_ ? setenv(name_, value_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

TEST(UserFolders, EachFileOfTheInstallBelongsToOneOfTheUsersFolders) {
  const struct {
    const char* relative;
    UserFolderKind kind;
  } cases[] = {
      {"Casarix.TMP", UserFolderKind::HandOver},
      {"shapewright.tmp", UserFolderKind::HandOver},
      {"PRINT3D.BMP", UserFolderKind::HandOver},
      {"PlugIns\\Davurezi\\Data.QXF", UserFolderKind::HandOver},
      {"plugins/Carcassa/DATA.qxf", UserFolderKind::HandOver},
      {"Data\\CasarixData3.dat", UserFolderKind::State},
      {"Data", UserFolderKind::State},
      {"PlugIns\\Carcassa\\Data\\CarcassaData1.dat", UserFolderKind::State},
      {"TarvoPREFS.INI", UserFolderKind::Config},
      {"ShapewrightPREFS.INI", UserFolderKind::Config},
      {"OBJECTS\\Kitchen\\ObjectCat.ini", UserFolderKind::Data},
      {"Textures\\CustomTextures\\wood.QTI", UserFolderKind::Data},
      {"PlugIns\\Davurezi\\SamplePaths\\Data.QXF", UserFolderKind::Data},
      {"PlugIns\\Davurezi\\davurezi", UserFolderKind::Data},
      {"Textures\\print3d.bmp", UserFolderKind::Data},
  };
  for (const auto& c : cases) EXPECT_EQ(int(ClassifyInstallPath(c.relative)), int(c.kind)) << c.relative;
}

// An installed file is read where it was installed until the user has one of the name; every
// write goes to the user's folders, whose folders on the way are made, and the install is never
// written.
TEST_F(UserFoldersTest, ReadsLookInTheUsersFolderFirstAndWritesGoThere) {
  root.write("install/Textures/CustomTextures/Wood.QTI", "shipped");
  root.write("install/Textures/CustomTextures/Tile.QTI", "shipped tile");
  root.write("home/data/casarix/Textures/CustomTextures/wood.qti", "mine");
  EXPECT_EQ(ResolvePath(program("TEXTURES\\CustomTextures\\WOOD.QTI")),
            root.disk("home/data/casarix/Textures/CustomTextures/wood.qti"));
  EXPECT_EQ(ResolvePath(program("Textures\\CustomTextures\\tile.qti")), root.disk("install/Textures/CustomTextures/Tile.QTI"));
  // A folder is the install's, so that programs are found where they are.
  EXPECT_EQ(ResolvePath(program("Textures")), root.disk("install/Textures"));

  EXPECT_EQ(ResolvePathForWriting(program("textures\\customtextures\\tile.qti")),
            root.disk("home/data/casarix/Textures/CustomTextures/Tile.QTI"));
  EXPECT_TRUE(root.exists("home/data/casarix/Textures/CustomTextures"));

  // Opened for writing without truncating, the user's copy starts as the installed file.
  HANDLE h = CreateFile(program("Textures\\CustomTextures\\Tile.QTI").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                        OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  SetFilePointer(h, 0, nullptr, FILE_END);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(h, " edited", 7, &done, nullptr));
  CloseHandle(h);
  EXPECT_EQ(root.read("home/data/casarix/Textures/CustomTextures/Tile.QTI"), "shipped tile edited");
  EXPECT_EQ(root.read("install/Textures/CustomTextures/Tile.QTI"), "shipped tile");

  // A settings file is edited in the user's config folder.
  root.write("install/TarvoPREFS.INI", "[Options]\r\nUnits=1\r\n");
  ASSERT_TRUE(WritePrivateProfileString("Options", "Grid", "4", program("TarvoPREFS.INI").c_str()));
  EXPECT_EQ(root.read("home/config/casarix/TarvoPREFS.INI"), "[Options]\r\nUnits=1\r\nGrid=4\r\n");
  EXPECT_EQ(root.read("install/TarvoPREFS.INI"), "[Options]\r\nUnits=1\r\n");
  EXPECT_EQ(GetPrivateProfileInt("Options", "Grid", 0, program("TarvoPREFS.INI").c_str()), 4u);

  // A listing shows both, the user's file in place of the installed one of its name.
  root.write("home/data/casarix/Textures/CustomTextures/Brick.QTI", "mine");
  EXPECT_EQ(listing(program("Textures\\CustomTextures\\*.QTI")), (std::set<std::string>{"Brick.QTI", "Tile.QTI", "wood.qti"}));
}

// Hand-over files and undo snapshots are the user's alone: one left in the install by an older
// copy is never taken for the user's.
TEST_F(UserFoldersTest, HandOversAndSnapshotsNeverComeFromTheInstall) {
  root.write("install/Casarix.TMP", "someone else's");
  root.write("install/PlugIns/Davurezi/Data.QXF", "someone else's");
  root.mkdir("install/Data");
  EXPECT_EQ(ResolvePath(program("CASARIX.TMP")), root.disk("home/run/casarix/Casarix.TMP"));
  EXPECT_EQ(GetFileAttributes(program("Casarix.TMP").c_str()), INVALID_FILE_ATTRIBUTES);
  const std::string exchange = ResolvePathForWriting(program("PlugIns\\Davurezi\\Data.QXF"));
  EXPECT_EQ(exchange, root.disk("home/run/casarix/PlugIns/Davurezi/Data.QXF"));
  struct stat st;
  ASSERT_EQ(stat(folders.handOver.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u) << "the hand-over folder is the user's alone";
  // The install's snapshot folder is there for the user as soon as it is looked for.
  EXPECT_TRUE(FolderExists(program("Data")));
  EXPECT_TRUE(root.exists("home/state/casarix/Data"));
  EXPECT_TRUE(listing(program("Data\\*.*")).count(".") == 1);
}

// Regression: Save of a file shipped with an install (a tutorial design, a library object) went
// silently to the user's copy while the program named the install's file, and the shipped file
// then looked changed to that user alone. Such a file, and one the user may not write, is not
// saved where it is: the programs ask for a name.
TEST_F(UserFoldersTest, AFileOfTheInstallOrOneTheUserMayNotWriteIsNotSavedWhereItIs) {
  root.write("install/Tutorials/Drawing Walls.QRO", "shipped");
  root.write("install/OBJECTS/Kitchen/Range.QOB", "shipped");
  root.write("home/data/casarix/Tutorials/Drawing Walls.QRO", "the user's copy of an earlier run");
  root.write("documents/house.qro", "the user's");
  root.write("documents/locked/plan.qro", "the user's, read-only");
  root.write("documents/kept.qro", "the user's, read-only");
  chmod(root.disk("documents/kept.qro").c_str(), 0444);
  chmod(root.disk("documents/locked").c_str(), 0555);
  const bool root_user = geteuid() == 0;  // may write anything
  struct Case {
    std::string path;
    bool saves;
  } cases[] = {
      {program("Tutorials\\Drawing Walls.QRO"), false},
      {program("tutorials\\drawing walls.qro"), false},  // in any letter case
      {program("OBJECTS\\Kitchen\\Range.QOB"), false},
      {program("OBJECTS\\Kitchen\\New.QOB"), false},  // a new file there too
      {root.program("documents") + "\\house.qro", true},
      {root.program("documents") + "\\new.qro", true},
      {root.program("documents") + "\\kept.qro", root_user},
      {root.program("documents") + "\\locked\\plan.qro", root_user},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(SavesWhereItIs(c.path), c.saves);
  }
  chmod(root.disk("documents/locked").c_str(), 0755);
  UseUserFolders(nullptr);
  EXPECT_TRUE(SavesWhereItIs(program("Tutorials\\Drawing Walls.QRO"))) << "a program folder used as it is";
}

TEST(UserFolders, AWritableFolderWithTheMarkerIsUsedAsItIs) {
  TempFolder root;
  root.mkdir("program/PlugIns/Davurezi");
  EXPECT_FALSE(RunsPortable(root.disk("program")));
  root.write("Casarix.portable", "");
  EXPECT_TRUE(RunsPortable(root.disk("program")));
  EXPECT_TRUE(RunsPortable(root.disk("program/PlugIns/Davurezi")));
  chmod(root.disk("program").c_str(), 0555);
  const bool stillWritable = access(root.disk("program").c_str(), W_OK) == 0;
  if (!stillWritable) EXPECT_FALSE(RunsPortable(root.disk("program")));
  chmod(root.disk("program").c_str(), 0755);
  // The install's top is the folder of Casarix's program.
  root.write("program/casarix", "");
  EXPECT_EQ(InstallFolderOf(root.disk("program/PlugIns/Davurezi")), root.disk("program"));
  EXPECT_EQ(InstallFolderOf(root.disk("elsewhere")), root.disk("elsewhere"));
}

TEST(UserFolders, TheUsersFoldersComeFromTheEnvironment) {
  KeptVariable keep[] = {KeptVariable("HOME"), KeptVariable("XDG_CONFIG_HOME"), KeptVariable("XDG_DATA_HOME"),
                         KeptVariable("XDG_STATE_HOME"), KeptVariable("XDG_CACHE_HOME"), KeptVariable("XDG_RUNTIME_DIR")};
  TempFolder root;
  root.mkdir("run");
  chmod(root.disk("run").c_str(), 0700);
  setenv("HOME", root.disk("ann").c_str(), 1);
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) unsetenv(v);
  setenv("XDG_STATE_HOME", "relative/is/ignored", 1);
  UserFolders f;
  ASSERT_TRUE(UserFoldersFromEnvironment("/usr/lib/casarix/", &f));
  EXPECT_EQ(f.install, "/usr/lib/casarix");
  EXPECT_EQ(f.config, root.disk("ann/.config/casarix"));
  EXPECT_EQ(f.data, root.disk("ann/.local/share/casarix"));
  EXPECT_EQ(f.state, root.disk("ann/.local/state/casarix"));
  EXPECT_EQ(f.handOver, root.disk("ann/.cache/casarix/hand-over"));
  setenv("XDG_CONFIG_HOME", root.disk("cfg").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", root.disk("run").c_str(), 1);
  ASSERT_TRUE(UserFoldersFromEnvironment("/opt/casarix", &f));
  EXPECT_EQ(f.config, root.disk("cfg/casarix"));
  EXPECT_EQ(f.handOver, root.disk("run/casarix"));
  // A runtime folder others may enter is not the user's alone.
  chmod(root.disk("run").c_str(), 0777);
  ASSERT_TRUE(UserFoldersFromEnvironment("/opt/casarix", &f));
  EXPECT_EQ(f.handOver, root.disk("ann/.cache/casarix/hand-over"));
}

// A program folder written by an older copy keeps the user's settings and custom content: they
// are copied once, and a file the user's folders hold already stays as it is.
TEST_F(UserFoldersTest, SettingsAndCustomContentOfAnOldProgramFolderAreTakenOverOnce) {
  root.write("install/casarix", "the program");
  root.write("install/Textures/CustomTextures/NA.QTX", "shipped with the program");
  root.write("install/3DSQXF.ini", "shipped settings");
  const auto installed = std::filesystem::last_write_time(root.disk("install/casarix"));
  std::filesystem::last_write_time(root.disk("install/Textures/CustomTextures/NA.QTX"), installed);
  root.write("install/TarvoPREFS.INI", "[Options]\r\n");
  root.write("install/ShapewrightPREFS.INI", "old");
  root.write("install/Textures/CustomTextures/Mine.QTI", "custom");
  std::filesystem::last_write_time(root.disk("install/Textures/CustomTextures/Mine.QTI"),
                                   installed + std::chrono::seconds(60));
  root.write("install/Textures/Wood.QTI", "shipped");
  root.write("install/Data/CasarixData1.dat", "snapshot");
  root.write("home/config/casarix/ShapewrightPREFS.INI", "newer");
  EXPECT_EQ(TakeOverProgramFolder(folders), 2);
  EXPECT_EQ(root.read("home/config/casarix/TarvoPREFS.INI"), "[Options]\r\n");
  EXPECT_EQ(root.read("home/config/casarix/ShapewrightPREFS.INI"), "newer");
  EXPECT_EQ(root.read("home/data/casarix/Textures/CustomTextures/Mine.QTI"), "custom");
  EXPECT_FALSE(root.exists("home/data/casarix/Textures/Wood.QTI"));
  EXPECT_FALSE(root.exists("home/data/casarix/Textures/CustomTextures/NA.QTX")) << "as old as the program";
  EXPECT_FALSE(root.exists("home/config/casarix/3DSQXF.ini")) << "no settings of a user";
  EXPECT_FALSE(root.exists("home/state/casarix/Data/CasarixData1.dat"));
  root.write("install/Textures/CustomTextures/Later.QTI", "custom");
  EXPECT_EQ(TakeOverProgramFolder(folders), 0);
}

}  // namespace
