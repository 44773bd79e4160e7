#include "files/object_exchange_file.h"

#include <bit>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/program/builder_steps.h"
#include "core/program/content_files.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/records/selection.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/text_font.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

int32_t ObjectFilePlanMask = 0;

namespace {
// The versions the reader takes: 10000 to 10002, the add-ons' symbols 10000 alone.
std::pair<int32_t, int32_t> ReadableVersions{kOldestObjectFileVersion, kObjectFileVersion};
// The text a file of another version is reported with: each program names the modeller as its
// own messages do.
const char* FormatText = kObjectFileFormatText;
bool ReadObjectFileInto(const char* path, std::vector<ObjectRecord*>* made);
}  // namespace

namespace {

constexpr int32_t kModellerSettingsBytesOld = 680;   // versions 10000 and 10001
constexpr int32_t kModellerSettingsBytes10002 = 2358;
constexpr int32_t kLayerRecordBytes = 256 + 1 + 1 + 4;
constexpr int32_t kFontBytes = 60;
constexpr int32_t kAttachedKindDataBytes = 128;
// A point takes at least its kind, three flags, twelve floats, two one-word materials and four
// floats.
constexpr int32_t kPointMinBytes = 2 + 3 + 48 + 8 + 16;
constexpr int32_t kOperationAfterObjectFileRead = 7001;
constexpr int16_t kUnbracketedFirstMember = 102;
constexpr float kCoordinateScale = 3.0f;
constexpr uint16_t kObjectColourMarker = 0xFFFF;  // (-1, -1, -1): the object's own colour

bool Is2DObjectMode = false;
// Whether the file being read puts kind bodies after its records: set from its settings block.
bool BodiesFollow = true;

void WriteColour(const RGB16& c) {
  WriteUInt16BE(c.red);
  WriteUInt16BE(c.green);
  WriteUInt16BE(c.blue);
}
void ReadColour(RGB16* c) {
  ReadUInt16BE(&c->red);
  ReadUInt16BE(&c->green);
  ReadUInt16BE(&c->blue);
}
RGB16 FromPalette(int32_t code) {
  const PaletteColour p = ResolvePaletteColor(code);
  return RGB16{uint16_t(p.red * 257), uint16_t(p.green * 257), uint16_t(p.blue * 257)};
}

bool IsFlatPartKind(int16_t kind) {
  return kind == ObjectKind::ModellerPart || kind == ObjectKind::Detail || kind == ObjectKind::FlatObject2D;
}

std::string SideFilePath(const std::string& path) { return path.substr(0, path.size() - 3) + "OBD"; }

void ReportFormat() {
  RaiseMessage(LookupUiText("File Error - Unrecognized Format"), LookupUiText(FormatText),
               MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// Peeks at the next int16 without taking it.
int16_t PeekInt16() {
  const uint8_t* next = PeekStreamBytes(2);
  return next ? static_cast<int16_t>(next[0] << 8 | next[1]) : 0;
}
bool IsRecordTag(int16_t tag) {
  return tag == kTagLayer || tag == kTagObject || tag == kTagObjectFileGroupOpen || tag == kTagObjectFileGroupClose ||
         tag == kTagLayersEnd;
}

bool SkipCountedText() {
  const int32_t length = NextInt32BE();
  if (Stream.overrun || length < 0 || length > StreamBytesLeft()) {
    MarkStreamDamaged();
    return false;
  }
  return SkipStreamBytes(length);
}

bool IsLineKind(int16_t kind) { return kind >= ObjectKind::FirstLineLike && kind <= ObjectKind::LastLineLike; }
bool IsTextKind(int16_t kind) { return kind == ObjectKind::Text || kind == ObjectKind::TextBlock; }
bool HasOwnFont(const ObjectRecord* o) { return o->buffer && o->bufferSize == kFontBytes; }
// The marker of a line's label body: the label follows, or it does not.
constexpr int16_t kTagLineLabel = 300, kTagNoLineLabel = 301;

}  // namespace

// ===================================================================== writing
void WriteObjectFileHeader() {
  WriteInt32BE(Stream.writeVersion ? Stream.writeVersion : kObjectFileVersion);
  WriteInt16BE(2);
}

void WriteEmptySettingsBlock() { WriteInt32BE(0); }

void WriteObjectFileLayer(const LayerRecord* layer) {
  WriteInt16BE(kTagLayer);
  char name[256] = {};
  std::strncpy(name, layer->name, sizeof name - 1);
  WriteStreamBytes(name, sizeof name);
  WriteUInt8(layer->shown);
  WriteUInt8(layer->active);
  WriteFloatBE(layer->floorHeight);
}

void WriteSelectedObjectLayers() {
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next) {
    WriteObjectFileLayer(layer);
    for (ObjectRecord* o = layer->firstObject; o; o = o->next)
      if (IsObjectSelected(o)) WriteObjectFileRecord(o);
  }
}

void WriteObjectFileObjectHeader(const ObjectRecord* o) {
  // The colours go out as the first point has them; the object itself keeps its own.
  RGB16 pen = o->penColour, fill = o->fillColour;
  if (const OutlinePoint* p = o->firstPoint) {
    fill = IsPaletteReference(p->materials[0]) ? FromPalette(p->materials[0]) : p->colourA;
    pen = IsPaletteReference(p->materials[1]) ? FromPalette(p->materials[1]) : p->colourB;
  }
  int16_t kind = o->kind;
  if (IsFlatPartKind(kind))
    kind = o->subtype == kSubtypeTranslucentPart ? int16_t(kSubtypeTranslucentPart)
                                                 : (o->closed ? ObjectKind::ClosedPolygon : ObjectKind::OpenPolyline);
  WriteInt16BE(kind);
  WriteUInt8(o->closed);
  WriteUInt8(o->flag);
  WriteColour(pen);
  WriteInt16BE(o->interiorFlag);
  WriteInt16BE(o->shadowFlag);
  WriteInt16BE(o->terrainCutMark);
  WriteColour(fill);
  WriteFloatBE(o->width);
  WriteInt16BE(o->penStyle);
  WriteInt16BE(o->fillStyle);
  WriteInt16BE(o->rows);
  WriteInt32BE(o->pointCount);
  WriteUInt8(o->facingFlag);
  WriteInt16BE(o->facingSign);
  WriteMaterialRef(ResolvePaletteMaterial(o->material1));
  WriteStreamBytes(o->mappingRects[0], 16);
  WriteStreamBytes(o->mappingRects[1], 16);
  WriteInt16BE(o->mappingPlane);
  if (Stream.writeVersion == kObjectFileVersion) {
    WriteUInt8(o->flag53);
    WriteFloatBE(std::bit_cast<float>(o->reserved54));
  }
}

void WriteObjectFilePoints(const ObjectRecord* o) {
  int32_t count = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) ++count;
  WriteInt32BE(count);
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    WriteInt16BE(p->kind);
    WriteUInt8(p->selected);
    WriteUInt8(p->selectable);
    WriteUInt8(p->mark);
    for (const float* triple : {p->inHandle, p->position, p->outHandle, p->fourth})
      for (int i = 0; i < 3; ++i) WriteFloatBE(triple[i] * kCoordinateScale);
    WriteMaterialRef(ResolvePaletteMaterial(p->materials[0]));
    WriteMaterialRef(ResolvePaletteMaterial(p->materials[1]));
    WriteFloatBE(std::bit_cast<float>(p->materials[2]));
    WriteFloatBE(std::bit_cast<float>(p->materials[3]));
    WriteFloatBE(p->rowFactors[0]);
    WriteFloatBE(p->rowFactors[1]);
  }
}

