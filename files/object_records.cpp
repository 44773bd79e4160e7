#include "files/object_records.h"
#include "core/kinds/cabinet_record.h"
#include "core/program/profile/stream.h"

#include "core/kinds/plan_object_services.h"
#include "core/kinds/opening_data.h"
#include "core/kinds/roof_attachment.h"
#include "core/program/builder_steps.h"
#include "core/geometry/curve_rows.h"
#include "core/kinds/derived_parts.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/geometry/mesh.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "files/design_stream.h"
#include "files/record_tree.h"
#include "files/text_font.h"
#include "files/unique_ids.h"
#include "core/kinds/plant_growth_size.h"
#include "core/kinds/plant_info.h"
#include "core/kinds/plant_library.h"
#include "platform/base/paths.h"
#include "core/appearance/texture_table.h"

#include <bit>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

DesignReaderOptions ReaderOptions;

namespace {

inline int32_t Version() { return Stream.readVersion; }
// The version tests name the engine's versions; a program's stream may know its newest by another.
inline bool From(int32_t version) { return Stream.readVersion >= StreamVersionNamed(version); }

bool IsHostOfAttachments(int16_t kind) { return kind == ObjectKind::Wall || kind == ObjectKind::Deck; }
bool IsRoofKind(int16_t kind) { return kind == ObjectKind::Roof || kind == ObjectKind::FreehandRoof; }
bool IsLineKind(int16_t kind) { return kind >= ObjectKind::FirstLineLike && kind <= ObjectKind::LastLineLike; }
bool IsTextKind(int16_t kind) { return kind == ObjectKind::Text || kind == ObjectKind::TextBlock; }
bool IsCustomPlant(const ObjectRecord* o) { return o->kind == ObjectKind::Plant && o->subtype == kSubtypeLibraryPlant; }

constexpr int32_t kMaxTextLength = kMaxStoredTextLength;
constexpr int32_t kStoredPathCapacity = 512;
constexpr int32_t kPointRecordMinBytes = 2 + 3 + 48 + 8 + 16 + 12;

void WriteColour(const RGB16& c) {
  WriteInt16BE(static_cast<int16_t>(c.red));
  WriteInt16BE(static_cast<int16_t>(c.green));
  WriteInt16BE(static_cast<int16_t>(c.blue));
}
void ReadColour(RGB16* c) {
  ReadUInt16BE(&c->red);
  ReadUInt16BE(&c->green);
  ReadUInt16BE(&c->blue);
}
void WriteFloats(const float* v, int n) {
  for (int i = 0; i < n; ++i) WriteFloatBE(v[i]);
}
void ReadFloats(float* v, int n) {
  for (int i = 0; i < n; ++i) ReadFloatBE(&v[i]);
}
// Fields that hold a float in the file and share an int32 slot in memory.
void WriteFloatBits(int32_t bits) { WriteFloatBE(std::bit_cast<float>(bits)); }
void ReadFloatBits(int32_t* bits) {
  float f = std::bit_cast<float>(*bits);
  ReadFloatBE(&f);
  *bits = std::bit_cast<int32_t>(f);
}
// A material field: MaterialRef from `refFrom`, plain int32 before.
int32_t ReadMaterialField(int32_t refFrom) { return From(refFrom) ? ReadMaterialRef() : NextInt32BE(); }

// ----- the text font kept in an object's buffer -----
void WriteTextFont(const ObjectRecord* o) {
  if (o->buffer && o->bufferSize == static_cast<int32_t>(sizeof(TextFontRecord)))
    WriteStreamBytes(o->buffer, sizeof(TextFontRecord));
  else
    WriteStreamBytes(&DefaultTextFont, sizeof(TextFontRecord));
}
void ReadTextFont(ObjectRecord* o) {
  TextFontRecord font;
  if (!ReadStreamBytes(&font, sizeof font)) return;
  void* block = std::malloc(sizeof font);
  if (!block) return;
  std::memcpy(block, &font, sizeof font);
  std::free(o->buffer);
  o->buffer = block;
  o->bufferSize = sizeof font;
}

// Runs the writer for an object that memory mode must carry along with its owner.
void WriteCarried(ObjectRecord* o) {
  if (!Stream.memoryMode) {
    WriteObjectRecord(o);
    return;
  }
  SelectPlanObject(o, 0, false);
  WriteObjectRecord(o);
  SelectPlanObject(o, 2, false);
}

}  // namespace

bool KeepsChildrenInItsBody(int16_t kind) { return IsHostOfAttachments(kind) || IsRoofKind(kind); }

// ===================================================================== writing
// What the stream's write version carries: the engine writes its design file's version, a
// program's own dialect an older one (the animator's 10500).
bool Writes(int32_t version) { return Stream.writeVersion >= StreamVersionNamed(version); }

void WriteObjectHeader(const ObjectRecord* o) {
  WriteInt16BE(o->kind);
  if (o->kind == ObjectKind::Group && Writes(10700)) WriteInt32BE(o->groupId);
  WriteUInt8(o->closed);
  WriteUInt8(o->flag);
  WriteColour(o->penColour);
  WriteInt16BE(o->interiorFlag);
  WriteInt16BE(o->shadowFlag);
  WriteInt16BE(o->terrainCutMark);
  WriteColour(o->fillColour);
  WriteFloatBE(o->width);
  WriteInt16BE(o->penStyle);
  WriteInt16BE(o->fillStyle);
  WriteInt16BE(o->rows);
  WriteInt32BE(o->pointCount);
  WriteUInt8(o->facingFlag);
  WriteInt16BE(o->facingSign);
  if (Writes(10800)) WriteMaterialRef(o->material1); else WriteInt32BE(o->material1);
  WriteStreamBytes(o->mappingRects[0], 16);
  WriteStreamBytes(o->mappingRects[1], 16);
  WriteInt16BE(o->mappingPlane);
  WriteFloatBE(o->age);
  WriteInt32BE(o->subtype);
  WriteMaterialRef(o->material2);
  WriteMaterialRef(o->material3);
  WriteColour(o->colour2);
  WriteColour(o->colour3);
  WriteFloatBE(o->elevation);
  WriteUInt8(o->floatFlag);
  WriteMaterialRef(o->material4);
  WriteColour(o->colour4);
  WriteMaterialRef(o->material5);
  WriteColour(o->colour5);
  for (const ValuePair& v : o->valuePairs) {
    WriteInt16BE(v.first);
    WriteInt16BE(v.second);
  }
  WriteInt32BE(o->planCategories);
  WriteFloats(o->kindValues, 5);
  WriteInt32BE(o->alignment);
  WriteInt32BE(o->kindValue);
  if (Writes(10800)) WriteCountedString(o->name);
  WriteUInt32BE(static_cast<uint32_t>(o->objectId));
  if (Writes(11200)) {
    WriteUInt8(o->flag53);
    WriteFloatBits(o->reserved54);
    WriteInt32BE(o->linkId);
  }
  if (void (*rows)(const ObjectRecord*) = CurrentStreamProfile().writeObjectRows; rows && Stream.programDialect)
    rows(o);
}

