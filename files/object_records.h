// Object records: one design object with its outline points, its kind body and (for walls, decks
// and roofs) the objects it carries, through the record stream. The writers produce the current
// layout (the write version decides the few fields that the cabinet file's older layout leaves
// out); the reader accepts every readable design-file version and converts older data.
//
// Every length and count that a record gives is checked against what is left of the stream; a
// record that cannot be right marks the stream damaged (the overrun flag), and the readers of the
// file then refuse the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct OpeningData;
struct RoofAttachmentData;
struct WallSideRecord;
struct SettingsFont;

inline constexpr int16_t kTagLayer = 100;
inline constexpr int16_t kTagObject = 200;
inline constexpr int16_t kTagWallAttachment = 201;
inline constexpr int16_t kTagGroupOpen = 202;
inline constexpr int16_t kTagGroupClose = 203;
inline constexpr int16_t kTagDeckAttachment = 204;
inline constexpr int16_t kTagCabinetGroupOpen = 206;
inline constexpr int16_t kTagCabinetGroupClose = 207;
// Texts, names and paths longer than this cannot come from the program.
inline constexpr int32_t kMaxStoredTextLength = 1 << 24;
// Groups nest no deeper than this in a design or exchange file; deeper nesting is damage (the
// writers and the freeing of objects recurse through the levels).
inline constexpr size_t kMaxGroupNesting = 256;
inline constexpr int16_t kTagLinkBlock = 208;
inline constexpr int16_t kTagLinkBlockEnd = 209;
inline constexpr int16_t kTagLinkedObject = 210;
inline constexpr int16_t kTagLinkedObjectEnd = 211;
inline constexpr int16_t kTagOpeningParts = 212;
inline constexpr int16_t kTagOpeningPartsEnd = 213;
inline constexpr int16_t kTagRoofItem = 214;
inline constexpr int16_t kTagRoofItemParts = 215;
inline constexpr int16_t kTagRoofItemPartsEnd = 216;
inline constexpr int16_t kTagLayersEnd = 400;
inline constexpr int16_t kTagMeshPart = 650;
inline constexpr int16_t kTagMeshEnd = 651;
inline constexpr int32_t kLinkMarker = 65536;

// How a floor record of a file shows its floor.
struct FloorViewRecord {
  std::string name;
  uint8_t shown = 1;
  uint8_t active = 1;
};

// Switches that a caller sets around one read and clears afterwards.
struct DesignReaderOptions {
  bool merge = false;          // objects go to the working floor of the open design, selected
  bool topography = false;     // with merge: to the design's topography layer
  bool cabinetImport = false;  // objects become slabs and take the cabinet's plan mask
  bool idsNotKept = false;     // stored ids are dropped (the objects keep fresh ones)
  bool idsCleared = false;     // every id becomes 0
  int32_t cabinetPlanMask = 0; // the plan mask of the cabinet being modified (0: the design's current plan)
  bool floorsByName = false;   // a floor record names the design's floor of that name (else the
                               // working floor) for the objects after it; no floor is added
  // With floorsByName: each floor record's name and its shown and active flags, in file order,
  // for a caller that puts them on the design's floors once the whole file has read.
  std::vector<FloorViewRecord>* floorViews = nullptr;
};
extern DesignReaderOptions ReaderOptions;

// Walls and decks (their openings) and roofs (their skylights and dormers) write their children
// inside their own body; every other object with children is followed by a group bracket.
bool KeepsChildrenInItsBody(int16_t kind);

// ----- writing -----
void WriteObjectRecord(ObjectRecord* object);
void WriteObjectHeader(const ObjectRecord* object);
void WriteObjectOutlinePoints(const ObjectRecord* object);
void WriteObjectBody(ObjectRecord* object);
void WriteWallPointLinkBlock(const WallSideRecord* block);
// The two links of a wall point under the name its readers' counterpart gives them.
inline void WriteOutlinePointLinks(const WallSideRecord* block) { WriteWallPointLinkBlock(block); }
// Steps of WriteObjectBody: the 128-byte opening record of a wall's or deck's attachment and the
// record of a roof's sub-item (with its generated parts), each after the object's header and points.
void WriteOpeningRecord(const ObjectRecord* attachment);
void WriteRoofItemRecord(const ObjectRecord* item);
// Around the attachments of a wall or deck in the stream: each opening's two host-point pointers
// hold the points' 0-based positions in the host's outline (0 for a point not found) until the
// restore turns them back into pointers (a position beyond the outline gives the first point).
void LinkAttachmentsToPointIndices(ObjectRecord* host);
void RestoreAttachmentPointLinks(ObjectRecord* host);
// Attachments left out by the reader because a stored host point index named no point of their
// host, counted since the last reset.
void ResetDroppedAttachmentCount();
int32_t DroppedAttachmentCount();
// Set (until the next ResetDroppedAttachmentCount) when the reader gave the design something
// else than the file says: a record dropped, a stored value put right (a wall without its
// height, a floor stored hidden), a plant grown again. A write of what was read then differs from
// the bytes read.
bool ReaderChangedStoredValues();
void NoteReaderChangedStoredValue();
// After a host's attachments were read: the stored indices become the host's points again; an
// attachment whose index names no point of the host is freed and counted.
void ResolveReadAttachmentPoints(ObjectRecord* host);
// The stored name of a custom plant's image as the program's own custom plant folder holds it
// (whatever folders the name gives); empty for a name that is no file name.
std::string CustomPlantImagePath(const char* stored);
// Materials 2, 3, 4 and both materials of every point take the next custom texture id.
void GiveFreshTextureId(ObjectRecord* object);

