// The openings of skylights and dormers in the faces of a roof: each opening's outline becomes a
// hole item of the roof face, cut through the stencil buffer when the face is drawn, and the faces
// that line the hole through the roof's thickness are built beside it.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct RenderFace;

// The roof planes lie this far above their undersides.
inline constexpr float kRoofPlaneAboveUnderside = 12.0f;

// Cuts the skylights and dormers of the roof that sit on the plane `planeId` out of `face` (the
// first face of CurrentRenderItem); upper 1 for the plane's upper surface, 0 for its underside.
void CutRoofPlaneOpenings3D(ObjectRecord* roof, RenderFace* face, int32_t planeId, int upper);
// The same for a freehand roof surface: every skylight with kind data and every dormer is cut.
void CutRoofOpenings3D(ObjectRecord* roof, RenderFace* face, int upper);
// One hole item of the object's outline (lifted to the upper surface when `upper` is set), with
// the face's normal, appended to CurrentRenderItem's holes.
void BuildRoofOpeningHole3D(ObjectRecord* object, RenderFace* face, int upper, int16_t ownerKind);
