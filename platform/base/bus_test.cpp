#include "platform/base/bus.h"

#include "platform/base/testing/temp_folder.h"
#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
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

}  // namespace
