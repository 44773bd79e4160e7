/*
 * Multiplies plan values by the zoom in force, divides canvas values by it, and works out the
 * range the zoom may take. The conversions get their factor from ActiveZoom, where a program's own
 * zoom step goes before the design's zoom. The limits come from the settings alone, and
 * ClampViewZoom writes a corrected zoom back into them.
 */
#include "core/geometry/plan_zoom.h"

#include "core/records/design.h"
#include "core/program/profile/model.h"
#include "core/text/units.h"

#include <algorithm>
#include <cmath>

namespace {

// The active zoom, or 1 when nothing scales.
float ActiveZoom() {
  if (const auto step = CurrentModelProfile().viewZoomStep) return step();
  const DesignSettings* s = ActiveSettings();
  return s ? s->planZoom : 1.0f;
}

int16_t To16(int value) { return static_cast<int16_t>(value); }

}  // namespace

float ScaleToScreen(float value) { return ScaledToScreen(value, ActiveZoom()); }

float ScreenZoom() { return ActiveZoom(); }

float ScaleFromScreen(float value) {
  const float zoom = ActiveZoom();
  // A zoom of 0 would divide by zero, so the value comes back as it is.
  if (zoom == 1.0f || zoom == 0.0f) return value;
  return value / zoom;
}

int ScaleToScreenInt(int value) {
  const float zoom = ActiveZoom();
  if (zoom == 1.0f) return value;
  // 3 at zoom 1.5 gives 4.5 + 0.5 = 5, while -3 gives -4.5 + 0.5 = -4.
  return static_cast<int>(static_cast<float>(value) * zoom + 0.5f);
}

int ScaleFromScreenInt(int value) {
  const float zoom = ActiveZoom();
  if (zoom == 1.0f || zoom == 0.0f) return value;
  return static_cast<int>(static_cast<float>(value) / zoom + 0.5f);
}

void ScaleRectToScreen(RECT* rect) {
  if (!rect) return;
  rect->left = To16(ScaleToScreenInt(rect->left));
  rect->top = To16(ScaleToScreenInt(rect->top));
  rect->right = To16(ScaleToScreenInt(rect->right));
  rect->bottom = To16(ScaleToScreenInt(rect->bottom));
}

void ScaleFloatRectToScreen(float* rect) {
  if (!rect) return;
  for (int i = 0; i < 4; ++i) rect[i] = ScaleToScreen(rect[i]);
}

float MaxViewZoomOf(const DesignSettings* s) {
  if (!s) return 3.0f;
  const float span = std::max(s->planRight - s->planLeft, s->planBottom - s->planTop);
  // The negated test also sends a span that is not a number to 3.
  if (!(span > 0.0f)) return 3.0f;
  return std::floor(32000.0f / span);
}

float GetMaxViewZoom() { return MaxViewZoomOf(ActiveSettings()); }

bool ClampViewZoom(DesignSettings* settings) {
  if (!settings) return false;
  // std::clamp needs a low end no higher than its high end, and a span over 32000 floors the
  // maximum to 0.
  const float least = MinViewZoomOf(settings), most = std::max(least, MaxViewZoomOf(settings));
  float zoom = settings->planZoom;
  // A zoom that is no number shows the plan at its own size, within the range like any other.
  if (std::isnan(zoom)) zoom = 1.0f;
  zoom = std::clamp(zoom, least, most);
  if (zoom == settings->planZoom) return false;
  settings->planZoom = zoom;
  return true;
}

float GetMinViewZoom() { return MinViewZoomOf(ActiveSettings()); }

float MinViewZoomOf(const DesignSettings* s) {
  if (!s) return 0.01f;
  float w = s->lotSize[0], d = s->lotSize[1];
  if (s->lotSizeUnit == 2) {
    w = InchesToFeet(MetresToInches(w));
    d = InchesToFeet(MetresToInches(d));
  }
  static const struct {
    float above;
    float zoom;
  } kRows[] = {{1500, 0.01f}, {1000, 0.015f}, {500, 0.025f}, {450, 0.035f}, {400, 0.04f},
               {350, 0.045f}, {300, 0.05f},   {200, 0.055f}, {100, 0.06f}};
  // The first match wins, so rows must run from large to small: 120 by 80 takes 0.06, while 100 by
  // 100 matches none.
  for (const auto& row : kRows)
    if (w > row.above || d > row.above) return row.zoom;
  return 0.045f;
}
