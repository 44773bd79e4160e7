#include "platform/base/bus.h"
#include "platform/base/bus_transport.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/ui/testing/ui_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

using namespace casarix;
using namespace casarix::testing;

namespace {

constexpr const char* kPeerVariable = "CASARIX_TEST_BUS_PEER";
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
// done message, then writes the log there. It gives up after ten seconds.
TEST(BroadcastPeer, LogsWhatReachesItsFrame) {
  const char* out = getenv(kPeerVariable);
  if (!out || !*out) GTEST_SKIP() << "runs only as the peer of the broadcast tests";
  PlatformInit();
  WNDCLASS wc{};
  wc.lpfnWndProc = PeerProc;
  wc.lpszClassName = "BusPeer";
  RegisterClass(&wc);
  HWND frame = CreateWindow("BusPeer", "peer", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  UINT done = RegisterWindowMessage(kDone);
  std::ofstream(std::string(out) + ".ready") << "ready";
  SetTimer(nullptr, 1, 10000, nullptr);
  MSG m;
  bool finished = false;
  while (!finished && GetMessage(&m, nullptr, 0, 0) > 0) {
    if (m.message == WM_TIMER && !m.hwnd) break;
    DispatchMessage(&m);
    finished = m.hwnd == frame && m.message == done;
  }
  std::string partial = std::string(out) + ".part";
  std::ofstream(partial) << PeerLog();
  rename(partial.c_str(), out);
  EXPECT_TRUE(finished);
}

bool WaitFor(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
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
  pid_t StartPeer(const std::string& out) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e)
      if (strncmp(*e, "CASARIX_BUS_DIR=", 16) != 0 && strncmp(*e, kPeerVariable, strlen(kPeerVariable)) != 0)
        vars.emplace_back(*e);
    vars.push_back("CASARIX_BUS_DIR=" + BusFolder());
    vars.push_back(std::string(kPeerVariable) + "=" + out);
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
    peers.push_back(pid);
    return pid;
  }
  TempFolder tf;
  std::vector<pid_t> peers;
};

TEST_F(BroadcastTest, ReachesEveryTopLevelWindowOfEveryProcessOnce) {
  std::string peerOut = tf.disk("peer.log");
  StartPeer(peerOut);
  ASSERT_TRUE(WaitFor([&] { return tf.exists("peer.log.ready"); }));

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
  ASSERT_TRUE(WaitFor([&] {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessage(&m);
      doneSeen += m.message == done;
    }
    return doneSeen == 2;
  }));
  Pump();
  EXPECT_EQ(PeerLog(),
            "ping 7 -42\nping 7 -42\ncommand 5448 123456\ncommand 5448 123456\n");

  ASSERT_TRUE(WaitFor([&] { return tf.exists("peer.log"); }));
  EXPECT_EQ(tf.read("peer.log"), "ping 7 -42\ncommand 5448 123456\n");
}

TEST_F(BroadcastTest, AWaitingGetMessageWakesForABroadcast) {
  HWND frame = CreateWindow("BusPeer", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(frame);
  // Another process (here a thread writing to the bus like one) broadcasts while this one waits.
  std::thread other([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    BusBroadcast(WM_COMMAND, kFamilyCommand, 9);
  });
  MSG m{};
  ASSERT_GT(GetMessage(&m, nullptr, 0, 0), 0);
  other.join();
  EXPECT_EQ(m.hwnd, frame);
  EXPECT_EQ(m.message, UINT(WM_COMMAND));
  EXPECT_EQ(m.lParam, 9);
}

}  // namespace
