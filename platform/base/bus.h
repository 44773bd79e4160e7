// The per-user bus folder shared by the programs of the suite, and registered window messages.
//
// Registered ids live in a registry file in the bus folder, updated under a file lock, so every
// process of the user that registers a name (in any case) gets the same id in 0xC000..0xFFFF,
// whatever the order the processes register their names in.
#pragma once

#include "platform/wintypes.h"

#include <string>

// 0 when the name is empty or the id range is used up.
UINT RegisterWindowMessage(LPCSTR name);

namespace casarix {

// The bus folder on disk, created (mode 0700) when missing: the folder set for tests, else
// $CASARIX_BUS_DIR, else $XDG_RUNTIME_DIR/casarix-bus, else /tmp/casarix-bus-<uid>.
std::string BusFolder();
// Overrides the bus folder (a path on disk); an empty path goes back to the environment's.
void SetBusFolder(const std::string& diskPath);

// The bus folder when it is safe to share with this user's processes only: a real folder (not a
// link) owned by the user, closed to everyone else (tightened to 0700 when it is the user's own).
// Empty when it is not.
std::string PrivateBusFolder();

// The name registered for an id, as first registered; empty when the id is not registered.
std::string RegisteredMessageName(UINT id);

inline constexpr UINT kFirstRegisteredMessage = 0xC000;
inline constexpr UINT kLastRegisteredMessage = 0xFFFF;

}  // namespace casarix
