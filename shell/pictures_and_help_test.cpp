// The pictures and help lines of Casarix's bundle: every bitmap and cursor the program loads is
// there (or named below as not drawn yet), every command of the menus and accelerators and every
// tool with status help has its help line, and the tool panes show pictures at start-up.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/program/command_ids.h"
#include "platform/ui/app.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "shell/testing/program_run.h"
#include "shell/tool_ids.h"
#include "shell/tool_panes.h"

namespace {

// Pictures and cursors the program asks for that are not drawn yet: each still loads nothing
// (the Parts' "draws nothing" or the system arrow). Take a name out when its picture is added.
const std::set<std::string> kNotDrawnYet = {};

std::string Key(int id) { return "#" + std::to_string(id); }

// Every bitmap the program loads by id or name, as "#id" or the name.
std::vector<std::string> BitmapsTheProgramLoads() {
  std::vector<std::string> keys;
  auto add = [&](int first, int last) {
    for (int id = first; id <= last; ++id) keys.push_back(Key(id));
  };
  // A tool pane's button shows the picture of its ToolId, and while it is the tool in use the
  // ToolId + 2000; the rendering style, components, palette and plant list buttons have pictures
  // of their state instead.
  for (const ToolPaneSpec& pane : kToolPanes)
    for (int i = 0; i < pane.buttons; ++i) {
      const int id = ToolIdOfPaneButton(RecordOfPane(pane), i);
      keys.push_back(Key(id));
      const ToolIdEntry* entry = FindToolIdEntry(id);
      if (entry && entry->paneKind && id != 3400 && id != 3450 && id != 3571 && id != 7940) keys.push_back(Key(id + 2000));
    }
  for (int id : {11055, 11152, 11056, 11057, 11153, 11052, 11053, 11054, 3480, 3572, 7941}) keys.push_back(Key(id));
  for (int bit = 0; bit < 11; ++bit) {
    keys.push_back(Key(bit < 10 ? 3470 + bit : 3469));
    keys.push_back(Key(bit == 0 ? 3460 : bit < 10 ? 3450 + bit : 3449));
  }
  add(103, 104);           // the tips button, up and pressed
  add(107, 110);           // the nudge menu items
  add(11000, 11001);       // the plant growth gauge
  add(11060, 11069);       // the plan tabs and the current plan's button
  add(11100, 11108);       // the tool groups and the current group's button
  add(11201, 11208);       // the current group's hover pictures
  add(14000, 14015);       // the elevation scale in feet
  add(14020, 14035);       // and in metres
  add(14050, 14050);       // the elevation marker
  add(17001, 17002);       // the design window's corner buttons and compass
  add(17006, 17008);
  add(5000, 5001);         // the readout strip's buttons
  add(100, 100);           // the 3D view's palette name button's arrow
  add(11005, 11015);       // the 3D view's bottom strip: speed, field of view, viewpoints
  add(11020, 11024);       // and opacity
  add(15100, 15104);       // the cut-away direction buttons
  add(5005, 5009);
  add(3600, 3608);         // the snap buttons' locked pictures
  for (const char* name : {"ELEV_UP", "ELEV_DOWN", "SPLASH", "ABOUT", "CREDITS"}) keys.push_back(name);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

class PicturesAndHelpTest : public ::testing::Test {
 protected:
  void SetUp() override { casarix::PlatformInit(); }
  HINSTANCE bundle_ = GetModuleHandle(nullptr);
};

std::string Upper(std::string s) {
  for (char& c : s) c = (char)toupper((unsigned char)c);
  return s;
}

TEST_F(PicturesAndHelpTest, EveryPictureAndCursorTheProgramLoadsIsInTheBundle) {
  std::vector<std::string> missing, drawnButListed;
  auto check = [&](const std::string& key, bool loads) {
    const bool listed = kNotDrawnYet.count(key) > 0;
    if (!loads && !listed) missing.push_back(key);
    if (loads && listed) drawnButListed.push_back(key);
  };
  for (const std::string& key : BitmapsTheProgramLoads()) {
    LPCSTR name = key[0] == '#' ? MAKEINTRESOURCE(std::stoi(key.substr(1))) : key.c_str();
    HBITMAP bitmap = (HBITMAP)LoadImage(bundle_, name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    check(key, bitmap != nullptr);
    if (bitmap) DeleteObject(bitmap);
  }
  std::set<std::string> cursors;
  for (const char* name : kProgramCursorNames) cursors.insert(Upper(name));
  for (const ToolIdEntry& entry : ToolIdTable())
    if (entry.cursor) cursors.insert(Upper(entry.cursor));
  for (const std::string& name : cursors) check(name, LoadCursor(bundle_, name.c_str()) != nullptr);

  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& k : v) s += " " + k;
    return s;
  };
  EXPECT_TRUE(missing.empty()) << "no picture for" << join(missing);
  EXPECT_TRUE(drawnButListed.empty()) << "drawn now, take out of kNotDrawnYet:" << join(drawnButListed);
  // Nor may a picture of the program's bundle fail to draw.
  for (const std::string& error : casarix::ResourceErrors())
    EXPECT_EQ(error.find(":/casarix_bundle"), std::string::npos) << error;
}

// The help line of a command or ToolId: the string of its id.
bool HasHelpLine(HINSTANCE bundle, UINT id) {
  char text[256];
  return LoadString(bundle, id, text, sizeof text) > 0;
}

void CollectMenuCommands(HMENU menu, std::set<UINT>* ids) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      CollectMenuCommands(sub, ids);
    } else {
      UINT id = GetMenuItemID(menu, i);
      if (id != 0 && id != 0xFFFFFFFF) ids->insert(id);
    }
  }
}

