/*
 * Runs the editor's wall, cap, roof and cutout builders under Scalekit's profile. Each function
 * sets the profile for its own scope, then hands its arguments on unchanged. Calling a builder
 * directly would instead run it under whatever profile was in force at the time.
 */
#include "apps/scalekit/engine/structure_builders.h"

#include "apps/scalekit/model/scalekit_profile.h"
#include "builders/structure_builders.h"
#include "builders/roof_builder.h"
#include "builders/roof_cutouts.h"
#include "core/records/object.h"
#include "view3d/outline_solids.h"
#include "view3d/wall_faces.h"

// The four points share one type, so the compiler won't catch a swap: keep bottom before top, and
// the before pair ahead of the after pair.
void BuildWallFaces3DForTemplatePrinter(ObjectRecord* outline, ObjectRecord* wall, OutlinePoint* bottomBefore,
                                        OutlinePoint* topBefore, OutlinePoint* bottomAfter, OutlinePoint* topAfter,
                                        int16_t segment, RenderFace* face) {
  ScopedProgramProfile scalekit(ScalekitProfile());
  BuildWallFaces3D(outline, wall, bottomBefore, topBefore, bottomAfter, topAfter, segment, face);
}

void BuildOutlineCapFace3DForTemplatePrinter(OutlinePoint* first, int32_t count, const RGB16& colour, int firstRow,
                                             ObjectRecord* object) {
  ScopedProgramProfile scalekit(ScalekitProfile());
  BuildOutlineCapFace3D(first, count, colour, firstRow, object);
}

void RebuildRoofForTemplatePrinter(ObjectRecord* roof) {
  ScopedProgramProfile scalekit(ScalekitProfile());
  RebuildRoof(roof);
}

// Takes the same record type as RebuildRoofForTemplatePrinter and does not look at the roof's
// kind, so the caller picks between them.
void RebuildFreehandRoofForTemplatePrinter(ObjectRecord* roof) {
  ScopedProgramProfile scalekit(ScalekitProfile());
  RebuildFreehandRoof(roof);
}

void BuildRoofCutoutForTemplatePrinter(ObjectRecord* skylight, float cx, float cz, float angle) {
  ScopedProgramProfile scalekit(ScalekitProfile());
  BuildRoofCutout(skylight, cx, cz, angle);
}
