// Design objects: the record every wall, door, roof, plant, text, shape and group is made of,
// the kind codes, the plan-category bits and the small kind-data records that the model itself
// frees and copies. Objects are heap blocks (calloc/free) linked by previous/next pointers:
// a floor holds a list of top-level objects, an object holds its outline points and its child
// objects, and a child points back to its parent.
#pragma once

#include "core/records/design.h"
#include "core/appearance/shared_attributes.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <bit>
#include <cstdint>

struct LayerRecord;
struct OutlinePoint;
struct ObjectRecord;
struct PlantInfo;

// ---------------------------------------------------------------------------------------------
// Object kinds (the int16 at the head of every object).
namespace ObjectKind {
inline constexpr int16_t Multigon = 4;
inline constexpr int16_t Ellipse = 5;
inline constexpr int16_t ClosedPolygon = 8;
inline constexpr int16_t OpenPolyline = 9;
inline constexpr int16_t WallBodyClosed = 10;
inline constexpr int16_t WallBodyOpen = 11;
inline constexpr int16_t Wall = 12;
inline constexpr int16_t Floor = 13;
inline constexpr int16_t Roof = 14;
inline constexpr int16_t ModellerPart = 15;
inline constexpr int16_t Door = 16;
inline constexpr int16_t Window = 17;
inline constexpr int16_t OpeningPartA = 18;
inline constexpr int16_t OpeningPartB = 19;
inline constexpr int16_t OpeningPartC = 20;
inline constexpr int16_t PropertyLine = 21;
inline constexpr int16_t Pathway = 22;
inline constexpr int16_t Edging = 24;
inline constexpr int16_t Fence = 25;
inline constexpr int16_t GroundFill = 26;
inline constexpr int16_t Area = 27;
inline constexpr int16_t Plant = 28;
inline constexpr int16_t Detail = 29;
inline constexpr int16_t Topography = 30;
inline constexpr int16_t FlatObject2D = 31;  // a 2D object of the modeller
inline constexpr int16_t Staircase = 38;
inline constexpr int16_t Railing = 45;
inline constexpr int16_t FloorCutout = 48;
inline constexpr int16_t Deck = 51;
inline constexpr int16_t DeckEdgeFace = 52;
inline constexpr int16_t Steps = 53;
inline constexpr int16_t WallFixture = 56;
inline constexpr int16_t FreehandRoof = 57;
inline constexpr int16_t RoofPlane = 58;
inline constexpr int16_t SlopeLot = 62;
// The click-placed fixtures (a group holds the fixture's symbol parts, the first of this kind); each
// is named for the symbol files it is drawn from.
inline constexpr int16_t ReceptacleFloor = 68;       // "RECFLR": a 110v floor receptacle
inline constexpr int16_t ReceptacleCeiling = 69;     // "RECCLG": a 110v ceiling receptacle
inline constexpr int16_t Receptacle220Floor = 71;    // "REC220FLR"
inline constexpr int16_t Receptacle220Ceiling = 72;  // "REC220CLG"
inline constexpr int16_t LightFixture = 79;          // "LTFIXTURE": the light fixture tool's own lamp
inline constexpr int16_t LightRecessed = 80;         // "LTRECESSED"
inline constexpr int16_t LightHvl = 81;              // "LTHVL"
inline constexpr int16_t LightVl = 82;               // "LTVL"
inline constexpr int16_t CeilingFan = 88;            // "CLGFAN"
inline constexpr int16_t Bath = 95;
inline constexpr int16_t Spa = 96;
inline constexpr int16_t Shower = 97;
inline constexpr int16_t WaterHeater = 98;  // "WATERHTR"
inline constexpr int16_t FirstLineLike = 100;
inline constexpr int16_t LastLineLike = 108;
inline constexpr int16_t FloorDrain = 110;
inline constexpr int16_t RoomOutline = 113;
inline constexpr int16_t FoundationBeam = 114;
inline constexpr int16_t FoundationPier = 115;
inline constexpr int16_t PostTensionStrand = 116;
inline constexpr int16_t HvacDuct = 117;
inline constexpr int16_t HvacFloorRegister = 118;
inline constexpr int16_t HvacCeilingRegister = 119;
inline constexpr int16_t HvacReturn = 120;
inline constexpr int16_t HvacFurnace = 121;
inline constexpr int16_t HvacAirConditioner = 122;
inline constexpr int16_t HvacHeatPump = 123;
inline constexpr int16_t Sprinkler = 125;
inline constexpr int16_t OpeningPartGroup = 128;
inline constexpr int16_t FoundationSlope = 129;
inline constexpr int16_t ImagePanel = 130;
inline constexpr int16_t ImagePanelFace = 131;
inline constexpr int16_t SlopeSection = 133;
inline constexpr int16_t Excavation = 134;
inline constexpr int16_t Slab = 136;
inline constexpr int16_t LightRecessedUp = 146;     // "LTRECESSEDUp"
inline constexpr int16_t LightLandscapeUp = 147;    // "LtLandscapeUp"
inline constexpr int16_t LightLandscapeDown = 148;  // "LtLandscapeDn"
inline constexpr int16_t LightLandscapePath = 149;  // "LtLandscapePath"
inline constexpr int16_t LightPointUp = 150;        // "LtPointUp"
inline constexpr int16_t LightPointDown = 151;      // "LtPointDn"
inline constexpr int16_t LightPoint = 152;          // "LtPoint"
inline constexpr int16_t AnimationPath = 153;  // the animator's walk-through path; its points are key points
inline constexpr int16_t Text = 144;
inline constexpr int16_t TextBlock = 145;
inline constexpr int16_t WallAccessory = 157;
inline constexpr int16_t Skylight = 160;
inline constexpr int16_t Dormer = 166;
inline constexpr int16_t CustomCeiling = 185;
inline constexpr int16_t TextEditor = 200;
inline constexpr int16_t Label = 201;
inline constexpr int16_t Picture = 302;
inline constexpr int16_t OpeningGroup = 900;
inline constexpr int16_t Group = 1000;
}  // namespace ObjectKind

