#include "apps/helpmaker/files/help_pages.h"
#include "apps/helpmaker/files/tool_names.h"

#include "platform/base/help_book.h"
#include "platform/ui/app.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <set>

using namespace casarix;

namespace {

struct Program {
  const char* name;
  const char* overlay;  // its folder under apps/, whose bundle lies over Casarix's; empty for Casarix
};
constexpr Program kPrograms[] = {
    {"casarix", ""}, {"scalekit", "scalekit"}, {"davurezi", "animator"}, {"carcassa", "carcassa"}, {"shapewright", "shapewright"}};

// The bundle folder of the program in apps/<folder>/.
std::string Res(const std::string& folder) { return std::string(CASARIX_APPS) + "/" + folder + "/resources"; }

void ForEachCommand(HMENU menu, const std::function<void(UINT, const std::string&)>& each) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[256] = "";
    GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, i)) {
      ForEachCommand(sub, each);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    if (id != 0 && id != 0xFFFFFFFFu && std::string(text).find_first_not_of(' ') != std::string::npos) each(id, text);
  }
}

// The program's book made from its bundle (Casarix's with the overlay's laid over it), into `book`;
// the bundle stays loaded for the caller, who frees it.
HINSTANCE MakeBookOf(const Program& p, HelpBook* book, std::vector<std::string>* problems) {
  HINSTANCE bundle = LoadProgramBundle(Res("casarix"), *p.overlay ? Res(p.overlay) : "");
  if (bundle && !MakeProgramHelp(bundle, Res(*p.overlay ? p.overlay : "casarix") + "/help", {}, {}, book, problems)) {
    FreeLibrary(bundle);
    return nullptr;
  }
  return bundle;
}

// Every command of every program's menu has its place on a menu page, reached by its context number
// and by an index entry; every page the contents and the index name is in the book.
TEST(HelpMaker, EveryMenuCommandOfEveryProgramHasAPageAndAnIndexEntry) {
  casarix::PlatformInit();
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    HelpBook book;
    std::vector<std::string> problems;
    HINSTANCE bundle = MakeBookOf(p, &book, &problems);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    ASSERT_NE(bundle, nullptr);
    std::string bytes, error;
    ASSERT_TRUE(SerializeHelpBook(book, &bytes, &error)) << error;
    std::set<std::string> indexed;
    for (const HelpIndexEntry& e : book.index) indexed.insert(e.page);
    HMENU menu = LoadMenu(bundle, MAKEINTRESOURCE(128));
    ASSERT_NE(menu, nullptr);
    // The items the program fills in at run time are the ones its book names.
    HelpManifest manifest;
    std::ifstream in(Res(*p.overlay ? p.overlay : "casarix") + "/help/book.txt");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(ParseHelpManifest(text.str(), &manifest, &error)) << error;
    int commands = 0;
    ForEachCommand(menu, [&](UINT id, const std::string& text) {
      std::string label;
      for (char c : text.substr(0, text.find('\t')))
        if (c != '&') label += c;
      if (std::find(manifest.placeholders.begin(), manifest.placeholders.end(), label) != manifest.placeholders.end()) return;
      ++commands;
      auto context = book.contexts.find(id);
      ASSERT_NE(context, book.contexts.end()) << text;
      const std::string anchor = "#c" + std::to_string(id);
      // A tool of the same number keeps the number; the command's place is still on its page.
      bool placed = false;
      for (const std::string& page : indexed) placed = placed || page.find(anchor) != std::string::npos;
      EXPECT_TRUE(placed) << text << " has no index entry";
      for (const auto& [name, html] : book.pages)
        if (name.rfind("menus/", 0) == 0 && html.find("name=\"c" + std::to_string(id) + "\"") != std::string::npos) placed = true;
      EXPECT_TRUE(placed) << text << " is on no menu page";
    });
    EXPECT_GT(commands, 5);
    DestroyMenu(menu);
    FreeLibrary(bundle);
  }
}

