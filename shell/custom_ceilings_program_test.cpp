// A design of five custom ceilings (tray, beam, barrel vault, dome, hip vault) opened in the
// program: each gets its parts when read, shows in the 3D view, and is the same after saving and
// opening it again. CASARIX_WRITE_GOLDEN=1 makes the fixture again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "builders/custom_ceiling.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/design_file.h"
#include "platform/ui/ui.h"
#include "services/view3d_window.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

namespace {

// The path comes from the place this source was compiled from, so opening the fixture and making
// it again both use the copy in the source tree.
std::string Fixture() {
  return (std::filesystem::path(__FILE__).parent_path() / "testing" / "custom_ceilings.qro").string();
}

// Appends a ceiling outlined by a rectangle that starts at (x, z) and runs w along x and d along
// z: 0, 0, 240, 180 gives (0,0), (240,0), (240,180), (0,180). Its parts are not built here,
// because callers still have values to set.
ObjectRecord* Ceiling(LayerRecord* floor, int32_t subKind, float x, float z, float w, float d) {
  ObjectRecord* c = CreateObject(ObjectKind::CustomCeiling, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr);
  for (const auto& [px, pz] : {std::pair{x, z}, {x + w, z}, {x + w, z + d}, {x, z + d}})
    AppendOutlinePoint(CreatePointAt(px, 0, pz), c);
  c->subtype = subKind;
  c->elevation = 96;
  // Stucco on every surface, in the material's own colours.
  c->material2 = 1400, c->material3 = 1401, c->material4 = 1402, c->material5 = 1403;
  c->colour2 = c->colour3 = c->colour4 = c->colour5 = kNoColour;
  c->age = 0;
  c->planCategories = static_cast<int32_t>(ActiveSettings()->currentPlan);
  AppendObjectToLayer(c, floor);
  return c;
}

// The fixture's ceilings, made again.
void MakeCeilings(LayerRecord* floor) {
  ObjectRecord* tray = Ceiling(floor, 3, 0, 0, 240, 180);
  tray->kindValues[0] = 8, tray->kindValues[2] = 18, tray->age = 1;
  // With a depth of 0 the last two corners fall back on the first two, so they are taken out and
  // the line from (300,0) to (540,0) remains. The fourth point goes first, since it is reached
  // through the third.
  ObjectRecord* beam = Ceiling(floor, 182, 300, 0, 240, 0);
  UnlinkOutlinePoint(beam, beam->firstPoint->next->next->next);
  UnlinkOutlinePoint(beam, beam->firstPoint->next->next);
  beam->kindValues[0] = 4, beam->kindValues[2] = 10, beam->kindValues[3] = 8;
  ObjectRecord* barrel = Ceiling(floor, 180, 0, 240, 240, 180);
  barrel->kindValues[2] = 30, barrel->kindValues[3] = 1, barrel->kindValues[4] = 1;
  ObjectRecord* dome = Ceiling(floor, 181, 300, 240, 200, 200);
  dome->kindValues[2] = 36;
  ObjectRecord* hip = Ceiling(floor, 187, 600, 0, 240, 120);
  hip->width = 6;
  // Runs last, when the outlines and values of all five are final.
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) RebuildCustomCeiling(o);
}

// Every ceiling's sub-kind with its parts' sub-kinds and point counts.
std::string Summary() {
  // A beam with one part of eight points reads "182: 182/8;". The kind is checked before kindData
  // is read as a list of parts, as the cast holds only for custom ceilings.
  std::ostringstream out;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (const ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (o->kind != ObjectKind::CustomCeiling) continue;
      out << o->subtype << ":";
      for (auto* p = static_cast<const ObjectRecord*>(o->kindData); p; p = p->next)
        out << " " << p->subtype << "/" << p->pointCount;
      out << ";";
    }
  return out.str();
}

// Items without an owner count as 0.
int ItemsOwnedBy(int32_t subKind) {
  int n = 0;
  for (const RenderItem* item = RenderItemList; item; item = item->next)
    n += item->owner && item->owner->kind == ObjectKind::CustomCeiling && item->owner->subtype == subKind;
  return n;
}

class CustomCeilingsProgramTest : public casarix::testing::ProgramRunTest {};

TEST_F(CustomCeilingsProgramTest, OpenedCeilingsGetTheirPartsShowIn3DAndSurviveSaveAndOpen) {
  const char* write = std::getenv("CASARIX_WRITE_GOLDEN");
  // The new fixture is read back below in the same run, so it must still give the expected
  // summary. A failed ASSERT leaves only the lambda it stands in.
  if (write && *write == '1') {
    InProgram([&](HWND) {
      ASSERT_NE(ActiveDesign, nullptr);
      MakeCeilings(ActiveDesign->workingFloor);
      ASSERT_TRUE(WriteDesignFile(Fixture().c_str()));
    });
  }
  InProgram([&](HWND frame) {
    const std::string path = Fixture();
    // SendMessage returns after the command is handled, so the local path outlives its use.
    SendMessage(frame, WM_COMMAND, kCmdFileOpenPath, (LPARAM)path.c_str());
    ASSERT_NE(ActiveDesign, nullptr);
    const std::string opened = Summary();
    // Ceilings stand in the order MakeCeilings appends them; a change in the order or point count
    // of parts shows up here.
    EXPECT_EQ(opened,
              "3: 184/4 183/4 186/8;182: 182/8;180: 184/4 180/10 188/33 188/33;181: 181/34 184/17;"
              "187: 184/4 187/3 187/4 187/3 187/4;");
    SendMessage(frame, WM_COMMAND, kCmdWindow3DFull, 0);
    RebuildDesign3D();
    for (int32_t subKind : {3, 180, 181, 182, 187}) EXPECT_GT(ItemsOwnedBy(subKind), 0) << subKind;

    // Saving under another name leaves the fixture untouched.
    const std::string again = folder_.program("again.qro");
    ASSERT_TRUE(WriteDesignFile(again.c_str()));
    EXPECT_TRUE(ReadDesignFile(again.c_str()));
    // The first summary predates the 3D rebuild, so parts altered by it would show here too.
    EXPECT_EQ(Summary(), opened);
  });
}

}  // namespace
