// Library items put into the plan through the real library bar entries and plan canvas, with the
// gestures injected: a drag of each page's item onto the plan, out of the bounds and onto other
// windows; a custom model that fails part-way; a Snapdrop run of several copies; a library plant
// dropped on a plant bar entry; the entries' status texts and the press without a design window.
#include "library/library_entry_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/transforms.h"
#include "core/text/format.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/plant_factory.h"
#include "core/records/selection.h"
#include "core/testing/program_folder.h"
#include "files/design_file.h"
#include "files/undo_push.h"
#include "library/library_bar.h"
#include "library/library_drop.h"
#include "library/library_entries.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "platform/base/ini.h"
#include "library/plant_bar.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/input_inject.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"

namespace {

namespace fs = std::filesystem;

// Resolves against the source tree the test was compiled from: the first parent_path gives the
// folder library, the second its parent, which holds testing/fuzz/corpus.
fs::path Corpus(const char* relative) {
  return fs::path(__FILE__).parent_path().parent_path() / "testing" / "fuzz" / "corpus" / relative;
}

// Adds to the plan fixture what a library drag needs: the three window classes, an item bar and a
// plant bar as children of the frame, and a scoped program folder for item files. A test typically
// builds one entry with Entry, injects a gesture, then reads the plan, the undo count and the
// label.
class InsertTest : public plan_testing::PlanTest {
 protected:
  // The base runs first because frame_, the parent of both bars, comes from it. The library
  // globals are reset here and again in TearDown, since they outlive a single test.
  void SetUp() override {
    PlanTest::SetUp();
    folder_ = std::make_unique<ScopedProgramFolder>();
    const std::pair<const char*, WNDPROC> classes[] = {
        {"SymEntryClass", LibraryEntryWindowProc}, {"PlantEntryClass", PlantEntryWindowProc}, {"PlantBarClass", PlantBarWindowProc}};
    for (const auto& [name, proc] : classes) {
      WNDCLASS wc{};
      wc.lpfnWndProc = proc;
      wc.style = CS_DBLCLKS;
      wc.lpszClassName = name;
      RegisterClass(&wc);
    }
    TheProgram().frame = frame_;
    LibraryItemBar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE, 600, 0, 80, 300, frame_, nullptr, nullptr,
                                    nullptr);
    UpdatePlantEntrySize();
    PlantBarWindow = CreateWindowEx(0, "PlantBarClass", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL, 0, 330, 300, 72, frame_,
                                    nullptr, nullptr, nullptr);
    ResetLibraryState();
    SnapdropMode = 0;
    CurrentToolGroup = 4;
    // Message boxes are answered with OK at once, so a gesture that raises one cannot stall the
    // run. The log is emptied as well, so that a test can count its own boxes.
    saved_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  // Pending input is dropped first so that none of it reaches the windows being destroyed. Both
  // bars go before the base teardown because they are children of its frame.
  void TearDown() override {
    casarix::ClearInjected();
    casarix::SetMessageBoxResponder(saved_);
    DestroyWindow(PlantBarWindow);
    PlantBarWindow = nullptr;
    DestroyWindow(LibraryItemBar);
    LibraryItemBar = nullptr;
    TheProgram().frame = nullptr;
    SnapdropMode = 0;
    ResetLibraryState();
    folder_.reset();
    PlanTest::TearDown();
  }
  // A template-format file of one 48 by 24 rectangle, written from a scratch design.
  std::string TemplateFile(const char* name) {
    // StoreTemplateFile receives just a path, so the design to write reaches it through
    // ActiveDesign. The scratch design is made active for the call, and the earlier one is put
    // back before returning.
    DesignRecord* active = ActiveDesign;
    DesignRecord* scratch = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = scratch;
    plan_testing::MakeOutline(ObjectKind::ClosedPolygon, {{0, 0}, {48, 0}, {48, 24}, {0, 24}}, true, scratch->workingFloor);
    const std::string path = casarix::GetProgramFolder() + "\\" + name;
    EXPECT_TRUE(StoreTemplateFile(path.c_str()));
    FreeDesignRecord(scratch);
    ActiveDesign = active;
    return path;
  }
  // A library bar entry of the page, its record made as the fills make theirs.
  HWND Entry(int16_t page, int32_t itemId, const std::string& data, const std::string& info = "") {
    // The page is global state that the entry is created under, so it is set first. Empty data
    // picks a built-in item by its id, as 7005 in the plant case; otherwise the entry is made from
    // a file path, with a null info path when none is given.
    LibraryPage = page;
    // Asks for the first child afresh on each pass, because a destroyed handle cannot be used to
    // step to its sibling. A test therefore works with one entry at a time.
    for (HWND c = GetWindow(LibraryItemBar, GW_CHILD); c; c = GetWindow(LibraryItemBar, GW_CHILD)) DestroyWindow(c);
    if (data.empty()) return CreateLibraryEntryById(LibraryItemBar, itemId, -1, 1, 6);
    return CreateLibraryEntry(LibraryItemBar, nullptr, data.c_str(), info.empty() ? nullptr : info.c_str(), -1, 1,
                              page == 10 ? 6 : 2);
  }
  // Injects press, two moves and release before Pump runs. The first move goes over the plan at
  // 50, 50, so even a drop back on the entry has left it and returned. Coordinates are client ones
  // of the window named in the call.
  void Drag(HWND entry, HWND over, POINT at) {
    casarix::InjectMouseDown(entry, VK_LBUTTON, 10, 10);
    casarix::InjectMouseMove(canvas_, 50, 50);
    casarix::InjectMouseMove(over, at.x, at.y);
    casarix::InjectMouseUp(over, VK_LBUTTON, at.x, at.y);
    casarix::testing::Pump();
  }
  std::vector<ObjectRecord*> Objects() const {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* o = design_->workingFloor->firstObject; o; o = o->next) v.push_back(o);
    return v;
  }
  // Converts a client point by the canvas's own mapping and then its snapping. SnapCanvasPoint
  // fills three values; the first and third are the two plan axes that the tests compare with box
  // centres.
  std::pair<float, float> PlanPointAt(POINT client) const {
    HDC dc = GetDC(canvas_);
    DPtoLP(dc, &client, 1);
    ReleaseDC(canvas_, dc);
    float p[3];
    SnapCanvasPoint(client.x, client.y, p);
    return {p[0], p[2]};
  }
  POINT ScreenOf(POINT client) const {
    ClientToScreen(canvas_, &client);
    return client;
  }
  static std::pair<float, float> Centre(const ObjectRecord* o) {
    return {o->box[1] + (o->box[4] - o->box[1]) / 2, o->box[2] + (o->box[5] - o->box[2]) / 2};
  }

