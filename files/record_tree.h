// The walk of the records an object carries inside its own record (the openings of a wall or a
// deck with their bodies, the skylights and dormers of a roof, the part records inside those, and
// the parts of a mesh group), read the same way from the design file and from the exchange file. What differs between the two formats (byte
// order, tags, how a field is stored, how a whole object record is read) is the format's table;
// the order of the reads and the checks on them are the walker's.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct OpeningData;
struct RGB16;
struct RoofAttachmentData;

struct RecordTreeFormat {
  // The stream's numbers in the format's byte order.
  int16_t (*nextInt16)();
  int32_t (*nextInt32)();
  int16_t (*readInt16)(int16_t* value);
  int32_t (*readInt32)(int32_t* value);
  // `n` floats, each clamped to what the files may hold.
  void (*readStoredFloats)(float* values, int n);
  void (*readColour)(RGB16* colour);
  int32_t (*readMaterial)();
  uint32_t (*readUInt32)(uint32_t* value);
  // A float kept in an int32 field, clamped as readStoredFloats clamps.
  void (*readFloatBits)(int32_t* bits);
  char* (*readCountedString)(int32_t limit, bool* ok);
  // A mesh part's material (a plain reference at every version).
  int32_t (*readMeshMaterial)();

  // A new blank object on the floor, its header and its outline points.
  ObjectRecord* (*newObject)(LayerRecord* floor);
  void (*readHeader)(ObjectRecord* object);
  bool (*readPoints)(ObjectRecord* object, LayerRecord* floor);
  // One whole object record (after its tag), for the parts inside a carried record.
  ObjectRecord* (*readObject)(LayerRecord* floor);
  // The opening's body after its header and points, in the layout of the stream's version.
  void (*readOpeningBody)(OpeningData* data, ObjectRecord* opening, LayerRecord* floor);
  // The object of a link (after its tag) up to the link's end tag.
  ObjectRecord* (*readLinkedObject)(LayerRecord* floor);
  // Whether a roof item's record holds its two flip bytes.
  bool (*roofItemFlipBytes)();

  int16_t objectTag, linkedObjectTag;
  int16_t wallOpeningTag, deckPartTag;
  int16_t openingPartsTag, openingPartsEnd;
  int16_t meshPartTag, meshEnd;
  int16_t roofItemTag, roofItemPartsTag, roofItemPartsEnd;
  // The kinds of a skylight's definition lists, in the order of its lists.
  int16_t skylightListKinds[5];
  // Whether a stream that has run out ends the walk before the host takes what was read (the
  // exchange file's readers); the design file's readers leave it to the loop's own check.
  bool stopsAtOverrun;
  // Whether any flag byte but 0 says that an opening's side has a trim (else only 1), and whether
  // a side whose trim could not be read loses its flag.
  bool anySideFlag, sideFlagFollowsTrim;
  // Whether any tag but the mesh's end begins a mesh part (else only meshPartTag, anything else
  // being damage), and whether a negative vertex count ends the mesh quietly (else it is damage).
  bool anyMeshPartTag, negativeMeshCountEnds;
};

// A new object from its header and outline points; null (the stream marked damaged where the
// object could not be made) when either fails.
ObjectRecord* ReadRecordHeaderAndPoints(const RecordTreeFormat& format, LayerRecord* floor);

// Object records (each after its object tag) up to `endTag`, the opening tag read by the caller;
// `place(part, context)` takes each object read.
void ReadRecordParts(const RecordTreeFormat& format, LayerRecord* floor, int16_t endTag,
                     void (*place)(ObjectRecord* part, void* context), void* context);
template <typename Place>
void ReadRecordParts(const RecordTreeFormat& format, LayerRecord* floor, int16_t endTag, Place&& place) {
  ReadRecordParts(
      format, floor, endTag, [](ObjectRecord* part, void* context) { (*static_cast<Place*>(context))(part); },
      &place);
}

// The body of the current layout of an opening (after its header and points): placement, its
// cut's parts for a custom door or window (styles 512, 626), and each side's look and trim.
void ReadOpeningRecordBody(const RecordTreeFormat& format, OpeningData* data, ObjectRecord* opening,
                           LayerRecord* floor);
// A mesh group's body: its name, angle and flips, then its parts up to the mesh's end tag.
void ReadMeshRecordBody(const RecordTreeFormat& format, ObjectRecord* group);
// The count and the records of a wall's openings or a deck's parts, appended to the host; a
// deck's openings keep no part lists or trims.
void ReadHostedRecords(const RecordTreeFormat& format, ObjectRecord* host, LayerRecord* floor);
// The count and the records of a roof's skylights and dormers, appended to the roof, each cut out
// of it as it is read.
void ReadRoofItemRecords(const RecordTreeFormat& format, ObjectRecord* roof, LayerRecord* floor);
// A roof item's body after its header and points.
void ReadRoofItemBody(const RecordTreeFormat& format, RoofAttachmentData* data, ObjectRecord* item,
                      LayerRecord* floor);
