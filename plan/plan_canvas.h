// The plan canvas window ("MainClass"): its class, its window procedure, the design it shows
// and the snapped XOR crosshair that follows the mouse.
#pragma once

#include "core/geometry/plan_view_state.h"
#include "platform/ui/messages.h"
#include "platform/wintypes.h"

#include <cstdint>

struct DesignRecord;

inline constexpr char kPlanCanvasClass[] = "MainClass";

// Where the crosshair was last drawn (plan points); all -999999 when none is on screen.
extern float CrossHairPoint[3];
inline constexpr float kNoCrossHair = -999999.0f;
// Set only while the crosshair position is being snapped.
extern uint8_t CrossHairSnapping;
// Set by other panes' pop-up menus dismissed by a click on the plan: the plan ignores that click.
extern uint8_t SwallowNextPlanClick;
// Set while the plan holds the mouse capture.
extern int PlanMouseCaptured;

// What a press on the plan does once the canvas has let it through (WM_LBUTTONDOWN,
// WM_LBUTTONDBLCLK and WM_RBUTTONDOWN): the tools' press handler, which the program sets when it
// starts; unset, the press does nothing more.
extern void (*PlanPressHandler)(HDC dc, HWND window, UINT message, LPARAM lParam);

// Registers "MainClass" (private DC, background (248, 248, 255)); true when it is registered.
bool RegisterPlanCanvasClass(HINSTANCE instance);
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Creates a canvas child of `parent` at (x, y, width, height) showing `design` (not owned until
// the window is destroyed, which frees the record and its settings).
HWND CreatePlanCanvas(HWND parent, DesignRecord* design, int x, int y, int width, int height);

void EraseCrossHairs();
void DrawCrossHairsAtCursor();
// True when the ToolId lets the crosshair snap to the grid.
bool CrossHairGridSnapAllowed(int32_t toolId);

// Called before the edit window of a text object is destroyed; nothing to do.
void NotePlanViewChange();

// Invalidates the whole active plan canvas (no erasing) so that the plan repaints.
void InvalidatePlanView();

// Work that waits until the user sees the plan (the first snapshot of a design just opened, its
// 3D model): each step runs once, right after the next paint of a plan canvas that drew a design,
// from a message that paint posts, so before any input that came while it painted. A step asked
// for twice runs once; with no plan canvas on the screen a step runs at once.
void RunWhenPlanDrawn(void (*step)());
// The message a canvas posts itself after such a paint.
inline constexpr UINT kPlanDrawnMessage = WM_APP + 0x50;
