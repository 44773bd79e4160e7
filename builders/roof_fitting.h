// Skylights (kind 160) and dormer cut-outs (kind 166) on their roof: the searches that find the
// roof and surface an attachment lies in, the heights of its outline and parts on that surface,
// and the refit of every attachment after the roof was rebuilt.
//
// A surface is a kind-32 part of a roof (kind 14) carrying its plane (per-kind floats a, b, c,
// d) and its slab offset e (the fifth per-kind float, -12 on rectangle roofs); a freehand roof
// (kind 57) carries its plane in its first generated part and contains attachments by its whole
// outline. With h the plane height at a point (y grows downward), outlines and footprint parts
// lie at h - e, frame parts (19) at h - (e + 6), banded parts (128) in a band of their fifth
// per-kind float around that, the top cut-out (sub-kind 1) at h - (e + 16) and the bottom one
// (sub-kind 0) at h - (e - 2).
#pragma once

#include "builders/roof_regions.h"

#include <cstdint>

struct ObjectRecord;

// True when a skylight of the roof's children (kind 160 with kind data; dormers are not
// looked at) overlaps the region; with `skip`, the one whose object id is `skipId` is left out.
bool SkylightsOverlapRegion(ObjectRecord* roof, HRGN region, bool skip, int32_t skipId);

// The roof of the working floor that wholly holds the points (x and z) with no skylight of it
// overlapping them, and for a rectangle roof the surface in `surface` (a freehand roof leaves it
// untouched). Every roof is tried in list order and the last match wins, within a roof the last
// matching surface. Null without points, an active design or a working floor.
ObjectRecord* FindRoofForSkylightOutline(const float (*points)[3], int count, ObjectRecord** surface);
// The same for the region of a custom skylight's footprint parts (kind 61) from `firstPart`.
ObjectRecord* FindRoofForCustomSkylight(const ObjectRecord* firstPart, ObjectRecord** surface);
// The working floor's roof under the plan point, the surface of a rectangle roof in `surface`
// (cleared first); the last match wins.
ObjectRecord* FindRoofAtPoint(float x, float z, ObjectRecord** surface);
// The first surface of the rectangle roof whose subtype is the attachment's plane subtype.
ObjectRecord* FindSkylightRoofPlane(const ObjectRecord* attachment, ObjectRecord* roof);
// Another surface of the rectangle roof (skipping the attachment's own) that wholly holds the
// attachment, free of other skylights for a skylight; the first found becomes `surface` and
// gives the attachment its subtype.
bool FindOtherRoofPlaneForAttachment(ObjectRecord* roof, ObjectRecord* attachment, ObjectRecord** surface);

// Keeps the attachment on its surface (or moves it to another surface of the roof) and sets its
// heights; 1 when it fitted nowhere and was freed, else 0. While a stored design is being read
// back, an attachment that no longer fits is kept as it was stored.
int AttachToRoofPlane(ObjectRecord* attachment, ObjectRecord* roof);
// AttachToRoofPlane on every skylight and dormer cut-out of the roof; when any was freed, the
// roof's extents are recomputed and the user is told once.
void FitRoofAttachments(ObjectRecord* roof);

// Appends one outline point per shape point at the underside of the surface: the roof's own
// surface for the skylight's plane subtype (rectangle roof), the object itself when it is a
// surface, else the object's first generated part. Each point (in the caller's array) is first
// turned about (cx, cz) by angle - 90 degrees.
void SetSkylightOutlineOnPlane(ObjectRecord* skylight, ObjectRecord* roofOrSurface, float (*points)[3], int count,
                               float cx, float cz, float angle);
// Every outline point of the object at the underside of the surface (or of a freehand roof's
// first generated part); anything else does nothing.
void DropOutlineOntoRoofPlane(ObjectRecord* object, ObjectRecord* surfaceOrRoof);
// The heights of a custom skylight's generated parts (61, 19, 128, 900) from the surface, or
// from the object's first generated part when it is no surface.
void PlaceCustomSkylightPartsOnPlane(ObjectRecord* skylight, ObjectRecord* surfaceOrRoof);

// The message shown when attachments were removed from a roof.
inline constexpr const char* kRoofAttachmentsRemovedMessage =
    "The roof is either not large enough to hold one or more of the attachments or at least one attachment was "
    "moved outside of the roof region.";
