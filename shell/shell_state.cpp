#include "shell/shell_state.h"

HWND FrameWindow = nullptr;
uint8_t ModellerOpen = 0;
uint8_t ContentUpdaterRunning = 0;
