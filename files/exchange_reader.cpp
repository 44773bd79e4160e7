// The readers of the exchange file: an add-on's reply merged into the active design, and the full
// form read into a design of its own. Every count and length is checked against what is left of
// the file; the stream's overrun flag is the damage flag.
#include "files/exchange_file.h"
#include "core/kinds/cabinet_record.h"
#include "files/addon_exchange.h"

#include "core/program/builder_steps.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/linked_list.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/geometry/mesh.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/kinds/plant_info.h"
#include "core/kinds/plant_library.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/selection.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "core/records/embedded_data.h"
#include "files/object_records.h"
#include "files/record_tree.h"
#include "files/text_font.h"
#include "files/toolpod_exchange.h"
#include "files/topography_file.h"
#include "files/unique_ids.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unordered_map>
#include <utility>
#include <vector>

bool ExchangePlaceNewObjects = false;
bool CustomModelReading = false;

namespace {

int32_t Version() { return Stream.readVersion; }

// Texts and names longer than this cannot come from a tool; floor names and face names are cut to
// their fields.
constexpr int32_t kMaxTextLength = 1 << 24;
constexpr int32_t kFloorNameBytes = 256;
// The fewest bytes one outline point takes in the file.
constexpr int32_t kLeastPointBytes = 120;
// Records inside records (parts, linked objects) nest no deeper than this.
constexpr int kMaxNesting = 32;
int Nesting = 0;

struct NestingGuard {
  bool ok;
  NestingGuard() : ok(Nesting < kMaxNesting) { ++Nesting; }
  ~NestingGuard() { --Nesting; }
};

float StoredFloatLE() {
  float v = 0;
  ReadFloatLE(&v);
  return StoredFloat(v);
}
void ReadStoredFloatsLE(float* v, int n) {
  for (int i = 0; i < n; ++i) v[i] = StoredFloatLE();
}
void ReadPlainFloatsLE(float* v, int n) {
  for (int i = 0; i < n; ++i) ReadFloatLE(&v[i]);
}
int32_t ReadFloatBitsLE() {
  uint32_t bits = 0;
  ReadDwordLE(&bits);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  f = StoredFloat(f);
  std::memcpy(&bits, &f, sizeof f);
  return static_cast<int32_t>(bits);
}
void ReadColourLE(RGB16* c) {
  c->red = static_cast<uint16_t>(NextInt16LE());
  c->green = static_cast<uint16_t>(NextInt16LE());
  c->blue = static_cast<uint16_t>(NextInt16LE());
}
void ReadPairLE(ValuePair* v) {
  ReadInt16LE(&v->first);
  ReadInt16LE(&v->second);
}
int32_t ReadVersionedMaterial() { return Version() < 8000 ? MaterialOfPlainId(NextInt32LE()) : ReadMaterialRefLE(); }
void ReadMaterialWithLook(int32_t* material, RGB16* colour, ValuePair* pair) {
  *material = ReadVersionedMaterial();
  ReadPairLE(pair);
  ReadColourLE(colour);
}

LayerRecord* WorkingFloor() {
  DesignRecord* d = ActiveDesign;
  return d ? (d->workingFloor ? d->workingFloor : d->firstFloor) : nullptr;
}

ObjectRecord* NewBlankObject(LayerRecord* floor) {
  const RGB16 pen = kNoColour;
  const RGB16 fill = {0, 0, 0};
  const float rect[4] = {};
  return CreateObject(0, 1, 1, &pen, &fill, 1.0f, 6, 0, rect, nullptr, nullptr, nullptr, floor, nullptr);
}

void StepCounterBack(int32_t* counter) {
  if (*counter > 1) --*counter;
}

// The tool-133 reply flag as the header reader sees it.
bool RecentringReply() { return ExchangeRecentringFlag || ExchangePlaceNewObjects; }

}  // namespace

// ===================================================================== objects
void ReadExchangeObjectHeader(ObjectRecord* o) {
  DesignSettings* settings = ActiveSettings();
  uint32_t id = 0;
  ReadDwordLE(&id);
  if (settings) StepCounterBack(&settings->nextObjectId);
  o->objectId = GetUniqueObjectId(static_cast<int32_t>(id));
  ReadInt16LE(&o->kind);
  ReadInt32LE(&o->subtype);
  ReadUInt8(&o->closed);
  if (Version() >= 9000) ReadUInt8(&o->flag);
  ReadColourLE(&o->penColour);
  ReadInt16LE(&o->interiorFlag);
  ReadInt16LE(&o->shadowFlag);
  ReadInt16LE(&o->terrainCutMark);
  ReadColourLE(&o->fillColour);
  o->width = StoredFloatLE();
  ReadInt16LE(&o->penStyle);
  ReadInt16LE(&o->fillStyle);
  ReadInt16LE(&o->rows);
  ReadInt32LE(&o->pointCount);
  ReadUInt8(&o->facingFlag);
  ReadInt16LE(&o->facingSign);
  o->material1 = ReadVersionedMaterial();
  ReadPairLE(&o->valuePairs[4]);
  ReadStoredFloatsLE(o->mappingRects[0], 4);
  ReadStoredFloatsLE(o->mappingRects[1], 4);
  ReadInt16LE(&o->mappingPlane);
  o->age = StoredFloatLE();
  ReadMaterialWithLook(&o->material2, &o->colour2, &o->valuePairs[0]);
  ReadMaterialWithLook(&o->material3, &o->colour3, &o->valuePairs[1]);
  ReadMaterialWithLook(&o->material4, &o->colour4, &o->valuePairs[2]);
  ReadMaterialWithLook(&o->material5, &o->colour5, &o->valuePairs[3]);
  o->elevation = StoredFloatLE();
  ReadUInt8(&o->floatFlag);
  ReadInt32LE(&o->planCategories);
  ReadStoredFloatsLE(o->kindValues, 5);
  ReadInt32LE(&o->alignment);
  ReadInt32LE(&o->kindValue);
  if (Version() >= 8000) {
    bool ok = true;
    char* name = ReadCountedStringLE(kMaxTextLength, &ok);
    std::free(o->name);
    o->name = name;
  }
  if (Version() == 8000 && (RecentringReply() || CustomModelReading)) ReadInt32LE(&o->linkId);
  if (Version() >= 9000) {
    const int32_t groupId = NextInt32LE();
    if (o->kind == ObjectKind::Group) o->groupId = groupId;
  }
  if (Version() >= 12000) {
    ReadUInt8(&o->flag53);
    o->reserved54 = ReadFloatBitsLE();
    ReadInt32LE(&o->linkId);
  }
}

static WallSideRecord* NewWallSide() { return static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord))); }