namespace {

// A wall's attached openings: each one's header and points, and its opening record in the
// 128-byte form (host points as their indices in the wall's outline).
void WriteWallBody(ObjectRecord* wall) {
  int32_t n = 0;
  for (const ObjectRecord* c = wall->firstChild; c; c = c->next) ++n;
  WriteInt32BE(n);
  LinkAttachmentsToPointIndices(wall);
  for (const ObjectRecord* c = wall->firstChild; c; c = c->next) {
    WriteInt16BE(kTagWallAttachment);
    WriteObjectFileObjectHeader(c);
    WriteObjectFilePoints(c);
    const auto* opening = IsOpeningKind(c->kind) ? static_cast<const OpeningData*>(c->kindData) : nullptr;
    WriteLegacyAttachmentRecord(opening, kAttachedKindDataBytes);
  }
  RestoreAttachmentPointLinks(wall);
}

// A line's label (when it has one that holds its data), then the first three values of the
// line's link record, as they lie.
void WriteLineLabelBody(const ObjectRecord* line) {
  const auto* link = static_cast<const LinkedLabelData*>(line->kindData);
  const ObjectRecord* label = link ? link->partner : nullptr;
  const auto* data = label && label->kind == ObjectKind::Label ? static_cast<const LinkedLabelData*>(label->kindData)
                                                                : nullptr;
  if (data) {
    WriteInt16BE(kTagLineLabel);
    WriteObjectFileObjectHeader(label);
    WriteObjectFilePoints(label);
    WriteInt16BE(data->labelValue1);
    WriteInt16BE(data->labelValue2);
    WriteUInt8(data->labelStyle);
    WriteStreamBytes(&data->font, kFontBytes);
  } else {
    WriteInt16BE(kTagNoLineLabel);
  }
  for (int i = 0; i < 3; ++i) WriteInt32BE(link ? link->values[i] : 0);
}

}  // namespace

