// The writer of the exchange file: the design at the version the tool asks for, little-endian field
// by field. It writes from copies where a palette reference must be shown resolved, so the design
// is left exactly as it was.
#include "files/exchange_file.h"
#include "core/kinds/cabinet_record.h"

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/geometry/mesh.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/selection.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "core/records/embedded_data.h"
#include "files/object_records.h"
#include "files/text_font.h"
#include "files/toolpod_exchange.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

#include <algorithm>
#include <cstring>
#include <string>

// While set, only selected objects are written whatever their version gate says, and version 8000
// headers carry the link id as an extra field.
bool ExchangeRecentringFlag = false;
// These switches hold for the whole program and are looked up at each write, so they must be set
// before a file is begun and left alone until it is stored.
ExchangeObjectWriterForm ExchangeWriterForm;

namespace {

// StoreExchangeFile sets this before its body runs. The writers here take their layout from it, so
// calling one outside a store uses whatever version was left in the stream.
int32_t Version() { return Stream.writeVersion; }

// The cast keeps the bits of the unsigned channel, so 65535 goes out as two bytes of 0xFF.
void WriteColourLE(const RGB16& c) {
  WriteInt16LE(static_cast<int16_t>(c.red));
  WriteInt16LE(static_cast<int16_t>(c.green));
  WriteInt16LE(static_cast<int16_t>(c.blue));
}
void WritePairLE(const ValuePair& v) {
  WriteInt16LE(v.first);
  WriteInt16LE(v.second);
}
void WriteFloatsLE(const float* v, int n) {
  for (int i = 0; i < n; ++i) WriteFloatLE(v[i]);
}
// The int32 is a bit pattern and must not be converted: 0x3F800000 reaches the file as the bytes
// of 1.0f, where a conversion would write 1065353216.
void WriteFloatBitsLE(int32_t bits) { WriteUInt32LE(static_cast<uint32_t>(bits)); }

}  // namespace

// A material as the write version carries it: the id as held before 8000, the palette entry's
// material at 8000 and 9000, the reference itself from 10000 on. An add-on's reply writes the
// reference of the id as held from 8000 on (a custom material by its name); before 8000 its custom
// ids, numbers of its own run that the file cannot name, go as no material.
static void WriteVersionedMaterial(int32_t id) {
  if (Version() < 8000) {
    // The replacement by 0 applies only when palettes are not resolved; with resolving on, a
    // custom id goes out before 8000 as it is held.
    const bool unnamed = id == kMaterialRefEscape || id >= kFirstCustomMaterialId;
    WriteInt32LE(!ExchangeWriterForm.resolvePalettes && unnamed ? 0 : id);
  } else if (Version() < 10000 && ExchangeWriterForm.resolvePalettes) {
    WriteMaterialRefLE(IsPaletteReference(id) ? ResolvePaletteMaterial(id) : id);
  } else {
    WriteMaterialRefLE(id);
  }
}

// The colour and value pair written with a material: the palette entry's when the material is a
// reference to it.
static void ResolveLook(int32_t material, RGB16* colour, ValuePair* pair) {
  // Either target may be null: openings and roof items have no value pair to show and pass null
  // for it.
  if (!ExchangeWriterForm.resolvePalettes || !IsPaletteReference(material)) return;
  if (colour) {
    const PaletteColour c = ResolvePaletteColor(material);
    *colour = {static_cast<uint16_t>(c.red * 257), static_cast<uint16_t>(c.green * 257),
               static_cast<uint16_t>(c.blue * 257)};
  }
  if (pair) {
    const PalettePercentPair p = ResolvePalettePercentPair(material);
    *pair = {p.first, p.second};
  }
}

// Colour and pair are taken by value, so the palette's look lands in copies and the object keeps
// its own. The file order is material, pair, colour.
static void WriteMaterialWithLook(int32_t material, RGB16 colour, ValuePair pair) {
  ResolveLook(material, &colour, &pair);
  WriteVersionedMaterial(material);
  WritePairLE(pair);
  WriteColourLE(colour);
}

bool IsExchangeVersion(int32_t version) {
  return std::find(std::begin(kExchangeVersions), std::end(kExchangeVersions), version) != std::end(kExchangeVersions);
}