// The object between 210 and 211 (the 210 read); null when there is none or it cannot be built.
static ObjectRecord* ReadLinkedExchangeObject(LayerRecord* floor) {
  const int16_t tag = NextInt16LE();
  if (tag == ExchangeTag::LinkedObjectEnd) return nullptr;
  if (tag != ExchangeTag::Object) {
    MarkStreamDamaged();
    return nullptr;
  }
  ObjectRecord* linked = ReadExchangeObject(floor, false);
  if (linked) {
    UnlinkObject(linked);
    linked->layer = nullptr;
  }
  if (NextInt16LE() != ExchangeTag::LinkedObjectEnd) MarkStreamDamaged();
  if (Stream.overrun && linked) {
    FreeObject(linked);
    linked = nullptr;
  }
  return linked;
}

void ReadExchangeWallPointLinks(WallSideRecord* block) {
  for (int i = 0; i < 2 && !Stream.overrun; ++i) {
    const int32_t marker = NextInt32LE();
    (i == 0 ? block->lowerCode : block->crownCode) = marker;
    if (marker != kLinkMarker) continue;
    if (NextInt16LE() != ExchangeTag::LinkedObject) {
      MarkStreamDamaged();
      return;
    }
    FreeObject(block->profiles[i]);
    block->profiles[i] = ReadLinkedExchangeObject(WorkingFloor());
  }
  if (Version() < 9000) return;
  for (int slot = 0; slot < 5; ++slot)
    ReadMaterialWithLook(&block->materials[slot], &block->colours[slot], &block->valuePairs[slot]);
}

bool ReadExchangeObjectPoints(ObjectRecord* o, LayerRecord*) {
  const int32_t count = NextInt32LE();
  if (Stream.overrun || count < 0 || count > kMaxOutlinePoints ||
      int64_t{count} * kLeastPointBytes > StreamBytesLeft()) {
    MarkStreamDamaged();
    return false;
  }
  DesignSettings* settings = ActiveSettings();
  const bool wall = o->kind == ObjectKind::Wall;
  for (int32_t i = 0; i < count && !Stream.overrun; ++i) {
    OutlinePoint* p = CreateOutlinePoint(0, 0, 0, nullptr, nullptr, nullptr, nullptr, o);
    if (!p) {
      MarkStreamDamaged();
      return false;
    }
    uint32_t id = 0;
    ReadDwordLE(&id);
    if (settings) StepCounterBack(&settings->nextPointId);
    p->pointId = GetUniquePointId(static_cast<int32_t>(id));
    ReadInt16LE(&p->kind);
    ReadInt32LE(&p->value);
    ReadUInt8(&p->selected);
    ReadPlainFloatsLE(p->inHandle, 3);
    ReadPlainFloatsLE(p->position, 3);
    ReadPlainFloatsLE(p->outHandle, 3);
    ReadStoredFloatsLE(p->fourth, 3);
    ReadMaterialWithLook(&p->materials[0], &p->colourA, &p->valuePairs[0]);
    ReadMaterialWithLook(&p->materials[1], &p->colourB, &p->valuePairs[1]);
    p->materials[2] = ReadFloatBitsLE();
    p->materials[3] = ReadFloatBitsLE();
    ReadStoredFloatsLE(p->rowFactors, 2);
    p->elevation = StoredFloatLE();
    ReadInt16LE(&p->shortValues[0]);
    ReadInt16LE(&p->shortValues[1]);
    for (int k = 0; k < 5; ++k) p->values[k] = ReadFloatBitsLE();
    ReadInt32LE(&p->flags);
    if (wall) {
      for (void*& side : p->sides) side = NewWallSide();
      if (Version() >= 8000) {
        NextInt16LE();  // 208
        for (void* side : p->sides)
          if (side) ReadExchangeWallPointLinks(static_cast<WallSideRecord*>(side));
        NextInt16LE();  // 209
      } else {
        for (void* side : p->sides) {
          const int32_t marker = NextInt32LE();
          if (side) static_cast<WallSideRecord*>(side)->lowerCode = marker;
        }
      }
    } else {
      // Run-time links of other kinds: no file can carry them.
      NextInt32LE();
      NextInt32LE();
    }
    if (AppendOutlinePoint(p, o) < 0) {
      for (void* side : p->sides)
        if (wall) FreeWallSideRecord(static_cast<WallSideRecord*>(side));
      FreeUnlinkedPoint(p);
      MarkStreamDamaged();
      return false;
    }
  }
  return !Stream.overrun;
}

// ----- bodies -----
static void ReadExchangeOpeningBodyOfVersion(OpeningData* d, ObjectRecord* opening, LayerRecord* floor) {
  if (Version() >= 8000)
    ReadExchangeOpeningBody(d, opening, floor);
  else
    ReadExchangeLegacyOpeningBody(d, opening);
}

// The exchange file's carried records: little-endian, 300 before each object record; a record
// that ran out of file is not taken.
const RecordTreeFormat kExchangeRecords = {
    .nextInt16 = NextInt16LE,
    .nextInt32 = NextInt32LE,
    .readInt16 = ReadInt16LE,
    .readInt32 = ReadInt32LE,
    .readStoredFloats = ReadStoredFloatsLE,
    .readColour = ReadColourLE,
    .readMaterial = ReadVersionedMaterial,
    .readUInt32 = ReadDwordLE,
    .readFloatBits = [](int32_t* bits) { *bits = ReadFloatBitsLE(); },
    .readCountedString = ReadCountedStringLE,
    .readMeshMaterial = ReadMaterialRefLE,
    .newObject = NewBlankObject,
    .readHeader = ReadExchangeObjectHeader,
    .readPoints = ReadExchangeObjectPoints,
    .readObject = [](LayerRecord*) { return ReadExchangeObject(nullptr, false); },
    .readOpeningBody = ReadExchangeOpeningBodyOfVersion,
    .readLinkedObject = ReadLinkedExchangeObject,
    .roofItemFlipBytes = [] { return true; },
    .objectTag = ExchangeTag::Object,
    .linkedObjectTag = ExchangeTag::LinkedObject,
    .wallOpeningTag = ExchangeTag::WallOpening,
    .deckPartTag = ExchangeTag::DeckPart,
    .openingPartsTag = ExchangeTag::OpeningParts,
    .openingPartsEnd = ExchangeTag::OpeningPartsEnd,
    .meshPartTag = ExchangeTag::MeshPart,
    .meshEnd = ExchangeTag::MeshEnd,
    .roofItemTag = ExchangeTag::RoofItem,
    .roofItemPartsTag = ExchangeTag::RoofItemParts,
    .roofItemPartsEnd = ExchangeTag::RoofItemPartsEnd,
    .skylightListKinds = {61, 19, 128, 158, 165},
    .stopsAtOverrun = true,
    .anySideFlag = true,
    .sideFlagFollowsTrim = true,
    .anyMeshPartTag = true,
    .negativeMeshCountEnds = true,
};

