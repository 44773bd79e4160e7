/*
 * Stores the modeller's settings in one preferences file and loads them back, as an untagged run
 * of big-endian values in which position alone tells what a value is. Tables of fields, each
 * naming an offset in the settings or a shell variable, drive both directions, so changing a table
 * changes the format for both. The version number stands after the first 44 fields and decides how
 * much of the rest is read. Both directions borrow the global Stream and put it back. Loading
 * applies values as they arrive, so a file that breaks off still leaves its earlier values in
 * force.
 */
#include "apps/shapewright/files/model_preferences.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "files/design_stream.h"
#include "files/undo_ring.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

namespace {

constexpr const char* kStoreErrorText =
    "An error was encountered while attempting to store the Shapewright settings file.  Your hard disk may be full.";

// One field of the file: a settings value at an offset, or a value of the shell.
enum class Width : uint8_t { kByte, kInt16, kInt32, kFloat, kText };
struct Field {
  Width width;
  int offset;                // in the settings; -1 for a shell value
  // Must point to a uint8_t for kByte or an int16_t for kInt16. The other widths ignore it and use
  // the offset.
  void* shell = nullptr;     // the shell's value
};

constexpr int kTextFieldSize = 512;

// `step` is in bytes and must match the width: Run(kInt16, 54, 3, 2) gives the offsets 54, 56 and
// 58.
std::vector<Field> Run(Width w, int first, int count, int step) {
  std::vector<Field> fields;
  for (int i = 0; i < count; ++i) fields.push_back({w, first + i * step});
  return fields;
}
void Add(std::vector<Field>& to, const std::vector<Field>& more) { to.insert(to.end(), more.begin(), more.end()); }

// Fields 1 to 44.
const std::vector<Field>& FirstFields() {
  // These fields precede the version number, so adding or removing one would make the version be
  // read from the wrong place in files already stored.
  static const std::vector<Field> fields = [] {
    std::vector<Field> f;
    Add(f, Run(Width::kByte, 27, 4, 1));
    Add(f, Run(Width::kFloat, 32, 4, 4));
    f.push_back({Width::kInt16, 48});
    f.push_back({Width::kFloat, 50});
    Add(f, Run(Width::kInt16, 54, 3, 2));
    f.push_back({Width::kInt16, 96});
    Add(f, Run(Width::kFloat, 98, 2, 4));
    f.push_back({Width::kInt16, 106});
    f.push_back({Width::kFloat, 108});
    Add(f, Run(Width::kInt16, 112, 14, 2));
    Add(f, Run(Width::kInt16, 162, 5, 2));
    Add(f, Run(Width::kByte, 178, 2, 1));
    f.push_back({Width::kInt32, 180});
    f.push_back({Width::kByte, 724});
    f.push_back({Width::kInt16, -1, &ElevationIncrement});
    f.push_back({Width::kByte, -1, &WorkingElevationEnabled});
    f.push_back({Width::kInt16, -1, &MetricDisplayUnit});
    return f;
  }();
  return fields;
}
// Fields 46 and 47, the earlier grid width and depth.
const std::vector<Field>& OldGridFields() {
  static const std::vector<Field> fields = Run(Width::kFloat, 88, 2, 4);
  return fields;
}
// Fields 48 to 90.
const std::vector<Field>& LaterFields() {
  static const std::vector<Field> fields = [] {
    std::vector<Field> f;
    Add(f, Run(Width::kInt16, 680, 16, 2));
    f.push_back({Width::kByte, 712});
    Add(f, Run(Width::kInt32, 714, 2, 4));
    f.push_back({Width::kInt16, 722});
    Add(f, Run(Width::kFloat, 732, 3, 4));
    Add(f, Run(Width::kFloat, 768, 3, 4));
    f.push_back({Width::kInt16, 780});
    Add(f, Run(Width::kByte, 782, 3, 1));
    // Three texts of 512 bytes at 785, 1297 and 1809, ending just before the floats at 2322.
    Add(f, Run(Width::kText, 785, 3, kTextFieldSize));
    Add(f, Run(Width::kFloat, 2322, 6, 4));
    Add(f, Run(Width::kByte, 2346, 3, 1));
    f.push_back({Width::kByte, -1, &PerspectiveOn});
    return f;
  }();
  return fields;
}
// Fields 91 to 95; the palette and the remembered texts follow.
const std::vector<Field>& LastFields() {
  // This is the order in the file, not that of the offsets, and must not be sorted.
  static const std::vector<Field> fields = {
      {Width::kInt16, 336}, {Width::kInt16, 234}, {Width::kInt16, 2350}, {Width::kFloat, 2352}, {Width::kInt16, 2356}};
  return fields;
}

void WriteField(const ModelSettings* s, const Field& f) {
  switch (f.width) {
    case Width::kByte: WriteUInt8(f.shell ? *static_cast<uint8_t*>(f.shell) : s->U8(f.offset)); break;
    case Width::kInt16: WriteInt16BE(f.shell ? *static_cast<int16_t*>(f.shell) : s->I16(f.offset)); break;
    case Width::kInt32: WriteInt32BE(s->I32(f.offset)); break;
    case Width::kFloat: WriteFloatBE(s->F(f.offset)); break;
    case Width::kText: {
      char text[kTextFieldSize] = {};
      // Copies one byte less than the zeroed buffer holds, so the text is ended even when the
      // field is full.
      std::memcpy(text, s->bytes + f.offset, kTextFieldSize - 1);
      WriteCountedString(text);
      break;
    }
  }
}

// Reads one field; a field the stream cannot give whole changes nothing and ends the reading.
bool ReadField(ModelSettings* s, const Field& f) {
  switch (f.width) {
    case Width::kByte: {
      const uint8_t v = NextUInt8();
      if (Stream.overrun) return false;
      if (f.shell) *static_cast<uint8_t*>(f.shell) = v;
      else s->Set<uint8_t>(f.offset, v);
      return true;
    }
    case Width::kInt16: {
      const int16_t v = NextInt16BE();
      if (Stream.overrun) return false;
      if (f.shell) *static_cast<int16_t*>(f.shell) = v;
      else s->Set<int16_t>(f.offset, v);
      return true;
    }
    case Width::kInt32: {
      const int32_t v = NextInt32BE();
      if (Stream.overrun) return false;
      s->Set<int32_t>(f.offset, v);
      return true;
    }
    case Width::kFloat: {
      const float v = NextFloatBE();
      // Infinities and NaN are refused as well, since they would spread into the grid positions
      // calculated from these values.
      if (Stream.overrun || !std::isfinite(v)) return false;
      s->Set<float>(f.offset, v);
      return true;
    }
    case Width::kText: {
      char text[kTextFieldSize] = {};
      if (!ReadCountedStringInto(text, kTextFieldSize) || Stream.overrun) return false;
      std::memcpy(s->bytes + f.offset, text, kTextFieldSize);
      return true;
    }
  }
  return false;
}

bool ReadFields(ModelSettings* s, const std::vector<Field>& fields) {
  for (const Field& f : fields)
    if (!ReadField(s, f)) return false;
  return true;
}

std::string PreferencesPath() {
  const std::string folder = casarix::GetProgramFolder();
  return folder.empty() ? std::string() : folder + kModellerPreferencesName;
}

bool HaveDesign() { return ActiveModel && ActiveModel->settings; }

constexpr int16_t kDecimalInches = 5063, kFeetAndInches = 5064, kTwoDecimals = 5060;
constexpr int16_t kMetricUnitKind = 7;

// Replaces only choices that belong to inches and feet: format 5063 or 5064 becomes 5060, and any
// other stays.
void MetricFormats(ModelSettings* s) {
  const int16_t format = s->I16(ModelField::kPrecisionChoice);
  if (format == kDecimalInches || format == kFeetAndInches) s->Set<int16_t>(ModelField::kPrecisionChoice, kTwoDecimals);
  if (ElevationIncrement == kIncrementInches || ElevationIncrement == kIncrementFeet)
    ElevationIncrement = kIncrementCentimetres;
}

// The side and front grid positions from a grid width and depth in design units.
void PlaceGrids(ModelSettings* s, float width, float depth) {
  ApplyGridSize(s);
  s->Set<float>(kDrawPlaneOriginX, ModelDesignToPoints(std::fabs(width / 2), s));
  s->Set<float>(kDrawPlaneOriginZ, -ModelDesignToPoints(std::fabs(depth / 2), s));
}

}  // namespace

