// The thin status bar along the bottom of the 3D view window: the busy animation of long 3D
// work, the colour under the cursor and the progress of a final-quality render.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "view3d/render_frame.h"

extern HWND VivascopeStatusBarWindow;
// Set while the final renderer's reflection pass runs; the bar is then left alone. The render's
// own flag, under the name the status bars read.
inline uint8_t& ReflectionPassRunning = ReflectionPassActive;

// The busy animation: its look (0..3), whether it steps, and where its head is.
extern int32_t BusyStyle;
extern uint8_t BusyIndicatorActive;
extern uint32_t BusyLastStepTime;
extern int32_t BusyHeadPosition;
extern int32_t BusyDirection;  // 1 moving right (outward), 0 moving left
extern uint8_t BusyAlternate;
// Set while a demonstration plays; clicks on the bar then do nothing.
extern uint8_t DemonstrationRunning;
// The right edge of the last render-progress fill, -1 after a clear.
extern int VivascopeStatusBarProgressRight;

LRESULT VivascopeStatusBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Font, transparent background and button-text colour on a status bar's own context.
void SetUpStatusBarContext(HWND window);

// Fills the whole bar with the button-face colour, unless the reflection pass runs.
void ClearVivascopeStatusBar();
// Key-up handling shared by the frame and the windows that forward their keys: Shift let go
// clears the 3D view's status bar.
void HandleShiftKeyUp(int virtualKey);
void StartBusyIndicator();
// One animation step when the indicator is active and the step interval has passed.
void TickBusyIndicator();
void ResetBusyIndicator();
void DrawBusyStep();
// Fills the whole bar with the colour (0x00BBGGRR).
void FillVivascopeStatusBar(COLORREF color);

// The 3D view window, its saved-views button, the render window and the stored image of the
// last render (a memory device context), when they exist.
extern HWND VivascopeWindow;
extern HWND VivascopeSavedViewsButton;
extern HWND VivascopeRenderWindow;
extern HDC SavedRenderImageDC;
// Moves the saved-views button to x = 184 (256 while the design is see-through), 35 pixels
// above the client bottom, 28 x 24.
void PlaceVivascopeStatusButton();
// Copies the stored render image into the render window, stretched to its client size.
void BlitSavedRenderImage();
