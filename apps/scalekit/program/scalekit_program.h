// Scalekit, the scale-model template printer: its entry and its forms of the editor's routines.
// Each form runs the editor's routine of the same name with Scalekit's profile in force; the
// differences are the profile's switches and steps, read by the editor's modules.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

// The program's entry: the editor's start-up, message loop and shutdown under Scalekit's
// profile. Returns the quit message's wParam, 0 when the window classes cannot be registered,
// non-zero when the frame cannot be made.
int RunTemplatePrinterProgram(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);

// The help file: the program folder and "\Scalekit.chm".
std::string GetHelpFilePathForTemplatePrinter();
// The MDI client placed with Scalekit's margins.
void PlaceMdiClientForTemplatePrinter(HWND frame);
// The design window: no save question on closing, and the 3D view stays up on activation.
LRESULT DocumentWindowProcForTemplatePrinter(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The plan redraw request: the 3D view's render window first, then the plan.
void InvalidatePlanViewForTemplatePrinter();

// The first step of Scalekit's plan redraw request: the render window is asked to repaint
// (invalidated, nothing painted inside the call).
void RepaintRenderWindowFirst();

// The floors the last floor view showed: first, second, third (all three at start).
extern uint8_t ViewFloorFlags[3];
// Checks the View menu's floor item of the last floor view when a menu of the frame opens.
void UpdateTemplateViewMenu();
