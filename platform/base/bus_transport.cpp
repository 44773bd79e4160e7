#include "platform/base/bus_transport.h"

#include "platform/base/bus.h"
#include "platform/base/errors.h"

#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace casarix {
namespace {

// Datagram: a 32-byte little-endian header, then the message name (no NUL) for registered ids.
//   0 magic "CXBM", 4 version (u16), 6 kind (u16: 0 number, 1 name), 8 number (u32),
//   12 name length (u16), 14 zero (u16), 16 wParam (u64), 24 lParam (i64)
constexpr size_t kHeaderSize = 32;
constexpr size_t kMaxName = 255;
constexpr size_t kMaxDatagram = kHeaderSize + kMaxName;
constexpr uint16_t kVersion = 1;
constexpr uint16_t kKindNumber = 0;
constexpr uint16_t kKindName = 1;

struct Message {
  UINT msg;          // a plain number; 0 when `name` is given
  std::string name;  // a registered message, turned into this process's id by BusPoll
  WPARAM wParam;
  LPARAM lParam;
};

// Unix datagram sockets queue only a handful of datagrams, so a reader thread empties the socket
// into `pending` as messages come and raises `notify`, which is what the window layer waits on.
struct Bus {
  int socket = -1;
  int notify = -1;  // eventfd: readable while messages are pending
  int stop = -1;    // eventfd: tells the reader to end
  std::thread* reader = nullptr;
  pid_t pid = 0;
  std::string folder;
  std::string path;
  std::deque<Message> pending;
  BusReceiver receiver;
};

constexpr size_t kMaxPending = 10000;

std::mutex busLock;
std::mutex sendLock;  // one broadcast at a time, so each sender's order holds
Bus bus;

void put16(unsigned char* p, uint16_t v) {
  p[0] = BYTE(v);
  p[1] = BYTE(v >> 8);
}
void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = BYTE(v >> (8 * i));
}
void put64(unsigned char* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = BYTE(v >> (8 * i));
}
uint16_t get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t get32(const unsigned char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
uint64_t get64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::vector<unsigned char> encode(UINT msg, const std::string& name, WPARAM wParam, LPARAM lParam) {
  std::vector<unsigned char> d(kHeaderSize + name.size());
  memcpy(d.data(), "CXBM", 4);
  put16(&d[4], kVersion);
  put16(&d[6], name.empty() ? kKindNumber : kKindName);
  put32(&d[8], name.empty() ? msg : 0);
  put16(&d[12], uint16_t(name.size()));
  put16(&d[14], 0);
  put64(&d[16], uint64_t(wParam));
  put64(&d[24], uint64_t(lParam));
  memcpy(d.data() + kHeaderSize, name.data(), name.size());
  return d;
}

// False for anything but a well-formed datagram of this version.
bool decode(const unsigned char* d, size_t size, Message* out) {
  if (size < kHeaderSize || size > kMaxDatagram || memcmp(d, "CXBM", 4) != 0) return false;
  if (get16(d + 4) != kVersion || get16(d + 14) != 0) return false;
  uint16_t kind = get16(d + 6);
  uint32_t number = get32(d + 8);
  size_t nameLength = get16(d + 12);
  if (size != kHeaderSize + nameLength) return false;
  out->wParam = WPARAM(get64(d + 16));
  out->lParam = LPARAM(get64(d + 24));
  if (kind == kKindNumber) {
    // Registered ids mean something only together with their names.
    if (nameLength != 0 || number >= kFirstRegisteredMessage) return false;
    out->msg = number;
    return true;
  }
  if (kind != kKindName || number != 0 || nameLength == 0) return false;
  out->name.assign(reinterpret_cast<const char*>(d + kHeaderSize), nameLength);
  out->msg = 0;
  return out->name.find_first_of(std::string("\0\r\n", 3)) == std::string::npos;
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// A process that forked inherits the parent's socket but not its reader thread: it must neither
// read the parent's messages nor remove its socket, so it starts without a bus. Called with
// busLock held.
void dropInherited() {
  if (bus.socket >= 0 && bus.pid != getpid()) {
    closeFd(bus.socket);
    closeFd(bus.notify);
    closeFd(bus.stop);
    bus.reader = nullptr;  // that thread does not exist here
    bus.path.clear();
    bus.pending.clear();
  }
}

void readerLoop(int sock, int notify, int stop) {
  unsigned char buf[kMaxDatagram + 1];
  for (;;) {
    pollfd fds[2] = {{sock, POLLIN, 0}, {stop, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    std::vector<Message> batch;
    for (;;) {
      ssize_t n = recv(sock, buf, sizeof buf, MSG_TRUNC | MSG_DONTWAIT);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      Message m;
      if (decode(buf, size_t(n), &m)) batch.push_back(m);
    }
    if (batch.empty()) continue;
    {
      std::lock_guard lock(busLock);
      for (const Message& m : batch)
        if (bus.pending.size() < kMaxPending) bus.pending.push_back(m);
    }
    uint64_t one = 1;
    if (write(notify, &one, sizeof one) < 0) {
      // The counter is full only when nobody polls; the pending list holds the messages anyway.
    }
  }
}

bool fillAddress(const std::string& path, sockaddr_un* addr) {
  memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  if (path.size() >= sizeof addr->sun_path) return false;
  memcpy(addr->sun_path, path.c_str(), path.size());
  return true;
}

// Removes a socket file that nobody listens on, unless it was replaced meanwhile.
void removeStale(const std::string& path, ino_t inode) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == inode) unlink(path.c_str());
}

// The pid in "proc-<pid>.sock"; 0 for other names.
long socketPid(const char* name) {
  if (strncmp(name, "proc-", 5) != 0) return 0;
  char* end = nullptr;
  long pid = strtol(name + 5, &end, 10);
  return pid > 0 && end != name + 5 && strcmp(end, ".sock") == 0 ? pid : 0;
}

// Removes the sockets in the folder that no process listens on any more: left by programs that
// were killed (a normal end removes its own), they would otherwise stay for good, as nothing but
// a broadcast looks at them. Only the user's own sockets named by a process id are looked at:
// one whose process is gone, or that refuses a connection (its id taken by another process).
void clearStaleSockets(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* e = readdir(dir)) {
    const long pid = socketPid(e->d_name);
    if (!pid || pid == getpid()) continue;
    const std::string path = folder + "/" + e->d_name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != geteuid()) continue;
    bool gone = kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    sockaddr_un addr;
    if (!gone && fillAddress(path, &addr)) {
      const int probe = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
      gone = probe >= 0 && connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno == ECONNREFUSED;
      if (probe >= 0) close(probe);
    }
    if (gone) removeStale(path, st.st_ino);
  }
  closedir(dir);
}

