// Filling the viewport with one colour. A full-window quad of a flat colour (the untextured sky
// behind a 3D frame) costs the software rasterizer a shaded fill of every pixel; a colour clear
// held to the viewport by the scissor box gives the same pixels for much less.
#pragma once

#include <cstdint>

// Whether nothing in the current drawing state would make a flat, untextured quad over the
// whole viewport, drawn without depth test, differ from a colour clear of the viewport: no
// lighting, blending, fog, stencil, alpha or scissor test, texturing, culling, stipple, logic
// operation or user clip plane, both polygon modes filled, drawing into the colour buffer in
// render mode and no display list recording.
bool GlFlatQuadIsAClear();
// Clears the viewport's colour to (r, g, b, a) and puts the clear colour and scissor state back.
// False, having done nothing, where GlFlatQuadIsAClear() is false: the caller draws the quad.
bool GlFillViewportWithColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
