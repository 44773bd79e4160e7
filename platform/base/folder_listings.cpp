#include "platform/base/folder_listings.h"

#include "platform/base/text.h"

#include <dirent.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace casarix {
namespace {

constexpr size_t kMaxListings = 256;
constexpr size_t kMaxWatches = 128;
constexpr uint32_t kWatchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

int64_t RealNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

// How long after a folder's change time a listing must be read for a later change to be sure
// to give another time. Stamps in whole seconds come from file systems that keep seconds or
// even two seconds (FAT). Finer stamps are at most as fine as the fraction's trailing zeros
// say, and never finer than the kernel's coarse clock (one tick, at most 10 ms), which also
// lags the clock read here by up to a tick: twice that step covers both.
int64_t TrustWindow(const timespec& stamp) {
  if (stamp.tv_nsec == 0) return 3000000000;
  int64_t step = 1;
  for (long fraction = stamp.tv_nsec; fraction % 10 == 0 && step < 100000000; fraction /= 10) step *= 10;
  return 2 * std::max<int64_t>(step, 10000000);
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

FolderStamp StampOf(const struct stat& st) {
  FolderStamp stamp;
  stamp.device = uint64_t(st.st_dev);
  stamp.inode = uint64_t(st.st_ino);
  stamp.modifiedNanoseconds = Nanoseconds(st.st_mtim);
  stamp.changedNanoseconds = Nanoseconds(st.st_ctim);
  stamp.taken = true;
  return stamp;
}

std::string Folded(const std::string& cp1252) {
  std::string folded(cp1252);
  for (char& c : folded) c = char(Cp1252Lower(c));
  return folded;
}

// The names of one folder that fold to one lower-case form: the first in byte order, which the
// lookups take unless another is the name as written, and the others, which take its place when
// it goes.
struct Names {
  std::string first;
  std::vector<std::string> others;
};

struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};  // also moves when the modification time is set back by hand
  int64_t listedAt = 0;
  int watch = -1;
  std::unordered_map<std::string, Names> names;  // by folded CP1252 name

  // Adding a name present and removing one absent do nothing, so that a report of a change that
  // the reading already saw leaves the listing as it is.
  void add(const char* diskName) {
    if (!strcmp(diskName, ".") || !strcmp(diskName, "..")) return;
    bool lossless = false;
    std::string program = Utf8ToCp1252(diskName, &lossless);
    if (!lossless) return;  // a name the program cannot write is never matched
    Names& n = names[Folded(program)];
    if (n.first.empty()) {
      n.first = diskName;
    } else if (n.first != diskName && std::find(n.others.begin(), n.others.end(), diskName) == n.others.end()) {
      if (strcmp(diskName, n.first.c_str()) < 0) std::swap(n.first, n.others.emplace_back(diskName));
      else n.others.emplace_back(diskName);
    }
  }
  void remove(const char* diskName) {
    bool lossless = false;
    std::string program = Utf8ToCp1252(diskName, &lossless);
    if (!lossless) return;
    auto found = names.find(Folded(program));
    if (found == names.end()) return;
    Names& n = found->second;
    if (n.first != diskName) {
      n.others.erase(std::remove(n.others.begin(), n.others.end(), diskName), n.others.end());
    } else if (n.others.empty()) {
      names.erase(found);
    } else {
      auto next = std::min_element(n.others.begin(), n.others.end());
      n.first = std::move(*next);
      n.others.erase(next);
    }
  }
  // Whether the folder `st` is still the one listed, unchanged since, and was listed late enough
  // after its last change for a change since to have given it other times.
  bool settled(const struct stat& st) const {
    return st.st_dev == device && st.st_ino == inode && SameTime(st.st_mtim, modified) &&
           SameTime(st.st_ctim, changed) && listedAt - Nanoseconds(changed) >= TrustWindow(changed);
  }
  // Whether the listing still says what the folder `st` holds.
  bool trusted(const struct stat& st) const {
    if (watch >= 0) return st.st_dev == device && st.st_ino == inode;  // else another folder at this path
    return settled(st);
  }
};

struct State {
  std::mutex mutex;
  std::unordered_map<std::string, Listing> listings;  // by disk folder
  std::unordered_map<int, std::string> folderOfWatch;
  int inotify = -1;
  bool inotifyTried = false;
  bool watching = true;
  int64_t (*clock)() = nullptr;
  uint64_t read = 0;

  int64_t now() const { return clock ? clock() : RealNow(); }

