// What the editor needs of the running program, whichever program it is: the program fills the
// record at start-up beside its profile; a test that runs the editor without a frame leaves the
// defaults (no frame, resources from the program's own bundle, the current folder).
#pragma once

#include <string>

#include "platform/wintypes.h"

struct ProgramServices {
  // The one top-level window: owner of the dialogs and message boxes, target of the commands a
  // pane or tool sends up.
  HWND frame = nullptr;
  // The module every cursor, menu, accelerator table, dialog, bitmap and string is loaded from,
  // and the program's own instance (null in a test: the built-in bundle).
  HINSTANCE resources = nullptr;
  HINSTANCE instance = nullptr;
  // The folder of the running program (no trailing backslash); every data path is built under it.
  std::string folder;
  // The tool tips of the panes, when the program has made them.
  HWND toolTip = nullptr;
  // The 16 custom colours every colour dialog of the program shares (null: each dialog its own).
  COLORREF* customColours = nullptr;
  // The label bitmap: a memory DC holding a 500 x 500 bitmap compatible with the frame (null
  // before the frame makes it, or when it could not be made). The plan's XOR labels are drawn
  // into it and inverted onto the canvas; tests may put a DC of their own in its place.
  HDC labelDC = nullptr;
};

ProgramServices& TheProgram();

// The module to load resources from: the program's resource module, or the built-in bundle.
HINSTANCE ProgramResources();