// 13000 is capped to 12000. A lower number missing from kExchangeVersions also gives 12000, not
// the nearest known version below it.
int32_t ExchangeWriteVersion(int32_t fileVersion) {
  const int32_t v = std::min(fileVersion, 12000);
  return IsExchangeVersion(v) ? v : 12000;
}

// The header writes 1 or 0 from this test and the body adds the font record from the same test.
// Both must go on using it, or a reader would expect a font that is not there.
static bool HasOwnFont(const ObjectRecord* o) {
  return o->buffer && o->bufferSize == static_cast<int32_t>(sizeof(TextFontRecord));
}
// TextEditor is left out on purpose of the layout: its body is written by its own routine and its
// header carries the plain kindValue.
static bool IsTextKind(int16_t kind) { return kind == ObjectKind::Text || kind == ObjectKind::TextBlock; }

// ===================================================================== header and floors
void WriteExchangeHeader() {
  const std::string folder = casarix::GetProgramFolder();
  WriteUInt32LE(static_cast<uint32_t>(ConnectionNumber));
  WriteInt32LE(Version());
  WriteInt16LE(2);
  WriteCountedStringLE(folder.c_str());
  WriteCountedStringLE((folder + "\\TEXTURES").c_str());
}

void WriteExchangeLayerRecord(const LayerRecord* layer) {
  WriteInt16LE(ExchangeTag::Layer);
  WriteCountedStringLE(layer->name);
  WriteUInt8(layer->shown);
  WriteUInt8(layer->active);
  WriteFloatLE(layer->floorHeight);
}

// No count of floors or objects is written; the tags alone part them. The end tag is therefore
// written even when there is no design.
void WriteExchangeLayers() {
  if (ActiveDesign)
    for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next) {
      WriteExchangeLayerRecord(layer);
      for (ObjectRecord* o = layer->firstObject; o; o = o->next) WriteExchangeObject(o);
    }
  WriteInt16LE(ExchangeTag::ObjectsEnd);
}

// ===================================================================== objects
bool ShouldWriteExchangeObject(const ObjectRecord* o) {
  // A selection overrides the version gates below, so the body writers can meet kinds that the
  // version would otherwise leave out.
  if (ExchangeRecentringFlag) return IsObjectSelected(o);
  if (!ExchangeWriterForm.versionGates)
    return !(Version() == 5000 && o->kind == ObjectKind::Plant && o->subtype == kSubtypeLibraryPlant);
  // The value is the first version that takes the object. A group of subtype 170 is written at
  // 10000 but not at 9000, while one that also has the custom ceiling material matches the earlier
  // branch and waits for 12000.
  int32_t from = 5000;
  if (o->kind == ObjectKind::Plant && o->subtype == kSubtypeLibraryPlant)
    from = 7500;
  else if (o->kind == ObjectKind::FloorCutout && o->subtype == 51)
    from = 10000;
  else if (o->kind == ObjectKind::Group &&
           (o->material1 == ObjectKind::CustomCeiling || o->subtype == kSubtypeMeshGroup || o->subtype == 191))
    from = 12000;
  else if (o->kind == ObjectKind::Group && o->subtype == 170)
    from = 10000;
  return Version() >= from;
}

