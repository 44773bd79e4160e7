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
