// The plant bar through real windows over a plan canvas: which plants of the working floor
// become entries (order, counts, places, records, tips), the hover texts, selecting and deleting
// an entry's plants, the drag and click gestures that plant more, Shift+Ctrl's other trees,
// replacing a kind, showing a plant in the bar; then Plant Fill over straight, curved and open
// outlines, its grid, its Escape, its choice of plant and its refusals.
#include "library/plant_bar.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/kinds/plant_factory.h"
#include "core/records/selection.h"
#include "core/testing/program_folder.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "library/library_bar.h"
#include "library/library_drop.h"
#include "library/library_entries.h"
#include "library/library_entry_window.h"
#include "library/library_navigator.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "library/plant_fill.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "services/frame_panes.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One call of the drag box observer. Erasing a box is reported like drawing it, at the same place,
// so a finished gesture leaves an even number of these.
struct BoxSeen {
  POINT at;
  COLORREF colour;
};
// Static because the observer set in SetUp is a lambda without captures and cannot reach the
// fixture. The list therefore outlives a test, and SetUp has to clear it.
std::vector<BoxSeen>& Boxes() {
  static std::vector<BoxSeen> boxes;
  return boxes;
}
std::vector<std::string>& Readouts() {
  static std::vector<std::string> texts;
  return texts;
}

class PlantBarTest : public plan_testing::PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    // Made before anything that resolves a path: the preferences file, the plants' info files and
    // the custom pictures of these tests lie in this folder.
    folder_ = std::make_unique<ScopedProgramFolder>();
    WNDCLASS entry{};
    entry.lpfnWndProc = PlantEntryWindowProc;
    // Windows turns a second quick press into WM_LBUTTONDBLCLK just for classes with this style;
    // otherwise it arrives as another WM_LBUTTONDOWN, which for an entry begins a drag or a click
    // run.
    entry.style = CS_DBLCLKS;
    entry.lpszClassName = "PlantEntryClass";
    // A window class lasts for the process, so registering the same name again in a later test
    // fails. The result is ignored on purpose here and below: the class already registered serves
    // as well.
    RegisterClass(&entry);
    WNDCLASS bar{};
    bar.lpfnWndProc = PlantBarWindowProc;
    bar.lpszClassName = "PlantBarClass";
    RegisterClass(&bar);
    WNDCLASS library{};
    library.lpfnWndProc = LibraryEntryWindowProc;
    library.lpszClassName = "SymEntryClass";
    RegisterClass(&library);
    // Must exist before the first rebuild, since the entries put their tips into the program's
    // tooltip window and Tip() reads them back from it.
    tips_ = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame_, nullptr, nullptr,
                           nullptr);
    TheProgram().toolTip = tips_;
    TheProgram().frame = frame_;
    // Entries are placed and sized by PlantEntrySize, so it is computed before the bar can be
    // rebuilt.
    UpdatePlantEntrySize();
    // Created visible because RefreshPlantBar does nothing for a hidden bar. The outer width of
    // 300 takes in the client edge and the border, so tests that need the usable width ask for the
    // client rectangle.
    PlantBarWindow = CreateWindowEx(WS_EX_CLIENTEDGE, "PlantBarClass", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL,
                                    0, 330, 300, 72, frame_, reinterpret_cast<HMENU>(301), nullptr, nullptr);
    // A system control used merely as a parent window for library entries, which saves registering
    // a class of its own.
    LibraryItemBar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD, 600, 0, 80, 300, frame_, nullptr, nullptr, nullptr);
    ResetLibraryState();
    // The selection, the hovered key and the scroll position survive a rebuild, so values left by
    // an earlier test would show up in the next one's bar.
    SelectedPlantEntry = HoveredPlantKey = -1;
    PlantBarScroll = 0;
    // With 0 a press on an entry is a drag that plants one on release. Tests of the click run set
    // it to 1 themselves.
    SnapdropMode = 0;
    // Some group other than 0, so that the double click test can see the group change to 0.
    CurrentToolGroup = 4;
    Boxes().clear();
    Readouts().clear();
    LibraryDragBoxObserver = [](POINT at, COLORREF colour) { Boxes().push_back({at, colour}); };
    TheShellRequests().showReadoutStripText = [](const char* text) { Readouts().push_back(text); };
    // The lambda reads answer_ through the fixture at the moment a box is shown, so a test may
    // change the answer between two calls. It holds a pointer to this fixture and must be taken
    // out again before the fixture goes.
    saved_ = casarix::SetMessageBoxResponder([this](const casarix::MessageBoxRecord&) { return answer_; });
    casarix::ClearMessageBoxLog();
    casarix::ClearMenuScript();
    floor_ = design_->workingFloor;
    // Default preferences in memory and a location inside the temporary folder: what a test saves
    // cannot reach the user's own settings.
    Prefs() = ShellPreferences{};
    SetPreferencesLocation(casarix::GetProgramFolder().c_str());
  }
  // Undoes SetUp while the objects it refers to still live: the hooks and the responder go first,
  // then the windows, then the program folder, and the plan fixture with its frame last.
  void TearDown() override {
    casarix::ClearInjected();
    SetPreferencesLocation(nullptr);
    casarix::ClearMenuScript();
    casarix::SetMessageBoxResponder(saved_);
    TheShellRequests().showReadoutStripText = nullptr;
    TheShellRequests().choosePlantFill = nullptr;
    LibraryDragBoxObserver = nullptr;
    // Drops a model event hook that a test left set, for instance when a failed assertion ended it
    // early.
    ResetModelEvents();
    DestroyWindow(PlantBarWindow);
    PlantBarWindow = nullptr;
    DestroyWindow(LibraryItemBar);
    LibraryItemBar = nullptr;
    DestroyWindow(tips_);
    TheProgram().toolTip = nullptr;
    TheProgram().frame = nullptr;
    SnapdropMode = 0;
    ResetLibraryState();
    folder_.reset();
    PlanTest::TearDown();
  }

  // New plants join the end of the floor's object list. Many tests rely on it: they expect the
  // entries in the order of creation and take the last plant as the newest.
  ObjectRecord* Plant(int32_t id) { return CreateLibraryPlantObject(floor_, true, id); }
  ObjectRecord* Custom(const char* path) { return CreateCustomPlantObject(floor_, true, path); }
  // The tests read entry n at index n - 1 of this list. A rebuild replaces the entries' windows,
  // so the list is fetched again after anything that may rebuild the bar.
  static std::vector<HWND> Entries() {
    std::vector<HWND> v;
    for (HWND c = GetWindow(PlantBarWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) v.push_back(c);
    return v;
  }
  // Returns an empty record for a window without one, so that a missing record shows as a failed
  // comparison instead of a null dereference.
  static const LibraryItemFiles& Files(HWND entry) {
    static const LibraryItemFiles none{};
    const LibraryItemFiles* f = LibraryEntryFiles(entry);
    return f ? *f : none;
  }
  // TTM_GETTEXT finds a tool by its owner and its id, here the bar and the entry's window handle.
  // The buffer starts zeroed, so an entry without a tip gives an empty string.
  std::string Tip(HWND entry) {
    char text[600] = {};
    TOOLINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = PlantBarWindow;
    info.uId = reinterpret_cast<UINT_PTR>(entry);
    info.lpszText = text;
    SendMessage(tips_, TTM_GETTEXT, 0, reinterpret_cast<LPARAM>(&info));
    return text;
  }
  // The plant's item-info file where the catalogue looks for it, with its common name.
  void NamePlant(int32_t id, const std::string& name) {
    // The path comes from the catalogue itself, so the test writes the very file the bar will
    // read. A failed assertion leaves this helper but not the test that called it.
    char info[kTexturePathBytes] = {};
    GetTextureInfoPath(id, info);
    ASSERT_TRUE(info[0]);
    const std::filesystem::path disk = casarix::ResolvePath(info);
    std::filesystem::create_directories(disk.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a rebuild reads it.
    std::ofstream(disk) << "[Description]\nCommonName=" << name << "\n";
  }
  // Walks the floor's top level, so a plant inside a group is not counted.
  int PlantsOnFloor() const {
    int n = 0;
    for (ObjectRecord* o = floor_->firstObject; o; o = o->next) n += o->kind == ObjectKind::Plant;
    return n;
  }
  // A copy of the list, in floor order. Callers can delete plants while looping over it, which a
  // walk along the next pointers would not survive.
  std::vector<ObjectRecord*> PlantObjects() const {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* o = floor_->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Plant) v.push_back(o);
    return v;
  }
  static int SelectedCount(const std::vector<ObjectRecord*>& objects) {
    return int(std::count_if(objects.begin(), objects.end(), [](ObjectRecord* o) { return IsObjectSelected(o); }));
  }
  // The plant's footprint centre in the plan (x, z).
  static std::pair<float, float> Centre(const ObjectRecord* o) {
    // The box keeps its minima in 0..2 and its maxima in 3..5, in the order height, x, z. With
    // box[1] = 10 and box[4] = 30 the centre's x is 10 + 20 / 2 = 20.
    return {o->box[1] + (o->box[4] - o->box[1]) / 2, o->box[2] + (o->box[5] - o->box[2]) / 2};
  }
  // Where a point of the canvas lies in the plan, unsnapped.
  std::pair<float, float> PlanPointAt(POINT client) const {
    // The client pixels become logical units through the mapping held by the canvas's DC, and
    // those become plan coordinates. A plan point is ordered x, height, z, unlike the box of an
    // object, hence p[0] and p[2].
    HDC dc = GetDC(canvas_);
    DPtoLP(dc, &client, 1);
    ReleaseDC(canvas_, dc);
    float p[3];
    SnapCanvasPoint(client.x, client.y, p);
    return {p[0], p[2]};
  }
  static POINT ScreenOf(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
  }

  std::unique_ptr<ScopedProgramFolder> folder_;
  HWND tips_ = nullptr;
  // Borrowed from the design, which owns it; TearDown does not free it.
  LayerRecord* floor_ = nullptr;
  // What a message box gets as its answer. Yes by default, so a question does not stop a test that
  // is not about it.
  int answer_ = IDYES;
  casarix::MessageBoxAnswerer saved_;
};

