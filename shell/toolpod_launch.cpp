#include "shell/toolpod_launch.h"

// Least form: nothing is started.
void LaunchFrameToolpod(const ToolpodRecord*) {}