// The order and width of these fields are the file format. Fields that depend on the version are
// tested one by one, and a new one needs its own test so that older layouts stay as they are.
void WriteExchangeObjectHeader(const ObjectRecord* o) {
  RGB16 pen = o->penColour;
  RGB16 fill = o->fillColour;
  ValuePair pair1 = o->valuePairs[4];
  if (ExchangeWriterForm.resolvePalettes && IsPaletteReference(o->material1)) {
    ResolveLook(o->material1, &pen, &pair1);
    // With a palette material both pen and fill show the entry's colour, so the object's own fill
    // is not written.
    fill = pen;
  }
  WriteUInt32LE(static_cast<uint32_t>(o->objectId));
  WriteInt16LE(o->kind);
  WriteInt32LE(o->subtype);
  WriteUInt8(o->closed);
  if (Version() >= 9000) WriteUInt8(o->flag);
  WriteColourLE(pen);
  WriteInt16LE(o->interiorFlag);
  WriteInt16LE(o->shadowFlag);
  WriteInt16LE(o->terrainCutMark);
  WriteColourLE(fill);
  WriteFloatLE(o->width);
  WriteInt16LE(o->penStyle);
  WriteInt16LE(o->fillStyle);
  WriteInt16LE(o->rows);
  // This is the stored count; the points section counts the list itself and writes its own number.
  WriteInt32LE(o->pointCount);
  WriteUInt8(o->facingFlag);
  WriteInt16LE(o->facingSign);
  WriteVersionedMaterial(o->material1);
  WritePairLE(pair1);
  WriteStreamBytes(o->mappingRects[0], 16);
  WriteStreamBytes(o->mappingRects[1], 16);
  WriteInt16LE(o->mappingPlane);
  WriteFloatLE(o->age);
  WriteMaterialWithLook(o->material2, o->colour2, o->valuePairs[0]);
  WriteMaterialWithLook(o->material3, o->colour3, o->valuePairs[1]);
  WriteMaterialWithLook(o->material4, o->colour4, o->valuePairs[2]);
  WriteMaterialWithLook(o->material5, o->colour5, o->valuePairs[3]);
  WriteFloatLE(o->elevation);
  WriteUInt8(o->floatFlag);
  WriteInt32LE(o->planCategories);
  WriteFloatsLE(o->kindValues, 5);
  WriteInt32LE(o->alignment);
  // For texts this slot does not carry kindValue but tells whether a font record follows the
  // string in the body.
  WriteInt32LE(IsTextKind(o->kind) ? (HasOwnFont(o) ? 1 : 0) : o->kindValue);
  if (Version() >= 8000) WriteCountedStringLE(o->name);
  // At 12000 the link id has a fixed place at the end of the header. At 9000 and 10000 it is not
  // written at all.
  if (Version() == 8000 && ExchangeRecentringFlag) WriteInt32LE(o->linkId);
  if (Version() >= 9000) WriteInt32LE(o->kind == ObjectKind::Group ? o->groupId : 0);
  if (Version() >= 12000) {
    WriteUInt8(o->flag53);
    WriteFloatBitsLE(o->reserved54);
    WriteInt32LE(o->linkId);
  }
}

// A linked profile is a whole object written inside the point, so this calls back into
// WriteExchangeObject. A missing block writes zeros in the same layout, which keeps the fields
// after it in place.
void WriteExchangeWallPointLinks(const WallSideRecord* block) {
  for (int i = 0; i < 2; ++i) {
    // The first code belongs to the first profile and the crown code to the second.
    const int32_t marker = block ? (i == 0 ? block->lowerCode : block->crownCode) : 0;
    ObjectRecord* linked = block ? block->profiles[i] : nullptr;
    if (marker == kLinkMarker && linked) {
      WriteInt32LE(kLinkMarker);
      WriteInt16LE(ExchangeTag::LinkedObject);
      WriteExchangeObject(linked);
      WriteInt16LE(ExchangeTag::LinkedObjectEnd);
    } else {
      // The marker announces an object, so without one it is replaced by 0; any other code passes
      // unchanged.
      WriteInt32LE(marker == kLinkMarker ? 0 : marker);
    }
  }
  // The five surface materials exist from 9000 on and are written for a missing block too, as
  // material 0 in black.
  if (Version() < 9000) return;
  for (int slot = 0; slot < 5; ++slot) {
    if (block)
      WriteMaterialWithLook(block->materials[slot], block->colours[slot], block->valuePairs[slot]);
    else
      WriteMaterialWithLook(0, RGB16{0, 0, 0}, ValuePair{0, 0});
  }
}

