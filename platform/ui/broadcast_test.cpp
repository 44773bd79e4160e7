#include "platform/base/bus.h"
#include "platform/base/bus_transport.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/ui/testing/ui_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

using namespace casarix;
using namespace casarix::testing;

namespace {

constexpr const char* kPeerVariable = "CASARIX_TEST_BUS_PEER";
constexpr const char* kReadyVariable = "CASARIX_TEST_BUS_PEER_READY";  // a pipe's write end
constexpr const char* kPing = "Test Bus Ping";
constexpr const char* kDone = "Test Bus Done";
constexpr WPARAM kFamilyCommand = 5448;

// What a window saw of the broadcast messages, one line each: "ping w l" or "command w l".
std::string& PeerLog() {
  static std::string log;
  return log;
}

LRESULT PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::ostringstream line;
  if (message == RegisterWindowMessage(kPing)) line << "ping " << wParam << " " << lParam << "\n";
  if (message == WM_COMMAND && wParam == kFamilyCommand) line << "command " << wParam << " " << lParam << "\n";
  PeerLog() += line.str();
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The other process of the broadcast tests: this test program started with kPeerVariable naming
// a file runs only this test, which keeps one hidden frame that logs what reaches it until the
// done message, then writes the log there. It tells the test it is ready by writing a byte to
// the pipe kReadyVariable names, and ends with the test program that started it.
TEST(BroadcastPeer, LogsWhatReachesItsFrame) {
  const char* out = getenv(kPeerVariable);
  const char* ready = getenv(kReadyVariable);
  if (!out || !*out || !ready) GTEST_SKIP() << "runs only as the peer of the broadcast tests";
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() == 1) return;
  PlatformInit();
  WNDCLASS wc{};
  wc.lpfnWndProc = PeerProc;
  wc.lpszClassName = "BusPeer";
  RegisterClass(&wc);
  HWND frame = CreateWindow("BusPeer", "peer", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  UINT done = RegisterWindowMessage(kDone);
  const int readyFd = atoi(ready);
  EXPECT_EQ(write(readyFd, "r", 1), 1);
  close(readyFd);
  MSG m;
  bool finished = false;
  while (!finished && GetMessage(&m, nullptr, 0, 0) > 0) {
    DispatchMessage(&m);
    finished = m.hwnd == frame && m.message == done;
  }
  std::string partial = std::string(out) + ".part";
  std::ofstream(partial) << PeerLog();
  rename(partial.c_str(), out);
  EXPECT_TRUE(finished);
}

// Whether a thread of this process is asleep (waiting), from its state in /proc.
bool Sleeping(pid_t thread) {
  std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

class BroadcastTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BusClose();  // the bus is joined again in the test's own folder
    SetBusFolder(tf.disk("bus"));
    PeerLog().clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = PeerProc;
    wc.lpszClassName = "BusPeer";
    UnregisterClass("BusPeer", nullptr);
    RegisterClass(&wc);
  }
  void TearDown() override {
    for (pid_t pid : peers) {
      int status = 0;
      waitpid(pid, &status, 0);
    }
    BusClose();
    SetBusFolder(std::string());
    UiTest::TearDown();
  }
  // Starts the peer and returns once it is ready (it writes a byte to the pipe it inherits).
  pid_t StartPeer(const std::string& out) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e)
      if (strncmp(*e, "CASARIX_BUS_DIR=", 16) != 0 && strncmp(*e, "CASARIX_TEST_BUS_PEER", 21) != 0)
        vars.emplace_back(*e);
    vars.push_back("CASARIX_BUS_DIR=" + BusFolder());
    vars.push_back(std::string(kPeerVariable) + "=" + out);
    vars.push_back(std::string(kReadyVariable) + "=" + std::to_string(ready[1]));
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=BroadcastPeer.*";
    char* argv[] = {self, filter, nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, self, &quiet, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&quiet);
    close(ready[1]);
    char byte = 0;
    while (read(ready[0], &byte, 1) < 0 && errno == EINTR) {
    }
    close(ready[0]);
    EXPECT_EQ(byte, 'r') << "the peer did not start";
    peers.push_back(pid);
    return pid;
  }
  // Waits for the peer to end.
  void AwaitPeers() {
    for (pid_t pid : peers) {
      int status = 0;
      waitpid(pid, &status, 0);
    }
    peers.clear();
  }
  TempFolder tf;
  std::vector<pid_t> peers;
};