void WriteWallPointLinkBlock(const WallSideRecord* block) {
  WriteInt16BE(kTagLinkBlock);
  for (int i = 0; i < 2; ++i) {
    int32_t marker = block ? (i == 0 ? block->lowerCode : block->crownCode) : 0;
    ObjectRecord* linked = block ? block->profiles[i] : nullptr;
    if (marker == kLinkMarker && linked) {
      WriteInt32BE(kLinkMarker);
      WriteInt16BE(kTagLinkedObject);
      WriteCarried(linked);
      WriteInt16BE(kTagLinkedObjectEnd);
    } else {
      WriteInt32BE(marker == kLinkMarker ? 0 : marker);
    }
  }
  if (Stream.writeVersion >= 10900) {
    for (int slot = 0; slot < 5; ++slot) {
      WallFinish f = GetWallFinish(block, slot);
      WriteMaterialRef(f.material);
      WriteInt16BE(f.values[0]);
      WriteInt16BE(f.values[1]);
      for (uint16_t c : f.colour) WriteInt16BE(static_cast<int16_t>(c));
    }
  }
  WriteInt16BE(kTagLinkBlockEnd);
}

void WriteObjectOutlinePoints(const ObjectRecord* o) {
  int32_t count = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) ++count;
  WriteInt32BE(count);
  bool wall = o->kind == ObjectKind::Wall;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    WriteInt16BE(p->kind);
    NoteViewBytes(1);
    WriteUInt8(p->selected);
    WriteUInt8(p->selectable);
    WriteUInt8(p->mark);
    WriteFloats(p->inHandle, 3);
    WriteFloats(p->position, 3);
    WriteFloats(p->outHandle, 3);
    WriteFloats(p->fourth, 3);
    WriteMaterialRef(p->materials[0]);
    WriteMaterialRef(p->materials[1]);
    WriteFloatBits(p->materials[2]);
    WriteFloatBits(p->materials[3]);
    WriteFloats(p->rowFactors, 2);
    WriteStreamBytes(&p->colourA, 6);
    WriteStreamBytes(&p->colourB, 6);
    WriteFloatBE(p->elevation);
    WriteInt32BE(p->value);
    WriteInt16BE(p->shortValues[0]);
    WriteInt16BE(p->shortValues[1]);
    WriteInt32BE(p->flags);
    for (int slot = 0; slot < 2; ++slot) {
      // Walls own a link block per slot; for other kinds the slots are run-time links that a
      // file cannot carry, so they are stored empty. Before 10800 a slot held a plain marker.
      if (!Writes(10800)) {
        const auto* side = wall ? static_cast<const WallSideRecord*>(p->sides[slot]) : nullptr;
        WriteInt32BE(side ? side->lowerCode : 0);
      } else if (wall && p->sides[slot]) {
        WriteInt32BE(kLinkMarker);
        WriteWallPointLinkBlock(static_cast<const WallSideRecord*>(p->sides[slot]));
      } else {
        WriteInt32BE(0);
      }
      WriteFloatBits(p->values[slot * 2]);
      WriteFloatBits(p->values[slot * 2 + 1]);
    }
    WriteFloatBits(p->values[4]);
    for (const ValuePair& v : p->valuePairs) {
      WriteInt16BE(v.first);
      WriteInt16BE(v.second);
    }
    WriteUInt32BE(static_cast<uint32_t>(p->pointId));
    if (void (*rows)(const OutlinePoint*) = CurrentStreamProfile().writePointRows; rows && Stream.programDialect)
      rows(p);
  }
}

static void WritePartList(ObjectRecord* first) {
  for (ObjectRecord* part = first; part; part = part->next) WriteCarried(part);
}

// The host point indices that travel in an opening's pointer fields between
// LinkAttachmentsToPointIndices and RestoreAttachmentPointLinks.
static int32_t IndexInPointerField(const OutlinePoint* field) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(field));
}
static OutlinePoint* IndexAsPointerField(int32_t index) {
  return reinterpret_cast<OutlinePoint*>(static_cast<intptr_t>(index));
}

// The opening data of an attachment; null when it has none or is no opening.
static OpeningData* OpeningOf(const ObjectRecord* attachment) {
  return IsOpeningKind(attachment->kind) ? static_cast<OpeningData*>(attachment->kindData) : nullptr;
}

void LinkAttachmentsToPointIndices(ObjectRecord* host) {
  for (ObjectRecord* c = host->firstChild; c; c = c->next) {
    OpeningData* d = OpeningOf(c);
    if (!d) continue;
    int32_t a = d->hostPointA ? PointIndex(host, d->hostPointA) : 0;
    int32_t b = d->hostPointB ? PointIndex(host, d->hostPointB) : 0;
    d->hostPointA = IndexAsPointerField(a < 0 ? 0 : a);
    d->hostPointB = IndexAsPointerField(b < 0 ? 0 : b);
  }
}

void RestoreAttachmentPointLinks(ObjectRecord* host) {
  for (ObjectRecord* c = host->firstChild; c; c = c->next) {
    OpeningData* d = OpeningOf(c);
    if (!d) continue;
    d->hostPointA = PointAtIndex(host, IndexInPointerField(d->hostPointA));
    d->hostPointB = PointAtIndex(host, IndexInPointerField(d->hostPointB));
    if (!d->hostPointA) d->hostPointA = host->firstPoint;
    if (!d->hostPointB) d->hostPointB = host->firstPoint;
  }
}