// The lamps: the light parts of the light fixtures, kinds 79 to 82 and 146 to 152 (the wall light is
// a wall fixture of subtype 83, no kind of its own).
inline constexpr bool IsLightKind(int32_t kind) {
  return (kind >= ObjectKind::LightFixture && kind <= ObjectKind::LightVl) ||
         (kind >= ObjectKind::LightRecessedUp && kind <= ObjectKind::LightPoint);
}
// The fixtures placed by a click rather than along a wall: the floor and ceiling receptacles, the
// lamps, the fan, the water heater, the floor drain and the HVAC units. Their symbols are centred in
// depth, they turn with their group, and a group that holds one first rebuilds its symbol parts.
inline constexpr bool IsClickPlacedFixtureKind(int32_t kind) {
  switch (kind) {
    case ObjectKind::ReceptacleFloor:
    case ObjectKind::ReceptacleCeiling:
    case ObjectKind::Receptacle220Floor:
    case ObjectKind::Receptacle220Ceiling:
    case ObjectKind::CeilingFan:
    case ObjectKind::WaterHeater:
    case ObjectKind::FloorDrain: return true;
    default: return IsLightKind(kind) || (kind >= ObjectKind::HvacDuct && kind <= ObjectKind::HvacHeatPump);
  }
}

// Subtypes that the model itself looks at.
inline constexpr int32_t kSubtypeExteriorWall = 54;
inline constexpr int32_t kSubtypeWallBody = 140;
inline constexpr int32_t kSubtypeCabinetGroup = 136;
inline constexpr int32_t kSubtypeMeshGroup = 194;
inline constexpr int32_t kSubtypeLibraryPlant = 153;

// Bounds on counts that may come from a file or an exchange partner. Operations that add points,
// children or vertices refuse beyond them instead of allocating blindly.
inline constexpr int32_t kMaxOutlinePoints = 1 << 20;
inline constexpr int32_t kMaxChildObjects = 1 << 20;
inline constexpr int32_t kMaxMeshVertices = 1 << 24;
inline constexpr int32_t kMaxMeshParts = 1 << 16;

inline constexpr RGB16 kNoColour = {kNoColourChannel, kNoColourChannel, kNoColourChannel};
inline bool IsNoColour(const RGB16& c) {
  return c.red == kNoColourChannel && c.green == kNoColourChannel && c.blue == kNoColourChannel;
}

// The two scale percentages kept with a material (100, 100 by default).
struct ValuePair {
  int16_t first;
  int16_t second;
};

// Extra data that a program of the suite hangs off an object (the animator's path fields, for
// instance). The owner frees and copies it through the two entries; copy may return null.
struct ObjectExtension {
  void (*free)(ObjectExtension* self);
  ObjectExtension* (*copy)(const ObjectExtension* self, ObjectRecord* newOwner);
};

