// Fuzz target: the help file reader. A file read is consistent (every page a record names is in
// it) and writes back to the same bytes' book; a refused one leaves the book as it was.
#include "platform/base/help_book.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  casarix::HelpBook book;
  book.title = "untouched";
  std::string error;
  if (!casarix::ParseHelpBook(bytes, &book, &error)) {
    if (book.title != "untouched" || error.empty()) std::abort();
    return 0;
  }
  if (!book.pages.count(book.home)) std::abort();
  for (const auto& [id, page] : book.contexts)
    if (!book.pages.count(casarix::HelpPageOf(page))) std::abort();
  std::string again;
  if (!casarix::SerializeHelpBook(book, &again, &error)) std::abort();
  casarix::HelpBook reread;
  if (!casarix::ParseHelpBook(again, &reread, &error) || reread.pages != book.pages || reread.contexts != book.contexts)
    std::abort();
  return 0;
}