// The contents listed message boxes and notes of work under way ("Color not found!", "Converting
// 3DS File To Tarvo Shapewright...") among the dialogs. A window of texts and answer buttons alone
// keeps its page (F1 there opens it) but is no dialog of the contents or the index; a dialog of
// settings is still listed.
TEST(HelpMaker, TheContentsListDialogsAndNotMessages) {
  casarix::PlatformInit();
  const struct {
    Program program;
    const char* message;  // its page, not listed
    const char* dialog;   // listed
  } cases[] = {{kPrograms[0], "dialogs/9010.html", "dialogs/1004.html"},
               {kPrograms[4], "dialogs/3002.html", "dialogs/3001.html"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.name);
    HelpBook book;
    std::vector<std::string> problems;
    HINSTANCE bundle = MakeBookOf(c.program, &book, &problems);
    ASSERT_NE(bundle, nullptr);
    const auto listed = [&](const std::string& page) {
      bool inContents = false, inIndex = false;
      for (const HelpTocEntry& e : book.toc) inContents |= e.page == page;
      for (const HelpIndexEntry& e : book.index) inIndex |= e.page == page;
      const std::string list = book.pages["dialogs/index.html"];
      const bool onList = list.find("\"" + page.substr(std::strlen("dialogs/")) + "\"") != std::string::npos;
      return std::vector<bool>{inContents, inIndex, onList};
    };
    EXPECT_TRUE(book.pages.count(c.message)) << "the message keeps its page";
    EXPECT_EQ(listed(c.message), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(listed(c.dialog), (std::vector<bool>{true, true, true}));
    FreeLibrary(bundle);
  }
}

// Casarix's page of the companion programs said Shapewright is on the Toolpods tab, which holds
// the tools of the suite's descriptors alone (Scalekit, Davurezi, Carcassa). The sentence of the
// tab names each of them, and Shapewright is told apart from it.
TEST(HelpPages, TheCompanionsPageNamesWhatTheToolpodsTabHolds) {
  std::ifstream page(Res("casarix") + "/help/companions.html");
  std::stringstream text;
  text << page.rdbuf();
  const std::string html = text.str();
  const size_t tab = html.find("<b>Toolpods</b> tab");
  ASSERT_NE(tab, std::string::npos);
  const std::string sentence = html.substr(tab, html.find('.', tab) - tab);
  std::set<std::string> descriptors;
  for (const auto& e : std::filesystem::directory_iterator(std::string(CASARIX_APPS) + "/../resources/toolpods"))
    if (e.path().extension() == ".QEG") descriptors.insert(e.path().stem().string());
  ASSERT_FALSE(descriptors.empty());
  for (const std::string& tool : descriptors) EXPECT_NE(sentence.find(tool), std::string::npos) << tool << ": " << sentence;
  EXPECT_EQ(sentence.find("Shapewright"), std::string::npos) << sentence;
  const size_t shapewright = html.find("<b>Shapewright</b>");
  ASSERT_NE(shapewright, std::string::npos);
  EXPECT_NE(html.find("not on the Toolpods tab", shapewright), std::string::npos);
}

// What would leave the help behind the program is each reported, and the book is refused: a menu
// command and a tool without a line, a page written by hand that the book does not list, a context
// of a name the bundle does not give. What is there still makes its pages: the command with its
// shortcut and line (and the dialog it opens), the command whose line the book gives, the tool,
// the dialog and its fields.
// The book of the test bundle whose help lacks lines; false when it was refused.
bool MakeLackingBook(const std::string& fixture, HelpBook* book, std::vector<std::string>* problems,
                     std::vector<std::string>* untold = nullptr) {
  casarix::PlatformInit();
  HINSTANCE bundle = LoadProgramBundle(fixture, "");
  EXPECT_NE(bundle, nullptr);
  if (!bundle) return false;
  const bool made = MakeProgramHelp(bundle, fixture + "/help", {{200, "Pick"}}, {fixture}, book, problems, untold);
  FreeLibrary(bundle);
  return made;
}

TEST(HelpMaker, ReportsEveryCommandAndToolWithoutALine) {
  const std::string fixture = std::string(CASARIX_HELPMAKER_TESTDATA) + "/lacking";
  HelpBook book;
  std::vector<std::string> problems;
  EXPECT_FALSE(MakeLackingBook(fixture, &book, &problems));
  std::sort(problems.begin(), problems.end());
  EXPECT_EQ(problems, (std::vector<std::string>{
                          fixture + "/help/book.txt: the context kCmdNothing is no number or name of the bundle",
                          fixture + "/help/book.txt: the text of \"Colour\" is for no field of the dialog 16",
                          fixture + "/help/stray.html: not in book.txt",
                          "the command \"File > Print...\" (kCmdPrint) has no help line",
                          "the tool kToolDraw (201) has no help line",
                      }));
  const std::string& file = book.pages["menus/file.html"];
  EXPECT_NE(file.find("<b>Open...</b></td><td>Ctrl+O</td><td>Opens a design.</td>"), std::string::npos) << file;
  // A command named as a dialog's caption leads to the dialog's page.
  EXPECT_NE(file.find("Sets the units of lengths. <a href=\"../dialogs/10.html\">The Units dialog</a>."), std::string::npos)
      << file;
  EXPECT_NE(book.pages["menus/help.html"].find("Shows the version."), std::string::npos);
  EXPECT_EQ(book.contexts.at(5001), "menus/file.html#c5001");
  EXPECT_EQ(book.contexts.at(200), "tools/tool_200.html");
  const std::string& pick = book.pages["tools/tool_200.html"];
  EXPECT_NE(pick.find("<h1>Pick</h1>"), std::string::npos);
  EXPECT_NE(pick.find("<img src=\"../pictures/pick.svg\" alt=\"Pick\">"), std::string::npos) << pick;  // its button's picture
  EXPECT_EQ(book.pages["pictures/pick.svg"].rfind("<svg", 0), 0u);
  const std::string& units = book.pages["dialogs/10.html"];
  EXPECT_NE(units.find("<dt><b>Length</b></dt><dd>Type or choose the value here.</dd>"), std::string::npos) << units;
  std::set<std::string> keywords;
  for (const HelpIndexEntry& e : book.index) keywords.insert(e.keyword);
  for (const char* k : {"Start", "first steps", "beginning", "Open... (File menu)", "File menu", "Pick (tool)", "Units (dialog)"})
    EXPECT_TRUE(keywords.count(k)) << k;
}

// A dialog's page was a table of its controls ("OK | button", labels called "field"), some pages
// were empty under internal names ("Dialog 2000") and one title was listed three times. A dialog's
// page says what it is for (the text its book gives, else what the command that opens it does)
// and what each of its fields does, by its label under its group's heading; the buttons that close
// it and its plain texts are no fields; a template of no caption and no text gets no page; a title
// is listed once.
TEST(HelpMaker, ADialogsPageSaysWhatItIsForAndWhatEachFieldDoes) {
  HelpBook book;
  std::vector<std::string> problems;
  MakeLackingBook(std::string(CASARIX_HELPMAKER_TESTDATA) + "/lacking", &book, &problems);
  const std::string& grid = book.pages["dialogs/12.html"];
  for (const char* said : {"<h1>Grid</h1>", "<p>Sets how the plan's grid is spaced and drawn.</p>", "<h2>Spacing</h2>",
                           "<dt><b>Across</b></dt><dd>The distance between two lines of the grid across the plan.</dd>",
                           "<dt><b>Show the grid</b></dt><dd>Tick it", "<dt><b>Lines</b></dt><dd>One of the choices",
                           "<dt><b>Colour...</b></dt><dd>Click it", "OK keeps what the dialog shows",
                           // A label of another group is a field of its own.
                           "<h2>Snap</h2>\n<dl>\n<dt><b>Across</b></dt><dd>The step points snap to across the plan.</dd>"})
    EXPECT_NE(grid.find(said), std::string::npos) << said << "\n" << grid;
  for (const char* unsaid : {">OK<", ">Cancel<", "button", "The grid shows in the plan only", "<table"})
    EXPECT_EQ(grid.find(unsaid), std::string::npos) << unsaid << "\n" << grid;
  // Without a text of its own, the dialog is for what the command that opens it does.
  EXPECT_NE(book.pages["dialogs/10.html"].find("<p>Sets the units of lengths. Opened by File &gt; Units...</p>"),
            std::string::npos)
      << book.pages["dialogs/10.html"];
  EXPECT_EQ(book.pages.count("dialogs/13.html"), 0u);
  int editText = 0;
  for (const HelpTocEntry& e : book.toc) {
    EXPECT_EQ(e.title.rfind("Dialog ", 0), std::string::npos) << e.title;
    if (e.title.find("Edit Text") != std::string::npos) ++editText;
  }
  EXPECT_EQ(editText, 1);
  // A dialog of the window system's gets the page its F1 asks for, with the fields its book names.
  const std::string& saveAs = book.pages["dialogs/filesaveas.html"];
  for (const char* said : {"<h1>Save As</h1>", "<p>Saves the design under a name and in a folder you choose.</p>",
                           "<dt><b>File name</b></dt><dd>The name the design is saved under.</dd>\n<dt><b>Look in</b>"})
    EXPECT_NE(saveAs.find(said), std::string::npos) << said << "\n" << saveAs;
}

// A help folder whose page is not listed, a listed page that is missing and a context that names
// nothing are each reported; a command without a help line is too.
TEST(HelpMaker, ReportsWhatTheHelpWouldLack) {
  casarix::PlatformInit();
  HelpManifest manifest;
  std::string error;
  EXPECT_FALSE(ParseHelpManifest("title X\n", &manifest, &error));
  EXPECT_EQ(error, "book.txt names no page");
  EXPECT_FALSE(ParseHelpManifest("page a.html A\nfrob x\n", &manifest, &error));
  EXPECT_EQ(error, "book.txt:2: \"frob\" is no kind of line");
  ASSERT_TRUE(ParseHelpManifest("title T\ntools kTool\npage a.html A\nsub b.html B\ncontext 5001 a.html\n", &manifest, &error));
  EXPECT_EQ(manifest.pages.size(), 2u);
  EXPECT_EQ(manifest.pages[1].depth, 1);
}

}  // namespace

