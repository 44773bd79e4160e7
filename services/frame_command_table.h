// The frame's table of command handlers: each layer registers the handlers of its own commands,
// and the frame's dispatcher looks the command up once it has passed the frame's gates.
#pragma once

#include "core/records/design.h"
#include "platform/wintypes.h"

// What a command works on, taken before its handler runs: the active design's settings, its
// first and working floors and the active plan canvas's client rectangle in logical units.
struct FrameCommandContext {
  DesignSettings* settings = nullptr;
  LayerRecord* firstFloor = nullptr;
  LayerRecord* workingFloor = nullptr;
  RECT canvasRect{};
  bool hasCanvas = false;
};

// A command's handler: true when the command was carried out (the frame then ends the message),
// false to let the default frame processing see it as well.
using FrameCommandHandler = bool (*)(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM lParam);

// Installs the handler of the ids from `first` to `last`; a later registration replaces an
// earlier one.
void RegisterFrameCommands(int first, int last, FrameCommandHandler handler);
// The handler of the id, or null: the running program's own handler (below) before the
// editor's.
FrameCommandHandler FindFrameCommandHandler(int id);
// A companion program's handlers over the editor's, for its run (start-up empties them and then
// lets the program's profile install its own).
void RegisterProgramFrameCommands(int first, int last, FrameCommandHandler handler);
// The editor's own handler of the id, or null: what a program's handler runs before or after its
// own steps.
FrameCommandHandler FindEditorFrameCommandHandler(int id);
void ClearProgramFrameCommands();

// Sends a command to the frame, so that it passes all the gates again.
LRESULT SendFrameCommand(HWND frame, int id, LPARAM lParam = 0);
// Clears the selection of every floor, redrawing it.
void DeselectAll();