// ----- the entries -----

TEST_F(PlantBarTest, EntriesAreTheShownTopLevelPlantsOfTheWorkingFloorInTheirOrder) {
  // Ten here and one more after the other kinds: the late plant must raise the first entry's count
  // to 11 and not open a fourth entry.
  for (int i = 0; i < 10; ++i) Plant(7005);
  for (int i = 0; i < 3; ++i) Plant(7010);
  Custom("C:\\Program\\Textures\\CustomPlants\\Trees\\Fir.qtx");
  // The same file in another case. Both plants share one entry, which keeps the path as the first
  // of them spelled it.
  Custom("c:\\program\\textures\\customplants\\trees\\FIR.QTX");
  Plant(7005);
  // One plant hidden by the plan mask, one inside a group: neither counts.
  ObjectRecord* hidden = Plant(7020);
  // Its category is not among the two visible ones set below, so the plan does not show it.
  hidden->planCategories = PlanDetail;
  settings()->visiblePlans = PlanFloor | PlanLandscape;
  ObjectRecord* grouped = Plant(7030);
  ObjectRecord* group = plan_testing::MakeOutline(ObjectKind::Group, {}, false, floor_);
  // An object hangs in its list by its own links, so it has to leave the floor's list before it
  // joins the group's.
  UnlinkObject(grouped);
  AppendChildObject(grouped, group);
  ASSERT_NE(floor_->firstObject, nullptr);
  for (ObjectRecord* o = floor_->firstObject; o; o = o->next) ASSERT_NE(o, grouped) << "the plant was grouped";

  RefreshPlantBar();
  const std::vector<HWND> entries = Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(PlantBarEntryCount(), 3);
  struct Want {
    int32_t id, count;
    const char* path;
  };
  // The count travels in the record's colourIndex. The 0 of the custom row is not compared: such a
  // plant gets its id at run time, from kFirstCustomTextureId upwards.
  const Want want[] = {{7005, 11, nullptr}, {7010, 3, nullptr}, {0, 2, "C:\\Program\\Textures\\CustomPlants\\Trees\\Fir.qtx"}};
  for (int n = 1; n <= 3; ++n) {
    const LibraryItemFiles& f = Files(entries[n - 1]);
    SCOPED_TRACE(n);
    EXPECT_EQ(f.number, n);
    EXPECT_EQ(f.kind, 2);
    EXPECT_EQ(f.colourIndex, want[n - 1].count);
    if (want[n - 1].path) {
      ASSERT_NE(f.dataPath, nullptr);
      EXPECT_STREQ(f.dataPath, want[n - 1].path);
      EXPECT_GE(f.itemId, kFirstCustomTextureId);
    } else {
      EXPECT_EQ(f.dataPath, nullptr);
      EXPECT_EQ(f.itemId, want[n - 1].id);
    }
    RECT r{};
    GetWindowRect(entries[n - 1], &r);
    POINT at{r.left, r.top};
    ScreenToClient(PlantBarWindow, &at);
    // Neighbours overlap by one pixel and so share a border line. With a side of 50 the entries
    // start at -1, 48 and 97.
    EXPECT_EQ(at.x, -1 + (n - 1) * (PlantEntrySize - 1));
    EXPECT_EQ(at.y, -1);
    EXPECT_EQ(r.right - r.left, PlantEntrySize);
    EXPECT_EQ(GetDlgCtrlID(entries[n - 1]), n);
  }
  // Three entries fit in the bar: the scroll range stays at its least, and scrolling does nothing.
  EXPECT_EQ(PlantBarMaximum(), 1);
  SendMessage(PlantBarWindow, WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(PlantBarScroll, 0);
}

TEST_F(PlantBarTest, TheEntrySideFollowsTheScrollBarAndAnEmptyFloorGivesAnEmptyBar) {
  int height = GetSystemMetrics(SM_CYHSCROLL);
  if (height < 1) height = 15;
  // 70 less 3 less the scroll bar: a bar 17 high gives a side of 50, and the fallback of 15 gives
  // 52.
  EXPECT_EQ(PlantEntrySize, 67 - height);
  RefreshPlantBar();
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(PlantBarMaximum(), 1);
  // Hidden, the bar is not rebuilt.
  Plant(7005);
  ShowWindow(PlantBarWindow, SW_HIDE);
  // The counter proves that the call was skipped; the empty entry list alone could also come from
  // a rebuild that went wrong.
  const int32_t rebuilds = PlantBarRebuildCount();
  RefreshPlantBar();
  EXPECT_EQ(PlantBarRebuildCount(), rebuilds);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(PlantBarTest, ManyKindsScrollByWholeEntriesWithinTheRange) {
  for (int32_t id = 7000; id < 7012; ++id) Plant(id);
  RefreshPlantBar();
  RECT client{};
  GetClientRect(PlantBarWindow, &client);
  // The width of the twelve entries less the visible width less 1. With a side of 50 and 294
  // pixels of client width that is 49 * 12 - 294 - 1 = 293.
  const int32_t maximum = (PlantEntrySize - 1) * 12 - client.right - 1;
  ASSERT_EQ(PlantBarMaximum(), maximum);
  SendMessage(PlantBarWindow, WM_HSCROLL, SB_LINERIGHT, 0);
  // One line of scrolling is one entry's pitch, so the second entry then stands where the first
  // one stood, at -1.
  EXPECT_EQ(PlantBarScroll, PlantEntrySize - 1);
  RECT r{};
  GetWindowRect(Entries()[1], &r);
  POINT at{r.left, r.top};
  ScreenToClient(PlantBarWindow, &at);
  EXPECT_EQ(at.x, -1 + (PlantEntrySize - 1) - PlantBarScroll);
  // Far beyond the range, so the position has to be cut to the maximum.
  SendMessage(PlantBarWindow, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30000), 0);
  EXPECT_EQ(PlantBarScroll, maximum);
  // A rebuild keeps the position within the new range.
  for (ObjectRecord* o = floor_->firstObject; o && o->next;) {
    // Deletes the object after the first as long as another follows it, so the first and the last
    // remain. The loop has no step because o stays put and its next pointer changes with each
    // deletion.
    ObjectRecord* next = o->next;
    if (next->next) DeleteObjectOrSegments(next);
    else break;
  }
  RefreshPlantBar();
  // The two kinds left fit in the bar and the range shrinks to its least, so a position kept from
  // the twelve kinds would lie far outside it.
  EXPECT_LE(PlantBarScroll, PlantBarMaximum());
}

TEST_F(PlantBarTest, HoverShowsTheCommonNameAndTheCountAndTipsComeFromEachPlantsOwnInfoFile) {
  NamePlant(7005, "Upright Maple");
  const std::string custom = casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\Trees\\Fir.qtx";
  // The info file lies beside the picture: the last three letters of the path, qtx, are exchanged
  // for QTI.
  const std::filesystem::path info = casarix::ResolvePath(custom.substr(0, custom.size() - 3) + "QTI");
  std::filesystem::create_directories(info.parent_path());
  std::ofstream(info) << "[Description]\nCommonName=Blue Fir\n";
  for (int i = 0; i < 10; ++i) Plant(7005);
  Custom(custom.c_str());
  RefreshPlantBar();
  const std::vector<HWND> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(Tip(entries[0]), "Upright Maple");
  EXPECT_EQ(Tip(entries[1]), "Blue Fir");

  SendMessage(entries[0], WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  char text[300] = {};
  GetStatusTextMinus4(text, sizeof text);
  EXPECT_STREQ(text, "Upright Maple");
  // A built-in plant is remembered by its id, while the custom one below is remembered by its
  // entry number.
  EXPECT_EQ(HoveredPlantKey, 7005);
  ASSERT_FALSE(Readouts().empty());
  EXPECT_EQ(Readouts().back(), "Plant Count:10");
  SendMessage(entries[1], WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  GetStatusTextMinus4(text, sizeof text);
  EXPECT_STREQ(text, "Blue Fir");
  EXPECT_EQ(HoveredPlantKey, 2);  // a custom entry by its number
  EXPECT_EQ(Readouts().back(), "Plant Count:1");
  // Over the bar's background the status bar goes back to its help.
  SendMessage(PlantBarWindow, WM_MOUSEMOVE, 0, MAKELPARAM(250, 30));
  EXPECT_EQ(HoveredPlantKey, -1);
  EXPECT_EQ(StatusHelpShown, kDefaultStatusHelp);
}

// ----- selecting and deleting -----

TEST_F(PlantBarTest, DoubleClickSelectsTheKindAndCtrlTogglesItWithinTheSelection) {
  ObjectRecord* a = Plant(7005);
  ObjectRecord* b = Plant(7010);
  ObjectRecord* c = Plant(7005);
  RefreshPlantBar();
  // Selected beforehand to show that a plain double click replaces the selection and does not add
  // to it.
  SelectPlanObject(b, 1, false);
  SendMessage(Entries()[0], WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(IsObjectSelected(a));
  EXPECT_TRUE(IsObjectSelected(c));
  EXPECT_FALSE(IsObjectSelected(b));
  EXPECT_EQ(CurrentToolGroup, 0);
  // With Ctrl held the kind is toggled and the rest stays.
  SelectPlanObject(b, 1, false);
  // The double click is sent directly and not queued, so the key has to be pumped through first to
  // count as held when the handler runs.
  casarix::InjectKeyDown(VK_CONTROL);
  casarix::testing::Pump();
  SendMessage(Entries()[0], WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  casarix::InjectKeyUp(VK_CONTROL);
  casarix::testing::Pump();
  EXPECT_FALSE(IsObjectSelected(a));
  EXPECT_FALSE(IsObjectSelected(c));
  EXPECT_TRUE(IsObjectSelected(b));
}

TEST_F(PlantBarTest, DeletePlantsRemovesTheKindInOneStepAndItsEntry) {
  Plant(7005);
  Plant(7010);
  Plant(7005);
  RefreshPlantBar();
  const int32_t steps = UndoStepCount;
  // Queued ahead of the click because the menu opens and closes inside the SendMessage below;
  // afterwards it would be too late to choose.
  casarix::ScriptMenuChoice(10001);
  SendMessage(Entries()[0], WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  ASSERT_FALSE(casarix::MenuTrackLog().empty());
  const auto& seen = casarix::MenuTrackLog().back().items;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "Select Plants");
  EXPECT_EQ(seen[1].text, "Delete Plants");
  EXPECT_EQ(PlantsOnFloor(), 1);
  // Two plants go but one step is recorded, so a single undo brings the whole kind back.
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Delete Plants");
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Files(Entries()[0]).itemId, 7010);
}

// ----- the gestures -----

TEST_F(PlantBarTest, DraggingAnEntryOntoThePlanPlantsOneWhereItIsDroppedAndNothingOutside) {
  ObjectRecord* first = Plant(7005);
  RefreshPlantBar();
  HWND entry = Entries()[0];
  struct Case {
    const char* name;
    HWND releaseOver;
    POINT release;
    bool planted;
  };
  // Both cases run on the same floor, and the first leaves a second plant there. The expectations
  // are therefore differences from counts taken at the start of each case.
  const Case cases[] = {{"onto the plan", canvas_, {300, 100}, true},
                        {"outside the canvas", PlantBarWindow, {200, 20}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boxes().clear();
    const int plants = PlantsOnFloor();
    const int32_t steps = UndoStepCount, rebuilds = PlantBarRebuildCount();
    entry = Entries()[0];
    // Taken before the gesture: the first box must appear at the press, not at the first move.
    const POINT press = ScreenOf(entry, {10, 10});
    // The whole gesture is injected before the pump, so the moves and the release are already
    // waiting when the press starts the drag.
    casarix::InjectMouseDown(entry, VK_LBUTTON, 10, 10);
    casarix::InjectMouseMove(canvas_, 100, 100);
    casarix::InjectMouseMove(c.releaseOver, c.release.x, c.release.y);
    casarix::InjectMouseUp(c.releaseOver, VK_LBUTTON, c.release.x, c.release.y);
    casarix::testing::Pump();
    EXPECT_EQ(PlantsOnFloor(), plants + (c.planted ? 1 : 0));
    EXPECT_EQ(UndoStepCount, steps + (c.planted ? 1 : 0));
    EXPECT_EQ(PlantBarRebuildCount(), rebuilds + (c.planted ? 1 : 0));
    // Black boxes, each drawn and then erased at the same place.
    ASSERT_GE(Boxes().size(), 2u);
    EXPECT_EQ(Boxes().size() % 2, 0u);
    for (const BoxSeen& b : Boxes()) EXPECT_EQ(b.colour, RGB(0, 0, 0));
    RECT frame{};
    GetWindowRect(frame_, &frame);
    // Boxes are reported relative to the frame window's outer corner, borders included, and not to
    // its client area.
    EXPECT_EQ(Boxes().front().at.x, press.x - frame.left);
    EXPECT_EQ(Boxes().front().at.y, press.y - frame.top);
    if (c.planted) {
      EXPECT_STREQ(LastUndoLabel, "Insert Plant");
      const std::vector<ObjectRecord*> plants = PlantObjects();
      ObjectRecord* dropped = plants.back();
      EXPECT_NE(dropped, first);
      EXPECT_EQ(dropped->firstPoint->materials[0], 7005);
      EXPECT_EQ(SelectedCount(plants), 0);
      const auto [x, z] = PlanPointAt(c.release);
      const auto [cx, cz] = Centre(dropped);
      const float width = dropped->box[4] - dropped->box[1];
      // The plant need not be centred exactly on the pointer, so the tolerance is half its width
      // plus one grid step.
      EXPECT_NEAR(cx, x, width / 2 + settings()->gridSpacing[0]);
      EXPECT_NEAR(cz, z, width / 2 + settings()->gridSpacing[0]);
      EXPECT_NEAR(dropped->box[0], first->box[0], 0.01) << "the plant stands on the floor";
      EXPECT_EQ(Files(Entries()[0]).colourIndex, 2);
    }
  }
}

TEST_F(PlantBarTest, ShiftAndCtrlDropTheOtherPictureOfATree) {
  Plant(7005);
  RefreshPlantBar();
  // Both keys go down before the press and come up after the release, so they are held at the
  // moment of the drop, when the picture is chosen.
  casarix::InjectKeyDown(VK_SHIFT);
  casarix::InjectKeyDown(VK_CONTROL);
  casarix::InjectMouseDown(Entries()[0], VK_LBUTTON, 10, 10);
  casarix::InjectMouseMove(canvas_, 200, 150);
  casarix::InjectMouseUp(canvas_, VK_LBUTTON, 200, 150);
  casarix::InjectKeyUp(VK_CONTROL);
  casarix::InjectKeyUp(VK_SHIFT);
  casarix::testing::Pump();
  const std::vector<ObjectRecord*> plants = PlantObjects();
  ASSERT_EQ(plants.size(), 2u);
  // The trees map in order onto the other pictures, 461 higher: 7005 becomes 7466.
  EXPECT_EQ(plants[1]->firstPoint->materials[0], 7466);
}

TEST_F(PlantBarTest, SnapdropPlantsAtEachClickInOneStepAndEndsOnARightClick) {
  Plant(7010);
  RefreshPlantBar();
  SnapdropMode = 1;
  const int32_t steps = UndoStepCount, rebuilds = PlantBarRebuildCount();
  HWND entry = Entries()[0];
  // A press and release on the entry merely starts the run; the plants come from the clicks on the
  // canvas that follow.
  casarix::InjectMouseDown(entry, VK_LBUTTON, 10, 10);
  casarix::InjectMouseUp(entry, VK_LBUTTON, 10, 10);
  const POINT clicks[] = {{100, 100}, {200, 120}, {300, 200}};
  for (POINT p : clicks) casarix::InjectClick(canvas_, VK_LBUTTON, p.x, p.y);
  // A key other than Escape is dropped; the right click ends the run.
  casarix::InjectKey('A');
  casarix::InjectClick(canvas_, VK_RBUTTON, 250, 250);
  casarix::testing::Pump();
  const std::vector<ObjectRecord*> plants = PlantObjects();
  ASSERT_EQ(plants.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    const auto [x, z] = PlanPointAt(clicks[i]);
    // Index 0 is the plant that gave the bar its entry, so click i made plant i + 1.
    const auto [cx, cz] = Centre(plants[i + 1]);
    const float width = plants[i + 1]->box[4] - plants[i + 1]->box[1];
    EXPECT_NEAR(cx, x, width / 2 + settings()->gridSpacing[0]) << i;
    EXPECT_NEAR(cz, z, width / 2 + settings()->gridSpacing[0]) << i;
  }
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Insert Plants");
  // The run rebuilds the bar once at its end and not after each plant, in keeping with its single
  // undo step.
  EXPECT_EQ(PlantBarRebuildCount(), rebuilds + 1);
  EXPECT_EQ(SelectedCount(plants), 0);
  ASSERT_FALSE(Boxes().empty());
  // A click run shows green boxes where a drag shows black ones.
  for (const BoxSeen& b : Boxes()) EXPECT_EQ(b.colour, RGB(0, 128, 0));
  EXPECT_EQ(Boxes().size() % 2, 0u) << "the last box is erased";
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Files(Entries()[0]).colourIndex, 4);
}

TEST_F(PlantBarTest, AClickOutsideTheBoundsPlantsNothingAndARunWithoutPlantsRecordsNoStep) {
  Plant(7010);
  RefreshPlantBar();
  SnapdropMode = 1;
  // Shrinks the plan's bounds around its origin so that the canvas point clicked below falls
  // outside them.
  settings()->planLeft = settings()->planTop = -10;
  settings()->planRight = settings()->planBottom = 10;
  const int32_t steps = UndoStepCount;
  casarix::InjectMouseDown(Entries()[0], VK_LBUTTON, 10, 10);
  casarix::InjectMouseUp(Entries()[0], VK_LBUTTON, 10, 10);
  casarix::InjectClick(canvas_, VK_LBUTTON, 5, 5);
  casarix::InjectKey(VK_ESCAPE);
  casarix::testing::Pump();
  EXPECT_EQ(PlantsOnFloor(), 1);
  EXPECT_EQ(UndoStepCount, steps);
}

// ----- replacing and showing -----

TEST_F(PlantBarTest, ReplacingAKindTurnsEachOfItsPlantsIntoTheSourceWithOnePicture) {
  ObjectRecord* a = Plant(7005);
  ObjectRecord* b = Plant(7010);
  ObjectRecord* c = Plant(7005);
  RefreshPlantBar();
  const std::string path = casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\Trees\\Fir.qtx";
  // The record and its path are freed with free, the path first because the record holds the
  // pointer to it. The other strings are passed as null and need no release.
  std::unique_ptr<LibraryItemFiles, void (*)(LibraryItemFiles*)> custom(
      NewLibraryItemFiles(6, 1, nullptr, path.c_str(), nullptr), [](LibraryItemFiles* f) {
        std::free(f->dataPath);
        std::free(f);
      });
  // Changes the plants on the floor but not the bar, so the test rebuilds it itself before it
  // looks at the entries again.
  ReplacePlantsOfEntry(custom.get(), Entries()[0]);
  for (ObjectRecord* o : {a, c}) {
    EXPECT_EQ(o->subtype, kSubtypeLibraryPlant);
    ASSERT_NE(o->kindData, nullptr);
    // One side is a std::string, so this compares the text and not the pointers.
    EXPECT_EQ(static_cast<const char*>(o->kindData), path);
    EXPECT_EQ(o->firstPoint->materials[0], a->material2);
  }
  EXPECT_GE(a->material2, kFirstCustomTextureId);
  EXPECT_EQ(a->material2, c->material2) << "one texture id for the one picture";
  EXPECT_EQ(b->firstPoint->materials[0], 7010);
  RefreshPlantBar();
  ASSERT_EQ(Entries().size(), 2u);
  // And back to a built-in plant; the custom kind's entry comes first now, as its first plant.
  LibraryItemFiles builtIn{};
  // The rest of the record is zero. The null data path is what makes the replacement take the item
  // id.
  builtIn.itemId = 7020;
  HWND customEntry = Entries()[0];
  ASSERT_NE(Files(customEntry).dataPath, nullptr);
  ReplacePlantsOfEntry(&builtIn, customEntry);
  for (ObjectRecord* o : {a, c}) {
    // Returning to a built-in plant has to clear the custom subtype and its path as well as set
    // both materials; otherwise the plant would still count as a custom one.
    EXPECT_EQ(o->subtype, 0);
    EXPECT_EQ(o->kindData, nullptr);
    EXPECT_EQ(o->firstPoint->materials[0], 7020);
    EXPECT_EQ(o->firstPoint->materials[1], 7020);
  }
}

TEST_F(PlantBarTest, ShowingAPlantSelectsItsEntryAndScrollsItToTheLeft) {
  for (int32_t id = 7000; id < 7012; ++id) Plant(id);
  RefreshPlantBar();
  ShowPlantInPlantBar(nullptr, 7006);
  EXPECT_EQ(SelectedPlantEntry, 7);
  // 7006 is the seventh kind, so six pitches lie before it: 6 * 49 = 294 with a side of 50. The
  // range's end may come earlier, and then the entry stops a little right of the edge.
  EXPECT_EQ(PlantBarScroll, std::min<int32_t>(6 * (PlantEntrySize - 1), PlantBarMaximum()));
  RECT r{};
  GetWindowRect(Entries()[6], &r);
  POINT at{r.left, r.top};
  ScreenToClient(PlantBarWindow, &at);
  EXPECT_EQ(at.x, -1 + 6 * (PlantEntrySize - 1) - PlantBarScroll);
  // No plant with this id stands on the floor, so the earlier selection and scroll position must
  // both be dropped.
  ShowPlantInPlantBar(nullptr, 7300);
  EXPECT_EQ(SelectedPlantEntry, -1);
  EXPECT_EQ(PlantBarScroll, 0);
}

TEST_F(PlantBarTest, ShowingAndHidingTheBarKeepsThePreferenceAndATemporaryHideWritesNothing) {
  // Stands in for the designs' area during this test. TearDown does not know of it, so the test
  // destroys it and clears the global itself.
  MdiClientWindow = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, frame_, nullptr,
                                   nullptr, nullptr);
  ShowWindow(PlantBarWindow, SW_HIDE);
  // Planted while the bar is hidden, so the one entry found below must come from the rebuild that
  // showing the bar does.
  Plant(7005);
  ShowPlantBar(1);
  EXPECT_TRUE(IsWindowVisible(PlantBarWindow));
  EXPECT_TRUE(Prefs().plantBarVisible);
  EXPECT_FALSE(Prefs().plantBarForce);
  EXPECT_EQ(Entries().size(), 1u);
  char written[8] = {};
  GetPrivateProfileString("ToolsVisible", "PlantBar", "", written, sizeof written, PreferencesPath());
  EXPECT_STREQ(written, "1");
  const std::filesystem::path prefs = casarix::ResolvePath(PreferencesPath());
  std::string before;
  if (std::filesystem::exists(prefs)) before = std::string(std::istreambuf_iterator<char>(std::ifstream(prefs).rdbuf()), {});
  {
    // The block sets the length of the hiding: the destructor at its end shows the bar again,
    // before the checks that follow.
    PlantBarHidden hidden;
    EXPECT_FALSE(IsWindowVisible(PlantBarWindow));
  }
  EXPECT_TRUE(IsWindowVisible(PlantBarWindow));
  EXPECT_TRUE(Prefs().plantBarVisible);
  std::string after;
  if (std::filesystem::exists(prefs)) after = std::string(std::istreambuf_iterator<char>(std::ifstream(prefs).rdbuf()), {});
  // Compares the file's whole text, so a preference written and an unrelated line changed would
  // both be noticed.
  EXPECT_EQ(before, after);
  ShowPlantBar(0);
  EXPECT_FALSE(IsWindowVisible(PlantBarWindow));
  EXPECT_FALSE(Prefs().plantBarVisible);
  DestroyWindow(MdiClientWindow);
  MdiClientWindow = nullptr;
}

// ----- Plant Fill -----

class PlantFillTest : public PlantBarTest {
 protected:
  void SetUp() override {
    PlantBarTest::SetUp();
    // The plant library's page with one entry selected.
    LibraryItemBar = LibraryItemBarWithPlant(7005, 1);
    LibraryPage = 4;
    // The saved selection is an entry's number on that page, not a plant id; 0 means that nothing
    // is selected.
    SavedSelection(4) = 1;
    Choice() = PlantFillChoice{};
    // The hook captures nothing, so the answer, the result and the closed flag it was given pass
    // through static storage. That storage is shared by the tests, hence the resets around it.
    TheShellRequests().choosePlantFill = [](DesignSettings*, bool closed, PlantFillChoice* c) {
      ClosedSeen() = closed;
      *c = Choice();
      return Accept();
    };
    Accept() = 1;
  }
  // Destroys the present LibraryItemBar before making the new one, so the result must be assigned
  // to LibraryItemBar at once; until then the global names a dead window. Entries lie 72 pixels
  // apart: number 3 starts at -1 + 144 = 143.
  HWND LibraryItemBarWithPlant(int32_t id, int32_t number) {
    DestroyWindow(LibraryItemBar);
    HWND bar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD, 600, 0, 80, 300, frame_, nullptr, nullptr, nullptr);
    CreateLibraryEntryById(bar, id, -1 + 72 * (number - 1), number, 6);
    return bar;
  }
  static PlantFillChoice& Choice() {
    static PlantFillChoice c;
    return c;
  }
  static int& Accept() {
    static int a = 1;
    return a;
  }
  static bool& ClosedSeen() {
    static bool b = false;
    return b;
  }
  // The spacing that converts to `points` plan points.
  float SpacingOf(float points) const { return points / DesignToPlanPoints(1.0f, settings(), 0); }
  std::vector<std::pair<float, float>> PlantCentres() const {
    std::vector<std::pair<float, float>> v;
    for (ObjectRecord* o : PlantObjects()) v.push_back(Centre(o));
    return v;
  }
};

// An outline with the plants it must get, listed in planting order because the test compares them
// index by index.
struct PerimeterCase {
  const char* name;
  std::vector<std::pair<float, float>> corners;
  bool closed;
  float spacing;  // plan points
  std::vector<std::pair<float, float>> plants;
};

TEST_F(PlantFillTest, ThePerimeterIsPlantedEdgeByEdgeBothEndsIncluded) {
  // Edges are planted independently, so a corner shared by two edges can appear twice, as (48, 0)
  // does. The closed case's last edge is about 42.4 long: at a spacing of 30 it gets a plant at
  // (30, 30) and one 30 further on, at about (8.79, 8.79), and none at its end.
  const std::vector<PerimeterCase> cases = {
      {"a straight edge of 72 at 24", {{0, 0}, {72, 0}}, false, 24, {{0, 0}, {24, 0}, {48, 0}, {72, 0}}},
      {"an open outline has no closing edge", {{0, 0}, {48, 0}, {48, 48}}, false, 24,
       {{0, 0}, {24, 0}, {48, 0}, {48, 0}, {48, 24}, {48, 48}}},
      {"a closed one has", {{0, 0}, {30, 0}, {30, 30}}, true, 30,
       {{0, 0}, {30, 0}, {30, 0}, {30, 30}, {30, 30}, {30 - 15 * std::sqrt(2.0f), 30 - 15 * std::sqrt(2.0f)}}},
  };
  for (const PerimeterCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (ObjectRecord* o : PlantObjects()) DeleteObjectOrSegments(o);
    ObjectRecord* outline = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {}, c.closed, floor_);
    for (const auto& [x, z] : c.corners) AppendOutlinePoint(CreatePointAt(x, 0.0f, z), outline);
    // The corners were appended one by one, so the extents must be computed again before the
    // outline is used.
    RecomputeObjectExtents(outline);
    // The first flag asks for the grid over the area, the second for the perimeter.
    Choice() = {false, true, SpacingOf(c.spacing)};
    const int32_t steps = UndoStepCount;
    FillAreaWithPlants(outline);
    EXPECT_EQ(ClosedSeen(), c.closed);
    const auto centres = PlantCentres();
    ASSERT_EQ(centres.size(), c.plants.size());
    for (size_t i = 0; i < centres.size(); ++i) {
      EXPECT_NEAR(centres[i].first, c.plants[i].first, 0.01) << i;
      EXPECT_NEAR(centres[i].second, c.plants[i].second, 0.01) << i;
    }
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Plant Fill");
    // Only the last plant stays selected.
    const std::vector<ObjectRecord*> plants = PlantObjects();
    EXPECT_EQ(SelectedCount(plants), 1);
    EXPECT_TRUE(IsObjectSelected(plants.back()));
    // The outline goes before the next case, so each case has its own alone on the floor.
    DeleteObjectOrSegments(outline);
  }
}

TEST_F(PlantFillTest, ACurvedEdgesLeftoverCarriesIntoTheEdgesAfterIt) {
  // A curved first edge, then a straight one: the straight edge starts where the spacing ran past
  // the curve's end.
  ObjectRecord* outline = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {{0, 0}, {100, 0}, {100, 100}}, false, floor_);
  OutlinePoint* p = outline->firstPoint;
  // The third value of a handle is z. Both handles pull the edge from (0, 0) to (100, 0) out of
  // its line by 40.
  p->outHandle[2] = 40;
  p->next->inHandle[2] = 40;
  RecomputeObjectExtents(outline);
  ASSERT_TRUE(IsCurvedEdge(p, p->next));
  Choice() = {false, true, SpacingOf(30)};
  FillAreaWithPlants(outline);
  const auto centres = PlantCentres();
  ASSERT_GE(centres.size(), 5u);
  // The plants along the straight edge lie 30 apart, the first of them past its corner by the
  // curve's leftover, which is below one spacing.
  std::vector<float> straight;
  // Keeps the plants on x = 100 past the corner. The curve's own plants lie elsewhere, and the
  // corner itself is left out.
  for (const auto& [x, z] : centres)
    if (std::fabs(x - 100) < 0.01 && z > 0.01) straight.push_back(z);
  ASSERT_GE(straight.size(), 2u);
  EXPECT_GT(straight[0], 0.01);
  EXPECT_LT(straight[0], 30.0);
  for (size_t i = 1; i < straight.size(); ++i) EXPECT_NEAR(straight[i] - straight[i - 1], 30.0, 0.01);
}