namespace {

// Most dialogs' pages said only what a field of its kind does ("Type or choose the value here.",
// "Tick it to turn it on"), the same sentence for a wall's height as for a plant's soil. Every
// field of every dialog of Casarix has a text of its own in the book, and every dialog says what it
// is for; a field added to a dialog without one fails here, named.
TEST(HelpMaker, EveryFieldOfEveryDialogOfCasarixHasItsOwnText) {
  casarix::PlatformInit();
  HINSTANCE bundle = LoadProgramBundle(Res("casarix"), "");
  ASSERT_NE(bundle, nullptr);
  HelpBook book;
  std::vector<std::string> problems, untold;
  EXPECT_TRUE(MakeProgramHelp(bundle, Res("casarix") + "/help", {}, {}, &book, &problems, &untold));
  FreeLibrary(bundle);
  for (const std::string& field : untold) ADD_FAILURE() << "no text of its own: " << field;
  // The texts stand on the pages, each field once, under the dialog's caption.
  const std::string& walls = book.pages["dialogs/3000.html"];
  for (const char* said : {"<h1>Walls</h1>", "<p>The properties pane's page of walls:",
                           "<dt><b>Height</b></dt><dd>The height of the selected wall segments, at their start.</dd>"})
    EXPECT_NE(walls.find(said), std::string::npos) << said << "\n" << walls;
  for (const char* unsaid : {"Type or choose the value here.", "Tick it to turn it on", "Click it to do what"})
    EXPECT_EQ(walls.find(unsaid), std::string::npos) << unsaid << "\n" << walls;
  // One text serves the dialogs of one layout.
  for (const char* page : {"dialogs/2011.html", "dialogs/2013.html", "dialogs/2015.html"})
    EXPECT_NE(book.pages[page].find("<dt><b>Rename</b></dt><dd>Gives a category another name.</dd>"), std::string::npos)
        << page << "\n" << book.pages[page];
}

// A field lacking its own text is named with its dialog, as is a dialog that says nowhere what it
// is for; a field is told by its own text before its group's, and by its group's before the
// dialog's; one line serves several dialogs.
TEST(HelpMaker, NamesEachDialogFieldWithoutItsOwnText) {
  HelpBook book;
  std::vector<std::string> problems, untold;
  MakeLackingBook(std::string(CASARIX_HELPMAKER_TESTDATA) + "/lacking", &book, &problems, &untold);
  std::sort(untold.begin(), untold.end());
  EXPECT_EQ(untold, (std::vector<std::string>{"10 (Units): Length", "12 (Grid): Spacing > Colour...", "12 (Grid): Spacing > Dots",
                                              "12 (Grid): Spacing > Lines", "12 (Grid): Spacing > Show the grid",
                                              "14 (Edit Text: Text): what the dialog is for",
                                              "15 (Edit Text: Text): what the dialog is for"}));
  const std::string& hatch = book.pages["dialogs/16.html"];
  for (const char* said : {"<p>Fills an outline with a pattern of lines.</p>",
                           "<dt><b>Lines</b></dt><dd>Hatches with this pattern.</dd>",
                           "<dt><b>Dots</b></dt><dd>Hatches with this pattern.</dd>",
                           "<dt><b>Cross</b></dt><dd>Hatches with lines crossing each other.</dd>",
                           "<dt><b>Scale</b></dt><dd>How far apart the pattern's lines are.</dd>",
                           "<h2>Angle</h2>\n<dl>\n<dt><b>Angle</b></dt><dd>How far the lines are turned.</dd>"})
    EXPECT_NE(hatch.find(said), std::string::npos) << said << "\n" << hatch;
  for (const char* page : {"dialogs/14.html", "dialogs/15.html"})
    EXPECT_NE(book.pages[page].find("<dt><b>Text</b></dt><dd>The words the text shows.</dd>"), std::string::npos)
        << page << "\n" << book.pages[page];
}

}  // namespace