void WriteObjectFileBody(ObjectRecord* o) {
  if (o->kind == ObjectKind::Wall) {
    WriteWallBody(o);
  } else if (IsLineKind(o->kind) && o->subtype != o->kind) {
    WriteLineLabelBody(o);
  } else if (IsTextKind(o->kind)) {
    WriteCountedString(static_cast<const char*>(o->kindData));
    if (HasOwnFont(o)) WriteStreamBytes(o->buffer, kFontBytes);
  } else if (o->kind == ObjectKind::TextEditor) {
    WriteEditTextBody(o, WriteInt32BE, WriteInt16BE, &DefaultTextFont);
  }
}

void WriteObjectFileRecord(ObjectRecord* o) {
  if (!o || o->kind == ObjectKind::Label) return;  // an attached wall child has no record of its own
  WriteInt16BE(kTagObject);
  WriteObjectFileObjectHeader(o);
  WriteObjectFilePoints(o);
  WriteObjectFileBody(o);
  if (o->kind == ObjectKind::Wall || !o->firstChild) return;
  // A group whose first member is a line of kind 102 is written without brackets.
  const bool bracket = !o->parent && o->firstChild->kind != kUnbracketedFirstMember;
  if (bracket) WriteInt16BE(kTagObjectFileGroupOpen);
  for (ObjectRecord* c = o->firstChild; c; c = c->next) WriteObjectFileRecord(c);
  if (bracket) WriteInt16BE(kTagObjectFileGroupClose);
}

bool WriteObjectExchangeFile(const char* path, int32_t version) {
  if (!ActiveDesign || !path || !*path) return false;
  if (version < kOldestObjectFileVersion || version > kObjectFileVersion) return false;
  ResetStreamState();
  BeginBufferedWrite();
  Stream.writeVersion = version;
  WriteObjectFileHeader();
  WriteEmptySettingsBlock();
  WriteSelectedObjectLayers();
  WriteInt16BE(kTagLayersEnd);
  return ReplaceFileWithBufferedWrite(path);
}

// ===================================================================== reading
bool ReadObjectFileHeader() {
  BodiesFollow = true;  // until the settings block says whose file it is
  ReadInt32BE(&Stream.readVersion);
  ReadInt16BE(&Stream.headerWord);
  return !Stream.overrun && Stream.readVersion >= ReadableVersions.first && Stream.readVersion <= ReadableVersions.second;
}

bool SkipObjectFileSettings() {
  const int32_t length = NextInt32BE();
  if (Stream.overrun) return false;
  BodiesFollow = ObjectFileCarriesBodies(length);
  if (length == 0) return true;
  return SkipStreamBytes(Stream.readVersion == kObjectFileVersion ? kModellerSettingsBytes10002
                                                                  : kModellerSettingsBytesOld);
}

