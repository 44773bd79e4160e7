/*
 * Draws the rubber-band outline of a rectangle or ellipse during a drag and, on phase 3, turns the
 * gesture into a closed polygon on the working floor. Both handlers take press, release and anchor
 * from TheDragContext and Shift from PlanConstraintKeys, so these must be filled before a call.
 * They draw first, whatever the phase, and set no drawing mode: the feedback vanishes only if the
 * canvas's DC is in an exclusive-or mode and the drawing is repeated with the same values. The
 * release is then measured in window units and either makes the object or goes back to the select
 * tool.
 */
#include "tools/drag_tool.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/kinds/polygon_factory.h"
#include "core/kinds/shape_factory.h"
#include "core/text/units.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_lines.h"
#include "plan/selection_marks.h"
#include "services/status_readouts.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_handlers.h"

#include <cmath>
#include <cstdlib>

// Measured in window units, not plan units, so a hand movement counts the same at every zoom. The
// limit itself is already a drag: 12 across and 16 down gives sqrt(144 + 256) = 20 and passes, 12
// and 15 gives about 19.2 and does not.
bool DragPassedThreshold() {
  const PlanDragContext& d = TheDragContext;
  const float dx = float(d.upWindowPoint[0] - d.downWindowPoint[0]);
  const float dy = float(d.upWindowPoint[1] - d.downWindowPoint[1]);
  return std::sqrt(dx * dx + dy * dy) >= DragThreshold;
}

void EndToolDrag() { ReleaseHeldCapture(); }

// Neither pointer is tested, so call it only once the object has been made and the settings are
// known to exist.
void SetDetailShapeFields(ObjectRecord* o, int32_t subtype, const DesignSettings* s) {
  o->kind = ObjectKind::Detail;
  o->subtype = subtype;
  o->width = -1.0f;
  o->planCategories = int32_t(s->currentPlan);
  o->alignment = s->objectAutoDimensions;
  o->kindValue = s->objectEditLevel;
}

// The ellipse object lives only for this call: its outline is copied out or drawn, then it is
// freed. Each array passed in needs room for three floats per counted point, as no size is checked
// here.
void SampleArcPoints(HDC dc, const float* rect, float start, float sweep, int16_t orientation, float depth,
                     float* positions, float* inHandles, float* outHandles, bool draw, int32_t* count, bool dropLast,
                     float step) {
  // Leaves before the count is written, so the caller's old value stays in it.
  if (!dc || !rect || !count) return;
  if (sweep > -0.00001f && sweep < 0.00001f) sweep = 1.0f;
  *count = 0;
  ObjectRecord* arc = CreateEllipseObject(rect[1], rect[0], rect[3], rect[2], start, sweep, depth, orientation, step);
  if (!arc) return;
  int32_t points = 0;
  for (OutlinePoint* p = arc->firstPoint; p; p = p->next) ++points;
  // A full turn ends where it began: 360 degrees in steps of 90 gives 5 points, the fifth on the
  // first, and dropLast leaves the 4 a closed polygon needs.
  if (points > 0) *count = dropLast ? points - 1 : points;
  const auto copy = [](float* to, int32_t at, const float* from) {
    if (to)
      for (int i = 0; i < 3; ++i) to[3 * at + i] = from[i];
  };
  int32_t at = 0;
  for (OutlinePoint* p = arc->firstPoint; p; p = p->next) {
    // Stopping here loses no edge, because a span is drawn from its first point: the fourth point
    // has already drawn the one to the fifth.
    if (!p->next && dropLast) break;
    copy(positions, at, p->position);
    copy(inHandles, at, p->inHandle);
    copy(outHandles, at, p->outHandle);
    ++at;
    if (draw && p->next) DrawOutlineEdge(dc, arc, p, p->next, 0, nullptr);
  }
  FreeObject(arc);
}