static ObjectRecord* ReadHeaderAndPoints(LayerRecord* floor) { return ReadRecordHeaderAndPoints(kExchangeRecords, floor); }

static OutlinePoint* IndexAsPointerField(int32_t index) {
  return reinterpret_cast<OutlinePoint*>(static_cast<intptr_t>(index));
}

void ReadExchangeOpeningBody(OpeningData* d, ObjectRecord* opening, LayerRecord* floor) {
  ReadOpeningRecordBody(kExchangeRecords, d, opening, floor);
}

void ReadExchangeLegacyOpeningBody(OpeningData* d, ObjectRecord* opening) {
  uint8_t record[60] = {};
  if (!ReadStreamBytes(record, sizeof record)) return;
  auto get = [&record](int offset, auto& value) { std::memcpy(&value, record + offset, sizeof value); };
  get(0, d->kind);
  get(2, d->style);
  int32_t a = 0, b = 0;
  get(4, a);
  get(8, b);
  d->hostPointA = IndexAsPointerField(a);
  d->hostPointB = IndexAsPointerField(b);
  float placement[5] = {};
  get(12, placement);
  for (float& v : placement) v = StoredFloat(v);
  d->centreFromA = placement[0];
  d->centreToB = placement[1];
  d->width = placement[2];
  d->height = placement[3];
  d->elevation = placement[4];
  d->flip = record[44];
  get(46, d->swingOrOffset);
  d->swingOrOffset = StoredFloat(d->swingOrOffset);
  get(50, d->swingSideOrVFlip);
  get(52, d->optionA);
  get(54, d->optionB);
  get(56, d->trimWidth);
  d->trimWidth = StoredFloat(d->trimWidth);
  if (d->kind == ObjectKind::Door || d->kind == ObjectKind::Window)
    for (OpeningData::Side& side : d->sides) {
      side.material = opening->material1;
      side.colour = opening->fillColour;
      side.textureWidth = opening->valuePairs[4].first;
      side.textureHeight = opening->valuePairs[4].second;
    }
}

// The openings of a wall (301) or the parts of a deck (304).
static void ReadHostedOpenings(ObjectRecord* host, LayerRecord* floor) { ReadHostedRecords(kExchangeRecords, host, floor); }

void ReadExchangeObjectSubItem(RoofAttachmentData* d, ObjectRecord* item, LayerRecord* floor) {
  ReadRoofItemBody(kExchangeRecords, d, item, floor);
}

static void ReadRoofItems(ObjectRecord* roof, LayerRecord* floor) { ReadRoofItemRecords(kExchangeRecords, roof, floor); }

static void ReadFontRecord(ObjectRecord* o) {
  TextFontRecord font;
  if (!ReadStreamBytes(&font, sizeof font)) return;
  font.faceName[sizeof font.faceName - 1] = '\0';
  void* block = std::malloc(sizeof font);
  if (!block) return;
  std::memcpy(block, &font, sizeof font);
  std::free(o->buffer);
  o->buffer = block;
  o->bufferSize = sizeof font;
}

// An empty text shows "(empty)" in the program's default font.
static void TakeText(ObjectRecord* o, char* text) {
  std::free(o->kindData);
  if (text && !text[0]) {
    std::free(text);
    text = nullptr;
  }
  o->kindData = text ? text : strdup(LookupUiText("(empty)"));
  if (!text) {
    std::free(o->buffer);
    o->buffer = nullptr;
    o->bufferSize = 0;
  }
}

void ReadExchangeTextBody(ObjectRecord* o) {
  o->kind = ObjectKind::TextBlock;
  o->kindValues[0] = 0;
  bool ok = true;
  char* text = ReadCountedStringLE(kMaxTextLength, &ok);
  if (ok) {
    const int32_t skip = NextInt32LE();
    if (skip < 0 || (skip > 0 && !SkipStreamBytes(skip))) {
      MarkStreamDamaged();
      ok = false;
    }
  }
  if (!ok) {
    std::free(text);
    return;
  }
  const int16_t alignment = NextInt16LE();
  o->alignment = alignment == -1 ? 2 : alignment == 1 ? 1 : 0;
  ReadFontRecord(o);
  o->kindValue = 1;
  TakeText(o, text);
}

// Texts 144 and 145: the text, then their own font when the header's kind value says they have one.
void ReadExchangeLabelBody(ObjectRecord* o) {
  bool ok = true;
  char* text = ReadCountedStringLE(kMaxTextLength, &ok);
  if (!ok) return;
  if (o->kindValue != 0) ReadFontRecord(o);
  TakeText(o, text);
}

static void ReadExchangeMeshBody(ObjectRecord* group) { ReadMeshRecordBody(kExchangeRecords, group); }

void ReadExchangeObjectBody(ObjectRecord* o, LayerRecord* floor) {
  switch (o->kind) {
    case ObjectKind::Wall:
    case ObjectKind::Deck: return ReadHostedOpenings(o, floor);
    case ObjectKind::Roof:
    case ObjectKind::FreehandRoof:
      if (Version() >= 9000) ReadRoofItems(o, floor);
      return;
    case ObjectKind::TextEditor: return ReadExchangeTextBody(o);
    case ObjectKind::Text:
    case ObjectKind::TextBlock: return ReadExchangeLabelBody(o);
    case ObjectKind::Plant:
    case ObjectKind::ImagePanel: {
      const bool plant = o->kind == ObjectKind::Plant;
      if (plant && (o->subtype != kSubtypeLibraryPlant || Version() == 5000)) return;
      bool ok = true;
      char* name = ReadCountedStringLE(kMaxTextLength, &ok);
      if (!ok) return;
      if (plant) {
        std::free(o->kindData);
        o->kindData = nullptr;
        if (name) {
          const std::string path = CustomPlantImagePath(name);
          if (!path.empty()) o->kindData = strdup(path.c_str());
        }
        std::free(name);
        GiveFreshTextureId(o);
      } else if (name) {
        std::free(o->buffer);
        o->buffer = name;
        o->bufferSize = static_cast<int32_t>(std::strlen(name) + 1);
        GiveFreshTextureId(o);
      }
      return;
    }
    default:
      if (IsMeshGroup(o)) ReadExchangeMeshBody(o);
      return;
  }
}

void BakeElevationIntoPoints(ObjectRecord* slab) {
  if (!slab || slab->kind != ObjectKind::Slab) return;
  const float lift = DesignToPlanPoints(slab->elevation, ActiveSettings(), 0);
  for (OutlinePoint* p = slab->firstPoint; p; p = p->next) p->position[1] -= lift;
  slab->elevation = 0;
  for (ObjectRecord* c = slab->firstChild; c; c = c->next)
    if (c->kind == ObjectKind::Slab && IsObjectSelected(c)) BakeElevationIntoPoints(c);
}