void closeAtExit() { BusClose(); }

void lockForFork() { busLock.lock(); }
void unlockAfterFork() { busLock.unlock(); }

}  // namespace

std::string BusSocketPath(const std::string& folder, long pid) {
  return folder + "/proc-" + std::to_string(pid) + ".sock";
}

bool BusOpen() {
  std::lock_guard lock(busLock);
  dropInherited();
  if (bus.socket >= 0) return true;
  std::string folder = PrivateBusFolder();
  if (folder.empty()) return false;
  std::string path = BusSocketPath(folder, getpid());
  sockaddr_un addr;
  if (!fillAddress(path, &addr)) return false;
  int sock = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  int notify = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  int stop = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  clearStaleSockets(folder);
  unlink(path.c_str());  // left by an earlier process with the same id
  if (sock < 0 || notify < 0 || stop < 0 || bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    closeFd(sock);
    closeFd(notify);
    closeFd(stop);
    return false;
  }
  chmod(path.c_str(), 0600);
  static bool hooks = (atexit(closeAtExit), pthread_atfork(lockForFork, unlockAfterFork, unlockAfterFork), true);
  (void)hooks;
  bus.socket = sock;
  bus.notify = notify;
  bus.stop = stop;
  bus.pid = getpid();
  bus.folder = folder;
  bus.path = path;
  bus.reader = new std::thread(readerLoop, sock, notify, stop);
  return true;
}

