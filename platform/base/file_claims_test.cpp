#include "platform/base/file_claims.h"

#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace casarix;

namespace {

// A process that claims the names, reports its mark on a pipe and waits to be killed, as a
// program that runs (or crashes) holds them.
struct Claimer {
  pid_t pid = -1;
  std::string mark;
  bool claimed = false;

  explicit Claimer(const std::string& lockPath) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t parent = getpid();
    pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(1);
      close(fds[0]);
      ForgetFileClaims();  // the parent's, which a program started anew would not have
      std::string got;
      const std::string line = (ClaimFileNames(lockPath, &got) ? "y" : "n") + got + "\n";
      if (write(fds[1], line.data(), line.size()) != ssize_t(line.size())) _exit(1);
      for (;;) pause();
    }
    close(fds[1]);
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    claimed = !line.empty() && line[0] == 'y';
    if (!line.empty()) mark = line.substr(1);
  }
  void kill() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
  ~Claimer() { kill(); }
};

class FileClaimsTest : public ::testing::Test {
 protected:
  void TearDown() override { ForgetFileClaims(); }
  std::string lock() const { return tf.disk("Data/animData.lock"); }
  TempFolder tf;
};

// The first process to claim the names has them as they are; one that comes while it runs gets
// a set of its own with its process id; when the first is gone (killed, as a crash ends it) the
// names are free again for the next.
TEST_F(FileClaimsTest, TheFirstRunningClaimerHasTheNamesAndLaterOnesSetsOfTheirOwn) {
  tf.mkdir("Data");
  Claimer first(lock());
  ASSERT_TRUE(first.claimed);
  EXPECT_EQ(first.mark, "");

  std::string mark = "unset";
  ASSERT_TRUE(ClaimFileNames(lock(), &mark));
  EXPECT_EQ(mark, "." + std::to_string(getpid()) + ".");
  EXPECT_FALSE(HoldsFirstClaim(lock()));
  EXPECT_TRUE(tf.exists("Data/animData." + std::to_string(getpid()) + ".lock"));
  ASSERT_TRUE(ClaimFileNames(lock(), &mark));  // kept
  EXPECT_EQ(mark, "." + std::to_string(getpid()) + ".");
  ReleaseFileNames(lock());
  EXPECT_FALSE(tf.exists("Data/animData." + std::to_string(getpid()) + ".lock"));

  first.kill();
  ASSERT_TRUE(ClaimFileNames(lock(), &mark));
  EXPECT_EQ(mark, "");
  EXPECT_TRUE(HoldsFirstClaim(lock()));
  Claimer later(lock());
  ASSERT_TRUE(later.claimed);
  EXPECT_EQ(later.mark, "." + std::to_string(later.pid) + ".");

  // Without its folder nothing is claimed.
  EXPECT_FALSE(ClaimFileNames(tf.disk("Missing/animData.lock"), &mark));
  EXPECT_EQ(mark, "");
}

// The set of a process that is gone is cleared by the next to look; the set of one that runs is
// left to it, and so are names that only look alike.
TEST_F(FileClaimsTest, TheSetsOfProcessesThatAreGoneAreCleared) {
  tf.mkdir("Data");
  std::string mark;
  ASSERT_TRUE(ClaimFileNames(lock(), &mark));
  Claimer running(lock()), crashed(lock());
  ASSERT_TRUE(running.claimed && crashed.claimed);
  const std::string crashedMark = crashed.mark;
  crashed.kill();
  for (const char* name : {"animData.1x.lock", "animDataX.99.lock", "other.98.lock"})
    tf.write(std::string("Data/") + name, "");
  std::vector<std::string> cleared;
  ClearAbandonedFileNames(lock(), [&](const std::string& m) { cleared.push_back(m); });
  EXPECT_EQ(cleared, std::vector<std::string>{crashedMark});
  EXPECT_FALSE(tf.exists("Data/animData" + crashedMark + "lock"));
  EXPECT_TRUE(tf.exists("Data/animData" + running.mark + "lock"));
  for (const char* name : {"animData.1x.lock", "animDataX.99.lock", "other.98.lock"})
    EXPECT_TRUE(tf.exists(std::string("Data/") + name)) << name;
}

}  // namespace
