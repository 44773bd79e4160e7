#include "apps/animator/files/exchange_client.h"
#include "apps/animator/files/handed_design.h"

#include "apps/animator/model/path_records.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/terrain_grid.h"
#include "files/design_stream.h"
#include "files/topography_file.h"
#include "view3d/terrain_grid_rebuild.h"

#include <cstdlib>
#include <cstring>
#include <vector>

DadarazaSettings AnimatorSettings;
DadarazaBlockState LastBlockRead;
std::string ExchangePath;
std::string TopographyFileNotFound;

namespace {

const char* const kHouseFloors[3] = {"First Floor", "Second Floor", "Third Floor"};
constexpr int32_t kMetricReadout = 4;
constexpr float kMetricPathElevation = 59.055118f;  // 1500 mm

// A reader over the block's bytes: every read is bounded by what is left.
struct BlockCursor {
  const uint8_t* at;
  int32_t left;
  bool ok = true;

  bool Take(void* to, int32_t n) {
    if (!ok || n < 0 || n > left) return ok = false;
    if (to) std::memcpy(to, at, static_cast<size_t>(n));
    at += n;
    left -= n;
    return true;
  }
  template <typename T>
  T Raw() {
    T v{};
    Take(&v, sizeof v);
    return v;
  }
  template <typename T>
  T Big() {
    uint8_t b[sizeof(T)] = {};
    Take(b, sizeof b);
    uint8_t r[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) r[i] = b[sizeof(T) - 1 - i];
    T v;
    std::memcpy(&v, r, sizeof v);
    return v;
  }
};

// Fields 4 to 27 of the animator's settings: the temporary folder to the default path elevation.
void ReadSettingsFields(BlockCursor& c) {
  DadarazaSettings& a = AnimatorSettings;
  c.Take(a.tempFolder, sizeof a.tempFolder);
  a.tempFolder[sizeof a.tempFolder - 1] = 0;  // the folder ends inside its field
  a.mergeTouchingPaths = c.Raw<uint8_t>();
  a.previewShadows = c.Raw<uint8_t>();
  a.previewSpeed = c.Big<float>();
  a.framesPerSecond = c.Raw<int32_t>();
  a.exportPasses = c.Big<int32_t>();
  a.videoSizePreset = c.Big<int16_t>();
  a.customVideoWidth = c.Big<int16_t>();
  a.customVideoHeight = c.Big<int16_t>();
  a.fadeFromBlack = c.Raw<uint8_t>();
  a.fadeToBlack = c.Raw<uint8_t>();
  a.showKeyPoints = c.Raw<uint8_t>();
  a.showPointElevations = c.Raw<uint8_t>();
  a.showPathNames = c.Raw<uint8_t>();
  a.showSegmentTimes = c.Raw<uint8_t>();
  for (int16_t& channel : a.fadeColour) channel = c.Big<int16_t>();
  a.blankFrames = c.Raw<int32_t>();
  a.panelSunlightOn = c.Raw<uint8_t>();
  a.playAfterExport = c.Raw<uint8_t>();
  a.update3DOnDrag = c.Raw<uint8_t>();
  a.hideText = c.Raw<uint8_t>();
  DefaultPathElevation = c.Big<float>();
}

void ReadSettingsSection(BlockCursor& c, int32_t* version) {
  DesignSettings* s = ActiveSettings();
  int32_t first = c.Big<int32_t>();
  if (first == -1) {
    *version = c.Big<int32_t>();
    first = c.Big<int32_t>();
  }
  s->visiblePlans = static_cast<uint32_t>(first);
  ReadSettingsFields(c);
  // Sun direction, sun angle and shadow quality (the settings record is packed: by index).
  for (int i = 0; i < 3; ++i) s->reserved1366[i] = c.Big<float>();
  s->reserved1406 = c.Big<int32_t>();                   // sun brightness
  s->AmbientBrightness = c.Big<float>();
  s->AmbientIntensity = c.Big<float>();
}

float OlderSunDirection(float stored) {
  const float r = stored - 90.0f;
  return r < 0 ? 360.0f - (-r) : r;
}

enum class PathRead { kRead, kOldLayout, kDamaged };

// One path entry (its tag 300 read): the floor's name, the record and its key points.
PathRead ReadPathEntry(BlockCursor& c, int32_t* version) {
  char floorName[256];
  if (!c.Take(floorName, sizeof floorName)) return PathRead::kDamaged;
  floorName[sizeof floorName - 1] = 0;
  uint8_t record[kAnimationPathRecordSize];
  if (*version == kBlockVersionOldPaths) {
    uint8_t old[kOldAnimationPathRecordSize];
    if (!c.Take(old, sizeof old)) return PathRead::kDamaged;
    WidenOldPathRecord(old, record);
  } else if (!c.Take(record, sizeof record)) {
    return PathRead::kDamaged;
  }
  const int32_t count = StoredKeyPointCount(record);
  if (*version == kBlockVersionUnknown && count > 0 && c.left >= 4) {
    // The first key point tells the layout: its first word (a link, stored as 0) is not zero in a
    // block of the old layout, whose shorter path record put it out of step.
    uint32_t firstWord = 0;
    std::memcpy(&firstWord, c.at, sizeof firstWord);
    if (firstWord != 0) return PathRead::kOldLayout;
    *version = kBlockVersionUnmarked;
  }
  if (count < 0 || count > c.left / static_cast<int32_t>(kKeyPointRecordSize)) return PathRead::kDamaged;
  LayerRecord* floor = FindLayerByName(floorName);
  ObjectRecord* path = nullptr;
  if (floor) {
    // The decoding gives the record its path fields under any program's profile.
    path = CreateObject(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1.0f, 0, 0, nullptr, nullptr, nullptr,
                        nullptr, floor, nullptr);
    if (path && !DecodeAnimationPathRecord(record, path)) {
      FreeObject(path);
      path = nullptr;
    }
    if (path) path->kind = ObjectKind::AnimationPath;
  }
  const bool currentSun = *version == kBlockVersionCurrent || *version == 10000 || *version == 12000;
  for (int32_t i = 0; i < count; ++i) {
    uint8_t stored[kKeyPointRecordSize];
    c.Take(stored, sizeof stored);
    if (!path) continue;  // consumed, so that the next entry is read in place
    OutlinePoint* point = CreateOutlinePoint(1, 0, 0, nullptr, nullptr, nullptr, nullptr, path);
    if (!point || !DecodeKeyPointRecord(stored, point)) {
      if (point) FreeUnlinkedPoint(point);
      continue;
    }
    if (!currentSun) KeyPointFieldsOf(point)->sunDirection = OlderSunDirection(KeyPointFieldsOf(point)->sunDirection);
    if (AppendOutlinePoint(point, path) < 0) FreeUnlinkedPoint(point);
  }
  if (path) {
    RecomputeObjectExtents(path);
    AppendObjectToLayer(path, floor);
    ++LastBlockRead.pathsRead;
  } else {
    ++LastBlockRead.pathsDropped;
  }
  return c.ok ? PathRead::kRead : PathRead::kDamaged;
}

// Reads the block once with the given version; kOldLayout asks for a second reading.
PathRead ReadBlockOnce(const uint8_t* data, int32_t length, int32_t version) {
  LastBlockRead = {};
  LastBlockRead.version = version;
  BlockCursor c{data, length};
  while (c.left >= 2) {
    const int16_t tag = c.Raw<int16_t>();
    if (tag == 601) break;
    if (tag == 100) {
      LastBlockRead.settingsRead = true;
      ReadSettingsSection(c, &LastBlockRead.version);
      if (!c.ok) return PathRead::kDamaged;
    } else if (tag == 300) {
      const PathRead r = ReadPathEntry(c, &LastBlockRead.version);
      if (r != PathRead::kRead) return r;
    }
    // Any other tag is stepped over by its two bytes.
  }
  return PathRead::kRead;
}

// The paths read by a first reading that turned out to be of the old layout go again.
void FreeReadPaths() {
  for (ObjectRecord* path : AnimationPathsOfDesign()) FreeObject(path);
}

void WriteSettingsSection() {
  const DesignSettings* s = ActiveSettings();
  WriteInt16LE(100);
  WriteInt32BE(-1);
  WriteInt32BE(kBlockVersionCurrent);
  WriteInt32BE(static_cast<int32_t>(s->visiblePlans));
  WriteAnimatorSettingsFields();
  for (int i = 0; i < 3; ++i) WriteFloatBE(s->reserved1366[i]);
  WriteInt32BE(s->reserved1406);
  WriteFloatBE(s->AmbientBrightness);
  WriteFloatBE(s->AmbientIntensity);
}

// Every path in the order the block keeps them: the floors from "First Floor" on, each floor's
// top-level objects in order.
template <typename Visit>
void ForEachPath(Visit visit) {
  if (!ActiveDesign) return;
  for (LayerRecord* floor = FindLayerByName(kHouseFloors[0]); floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::AnimationPath) visit(floor, o);
}

}  // namespace

