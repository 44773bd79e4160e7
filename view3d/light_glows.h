// The glows of switched-on light fixtures, drawn over a finished frame: a soft flare facing the
// camera over each lamp that nothing hides. Whether a lamp is hidden is read from the stencil
// buffer after an invisible glow volume (a cone or a sphere) was drawn into it from the lamp with
// the depth test on. Free-standing lamps (kinds 79 to 82, 146, 149 to 152) get one flare, wall
// sconces (wall fixtures of sub-kind 83) one for each of their two lamps.
#pragma once

#include "platform/gl/gl.h"

struct ObjectRecord;
struct RenderItem;

// The id of the flare picture's built-in material and of its GL texture.
inline constexpr int32_t kFlareTexture = 14001;

// Every glowing fixture of the list once; nothing without settings, with electrical items hidden,
// in the see-through or the wireframe style. Every GL state it changes is put back as a frame
// expects it: smooth shading, dithering, colour and depth writes and the depth test on, the
// stencil test and blending off.
void DrawLightGlowEffects(RenderItem* list);
void DrawLightGlowSpheres(const RenderItem* item, ObjectRecord* light, const GLdouble* modelview,
                          const GLdouble* projection, const GLint* viewport);
void DrawLightFlareImage(const RenderItem* item, ObjectRecord* light, const GLdouble* modelview,
                         const GLdouble* projection, const GLint* viewport);
void DrawLightGlowCones(const RenderItem* item, ObjectRecord* sconce, const GLdouble* modelview,
                        const GLdouble* projection, const GLint* viewport);
void DrawSconceFlareImage(ObjectRecord* sconce, float x, float y, float z, const GLdouble* modelview,
                          const GLdouble* projection, const GLint* viewport);
// Whether the flare texture could be made (once; again after its context lost it).
bool MakeFlareTexture();