namespace {

// The companions showed Casarix's dialogs, which their bundles share, with the sentences of each
// kind of field alone. A companion's page of a dialog it shares says what Casarix's says; only
// its own dialogs are told by its own book.
TEST(HelpMaker, ACompanionsPagesOfCasarixsDialogsSayWhatCasarixsSay) {
  casarix::PlatformInit();
  for (const Program& p : kPrograms) {
    if (!*p.overlay) continue;
    SCOPED_TRACE(p.name);
    HINSTANCE bundle = LoadProgramBundle(Res("casarix"), Res(p.overlay));
    ASSERT_NE(bundle, nullptr);
    const SharedDialogTexts shared{Res("casarix") + "/help", DialogNamesOf(Res(p.overlay))};
    ASSERT_FALSE(shared.ownDialogs.empty());
    HelpBook book;
    std::vector<std::string> problems, untold;
    const bool made = MakeProgramHelp(bundle, Res(p.overlay) + "/help", {}, {}, &book, &problems, &untold, &shared);
    FreeLibrary(bundle);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    EXPECT_TRUE(made);
    for (const std::string& field : untold)
      EXPECT_TRUE(shared.ownDialogs.count(field.substr(0, field.find(' ')))) << "a shared dialog without its text: " << field;
    // Casarix's Sketchlift dialog, which no companion defines again.
    const std::string& trace = book.pages["dialogs/imagetrace.html"];
    EXPECT_NE(trace.find("<dt><b>Image Visible</b></dt><dd>Shows the traced picture under the plan.</dd>"), std::string::npos)
        << trace;
  }
}

// The user guides (docs/user) and the programs say the same things: every command of a program's
// menus and every tool it has is named in its guide, or in the pages of its help written by hand,
// as the menu or the tool's page names it.
std::string Lowered(const std::string& text) {
  std::string out = text;
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}
std::string TextOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct GuidedProgram {
  const char* overlay;  // the program's bundle over Casarix's; empty for Casarix itself
  const char* help;     // the folder of its pages written by hand
  const char* guide;    // its guide in docs/user
  bool tools;           // whether its help has pages of tools
};
constexpr GuidedProgram kGuided[] = {
    {"", "casarix", "casarix.md", true},           {"scalekit", "scalekit", "scalekit.md", false},
    {"animator", "animator", "animator.md", true}, {"carcassa", "carcassa", "carcassa.md", true},
    {"shapewright", "shapewright", "shapewright.md", true}, {"pagedesk", "casarix", "outside.md", false},
    {"platewise", "casarix", "outside.md", false},
};

TEST(UserGuides, NameEveryCommandAndToolOfTheirProgram) {
  casarix::PlatformInit();
  const std::filesystem::path docs = std::filesystem::path(CASARIX_DOCS) / "user";
  for (const GuidedProgram& p : kGuided) {
    SCOPED_TRACE(p.guide);
    const std::string base = Res("casarix");
    HINSTANCE bundle = LoadProgramBundle(base, *p.overlay ? Res(p.overlay) : "");
    ASSERT_NE(bundle, nullptr);
    ProgramCommandsAndTools items;
    std::string error;
    const bool listed = ListProgramCommandsAndTools(bundle, Res(p.help) + "/help", *p.overlay ? std::map<long, std::string>()
                                                    : CasarixToolNames(), &items, &error);
    FreeLibrary(bundle);
    ASSERT_TRUE(listed) << error;
    ASSERT_TRUE(std::filesystem::is_regular_file(docs / p.guide));
    // What the user reads: the guide and the help's own pages.
    std::string said = TextOf(docs / p.guide);
    for (const auto& entry : std::filesystem::directory_iterator(Res(p.help) + "/help"))
      if (entry.path().extension() == ".html") said += TextOf(entry.path());
    said = Lowered(said);
    EXPECT_GT(items.commands.size(), 3u);
    for (const auto& c : items.commands) {
      // The command as its menu shows it, with the submenus it is under ("Save As" of "File > Save
      // As...", "Export > DXF" of "File > Export > DXF...").
      std::string label = c.name.substr(c.name.find(" > ") + 3);
      if (label.size() > 3 && label.compare(label.size() - 3, 3, "...") == 0) label.resize(label.size() - 3);
      EXPECT_NE(said.find(Lowered(label)), std::string::npos) << "the command " << c.name << " is named nowhere";
    }
    if (!p.tools) continue;
    EXPECT_FALSE(items.tools.empty());
    for (const auto& t : items.tools)
      EXPECT_NE(said.find(Lowered(t.name)), std::string::npos) << "the tool " << t.name << " is named nowhere";
  }
}

// Every link and picture of a guide that names a file of ours leads to one, and no line is longer
// than 120 characters.
TEST(UserGuides, LinksAndPicturesResolveAndLinesAreShort) {
  const std::filesystem::path docs = std::filesystem::path(CASARIX_DOCS) / "user";
  int guides = 0;
  for (const auto& entry : std::filesystem::directory_iterator(docs)) {
    if (entry.path().extension() != ".md") continue;
    ++guides;
    SCOPED_TRACE(entry.path().filename().string());
    std::istringstream lines(TextOf(entry.path()));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      ++number;
      EXPECT_LE(line.size(), 120u) << "line " << number;
      // Markdown's [text](target) and ![alt](target), and HTML's src="target" and href="target".
      std::vector<std::string> targets;
      for (size_t at = line.find("]("); at != std::string::npos; at = line.find("](", at + 2)) {
        const size_t end = line.find(')', at + 2);
        if (end != std::string::npos) targets.push_back(line.substr(at + 2, end - at - 2));
      }
      for (const char* attribute : {"src=\"", "href=\""})
        for (size_t at = line.find(attribute); at != std::string::npos; at = line.find(attribute, at + 1)) {
          const size_t start = at + std::strlen(attribute), end = line.find('"', start);
          if (end != std::string::npos) targets.push_back(line.substr(start, end - start));
        }
      for (std::string target : targets) {
        target = target.substr(0, target.find(' '));  // a title after the target
        if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0) continue;
        target = target.substr(0, target.find('#'));
        if (target.empty()) continue;
        EXPECT_TRUE(std::filesystem::exists(entry.path().parent_path() / target))
            << "line " << number << ": " << target << " leads nowhere";
      }
    }
  }
  EXPECT_GE(guides, 7);
}

