#include "files/toolpod_exchange.h"

DWORD ConnectionNumber = 0;
int32_t LaunchedToolpodId = 0;

void SetLaunchedToolpod(const ToolpodRecord& record) { LaunchedToolpodId = record.id; }
