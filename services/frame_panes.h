// The frame's panes that the layers beneath the shell read, fill or re-place. The frame makes them
// and lays them out; each name is null until it does, and again once the frame has gone.
#pragma once

#include "platform/wintypes.h"

extern HWND MdiClientWindow;
extern HWND LibraryKindBar, ViewFrameWindow, LibraryNavWindow, LibraryItemBar;
extern HWND ElevationPaneWindow, PlantBarWindow, AddOnListWindow;
// The 3D view's palette bar, while a 3D view shows one.
extern HWND ViewPaletteBarWindow;

// Re-places the property pane and the library item bar down the frame's right side: full height,
// or (for the kinds that show a navigator above) the shorter pane. The frame supplies the
// placement when it is made; without a frame this does nothing.
using RightPanesPlacer = void (*)(bool fullHeight);
void SetRightPanesPlacer(RightPanesPlacer placer);
void PlaceRightPanes(bool fullHeight);
