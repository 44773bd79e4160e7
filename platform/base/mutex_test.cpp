#include "platform/base/mutex.h"

#include "platform/base/bus.h"
#include "platform/base/errors.h"
#include "platform/base/handles.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace casarix;

namespace {

// Ends a forked child however the test leaves.
struct ChildGuard {
  pid_t pid;
  ~ChildGuard() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

class MutexTest : public ::testing::Test {
 protected:
  void SetUp() override { SetBusFolder(tf.disk("bus")); }
  void TearDown() override { SetBusFolder(std::string()); }
  TempFolder tf;
};

TEST_F(MutexTest, SecondProcessSeesTheHolderUntilItDies) {
  const char* name = "Casarix Instance 4711";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    HANDLE h = CreateMutex(nullptr, TRUE, name);
    char ok = h && GetLastError() == 0 ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    for (;;) pause();  // holds the mutex until killed, as a crash would end it
  }
  ChildGuard guard{holder};
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  EXPECT_EQ(ok, 'y');

  SetLastError(0);
  HANDLE second = CreateMutex(nullptr, TRUE, name);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(ReleaseMutex(second));  // asked for ownership, but the mutex was not new
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  HANDLE opened = OpenMutex(MUTEX_ALL_ACCESS, FALSE, name);
  EXPECT_NE(opened, nullptr);
  EXPECT_TRUE(CloseHandle(opened));
  EXPECT_TRUE(CloseHandle(second));

  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  guard.pid = 0;

  EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, name), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  SetLastError(ERROR_ALREADY_EXISTS);
  HANDLE first = CreateMutex(nullptr, TRUE, name);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // Within the process a second create finds the same mutex.
  HANDLE again = CreateMutex(nullptr, FALSE, name);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(ReleaseMutex(again));
  EXPECT_FALSE(ReleaseMutex(first));
  EXPECT_TRUE(CloseHandle(again));
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_FALSE(ReleaseMutex(first));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(MutexTest, NamesWithAnyBytesStayApart) {
  HANDLE a = CreateMutex(nullptr, TRUE, "a/b");
  HANDLE b = CreateMutex(nullptr, TRUE, "a%2Fb");
  HANDLE c = CreateMutex(nullptr, TRUE, "A/B");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  for (HANDLE h : {a, b, c}) {
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(CloseHandle(h));
  }
  EXPECT_EQ(CreateMutex(nullptr, TRUE, std::string(300, 'x').c_str()), nullptr);
}

}  // namespace
