// The small pieces the staircase, railing and deck builders make their parts of: square prisms
// and bars between corners, flat outlines in a vertical plane, the looks their points take, and
// the kinds and subtypes of the parts.
#pragma once

#include "core/records/object.h"
#include "core/records/outline.h"

#include <cstdint>

struct DesignSettings;

namespace StairPartKind {
inline constexpr int16_t Stringer = 8;
inline constexpr int16_t Soffit = 9;
inline constexpr int16_t Post = 39;  // posts, balusters, rail pieces of flights and framing
inline constexpr int16_t SidePiece = 40;
inline constexpr int16_t LandingBoard = 42;
inline constexpr int16_t Tread = 43;
inline constexpr int16_t Rail = 44;  // rail pieces of path stairs and curved rails
}  // namespace StairPartKind

inline constexpr int32_t kSubtypeNewelPost = 192;
inline constexpr int32_t kSubtypeBaluster = 193;
inline constexpr int32_t kSubtypeRailPiece = 156;
inline constexpr int32_t kSubtypeStraightStair = 800;
inline constexpr int32_t kSubtypeStraightRailing = 802;
inline constexpr int32_t kSubtypeCurvedRailing = 803;
inline constexpr int32_t kFramingMaterial = 2202;
inline constexpr int32_t kFramingTreadMaterial = 2203;
inline constexpr float kRightAngle = 1.5707964f;

// However close a stored spacing puts them, one railing or deck gets no more parts than this
// (10,000 balusters with their rails: a railing of 1,500 m at the default spacing), so that no
// single object can take a read or a rebuild more than a moment.
inline constexpr int32_t kMostPartsOfOneOwner = 30000;
inline bool RoomForMoreParts(const ObjectRecord* owner) { return owner->partsEnd.count < kMostPartsOfOneOwner; }

// The three cubics of the edge from p (with its out-handle) to q (with its in-handle): the
// handles act as tangents, so an edge without handles is a straight segment.
struct EdgeCubic {
  float a[3], b[3], c[3], d[3];
  EdgeCubic(const OutlinePoint* p, const OutlinePoint* q);
  void At(float t, float* out) const;
};

// The samples of one curved edge for a builder that walks it: perStep times the design's curve
// steps, or 10 without design settings.
int32_t CurveSampleCount(int32_t perStep);

// A material with its colour and scale pair, as every point of a part takes it.
struct PartLook {
  int32_t material;
  RGB16 colour;
  ValuePair pair;
};
inline constexpr ValuePair kNeutralPair = {100, 100};

// The subtypes the program gives newel posts, balusters and rail pieces (below 0: none).
int32_t NewelPostSubtype();
int32_t BalusterSubtype();
int32_t RailPieceSubtype();
// The look of a baluster or rail of a staircase or railing: the engine's, or the owner's material
// 2 with its colour 2 and first pair where the program paints every such part so.
PartLook BalusterOrRailLook(const ObjectRecord* owner, const PartLook& engine);
// A tread or landing slab just made: its bounds measured again where the program does so.
void SettleTreadBounds(ObjectRecord* tread);
inline constexpr PartLook kFramingLook = {kFramingMaterial, kNoColour, kNeutralPair};

// A colour passed as one int32 holding the first two channels and one int16 holding the third.
int32_t PackedChannels(RGB16 colour);
RGB16 UnpackColour(int32_t firstTwo, int16_t third);

// plan(v) of the active design.
float PlanOf(float designLength);

// from + polar(angle, distance) in x and z, at the given y.
void PointAlong(const float* from, float angle, float distance, float y, float* out);

// A closed two-row prism over n corners (x and z of corner i at corners[3 i], [3 i + 2]): the
// lower row at lowerY[i], the upper at upperY[i]. Made on the owner's floor (the working floor
// when it has none), detached, of the kind and subtype (a subtype below 0 keeps the factory's),
// painted with the look, its pen colour set, appended to the owner's parts. Null when it cannot
// be made.
ObjectRecord* AddPrismPart(ObjectRecord* owner, const float* corners, int32_t n, const float* lowerY,
                           const float* upperY, int16_t kind, int32_t subtype, const PartLook& look, RGB16 pen);
// A square prism of half-width `half` turned by the angle, about (x, z), from lowerY up to upperY.
ObjectRecord* AddSquarePart(ObjectRecord* owner, float x, float z, float angle, float halfAlong, float halfAcross,
                            float lowerY, float upperY, int16_t kind, int32_t subtype, const PartLook& look, RGB16 pen);
// A flat outline of n points (x, y, z each) made with CreateObject in the design's look (line
// width 1, pen style 6) on the working floor, closed, of the kind given; its row values and
// bounds computed, detached. The caller paints and appends it. Null when it cannot be made.
ObjectRecord* MakeFlatOutline(const float* points, int32_t n, int16_t kind);
// Every point of the part gets the material A, colour A and pair A of `source` on both faces.
void PaintLikeFirstPoint(ObjectRecord* part, const OutlinePoint* source);
void PaintPart(ObjectRecord* part, const PartLook& look);