void WriteExchangeObjectPoints(const ObjectRecord* o) {
  int32_t count = 0;
  // The points are counted from the list, so the number in front matches the records that follow
  // whatever pointCount says.
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) ++count;
  WriteInt32LE(count);
  const bool wall = o->kind == ObjectKind::Wall;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    WriteUInt32LE(static_cast<uint32_t>(p->pointId));
    WriteInt16LE(p->kind);
    WriteInt32LE(p->value);
    WriteUInt8(p->selected);
    WriteFloatsLE(p->inHandle, 3);
    WriteFloatsLE(p->position, 3);
    WriteFloatsLE(p->outHandle, 3);
    WriteFloatsLE(p->fourth, 3);
    WriteMaterialWithLook(p->materials[0], p->colourA, p->valuePairs[0]);
    WriteMaterialWithLook(p->materials[1], p->colourB, p->valuePairs[1]);
    // These two slots go out as four plain bytes each, without the version handling or palette
    // look of the first two.
    WriteFloatBitsLE(p->materials[2]);
    WriteFloatBitsLE(p->materials[3]);
    WriteFloatsLE(p->rowFactors, 2);
    WriteFloatLE(p->elevation);
    WriteInt16LE(p->shortValues[0]);
    WriteInt16LE(p->shortValues[1]);
    for (int i = 0; i < 5; ++i) WriteFloatBitsLE(p->values[i]);
    WriteInt32LE(p->flags);
    const auto* side0 = wall ? static_cast<const WallSideRecord*>(p->sides[0]) : nullptr;
    const auto* side1 = wall ? static_cast<const WallSideRecord*>(p->sides[1]) : nullptr;
    if (wall && Version() >= 8000) {
      WriteInt16LE(ExchangeTag::LinkBlock);
      WriteExchangeWallPointLinks(side0);
      WriteExchangeWallPointLinks(side1);
      WriteInt16LE(ExchangeTag::LinkBlockEnd);
    } else if (wall) {
      // Before 8000 a side has room for one number only, so the crown code is dropped. A marker
      // becomes 0 because no linked object follows in this form.
      auto first = [](const WallSideRecord* s) { return !s || s->lowerCode == kLinkMarker ? 0 : s->lowerCode; };
      WriteInt32LE(first(side0));
      WriteInt32LE(first(side1));
    } else {
      // Other kinds keep run-time links in these slots, which no file can carry.
      WriteInt32LE(0);
      WriteInt32LE(0);
    }
  }
}

// The kind is tested before the cast because kindData means something else for other kinds: a
// string for texts, a roof record for skylights. The result is null for those and for an opening
// without data.
static const OpeningData* OpeningOf(const ObjectRecord* o) {
  return IsOpeningKind(o->kind) ? static_cast<const OpeningData*>(o->kindData) : nullptr;
}
// This is valid only between the two link calls of the host. In that span the field holds a point
// index, so a pointer value of 3 means index 3 and must not be followed.
static int32_t IndexInPointerField(const OutlinePoint* field) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(field));
}

static void WriteLinkedObject(ObjectRecord* o) {
  WriteInt16LE(ExchangeTag::LinkedObject);
  WriteExchangeObject(o);
  WriteInt16LE(ExchangeTag::LinkedObjectEnd);
}

static void WriteOpeningSide(const OpeningData::Side* side) {
  // The flag goes out as set only if there really is an object behind it, since a reader takes the
  // flag as the sign that one follows. A null side writes the same fields as zeros.
  const bool linked = side && side->hasAttachment && side->attachment;
  WriteUInt8(linked ? side->hasAttachment : 0);
  RGB16 colour = side ? side->colour : RGB16{0, 0, 0};
  const int32_t material = side ? side->material : 0;
  ResolveLook(material, &colour, nullptr);
  WriteVersionedMaterial(material);
  WriteInt16LE(side ? side->textureWidth : 0);
  WriteInt16LE(side ? side->textureHeight : 0);
  WriteColourLE(colour);
  if (linked) WriteLinkedObject(side->attachment);
}

// Between the host's LinkAttachmentsToPointIndices and RestoreAttachmentPointLinks.
void WriteExchangeOpeningBody(const ObjectRecord* opening) {
  // An opening without data is written from this default record, so the fields after it stay at
  // their places.
  static const OpeningData kEmpty{};
  const OpeningData* d = OpeningOf(opening);
  const bool empty = d == nullptr;
  if (empty) d = &kEmpty;
  WriteInt16LE(d->kind);
  WriteInt16LE(d->style);
  WriteInt32LE(IndexInPointerField(d->hostPointA));
  WriteInt32LE(IndexInPointerField(d->hostPointB));
  const float placement[5] = {d->centreFromA, d->centreToB, d->width, d->height, d->elevation};
  WriteFloatsLE(placement, 5);
  // These twelve bytes match the ones left zero at 32 to 43 in the legacy record.
  for (int i = 0; i < 3; ++i) WriteInt32LE(0);
  WriteUInt8(d->flip);
  WriteFloatLE(d->swingOrOffset);
  WriteInt16LE(d->swingSideOrVFlip);
  WriteInt16LE(d->optionA);
  WriteInt16LE(d->optionB);
  WriteFloatLE(d->trimWidth);
  // These are the two styles that WriteWallChildren leaves out before 8000, because the legacy
  // record has no room for parts.
  if (!empty && (d->style == 512 || d->style == 626)) {
    WriteInt16LE(ExchangeTag::OpeningParts);
    for (ObjectRecord* list : d->partLists)
      for (ObjectRecord* part = list; part; part = part->next) WriteExchangeObject(part);
    WriteInt16LE(ExchangeTag::OpeningPartsEnd);
  }
  for (int s = 0; s < 2; ++s) WriteOpeningSide(empty ? nullptr : &d->sides[s]);
}

