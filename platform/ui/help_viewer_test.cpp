/*
 * Writes a small help book into a temporary folder and drives its help window through HtmlHelp and
 * the test calls, reading each result back as a HelpWindowState. The fixture prepares the file and
 * an owner window; each test then opens the help window itself. The first test goes through the
 * commands, the separate window of a second file and the closing of both. The second is one long
 * walk whose steps build on each other, because Back and Forward depend on the pages visited
 * before.
 */
#include "platform/ui/help_viewer.h"

#include "platform/base/help_book.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

using namespace casarix;

namespace {

class HelpViewerTest : public casarix::testing::UiTest {
 protected:
  // A failed ASSERT here ends the set-up, and googletest then skips the test body, so no test runs
  // with an empty file_ or a null owner_.
  void SetUp() override {
    UiTest::SetUp();
    HelpBook book;
    book.title = "Tarvo Help";
    book.home = "start.html";
    book.pages["start.html"] =
        "<html><head><title>Getting started</title></head><body><h1>Start here</h1>"
        "<p><a href=\"tools/wall.html#draw\">Walls</a></p></body></html>";
    // Links are relative to the page's own folder: "../start.html" seen from tools/ is start.html
    // at the root.
    book.pages["tools/wall.html"] =
        "<html><head><title>Wall tool</title></head><body><h1>The wall tool</h1><img src=\"../wall.png\">"
        "<p><a name=\"draw\"></a>Press and drag.</p><p><a href=\"../start.html\">Back to the start</a></p></body></html>";
    book.pages["menus/file.html"] = "<html><head><title>File menu</title></head><body><a name=\"c5001\"></a>New</body></html>";
    book.pages["wall.png"] = "not a picture";  // a damaged picture is left out, the page still shows
    // The number is the level: "New" at 1 hangs under "Menus" at 0 and is listed as "  New". Both
    // lead into one page and only the anchor tells them apart.
    book.toc = {{0, "start.html", "Getting started"},
                {0, "menus/file.html", "Menus"},
                {1, "menus/file.html#c5001", "New"},
                {0, "tools/wall.html", "Wall tool"}};
    // The keywords stand in another order than the sorted one checked below.
    book.index = {{"wall", "tools/wall.html"}, {"New (File menu)", "menus/file.html#c5001"}, {"getting started", "start.html"}};
    // 99 is left out of this map; a case below asks for it and expects the home page.
    book.contexts = {{7050, "tools/wall.html"}, {5001, "menus/file.html#c5001"}};
    std::string bytes, error;
    ASSERT_TRUE(SerializeHelpBook(book, &bytes, &error)) << error;
    folder_.write("Tarvo.chm", bytes);
    file_ = folder_.program("Tarvo.chm");
    owner_ = CreateWindowEx(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  }

  // EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value; after a
  // failed read the test goes on with whatever the state holds.
  HelpWindowState State(HWND help) {
    HelpWindowState s;
    EXPECT_TRUE(GetHelpWindowState(help, &s));
    return s;
  }

  TempFolder folder_;
  std::string file_;
  HWND owner_ = nullptr;
};

// Each kind of call opens the one help window of the file at its place, with the contents tree
// and the index filled and the tree following the page.
TEST_F(HelpViewerTest, EachCallShowsItsPageInTheOneWindowOfTheFile) {
  HWND help = HtmlHelp(owner_, file_.c_str(), HH_DISPLAY_TOC, 0);
  ASSERT_NE(help, nullptr);
  HelpWindowState s = State(help);
  EXPECT_TRUE(s.shown);
  EXPECT_EQ(s.caption, "Tarvo Help");
  EXPECT_EQ(s.owner, owner_);
  EXPECT_TRUE(s.keptAboveOwner);
  EXPECT_EQ(s.page, "start.html");
  EXPECT_EQ(s.pageTitle, "Getting started");
  EXPECT_NE(s.pageText.find("Start here"), std::string::npos);
  EXPECT_EQ(s.pane, HelpPane::Contents);
  EXPECT_EQ(s.contents, (std::vector<std::string>{"Getting started", "Menus", "  New", "Wall tool"}));
  EXPECT_EQ(s.contentsCurrent, "Getting started");
  EXPECT_EQ(s.index, (std::vector<std::string>{"getting started", "New (File menu)", "wall"}));  // sorted, case aside

  struct Case {
    UINT command;
    DWORD_PTR data;
    std::string page, tree;
    HelpPane pane;
  } cases[] = {
      {HH_HELP_CONTEXT, 7050, "tools/wall.html", "Wall tool", HelpPane::Contents},
      {HH_HELP_CONTEXT, 5001, "menus/file.html#c5001", "New", HelpPane::Contents},
      {HH_DISPLAY_INDEX, 0, "start.html", "Getting started", HelpPane::Index},
      {HH_DISPLAY_TOPIC, (DWORD_PTR) "tools/wall.html", "tools/wall.html", "Wall tool", HelpPane::Contents},
      {HH_HELP_CONTEXT, 99, "start.html", "Getting started", HelpPane::Contents},
  };
  // The cases share one window and run in order, so each also checks that the last one's state is
  // left behind: the index request comes after "menus/file.html#c5001" yet expects the home page,
  // and the topic after it must bring the Contents pane back.
  for (const Case& c : cases) {
    EXPECT_EQ(HtmlHelp(owner_, file_.c_str(), c.command, c.data), help) << c.page;
    s = State(help);
    EXPECT_EQ(s.page, c.page);
    EXPECT_EQ(s.contentsCurrent, c.tree) << c.page;
    EXPECT_EQ(s.pane, c.pane) << c.page;
    EXPECT_TRUE(s.shown);
  }
  // Another file has a window of its own.
  folder_.write("Other.chm", "CASARIX HELP 1\nhome a.html\npage a.html 1\na\nend\n");
  HWND other = HtmlHelp(owner_, folder_.program("Other.chm").c_str(), HH_DISPLAY_TOC, 0);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, help);
  // HH_CLOSE_ALL closes them.
  EXPECT_EQ(HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0), nullptr);
  EXPECT_FALSE(GetHelpWindowState(help, &s));
}

