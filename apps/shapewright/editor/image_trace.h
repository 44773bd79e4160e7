// Image trace: each draw plane can show a picture behind its 2D wire-frame view (the floor
// picture in the Top view, the front picture in the Front view, the side picture in the Left
// view), sized in the design's unit, for the user to trace over. The pictures are set in the
// "Image Trace Properties" dialog. A picture is converted to a BMP once per source path (one
// cached conversion serves the dialog's previews and the views).
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/messages.h"
#include "platform/wintypes.h"

struct ModelSettings;

// Trace kinds: 1 front (X-Y), 2 floor (X-Z), 3 side (Z-Y).
inline constexpr int kFrontTrace = 1, kFloorTrace = 2, kSideTrace = 3;

// The trace fields of the settings (beyond the short block: stored in version 10002 files).
namespace TraceField {
inline constexpr int kFloorVisible = 782, kFrontVisible = 783, kSideVisible = 784;  // bytes
inline constexpr int kFloorPath = 785, kFrontPath = 1297, kSidePath = 1809;  // 512 characters each
inline constexpr int kPathBytes = 512;
inline constexpr int kSizes = 2322;  // floats: floor width, height, front width, height, side ...
}  // namespace TraceField

// One plane's trace settings as the dialog and the views use them.
struct TracePlane {
  uint8_t visible = 0;
  std::string path;
  float width = 0, height = 0;
};
TracePlane ReadTracePlane(const ModelSettings* settings, int kind);
void WriteTracePlane(ModelSettings* settings, int kind, const TracePlane& plane);

// The conversion cache: the BMP the source picture became (empty when it could not be
// converted), converted again only when the source path changes. Conversions counts them.
std::string TraceBmpFor(const std::string& source);
extern int32_t TraceConversions;
void ForgetTraceConversion();

// The frame's message that asks, after the paint that found it missing, whether to choose a new
// picture (wParam the trace kind); Yes opens the dialog.
inline constexpr UINT kMissingTraceMessage = WM_APP + 192;
void AskForMissingTrace(HWND frame, int kind);

// Dialog 3015; true when closed with OK (the three planes stored), false after Cancel (nothing
// changed). The dispatcher records the step and redraws the view.
bool ShowImageTraceDialog(ModelSettings* settings);
INT_PTR CALLBACK ImageTraceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Before the wire frame of a 2D view: the picture of the view's plane, when it is visible and
// set. Nothing in the other views.
void DrawImageTraceBackground(HWND view, HDC dc);
// Loads the BMP and draws it; a BMP that cannot be loaded clears the plane's visible flag and
// posts the question to the frame (asked once, after the paint).
void DrawTraceImageFile(HWND window, HDC dc, const char* bmpPath, int kind);

namespace modeller {
// The loaded picture at the plane's size about the working origin (the engine's routine of this
// name draws the plan's one trace picture).
void DrawTraceImage(HWND window, HDC dc, int kind);
}  // namespace modeller