TEST_F(PlantFillTest, TheGridFillsASquareTenSpacingsWideWithAHundredPlants) {
  ObjectRecord* square = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {{0, 0}, {240, 0}, {240, 240}, {0, 240}}, true, floor_);
  RecomputeObjectExtents(square);
  Choice() = {true, false, SpacingOf(24)};
  FillAreaWithPlants(square);
  const auto centres = PlantCentres();
  // 240 / 24 gives ten positions each way. They start half a point inside the corner, so the last
  // is at 0.5 + 9 * 24 = 216.5, and the next, at 240.5, would be outside.
  ASSERT_EQ(centres.size(), 100u);
  EXPECT_NEAR(centres.front().first, 0.5, 0.01);
  EXPECT_NEAR(centres.front().second, 0.5, 0.01);
  EXPECT_NEAR(centres.back().first, 216.5, 0.01);
  EXPECT_NEAR(centres.back().second, 216.5, 0.01);
}

TEST_F(PlantFillTest, EscapeStopsTheGridAndKeepsWhatWasPlantedAsOneStep) {
  ObjectRecord* square = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {{0, 0}, {240, 0}, {240, 240}, {0, 240}}, true, floor_);
  RecomputeObjectExtents(square);
  // Both parts are asked for. The perimeter alone would take 4 * 11 = 44 plants, so the 30th falls
  // within it and the grid has not begun.
  Choice() = {true, true, SpacingOf(24)};
  // Escape is pressed while the 30th plant is made; a key typed before it stays for the program.
  static std::set<ObjectRecord*> made;
  made.clear();
  TheModelEvents().objectsChanged = [](ObjectRecord* o, uint32_t) {
    // An object may be reported several times while it is made; the set counts it once, so the
    // keys are posted exactly at the 30th plant.
    if (o && o->kind == ObjectKind::Plant && made.insert(o).second && made.size() == 30) {
      PostMessage(nullptr, WM_KEYDOWN, 'Q', 0);
      PostMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
    }
  };
  const int32_t steps = UndoStepCount;
  FillAreaWithPlants(square);
  TheModelEvents().objectsChanged = nullptr;
  EXPECT_EQ(PlantsOnFloor(), 30) << "the perimeter's Escape leaves the grid undone";
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Plant Fill");
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) << "the keys after Escape are dropped";
}

