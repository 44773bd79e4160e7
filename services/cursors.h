// The named cursors of the program, loaded from its resource module at start-up.
#pragma once

#include "platform/wintypes.h"

// The named cursors of the program, in load order. A cursor that did not load stays null.
inline constexpr int kProgramCursorCount = 158;
extern const char* const kProgramCursorNames[kProgramCursorCount];
extern HCURSOR ProgramCursors[kProgramCursorCount];
void LoadProgramCursors(HINSTANCE module);
void FreeProgramCursors();
// The cursor loaded under that name (the first slot of it), or null.
HCURSOR FindProgramCursor(const char* name);
// The same, or the system arrow when it did not load.
HCURSOR ProgramCursorOrArrow(const char* name);
// Shows the named cursor; nothing when it did not load.
void SetProgramCursor(const char* name);