  std::unique_ptr<ScopedProgramFolder> folder_;
  casarix::MessageBoxAnswerer saved_;
};

// Puts one item from each of four pages through the same drag and checks that it lands near the
// drop point as exactly one undo step under the page's label. Of the four, the template alone
// remains selected.
TEST_F(InsertTest, EachPagesItemIsPlacedWhereItIsDroppedInOneLabelledStep) {
  const std::string objectFile = casarix::GetProgramFolder() + "\\Chair.QOB";
  fs::copy_file(Corpus("fuzz_object_file/casarix_10002.qob"), casarix::ResolvePath(objectFile));
  struct Case {
    const char* name;
    int16_t page;
    int32_t itemId;
    std::string data;
    const char* label;
    bool staysSelected;
  };
  const std::vector<Case> cases = {
      {"a built-in plant", 4, 7005, "", "Insert Plant", false},
      {"a template", 6, 0, TemplateFile("Bed.qtf"), "Insert Template", true},
      {"a 2D symbol", 12, 0, TemplateFile("Table.QSY"), "Insert Symbol", false},
      {"an object file", 3, 0, objectFile, "Insert Object", false},
  };
  const POINT drop{260, 120};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's objects so that Objects() after the drag holds this case's alone.
    // The undo count is read after this deletion and after Entry, so the difference measures just
    // the drag.
    for (ObjectRecord* o : Objects()) DeleteObjectOrSegments(o);
    // A template counts its elevations from the working elevation.
    settings()->workingElevation = c.page == 6 ? 24.0f : 0.0f;
    HWND entry = Entry(c.page, c.itemId, c.data);
    ASSERT_NE(entry, nullptr);
    const int32_t steps = UndoStepCount;
    Drag(entry, canvas_, drop);
    const std::vector<ObjectRecord*> placed = Objects();
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, c.label);
    EXPECT_EQ(IsObjectSelected(placed.front()), c.staysSelected);
    float box[6];
    ResetBox(box);
    for (ObjectRecord* o : placed) AccumulateObjectExtents(o, false, box, false);
    const auto [x, z] = PlanPointAt(drop);
    // The tolerance admits an item hung on the point by a corner as well as by its centre, plus
    // one grid step for snapping and one unit to spare. For the 48 wide template on a grid of 12,
    // say, that is 24 + 12 + 1 = 37.
    const float slack = (box[4] - box[1]) / 2 + settings()->gridSpacing[0] + 1;
    EXPECT_NEAR(box[1] + (box[4] - box[1]) / 2, x, slack);
    EXPECT_NEAR(box[2] + (box[5] - box[2]) / 2, z, slack);
    if (c.staysSelected) {
      EXPECT_GT(SelectionSizeReadout[0], 0.0f);
      EXPECT_FLOAT_EQ(placed.front()->elevation, 24.0f) << "raised by the working elevation";
      // Its box's top-left corner lies on the grid: aligning it again moves nothing.
      AlignSelectionToGrid(kCmdEditAlignTopLeft);
      float again[6];
      ResetBox(again);
      for (ObjectRecord* o : Objects()) AccumulateObjectExtents(o, false, again, false);
      EXPECT_NEAR(again[1], box[1], 0.01f);
      EXPECT_NEAR(again[2], box[2], 0.01f);
    }
  }
}