// A companion's command or tool that carries the number of one of Casarix's but is another thing
// (its caption differs) was told by Casarix's line for that number: the animator's "Export
// Animation Video..." said "Tells about Toolpods", "Exit Toolpod" said it quits Casarix. Each such
// command and tool has a line of its own program's, in its book or its own bundle.
std::string CaptionOf(const std::string& name) {
  std::string label = name.substr(name.rfind(" > ") == std::string::npos ? 0 : name.rfind(" > ") + 3);
  if (label.size() > 3 && label.compare(label.size() - 3, 3, "...") == 0) label.resize(label.size() - 3);
  return label;
}
std::string StatusLine(HINSTANCE bundle, long id) {
  char text[2048] = "";
  const int n = LoadString(bundle, UINT(id), text, sizeof text);
  return n > 0 ? std::string(text, size_t(n)) : std::string();
}
// Casarix's commands and tools as its help lists them, tools named as a companion's help names them
// (by their lines or their ids' names), so that a tool of the same name is the same tool.
void ListCasarixCommandsAndTools(ProgramCommandsAndTools* base) {
  HINSTANCE casarix = LoadProgramBundle(Res("casarix"), "");
  ASSERT_NE(casarix, nullptr);
  std::string error;
  EXPECT_TRUE(ListProgramCommandsAndTools(casarix, Res("casarix") + "/help", {}, base, &error)) << error;
  FreeLibrary(casarix);
}

