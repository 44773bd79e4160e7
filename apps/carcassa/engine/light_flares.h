// Carcassa's flares of the light glows: the engine's drawers under Carcassa's profile, whose
// panels have fixed sizes by the light's kind and an alpha from its transparency (0 opaque to 255
// clear, kept in the light's dimmer) instead of the glow size and glow dimmer, and which give the
// lamps of kinds 147 and 148 a flare too.
#pragma once

#include "core/program/profile_scope.h"
#include "core/program/profile/view3d.h"
#include "platform/gl/gl.h"

struct ObjectRecord;
struct RenderItem;

// A lamp's panel by its kind: the upright and crosswise sizes and the nearest integer to
// (255 - t / d) / 255 * m for its transparency t.
View3DProfile::FlareLook CabinetLampFlareLook(ObjectRecord* light);
// A wall light's: 150 by 95, alpha 255 - t / 2 in whole numbers.
View3DProfile::FlareLook CabinetWallLightFlareLook(ObjectRecord* light);

void DrawLightFlareImageForCabinet(const RenderItem* item, ObjectRecord* light, const GLdouble* modelview,
                                   const GLdouble* projection, const GLint* viewport);
void DrawSpotLightFlareImageForCabinet(ObjectRecord* light, float x, float y, float z, const GLdouble* modelview,
                                       const GLdouble* projection, const GLint* viewport);