bool ReadObjectFileObjectHeader(ObjectRecord* o, int16_t* storedKind) {
  int16_t kind = 0;
  ReadInt16BE(&kind);
  ReadUInt8(&o->closed);
  ReadUInt8(&o->flag);
  ReadColour(&o->penColour);
  ReadInt16BE(&o->interiorFlag);
  ReadInt16BE(&o->shadowFlag);
  ReadInt16BE(&o->terrainCutMark);
  ReadColour(&o->fillColour);
  ReadFloatBE(&o->width);
  ReadInt16BE(&o->penStyle);
  ReadInt16BE(&o->fillStyle);
  ReadInt16BE(&o->rows);
  ReadInt32BE(&o->pointCount);
  ReadUInt8(&o->facingFlag);
  ReadInt16BE(&o->facingSign);
  o->material1 = ReadMaterialRef();
  ReadStreamBytes(o->mappingRects[0], 16);
  ReadStreamBytes(o->mappingRects[1], 16);
  ReadInt16BE(&o->mappingPlane);
  if (Stream.readVersion == kObjectFileVersion) {
    ReadUInt8(&o->flag53);
    float reflectivity = 0;
    ReadFloatBE(&reflectivity);
    o->reserved54 = std::bit_cast<int32_t>(reflectivity);
  }
  if (storedKind) *storedKind = kind;
  if (Stream.overrun) return false;
  if (kind == ObjectKind::Group) {
    o->kind = ObjectKind::Group;
  } else if (Is2DObjectMode) {
    o->kind = ObjectKind::FlatObject2D;
  } else {
    o->kind = ObjectKind::ModellerPart;
    if (kind == kSubtypeTranslucentPart) {
      o->subtype = kSubtypeTranslucentPart;
      o->kindValue = o->fillStyle;  // the opacity
    }
  }
  const DesignSettings* s = ActiveSettings();
  o->planCategories = ObjectFilePlanMask ? ObjectFilePlanMask : (s ? static_cast<int32_t>(s->currentPlan) : 0);
  return true;
}

bool ReadObjectFilePoints(ObjectRecord* o) {
  const int32_t count = NextInt32BE();
  if (Stream.overrun || count < 0 || count > StreamBytesLeft() / kPointMinBytes) {
    MarkStreamDamaged();
    return false;
  }
  for (int32_t i = 0; i < count && !Stream.overrun; ++i) {
    OutlinePoint* p = CreatePointAt(0, 0, 0, 1);
    if (!p) {
      MarkStreamDamaged();
      return false;
    }
    ReadInt16BE(&p->kind);
    uint8_t selected = 0;
    ReadUInt8(&selected);
    ReadUInt8(&p->selectable);
    ReadUInt8(&p->mark);
    for (float* triple : {p->inHandle, p->position, p->outHandle, p->fourth})
      for (int k = 0; k < 3; ++k) {
        ReadFloatBE(&triple[k]);
        triple[k] /= kCoordinateScale;
      }
    p->materials[0] = ReadMaterialRef();
    p->materials[1] = ReadMaterialRef();
    for (int k = 2; k < 4; ++k) {
      float f = 0;
      ReadFloatBE(&f);
      p->materials[k] = std::bit_cast<int32_t>(f);
    }
    ReadFloatBE(&p->rowFactors[0]);
    ReadFloatBE(&p->rowFactors[1]);
    p->colourA = p->materials[0] ? RGB16{kObjectColourMarker, kObjectColourMarker, kObjectColourMarker} : o->fillColour;
    p->colourB = p->materials[1] ? RGB16{kObjectColourMarker, kObjectColourMarker, kObjectColourMarker} : o->penColour;
    p->selected = 1;
    // A point the object cannot take (beyond its most points) is freed, and the file is damaged.
    // The count the append returns goes on from the header's stored count, which may be anything:
    // whether the point was taken shows in its owner.
    AppendOutlinePoint(p, o);
    if (p->owner != o) {
      FreeUnlinkedPoint(p);
      MarkStreamDamaged();
      return false;
    }
  }
  return !Stream.overrun;
}