namespace {

// Plus 0.5, truncated toward zero, cut to 16 bits.
LONG Whole16(float v) { return LONG(int16_t(int32_t(v + 0.5f))); }

// One axis of the rubber band: low and high of a and b, the centred form doubled about a.
void OrderAxis(float a, float b, bool centred, float* low, float* high, LONG* lowWhole, LONG* highWhole) {
  // Centred, b keeps its side and the opposite side moves out by the same distance: a = 10, b = 30
  // gives low 10 - 20 = -10, high 30. The integer side is combined from rounded parts, so it is
  // -10 too, where Whole16(-10) would truncate -9.5 to -9.
  if (a >= b) {
    *low = b, *high = a;
    *lowWhole = Whole16(b), *highWhole = Whole16(a);
    if (centred) {
      *high += a - b;
      *highWhole = LONG(int16_t(*highWhole + Whole16(a - b)));
    }
  } else {
    *low = a, *high = b;
    *lowWhole = Whole16(a), *highWhole = Whole16(b);
    if (centred) {
      *low -= b - a;
      *lowWhole = LONG(int16_t(*lowWhole - Whole16(b - a)));
    }
  }
}

}  // namespace

void OrderRubberBandCorners(float ha, float va, float hb, float vb, float* rect, RECT* window, bool scale,
                            bool centred) {
  if (!rect || !window) return;
  if (scale) {
    ha = ScaleToScreen(ha), va = ScaleToScreen(va);
    hb = ScaleToScreen(hb), vb = ScaleToScreen(vb);
  }
  OrderAxis(va, vb, centred, &rect[0], &rect[2], &window->top, &window->bottom);
  OrderAxis(ha, hb, centred, &rect[1], &rect[3], &window->left, &window->right);
}

void OrderRubberBandCornersSquare(uint8_t keys, float ha, float va, float hb, float vb, float* rect, RECT* window,
                                  bool scale, bool centred) {
  // The horizontal run sets the side: ha 10, hb 40, va 20, vb 0 gives side 30 and vb = -10. A vb
  // equal to va goes to the smaller side. This precedes zooming and centring, which then work on a
  // corner that is already square.
  if (keys & kShiftKeyBit) {
    const float side = std::fabs(hb - ha);
    vb = vb > va ? va + side : va - side;
  }
  OrderRubberBandCorners(ha, va, hb, vb, rect, window, scale, centred);
}

namespace {

// The anchor mirrored through the point for one call, when the from-centre option is on.
class MirroredAnchor {
 public:
  // Changes the shared anchor in place, so whatever reads it during the call sees the opposite
  // corner: press 10, point 50 gives 2 * 10 - 50 = -30, a span of -30 to 50 about 10. The anchor
  // is saved even with the option off, because the destructor writes it back regardless.
  MirroredAnchor(bool on, float x, float y, float z) : on_(on) {
    float* a = TheDragContext.anchorPoint;
    for (int i = 0; i < 3; ++i) saved_[i] = a[i];
    if (!on_) return;
    a[0] = 2 * a[0] - x, a[1] = 2 * a[1] - y, a[2] = 2 * a[2] - z;
  }
  // Restores the press on every way out of the handler; otherwise the next call would mirror an
  // anchor that was already mirrored.
  ~MirroredAnchor() {
    for (int i = 0; i < 3; ++i) TheDragContext.anchorPoint[i] = saved_[i];
  }
  MirroredAnchor(const MirroredAnchor&) = delete;
  MirroredAnchor& operator=(const MirroredAnchor&) = delete;

