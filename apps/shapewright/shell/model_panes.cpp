/*
 * Defines the shared pane state, starting with automatic activation and no current button.
 */
#include "apps/shapewright/shell/model_panes.h"

int16_t ManualPaneActivation = 0;
HWND CurrentToolButton = nullptr;
bool SuppressNextHover = false;

void RefreshModelPropertyPane(int) {}
void ShowObjectSizeDialog(int) {}
bool ShowModellerDialog(int, int) { return false; }
