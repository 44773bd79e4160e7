// Whether the plan is being drawn for the printer, and how its points map to the printer's pixels.
// The printing commands set it; the plan's drawers and the model's size rules read it.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct PrintState {
  uint8_t printing = 0;      // a page is being drawn, or plan extents are measured for printing
  HDC printDC = nullptr;     // the printer DC while a page is drawn
  float factorX = 1.0f;      // printer pixels per plan point
  float factorY = 1.0f;
  int32_t resolutionX = 0;   // LOGPIXELSX / LOGPIXELSY of the last printer used
  int32_t resolutionY = 0;
  int16_t pageWidth = 0;     // printable page at 72 points per inch
  int16_t pageHeight = 0;
  int16_t paperWidth = 0;    // the paper it lies on, and its corner there, in points too
  int16_t paperHeight = 0;
  int16_t pageLeft = 0;
  int16_t pageTop = 0;
  const char* documentName = nullptr;  // the print job's name; null: the profile's printDocumentName
};
extern PrintState PlanPrintState;
