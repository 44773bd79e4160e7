// Summing several drawing passes into one picture (the anti-aliasing and light passes of the 3D
// view). Each add takes the finished picture of the pass from the context's memory (where the
// presentation reads it too) and sums its viewport's part in integers; the return writes the
// sum, times the weights and the scale, back over the viewport with glDrawPixels, clamped to
// 0..255 as glAccum does, where the colour buffer does not show that picture already (most of
// the last pass of an anti-aliased frame is the finished picture). The software renderer's own
// accumulation buffer maps and converts the whole colour buffer in every glAccum, three times
// the cost of the read-back sum; it can still be asked for where the context has one.
#pragma once

// Empties the accumulation of the current viewport.
void GlAccumClear();
// Adds the colour buffer, times the weight (taken to 1/65536, within -8..8), to the
// accumulation.
void GlAccumAdd(float weight);
// Writes the accumulation, times the scale, into the colour buffer over the viewport.
void GlAccumReturn(float scale);
// Uses glAccum where the context has an accumulation buffer (tests comparing both paths).
void SetGlAccumBufferForced(bool forced);
// Whether the calls take the read-back path on the current context.
bool GlAccumUsesReadBack();
