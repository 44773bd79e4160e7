// The tips pager of the active tool: "Did you know..." above one tip of the tool's topic in
// "\TarvoTT.QTT", "< Back" and "Next >" paging round, and "Video Tutorial...".
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

inline constexpr int kTipsDialogId = 1096;

// The topic shown, the tip's number (1 at start, 0 without tips) and the topic's tip count.
struct TipsState {
  std::string key;
  int32_t index = 1;
  int32_t count = 0;
};
extern TipsState TheTipsState;

struct TipsTopic;
// The topic of a ToolId, or null (the caption is then "(No Tool Selected)").
const TipsTopic* TipsTopicOf(int32_t tool);
// Its key in the tips file ("EW" ...), or null.
const char* TipsTopicKey(int32_t tool);

// Runs the pager on the frame window until "Close".
void ShowTipsDialog();
INT_PTR CALLBACK TipsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