void WriteAnimatorSettingsFields() {
  const DadarazaSettings& a = AnimatorSettings;
  char folder[sizeof a.tempFolder] = {};
  std::memcpy(folder, a.tempFolder, sizeof folder - 1);
  WriteStreamBytes(folder, sizeof folder);
  WriteUInt8(a.mergeTouchingPaths);
  WriteUInt8(a.previewShadows);
  WriteFloatBE(a.previewSpeed);
  WriteStreamBytes(&a.framesPerSecond, 4);
  WriteInt32BE(a.exportPasses);
  WriteInt16BE(a.videoSizePreset);
  WriteInt16BE(a.customVideoWidth);
  WriteInt16BE(a.customVideoHeight);
  for (uint8_t b : {a.fadeFromBlack, a.fadeToBlack, a.showKeyPoints, a.showPointElevations, a.showPathNames,
                    a.showSegmentTimes})
    WriteUInt8(b);
  for (int16_t channel : a.fadeColour) WriteInt16BE(channel);
  WriteStreamBytes(&a.blankFrames, 4);
  for (uint8_t b : {a.panelSunlightOn, a.playAfterExport, a.update3DOnDrag, a.hideText}) WriteUInt8(b);
  WriteFloatBE(DefaultPathElevation);
}

bool ReadAnimatorSettingsFields(const uint8_t* data, int32_t length) {
  if (!data || length < kAnimatorSettingsFieldBytes) return false;
  BlockCursor c{data, length};
  ReadSettingsFields(c);
  return c.ok;
}

