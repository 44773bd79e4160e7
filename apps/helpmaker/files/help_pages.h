// The help maker's work, apart from its command line: a program's help file made from its resource
// bundle (the menu, the status bar's help line of each command and tool) and the pages written by
// hand beside its resources.
#pragma once

#include "platform/base/help_book.h"
#include "platform/wintypes.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace casarix {

// What a program's "help/book.txt" says:
//   title <text>                       the help window's caption
//   tools <prefix> [<prefix>...]       the bundle's names of the program's tools start with these
//   tool <name> [<name>...]            tools named one by one (a program with a few of the table's)
//   not-tools <name> [<name>...]       names with a tool prefix that are no tool (ranges, bases)
//   page <file> <title>                a page written by hand, in the contents' order; the first
//                                      is the home page
//   sub <file> <title>                 a page under the last "page"
//   context <number or name> <page>    a context number of a page written by hand (a dialog's)
//   placeholder <label>                a menu item the program fills in at run time
//   line <number or name> <text>       what a command or tool does, where the bundle's status
//                                      line is missing or is another program's
//   dialog <dialog> <text>             what a dialog is for (the dialog by its resource name:
//                                      "10", "PROP_FLOOR"; several of one layout "2011,2013")
//   field <dialog> <label>|<text>      what one of its fields does, the field named by its label,
//                                      or by its group and label ("Snap Grid > Horizontal"), or
//                                      every choice of a group at once ("Zones > *"), or every
//                                      field of the dialog ("*"); several fields of one text
//                                      "Left,Right"
//   common <name> <caption>|<text>     a dialog of the window system's (the file dialogs, by the
//                                      name their F1 asks for), what it is for; its fields are
//                                      the "field" lines of that name, in their order
struct HelpManifest {
  std::string title;
  std::vector<std::string> toolPrefixes;
  std::vector<std::string> notTools;
  std::vector<std::string> tools;
  struct Page {
    std::string file;
    std::string title;
    int depth = 0;
  };
  std::vector<Page> pages;
  std::vector<std::pair<std::string, std::string>> contexts;  // number or name, page
  std::vector<std::pair<std::string, std::string>> lines;     // number or name, text
  std::vector<std::string> placeholders;
  std::map<std::string, std::string> dialogPurposes;                   // dialog, text
  std::map<std::string, std::map<std::string, std::string>> fieldTexts;  // dialog, label, text
  std::map<std::string, std::vector<std::string>> fieldOrder;            // dialog, labels as given
  std::vector<std::pair<std::string, std::string>> commonDialogs;        // name, caption
};
bool ParseHelpManifest(const std::string& text, HelpManifest* manifest, std::string* error);

// Makes the book of the program whose bundle is loaded as `bundle`, with the pages of `helpFolder`
// (its book.txt, its *.html and the pictures they show). Every problem is put in `problems`: a menu
// command or a tool without a help line, a page or a context that names nothing; the book is good
// only when there is none.
// `untold`, when given, gets each dialog field that has no text of its own in the book
// ("<dialog> (<title>): <group> > <label>"), whose page says only what a field of its kind does.
// `toolNames` gives the tools' names as their buttons' tips show them (by tool id); a tool without
// one is named by its line ("Pointer Tool - used for ...") or by its id's name. A tool's page shows
// its button's picture (the bundle's bitmap of its id), looked for in `pictureFolders` in order.
// A companion's bundle holds Casarix's dialogs beside its own: what Casarix's book says of a dialog
// and its fields serves the companion's page of that dialog too, unless the companion's own files
// define a dialog of that name (`ownDialogs`, as DialogNamesOf gives them).
struct SharedDialogTexts {
  std::string helpFolder;  // Casarix's help folder, whose book.txt holds the texts
  std::set<std::string> ownDialogs;
};
bool MakeProgramHelp(HINSTANCE bundle, const std::string& helpFolder, const std::map<long, std::string>& toolNames,
                     const std::vector<std::string>& pictureFolders, HelpBook* book, std::vector<std::string>* problems,
                     std::vector<std::string>* untold = nullptr, const SharedDialogTexts* shared = nullptr);

// The names of the dialogs a bundle folder's own files define ("1032", "PROP_FLOOR").
std::set<std::string> DialogNamesOf(const std::string& folder);

// Loads a program's bundle from its source folders as the build compiles it into the program: a
// companion's overlay folder's files take the place of the base folder's files of the same name and
// its entries are read last. NULL when it cannot be read.
HINSTANCE LoadProgramBundle(const std::string& base, const std::string& overlay);

// What a user meets in a program, named as its menus and its help name it: each command of its main
// menu by its menu and its label ("File > Save As...", each submenu's title between), and each tool
// the help has a page for, by its name ("Select/Move Objects"). The items the program fills in at
// run time are left out, as the help leaves them out. Each with the help line its page shows.
struct ProgramCommandsAndTools {
  struct Item {
    long id;
    std::string name;
    std::string line;
  };
  std::vector<Item> commands, tools;
};
bool ListProgramCommandsAndTools(HINSTANCE bundle, const std::string& helpFolder,
                                 const std::map<long, std::string>& toolNames, ProgramCommandsAndTools* out,
                                 std::string* error);

}  // namespace casarix
