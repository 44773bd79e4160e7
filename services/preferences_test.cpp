#include "services/preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/testing/localisation_testing.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs() = ShellPreferences{};
    SetPreferencesLocation(folder.path().c_str());
  }
  void TearDown() override {
    SetPreferencesLocation(nullptr);
    SetRecentMenuWriter(nullptr);
  }

  std::string Stored(const char* section, const char* key) {
    char value[64];
    GetPrivateProfileString(section, key, "<missing>", value, sizeof value, PreferencesPath());
    return value;
  }
  void Store(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, PreferencesPath());
  }

  TempProgramFolder folder;
};

// One integer setting: its key, its default, what a stored "7" reads as and how a save
// writes that value back.
struct Setting {
  const char* section;
  const char* key;
  std::function<int()> read;
  std::function<void()> save;  // null for settings that are never written
  int defaultValue;
  int fromSeven;
  const char* writtenAfterSeven;
};

const std::vector<Setting>& Settings() {
  static const std::vector<Setting> settings = {
      {"State", "Rescue", ReadRescueState, [] { SaveRescueState(7); }, -1, 7, "7"},
      {"Help", "ToolGuides", ReadToolGuides, SaveToolGuides, 0, 1, "1"},
      {"Help", "RightClickHelp", ReadRightClickHelpSetting, nullptr, 1, 1, nullptr},
      {"ToolsVisible", "SnapTools", ReadSnapToolsVisible, SaveSnapToolsVisible, 1, 1, "1"},
      {"ToolsVisible", "PlantBar", ReadPlantBarVisibility, SavePlantBarVisibility, 0, 1, "1"},
      {"ToolsVisible", "PlantBarForce", [] { ReadPlantBarVisibility(); return int(Prefs().plantBarForce); },
       SavePlantBarVisibility, 1, 1, "1"},
      {"ColorTab", "ColorRamp", ReadColorRampTab, SaveColorRampTab, 2, 7, "7"},
      {"PropertiesTab", "ManualUpdate", ReadPropertiesManualUpdate, SavePropertiesManualUpdate, 0, 1, "1"},
      {"PropertiesNote", "Remind", ReadPropertiesNoteRemind, SavePropertiesNoteRemind, 1, 1, "1"},
      {"Videos", "VideosPresent", ReadVideosPresent, nullptr, 1, 1, nullptr},
      {"AlertMessages", "AutoNightDay", [] { ReadAlertFlags(); return int(Prefs().alerts[0]); }, SaveAlertFlags, 1,
       1, "1"},
      {"AlertMessages", "BayPlacement", [] { ReadAlertFlags(); return int(Prefs().alerts[7]); }, SaveAlertFlags, 1,
       1, "1"},
  };
  return settings;
}

TEST_F(PreferencesTest, KeysReadTheirDefaultsAndStoredValues) {
  for (const Setting& s : Settings()) {
    SCOPED_TRACE(s.key);
    TempProgramFolder fresh;
    SetPreferencesLocation(fresh.path().c_str());
    EXPECT_EQ(s.read(), s.defaultValue);  // no file at all
    Store(s.section, s.key, "7");
    EXPECT_EQ(s.read(), s.fromSeven);
    if (s.save) {
      s.save();
      EXPECT_EQ(Stored(s.section, s.key), s.writtenAfterSeven);
    }
  }
}

TEST_F(PreferencesTest, ValuesRoundTrip) {
  Prefs().toolGuides = false;
  SaveToolGuides();
  EXPECT_EQ(Stored("Help", "ToolGuides"), "0");
  SaveRescueState(-1);
  EXPECT_EQ(Stored("State", "Rescue"), "-1");
  EXPECT_EQ(ReadRescueState(), -1);
  Store("ColorTab", "ColorRamp", "70000");  // kept as a 16-bit value
  EXPECT_EQ(ReadColorRampTab(), int16_t(70000 - 65536));

  char path[64];
  ReadHandOverPath(path, sizeof path);
  EXPECT_STREQ(path, "empty");
  SaveHandOverPath("C:\\Plans\\House.QRO");
  ReadHandOverPath(path, sizeof path);
  EXPECT_STREQ(path, "C:\\Plans\\House.QRO");
}