TEST_F(PlantFillTest, KeysTypedDuringTheFillAreLeftForTheProgram) {
  ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {{0, 0}, {72, 0}}, false, floor_);
  RecomputeObjectExtents(line);
  Choice() = {false, true, SpacingOf(24)};
  // Waiting before the fill starts, so the check for Escape comes across it from the beginning and
  // has to leave it in the queue.
  PostMessage(nullptr, WM_KEYDOWN, 'Q', 0);
  FillAreaWithPlants(line);
  EXPECT_EQ(PlantsOnFloor(), 4);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(msg.wParam, WPARAM('Q'));
}

TEST_F(PlantFillTest, ThePlantIsTheSelectedEntrysOwnWhateverTheSlotsBeforeIt) {
  // The filter or the empty slot of a long group leave the entries' numbers apart from the ids:
  // entry 3 holds 7010.
  LibraryItemBar = LibraryItemBarWithPlant(7010, 3);
  SavedSelection(4) = 3;
  ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {{0, 0}, {24, 0}}, false, floor_);
  RecomputeObjectExtents(line);
  Choice() = {false, true, SpacingOf(24)};
  FillAreaWithPlants(line);
  const std::vector<ObjectRecord*> plants = PlantObjects();
  ASSERT_EQ(plants.size(), 2u);
  EXPECT_EQ(plants[0]->firstPoint->materials[0], 7010);
  // The custom plants page: the entry's picture.
  DestroyWindow(LibraryItemBar);
  LibraryItemBar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD, 600, 0, 80, 300, frame_, nullptr, nullptr, nullptr);
  const std::string path = casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\Trees\\Fir.qtx";
  CreateLibraryEntry(LibraryItemBar, nullptr, path.c_str(), nullptr, -1, 1, 6);
  // The custom plants page keeps a selection of its own, so both the page and its saved entry have
  // to be set.
  LibraryPage = 10;
  SavedSelection(10) = 1;
  for (ObjectRecord* o : PlantObjects()) DeleteObjectOrSegments(o);
  FillAreaWithPlants(line);
  for (ObjectRecord* o : PlantObjects()) {
    EXPECT_EQ(o->subtype, kSubtypeLibraryPlant);
    EXPECT_EQ(static_cast<const char*>(o->kindData), path);
  }
}