struct ObjectRecord {
  ObjectRecord* prev;
  int16_t kind;
  uint8_t closed;        // 1: the last point joins the first
  uint8_t flag;          // plan-draw byte, 1 from every creator
  RGB16 penColour;
  int16_t interiorFlag;  // walls: 1 interior
  int16_t shadowFlag;    // 1: casts no shadow
  int16_t terrainCutMark;  // 5 while a terrain drawing leaves this cutter out, else 0
  RGB16 fillColour;
  float width;           // line width or wall thickness
  int16_t penStyle;
  int16_t fillStyle;
  float viewRect[4];     // top, left, bottom, right in the current view
  float box[6];          // min y, min x, min z, max y, max x, max z
  OutlinePoint* firstPoint;
  ObjectRecord* firstChild;
  ObjectRecord* parent;
  ObjectRecord* secondChild;
  LayerRecord* layer;
  void* kindData;        // owned; what it is depends on the kind (see FreeKindData)
  int16_t rows;
  int32_t pointCount;
  uint8_t facingFlag;
  int16_t facingSign;
  int32_t material1;
  float mappingRects[2][4];
  int16_t mappingPlane;  // 1 x-y, 2 x-z, 3 z-y
  uint8_t rebuild3D;
  float age;             // plant: its own growth step (never below 1 after a step change)
  void* kindPointer;     // may point into `buffer`; image panels: an owned block
  int32_t reserved31;
  int32_t groupId;
  PlantInfo* plantInfo;  // owned
  int32_t subtype;
  int32_t material2;
  int32_t material3;
  RGB16 colour2;
  RGB16 colour3;
  float elevation;
  uint8_t floatFlag;     // floats above the topography
  int32_t material4;
  RGB16 colour4;
  int32_t material5;
  RGB16 colour5;
  ValuePair valuePairs[5];  // materials 2, 3, 4, 5 and 1
  int32_t planCategories;
  float kindValues[5];
  int32_t alignment;
  int32_t kindValue;
  char* extraText;       // texts (144, 145): the owned extra text block
  char* name;            // owned
  void* buffer;          // owned per-kind buffer (image panels: the image file name)
  int32_t bufferSize;
  int32_t objectId;
  uint8_t flag53;
  int32_t reserved54;
  int32_t linkId;
  ObjectExtension* extension;  // owned; null in the main program
  // The ends of the point and child lists (core/records/linked_list.h).
  ListEnd<OutlinePoint> pointsEnd;
  ListEnd<ObjectRecord> childrenEnd;
  ListEnd<ObjectRecord> secondChildrenEnd;
  // The end of the parts list the object owns at its kind data (or, for a skylight, at its
  // cutout's generated parts), kept by AppendOwnedPart.
  ListEnd<ObjectRecord> partsEnd;
  uint8_t inPartList;  // linked by AppendOwnedPart into its parent's parts list
  ObjectRecord* next;
};

// The reflectivity of walls (their automatic floor's), floors, decks, modelled parts and groups:
// 0-100, kept in the record's extra float. A mirror blends reflectivity / 200 of its image.
inline float ObjectReflectivity(const ObjectRecord* o) { return std::bit_cast<float>(o->reserved54); }
inline void SetObjectReflectivity(ObjectRecord* o, float v) { o->reserved54 = std::bit_cast<int32_t>(v); }

// Kind data of line-like objects (100-108) and of their labels (201): each side names its partner.
// A label also keeps its two placement values, its style byte and the font of its text; a line
// object leaves those fields zero.
struct LinkedLabelData {
  ObjectRecord* partner;
  int32_t values[4];
  int16_t labelValue1;  // command 8003
  int16_t labelValue2;  // command 8004
  uint8_t labelStyle;   // command 8005
  SettingsFont font;    // command 30, a LOGFONT-shaped record
};

// Kind data of pictures (302).
struct PictureRecord {
  HMETAFILE metafile;
  float values[4];
};

// Kind data of a cabinet group (1000, subtype 136): the cabinet parameter record, kept raw.
inline constexpr size_t kCabinetRecordSize = 158;
struct CabinetRecord {
  BYTE bytes[kCabinetRecordSize];
};

// The object the program currently tracks (freed objects clear it).
extern ObjectRecord* CurrentObject;

// Creates an object (not linked anywhere) with the next object id of the active design.
// Without an active design, or when the design has no settings, the object cannot be created:
// null is returned (after the message "Cannot create the object - this document is not
// initialized." in the second case). Null also when out of memory.
ObjectRecord* CreateObject(int16_t kind, uint8_t closed, uint8_t flag, const RGB16* penColour,
                           const RGB16* fillColour, float width, int16_t penStyle, int16_t fillStyle,
                           const float* viewRect, OutlinePoint* firstPoint, ObjectRecord* firstChild,
                           ObjectRecord* parent, LayerRecord* layer, void* kindData);

// Takes the object out of its sibling list (its floor's list or its parent's child list).
// Previous, next and floor links are cleared; the parent link stays.
void UnlinkObject(ObjectRecord* object);

// Appends the object at the end of the parent's child list and makes the parent its parent.
// Refused (false) beyond kMaxChildObjects children.
bool AppendChildObject(ObjectRecord* object, ObjectRecord* parent);

