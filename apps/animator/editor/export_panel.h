// The video and export panel: the second side panel of the animator's frame, with the size,
// quality and rate of the video, its blank frames, the compressor, the temporary folder and the
// preview's speed and shadows, and the totals of the video the active paths make. The values are
// the animator's settings (AnimatorSettings), kept with its exchange block.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// The sizes of the presets 1..5 in pixels: large, medium, small, very small (measured from the
// largest 3D view) and the 3D view's current size.
extern int32_t VideoSizes[5][2];
// The width and height of the preset chosen now (the custom size for 6).
void ChosenVideoSize(int32_t* width, int32_t* height);

// Brings the video values a received block may carry out of range back into it: the rate
// 5..30, the preview speed 1..100, at least one blank frame, a pass count the panel offers.
void KeepVideoValuesInRange();

// What the active paths make: frames (blank frames added, cross transitions taken off), paths
// and whole seconds.
struct VideoTotalsRecord {
  int32_t totalFrames = 0;
  int32_t activePaths = 0;
  int32_t totalSeconds = 0;
};
extern VideoTotalsRecord VideoTotals;
void ComputeVideoTotals();

// The panel's procedure (dialog 2007); message 5410 refreshes it.
INT_PTR ExportPanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The folder browser for the temporary folder; Cancel keeps it.
void ChooseTempFolder();
// The custom size dialog (2009): true on OK with the size and preset 6 written back.
bool EditCustomVideoSize(struct DesignSettings* settings);

// What both side panels do with their messages once created: nothing without a design with
// settings; commands and scrolls go to their handlers and hand the keyboard back to the frame;
// 5410 refreshes.
struct SidePanelHandlers {
  void (*command)(HWND dialog, WPARAM wParam);
  void (*scroll)(HWND dialog, WPARAM wParam, HWND bar);
  void (*refresh)(HWND dialog);
};
INT_PTR DispatchSidePanelMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                 const SidePanelHandlers& handlers);

// Registers the tool tips of a side panel's controls.
struct PanelToolTip {
  int control;
  const char* text;
};
void SetPanelToolTips(HWND panel, const PanelToolTip* tips, int count);

// The panel's texts for the totals: "2 Min,5 Sec", "60 Seconds"; "25 (approx.)", "0".
void FormatVideoLength(int32_t seconds, char* text, int size);
void FormatVideoFrames(int32_t frames, char* text, int size);