// Calls `each` for every companion that writes a help of its own (not Casarix's print programs,
// whose help is a page of Casarix's written by hand), with its bundle laid over Casarix's, its own
// bundle alone, and its commands and tools as its help lists them.
void ForEachCompanion(const std::function<void(const GuidedProgram&, HINSTANCE bundle, HINSTANCE own,
                                               const ProgramCommandsAndTools&)>& each) {
  for (const GuidedProgram& p : kGuided) {
    if (!*p.overlay || std::string(p.help) == "casarix") continue;
    SCOPED_TRACE(p.overlay);
    HINSTANCE bundle = LoadProgramBundle(Res("casarix"), Res(p.overlay));
    HINSTANCE own = LoadProgramBundle(Res(p.overlay), "");
    ProgramCommandsAndTools items;
    std::string error;
    if (bundle && own && ListProgramCommandsAndTools(bundle, Res(p.help) + "/help", {}, &items, &error))
      each(p, bundle, own, items);
    else
      ADD_FAILURE() << "the bundles or the help cannot be read: " << error;
    if (own) FreeLibrary(own);
    if (bundle) FreeLibrary(bundle);
  }
}

TEST(HelpMaker, ACompanionsCommandOfAnotherCaptionThanCasarixsHasALineOfItsOwn) {
  casarix::PlatformInit();
  ProgramCommandsAndTools base;
  ASSERT_NO_FATAL_FAILURE(ListCasarixCommandsAndTools(&base));
  std::map<long, std::string> commandCaption, toolName;
  for (const auto& c : base.commands) commandCaption.emplace(c.id, CaptionOf(c.name));
  for (const auto& t : base.tools) toolName.emplace(t.id, t.name);
  int checked = 0;
  ForEachCompanion([&](const GuidedProgram& p, HINSTANCE bundle, HINSTANCE own, const ProgramCommandsAndTools& items) {
    // The program's own lines: its book's, else its own bundle's.
    HelpManifest manifest;
    std::string error;
    ASSERT_TRUE(ParseHelpManifest(TextOf(Res(p.help) + "/help/book.txt"), &manifest, &error)) << error;
    std::map<std::string, long> symbols;
    for (const ResourceSymbol& s : ResourceSymbols(bundle)) symbols[s.name] = s.value;
    std::map<long, std::string> bookLines;
    for (const auto& [key, line] : manifest.lines)
      bookLines[symbols.count(key) ? symbols[key] : std::atol(key.c_str())] = line;
    auto ownLine = [&](long id) { return bookLines.count(id) ? bookLines[id] : StatusLine(own, id); };
    for (const auto& c : items.commands) {
      auto same = commandCaption.find(c.id);
      if (same != commandCaption.end() && same->second == CaptionOf(c.name)) continue;
      ++checked;
      EXPECT_FALSE(ownLine(c.id).empty()) << "the command " << c.name << " (" << c.id << ") is told by Casarix's line: " << c.line;
    }
    for (const auto& t : items.tools) {
      auto same = toolName.find(t.id);
      if (same != toolName.end() && same->second == t.name) continue;
      ++checked;
      EXPECT_FALSE(ownLine(t.id).empty()) << "the tool " << t.name << " (" << t.id << ") is told by Casarix's line: " << t.line;
    }
  });
  EXPECT_GT(checked, 20);
}

