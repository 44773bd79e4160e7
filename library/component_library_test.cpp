// The door and window component library through the library bar: the fill of a category folder,
// a press on an entry choosing it and giving it to the selected openings, and the one undo step
// of a selection of doors, windows and skylights with each library.
#include "library/component_library.h"

#include "builders/custom_components.h"
#include "builders/door_window_styles.h"
#include "builders/library_choice.h"
#include "builders/roof_cutouts.h"
#include "builders/skylight_outline.h"
#include "builders/testing/component_library.h"
#include "builders/testing/roof_attachment_fixture.h"
#include "core/program/command_ids.h"
#include "core/kinds/opening_data.h"
#include "files/undo_push.h"
#include "library/library_bar.h"
#include "library/library_entries.h"
#include "library/library_entry_window.h"
#include "library/library_nav_strip.h"
#include "library/library_navigator.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/msgbox.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace roof_testing;

class ComponentLibraryTest : public plan_testing::PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    library_ = std::make_unique<ScopedComponentLibrary>(false);
    WNDCLASS wc{};
    wc.lpfnWndProc = LibraryEntryWindowProc;
    wc.lpszClassName = "SymEntryClass";
    RegisterClass(&wc);  // already there when the program's classes were registered
    casarix::testing::RegisterTestClass("ComponentBarTest");
    LibraryItemBar = CreateWindowEx(0, "ComponentBarTest", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 600, 0, 90, 300,
                                    frame_, nullptr, nullptr, nullptr);
    saved_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(saved_);
    DestroyWindow(LibraryItemBar);
    LibraryItemBar = nullptr;
    library_.reset();
    PlanTest::TearDown();
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const casarix::MessageBoxRecord& r : casarix::MessageBoxLog()) texts.push_back(r.text);
    return texts;
  }
  ObjectRecord* Object(int16_t kind, std::initializer_list<std::array<float, 3>> points, uint8_t closed = 1,
                       ObjectRecord* parent = nullptr) {
    ObjectRecord* o = CreateObject(kind, closed, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    for (const auto& p : points) AppendOutlinePoint(CreatePointAt(p[0], p[1], p[2]), o);
    if (parent) {
      o->layer = parent->layer;
      AppendChildObject(o, parent);
    } else {
      AppendObjectToLayer(o, ActiveDesign->workingFloor);
    }
    return o;
  }
  // A component of one cut-out (w by h, on the centre line) and one pane in the folder's category.
  std::string Component(const std::string& folder, const std::string& file, float w, float h, const char* name) {
    Object(61, {{-w / 2, 0, 0}, {w / 2, 0, 0}, {w / 2, -h, 0}, {-w / 2, -h, 0}});
    Object(128, {{-w / 2 + 1, -1, 0}, {w / 2 - 1, -1, 0}, {w / 2 - 1, 1 - h, 0}, {-w / 2 + 1, 1 - h, 0}});
    return library_->Component(0, folder, file, std::string("[Description]\nAttachmentName=") + name + "\n");
  }
  // A wall along x with a door and a window on it, each with a selected point when asked.
  ObjectRecord* WallWithOpenings(bool doorSelected, bool windowSelected) {
    ObjectRecord* wall = Object(ObjectKind::Wall, {{0, 0, 0}, {400, 0, 0}}, 0);
    wall->width = 6;
    auto opening = [&](int16_t kind, int16_t style, float x, bool selected) {
      ObjectRecord* o = Object(kind, {{x, 0, 0}, {x + 60, 0, 0}}, 0, wall);
      auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
      d->kind = kind;
      d->style = style;
      d->hostPointA = wall->firstPoint;
      d->hostPointB = wall->firstPoint->next;
      d->centreFromA = x + 30;
      d->centreToB = 400 - x - 30;
      d->width = 60;
      d->height = 100;
      o->kindData = d;
      o->firstPoint->selected = selected;
      return o;
    };
    door_ = opening(ObjectKind::Door, 500, 40, doorSelected);
    window_ = opening(ObjectKind::Window, 600, 200, windowSelected);
    return wall;
  }
  static int16_t StyleOf(const ObjectRecord* o) { return static_cast<const OpeningData*>(o->kindData)->style; }
  static std::vector<HWND> Entries() {
    std::vector<HWND> v;
    for (HWND c = GetWindow(LibraryItemBar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) v.push_back(c);
    return v;
  }
  void Show(int16_t kind, int16_t page, const char* category) {
    SetLibraryKindAndPage(kind, page);
    CurrentCategory(kind) = category;
  }

  std::unique_ptr<ScopedComponentLibrary> library_;
  casarix::MessageBoxAnswerer saved_;
  ObjectRecord* door_ = nullptr;
  ObjectRecord* window_ = nullptr;
};

// The bar holds one entry per component file of the current category, 72 pixels apart and
// numbered from 1, each with its full path and its item info; a missing folder gives none.
TEST_F(ComponentLibraryTest, TheBarShowsTheCategorysComponents) {
  const std::string arched = Component("Windows\\Classic", "Arched.qtf", 30, 50, "Arched");
  const std::string plain = Component("Windows\\Classic", "Plain.qtf", 30, 50, "Plain");
  Show(kCmdLibraryWindows, kComponentPageWindows, "Classic");
  FillComponentLibraryBar();
  std::vector<HWND> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  std::vector<std::string> paths;
  for (size_t i = 0; i < entries.size(); ++i) {
    const LibraryItemFiles* files = LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, int32_t(i + 1)));
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->kind, 10);
    ASSERT_NE(files->infoPath, nullptr);
    paths.push_back(files->dataPath);
    RECT r{};
    GetWindowRect(FindLibraryEntry(LibraryItemBar, int32_t(i + 1)), &r);
    POINT p{r.left, r.top};
    ScreenToClient(LibraryItemBar, &p);
    EXPECT_EQ(p.y, -1 + 72 * int(i));
  }
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{arched, plain}));
  // The builders find the entries through the library.
  TheLibraryBarChoice().windowEntry = 2;
  std::string found;
  ASSERT_TRUE(FindSelectedCustomOpeningPath(&found));
  EXPECT_EQ(found, LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, 2))->dataPath);

  Show(kCmdLibraryDoors, kComponentPageDoors, "Nothing Here");
  FillComponentLibraryBar();
  EXPECT_TRUE(Entries().empty());
  EXPECT_FALSE(FindSelectedCustomOpeningPath(&found));
}

