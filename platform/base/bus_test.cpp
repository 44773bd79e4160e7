#include "platform/base/bus.h"

#include "platform/base/ini.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

using namespace casarix;

namespace {

class BusFolderScope {
 public:
  BusFolderScope() { SetBusFolder(folder.disk("bus")); }
  ~BusFolderScope() { SetBusFolder(std::string()); }
  TempFolder folder;
};

TEST(RegisteredMessages, EqualNamesGiveEqualIdsAcrossProcesses) {
  BusFolderScope bus;
  const std::vector<std::string> names = {"WORKBENCH OPEN #17", "SCALER DONE", "CABINET READY #17", "HUB PING"};
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other process registers in the opposite order, in other case.
    close(pipeFds[0]);
    UINT ids[4];
    for (int i = 3; i >= 0; --i) {
      std::string lower = names[i];
      for (char& c : lower) c = char(tolower(static_cast<unsigned char>(c)));
      ids[i] = RegisterWindowMessage(lower.c_str());
    }
    ssize_t n = write(pipeFds[1], ids, sizeof ids);
    _exit(n == sizeof ids ? 0 : 1);
  }
  close(pipeFds[1]);
  std::vector<UINT> mine;
  for (const std::string& name : names) mine.push_back(RegisterWindowMessage(name.c_str()));
  UINT theirs[4] = {};
  ASSERT_EQ(read(pipeFds[0], theirs, sizeof theirs), ssize_t(sizeof theirs));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(mine[i], theirs[i]) << names[i];
    EXPECT_GE(mine[i], 0xC000u);
    EXPECT_LE(mine[i], 0xFFFFu);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(mine[i], mine[j]);
  }
  EXPECT_EQ(RegisterWindowMessage("Scaler Done"), mine[1]);  // registering again
  EXPECT_TRUE(EqualNoCase(RegisteredMessageName(mine[0]), names[0]));  // as whichever process came first spelt it
}

TEST(RegisteredMessages, BadNamesAndDamagedRegistry) {
  BusFolderScope bus;
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage("TWO\nLINES"), 0u);
  // A registry with junk lines keeps its good entries and goes on after the highest id.
  std::ofstream(BusFolder() + "/registered-messages") << "C005 KNOWN\nnot a line\nZZZZ BAD\n0010 LOW\nC005 OTHER\n";
  EXPECT_EQ(RegisterWindowMessage("known"), 0xC005u);
  EXPECT_EQ(RegisterWindowMessage("NEW ONE"), 0xC006u);
  EXPECT_EQ(RegisteredMessageName(0xC006), "NEW ONE");
  EXPECT_EQ(RegisteredMessageName(0xC007), "");
}

// Another user's account, for a folder planted by someone else (only root can give one away).
constexpr uid_t kOtherUser = 54321;

// An environment variable set or unset for the scope of a test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Each row lays out a bus folder and says whether it may be used; a folder open to others but
// not to their writing is the user's, tightened to 0700.
TEST(BusFolder, OnlyAFolderOfTheUsersAloneInAPlaceNobodyElseCanChangeIsUsed) {
  TempFolder tf;
  struct Row {
    const char* what;
    std::function<void()> layOut;
    std::string folder;
    BusFolderFault fault;
    bool needsRoot = false;
  };
  auto folder = [&](const std::string& relative, mode_t mode) {
    tf.mkdir(relative);
    chmod(tf.disk(relative).c_str(), mode);
  };
  const Row rows[] = {
      {"the user's, closed", [&] { folder("closed", 0700); }, "closed", BusFolderFault::kNone},
      {"made when missing", [] {}, "made/bus", BusFolderFault::kNone},
      {"the user's, readable by others", [&] { folder("readable", 0755); }, "readable", BusFolderFault::kNone},
      {"the user's, writable by others", [&] { folder("writable", 0777); }, "writable", BusFolderFault::kOpen},
      {"the user's, writable by the group", [&] { folder("group", 0770); }, "group", BusFolderFault::kOpen},
      {"a link to a folder of the user's",
       [&] {
         folder("target", 0700);
         symlink(tf.disk("target").c_str(), tf.disk("link").c_str());
       },
       "link", BusFolderFault::kNotAFolder},
      {"a file", [&] { tf.write("file", "x"); }, "file", BusFolderFault::kNotAFolder},
      {"below a file", [&] { tf.write("plain", "x"); }, "plain/bus", BusFolderFault::kUnmade},
      {"in a folder others may write into",
       [&] {
         folder("shared", 0777);
         folder("shared/bus", 0700);
       },
       "shared/bus", BusFolderFault::kUnsafePlace},
      {"in a folder others may write into that keeps their entries apart (as /tmp)",
       [&] {
         folder("sticky", 01777);
         folder("sticky/bus", 0700);
       },
       "sticky/bus", BusFolderFault::kNone},
      {"reached through a link in a folder others may write into",
       [&] {
         folder("open", 0777);
         folder("kept", 0700);
         folder("kept/bus", 0700);
         symlink(tf.disk("kept").c_str(), tf.disk("open/way").c_str());
       },
       "open/way/bus", BusFolderFault::kUnsafePlace},
      {"another user's",
       [&] {
         folder("foreign", 0700);
         ASSERT_EQ(chown(tf.disk("foreign").c_str(), kOtherUser, kOtherUser), 0);
       },
       "foreign", BusFolderFault::kForeign, true},
      {"in another user's folder",
       [&] {
         folder("theirs", 0755);
         folder("theirs/bus", 0700);
         ASSERT_EQ(chown(tf.disk("theirs").c_str(), kOtherUser, kOtherUser), 0);
       },
       "theirs/bus", BusFolderFault::kUnsafePlace, true},
  };
  for (const Row& row : rows) {
    if (row.needsRoot && geteuid() != 0) continue;  // only root can give a folder away
    row.layOut();
    SetBusFolder(tf.disk(row.folder));
    const BusFolderCheck check = CheckBusFolder();
    EXPECT_EQ(check.folder, tf.disk(row.folder)) << row.what;
    EXPECT_EQ(int(check.fault), int(row.fault)) << row.what;
    EXPECT_EQ(PrivateBusFolder(), row.fault == BusFolderFault::kNone ? tf.disk(row.folder) : "") << row.what;
    EXPECT_EQ(BusFolderRefusal().text.empty(), row.fault == BusFolderFault::kNone) << row.what;
    struct stat st;
    if (row.fault == BusFolderFault::kNone && lstat(tf.disk(row.folder).c_str(), &st) == 0) {
      EXPECT_EQ(st.st_mode & 0777, 0700u) << row.what;
    }
  }
  SetBusFolder(std::string());
}