  void unwatch(Listing& listing) {
    if (listing.watch < 0) return;
    inotify_rm_watch(inotify, listing.watch);
    folderOfWatch.erase(listing.watch);
    listing.watch = -1;
  }
  void drop(std::unordered_map<std::string, Listing>::iterator it) {
    unwatch(it->second);
    listings.erase(it);
  }
  void dropAll() {
    for (auto& [folder, listing] : listings) unwatch(listing);
    listings.clear();
  }
  void dropWatched() {
    for (auto it = listings.begin(); it != listings.end();)
      if (it->second.watch >= 0) {
        unwatch(it->second);
        it = listings.erase(it);
      } else {
        ++it;
      }
  }

  // Opens the instance the watches report through, once; whether there is one.
  bool openReports();
  // A watch of `folder` when one can be had, else -1.
  int watch(const std::string& folder);
  // Takes in what the watched folders reported.
  void takeReports();
  void apply(const inotify_event& report);
  // Reads `folder` (whose status is `st`) and keeps its listing; end() when it cannot be read.
  std::unordered_map<std::string, Listing>::iterator list(const std::string& folder, const struct stat& st);
};

State& Listings() {
  static State* state = new State;  // never destroyed: paths are resolved until the very end
  return *state;
}

// A forked child shares the parent's inotify instance: reading it would take the parent's
// reports, and removing a watch would remove the parent's. The child forgets both and starts
// anew when it needs a watch.
void LockForFork() { Listings().mutex.lock(); }
void UnlockInParent() { Listings().mutex.unlock(); }
void ForgetInChild() {
  State& s = Listings();
  if (s.inotify >= 0) close(s.inotify);
  s.inotify = -1;
  s.inotifyTried = false;
  for (auto it = s.listings.begin(); it != s.listings.end();)
    it = it->second.watch >= 0 ? s.listings.erase(it) : std::next(it);
  s.folderOfWatch.clear();
  s.mutex.unlock();
}

// File systems that report every change of a folder to its watchers: the local ones, where no
// other machine can change the folder.
bool ReportsEveryChange(const std::string& folder) {
  struct statfs fs;
  if (statfs(folder.c_str(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // XFS
    case 0x9123683E:  // Btrfs
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0xF2F52010:  // F2FS
    case 0x2FC12FC1:  // ZFS
    case 0xCA451A4E:  // bcachefs
    case 0x794C7630:  // overlayfs
    case 0x4D44:      // FAT
    case 0x2011BAB0:  // exFAT
    case 0x7366746E:  // NTFS (ntfs3)
      return true;
    default: return false;
  }
}

bool State::openReports() {
  if (!inotifyTried) {
    inotifyTried = true;
    static bool hooks = (pthread_atfork(LockForFork, UnlockInParent, ForgetInChild), true);
    (void)hooks;
    inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  }
  return inotify >= 0;
}

int State::watch(const std::string& folder) {
  if (!watching || folderOfWatch.size() >= kMaxWatches) return -1;
  if (!openReports() || !ReportsEveryChange(folder)) return -1;
  int wd = inotify_add_watch(inotify, folder.c_str(), kWatchedChanges);
  if (wd < 0) return -1;
  auto [it, fresh] = folderOfWatch.emplace(wd, folder);
  return fresh ? wd : -1;  // the folder is watched under another path already (a link)
}

void State::takeReports() {
  if (inotify < 0) return;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    ssize_t got = ::read(inotify, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;  // EAGAIN: nothing more
    for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
      const auto* report = reinterpret_cast<const inotify_event*>(buffer + at);
      apply(*report);
      at += ssize_t(sizeof(inotify_event) + report->len);
    }
  }
}

void State::apply(const inotify_event& report) {
  if (report.mask & IN_Q_OVERFLOW) {
    dropWatched();  // reports were lost: what the watched folders hold is not known
    return;
  }
  auto watched = folderOfWatch.find(report.wd);
  if (watched == folderOfWatch.end()) return;  // a watch given up already
  auto it = listings.find(watched->second);
  if (report.mask & IN_IGNORED) {  // the watch is gone (the folder was removed)
    folderOfWatch.erase(watched);
    if (it != listings.end() && it->second.watch == report.wd) {
      it->second.watch = -1;
      listings.erase(it);
    }
    return;
  }
  if (it == listings.end() || it->second.watch != report.wd) return;
  if (report.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
    drop(it);  // the path names another folder now, or none
  } else if (report.len > 0 && (report.mask & (IN_CREATE | IN_MOVED_TO))) {
    it->second.add(report.name);
  } else if (report.len > 0 && (report.mask & (IN_DELETE | IN_MOVED_FROM))) {
    it->second.remove(report.name);
  }
}

std::unordered_map<std::string, Listing>::iterator State::list(const std::string& folder, const struct stat& st) {
  // The clock is read before the folder, so that the listing is at least as new as its time.
  const int64_t at = now();
  // A folder changed just now would be read again on every lookup until its stamps' tick has
  // passed: it is watched instead, before it is read, so that nothing changed after the reading
  // goes unreported.
  const int watch = at - Nanoseconds(st.st_ctim) < TrustWindow(st.st_ctim) ? this->watch(folder) : -1;
  DIR* d = opendir(folder.c_str());
  if (!d) {
    if (watch >= 0) {
      inotify_rm_watch(inotify, watch);
      folderOfWatch.erase(watch);
    }
    return listings.end();
  }
  Listing listing;
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  listing.modified = st.st_mtim;
  listing.changed = st.st_ctim;
  listing.listedAt = at;
  listing.watch = watch;
  while (dirent* e = readdir(d)) listing.add(e->d_name);
  closedir(d);
  ++read;
  if (listings.size() >= kMaxListings) dropAll();
  return listings.insert_or_assign(folder, std::move(listing)).first;
}

}  // namespace

