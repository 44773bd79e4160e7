// What Casarix's frame does with the companion programs' messages (the messages themselves and
// the guards are in services/peer_programs.h).
#pragma once

#include "services/peer_programs.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <string>

struct ObjectRecord;

// The object handed to Shapewright for editing (null when it makes a new one) and the cabinet
// handed to the cabinet program; the cabinet program's running flag.

// What the frame does with a companion program's message, looked at before any other. True when
// the message was one of them and was handled (its answer in *result); false sends the message on
// to the frame's own handling. Messages of a program that holds nothing of ours are dropped:
// a closing add-on that never said it was open, a modeller or cabinet program not started.
bool HandleProgramMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// ----- the add-on side of a connection
struct AddOnExchangeHeader;
// An add-on's answer to the registered messages of its connection: Casarix's close request
// clears the design's changed flag and closes the frame (the close then asks nothing); the other
// programs' notices, its own broadcasts among them, only redraw the plan. True when the message
// was one of them.
bool HandleAddOnConnectionMessage(HWND frame, UINT message);
// What an add-on takes from the exchange header it read: the four names of that connection, and
// Casarix's folder as its home folder.
void TakeAddOnExchangeHeader(const AddOnExchangeHeader& header);