// Fences of the oldest replies take the design's fence defaults.
static void GiveFenceDefaults(ObjectRecord* fence) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  const auto* record = reinterpret_cast<const uint8_t*>(s);
  const int offsets[5] = {2928, 2932, 2940, 2936, 2944};
  for (int i = 0; i < 5; ++i) std::memcpy(&fence->kindValues[i], record + offsets[i], sizeof(float));
  fence->material2 = fence->material3 = 850;
  fence->material4 = 2200;
  fence->valuePairs[0] = fence->valuePairs[1] = fence->valuePairs[2] = {100, 100};
  fence->colour2 = fence->colour3 = fence->colour4 = kNoColour;
}

// Rebuilds what was read by its kind; `adjust` adds the reading's own corrections (wall heights,
// the fence defaults of old replies, a slab's elevation).
// Off while an add-on that keeps the objects as the file has them reads its design.
static bool RebuildObjectsWhileReading = true;
// Off while an add-on reads its design: the objects keep the selection the main program sent
// (the cabinet designer works on the cabinet that was selected there).
static bool SelectObjectsWhileReading = true;

static void RebuildReadObject(ObjectRecord* o, bool adjust) {
  if (o->kind == ObjectKind::Group || !RebuildObjectsWhileReading) return;
  if (adjust) {
    switch (o->kind) {
      case ObjectKind::Wall:
        if (static_cast<int>(o->kindValues[0] + 0.5f) < 1 && o->layer) o->kindValues[0] = o->layer->floorHeight;
        if (o->kindValues[1] < 6.0f) o->kindValues[1] = 16.0f;
        break;
      case ObjectKind::Fence:
        if (Version() < 8000) GiveFenceDefaults(o);
        break;
      case ObjectKind::Slab: BakeElevationIntoPoints(o); break;
      default: break;
    }
  }
  RebuildGeneratedParts(o);
}

ObjectRecord* ReadExchangeObject(LayerRecord* floor, bool addToFloor) {
  NestingGuard nesting;
  if (!nesting.ok) {
    MarkStreamDamaged();
    return nullptr;
  }
  ObjectRecord* o = ReadHeaderAndPoints(floor);
  if (!o) return nullptr;
  if (o->kind == ObjectKind::Plant && (Version() == 5000 || o->subtype != kSubtypeLibraryPlant) && o->firstPoint) {
    if (PlantInfo* info = NewPlantInfoById(o->firstPoint->materials[0])) {
      FreePlantInfo(o->plantInfo);
      o->plantInfo = info;
    }
  }
  if (addToFloor && floor) AppendObjectToLayer(o, floor);
  RecomputeObjectExtents(o);
  ReadExchangeObjectBody(o, floor);
  if (Stream.overrun) {
    FreeObject(o);
    return nullptr;
  }
  if (SelectObjectsWhileReading) SelectPlanObject(o, 0, false);
  if (o->kind == ObjectKind::Plant && o->subtype == kSubtypeLibraryPlant && Version() != 5000 && o->kindData) {
    if (PlantInfo* info = NewPlantInfoFromFile(static_cast<const char*>(o->kindData))) {
      FreePlantInfo(o->plantInfo);
      o->plantInfo = info;
    }
  }
  // An object with a point that is no place is dropped before any builder works from it.
  if (HasInvalidCoordinates(o)) {
    FreeObject(o);
    return nullptr;
  }
  RebuildReadObject(o, true);
  if (HasInvalidCoordinates(o)) {
    FreeObject(o);
    return nullptr;
  }
  return o;
}

// ===================================================================== the record loop
LayerRecord* FindLayerByExchangeName() {
  char name[kFloorNameBytes];
  if (!ReadCountedStringIntoLE(name, sizeof name)) return nullptr;
  return FindLayerByName(name);
}

namespace {

// The object a 309 or 310 took out, until its replacement is built.
struct PendingReplacement {
  ObjectRecord* object = nullptr;
  LayerRecord* floor = nullptr;
};
PendingReplacement Pending;
// The objects taken out by the 309 and 310 records just before the pending one's, none of them
// followed by an object: put back when anything but the end of the records follows the run, and
// removed with the pending one when the run ends the records (an add-on's way of telling that the
// user deleted them).
std::vector<PendingReplacement> PendingRun;

void PutBack(const PendingReplacement& pending) {
  if (!pending.object) return;
  if (!ActiveDesign) {
    FreeObject(pending.object);
    return;
  }
  bool floorExists = false;
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) floorExists |= l == pending.floor;
  AppendObjectToLayer(pending.object, floorExists && pending.floor ? pending.floor : WorkingFloor());
}

void PutRunBack() {
  std::vector<PendingReplacement> run;
  run.swap(PendingRun);
  for (const PendingReplacement& r : run) PutBack(r);
}

// Puts the pending objects back where they stood (their replacements never came).
void PutPendingBack() {
  PutRunBack();
  const PendingReplacement pending = Pending;
  Pending = {};
  PutBack(pending);
}

// The run and the pending object removed from the design: the records ended after them.
void FreeRunAndPending() {
  std::vector<PendingReplacement> run;
  run.swap(PendingRun);
  for (const PendingReplacement& r : run) FreeObject(r.object);
  FreeObject(Pending.object);
  Pending = {};
}

}  // namespace

namespace {

// The top-level objects by id, the first of each id in floor order, made at the first replacement
// of a pass so that a reply replacing every object of a large design takes linear time. Objects
// taken out leave it; one it does not know is looked for on the floors.
struct ReplaceIndex {
  bool built = false;
  std::unordered_map<uint32_t, std::pair<ObjectRecord*, LayerRecord*>> byId;
};
ReplaceIndex Replaceable;

std::pair<ObjectRecord*, LayerRecord*> FindTopLevel(uint32_t id) {
  if (!Replaceable.built) {
    Replaceable.built = true;
    for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
      for (ObjectRecord* o = floor->firstObject; o; o = o->next)
        Replaceable.byId.emplace(static_cast<uint32_t>(o->objectId), std::pair{o, floor});
  }
  auto it = Replaceable.byId.find(id);
  if (it != Replaceable.byId.end()) {
    const auto found = it->second;
    Replaceable.byId.erase(it);
    if (found.first->layer == found.second) return found;
  }
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (static_cast<uint32_t>(o->objectId) == id) return {o, floor};
  return {nullptr, nullptr};
}

}  // namespace