FolderLookup::FolderLookup() {
  State& s = Listings();
  s.mutex.lock();
  s.takeReports();
}

FolderLookup::~FolderLookup() { Listings().mutex.unlock(); }

std::string FolderLookup::entry(const std::string& folder, const std::string& name, FolderStamp* settled) {
  if (settled) *settled = FolderStamp{};
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::string();
  State& s = Listings();
  auto it = s.listings.find(folder);
  if (it != s.listings.end() && !it->second.trusted(st)) {
    s.drop(it);
    it = s.listings.end();
  }
  if (it == s.listings.end()) it = s.list(folder, st);
  if (it == s.listings.end()) return std::string();
  // The listing is what the folder holds now (read since its last change, or kept true by its
  // watch's reports); its times tell a later change once their tick has passed.
  if (settled && s.now() - Nanoseconds(st.st_ctim) >= TrustWindow(st.st_ctim)) *settled = StampOf(st);
  auto hit = it->second.names.find(Folded(name));
  if (hit == it->second.names.end()) return std::string();
  // A name that is there as written is that entry, whatever other names differ from it only in
  // case: "house.qro" beside "HOUSE.QRO" is never the other file.
  const Names& names = hit->second;
  if (!names.others.empty()) {
    const std::string asWritten = Cp1252ToUtf8(name);
    if (std::find(names.others.begin(), names.others.end(), asWritten) != names.others.end()) return asWritten;
  }
  return names.first;
}

bool FolderStillAs(const std::string& folder, const FolderStamp& stamp) {
  struct stat st;
  return stamp.taken && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && StampOf(st) == stamp;
}

void NoteFolderChanging(const std::string& diskPath) {
  size_t slash = diskPath.find_last_of('/');
  if (slash == std::string::npos) return;  // resolved paths are absolute
  const std::string folder = slash == 0 ? "/" : diskPath.substr(0, slash);
  State& s = Listings();
  std::lock_guard lock(s.mutex);
  s.takeReports();
  auto it = s.listings.find(folder);
  if (it == s.listings.end() || it->second.watch >= 0) return;
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !it->second.trusted(st)) return s.drop(it);
  it->second.watch = s.watch(folder);
  // What changed between the last look and the watch is not reported: the folder must still be
  // as it was listed once the watch is in place.
  if (it->second.watch >= 0 && (stat(folder.c_str(), &st) != 0 || !it->second.settled(st))) s.drop(it);
}

FolderListingCounts GetFolderListingCounts() {
  State& s = Listings();
  std::lock_guard lock(s.mutex);
  s.takeReports();
  FolderListingCounts counts;
  counts.read = s.read;
  counts.kept = s.listings.size();
  counts.watched = s.folderOfWatch.size();
  return counts;
}

void ForgetFolderListings() {
  State& s = Listings();
  std::lock_guard lock(s.mutex);
  s.takeReports();
  s.dropAll();
}

void SetFolderListingClock(int64_t (*nowNs)()) {
  State& s = Listings();
  std::lock_guard lock(s.mutex);
  s.clock = nowNs;
}

void SetFolderWatching(bool allowed) {
  State& s = Listings();
  std::lock_guard lock(s.mutex);
  s.takeReports();
  s.watching = allowed;
  if (!allowed) s.dropWatched();
}

bool FolderWatchingAvailable() {
  State& s = Listings();
  std::lock_guard lock(s.mutex);
  return s.openReports();
}

}  // namespace casarix