// A press on a window entry chooses it and gives it to the selected window at once.
TEST_F(ComponentLibraryTest, APressOnAnEntryGivesItToTheSelectedWindows) {
  Component("Windows\\Classic", "A.qtf", 40, 50, "First");
  Component("Windows\\Classic", "B.qtf", 40, 50, "Second");
  Show(kCmdLibraryWindows, kComponentPageWindows, "Classic");
  SelectedEntryNumber = -1;
  FillComponentLibraryBar();
  WallWithOpenings(true, true);
  const int32_t steps = UndoStepCount;
  HWND second = FindLibraryEntry(LibraryItemBar, 2);
  ASSERT_NE(second, nullptr);
  SendMessage(second, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(SelectedEntryNumber, 2);
  EXPECT_EQ(SavedSelection(kComponentPageWindows), 2);
  EXPECT_EQ(TheLibraryBarChoice().windowEntry, 2);
  EXPECT_EQ(StyleOf(window_), kStyleCustomWindows);
  EXPECT_EQ(StyleOf(door_), 500) << "the window library changes no door";
  EXPECT_STREQ(window_->name, "Second");
  EXPECT_NE(static_cast<OpeningData*>(window_->kindData)->bodyParts, nullptr) << "fitted into its wall";
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Custom Window Type");
  EXPECT_TRUE(Boxes().empty());
}

struct InsertCase {
  int16_t page;
  bool doorChanges, windowChanges, skylightChanges;
  const char* step;
};

// With the door library only the selected door changes; with the window library the selected
// window and the selected skylight, in one step, and a skylight that no longer fits its roof is
// told once.
TEST_F(ComponentLibraryTest, TheSelectionTakesTheLibrarysComponentInOneStep) {
  for (const InsertCase& c : {InsertCase{kComponentPageDoors, true, false, false, "Custom Door Type"},
                              InsertCase{kComponentPageWindows, false, true, true, "Custom Window Type"}}) {
    SCOPED_TRACE(c.step);
    while (ObjectRecord* o = ActiveDesign->workingFloor->firstObject) FreeObject(o);
    casarix::ClearMessageBoxLog();
    Component(c.page == kComponentPageDoors ? "Doors\\Panel" : "Windows\\Classic", "Big.qtf", 50, 50, "Big");
    const int16_t kind = c.page == kComponentPageDoors ? kCmdLibraryDoors : kCmdLibraryWindows;
    Show(kind, c.page, c.page == kComponentPageDoors ? "Panel" : "Classic");
    FillComponentLibraryBar();
    WallWithOpenings(true, true);
    ObjectRecord* roof = RectangleRoof({{0, 0, 300}, {200, 0, 300}, {200, 0, 400}, {0, 0, 400}}, 0, 6);
    // One skylight well inside the slope, one hanging over its end.
    ObjectRecord* sky = PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), 800, 100, 320, 20, 10);
    ObjectRecord* over = PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), 800, 195, 320, 20, 10);
    sky->firstPoint->selected = over->firstPoint->selected = 1;
    const int32_t steps = UndoStepCount;
    InsertCustomOpeningFromLibrary();
    EXPECT_EQ(StyleOf(door_) == kStyleCustomDoors, c.doorChanges);
    EXPECT_EQ(StyleOf(window_) == kStyleCustomWindows, c.windowChanges);
    EXPECT_EQ(DataOf(sky)->shape == kSkylightCustom, c.skylightChanges);
    // The one over the end no longer fits once it is a custom one, and goes.
    EXPECT_EQ(Children(roof, ObjectKind::Skylight).size(), c.skylightChanges ? 1u : 2u);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, c.step);
    if (c.skylightChanges) {
      EXPECT_EQ(Boxes(), std::vector<std::string>{kRoofMisfitMessage});
    } else {
      EXPECT_TRUE(Boxes().empty());
    }
  }
}