LayerRecord* TakeReplacedObject() {
  uint32_t id = 0;
  ReadDwordLE(&id);
  if (Stream.overrun || !ActiveDesign) return nullptr;
  auto [o, floor] = FindTopLevel(id);
  if (!o) return nullptr;
  // A replacement still waiting for its object joins the run: it goes back unless the records end
  // after the run.
  if (Pending.object) PendingRun.push_back(Pending);
  Pending = {};
  SelectPlanObject(o, 0, false);
  UnlinkObject(o);
  ForgetUniqueIds(o);
  Pending.object = o;
  Pending.floor = floor;
  return floor;
}

// A group without members: the reader never leaves one in the design. An imported mesh keeps its
// parts in its body and a cabinet its record, so neither of them is empty.
static bool IsEmptyPlainGroup(const ObjectRecord* o) {
  return o && o->kind == ObjectKind::Group && !o->firstChild && o->subtype != kSubtypeMeshGroup &&
         o->subtype != kSubtypeCabinetGroup;
}

static void CloseGroup(ObjectRecord* group, bool freeEmpty) {
  if (!group) return;
  RecomputeObjectExtentsFiltered(group, false, true);
  if (group->firstChild && IsClickPlacedFixtureKind(group->firstChild->kind))
    TheBuilderSteps().rebuildFixtureSymbol(group->firstChild);
  if (freeEmpty && IsEmptyPlainGroup(group)) FreeObject(group);
}

// The record loop of replies (`replies`: 308 to 310 and the group stamping) and of whole designs
// (200 starts a floor).
// Where a whole design's top-level records start, for the add-on reader that keeps the design it
// held (null: not noted).
static std::vector<AddOnHeldRecord>* HeldRecordsNoted = nullptr;

static void NoteHeldRecord(AddOnHeldRecord::Kind kind, size_t offset, int32_t objectId, const char* floor) {
  if (!HeldRecordsNoted) return;
  AddOnHeldRecord record;
  record.kind = kind;
  record.offset = offset;
  record.objectId = objectId;
  if (floor) record.floor = floor;
  HeldRecordsNoted->push_back(std::move(record));
}

static void ReadRecordLoop(int32_t senderId, bool replies) {
  Replaceable = {};
  struct Done {
    ~Done() { Replaceable = {}; }
  } done;
  LayerRecord* target = WorkingFloor();
  // The brackets open, innermost last: each holds the group it fills, or none when its bracket
  // followed something that is not a group (its objects then stay where they are read).
  std::vector<ObjectRecord*> openGroups;
  ObjectRecord* lastRead = nullptr;
  // A group record just read: its bracket must follow, or it came without members (the form of
  // writers that put a nested group's members after it in the outer bracket) and goes again.
  ObjectRecord* awaitingBracket = nullptr;
  bool replacedLast = false;
  for (;;) {
    const size_t at = static_cast<size_t>(GetStreamPosition(Stream.file));
    const int16_t tag = NextInt16LE();
    const bool bracketFollows = !Stream.overrun && (tag == ExchangeTag::GroupOpen || tag == ExchangeTag::CabinetOpen);
    if (awaitingBracket && !bracketFollows && IsEmptyPlainGroup(awaitingBracket)) {
      if (lastRead == awaitingBracket) lastRead = nullptr;
      FreeObject(awaitingBracket);
    }
    awaitingBracket = nullptr;
    if (!Stream.overrun && tag == ExchangeTag::ObjectsEnd && !replies) NoteHeldRecord(AddOnHeldRecord::Kind::kEnd, at, 0, nullptr);
    const bool replacing = tag == ExchangeTag::Replace || tag == ExchangeTag::ReplaceToWorkingFloor;
    if (!Stream.overrun && tag == ExchangeTag::ObjectsEnd && replacedLast && Pending.object) {
      // A replacement named after its objects (the cabinet designer's form): they are in the
      // design already, and the object they replace goes; so do the objects of the replacements
      // just before it, which no object followed.
      FreeRunAndPending();
    } else if (Stream.overrun || !replacing) {
      PutRunBack();
    }
    replacedLast = replacing;
    if (Stream.overrun || tag == ExchangeTag::ObjectsEnd) break;
    if (StreamBytesLeft() <= 0) {
      MarkStreamDamaged();  // the file ends before its 500
      break;
    }
    ObjectRecord* const openGroup = openGroups.empty() ? nullptr : openGroups.back();
    switch (tag) {
      case ExchangeTag::Object: {
        const bool intoGroup = openGroup != nullptr;
        if (!intoGroup && !target) {
          MarkStreamDamaged();  // an object before any floor
          break;
        }
        ObjectRecord* o = ReadExchangeObject(intoGroup ? openGroup->layer : target, !intoGroup);
        if (Stream.overrun) {
          FreeObject(o);
          o = nullptr;
          break;
        }
        lastRead = o;
        if (!intoGroup && !replies) NoteHeldRecord(AddOnHeldRecord::Kind::kObject, at, o ? o->objectId : 0, nullptr);
        if (!o) {
          // Nothing was built: a replaced object keeps its place.
          PutPendingBack();
          break;
        }
        if (intoGroup) {
          o->layer = openGroup->layer;
          if (!AppendChildObject(o, openGroup)) {
            FreeObject(o);
            lastRead = nullptr;
            MarkStreamDamaged();
            break;
          }
          SetLayerOfChildren(o, openGroup->layer);
          if (IsMeshGroup(openGroup)) {
            o->flag53 = 1;
            o->kindValue = 0;
            o->width = -1.0f;
          }
        }
        ComputeOutlineBounds(o);
        AssignRowValuesToPoints(o);
        if (Pending.object) {
          if (replies && Version() != 10000 && Version() != 12000) RestorePaletteLinks(Pending.object, o);
          FreeObject(Pending.object);
          Pending = {};
        }
        if (o->kind == ObjectKind::Group) awaitingBracket = o;
        break;
      }
      case ExchangeTag::GroupOpen: {
        if (openGroups.size() >= kMaxGroupNesting) {
          MarkStreamDamaged();
          break;
        }
        // Only a group takes children; after anything else the bracket's objects stay on the floor.
        ObjectRecord* group = lastRead && lastRead->kind == ObjectKind::Group ? lastRead : nullptr;
        if (group && replies && senderId != 103 && senderId != kRecentringToolId && group->subtype != 0 &&
            group->subtype != kSubtypeMeshGroup && group->groupId == 0)
          group->groupId = senderId;
        openGroups.push_back(group);
        lastRead = nullptr;
        break;
      }
      case ExchangeTag::GroupClose:
      case ExchangeTag::CabinetClose: {
        if (openGroups.empty()) break;  // a close without its open closes nothing
        openGroups.pop_back();
        CloseGroup(openGroup, tag == ExchangeTag::GroupClose);
        lastRead = tag == ExchangeTag::GroupClose ? nullptr : openGroup;
        break;
      }
      case ExchangeTag::CabinetOpen: {
        if (openGroups.size() >= kMaxGroupNesting) {
          MarkStreamDamaged();
          break;
        }
        ObjectRecord* group = lastRead && lastRead->kind == ObjectKind::Group ? lastRead : nullptr;
        openGroups.push_back(group);
        lastRead = nullptr;
        const int32_t length = NextInt32LE();
        if (!Stream.overrun && length != static_cast<int32_t>(sizeof(CabinetRecord))) {
          // A record of another length is no record of ours: passed over whole, the group keeps
          // none.
          if (length < 0 || length > StreamBytesLeft()) {
            MarkStreamDamaged();
            break;
          }
          SkipStreamBytes(length);
          if (group) FreeKindData(group);
          break;
        }
        auto* record = static_cast<CabinetRecord*>(std::malloc(sizeof(CabinetRecord)));
        if (!record || !ReadStreamBytes(record, sizeof(CabinetRecord))) {
          std::free(record);
          MarkStreamDamaged();
          break;
        }
        if (!group) {
          std::free(record);
          break;
        }
        FreeKindData(group);
        group->kindData = record;
        group->subtype = kSubtypeCabinetGroup;
        group->elevation = StoredFloat(GetCabinetField(*record, CabinetFloat::cabinetElevation));
        break;
      }
      case ExchangeTag::TargetFloor:
        if (!replies) {
          MarkStreamDamaged();
          break;
        }
        target = FindLayerByExchangeName();
        if (!target) target = WorkingFloor();
        break;
      case ExchangeTag::Replace:
      case ExchangeTag::ReplaceToWorkingFloor: {
        if (!replies) {
          MarkStreamDamaged();
          break;
        }
        LayerRecord* floor = TakeReplacedObject();
        target = tag == ExchangeTag::Replace && floor ? floor : WorkingFloor();
        break;
      }
      case ExchangeTag::Layer:
        if (replies) {
          MarkStreamDamaged();
          break;
        }
        if (LayerRecord* floor = ReadExchangeLayerRecord()) {
          NoteHeldRecord(AddOnHeldRecord::Kind::kFloor, at, 0, floor->name);
          target = floor;
          if (ActiveSettings()) SetViewOfLayer(floor, ActiveSettings());
        }
        break;
      default: MarkStreamDamaged(); break;
    }
    if (Stream.overrun) break;
  }
  // Groups left open at the end are closed as their brackets would have closed them.
  while (!openGroups.empty()) {
    CloseGroup(openGroups.back(), false);
    openGroups.pop_back();
  }
  PutPendingBack();
}

