#include "shell/tool_groups.h"

int32_t CurrentToolGroup = 1;

// The tool panes are not built yet, so only the current group is kept.
void SwitchToolGroup(int32_t, int32_t newGroup) { CurrentToolGroup = newGroup; }
