// Every item of Casarix's menu, every accelerator and every command a tool-pane button sends
// reaches a handler of the frame, unless it stands in the list below with the open issue that
// builds it (the list only shrinks).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/program/command_ids.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "shell/frame_commands.h"
#include "shell/tool_panes.h"

namespace {

// The ids that still reach no handler, each with the open issue that builds it. Only shrinks:
// an id that gains its handler must leave the list.
const std::map<int, const char*> kPending = {
};

// Walks a menu and its popups.
void CollectMenuIds(HMENU menu, std::set<int>* ids) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      CollectMenuIds(sub, ids);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    if (id != 0 && id != 0xFFFFFFFFu) ids->insert(int(id));
  }
}

TEST(MenuHandlersTest, EveryMenuItemAcceleratorAndPaneCommandReachesAHandler) {
  casarix::PlatformInit();
  std::map<int, std::string> where;
  std::set<int> ids;
  HMENU menu = LoadMenu(GetModuleHandle(nullptr), MAKEINTRESOURCE(128));
  ASSERT_NE(menu, nullptr);
  CollectMenuIds(menu, &ids);
  for (int id : ids) where[id] = "menu";
  HACCEL accelerators = LoadAccelerators(GetModuleHandle(nullptr), "MdiAccel");
  ASSERT_NE(accelerators, nullptr);
  std::vector<ACCEL> keys(CopyAcceleratorTable(accelerators, nullptr, 0));
  CopyAcceleratorTable(accelerators, keys.data(), int(keys.size()));
  for (const ACCEL& key : keys) where.emplace(key.cmd, "accelerator");
  for (int i = 0; i < PaneButtonCommandCount(); ++i) where.emplace(PaneButtonCommands()[i].command, "tool pane");
  EXPECT_GT(where.size(), 120u);
  for (const auto& [id, from] : where) {
    const bool pending = kPending.count(id) != 0;
    if (FrameCommandHasHandler(id)) {
      EXPECT_FALSE(pending) << from << " id " << id << " has its handler now: take it off the list";
    } else {
      EXPECT_TRUE(pending) << from << " id " << id << " reaches no handler";
    }
  }
  for (const auto& [id, issue] : kPending) EXPECT_TRUE(where.count(id)) << id << " (" << issue << ") is in no menu";
  DestroyMenu(menu);
}

// Regression: no menu reached the DXF exports (5095, 5211) or the entity-file import (5097), so
// a user had no way to them; only the toolpods sent them. They stand in File > Export and File >
// Import with labels of their own, and each has the help line the status bar shows for it.
TEST(MenuHandlersTest, TheFileMenuReachesTheDxfExportsAndTheEntityFileImport) {
  casarix::PlatformInit();
  HINSTANCE bundle = GetModuleHandle(nullptr);
  HMENU menu = LoadMenu(bundle, MAKEINTRESOURCE(128));
  ASSERT_NE(menu, nullptr);
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_NE(file, nullptr);
  // The label of the item `id` inside File's popup `popup` ("&" marks left out), empty when absent.
  auto labelIn = [&](const std::string& popup, int id) {
    char text[256];
    for (int i = 0; i < GetMenuItemCount(file); ++i) {
      HMENU sub = GetSubMenu(file, i);
      if (!sub || GetMenuString(file, i, text, sizeof text, MF_BYPOSITION) <= 0) continue;
      std::string name = text;
      std::erase(name, '&');
      if (name != popup) continue;
      if (GetMenuString(sub, UINT(id), text, sizeof text, MF_BYCOMMAND) <= 0) return std::string();
      std::string label = text;
      std::erase(label, '&');
      return label;
    }
    return std::string();
  };
  EXPECT_EQ(labelIn("Export", kCmdFileExportDxf), "DXF...");
  EXPECT_EQ(labelIn("Export", kCmdFileExport3dDxf), "3D DXF...");
  EXPECT_EQ(labelIn("Import", kCmdFileImportEntities), "DXF Entity File (*.BIN)...");
  char help[256];
  for (int id : {kCmdFileExportDxf, kCmdFileExport3dDxf, kCmdFileImportEntities}) {
    EXPECT_GT(LoadString(bundle, UINT(id), help, sizeof help), 0) << id;
    EXPECT_TRUE(FrameCommandHasHandler(id)) << id;
  }
  DestroyMenu(menu);
}

}  // namespace
