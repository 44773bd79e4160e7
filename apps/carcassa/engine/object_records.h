// The object routines of the engine as Carcassa has them: each entry runs the engine's routine
// under Carcassa's profile, whose switches carry the differences (new objects at elevation 0 with
// a link id of 0, no copies of an add-on tool's group, copies of mesh groups without their mesh,
// segment openings of walls only, flattened deck edges that keep their point flags, one outline
// copy per started quarter turn of a sweep, curved edgings at four chords per curve step, outline
// bounds with the general rules only).
#pragma once

#include <cstdint>

#include "apps/carcassa/model/piece_entries.h"
#include "core/records/object.h"

struct EdgingPlacement;
struct LayerRecord;
struct OutlinePoint;
struct PointDragTransform;

ObjectRecord* CreateObjectForCabinet(int16_t kind, uint8_t closed, uint8_t flag, const RGB16* penColour,
                                     const RGB16* fillColour, float width, int16_t penStyle, int16_t fillStyle,
                                     const float* viewRect, OutlinePoint* firstPoint, ObjectRecord* firstChild,
                                     ObjectRecord* parent, LayerRecord* layer, void* kindData);
void SweepOutlineCopiesForCabinet(ObjectRecord* object, PointDragTransform* sweep);
// Null for an object inside an add-on tool's group (a group with a group id), group editing or
// not; a cabinet group's copy carries a copy of its record.
// A detail's default line width (subtypes 1 to 9) and a closed detail's fill style (1 to 4, 7 to
// 9), inside the add-on tools' groups too.
void ApplyDefaultLineWidthForCabinet(ObjectRecord* object);
void SetDetailFillStyleForCabinet(ObjectRecord* object, int16_t fillStyle);
ObjectRecord* DuplicateObjectForCabinet(ObjectRecord* source, ObjectRecord* parent, ObjectRecord* prevSibling,
                                        float dx, float dz, bool append, int32_t command);
// The kind data of a copy: openings with their parts, texts, pictures, a cabinet group's record,
// the paths of custom plants and image panels (each copy with its own texture id); a mesh group's
// copy gets no mesh.
void CopyObjectAttachmentForCabinet(const ObjectRecord* source, ObjectRecord* copy);
void FreeObjectAttachmentForCabinet(ObjectRecord* object);
// The openings on the segment from a to b of a wall (a deck's are left alone).
void RemoveSegmentOpeningsForCabinet(ObjectRecord* object, const OutlinePoint* a, const OutlinePoint* b);
// The curved edge from a to b as curve-step-count - 1 straight points.
void FlattenCurvedSegmentForCabinet(ObjectRecord* object, OutlinePoint* a, OutlinePoint* b);
// ComputeOutlineBoundsForCabinet: model/piece_entries.h.
// The edging's parts along the curved edge from a to b, four chords per curve step.
void PlaceEdgingPartsAlongCurveForCabinet(ObjectRecord* edging, const OutlinePoint* a, const OutlinePoint* b,
                                          EdgingPlacement* parts);
