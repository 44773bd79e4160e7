#include "files/topography_file.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/program/content_files.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/program/profile/stream.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/records/settings_block.h"
#include "core/kinds/terrain_grid.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"

namespace {

// The version whose records an 8000 file holds, and its settings block (skipped unread).
constexpr int32_t kRecordsVersionOf8000 = 10800;
constexpr int32_t kSettingsBlock10800Bytes = 3478;

// The last damaged file reported: a design window reads its file each time it becomes active,
// and one report is enough.
std::string g_reportedPath;
// Whether the last read found no file at the path it was given (nor in the "Content" folder).
bool g_lastFileMissing = false;

void ReportDamaged(const std::string& path) {
  if (path == g_reportedPath) return;
  g_reportedPath = path;
  RaiseMessage(LookupUiText("File Error - Unrecognized Format"), LookupUiText(kTopographyFormatText),
               MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// Fields 2 to 12 of the file, read before anything is changed. The heights run as the file has
// them: for each x index, the heights of every z index.
struct TerrainFields {
  float cellSize = 0, lotWidth = 0, lotDepth = 0;
  int16_t lotUnit = 0;
  float top = 0, bottom = 0, left = 0, right = 0;  // as the file names them (see Apply)
  int32_t cellsAlongX = 0, cellsAlongZ = 0;
  std::vector<float> heights;
};

bool ReadFields(TerrainFields& f) {
  ReadFloatBE(&f.cellSize);
  ReadFloatBE(&f.lotWidth);
  ReadFloatBE(&f.lotDepth);
  ReadInt16BE(&f.lotUnit);
  ReadFloatBE(&f.top);
  ReadFloatBE(&f.bottom);
  ReadFloatBE(&f.left);
  ReadFloatBE(&f.right);
  ReadInt32BE(&f.cellsAlongX);
  ReadInt32BE(&f.cellsAlongZ);
  if (Stream.overrun) return false;
  if (f.cellsAlongX < 1 || f.cellsAlongZ < 1) return true;  // no heights in the file
  // The counts come from the file: they must fit in what is left of it.
  const int64_t points = (int64_t(f.cellsAlongX) + 1) * (int64_t(f.cellsAlongZ) + 1);
  if (points > kMaxTerrainGridPoints || points > StreamBytesLeft() / 4) {
    MarkStreamDamaged();
    return false;
  }
  f.heights.resize(size_t(points));
  for (float& h : f.heights) ReadFloatBE(&h);
  // A height that is no number, or beyond any coordinate, would reach every point of the ground
  // that asks for it: the file is damaged.
  for (float h : f.heights)
    if (!IsUsableCoordinate(h)) {
      MarkStreamDamaged();
      return false;
    }
  return !Stream.overrun;
}

// The settings take the lot (the file's top, bottom, left and right go to bytes 64, 72, 60 and
// 68 of the settings block); the grid takes the heights. The file counts its cells along x first
// and lists the heights x index by x index; the grid's rows run along z and its columns along x,
// so the height at x index i and z index j goes to row j, column i. A file without heights leaves
// a flat grid sized by the lot.
void ApplyFields(TerrainFields& f) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  s->terrainGridValue = f.cellSize;
  s->lotSize[0] = f.lotWidth;
  s->lotSize[1] = f.lotDepth;
  s->lotSizeUnit = f.lotUnit;
  s->planLeft = f.top;
  s->planRight = f.bottom;
  s->planTop = f.left;
  s->planBottom = f.right;
  if (f.heights.empty() || !ResizeTerrainGrid(f.cellsAlongZ, f.cellsAlongX)) {
    AllocateTerrainGrid();
    return;
  }
  const int64_t alongZ = int64_t(f.cellsAlongZ) + 1;
  for (int32_t i = 0; i <= f.cellsAlongX; ++i)
    for (int32_t j = 0; j <= f.cellsAlongZ; ++j)
      TerrainGrid.heights[int64_t(j) * (f.cellsAlongX + 1) + i] = f.heights[size_t(i * alongZ + j)];
  HasTerrainGrid();
}

void FreeTopographyLayer(DesignRecord* design) {
  if (design->topographyLayer) FreeLayer(design->topographyLayer);
  design->topographyLayer = nullptr;
}

// Only topography objects stay on the layer, none of them selected.
void KeepTopographyObjects(LayerRecord* layer, const TopographyReadSteps& steps) {
  for (ObjectRecord* o = layer->firstObject; o;) {
    ObjectRecord* next = o->next;
    if (o->kind != ObjectKind::Topography) FreeObject(o);
    o = next;
  }
  if (steps.deselect)
    steps.deselect(layer);
  else
    SetListSelection(layer, 2, false);
}

// Reads the loaded file after its magic into the design; false when it is damaged, with nothing
// of it kept.
bool ReadBody(DesignRecord* design, int32_t magic, bool gridOnly, const TopographyReadSteps& steps) {
  TerrainFields fields;
  if (!ReadFields(fields)) return false;
  if (gridOnly) {
    ApplyFields(fields);
    return true;
  }
  int32_t recordsVersion = kRecordsVersionOf8000;
  if (magic == kTopographyVersion8000) {
    int32_t length = 0;
    ReadInt32BE(&length);
    if (!SkipStreamBytes(kSettingsBlock10800Bytes)) return false;
  } else {
    ReadInt32LE(&recordsVersion);
    if (Stream.overrun || SettingsBlockSize(recordsVersion) == 0) return false;
  }
  LayerRecord* layer = CreateLayer(kTopographyLayerName, 1, 1, nullptr);
  if (!layer) return false;
  // A layer kept until this one is read whole waits aside while the records go to the new one.
  LayerRecord* old = design->topographyLayer;
  design->topographyLayer = layer;
  const DesignReaderOptions saved = ReaderOptions;
  ReaderOptions.merge = true;
  ReaderOptions.topography = true;
  const int32_t version = Stream.readVersion;
  Stream.readVersion = recordsVersion;
  const bool read = steps.readRecords ? steps.readRecords() : ReadDesignLayers();
  Stream.readVersion = version;
  ReaderOptions = saved;
  if (!read) {
    FreeTopographyLayer(design);
    design->topographyLayer = old;
    return false;
  }
  if (old) FreeLayer(old);
  KeepTopographyObjects(layer, steps);
  ApplyFields(fields);
  return true;
}

}  // namespace

bool ReadTerrainGrid() {
  TerrainFields fields;
  if (!ActiveSettings() || !ReadFields(fields)) return false;
  ApplyFields(fields);
  return true;
}

bool ReadTopographyFile(const char* path, bool gridOnly) { return ReadTopographyFile(path, gridOnly, {}); }

bool ReadTopographyFile(const char* path, bool gridOnly, const TopographyReadSteps& steps) {
  DesignRecord* design = ActiveDesign;
  g_lastFileMissing = false;
  if (!design || !design->settings || !path) return false;
  char resolved[sizeof design->settings->topographyFile] = {};
  std::snprintf(resolved, sizeof resolved, "%s", path);
  ResolveContentPath(resolved, sizeof resolved);
  // The settings' own path follows a file found in the "Content" folder; otherwise it is left
  // byte for byte as it was.
  if (path == design->settings->topographyFile && std::strcmp(resolved, path) != 0)
    std::memcpy(design->settings->topographyFile, resolved, sizeof resolved);
  if (!steps.keepOldLayerUntilRead) FreeTopographyLayer(design);
  // The file is read through a stream of its own; whatever file the stream was busy with is
  // taken up again afterwards.
  const DesignStream saved = Stream;
  Stream = DesignStream{};
  // Only a regular file is read: a path naming a device or a pipe would never end.
  const bool present = resolved[0] && IsFilePresent(resolved);
  g_lastFileMissing = resolved[0] && !present;
  HFILE file = present ? _lopen(resolved, OF_READ | OF_SHARE_DENY_WRITE) : HFILE_ERROR;
  bool good = false, damaged = false;
  if (file != HFILE_ERROR) {
    Stream.file = file;
    const bool loaded = LoadWholeFileBuffer(file);
    Stream.file = -1;
    int32_t magic = 0;
    if (loaded) ReadInt32BE(&magic);
    if (!loaded || Stream.overrun || (magic != kTopographyVersion8000 && magic != kTopographyVersion9000))
      damaged = true;
    else
      damaged = !(good = ReadBody(design, magic, gridOnly, steps));
    ReleaseFileBuffer();
    _lclose(file);
  }
  Stream = saved;
  if (!good) {
    if (steps.unread)
      steps.unread();
    else
      AllocateTerrainGrid();
  }
  if (damaged) ReportDamaged(resolved);
  if (good && g_reportedPath == resolved) g_reportedPath.clear();
  return good;
}

bool TopographyFileWasMissing() { return g_lastFileMissing; }

void TellMissingTopographyFile(const char* namedPath) {
  if (!namedPath || !*namedPath || !CurrentStreamProfile().tellsMissingTopography) return;
  std::string text = LookupUiText("The topography file this design names cannot be found:");
  text += "\n\n";
  text += namedPath;
  text += "\n\n";
  text += LookupUiText("It is not there, nor in the program's Content folder, so the ground is shown flat.  Put the "
                       "file back, or in the Content folder, and open the design again to see its ground.");
  RaiseMessage(LookupUiText("Topography File Not Found"), text.c_str(), MB_ICONEXCLAMATION | MB_TASKMODAL);
}

bool WriteIniInt(const char* section, const char* key, int32_t value, const char* iniPath) {
  if (!section || !key || !iniPath) return false;
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return WritePrivateProfileString(section, key, text, iniPath) != 0;
}