// Regression: without XDG_RUNTIME_DIR (ssh, su, cron) the bus folder was /tmp/casarix-bus-<uid>
// whoever had made it, and the registry and the INI writers' lock were opened there without the
// folder's check and through links: another user who made the folder first, with a link named
// "registered-messages", had the user's programs append to any file the user could write. Now
// a folder that fails the check is not used at all, and no file of it is opened through a link.
TEST(BusFolder, APlantedFolderOrLinkIsNeverWrittenThrough) {
  TempFolder tf;
  tf.write("victim.txt", "the user's own file\n");
  struct Row {
    const char* what;
    mode_t mode;
    bool foreign;
  };
  const Row rows[] = {
      {"the user's folder with links planted in it", 0700, false},
      {"another user's folder", 0755, true},
      {"a folder everyone may write into", 0777, false},
  };
  for (const Row& row : rows) {
    if (row.foreign && geteuid() != 0) continue;
    const std::string bus = tf.disk(std::string("bus-") + std::to_string(row.mode) + (row.foreign ? "f" : ""));
    std::filesystem::create_directory(bus);
    for (const char* name : {"registered-messages", "ini-write.lock", "mutexes.lock"})
      ASSERT_EQ(symlink(tf.disk("victim.txt").c_str(), (bus + "/" + name).c_str()), 0);
    ASSERT_EQ(symlink(tf.disk("made-through-a-link").c_str(), (bus + "/mutex-Planted").c_str()), 0);
    chmod(bus.c_str(), row.mode);
    if (row.foreign) {
      ASSERT_EQ(chown(bus.c_str(), kOtherUser, kOtherUser), 0);
    }
    SetBusFolder(bus);
    // The programs go on within the process: ids of their own, settings written unserialised.
    EXPECT_GE(RegisterWindowMessage((std::string("PLANTED ") + row.what).c_str()), 0xC000u) << row.what;
    EXPECT_TRUE(WritePrivateProfileString("State", "Rescue", "-1", tf.program("Prefs.ini").c_str())) << row.what;
    EXPECT_EQ(OpenBusFile("mutex-Planted", O_RDWR | O_CREAT), -1) << row.what;
    EXPECT_EQ(tf.read("victim.txt"), "the user's own file\n") << row.what;
    EXPECT_FALSE(tf.exists("made-through-a-link")) << row.what;
  }
  SetBusFolder(std::string());
}

// Regression: the default bus folder followed XDG_RUNTIME_DIR, so that one user's programs
// started in the desktop and from ssh, su or cron (without it) were on two buses, and a second
// Casarix ran beside the first. The default is now the same whatever the session says: the
// user's runtime folder when the system keeps one for the user, else one in /tmp.
TEST(BusFolder, TheDefaultFolderIsTheSameInEverySessionOfTheUser) {
  ScopedVariable noneNamed("CASARIX_BUS_DIR", nullptr);
  SetBusFolder(std::string());
  TempFolder tf;
  std::vector<std::string> seen;
  for (const char* runtime : {tf.disk("run-a").c_str(), tf.disk("run-b").c_str(), static_cast<const char*>(nullptr)}) {
    ScopedVariable session("XDG_RUNTIME_DIR", runtime);
    seen.push_back(BusFolderPath());
  }
  EXPECT_EQ(seen[0], seen[2]);
  EXPECT_EQ(seen[1], seen[2]);
  EXPECT_EQ(seen[2], DefaultBusFolder(unsigned(geteuid())));

  // The runtime folder counts only when it is a folder of the user's closed to everyone else.
  const unsigned me = unsigned(geteuid());
  const std::string root = tf.disk("user");
  const std::string mine = root + "/" + std::to_string(me);
  const std::string inTmp = "/tmp/casarix-bus-" + std::to_string(me);
  EXPECT_EQ(DefaultBusFolder(me, root), inTmp);  // none
  std::filesystem::create_directories(mine);
  chmod(mine.c_str(), 0700);
  EXPECT_EQ(DefaultBusFolder(me, root), mine + "/casarix-bus");
  chmod(mine.c_str(), 0755);
  EXPECT_EQ(DefaultBusFolder(me, root), inTmp);
  std::filesystem::remove(mine);
  std::filesystem::create_directories(tf.disk("elsewhere"));
  chmod(tf.disk("elsewhere").c_str(), 0700);
  std::filesystem::create_directory_symlink(tf.disk("elsewhere"), mine);
  EXPECT_EQ(DefaultBusFolder(me, root), inTmp);
  EXPECT_EQ(DefaultBusFolder(me + 1, root), "/tmp/casarix-bus-" + std::to_string(me + 1));
}

}  // namespace
