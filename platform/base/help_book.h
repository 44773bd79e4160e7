// The programs' help files ("Casarix.chm", "Tutorials\Tutorials.chm" ...) in the suite's own
// format: one file holding the HTML pages (and the pictures they show), the contents tree, the
// index and the map from context numbers to pages. The help maker writes it at build time; the
// help viewer reads it whole. It is a text header line followed by records, each on a line of its
// own; a page record is followed by exactly its number of bytes and a line break:
//
//   CASARIX HELP 1
//   title <text>                  the viewer's caption
//   home <page>                   the page the contents and the index open at
//   page <name> <bytes>           then <bytes> bytes of the page and "\n"
//   toc <depth> <page> <title>    contents entries in order, depth 0 for a top entry, each at
//                                 most one deeper than the one before
//   index <page> <keyword>        index entries (the viewer sorts them)
//   context <number> <page>       context numbers, decimal
//   end                           the last line: a file without it was cut short
//
// Page names are relative paths of letters, digits and "._-/" with an optional "#anchor" where a
// record names a place in a page; every name a record refers to must be a page of the file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace casarix {

struct HelpTocEntry {
  int depth = 0;
  std::string page;  // may carry "#anchor"
  std::string title;
};

struct HelpIndexEntry {
  std::string keyword;
  std::string page;  // may carry "#anchor"
};

struct HelpBook {
  std::string title;
  std::string home;
  std::map<std::string, std::string> pages;  // name -> bytes
  std::vector<HelpTocEntry> toc;
  std::vector<HelpIndexEntry> index;
  std::map<uint32_t, std::string> contexts;
};

// Limits a file is checked against before anything is kept.
inline constexpr size_t kHelpMaxFileBytes = 64u << 20;
inline constexpr size_t kHelpMaxPageBytes = 8u << 20;
inline constexpr size_t kHelpMaxLineBytes = 4096;
inline constexpr int kHelpMaxTocDepth = 8;

// True when `name` is a page name the format allows (without an anchor).
bool IsHelpPageName(const std::string& name);
// The page part of a reference ("menus/file.html#open" -> "menus/file.html").
std::string HelpPageOf(const std::string& reference);

// The page of a dialog made from the template of that name ("#2017" or "PROP_FLOOR", as the window
// layer names templates): "dialogs/2017.html", "dialogs/prop_floor.html"; empty for a name that
// cannot make a page name.
std::string HelpPageOfDialog(const std::string& templateName);

// The book in `bytes`; false with the reason (and `book` untouched) when they are not a whole,
// consistent help file.
bool ParseHelpBook(const std::string& bytes, HelpBook* book, std::string* error);
// The file's bytes for `book`; false with the reason when a record would be unreadable.
bool SerializeHelpBook(const HelpBook& book, std::string* bytes, std::string* error);
// Reads the help file at `diskPath` (an already resolved path).
bool ReadHelpBookFile(const std::string& diskPath, HelpBook* book, std::string* error);

}  // namespace casarix
