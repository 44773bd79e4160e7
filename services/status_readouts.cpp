#include "services/status_readouts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/text/format.h"
#include "core/program/profile/frame.h"
#include "core/text/format_input.h"
#include "core/text/localisation.h"
#include "core/text/units.h"
#include "core/geometry/plan_zoom.h"
#include "services/drawing.h"
#include "services/localised_format.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"

HWND ReadoutPaneWindow = nullptr;
std::string ReadoutStripShown;
char ReadoutCellShown[64] = "";

void FormatAreaFor(float squareInches, char* buffer, int size, const DesignSettings* settings) {
  if (!buffer || size <= 0) return;
  const bool english = !settings || settings->readoutSystem == kReadoutEnglish;
  const double value = english ? squareInches / 144.0 : squareInches / (39.37 * 39.37);
  char number[64];
  snprintf(number, sizeof number, "%0.2f", value);
  StripTrailingZeros(number);
  ApplyDecimalSeparator(number);
  snprintf(buffer, (size_t)size, "%s %s", number, LookupUiText(english ? "sq ft" : "sq m"));
}

namespace {

bool ReadoutsInStrip() { return CurrentFrameProfile().readoutsInStrip; }

// A readout of a program that writes them in the readout strip: the text there, or the strip's
// text area cleared for none; the status bar keeps its help line.
void ShowInStrip(const std::string& text) {
  if (text.empty()) ClearReadoutText();
  else ShowReadoutText(text.c_str());
  ReadoutStripShown = text;
}

}  // namespace

void ShowAreaInStatusBar(float width, float depth) {
  if (!ActiveDesign || !ActiveDesign->settings) return;
  const DesignSettings* settings = ActiveDesign->settings;
  const bool inStrip = ReadoutsInStrip();
  if (inStrip && !ActiveDesign->readoutStrip) return;
  if (!inStrip) ClearStatusBar();
  if (width == 0 && depth == 0) {
    if (inStrip) ShowInStrip("");
    else SetStatusBarText(IdleStatusText().c_str());
    return;
  }
  const float w = PlanPointsToDesign(width, settings, 0), d = PlanPointsToDesign(depth, settings, 0);
  char wText[64] = "", dText[64] = "", area[64] = "", text[256];
  FormatLengthFor(w, wText, settings);
  FormatLengthFor(d, dText, settings);
  FormatAreaFor(w * d, area, sizeof area, settings);
  snprintf(text, sizeof text, LookupFormatText("Width: %s, Depth: %s, Area: %s"), wText, dText, area);
  if (inStrip) ShowInStrip(text);
  else SetStatusBarText(text);
}

namespace {

// The settings of the active design when it has a readout strip; the status bar is cleared
// for the text that follows (unless the readouts go to the strip).
const DesignSettings* BeginReadout() {
  if (!ActiveDesign || !ActiveDesign->settings || !ActiveDesign->readoutStrip) return nullptr;
  if (!ReadoutsInStrip()) ClearStatusBar();
  return ActiveDesign->settings;
}

// No readout: the help line in the status bar, or the strip's text area cleared.
void ShowHelpText() {
  if (ReadoutsInStrip()) ShowInStrip("");
  else SetStatusBarText(IdleStatusText().c_str());
}

void ShowReadout(const std::string& text) {
  if (ReadoutsInStrip()) ShowInStrip(text);
  else SetStatusBarText(text.c_str());
}

void ShowLabelled(const char* label, const char* value) {
  std::string text = LookupUiText(label);
  text += value;
  ShowReadout(text);
}

void ShowLabelledLength(const char* label, float length) {
  if (!BeginReadout()) return;
  if (length == 0) return ShowHelpText();
  char value[64] = "";
  FormatLength(length, value);
  ShowLabelled(label, value);
}

}  // namespace

void ShowLengthInStatusBar(float length) { ShowLabelledLength("Length:  ", length); }

void ShowViewDistanceInStatusBar(float distance) { ShowLabelledLength("View Distance:  ", distance); }