// The 60-byte record of versions 5000 and 7500, each field little-endian at its place.
void WriteExchangeLegacyOpeningBody(const ObjectRecord* opening) {
  // The array starts as zeros, so the gaps at 32 to 43 and at 45 go out as 0.
  uint8_t record[60] = {};
  if (const OpeningData* d = OpeningOf(opening)) {
    // The size copied is that of the field, so its type must fit the layout. The copy also copes
    // with places such as 46 that are not aligned for a float.
    auto put = [&record](int offset, const auto& value) { std::memcpy(record + offset, &value, sizeof value); };
    put(0, d->kind);
    put(2, d->style);
    put(4, IndexInPointerField(d->hostPointA));
    put(8, IndexInPointerField(d->hostPointB));
    const float placement[5] = {d->centreFromA, d->centreToB, d->width, d->height, d->elevation};
    put(12, placement);
    record[44] = d->flip;
    put(46, d->swingOrOffset);
    put(50, d->swingSideOrVFlip);
    put(52, d->optionA);
    put(54, d->optionB);
    put(56, d->trimWidth);
  }
  WriteStreamBytes(record, sizeof record);
}

void WriteExchangeObjectSubItem(const ObjectRecord* item) {
  // As with openings, an item without data writes a default record in the full layout, but no
  // parts.
  static const RoofAttachmentData kEmpty{};
  const bool empty = item->kindData == nullptr;
  const auto* d = empty ? &kEmpty : static_cast<const RoofAttachmentData*>(item->kindData);
  WriteInt16LE(d->kind);
  WriteInt16LE(d->shape);
  const float values[4] = {d->width, d->depth, d->trimWidth, d->angle};
  WriteFloatsLE(values, 4);
  WriteInt32LE(d->planeSubtype);
  WriteUInt8(d->flipX);
  WriteUInt8(d->flipZ);
  WriteInt32LE(0);
  WriteInt32LE(0);
  // Only a skylight of this shape carries parts, and they stand before the materials. The tag
  // shows that they are there.
  if (!empty && d->kind == ObjectKind::Skylight && d->shape == 806) {
    WriteInt16LE(ExchangeTag::RoofItemParts);
    for (ObjectRecord* list : d->definitionParts)
      for (ObjectRecord* part = list; part; part = part->next) WriteExchangeObject(part);
    WriteInt16LE(ExchangeTag::RoofItemPartsEnd);
  }
  // The colours are resolved in copies; the material ids stay as held and get their versioned form
  // when written.
  RGB16 first = d->firstColour;
  RGB16 second = d->secondColour;
  ResolveLook(d->material, &first, nullptr);
  ResolveLook(d->secondMaterial, &second, nullptr);
  WriteVersionedMaterial(d->material);
  WriteInt16LE(d->textureWidth);
  WriteInt16LE(d->textureHeight);
  WriteColourLE(first);
  WriteVersionedMaterial(d->secondMaterial);
  WriteInt16LE(d->secondTextureWidth);
  WriteInt16LE(d->secondTextureHeight);
  WriteColourLE(second);
}

