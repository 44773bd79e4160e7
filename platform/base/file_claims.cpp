#include "platform/base/file_claims.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace casarix {
namespace {

struct Claim {
  int fd = -1;
  std::string lockFile;  // the set's own lock file, or this process's set's
  std::string mark;
  dev_t device = 0;
  ino_t inode = 0;
};

std::mutex claimsMutex;
std::map<std::string, Claim>& Claims() {
  static auto* claims = new std::map<std::string, Claim>;  // kept to the very end of the process
  return *claims;
}

constexpr const char* kLockSuffix = ".lock";

enum class Locked { kYes, kHeld, kUnmade };

// Opens (making it when missing) and locks the lock file at `path`. With `wait`, waits for a
// holder to let go; otherwise a holder makes it kHeld.
Locked lockAt(const std::string& path, bool wait, Claim* claim) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) return Locked::kUnmade;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return Locked::kUnmade;
    }
    int rc;
    while ((rc = flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
      const bool held = errno == EWOULDBLOCK;
      close(fd);
      return held ? Locked::kHeld : Locked::kUnmade;
    }
    // Its last holder may have removed the file between the open and the lock: only the file
    // that is there now counts.
    struct stat now;
    if (stat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
      claim->fd = fd;
      claim->lockFile = path;
      claim->device = st.st_dev;
      claim->inode = st.st_ino;
      return Locked::kYes;
    }
    close(fd);
  }
  return Locked::kUnmade;
}

// Whether the claim's lock file is still the one it locked (its folder may have been removed).
bool stillThere(const Claim& claim) {
  struct stat st;
  return claim.fd >= 0 && stat(claim.lockFile.c_str(), &st) == 0 && st.st_dev == claim.device &&
         st.st_ino == claim.inode;
}

void drop(Claim& claim, bool removeFile) {
  if (removeFile && stillThere(claim)) unlink(claim.lockFile.c_str());
  if (claim.fd >= 0) close(claim.fd);
  claim.fd = -1;
}

// The lock path without ".lock".
std::string stemOf(const std::string& lockPath) {
  const size_t n = std::strlen(kLockSuffix);
  return lockPath.size() > n && lockPath.compare(lockPath.size() - n, n, kLockSuffix) == 0
             ? lockPath.substr(0, lockPath.size() - n)
             : lockPath;
}

std::string markOf(long pid) { return "." + std::to_string(pid) + "."; }

}  // namespace

bool ClaimFileNames(const std::string& lockPath, std::string* mark) {
  std::lock_guard lock(claimsMutex);
  mark->clear();
  std::map<std::string, Claim>& claims = Claims();
  if (auto it = claims.find(lockPath); it != claims.end()) {
    if (stillThere(it->second)) {
      *mark = it->second.mark;
      return true;
    }
    drop(it->second, false);
    claims.erase(it);
  }
  // Claims whose folders went meanwhile are given up, so that a process whose folders come and
  // go (a test's) keeps no lock it does not need.
  for (auto it = claims.begin(); it != claims.end();) {
    if (stillThere(it->second)) {
      ++it;
    } else {
      drop(it->second, false);
      it = claims.erase(it);
    }
  }
  Claim claim;
  const Locked first = lockAt(lockPath, false, &claim);
  if (first == Locked::kUnmade) return false;
  if (first == Locked::kHeld) {
    // Another running process has the names: this one takes a set of its own. Only a process
    // clearing the set of a process gone before with this id can hold its lock, and not for long.
    claim.mark = markOf(long(getpid()));
    if (lockAt(stemOf(lockPath) + claim.mark.substr(0, claim.mark.size() - 1) + kLockSuffix, true, &claim) !=
        Locked::kYes)
      return false;
  }
  *mark = claim.mark;
  claims[lockPath] = claim;
  return true;
}

bool HoldsFirstClaim(const std::string& lockPath) {
  std::lock_guard lock(claimsMutex);
  auto it = Claims().find(lockPath);
  return it != Claims().end() && it->second.mark.empty() && stillThere(it->second);
}

void ReleaseFileNames(const std::string& lockPath) {
  std::lock_guard lock(claimsMutex);
  auto it = Claims().find(lockPath);
  if (it == Claims().end()) return;
  drop(it->second, true);
  Claims().erase(it);
}

void ClearAbandonedFileNames(const std::string& lockPath, const std::function<void(const std::string& mark)>& clear) {
  const std::string stem = stemOf(lockPath);
  const size_t slash = stem.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : stem.substr(0, slash);
  const std::string name = slash == std::string::npos ? stem : stem.substr(slash + 1);
  std::vector<long> pids;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      // "<name>.<pid>.lock"
      const std::string entry = e->d_name;
      const size_t suffix = std::strlen(kLockSuffix);
      if (entry.size() <= name.size() + 1 + suffix || entry.compare(0, name.size() + 1, name + ".") != 0 ||
          entry.compare(entry.size() - suffix, suffix, kLockSuffix) != 0)
        continue;
      const std::string digits = entry.substr(name.size() + 1, entry.size() - name.size() - 1 - suffix);
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
      const long pid = std::strtol(digits.c_str(), nullptr, 10);
      if (pid > 0 && pid != long(getpid())) pids.push_back(pid);
    }
    closedir(dir);
  }
  for (long pid : pids) {
    Claim claim;
    const std::string mark = markOf(pid);
    if (lockAt(stem + mark.substr(0, mark.size() - 1) + kLockSuffix, false, &claim) != Locked::kYes) continue;
    clear(mark);
    drop(claim, true);
  }
}

void ForgetFileClaims() {
  std::lock_guard lock(claimsMutex);
  for (auto& [path, claim] : Claims()) drop(claim, false);
  Claims().clear();
}

}  // namespace casarix
