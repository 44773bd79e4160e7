/*
 * Formats lengths and areas by the active design's settings and writes them either to the frame's
 * status bar or to the value cell of the readout pane. ShowAreaInStatusBar converts plan units to
 * design lengths and has FormatAreaFor scale their product. The cell takes a design length as it
 * is, and ReadoutCellShown keeps the text drawn there.
 */
#include "shell/status_readouts.h"

#include <cstdio>

#include "core/format.h"
#include "core/format_input.h"
#include "core/localisation.h"
#include "core/units.h"
#include "shell/drawing.h"
#include "shell/status_bar.h"

HWND ReadoutPaneWindow = nullptr;
char ReadoutCellShown[64] = "";

void FormatAreaFor(float squareInches, char* buffer, int size, const DesignSettings* settings) {
  if (!buffer || size <= 0) return;
  const bool english = !settings || settings->readoutSystem == kReadoutEnglish;
  // 14400 square inches give 14400 / 144 = 100 sq ft, or about 9.29 sq m at 39.37 inches to the
  // metre.
  const double value = english ? squareInches / 144.0 : squareInches / (39.37 * 39.37);
  char number[64];
  snprintf(number, sizeof number, "%0.2f", value);
  StripTrailingZeros(number);
  ApplyDecimalSeparator(number);
  snprintf(buffer, (size_t)size, "%s %s", number, LookupUiText(english ? "sq ft" : "sq m"));
}

void ShowAreaInStatusBar(float width, float depth) {
  if (!ActiveDesign || !ActiveDesign->settings) return;
  const DesignSettings* settings = ActiveDesign->settings;
  ClearStatusBar();
  if (width == 0 && depth == 0) {
    SetStatusBarText(LookupUiText("Press F1 for Help"));
    return;
  }
  // Converted before they are multiplied, since FormatAreaFor expects square inches.
  const float w = PlanPointsToDesign(width, settings, 0), d = PlanPointsToDesign(depth, settings, 0);
  char wText[64] = "", dText[64] = "", area[64] = "", text[256];
  FormatLengthFor(w, wText, settings);
  FormatLengthFor(d, dText, settings);
  FormatAreaFor(w * d, area, sizeof area, settings);
  snprintf(text, sizeof text, LookupUiText("Width: %s, Depth: %s, Area: %s"), wText, dText, area);
  SetStatusBarText(text);
}

void ShowReadoutCellNumber(float value) {
  if (!ReadoutPaneWindow) return;
  RECT cell{310, 5, 379, 16};
  // Erased before the test for 0, so a value of 0 leaves the cell blank.
  FillWithBackground(ReadoutPaneWindow, &cell);
  ReadoutCellShown[0] = 0;
  if (value == 0) return;
  const DesignSettings* settings = ActiveDesign ? ActiveDesign->settings : nullptr;
  FormatNumberByPrecision(value, ReadoutCellShown, settings, true);
  SetWindowPenPosition(ReadoutPaneWindow, 311, 15);
  DrawTextAtWindowPen(ReadoutPaneWindow, ReadoutCellShown);
}