void ShowDiameterInStatusBar(float diameter) {
  const DesignSettings* settings = BeginReadout();
  if (!settings) return;
  if (diameter == 0) return ShowHelpText();
  char value[64] = "";
  if (settings->readoutSystem == kReadoutEnglish) {
    FormatNumberByPrecision(diameter, value, settings, true);
  } else {
    snprintf(value, sizeof value, "%0.2f", diameter / 39.37);
    ApplyDecimalSeparator(value);
    std::strncat(value, " m.", sizeof value - std::strlen(value) - 1);
  }
  ShowLabelled("Diameter:  ", value);
}

void ShowAngleInStatusBar(float angle) {
  if (!BeginReadout()) return;
  const auto own = ReadoutsInStrip() ? CurrentFrameProfile().angleReadoutStep : nullptr;
  if (angle == kNoAngle) {
    if (!own) return ShowHelpText();
    ReadoutStripShown.clear();
    return own(nullptr);
  }
  char value[64] = "", text[160];
  FormatAngleDegrees(angle, value);
  snprintf(text, sizeof text, "%s%s", LookupUiText("Angle:  "), value);
  if (!own) return ShowReadout(text);
  ReadoutStripShown = text;
  own(text);
}

void ShowLengthAndAngleInStatusBar(float length, float angle) {
  if (!BeginReadout()) return;
  if (length == 0) return ShowHelpText();
  char value[64] = "", degrees[64] = "";
  FormatLength(length, value);
  FormatAngleDegrees(angle, degrees);
  std::string text = LookupUiText("Length:  ");
  text += value;
  text += "    ";
  text += LookupUiText("Angle:  ");
  text += degrees;
  ShowReadout(text);
}

std::string SizeReadoutText(float width, float depth, float height) {
  const float values[3] = {width, depth, height};
  const char* const labels[3] = {"Width: %s", "Depth: %s", "Height: %s"};
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (!(std::fabs(values[i]) >= 0.5f)) continue;  // rounds to 0 (NaN too)
    char value[64] = "", item[128];
    // The values are lengths of the design already (every caller converts its plan extents
    // first); dividing them by the plan's zoom made a roof of 27'-9" read 46'-3" at the default
    // zoom.
    FormatLength(std::fabs(values[i]), value);
    snprintf(item, sizeof item, LookupFormatText(labels[i]), value);
    // The separator goes after any part written before, not only after the depth: a width and a
    // height are "Width: 10, Height: 5".
    if (!text.empty()) text += ", ";
    text += item;
  }
  return text;
}

void ShowDimensionsReadout(SizeReadoutPlace place, float width, float depth, float height) {
  if (!ActiveDesign || !ActiveDesign->settings || !ActiveDesign->readoutStrip) return;
  const std::string text = SizeReadoutText(width, depth, height);
  if (place == SizeReadoutPlace::kReadoutStrip) {
    ShowInStrip(text);
    return;
  }
  ClearStatusBar();
  if (text.empty()) return ShowHelpText();
  SetStatusBarText(text.c_str());
}

void ShowDimensionsInStatusBar(float width, float depth, float height) {
  const FrameProfile& profile = CurrentFrameProfile();
  const SizeReadoutPlace place = profile.sizeReadoutInStrip || profile.readoutsInStrip ? SizeReadoutPlace::kReadoutStrip
                                                                                         : SizeReadoutPlace::kStatusBar;
  ShowDimensionsReadout(place, width, depth, height);
}

void ShowReadoutCellNumber(float value) {
  if (!ReadoutPaneWindow) return;
  RECT cell{310, 5, 379, 16};
  FillWithBackground(ReadoutPaneWindow, &cell);
  ReadoutCellShown[0] = 0;
  if (value == 0) return;
  const DesignSettings* settings = ActiveDesign ? ActiveDesign->settings : nullptr;
  FormatNumberByPrecision(value, ReadoutCellShown, settings, true);
  SetWindowPenPosition(ReadoutPaneWindow, 311, 15);
  DrawTextAtWindowPen(ReadoutPaneWindow, ReadoutCellShown);
}

void RefreshLengthReadout(DesignSettings*) {}
