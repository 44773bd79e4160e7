// The small drawing routines of the shell: text and lines at a window's pen, rectangle fills
// and outlines, off-screen device contexts, pane frames, the dash patterns of plan lines and
// one-call wrappers of GDI and of floating-point maths. While the plan is printed the text,
// arc and dash routines draw on the print device context instead.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/wintypes.h"

void SetWindowPenPosition(HWND window, int x, int y);
void DrawTextAtWindowPen(HWND window, const char* text);
void DrawTextAtPen(HDC dc, const char* text);
// The text's width (cut to 16 bits) plus 2; 2 for no text.
int16_t MeasureTextWidth(HDC dc, const char* text);
void FillWithBackground(HWND window, const RECT* rect);
void FillDCWithPlanBackground(HDC dc, const RECT* rect);
// As FillDCWithPlanBackground, but white without a design (or while a material drop renders).
void FillWithPlanBackground(HDC dc, const RECT* rect);
extern bool MaterialDropRendering;
void DrawCanvasRectOutline(const RECT* rect);
void DrawRectOutline(HDC dc, const RECT* rect);
struct FontMetrics {
  int16_t ascent, descent, maxCharWidth, externalLeading;
};
void GetFontMetrics(HDC dc, FontMetrics* metrics);
bool IsPointRect(const RECT* rect);
void SetMenuCheck(HMENU menu, int16_t id, int flag);
// Angles in whole degrees, 0 pointing up, positive clockwise.
void DrawArcBetweenAngles(const RECT* rect, int16_t start, int16_t sweep);
void DrawPaneHighlightFrame(HWND window, HDC dc);
// The edge of the frame's library navigation area: state 1 raised, 2 sunken, anything else
// flat (left alone while the library navigation tool is current). Needs the frame and an
// active design with settings.
void DrawFrameEdge(HDC dc, int state);

// While set, a zoom animates an outline on the frame from the cursor to the new view; off at
// start and nothing turns it on.
extern bool ZoomRectangleEnabled;
// The outline grows from the 44 x 44 square around (x, y) toward a rectangle the size of
// sizeRect centred at (centreX, centreY), in 15 frames 10 ms apart; the frame is left as found.
void DrawXorRectangle(int x, int y, int centreX, int centreY, const RECT* sizeRect);

// A memory context matching the window's client rectangle in logical units, with a bitmap
// compatible with the window's context (colour flag set) or with the memory context; the
// previous bitmap goes to *oldBitmap. Null without a window, an output or an active design.
HDC CreateOffscreenDC(HWND window, HBITMAP* oldBitmap, bool colour);
void FreeOffscreenDC(HDC dc, HBITMAP oldBitmap);

void MovePenTo(HDC dc, int x, int y);
void SetDCWindowOrigin(HDC dc, int x, int y);
void SetDCWindowExtent(HDC dc, int x, int y);
double FloatAbs(float value);
double FloatSqrt(float value);
double FloatPow(float base, float exponent);
double FloatArcCos(float value);
double FloatSin(float radians);
double FloatCos(float radians);
double FloatFloor(float value);
// The fractional part; the integer part goes to *integerPart.
double FloatSplit(double value, double* integerPart);

// The dash state of a plan line style; it runs on from one segment to the next.
struct DashPattern {
  int16_t count;
  float lengths[6];  // even positions dashes, odd positions gaps, in plan pixels
  int16_t current;
  float consumed;
};
extern DashPattern PlanDashPattern;
// Pen styles 7 to 14 fill the pattern and restart it; any other style leaves it unchanged.
void BuildDashPattern(int16_t penStyle, DashPattern* pattern, int16_t lineWidth);
// The ends are plan x and z, projected into the current view.
void DrawDashedLine(HDC dc, float x1, float y1, float x2, float y2, DashPattern* pattern, bool continueLine);
