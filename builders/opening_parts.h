// What every door and window part builder shares: the inputs read from the opening and its wall,
// the local frame of the opening, and how a generated part is made, finished and linked into the
// opening's parts list (OpeningData::bodyParts).
//
// Model coordinates are plan points: x and z are the plan, y is vertical and grows downward. The
// local frame has u along the wall from the first jamb point J1 towards J2, v up from the sill
// and w across the wall, positive along the wall direction + 90 degrees.
#pragma once

#include "core/appearance/shared_attributes.h"

#include <cstdint>

struct DesignSettings;
struct ObjectRecord;
struct OpeningData;
struct OutlinePoint;

// The render roles of generated parts.
enum OpeningPartKind : int16_t {
  kOpeningAccessoryFace = 18,
  kOpeningGrillBar = 19,
  kOpeningLeafPiece = 20,
  kOpeningGlazingPiece = 128,
  kOpeningFramePiece = 900,
};

struct OpeningInputs {
  ObjectRecord* opening = nullptr;
  OpeningData* data = nullptr;
  ObjectRecord* wall = nullptr;
  const DesignSettings* settings = nullptr;
  float j1[3] = {};       // the jamb points, the opening's first two outline points
  float j2[3] = {};
  float thickness = 0;    // the wall's thickness, plan points
  float baseHeight = 0;   // the wall's floor depth under its openings, plan points
  float angle = 0;        // the wall direction, from J1 towards J2
  float length = 0;       // the plan distance between the jamb points
};

enum class OpeningNeeds { kDesign, kDesignAndFloor };

// Reads what a builder needs. False, with nothing to build, when the opening or its record is
// missing, it has no parent wall or fewer than two outline points, or the active design has no
// settings (or, when asked for, no working floor).
bool ReadOpeningInputs(ObjectRecord* opening, OpeningData* data, OpeningNeeds needs, OpeningInputs* in);

// The sill line at a jamb point whose y is jambY: jambY - (base height + elevation).
float OpeningSillY(const OpeningInputs& in, float jambY);

// The model point of (u, v, w) in the local frame, v counted up from the given sill line.
void OpeningLocalPoint(const OpeningInputs& in, float u, float v, float w, float sillY, float* out);

// The appearance the points of a part take.
struct OpeningPointLook {
  int32_t material = 0;
  RGB16 colour = {};
  bool setPairs = false;  // false keeps the points' default texture-scale pairs
  int16_t pairFirst = 100;
  int16_t pairSecond = 100;
};
// The opening's material 1, fill colour and fifth texture-scale pair.
OpeningPointLook OpeningMaterialLook(const ObjectRecord* opening);

// Makes an unlinked part of the kind with the common record settings: closed, second flag 1, the
// opening's pen and fill colours, width 1, pen style 6, fill style 0, rectangle (0, 0, 100, 100),
// parent the opening, the opening's layer, the rows and the filled flag. Null when it cannot be
// made.
ObjectRecord* CreateOpeningPart(ObjectRecord* opening, int16_t kind, int16_t rows, uint8_t closed = 1,
                                uint8_t filled = 1);

// Appends a point (kind 1, selected, mark 0, no handles) at the position with the look. False
// when it cannot be made or linked; the part is left as it was.
bool AppendOpeningPartPoint(ObjectRecord* part, ObjectRecord* opening, const float* position,
                            const OpeningPointLook& look);

// The part's view rectangle and 3D box from its points; with `mapping` also its outline bounds and
// row values.
void FinishOpeningPart(ObjectRecord* part, bool mapping);

// Links the part at the end of the parts list (as its head when the list is empty).
void AppendOpeningPartToList(OpeningData* data, ObjectRecord* part);

// Frees every part of the old list and makes the part (which may be null) the new head.
void ReplaceOpeningParts(OpeningData* data, ObjectRecord* part);

// One generated part made the common way: its points in order, finished with its mapping and
// appended to the list.
enum class OpeningPartResult {
  kAppended,
  kSkipped,     // the part record could not be made: the builder goes on with the next part
  kOutOfPoints  // a point could not be made: the part is dropped and the builder stops
};
OpeningPartResult AddOpeningPart(ObjectRecord* opening, OpeningData* data, int16_t kind, int16_t rows,
                                 const float (*points)[3], int32_t count, const OpeningPointLook& look);

// One point of a flat profile in the local frame: u along the wall from the first jamb point, v
// up from the sill. A point at the second jamb takes that jamb's sill line.
struct OpeningProfilePoint {
  float u = 0;
  float v = 0;
  bool atSecondJamb = false;
};

// Gives the point the look's materials, colours and (when the look sets them) pairs.
void ApplyOpeningPointLook(OutlinePoint* point, const OpeningPointLook& look);

// Sweeps a flat profile through the wall: the profile is laid out `proud` across the wall (w =
// +proud) from the first jamb point, or from the second towards the first when `fromSecondJamb`
// is set (which also puts it on the other face), then moved across to the far face, which gives a
// closed two-row frame piece. Its points take the look, and it replaces the opening's parts (the
// list is left empty when the sweep itself fails). False, with the old parts kept, when the
// profile could not be made.
bool SweepOpeningProfile(const OpeningInputs& in, const OpeningProfilePoint* profile, int32_t count, float proud,
                         bool fromSecondJamb, const OpeningPointLook& look);

// Where the curve or cut of a shaped head begins, above the sill: the height less the rise of the
// head, or 1 when the rise is taller than the opening, so that the head never drops below the sill.
float HeadSpringHeight(float height, float rise);

// Rounds to the nearest whole number (halves away from zero), held in 32 bits; values beyond
// the range are held at its ends.
int32_t RoundToWhole(float value);
// Truncates toward zero, held in 32 bits the same way.
int32_t TruncateToWhole(float value);
