// The settings record, the saved views and the palettes of the exchange file. The settings are
// named by their byte offsets in the DesignSettings record, as the tools that read them know them.
#include "files/exchange_file.h"

#include "core/records/design.h"
#include "core/appearance/palettes.h"
#include "core/geometry/plan_zoom.h"
#include "core/records/saved_views.h"
#include "core/records/settings_block.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/palette_block.h"
#include "files/palette_records.h"
#include "files/text_font.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <cstring>
#include <vector>

namespace {

// Each value picks one case in the write switch and one in the read switch. Neither switch has a
// default, so a kind added to one side alone would be skipped there and shift every field after
// it.
enum class Field : uint8_t {
  I16,
  I32,
  U32,
  F32,
  U8,
  WidthF,    // an int16 written as a float
  Text,      // a terminated text of 512 bytes
  Rgb,       // a COLORREF written as three int16
  Font,      // the design's text font: height (negated), weight, italic, underline, face name
  DefaultFont,
  Mat32,     // a versioned material held as int32
  Mat16,     // a versioned material held as int16
};

// The place of an entry in the table is the place of the field in the file; the offset only tells
// where the value lies in the record.
struct SettingsField {
  Field type;
  uint16_t offset;
  int32_t from;  // the first version that carries it
};

// The two material slots differ in width: 710 is read as an int32 and 786 as an int16. Both are
// used by the table and by the colour resolving before it, hence the names.
constexpr uint16_t kSkyMaterial = 710;
constexpr uint16_t kGroundMaterial = 786;
// The size matches the gap in the record: 822 + 512 gives 1334 and 2954 + 512 gives 3466, the
// offsets of the entries that follow the two texts.
constexpr int32_t kTextFieldBytes = 512;

// The rows stand in file order, which is not offset order: 1740 comes straight after 130. Moving,
// adding or removing a row changes the layout for every version that carries it, on the writing
// and reading side at once.
std::vector<SettingsField> BuildSettingsTable() {
  std::vector<SettingsField> t;
  auto at = [&t](Field type, int32_t from, std::initializer_list<int> offsets) {
    for (int o : offsets) t.push_back({type, static_cast<uint16_t>(o), from});
  };
  // Adds evenly spaced fields: first 1740, count 27 and step 2 give 1740, 1742 and so on up to
  // 1792.
  auto run = [&t](Field type, int32_t from, int first, int count, int step) {
    for (int i = 0; i < count; ++i) t.push_back({type, static_cast<uint16_t>(first + i * step), from});
  };
  at(Field::U8, 5000, {29, 30});
  at(Field::F32, 5000, {32, 36, 40, 44});
  at(Field::I16, 5000, {54});
  at(Field::WidthF, 5000, {56});
  at(Field::F32, 5000, {60, 64, 68, 72});
  at(Field::I16, 5000, {96, 126, 128, 130});
  run(Field::I16, 5000, 1740, 27, 2);
  at(Field::I16, 5000, {132, 134, 136, 1354, 1356, 1358});
  at(Field::Font, 5000, {1664});
  // The offset is a filler here: this font is taken from and put into the global DefaultTextFont,
  // not the record.
  at(Field::DefaultFont, 5000, {0});
  // A later field may stand among the older ones. At version 5000 this row is skipped and the
  // float at 144 follows the default font directly.
  at(Field::I16, 8000, {352});
  at(Field::F32, 5000, {144});
  at(Field::I16, 5000, {162});
  at(Field::F32, 5000, {172});
  at(Field::I16, 5000, {234, 334, 342});
  at(Field::F32, 5000, {354, 358, 362, 1728});
  at(Field::I16, 5000, {398, 400, 402});
  at(Field::Mat32, 5000, {kSkyMaterial});
  at(Field::I16, 5000, {1642, 1644, 114, 116, 118});
  at(Field::Mat16, 5000, {kGroundMaterial});
  at(Field::I16, 5000, {1646, 1648, 410});
  at(Field::F32, 5000, {412, 416, 1724, 1732, 1736});
  // These 72 colours run from 422 to 706 and end where the sky material starts at 710. Each takes
  // four bytes in the record but six in the file.
  run(Field::Rgb, 5000, 422, 72, 4);
  at(Field::F32, 5000, {788});
  at(Field::I16, 5000, {792});
  at(Field::Text, 5000, {822});
  at(Field::U8, 5000, {1334});
  at(Field::F32, 5000, {1336, 1340});
  at(Field::U8, 5000, {1344, 1345, 1360});
  at(Field::F32, 5000, {1366, 1370, 1374});
  at(Field::I32, 5000, {1378});
  at(Field::F32, 5000, {1382});
  run(Field::I32, 5000, 1448, 10, 4);
  at(Field::I32, 5000, {1444});
  at(Field::U8, 5000, {1490});
  at(Field::F32, 5000, {1494});
  run(Field::I32, 5000, 1592, 5, 4);
  at(Field::U8, 5000, {1612});
  at(Field::I32, 5000, {1614});
  at(Field::U8, 5000, {1619});
  at(Field::F32, 5000, {1638});
  at(Field::U32, 5000, {1656, 1660});
  at(Field::U8, 8000, {1882});
  at(Field::F32, 8000, {1884, 1888});
  at(Field::I16, 8000, {1892, 1894});
  at(Field::F32, 8000, {1896, 1900, 2948});
  at(Field::Text, 8000, {2954});
  at(Field::I32, 8000, {3466, 3470, 3474});
  at(Field::F32, 9000, {2928, 2932, 2940, 2936, 2944, 3482, 3486, 3490});
  at(Field::I32, 9000, {3494});
  at(Field::U8, 9000, {3498});
  run(Field::I16, 9000, 3500, 6, 2);
  at(Field::F32, 9000, {3512});
  run(Field::U8, 9000, 3516, 5, 1);
  at(Field::I16, 9000, {396, 1506, 1488});
  at(Field::I32, 9000, {1628});
  at(Field::I16, 9000, {1632});
  at(Field::U8, 9000, {3649});
  run(Field::I16, 12000, 3650, 9, 2);
  at(Field::F32, 12000, {3668, 3672});
  at(Field::I32, 12000, {3676});
  at(Field::F32, 12000, {3680, 3684, 3692, 3688});
  at(Field::U8, 12000, {3696});
  return t;
}

const std::vector<SettingsField>& SettingsTable() {
  static const std::vector<SettingsField> table = BuildSettingsTable();
  return table;
}

// The copy by memcpy is needed because offsets such as 710 are not multiples of four, so reading
// through a cast pointer would be misaligned.
template <typename T>
T Get(const uint8_t* record, int offset) {
  T v;
  std::memcpy(&v, record + offset, sizeof v);
  return v;
}
// The number of bytes written follows from the type of the value passed, so callers must cast to
// the exact width of the slot or they overwrite its neighbour.
template <typename T>
void Put(uint8_t* record, int offset, T v) {
  std::memcpy(record + offset, &v, sizeof v);
}

// From 10000 on a palette reference can go out as it is, because WriteExchangeFile then adds the
// palettes too. At 8000 and 9000 there is no such section, so the entry's own material is written
// instead.
void WriteVersionedMaterialOf(int32_t id) {
  if (Stream.writeVersion < 8000)
    WriteInt32LE(id);
  else if (Stream.writeVersion < 10000)
    WriteMaterialRefLE(IsPaletteReference(id) ? ResolvePaletteMaterial(id) : id);
  else
    WriteMaterialRefLE(id);
}
int32_t ReadVersionedMaterial() { return Stream.readVersion < 8000 ? NextInt32LE() : ReadMaterialRefLE(); }

// Font heights travel negated; a height no font can have is kept within what one can.
constexpr int32_t kLargestFontHeight = 1 << 16;
// The clamp comes before the minus sign because negating the lowest int32 would overflow. A height
// of -16 travels as 16 and comes back as -16, while 100000 becomes -65536.
int32_t NegatedHeight(int32_t height) { return -std::clamp(height, -kLargestFontHeight, kLargestFontHeight); }

void WriteFontFields(const SettingsFont& font) {
  WriteInt32LE(NegatedHeight(font.height));
  WriteInt32LE(font.weight);
  WriteUInt8(font.italic);
  WriteUInt8(font.underline);
  // The face name may fill its array without a terminator, so its length is bounded by the array.
  // The temporary string lives until the call returns.
  WriteCountedStringLE(std::string(font.faceName, strnlen(font.faceName, sizeof font.faceName)).c_str());
}
// The result speaks only for the face name; a file that ends within the numbers shows in
// Stream.overrun, which the caller checks as well.
bool ReadFontFields(SettingsFont* font) {
  font->height = NegatedHeight(NextInt32LE());
  ReadInt32LE(&font->weight);
  ReadUInt8(&font->italic);
  ReadUInt8(&font->underline);
  return ReadCountedStringIntoLE(font->faceName, sizeof font->faceName);
}

// A palette material of the settings shows its entry's colour and value pair.
void ResolveSettingsLook(uint8_t* record, int32_t material, int colourAt, int pairAt) {
  // A material that is no palette reference keeps the colour and pair already in the record.
  if (!IsPaletteReference(material)) return;
  const PaletteColour c = ResolvePaletteColor(material);
  // Multiplying by 257 spreads an 8-bit channel over 16 bits: 255 gives 65535 and 128 gives 32896.
  // The cast keeps the bits, so full intensity is stored as -1.
  Put<int16_t>(record, colourAt, static_cast<int16_t>(c.red * 257));
  Put<int16_t>(record, colourAt + 2, static_cast<int16_t>(c.green * 257));
  Put<int16_t>(record, colourAt + 4, static_cast<int16_t>(c.blue * 257));
  const PalettePercentPair p = ResolvePalettePercentPair(material);
  Put<int16_t>(record, pairAt, p.first);
  Put<int16_t>(record, pairAt + 2, p.second);
}

}  // namespace

