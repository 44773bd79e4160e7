// The text the plan draws beside geometry: dimension lengths (normal and XOR feedback), door and
// window callouts, the italic feedback texts of the tools and the rotated labels of symbols.
// They share one way of scaling the font, turning it along a direction, placing it and colouring
// it on the screen, on the printer and in XOR feedback. Angles are degrees, counter-clockwise on
// screen; window points are the canvas's logical units.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/wintypes.h"

#include <cstdint>

struct OpeningData;

// For its lifetime (one paint of the plan) the length texts of the labels are made once for each
// length and kept, for the settings active when it began; passes may nest.
class PlanLabelPass {
 public:
  PlanLabelPass();
  ~PlanLabelPass();
  PlanLabelPass(const PlanLabelPass&) = delete;
  PlanLabelPass& operator=(const PlanLabelPass&) = delete;
};

// A font height at the current output: times the printer's x factor while printing, else
// through the plan zoom; minus 0.5, truncated; 0 becomes -1.
int32_t ScaleLabelFontHeight(float height);
// The readable-angle rule: an angle above 90 and up to 270 degrees is turned by 180; true when
// it was.
bool FlipToReadableAngle(float* degrees);
// While printing, an angle on a right angle (after adding 0.5 and truncating) gets 0.1 added.
float PrintLabelAngle(float degrees);

// The length text of a dimension line from A to B (window units), measuring the distance of the
// two measured plan points, with an optional suffix, on a box of the plan background.
void DrawDimensionLabel(HDC dc, const float* a, const float* b, const float* measureStart, const float* measureEnd,
                        const char* suffix);
// The XOR length text of a feedback dimension from A to B (window units); unless labelOnly the
// dimension line too, in two pieces around the text, with the DC's pen. False when nothing was
// drawn (no settings, DC or ends, or no font).
bool DrawDimensionLabelFeedback(HDC dc, const float* a, const float* b, bool labelOnly);
// The size callout of a door or window beside the wall segment from segmentA to segmentB (plan
// x, z) at the opening's position, on the given side at `offset` plan points.
void DrawOpeningCallout(HDC dc, const OpeningData* data, const float* segmentA, const float* segmentB,
                        const float* position, bool side, float offset);
// XOR feedback text at the plan point (x, z), 7 pixels above it.
void DrawProjectedLabel(HDC dc, const char* text, float x, float z, float angle);
// A symbol label in the design's label font straddling the plan point (x, z), not flipped.
void DrawRotatedPlanLabel(HDC dc, const char* text, float x, float z, float angle);
// Two figures that read as a fraction, `upper` over `lower`, upright whatever the direction of
// the line from A to B (plan x, z): over and under the line's middle when the line runs more
// across the screen than up it (the line is the fraction's bar), else beside it on its right.
void DrawFractionBesideLine(HDC dc, const char* upper, const char* lower, float ax, float az, float bx, float bz);
// The same in the caller's font (single-line text objects).
void DrawRotatedLabelInFont(HDC dc, const char* text, float x, float z, float angle, const LOGFONT* font);
// Multi-line text in the plan rectangle (top z, left x, bottom z, right x); alignment 1 centred,
// 2 right, anything else left.
void DrawTextBlockInRect(HDC dc, const char* text, const float* rect, const LOGFONT* font, int16_t alignment);

// Set by the live wall-position dimensions around their feedback drawing: the feedback pen is
// red and the feedback text cyan while it is set.
extern uint8_t LiveDimensionFlag;
