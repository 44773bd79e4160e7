#include "platform/base/bus_transport.h"

#include "platform/base/bus.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

using namespace casarix;

namespace {

struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received&) const = default;
};

class BusTest : public ::testing::Test {
 protected:
  void SetUp() override { SetBusFolder(tf.disk("bus")); }
  void TearDown() override {
    SetBusReceiver(nullptr);
    BusClose();
    SetBusFolder(std::string());
  }
  void collect() {
    SetBusReceiver([this](UINT m, WPARAM w, LPARAM l) { got.push_back({m, w, l}); });
  }
  // Pumps the bus until `count` messages came in: each wait ends when the bus has data, not
  // after a time (a lost message shows as the test's time-out).
  void waitFor(size_t count) {
    BusPoll();
    while (got.size() < count) {
      pollfd p{BusFd(), POLLIN, 0};
      poll(&p, 1, -1);
      BusPoll();
    }
  }
  TempFolder tf;
  std::vector<Received> got;
};

// A receiving process: opens the bus, optionally takes its ids from a registry of its own in which
// other names came first, reports "ready", then reports what it received and its own id for the
// name.
pid_t startReceiver(int reportFd, const std::string& ownRegistry, size_t expected) {
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid != 0) return pid;
  // The receiver waits for its messages without a time limit; it ends with the test program.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);
  std::vector<Received> got;
  bool open = BusOpen();
  if (!ownRegistry.empty()) {
    SetBusFolder(ownRegistry);
    RegisterWindowMessage("FIRST OTHER NAME");
    RegisterWindowMessage("SECOND OTHER NAME");
  }
  UINT ownId = RegisterWindowMessage("hub ping");
  SetBusReceiver([&](UINT m, WPARAM w, LPARAM l) { got.push_back({m, w, l}); });
  char ready = open ? 'y' : 'n';
  if (write(reportFd, &ready, 1) != 1) _exit(1);
  BusPoll();
  while (got.size() < expected) {
    pollfd p{BusFd(), POLLIN, 0};
    poll(&p, 1, -1);
    BusPoll();
  }
  uint32_t count = uint32_t(got.size());
  bool ok = write(reportFd, &ownId, sizeof ownId) == sizeof ownId && write(reportFd, &count, sizeof count) == sizeof count;
  for (const Received& r : got) ok = ok && write(reportFd, &r, sizeof r) == sizeof r;
  BusClose();
  _exit(ok ? 0 : 1);
}

bool readAll(int fd, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

// Makes a socket file in the folder that no process listens on.
void leaveDeadSocket(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  close(fd);
}

TEST_F(BusTest, BroadcastReachesOtherProcessesAndTheSenderUnderTheirOwnIds) {
  UINT ping = RegisterWindowMessage("HUB PING");
  // The receivers are forked before this process opens its bus: a fork while the bus's reader
  // thread runs could leave the child with a lock held by a thread it does not have.
  const std::vector<std::string> registries = {"", tf.disk("own registry")};
  std::vector<pid_t> children;
  std::vector<int> reports;
  for (const std::string& registry : registries) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    children.push_back(startReceiver(fds[1], registry, 3));
    close(fds[1]);
    reports.push_back(fds[0]);
    char ready = 0;
    ASSERT_TRUE(readAll(fds[0], &ready, 1));
    EXPECT_EQ(ready, 'y');
  }
  ASSERT_TRUE(BusOpen());
  collect();
  // Sockets of processes that are gone are cleared away: one of a process id that has ended, one
  // of a live process (this one's parent) that nobody listens on.
  pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string deadPaths[] = {BusSocketPath(BusFolder(), ended), BusSocketPath(BusFolder(), getppid())};
  for (const std::string& path : deadPaths) leaveDeadSocket(path);

  const std::vector<Received> sent = {
      {ping, 7, -5}, {0x0111, 5448, LPARAM(123456789012LL)}, {ping, WPARAM(~0ull), LPARAM(INT64_MIN)}};
  for (const Received& r : sent) EXPECT_TRUE(BusBroadcast(r.msg, r.wParam, r.lParam));
  waitFor(sent.size());
  EXPECT_EQ(got, sent);
  for (const std::string& path : deadPaths) EXPECT_FALSE(tf.exists(path.substr(tf.disk().size() + 1))) << path;

  std::vector<UINT> childIds;
  for (size_t i = 0; i < children.size(); ++i) {
    UINT ownId = 0;
    uint32_t count = 0;
    ASSERT_TRUE(readAll(reports[i], &ownId, sizeof ownId));
    ASSERT_TRUE(readAll(reports[i], &count, sizeof count));
    std::vector<Received> theirs(count);
    if (count) {
      ASSERT_TRUE(readAll(reports[i], theirs.data(), count * sizeof(Received)));
    }
    close(reports[i]);
    int status = -1;
    waitpid(children[i], &status, 0);
    EXPECT_EQ(status, 0);
    std::vector<Received> expected = sent;
    for (Received& r : expected)
      if (r.msg == ping) r.msg = ownId;
    EXPECT_EQ(theirs, expected) << "receiver " << i;
    childIds.push_back(ownId);
  }
  EXPECT_EQ(childIds[0], ping);
  EXPECT_NE(childIds[1], ping);  // the name found its own id there
  EXPECT_FALSE(BusBroadcast(0xC123, 0, 0));  // a registered id without a name
}

