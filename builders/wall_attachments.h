// Keeping a wall's doors, windows, fixtures and accessories on their segments when the wall
// changes, and moving their segment references between points and walls.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// The length an attachment may use on the segment A-B: the distance plus 5.0 (the margin lies at
// B only). Writes 0 to *zero and the plain distance to *length; 0 and nothing written for a null
// argument.
float SegmentLengthWithMargin(const OutlinePoint* a, const OutlinePoint* b, float* zero, float* length);
// Places one attachment again at its distance from its segment's first point; 1 when it no
// longer fits and was deleted (0 for a wall-spacing dimension, subtype 138), else 0.
int16_t FitOneWallAttachment(ObjectRecord* attachment);
// Fits every attachment of a wall; returns the number deleted, after telling the user once.
int FitWallAttachments(ObjectRecord* wall);
void FitAttachmentsOfLevel(LayerRecord* floor);
void FitAttachmentsOfAllLevels(LayerRecord* first);
// In every attachment of the wall a host point A equal to `old` becomes newA, a B equal to it newB.
void ReplaceAttachmentSegmentRef(ObjectRecord* wall, const OutlinePoint* old, OutlinePoint* newA,
                                 OutlinePoint* newB);
// Moves the whole child list of `from` to the end of `to`'s, in order.
void MoveAllAttachmentsToWall(ObjectRecord* from, ObjectRecord* to);