namespace {

ObjectRecord* NewReadObject() {
  return CreateObject(ObjectKind::ModellerPart, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr);
}

// One object's header and points into `o`, its row and point counts held aside while the points
// are read; false when the record is damaged. A header whose point count is not the number of
// points that follow is damaged: the object would carry a count its points do not have (and
// write it into every file made of it).
bool ReadHeaderAndPointsInto(ObjectRecord* o, int16_t* storedKind) {
  bool good = ReadObjectFileObjectHeader(o, storedKind);
  const int16_t rows = o->rows;
  const int32_t points = o->pointCount;
  o->rows = 0;
  o->pointCount = 0;
  good = good && ReadObjectFilePoints(o);
  if (good && o->pointCount != points) {
    MarkStreamDamaged();
    good = false;
  }
  o->rows = rows;
  o->pointCount = points;
  return good;
}

bool Damaged() {
  MarkStreamDamaged();
  return false;
}

// The 60-byte font record into the object's buffer.
bool ReadFontInto(ObjectRecord* o) {
  auto* font = static_cast<TextFontRecord*>(std::malloc(sizeof(TextFontRecord)));
  if (!font || !ReadStreamBytes(font, sizeof(TextFontRecord))) {
    std::free(font);
    return Damaged();
  }
  font->faceName[sizeof font->faceName - 1] = '\0';
  std::free(o->buffer);
  o->buffer = font;
  o->bufferSize = sizeof(TextFontRecord);
  return true;
}

// A wall's openings, each a child of the wall with its opening record; the host points the
// records name become the wall's points again whatever happens.
bool ReadWallBody(ObjectRecord* wall, LayerRecord* floor) {
  const int32_t n = NextInt32BE();
  if (Stream.overrun || n < 0 || n > kMaxChildObjects || n > StreamBytesLeft() / (2 + kAttachedKindDataBytes))
    return Damaged();
  struct Resolve {
    ObjectRecord* wall;
    ~Resolve() { ResolveReadAttachmentPoints(wall); }
  } resolve{wall};
  for (int32_t i = 0; i < n; ++i) {
    if (NextInt16BE() != kTagWallAttachment || Stream.overrun) return Damaged();
    ObjectRecord* a = NewReadObject();
    int16_t kind = 0;
    if (!a || !ReadHeaderAndPointsInto(a, &kind)) {
      FreeObject(a);
      return Damaged();
    }
    a->kind = kind;
    a->subtype = 0;
    auto* d = IsOpeningKind(kind) ? static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData))) : nullptr;
    if (!d) {
      // Only an opening is carried by a wall: anything else is passed over with its record.
      FreeObject(a);
      if (!SkipStreamBytes(kAttachedKindDataBytes)) return Damaged();
      continue;
    }
    a->kindData = d;
    ReadLegacyAttachmentRecord(d, a, kAttachedKindDataBytes);
    if (Stream.overrun || !AppendChildObject(a, wall)) {
      FreeObject(a);
      return Damaged();
    }
    a->layer = floor;
  }
  return !Stream.overrun;
}

// A line's label body: its label object (handed back in `label`, linked with the line) or none,
// then the line's link values. A line without the body keeps its kind as its subtype.
bool ReadLineLabelBody(ObjectRecord* line, ObjectRecord** label) {
  line->subtype = line->kind;
  const int16_t marker = PeekInt16();
  if (marker != kTagLineLabel && marker != kTagNoLineLabel) return true;
  NextInt16BE();
  ObjectRecord* read = nullptr;
  LinkedLabelData* data = nullptr;
  if (marker == kTagLineLabel) {
    read = NewReadObject();
    int16_t kind = 0;
    data = static_cast<LinkedLabelData*>(std::calloc(1, sizeof(LinkedLabelData)));
    if (read && data && ReadHeaderAndPointsInto(read, &kind)) {
      read->kind = ObjectKind::Label;
      ReadInt16BE(&data->labelValue1);
      ReadInt16BE(&data->labelValue2);
      ReadUInt8(&data->labelStyle);
      ReadStreamBytes(&data->font, kFontBytes);
      data->font.faceName[sizeof data->font.faceName - 1] = '\0';
    }
    if (!read || !data || Stream.overrun) {
      std::free(data);
      FreeObject(read);
      return Damaged();
    }
  }
  auto* link = static_cast<LinkedLabelData*>(std::calloc(1, sizeof(LinkedLabelData)));
  if (link)
    for (int i = 0; i < 3; ++i) ReadInt32BE(&link->values[i]);
  if (!link || Stream.overrun) {
    std::free(link);
    std::free(data);
    FreeObject(read);
    return Damaged();
  }
  if (read) {
    data->partner = line;
    read->kindData = data;
  }
  link->partner = read;
  std::free(line->kindData);
  line->kindData = link;
  line->subtype = 0;  // a line that carries a link: its subtype is not its kind
  *label = read;
  return true;
}

