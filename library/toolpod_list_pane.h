// The add-on tool list: a pane of the frame in which every supported add-on tool (toolpod) of the
// current category is one entry, its icon with its name under it and its description as a tool
// tip. A click on an entry starts the tool on the active design; a popup chooses the category.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ToolpodRecord;

// Entries are 73 by 65 pixels at x = -1, one every 64 pixels down the pane.
inline constexpr int kToolpodEntryWidth = 73;
inline constexpr int kToolpodEntryHeight = 65;
inline constexpr int kToolpodEntryStep = 64;
// RefIDs that the list orders lie strictly between these.
inline constexpr int32_t kToolpodRefIdLow = -1000000;
inline constexpr int32_t kToolpodRefIdHigh = 1000000;

// The pane's state, for the program's run.
extern int ToolpodEntryCount;
extern int ToolpodScrollPosition;
extern int ToolpodScrollMaximum;
extern uint8_t ToolpodCategoryMenuShown;
// Set once the unsupported-tool warning was shown: it is shown once per run.
extern uint8_t ToolpodVersionWarningShown;

inline constexpr const char* kToolpodVersionWarning =
    "One or more Toolpods could not be loaded because they do not support this software version.";

// Rebuilds the pane's entries from the descriptor files for the current category: entries in
// ascending RefID order, the scroll range 0 .. max(1, 64 n - client height), the unsupported-tool
// warning at most once per run. Nothing without a program folder or a pane.
void BuildToolpodList(HWND pane);
// One entry for the descriptor (its ID taken from the file) at (-1, y) with that control id, the
// record kept in the entry, its tool tip DisplayDescription; null (nothing made) for an invalid
// descriptor.
HWND CreateToolpodEntry(HWND pane, const char* descriptorPath, int y, int controlId, int32_t fileVersion,
                        int32_t minFileVersion);
// Ends the hover highlight and destroys every entry with its tool tip.
void DestroyToolpodEntries(HWND pane);
// The category popup at the rectangle's top-left corner (client coordinates of `window`): the
// chosen category becomes current and the list is rebuilt.
void ShowToolpodCategoryMenu(const RECT* rect, HWND window);
// A press on an entry: the guards of a held design first, then the pressed button tracked until
// release; a release inside starts the tool.
void HandleToolpodEntryClick(HWND entry);
// The entry's record, or null.
const ToolpodRecord* ToolpodRecordOf(HWND entry);

LRESULT CALLBACK PlugInListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PlugInEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A highlight line along the row above the rectangle's bottom edge and a shadow line along it,
// each from one pixel right of the left edge to one pixel right of the right edge.
void DrawToolpodEntrySeparator(HWND window, HDC dc, const RECT* rect);
// A two-pixel frame in the highlight colour around the window's client area.
void DrawHighlightFrame(HWND window, HDC dc);
