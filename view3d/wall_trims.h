// The trims of a wall face: baseboard, crown and plain wainscot strips, panelled wainscots and
// trims swept from a library profile. Each is an attached sub-item of the wall face item
// (CurrentRenderItem), drawn after it and rebuilt and freed with it.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;
struct OutlineVertex;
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

// The profile (n points of x, y, z: x and z off the segment line, y the height, a closed polygon
// whose edge from point 0 to point 1 is not swept) swept along the segment side from S (at the
// wall point P) to E (at P's successor; on the back side the other way), mitred at a joint
// whose neighbouring segment side holds a trim in the same slot (0 base, 1 crown) and closed by an
// end cap elsewhere (a profile without mitres caps both ends, runs from S to E on either side
// and needs no wall point). Its faces (kind 63, the look of the record's slot by reference) are attached
// to the wall face item; v runs on round the profile over `height`.
void SweepWallTrimSegment(WallSideRecord* record, const OutlineVertex* start, const OutlineVertex* end,
                          const float* profile, int n, float height, int16_t slot, OutlinePoint* point,
                          uint8_t back);
// A flat cap of the profile at the vertex.
void AddWallTrimEndCap(WallSideRecord* record, const OutlineVertex* at, const float* profile, int n, float height,
                       int16_t slot);
// Moves the object's points by the least x and z of its box, so that they start at 0.
void MoveProfileToOrigin(ObjectRecord* object);