// Without settings not even the tag is written. StoreExchangeFile turns such a design away before
// its body runs, so the section is present in a stored file.
void WriteExchangeSettingsRecord() {
  const DesignSettings* settings = ActiveSettings();
  if (!settings) return;
  // The record is written from a copy: resolving palette colours must not change the design.
  uint8_t record[sizeof(DesignSettings)];
  std::memcpy(record, settings, sizeof record);
  // This has to happen before the loop, since the colours at 398 to 402 and the pair at 1642 and
  // 1644 are ordinary I16 rows of the table. The material itself stays a reference here, and its
  // own row decides how it goes out.
  ResolveSettingsLook(record, Get<int32_t>(record, kSkyMaterial), 398, 1642);
  ResolveSettingsLook(record, Get<int16_t>(record, kGroundMaterial), 114, 1646);
  WriteInt16LE(ExchangeTag::Settings);
  for (const SettingsField& f : SettingsTable()) {
    if (Stream.writeVersion < f.from) continue;
    switch (f.type) {
      case Field::I16: WriteInt16LE(Get<int16_t>(record, f.offset)); break;
      case Field::I32: WriteInt32LE(Get<int32_t>(record, f.offset)); break;
      case Field::U32: WriteUInt32LE(Get<uint32_t>(record, f.offset)); break;
      case Field::F32: WriteFloatLE(Get<float>(record, f.offset)); break;
      case Field::U8: WriteUInt8(record[f.offset]); break;
      case Field::WidthF: WriteFloatLE(static_cast<float>(Get<int16_t>(record, f.offset))); break;
      case Field::Text: {
        const char* text = reinterpret_cast<const char*>(record + f.offset);
        WriteCountedStringLE(std::string(text, strnlen(text, kTextFieldBytes)).c_str());
        break;
      }
      // Red is the low byte: 0x00FF8040 is written as 64, 128, 255. These channels stay in 0 to
      // 255 and are not widened like the palette colours.
      case Field::Rgb: {
        const uint32_t c = Get<uint32_t>(record, f.offset);
        WriteInt16LE(static_cast<int16_t>(c & 0xff));
        WriteInt16LE(static_cast<int16_t>((c >> 8) & 0xff));
        WriteInt16LE(static_cast<int16_t>((c >> 16) & 0xff));
        break;
      }
      case Field::Font: WriteFontFields(Get<SettingsFont>(record, f.offset)); break;
      case Field::DefaultFont: WriteFontFields(DefaultTextFont); break;
      case Field::Mat32: WriteVersionedMaterialOf(Get<int32_t>(record, f.offset)); break;
      case Field::Mat16: WriteVersionedMaterialOf(Get<int16_t>(record, f.offset)); break;
    }
  }
}