// An item as Shapewright's "Save to Object Library..." writes it (object, info and preview, saved
// there under the name "Blue Armchair" with its description and keywords) is listed by the object
// page's fill with its three files and tip, and placed by a drag under its own name.
TEST_F(InsertTest, AnItemSavedByTheModellerIsListedAndPlacedUnderItsName) {
  const fs::path item = fs::path(__FILE__).parent_path() / "testing" / "library_item";
  const std::string folder = casarix::GetProgramFolder() + "\\Objects\\Living";
  fs::create_directories(casarix::ResolvePath(folder));
  for (const char* ext : {".QOB", ".qod", ".qpv"})
    fs::copy_file(item / (std::string("Blue Armchair") + ext),
                  casarix::ResolvePath(folder + "\\Blue Armchair" + ext));
  SetLibraryKindAndPage(kCmdLibraryObjects, 3);
  // Kind, page and category are set before the fill, which takes no arguments and has to find them
  // in the library state. "Living" is the folder below Objects that received the files.
  CurrentCategory(kCmdLibraryObjects) = "Living";
  FillObjectLibraryBar();
  HWND entry = GetWindow(LibraryItemBar, GW_CHILD);
  ASSERT_NE(entry, nullptr);
  const LibraryItemFiles* files = LibraryEntryFiles(entry);
  ASSERT_NE(files, nullptr);
  ASSERT_TRUE(files->dataPath && files->infoPath && files->previewPath);
  EXPECT_EQ(casarix::ResolvePath(files->dataPath), casarix::ResolvePath(folder + "\\Blue Armchair.QOB"));
  EXPECT_EQ(casarix::ResolvePath(files->infoPath), casarix::ResolvePath(folder + "\\Blue Armchair.qod"));
  EXPECT_EQ(casarix::ResolvePath(files->previewPath), casarix::ResolvePath(folder + "\\Blue Armchair.qpv"));
  const std::string tip = LibraryEntryTipText(files->infoPath, files->kind);
  EXPECT_NE(tip.find("Blue Armchair"), std::string::npos) << tip;
  EXPECT_NE(tip.find("Armchair in blue stripes"), std::string::npos) << tip;
  char keywords[128] = "";
  // "Done" comes back for a missing key, so an absent KeyWords entry fails the comparison instead
  // of passing as empty text.
  GetPrivateProfileString("Description", "KeyWords", "Done", keywords, sizeof keywords, files->infoPath);
  EXPECT_STREQ(keywords, "armchair stripes") << "the keywords the object search reads";
  Drag(entry, canvas_, POINT{260, 120});
  const std::vector<ObjectRecord*> placed = Objects();
  ASSERT_FALSE(placed.empty());
  EXPECT_STREQ(LastUndoLabel, "Insert Object");
  ASSERT_TRUE(placed.front()->name);
  EXPECT_STREQ(placed.front()->name, "Blue Armchair");
}