static int32_t DroppedAttachments = 0;

static bool ChangedStoredValues = false;
void ResetDroppedAttachmentCount() {
  DroppedAttachments = 0;
  ChangedStoredValues = false;
}
int32_t DroppedAttachmentCount() { return DroppedAttachments; }
bool ReaderChangedStoredValues() { return ChangedStoredValues || DroppedAttachments > 0; }
void NoteReaderChangedStoredValue() { ChangedStoredValues = true; }

// After a host's attachments were read: their stored indices become the host's points again. An
// index that names no point of the host leaves the attachment without its segment: it is freed
// and counted, for one report after the read.
void ResolveReadAttachmentPoints(ObjectRecord* host) {
  for (ObjectRecord* c = host->firstChild; c;) {
    ObjectRecord* next = c->next;
    if (OpeningData* d = OpeningOf(c)) {
      OutlinePoint* a = PointAtIndex(host, IndexInPointerField(d->hostPointA));
      OutlinePoint* b = PointAtIndex(host, IndexInPointerField(d->hostPointB));
      d->hostPointA = a;
      d->hostPointB = b;
      if (!a || !b) {
        FreeObject(c);
        ++DroppedAttachments;
      }
    }
    c = next;
  }
}

// Between LinkAttachmentsToPointIndices and RestoreAttachmentPointLinks of the host.
void WriteOpeningRecord(const ObjectRecord* attachment) {
  static const OpeningData kEmpty{};
  const OpeningData* d = OpeningOf(attachment);
  if (!d) d = &kEmpty;
  WriteInt16BE(d->kind);
  WriteInt16BE(d->style);
  WriteInt32BE(IndexInPointerField(d->hostPointA));
  WriteInt32BE(IndexInPointerField(d->hostPointB));
  const float placement[5] = {d->centreFromA, d->centreToB, d->width, d->height, d->elevation};
  WriteFloats(placement, 5);
  for (int i = 0; i < 3; ++i) WriteInt32BE(0);
  WriteUInt8(d->flip);
  WriteFloatBE(d->swingOrOffset);
  WriteInt16BE(d->swingSideOrVFlip);
  WriteInt16BE(d->optionA);
  WriteInt16BE(d->optionB);
  WriteFloatBE(d->trimWidth);
  if (d->style == 512 || d->style == 626) {
    WriteInt16BE(kTagOpeningParts);
    for (ObjectRecord* list : d->partLists) WritePartList(list);
    WriteInt16BE(kTagOpeningPartsEnd);
  }
  for (const OpeningData::Side& side : d->sides) {
    bool linked = side.hasAttachment == 1 && side.attachment;
    // The flag 1 announces the linked object: without one it is written as no link, or the
    // reader would take the next field for the object's tag and refuse the file.
    WriteUInt8(linked || side.hasAttachment != 1 ? side.hasAttachment : 0);
    WriteMaterialRef(side.material);
    WriteInt16BE(side.textureWidth);
    WriteInt16BE(side.textureHeight);
    WriteColour(side.colour);
    if (linked) {
      WriteInt16BE(kTagLinkedObject);
      WriteCarried(side.attachment);
      WriteInt16BE(kTagLinkedObjectEnd);
    }
  }
}

void WriteRoofItemRecord(const ObjectRecord* item) {
  static const RoofAttachmentData kEmpty{};
  const auto* d = item->kindData ? static_cast<const RoofAttachmentData*>(item->kindData) : &kEmpty;
  WriteInt16BE(d->kind);
  WriteInt16BE(d->shape);
  const float values[4] = {d->width, d->depth, d->trimWidth, d->angle};
  WriteFloats(values, 4);
  WriteInt32BE(d->planeSubtype);
  if (CurrentStreamProfile().roofItemFlipBytes) {
    WriteUInt8(d->flipX);
    WriteUInt8(d->flipZ);
  }
  WriteInt32BE(0);
  WriteInt32BE(0);
  if (d->kind == ObjectKind::Skylight && d->shape == 806) {
    WriteInt16BE(kTagRoofItemParts);
    for (ObjectRecord* list : d->definitionParts) WritePartList(list);
    WriteInt16BE(kTagRoofItemPartsEnd);
  }
  WriteMaterialRef(d->material);
  WriteInt16BE(d->textureWidth);
  WriteInt16BE(d->textureHeight);
  WriteColour(d->firstColour);
  WriteMaterialRef(d->secondMaterial);
  WriteInt16BE(d->secondTextureWidth);
  WriteInt16BE(d->secondTextureHeight);
  WriteColour(d->secondColour);
}

static void WriteMeshBody(const ObjectRecord* group) {
  const MeshHeader* mesh = GetMesh(group);
  WriteInt32BE(8000);
  WriteCountedString(mesh ? mesh->name : nullptr);
  WriteFloatBE(mesh ? mesh->angle : 0.0f);
  WriteUInt8(mesh ? mesh->flippedHorizontally : 0);
  WriteUInt8(mesh ? mesh->flippedVertically : 0);
  for (const MeshPart* part = mesh ? mesh->firstPart : nullptr; part; part = part->next) {
    WriteInt16BE(kTagMeshPart);
    bool whole = part->positions && part->texCoords && part->normals;
    int32_t n = whole ? part->vertexCount : 0;
    WriteInt32BE(n);
    WriteFloats(part->positions ? part->positions : nullptr, n * 3);
    WriteFloats(part->texCoords ? part->texCoords : nullptr, n * 2);
    WriteFloats(part->normals ? part->normals : nullptr, n * 3);
    WriteMaterialRef(part->value);
    for (int16_t v : part->shortValues) WriteInt16BE(v);
    WriteFloatBits(part->value2);
    for (uint32_t v : part->moreValues) WriteInt32BE(static_cast<int32_t>(v));
  }
  WriteInt16BE(kTagMeshEnd);
}

