// The searches and "Locate Plant" over library folders of the test's own: which items are hits
// and in which order, the caps, Escape, the words shown afterwards, and where the bar stands when
// a design's plant is located.
#include "library/object_search.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/program_folder.h"
#include "core/appearance/texture_catalogue.h"
#include "library/library_bar.h"
#include "library/library_dialogs.h"
#include "library/library_entries.h"
#include "library/library_entry_window.h"
#include "library/library_navigator.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/frame_panes.h"
#include "services/program_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class SearchTest : public plan_testing::PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    folder_ = std::make_unique<ScopedProgramFolder>();
    folder_->WriteText("ObjectCat.ini",
                       "[Object]\n1Object=Living\n1ObjectDirectory=Living\n2Object=Garden\n2ObjectDirectory=Garden\n");
    folder_->WriteText("PlantCat.ini", "[Plant]\n1Plant=Trees\n1PlantDirectory=Trees\n2Plant=Shrubs\n2PlantDirectory=Shrubs\n");
    for (const char* name : {"SymEntryClass", "SymbarClass"}) {
      WNDCLASS wc{};
      wc.lpfnWndProc = std::strcmp(name, "SymEntryClass") == 0 ? LibraryEntryWindowProc : LibraryBarWindowProc;
      wc.lpszClassName = name;
      RegisterClass(&wc);
    }
    TheProgram().frame = frame_;
    LibraryItemBar = CreateWindowEx(0, "SymbarClass", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 600, 0, 90, 300, frame_,
                                    nullptr, nullptr, nullptr);
    SearchProgressWindow = CreateDialog(nullptr, "SEARCH_PROGRESS", frame_, SearchProgressDialogProc);
    ResetLibraryState();
    saved_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    ObjectFileCount = PlantFileCount = -1;
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(saved_);
    DestroyWindow(SearchProgressWindow);
    DestroyWindow(LibraryItemBar);
    SearchProgressWindow = LibraryItemBar = nullptr;
    TheProgram().frame = nullptr;
    FreeLibrarySearchHits(true);
    FreeLibrarySearchHits(false);
    FreePlantGroupHits();
    ObjectSearchText.clear();
    PlantSearchText.clear();
    CustomPlantSearchText.clear();
    PlantTypeFlags = 4095;
    ResetLibraryState();
    folder_.reset();
    PlanTest::TearDown();
  }
  void Object(const std::string& category, const std::string& file, const std::string& info) {
    folder_->WriteText("Objects\\" + category + "\\" + file, "object");
    if (!info.empty())
      folder_->WriteText("Objects\\" + category + "\\" + file.substr(0, file.size() - 3) + "QOD", "[Description]\n" + info);
  }
  static std::vector<std::string> ObjectHitNames() {
    std::vector<std::string> names;
    for (const LibrarySearchHit& h : ObjectSearchHits) {
      std::string p = h.dataPath;
      names.push_back(p.substr(p.find_last_of('\\') + 1));
    }
    return names;
  }
  std::string LastMessage() const {
    const auto log = casarix::MessageBoxLog();
    return log.empty() ? std::string() : log.back().text;
  }
  // A built-in plant's info file, where the catalogue looks for it.
  void BuiltInPlant(int32_t id, const std::string& common) {
    char info[kTexturePathBytes] = {};
    GetTextureInfoPath(id, info);
    std::string relative = std::string(info).substr(casarix::GetProgramFolder().size() + 1);
    folder_->WriteText(relative, "[Description]\nCommonName=" + common + "\n");
  }

  std::unique_ptr<ScopedProgramFolder> folder_;
  casarix::MessageBoxAnswerer saved_;
};

TEST_F(SearchTest, ObjectsMatchOnceByTheirKeysOrFileNameInCategoryOrder) {
  Object("Living", "Sofa.QOB", "ObjectName=Big Sofa\nObjectDescription=sofa of oak\nKeyWords=sofa\n");
  Object("Living", "Chair.KSP", "ObjectName=Chair\nKeyWords=Sofa side\n");
  Object("Living", "Table.QOB", "ObjectName=Table\n");
  Object("Garden", "sofa-bench.QOB", "ObjectName=Bench\n");
  Object("Garden", "sofa-swing.QOB", "");  // no info file: never a hit
  SetLibraryKindAndPage(kCmdLibraryObjects, 3);
  ObjectSearchText = "SoFa";
  SearchObjectsByName(ObjectSearchText);
  EXPECT_EQ(ObjectHitNames(), (std::vector<std::string>{"Chair.KSP", "Sofa.QOB", "sofa-bench.QOB"}));
  EXPECT_EQ(ObjectSearchText, "sofa") << "the word is lowered in place";
  EXPECT_EQ(ObjectSearchShown, 1);
  const LibraryItemFiles* first = LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, 1));
  ASSERT_NE(first, nullptr);
  EXPECT_NE(std::string(first->dataPath).find("Chair.KSP"), std::string::npos) << "the bar shows the hits";
  EXPECT_EQ(ObjectFileCount, 5);

  ObjectSearchText = "nothing like it";
  SearchObjectsByName(ObjectSearchText);
  EXPECT_EQ(LastMessage(),
            "No objects were found containing this name.  Please try your search again using a more general name.");
  EXPECT_EQ(ObjectSearchText, "");
  EXPECT_EQ(ObjectSearchShown, 0) << "search mode ends";
  const size_t messages = casarix::MessageBoxLog().size();
  for (const char* word : {"", "   "}) {
    ObjectSearchText = word;
    SearchObjectsByName(ObjectSearchText);
    EXPECT_EQ(casarix::MessageBoxLog().size(), messages) << "an empty or blank word searches nothing";
  }
}

