// Broadcast messages between the processes of the suite.
//
// Every process that opens the bus has one local datagram socket in the bus folder, named by its
// process id. A broadcast sends {message, wParam, lParam} to every live socket there, the
// sender's own included, and removes the sockets of processes that are gone. A registered message
// travels by its name and each receiver turns the name into its own id, so ids need not agree
// between processes; other messages travel as plain numbers. Only integers cross: a pointer in
// wParam or lParam means nothing to the receiver. Each sender's messages arrive in the order sent.
//
// The window layer installs the receiver and pumps it with BusPoll while it pulls events, waiting
// on BusFd() together with its other event sources.
#pragma once

#include "platform/wintypes.h"

#include <functional>
#include <string>

namespace casarix {

// Opens this process's socket in the bus folder; true when open (also when it already was).
// False when the bus folder is not private to the user or the socket cannot be made.
bool BusOpen();
// Closes the socket and removes it from the folder (also done at normal exit).
void BusClose();
// The folder this process's socket is in; empty while the bus is closed.
std::string BusJoinedFolder();
// A descriptor to wait on (poll for reading): readable while messages wait for BusPoll, which
// clears it. -1 while the bus is closed. A thread of the bus reads the socket meanwhile, so no
// sender waits on a busy receiver.
int BusFd();

using BusReceiver = std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)>;
void SetBusReceiver(BusReceiver receiver);

// Hands every message that came in to the receiver, in arrival order, without blocking.
// Malformed datagrams are dropped; without a receiver messages are read and dropped. Returns the
// number of messages handed over.
int BusPoll();

// Sends the message to every process on the bus, this one included when its bus is open. Works
// without an open bus too (the message then reaches the others only). FALSE for a registered id
// with no known name. Receivers whose queue stays full are skipped.
BOOL BusBroadcast(UINT msg, WPARAM wParam, LPARAM lParam);

// The socket file a process has in the bus folder.
std::string BusSocketPath(const std::string& folder, long pid);

}  // namespace casarix