static void WriteExchangeMeshBody(const ObjectRecord* group) {
  const MeshHeader* mesh = GetMesh(group);
  // This number is fixed and does not follow Version().
  WriteInt32LE(8000);
  WriteCountedStringLE(mesh ? mesh->name : nullptr);
  WriteFloatLE(mesh ? mesh->angle : 0.0f);
  WriteUInt8(mesh ? mesh->flippedHorizontally : 0);
  WriteUInt8(mesh ? mesh->flippedVertically : 0);
  for (const MeshPart* part = mesh ? mesh->firstPart : nullptr; part; part = part->next) {
    WriteInt16LE(ExchangeTag::MeshPart);
    // A part lacking one of its three arrays is written with a count of 0 and no arrays, but keeps
    // its material and values. A full part of 4 vertices writes 12 + 8 + 12 floats, 128 bytes.
    const bool whole = part->positions && part->texCoords && part->normals;
    const int32_t n = whole ? part->vertexCount : 0;
    WriteInt32LE(n);
    if (n > 0) {
      WriteFloatsLE(part->positions, n * 3);
      WriteFloatsLE(part->texCoords, n * 2);
      WriteFloatsLE(part->normals, n * 3);
    }
    WriteMaterialRefLE(part->value);
    for (int16_t v : part->shortValues) WriteInt16LE(v);
    WriteFloatBitsLE(part->value2);
    for (uint32_t v : part->moreValues) WriteUInt32LE(v);
  }
  // No number of parts is written, so this tag ends the list. A group without a mesh writes empty
  // header fields and then this tag.
  WriteInt16LE(ExchangeTag::MeshEnd);
}

// The text font of the design, for texts that have none of their own.
static void WriteWallChildren(ObjectRecord* wall) {
  const bool full = Version() >= 8000;
  // The count and the writing loop both use this test, so the number in front matches the records.
  // Changing it in one place only would put the reader out of step.
  auto carried = [full](const ObjectRecord* c) {
    if (full) return true;
    const OpeningData* d = OpeningOf(c);
    if (!d) return false;
    return (d->kind == ObjectKind::Window && d->style != 626) || (d->kind == ObjectKind::Door && d->style != 512);
  };
  int32_t n = 0;
  for (ObjectRecord* c = wall->firstChild; c; c = c->next) n += carried(c) ? 1 : 0;
  WriteInt32LE(n);
  // From here to the restore call the openings hold point indices instead of pointers. Nothing may
  // return in between, or the wall would be left with indices where pointers belong.
  LinkAttachmentsToPointIndices(wall);
  for (ObjectRecord* c = wall->firstChild; c; c = c->next) {
    if (!carried(c)) continue;
    WriteInt16LE(ExchangeTag::WallOpening);
    // Openings are written piece by piece and not through WriteExchangeObject, whose version or
    // selection gate could drop one that the count already includes.
    WriteExchangeObjectHeader(c);
    WriteExchangeObjectPoints(c);
    if (full)
      WriteExchangeOpeningBody(c);
    else
      WriteExchangeLegacyOpeningBody(c);
  }
  RestoreAttachmentPointLinks(wall);
}

// Unlike a wall, a deck writes all its children, whatever their kind or style. One without opening
// data still gets a full body of default values, so the count holds.
static void WriteDeckChildren(ObjectRecord* deck) {
  int32_t n = 0;
  for (ObjectRecord* c = deck->firstChild; c; c = c->next) ++n;
  WriteInt32LE(n);
  LinkAttachmentsToPointIndices(deck);
  for (ObjectRecord* c = deck->firstChild; c; c = c->next) {
    WriteInt16LE(ExchangeTag::DeckPart);
    WriteExchangeObjectHeader(c);
    WriteExchangeObjectPoints(c);
    if (Version() >= 8000)
      WriteExchangeOpeningBody(c);
    else
      WriteExchangeLegacyOpeningBody(c);
  }
  RestoreAttachmentPointLinks(deck);
}

static void WriteRoofChildren(ObjectRecord* roof) {
  // Older versions get nothing here, not even a count of 0.
  if (Version() < 9000) return;
  // Only these two kinds are counted and written. Their body holds no point indices, so the link
  // and restore calls of walls and decks are not needed.
  auto item = [](const ObjectRecord* c) { return c->kind == ObjectKind::Skylight || c->kind == ObjectKind::Dormer; };
  int32_t n = 0;
  for (ObjectRecord* c = roof->firstChild; c; c = c->next) n += item(c) ? 1 : 0;
  WriteInt32LE(n);
  for (ObjectRecord* c = roof->firstChild; c; c = c->next) {
    if (!item(c)) continue;
    WriteInt16LE(ExchangeTag::RoofItem);
    WriteExchangeObjectHeader(c);
    WriteExchangeObjectPoints(c);
    WriteExchangeObjectSubItem(c);
  }
}