// ----- reading -----
// A float read from a file as the field can hold it: a value that is no number becomes 0 (the
// fields' default) and one beyond 1e7 either way becomes 1e7 with its sign. Every float of an
// object, its points (but their coordinates, which drop the object) and its kind data is read
// through ReadStoredFloat.
float StoredFloat(float value);
void ReadStoredFloat(float* value);
// Reads one record whose tag 200 the caller has consumed, on the floor; linked into the floor with
// the link flag. Null when floor is null (nothing read), when the object was dropped (invalid
// coordinates, roof planes, retired library plants) and when the record was damaged.
ObjectRecord* ReadObjectRecord(LayerRecord* floor, bool link);
void ReadObjectHeader(ObjectRecord* object);
// A header and its points into a new object that is not linked anywhere; null when damaged.
ObjectRecord* ReadObjectHeaderAndPoints(LayerRecord* floor);
// False when the stored count is impossible (the stream is then marked damaged).
bool ReadObjectOutlinePoints(ObjectRecord* object);
void ReadObjectBody(ObjectRecord* object, LayerRecord* floor);
void ReadOutlinePointLinks(WallSideRecord* block);
// The kind bodies read into an attachment's, a roof sub-item's or a text's own data. The opening
// body leaves the host point indices in the pointer fields (RestoreAttachmentPointLinks resolves
// them once the host's attachments are read).
void ReadOpeningBody(OpeningData* data, ObjectRecord* attachment, LayerRecord* floor);
void ReadRoofSubItemBody(RoofAttachmentData* data, ObjectRecord* item, LayerRecord* floor);
// The same two readers under the names their writers' records give them.
inline void ReadOpeningRecord(OpeningData* data, ObjectRecord* attachment, LayerRecord* floor) {
  ReadOpeningBody(data, attachment, floor);
}
inline void ReadRoofItemRecord(RoofAttachmentData* data, ObjectRecord* item, LayerRecord* floor) {
  ReadRoofSubItemBody(data, item, floor);
}
// Kinds 144 and 145: the text and its font.
void ReadTextBody(ObjectRecord* object);
// Kind 200, an edit text: the object becomes a text of kind 145.
void ReadEditTextBody(ObjectRecord* object);
// A text box's (kind 200) alignment as the files store it: 1 centred, -1 right, 0 left, from the
// box's own (1 right, 2 centred, other left).
inline int16_t EditTextAlignmentCode(int32_t alignment) { return alignment == 2 ? 1 : alignment == 1 ? -1 : 0; }
inline int32_t EditTextAlignmentOfCode(int16_t code) { return code == 1 ? 2 : code == -1 ? 1 : 0; }
// Kind 200's body in the byte order of the integer writers given: the text the box keeps (with its
// terminator, or a length of 0 without one), 0, the alignment code and the box's font
// (`withoutFont` when it has none).
void WriteEditTextBody(const ObjectRecord* object, void (*writeInt32)(int32_t), void (*writeInt16)(int16_t),
                       const SettingsFont* withoutFont);

// The largest coordinate, either way, that a design holds: every reader drops what lies beyond it,
// so that no builder, drawer or centring meets an infinity.
inline constexpr float kCoordinateLimit = 1000000.0f;
// A number within the coordinate limit (a NaN is not).
inline bool IsUsableCoordinate(float v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; }

// Drops an object with coordinates beyond +-1,000,000 (or not numbers), or without points when it
// is not a group.
bool HasInvalidCoordinates(const ObjectRecord* object);

// ----- the cabinet record that follows the tag 206 -----
inline constexpr int32_t kCabinetElevationOffset = 154;
void WriteCabinetRecord(const ObjectRecord* group);
// The record's 158 bytes behind their length, with the elevation in the record.
struct CabinetRecord;
void WriteCabinetRecordBytes(const CabinetRecord& record, float elevation);
// Reads int32 158 and the record; the group keeps it as its cabinet data. False when the record
// is not there (the group then has no cabinet data) and, with the stream marked damaged, when the
// object is not a group.
bool ReadCabinetRecord(ObjectRecord* group);

// ----- conversions of records of older versions -----
void ConvertOlderHeader(ObjectRecord* object, int32_t version);
void ConvertOlderPoint(ObjectRecord* object, OutlinePoint* point, int32_t version);
// After the body: the conversions by kind.
void ConvertOlderObject(ObjectRecord* object, int32_t version);
// A deck step of version 10350 that the point's flags (bit 2) ask for on the edge to the next point.
void RestoreDeckStepFromPoint(ObjectRecord* deck, OutlinePoint* point, OutlinePoint* next);
// The 60-byte opening record of files before 10800, in a record of `recordBytes` (0: the record the
// stream's dialect stores; at most 512) whose bytes behind the fields are zero.
void ReadLegacyAttachmentRecord(OpeningData* data, ObjectRecord* attachment, int32_t recordBytes = 0);
// The same record written (host points as the indices the host's write put in their fields); no
// data writes zeros.
void WriteLegacyAttachmentRecord(const OpeningData* data, int32_t recordBytes = 0);
// The label record of the line kinds in files before 10300: the label becomes a label object on
// the line's floor, grouped with the line.
void ReadLegacyLabelRecord(ObjectRecord* object);

