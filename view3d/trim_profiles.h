// The opening and trim services that sweep profiles: the opening's shape object, its attachment,
// profile sweeps along a path and along a wall face, and the measures of profiles and trims.
// These are their least forms: sweeps are plain (unmitred) bands of quads.
#pragma once

#include <cstdint>

struct DesignSettings;
struct ObjectRecord;
struct OpeningData;
struct OutlinePoint;
struct OutlineVertex;
struct WallSideRecord;

// Restores the design's object and point id counters when the temporary objects of a 3D build
// go, so that a rebuild leaves the design as it was.
class TemporaryObjectIds {
 public:
  explicit TemporaryObjectIds(DesignSettings* settings);
  ~TemporaryObjectIds();
  TemporaryObjectIds(const TemporaryObjectIds&) = delete;
  TemporaryObjectIds& operator=(const TemporaryObjectIds&) = delete;

 private:
  DesignSettings* settings_;
  int32_t savedObjectId_ = 0;
  int32_t savedPointId_ = 0;
};

// The opening's outline (n cut vertices) brought into its own frame as a detached detail object
// (kind 29, on no floor), kept in the opening's first part-list slot; the shape object it
// replaces there is freed. Never for the custom styles 512 and 626, whose slot holds their model.
// Returns the object, null when it could not be made.
ObjectRecord* CreateProfileShapeObject(OpeningData* opening, const OutlineVertex* vertices, int n, float angle,
                                       float floorOffset, const float* centre, int side);
// Frees the shape object in the opening's first part-list slot (not the custom models' parts).
void FreeProfileShapeObject(OpeningData* opening);
// The 3D parts of the opening's attachment; the least form builds none.
void BuildOpeningAttachment3D(OpeningData* opening, float angle, float floorOffset, int mode);
// Sweeps the profile (count (x, y, z) triples: x across the path, z across the wall) along the
// outline of the path object, which is in the opening's frame, into an attached item of the
// current render item. Door styles 500..511 leave the sill edge open.
void BuildTrimProfileVariant(OpeningData* opening, ObjectRecord* path, const float* profile, int count, float angle,
                             const float* centre, float halfThickness, float lift, int side);
// The minimum z minus the maximum z of the side's trim object (side two when side is not 0);
// 0 without one.
void MeasureAttachmentPartExtent(const OpeningData* opening, int side, float* value);
// The group the opening's render items report as their host: for a custom door or window (styles
// 512, 626) the parent of the first object of the first of its cut shapes, glazing, custom parts
// and four further lists whose first object has one; else the parent of its first generated part;
// else the object being rebuilt for the 3D view.
ObjectRecord* GetOpeningAttachmentGroup(const OpeningData* data);