// A choice that must plant nothing, with the message it should cause. Null stands for a silent
// refusal, as after Cancel.
struct RefusedCase {
  const char* name;
  std::vector<std::pair<float, float>> corners;
  PlantFillChoice choice;  // spacing in plan points
  int accept;
  int selection;
  const char* message;  // the start of what the user is told, or null
};

TEST_F(PlantFillTest, WhatIsRefusedPlantsNothingAndRecordsNoStep) {
  // The last case would need about 4800 by 4800 grid positions, some 23 million, so it must be
  // turned down before planting begins.
  const std::vector<RefusedCase> cases = {
      {"Cancel", {{0, 0}, {72, 0}}, {false, true, 24}, 0, 1, nullptr},
      {"neither option", {{0, 0}, {72, 0}}, {false, false, 24}, 1, 1, nullptr},
      {"no plant selected", {{0, 0}, {72, 0}}, {false, true, 24}, 1, 0,
       "A plant needs to be selected from the preview list before using this option."},
      {"a spacing of zero", {{0, 0}, {72, 0}}, {false, true, 0}, 1, 1, "The plant spacing must be at least one inch."},
      {"a negative spacing", {{0, 0}, {72, 0}}, {false, true, -5}, 1, 1, "The plant spacing must be at least one inch."},
      {"a fill of two corners", {{0, 0}, {72, 0}}, {true, false, 24}, 1, 1, "The outline needs at least three corners"},
      {"a spacing far too small", {{0, 0}, {2400, 0}, {2400, 2400}}, {true, false, 0.5f}, 1, 1, "The spacing is too small"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two corners make an open line and more make a closed outline, which the grid cases with
    // three corners need.
    ObjectRecord* outline = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {}, c.corners.size() > 2, floor_);
    for (const auto& [x, z] : c.corners) AppendOutlinePoint(CreatePointAt(x, 0.0f, z), outline);
    RecomputeObjectExtents(outline);
    Choice() = c.choice;
    Choice().spacing = c.choice.spacing == 0 ? 0 : SpacingOf(c.choice.spacing);
    Accept() = c.accept;
    SavedSelection(4) = c.selection;
    casarix::ClearMessageBoxLog();
    const int32_t steps = UndoStepCount;
    FillAreaWithPlants(outline);
    EXPECT_EQ(PlantsOnFloor(), 0);
    EXPECT_EQ(UndoStepCount, steps);
    const auto log = casarix::MessageBoxLog();
    if (c.message) {
      ASSERT_EQ(log.size(), 1u);
      // rfind from position 0 returns 0 just when the text begins with the expected words, so the
      // rest of the message may change freely.
      EXPECT_EQ(log[0].text.rfind(c.message, 0), 0u) << log[0].text;
    } else {
      EXPECT_TRUE(log.empty());
    }
    DeleteObjectOrSegments(outline);
  }
}

