// Files that belong to one process at a time: names that two processes of the user would
// otherwise share by accident, as two running copies of one program share the names of their
// undo snapshots and would write over, or take away, each other's.
//
// A process claims a set of names by an exclusive lock on their lock file (made 0600, never
// through a link), which it keeps while it runs and which goes with the process however it ends:
// the names of a crashed process are free again. The first process to claim a set gets the names
// as they are (the ones a later start looks for); a process that finds them held by another that
// runs gets a set of its own instead, marked with its process id and claimed the same way. The
// sets of processes that are gone are cleared by whoever claims next.
#pragma once

#include <functional>
#include <string>

namespace casarix {

// Claims the set of names whose lock file is `lockPath` (a disk path, "…/CasarixData.lock"):
// *mark is "" when this process has the names as they are, or ".<pid>." when another running
// process holds them and this one's own set ("…/CasarixData.<pid>.lock") is claimed instead.
// A claim this process holds already is kept (the same mark again). False when no lock file can
// be made there (a missing folder): nothing is claimed, and *mark is "".
bool ClaimFileNames(const std::string& lockPath, std::string* mark);
// Whether this process holds the names as they are (the first claim of the set); false for a set
// of its own, and while it holds no claim.
bool HoldsFirstClaim(const std::string& lockPath);
// Gives the claim up and removes its lock file (a process that takes its files away at its end).
void ReleaseFileNames(const std::string& lockPath);
// For each set of its own that a process now gone claimed beside `lockPath` (a lock file
// "<name>.<pid>.lock" nobody holds): locks it, calls `clear` with its mark to take its files away,
// then removes the lock file.
void ClearAbandonedFileNames(const std::string& lockPath, const std::function<void(const std::string& mark)>& clear);
// Gives up every claim of this process without removing anything (tests that start afresh).
void ForgetFileClaims();

}  // namespace casarix
