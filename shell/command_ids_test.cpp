// The command id table as the program's bundle reads it: one number per name (aliases aside),
// the same numbers as the code sees, and every menu item and accelerator of the program named
// by it.
#include "core/program/command_ids.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/menu.h"
#include "platform/ui/resource.h"

namespace {

using casarix::ResourceSymbol;

constexpr const char* kTableFile = "core/program/command_ids.h";

std::vector<ResourceSymbol> CommandSymbols() {
  std::vector<ResourceSymbol> commands;
  for (const ResourceSymbol& s : casarix::ResourceSymbols(GetModuleHandle(nullptr)))
    if (s.name.rfind("kCmd", 0) == 0) commands.push_back(s);
  return commands;
}

// The ids of the plain items of a menu and its pop-ups, with their texts for the messages.
void CollectItems(HMENU menu, std::map<UINT, std::string>* items, const std::string& path) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[128] = "";
    GetMenuString(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
    if (HMENU popup = GetSubMenu(menu, i)) {
      CollectItems(popup, items, path + text + " > ");
      continue;
    }
    if (GetMenuState(menu, (UINT)i, MF_BYPOSITION) & MF_SEPARATOR) continue;
    (*items)[GetMenuItemID(menu, i)] = path + text;
  }
}

TEST(CommandIdsTest, TheBundleReadsTheWholeTableWithoutComplaint) {
  for (const std::string& error : casarix::ResourceErrors())
    EXPECT_EQ(error.find(kTableFile), std::string::npos) << error;
  const std::vector<ResourceSymbol> commands = CommandSymbols();
  EXPECT_GT(commands.size(), 300u);
  // The code and the bundle see the same numbers.
  std::map<std::string, long> values;
  for (const ResourceSymbol& s : commands) values[s.name] = s.value;
  struct Case {
    const char* name;
    int id;
  } cases[] = {{"kCmdFileExit", kCmdFileExit},           {"kCmdFileNew", kCmdFileNew},
               {"kCmdEditPasteInPlace", kCmdEditPasteInPlace}, {"kCmdViewPlan", kCmdViewPlan},
               {"kCmdFileRecentFirst", kCmdFileRecentFirst},   {"kCmdFileClearRecent", kCmdFileClearRecent},
               {"kCmdTutorialLast", kCmdTutorialLast},         {"kCmdHelpAbout", kCmdHelpAbout}};
  for (const Case& c : cases) EXPECT_EQ(values[c.name], c.id) << c.name;
}

TEST(CommandIdsTest, EveryIdHasOneNameExceptDeliberateAliases) {
  std::map<long, std::string> owner;
  for (const ResourceSymbol& s : CommandSymbols()) {
    EXPECT_GE(s.value, 0) << s.name;
    EXPECT_LE(s.value, 0xFFFF) << s.name;
    if (!s.aliasOf.empty()) continue;  // a second name for an id, given on purpose
    auto [it, fresh] = owner.emplace(s.value, s.name);
    EXPECT_TRUE(fresh) << s.name << " repeats the id " << s.value << " of " << it->second;
  }
}

TEST(CommandIdsTest, EveryMenuItemAndAcceleratorOfTheProgramIsInTheTable) {
  std::set<long> ids;
  for (const ResourceSymbol& s : CommandSymbols()) ids.insert(s.value);
  HMENU menu = LoadMenu(GetModuleHandle(nullptr), MAKEINTRESOURCE(128));
  ASSERT_NE(menu, nullptr);
  std::map<UINT, std::string> items;
  CollectItems(menu, &items, "");
  DestroyMenu(menu);
  EXPECT_GT(items.size(), 130u);
  for (const auto& [id, text] : items) EXPECT_TRUE(ids.count(id)) << text << " has the id " << id;

  HACCEL table = LoadAccelerators(GetModuleHandle(nullptr), "MdiAccel");
  ASSERT_NE(table, nullptr);
  std::vector<ACCEL> keys((size_t)CopyAcceleratorTable(table, nullptr, 0));
  ASSERT_FALSE(keys.empty());
  CopyAcceleratorTable(table, keys.data(), (int)keys.size());
  for (const ACCEL& key : keys) EXPECT_TRUE(ids.count(key.cmd)) << "the key " << key.key << " sends " << key.cmd;
}

}  // namespace
