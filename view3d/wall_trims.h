// The trims of a wall face: baseboard, crown and plain wainscot strips, panelled wainscots and
// trims swept from a library profile. Each is an attached sub-item of the wall face item
// (CurrentRenderItem), drawn after it and rebuilt and freed with it.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;
struct RenderFace;
struct WallSideRecord;

// Owner kinds of the trim items.
inline constexpr int16_t kBaseboardOwnerKind = 63;  // also the library profile trims
inline constexpr int16_t kPanelledWainscotOwnerKind = 64;
inline constexpr int16_t kPlainWainscotOwnerKind = 132;
inline constexpr int16_t kCrownOwnerKind = 159;

// The two trim heights in inches, set by the wall face builder before each trim call.
extern float StripTrimHeight;     // initially 6
extern float WainscotTrimHeight;  // initially 42

// A strip 0.75 off the face between corners 3 and 0 (points of three floats): from K up by the
// strip height (baseboard 63, plain wainscot 132), or from the strip height below the height at
// A down from it (crown 159). W is the face direction (corner 0 towards corner 3), L its length;
// heightAtA is in plan units without K.
void BuildWallStripTrim3D(WallSideRecord* record, RenderFace* face, float W, float L, const float* corner3,
                          const float* corner0, float heightAtA, float K, int side, float elevation,
                          int16_t ownerKind);
// A panel over the whole face, rails every 12 inches and stiles every 18 up to the wainscot height.
void BuildPanelledWainscot3D(WallSideRecord* record, RenderFace* face, float W, float L, const float* corner3,
                             const float* corner0, float heightAtA, float K, int side, float elevation,
                             int16_t ownerKind);

// Which of the record's two library profiles a call builds.
enum WallProfileSlot : int { kLowerProfile = 0, kCrownProfile = 1 };
// The trim swept from the record's lower or crown library profile (each code that names a
// library profile builds its own profile once). Heights and the elevation are in design units.
void BuildWallProfileTrims3D(const float* corner3, const float* corner0, float W, float K, float heightAtA,
                             float elevation, int side, WallSideRecord* record, OutlinePoint* pointA,
                             WallProfileSlot slot);
