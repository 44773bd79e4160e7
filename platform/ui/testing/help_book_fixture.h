// A help file for tests: a home page and one page of a program, as the help maker writes them, so
// that a test can see which page the program's F1 opens.
#pragma once

#include <string>

#include "platform/base/help_book.h"

namespace casarix::testing {

// The bytes of a help file of a home page "start.html" and the page `page` titled `title`; empty
// when it cannot be written.
inline std::string HelpFileWithPage(const std::string& page, const std::string& title) {
  HelpBook book;
  book.title = "Help";
  book.home = "start.html";
  book.pages["start.html"] = "<title>Start</title>";
  book.pages[page] = "<title>" + title + "</title>";
  book.toc.push_back({0, "start.html", "Start"});
  book.toc.push_back({0, page, title});
  std::string bytes, error;
  return SerializeHelpBook(book, &bytes, &error) ? bytes : std::string();
}

}  // namespace casarix::testing