// The user's road through the window: links, the contents tree, the index's search field, back and
// forward.
TEST_F(HelpViewerTest, LinksTreeIndexAndHistoryLeadWhereTheySay) {
  HWND help = HtmlHelp(owner_, file_.c_str(), HH_DISPLAY_TOC, 0);
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(FollowHelpLink(help, "tools/wall.html#draw"));
  HelpWindowState s = State(help);
  EXPECT_EQ(s.page, "tools/wall.html#draw");
  // No contents entry names "#draw", so the entry of the page itself becomes current.
  EXPECT_EQ(s.contentsCurrent, "Wall tool");
  EXPECT_NE(s.pageText.find("Press and drag."), std::string::npos);
  EXPECT_TRUE(s.canGoBack);
  ASSERT_TRUE(FollowHelpLink(help, "../start.html"));  // relative to the page shown
  EXPECT_EQ(State(help).page, "start.html");
  EXPECT_FALSE(FollowHelpLink(help, "https://example.com/"));  // nothing outside the file
  EXPECT_EQ(State(help).page, "start.html");
  EXPECT_NE(State(help).pageText.find("Start here"), std::string::npos);

  ASSERT_TRUE(ClickHelpContentsEntry(help, "New"));
  EXPECT_EQ(State(help).page, "menus/file.html#c5001");

  ASSERT_TRUE(TypeInHelpIndexSearch(help, "wa"));
  EXPECT_EQ(State(help).indexCurrent, "wall");
  ASSERT_TRUE(TypeInHelpIndexSearch(help, "file"));  // no keyword starts so: the first that holds it
  EXPECT_EQ(State(help).indexCurrent, "New (File menu)");
  // Capitals find "getting started" too: the search ignores case.
  ASSERT_TRUE(TypeInHelpIndexSearch(help, "GET"));
  ASSERT_TRUE(OpenHelpIndexCurrent(help));
  EXPECT_EQ(State(help).page, "start.html");

  // Pages visited so far: start, wall, start, file, start. Two steps back lead over file to start,
  // and one forward returns to file.
  ASSERT_TRUE(PressHelpBack(help));
  EXPECT_EQ(State(help).page, "menus/file.html#c5001");
  ASSERT_TRUE(PressHelpBack(help));
  EXPECT_EQ(State(help).page, "start.html");
  ASSERT_TRUE(PressHelpForward(help));
  EXPECT_EQ(State(help).page, "menus/file.html#c5001");
}

}  // namespace