// The rescue marker through the ring's numbers as the steps give them: one digit to two and back,
// and -1 at a normal end. Each reads back at once (written over the old digits where the width
// stays, the file replaced where it does not), and the other keys stay as they were.
TEST_F(PreferencesTest, RescueMarkerReadsBackThroughEveryWidth) {
  Store("Recent", "RecentPath1", "C:\\Plans\\House.QRO");
  for (int32_t slot : {1, 2, 9, 10, 11, 25, 1, -1, 3, 50, -1}) {
    SaveRescueState(slot);
    EXPECT_EQ(ReadRescueState(), slot);
    EXPECT_EQ(Stored("State", "Rescue"), std::to_string(slot));
    EXPECT_EQ(Stored("Recent", "RecentPath1"), "C:\\Plans\\House.QRO");
  }
}

TEST_F(PreferencesTest, NothingWithoutAFolder) {
  SetPreferencesLocation(nullptr);
  EXPECT_EQ(PreferencesPath(), nullptr);
  Prefs().toolGuides = true;
  SaveToolGuides();
  SaveRescueState(4);
  EXPECT_FALSE(AddRecentDesign("C:\\a.QRO"));
  EXPECT_EQ(ReadRescueState(), -1);
  EXPECT_FALSE(ReadToolGuides());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path()) / "TarvoPREFS.INI"));
}

TEST_F(PreferencesTest, FileNameIsPerProgram) {
  const std::string expected = folder.path() + "\\TarvoPREFS.INI";
  SetPreferencesLocation((folder.path() + "\\").c_str());
  EXPECT_EQ(std::string(PreferencesPath()), expected);
  SetPreferencesLocation(folder.path().c_str(), "ShapewrightPREFS.INI");
  EXPECT_EQ(std::string(PreferencesPath()), folder.path() + "\\ShapewrightPREFS.INI");
  SaveRescueState(3);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.path()) / "ShapewrightPREFS.INI"));
}

TEST_F(PreferencesTest, ScreenColors) {
  DesignSettings design;
  std::memset(&design, 0xEE, sizeof design);
  unsigned char* settings = reinterpret_cast<unsigned char*>(&design);
  ActiveDesign = nullptr;
  LoadScreenColors();  // no active design: nothing
  EXPECT_EQ(Prefs().crossHairColor[0], 57054);
  LoadScreenColorsInto(&design);
  for (const ScreenColorSection& c : kScreenColorSections) {
    SCOPED_TRACE(c.section);
    uint16_t channels[3];
    if (c.settingsOffset < 0) {
      std::memcpy(channels, Prefs().crossHairColor, sizeof channels);
    } else {
      std::memcpy(channels, settings + c.settingsOffset, sizeof channels);
    }
    EXPECT_EQ(channels[0], c.red);
    EXPECT_EQ(channels[1], c.green);
    EXPECT_EQ(channels[2], c.blue);
  }
  EXPECT_EQ(settings[125], 0xEE);  // the bytes around the colours stay as they were
  EXPECT_EQ(settings[138], 0xEE);

  design.BackgroundColor = {65535, 65535, 65535};
  DesignRecord record;
  std::memset(&record, 0, sizeof record);
  record.settings = &design;
  ActiveDesign = &record;
  SaveScreenColors();
  EXPECT_EQ(Stored("BackgroundColor", "Red"), "65535");
  EXPECT_EQ(Stored("CrossHairColor", "Blue"), "61937");
  DesignSettings other;
  std::memset(&other, 0, sizeof other);
  LoadScreenColorsInto(&other);
  EXPECT_EQ(other.BackgroundColor.blue, 65535);
  EXPECT_EQ(other.planColours[8].blue, 34952);  // DetailColor

  Store("CrossHairs", "Visible", "5");
  ReadCrossHairsVisible();
  EXPECT_EQ(design.crossHairsShown, 1);
  design.crossHairsShown = 0;
  SaveCrossHairsVisible();
  EXPECT_EQ(Stored("CrossHairs", "Visible"), "0");
  ActiveDesign = nullptr;
}

std::vector<std::string> RecentList() {
  std::vector<std::string> list;
  char path[kRecentDesignBufferSize];
  for (int i = 0; i < kRecentDesignCount; ++i) {
    GetRecentDesign(i, path);
    list.push_back(path);
  }
  return list;
}

std::string Design(int n) { return "C:\\Plans\\House" + std::to_string(n) + ".QRO"; }