bool ReadDadarazaBlock(const uint8_t* data, int32_t length) {
  if (!ActiveDesign || !ActiveSettings() || !data || length < 0) return false;
  PathRead r = ReadBlockOnce(data, length, kBlockVersionUnknown);
  if (r == PathRead::kOldLayout) {
    FreeReadPaths();
    r = ReadBlockOnce(data, length, kBlockVersionOldPaths);
  }
  return r == PathRead::kRead;
}

int32_t ComputeDadarazaBlockLength() {
  if (!ActiveDesign) return 0;
  int32_t length = kSettingsSectionBytes;
  ForEachPath([&](LayerRecord*, ObjectRecord* path) {
    length += kPathEntryBytes + path->pointCount * static_cast<int32_t>(kKeyPointRecordSize);
  });
  return length;
}

void WriteDadarazaBlock() {
  if (!ActiveDesign || !ActiveSettings()) return;
  WriteInt16LE(600);
  WriteInt32LE(ComputeDadarazaBlockLength());
  WriteSettingsSection();
  ForEachPath([](LayerRecord* floor, ObjectRecord* path) {
    WriteInt16LE(300);
    char name[sizeof floor->name] = {};
    std::strncpy(name, floor->name, sizeof name - 1);
    WriteStreamBytes(name, sizeof name);
    uint8_t record[kAnimationPathRecordSize];
    EncodeAnimationPathRecord(path, record);
    WriteStreamBytes(record, sizeof record);
    for (const OutlinePoint* p = path->firstPoint; p; p = p->next) {
      uint8_t stored[kKeyPointRecordSize];
      EncodeKeyPointRecord(p, stored);
      WriteStreamBytes(stored, sizeof stored);
    }
  });
  WriteInt16LE(601);
}