// A text's characters, then its own font when one follows.
bool ReadTextBodyInto(ObjectRecord* o) {
  bool ok = true;
  char* text = ReadCountedString(kMaxStoredTextLength, &ok);
  if (!ok) return false;
  std::free(o->kindData);
  o->kindData = text;
  if (StreamBytesLeft() > kFontBytes && !IsRecordTag(PeekInt16())) return ReadFontInto(o);
  return true;
}

// A text box's text, alignment and font; its edit window is the plan's to make.
bool ReadEditBoxBody(ObjectRecord* o) {
  bool ok = true;
  char* text = ReadCountedString(kMaxStoredTextLength, &ok);
  if (!ok) return false;
  const int32_t skipped = NextInt32BE();
  if (Stream.overrun || skipped < 0 || !SkipStreamBytes(skipped)) {
    std::free(text);
    return Damaged();
  }
  const int16_t alignment = NextInt16BE();
  std::free(o->extraText);
  o->extraText = text;
  o->alignment = EditTextAlignmentOfCode(alignment);
  return ReadFontInto(o);
}

}  // namespace

// The body of the kinds this program writes one for; those objects keep their kinds.
bool ReadObjectFileBody(ObjectRecord* o, int16_t storedKind, LayerRecord* floor, ObjectRecord** label) {
  if (storedKind == ObjectKind::Wall) {
    o->kind = storedKind;
    o->subtype = 0;
    return ReadWallBody(o, floor);
  }
  if (IsLineKind(storedKind)) {
    o->kind = storedKind;
    return ReadLineLabelBody(o, label);
  }
  if (IsTextKind(storedKind)) {
    o->kind = storedKind;
    return ReadTextBodyInto(o);
  }
  if (storedKind == ObjectKind::TextEditor) {
    o->kind = storedKind;
    return ReadEditBoxBody(o);
  }
  return true;
}

namespace {

// A wall read from the file stands on the floor it joins, with the thickness of a new one when
// the file gave none, and is built with its openings where they were.
void BuildReadWall(ObjectRecord* wall) {
  if (std::lround(wall->kindValues[0]) < 1 && wall->layer) wall->kindValues[0] = wall->layer->floorHeight;
  if (wall->kindValues[1] < 6.0f) wall->kindValues[1] = 16.0f;
  StoredDesignRestoreScope restoring;
  RebuildGeneratedParts(wall);
}

}  // namespace

ObjectRecord* ReadObjectFileObject(LayerRecord* floor) {
  ObjectRecord* o = NewReadObject();
  if (!o) {
    MarkStreamDamaged();
    return nullptr;
  }
  int16_t storedKind = 0;
  ObjectRecord* label = nullptr;
  if (!ReadHeaderAndPointsInto(o, &storedKind) ||
      (BodiesFollow && !ReadObjectFileBody(o, storedKind, floor, &label))) {
    FreeObject(o);
    return nullptr;
  }
  AppendObjectToLayer(o, floor);
  RecomputeObjectExtents(o);
  if (label) {
    AppendObjectToLayer(label, floor);
    RecomputeObjectExtents(label);
  }
  if (HasInvalidCoordinates(o)) {
    FreeObject(o);
    FreeObject(label);
    return nullptr;
  }
  if (label && HasInvalidCoordinates(label)) FreeObject(label);
  if (o->kind != ObjectKind::Group) {
    ComputeOutlineBounds(o);
    AssignRowValuesToPoints(o);
  }
  if (o->kind == ObjectKind::Wall) BuildReadWall(o);
  return o;
}

