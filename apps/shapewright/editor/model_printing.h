// The modeller on paper: the printer set-up, and the wire frame printed either fitted to one page
// (perspective and freely turned views) or at actual size, one view unit a point, over a grid of
// pages (the axis views). The page arithmetic is the plan print's; the pages are drawn through the
// wire-frame drawing while the print state is set, so each segment goes to the printer.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// Rectangles are four floats: top, left, bottom, right.
// The scale (printer pixels per view unit) that fits the region, 5 view units round it, on the
// page (`page` in device pixels); an empty region (never grown past 30000) is the working area.
float FitRegionToPage(const float* region, const float* page);
// The pages across and down the region needs at one view unit a point, 72 round it, on pages of
// `page` (in points), and the printer pixels per view unit of that scale.
void TilePagesAtActualSize(const float* region, const float* page, int* columns, int* rows, float* scaleX,
                           float* scaleY);

// The print dialog's record set up at start: a device context returned, copies collated.
void InitPrintDialogData();
// Command 8: 0 when a printer was chosen (its page size recorded), 1 when cancelled.
int ShowModellerPrinterSetup(HINSTANCE instance, HWND owner);
// The wire frame of the active design on the printer the Print dialog chooses: 0 printed, 1
// cancelled or impossible.
int PrintModelWireFrame(HINSTANCE instance, HWND owner);
// Command 9: the design shown in its wire frame for the print and in its own style (and
// see-through display) again afterwards. False when nothing was printed.
bool RunPrintWireFrameCommand(HWND frame);