// A colour takes four bytes in the table, but only its first three are stored, each widened to 16
// bits.
void WriteModelColorPalette(const ModelSettings* s) {
  for (int i = 0; i < kModelColourCount; ++i)
    for (int c = 0; c < 3; ++c) WriteInt16BE(s->U8(ModelField::kColourTable + 4 * i + c));
}

bool ReadModelColorPalette(ModelSettings* s) {
  for (int i = 0; i < kModelColourCount; ++i) {
    // Gathered first, so that a colour cut off by the end of the file is not half replaced.
    uint8_t rgb[3];
    for (uint8_t& c : rgb) c = static_cast<uint8_t>(NextInt16BE() & 0xFF);
    if (Stream.overrun) return false;
    for (int c = 0; c < 3; ++c) s->Set<uint8_t>(ModelField::kColourTable + 4 * i + c, rgb[c]);
  }
  return true;
}

bool SaveModellerPreferences() {
  const std::string path = PreferencesPath();
  if (!HaveDesign() || path.empty()) return false;
  const ModelSettings* s = ActiveModel->settings;
  // The field table writes the global itself, so in an axis-aligned view it is set to 1 for the
  // writing and put back before any return.
  const uint8_t perspective = PerspectiveOn;
  if (IsAxisAlignedView()) PerspectiveOn = 1;
  const DesignStream saved = Stream;
  Stream = DesignStream{};
  BeginBufferedWrite();
  for (const Field& f : FirstFields()) WriteField(s, f);
  WriteInt32BE(kModellerPreferencesVersion);
  for (const Field& f : OldGridFields()) WriteField(s, f);
  for (const Field& f : LaterFields()) WriteField(s, f);
  for (const Field& f : LastFields()) WriteField(s, f);
  WriteModelColorPalette(s);
  for (int32_t counter : LibrarySaveTexts.counters) WriteInt32BE(counter);
  for (auto& ring : LibrarySaveTexts.texts)
    for (auto& text : ring) {
      char t[kRememberedTextSize] = {};
      std::memcpy(t, text, kRememberedTextSize - 1);
      WriteCountedString(t);
    }
  // Checked and copied before the buffer is released below. The file is touched only once the
  // whole contents are in memory.
  const bool complete = !Stream.writeFailed && Stream.buffer;
  const std::string bytes =
      complete ? std::string(reinterpret_cast<const char*>(Stream.buffer), static_cast<size_t>(Stream.bufferPos)) : "";
  ReleaseFileBuffer();
  Stream = saved;
  PerspectiveOn = perspective;
  if (!complete || !casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(path), bytes)) {
    ShowUndoWarning(kStoreErrorText);  // as the undo ring tells its own
    return false;
  }
  return true;
}