void WriteObjectBody(ObjectRecord* o) {
  if (IsHostOfAttachments(o->kind)) {
    int16_t tag = o->kind == ObjectKind::Wall ? kTagWallAttachment : kTagDeckAttachment;
    int32_t n = 0;
    for (ObjectRecord* c = o->firstChild; c; c = c->next) ++n;
    WriteInt32BE(n);
    LinkAttachmentsToPointIndices(o);
    for (ObjectRecord* c = o->firstChild; c; c = c->next) {
      WriteInt16BE(tag);
      WriteObjectHeader(c);
      WriteObjectOutlinePoints(c);
      if (Writes(10800)) WriteOpeningRecord(c); else WriteLegacyAttachmentRecord(OpeningOf(c));
    }
    RestoreAttachmentPointLinks(o);
  } else if (IsRoofKind(o->kind)) {
    if (!Writes(10900)) return;  // older streams keep no roof items
    int32_t n = 0;
    for (ObjectRecord* c = o->firstChild; c; c = c->next)
      if (c->kind == ObjectKind::Skylight || c->kind == ObjectKind::Dormer) ++n;
    WriteInt32BE(n);
    for (ObjectRecord* c = o->firstChild; c; c = c->next) {
      if (c->kind != ObjectKind::Skylight && c->kind != ObjectKind::Dormer) continue;
      WriteInt16BE(kTagRoofItem);
      WriteObjectHeader(c);
      WriteObjectOutlinePoints(c);
      WriteRoofItemRecord(c);
    }
  } else if (IsTextKind(o->kind)) {
    WriteCountedString(static_cast<const char*>(o->kindData));
    WriteTextFont(o);
  } else if (o->kind == ObjectKind::TextEditor) {
    WriteEditTextBody(o, WriteInt32BE, WriteInt16BE, &DefaultTextFont);
  } else if (IsMeshGroup(o)) {
    // The reader takes the mesh block in every version, so every version writes it: a group
    // without it made the next record (a snapshot's, a clipboard's or an 11000 cabinet file's)
    // be read as mesh parts.
    WriteMeshBody(o);
  } else if (IsCustomPlant(o)) {
    if (Writes(10750) || Stream.programDialect) WriteCountedString(static_cast<const char*>(o->kindData));
  } else if (o->kind == ObjectKind::ImagePanel) {
    const char* name = static_cast<const char*>(o->buffer);
    std::string text = name && o->bufferSize > 0 ? std::string(name, strnlen(name, o->bufferSize)) : std::string();
    WriteCountedString(text.c_str());
  }
}

void WriteEditTextBody(const ObjectRecord* o, void (*writeInt32)(int32_t), void (*writeInt16)(int16_t),
                       const TextFontRecord* withoutFont) {
  const char* text = o->extraText;
  const int32_t n = text ? static_cast<int32_t>(std::strlen(text)) + 1 : 0;
  writeInt32(n);
  if (n > 0) WriteStreamBytes(text, n);
  writeInt32(0);
  writeInt16(EditTextAlignmentCode(o->alignment));
  const bool own = o->buffer && o->bufferSize == static_cast<int32_t>(sizeof(TextFontRecord));
  WriteStreamBytes(own ? o->buffer : withoutFont, sizeof(TextFontRecord));
}

void WriteCabinetRecordBytes(const CabinetRecord& from, float elevation) {
  CabinetRecord record = from;
  SetCabinetField(record, CabinetFloat::cabinetElevation, elevation);
  WriteInt32BE(static_cast<int32_t>(sizeof record));
  WriteStreamBytes(&record, sizeof record);
}

void WriteCabinetRecord(const ObjectRecord* group) {
  CabinetRecord record{};
  if (group->kindData) std::memcpy(&record, group->kindData, sizeof record);
  WriteCabinetRecordBytes(record, group->elevation);
}

void WriteObjectRecord(ObjectRecord* o) {
  if (!o) return;
  if (Stream.memoryMode && !IsObjectSelected(o)) return;
  if (IsLineKind(o->kind) && o->kindData) {
    // Line objects carry no body: an old label link is dropped and the subtype names the kind.
    o->subtype = o->kind;
    std::free(o->kindData);
    o->kindData = nullptr;
  }
  bool ownRecord = o->kind != ObjectKind::Label;
  if (ownRecord) {
    WriteInt16BE(kTagObject);
    WriteObjectHeader(o);
    WriteObjectOutlinePoints(o);
    WriteObjectBody(o);
  }
  // Every container is bracketed, nested ones too, so that its children come back inside it; a
  // cabinet group even without children, since its cabinet record travels in the bracket.
  bool cabinet = o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup && o->kindData;
  if (KeepsChildrenInItsBody(o->kind) || (!o->firstChild && !cabinet)) return;
  if (ownRecord) {
    if (cabinet) {
      WriteInt16BE(kTagCabinetGroupOpen);
      WriteCabinetRecord(o);
    } else {
      WriteInt16BE(kTagGroupOpen);
    }
  }
  for (ObjectRecord* c = o->firstChild; c; c = c->next) WriteObjectRecord(c);
  if (ownRecord) WriteInt16BE(cabinet ? kTagCabinetGroupClose : kTagGroupClose);
}

// A stored float that is no number, or larger than any length, angle or factor of a design can
// be, is damage: the field takes its default (0) or the largest value it can hold, so that no
// builder meets it. Coordinates are read plainly and checked with their object.
constexpr float kLargestStoredFloat = 1.0e7f;
float StoredFloat(float v) {
  return std::isfinite(v) ? std::clamp(v, -kLargestStoredFloat, kLargestStoredFloat) : 0.0f;
}
void ReadStoredFloat(float* v) {
  ReadFloatBE(v);
  *v = StoredFloat(*v);
}
static void ReadStoredFloats(float* v, int n) {
  for (int i = 0; i < n; ++i) ReadStoredFloat(&v[i]);
}

// ===================================================================== reading
static void TakeStoredId(int32_t* target, uint32_t stored, int32_t* counter, int32_t (*unique)(int32_t)) {
  if (Stream.memoryMode || ReaderOptions.idsNotKept) return;
  if (ReaderOptions.idsCleared) {
    *target = 0;
    return;
  }
  *target = static_cast<int32_t>(stored);
  if (counter && *counter > INT32_MIN) --*counter;
  if (Version() == 10700) *target = unique(*target);
}

