// The rubber-band tools dragged from one corner (or the centre) to the other: the rectangle and
// the circle/oval, the drag threshold every drag-and-release tool measures its release against,
// the ellipse and arc sampler and the rubber-band corner ordering they share with other tools.
#pragma once

#include "core/geometry/plan_view_state.h"
#include "platform/ui/ui.h"
#include "platform/wintypes.h"
#include "plan/shape_options.h"
#include "plan/snap.h"

#include <cstdint>

struct DesignSettings;
struct ObjectRecord;

// The shortest release, in window units from the press, that counts as a drag; a shorter one
// is a click.
inline constexpr float DragThreshold = 20.0f;

// The plan canvas's own DC for the length of one handler call.
struct PlanCanvasDC {
  PlanCanvasDC() : dc(ActivePlanCanvas ? GetDC(ActivePlanCanvas) : nullptr) {}
  ~PlanCanvasDC() {
    if (dc) ReleaseDC(ActivePlanCanvas, dc);
  }
  PlanCanvasDC(const PlanCanvasDC&) = delete;
  PlanCanvasDC& operator=(const PlanCanvasDC&) = delete;
  HDC dc;
};

// True when the release of the current drag lies at least DragThreshold window units from its
// press.
bool DragPassedThreshold();
// The end of every drag-and-release tool's release: the canvas's capture flag is cleared and
// the capture released.
void EndToolDrag();
// The circle/oval tool's gesture, giving the ellipse it made on the release (else null), for the
// tools drawn exactly as an oval.
ObjectRecord* CircleOvalToolMaking(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase);
// The fields every detail shape tool gives what it made: kind 29 with the subtype, width -1,
// the current plan, and the detail flags and edit level of the settings.
void SetDetailShapeFields(ObjectRecord* o, int32_t subtype, const DesignSettings* s);

// Samples the ellipse (or the arc of it from `start` through `sweep` degrees) that fills the
// rectangle (first corner's vertical, horizontal, second corner's vertical, horizontal, on the
// view's axes) into points with curve handles, in spans of at most `step` degrees. Positions and
// handles (three floats a point) go to the arrays given (any may be null); with `draw` each span
// is drawn on the DC in its current mode. `count` gets the number of points: the spans, or one
// more without `dropLast`. A sweep within 0.00001 of zero samples one degree; a rectangle of one
// point gives 0 and draws nothing. Nothing without a DC, a rectangle or a count.
void SampleArcPoints(HDC dc, const float* rect, float start, float sweep, int16_t orientation, float depth,
                     float* positions, float* inHandles, float* outHandles, bool draw, int32_t* count, bool dropLast,
                     float step);

// The rubber-band rectangle of the corners A (ha, va) and B (hb, vb): a float rectangle (top,
// left, bottom, right, smaller values first) and an integer one (left, top, right, bottom), each
// value rounded (plus 0.5, truncated) and cut to 16 bits. With `scale` the corners are zoomed
// first; with `centred` A is the centre and B a corner. Nothing when either output is missing.
void OrderRubberBandCorners(float ha, float va, float hb, float vb, float* rect, RECT* window, bool scale,
                            bool centred);
// The same, square when the key word holds Shift (4): vb moves to va's distance |hb - ha| on
// its own side.
void OrderRubberBandCornersSquare(uint8_t keys, float ha, float va, float hb, float vb, float* rect, RECT* window,
                                  bool scale, bool centred);
