// Turning a drawn shape (kind 29) into a structural or landscape object in place: its outline
// is kept and becomes the outline of a wall, staircase, railing, floor, deck, fence, pathway,
// roof and so on, with the design's tool defaults. The Convert menu of the shape's property
// page passes its entry's command id.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct WallSideRecord;

namespace ConvertCommand {
inline constexpr int32_t InteriorWall = 10050;
inline constexpr int32_t ExteriorWall = 10051;
inline constexpr int32_t Staircase = 10052;
inline constexpr int32_t Railing = 10053;
inline constexpr int32_t Floor = 10054;
inline constexpr int32_t FloorCutout = 10055;
inline constexpr int32_t StiffenerBeam = 10056;
inline constexpr int32_t PostTensionStrand = 10057;
inline constexpr int32_t FoundationSlope = 10058;
inline constexpr int32_t FoundationPier = 10059;
inline constexpr int32_t SwitchConnector = 10060;
inline constexpr int32_t FreehandRoof = 10061;
inline constexpr int32_t HvacDuct = 10062;
inline constexpr int32_t DeckWithRailing = 10063;
inline constexpr int32_t DeckWithoutRailing = 10064;
inline constexpr int32_t DeckStairs = 10065;
inline constexpr int32_t DeckRailing = 10066;
inline constexpr int32_t PropertyLine = 10067;
inline constexpr int32_t GroundFill = 10068;
inline constexpr int32_t Edging = 10069;
inline constexpr int32_t Pathway = 10070;
inline constexpr int32_t Fence = 10071;
inline constexpr int32_t RetainingWall = 10072;
inline constexpr int32_t Excavation = 10076;
inline constexpr int32_t OpenPolygon = 10077;
inline constexpr int32_t ClosedPolygon = 10078;
inline constexpr int32_t DeckCutout = 10079;
}  // namespace ConvertCommand

// Converts one drawn shape. Nothing for a null object, without an active design with settings
// and a working floor, or for fewer than 2 points; a command whose condition the shape does not
// meet leaves it untouched and records no undo step.
void ConvertObjectKind(ObjectRecord* object, int32_t command);
// Records a finished conversion as one undo step under its label. The program sets it to the undo
// ring's PushUndoState when it starts; null, a conversion records no step.
extern void (*RecordConversionStep)(const char* label);

// A closed object becomes open with a copy of its first point appended as its last point.
void OpenClosedOutline(ObjectRecord* object);

// A new side record of a wall segment with the given flags (bits 0 and 1 for interior walls),
// the default trim materials and no colours; null when memory runs out.
WallSideRecord* NewWallSide(int32_t flags);