void ReadObjectHeader(ObjectRecord* o) {
  ReadInt16BE(&o->kind);
  if (o->kind == ObjectKind::Group && From(10700)) {
    ReadInt32BE(&o->groupId);
    if (o->groupId == 103 && CurrentStreamProfile().readerAdjustsStoredValues) o->groupId = 0;
  }
  ReadUInt8(&o->closed);
  ReadUInt8(&o->flag);
  ReadColour(&o->penColour);
  ReadInt16BE(&o->interiorFlag);
  ReadInt16BE(&o->shadowFlag);
  ReadInt16BE(&o->terrainCutMark);
  ReadColour(&o->fillColour);
  ReadStoredFloat(&o->width);
  ReadInt16BE(&o->penStyle);
  ReadInt16BE(&o->fillStyle);
  ReadInt16BE(&o->rows);
  ReadInt32BE(&o->pointCount);
  ReadUInt8(&o->facingFlag);
  ReadInt16BE(&o->facingSign);
  o->material1 = ReadMaterialField(10800);
  ReadStreamBytes(o->mappingRects[0], 16);
  ReadStreamBytes(o->mappingRects[1], 16);
  ReadInt16BE(&o->mappingPlane);
  ReadStoredFloat(&o->age);
  if (From(10300)) {
    ReadInt32BE(&o->subtype);
    o->material2 = ReadMaterialField(10500);
    o->material3 = ReadMaterialField(10500);
    ReadColour(&o->colour2);
    ReadColour(&o->colour3);
    if (From(10400)) {
      ReadStoredFloat(&o->elevation);
      ReadUInt8(&o->floatFlag);
      o->material4 = ReadMaterialField(10500);
      ReadColour(&o->colour4);
      if (From(10450)) {
        o->material5 = ReadMaterialField(10500);
        ReadColour(&o->colour5);
        for (ValuePair& v : o->valuePairs) {
          ReadInt16BE(&v.first);
          ReadInt16BE(&v.second);
        }
      }
      ReadInt32BE(reinterpret_cast<int32_t*>(&o->planCategories));
      ReadStoredFloats(o->kindValues, 5);
    } else {
      ReadStoredFloats(o->kindValues, 4);
    }
    ReadInt32BE(&o->alignment);
    ReadInt32BE(&o->kindValue);
  }
  if (From(10800)) {
    bool ok = true;
    char* name = ReadCountedString(kMaxTextLength, &ok);
    std::free(o->name);
    o->name = name;
  }
  DesignSettings* settings = ActiveSettings();
  if (From(10500)) {
    uint32_t id = 0;
    ReadUInt32BE(&id);
    TakeStoredId(&o->objectId, id, settings ? &settings->nextObjectId : nullptr, GetUniqueObjectId);
  }
  if (From(11200)) {
    ReadUInt8(&o->flag53);
    ReadFloatBits(&o->reserved54);
    ReadInt32BE(&o->linkId);
  }
  if (void (*rows)(ObjectRecord*) = CurrentStreamProfile().readObjectRows; rows && Stream.programDialect) rows(o);
  if (ReaderOptions.idsCleared) o->objectId = 0;
  if (Version() < StreamVersionNamed(11200)) ConvertOlderHeader(o, Version());
  // The materials an older record stores plainly, once their colours are converted, as the
  // reference form that a save writes keeps them.
  if (!From(10800)) o->material1 = MaterialOfPlainId(o->material1);
  if (!From(10500))
    for (int32_t* m : {&o->material2, &o->material3, &o->material4, &o->material5}) *m = MaterialOfPlainId(*m);
  if (ReaderOptions.cabinetImport) {
    int32_t mask = ReaderOptions.cabinetPlanMask;
    if (mask == 0 && settings) mask = static_cast<int32_t>(settings->currentPlan);
    o->planCategories = mask;
  }
  if (void (*step)(ObjectRecord*) = CurrentStreamProfile().afterObjectHeaderRead) step(o);
}

static WallSideRecord* NewWallSide() { return static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord))); }

// The object of a link: tag 210 consumed by the caller; reads up to the tag 211.
static ObjectRecord* ReadLinkedObject(LayerRecord* floor) {
  int16_t tag = NextInt16BE();
  ObjectRecord* linked = nullptr;
  if (tag == kTagObject) {
    linked = ReadObjectRecord(floor, false);
    if (linked) linked->layer = nullptr;
    tag = NextInt16BE();
  }
  if (tag != kTagLinkedObjectEnd) MarkStreamDamaged();
  return linked;
}

static LayerRecord* ReadingFloor() {
  DesignRecord* design = ActiveDesign;
  return design ? (design->workingFloor ? design->workingFloor : design->firstFloor) : nullptr;
}

void ReadOutlinePointLinks(WallSideRecord* block) {
  if (NextInt16BE() != kTagLinkBlock) {
    MarkStreamDamaged();
    return;
  }
  for (int i = 0; i < 2; ++i) {
    int32_t marker = NextInt32BE();
    (i == 0 ? block->lowerCode : block->crownCode) = marker;
    if (marker != kLinkMarker) continue;
    if (NextInt16BE() != kTagLinkedObject) {
      MarkStreamDamaged();
      return;
    }
    FreeObject(block->profiles[i]);
    block->profiles[i] = ReadLinkedObject(ReadingFloor());
    // A link whose object was dropped is no link: that is what its save stores.
    if (!block->profiles[i]) (i == 0 ? block->lowerCode : block->crownCode) = 0;
  }
  if (From(10900)) {
    for (int slot = 0; slot < 5; ++slot) {
      WallFinish f{};
      f.material = ReadMaterialRef();
      ReadInt16BE(&f.values[0]);
      ReadInt16BE(&f.values[1]);
      for (uint16_t& c : f.colour) ReadUInt16BE(&c);
      SetWallFinish(block, slot, f);
    }
  }
  if (NextInt16BE() != kTagLinkBlockEnd) MarkStreamDamaged();
}

