// The frame's panes that the layers beneath the shell read, fill or re-place. The frame makes them
// and lays them out; each name is null until it does, and again once the frame has gone.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

extern HWND MdiClientWindow;
extern HWND LibraryKindBar, ViewFrameWindow, LibraryNavWindow, LibraryItemBar;
extern HWND ElevationPaneWindow, PlantBarWindow, AddOnListWindow;
// The 3D view's palette bar, which takes the wheel first; none until the 3D view makes it.
extern HWND ViewPaletteBarWindow;

// Set while the program is the active application; the panes highlight the button under the
// cursor only then.
extern uint8_t ApplicationActive;
// The hover highlight: the window drawn highlighted under the cursor and its rectangle.
extern HWND HoverWindow;
extern RECT HoverRect;
// Ends the hover highlight: the highlighted rectangle is redrawn and forgotten.
void FlushPendingRedraws();
// Hears every FlushPendingRedraws; null: nobody.
using RedrawFlushObserver = void (*)();
void SetRedrawFlushObserver(RedrawFlushObserver observer);

// Re-places the property pane and the library item bar down the frame's right side: full height,
// or (for the kinds that show a navigator above) the shorter pane. The program's shell answers
// (ShellRequests::placeRightPanes); without an answer this does nothing.
void PlaceRightPanes(bool fullHeight);
