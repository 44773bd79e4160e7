#include "shell/style_panes.h"

HWND StyleToolPaneWindow = nullptr;

// The elevation pane is not built yet; it has nothing to show.
void UpdateElevationPane(const ElevationPaneState*) {}
