// The descriptors of the installed add-on tools (toolpods), found by id.
#pragma once

#include <cstdint>

struct ToolpodRecord;

// A new descriptor of the add-on with that id, or null; free it with FreeToolpodRecord.
// Least form: no installed add-on is read yet, so there is never one.
ToolpodRecord* FindToolpodDescriptor(int32_t id);
// True when the add-on with that id is installed. Least form: never.
bool IsToolpodInstalled(int32_t id);
