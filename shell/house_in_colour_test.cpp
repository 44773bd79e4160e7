// A house in colour: with the built-in textures in the program folder, the 3D view and the
// final render show the sky, the ground and the roof in the colours of their textures; without
// them everything falls back to plain grey.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/texture_catalogue.h"
#include "builders/roof_builder.h"
#include "materials/content_maker.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"
#include "services/view3d_window.h"

namespace {

struct Counts {
  int pixels = 0, coloured = 0, sky = 0, terracotta = 0;
};

// What the render window shows, sorted by colour: coloured at all, sky blue, and the terracotta
// of the roof's shingles.
Counts CountColours() {
  RECT rc;
  GetClientRect(View3DWindow, &rc);
  HDC dc = GetDC(View3DWindow);
  Counts n;
  for (int y = 0; y < rc.bottom; y += 2)
    for (int x = 0; x < rc.right; x += 2) {
      const COLORREF c = GetPixel(dc, x, y);
      const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      ++n.pixels;
      n.coloured += std::max({r, g, b}) - std::min({r, g, b}) > 30;
      n.sky += b > r + 40 && b > g + 10;
      n.terracotta += r > g + 35 && r > b + 45;
    }
  ReleaseDC(View3DWindow, dc);
  return n;
}

// The catalogue's textures but for the plants' (most of its files): the house has no plants.
std::vector<ContentFile> TexturesOfAHouseWithoutPlants() {
  std::set<std::string> folders;
  for (int32_t id = 1; id <= 14999; ++id) {
    char image[kTexturePathBytes] = {};
    GetTextureImagePath(id, image);
    const std::string path = image;
    if (const size_t slash = path.find('\\'); slash != std::string::npos) folders.insert(path.substr(0, slash));
  }
  for (const char* plants : {"SHRUBS", "ANNUALS", "TREES", "BULBS", "CACTI", "GROUNDCOVER", "HEDGES", "GRASSES",
                             "PERENNIALS", "TROPICALS", "WILDFLOWERS", "EDIBLES"})
    folders.erase(plants);
  std::vector<ContentFile> files;
  for (const std::string& folder : folders)
    for (ContentFile& f : MakeContentFiles("Textures/" + folder + "/")) files.push_back(std::move(f));
  return files;
}

class HouseInColourTest : public casarix::testing::ProgramRunTest {
 protected:
  // The two-floor house with its hip roof in terracotta shingles, seen flying around it: in the
  // interactive view, then in the final render.
  static void LookAtTheHouse(HWND frame, Counts* interactive, Counts* finalRender) {
    const std::string house = (std::filesystem::path(__FILE__).parent_path() / "testing" / "two_floor_house.qro").string();
    SendMessage(frame, WM_COMMAND, kCmdFileOpenPath, (LPARAM)house.c_str());
    ASSERT_NE(ActiveDesign, nullptr);
    int roofs = 0;
    for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
      for (ObjectRecord* o = floor->firstObject; o; o = o->next)
        if (o->kind == ObjectKind::Roof) {
          o->material2 = 1254;  // "Terracotta Shingles 5"
          for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->materials[0] = 1254;
          RebuildRoof(o);
          ++roofs;
        }
    EXPECT_EQ(roofs, 1);
    SendMessage(frame, WM_COMMAND, kCmdWindow3DFull, 0);
    SendMessage(frame, WM_COMMAND, kCmd3DFlyAround, 0);
    SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    RebuildDesign3D();
    RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    casarix::testing::Pump();
    *interactive = CountColours();
    SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
    casarix::testing::Pump();
    *finalRender = CountColours();
  }
};

TEST_F(HouseInColourTest, SkyGroundAndRoofShowTheirTextures) {
  // A run without the textures, then a run with them, each looking in both ways.
  Counts greyRuns[2], colouredRuns[2];
  InProgram([&](HWND frame) { LookAtTheHouse(frame, &greyRuns[0], &greyRuns[1]); });
  const std::vector<ContentFile> textures = TexturesOfAHouseWithoutPlants();
  ASSERT_GT(textures.size(), 100u);
  ASSERT_TRUE(WriteContentFiles(folder_.disk(""), textures));
  InProgram([&](HWND frame) { LookAtTheHouse(frame, &colouredRuns[0], &colouredRuns[1]); });
  std::filesystem::remove_all(folder_.disk("Textures"));
  std::filesystem::create_directories(folder_.disk("Textures/CustomTextures"));
  for (bool final : {false, true}) {
    SCOPED_TRACE(final ? "final render" : "interactive view");
    const Counts& grey = greyRuns[final];
    const Counts& coloured = colouredRuns[final];
    ASSERT_GT(grey.pixels, 1000);
    EXPECT_LT(grey.coloured * 20, grey.pixels) << "without textures the scene is grey";
    EXPECT_GT(coloured.coloured * 2, coloured.pixels) << "most of the picture is in colour";
    EXPECT_GT(coloured.sky * 10, coloured.pixels) << "the sky is blue";
    EXPECT_GT(coloured.terracotta * 50, coloured.pixels) << "the roof shows its shingles";
    EXPECT_EQ(grey.terracotta, 0);
  }
}

}  // namespace