TEST_F(PicturesAndHelpTest, EveryCommandOfTheMenusAndAcceleratorsHasAHelpLine) {
  std::set<UINT> ids;
  HMENU menu = LoadMenu(bundle_, MAKEINTRESOURCE(128));
  ASSERT_NE(menu, nullptr);
  CollectMenuCommands(menu, &ids);
  DestroyMenu(menu);
  const size_t fromMenu = ids.size();
  EXPECT_GT(fromMenu, 100u);
  HACCEL keys = LoadAccelerators(bundle_, "MdiAccel");
  ASSERT_NE(keys, nullptr);
  std::vector<ACCEL> entries((size_t)CopyAcceleratorTable(keys, nullptr, 0));
  CopyAcceleratorTable(keys, entries.data(), (int)entries.size());
  for (const ACCEL& a : entries) ids.insert(a.cmd);
  EXPECT_GT(ids.size(), fromMenu) << "the accelerators add commands of their own";
  // Every named command, on a menu or not.
  for (const casarix::ResourceSymbol& symbol : casarix::ResourceSymbols(bundle_))
    if (symbol.name.rfind("kCmd", 0) == 0) ids.insert((UINT)symbol.value);
  std::vector<UINT> without;
  for (UINT id : ids)
    if (!HasHelpLine(bundle_, id)) without.push_back(id);
  std::string list;
  for (UINT id : without) list += " " + std::to_string(id);
  EXPECT_TRUE(without.empty()) << "no help line for" << list;
}

TEST_F(PicturesAndHelpTest, EveryToolWithStatusHelpHasAHelpLine) {
  std::vector<int> ids;
  for (const ToolPaneSpec& pane : kToolPanes)
    for (int i = 0; i < pane.buttons; ++i)
      if (const int id = ToolIdOfPaneButton(RecordOfPane(pane), i); ShowsStatusHelp(id)) ids.push_back(id);
  EXPECT_GT(ids.size(), 60u);
  for (int id : ids) EXPECT_TRUE(HasHelpLine(bundle_, (UINT)id)) << id;
}

// Regression: the tools of the Foundation, Electrical, Plumbing, Roofing, HVAC and Deck tabs left
// "Press F1 for Help" in the status bar under the pointer, where the other tabs' tools show what
// they do. Every button of every plan tab's pane has its line.
TEST_F(PicturesAndHelpTest, EveryToolOfEveryPlanTabHasItsHelpLine) {
  int tools = 0;
  for (const ToolPaneSpec& pane : kToolPanes) {
    if (pane.kind < 10 || pane.kind > 18) continue;  // the panes of the nine plan tabs
    for (int i = 0; i < pane.buttons; ++i, ++tools) {
      const int id = ToolIdOfPaneButton(RecordOfPane(pane), i);
      EXPECT_TRUE(ShowsStatusHelp(id)) << id;
      EXPECT_TRUE(HasHelpLine(bundle_, (UINT)id)) << id;
    }
  }
  EXPECT_GE(tools, 90);
}

class ToolPanePicturesTest : public casarix::testing::ProgramRunTest {};

// The buttons shown at start-up carry pictures: inside each button some pixels differ from the
// button's face (a blank button is all face).
TEST_F(ToolPanePicturesTest, ButtonsShownAtStartUpAreNotBlank) {
  InProgram([&](HWND) {
    for (int toolId : {200, 203, 206, 7050, 7057, 7058}) {
      HWND button = ToolButtonOf(toolId);
      ASSERT_NE(button, nullptr) << toolId;
      UpdateWindow(button);
      const GdiSurface* surface = casarix::WindowSurface(button);
      ASSERT_NE(surface, nullptr) << toolId;
      const COLORREF face = GetSysColor(COLOR_BTNFACE);
      const uint32_t faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
      int inked = 0;
      for (int y = 3; y < surface->height - 3; ++y)
        for (int x = 3; x < surface->width - 3; ++x)
          if ((surface->bits[y * surface->stride + x] & 0xFFFFFF) != faceRgb) ++inked;
      EXPECT_GT(inked, 10) << toolId;
    }
  });
}

}  // namespace