// One link slot of a point: a wall's link block or a plain value.
static void ReadPointLinkSlot(ObjectRecord* o, OutlinePoint* p, int slot) {
  int32_t marker = NextInt32BE();
  if (o->kind != ObjectKind::Wall) return;  // run-time links of other kinds are not kept
  auto* side = NewWallSide();
  if (!side) return;
  if (From(10800)) {
    if (marker == kLinkMarker) ReadOutlinePointLinks(side);
  } else {
    // An older file's plain marker: the link it announces has no object here, so it is none.
    side->lowerCode = marker == kLinkMarker ? 0 : marker;
  }
  p->sides[slot] = side;
}

bool ReadObjectOutlinePoints(ObjectRecord* o) {
  int32_t count = NextInt32BE();
  if (count < 0 || count > kMaxOutlinePoints || int64_t{count} * kPointRecordMinBytes > StreamBytesLeft()) {
    MarkStreamDamaged();
    return false;
  }
  DesignSettings* settings = ActiveSettings();
  for (int32_t i = 0; i < count && !Stream.overrun; ++i) {
    OutlinePoint* p = CreateOutlinePoint(0, 0, 0, nullptr, nullptr, nullptr, nullptr, o);
    if (!p) {
      MarkStreamDamaged();
      return false;
    }
    ReadInt16BE(&p->kind);
    ReadUInt8(&p->selected);
    ReadUInt8(&p->selectable);
    ReadUInt8(&p->mark);
    ReadFloats(p->inHandle, 3);
    ReadFloats(p->position, 3);
    ReadFloats(p->outHandle, 3);
    ReadStoredFloats(p->fourth, 3);
    p->materials[0] = ReadMaterialRef();
    p->materials[1] = ReadMaterialRef();
    ReadFloatBits(&p->materials[2]);
    ReadFloatBits(&p->materials[3]);
    ReadStoredFloats(p->rowFactors, 2);
    ReadStreamBytes(&p->colourA, 6);
    ReadStreamBytes(&p->colourB, 6);
    if (From(10400)) {
      ReadStoredFloat(&p->elevation);
      ReadInt32BE(&p->value);
      ReadInt16BE(&p->shortValues[0]);
      ReadInt16BE(&p->shortValues[1]);
    }
    if (From(10300)) {
      ReadInt32BE(&p->flags);
      ReadPointLinkSlot(o, p, 0);
      ReadFloatBits(&p->values[0]);
      ReadFloatBits(&p->values[1]);
    }
    if (From(10350)) {
      ReadPointLinkSlot(o, p, 1);
      ReadFloatBits(&p->values[2]);
      if (From(10400)) ReadFloatBits(&p->values[3]);
    }
    if (From(10400)) ReadFloatBits(&p->values[4]);
    if (From(10450)) {
      for (ValuePair& v : p->valuePairs) {
        ReadInt16BE(&v.first);
        ReadInt16BE(&v.second);
      }
    }
    if (From(10500)) {
      uint32_t id = 0;
      ReadUInt32BE(&id);
      TakeStoredId(&p->pointId, id, settings ? &settings->nextPointId : nullptr, GetUniquePointId);
    }
    if (void (*rows)(OutlinePoint*) = CurrentStreamProfile().readPointRows; rows && Stream.programDialect) rows(p);
    if (ReaderOptions.idsCleared) p->pointId = 0;
    if (o->kind == ObjectKind::Wall && From(10800)) {
      for (void*& side : p->sides)
        if (!side) side = NewWallSide();
    }
    if (AppendOutlinePoint(p, o) < 0) {
      FreeUnlinkedPoint(p);
      MarkStreamDamaged();
      return false;
    }
    if (Version() < StreamVersionNamed(11200)) ConvertOlderPoint(o, p, Version());
  }
  if (void (*step)(ObjectRecord*) = CurrentStreamProfile().afterOutlinePointsRead; step && !Stream.overrun) step(o);
  return !Stream.overrun;
}

// ----- bodies -----
static ObjectRecord* NewPlainObject(LayerRecord* floor) {
  return CreateObject(0, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, floor, nullptr);
}

static void ReadOpeningBodyOfVersion(OpeningData* d, ObjectRecord* attachment, LayerRecord* floor) {
  if (From(10800))
    ReadOpeningBody(d, attachment, floor);
  else
    ReadLegacyAttachmentRecord(d, attachment);
}

// The design file's carried records: big-endian, 200 before each object record.
static const RecordTreeFormat kDesignRecords = {
    .nextInt16 = NextInt16BE,
    .nextInt32 = NextInt32BE,
    .readInt16 = ReadInt16BE,
    .readInt32 = ReadInt32BE,
    .readStoredFloats = ReadStoredFloats,
    .readColour = ReadColour,
    .readMaterial = ReadMaterialRef,
    .readUInt32 = ReadUInt32BE,
    .readFloatBits = ReadFloatBits,
    .readCountedString = ReadCountedString,
    .readMeshMaterial = ReadMaterialRef,
    .newObject = NewPlainObject,
    .readHeader = ReadObjectHeader,
    .readPoints = [](ObjectRecord* o, LayerRecord*) { return ReadObjectOutlinePoints(o); },
    .readObject = [](LayerRecord* floor) { return ReadObjectRecord(floor, false); },
    .readOpeningBody = ReadOpeningBodyOfVersion,
    .readLinkedObject = ReadLinkedObject,
    .roofItemFlipBytes = [] { return CurrentStreamProfile().roofItemFlipBytes; },
    .objectTag = kTagObject,
    .linkedObjectTag = kTagLinkedObject,
    .wallOpeningTag = kTagWallAttachment,
    .deckPartTag = kTagDeckAttachment,
    .openingPartsTag = kTagOpeningParts,
    .openingPartsEnd = kTagOpeningPartsEnd,
    .meshPartTag = kTagMeshPart,
    .meshEnd = kTagMeshEnd,
    .roofItemTag = kTagRoofItem,
    .roofItemPartsTag = kTagRoofItemParts,
    .roofItemPartsEnd = kTagRoofItemPartsEnd,
    .skylightListKinds = {19, 61, 128, 158, 165},
    .stopsAtOverrun = false,
    .anySideFlag = false,
    // A side whose linked object was dropped has none, as its save stores it.
    .sideFlagFollowsTrim = true,
    .anyMeshPartTag = false,
    .negativeMeshCountEnds = false,
};

