#include "shell/toolpod_launch.h"

// Least form: nothing is started.
bool LaunchFrameToolpod(const ToolpodRecord*) { return false; }
