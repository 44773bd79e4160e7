// Scalekit's forms of the structure and 3D builders: the editor's builders with Scalekit's
// profile in force, under which they carry the template ids (wall and roof faces, roof parts)
// and make a skylight of its cut-outs alone.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;
struct RenderFace;
struct RGB16;

void BuildWallFaces3DForTemplatePrinter(ObjectRecord* outline, ObjectRecord* wall, OutlinePoint* bottomBefore,
                                        OutlinePoint* topBefore, OutlinePoint* bottomAfter, OutlinePoint* topAfter,
                                        int16_t segment, RenderFace* face);
void BuildOutlineCapFace3DForTemplatePrinter(OutlinePoint* first, int32_t count, const RGB16& colour, int firstRow,
                                             ObjectRecord* object);
void RebuildRoofForTemplatePrinter(ObjectRecord* roof);
void RebuildFreehandRoofForTemplatePrinter(ObjectRecord* roof);
void BuildRoofCutoutForTemplatePrinter(ObjectRecord* skylight, float cx, float cz, float angle);