void ReadExchangeRecords(int32_t, int32_t senderId) { ReadRecordLoop(senderId, true); }
void ReadExchangeLayers(int32_t senderId) { ReadRecordLoop(senderId, false); }

LayerRecord* ReadExchangeLayerRecord() {
  LayerRecord* layer = CreateLayer("Untitled", 1, 1, nullptr);
  char name[kFloorNameBytes] = "";
  const bool named = ReadCountedStringIntoLE(name, sizeof name);
  uint8_t shown = 1, active = 1;
  ReadUInt8(&shown);
  ReadUInt8(&active);
  const float height = StoredFloatLE();
  if (!layer || !named || Stream.overrun || ReaderOptions.merge) {
    std::free(layer);
    return nullptr;
  }
  std::snprintf(layer->name, sizeof layer->name, "%s", std::strcmp(name, "X_TOP") == 0 ? kViewLayerTopFirst : name);
  layer->active = active;
  layer->floorHeight = height;
  AppendLayer(layer);
  layer->shown = 1;
  return layer;
}

void ReadToolpodPrivateBlocks(int32_t senderId) {
  for (;;) {
    if (StreamBytesLeft() < 2) return;  // the file may end with its objects
    const int16_t tag = NextInt16LE();
    if (Stream.overrun || tag != ExchangeTag::PrivateBlock) return;
    const int32_t length = NextInt32LE();
    if (Stream.overrun || length < 0 || length > StreamBytesLeft()) {
      MarkStreamDamaged();
      return;
    }
    if (length < 1) continue;
    auto* data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
    if (!data || !ReadStreamBytes(data, length)) {
      std::free(data);
      MarkStreamDamaged();
      return;
    }
    StoreEmbeddedData(ActiveDesign, data, length, senderId);
  }
}

// ===================================================================== after the merge
namespace {

void RaiseCounters(const ObjectRecord* first, uint32_t* objects, uint32_t* points) {
  for (const ObjectRecord* o = first; o; o = o->next) {
    *objects = std::max(*objects, static_cast<uint32_t>(o->objectId));
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
      *points = std::max(*points, static_cast<uint32_t>(p->pointId));
    RaiseCounters(o->firstChild, objects, points);
  }
}

}  // namespace