namespace {

// What the message of a reply that could not be written says of the work: the close then offers
// Save Animation Paths while there are paths to save.
const char* KeptWorkAdvice() {
  if (!AnimationPathsOfDesign().empty())
    return "The animator stays open with your work.  Save Animation Paths, which opens next, keeps the paths in a "
           "file of your choosing.";
  return "The animator stays open with your work.";
}

}  // namespace

const AddOnExchangeOptions& DadarazaExchangeOptions() {
  static const AddOnExchangeOptions options = [] {
    AddOnExchangeOptions o;
    o.senderId = kDadarazaToolId;
    o.requiredFloors = kHouseFloors;
    o.requiredFloorCount = 3;
    o.readPrivateBlock = ReadDadarazaBlock;
    o.writePrivateBlock = WriteDadarazaBlock;
    // The objects of the design that the user moved or reshaped go back in place of Casarix's.
    o.writeChangedObjects = WriteChangedDesignObjects;
    // Started alone on a file, it writes the file's design back with the user's changes to it:
    // nobody takes a reply there.
    o.fullFormWhenAlone = true;
    o.heldDesignChanges = HandedDesignChanges;
    // A reply that cannot be written leaves the animator open (the close's Save As follows).
    o.keptWorkAdvice = KeptWorkAdvice;
    return o;
  }();
  return options;
}

bool ReadTopographyFileForDadaraza(const char* path) {
  if (!ActiveDesign || !path) return false;
  return ReadTopographyFile(path, true);
}

bool ReadTerrainGridForDadaraza() { return ReadTerrainGrid(); }

bool ReadExchangeDesignForDadaraza(const char* path) {
  if (!ActiveDesign || !path) return false;
  LastBlockRead = {};
  if (!ReadAddOnExchangeDesign(path, DadarazaExchangeOptions())) return false;
  DesignSettings* s = ActiveSettings();
  if (!s) return false;
  // The ground of a design that names a topography file is that file's grid, kept as it came
  // while the design is shown (the 3D view's own rebuilds leave a supplied grid alone); a design
  // without one, or whose file cannot be read, keeps the default cell over a flat grid sized by
  // its lot, which the 3D view makes again and raises by the topography regions and slopes.
  TerrainGridSupplied = 0;
  // A file the design names that is not there is noted for the program to tell, once the design
  // is shown: the ground is flat without it.
  TopographyFileNotFound.clear();
  if (s->topographyFile[0] && !ReadTopographyFileForDadaraza(s->topographyFile)) {
    if (TopographyFileWasMissing()) TopographyFileNotFound = s->topographyFile;
    s->topographyFile[0] = 0;
  }
  if (s->topographyFile[0]) {
    TerrainGridSupplied = 1;
  } else {
    s->terrainGridValue = 72.0f;
    AllocateTerrainGrid();
  }
  // A metric design's default eye height, unless the block brought the animator's own.
  if (s->readoutSystem == kMetricReadout && !LastBlockRead.settingsRead) DefaultPathElevation = kMetricPathElevation;
  if (!LastBlockRead.settingsRead) {
    s->visiblePlans = 194;
    s->planDisplayMasks[1] = 194;
    s->currentPlan = 2;
    AnimatorSettings.panelSunlightOn = s->sunlightOn;
    s->reserved1366[0] = 45.0f;
    s->reserved1366[1] = 45.0f;
    s->reserved1366[2] = -1.0f;
    s->reserved1406 = 75;
    s->seeThrough = 0;
    s->RenderStyle = 5;
    for (int16_t& channel : AnimatorSettings.fadeColour) channel = 0;
  }
  s->cameraFlag3D = 1;
  s->DisplayToggles3D = 0;
  s->ShadowQuality = 5;
  s->openingCallouts = 0;
  s->autoDimensioning = 0;
  s->viewingMethod = 1;
  s->modified = 0;
  NoteHandedDesign();
  return true;
}

bool WriteExchangeReply(const char* path) { return WriteAddOnExchangeReply(path, DadarazaExchangeOptions()); }