// True means that the file could be opened, not that all of it was read. A short file or an
// unknown version also gives true, with the remaining values unchanged.
bool LoadModellerPreferences() {
  const std::string path = PreferencesPath();
  if (!HaveDesign() || path.empty()) return false;
  ModelSettings* s = ActiveModel->settings;
  HFILE file = _lopen(path.c_str(), OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) {
    if (ModellerMetricUnits) {
      MetricFormats(s);
      s->Set<int16_t>(ModelField::kDesignUnit, kMetricUnitKind);
    }
    return false;
  }
  const DesignStream saved = Stream;
  Stream = DesignStream{};
  const bool loaded = LoadWholeFileBuffer(file);
  if (loaded) {
    bool sound = ReadFields(s, FirstFields());
    // Done even when the fields broke off, so that the increment fits the units in use. Without
    // metric units, an increment of neither inches nor feet becomes inches for format 5063 and
    // feet for all others.
    if (ModellerMetricUnits) {
      MetricFormats(s);
    } else if (ElevationIncrement != kIncrementInches && ElevationIncrement != kIncrementFeet) {
      ElevationIncrement = s->I16(ModelField::kPrecisionChoice) == kDecimalInches ? kIncrementInches : kIncrementFeet;
    }
    const int32_t version = sound ? NextInt32BE() : 0;
    sound = sound && !Stream.overrun;
    if (sound && (version == kModellerPreferencesOldVersion || version == kModellerPreferencesVersion)) {
      sound = ReadFields(s, OldGridFields());
      // The old version's grid comes from offsets 88 and 92. In a file of the current version this
      // is only provisional, and the sizes among the later fields replace it.
      if (sound) PlaceGrids(s, s->F(88), s->F(92));
      if (sound && version == kModellerPreferencesVersion) {
        sound = ReadFields(s, LaterFields());
        if (sound) {
          PlaceGrids(s, s->F(ModelField::kGridSize), s->F(ModelField::kGridSize + 8));
          sound = ReadFields(s, LastFields()) && ReadModelColorPalette(s);
        }
        for (int r = 0; sound && r < kRememberedTextRings; ++r) {
          const int32_t counter = NextInt32BE();
          // A counter outside 0 to kRememberedTexts - 1 ends the reading before any text is
          // replaced.
          sound = !Stream.overrun && counter >= 0 && counter < kRememberedTexts;
          if (sound) LibrarySaveTexts.counters[r] = counter;
        }
        for (int r = 0; sound && r < kRememberedTextRings; ++r)
          for (int i = 0; sound && i < kRememberedTexts; ++i) {
            char text[kRememberedTextSize] = {};
            sound = ReadCountedStringInto(text, kRememberedTextSize) && !Stream.overrun;
            if (sound) std::memcpy(LibrarySaveTexts.texts[r][i], text, kRememberedTextSize);
          }
      }
    }
  }
  ReleaseFileBuffer();
  _lclose(file);
  Stream = saved;
  return true;
}
