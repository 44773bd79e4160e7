// The tool-group tabs down the right side of the frame: a column of eight tabs (0 Properties,
// 1 Toolpods, 2 Objects, 3 Templates, 4 Plants, 5 Trim, 6 Colors, 7 Materials) and the raised
// button drawn over the current one. The group decides what the right-hand panes show.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "services/shell_requests.h"

// Set while the Properties button's menu (Auto or Manual Activate) is open.
extern uint8_t GroupMenuOpen;

inline constexpr int kToolGroupHeight = 61;
inline constexpr int kToolGroupCount = 8;

// The window procedure of both tool-group windows; window value 0 is 1 for the column, 2 for
// the current-group button.
LRESULT ToolVTabWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A left-button press on either window.
void HandleToolGroupTabClick(HWND window, UINT message, LPARAM lParam);

// Makes a tool group current in the panes: the properties pane, the add-on tool list or one
// of the content libraries in the library item bar (the shell's answer to SwitchToolGroup).
void SwitchFrameToolGroup(int32_t oldGroup, int32_t newGroup);