TEST_F(PreferencesTest, RecentDesignsRing) {
  const std::vector<int> begins = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 10};
  for (int n = 1; n <= 11; ++n) {
    EXPECT_TRUE(AddRecentDesign(Design(n).c_str()));
    EXPECT_EQ(Stored("Recent", "Begin"), std::to_string(begins[n - 1]));
  }
  std::vector<std::string> expected;
  for (int n = 11; n >= 2; --n) expected.push_back(Design(n));  // the first one was overwritten
  EXPECT_EQ(RecentList(), expected);

  char path[kRecentDesignBufferSize] = "junk";
  EXPECT_FALSE(GetRecentDesign(10, path));
  EXPECT_STREQ(path, "");
  EXPECT_FALSE(AddRecentDesign(nullptr));
  EXPECT_FALSE(AddRecentDesign(""));
  EXPECT_FALSE(AddRecentDesign(std::string(kRecentDesignBufferSize, 'x').c_str()));
  EXPECT_EQ(RecentList(), expected);
}

TEST_F(PreferencesTest, ListedDesignMovesToTheTop) {
  for (int n = 1; n <= 5; ++n) AddRecentDesign(Design(n).c_str());
  std::string begin = Stored("Recent", "Begin");
  std::string again = Design(2);
  for (char& c : again) c = char(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(AddRecentDesign(again.c_str()));  // any letter case finds it
  EXPECT_FALSE(AddRecentDesign(again.c_str()));  // the newest already
  std::vector<std::string> list = RecentList();
  EXPECT_EQ(list[0], again);
  EXPECT_EQ(list[1], Design(5));
  EXPECT_EQ(list[2], Design(4));
  EXPECT_EQ(list[3], Design(3));
  EXPECT_EQ(list[4], Design(1));
  EXPECT_EQ(list[5], kEmptyRecentSlot);
  EXPECT_EQ(Stored("Recent", "Begin"), begin);  // the head slot is reused, no entry lost

  ClearRecentDesigns();
  EXPECT_EQ(RecentList(), std::vector<std::string>(kRecentDesignCount, kEmptyRecentSlot));
  EXPECT_EQ(Stored("Recent", "Begin"), begin);
}

TEST_F(PreferencesTest, OneDesignNamedInTwoFormsIsOneRecentEntry) {
  // A design listed as a shell gave it (slashes, its own letter case) was listed again when the
  // file dialog named it in the program's form (backslashes, the disk's letter case).
  folder.Write("Plans/House.qro", "x");
  const std::string slashed = folder.path() + "/plans/HOUSE.qro";
  const std::string dialogForm = casarix::ToProgramPath(folder.path() + "/Plans/House.qro");
  EXPECT_TRUE(AddRecentDesign(slashed.c_str()));
  EXPECT_TRUE(AddRecentDesign(Design(1).c_str()));
  EXPECT_TRUE(AddRecentDesign(dialogForm.c_str()));  // moves the listed one to the top
  std::vector<std::string> list = RecentList();
  EXPECT_EQ(list[0], dialogForm);
  EXPECT_EQ(list[1], Design(1));
  EXPECT_EQ(list[2], kEmptyRecentSlot);
  EXPECT_FALSE(AddRecentDesign(slashed.c_str()));  // the newest already
}

std::vector<std::string> menuLabels;
void RecordMenu(const RecentMenuItem* items, int count) {
  menuLabels.clear();
  for (int i = 0; i < count; ++i) menuLabels.push_back(std::to_string(items[i].command) + " " + items[i].label);
}

TEST_F(PreferencesTest, RecentDesignsMenu) {
  SetRecentMenuWriter(RecordMenu);
  Store("Recent", "Begin", "57");  // out of range: the ring starts at slot 1
  BuildRecentDesignsMenu();
  ASSERT_EQ(menuLabels.size(), size_t(kRecentMenuItemCount));
  EXPECT_EQ(menuLabels[0], "48000 &1   (browse...)");
  EXPECT_EQ(menuLabels[8], "48008 &9   (browse...)");
  EXPECT_EQ(menuLabels[9], "48009 1&0 (browse...)");
  EXPECT_EQ(menuLabels[10], "0 ");
  EXPECT_EQ(menuLabels[11], "48010 &Clear Recent Designs List...");

  // The menu shows the path with '/' (it showed the program's backslashes) and an '&' as itself;
  // the slot keeps the program's form.
  AddRecentDesign("C:\\Plans\\Cabin.QRO");  // rebuilds the menu
  EXPECT_EQ(menuLabels[0], "48000 &1   C:/Plans/Cabin.QRO");
  EXPECT_EQ(Stored("Recent", "RecentPath10"), "C:\\Plans\\Cabin.QRO");
  AddRecentDesign("\\home\\ann\\Tom & Ann.qro");
  EXPECT_EQ(menuLabels[0], "48000 &1   /home/ann/Tom && Ann.qro");
}

}  // namespace
