#include "platform/base/ini.h"

#include "platform/base/bus.h"
#include "platform/base/errors.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace casarix;

namespace {

std::string list(const char* buffer, DWORD n) { return std::string(buffer, n); }

const char kPrefs[] =
    "; Casarix preferences\r\n"
    "[State]\r\n"
    "Rescue=-1\r\n"
    "Count = 55zz\r\n"
    "Hex=0x10\r\n"
    "Empty=\r\n"
    "Name = \"Quoted Value\"  \r\n"
    "Spaces =   padded   \r\n"
    "Neg= -12\r\n"
    "Word=abc\r\n"
    "Big=99999999999\r\n"
    "[state]\r\n"
    "Rescue=7\r\n"
    "[Recent]\n"  // a bare LF line end is read too
    "RecentPath1=C:\\Designs\\a.QRO\r\n"
    "\r\n"
    "odd line without equals\r\n"
    "[AlertMessages]\r\n";

TEST(Ini, ReadsFollowTheQuirks) {
  TempFolder root;
  root.write("TarvoPREFS.INI", kPrefs);
  const std::string file = root.program("tarvoprefs.ini");  // any case reaches the file
  struct Case {
    const char* section;
    const char* key;
    std::string text;  // with default "Done"
    int number;        // with default 99
  };
  const Case cases[] = {
      {"State", "rescue", "-1", -1},   // keys ignore case; -1 round-trips
      {"STATE", "Count", "55zz", 55},  // digits up to the first other character
      {"State", "Hex", "0x10", 16},
      {"State", "Empty", "", 0},        // present but empty: not the default
      {"State", "Missing", "Done", 99},  // missing: the default
      {"State", "Name", "Quoted Value", 0},
      {"State", "Spaces", "padded", 0},
      {"State", "Neg", "-12", -12},
      {"State", "Word", "abc", 0},  // no number: 0, not the default
      {"State", "Big", "99999999999", -1},  // beyond 32 bits: saturated, read back as UINT max
      {"Recent", "RECENTPATH1", "C:\\Designs\\a.QRO", 0},
      {"Nowhere", "Rescue", "Done", 99},
      {"AlertMessages", "Any", "Done", 99},
  };
  for (const Case& c : cases) {
    char buf[64];
    DWORD n = GetPrivateProfileString(c.section, c.key, "Done", buf, sizeof buf, file.c_str());
    EXPECT_EQ(std::string(buf), c.text) << c.section << "/" << c.key;
    EXPECT_EQ(n, DWORD(c.text.size()));
    EXPECT_EQ(INT(GetPrivateProfileInt(c.section, c.key, 99, file.c_str())), c.number) << c.section << "/" << c.key;
  }
  char small[7];
  EXPECT_EQ(GetPrivateProfileString("State", "Name", "", small, sizeof small, file.c_str()), 6u);
  EXPECT_STREQ(small, "Quoted");

  char buf[256];
  DWORD n = GetPrivateProfileSectionNames(buf, sizeof buf, file.c_str());
  EXPECT_EQ(list(buf, n + 1), std::string("State\0state\0Recent\0AlertMessages\0\0", 34));
  n = GetPrivateProfileString("state", nullptr, "", buf, sizeof buf, file.c_str());  // the first [State]
  EXPECT_EQ(list(buf, n), std::string("Rescue\0Count\0Hex\0Empty\0Name\0Spaces\0Neg\0Word\0Big\0", 48));
  n = GetPrivateProfileString("State", nullptr, "", buf, 10, file.c_str());  // cut: size - 2
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(list(buf, 10), std::string("Rescue\0C\0\0", 10));
  n = GetPrivateProfileSection("Recent", buf, sizeof buf, file.c_str());
  EXPECT_EQ(list(buf, n), std::string("RecentPath1=C:\\Designs\\a.QRO\0odd line without equals\0", 53));
  n = GetPrivateProfileString("AlertMessages", nullptr, "", buf, sizeof buf, file.c_str());
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(GetPrivateProfileString("State", "Rescue", "Done", buf, sizeof buf, root.program("none.ini").c_str()), 4u);
}

TEST(Ini, WritesKeepOtherLines) {
  TempFolder root;
  SetBusFolder(root.disk("bus"));
  root.write("Prefs.ini", "; top\r\n[State]\r\nRescue=0\r\n\r\n[Recent]\r\nRecentPath1=x\r\n");
  const std::string file = root.program("PREFS.INI");
  struct Step {
    const char* what;
    std::function<BOOL()> write;
    bool ok;
    std::string after;
  };
  const Step steps[] = {
      {"replace, other case", [&] { return WritePrivateProfileString("STATE", "rescue", "-1", file.c_str()); }, true,
       "; top\r\n[State]\r\nrescue=-1\r\n\r\n[Recent]\r\nRecentPath1=x\r\n"},
      {"new key at the end of its section",
       [&] { return WritePrivateProfileString("State", "Open", "a b.QRO", file.c_str()); }, true,
       "; top\r\n[State]\r\nrescue=-1\r\nOpen=a b.QRO\r\n\r\n[Recent]\r\nRecentPath1=x\r\n"},
      {"new section at the end",
       [&] { return WritePrivateProfileString("RenderDebug", "TotalTime", "12", file.c_str()); }, true,
       "; top\r\n[State]\r\nrescue=-1\r\nOpen=a b.QRO\r\n\r\n[Recent]\r\nRecentPath1=x\r\n[RenderDebug]\r\nTotalTime=12\r\n"},
      {"NULL value deletes the key", [&] { return WritePrivateProfileString("recent", "recentpath1", nullptr, file.c_str()); },
       true, "; top\r\n[State]\r\nrescue=-1\r\nOpen=a b.QRO\r\n\r\n[Recent]\r\n[RenderDebug]\r\nTotalTime=12\r\n"},
      {"NULL key deletes the section", [&] { return WritePrivateProfileString("STATE", nullptr, nullptr, file.c_str()); },
       true, "; top\r\n[Recent]\r\n[RenderDebug]\r\nTotalTime=12\r\n"},
      {"deleting what is not there", [&] { return WritePrivateProfileString("Nope", "Key", nullptr, file.c_str()); },
       true, "; top\r\n[Recent]\r\n[RenderDebug]\r\nTotalTime=12\r\n"},
      {"line break refused", [&] { return WritePrivateProfileString("Recent", "Key", "a\r\n[X]", file.c_str()); },
       false, "; top\r\n[Recent]\r\n[RenderDebug]\r\nTotalTime=12\r\n"},
      {"whole section", [&] { return WritePrivateProfileSection("renderdebug", "A=1\0B=2\0", file.c_str()); }, true,
       "; top\r\n[Recent]\r\n[RenderDebug]\r\nA=1\r\nB=2\r\n"},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.write() != FALSE, s.ok) << s.what;
    EXPECT_EQ(root.read("Prefs.ini"), s.after) << s.what;
  }
  SetBusFolder(std::string());
}

