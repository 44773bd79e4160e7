// The tips button and the plant growth gauge on the frame's own surface, beside the panes.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

inline constexpr RECT kGrowthMinusArrow{561, 1, 579, 21};
inline constexpr RECT kGrowthValueBox{579, 1, 631, 21};
inline constexpr RECT kGrowthPlusArrow{631, 1, 649, 21};
inline constexpr RECT kGrowthGauge{561, 1, 649, 21};

// The tips button in the top-left corner of the frame's client area: pressed (bitmap 104)
// when state is 1, else released (103), at (2, 3); the running program's profile may give other
// pictures and another place. Nothing without a DC or the frame.
void DrawCornerButton(HDC dc, int16_t state);

// A left press on the frame at a client point; false when the default handling is to run.
bool HandleFrameButtonDown(HWND frame, POINT point);
// The cursor over the frame: the gauge takes the hover highlight, anywhere else ends it.
void HandleFrameMouseMove(HWND frame, POINT point);
// The gauge's picture and bar, on the landscape plan tab only.
void PaintGrowthGauge(HWND frame, HDC dc);