 private:
  bool on_;
  float saved_[3];
};

// Reads the protocol's key word, not the keyboard, so an erasing call given the same word chooses
// the same shape as the draw it removes.
bool ShiftHeldNow() { return (PlanConstraintKeys & kShiftKeyBit) != 0; }

// The equal-sides condition of the option: the option and Shift differ.
bool EqualSides(uint8_t option) { return (option != 0) != ShiftHeldNow(); }

// One feedback dimension whose measured segment and dimension line are the same two points.
void Dimension(HDC dc, float x1, float z1, float x2, float z2) {
  const float a[2] = {x1, z1}, b[2] = {x2, z2};
  DrawDimensionLineFeedback(dc, a, b, a, b, true, 0.0f, true, false, 0.0f, false, nullptr);
}

// The plan's width dimension across the middle and, unless the figure is square, its depth
// dimension 25 points outside the anchor's side.
void PlanDimensions(HDC dc, const float* a, float px, float pz, bool equalSides) {
  // The depth line stays outside the figure whichever way the drag goes: with the anchor at 0, a
  // point at 60 puts it at -25 and a point at -60 puts it at 25.
  const float m = (a[2] + pz) / 2.0f;
  Dimension(dc, a[0], m, px, m);
  if (equalSides) return;
  const float x = px > a[0] ? a[0] - 25.0f : a[0] + 25.0f;
  Dimension(dc, x, a[2], x, pz);
}

void CornerLine(HDC dc, const float* p, const float* q) { DrawProjectedLine(dc, p[0], p[1], p[2], q[0], q[1], q[2], false); }

// The end of the release on both paths.
void FinishRelease() { EndToolDrag(); }

}  // namespace

void RectangleTool(int32_t, int32_t, float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  // Has to come before the anchor is used: `a` below points at the live array and so gives the
  // mirrored corner.
  MirroredAnchor mirrored(RectangleFromCentreOption != 0, x, y, z);
  const float* a = TheDragContext.anchorPoint;
  const int16_t view = s->viewOrientation;
  PlanCanvasDC canvas;
  if (canvas.dc) {
    float c[4][3];
    if (view == 1) {
      const float q[4][3] = {{a[0], a[1], a[2]}, {a[0], y, a[2]}, {x, y, a[2]}, {x, a[1], a[2]}};
      std::copy(&q[0][0], &q[0][0] + 12, &c[0][0]);
    } else if (view == 3) {
      const float q[4][3] = {{a[0], a[1], a[2]}, {a[0], y, a[2]}, {a[0], y, z}, {a[0], a[1], z}};
      std::copy(&q[0][0], &q[0][0] + 12, &c[0][0]);
    } else {
      const float q[4][3] = {{a[0], a[1], a[2]}, {a[0], a[1], z}, {x, a[1], z}, {x, a[1], a[2]}};
      std::copy(&q[0][0], &q[0][0] + 12, &c[0][0]);
    }
    for (int i = 0; i < 4; ++i) CornerLine(canvas.dc, c[i], c[(i + 1) % 4]);
    // The option and Shift only decide here whether the depth dimension is shown. The corners use
    // the point as it comes, so a square needs a point that is already constrained.
    if (view == 2) PlanDimensions(canvas.dc, a, x, z, EqualSides(RectangleSquareOption));
  }
  if (phase != 3) return;
  if (!DragPassedThreshold()) {
    RevertToSelectTool(1);
  } else if (design->workingFloor) {
    // The outline starts at the release corner and goes round through the anchor. The far corner
    // comes from upPoint, while the mirroring used the point passed in, so a from-centre figure
    // relies on both being the same place.
    const float* u = TheDragContext.upPoint;
    float corners[4][3];
    if (view == 1) {
      const float q[4][3] = {{u[0], u[1], a[2]}, {u[0], a[1], a[2]}, {a[0], a[1], a[2]}, {a[0], u[1], a[2]}};
      std::copy(&q[0][0], &q[0][0] + 12, &corners[0][0]);
    } else if (view == 3) {
      const float q[4][3] = {{a[0], u[1], u[2]}, {a[0], a[1], u[2]}, {a[0], a[1], a[2]}, {a[0], u[1], a[2]}};
      std::copy(&q[0][0], &q[0][0] + 12, &corners[0][0]);
    } else {
      const float q[4][3] = {{u[0], a[1], u[2]}, {u[0], a[1], a[2]}, {a[0], a[1], a[2]}, {a[0], a[1], u[2]}};
      std::copy(&q[0][0], &q[0][0] + 12, &corners[0][0]);
    }
    const float zero[12] = {};
    if (ObjectRecord* o = CreatePolygonObject(&corners[0][0], nullptr, zero, zero, nullptr, nullptr, 4,
                                              design->workingFloor, true)) {
      SetDetailShapeFields(o, 1, s);
      InvalidatePlanView();
    }
  }
  FinishRelease();
}

