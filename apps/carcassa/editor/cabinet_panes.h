// Carcassa's 3D view window, plan canvas and readout strip, and the small services they share
// with the rest of the program: the return to the select tool, the mouse-button poll of the press
// loops, the size readout and a new saved view. Each window is the editor's procedure under
// Carcassa's profile, whose tables and switches (put there by PutCarcassaView3DValues and the others of carcassa_profile.cpp) make it
// Carcassa's: the strip along the 3D view's bottom, its four tool groups along its top, a plan
// canvas that shows the design and edits nothing by mouse, a readout strip without buttons.
#pragma once

#include <cstdint>

#include "core/program/profile/plan.h"
#include "platform/wintypes.h"

struct SavedView;
struct VivascopeLayout;

// The field-of-view preset the strip steps and shows: 5316 to 5320, 5318 until a preset command
// runs.
extern int32_t CabinetFieldOfViewPreset;

// Carcassa's 3D view window ("VivascopeClass"): the strip's buttons and pictures and its tool
// groups.
const VivascopeLayout& CabinetVivascopeLayout();

LRESULT VivascopeWindowProcForCabinet(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MainWindowProcForCabinet(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ReadoutStripWindowProcForCabinet(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the select tool current again unless the current tool is one of the edit and drawing
// tools that stay; with a non-zero flag always. Non-zero when it reset.
int ResetPlanToolToSelect(uint8_t flag);
// 0x8001 while the left button is down, 1 while only the right one is, else 0 (callers test the
// low byte); the queue is left alone.
int AnyMouseButtonDownForCabinet();
// The render poll: true while a mouse button is down, the presses and releases waiting in the
// queue then taken (the press stops the render and clicks nothing).
bool RenderCancelPressForCabinet();
// The size readout (lengths of the design) in the active design's readout strip.
void ShowDimensionsInStatusBarForCabinet(float width, float depth, float height);
// The window's client rectangle with its left edge moved right by 116 pixels; nothing when
// either argument is null.
void GetStatusBarTextRectForCabinet(HWND window, RECT* rect);
// A saved view of the active design's settings, appended to its list (the lens, texture flag and
// aerial values left 0); null without a design or settings, or when memory runs out.
SavedView* CreateSavedViewForCabinet();

// The tools a return to the select tool keeps unless forced (the edit and drawing tools).
const PlanProfile::ToolRange* CabinetKeptTools(size_t* count);
