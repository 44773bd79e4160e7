#include "shell/toolpod_launch.h"

// Least form: nothing is started.
void LaunchToolpod(const ToolpodRecord*) {}