// An object with its .KSP beside its .QOB was a hit twice, once per file, and the bar then
// listed it twice: it is one hit, under the .KSP the bar lists it by.
TEST_F(SearchTest, AnObjectWithBothDataFilesIsOneHit) {
  Object("Living", "Desk.KSP", "ObjectName=Oak desk\n");
  folder_->WriteText("Objects\\Living\\desk.qob", "object");
  Object("Living", "Bureau.QOB", "ObjectName=Writing desk\n");
  SetLibraryKindAndPage(kCmdLibraryObjects, 3);
  ObjectSearchText = "DESK";
  SearchObjectsByName(ObjectSearchText);
  EXPECT_EQ(ObjectHitNames(), (std::vector<std::string>{"Desk.KSP", "Bureau.QOB"}));
  int entries = 0;
  for (HWND c = GetWindow(LibraryItemBar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(SearchTest, TheFolderSearchesStopAtFiveHundredOrAtEscape) {
  for (int i = 0; i < 520; ++i) Object("Living", "Lamp" + std::to_string(1000 + i) + ".QOB", "ObjectName=Lamp\n");
  SetLibraryKindAndPage(kCmdLibraryObjects, 3);
  ObjectSearchText = "lamp";
  SearchObjectsByName(ObjectSearchText);
  EXPECT_EQ(ObjectSearchHits.size(), 500u);

  // An Escape waiting when the search starts ends it before the first file: nothing found, and
  // the search mode of the last search ends with it.
  PostMessage(ActivePlanCanvas, WM_KEYDOWN, VK_ESCAPE, 0);
  ObjectSearchText = "lamp";
  SearchObjectsByName(ObjectSearchText);
  EXPECT_TRUE(ObjectSearchHits.empty());
  EXPECT_EQ(ObjectSearchShown, 0);
  EXPECT_FALSE(IsWindowVisible(SearchProgressWindow));
}

TEST_F(SearchTest, CustomPlantsByCommonOrBotanicalName) {
  folder_->WriteText("Textures\\CustomPlants\\Trees\\Maple.qtx", "x");
  folder_->WriteText("Textures\\CustomPlants\\Trees\\Maple.qti", "[Description]\nCommonName=Red Maple\n");
  folder_->WriteText("Textures\\CustomPlants\\Shrubs\\Box.qtx", "x");
  folder_->WriteText("Textures\\CustomPlants\\Shrubs\\Box.qti", "[Description]\nCommonName=Box\nBotanicalName=Acer minor\n");
  SetLibraryKindAndPage(kCmdLibraryCustomPlants, 10);
  CustomPlantSearchText = "ACER";
  SearchCustomPlantsByName(CustomPlantSearchText);
  ASSERT_EQ(CustomPlantSearchHits.size(), 1u);
  EXPECT_NE(std::string(CustomPlantSearchHits[0].dataPath).find("Box.qtx"), std::string::npos);
  EXPECT_EQ(PlantSearchShown, 1);
  CustomPlantSearchText = "maple";
  SearchCustomPlantsByName(CustomPlantSearchText);
  EXPECT_EQ(CustomPlantSearchHits.size(), 1u);
}

TEST_F(SearchTest, BuiltInPlantsGroupByGroupInTheSearchOrder) {
  BuiltInPlant(7003, "Rose Tree");
  BuiltInPlant(6001, "Rose Annual");
  BuiltInPlant(5010, "Rose Shrub");
  BuiltInPlant(5002, "Shrub Rose");
  PlantSearchText = "Rose";
  SearchPlantsByName(PlantSearchText, 4095);
  std::vector<int32_t> ids;
  for (const PlantGroupHit& h : PlantGroupSearchHits) ids.push_back(h.firstId + h.index);
  EXPECT_EQ(ids, (std::vector<int32_t>{5002, 5010, 6001, 7003})) << "Shrubs, then Annuals, then Trees";
  EXPECT_EQ(LibraryGroups.plantFirst, PlantSearchGroupId);
  EXPECT_EQ(PlantSearchText, "rose");

  // No type ticked in the dialog means Trees only.
  casarix::ModalDialogHook hook;
  hook.opened = [](HWND dialog) {
    casarix::testing::DialogDriver d(dialog);
    d.SetText(5, "rose");
    for (int box = 10; box <= 21; ++box)
      if (IsDlgButtonChecked(dialog, box)) d.Click(box);
    d.Click(IDOK);
  };
  casarix::SetModalDialogHook(hook);
  ShowFindPlantDialog();
  casarix::SetModalDialogHook({});
  EXPECT_EQ(PlantTypeFlags, 1);
  ASSERT_EQ(PlantGroupSearchHits.size(), 1u);
  EXPECT_EQ(PlantGroupSearchHits[0].firstId, 7000);

  PlantSearchText = "tulip";
  SearchPlantsByName(PlantSearchText, 4095);
  EXPECT_EQ(LastMessage(), "No plants were found containing this name.  Please try your search again using a more "
                           "general plant name.");
  EXPECT_EQ(LibraryGroups.plantFirst, 5000) << "back to Shrubs";
}

// The search of the built-in plants looked in the queue for an Escape after every entry, and a
// look that finds nothing idles for a moment: the 2,295 entries waited over two seconds. It looks
// only while a key waits, and an Escape still stops it.
TEST_F(SearchTest, TheBuiltInPlantSearchIdledAfterEveryEntry) {
  BuiltInPlant(13020, "Rose Bulb");
  PlantSearchText = "rose";
  const unsigned long idles = casarix::IdlePullCount();
  SearchPlantsByName(PlantSearchText, 4095);
  EXPECT_LT(casarix::IdlePullCount() - idles, 50u);
  ASSERT_EQ(PlantGroupSearchHits.size(), 1u) << "the last group of the search order was reached";
  EXPECT_EQ(PlantGroupSearchHits[0].firstId, 13000);

  PostMessage(ActivePlanCanvas, WM_KEYUP, 'A', 0);
  PostMessage(ActivePlanCanvas, WM_KEYDOWN, VK_ESCAPE, 0);
  PlantSearchText = "rose";
  SearchPlantsByName(PlantSearchText, 4095);
  EXPECT_TRUE(PlantGroupSearchHits.empty()) << "stopped before the last group";
  MSG left{};
  EXPECT_TRUE(PeekMessage(&left, nullptr, WM_KEYUP, WM_KEYUP, PM_REMOVE)) << "other input waits";
}

TEST_F(SearchTest, LocatingABuiltInPlantShowsItsEntryAtTheTop) {
  struct Case {
    int32_t id;
    int32_t group;
    int32_t entry;
  };
  ObjectRecord* plant = CreateObject(ObjectKind::Plant, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
  AppendOutlinePoint(CreatePointAt(0, 0, 0), plant);
  AppendObjectToLayer(plant, design_->workingFloor);
  for (const Case& c : {Case{3405, 7000, 6}, Case{7000, 7000, 1}, Case{5650, 5000, 652}, Case{12000 + 3, 12000, 4}}) {
    settings()->PlantFilterOn = 1;
    plant->firstPoint->materials[0] = c.id;
    ShowObjectMaterialInLibrary(plant, 0);
    EXPECT_EQ(settings()->PlantFilterOn, 0) << c.id;
    EXPECT_EQ(LibraryGroups.plantFirst, c.group) << c.id;
    EXPECT_EQ(SelectedEntryNumber, c.entry) << c.id;
    HWND entry = FindLibraryEntry(LibraryItemBar, c.entry);
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_EQ(LibraryEntryFiles(entry)->itemId, c.group + (c.id >= c.group ? c.id - c.group : c.id - 3400)) << c.id;
    RECT r{};
    GetWindowRect(entry, &r);
    POINT top{r.left, r.top};
    ScreenToClient(LibraryItemBar, &top);
    EXPECT_LE(top.y, 0) << c.id;
    EXPECT_GT(top.y, -72) << "the first entry visible";
  }
}

TEST_F(SearchTest, LocatingACustomPlantWalksTheCategories) {
  folder_->WriteText("Textures\\CustomPlants\\Trees\\Fir.qtx", "x");
  folder_->WriteText("Textures\\CustomPlants\\Shrubs\\Box.qtx", "x");
  folder_->WriteText("Textures\\CustomPlants\\Shrubs\\Yew.qtx", "x");
  ObjectRecord* plant = CreateObject(ObjectKind::Plant, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
  plant->subtype = kSubtypeLibraryPlant;
  const std::string yew = casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\Shrubs\\Yew.qtx";
  plant->kindData = strdup(yew.c_str());
  ShowPlantInLibrary(plant);
  EXPECT_EQ(CurrentCategory(kCmdLibraryCustomPlants), "Shrubs");
  EXPECT_EQ(SavedSelection(10), 2);
  EXPECT_EQ(SelectedEntryNumber, 2);

  std::free(plant->kindData);
  plant->kindData = strdup((casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\Shrubs\\Gone.qtx").c_str());
  ShowPlantInLibrary(plant);
  EXPECT_EQ(LastMessage(), "Plant could not be found.");
  EXPECT_EQ(CurrentCategory(kCmdLibraryCustomPlants), "Trees") << "the first category";
  FreeObject(plant);
}

}  // namespace
