// The add-on exchange: which add-on was started last and the connection the add-ons answer; the
// exchange file itself is files/exchange_file.h.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>

#include "files/exchange_file.h"
#include "files/toolpod_descriptors.h"

// The add-on started last (set by the launcher, 0 when its start failed).
extern int32_t LaunchedToolpodId;
void SetLaunchedToolpod(const ToolpodRecord& record);

// The connection number: the tick count when the first frame was created, for the process's life
// (0 until then). The exchange file names the connection it was written for, and the add-ons'
// messages carry it in their names.
extern DWORD ConnectionNumber;

// While the main program waits for the answer of an add-on it started, it holds a named mutex of
// its connection: an add-on can so tell the file it was handed (its answer is awaited) from a file
// it was started on alone (nobody reads a reply from it). Holding it twice, or letting go of a
// hold that was not taken, changes nothing.
std::string ToolpodConnectionHoldName(uint32_t connection);
void HoldToolpodConnection();
void ReleaseToolpodConnection();
// Whether some program holds the connection of that number.
bool IsToolpodConnectionHeld(uint32_t connection);

// The same for the cabinet designer started on a unit letter alone: while the main program's
// cabinet command waits for the cabinet in "\Carcassa.TMP" it holds this mutex, so that the
// designer can tell that start from one by hand, where nobody reads the file.
void HoldCabinetAnswer();
void ReleaseCabinetAnswer();
bool IsCabinetAnswerAwaited();