TEST_F(BroadcastTest, ReachesEveryTopLevelWindowOfEveryProcessOnce) {
  std::string peerOut = tf.disk("peer.log");
  StartPeer(peerOut);

  HWND hidden = CreateWindow("BusPeer", "hidden", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND shown = CreateWindow("BusPeer", "shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                            nullptr, nullptr);
  ASSERT_TRUE(hidden && shown);
  UINT ping = RegisterWindowMessage(kPing);
  UINT done = RegisterWindowMessage(kDone);
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, ping, 7, -42));
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, WM_COMMAND, kFamilyCommand, 123456));
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, done, 0, 0));

  // The sender's windows get each message once, in the order sent.
  int doneSeen = 0;
  MSG m;
  while (doneSeen < 2 && GetMessage(&m, nullptr, 0, 0) > 0) {
    DispatchMessage(&m);
    doneSeen += m.message == done;
  }
  EXPECT_EQ(doneSeen, 2);
  Pump();
  EXPECT_EQ(PeerLog(),
            "ping 7 -42\nping 7 -42\ncommand 5448 123456\ncommand 5448 123456\n");

  AwaitPeers();
  ASSERT_TRUE(tf.exists("peer.log"));
  EXPECT_EQ(tf.read("peer.log"), "ping 7 -42\ncommand 5448 123456\n");
}

TEST_F(BroadcastTest, AWaitingGetMessageWakesForABroadcast) {
  HWND frame = CreateWindow("BusPeer", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(frame);
  // Another process (here a thread writing to the bus like one) broadcasts once this one is
  // asleep in its wait (the thread's state in /proc, not a delay).
  const pid_t waiter = pid_t(syscall(SYS_gettid));
  std::thread other([waiter] {
    while (!Sleeping(waiter)) sched_yield();
    BusBroadcast(WM_COMMAND, kFamilyCommand, 9);
  });
  MSG m{};
  ASSERT_GT(GetMessage(&m, nullptr, 0, 0), 0);
  other.join();
  EXPECT_EQ(m.hwnd, frame);
  EXPECT_EQ(m.message, UINT(WM_COMMAND));
  EXPECT_EQ(m.lParam, 9);
}

// A process that joined the bus before its bus folder was chosen (a window made before the
// platform's start set the tests' own folder) moves to the folder it has now when its next
// window is made: a program it starts there reaches it. It stayed in the old folder, where none
// of its programs looked, and their broadcasts were lost.
TEST_F(BroadcastTest, AProcessWhoseBusFolderChangedJoinsItsNewFolder) {
  HWND first = CreateWindow("BusPeer", "first", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(first);
  ASSERT_EQ(BusJoinedFolder(), tf.disk("bus"));
  tf.mkdir("moved");
  std::filesystem::permissions(tf.disk("moved"), std::filesystem::perms::owner_all);
  SetBusFolder(tf.disk("moved"));
  HWND second = CreateWindow("BusPeer", "second", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(second);
  ASSERT_EQ(BusJoinedFolder(), tf.disk("moved"));
  EXPECT_TRUE(std::filesystem::exists(BusSocketPath(tf.disk("moved"), getpid())));
  EXPECT_FALSE(std::filesystem::exists(BusSocketPath(tf.disk("bus"), getpid())));
  // A broadcast in the new folder reaches both windows (a lost one shows as the test's time-out).
  ASSERT_TRUE(BusBroadcast(WM_COMMAND, kFamilyCommand, 11));
  int seen = 0;
  MSG m;
  while (seen < 2 && GetMessage(&m, nullptr, 0, 0) > 0) {
    DispatchMessage(&m);
    seen += m.message == WM_COMMAND && m.lParam == 11;
  }
  EXPECT_EQ(PeerLog(), "command 5448 11\ncommand 5448 11\n");
}

}  // namespace
