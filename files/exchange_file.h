// The exchange file (".QXF"): the little-endian form in which the design, or the part of it an
// add-on tool works on, goes to the tool and the tool's reply comes back. The main program writes
// the full form at the version the tool asks for (5000 ... 12000) and leaves out or converts what
// that version cannot carry; a reply starts with the sender's id and holds object records, floor
// and replacement records and the tool's private blocks. The frame's export command writes the
// full form for tool 999 at 8000, and its open command reads a full form into a new design.
//
// Every reader is bounded by the bytes of the file: a count, length or name that the file cannot
// hold marks the stream damaged and the read is refused.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct OpeningData;
struct RoofAttachmentData;
struct WallSideRecord;
struct DesignSettings;

// Record tags of the exchange file.
namespace ExchangeTag {
inline constexpr int16_t Settings = 100;
inline constexpr int16_t Layer = 200;
inline constexpr int16_t Object = 300;
inline constexpr int16_t WallOpening = 301;
inline constexpr int16_t GroupOpen = 302;
inline constexpr int16_t GroupClose = 303;
inline constexpr int16_t DeckPart = 304;
inline constexpr int16_t CabinetOpen = 306;
inline constexpr int16_t CabinetClose = 307;
inline constexpr int16_t TargetFloor = 308;
inline constexpr int16_t Replace = 309;
inline constexpr int16_t ReplaceToWorkingFloor = 310;
inline constexpr int16_t ObjectsEnd = 500;
inline constexpr int16_t PrivateBlock = 600;
inline constexpr int16_t PrivateBlocksEnd = 601;
inline constexpr int16_t LinkBlock = 208;
inline constexpr int16_t LinkBlockEnd = 209;
inline constexpr int16_t LinkedObject = 210;
inline constexpr int16_t LinkedObjectEnd = 211;
inline constexpr int16_t OpeningParts = 212;
inline constexpr int16_t OpeningPartsEnd = 213;
inline constexpr int16_t RoofItem = 214;
inline constexpr int16_t RoofItemParts = 215;
inline constexpr int16_t RoofItemPartsEnd = 216;
inline constexpr int16_t MeshPart = 650;
inline constexpr int16_t MeshEnd = 651;
}  // namespace ExchangeTag

// The versions of the exchange file, oldest first, and the version the writer uses for a tool's
// FileVersion: the smaller of it and 12000, and 12000 for anything that is then no version.
inline constexpr int32_t kExchangeVersions[] = {5000, 7500, 8000, 9000, 10000, 12000};
bool IsExchangeVersion(int32_t version);
int32_t ExchangeWriteVersion(int32_t fileVersion);

// The tool id of the frame's own export, and the tools the writer and reader know by id.
inline constexpr int32_t kExportToolId = 999;
inline constexpr int32_t kRecentringToolId = 133;

// While set (the launcher sets it for tool 133), the writer writes exactly the selected objects and
// the 8000 header carries its extra value; the reader reads that value while it is set too.
extern bool ExchangeRecentringFlag;
// Set while a custom model file is read: its version-8000 object headers carry one more int32.
extern bool CustomModelReading;

// How the object writers write. The main program resolves palette references into the materials
// and colours they stand for below version 10000 and leaves out what a version cannot carry; an
// add-on's reply writes its objects as stored (from 8000 on each material a reference of the id as
// held; before, a custom material, which the file cannot name, as none), leaves out only the image
// plants of version 5000, and may write its cabinet pieces (slabs inside a cabinet bracket) as
// cabinet parts.
struct ExchangeObjectWriterForm {
  bool resolvePalettes = true;
  bool versionGates = true;
  bool cabinetPiecesAsParts = false;
};
extern ExchangeObjectWriterForm ExchangeWriterForm;

// Puts a writer form in force for a scope.
class ScopedExchangeWriterForm {
 public:
  explicit ScopedExchangeWriterForm(const ExchangeObjectWriterForm& form) : saved_(ExchangeWriterForm) {
    ExchangeWriterForm = form;
  }
  ~ScopedExchangeWriterForm() { ExchangeWriterForm = saved_; }
  ScopedExchangeWriterForm(const ScopedExchangeWriterForm&) = delete;
  ScopedExchangeWriterForm& operator=(const ScopedExchangeWriterForm&) = delete;

 private:
  ExchangeObjectWriterForm saved_;
};

// ----- writing (the active design) -----
// Writes the design for a tool to `path` (replacing the file whole, never leaving a part of it):
// the unit-format file first, then the header, the settings, for 10000 and 12000 the saved views
// and palettes, the floors with their objects and 500, the tool's private block and, for tool 102,
// that of tool 101. The design is left exactly as it was. False without a design; when the file
// cannot be written, after the message "Toolpod File Error". `minFileVersion` is not used.
bool WriteExchangeFile(const char* path, int32_t toolId, int32_t minFileVersion, int32_t fileVersion);
// int32 8000 and the floors with their objects only, at version 8000.
bool Write3dsExchangeFile(const char* path);
// "<program folder>\lptsupp.ini", [LPTSupport]: AngleFormat, ImperialFormat, MetricFormat.
void WriteUnitFormatsIni();

