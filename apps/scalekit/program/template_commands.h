// Scalekit's frame commands: its own menu's over the editor's dispatcher, whose gates, question
// and default path every command passes as in Casarix.
#pragma once

#include "platform/wintypes.h"

// Installs Scalekit's handlers over the editor's (start-up calls it through the profile).
void InstallTemplatePrinterCommands();
// The frame's dispatcher with Scalekit's profile and handlers in force.
bool HandleFrameCommandForTemplatePrinter(HWND frame, WPARAM wParam, LPARAM lParam);
