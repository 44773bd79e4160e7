// The option dialogs of the drawing tools: the soffits of the four-point and three-point
// freehand roof tools, the optimal segment length of the curved wall tool and the distance of
// the segment-offset snap. Each edits the active design's settings and nothing else; the tools
// read the values when they build. Every one runs modally on the frame window and returns the
// dialog's result (1 OK, 0 Cancel, 0 without an active design).
#pragma once

#include "platform/wintypes.h"

struct DesignSettings;

inline constexpr int kFourPointRoofOptionsDialogId = 1093;
inline constexpr int kThreePointRoofOptionsDialogId = 1094;
inline constexpr int kCurvedWallOptionsDialogId = 1095;
inline constexpr int kSegmentOffsetSnapDialogId = 1103;

enum ToolOptionControl : int {
  kOptionLength = 5,         // soffit depth, curved wall length
  kOptionOffset = 6,         // segment-offset distance
  kOptionNoSoffit = 10,
  kOptionBaseSoffit = 100,
  kOptionLeftSoffit = 101,
  kOptionRightSoffit = 102,
};

// The optimal curved wall segment length is kept between these (inches); a length above the
// maximum goes back to the new-design value.
inline constexpr float kCurvedWallMinimumLength = 12.0f;
inline constexpr float kCurvedWallMaximumLength = 10000.0f;
inline constexpr float kCurvedWallDefaultLength = 42.0f;

// The segment-offset snap distance of the settings (design units).
float& SegmentOffsetSnapDistance(DesignSettings* settings);

int ShowFourPointRoofOptions();
int ShowThreePointRoofOptions();
int ShowCurvedWallOptions();
int ShowSegmentOffsetSnapDialog();

INT_PTR CALLBACK FourPointRoofOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ThreePointRoofOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CurvedWallOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SegmentOffsetSnapDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
