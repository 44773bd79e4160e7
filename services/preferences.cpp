/*
 * Moves the user's choices between the preferences file and memory. The single-value readers fill
 * Prefs() and the matching writers store what stands there, while the screen colours travel by a
 * table of byte offsets into a design's settings. Keys that belong to the editor are read only
 * when the current frame profile asks for them. The recent designs are a ring of slots in the
 * file, read again for each operation, and a change to them ends by rebuilding the menu through
 * the installed writer.
 */
#include "services/preferences.h"
#include "core/program/profile/frame.h"
#include "core/program/preferences_store.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/text/localisation.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/ini.h"

namespace {

// Reads and writes of one key; every value is decimal text.
int ReadInt(const char* section, const char* key, int defaultValue) {
  return ReadPreferenceInt(section, key, defaultValue);
}

bool ReadFlag(const char* section, const char* key, bool defaultValue) {
  return ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

// Without a preferences path the default is copied, cut to the buffer and terminated, so the
// caller gets usable text in both cases.
void ReadString(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size) {
  if (!buffer || size == 0) return;
  buffer[0] = '\0';
  const char* path = PreferencesPath();
  if (path) {
    GetPrivateProfileString(section, key, defaultValue, buffer, size, path);
  } else {
    std::snprintf(buffer, size, "%s", defaultValue);
  }
}

// Without a writable path the value is dropped silently. A null value would make
// WritePrivateProfileString delete the key, so the callers here pass text.
void WriteString(const char* section, const char* key, const char* value) {
  if (const char* path = WritablePreferencesPath()) WritePrivateProfileString(section, key, value, path);
}

void WriteInt(const char* section, const char* key, long value) { WritePreferenceInt(section, key, value); }

void WriteFlag(const char* section, const char* key, bool flag) { WriteInt(section, key, flag ? 1 : 0); }

// The recent list's head slot, 1..10; a stored value outside that range counts as 1.
int RecentBegin() {
  // SlotAt wraps only once and relies on this range.
  int begin = ReadInt("Recent", "Begin", 1);
  return begin >= 1 && begin <= kRecentDesignCount ? begin : 1;
}

// With begin in 1..10 and index in 0..9 the sum is at most 19, so one subtraction is enough: begin
// 8 and index 4 give 12, which is slot 2.
int SlotAt(int begin, int index) {
  int slot = begin + index;
  return slot > kRecentDesignCount ? slot - kRecentDesignCount : slot;
}

void RecentKey(int slot, char* key, size_t size) { std::snprintf(key, size, "RecentPath%d", slot); }

// The buffer must hold kRecentDesignBufferSize bytes. A slot that was never written reads as the
// empty mark, just like a cleared one.
void ReadSlot(int slot, char* buffer) {
  char key[24];
  RecentKey(slot, key, sizeof key);
  ReadString("Recent", key, kEmptyRecentSlot, buffer, kRecentDesignBufferSize);
}

void WriteSlot(int slot, const char* path) {
  char key[24];
  RecentKey(slot, key, sizeof key);
  WriteString("Recent", key, path);
}

RecentMenuWriter& MenuWriter() {
  static RecentMenuWriter writer = nullptr;
  return writer;
}

void WriteColor(const ScreenColorSection& c, const uint16_t channels[3]) {
  static const char* const kChannels[] = {"Red", "Green", "Blue"};
  for (int i = 0; i < 3; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", unsigned(channels[i]));
    WriteString(c.section, kChannels[i], text);
  }
}

}  // namespace

// The values are built on the first call, so they are ready even for PaintLibraryChoice, which is
// bound during static initialisation.
ShellPreferences& Prefs() {
  static ShellPreferences prefs;
  return prefs;
}

// The order must match AlertFlag and the alerts array, because the same index picks the key and
// the switch.
const char* const kAlertKeys[kAlertFlagCount] = {"AutoNightDay",       "WindowPlacement", "DoorPlacement",
                                                 "AccessoryPlacement", "WallBreakPlacement", "DimPlacement",
                                                 "ComponentPlacement", "BayPlacement"};

// The table below holds its offsets as plain numbers. A field that moves in DesignSettings stops
// the build here instead of letting colours overwrite other settings.
static_assert(offsetof(DesignSettings, ForegroundColor) == 126 && offsetof(DesignSettings, BackgroundColor) == 132 &&
              offsetof(DesignSettings, InactiveColor) == 1354 && offsetof(DesignSettings, planColours) == 1740 &&
              offsetof(DesignSettings, PerimeterColor) == 1650 && offsetof(DesignSettings, WireBackgroundColor) == 3650 &&
              offsetof(DesignSettings, GridColor) == 3656 && offsetof(DesignSettings, MinorGridColor) == 3662,
              "screen colour offsets");

// Each row gives the section, the offset and the default red, green and blue. A colour takes six
// bytes, so the nine rows from FoundationColor at 1740 to DetailColor at 1788 step by 6.
// Companions use rows by position, so a new row must not shift the first fourteen.
const ScreenColorSection kScreenColorSections[kScreenColorSectionCount] = {
    {"ForegroundColor", 126, 0, 16448, 34952},       {"BackgroundColor", 132, 63736, 63736, 65535},
    {"InactiveColor", 1354, 53456, 59624, 65535},    {"FoundationColor", 1740, 49344, 0, 0},
    {"FloorColor", 1746, 0, 16448, 34952},           {"ElectricalColor", 1752, 65535, 32896, 0},
    {"PlumbingColor", 1758, 0, 49344, 49344},        {"RoofingColor", 1764, 0, 0, 49344},
    {"HVACColor", 1770, 49344, 0, 49344},            {"DeckColor", 1776, 49344, 31868, 8224},
    {"LandscapeColor", 1782, 0, 49344, 0},           {"DetailColor", 1788, 0, 16448, 34952},
    {"PerimeterColor", 1650, 62194, 62194, 65535},   {"WireBackgroundColor", 3650, 0, 0, 0},
    {"GridColor", 3656, 51914, 53199, 56797},        {"MinorGridColor", 3662, 57054, 58339, 61937},
    {"CrossHairColor", -1, 57054, 58339, 61937},
};
// Same section and offset as the editor's GridColor, so a stored colour serves both; only the
// fallback differs, such as red 43176 here against 51914 there.
const ScreenColorSection kCompanionGridColorSection = {"GridColor", 3656, 0xA8A8, 0xB0B0, 0xC8C8};
const ScreenColorSection kTopographyLineColorSection = {"TopoLineColor", 3500, 0xC1C1, 0xDDDD, 0xC1C1};
static_assert(kWireBackgroundColorSection == kPlanScreenColorSectionCount, "the wire-frame background follows the plan's colours");


// The editor's own keys: a program that does without them keeps their built-in values, which
// are the defaults of missing keys.
static bool EditorKeys() { return CurrentFrameProfile().readsEditorPreferences; }

// When the profile does without editor keys, the value in memory is returned and the file is not
// read. The other readers that test EditorKeys() work the same way.
bool ReadToolGuides() {
  if (!EditorKeys()) return Prefs().toolGuides;
  return Prefs().toolGuides = ReadFlag("Help", "ToolGuides", false);
}
void SaveToolGuides() { WriteFlag("Help", "ToolGuides", Prefs().toolGuides); }

// There is no EditorKeys() test here, so this key is read whatever the profile says.
bool ReadRightClickHelpSetting() { return Prefs().rightClickHelp = ReadFlag("Help", "RightClickHelp", true); }

bool ReadSnapToolsVisible() {
  if (!EditorKeys()) return Prefs().snapToolsVisible;
  return Prefs().snapToolsVisible = ReadFlag("ToolsVisible", "SnapTools", true);
}
void SaveSnapToolsVisible() { WriteFlag("ToolsVisible", "SnapTools", Prefs().snapToolsVisible); }

bool ReadPlantBarVisibility() {
  if (!EditorKeys()) return Prefs().plantBarVisible;
  Prefs().plantBarForce = ReadFlag("ToolsVisible", "PlantBarForce", true);
  return Prefs().plantBarVisible = ReadFlag("ToolsVisible", "PlantBar", false);
}
void SavePlantBarVisibility() {
  WriteFlag("ToolsVisible", "PlantBar", Prefs().plantBarVisible);
  WriteFlag("ToolsVisible", "PlantBarForce", Prefs().plantBarForce);
}

int16_t ReadColorRampTab() {
  if (!EditorKeys()) return Prefs().colorRampTab;
  return Prefs().colorRampTab = static_cast<int16_t>(ReadInt("ColorTab", "ColorRamp", 2));
}
void SaveColorRampTab() { WriteInt("ColorTab", "ColorRamp", Prefs().colorRampTab); }

bool ReadPropertiesManualUpdate() {
  if (!EditorKeys()) return Prefs().propertiesManualUpdate;
  return Prefs().propertiesManualUpdate = ReadFlag("PropertiesTab", "ManualUpdate", false);
}
void SavePropertiesManualUpdate() { WriteFlag("PropertiesTab", "ManualUpdate", Prefs().propertiesManualUpdate); }

bool ReadPropertiesNoteRemind() {
  if (!EditorKeys()) return Prefs().propertiesNoteRemind;
  return Prefs().propertiesNoteRemind = ReadFlag("PropertiesNote", "Remind", true);
}
void SavePropertiesNoteRemind() { WriteFlag("PropertiesNote", "Remind", Prefs().propertiesNoteRemind); }

bool ReadVideosPresent() { return Prefs().videosPresent = ReadFlag("Videos", "VideosPresent", true); }

void ReadAlertFlags() {
  if (!EditorKeys()) return;
  for (int i = 0; i < kAlertFlagCount; ++i) Prefs().alerts[i] = ReadFlag("AlertMessages", kAlertKeys[i], true);
}
void SaveAlertFlags() {
  for (int i = 0; i < kAlertFlagCount; ++i) WriteFlag("AlertMessages", kAlertKeys[i], Prefs().alerts[i]);
}

// Each channel falls back by itself, so a section that stores only Green keeps the default red and
// blue. The cast keeps the low 16 bits: 65536 becomes 0.
void ReadScreenColor(const ScreenColorSection& c, uint16_t out[3]) {
  out[0] = static_cast<uint16_t>(ReadInt(c.section, "Red", c.red));
  out[1] = static_cast<uint16_t>(ReadInt(c.section, "Green", c.green));
  out[2] = static_cast<uint16_t>(ReadInt(c.section, "Blue", c.blue));
}

void LoadScreenColorsInto(DesignSettings* settings) {
  LoadScreenColorsWithTable(settings, kScreenColorSections, kScreenColorSectionCount);
}

// A row with a negative offset goes to Prefs().crossHairColor; the others are copied as six raw
// bytes, FloorColor for instance into bytes 1746 to 1751. The offsets are not checked against the
// size of the settings, so a caller's table must keep to real colour fields. With null settings
// the crosshair colour is not loaded either.
void LoadScreenColorsWithTable(DesignSettings* settings, const ScreenColorSection* table, int count) {
  if (!settings || !table) return;
  for (int i = 0; i < count; ++i) {
    const ScreenColorSection& c = table[i];
    uint16_t channels[3];
    ReadScreenColor(c, channels);
    if (c.settingsOffset < 0) {
      std::memcpy(Prefs().crossHairColor, channels, sizeof channels);
    } else {
      std::memcpy(reinterpret_cast<unsigned char*>(settings) + c.settingsOffset, channels, sizeof channels);
    }
  }
}

// The reverse of the load, but fixed to kScreenColorSections. All 17 sections are written with
// three keys each, including colours that still equal their defaults.
void SaveScreenColorsFrom(const DesignSettings* settings) {
  if (!settings) return;
  for (const ScreenColorSection& c : kScreenColorSections) {
    uint16_t channels[3];
    if (c.settingsOffset < 0) {
      std::memcpy(channels, Prefs().crossHairColor, sizeof channels);
    } else {
      std::memcpy(channels, reinterpret_cast<const unsigned char*>(settings) + c.settingsOffset, sizeof channels);
    }
    WriteColor(c, channels);
  }
}

void ReadCrossHairsVisibleInto(DesignSettings* settings) {
  // For a profile without editor keys the design keeps the flag it already has.
  if (settings && EditorKeys()) settings->crossHairsShown = ReadFlag("CrossHairs", "Visible", false) ? 1 : 0;
}

void SaveCrossHairsVisibleFrom(const DesignSettings* settings) {
  if (settings) WriteFlag("CrossHairs", "Visible", settings->crossHairsShown != 0);
}

void LoadScreenColors() { LoadScreenColorsInto(ActiveSettings()); }
void SaveScreenColors() { SaveScreenColorsFrom(ActiveSettings()); }
void ReadCrossHairsVisible() { ReadCrossHairsVisibleInto(ActiveSettings()); }
void SaveCrossHairsVisible() { SaveCrossHairsVisibleFrom(ActiveSettings()); }

void ReadHandOverPath(char* buffer, DWORD size) { ReadString("CmdLine", "Open", "empty", buffer, size); }
// A null path stores the same word that a missing key reads as, so a cleared slot and one never
// written look alike to the reader.
void SaveHandOverPath(const char* path) { WriteString("CmdLine", "Open", path ? path : "empty"); }

// A listed path moves to the front and the head slot stays; a new one takes the oldest entry's
// slot, which becomes the head. With Begin 3, a path found at index 2 (slot 5) makes slot 4 move
// to 5 and slot 3 to 4, and then goes into slot 3. An unlisted path goes into slot 2 and Begin
// becomes 2, with no other slot rewritten.
bool AddRecentDesign(const char* path) {
  if (!CurrentFrameProfile().recentDesigns) return false;
  // The length limit leaves room for the terminator, so the longest path accepted has 509
  // characters.
  if (!path || !*path || std::strlen(path) >= kRecentDesignBufferSize || !PreferencesPath()) return false;
  int begin = RecentBegin();
  int listed = -1;
  char stored[kRecentDesignBufferSize];
  // Entries are compared in the program's full path form, so that one design named in two ways
  // (with slashes, relative, in another letter case) is one entry.
  const std::string form = casarix::FullProgramPath(path);
  for (int i = 0; i < kRecentDesignCount && listed < 0; ++i) {
    ReadSlot(SlotAt(begin, i), stored);
    // The empty mark is skipped before the comparison because it is not a path.
    if (std::strcmp(stored, kEmptyRecentSlot) != 0 && casarix::EqualNoCase(casarix::FullProgramPath(stored), form))
      listed = i;
  }
  // The stored spelling stays as it is, even if the new path is written differently.
  if (listed == 0) return false;  // already the newest
  if (listed > 0) {
    // Move the newer entries one place down and put the path in front; the ring keeps its head.
    for (int i = listed; i > 0; --i) {
      // Working from the found place down to the head reads each entry before its slot is
      // overwritten.
      ReadSlot(SlotAt(begin, i - 1), stored);
      WriteSlot(SlotAt(begin, i), stored);
    }
    WriteSlot(begin, path);
  } else {
    // From head 1 the ring steps back to slot 10, otherwise to the slot before, so 3 gives 2.
    int slot = begin - 1 < 1 ? kRecentDesignCount : begin - 1;  // the oldest entry's slot
    WriteInt("Recent", "Begin", slot);
    WriteSlot(slot, path);
  }
  BuildRecentDesignsMenu();
  return true;
}

// An empty slot also returns true, with kEmptyRecentSlot as its text, so a caller must compare
// with the mark before opening the result.
bool GetRecentDesign(int index, char* buffer) {
  if (!buffer || !CurrentFrameProfile().recentDesigns) return false;
  buffer[0] = '\0';
  if (index < 0 || index >= kRecentDesignCount) return false;
  ReadSlot(SlotAt(RecentBegin(), index), buffer);
  return true;
}

// All slots get the same mark, so the head can stay where it is; the next added design goes into
// the slot before it.
void ClearRecentDesigns() {
  for (int slot = 1; slot <= kRecentDesignCount; ++slot) WriteSlot(slot, kEmptyRecentSlot);
  BuildRecentDesignsMenu();
}

void ListRecentDesignsMenu(RecentMenuItem items[kRecentMenuItemCount]) {
  int begin = RecentBegin();
  for (int i = 0; i < kRecentDesignCount; ++i) {
    char path[kRecentDesignBufferSize];
    ReadSlot(SlotAt(begin, i), path);
    // A path is shown the way this system writes paths, with '/' between its folders (the
    // slot keeps the program's form); an '&' in a name is shown, not taken as the item's key.
    std::string shown;
    // A stored C:\Plans\A&B is shown as C:/Plans/A&&B, which the menu draws with a single '&'.
    for (const char* c = path; *c; ++c) {
      if (*c == '\\') shown += '/';
      else if (*c == '&') shown += "&&";
      else shown += *c;
    }
    // The comparison uses the stored text, because the file keeps the mark untranslated and only
    // the label is localised.
    const char* text = std::strcmp(path, kEmptyRecentSlot) == 0 ? LookupUiText(kEmptyRecentSlot) : shown.c_str();
    items[i].command = kFirstRecentCommand + i;
    // The first nine items take the keys 1 to 9, and the tenth reads "10" with 0 as its key. A
    // path of 509 characters without '&' needs 5 + 509 + 1 = 515 of the label's 526 bytes; many
    // doubled '&' can exceed that, and the label is then cut.
    if (i < 9) {
      std::snprintf(items[i].label, sizeof items[i].label, "&%d   %s", i + 1, text);
    } else {
      std::snprintf(items[i].label, sizeof items[i].label, "1&0 %s", text);
    }
  }
  items[kRecentDesignCount].command = 0;
  items[kRecentDesignCount].label[0] = '\0';
  items[kRecentDesignCount + 1].command = kClearRecentCommand;
  std::snprintf(items[kRecentDesignCount + 1].label, sizeof items[0].label, "%s",
                LookupUiText("&Clear Recent Designs List..."));
}

// Installing a writer does not fill the menu; that takes a later BuildRecentDesignsMenu call.
void SetRecentMenuWriter(RecentMenuWriter writer) { MenuWriter() = writer; }

// The items are read back from the slots, so changes must be written before this call. The array
// lives only until the writer returns, so the writer must copy any label it wants to keep.
void BuildRecentDesignsMenu() {
  if (!CurrentFrameProfile().recentDesigns) return;
  if (!MenuWriter() || !PreferencesPath()) return;
  RecentMenuItem items[kRecentMenuItemCount];
  ListRecentDesignsMenu(items);
  MenuWriter()(items, kRecentMenuItemCount);
}

// An alias of the preference and not a copy: ReadColorRampTab changes it, and a value assigned
// here is what SaveColorRampTab writes.
int16_t& PaintLibraryChoice = Prefs().colorRampTab;
