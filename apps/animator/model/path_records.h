// Animation paths: objects of kind 153 whose outline points are key points, camera stations with
// the view the walk-through takes from there to the next. The path fields hang off the object and
// the key-point fields off the point as their extensions; every object and point without them
// reads as zeros. Both records go byte for byte into the animator's block of the exchange file:
// the 432-byte path record and the 196-byte key-point record, little-endian, pointer slots and
// pads zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/records/object.h"
#include "core/records/outline.h"

inline constexpr size_t kAnimationPathRecordSize = 432;
inline constexpr size_t kKeyPointRecordSize = 196;
// The path record of the oldest animator blocks (version 7000).
inline constexpr size_t kOldAnimationPathRecordSize = 418;
inline constexpr size_t kPathNameBytes = 128;
// Where the record keeps the number of its key points.
inline constexpr size_t kPathPointCountOffset = 100;

struct AnimationPathFields {
  ObjectExtension base;
  char pathName[kPathNameBytes];
  int32_t exportOrder;       // place in the preview and export order, from 0
  uint8_t exportActive;      // the path is previewed and exported
  uint8_t fadeIn;
  uint8_t fadeOut;
  uint8_t segmentTransitions;
};

struct KeyPointFields {
  PointExtension base;
  int16_t renderStyle;       // 5 shaded, 6 see-through
  int32_t hiddenContent;     // object classes left out of the 3D view
  float cutPosition;
  int16_t cutDirection;      // 0..4
  int16_t segmentSeconds;    // 1..60, to the next key point
  uint8_t followPath;
  int16_t viewPitch;         // -30..30
  uint8_t sunlightOn;
  float sunDirection;        // degrees 0..360
  float sunAngle;            // degrees 5..90
  int16_t sunBrightness;     // 0..100
  int16_t seeThroughOpacity; // 175..255
};

// The seconds a segment of a walk-through lasts, from one key point to the next.
inline constexpr int16_t kMinSegmentSeconds = 1;
inline constexpr int16_t kMaxSegmentSeconds = 60;
void ClampSegmentSeconds(KeyPointFields* fields);

// The extensions every object and point of the animator carries (zeros): the profile's
// factories, so that the engine's readers, tools and builders make the animator's records.
// Null when out of memory.
ObjectExtension* NewAnimationPathFields();
PointExtension* NewKeyPointFields();

// On every path with exactly one selected key point, selects the key points after it too (the
// preview from a key point on).
void SelectKeyPointsAfterSelected();

// The animation paths of the active design, floor by floor from its first floor, each floor's
// objects in order; empty without a design.
std::vector<ObjectRecord*> AnimationPathsOfDesign();

// The fields of an object or point, or null when it has none (they read as zeros).
AnimationPathFields* PathFieldsOf(const ObjectRecord* object);
KeyPointFields* KeyPointFieldsOf(const OutlinePoint* point);
// The fields, made (zeroed) when the object or point had none; null when out of memory.
AnimationPathFields* EnsurePathFields(ObjectRecord* object);
KeyPointFields* EnsureKeyPointFields(OutlinePoint* point);

// A key point's plan view heading (radians) and eye elevation, kept in the engine's point fields.
float KeyPointHeading(const OutlinePoint* point);
void SetKeyPointHeading(OutlinePoint* point, float heading);

// The two records as the block stores them. Encoding writes every value field at its offset and
// zero into the pointer slots and pads; decoding restores every value field, the links and the
// point count excepted.
void EncodeAnimationPathRecord(const ObjectRecord* path, uint8_t out[kAnimationPathRecordSize]);
bool DecodeAnimationPathRecord(const uint8_t in[kAnimationPathRecordSize], ObjectRecord* path);
void EncodeKeyPointRecord(const OutlinePoint* point, uint8_t out[kKeyPointRecordSize]);
bool DecodeKeyPointRecord(const uint8_t in[kKeyPointRecordSize], OutlinePoint* point);
// The number of key points a stored path record names.
int32_t StoredKeyPointCount(const uint8_t record[kAnimationPathRecordSize]);
// Spreads an old 418-byte record into the current layout.
void WidenOldPathRecord(const uint8_t old[kOldAnimationPathRecordSize], uint8_t out[kAnimationPathRecordSize]);

// The panel's values that new paths and key points take (one set for the program).
struct PathPanelDefaults {
  uint8_t fadeIn = 1, fadeOut = 1, segmentTransitions = 1;
  int16_t renderStyle = 5;
  int16_t segmentSeconds = 2;
  int16_t viewPitch = 0;
};
extern PathPanelDefaults PathDefaults;
// The default eye height above the working elevation of new key points, inches.
extern float DefaultPathElevation;

// Gives a path whose outline is complete its defaults: kind, plans, width, flag bit, elevation,
// fades, export place and name, and the view fields of every key point from the design's settings
// and the panel. `pathsBefore` and `activeBefore`: the design's paths, and its active ones, other
// than this one.
void ApplyNewPathDefaults(ObjectRecord* path, int pathsBefore, int activeBefore);
// "Animation Path #" and the number (localised), cut to the name field.
void FormatPathName(int number, char out[kPathNameBytes]);
