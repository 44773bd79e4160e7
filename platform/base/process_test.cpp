#include "platform/base/process.h"

#include "platform/base/errors.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

using namespace casarix;

namespace {

constexpr const char* kEchoVariable = "CASARIX_TEST_ECHO_ARGS";

// When this test program is started with kEchoVariable naming a file, it writes its arguments
// (argv[1..], each followed by a NUL) there and ends before any test runs.
const bool echoedArguments = [] {
  const char* out = getenv(kEchoVariable);
  if (!out || !*out) return false;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t first = all.find('\0');
  std::string args = first == std::string::npos ? std::string() : all.substr(first + 1);
  std::string partial = std::string(out) + ".part";
  std::ofstream(partial, std::ios::binary) << args;
  rename(partial.c_str(), out);
  _exit(0);
}();

void makeExecutable(const TempFolder& folder, const std::string& relative, bool executable = true) {
  folder.write(relative, "#!/bin/false\n");
  chmod(folder.disk(relative).c_str(), executable ? 0755 : 0644);
}

class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    makeExecutable(tf, "My Programs/scalekit");
    makeExecutable(tf, "My Programs/Reelrun");
    makeExecutable(tf, "My Programs/Platewise");
    makeExecutable(tf, "My Programs/Other.exe");
    makeExecutable(tf, "My Programs/data.exe", false);
    makeExecutable(tf, "My Programs/notes", false);
    makeExecutable(tf, "My Tools/run tool");
  }
  TempFolder tf;
};

TEST_F(ProgramFolder, CommandLinesSplitIntoProgramAndOneArgument) {
  const std::string f = tf.program();
  struct Case {
    std::string line;
    std::string program;  // relative to the folder
    std::vector<std::string> args;
  } cases[] = {
      {f + "\\My Programs\\Scalekit.EXE " + f + "\\Casarix.TMP", "My Programs/scalekit", {f + "\\Casarix.TMP"}},
      {f + "\\MY PROGRAMS\\reelrun.exe /R \"C:\\a b\\v.avi\"", "My Programs/Reelrun", {"/R \"C:\\a b\\v.avi\""}},
      {f + "\\My Programs\\Other.exe x", "My Programs/Other.exe", {"x"}},
      {f + "\\My Programs\\Platewise.EXE ", "My Programs/Platewise", {}},
      {f + "\\My Tools\\run tool  two  blanks ", "My Tools/run tool", {" two  blanks "}},
      {"\"" + f + "\\My Programs\\scalekit.exe\" \"quoted\"", "My Programs/scalekit", {"\"quoted\""}},
      {f + "\\My Programs\\Scalekit.EXE in*out*2*0 \xFC", "My Programs/scalekit", {"in*out*2*0 \xC3\xBC"}},
  };
  for (const Case& c : cases) {
    SpawnRecorder recorder;
    EXPECT_GT(WinExec(c.line.c_str(), 1), 31u) << c.line;
    auto requests = recorder.requests();
    ASSERT_EQ(requests.size(), 1u) << c.line;
    EXPECT_EQ(requests[0].program, tf.disk(c.program)) << c.line;
    EXPECT_EQ(requests[0].args, c.args) << c.line;
    EXPECT_TRUE(requests[0].folder.empty());
  }
}

TEST_F(ProgramFolder, ProgramsThatCannotStartReportWhy) {
  const std::string f = tf.program();
  struct Case {
    std::string line;
    UINT result;
  } cases[] = {
      {f + "\\My Programs\\Missing.exe arg", ERROR_FILE_NOT_FOUND},
      {f + "\\My Programs\\nothing here at all", ERROR_FILE_NOT_FOUND},
      {f + "\\No Folder\\Scalekit.exe arg", ERROR_PATH_NOT_FOUND},
      {f + "\\My Programs\\data.exe", ERROR_ACCESS_DENIED},
      {f + "\\My Programs\\Notes.EXE x", ERROR_ACCESS_DENIED},
      {"", ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SpawnRecorder recorder;
    EXPECT_EQ(WinExec(c.line.c_str(), 1), c.result) << c.line;
    EXPECT_EQ(GetLastError(), c.result) << c.line;
    EXPECT_TRUE(recorder.requests().empty()) << c.line;
  }
}

TEST(WinExecSpawn, QuotedTailReachesTheProgramByteForByte) {
  TempFolder tf;
  tf.mkdir("Casa Rix Apps");
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::filesystem::create_symlink(self, tf.disk("Casa Rix Apps/echoer"));
  const std::string tail = "\"C:\\Some Folder\\file name.QXF\"  M 1200 C \xE9";
  const std::string line = tf.program() + "\\Casa Rix Apps\\Echoer.EXE " + tail;
  const std::string out = tf.disk("args.out");
  // The program inherits the write end of a pipe: reading it ends when the program has ended
  // (and written its file), with no time limit to race.
  int ended[2];
  ASSERT_EQ(pipe(ended), 0);
  setenv(kEchoVariable, out.c_str(), 1);
  UINT result = WinExec(line.c_str(), 1);
  unsetenv(kEchoVariable);
  close(ended[1]);
  char byte;
  if (result > 31u)
    while (read(ended[0], &byte, 1) < 0 && errno == EINTR) {
    }
  close(ended[0]);
  ASSERT_GT(result, 31u);
  std::string received = tf.read("args.out");
  ASSERT_FALSE(received.empty()) << "the program did not run";
  ASSERT_EQ(received.back(), '\0');
  received.pop_back();
  ASSERT_EQ(received.find('\0'), std::string::npos) << "more than one argument";
  // The receiving side rebuilds exactly the tail.
  const char* argv[] = {"echoer", received.c_str()};
  EXPECT_EQ(CommandLineFromArgs(2, argv), tail);
}

TEST(CommandLine, RebuiltFromArguments) {
  struct Case {
    std::vector<const char*> argv;
    std::string line;
  } cases[] = {
      {{"prog"}, ""},
      {{"prog", "\"C:\\a b\\x.qro\""}, "\"C:\\a b\\x.qro\""},
      {{"prog", "\\x\\Shapewright.TMPM", "1200", "C"}, "\\x\\Shapewright.TMPM 1200 C"},
      {{"prog", "Entw\xC3\xBCrfe"}, "Entw\xFCrfe"},
      {{"prog", "raw \xFC byte"}, "raw \xFC byte"},  // not UTF-8: kept
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLineFromArgs(int(c.argv.size()), c.argv.data()), c.line);
  const char* argv[] = {"prog", "\"a b\""};
  SetCommandLineArgs(2, argv);
  std::string whole = GetCommandLine();
  EXPECT_EQ(whole.front(), '"');
  EXPECT_EQ(whole.substr(whole.size() - 7), "\" \"a b\"");
}

}  // namespace
