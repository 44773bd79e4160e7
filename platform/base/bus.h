// The per-user bus folder shared by the programs of the suite, and registered window messages.
//
// Registered ids live in a registry file in the bus folder, updated under a file lock, so every
// process of the user that registers a name (in any case) gets the same id in 0xC000..0xFFFF,
// whatever the order the processes register their names in.
//
// Other users must not be able to reach into the folder: a folder planted in its place, a link
// in it or a folder above it that others can change would let them make the user's programs
// write where they choose. So every file of the bus folder is opened only inside a folder that
// passes the check below, and never through a link; a folder that fails it is not used at all.
#pragma once

#include "platform/wintypes.h"

#include <string>

// 0 when the name is empty or the id range is used up.
UINT RegisterWindowMessage(LPCSTR name);

namespace casarix {

// The bus folder on disk: the folder set for tests, else $CASARIX_BUS_DIR, else the user's own
// (DefaultBusFolder). Made (mode 0700) when missing; whether it may be used is PrivateBusFolder's
// to say.
std::string BusFolder();
// The same path, neither made nor checked.
std::string BusFolderPath();
// Overrides the bus folder (a path on disk); an empty path goes back to the environment's.
void SetBusFolder(const std::string& diskPath);

// The bus folder a user's programs share when none is named: "casarix-bus" in the user's runtime
// folder below `runtimeRoot` ("/run/user/<uid>", which the system keeps for every user with a
// session, whichever session asks) when that is a folder of the user's closed to everyone else,
// else "/tmp/casarix-bus-<uid>". It does not follow XDG_RUNTIME_DIR, which a start from ssh, su
// or cron lacks: every start of the user's finds the same folder, so that one Casarix runs and
// the programs hear each other.
std::string DefaultBusFolder(unsigned uid, const std::string& runtimeRoot = "/run/user");

// What keeps a bus folder from being used.
enum class BusFolderFault {
  kNone,
  kUnmade,      // it is missing and cannot be made
  kNotAFolder,  // a link, a file or anything else in its place
  kForeign,     // it belongs to another user
  kOpen,        // other users may write into it
  kUnsafePlace  // a folder above it (or a link on the way) can be changed by other users
};
struct BusFolderCheck {
  std::string folder;
  BusFolderFault fault = BusFolderFault::kNone;
};
// The bus folder, made when missing, and whether it is safe to share with this user's processes
// only: a real folder (not a link) owned by the user and closed to everyone else (tightened to
// 0700 when it is the user's and nobody else could write into it), in a place nobody else can
// change (every folder above it the user's or the system's, and one that others may write into
// keeping their entries apart, as /tmp does).
BusFolderCheck CheckBusFolder();
// The bus folder when it passes the check; empty when it does not, and nothing of it is used.
std::string PrivateBusFolder();
// What the user is told when the bus folder fails the check (empty when it passes), in English
// for the localisation lookup: the text with "%s" for the folder, then the reason.
struct BusFolderRefusalText {
  std::string text, reason, folder;
};
BusFolderRefusalText BusFolderRefusal();
// Opens the file `name` of the bus folder (open(2) flags; a file made is 0600): only inside the
// folder that passes the check, never through a link, and only a plain file of the user's. -1
// otherwise (the file is not opened, or closed again at once).
int OpenBusFile(const std::string& name, int flags);

// The name registered for an id, as first registered; empty when the id is not registered.
std::string RegisteredMessageName(UINT id);

inline constexpr UINT kFirstRegisteredMessage = 0xC000;
inline constexpr UINT kLastRegisteredMessage = 0xFFFF;

}  // namespace casarix
