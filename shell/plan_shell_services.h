// Shell services the plan canvas calls: its keyboard handler, the status-bar help text, the
// pending redraws of the panes.
#pragma once

#include "platform/wintypes.h"
#include "services/drawing.h"  // MovePenTo, DrawTextAtPen
#include "shell/frame.h"    // FlushPendingRedraws

#include <cstdint>

// The one key-down handler of the program: the frame and nearly every pane pass their keys here,
// so the editing keys act on the active design wherever the focus is. Delete and Backspace
// delete the selection of every floor ("Delete"); the arrows nudge it by the design's nudge step
// ("Nudge Up" ...), Shift+Left and Shift+Right turn it by one degree either way about the centre
// of its extents ("Rotate Left", "Rotate Right"); Tab steps the snap mode (back with Shift) while
// the snap pane is shown; Space with Shift, Ctrl and Home held opens the credits picture. A step
// is recorded only when the design changed. The hover highlight is ended first, and every call
// is recorded in LastPlanKeyDown.
void HandlePlanKeyDown(WPARAM wParam, LPARAM lParam);
struct PlanKeyDownCall {
  int count = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
extern PlanKeyDownCall LastPlanKeyDown;

// Shows a status-bar text by string id; -1 is "Press F1 for Help". An id already shown is
// skipped. Until the status bar exists only the shown id is kept; an id without a string
// leaves the bar as it was.
void ShowStatusHelp(int32_t id);
inline constexpr int32_t kDefaultStatusHelp = -1;
// Two status texts kept at run time: -3 is the hover text of the library item bar and the
// palette bar, -4 that of the palette entries. The getters copy the text into the buffer (cut to
// its size) and return its length.
inline constexpr int32_t kBarHoverStatusHelp = -3;
inline constexpr int32_t kPaletteEntryStatusHelp = -4;
void SetStatusTextMinus3(const char* text);
void SetStatusTextMinus4(const char* text);
int GetStatusTextMinus3(char* buffer, int size);
int GetStatusTextMinus4(char* buffer, int size);
// The id of the status text on show.
extern int32_t StatusHelpShown;
