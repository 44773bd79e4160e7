// A room furnished from the starter library in the running program: a bed, a wardrobe, a table
// and its chairs dragged from the object library bar's entries onto the plan, each arriving as
// one named group with its plan symbol, and the room seen in the 3D view and in the final render
// against golden pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "apps/content_maker/files/starter_objects.h"
#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "library/library_bar.h"
#include "library/library_entries.h"
#include "library/library_state.h"
#include "library/object_search.h"
#include "materials/content_maker.h"
#include "platform/image/image.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/view3d_window.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"
#include "view3d/testing/golden_image.h"

namespace {

using casarix::testing::ProgramRunTest;

class FurnishedRoomTest : public ProgramRunTest {
 protected:
  void SetUp() override {
    ProgramRunTest::SetUp();
    std::vector<ContentFile> files = MakeStarterObjectFiles();
    ASSERT_FALSE(files.empty());
    // The textures the furniture wears, and the sky and the ground around the room.
    for (const char* folder : {"Textures/WOOD/", "Textures/FABRICS/", "Textures/SKY/", "Textures/GROUND/"})
      for (ContentFile& f : MakeContentFiles(folder)) files.push_back(std::move(f));
    ASSERT_TRUE(WriteContentFiles(folder_.disk(""), files));
  }

  // A room of four walls, 20 by 15 feet (480 by 360 plan points) about the origin, 8 feet high.
  static void BuildRoom() {
    ObjectRecord* wall = CreateObject(ObjectKind::Wall, 1, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    for (const auto& [x, z] : {std::pair{-240.0f, -180.0f}, {240.0f, -180.0f}, {240.0f, 180.0f}, {-240.0f, 180.0f}})
      AppendOutlinePoint(CreatePointAt(x, 0, z), wall);
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
    AppendObjectToLayer(wall, ActiveDesign->workingFloor);
    RebuildWall(wall);
    RecomputeObjectExtents(wall);
  }

  // The object library bar's entry of the item, its category shown as the navigation menu shows it.
  static HWND ObjectEntry(const char* category, const char* name) {
    SetLibraryKindAndPage(kCmdLibraryObjects, 3);
    CurrentCategory(kCmdLibraryObjects) = category;
    FillObjectLibraryBar();
    casarix::testing::Pump();
    const std::string file = std::string("\\") + name + ".QOB";
    for (HWND entry = GetWindow(LibraryItemBar, GW_CHILD); entry; entry = GetWindow(entry, GW_HWNDNEXT)) {
      const LibraryItemFiles* f = LibraryEntryFiles(entry);
      const std::string data = f && f->dataPath ? f->dataPath : "";
      if (data.size() >= file.size() && data.compare(data.size() - file.size(), file.size(), file) == 0) return entry;
    }
    return nullptr;
  }

  // Dragged from its entry onto the plan at a point of the canvas's client area.
  static void DragOntoPlan(HWND entry, POINT at) {
    casarix::InjectMouseDown(entry, VK_LBUTTON, 10, 10);
    casarix::InjectMouseMove(ActivePlanCanvas, at.x / 2, at.y / 2);
    casarix::InjectMouseMove(ActivePlanCanvas, at.x, at.y);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, at.x, at.y);
    casarix::testing::Pump();
  }

  static RgbImage Picture() {
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
    RgbImage image;
    ImgAllocate(&image, w, h, nullptr);
    for (size_t i = 0; i < pixels.size() && i < size_t(w) * h; ++i) {
      image.pixels[i * 3] = uint8_t(pixels[i] >> 16);
      image.pixels[i * 3 + 1] = uint8_t(pixels[i] >> 8);
      image.pixels[i * 3 + 2] = uint8_t(pixels[i]);
    }
    return image;
  }
};

TEST_F(FurnishedRoomTest, ABedAWardrobeATableAndChairsFromTheLibraryInThe3DViewAndTheFinalRender) {
  InProgram([&](HWND frame) {
    ASSERT_NE(ActiveDesign, nullptr);
    ASSERT_NE(ActivePlanCanvas, nullptr);
    BuildRoom();
    SendMessage(frame, WM_COMMAND, kCmdViewFitToWindow, 0);
    casarix::testing::Pump();
    // The plan points of the room's corners on the canvas, to drop the furniture inside it.
    RECT client;
    GetClientRect(ActivePlanCanvas, &client);
    const auto place = [&](float u, float v) {
      return POINT{LONG(client.right * u), LONG(client.bottom * v)};
    };
    struct Item {
      const char* category;
      const char* name;
      float u, v;
    } items[] = {{"Bedroom", "Double Bed", 0.35f, 0.45f},
                 {"Bedroom", "Wardrobe", 0.62f, 0.40f},
                 {"Dining", "Round Dining Table", 0.55f, 0.62f},
                 {"Dining", "Dining Chair", 0.51f, 0.51f},
                 {"Dining", "Dining Chair", 0.59f, 0.51f}};
    for (const Item& item : items) {
      SCOPED_TRACE(item.name);
      HWND entry = ObjectEntry(item.category, item.name);
      ASSERT_NE(entry, nullptr);
      int before = 0;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) ++before;
      DragOntoPlan(entry, place(item.u, item.v));
      int after = 0;
      ObjectRecord* last = nullptr;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) ++after, last = o;
      ASSERT_EQ(after, before + 1) << "one group an object";
      EXPECT_EQ(last->kind, ObjectKind::Group);
      ASSERT_NE(last->name, nullptr);
      EXPECT_STREQ(last->name, item.name);
    }
    SendMessage(frame, WM_COMMAND, kCmdWindow3DFull, 0);
    MoveWindow(ViewFrameWindow, 0, 0, 320, 240, TRUE);
    SendMessage(frame, WM_COMMAND, kCmd3DFlyAround, 0);
    SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    ActiveSettings()->flyPitch = 55;
    ActiveSettings()->flyDistance = 600;  // close enough to see the furniture
    RebuildDesign3D();
    SceneChanged = 1;
    RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    casarix::testing::Pump();
    ExpectMatchesGolden("furnished_room_3d.png", Picture());
    SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
    casarix::testing::Pump();
    ExpectMatchesGolden("furnished_room_final.png", Picture());
  });
}

// The object search finds the starter objects by their names and search words, in every
// category: both sofas for "Sofa", and the four beds and the bedside table for "bed".
TEST_F(FurnishedRoomTest, TheObjectSearchFindsTheStarterObjects) {
  InProgram([&](HWND) {
    SetLibraryKindAndPage(kCmdLibraryObjects, 3);
    const auto hits = [](const char* word) {
      ObjectSearchText = word;
      SearchObjectsByName(ObjectSearchText);
      std::set<std::string> names;
      for (const LibrarySearchHit& h : ObjectSearchHits) {
        const std::string p = h.dataPath;
        names.insert(p.substr(p.find_last_of('\\') + 1));
      }
      return names;
    };
    EXPECT_EQ(hits("Sofa"), (std::set<std::string>{"Three Seat Sofa.QOB", "Two Seat Sofa.QOB"}));
    EXPECT_EQ(hits("bed"), (std::set<std::string>{"Bedside Table.QOB", "Bunk Bed.QOB", "Double Bed.QOB",
                                                  "Queen Bed.QOB", "Single Bed.QOB"}));
    FreeLibrarySearchHits(false);
    ObjectSearchText.clear();
  });
}

}  // namespace