// Nothing in the bar: told once, nothing changes, no step.
TEST_F(ComponentLibraryTest, AnEmptyLibraryIsToldOnceAndChangesNothing) {
  Show(kCmdLibraryWindows, kComponentPageWindows, "Classic");
  FillComponentLibraryBar();
  WallWithOpenings(true, true);
  const int32_t steps = UndoStepCount;
  InsertCustomOpeningFromLibrary();
  EXPECT_EQ(StyleOf(window_), 600);
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kCustomWindowMissingMessage});
}

}  // namespace

namespace {

// The trim page keeps each item's path below the trim folder, which the builders join to it; the
// navigation menu's crown command turns the library to crown trims and fills the bar again.
TEST_F(ComponentLibraryTest, TheTrimPageKeepsRelativePathsAndChoosesCrownTrims) {
  Object(2, {{0, 0, 0}, {1, 0, 0}, {1, 0, 4}, {0, 0, 4}});
  library_->Component(0, "Trim\\Base", "Ogee.QTF", "[Description]\nTrimName=Ogee\n");
  Show(kCmdLibraryTrim, kComponentPageTrim, "Base");
  CurrentToolGroup = 5;
  FillTrimLibraryBar();
  ASSERT_EQ(Entries().size(), 1u);
  const LibraryItemFiles* files = LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, 1));
  ASSERT_NE(files, nullptr);
  EXPECT_STREQ(files->dataPath, "Base\\Ogee.QTF");
  EXPECT_EQ(files->kind, 12);
  UpdateLibraryNavigation();
  EXPECT_STREQ(NavLibraryText, "Base Trim Library");
  DestroyLibraryBarEntries(LibraryItemBar);
  ChooseTrimLibrary(kCmdCrownTrimLibrary);
  EXPECT_FALSE(TheLibraryBarChoice().baseTrims);
  EXPECT_EQ(LibraryGroups.mouldingFirst, 400);
  EXPECT_STREQ(NavLibraryText, "Crown Trim Library");
  EXPECT_EQ(Entries().size(), 1u) << "the bar filled again";
  ChooseTrimLibrary(kCmdBaseTrimLibrary);
  EXPECT_TRUE(TheLibraryBarChoice().baseTrims);
}

}  // namespace