bool SkipObjectFileBody(int16_t kind, bool (*skipCarried)()) {
  if (kind == ObjectKind::Wall) {
    const int32_t children = NextInt32BE();
    if (Stream.overrun || children < 0 || children > StreamBytesLeft() / (2 + kAttachedKindDataBytes))
      return Damaged();
    for (int32_t i = 0; i < children; ++i) {
      NextInt16BE();  // 201
      if (!skipCarried() || !SkipStreamBytes(kAttachedKindDataBytes)) return false;
    }
    return true;
  }
  if (IsLineKind(kind)) {
    const int16_t marker = PeekInt16();
    if (marker != kTagLineLabel && marker != kTagNoLineLabel) return true;  // a line without a label body
    NextInt16BE();
    if (marker == kTagLineLabel && (!skipCarried() || !SkipStreamBytes(2 + 2 + 1 + kFontBytes))) return false;
    return SkipStreamBytes(4 + 4 + 4);
  }
  if (IsTextKind(kind)) {
    if (!SkipCountedText()) return false;
    if (StreamBytesLeft() > kFontBytes && !IsRecordTag(PeekInt16())) return SkipStreamBytes(kFontBytes);
    return true;
  }
  if (kind == ObjectKind::TextEditor) return SkipCountedText() && SkipStreamBytes(4 + 2 + kFontBytes);
  return true;
}

bool ReadObjectFileRecords(LayerRecord* floor) {
  while (!Stream.overrun && StreamBytesLeft() > 0) {
    const int16_t tag = NextInt16BE();
    if (Stream.overrun) break;
    if (tag == kTagLayersEnd) return true;
    if (tag == kTagLayer) {
      if (!SkipStreamBytes(kLayerRecordBytes)) break;
    } else if (tag == kTagObject) {
      ObjectRecord* o = ReadObjectFileObject(floor);
      // Groups are not rebuilt: their members follow as records of their own.
      if (o && o->kind == ObjectKind::Group) FreeObject(o);
    }
  }
  return !Stream.overrun;
}

bool ReadObjectExchangeFile(const char* path) { return ReadObjectFileInto(path, nullptr); }

bool InsertObjectFileForAddOns(const char* path, std::vector<ObjectRecord*>* made, const char* formatText) {
  ReadableVersions = {kOldestObjectFileVersion, kOldestObjectFileVersion};
  if (formatText) FormatText = formatText;
  const bool read = ReadObjectFileInto(path, made);
  ReadableVersions = {kOldestObjectFileVersion, kObjectFileVersion};
  FormatText = kObjectFileFormatText;
  return read;
}

namespace {

bool ReadObjectFileInto(const char* path, std::vector<ObjectRecord*>* made) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings || !path || !*path) return false;
  const std::string file = path;
  HFILE handle = IsFilePresent(file) ? _lopen(path, OF_READ | OF_SHARE_DENY_WRITE) : HFILE_ERROR;
  // The side file is read only for a file that opened: Carcassa asks for its appliances' symbol
  // files at every generation, whether the install holds them or not.
  if (handle == HFILE_ERROR) return false;
  Is2DObjectMode =
      file.size() > 4 && GetPrivateProfileInt("Style", "Object2D", 0, SideFilePath(file).c_str()) == 1;
  ResetStreamState();
  Stream.file = handle;
  const bool loaded = LoadWholeFileBuffer(handle);
  Stream.file = -1;
  // The objects are read aside and join the working floor only when the whole file was good.
  LayerRecord* scratch = CreateLayer("Untitled", 1, 1, nullptr);
  // Walls are built on the aside floor at the height of the floor they join.
  if (scratch && design->workingFloor) scratch->floorHeight = design->workingFloor->floorHeight;
  bool good = loaded && scratch && ReadObjectFileHeader() && SkipObjectFileSettings() && ReadObjectFileRecords(scratch);
  ReleaseFileBuffer();
  ResetStreamState();
  _lclose(handle);
  Is2DObjectMode = false;
  BodiesFollow = true;
  if (!good) {
    if (scratch) FreeLayer(scratch);
    ReportFormat();
    return false;
  }
  LayerRecord* floor = design->workingFloor;
  if (!floor) {
    FreeLayer(scratch);
    return false;
  }
  while (ObjectRecord* o = scratch->firstObject) {
    MoveObjectToLayer(o, floor);
    SelectPlanObject(o, 1, false);
    if (made) made->push_back(o);
  }
  FreeLayer(scratch);
  ApplyOperationToLayers(design->firstFloor, false, kOperationAfterObjectFileRead, nullptr);
  return true;
}

}  // namespace
