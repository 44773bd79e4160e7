/*
 * Tests the help format and the calls built on it, using one small book. The format tests write
 * the book, read it back, and then damage its bytes in one way per case. The call tests install a
 * viewer that records requests instead of opening windows, and read the message box log to see
 * what the user was told.
 */
#include "platform/base/help.h"

#include "platform/base/help_book.h"
#include "platform/base/msgbox.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

using namespace casarix;

namespace {

HelpBook SmallBook() {
  HelpBook book;
  book.title = "Tarvo Help";
  book.home = "intro.html";
  book.pages["intro.html"] = "<html><title>Intro</title>i</html>";
  book.pages["tools/wall.html"] = "<p>w</p>\n";
  // The explicit length keeps the zero byte; without it the string would end there. The two line
  // breaks inside also test how the parser counts lines.
  book.pages["pic.png"] = std::string("\x89PNG\r\n\0\n", 8);
  book.toc = {{0, "intro.html", "Introduction"}, {0, "tools/wall.html", "Tools"}, {1, "tools/wall.html#draw", "Walls"}};
  book.index = {{"wall", "tools/wall.html"}, {"introduction", "intro.html"}};
  book.contexts = {{7050, "tools/wall.html"}, {5111, "intro.html#top"}};
  return book;
}

// A failure to write is reported here with its reason, and the bytes come back empty.
std::string Bytes(const HelpBook& book) {
  std::string bytes, error;
  EXPECT_TRUE(SerializeHelpBook(book, &bytes, &error)) << error;
  return bytes;
}

TEST(HelpBook, ReadsBackWhatIsWritten) {
  const HelpBook book = SmallBook();
  HelpBook read;
  std::string error;
  ASSERT_TRUE(ParseHelpBook(Bytes(book), &read, &error)) << error;
  EXPECT_EQ(read.title, book.title);
  EXPECT_EQ(read.pages, book.pages);  // the picture's zero byte and line breaks too
  ASSERT_EQ(read.toc.size(), 3u);
  EXPECT_EQ(read.toc[2].page, "tools/wall.html#draw");
  EXPECT_EQ(read.toc[2].depth, 1);
  EXPECT_EQ(read.index.size(), 2u);
  EXPECT_EQ(read.contexts, book.contexts);
}

// A file cut short, damaged or naming what it does not hold is refused whole, with the reason, and
// the book passed in is left as it was.
TEST(HelpBook, RefusesDamagedFiles) {
  const std::string good = Bytes(SmallBook());
  // Changes the first occurrence only. The check on the position reports a case whose text the
  // book no longer contains.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  struct Case {
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"", "it is not a help file"},
      {"CASARIX HELP 2\nend\n", "it is not a help file"},
      {good.substr(0, good.size() - 4), "the file ends early"},
      {good.substr(0, good.find("page tools")), "the file ends early"},
      {good + "x", "there is more after its end"},
      {replaced("page intro.html 34", "page intro.html 99999999"), "a page record is damaged (line 4)"},
      {replaced("page intro.html 34", "page intro.html 40"), "the page \"intro.html\" is cut short"},
      {replaced("page intro.html", "page ../intro.html"), "a page record is damaged (line 4)"},
      {replaced("toc 1 ", "toc 2 "), "a contents entry has no parent (line 15)"},
      {replaced("index tools/wall.html", "index tools/roof.html"), "the index names the missing page \"tools/roof.html\""},
      {replaced("context 7050 tools/wall.html", "context 7050 /etc/passwd"), "a context entry is damaged (line 19)"},
      {replaced("context 7050", "context 99999999999"), "a context entry is damaged (line 19)"},
      {replaced("home intro.html", "home none.html"), "its home page is missing"},
      {replaced("title Tarvo Help", "frob x"), "a record is of an unknown kind (line 2)"},
  };
  for (const Case& c : cases) {
    HelpBook book = SmallBook();
    // A marker that no parsed file contains, so any write to the book would show.
    book.title = "as it was";
    std::string error;
    EXPECT_FALSE(ParseHelpBook(c.bytes, &book, &error)) << c.reason;
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(book.title, "as it was");
  }
}

