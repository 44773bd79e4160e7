// The modeller shades its flat faces itself (the 3D view's faces, the wire-frame print, the
// vector export): each colour value of a face is scaled by how squarely the face meets the light
// of the design's settings, three angles in degrees turned into a direction once per paint.
#pragma once

#include <cstdint>

// The light as last loaded: the settings' three angles and their cosines, the direction.
struct ModelLightState {
  float angles[3] = {90.0f, 90.0f, 0.0f};
  float direction[3] = {0.0f, 0.0f, 1.0f};
};
extern ModelLightState ModelLight;

// The light angles of the active design's settings (offsets 356, 360, 364) into ModelLight;
// nothing without an active design with settings. Called before every paint, print or export.
void LoadLightDirection();

// Scales *value (one colour channel) by |cos| between the normal (any length) and the light and
// by the settings' brightness (x 0.65 at the perspective preset 6, else x 0.85 for mode 1; mode 2
// is the second side of a two-sided face), never above the value given. With withHighlight and a
// cosine at or above the threshold, *highlight is scaled by how far the face is from the light.
// Nothing without an active design, settings, value or highlight; a zero normal leaves both.
void ShadeByLight(float threshold, float nx, float ny, float nz, int32_t* highlight, int32_t* value,
                  bool withHighlight, int mode);