TEST_F(PlantFillTest, AFillOfMoreThanFiveThousandPlantsAsksFirst) {
  ObjectRecord* square = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {{0, 0}, {720, 0}, {720, 720}, {0, 720}}, true, floor_);
  RecomputeObjectExtents(square);
  // 720 / 9 is 80 each way, so 6400 plants, above the limit of 5000.
  Choice() = {true, false, SpacingOf(9)};  // 80 by 80
  answer_ = IDNO;
  FillAreaWithPlants(square);
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_NE(casarix::MessageBoxLog()[0].type & MB_YESNO, 0u);
  EXPECT_EQ(PlantsOnFloor(), 0);
  // The same outline and choice again with the other answer, so the answer alone decides between
  // nothing and the full grid.
  answer_ = IDYES;
  FillAreaWithPlants(square);
  EXPECT_EQ(PlantsOnFloor(), 6400);
}

TEST_F(PlantFillTest, TheBarIsHiddenWhileTheFillRunsAndComesBackRebuiltWithThePreferencesUntouched) {
  Prefs().plantBarVisible = true;
  Prefs().plantBarForce = true;
  const std::filesystem::path prefs = casarix::ResolvePath(PreferencesPath());
  // The file and the values in memory start out alike, so a change to either during the fill can
  // be told apart from the starting state.
  std::ofstream(prefs) << "[ToolsVisible]\nPlantBar=1\nPlantBarForce=1\n";
  const auto read = [] {
    char bar[8] = {}, force[8] = {};
    GetPrivateProfileString("ToolsVisible", "PlantBar", "", bar, sizeof bar, PreferencesPath());
    GetPrivateProfileString("ToolsVisible", "PlantBarForce", "", force, sizeof force, PreferencesPath());
    return std::string(bar) + "," + force;
  };
  const std::string before = read();
  ASSERT_EQ(before, "1,1");
  static bool shownDuring;
  // Starts true so that the check after the fill also fails when the dialog was not asked for at
  // all.
  shownDuring = true;
  TheShellRequests().choosePlantFill = [](DesignSettings*, bool, PlantFillChoice* c) {
    shownDuring = IsWindowVisible(PlantBarWindow) != 0;
    *c = Choice();
    return 1;
  };
  ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {{0, 0}, {72, 0}}, false, floor_);
  RecomputeObjectExtents(line);
  Choice() = {false, true, SpacingOf(24)};
  FillAreaWithPlants(line);
  EXPECT_FALSE(shownDuring);
  EXPECT_TRUE(IsWindowVisible(PlantBarWindow));
  ASSERT_EQ(Entries().size(), 1u);
  // 72 / 24 + 1 = 4 plants. The bar was hidden while they were made, so this count comes from the
  // rebuild on its return.
  EXPECT_EQ(Files(Entries()[0]).colourIndex, 4);
  EXPECT_TRUE(Prefs().plantBarVisible);
  EXPECT_TRUE(Prefs().plantBarForce);
  EXPECT_EQ(read(), before);
}

}  // namespace