// Frees the object and everything it owns: render items, buffer, kind data, points, plant info,
// name, extension, both child lists. Unlinks it first.
void FreeObject(ObjectRecord* object);

// Frees an unlinked list of objects chained by next (generated parts).
void FreeObjectList(ObjectRecord* first);
// Frees the object's two child lists (its members or generated parts) and forgets their ends and
// the part list's end, leaving the object itself whole.
void FreeChildObjects(ObjectRecord* object);

// Restores the design's object and point id counters when temporary objects go (the working
// shapes of a 3D build, the shapes a plan symbol draws), so that building or drawing leaves the
// design as it was.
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

// Number of objects in a list chained by next, counted up to `limit`.
// Appends `part` to the parts list `owner` keeps at `head` (its generated or derived parts) and
// makes the owner its parent; false (nothing linked) when the list holds kMaxChildObjects parts.
bool AppendOwnedPart(ObjectRecord* owner, ObjectRecord*& head, ObjectRecord* part);
// The kinds whose kind data is the list of their generated parts, freed with them.
bool KeepsGeneratedPartsAsKindData(int16_t kind);
int32_t CountObjectList(const ObjectRecord* first, int32_t limit = kMaxChildObjects);
// True when the parent's child list holds kMaxChildObjects children, without walking it unless
// it is near that.
bool ChildListFull(ObjectRecord* parent);

// The n-th (from 1) selected top-level object over all floors of the active design.
ObjectRecord* NthSelectedObject(int32_t n);

// Centre of the object's view extent.
void ObjectViewCentre(ObjectRecord* object, float* x, float* y);

inline bool IsOpeningKind(int16_t kind) {
  return kind == ObjectKind::Door || kind == ObjectKind::Window || kind == ObjectKind::Steps ||
         kind == ObjectKind::WallFixture || kind == ObjectKind::WallAccessory;
}
inline bool IsMeshGroup(const ObjectRecord* o) {
  return o && o->kind == ObjectKind::Group && o->subtype == kSubtypeMeshGroup;
}

// ----- floors -----
// Sets the object's floor and appends it at the end of the floor's list.
void AppendObjectToLayer(ObjectRecord* object, LayerRecord* layer);
// Unlinks the object, appends it to the floor and gives the floor to all its children.
void MoveObjectToLayer(ObjectRecord* object, LayerRecord* layer);
// Gives the floor to every child (both child lists) and to the parts their kind data holds.
void SetLayerOfChildren(ObjectRecord* object, LayerRecord* layer);
// Gives the floor to the object, its children and the parts its kind data holds (a copy leaving
// the floor of its source, an object moved to another floor).
void SetLayerOfObjectTree(ObjectRecord* object, LayerRecord* layer);
// The parts the object's kind data owns (an opening's body, part lists and side attachments, a
// skylight's generated and definition parts, a generated-parts list) that name a floor are given
// this one, so that none names a floor the object has left.
void SetLayerOfOwnedParts(ObjectRecord* object, LayerRecord* layer);


// ----- attachments and wall segments -----
// The delete command's action on one object: a wall with exactly two selected points (and not
// all of them) loses the segment they bound, if they bound one; anything else is freed.
void DeleteObjectOrSegments(ObjectRecord* object);
void PruneWallAttachments(ObjectRecord* wall);
bool AreAllWallPointsSelected(const ObjectRecord* object);
// True when exactly two points of the wall are selected (both returned, in outline order); the
// attachments on the segment they bound go (or, where the program keeps them, the cut is refused
// with a message: false and no points).
bool CutSelectedWallSegment(ObjectRecord* wall, OutlinePoint** first, OutlinePoint** second);
// An attachment of the host stands on the segment from a to b (b after a, or the closing segment
// from the last point b to the first a).
bool SegmentHasAttachment(const ObjectRecord* host, const OutlinePoint* a, const OutlinePoint* b);
void DetachAttachmentsAtPoint(ObjectRecord* host, const OutlinePoint* point);
// Frees the openings that stand on the segment from a to b (b after a, or the closing segment from
// the last point b to the first a) of a wall, or of a deck where the program hosts them on decks.
void RemoveSegmentOpenings(ObjectRecord* host, const OutlinePoint* a, const OutlinePoint* b);
bool HasAttachmentAtPoint(const ObjectRecord* host, const OutlinePoint* point);
void ReanchorAttachments(ObjectRecord* host, OutlinePoint* oldPoint, OutlinePoint* newPoint);
void RefreshCustomTextureSize(int32_t materialId);
void ConvertWallToInterior(ObjectRecord* wall);
void ConvertWallToExterior(ObjectRecord* wall);