TEST_F(BusTest, MalformedDatagramsAreDropped) {
  ASSERT_TRUE(BusOpen());
  collect();
  UINT named = RegisterWindowMessage("SCALER DONE");
  // A well-formed datagram of a name, then the same with one fault each.
  std::vector<unsigned char> good(32);
  memcpy(good.data(), "CXBM", 4);
  good[4] = 1;  // version
  good[6] = 1;  // kind: name
  const std::string name = "SCALER DONE";
  good[12] = BYTE(name.size());
  good[16] = 9;  // wParam
  good.insert(good.end(), name.begin(), name.end());
  auto with = [&](size_t at, unsigned char value) {
    auto d = good;
    d[at] = value;
    return d;
  };
  std::vector<unsigned char> number(32);  // a plain number in the registered range
  memcpy(number.data(), "CXBM", 4);
  number[4] = 1;
  number[9] = 0xC0;
  std::vector<unsigned char> oversize = good;
  oversize.resize(400, 'x');
  oversize[12] = BYTE(oversize.size() - 32);
  oversize[13] = BYTE((oversize.size() - 32) >> 8);
  const std::vector<std::vector<unsigned char>> bad = {
      {},
      std::vector<unsigned char>(good.begin(), good.begin() + 20),
      with(0, 'X'),
      with(4, 2),
      with(6, 7),
      with(12, BYTE(name.size() + 1)),
      with(14, 1),
      with(32 + 3, 0),
      with(32 + 3, '\n'),
      number,
      oversize,
  };
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  strncpy(addr.sun_path, BusSocketPath(BusFolder(), getpid()).c_str(), sizeof addr.sun_path - 1);
  int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  for (const auto& d : bad)
    EXPECT_EQ(sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr), ssize_t(d.size()));
  EXPECT_EQ(sendto(fd, good.data(), good.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr), ssize_t(good.size()));
  close(fd);
  waitFor(1);
  BusPoll();
  EXPECT_EQ(got, (std::vector<Received>{{named, 9, 0}}));
}

TEST_F(BusTest, FolderMustBeTheUsersAlone) {
  tf.mkdir("real");
  chmod(tf.disk("real").c_str(), 0755);
  symlink(tf.disk("real").c_str(), tf.disk("link").c_str());
  SetBusFolder(tf.disk("link"));
  EXPECT_FALSE(BusOpen());
  SetBusFolder(tf.disk("real"));
  ASSERT_TRUE(BusOpen());
  struct stat st;
  ASSERT_EQ(stat(tf.disk("real").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  BusClose();
  EXPECT_FALSE(tf.exists("real/" + BusSocketPath("", getpid()).substr(1)));
}

// A process that opens the bus, says so on `readyFd` and waits to be killed.
pid_t startBusHolder(int readyFd) {
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);
  char ready = BusOpen() ? 'y' : 'n';
  if (write(readyFd, &ready, 1) != 1) _exit(1);
  for (;;) pause();
}

// Regression: a program that was killed (kill -9) left its socket in the bus folder, and only a
// broadcast ever looked at the sockets there, so that they stayed for good. Opening the bus now
// clears the sockets whose process is gone or that nobody listens on, and keeps the live ones.
TEST_F(BusTest, OpeningTheBusClearsTheSocketsOfKilledPrograms) {
  // Forked before this process opens its bus (see above).
  std::vector<pid_t> holders;
  for (int i = 0; i < 2; ++i) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    holders.push_back(startBusHolder(fds[1]));
    close(fds[1]);
    char ready = 0;
    ASSERT_TRUE(readAll(fds[0], &ready, 1));
    close(fds[0]);
    EXPECT_EQ(ready, 'y');
  }
  const std::string killed = BusSocketPath(BusFolder(), holders[0]);
  const std::string live = BusSocketPath(BusFolder(), holders[1]);
  kill(holders[0], SIGKILL);
  waitpid(holders[0], nullptr, 0);
  ASSERT_TRUE(tf.exists(killed.substr(tf.disk().size() + 1)));
  // A socket under the id of a live process (this one's parent) that nobody listens on.
  const std::string unheard = BusSocketPath(BusFolder(), getppid());
  leaveDeadSocket(unheard);

  ASSERT_TRUE(BusOpen());
  EXPECT_FALSE(tf.exists(killed.substr(tf.disk().size() + 1)));
  EXPECT_FALSE(tf.exists(unheard.substr(tf.disk().size() + 1)));
  EXPECT_TRUE(tf.exists(live.substr(tf.disk().size() + 1)));
  kill(holders[1], SIGKILL);
  waitpid(holders[1], nullptr, 0);
}

}  // namespace