// The writer's records at the stream's write version (the stream is in buffered write mode).
void WriteExchangeHeader();
void WriteExchangeLayers();
void WriteExchangeLayerRecord(const LayerRecord* layer);
void WriteExchangeObject(ObjectRecord* object);
void WriteExchangeObjectHeader(const ObjectRecord* object);
void WriteExchangeObjectPoints(const ObjectRecord* object);
void WriteExchangeObjectBody(ObjectRecord* object);
void WriteExchangeOpeningBody(const ObjectRecord* opening);
void WriteExchangeLegacyOpeningBody(const ObjectRecord* opening);
void WriteExchangeObjectSubItem(const ObjectRecord* item);
void WriteExchangeWallPointLinks(const WallSideRecord* block);
void WriteExchangeCabinetRecord(const ObjectRecord* group);
void WriteToolpodPrivateBlock(int32_t toolId);
bool ShouldWriteExchangeObject(const ObjectRecord* object);

// The settings, saved-views and palettes sections.
void WriteExchangeSettingsRecord();
void WriteExchangeSavedViews();
void WriteExchangePalettes();
// The readers restore them into the active design (the staged one while a design is read): the
// settings record replaces the design's settings (false, the old ones kept, when the tag is not
// 100 or the record is cut short); the views and palettes replace the design's when the file holds
// any and were read whole.
bool ReadExchangeSettingsRecord();
bool ReadExchangeSavedViews();
bool ReadExchangePalettes();

// ----- reading -----
// Reads an add-on's reply and merges it into the active design: new objects onto the target
// floor, replaced objects taken out, groups stamped with the sender's id, its private blocks kept,
// the id counters raised. False (after "File Error - Unrecognized Format" for a version that is no
// exchange version or a damaged file) when nothing could be merged; a damaged reply may leave what
// was read before the damage, which the frame undoes from its backup.
bool ReadExchangeFile(const char* path);
// The reply header; the version goes to the stream's read version. Returns the sender id.
int32_t ReadExchangeReplyHeader();
void ReadExchangeRecords(int32_t version, int32_t senderId);
// One object record (its tag 300 read): the object built and rebuilt by its kind, added to the
// floor when asked; null when it cannot be built or the record is damaged.
ObjectRecord* ReadExchangeObject(LayerRecord* floor, bool addToFloor);
void ReadExchangeObjectHeader(ObjectRecord* object);
bool ReadExchangeObjectPoints(ObjectRecord* object, LayerRecord* floor);
void ReadExchangeObjectBody(ObjectRecord* object, LayerRecord* floor);
void ReadExchangeOpeningBody(OpeningData* data, ObjectRecord* object, LayerRecord* floor);
void ReadExchangeLegacyOpeningBody(OpeningData* data, ObjectRecord* object);
void ReadExchangeObjectSubItem(RoofAttachmentData* data, ObjectRecord* object, LayerRecord* floor);
void ReadExchangeTextBody(ObjectRecord* object);
void ReadExchangeLabelBody(ObjectRecord* object);
void ReadExchangeWallPointLinks(WallSideRecord* block);
LayerRecord* FindLayerByExchangeName();
LayerRecord* TakeReplacedObject();
void ReadToolpodPrivateBlocks(int32_t senderId);
void RecomputeObjectIdCounters();
void RestorePaletteLinks(const ObjectRecord* oldObject, ObjectRecord* newObject);
void BakeElevationIntoPoints(ObjectRecord* slab);
// Reads a full exchange file (as WriteExchangeFile makes it) into the active design in place of its
// floors, settings, views and palettes; false, the design as it was, when the file is damaged or of
// another version (after the message).
bool ReadExchangeDesign(const char* path, int32_t senderId);
void ReadExchangeLayers(int32_t senderId);
LayerRecord* ReadExchangeLayerRecord();

// Set after a reply of tool 133 was read (until the frame has used it).
extern bool ExchangePlaceNewObjects;

// The messages.
inline constexpr const char* kToolpodFileErrorCaption = "Toolpod File Error";
inline constexpr const char* kToolpodFileErrorText =
    "An error was encountered while attempting to create a Toolpod Exchange file.  This could be caused by "
    "unavailable hard disk space.";
inline constexpr const char* kUnrecognizedFormatCaption = "File Error - Unrecognized Format";
inline constexpr const char* kReplyDamagedText =
    "The Toolpod Exchange file has been damaged, or was created by a Toolpod which was intended for use by a more "
    "recent version of Casarix.";
inline constexpr const char* kExchangeDesignDamagedText =
    "The Toolpod Exchange file has been damaged, or was created by a more recent version of Casarix.";
