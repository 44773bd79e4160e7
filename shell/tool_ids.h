// The ToolIds: the numbers that name the plan tools, the snap modes and the momentary commands
// of the tool panes, with their tool-tip texts, the panes that carry them and the plan cursors
// they give.
#pragma once

#include <cstdint>
#include <span>

#include "platform/wintypes.h"

// -1 names no tool.
inline constexpr int16_t kNoToolId = -1;

struct ToolIdEntry {
  int16_t toolId;
  int16_t paneKind;    // the pane kind that carries its button, 0 when no pane does
  const char* text;    // the tool-tip text before the localisation lookup
  const char* cursor;  // the named plan cursor, or null
};

// Every ToolId with a text, in ascending order.
std::span<const ToolIdEntry> ToolIdTable();
// The entry of a ToolId, or null.
const ToolIdEntry* FindToolIdEntry(int toolId);
// The looked-up tool-tip text of a ToolId, or null when it has none.
const char* ToolTipTextOf(int toolId);
// The name of the plan cursor of a ToolId, or null when it has none.
const char* ToolCursorNameOf(int toolId);


// Gives the button a tool tip in the frame's tool-tip control, with the looked-up text of the
// ToolId (in the running program's own table of tips when its profile has one). Nothing when the strip, the button or the control is missing, or the ToolId has no
// text.
void AddToolTip(HWND strip, HWND button, int toolId);
// Makes the ToolId's named cursor the class cursor of the plan canvases (even when it failed to
// load). Nothing without an active plan canvas or for a ToolId without a named cursor.
void SetToolCursor(int toolId);
