// The tool id table: read by the program's bundle without complaint, one number per name, the
// status help found by the code's names, and no tool switched on by a bare number anywhere in
// the program's sources.
#include "core/program/tool_ids.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/resource.h"

namespace {

using casarix::ResourceSymbol;

TEST(ToolIdsTest, TheBundleReadsTheTableWithOneNumberPerName) {
  for (const std::string& error : casarix::ResourceErrors())
    EXPECT_EQ(error.find("core/program/tool_ids.h"), std::string::npos) << error;
  std::map<long, std::string> owner;
  int tools = 0;
  for (const ResourceSymbol& s : casarix::ResourceSymbols(GetModuleHandle(nullptr))) {
    if (s.name.rfind("kTool", 0) != 0) continue;
    ++tools;
    auto [it, fresh] = owner.emplace(s.value, s.name);
    EXPECT_TRUE(fresh) << s.name << " repeats the id " << s.value << " of " << it->second;
  }
  EXPECT_GT(tools, 90);
  char text[256] = "";
  ASSERT_GT(LoadString(GetModuleHandle(nullptr), kToolWallExterior, text, sizeof text), 0);
  EXPECT_NE(std::string(text).find("exterior"), std::string::npos) << text;
  ASSERT_GT(LoadString(GetModuleHandle(nullptr), kToolPointDelete, text, sizeof text), 0);
  EXPECT_EQ(std::string(text), "Takes a point out of an outline; click the point");
}

// The help line says the gesture the tool takes: the tools placed on a wall section say "drag"
// (they said "click", and a click ended in a note asking for a drag), the walls are dragged, and
// a straight stairway ends with a double click at its head.
TEST(ToolIdsTest, TheHelpLinesSayTheGesture) {
  const struct {
    int tool;
    const char* says;
  } cases[] = {
      {kToolDoor, "drag along a wall section"},  {kToolWindow, "drag along a wall section"},
      {kToolWallBreak, "drag along the wall"},   {kToolWallBay, "drag along the wall"},
      {kToolAccessories, "drag along a wall"},   {kToolWallExterior, "drag each wall"},
      {kToolWallInterior, "drag each wall"},     {kToolStairStraight, "double-click the head"},
      {kToolDimensionWallSpacing, "drag off a wall section"},
  };
  for (const auto& c : cases) {
    char text[256] = "";
    ASSERT_GT(LoadString(GetModuleHandle(nullptr), c.tool, text, sizeof text), 0) << c.tool;
    EXPECT_NE(std::string(text).find(c.says), std::string::npos) << c.tool << ": " << text;
  }
}

// Tool ids lie at 3300 to 3999 and 7000 to 7999; no other numbers of the program do in a case
// label (the command ids are 1 to 5999 below those, the object kinds and styles below 1000).
TEST(ToolIdsTest, NoToolIsSwitchedOnByABareNumber) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(__FILE__).parent_path().parent_path();
  const std::regex bare(R"(case\s+(3[3-9]\d\d|7\d\d\d)\s*:)");
  int files = 0;
  for (const char* folder : {"core", "files", "builders", "view3d", "plan", "tools", "pages", "shell", "materials",
                             "library", "apps"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& p = entry.path();
      if (p.extension() != ".cpp" && p.extension() != ".h") continue;
      ++files;
      std::ifstream in(p);
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, bare))
          ADD_FAILURE() << fs::relative(p, root).string() << ":" << n << ": tool " << m[1] << " by its number";
      }
    }
  }
  EXPECT_GT(files, 500);
}

}  // namespace