// The values go into a fresh record that replaces the design's settings only after the whole
// section was read, so a damaged section leaves the old settings in place.
bool ReadExchangeSettingsRecord() {
  DesignRecord* design = ActiveDesign;
  if (!design) return false;
  int16_t tag = 0;
  ReadInt16LE(&tag);
  if (Stream.overrun || tag != ExchangeTag::Settings) return false;
  // Rows newer than the file are skipped below, so those fields keep the values the new record was
  // created with.
  DesignSettings* settings = CreateDesignSettings();
  if (!settings) return false;
  auto* record = reinterpret_cast<uint8_t*>(settings);
  bool good = true;
  for (const SettingsField& f : SettingsTable()) {
    if (!good || Stream.overrun) break;
    if (Stream.readVersion < f.from) continue;
    switch (f.type) {
      case Field::I16: Put(record, f.offset, NextInt16LE()); break;
      case Field::I32: Put(record, f.offset, NextInt32LE()); break;
      case Field::U32: {
        uint32_t v = Get<uint32_t>(record, f.offset);
        Put(record, f.offset, ReadDwordLE(&v));
        break;
      }
      case Field::F32: {
        float v = Get<float>(record, f.offset);
        ReadFloatLE(&v);
        Put(record, f.offset, StoredFloat(v));
        break;
      }
      case Field::U8: ReadUInt8(&record[f.offset]); break;
      case Field::WidthF: {
        float v = 0;
        ReadFloatLE(&v);
        // The clamp comes before the cast because converting a float outside the int16 range is
        // undefined. 40000 becomes 32767, and a fraction is cut off: 12.7 becomes 12.
        Put(record, f.offset, static_cast<int16_t>(std::clamp(StoredFloat(v), -32768.0f, 32767.0f)));
        break;
      }
      case Field::Text:
        good = ReadCountedStringIntoLE(reinterpret_cast<char*>(record + f.offset), kTextFieldBytes);
        break;
      case Field::Rgb: {
        const int16_t r = NextInt16LE(), g = NextInt16LE(), b = NextInt16LE();
        // The masks are needed because a negative int16 is sign-extended: -1 would set the bits of
        // the other channels too, but masked it gives 255.
        Put(record, f.offset, static_cast<uint32_t>((r & 0xff) | (g & 0xff) << 8 | (b & 0xff) << 16));
        break;
      }
      case Field::Font: {
        SettingsFont font = Get<SettingsFont>(record, f.offset);
        good = ReadFontFields(&font);
        Put(record, f.offset, font);
        break;
      }
      case Field::DefaultFont: {
        TextFontRecord font = DefaultTextFont;
        good = ReadFontFields(&font);
        // The global font changes only after its face name was read in full.
        if (good) DefaultTextFont = font;
        break;
      }
      case Field::Mat32: Put(record, f.offset, ReadVersionedMaterial()); break;
      // The cast makes Put write two bytes; four would run into the float at 788.
      case Field::Mat16: Put(record, f.offset, static_cast<int16_t>(ReadVersionedMaterial())); break;
    }
  }
  if (!good || Stream.overrun) {
    // The new record does not belong to the design yet, so it has to be released here.
    FreeDesignSettings(settings);
    MarkStreamDamaged();
    return false;
  }
  ApplySettingsLoadFixups(settings, kCurrentDesignVersion);
  // A tool's zoom of 0, below 0 or beyond the plan's limits would leave a plan that cannot be
  // drawn or zoomed: it is kept within the range the zoom dialog allows.
  ClampViewZoom(settings);
  // A settings pointer fetched before this call no longer points to the design's record afterwards
  // and must be fetched again.
  FreeDesignSettings(design->settings);
  design->settings = settings;
  return true;
}