// Reads a header and points into a new unlinked object; null (stream damaged) when that fails.
ObjectRecord* ReadObjectHeaderAndPoints(LayerRecord* floor) { return ReadRecordHeaderAndPoints(kDesignRecords, floor); }

void ReadOpeningBody(OpeningData* d, ObjectRecord* attachment, LayerRecord* floor) {
  ReadOpeningRecordBody(kDesignRecords, d, attachment, floor);
}

static void ReadAttachments(ObjectRecord* host, LayerRecord* floor) { ReadHostedRecords(kDesignRecords, host, floor); }

void ReadRoofSubItemBody(RoofAttachmentData* d, ObjectRecord* item, LayerRecord* floor) {
  ReadRoofItemBody(kDesignRecords, d, item, floor);
}

static void ReadRoofItems(ObjectRecord* roof, LayerRecord* floor) { ReadRoofItemRecords(kDesignRecords, roof, floor); }

static void ReadMeshBody(ObjectRecord* group) { ReadMeshRecordBody(kDesignRecords, group); }

// Keeps the file name of a stored custom plant image: whatever folders the file names, the image
// is looked up in the program's own custom plant folder.
std::string CustomPlantImagePath(const char* stored) {
  std::string name(stored);
  size_t cut = name.find_last_of("\\/:");
  if (cut != std::string::npos) name = name.substr(cut + 1);
  if (name.empty() || name == "." || name == "..") return std::string();
  return casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\" + name;
}

void GiveFreshTextureId(ObjectRecord* o) {
  int32_t id = NextTextureId++;
  o->material2 = o->material3 = o->material4 = id;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = id;
}

// The text and font of a text object; `text` is the stored text (null: none), owned here.
static void TakeTextAndFont(ObjectRecord* o, char* text) {
  ReadTextFont(o);
  // An empty text is no text: its save stores none.
  if (text && !text[0]) {
    std::free(text);
    text = nullptr;
  }
  std::free(o->kindData);
  o->kindData = text ? text : strdup(LookupUiText("(empty)"));
  if (!text) {
    // An empty text takes the default text font, which is what its save stores and so what reading
    // that save gives.
    std::free(o->buffer);
    o->buffer = std::malloc(sizeof(TextFontRecord));
    o->bufferSize = o->buffer ? static_cast<int32_t>(sizeof(TextFontRecord)) : 0;
    if (o->buffer) std::memcpy(o->buffer, &DefaultTextFont, sizeof(TextFontRecord));
  }
}

void ReadTextBody(ObjectRecord* o) {
  bool ok = true;
  char* text = ReadCountedString(kMaxTextLength, &ok);
  if (!ok) {
    std::free(text);
    return;
  }
  TakeTextAndFont(o, text);
  o->kindValues[1] = o->box[4] - o->box[1];
  o->kindValues[2] = o->box[5] - o->box[2];
}

void ReadEditTextBody(ObjectRecord* o) {
  o->kind = ObjectKind::TextBlock;
  o->kindValues[0] = 0;
  bool ok = true;
  char* text = ReadCountedString(kMaxTextLength, &ok);
  if (ok) {
    int32_t skip = NextInt32BE();
    if (skip > 0 && !SkipStreamBytes(skip)) ok = false;
  }
  if (!ok) {
    std::free(text);
    return;
  }
  int16_t alignment = 0;
  ReadInt16BE(&alignment);
  o->alignment = alignment == -1 ? 2 : alignment == 1 ? 1 : 0;
  TakeTextAndFont(o, text);
  // It is a text from here on, and keeps its size as one read back from its next save does.
  o->kindValues[1] = o->box[4] - o->box[1];
  o->kindValues[2] = o->box[5] - o->box[2];
}

void ReadObjectBody(ObjectRecord* o, LayerRecord* floor) {
  if (o->kind == ObjectKind::Wall || (o->kind == ObjectKind::Deck && (Version() == 10351 || From(10400)))) {
    ReadAttachments(o, floor);
  } else if (IsRoofKind(o->kind)) {
    if (From(10900)) ReadRoofItems(o, floor);
  } else if (IsCustomPlant(o) && (From(10750) || Stream.programDialect)) {
    bool ok = true;
    char* stored = ReadCountedString(kMaxTextLength, &ok);
    std::free(o->kindData);
    o->kindData = nullptr;
    if (stored) {
      if (std::strlen(stored) >= kStoredPathCapacity) stored[kStoredPathCapacity - 1] = '\0';
      std::string path = CustomPlantImagePath(stored);
      if (!path.empty()) o->kindData = strdup(path.c_str());
      std::free(stored);
    }
    GiveFreshTextureId(o);
  } else if (o->kind == ObjectKind::ImagePanel) {
    bool ok = true;
    char* name = ReadCountedString(kMaxTextLength, &ok);
    if (name) {
      std::free(o->buffer);
      o->buffer = name;
      o->bufferSize = static_cast<int32_t>(std::strlen(name) + 1);
    }
    GiveFreshTextureId(o);
  } else if (IsTextKind(o->kind)) {
    ReadTextBody(o);
  } else if (o->kind == ObjectKind::TextEditor) {
    ReadEditTextBody(o);
  } else if (IsMeshGroup(o)) {
    ReadMeshBody(o);
  } else if (IsLineKind(o->kind) && o->subtype != o->kind) {
    if (Version() < 10300) ReadLegacyLabelRecord(o);
    std::free(o->kindData);
    o->kindData = nullptr;
    o->subtype = o->kind;
  }
}

static bool IsBadCoordinate(float v) { return !IsUsableCoordinate(v); }

bool HasInvalidCoordinates(const ObjectRecord* o) {
  if (!o->firstPoint) return o->kind != ObjectKind::Group;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    for (int i = 0; i < 3; ++i)
      if (IsBadCoordinate(p->position[i]) || IsBadCoordinate(p->inHandle[i]) || IsBadCoordinate(p->outHandle[i]))
        return true;
  }
  return false;
}

