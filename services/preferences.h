// The preferences file: choices that outlive a run and belong to the user rather than to a
// design (screen colours, the crash-rescue marker, shown panes and hints, recent designs,
// the hand-over slot of a second start). Every access opens the file afresh; nothing is
// cached except the process-wide values each reader fills. A missing file or key gives the
// built-in default, and no operation reports a failure. Until the file's folder is set, no
// reader touches the file and no writer writes.
#pragma once

#include <cstdint>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/program/preferences_store.h"
#include "platform/wintypes.h"

// The process-wide values the readers fill (and the writers write). Each starts at its
// key's default.
constexpr int kAlertFlagCount = 8;
struct ShellPreferences {
  bool toolGuides = false;
  bool rightClickHelp = true;
  bool snapToolsVisible = true;
  bool plantBarVisible = false;
  bool plantBarForce = true;
  int16_t colorRampTab = 2;  // 0 "Custom Colors", 1 "Color Ramp", 2 "Paint Library"
  bool propertiesManualUpdate = false;
  bool propertiesNoteRemind = true;
  bool videosPresent = true;
  // AutoNightDay, WindowPlacement, DoorPlacement, AccessoryPlacement, WallBreakPlacement,
  // DimPlacement, ComponentPlacement, BayPlacement.
  bool alerts[kAlertFlagCount] = {true, true, true, true, true, true, true, true};
  uint16_t crossHairColor[3] = {57054, 58339, 61937};
};
ShellPreferences& Prefs();
// The colours group's library: 0 custom colours, 1 the colour ramp, 2 the paint library (kept in
// the preferences as [ColorTab] ColorRamp).
extern int16_t& PaintLibraryChoice;
extern const char* const kAlertKeys[kAlertFlagCount];
// The places of the switches in ShellPreferences::alerts, in the order of kAlertKeys.
enum AlertFlag : int {
  kAlertAutoNightDay = 0,
  kAlertWindowPlacement,
  kAlertDoorPlacement,
  kAlertAccessoryPlacement,
  kAlertWallBreakPlacement,
  kAlertDimPlacement,
  kAlertComponentPlacement,
  kAlertBayPlacement,
};


bool ReadToolGuides();
void SaveToolGuides();
bool ReadRightClickHelpSetting();
bool ReadSnapToolsVisible();
void SaveSnapToolsVisible();
bool ReadPlantBarVisibility();  // also reads PlantBarForce
void SavePlantBarVisibility();  // also writes PlantBarForce
int16_t ReadColorRampTab();
void SaveColorRampTab();
bool ReadPropertiesManualUpdate();
void SavePropertiesManualUpdate();
bool ReadPropertiesNoteRemind();
void SavePropertiesNoteRemind();
bool ReadVideosPresent();
void ReadAlertFlags();
void SaveAlertFlags();

// Screen colours. Sixteen sections live in a design's settings, three 16-bit channels each
// at the byte offset given; the crosshair colour lives in Prefs().
struct ScreenColorSection {
  const char* section;
  int settingsOffset;  // byte offset of Red in DesignSettings; -1 for the crosshair
  uint16_t red, green, blue;
};
constexpr int kScreenColorSectionCount = 17;
extern const ScreenColorSection kScreenColorSections[kScreenColorSectionCount];
// The table begins with the sections every program reads alike: the plan's colours, then the
// wire-frame background. The companions read those rows of it and, after them, the grid and the
// topography lines with defaults of their own.
constexpr int kPlanScreenColorSectionCount = 13;
constexpr int kWireBackgroundColorSection = 13;  // its row in kScreenColorSections
extern const ScreenColorSection kCompanionGridColorSection;
extern const ScreenColorSection kTopographyLineColorSection;
// Into and from a design's settings; null does nothing.
void LoadScreenColorsInto(DesignSettings* settings);
// One section's three channels, its defaults where the file has none.
void ReadScreenColor(const ScreenColorSection& section, uint16_t out[3]);
// The colours of another table of sections (a program with other sections or defaults).
void LoadScreenColorsWithTable(DesignSettings* settings, const ScreenColorSection* table, int count);
void SaveScreenColorsFrom(const DesignSettings* settings);
// The crosshair flag of a design's settings.
void ReadCrossHairsVisibleInto(DesignSettings* settings);
void SaveCrossHairsVisibleFrom(const DesignSettings* settings);
// The same for the active design; nothing without one.
void LoadScreenColors();
void SaveScreenColors();
void ReadCrossHairsVisible();
void SaveCrossHairsVisible();

// The design path handed over by a second start; "empty" when there is none.
void ReadHandOverPath(char* buffer, DWORD size);
void SaveHandOverPath(const char* path);

// Recent designs: a ring of ten slots "RecentPath1".."RecentPath10" whose newest entry is
// the slot named by "Begin"; "(browse...)" marks an empty slot.
constexpr int kRecentDesignCount = 10;
constexpr int kRecentDesignBufferSize = 510;
constexpr const char* kEmptyRecentSlot = "(browse...)";
constexpr int kFirstRecentCommand = kCmdFileRecentFirst;
constexpr int kClearRecentCommand = kCmdFileClearRecent;

// Puts a path at the head of the list (a listed one, in any letter case, moves there) and
// rebuilds the menu. A null, empty or too long path changes nothing. False when nothing
// was written.
bool AddRecentDesign(const char* path);
// The path at index 0..9 in menu order, or "(browse...)" for an empty slot; the buffer (at
// least kRecentDesignBufferSize) is emptied first. False for an index out of range.
bool GetRecentDesign(int index, char* buffer);
// Empties all ten slots; "Begin" keeps its value.
void ClearRecentDesigns();

// The recent designs submenu: ten numbered items (commands 48000..48009, newest first), a
// separator and the clear command (48010).
struct RecentMenuItem {
  int command;  // 0 for the separator
  char label[kRecentDesignBufferSize + 16];
};
constexpr int kRecentMenuItemCount = kRecentDesignCount + 2;
void ListRecentDesignsMenu(RecentMenuItem items[kRecentMenuItemCount]);
// The frame installs the routine that puts the items into its File menu; without one,
// BuildRecentDesignsMenu does nothing.
typedef void (*RecentMenuWriter)(const RecentMenuItem* items, int count);
void SetRecentMenuWriter(RecentMenuWriter writer);
void BuildRecentDesignsMenu();