TEST_F(InsertTest, DropsOutsideTheBoundsOntoOtherWindowsOrBackOnTheEntryPlaceNothing) {
  HWND entry = Entry(4, 7005, "");
  struct Case {
    const char* name;
    HWND over;
    POINT at;
    bool bounded;
  };
  const Case cases[] = {{"outside the bounds", canvas_, {400, 280}, true},
                        {"another window", LibraryItemBar, {20, 20}, false},
                        {"back on the entry", entry, {5, 5}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bounded) {
      // The bounds are moved to the point rather than the point to the bounds. With the drop at x
      // 400 the right edge becomes 390, so the point lies ten units beyond the right and bottom
      // edges.
      const auto [x, z] = PlanPointAt(c.at);
      settings()->planRight = x - 10;
      settings()->planBottom = z - 10;
    }
    const int32_t steps = UndoStepCount;
    Drag(entry, c.over, c.at);
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(UndoStepCount, steps);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(InsertTest, ACustomModelThatFailsPartWayLeavesTheDesignAsItWasInBothWays) {
  // A valid model cut to two thirds still begins correctly, so loading gets under way before the
  // data runs out: 900 bytes would become 600.
  const fs::path whole = Corpus("fuzz_custom_model_file/model_12000.ksp");
  std::ifstream in(whole, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  bytes.resize(bytes.size() * 2 / 3);
  const std::string path = casarix::GetProgramFolder() + "\\Broken.KSP";
  std::ofstream(casarix::ResolvePath(path), std::ios::binary) << bytes;
  // One object is on the plan beforehand. The expected size of 1 therefore catches both pieces of
  // the model left behind and a rollback that takes away too much.
  plan_testing::MakeOutline(ObjectKind::ClosedPolygon, {{0, 0}, {10, 0}, {10, 10}}, true, design_->workingFloor);
  for (bool click : {false, true}) {
    SCOPED_TRACE(click ? "click" : "drag");
    SnapdropMode = click ? 1 : 0;
    HWND entry = Entry(3, 0, path);
    const int32_t steps = UndoStepCount;
    // With SnapdropMode on, a press and release on the entry picks the item up, a left click on
    // the plan tries to place it, and the right click ends the run. With it off, the usual drag is
    // used.
    if (click) {
      casarix::InjectMouseDown(entry, VK_LBUTTON, 10, 10);
      casarix::InjectMouseUp(entry, VK_LBUTTON, 10, 10);
      casarix::InjectClick(canvas_, VK_LBUTTON, 200, 120);
      casarix::InjectClick(canvas_, VK_RBUTTON, 200, 120);
      casarix::testing::Pump();
    } else {
      Drag(entry, canvas_, {200, 120});
    }
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_EQ(UndoStepCount, steps);
  }
}

TEST_F(InsertTest, ASnapdropRunOfCopiesIsOneStepAndPressesElsewhereAreIgnored) {
  const std::string path = TemplateFile("Bed.qtf");
  SnapdropMode = 1;
  HWND entry = Entry(6, 0, path);
  const int32_t steps = UndoStepCount;
  std::vector<COLORREF> colours;
  // The observer lambda captures nothing, so it reaches the local vector through this static
  // pointer. The observer is cleared before the test returns, because the vector does not live
  // longer.
  static std::vector<COLORREF>* seen;
  seen = &colours;
  LibraryDragBoxObserver = [](POINT, COLORREF c) { seen->push_back(c); };
  casarix::InjectMouseDown(entry, VK_LBUTTON, 10, 10);
  casarix::InjectMouseUp(entry, VK_LBUTTON, 10, 10);
  // Of the four clicks that follow, the one on the item bar must neither place a copy nor end the
  // run, which is why three objects are expected.
  casarix::InjectClick(canvas_, VK_LBUTTON, 100, 100);
  casarix::InjectClick(LibraryItemBar, VK_LBUTTON, 10, 10);
  casarix::InjectClick(canvas_, VK_LBUTTON, 200, 100);
  casarix::InjectClick(canvas_, VK_LBUTTON, 300, 100);
  casarix::InjectKey(VK_ESCAPE);
  casarix::testing::Pump();
  LibraryDragBoxObserver = nullptr;
  EXPECT_EQ(Objects().size(), 3u);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Insert Templates");
  ASSERT_FALSE(colours.empty());
  for (COLORREF c : colours) EXPECT_EQ(c, kClickFeedbackColour);
  // Drawing the square again in the same place removes it, so the calls come in pairs: after six
  // nothing remains, after five a square would still be on the screen.
  EXPECT_EQ(colours.size() % 2, 0u) << "the square is gone at the end";
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InsertTest, ALibraryPlantDroppedOnAPlantBarEntryReplacesThatKind) {
  CreateLibraryPlantObject(design_->workingFloor, true, 7010);
  CreateLibraryPlantObject(design_->workingFloor, true, 7010);
  CreateLibraryPlantObject(design_->workingFloor, true, 7020);
  RefreshPlantBar();
  // The first bar entry is expected to be that of plant 7010, the kind created first. Dropping
  // 7005 on it must change both 7010 plants and leave the 7020 one alone, hence the counts 2 and 1
  // below.
  HWND barEntry = GetWindow(PlantBarWindow, GW_CHILD);
  ASSERT_NE(barEntry, nullptr);
  HWND entry = Entry(4, 7005, "");
  const int32_t steps = UndoStepCount;
  Drag(entry, barEntry, {10, 10});
  int replaced = 0, kept = 0;
  for (ObjectRecord* o : Objects()) {
    replaced += o->firstPoint->materials[0] == 7005;
    kept += o->firstPoint->materials[0] == 7020;
  }
  EXPECT_EQ(replaced, 2);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(Objects().size(), 3u);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Replace Plants");
}

TEST_F(InsertTest, HoveringAnEntryDescribesItsItem) {
  folder_->WriteText("Win.QTI", "[Description]\nAttachmentName=Bay\nAttachmentDescription=Three panes\n"
                                "AttachmentWidth=36\nAttachmentHeight=48\n");
  folder_->WriteText("Door.QTI", "[Description]\nAttachmentName=Plank\nAttachmentWidth=36\n");
  folder_->WriteText("Chair.QOD", "[Description]\nObjectName=Chair\n");
  char width[64] = {}, height[64] = {};
  FormatLength(36, width);
  FormatLength(48, height);
  struct Case {
    int16_t page;
    const char* info;
    std::string text;
  };
  const Case cases[] = {{13, "Win.QTI", std::string("Bay   -   Three panes   -   ") + width + " x " + height},
                        {14, "Door.QTI", "Plank   -   no description"},
                        {3, "Chair.QOD", "Chair (no description)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    HoveredLibraryItem = -1;
    HWND entry = Entry(c.page, 0, casarix::GetProgramFolder() + "\\Item.X", casarix::GetProgramFolder() + "\\" + c.info);
    SendMessage(entry, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    char text[300] = {};
    GetStatusTextMinus4(text, sizeof text);
    EXPECT_EQ(std::string(text), c.text);
    EXPECT_EQ(StatusHelpShown, kPaletteEntryStatusHelp);
  }
}

TEST_F(InsertTest, APressWithoutADesignWindowSaysWhatIsMissing) {
  HWND entry = Entry(4, 7005, "");
  HWND canvas = ActivePlanCanvas;
  // The canvas pointer is cleared for the one message and restored before the assertions, because
  // ASSERT_EQ leaves the test at once on failure and TearDown would then run without it.
  ActivePlanCanvas = nullptr;
  SendMessage(entry, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  ActivePlanCanvas = canvas;
  const auto log = casarix::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "Please create a new design, or open an existing design before attempting to place an object.");
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InsertTest, TheBoundsHoldTheirLeftAndTopEdgesButNotTheirRightAndBottom) {
  const POINT at{210, 150};
  LibraryDropPoint drop;
  // Just the coordinates are wanted here, so the result is ignored. They must not depend on the
  // bounds: the loop compares a and b again even where the point is outside.
  LibraryDropPointAt(ScreenOf(at), &drop);
  struct Case {
    const char* name;
    float left, top, right, bottom;
    bool inside;
  };
  const float a = drop.a, b = drop.b;
  // The bounds are half open. With a = 100, a left edge of 100 holds the point and 101 does not; a
  // right edge of 100 does not hold it and 101 does. The 50 unit margins keep the other edges from
  // deciding a case.
  const Case cases[] = {
      {"on the left edge", a, b - 50, a + 50, b + 50, true},   {"left of it", a + 1, b - 50, a + 50, b + 50, false},
      {"on the top edge", a - 50, b, a + 50, b + 50, true},    {"above it", a - 50, b + 1, a + 50, b + 50, false},
      {"on the right edge", a - 50, b - 50, a, b + 50, false}, {"left of the right edge", a - 50, b - 50, a + 1, b + 50, true},
      {"on the bottom edge", a - 50, b - 50, a + 50, b, false}, {"above the bottom edge", a - 50, b - 50, a + 50, b + 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings()->planLeft = c.left, settings()->planTop = c.top, settings()->planRight = c.right,
    settings()->planBottom = c.bottom;
    LibraryDropPoint again;
    EXPECT_EQ(LibraryDropPointAt(ScreenOf(at), &again), c.inside);
    EXPECT_EQ(again.a, a);
    EXPECT_EQ(again.b, b);
  }
  // Without settings every point is inside.
  DesignSettings* s = design_->settings;
  design_->settings = nullptr;
  EXPECT_TRUE(LibraryDropPointAt(ScreenOf(at), &drop));
  design_->settings = s;
}

TEST_F(InsertTest, TheSquareDrawnTwiceLeavesTheFrameAsItWas) {
  int w = 0, h = 0;
  const std::vector<uint32_t> before = casarix::CaptureScreenImage(frame_, &w, &h);
  LibraryDragFeedback square;
  square.Show(ScreenOf({100, 100}), kDragFeedbackColour);
  const std::vector<uint32_t> shown = casarix::CaptureScreenImage(frame_, &w, &h);
  EXPECT_NE(shown, before);
  // Moving the square has to take away the first one, drawn in the other colour, before the new
  // one appears. A leftover would show in the final comparison.
  square.Show(ScreenOf({160, 120}), kClickFeedbackColour);
  square.Erase();
  EXPECT_EQ(casarix::CaptureScreenImage(frame_, &w, &h), before);
}

}  // namespace
