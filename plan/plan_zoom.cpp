/*
 * Scales values by the zoom that the active design holds at the moment of the call; nothing is
 * cached.
 */
#include "plan/plan_zoom.h"

#include "core/design.h"

float ScaleToScreen(float value) {
  const DesignSettings* s = ActiveSettings();
  if (!s || s->planZoom == 1.0f) return value;
  return value * s->planZoom;
}

float ScaleFromScreen(float value) {
  const DesignSettings* s = ActiveSettings();
  if (!s || s->planZoom == 1.0f || s->planZoom == 0.0f) return value;
  return value / s->planZoom;
}
