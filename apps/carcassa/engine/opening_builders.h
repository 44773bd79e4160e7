// The engine's builders of doors, windows, wall fixtures, wall accessories and an opening's reveal
// faces, run under Carcassa's profile for the openings of a design it received.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OpeningData;
struct OutlinePoint;
struct OutlineVertex;
struct RoofAttachmentData;
struct WallSideRecord;

// Rebuilds the generated parts of a door, window, wall fixture or wall accessory.
void BuildDoorWindowModelForCabinet(ObjectRecord* opening);
// Replaces a wall accessory's parts by its face.
void BuildWallAccessoryModelForCabinet(ObjectRecord* accessory);
// The render items of an opening's cut shape through its wall (one face per edge), for the
// current rebuild object.
void BuildOpeningAttachment3DForCabinet(OpeningData* opening, float wallAngle, float heightOffset, uint8_t fit);
// The trim profile swept from the start to the end vertex, capped at both ends; the host point and
// the reverse flag are taken for the caller's sake and not looked at.
void ExtrudeTrimProfileForCabinet(WallSideRecord* trim, const OutlineVertex* start, const OutlineVertex* end,
                                  const float* profile, int count, float textureSize, int16_t side, OutlinePoint* host,
                                  uint8_t reverse);
// One face of a skylight's or dormer's opening (the vertices owned from now on, freed when the
// item cannot be made); a dormer's face has owner kind 0.
void AddTrimFaceRenderItemForCabinet(RoofAttachmentData* attachment, OutlineVertex* vertices, int32_t count,
                                     int16_t side, uint8_t mitre);