namespace {

// The ellipse's rectangle (vertical, horizontal of each corner) and third coordinate in the view.
void OvalRectangle(int16_t view, const float* a, float x, float y, float z, float* rect, float* depth) {
  // In views 1 and 3 the height copies the signed horizontal run unless Shift is held, giving a
  // circle whatever the other coordinate is: anchor 0 and x = 80 make v = 80. The plan view takes
  // the point unchanged.
  const bool shift = ShiftHeldNow();
  if (view == 1) {
    const float v = shift ? y : a[1] + (x - a[0]);
    rect[0] = a[1], rect[1] = a[0], rect[2] = v, rect[3] = x;
    *depth = a[2];
  } else if (view == 3) {
    const float v = shift ? y : a[1] + (z - a[2]);
    rect[0] = a[1], rect[1] = a[2], rect[2] = v, rect[3] = z;
    *depth = a[0];
  } else {
    rect[0] = a[2], rect[1] = a[0], rect[2] = z, rect[3] = x;
    *depth = a[1];
  }
}

}  // namespace

void CircleOvalTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  CircleOvalToolMaking(windowX, windowY, x, y, z, phase);
}

ObjectRecord* CircleOvalToolMaking(int32_t, int32_t, float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return nullptr;
  ObjectRecord* made = nullptr;
  MirroredAnchor mirrored(OvalFromCentreOption != 0, x, y, z);
  const float* a = TheDragContext.anchorPoint;
  const int16_t view = s->viewOrientation;
  PlanCanvasDC canvas;
  if (canvas.dc) {
    float rect[4], depth = 0;
    OvalRectangle(view, a, x, y, z, rect, &depth);
    int32_t count = 0;
    if (view == 2) {
      const bool round = EqualSides(OvalCircleOption);
      ShowDiameterInStatusBar(round ? PlanPointsToDesign(x - a[0], s, 0) : 0.0f);
      SampleArcPoints(canvas.dc, rect, 0, 360, view, depth, nullptr, nullptr, nullptr, true, &count, true, 90);
      PlanDimensions(canvas.dc, a, x, z, round);
    } else {
      SampleArcPoints(canvas.dc, rect, 0, 360, view, depth, nullptr, nullptr, nullptr, true, &count, true, 90);
    }
  }
  if (phase != 3) return nullptr;
  if (!DragPassedThreshold()) {
    RevertToSelectTool(1);
  } else if (design->workingFloor && canvas.dc) {
    // Sampling again from the release point needs the DC even with drawing off, since the sampler
    // does nothing without one.
    const float* u = TheDragContext.upPoint;
    float rect[4], depth = 0;
    OvalRectangle(view, a, u[0], u[1], u[2], rect, &depth);
    // One block for positions, in-handles and out-handles, 4 points of 3 floats each, hence the
    // offsets 12 and 24. Steps of 90 degrees with the last point dropped are what keep the samples
    // to 4; another step would need another size.
    float* arrays = static_cast<float*>(std::calloc(3 * 4 * 3, sizeof(float)));
    if (arrays) {
      int32_t count = 0;
      SampleArcPoints(canvas.dc, rect, 0, 360, view, depth, arrays, arrays + 12, arrays + 24, false, &count, true, 90);
      // A release rectangle with no extent samples to 0 points and makes nothing.
      if (count > 0 && count <= 4) {
        if (ObjectRecord* o = CreatePolygonObject(arrays, nullptr, arrays + 12, arrays + 24, nullptr, nullptr, count,
                                                  design->workingFloor, true)) {
          SetDetailShapeFields(o, 2, s);
          InvalidatePlanView();
          made = o;
        }
      }
      std::free(arrays);
    }
  }
  FinishRelease();
  // Must follow the feedback above, which may have put a diameter in the status bar during this
  // same call.
  ShowDiameterInStatusBar(0.0f);
  return made;
}
