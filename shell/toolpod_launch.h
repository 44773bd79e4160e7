// Starting an add-on tool (toolpod) from its descriptor.
#pragma once

struct ToolpodRecord;

// Least form: the add-on program is not started yet; the call does nothing.
// (The frame's answer to LaunchToolpod, services/shell_requests.h.)
void LaunchFrameToolpod(const ToolpodRecord* record);
