// The animator's elevation pane: the editor's slider under the animator's profile. The marker is
// never pinned at the pane's ends, the pane carries no elevation tips, the working elevation's
// menu adds "Set Default Path Elevation..." and the selection's offers no float; a drag of the
// marker also puts the 3D view's eye at the elevation set, as one undo step "Elevation Slider"
// (none when the user keeps a mixed selection where it was).
#pragma once

#include "platform/wintypes.h"

struct DesignSettings;
struct ElevationPaneState;

LRESULT ElevationPaneWindowProcForDadaraza(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ElevationArrowWindowProcForDadaraza(HWND arrow, UINT message, WPARAM wParam, LPARAM lParam);
void ClickElevationPaneForDadaraza(HWND pane, UINT message, LPARAM point);
// Shows a state; 1 once shown, 0 without the pane or an active design.
int UpdateElevationPaneForDadaraza(const ElevationPaneState* state);
void DragElevationArrowForDadaraza(HWND arrow, UINT message, LPARAM point);
// The end of a marker drag: the eye at the elevation set (inches), the plan and the 3D view
// redrawn, one undo step; nothing when nothing was set.
void EndElevationDragForDadaraza(DesignSettings* settings, float inches, bool applied);
