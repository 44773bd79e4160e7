#include "files/toolpod_descriptors.h"

// Least forms: the add-on folders are not read yet.
ToolpodRecord* FindToolpodDescriptor(int32_t) { return nullptr; }
bool IsToolpodInstalled(int32_t) { return false; }