// Fixed bodies follow the points without a tag of their own, so a reader has to choose by the kind
// in the header. Children of walls, decks and roofs are part of the body.
void WriteExchangeObjectBody(ObjectRecord* o) {
  switch (o->kind) {
    case ObjectKind::Wall: return WriteWallChildren(o);
    case ObjectKind::Deck: return WriteDeckChildren(o);
    case ObjectKind::Roof:
    case ObjectKind::FreehandRoof: return WriteRoofChildren(o);
    case ObjectKind::TextEditor: {
      // The box's own text and font (the design's text font when it has none).
      const DesignSettings* s = ActiveSettings();
      WriteEditTextBody(o, WriteInt32LE, WriteInt16LE, s ? &s->dimensionFont : &DefaultTextFont);
      return;
    }
    case ObjectKind::Text:
    case ObjectKind::TextBlock:
      WriteCountedStringLE(static_cast<const char*>(o->kindData));
      // The font is written as raw bytes, and only when the header's slot said 1.
      if (HasOwnFont(o)) WriteStreamBytes(o->buffer, sizeof(TextFontRecord));
      return;
    case ObjectKind::Plant:
      // The gate normally keeps library plants out of version 5000, but a selected one gets
      // through while recentring and then goes without its name.
      if (o->subtype == kSubtypeLibraryPlant && Version() != 5000)
        WriteCountedStringLE(static_cast<const char*>(o->kindData));
      return;
    case ObjectKind::ImagePanel: {
      // Always the string (length 0 without a name), as the readers take it.
      const char* name = static_cast<const char*>(o->buffer);
      const bool named = name && o->bufferSize > 0;
      // The buffer need not hold a terminator, so the length is bounded by bufferSize. The
      // temporary string lasts until the call has returned.
      WriteCountedStringLE(named ? std::string(name, strnlen(name, o->bufferSize)).c_str() : nullptr);
      return;
    }
    default:
      if (IsMeshGroup(o)) WriteExchangeMeshBody(o);
      return;
  }
}

// The cabinet record, field by field as it lies, its two filler bytes (69 and 103) carried as they
// came, so that a cabinet handed back is the record it was but for what the user changed.
void WriteExchangeCabinetRecord(const ObjectRecord* group) {
  CabinetRecord record{};
  if (group->kindData) std::memcpy(&record, group->kindData, sizeof record);
  // The group's present elevation replaces the one in the copied record, so a cabinet that was
  // moved up or down goes out where it now stands.
  SetCabinetField(record, CabinetFloat::cabinetElevation, group->elevation);
  WriteInt32LE(static_cast<int32_t>(sizeof record));
  WriteStreamBytes(record.bytes, sizeof record);
}

// Gate, header, points, body and children follow in this order, and the call repeats for each
// child. An object stopped by the gate takes everything beneath it along.
void WriteExchangeObject(ObjectRecord* o) {
  if (!o || !ShouldWriteExchangeObject(o)) return;
  // A label writes nothing of itself, but its children are still written below.
  if (o->kind != ObjectKind::Label) {
    WriteInt16LE(ExchangeTag::Object);
    WriteExchangeObjectHeader(o);
    WriteExchangeObjectPoints(o);
    WriteExchangeObjectBody(o);
  }
  // The children of these kinds belong to the body written above; going on would write them a
  // second time.
  switch (o->kind) {
    case ObjectKind::Wall:
    case ObjectKind::Deck:
    case ObjectKind::Roof:
    case ObjectKind::FreehandRoof: return;
    default: break;
  }
  if (!o->firstChild) return;
  // Every group is bracketed, nested ones too, so that the members of a group inside a group come
  // back inside it and not in the outer one.
  const bool bracket = o->kind == ObjectKind::Group && o->firstChild->kind != 102;
  // A cabinet without its record is bracketed as a plain group: readers take a record after 306.
  const bool cabinet = bracket && o->subtype == kSubtypeCabinetGroup && o->kindData;
  if (bracket) {
    if (cabinet) {
      // The record must follow this tag directly, before the first member.
      WriteInt16LE(ExchangeTag::CabinetOpen);
      WriteExchangeCabinetRecord(o);
    } else {
      WriteInt16LE(ExchangeTag::GroupOpen);
    }
  }
  for (ObjectRecord* c = o->firstChild; c; c = c->next) {
    // A cabinet piece goes to the main program as the cabinet part it is there.
    if (cabinet && ExchangeWriterForm.cabinetPiecesAsParts && c->kind == ObjectKind::Floor) c->kind = ObjectKind::Slab;
    WriteExchangeObject(c);
  }
  // The closing tag rests on the same two flags as the opening one, so the pairs always match,
  // even when the gate left out every member.
  if (bracket) WriteInt16LE(cabinet ? ExchangeTag::CabinetClose : ExchangeTag::GroupClose);
}

