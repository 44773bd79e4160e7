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

