// The add-on exchange: which add-on was started last, its descriptor, and the readers of the
// files the companion programs hand back.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>

#include "files/toolpod_descriptors.h"

struct ObjectRecord;

// The add-on started last (set by the launcher, 0 when its start failed).
extern int32_t LaunchedToolpodId;
void SetLaunchedToolpod(const ToolpodRecord& record);

// The connection number: the tick count when the first frame was created, for the process's life
// (0 until then). An exchange file names the connection it answers.
extern DWORD ConnectionNumber;

// The exchange versions an add-on may answer with.
bool IsExchangeVersion(int32_t version);

// Reads an add-on's exchange file back into the active design; true when it was read. The file
// starts with the connection number, the version and the object count; a file of another
// connection, an unknown version or a count the file cannot hold is not read. Least form: the
// header is checked and the objects are not merged yet. Sets ExchangePlaceNewObjects when read.
bool ReadExchangeFile(const char* path);
extern bool ExchangePlaceNewObjects;

