// The holes that doors and windows cut through a wall face, by door and window style, with the
// opening's side frame or side trim swept around the hole's outline.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OpeningData;
struct RenderFace;

// The owner kind of a hole item.
inline constexpr int16_t kOpeningCutOwnerKind = 61;

// The arguments every cut builder takes: the wall face, the direction (radians) from its corner
// vertex (its fourth vertex, three floats) to its first vertex and that length, the opening, the
// side (0 the wall's first face), how far the face reaches beyond wall point A, the wall height
// at A (read by no builder) and the floor depth below the floor surface.
using OpeningCutBuilder = void (*)(RenderFace* face, float angle, float faceLength, const float* corner,
                                   OpeningData* opening, uint8_t side, float offset, float spare, float floorOffset);

// Cuts the opening's hole into CurrentRenderItem's hole list and builds its attachment (first
// face) and its frame or trim on this face.
void BuildOpeningCutShape3D(RenderFace* face, float angle, float faceLength, const float* corner, OpeningData* opening,
                            uint8_t side, float offset, float spare, float floorOffset);

// The style builders, each for its group of styles.
void BuildOpeningShape3DFor500(RenderFace*, float, float, const float*, OpeningData*, uint8_t, float, float, float);
void BuildOpeningShape3DFor504(RenderFace*, float, float, const float*, OpeningData*, uint8_t, float, float, float);
void BuildOpeningShape3DFor605(RenderFace*, float, float, const float*, OpeningData*, uint8_t, float, float, float);
void BuildOpeningShape3DFor611(RenderFace*, float, float, const float*, OpeningData*, uint8_t, float, float, float);
void BuildOpeningShape3DFor614(RenderFace*, float, float, const float*, OpeningData*, uint8_t, float, float, float);
void BuildOpeningShape3DFor618(RenderFace*, float, float, const float*, OpeningData*, uint8_t, float, float, float);
void BuildOpeningShape3DFor620(RenderFace*, float, float, const float*, OpeningData*, uint8_t, float, float, float);
void BuildOpeningShape3DFor622(RenderFace*, float, float, const float*, OpeningData*, uint8_t, float, float, float);
void BuildOpeningShape3DFor623(RenderFace*, float, float, const float*, OpeningData*, uint8_t, float, float, float);
// One tessellated hole per part of a custom door or window model (styles 512 and 626).
void BuildCustomOpeningCutShape3D(RenderFace*, float, float, const float*, OpeningData*, uint8_t, float, float,
                                  float);

// Mirrors the face's vertices about the middle of their own extent: in x when horizontal, else
// in y.
void MirrorRenderFaceVertices(RenderFace* face, bool horizontal);

// The plain 2.5-wide frame, and the frame swept from a side trim object, around the outline kept
// in the opening's first part-list slot. mode is 1 for the custom styles 512 and 626.
void BuildOpeningFrame3D(float angle, OpeningData* opening, uint8_t side, int mode, float floorOffset);
void BuildOpeningTrimFrame3D(ObjectRecord* trim, float angle, OpeningData* opening, uint8_t side, int mode,
                             float floorOffset);
