#include "apps/shapewright/files/object_file.h"

#include "apps/shapewright/model/model_bounds.h"

#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "services/file_dialogs.h"
#include "services/program_services.h"
#include "files/design_stream.h"
#include "files/object_exchange_file.h"
#include "platform/base/files.h"
#include "core/program/model_events.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

int32_t ActiveFileVersion = kModelFileVersionCurrent;
bool MergeReadFlag = false;
bool CustomMaterialSeenFlag = false;

namespace {

constexpr int16_t kLayerTag = 100, kObjectTag = 200, kGroupOpenTag = 202, kGroupCloseTag = 203, kEndTag = 400;
constexpr double kMetricWriteScale = 0.32808333333333334;
constexpr double kMetricReadScale = 3.048006096012192;
constexpr int32_t kPointRecordBytes = 77;  // with built-in materials; custom names add to it
constexpr int kCommandViewPerspective = 5179;

// While set, every point is written detectable and unlocked: an object file keeps no detection
// or lock state (the format's rule; undo snapshots and the copy buffer keep the real bytes).
bool SavingObjectFile = false;

std::vector<std::string>& CustomNames() {
  static std::vector<std::string> names;
  return names;
}

int32_t WriteVersion() { return Stream.writeVersion ? Stream.writeVersion : ActiveFileVersion; }
int32_t ReadVersion() { return Stream.readVersion; }

int32_t SettingsBytesOf(int32_t version) {
  return version == kModelFileVersionCurrent ? kModelSettingsBytes : kShortModelSettingsBytes;
}

void ShowRefusal(const char* caption, const char* text) {
  RaiseMessage(LookupUiText(caption), LookupUiText(text), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

void WriteRGB(const ModelRGB16& c) {
  WriteInt16BE(static_cast<int16_t>(c.red));
  WriteInt16BE(static_cast<int16_t>(c.green));
  WriteInt16BE(static_cast<int16_t>(c.blue));
}
ModelRGB16 ReadRGB() {
  ModelRGB16 c;
  c.red = static_cast<uint16_t>(NextInt16BE());
  c.green = static_cast<uint16_t>(NextInt16BE());
  c.blue = static_cast<uint16_t>(NextInt16BE());
  return c;
}

// A material in the write version's form: a plain id at 10000 (custom ids as 0), a reference
// from 10001 on.
void WriteVersionedMaterial(int32_t id) {
  if (WriteVersion() == kModelFileVersionOldest)
    WriteInt32BE(id >= kFirstCustomModelMaterial ? 0 : id);
  else
    WriteModelMaterialRef(id);
}

// What a read is gathering: in place of the design (its layers and settings), or objects to add
// to the active layer.
struct ReadTarget {
  ModelLayer* firstLayer = nullptr;
  ModelLayer* lastLayer = nullptr;
  ModelLayer* mergeLayer = nullptr;  // the objects of a merging read, until they join the design
};
ReadTarget Target;

void FreeStagedLayers(ModelLayer* first) {
  ModelDocument scratch;
  scratch.firstLayer = first;
  while (scratch.firstLayer) FreeModelLayer(&scratch, scratch.firstLayer);
}

// ----- coordinates in metric files
// Metric files hold coordinates in another unit, scaled on reading and back on writing. The two
// scalings are not each other's exact inverse in floats, so a point written back as it was read
// could come out a step of the float off its file. Each point keeps, for each coordinate, how far
// the stored float lay from the writer's own result, and the writer puts the stored float back
// while the point still holds what it was read as.
uint32_t BitsOf(float v) { return std::bit_cast<uint32_t>(v); }

float ReadCoordinate(float stored, int8_t* steps) {
  *steps = 0;
  if (!ModellerMetricUnits) return stored;
  const float read = static_cast<float>(stored * kMetricReadScale);
  const uint32_t a = BitsOf(stored), b = BitsOf(static_cast<float>(read * kMetricWriteScale));
  const int64_t apart = int64_t(a & 0x7fffffffu) - int64_t(b & 0x7fffffffu);
  if ((a ^ b) >> 31 == 0 && std::isfinite(stored) && apart >= -127 && apart <= 127) *steps = static_cast<int8_t>(apart);
  return read;
}

float WrittenCoordinate(float value, int8_t steps) {
  if (!ModellerMetricUnits) return value;
  const float plain = static_cast<float>(value * kMetricWriteScale);
  if (steps == 0 || !std::isfinite(plain)) return plain;
  const uint32_t bits = BitsOf(plain);
  const float stored = std::bit_cast<float>((bits & 0x80000000u) | ((bits & 0x7fffffffu) + uint32_t(int32_t(steps))));
  return BitsOf(static_cast<float>(stored * kMetricReadScale)) == BitsOf(value) ? stored : plain;
}

// ----- what a file stores that the reader makes again
// The texture mapping and the row values are worked out again from the outline read, as the
// file's own values might not be the outline's (a file of another program, one that holds none).
// Where the values come out as the file has them, up to the float's rounding (a row measured
// again where the modeller gave it the first row's values), the file's own floats stand, so that
// a file opened and saved again is the same bytes.
bool Agrees(float stored, float made) {
  return std::fabs(stored - made) <= 1e-5f * std::max({1.0f, std::fabs(stored), std::fabs(made)});
}

struct StoredMapping {
  ModelObject* object;
  ModelMappingRect rect, copy;
  int16_t plane;
  std::vector<float> uv;  // each point's texU and texV
};

void KeepStoredMappings(ModelDocument* document, std::vector<StoredMapping>* out) {
  std::function<void(ModelObject*)> visit = [&](ModelObject* o) {
    for (; o; o = o->next) {
      if (o->kind != ModelObjectKind::Group) {
        StoredMapping m{o, o->mappingRect, o->mappingRectCopy, o->mappingPlane, {}};
        for (const ModelPoint* p = o->firstPoint; p; p = p->next) m.uv.push_back(p->texU), m.uv.push_back(p->texV);
        out->push_back(std::move(m));
      }
      visit(o->firstMember);
    }
  };
  for (ModelLayer* l = document->firstLayer; l; l = l->next) visit(l->firstObject);
}

void PutBackAgreeingMappings(const std::vector<StoredMapping>& stored) {
  for (const StoredMapping& m : stored) {
    ModelObject* o = m.object;
    bool same = o->mappingPlane == m.plane;
    for (int i = 0; i < 4 && same; ++i)
      same = Agrees(m.rect.v[i], o->mappingRect.v[i]) && Agrees(m.copy.v[i], o->mappingRectCopy.v[i]);
    size_t at = 0;
    for (const ModelPoint* p = o->firstPoint; p && same; p = p->next, at += 2)
      same = at + 1 < m.uv.size() && Agrees(m.uv[at], p->texU) && Agrees(m.uv[at + 1], p->texV);
    if (!same) continue;
    o->mappingRect = m.rect;
    o->mappingRectCopy = m.copy;
    at = 0;
    for (ModelPoint* p = o->firstPoint; p; p = p->next, at += 2) p->texU = m.uv[at], p->texV = m.uv[at + 1];
  }
}

// The row values of one object, measured again, or the file's where they agree.
void AssignRowValuesKeepingStored(ModelObject* o) {
  std::vector<float> stored;
  for (const ModelPoint* p = o->firstPoint; p; p = p->next) stored.push_back(p->rowDistance), stored.push_back(p->rowLength);
  AssignModelRowValues(o);
  size_t at = 0;
  for (const ModelPoint* p = o->firstPoint; p; p = p->next, at += 2)
    if (!Agrees(stored[at], p->rowDistance) || !Agrees(stored[at + 1], p->rowLength)) return;
  at = 0;
  for (ModelPoint* p = o->firstPoint; p; p = p->next, at += 2) p->rowDistance = stored[at], p->rowLength = stored[at + 1];
}

}  // namespace

// ===================================================================== custom materials
int32_t RegisterModelTextureName(const char* name) {
  if (!name || !*name) return 0;
  std::vector<std::string>& names = CustomNames();
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    if (n.size() == std::strlen(name) &&
        std::equal(n.begin(), n.end(), name, [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      return kFirstCustomModelMaterial + static_cast<int32_t>(i);
  }
  names.emplace_back(name);
  return kFirstCustomModelMaterial + static_cast<int32_t>(names.size() - 1);
}

const char* FindModelCustomTextureName(int32_t id) {
  const std::vector<std::string>& names = CustomNames();
  const int64_t at = static_cast<int64_t>(id) - kFirstCustomModelMaterial;
  return at >= 0 && at < static_cast<int64_t>(names.size()) ? names[static_cast<size_t>(at)].c_str() : nullptr;
}

void ClearModelCustomTextureNames() { CustomNames().clear(); }

int32_t CountModelCustomTextureNames() { return static_cast<int32_t>(CustomNames().size()); }

void WriteModelMaterialRef(int32_t id) {
  if (id < kFirstCustomModelMaterial) {
    WriteInt32BE(id);
    return;
  }
  WriteInt32BE(-1);
  const char* name = FindModelCustomTextureName(id);
  const int32_t n = name ? static_cast<int32_t>(std::strlen(name)) : 0;
  WriteInt32BE(n);
  if (n > 0) WriteStreamBytes(name, n);
}

int32_t ReadModelMaterialRef() {
  const int32_t v = NextInt32BE();
  if (v != -1) return v;
  CustomMaterialSeenFlag = true;
  const int32_t n = NextInt32BE();
  if (Stream.overrun) return 0;
  if (n <= 0) return 0;
  if (n > StreamBytesLeft()) {
    MarkStreamDamaged();
    return 0;
  }
  std::string name(static_cast<size_t>(n), '\0');
  ReadStreamBytes(name.data(), n);
  name.resize(std::strlen(name.c_str()));
  return RegisterModelTextureName(name.c_str());
}

// ===================================================================== stream
void WriteModelStreamBytes(const void* bytes, int32_t count) { WriteStreamBytes(bytes, count); }
bool ReadModelStreamBytes(void* destination, int32_t count) { return ReadStreamBytes(destination, count); }
int32_t GetModelStreamPosition() { return Stream.memoryMode ? Stream.memoryLength : Stream.bufferPos; }

// ===================================================================== writing
void WriteModelFileHeader() {
  WriteInt32BE(WriteVersion());
  WriteInt16BE(2);
}

void WriteModelSettingsBlock() {
  if (!ActiveModel || !ActiveModel->settings) return;
  const int32_t n = SettingsBytesOf(WriteVersion());
  WriteInt32BE(n);
  WriteStreamBytes(ActiveModel->settings->bytes, n);
}

void WriteLayerRecord(const ModelLayer* layer) {
  if (!layer) return;
  WriteInt16BE(kLayerTag);
  // The name field whole: the name, its terminator and zeros after it, so that the same design
  // always gives the same bytes.
  char name[kModelLayerNameBytes] = {};
  std::memcpy(name, layer->name, sizeof name - 1);
  WriteStreamBytes(name, sizeof name);
  WriteUInt8(layer->visible);
  WriteUInt8(layer->selectable);
  WriteFloatBE(layer->height);
}

void WriteModelObjectHeader(const ModelObject* o) {
  const int32_t version = WriteVersion();
  const bool translucent = o->opacity != 255 && version != kModelFileVersionOldest;
  WriteInt16BE(translucent ? ModelObjectKind::Translucent : o->kind);
  WriteUInt8(o->closed);
  WriteUInt8(o->spareFlag);
  WriteRGB(o->colour);
  WriteInt16BE(o->mappingMode);
  WriteInt16BE(o->spareWord1);
  WriteInt16BE(o->spareWord2);
  WriteRGB(o->fillColour);
  WriteFloatBE(o->lineWidth);
  WriteInt16BE(o->penStyle);
  WriteInt16BE(o->opacity);
  WriteInt16BE(o->rows);
  WriteInt32BE(o->pointCount);
  WriteUInt8(o->capped);
  WriteInt16BE(o->facing);
  WriteVersionedMaterial(o->materialId);
  WriteStreamBytes(o->mappingRect.v, sizeof o->mappingRect.v);
  WriteStreamBytes(o->mappingRectCopy.v, sizeof o->mappingRectCopy.v);
  WriteInt16BE(o->mappingPlane);
  if (version == kModelFileVersionCurrent) {
    WriteUInt8(o->smooth);
    WriteFloatBE(o->reflectivity);
  }
}

void WriteModelObjectPoints(const ModelObject* o) {
  int32_t count = 0;
  for (const ModelPoint* p = o->firstPoint; p; p = p->next) ++count;
  WriteInt32BE(count);
  // A point with built-in materials is one run of 77 bytes: put together here, big-endian, and
  // written with the runs before it a chunk at a time (a large model has hundreds of thousands
  // of points).
  constexpr int32_t kChunkPoints = 64;
  uint8_t chunk[kPointRecordBytes * kChunkPoints];
  uint8_t* at = chunk;
  const auto flush = [&] {
    WriteStreamBytes(chunk, static_cast<int32_t>(at - chunk));
    at = chunk;
  };
  const auto put16 = [&at](int16_t v) {
    const uint16_t bytes = __builtin_bswap16(static_cast<uint16_t>(v));
    std::memcpy(at, &bytes, 2);
    at += 2;
  };
  const auto put32 = [&at](uint32_t v) {
    const uint32_t bytes = __builtin_bswap32(v);
    std::memcpy(at, &bytes, 4);
    at += 4;
  };
  const auto putF = [&put32](float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put32(bits);
  };
  for (const ModelPoint* p = o->firstPoint; p; p = p->next) {
    if (p->materialA < kFirstCustomModelMaterial && p->materialB < kFirstCustomModelMaterial) {
      if (at == chunk + sizeof chunk) flush();
      put16(p->kind);
      *at++ = p->selected;
      *at++ = SavingObjectFile ? 1 : p->detectable;
      *at++ = SavingObjectFile ? 0 : p->locked;
      int k = 0;
      for (const float* triple : {p->inHandle, p->position, p->outHandle, p->fourthTriple})
        for (int i = 0; i < 3; ++i, ++k) putF(WrittenCoordinate(triple[i], p->fileCoordinateSteps[k]));
      put32(static_cast<uint32_t>(p->materialA));
      put32(static_cast<uint32_t>(p->materialB));
      for (float v : {p->texU, p->texV, p->rowDistance, p->rowLength}) putF(v);
      continue;
    }
    flush();
    WriteInt16BE(p->kind);
    WriteUInt8(p->selected);
    WriteUInt8(SavingObjectFile ? 1 : p->detectable);
    WriteUInt8(SavingObjectFile ? 0 : p->locked);
    int k = 0;
    for (const float* triple : {p->inHandle, p->position, p->outHandle, p->fourthTriple})
      for (int i = 0; i < 3; ++i, ++k) WriteFloatBE(WrittenCoordinate(triple[i], p->fileCoordinateSteps[k]));
    WriteVersionedMaterial(p->materialA);
    WriteVersionedMaterial(p->materialB);
    for (float v : {p->texU, p->texV, p->rowDistance, p->rowLength}) WriteFloatBE(v);
  }
  flush();
}

void WriteModelObjectRecord(ModelObject* o) {
  if (!o) return;
  if (Stream.memoryMode && !IsModelObjectSelected(o)) return;
  if (o->kind == ModelObjectKind::Group && !o->firstMember) return;
  WriteInt16BE(kObjectTag);
  WriteModelObjectHeader(o);
  WriteModelObjectPoints(o);
  if (!o->firstMember) return;
  // Only a top-level group is bracketed: a nested group's members follow it flat and come back
  // as members of the top-level group (the format keeps one level of groups).
  const bool topLevel = !o->parentGroup;
  if (topLevel) WriteInt16BE(kGroupOpenTag);
  for (ModelObject* m = o->firstMember; m; m = m->next) WriteModelObjectRecord(m);
  if (topLevel) WriteInt16BE(kGroupCloseTag);
}

void WriteModelRecords() {
  if (ActiveModel)
    for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) {
      if (!Stream.memoryMode) WriteLayerRecord(l);
      for (ModelObject* o = l->firstObject; o; o = o->next) WriteModelObjectRecord(o);
    }
  WriteInt16BE(kEndTag);
}

namespace {

// A saved file gives every point its plain detectable and unlocked bytes; a snapshot keeps them.
bool WriteModelFile(const char* path, bool saving, bool flushed) {
  if (!ActiveModel || !path || !*path) return false;
  const DesignStream saved = Stream;
  Stream = DesignStream{};
  Stream.writeVersion = ActiveFileVersion;
  BeginBufferedWrite();
  WriteModelFileHeader();
  WriteModelSettingsBlock();
  SavingObjectFile = saving;
  WriteModelRecords();
  SavingObjectFile = false;
  // Written beside the file, straight from the buffer, and moved into its place: a failed write
  // keeps the old file.
  const bool complete = !Stream.writeFailed && Stream.buffer &&
                        casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(path), BufferedWriteBytes(), flushed);
  ReleaseFileBuffer();
  Stream = saved;
  return complete;
}

}  // namespace

bool WriteModelObjectFile(const char* path) { return WriteModelFile(path, true, true); }

bool WriteModelSnapshotFile(const char* path) {
  const int32_t version = ActiveFileVersion;
  ActiveFileVersion = kModelFileVersionCurrent;
  // Only this run reads its snapshots back (the modeller keeps no rescue), so they need not wait
  // for the disk.
  const bool written = WriteModelFile(path, false, false);
  ActiveFileVersion = version;
  return written;
}

// ===================================================================== reading
bool HasOutOfRangePoint(const ModelObject* o) {
  if (!o) return false;
  for (const ModelPoint* p = o->firstPoint; p; p = p->next)
    for (float v : p->position)
      if (!std::isfinite(v) || v > 32000.0f || v < -32000.0f) return true;
  return false;
}

namespace {

// The settings a read brought, until the read is known good (null: none, or a merging read).
ModelSettings* ReadSettings = nullptr;
// Set while a file of the main program is read (it writes no settings block, and a body after its
// walls, lines, texts and text boxes); the modeller's own files and its copy buffer carry none.
bool BodiesFollow = false;

bool ReadSettingsBlockOf(int32_t bytes) {
  ModelSettings* fresh = CreateDesignSettingsForModeller();
  const int32_t length = NextInt32BE();
  if (Stream.overrun) {
    FreeModelSettings(fresh);
    return false;
  }
  BodiesFollow = ObjectFileCarriesBodies(length);
  if (length > 0) {
    if (bytes > StreamBytesLeft()) {
      FreeModelSettings(fresh);
      MarkStreamDamaged();
      return false;
    }
    if (fresh)
      ReadStreamBytes(fresh->bytes, bytes);
    else
      SkipStreamBytes(bytes);
  }
  if (MergeReadFlag || !fresh) {
    FreeModelSettings(fresh);
    return true;
  }
  CheckReadModelSettings(fresh);
  ComputeModelDrawingScale(fresh);
  FreeModelSettings(ReadSettings);
  ReadSettings = fresh;
  return true;
}

}  // namespace

bool ReadModelSettingsBlock() { return ReadSettingsBlockOf(kModelSettingsBytes); }
bool ReadShortModelSettingsBlock() { return ReadSettingsBlockOf(kShortModelSettingsBytes); }

ModelLayer* ReadModelLayerRecord() {
  ModelLayer* layer = CreateLayerForModeller(UntitledModelLayerName(), 1, 1, nullptr);
  char name[kModelLayerNameBytes] = {};
  ReadStreamBytes(name, sizeof name);
  name[sizeof name - 1] = 0;  // a name that runs to the field's end is cut there
  const uint8_t visible = NextUInt8();
  const uint8_t selectable = NextUInt8();
  const float height = NextFloatBE();
  (void)visible;
  if (!layer || Stream.overrun) {
    delete layer;
    return nullptr;
  }
  std::memcpy(layer->name, name, sizeof name);
  layer->selectable = selectable;
  layer->height = height;
  layer->visible = 1;  // every layer read is shown
  if (MergeReadFlag) {
    delete layer;
    return nullptr;
  }
  layer->prev = Target.lastLayer;
  if (Target.lastLayer)
    Target.lastLayer->next = layer;
  else
    Target.firstLayer = layer;
  Target.lastLayer = layer;
  return layer;
}

void ReadModelObjectHeader(ModelObject* o) {
  o->kind = NextInt16BE();
  o->closed = NextUInt8();
  o->spareFlag = NextUInt8();
  o->colour = ReadRGB();
  o->mappingMode = NextInt16BE();
  o->spareWord1 = NextInt16BE();
  o->spareWord2 = NextInt16BE();
  o->fillColour = ReadRGB();
  o->lineWidth = NextFloatBE();
  o->penStyle = NextInt16BE();
  o->opacity = NextInt16BE();
  o->rows = NextInt16BE();
  o->pointCount = NextInt32BE();
  o->capped = NextUInt8();
  o->facing = NextInt16BE();
  o->materialId = ReadModelMaterialRef();
  ReadStreamBytes(o->mappingRect.v, sizeof o->mappingRect.v);
  ReadStreamBytes(o->mappingRectCopy.v, sizeof o->mappingRectCopy.v);
  o->mappingPlane = NextInt16BE();
  if (ReadVersion() == kModelFileVersionCurrent) {
    o->smooth = NextUInt8();
    o->reflectivity = NextFloatBE();
  }
  if (o->kind == ModelObjectKind::Translucent)
    o->kind = o->closed ? ModelObjectKind::ClosedPath : ModelObjectKind::OpenPath;
  else
    o->opacity = 255;
}

namespace {

// A point record of 77 bytes with built-in materials, read at once from the loaded file; false
// (nothing read) when the bytes are not all there or a material is a custom one.
bool ReadPlainPointRecord(ModelPoint* p) {
  if (!Stream.buffered || Stream.memoryMode) return false;
  const uint8_t* at = PeekStreamBytes(kPointRecordBytes);
  if (!at) return false;
  auto get32 = [](const uint8_t* b) {
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
  };
  auto getF = [&get32](const uint8_t* b) {
    const uint32_t bits = get32(b);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  };
  constexpr int kMaterials = 5 + 48;
  if (static_cast<int32_t>(get32(at + kMaterials)) == -1 || static_cast<int32_t>(get32(at + kMaterials + 4)) == -1)
    return false;
  p->kind = static_cast<int16_t>((at[0] << 8) | at[1]);
  p->selected = at[2];
  p->detectable = at[3];
  p->locked = at[4];
  const uint8_t* f = at + 5;
  int n = 0;
  for (float* triple : {p->inHandle, p->position, p->outHandle, p->fourthTriple})
    for (int k = 0; k < 3; ++k, f += 4, ++n) triple[k] = ReadCoordinate(getF(f), &p->fileCoordinateSteps[n]);
  p->materialA = static_cast<int32_t>(get32(f));
  p->materialB = static_cast<int32_t>(get32(f + 4));
  f += 8;
  p->texU = getF(f);
  p->texV = getF(f + 4);
  p->rowDistance = getF(f + 8);
  p->rowLength = getF(f + 12);
  Stream.bufferPos += kPointRecordBytes;
  return true;
}

}  // namespace

bool ReadModelObjectPoints(ModelObject* o) {
  const int32_t count = NextInt32BE();
  if (Stream.overrun || count < 0 || count > StreamBytesLeft() / kPointRecordBytes) {
    MarkStreamDamaged();
    return false;
  }
  for (int32_t i = 0; i < count && !Stream.overrun; ++i) {
    ModelPoint* p = NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, nullptr, nullptr, nullptr, o);
    if (!p) {
      MarkStreamDamaged();
      return false;
    }
    if (!ReadPlainPointRecord(p)) {
      p->kind = NextInt16BE();
      p->selected = NextUInt8();
      p->detectable = NextUInt8();
      p->locked = NextUInt8();
      int n = 0;
      for (float* triple : {p->inHandle, p->position, p->outHandle, p->fourthTriple})
        for (int k = 0; k < 3; ++k, ++n) triple[k] = ReadCoordinate(NextFloatBE(), &p->fileCoordinateSteps[n]);
      p->materialA = ReadModelMaterialRef();
      p->materialB = ReadModelMaterialRef();
      p->texU = NextFloatBE();
      p->texV = NextFloatBE();
      p->rowDistance = NextFloatBE();
      p->rowLength = NextFloatBE();
    }
    AppendModelPoint(p, o);
  }
  return !Stream.overrun;
}

namespace {

// An object another program's writer carries inside a body (a wall's opening, a line's label):
// read in this reader's form, without a body of its own, and dropped.
bool SkipCarriedObject() {
  ModelLayer scratch;
  BodiesFollow = false;
  if (ModelObject* o = ReadModelObjectRecord(&scratch, false)) FreeModelObject(o);
  BodiesFollow = true;
  return !Stream.overrun;
}

}  // namespace

ModelObject* ReadModelObjectRecord(ModelLayer* layer, bool linkToLayer) {
  if (!layer) return nullptr;
  const ModelRGB16 white{65535, 65535, 65535}, black{0, 0, 0};
  ModelObject* o = NewModelObject(ModelObjectKind::Placeholder, 1, 1, &white, &black, 1.0f, 6, 0, nullptr, nullptr,
                                  nullptr, nullptr, layer, nullptr);
  if (!o) {
    MarkStreamDamaged();
    return nullptr;
  }
  ReadModelObjectHeader(o);
  const int16_t rows = o->rows;
  const int32_t stored = o->pointCount;
  o->rows = 0;
  o->pointCount = 0;
  // The main program writes a body after a wall, a line, a text and a text box, which nothing here
  // keeps: passed over, the records after it stay in step.
  const bool points = !Stream.overrun && ReadModelObjectPoints(o) &&
                      (!BodiesFollow || SkipObjectFileBody(o->kind, SkipCarriedObject));
  o->rows = rows;
  o->pointCount = stored;
  if (!points) {
    FreeModelObject(o);
    return nullptr;
  }
  // The stored count stands for the points read; a file whose count disagrees with its list
  // would break every row walk.
  int32_t listed = 0;
  for (ModelPoint* p = o->firstPoint; p; p = p->next) ++listed;
  o->pointCount = listed;
  if (o->rows < 1 && listed > 0) o->rows = 1;
  if (linkToLayer) AppendObjectToModelLayer(o, layer);
  RecomputeModelObjectExtents(o);
  if (MergeReadFlag) SetObjectSelection(o, 1);
  if (o->kind != ModelObjectKind::Group) AssignRowValuesKeepingStored(o);
  if (HasOutOfRangePoint(o) || (stored == 0 && o->kind != ModelObjectKind::Group)) {
    ReleaseModelObject(o);
    return nullptr;
  }
  return o;
}

bool ReadModelRecords() {
  if (!ActiveModel) return false;
  ModelObject* lastObject = nullptr;
  ModelObject* group = nullptr;
  bool inGroup = false;
  int16_t tag = NextInt16BE();
  while (!Stream.overrun && tag != kEndTag) {
    if (StreamBytesLeft() <= 0) break;  // the file ends without its end tag: what was read stays
    switch (tag) {
      case kLayerTag:
        // The copy buffer holds objects alone: a layer tag there is passed over like any other.
        if (!Stream.memoryMode) ReadModelLayerRecord();
        break;
      case kObjectTag: {
        ModelLayer* layer = Stream.memoryMode ? ActiveModel->activeLayer
                            : MergeReadFlag   ? Target.mergeLayer
                                              : Target.lastLayer;
        if (!layer) {
          // An object before any layer has nowhere to go: the file is not one of ours.
          MarkStreamDamaged();
          return false;
        }
        ModelObject* o = ReadModelObjectRecord(layer, !(inGroup && group));
        lastObject = o;
        if (o && inGroup && group) AppendModelMember(o, group);
        break;
      }
      case kGroupOpenTag:
        group = lastObject;
        inGroup = true;
        break;
      case kGroupCloseTag:
        if (group) RecomputeModelObjectExtents(group);
        group = nullptr;
        inGroup = false;
        break;
      default: break;  // passed over one int16 at a time
    }
    if (Stream.overrun) return false;
    tag = NextInt16BE();
  }
  return !Stream.overrun || tag == kEndTag;
}

namespace {

// `checkOnly`: the file is read whole and judged as an open would (with the reader's message for a
// file it refuses), and nothing of it is kept.
bool ReadModelFile(const char* path, bool snapshot, bool checkOnly = false) {
  if (!ActiveModel || !path || !*path) return false;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  const DesignStream saved = Stream;
  Stream = DesignStream{};
  const bool loaded = LoadWholeFileBuffer(file);
  // The stream fetches from the file as the records ask: it is closed with the window.
  struct Restore {
    const DesignStream& saved;
    HFILE file;
    ~Restore() {
      ReleaseFileBuffer();
      _lclose(file);
      Stream = saved;
      BodiesFollow = false;
    }
  } restore{saved, file};
  if (!loaded) return false;
  const int32_t version = NextInt32BE();
  Stream.headerWord = NextInt16BE();
  Stream.readVersion = version;
  if (Stream.overrun || version < kModelFileVersionOldest || version >= 31000) {
    ShowRefusal(kModelFormatCaption, kModelFormatText);
    return false;
  }
  if (version > kModelFileVersionCurrent) {
    ShowRefusal(kModelVersionCaption, kModelVersionText);
    return false;
  }
  // Everything is read aside and takes the design's place only once the whole file was good.
  Target = {};
  FreeModelSettings(ReadSettings);
  ReadSettings = nullptr;
  ModelLayer mergeLayer;
  if (MergeReadFlag) Target.mergeLayer = &mergeLayer;
  bool good = version == kModelFileVersionCurrent ? ReadModelSettingsBlock() : ReadShortModelSettingsBlock();
  if (good) good = ReadModelRecords();
  ModelSettings* readSettings = ReadSettings;
  ReadSettings = nullptr;
  const bool layers = MergeReadFlag || Target.firstLayer;
  if (!good || !layers || checkOnly) {
    FreeModelSettings(readSettings);
    FreeStagedLayers(Target.firstLayer);
    while (mergeLayer.firstObject) FreeModelObject(mergeLayer.firstObject);
    Target = {};
    if (!good) ShowRefusal(kModelFormatCaption, kModelFormatText);
    return good && layers;
  }
  if (MergeReadFlag) {
    FreeModelSettings(readSettings);
    ModelLayer* active = ActiveModel->activeLayer;
    while (ModelObject* o = mergeLayer.firstObject) {
      UnlinkModelObject(o);
      if (active) {
        AppendObjectToModelLayer(o, active);
        for (ModelObject* m = o->firstMember; m; m = m->next) m->layer = active;
      } else {
        FreeModelObject(o);
      }
    }
  } else {
    while (ActiveModel->firstLayer) FreeModelLayer(ActiveModel, ActiveModel->firstLayer);
    ActiveModel->activeLayer = nullptr;
    ActiveModel->link = nullptr;
    if (readSettings) {
      // A snapshot brings the model back, not the view: the zoom stays, and so do the view mode,
      // the rendering style and the see-through display (an undo does not turn the wire frame
      // back into the shaded view the step before it was recorded in).
      if (snapshot && ActiveModel->settings) {
        const ModelSettings* now = ActiveModel->settings;
        readSettings->Set(ModelField::kZoom, now->F(ModelField::kZoom));
        readSettings->Set(ModelField::kViewMode, now->I16(ModelField::kViewMode));
        readSettings->Set(ModelField::kRenderStyle, now->I16(ModelField::kRenderStyle));
        readSettings->Set(ModelField::kSeeThroughDisplay, now->U8(ModelField::kSeeThroughDisplay));
      }
      FreeModelSettings(ActiveModel->settings);
      ActiveModel->settings = readSettings;
    }
    for (ModelLayer* l = Target.firstLayer; l;) {
      ModelLayer* next = l->next;
      l->prev = l->next = nullptr;
      AppendModelLayer(ActiveModel, l);
      l = next;
    }
  }
  Target = {};
  // The design is another: the 3D view's faces are made again.
  SceneRebuildFlag = 1;
  // Groups that came without members go.
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (ModelObject* o = l->firstObject; o;) {
      ModelObject* next = o->next;
      if (o->kind == ModelObjectKind::Group && !o->firstMember) FreeModelObject(o);
      else if (o->kind == ModelObjectKind::Group) RecomputeModelObjectExtents(o);  // with all its members
      o = next;
    }
  if (!ActiveModel->activeLayer) return false;
  // The design box once, then every object's texture mapping from it and its own outline (the
  // file's own where it comes out the same).
  std::vector<StoredMapping> stored;
  KeepStoredMappings(ActiveModel, &stored);
  RecomputeAllObjects();
  PutBackAgreeingMappings(stored);
  if (!snapshot && !MergeReadFlag && TheProgram().frame)
    SendMessage(TheProgram().frame, WM_COMMAND, kCommandViewPerspective, 0);
  return true;
}

}  // namespace

bool ReadModelObjectFile(const char* path) { return ReadModelFile(path, false); }

bool CheckModelObjectFile(const char* path) { return ReadModelFile(path, false, true); }

bool ReadModelSnapshotFile(const char* path) {
  MergeReadFlag = false;
  return ReadModelFile(path, true);
}

void SetupObjectFileDialogForModeller(HWND owner) {
  PrepareFileDialog(owner, "Tarvo Shapewright (*.QOB)", "QOB", false);
}