TEST(Ini, CreationAndTwoHandlesWithoutCache) {
  TempFolder root;
  SetBusFolder(root.disk("bus"));
  root.mkdir("Data");
  const std::string one = root.program("Data\\TarvoMsgData.dat");
  const std::string other = root.program("DATA\\tarvomsgdata.DAT");
  EXPECT_TRUE(WritePrivateProfileString("Data", "Path", nullptr, one.c_str()));
  EXPECT_FALSE(root.exists("Data/TarvoMsgData.dat"));  // a deletion creates nothing
  EXPECT_TRUE(WritePrivateProfileString("Data", "Path", "Done", one.c_str()));
  EXPECT_EQ(root.read("Data/TarvoMsgData.dat"), "[Data]\r\nPath=Done\r\n");
  char buf[64];
  GetPrivateProfileString("data", "path", "", buf, sizeof buf, other.c_str());
  EXPECT_STREQ(buf, "Done");
  // Another program rewrites the file between two calls: the next read sees it.
  root.write("Data/TarvoMsgData.dat", "[Data]\r\nPath=\\tmp\\topo.BIN\r\n");
  GetPrivateProfileString("Data", "Path", "Done", buf, sizeof buf, one.c_str());
  EXPECT_STREQ(buf, "\\tmp\\topo.BIN");
  EXPECT_FALSE(WritePrivateProfileString("Data", "Path", "x", root.program("No\\Such.ini").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // A read-only file stays as it is.
  ASSERT_EQ(chmod(root.disk("Data/TarvoMsgData.dat").c_str(), 0444), 0);
  EXPECT_FALSE(WritePrivateProfileString("Data", "Path", "x", one.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(root.read("Data/TarvoMsgData.dat"), "[Data]\r\nPath=\\tmp\\topo.BIN\r\n");
  SetBusFolder(std::string());
}

TEST(Ini, ConcurrentWritersFromTwoProcessesKeepEveryKey) {
  TempFolder root;
  SetBusFolder(root.disk("bus"));
  const std::string file = root.program("Shared.ini");
  const int kKeys = 15;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  const char* who = child == 0 ? "Child" : "Parent";
  bool ok = true;
  for (int i = 0; i < kKeys; ++i)
    ok = WritePrivateProfileString("Keys", (std::string(who) + std::to_string(i)).c_str(), "1", file.c_str()) && ok;
  if (child == 0) _exit(ok ? 0 : 1);
  int status = 1;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(ok);
  char buf[1024];
  DWORD n = GetPrivateProfileString("Keys", nullptr, "", buf, sizeof buf, file.c_str());
  int count = 0;
  for (DWORD i = 0; i < n; ++i) count += buf[i] == '\0';
  EXPECT_EQ(count, 2 * kKeys);
  SetBusFolder(std::string());
}

// A value written in place: over the old digits in the same file when the line keeps its length
// and what changes lies in one disk sector, else the file replaced whole, as the plain write
// does; either way the file reads as the plain write leaves it.
TEST(Ini, InPlaceWritesLeaveWhatThePlainWriteLeaves) {
  TempFolder root;
  SetBusFolder(root.disk("bus"));
  const std::string file = root.program("Prefs.ini");
  const std::string top = "; top\r\n[State]\r\n";
  // A line that crosses the first sector of the disk: its digits at bytes 510 and 511 and 512.
  const std::string padding = "Pad=" + std::string(510 - top.size() - 10 - 6 - 6, 'x') + "\r\n";
  struct Step {
    const char* what;
    const char* key;
    const char* value;
    bool sameFile;  // written over the old bytes, not replaced
    std::string after;
  };
  const auto file_with = [&](const std::string& rescue, const std::string& other, const std::string& more = "") {
    return top + rescue + "\r\n" + padding + "Other=" + other + "\r\n" + more + "[Recent]\r\nRecentPath1=x\r\n";
  };
  const std::string start = file_with("Rescue=7", "100");
  const Step steps[] = {
      {"same width", "Rescue", "3", true, file_with("Rescue=3", "100")},
      {"the same value", "Rescue", "3", true, file_with("Rescue=3", "100")},
      {"across a sector", "Other", "219", false, file_with("Rescue=3", "219")},
      {"within the next sector", "Other", "213", true, file_with("Rescue=3", "213")},
      {"key in another case", "RESCUE", "4", true, file_with("RESCUE=4", "213")},
      {"wider", "Rescue", "12", false, file_with("Rescue=12", "213")},
      {"missing key", "Begin", "1", false, file_with("Rescue=12", "213", "Begin=1\r\n")},
  };
  root.write("Prefs.ini", start);
  ASSERT_EQ(start.find("Other=100") + 6, 510u);
  for (const Step& s : steps) {
    struct stat before {}, after {};
    ASSERT_EQ(stat(root.disk("Prefs.ini").c_str(), &before), 0);
    EXPECT_TRUE(WritePrivateProfileStringInPlace("State", s.key, s.value, file.c_str())) << s.what;
    ASSERT_EQ(stat(root.disk("Prefs.ini").c_str(), &after), 0);
    EXPECT_EQ(root.read("Prefs.ini"), s.after) << s.what;
    EXPECT_EQ(before.st_ino == after.st_ino, s.sameFile) << s.what;
  }
  // No file yet: made as the plain write makes it.
  EXPECT_TRUE(WritePrivateProfileStringInPlace("State", "Rescue", "-1", root.program("New.ini").c_str()));
  EXPECT_EQ(root.read("New.ini"), "[State]\r\nRescue=-1\r\n");
  // What the plain write refuses is refused; a read-only file stays as it is.
  EXPECT_FALSE(WritePrivateProfileStringInPlace("State", "Rescue", "1\r\n[X]", file.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  ASSERT_EQ(chmod(root.disk("Prefs.ini").c_str(), 0444), 0);
  EXPECT_FALSE(WritePrivateProfileStringInPlace("State", "Rescue", "13", file.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(root.read("Prefs.ini"), steps[std::size(steps) - 1].after);
  SetBusFolder(std::string());
}

// A value written in place while another process replaces the file whole with its own keys: the
// writers take turns, so that every value written reads back until the next is written, and the
// other's keys are all kept. (A value written into the old file after the other process had read
// it would be lost with that file when the other's new one took its place.)
TEST(Ini, InPlaceWritesBesideAnotherProcessAreNotLost) {
  TempFolder root;
  SetBusFolder(root.disk("bus"));
  const std::string file = root.program("Shared.ini");
  root.write("Shared.ini", "[State]\r\nRescue=0\r\n");
  const int kKeys = 40, kRounds = 5, kSteps = 400;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool ok = true;
    for (int round = 0; round < kRounds; ++round)
      for (int i = 0; i < kKeys; ++i)
        ok = WritePrivateProfileString("Keys", ("Child" + std::to_string(i)).c_str(), std::to_string(round).c_str(),
                                       file.c_str()) && ok;
    _exit(ok ? 0 : 1);
  }
  int lost = 0;
  for (int i = 1; i <= kSteps; ++i) {
    EXPECT_TRUE(WritePrivateProfileStringInPlace("State", "Rescue", std::to_string(i % 10).c_str(), file.c_str()));
    lost += GetPrivateProfileInt("State", "Rescue", -1, file.c_str()) != UINT(i % 10);
  }
  int status = 1;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lost, 0);
  char buf[2048];
  DWORD n = GetPrivateProfileString("Keys", nullptr, "", buf, sizeof buf, file.c_str());
  int count = 0;
  for (DWORD i = 0; i < n; ++i) count += buf[i] == '\0';
  EXPECT_EQ(count, kKeys);
  SetBusFolder(std::string());
}

TEST(Ini, ProfileHasLayerDefaults) {
  TempFolder root;
  SetBusFolder(root.disk("bus"));
  SetProfilePath(root.program("conf\\win.ini"));
  EXPECT_EQ(GetProfileInt("windows", "DoubleClickSpeed", 0), 550u);
  EXPECT_EQ(GetProfileInt("windows", "Other", 7), 7u);
  char buf[16];
  EXPECT_EQ(GetProfileString("Windows", "doubleclickspeed", "", buf, sizeof buf), 3u);
  EXPECT_STREQ(buf, "550");
  EXPECT_TRUE(WriteProfileString("windows", "DoubleClickSpeed", "300"));
  EXPECT_EQ(GetProfileInt("windows", "DoubleClickSpeed", 0), 300u);
  EXPECT_EQ(root.read("conf/win.ini"), "[windows]\r\nDoubleClickSpeed=300\r\n");
  SetProfilePath(std::string());
  SetBusFolder(std::string());
}

}  // namespace