void RecomputeObjectIdCounters() {
  DesignSettings* s = ActiveSettings();
  if (!s || !ActiveDesign) return;
  uint32_t objects = 1, points = 1;
  for (const LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    RaiseCounters(layer->firstObject, &objects, &points);
  // One more than the largest id in use, unless the counter was already beyond it; a counter never
  // passes the largest id a record holds.
  auto next = [](uint32_t largest, int32_t old) {
    const uint32_t wanted = largest >= INT32_MAX ? INT32_MAX : largest + 1;
    return static_cast<int32_t>(std::max(wanted, static_cast<uint32_t>(old)));
  };
  s->nextObjectId = next(objects, s->nextObjectId);
  s->nextPointId = next(points, s->nextPointId);
}

namespace {

bool EntryMatches(const PaletteEntry* entry, int32_t material, const RGB16* colour) {
  switch (entry->kind) {
    case kSwatchColour:
      return colour && colour->red == entry->colour[0] * 257 && colour->green == entry->colour[1] * 257 &&
             colour->blue == entry->colour[2] * 257;
    case kSwatchMaterial: return material == entry->material;
    case kSwatchCustomTexture: {
      if (material < kFirstCustomMaterialId || !entry->itemName) return false;
      const char* name = GetTextureName(material);
      return name && strcasecmp(name, entry->itemName) == 0;
    }
    default: return false;
  }
}

void RestoreLink(int32_t oldMaterial, int32_t* newMaterial, const RGB16* newColour) {
  if (!IsPaletteReference(oldMaterial)) return;
  if (IsPaletteReference(*newMaterial) && FindPaletteEntry(PaletteReferenceId(*newMaterial))) return;
  const PaletteEntry* entry = FindPaletteEntry(PaletteReferenceId(oldMaterial));
  if (entry && EntryMatches(entry, *newMaterial, newColour)) *newMaterial = oldMaterial;
}

void RestoreLinksOf(const ObjectRecord* a, ObjectRecord* b);

void RestoreChildLinks(const ObjectRecord* a, ObjectRecord* b) {
  const ObjectRecord* ca = a->firstChild;
  ObjectRecord* cb = b->firstChild;
  for (; ca && cb; ca = ca->next, cb = cb->next) RestoreLinksOf(ca, cb);
}

void RestoreLinksOf(const ObjectRecord* a, ObjectRecord* b) {
  if (a->kind != b->kind) return;
  RestoreLink(a->material1, &b->material1, &b->fillColour);
  RestoreLink(a->material2, &b->material2, &b->colour2);
  RestoreLink(a->material3, &b->material3, &b->colour3);
  RestoreLink(a->material4, &b->material4, &b->colour4);
  RestoreLink(a->material5, &b->material5, &b->colour5);
  const bool wall = a->kind == ObjectKind::Wall;
  const OutlinePoint* pa = a->firstPoint;
  OutlinePoint* pb = b->firstPoint;
  for (; pa && pb; pa = pa->next, pb = pb->next) {
    RestoreLink(pa->materials[0], &pb->materials[0], &pb->colourA);
    RestoreLink(pa->materials[1], &pb->materials[1], &pb->colourB);
    if (!wall) continue;
    for (int s = 0; s < 2; ++s) {
      const auto* sa = static_cast<const WallSideRecord*>(pa->sides[s]);
      auto* sb = static_cast<WallSideRecord*>(pb->sides[s]);
      if (!sa || !sb) continue;
      for (int slot = 0; slot < 5; ++slot) RestoreLink(sa->materials[slot], &sb->materials[slot], &sb->colours[slot]);
    }
  }
  const bool roof = a->kind == ObjectKind::Roof || a->kind == ObjectKind::FreehandRoof;
  const ObjectRecord* ca = a->firstChild;
  ObjectRecord* cb = b->firstChild;
  for (; (wall || roof) && ca && cb; ca = ca->next, cb = cb->next) {
    if (!ca->kindData || !cb->kindData) continue;
    if (wall && IsOpeningKind(ca->kind) && IsOpeningKind(cb->kind)) {
      const auto* da = static_cast<const OpeningData*>(ca->kindData);
      auto* db = static_cast<OpeningData*>(cb->kindData);
      for (int s = 0; s < 2; ++s) RestoreLink(da->sides[s].material, &db->sides[s].material, &db->sides[s].colour);
    } else if (roof && ca->kind == cb->kind && (ca->kind == ObjectKind::Skylight || ca->kind == ObjectKind::Dormer)) {
      const auto* da = static_cast<const RoofAttachmentData*>(ca->kindData);
      auto* db = static_cast<RoofAttachmentData*>(cb->kindData);
      RestoreLink(da->material, &db->material, &db->firstColour);
      RestoreLink(da->secondMaterial, &db->secondMaterial, &db->secondColour);
    }
  }
  RestoreChildLinks(a, b);
}

}  // namespace

void RestorePaletteLinks(const ObjectRecord* oldObject, ObjectRecord* newObject) {
  if (!oldObject || !newObject) return;
  RestoreLinksOf(oldObject, newObject);
  if (newObject->kind == ObjectKind::Group) return;
  ComputeOutlineBounds(newObject);
  AssignRowValuesToPoints(newObject);
  RebuildReadObject(newObject, false);
}

// ===================================================================== files
namespace {

void ShowDamaged(const char* text) {
  RaiseMessage(LookupUiText(kUnrecognizedFormatCaption), LookupUiText(text), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// The exchange file being read: the stream fetches from it as the records ask, so it stays open
// until CloseExchangeFile.
HFILE ExchangeFileBeingRead = HFILE_ERROR;

void CloseExchangeFile() {
  ResetStreamState();
  if (ExchangeFileBeingRead != HFILE_ERROR) _lclose(ExchangeFileBeingRead);
  ExchangeFileBeingRead = HFILE_ERROR;
}

// Opens the file and puts the stream's window in front of it; false when it cannot be opened or
// its first bytes cannot be read.
bool LoadExchangeFile(const char* path) {
  CloseExchangeFile();
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  ExchangeFileBeingRead = file;
  Stream.file = file;
  const bool loaded = LoadWholeFileBuffer(file);
  Stream.file = -1;
  if (!loaded) CloseExchangeFile();
  return loaded;
}

// The bytes of the exchange file being read from `from` to `to` (its end when npos).
bool ReadExchangeFileBytes(size_t from, size_t to, std::string* bytes) {
  bytes->clear();
  if (to == std::string::npos) {
    const LONG length = _llseek(ExchangeFileBeingRead, 0, 2);
    if (length < 0) return false;
    to = static_cast<size_t>(length);
  }
  if (to <= from) return true;
  bytes->assign(to - from, '\0');
  if (_llseek(ExchangeFileBeingRead, static_cast<LONG>(from), 0) != static_cast<LONG>(from)) return false;
  return _lread(ExchangeFileBeingRead, bytes->data(), static_cast<UINT>(to - from)) == to - from;
}

// The design the exchange file being read held (its first `designBytes` bytes), and what followed
// its private blocks, which end at `blocksEnd`: kept only after the blocks' closing 601.
bool ReadHeldExchangeDesign(size_t designBytes, size_t blocksEnd) {
  AddOnExchangeHeldTail.clear();
  if (!ReadExchangeFileBytes(0, designBytes, &AddOnExchangeHeldDesign)) return false;
  std::string rest;
  if (blocksEnd < designBytes + 2 || !ReadExchangeFileBytes(blocksEnd - 2, std::string::npos, &rest)) return true;
  int16_t closing = 0;
  if (rest.size() >= 2) std::memcpy(&closing, rest.data(), 2);
  if (closing == ExchangeTag::PrivateBlocksEnd) AddOnExchangeHeldTail = rest.substr(2);
  return true;
}

}  // namespace

int32_t ReadExchangeReplyHeader() {
  const int32_t sender = NextInt32LE();
  ReadInt32LE(&Stream.readVersion);
  ReadInt16LE(&Stream.headerWord);
  return sender;
}

bool ReadExchangeFile(const char* path) {
  ExchangePlaceNewObjects = false;
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings || !path || !LoadExchangeFile(path)) return false;
  const int32_t sender = ReadExchangeReplyHeader();
  if (Stream.overrun || !IsExchangeVersion(Stream.readVersion)) {
    CloseExchangeFile();
    ShowDamaged(kReplyDamagedText);
    return false;
  }
  ExchangePlaceNewObjects = sender == kRecentringToolId;
  {
    UniqueIdScope ids;
    WholeFloorWorkScope floors;
    ReadExchangeRecords(Stream.readVersion, sender);
    if (!Stream.overrun) ReadToolpodPrivateBlocks(sender);
  }
  const bool damaged = Stream.overrun;
  CloseExchangeFile();
  if (damaged) {
    ShowDamaged(kReplyDamagedText);
    return false;
  }
  RecomputeObjectIdCounters();
  RaiseObjectsChanged(nullptr, kChangeRepaintPlan | kChangeRebuild3D);
  return true;
}

namespace {

bool IsAcceptedVersion(const AddOnExchangeOptions& options, int32_t version) {
  for (int i = 0; i < options.versionCount; ++i)
    if (options.versions[i] == version) return true;
  return false;
}

// The private blocks after the objects: the add-on's own goes to its handler, the others are kept.
void ReadAddOnPrivateBlocks(const AddOnExchangeOptions& options) {
  if (!options.keepOtherBlocks && !options.readPrivateBlock) {
    SkipAddOnPrivateBlocks();
    return;
  }
  if (!options.readPrivateBlock) {
    ReadToolpodPrivateBlocks(options.senderId);
    return;
  }
  for (;;) {
    if (StreamBytesLeft() < 2) return;
    const int16_t tag = NextInt16LE();
    if (Stream.overrun || tag != ExchangeTag::PrivateBlock) return;
    const int32_t length = NextInt32LE();
    if (Stream.overrun || length < 0 || length > StreamBytesLeft()) {
      MarkStreamDamaged();
      return;
    }
    const uint8_t* data = PeekStreamBytes(length);
    if (!data || !SkipStreamBytes(length) || !options.readPrivateBlock(data, length)) {
      MarkStreamDamaged();
      return;
    }
  }
}

bool HasRequiredFloors(const AddOnExchangeOptions& options) {
  for (int i = 0; i < options.requiredFloorCount; ++i)
    if (!FindLayerByName(options.requiredFloors[i])) return false;
  return true;
}

}  // namespace

AddOnExchangeHeader LastAddOnExchangeHeader;
void (*AddOnExchangeHeaderStep)(const AddOnExchangeHeader& header) = nullptr;

void SkipAddOnPrivateBlocks() {
  while (StreamBytesLeft() >= 2) {
    const int16_t tag = NextInt16LE();
    if (Stream.overrun || tag == ExchangeTag::PrivateBlocksEnd) return;
    if (tag != ExchangeTag::PrivateBlock) continue;
    const int32_t length = NextInt32LE();
    // A length the file cannot hold ends the blocks: nothing of them is kept anyway.
    if (Stream.overrun || length < 0 || length > StreamBytesLeft()) {
      SkipStreamBytes(StreamBytesLeft());
      return;
    }
    SkipStreamBytes(length);
  }
}

bool ReadAddOnExchangeHeader() {
  // The full header: connection number, version, header word and the two folders.
  AddOnExchangeHeader header;
  header.connection = static_cast<uint32_t>(NextInt32LE());
  header.version = NextInt32LE();
  header.headerWord = NextInt16LE();
  char folder[1024] = "";
  const bool named = ReadCountedStringIntoLE(folder, sizeof folder);
  char textures[1024];
  ReadCountedStringIntoLE(textures, sizeof textures);
  if (Stream.overrun) return false;
  // The main program's folder only when it is one: every later path is built on it.
  if (named && std::strlen(folder) < kAddOnMainFolderLimit && casarix::FolderExists(folder))
    header.mainFolder = folder;
  header.read = true;
  LastAddOnExchangeHeader = header;
  Stream.readVersion = header.version;
  Stream.headerWord = header.headerWord;
  if (AddOnExchangeHeaderStep) AddOnExchangeHeaderStep(header);
  return true;
}

bool ReadAddOnExchangeDesign(const char* path, const AddOnExchangeOptions& options) {
  DesignRecord* design = ActiveDesign;
  if (!design || !path || !LoadExchangeFile(path)) return false;
  if (!ReadAddOnExchangeHeader()) {
    CloseExchangeFile();
    ShowDamaged(kExchangeDesignDamagedText);
    return false;
  }
  if (!IsAcceptedVersion(options, Stream.readVersion)) {
    CloseExchangeFile();
    ShowDamaged(kExchangeDesignDamagedText);
    return false;
  }
  // Everything is read into a design of its own, which takes the open design's place only when
  // the whole file was good.
  StagedDesign stage(design);
  size_t designBytes = 0, blocksEnd = 0;
  std::vector<AddOnHeldRecord> records;
  stage.staged.settings = CreateDesignSettings();
  bool good = stage.staged.settings && ReadExchangeSettingsRecord();
  if (good && Stream.readVersion >= 10000) good = ReadExchangeSavedViews() && ReadExchangePalettes();
  stage.palettesRead = good && Stream.readVersion >= 10000;
  if (good) {
    StoredDesignRestoreScope restoring;
    WholeFloorWorkScope floors;
    UniqueIdScope ids;
    RebuildObjectsWhileReading = options.rebuildObjects;
    SelectObjectsWhileReading = !options.keepSentSelection;
    records.clear();
    HeldRecordsNoted = &records;
    ReadExchangeLayers(options.senderId);
    HeldRecordsNoted = nullptr;
    RebuildObjectsWhileReading = SelectObjectsWhileReading = true;
    if (!Stream.overrun) designBytes = static_cast<size_t>(GetStreamPosition(ExchangeFileBeingRead));
    if (!Stream.overrun) ReadAddOnPrivateBlocks(options);
    if (!Stream.overrun) blocksEnd = static_cast<size_t>(GetStreamPosition(ExchangeFileBeingRead));
    good = !Stream.overrun;
  }
  if (good) good = HasRequiredFloors(options) && ChooseWorkingFloorOfHouse(&stage.staged);
  // The design as the file held it, for an add-on that writes it back: read once more from the
  // open file, since the stream's window holds only the part of it that was read last.
  if (good) good = ReadHeldExchangeDesign(designBytes, blocksEnd);
  if (good) AddOnExchangeHeldRecords = std::move(records);
  CloseExchangeFile();
  if (!good) {
    stage.Discard();
    ShowDamaged(kExchangeDesignDamagedText);
    return false;
  }
  stage.Commit();
  DesignSettings* s = design->settings;
  s->viewingMethod = 1;
  bool topographyMissing = false;
  if (options.readTopographyFile) topographyMissing = !ReadTopographyFile(s->topographyFile) && TopographyFileWasMissing();
  RaiseDesignReplaced(design, DesignReplacement::kOpened);
  if (topographyMissing) TellMissingTopographyFile(s->topographyFile);
  return true;
}

bool ReadExchangeDesign(const char* path, int32_t senderId) {
  AddOnExchangeOptions options;
  options.senderId = senderId;
  options.readTopographyFile = true;
  return ReadAddOnExchangeDesign(path, options);
}
