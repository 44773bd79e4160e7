// The add-on tool list in the running program: its entries built from descriptor files in the
// program folder's "PlugIns", their order and ids, the scroll range and scrolling, hover, the
// press that starts a tool, the category menu on the navigation strip and the tool tips, driven
// by injected input and scripted answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "files/toolpod_categories.h"
#include "files/toolpod_descriptors.h"
#include "library/library_nav_strip.h"
#include "library/library_navigator.h"
#include "library/toolpod_list_pane.h"
#include "platform/base/msgbox.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/window_golden.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/peer_programs.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "shell/testing/program_run.h"

namespace {

using casarix::InjectClick;
using casarix::InjectMouseDown;
using casarix::InjectMouseMove;
using casarix::InjectMouseUp;

std::filesystem::path IconFixture(const char* name) {
  return std::filesystem::path(__FILE__).parent_path() / "testing" / "toolpods" / name;
}

void Settle() {
  MSG m;
  for (int n = 0; n < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

struct Entry {
  int id;
  RECT place;  // in the pane's client coordinates
  int32_t refId;
};

std::vector<Entry> Entries() {
  std::vector<Entry> entries;
  for (HWND c = GetWindow(AddOnListWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(AddOnListWindow, &a);
    ScreenToClient(AddOnListWindow, &b);
    const ToolpodRecord* record = ToolpodRecordOf(c);
    entries.push_back({GetDlgCtrlID(c), RECT{a.x, a.y, b.x, b.y}, record ? record->refId : -1});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
  return entries;
}

int ScrollMaximum() {
  int low = 0, high = 0;
  GetScrollRange(AddOnListWindow, SB_VERT, &low, &high);
  EXPECT_EQ(low, 0);
  return high;
}

int ScrollWidth() {
  const int s = GetSystemMetrics(SM_CXVSCROLL);
  return s < 1 ? 15 : s;
}

COLORREF Pixel(HWND window, int x, int y) {
  const uint32_t p = casarix::WindowPixel(window, x, y);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int ToolTipCount() {
  return TheProgram().toolTip ? static_cast<int>(SendMessage(TheProgram().toolTip, TTM_GETTOOLCOUNT, 0, 0)) : -1;
}

size_t BoxesSaying(const std::string& text) {
  size_t n = 0;
  for (const casarix::MessageBoxRecord& r : casarix::MessageBoxLog()) n += r.text == text;
  return n;
}

// What the add-on launcher was asked for, and what it answers.
std::vector<int32_t> LaunchedIds;
bool LaunchChangesDesign = false;
bool RecordLaunch(const ToolpodRecord* record) {
  LaunchedIds.push_back(record ? record->id : -1);
  return LaunchChangesDesign;
}

class ToolpodListTest : public casarix::testing::ProgramRunTest {
 protected:
  void SetUp() override {
    ProgramRunTest::SetUp();
    ToolpodVersionWarningShown = 0;
    LaunchedIds.clear();
    LaunchChangesDesign = false;
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    ToolpodOpenId = 0;
    ContentUpdaterRunning = 0;
    ProgramRunTest::TearDown();
  }
  // A valid tool: its folder with one of our icons, its descriptor with the keys given ("key=value\n"
  // lines) besides or instead of the usual ones.
  void Tool(const std::string& name, int id, int refId, const std::string& extra = "",
            const char* icon = "stairs.ico") {
    folder_.mkdir("PlugIns/" + name);
    std::filesystem::copy_file(IconFixture(icon), folder_.disk("PlugIns/" + name + "/tool.ico"),
                               std::filesystem::copy_options::overwrite_existing);
    // The first of two equal keys counts: the extra keys come first.
    folder_.write("PlugIns/" + name + ".QEG", "[Description]\n" + extra + "ID=" + std::to_string(id) +
                                                  "\nType=1\nRefID=" + std::to_string(refId) + "\nDirectory=" + name +
                                                  "\nImage=tool.ico\nPlugIn=tool\nDisplayName=" + name + "\n");
  }
  // Shows the add-on tool group, as its tab does.
  static void ShowToolpods() {
    SwitchToolGroup(CurrentToolGroup, 1);
    Settle();
  }
  // Makes the pane `height` pixels high; the resize rebuilds the list.
  static void SetPaneHeight(int height) {
    RECT r;
    GetWindowRect(AddOnListWindow, &r);
    POINT a{r.left, r.top};
    ScreenToClient(GetParent(AddOnListWindow), &a);
    MoveWindow(AddOnListWindow, a.x, a.y, r.right - r.left, height, TRUE);
    Settle();
  }
};

TEST_F(ToolpodListTest, EntriesStandInRefIdOrderWithTheIdsOfTheirMaking) {
  Tool("a", 11, 30);
  Tool("b", 12, 10);
  Tool("c", 13, 1000000);
  Tool("d", 14, 20);
  Tool("e", 15, -5);
  folder_.write("PlugIns/e.QEG", "[Description]\nID=15\nDirectory=e\nImage=tool.ico\nPlugIn=tool\n");  // no Type
  InProgram([](HWND) {
    ShowToolpods();
    const std::vector<Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(ToolpodEntryCount, 4);
    // Made in file order at 64 i with ids 1, 2, ...; then placed by RefID. The RefID of a and c
    // leaves c where it was made, over the third row.
    const struct {
      int id;
      int32_t refId;
      int top;
    } expected[] = {{1, 30, 128}, {2, 10, 0}, {3, 1000000, 128}, {4, 20, 64}};
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(entries[i].id, expected[i].id);
      EXPECT_EQ(entries[i].refId, expected[i].refId);
      EXPECT_EQ(entries[i].place.top, expected[i].top);
      EXPECT_EQ(entries[i].place.left, -1);
      EXPECT_EQ(entries[i].place.right - entries[i].place.left, 73);
      EXPECT_EQ(entries[i].place.bottom - entries[i].place.top, 65);
    }
    // A rebuild reads the files again: a tool taken away goes with it.
    std::filesystem::remove(std::filesystem::path(casarix::ResolvePath(casarix::GetProgramFolder() + "\\PlugIns\\b.QEG")));
    BuildToolpodList(AddOnListWindow);
    EXPECT_EQ(Entries().size(), 3u);
  });
}

TEST_F(ToolpodListTest, TheScrollRangeFollowsTheEntriesAndTheBarWheelAndMessagesScrollByEntries) {
  InProgram([&](HWND) {
    ShowToolpods();
    EXPECT_TRUE(Entries().empty()) << "no PlugIns descriptors: an empty pane";
    EXPECT_EQ(ScrollMaximum(), 1);
    for (int i = 0; i < 12; ++i) Tool("t" + std::to_string(10 + i), 100 + i, i);
    SetPaneHeight(300);
    RECT client;
    GetClientRect(AddOnListWindow, &client);
    const int h = client.bottom;
    ASSERT_EQ(Entries().size(), 12u);
    const int maximum = 64 * 12 - h;
    EXPECT_EQ(ScrollMaximum(), maximum);
    EXPECT_EQ(ToolpodScrollMaximum, maximum);
    auto firstTop = [] { return Entries()[0].place.top; };
    const struct {
      WPARAM code;
      int position;
    } steps[] = {{SB_LINEDOWN, 64},
                 {SB_PAGEDOWN, 64 + h - 64},
                 {SB_LINEUP, h - 64},
                 {MAKEWPARAM(SB_THUMBPOSITION, 9999), maximum},
                 {SB_LINEDOWN, maximum},
                 {MAKEWPARAM(SB_THUMBTRACK, 100), 100},
                 {SB_PAGEUP, 0}};
    for (const auto& s : steps) {
      SCOPED_TRACE(s.position);
      SendMessage(AddOnListWindow, WM_VSCROLL, s.code, 0);
      EXPECT_EQ(GetScrollPos(AddOnListWindow, SB_VERT), s.position);
      EXPECT_EQ(ToolpodScrollPosition, s.position);
      EXPECT_EQ(firstTop(), -s.position) << "the entries move with the position";
    }
    // The wheel over the pane and the pane's own scroll bar.
    casarix::InjectWheel(AddOnListWindow, -1, 30, 30);
    Settle();
    EXPECT_EQ(ToolpodScrollPosition, 64);
    const int arrowX = client.right + ScrollWidth() / 2;
    InjectClick(AddOnListWindow, VK_LBUTTON, arrowX, h - 3);  // the down arrow
    Settle();
    EXPECT_EQ(ToolpodScrollPosition, 128);
    EXPECT_EQ(firstTop(), -128);
    InjectClick(AddOnListWindow, VK_LBUTTON, arrowX, 3);  // the up arrow
    Settle();
    EXPECT_EQ(ToolpodScrollPosition, 64);
    // A rebuild starts at the top again; with the range at 1 nothing scrolls.
    BuildToolpodList(AddOnListWindow);
    EXPECT_EQ(ToolpodScrollPosition, 0);
    SetPaneHeight(64 * 12 + 100);
    EXPECT_EQ(ScrollMaximum(), 1);
    SendMessage(AddOnListWindow, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(ToolpodScrollPosition, 0);
    EXPECT_EQ(firstTop(), 0);
  });
}

TEST_F(ToolpodListTest, HoverRaisesTheEntryUnderTheCursorAndThePaneShowsTheHelpText) {
  Tool("a", 11, 1);
  Tool("b", 12, 2);
  InProgram([](HWND) {
    ShowToolpods();
    ApplicationActive = 1;
    HWND first = GetDlgItem(AddOnListWindow, 1), second = GetDlgItem(AddOnListWindow, 2);
    ASSERT_TRUE(first && second);
    const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The raised edge's left line runs down x = 3 over the icon rows.
    EXPECT_EQ(Pixel(second, 3, 20), face);
    InjectMouseMove(second, 30, 20);
    Settle();
    EXPECT_EQ(HoverWindow, second);
    EXPECT_EQ(Pixel(second, 3, 20), light);
    InjectMouseMove(first, 30, 20);
    Settle();
    EXPECT_EQ(HoverWindow, first);
    EXPECT_EQ(Pixel(first, 3, 20), light);
    EXPECT_EQ(Pixel(second, 3, 20), face) << "the old entry is repainted without its edge";
    // Below the entries the pane itself ends the hover and shows the help text.
    ShowStatusHelp(5438);
    InjectMouseMove(AddOnListWindow, 30, 64 * 2 + 40);
    Settle();
    EXPECT_EQ(HoverWindow, nullptr);
    EXPECT_EQ(StatusBarShown.text, "Press F1 for Help");
  });
}

TEST_F(ToolpodListTest, APressStartsTheToolOnlyOnAReleaseInsideAndNotWhileTheDesignIsHeld) {
  Tool("a", 11, 1);
  InProgram([](HWND) {
    ShowToolpods();
    TheShellRequests().launchToolpod = RecordLaunch;
    HWND entry = GetDlgItem(AddOnListWindow, 1);
    ASSERT_NE(entry, nullptr);
    DesignSettings* settings = ActiveSettings();
    ASSERT_NE(settings, nullptr);
    // Released outside: nothing starts.
    settings->modified = 0;
    InjectMouseDown(entry, VK_LBUTTON, 30, 20);
    InjectMouseMove(entry, 30, 200);
    InjectMouseUp(entry, VK_LBUTTON, 30, 200);
    Settle();
    EXPECT_TRUE(LaunchedIds.empty());
    // Out and back in before the release: it starts, once; the design counts as changed only
    // when the start changed it.
    for (bool changes : {false, true}) {
      SCOPED_TRACE(changes);
      LaunchedIds.clear();
      LaunchChangesDesign = changes;
      settings->modified = 0;
      casarix::InjectDelay(1000);  // not a double click
      InjectMouseDown(entry, VK_LBUTTON, 30, 20);
      InjectMouseMove(entry, 300, 20);
      InjectMouseMove(entry, 31, 21);
      InjectMouseUp(entry, VK_LBUTTON, 31, 21);
      Settle();
      EXPECT_EQ(LaunchedIds, std::vector<int32_t>{11});
      EXPECT_EQ(settings->modified, changes ? 1 : 0);
    }
    // While a tool or the updater holds the design, the guard asks instead.
    const struct {
      int32_t toolpod;
      uint8_t updater;
      const char* asks;
    } held[] = {{77, 0, "is currently open"}, {0, 1, "Tarvo Updater is currently running."}};
    for (const auto& h : held) {
      SCOPED_TRACE(h.asks);
      LaunchedIds.clear();
      casarix::ClearMessageBoxLog();
      ToolpodOpenId = h.toolpod;
      ContentUpdaterRunning = h.updater;
      casarix::InjectDelay(1000);
      InjectClick(entry, VK_LBUTTON, 30, 20);
      Settle();
      EXPECT_TRUE(LaunchedIds.empty());
      const auto log = casarix::MessageBoxLog();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].text.find(h.asks), std::string::npos) << log[0].text;
    }
    ToolpodOpenId = 0;
    ContentUpdaterRunning = 0;
    TheShellRequests().launchToolpod = nullptr;
  });
}

TEST_F(ToolpodListTest, TheCategoryMenuOfTheNavigationStripChoosesWhichToolsTheListShows) {
  Tool("General1", 11, 1);
  Tool("General2", 12, 2, "Menu=General\n");
  Tool("Out1", 13, 3, "Menu=Outdoor\n");
  Tool("Out2", 14, 4, "Menu=Outdoor\n");
  Tool("Kitchen", 15, 5, "Menu=Kitchen\n");
  folder_.write("PlugIns/Future.QEG",
                "[Description]\nID=16\nType=1\nDirectory=F\nImage=f.ico\nPlugIn=f\nMenu=Future\nMinFileVersion=12001\n");
  InProgram([](HWND) {
    ShowToolpods();
    EXPECT_EQ(ToolpodCategoryFilter, "View All");
    EXPECT_EQ(Entries().size(), 5u);
    auto ids = [] {
      std::vector<int32_t> out;
      for (const Entry& e : Entries()) out.push_back(e.refId);
      std::sort(out.begin(), out.end());
      return out;
    };
    const struct {
      UINT choice;
      const char* current;
      std::vector<int32_t> refIds;
    } cases[] = {{4, "Outdoor", {3, 4}},
                 {1, "General", {1, 2}},
                 {3, "Kitchen", {5}},
                 {2, "Future", {}},
                 {0, "Future", {}},
                 {5, "View All", {1, 2, 3, 4, 5}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.current);
      const std::string before = ToolpodCategoryFilter;
      casarix::ClearMenuScript();
      casarix::ScriptMenuChoice(c.choice);
      InjectClick(LibraryNavWindow, VK_LBUTTON, 20, 8);
      Settle();
      ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
      const casarix::MenuTrackRecord& shown = casarix::MenuTrackLog()[0];
      std::vector<std::string> items;
      for (const casarix::MenuItemSeen& item : shown.items) {
        items.push_back((item.state & MF_SEPARATOR) ? "-" : item.text);
        if (!(item.state & MF_SEPARATOR)) EXPECT_EQ((item.state & MF_CHECKED) != 0, item.text == before) << item.text;
      }
      // The categories in the order the descriptors were found (names sorted).
      EXPECT_EQ(items, (std::vector<std::string>{"General", "-", "Future", "Kitchen", "Outdoor", "-", "View All"}));
      EXPECT_EQ(ToolpodCategoryFilter, c.current);
      EXPECT_EQ(ids(), c.refIds);
      EXPECT_EQ(ToolpodCategoryMenuShown, 0);
      EXPECT_STREQ(NavLibraryText, c.current);
    }
    // However often the list is rebuilt, the unsupported tool is reported once.
    for (int i = 0; i < 5; ++i) BuildToolpodList(AddOnListWindow);
    EXPECT_EQ(BoxesSaying(kToolpodVersionWarning), 1u);
  });
}

TEST_F(ToolpodListTest, ToolTipsComeAndGoWithTheirEntries) {
  Tool("a", 11, 1, "Menu=Outdoor\nDisplayDescription=Builds a deck\n");
  Tool("b", 12, 2, "Menu=Outdoor\nDisplayDescription=Draws a fence\n");
  Tool("c", 13, 3);  // no description: no tool tip
  InProgram([](HWND) {
    ShowToolpods();
    const int others = ToolTipCount() - 2;
    TOOLINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = AddOnListWindow;
    info.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(AddOnListWindow, 1));
    char text[80] = "";
    info.lpszText = text;
    ASSERT_TRUE(SendMessage(TheProgram().toolTip, TTM_GETTEXT, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_STREQ(text, "Builds a deck");
    ToolpodCategoryFilter = "General";
    BuildToolpodList(AddOnListWindow);
    EXPECT_EQ(ToolTipCount(), others);
    ToolpodCategoryFilter = "View All";
    BuildToolpodList(AddOnListWindow);
    EXPECT_EQ(ToolTipCount(), others + 2);
  });
}

}  // namespace

namespace {

std::filesystem::path GoldenFolder() { return std::filesystem::path(__FILE__).parent_path() / "testing" / "golden"; }

class ToolpodPicturesTest : public ToolpodListTest {};

// A pane of three tools as the screen shows it, backed by probes of the icon, name and separator
// rows of one entry; an entry whose icon file is broken still shows its name and separator.
TEST_F(ToolpodPicturesTest, ThreeToolsLookAsTheirGoldenAndABrokenIconDrawsNoIcon) {
  Tool("Deck", 21, 10, "DisplayName=Deck Designer\n", "deck.ico");
  Tool("Fence", 22, 20, "DisplayName=Fence Maker\n", "fence.ico");
  Tool("Stairs", 23, 30, "DisplayName=Stair Builder\n", "stairs.ico");
  InProgram([this](HWND frame) {
    ShowToolpods();
    SetPaneHeight(230);
    RedrawWindow(AddOnListWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    int w = 0, h = 0;
    const std::vector<uint32_t> pane = casarix::CaptureScreenImage(AddOnListWindow, &w, &h);
    ASSERT_GT(w * h, 0);
    casarix::testing::ExpectWindowPicture(GoldenFolder(), "toolpod_list.png", pane, w, h);

    HWND stairs = nullptr;
    for (HWND c = GetWindow(AddOnListWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (ToolpodRecordOf(c) && ToolpodRecordOf(c)->id == 23) stairs = c;
    ASSERT_NE(stairs, nullptr);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The stairs icon is 32 pixels wide, centred at y = 4: its lowest step is blue.
    const int iconLeft = 73 / 2 - 16;
    EXPECT_EQ(Pixel(stairs, iconLeft + 28, 4 + 27), RGB(30, 70, 200));
    EXPECT_EQ(Pixel(stairs, iconLeft + 2, 4 + 2), face) << "the icon's clear pixels show the face";
    auto inkIn = [&](HWND entry, int top, int bottom) {
      int ink = 0;
      for (int y = top; y < bottom; ++y)
        for (int x = 0; x < 73; ++x) ink += Pixel(entry, x, y) == GetSysColor(COLOR_BTNTEXT);
      return ink;
    };
    EXPECT_GT(inkIn(stairs, 38, 60), 10) << "the name under the icon";
    EXPECT_EQ(inkIn(stairs, 0, 37), 0);
    for (int x : {4, 30, 68}) {
      EXPECT_EQ(Pixel(stairs, x, 62), GetSysColor(COLOR_BTNHIGHLIGHT)) << x;
      EXPECT_EQ(Pixel(stairs, x, 63), GetSysColor(COLOR_BTNSHADOW)) << x;
    }
    // A broken icon: the entry shows, without an icon.
    folder_.write("PlugIns/Stairs/tool.ico", "not an icon");
    RedrawWindow(stairs, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(Pixel(stairs, iconLeft + 28, 4 + 27), face);
    EXPECT_GT(inkIn(stairs, 38, 60), 10);
    EXPECT_EQ(Pixel(stairs, 30, 63), GetSysColor(COLOR_BTNSHADOW));
  });
}

}  // namespace