void BusClose() {
  std::thread* reader = nullptr;
  {
    std::lock_guard lock(busLock);
    dropInherited();
    if (bus.socket < 0) return;
    uint64_t one = 1;
    if (write(bus.stop, &one, sizeof one) < 0) {
      // An eventfd just made cannot be full.
    }
    reader = bus.reader;
    bus.reader = nullptr;
  }
  if (reader) {
    reader->join();
    delete reader;
  }
  std::lock_guard lock(busLock);
  unlink(bus.path.c_str());
  closeFd(bus.socket);
  closeFd(bus.notify);
  closeFd(bus.stop);
  bus.path.clear();
  bus.pending.clear();
}

std::string BusJoinedFolder() {
  std::lock_guard lock(busLock);
  dropInherited();
  return bus.socket >= 0 ? bus.folder : std::string();
}

int BusFd() {
  std::lock_guard lock(busLock);
  dropInherited();
  return bus.notify;
}

void SetBusReceiver(BusReceiver receiver) {
  std::lock_guard lock(busLock);
  bus.receiver = std::move(receiver);
}

int BusPoll() {
  std::deque<Message> messages;
  BusReceiver receiver;
  {
    std::lock_guard lock(busLock);
    dropInherited();
    if (bus.notify >= 0) {
      uint64_t count = 0;
      if (read(bus.notify, &count, sizeof count) < 0) {
        // Nothing signalled: the list may still hold messages read before.
      }
    }
    messages.swap(bus.pending);
    receiver = bus.receiver;
  }
  if (!receiver) return 0;
  int delivered = 0;
  for (const Message& m : messages) {
    UINT id = m.name.empty() ? m.msg : RegisterWindowMessage(m.name.c_str());
    if (!id) continue;
    receiver(id, m.wParam, m.lParam);
    ++delivered;
  }
  return delivered;
}

BOOL BusBroadcast(UINT msg, WPARAM wParam, LPARAM lParam) {
  std::string name;
  if (msg >= kFirstRegisteredMessage && msg <= kLastRegisteredMessage) {
    name = RegisteredMessageName(msg);
    if (name.empty() || name.size() > kMaxName) return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  }
  std::vector<unsigned char> datagram = encode(msg, name, wParam, lParam);

  std::lock_guard sending(sendLock);
  std::string folder;
  {
    std::lock_guard lock(busLock);
    dropInherited();
    folder = bus.socket >= 0 ? bus.folder : std::string();
  }
  if (folder.empty()) folder = PrivateBusFolder();
  if (folder.empty()) return (SetLastError(ERROR_ACCESS_DENIED), FALSE);
  int sender = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (sender < 0) return (SetLastErrorFromErrno(), FALSE);
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    close(sender);
    return (SetLastErrorFromErrno(), FALSE);
  }
  while (dirent* e = readdir(dir)) {
    long pid = socketPid(e->d_name);
    if (!pid) continue;
    std::string path = folder + "/" + e->d_name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    if (pid != getpid() && kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
      removeStale(path, st.st_ino);
      continue;
    }
    sockaddr_un addr;
    if (!fillAddress(path, &addr)) continue;
    // A full queue gets a moment to drain; a receiver that stays stuck misses the message.
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (sendto(sender, datagram.data(), datagram.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&addr),
                 sizeof addr) >= 0)
        break;
      if (errno == EINTR) continue;
      if (errno == ECONNREFUSED) removeStale(path, st.st_ino);
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOBUFS) break;
      usleep(1000);
    }
  }
  closedir(dir);
  close(sender);
  return TRUE;
}

}  // namespace casarix
