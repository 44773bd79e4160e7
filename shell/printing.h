// What remains of printing inside the program (the design is otherwise handed to the outside
// print manager): the print dialog's defaults, the printer set-up with the page size it records,
// and printing the plan to fit one page or to scale over a grid of pages.
#pragma once

#include <cstdint>

#include "platform/ui/commdlg.h"
#include "platform/wintypes.h"

// The shared print dialog record.
extern PRINTDLG PrintDialogRecord;
// The print scale choice of the scale printing (8 to 11; any other prints at the plan's own
// scale). The design's settings keep no field of it yet: it lives for the program's run.
extern int16_t PrintScaleCode;

// Record size 66; a printer DC returned, copies collated, no selection; pages 1 to 1; one copy.
void InitPrintDialogDefaults();
// The Print Setup dialog; records the printable page in points (72 an inch) from the printer it
// chose. 1 when cancelled, else 0.
int ShowPrintSetupDialog(HINSTANCE instance, HWND owner);

// The factor (printer pixels per plan point) that fits the plan extents (top, left, bottom,
// right; the lot rectangle when they are unset), with 72 points of margin round them, on a page of
// the given size in pixels.
float ComputeFitPageScale(const float* extents, const RECT& pagePixels);
// The pages across and down that the plan extents need at the print scale on pages of the given
// size in points, and the printer factors of that scale.
void ComputeScaleTiling(const float* extents, const RECT& pagePoints, int* columns, int* rows, float* factorX,
                        float* factorY);

// Print the plan after the Print dialog: to fit one page (each copy one page), or to scale over
// every tile of the grid of pages. 1 without a design or when the dialog is cancelled, else 0.
int PrintPlanToFitPage(HINSTANCE instance, HWND owner);
int PrintPlanToScale(HINSTANCE instance, HWND owner);