// ===================================================================== saved views
namespace {
// Writer and reader share this test, so they agree on the form: 10000 carries the short view and
// 12000 the full one.
bool FullViews(int32_t version) { return version >= 12000; }
}  // namespace

void WriteExchangeSavedViews() {
  if (!ActiveDesign) return;
  WriteInt32LE(CountSavedViews(ActiveDesign->savedViews));
  for (SavedView* v = ActiveDesign->savedViews; v; v = v->next) {
    WriteCountedStringLE(v->name);
    // The same visitor runs in the reader with reading callbacks, so the order of the fields is
    // fixed in one place for both directions.
    VisitSavedView(
        v, FullViews(Stream.writeVersion), [](int16_t* x) { WriteInt16LE(*x); }, [](int32_t* x) { WriteInt32LE(*x); },
        [](float* x) { WriteFloatLE(*x); }, [](uint8_t* x) { WriteUInt8(*x); });
  }
}

bool ReadExchangeSavedViews() {
  DesignSettings* settings = ActiveSettings();
  if (!settings) return false;
  const int32_t count = NextInt32LE();
  if (Stream.overrun) return false;
  // A count of zero or less succeeds and leaves the views the design already has.
  if (count < 1) return true;
  // A saved view takes at least 72 bytes of the file.
  if (count > StreamBytesLeft() / 72) {
    // With 720 bytes left at most 10 views can follow, so a count of 11 is refused here, before
    // the old views are freed.
    MarkStreamDamaged();
    return false;
  }
  settings->currentViewName[0] = '\0';
  FreeSavedViews(&ActiveDesign->savedViews);
  const bool full = FullViews(Stream.readVersion);
  for (int32_t i = 0; i < count && StreamBytesLeft() > 0; ++i) {
    SavedView* v = CreateSavedView(&ActiveDesign->savedViews, settings);
    if (!v || !ReadCountedStringIntoLE(v->name, sizeof v->name)) return false;
    VisitSavedView(
        v, full, [](int16_t* x) { ReadInt16LE(x); }, [](int32_t* x) { ReadInt32LE(x); },
        [](float* x) { *x = StoredFloat(ReadFloatLE(x)); }, [](uint8_t* x) { ReadUInt8(x); });
    // The short form lacks these fields, so they are filled in here. The lens values come from the
    // active settings, which is why the settings record has to be read before the views.
    if (!full) {
      v->fieldOfView = settings->lensCommand;
      v->fieldOfViewAngles[0] = settings->lensAngles[0];
      v->fieldOfViewAngles[1] = settings->lensAngles[1];
      v->wireFrameTextured = View3DRenderFlag;
      v->aerialHeading = 270.0f;
      v->aerialDistance = 2400.0f;
    }
  }
  return !Stream.overrun;
}

// ===================================================================== palettes
namespace {
// Both directions use this one codec, so they cannot come to differ in form.
constexpr PaletteCodec kExchangeCodec{true};
}

// WriteExchangeFile calls this only from version 10000 on, the same version from which materials
// go out as palette references.
void WriteExchangePalettes() { WritePaletteSection(kExchangeCodec); }
bool ReadExchangePalettes() { return ReadPaletteSection(kExchangeCodec); }