// What each call asks the viewer for: the home page at the contents or the index, the page of a
// context number (the home page for a number the file does not list), a topic named in the path or
// by the call; a missing or damaged file is named in a message and nothing opens.
TEST(Help, EachCallAsksTheViewerForItsPage) {
  TempFolder tf;
  tf.write("Help/Tarvo.chm", Bytes(SmallBook()));
  // The header and the home record are valid, but there is no "end", so this file exists and fails
  // in the parser.
  tf.write("Help/Broken.chm", "CASARIX HELP 1\nhome x.html\n");
  std::vector<HelpRequest> asked;
  // Records each request and returns a made-up window handle, which is enough for HtmlHelp to
  // count as having shown help.
  HelpViewer saved = SetHelpViewer([&](const HelpRequest& r) {
    asked.push_back(r);
    return r.closeAll ? nullptr : reinterpret_cast<HWND>(intptr_t(8));
  });
  // Differs from the written file in letter case and slashes; the checks below expect the path as
  // it is on disk.
  const std::string chm = tf.program("help\\TARVO.chm");
  // The backslash tests the conversion to the form used by the book's page names.
  static const char kTopic[] = "tools\\wall.html";
  struct Case {
    std::string file;
    UINT command;
    DWORD_PTR data;
    std::string page;  // empty: nothing opens
    HelpPane pane;
  } cases[] = {
      {chm, HH_DISPLAY_TOC, 0, "intro.html", HelpPane::Contents},
      {chm, HH_DISPLAY_INDEX, 0, "intro.html", HelpPane::Index},
      {chm + ">main", HH_DISPLAY_TOC, 0, "intro.html", HelpPane::Contents},
      {chm, HH_HELP_CONTEXT, 7050, "tools/wall.html", HelpPane::Contents},
      {chm, HH_HELP_CONTEXT, 5111, "intro.html#top", HelpPane::Contents},
      {chm, HH_HELP_CONTEXT, 7, "intro.html", HelpPane::Contents},
      {chm + "::/tools/wall.html>main", HH_DISPLAY_TOPIC, 0, "tools/wall.html", HelpPane::Contents},
      {chm, HH_DISPLAY_TOPIC, (DWORD_PTR)kTopic, "tools/wall.html", HelpPane::Contents},
      {chm + "::/missing.html", HH_DISPLAY_TOPIC, 0, "intro.html", HelpPane::Contents},
      {tf.program("Tutorials\\Tutorials.chm"), HH_HELP_CONTEXT, 100, "", HelpPane::Contents},
      {tf.program("Help\\Broken.chm"), HH_DISPLAY_TOC, 0, "", HelpPane::Contents},
  };
  for (const Case& c : cases) {
    asked.clear();
    // Cleared for each case so that the counts below belong to this call alone.
    ClearMessageBoxLog();
    HWND shown = HtmlHelp(reinterpret_cast<HWND>(intptr_t(4)), c.file.c_str(), c.command, c.data);
    if (c.page.empty()) {
      EXPECT_EQ(shown, nullptr) << c.file;
      // The failure has to be settled before the viewer is asked.
      EXPECT_TRUE(asked.empty());
      ASSERT_EQ(MessageBoxLogSize(), 1u);
      const std::string text = MessageBoxLog()[0].text;
      // The two messages differ on purpose: a damaged file gives the parser's reason, an absent
      // one is called not installed.
      if (c.file.find("Broken") != std::string::npos)
        EXPECT_EQ(text, "The help file \"" + tf.disk("Help/Broken.chm") + "\" cannot be shown: the file ends early.");
      else
        EXPECT_EQ(text, "The help file \"" + tf.disk("Tutorials/Tutorials.chm") + "\" is not installed, so its help cannot be shown.");
      continue;
    }
    EXPECT_EQ(MessageBoxLogSize(), 0u);
    EXPECT_NE(shown, nullptr);
    // Stops the test here if nothing was recorded, since the next lines index the first entry.
    ASSERT_EQ(asked.size(), 1u) << c.file;
    // Context 5111 keeps its anchor, while context 7 and the topic "missing.html" are not in the
    // book and give the home page.
    EXPECT_EQ(asked[0].page, c.page) << c.file << " " << c.data;
    EXPECT_EQ(asked[0].pane, c.pane);
    EXPECT_EQ(asked[0].file, tf.disk("Help/Tarvo.chm"));
    EXPECT_EQ(asked[0].owner, reinterpret_cast<HWND>(intptr_t(4)));
    ASSERT_NE(asked[0].book, nullptr);
    EXPECT_EQ(asked[0].book->title, "Tarvo Help");
  }
  // A file rebuilt while the program runs is read again.
  HelpBook changed = SmallBook();
  changed.title = "Tarvo Help 2";
  changed.pages["intro.html"] += "more";  // another size, whatever the clock's grain
  tf.write("Help/Tarvo.chm", Bytes(changed));
  asked.clear();
  // The book was cached by the cases above, so the new title shows that the changed size led to a
  // fresh read.
  HtmlHelp(nullptr, chm.c_str(), HH_DISPLAY_TOC, 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].book->title, "Tarvo Help 2");
  asked.clear();
  // A null file is fine for this command; the viewer is still told, but the result is null.
  EXPECT_EQ(HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0), nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].closeAll);
  // WinHelp's calls are the same requests.
  asked.clear();
  EXPECT_TRUE(WinHelp(nullptr, chm.c_str(), HELP_CONTEXT, 7050));
  EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
  // Two calls but one request: HELP_QUIT returns TRUE without asking the viewer.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].page, "tools/wall.html");
  // The recording viewer refers to a local variable of this test, so it must be replaced before
  // the test returns.
  SetHelpViewer(std::move(saved));
  ClearMessageBoxLog();
}

}  // namespace
