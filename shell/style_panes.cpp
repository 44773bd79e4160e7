#include "shell/style_panes.h"

HWND StyleToolPaneWindow = nullptr;

