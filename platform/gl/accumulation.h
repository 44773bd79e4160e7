// Summing several drawing passes into one picture (the anti-aliasing and light passes of the 3D
// view). Where the current context has an accumulation buffer the calls are glAccum's; where it
// has none (the EGL framebuffer objects) a float RGB buffer of the viewport takes its place:
// each add reads the colour buffer back and sums it with the weight, and the return writes the
// sum back with glDrawPixels. Both paths clamp the returned colours to 0..1 as glAccum does.
#pragma once

// Empties the accumulation of the current viewport.
void GlAccumClear();
// Adds the colour buffer, times the weight, to the accumulation.
void GlAccumAdd(float weight);
// Writes the accumulation, times the scale, into the colour buffer over the viewport.
void GlAccumReturn(float scale);
// Forces the float-buffer path even where the context has an accumulation buffer (tests, and
// drivers whose glAccum is slow).
void SetGlAccumFallbackForced(bool forced);
// Whether the calls take the float-buffer path on the current context.
bool GlAccumUsesFallback();