// The status bar shows, while a menu item is highlighted, the string of the program's bundle whose
// number is the item's; a companion's bundle lies over Casarix's, so a command of its own under one
// of Casarix's numbers showed Casarix's line there unless its own bundle held one: the animator's
// "Export Animation Video..." said "Tells about Toolpods". A line in the help book does not reach
// the status bar: each such command has a string in its own program's bundle.
TEST(HelpMaker, ACompanionsCommandOfAnotherCaptionThanCasarixsHasAStatusLineOfItsOwnBundle) {
  casarix::PlatformInit();
  ProgramCommandsAndTools base;
  ASSERT_NO_FATAL_FAILURE(ListCasarixCommandsAndTools(&base));
  HINSTANCE casarix = LoadProgramBundle(Res("casarix"), "");
  ASSERT_NE(casarix, nullptr);
  std::map<long, std::string> commandCaption;
  for (const auto& c : base.commands) commandCaption.emplace(c.id, CaptionOf(c.name));
  int checked = 0;
  ForEachCompanion([&](const GuidedProgram&, HINSTANCE bundle, HINSTANCE own, const ProgramCommandsAndTools& items) {
    for (const auto& c : items.commands) {
      auto same = commandCaption.find(c.id);
      if (same != commandCaption.end() ? same->second == CaptionOf(c.name) : StatusLine(casarix, c.id).empty()) continue;
      ++checked;
      // None at all where the companion's bundle has a file of the name of Casarix's file of
      // command lines (Scalekit's, of one line).
      EXPECT_EQ(StatusLine(bundle, c.id), StatusLine(own, c.id)) << "the command " << c.name << " (" << c.id << ") shows Casarix's status line";
    }
  });
  FreeLibrary(casarix);
  EXPECT_GT(checked, 20);
}

}  // namespace
