// Starting an add-on tool (toolpod) from its descriptor.
#pragma once

struct ToolpodRecord;

// Least form: the add-on program is not started yet; the call does nothing and so changes
// nothing (false). (The frame's answer to LaunchToolpod, services/shell_requests.h.)
bool LaunchFrameToolpod(const ToolpodRecord* record);