static void RebuildAfterReading(ObjectRecord* o) {
  switch (o->kind) {
    case ObjectKind::Wall:
      if (std::lround(o->kindValues[0]) < 1 && o->layer) {
        o->kindValues[0] = o->layer->floorHeight;
        NoteReaderChangedStoredValue();
      }
      if (o->kindValues[1] < 6.0f) {
        o->kindValues[1] = 16.0f;
        NoteReaderChangedStoredValue();
      }
      break;
    case ObjectKind::FoundationPier:
      // The outline is the square of the stored diameter, whatever the file's points say.
      RefitPierOutline(o);
      NoteReaderChangedStoredValue();
      break;
    case ObjectKind::Plant:
      if (!CurrentStreamProfile().readerAdjustsStoredValues) return;
      NoteReaderChangedStoredValue();
      if (o->subtype != kSubtypeLibraryPlant) {
        RegrowPlant(o);
        if (!Stream.memoryMode)
          for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->selected = 0;
      }
      return;
    default: break;
  }
  // What was stored stays: a wall's openings are not moved or deleted while it is read back.
  StoredDesignRestoreScope restoring;
  RebuildGeneratedParts(o);
}

// Records inside records (parts, linked objects) nest no deeper than this; a deeper file is
// damaged (and would otherwise exhaust the stack).
constexpr int kMaxRecordNesting = 32;
static int RecordNesting = 0;

// Every object of a cabinet file but a group or a modeller part is taken as a slab. It is read
// whole by the kind it was stored with first (a wall's side records in its points, a deck's or a
// wall's attachments after its header), since only that kind knows how many bytes it holds: read
// as a slab from its header on, a deck with steps left its attachments in the stream and the rest
// of the file was read as damage. What the stored kind owned goes before the object is a slab.
static bool BecomesCabinetSlab(const ObjectRecord* o) {
  return ReaderOptions.cabinetImport && RecordNesting == 1 && o->kind != ObjectKind::Group &&
         o->kind != ObjectKind::ModellerPart && o->kind != ObjectKind::Slab;
}
static void TakeAsCabinetSlab(ObjectRecord* o) {
  FreeKindData(o);
  if (o->kind == ObjectKind::Wall)
    for (OutlinePoint* p = o->firstPoint; p; p = p->next)
      for (void*& side : p->sides) {
        FreeWallSideRecord(static_cast<WallSideRecord*>(side));
        side = nullptr;
      }
  if (o->kind == ObjectKind::ImagePanel) std::free(o->kindPointer);
  o->kindPointer = nullptr;
  FreeChildObjects(o);
  o->kind = ObjectKind::Slab;
}

ObjectRecord* ReadObjectRecord(LayerRecord* floor, bool link) {
  if (!floor) return nullptr;
  if (RecordNesting >= kMaxRecordNesting) {
    MarkStreamDamaged();
    return nullptr;
  }
  struct Nesting {
    Nesting() { ++RecordNesting; }
    ~Nesting() { --RecordNesting; }
  } nesting;
  ObjectRecord* o = ReadObjectHeaderAndPoints(floor);
  if (!o) return nullptr;
  if (o->kind == ObjectKind::Plant && (!IsCustomPlant(o) || !From(10750)) && o->firstPoint) {
    PlantInfo* info = NewPlantInfoById(o->firstPoint->materials[0]);
    if (info) {
      FreePlantInfo(o->plantInfo);
      o->plantInfo = info;
    }
  }
  bool linked = link && (o->kind != ObjectKind::RoofPlane || BecomesCabinetSlab(o));
  if (linked) AppendObjectToLayer(o, floor);
  RecomputeObjectExtents(o);
  ReadObjectBody(o, floor);
  if (Stream.overrun) {
    FreeObject(o);
    return nullptr;
  }
  if (IsCustomPlant(o) && From(10750) && o->kindData) {
    PlantInfo* info = NewPlantInfoFromFile(static_cast<const char*>(o->kindData));
    if (info) {
      FreePlantInfo(o->plantInfo);
      o->plantInfo = info;
    }
  }
  if (ReaderOptions.merge) SelectPlanObject(o, 0, false);
  if (Version() < StreamVersionNamed(11200)) ConvertOlderObject(o, Version());
  if (BecomesCabinetSlab(o)) TakeAsCabinetSlab(o);
  // An object with a point that is no place is dropped before any builder works from it.
  if (o->firstPoint && HasInvalidCoordinates(o)) {
    NoteReaderChangedStoredValue();
    FreeObject(o);
    return nullptr;
  }
  if (CurrentStreamProfile().readerOutlineBoundsPerObject && o->kind != ObjectKind::Group) ComputeOutlineBounds(o);
  RebuildAfterReading(o);
  bool retiredPlant = o->kind == ObjectKind::Plant && Version() < 10800 && o->subtype != kSubtypeLibraryPlant &&
                      o->firstPoint && o->firstPoint->materials[0] > 14049;
  if (retiredPlant || o->kind == ObjectKind::RoofPlane || HasInvalidCoordinates(o)) {
    NoteReaderChangedStoredValue();
    FreeObject(o);
    return nullptr;
  }
  AssignRowValuesToPoints(o);
  if (const auto step = CurrentStreamProfile().afterObjectRead) step(o);
  return o;
}

// ===================================================================== cabinet record
bool ReadCabinetRecord(ObjectRecord* group) {
  // Only a group keeps a cabinet record: on any other kind the bytes would be taken for that
  // kind's own data.
  if (!group || group->kind != ObjectKind::Group) {
    MarkStreamDamaged();
    return false;
  }
  int32_t length = NextInt32BE();
  if (Stream.overrun || length != static_cast<int32_t>(sizeof(CabinetRecord))) {
    MarkStreamDamaged();
    return false;
  }
  auto* record = static_cast<CabinetRecord*>(std::malloc(sizeof(CabinetRecord)));
  if (!record || !ReadStreamBytes(record, sizeof(CabinetRecord))) {
    std::free(record);
    return false;
  }
  FreeKindData(group);
  group->kindData = record;
  group->subtype = kSubtypeCabinetGroup;
  group->elevation = GetCabinetField(*record, CabinetFloat::cabinetElevation);
  return true;
}