// Only the first block of the tool is written, closed by its own end tag. A tool without a block
// writes nothing, while a block without data goes out with length 0.
void WriteToolpodPrivateBlock(int32_t toolId) {
  if (!ActiveDesign) return;
  for (const EmbeddedDataBlock* b = ActiveDesign->embeddedData; b; b = b->next) {
    if (b->toolId != toolId) continue;
    const int32_t length = b->data ? b->length : 0;
    WriteInt16LE(ExchangeTag::PrivateBlock);
    WriteInt32LE(length);
    if (length > 0) WriteStreamBytes(b->data, length);
    WriteInt16LE(ExchangeTag::PrivateBlocksEnd);
    return;
  }
}

// ===================================================================== files
void WriteUnitFormatsIni() {
  const std::string folder = casarix::GetProgramFolder();
  const DesignSettings* s = ActiveSettings();
  if (folder.empty() || !s) return;
  const std::string ini = folder + "\\lptsupp.ini";
  WritePrivateProfileString("LPTSupport", "AngleFormat", std::to_string(s->angleFormat).c_str(), ini.c_str());
  WritePrivateProfileString("LPTSupport", "ImperialFormat", std::to_string(s->imperialFormat).c_str(), ini.c_str());
  WritePrivateProfileString("LPTSupport", "MetricFormat", std::to_string(s->metricFormat).c_str(), ini.c_str());
}

namespace {

void ShowCreateError() {
  RaiseMessage(LookupUiText(kToolpodFileErrorCaption), LookupUiText(kToolpodFileErrorText),
               MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// Builds the file in the whole-file buffer with `body` and puts it down whole, or not at all.
template <typename Body>
bool StoreExchangeFile(const char* path, int32_t version, Body body) {
  // The flag is raised before the checks and lowered only after the file is in place, so it stays
  // set after any failure.
  SavePendingFlag = true;
  // These refusals are silent; the message box appears only when the finished buffer cannot be put
  // down.
  if (!ActiveDesign || !ActiveSettings() || !path || !*path) return false;
  // The reset comes before the version is set, so that it cannot undo it.
  ResetStreamState();
  Stream.writeVersion = version;
  BeginBufferedWrite();
  body();
  if (!ReplaceFileWithBufferedWrite(path)) {
    ShowCreateError();
    return false;
  }
  SavePendingFlag = false;
  return true;
}

}  // namespace

bool WriteExchangeFile(const char* path, int32_t toolId, int32_t, int32_t fileVersion) {
  const int32_t version = ExchangeWriteVersion(fileVersion);
  WriteUnitFormatsIni();
  return StoreExchangeFile(path, version, [version, toolId] {
    WriteExchangeHeader();
    WriteExchangeSettingsRecord();
    // Below 10000 neither section is written, which is why palette references are resolved into
    // materials for versions 8000 and 9000.
    if (version >= 10000) {
      WriteExchangeSavedViews();
      WriteExchangePalettes();
    }
    WriteExchangeLayers();
    WriteToolpodPrivateBlock(toolId);
    // Tool 102 gets the block of tool 101 after its own, each with its own tags; if one is
    // missing, the other still goes out.
    if (toolId == 102) WriteToolpodPrivateBlock(101);
  });
}

bool Write3dsExchangeFile(const char* path) {
  WriteUnitFormatsIni();
  return StoreExchangeFile(path, 8000, [] {
    // This must stay equal to the version given to StoreExchangeFile, as the objects are laid out
    // by that one. No header, settings or palettes follow, only the floors.
    WriteInt32LE(8000);
    WriteExchangeLayers();
  });
}
