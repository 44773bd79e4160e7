// The folder listings the path resolver keeps, so that a name is looked up in memory rather than by
// reading its folder again.
//
// A kept listing answers only while it is known to be what the disk holds:
// - A folder that nothing watches is compared by its identity and its change times. A listing is
//   trusted only when it was read a little longer after the folder's last change than the file
//   system's time stamps can tell apart: a later change within the same tick of the stamps
//   would leave the times as they were, so a folder changed just now is read again on every
//   lookup until that tick has passed.
// - A folder listed while it was busy (changed within that window), or about to be changed by the
//   program's own file calls, is watched (inotify) where the file system reports every change
//   made to it, whoever makes it; its listing is then kept true by those reports, each name added
//   or removed as the reports say, and is not read again.
// Watches are taken only on local file systems (a network share does not report what other
// machines change), and when the system has none left the folder falls back to its times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace casarix {

// A folder's identity and change times, as a lookup in it saw them. Taken only when the folder
// had been still long enough for any later change to give it other times (see TrustWindow in
// the listings), so that a folder found with the same stamp again holds the same names.
struct FolderStamp {
  uint64_t device = 0, inode = 0;
  int64_t modifiedNanoseconds = 0, changedNanoseconds = 0;
  bool taken = false;  // false: the folder was not seen still (or not seen at all)
  bool operator==(const FolderStamp&) const = default;
};
// Whether the disk folder `folder` is still the one `stamp` was taken of, unchanged since: one
// read of its status.
bool FolderStillAs(const std::string& folder, const FolderStamp& stamp);

// The listings held for one walk of a path: holds their lock and takes in what the watched
// folders reported since the last walk.
class FolderLookup {
 public:
  FolderLookup();
  ~FolderLookup();
  FolderLookup(const FolderLookup&) = delete;
  FolderLookup& operator=(const FolderLookup&) = delete;

  // The entry of the disk folder `folder` whose name equals `name` (CP1252) without regard to
  // case: the one spelt exactly so when there is one, else the first in byte order when several
  // do; empty when none does or `folder` is not a folder.
  // With `settled`, the folder's stamp is taken there when the answer came from a listing that
  // holds what the folder holds and the folder has been still long enough for its stamp to tell
  // any later change (its `taken` is false otherwise).
  std::string entry(const std::string& folder, const std::string& name, FolderStamp* settled = nullptr);
};

// Called by the platform's file calls before they add, remove or rename `diskPath`: a kept
// listing of its folder is watched from now on, so that the change updates it instead of
// making it be read again.
void NoteFolderChanging(const std::string& diskPath);

// What is kept, for tests and benchmarks: how many listings were read from disk so far, how many
// are kept and how many of those are watched.
struct FolderListingCounts {
  uint64_t read = 0;
  size_t kept = 0;
  size_t watched = 0;
};
FolderListingCounts GetFolderListingCounts();
// Forgets every listing and watch.
void ForgetFolderListings();
// The wall clock the change times are compared with (nanoseconds since 1970); nullptr puts the
// real one back. Tests freeze it, so that every folder they change looks changed just now.
void SetFolderListingClock(int64_t (*nowNs)());
// Whether folders may be watched (they may by default); turning it off forgets the watched
// listings. Whether a watch can be had at all: the system gave the resolver its instance.
void SetFolderWatching(bool allowed);
bool FolderWatchingAvailable();

}  // namespace casarix
