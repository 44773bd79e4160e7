// Test seam: scripted input and window images.
//
// Injected input goes into a script. The message calls (GetMessage, PeekMessage, WaitMessage),
// when no queued input passes their filter, take events up to and including the next button or
// key event; each input-state query
// (GetAsyncKeyState, GetCursorPos, ...) takes one event. So a press dispatched to a window that
// then runs its own drag loop leaves the moves and the release to that loop, which sees them one
// after another.
// Once taken, an event is exactly like real input: the key-state table, the cursor position and
// the queued WM_* messages (to the window under the point, the capture or the focus window).
#pragma once

#include "platform/gdi/surface.h"
#include "platform/wintypes.h"

#include <vector>

namespace casarix {

// Mouse buttons by virtual key: VK_LBUTTON, VK_RBUTTON, VK_MBUTTON. Points are client
// coordinates of `hwnd`; a press or release elsewhere than the cursor moves it there first
// (one WM_MOUSEMOVE).
void InjectMouseMove(HWND hwnd, int x, int y);
void InjectMouseDown(HWND hwnd, int button, int x, int y);
void InjectMouseUp(HWND hwnd, int button, int x, int y);
void InjectClick(HWND hwnd, int button, int x, int y);  // down and up
void InjectWheel(HWND hwnd, int delta, int x, int y);    // delta in units of 120
// Keys by virtual key; `ch` is the character the key types (0: none / from the key).
void InjectKeyDown(int vk, char ch = 0);
void InjectKeyUp(int vk);
void InjectKey(int vk, char ch = 0);  // down and up
// Waits on the clock before the next event is taken (a virtual clock advances).
void InjectDelay(unsigned ms);
size_t InjectedPending();
void ClearInjected();
// Takes every pending scripted event now.
void FlushInjected();

// The window's client image (the backing surface), or nullptr.
const GdiSurface* WindowSurface(HWND hwnd);
// A copy of the client image (0xFFRRGGBB, rows top-down), empty for a bad window.
std::vector<uint32_t> CaptureWindowImage(HWND hwnd, int* width = nullptr, int* height = nullptr);
uint32_t WindowPixel(HWND hwnd, int x, int y);  // client coordinates; 0 outside

// Saves what the screen shows of a top-level or child window (its frame parts drawn by the layer
// included) as a PNG file, for looking at.
bool SaveScreenImage(HWND hwnd, const char* pngPath);
// What the screen shows of the window's client area with its children stacked over it, as
// 0xRRGGBB pixels row by row from the client's top left; empty for an unknown window.
std::vector<uint32_t> CaptureScreenImage(HWND hwnd, int* width = nullptr, int* height = nullptr);

// Counts the Qt event pulls made by input queries that found nothing (to check idle loops wait).
unsigned long IdlePullCount();

}  // namespace casarix
