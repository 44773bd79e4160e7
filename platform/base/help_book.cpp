/*
 * Reads, checks and writes the help file format, and holds the rules for page names. ParseHelpBook
 * walks the bytes with one cursor, taking a line at a time and jumping over page contents by their
 * stated length, then checks that every reference has its page. SerializeHelpBook writes the
 * records and parses its own result, so the reader decides what is valid. ReadHelpBookFile loads a
 * file into memory and passes it to the same parser.
 */
#include "platform/base/help_book.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>

namespace casarix {
namespace {

constexpr const char* kMagic = "CASARIX HELP 1";

// The ranges are spelled out so that the locale has no say; bytes above 0x7F are refused.
bool isNameChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == '/';
}

// A title or keyword: one line of printable text.
bool isLineText(const std::string& text) {
  if (text.empty() || text.size() > kHelpMaxLineBytes) return false;
  // Bytes from 0x80 up pass, so UTF-8 text is accepted, while control characters such as tabs and
  // line breaks are not.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// Accepts a page name alone or with one anchor, as in "tools/wall.html#draw". A second "#" fails
// because it is not a name character, and a "#" with nothing after it is refused.
bool isReference(const std::string& reference) {
  const size_t hash = reference.find('#');
  if (hash == std::string::npos) return IsHelpPageName(reference);
  const std::string anchor = reference.substr(hash + 1);
  if (anchor.empty()) return false;
  for (unsigned char c : anchor)
    if (!isNameChar(c) || c == '/') return false;
  return IsHelpPageName(reference.substr(0, hash));
}

bool parseCount(const std::string& text, uint64_t limit, uint64_t* value) {
  // Twelve digits stay below 10^12, so the sum below cannot overflow and the limit can be checked
  // once at the end.
  if (text.empty() || text.size() > 12) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + uint64_t(c - '0');
  }
  if (v > limit) return false;
  *value = v;
  return true;
}

// Splits "word rest" at the first blank.
bool splitWord(const std::string& line, std::string* word, std::string* rest) {
  // Only the first blank counts, so the rest may hold more of them. That is why titles and
  // keywords come last in their records. The rest may also be empty; the checks on it refuse that.
  const size_t blank = line.find(' ');
  if (blank == std::string::npos || blank == 0) return false;
  *word = line.substr(0, blank);
  *rest = line.substr(blank + 1);
  return true;
}

}  // namespace

bool IsHelpPageName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  for (unsigned char c : name)
    if (!isNameChar(c)) return false;
  // Looks at each part between slashes: "a//b" has an empty part and "a/../b" climbs a folder, so
  // both are refused, while "a..b" is fine.
  size_t start = 0;
  // The last part sets start to size + 1, which ends the loop.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string HelpPageOfDialog(const std::string& templateName) {
  std::string name = templateName;
  if (!name.empty() && name[0] == '#') name.erase(0, 1);
  // tolower needs a value in unsigned char range; a plain char may be negative.
  for (char& c : name) c = char(std::tolower((unsigned char)c));
  const std::string page = "dialogs/" + name + ".html";
  // A slash in the template name would place the page in a deeper folder, so it gives an empty
  // result even where the page name would be valid.
  return !name.empty() && name.find('/') == std::string::npos && IsHelpPageName(page) ? page : std::string();
}

// Without a "#", find gives npos and substr returns the whole reference.
std::string HelpPageOf(const std::string& reference) { return reference.substr(0, reference.find('#')); }

bool ParseHelpBook(const std::string& bytes, HelpBook* out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (bytes.size() > kHelpMaxFileBytes) return fail("the file is too large");
  // Everything is collected here and moved to the caller's book only after the last check, so a
  // failure leaves that book untouched.
  HelpBook book;
  size_t at = 0;
  bool ended = false;
  int lineNumber = 0;
  // Fails for a line without its line break as well as for one over the length limit; past the
  // header, both are reported as a file that ends early.
  auto nextLine = [&](std::string* line) {
    const size_t end = bytes.find('\n', at);
    if (end == std::string::npos || end - at > kHelpMaxLineBytes) return false;
    *line = bytes.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    return true;
  };
  std::string line;
  if (!nextLine(&line) || line != kMagic) return fail("it is not a help file");
  // One above the top level, so the first contents entry can only have depth 0.
  int lastDepth = -1;
  while (!ended) {
    if (!nextLine(&line)) return fail("the file ends early");
    const std::string where = " (line " + std::to_string(lineNumber) + ")";
    if (line == "end") {
      ended = true;
      break;
    }
    std::string kind, rest;
    if (!splitWord(line, &kind, &rest)) return fail("a record is damaged" + where);
    if (kind == "title") {
      if (!isLineText(rest)) return fail("the title is damaged" + where);
      // A repeated title, home or context number replaces the earlier one; a repeated page is an
      // error.
      book.title = rest;
    } else if (kind == "home") {
      if (!IsHelpPageName(rest)) return fail("the home page is damaged" + where);
      book.home = rest;
    } else if (kind == "page") {
      std::string name, sizeText;
      uint64_t size = 0;
      if (!splitWord(rest, &name, &sizeText) || !IsHelpPageName(name) || !parseCount(sizeText, kHelpMaxPageBytes, &size))
        return fail("a page record is damaged" + where);
      if (book.pages.count(name)) return fail("the page \"" + name + "\" is there twice");
      // The cursor is never past the end, so the subtraction cannot wrap. A page of 34 bytes needs
      // 35 here, and the 35th must be the line break, which also exposes many wrong lengths.
      if (bytes.size() - at < size + 1 || bytes[at + size] != '\n') return fail("the page \"" + name + "\" is cut short");
      book.pages[name] = bytes.substr(at, size);
      // Lines are counted as a text editor shows the file.
      lineNumber += int(std::count(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size + 1), '\n'));
      at += size + 1;
    } else if (kind == "toc") {
      std::string depthText, after, page, title;
      uint64_t depth = 0;
      if (!splitWord(rest, &depthText, &after) || !parseCount(depthText, kHelpMaxTocDepth, &depth) ||
          !splitWord(after, &page, &title) || !isReference(page) || !isLineText(title))
        return fail("a contents entry is damaged" + where);
      // After depth 0, depth 1 is allowed and depth 2 is not; going back up may skip levels.
      if (int(depth) > lastDepth + 1) return fail("a contents entry has no parent" + where);
      lastDepth = int(depth);
      book.toc.push_back({int(depth), page, title});
    } else if (kind == "index") {
      std::string page, keyword;
      if (!splitWord(rest, &page, &keyword) || !isReference(page) || !isLineText(keyword))
        return fail("an index entry is damaged" + where);
      book.index.push_back({keyword, page});
    } else if (kind == "context") {
      std::string number, page;
      uint64_t id = 0;
      if (!splitWord(rest, &number, &page) || !parseCount(number, 0xFFFFFFFFull, &id) || !isReference(page))
        return fail("a context entry is damaged" + where);
      // The limit given to parseCount makes this narrowing lossless.
      book.contexts[uint32_t(id)] = page;
    } else {
      return fail("a record is of an unknown kind" + where);
    }
  }
  if (at != bytes.size()) return fail("there is more after its end");
  if (book.home.empty()) return fail("it names no home page");
  // References are checked only now because a record may name a page that comes later in the file.
  auto known = [&](const std::string& reference) { return book.pages.count(HelpPageOf(reference)) != 0; };
  if (!known(book.home)) return fail("its home page is missing");
  for (const HelpTocEntry& e : book.toc)
    if (!known(e.page)) return fail("the contents name the missing page \"" + e.page + "\"");
  for (const HelpIndexEntry& e : book.index)
    if (!known(e.page)) return fail("the index names the missing page \"" + e.page + "\"");
  for (const auto& [id, page] : book.contexts)
    if (!known(page)) return fail("a context names the missing page \"" + page + "\"");
  *out = std::move(book);
  return true;
}

bool SerializeHelpBook(const HelpBook& book, std::string* bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::string out = std::string(kMagic) + "\n";
  // An empty title gets no record, since the reader refuses an empty one.
  if (!book.title.empty()) {
    if (!isLineText(book.title)) return fail("the title is not one line");
    out += "title " + book.title + "\n";
  }
  // Not checked here; a bad or missing home page is caught when the result is read back.
  out += "home " + book.home + "\n";
  // The map gives the pages in name order, so the order in which they were added does not affect
  // the file.
  for (const auto& [name, page] : book.pages) {
    if (!IsHelpPageName(name)) return fail("\"" + name + "\" is not a page name");
    if (page.size() > kHelpMaxPageBytes) return fail("the page \"" + name + "\" is too large");
    // The length lets a page hold line breaks, zero bytes or text that looks like a record.
    out += "page " + name + " " + std::to_string(page.size()) + "\n" + page + "\n";
  }
  for (const HelpTocEntry& e : book.toc) {
    if (!isLineText(e.title) || !isReference(e.page)) return fail("the contents entry \"" + e.title + "\" is damaged");
    // The depth is also left to the reading back: "-1" is not a count there, and a skipped level
    // has no parent.
    out += "toc " + std::to_string(e.depth) + " " + e.page + " " + e.title + "\n";
  }
  for (const HelpIndexEntry& e : book.index) {
    if (!isLineText(e.keyword) || !isReference(e.page)) return fail("the index entry \"" + e.keyword + "\" is damaged");
    out += "index " + e.page + " " + e.keyword + "\n";
  }
  for (const auto& [id, page] : book.contexts) out += "context " + std::to_string(id) + " " + page + "\n";
  out += "end\n";
  // What is written must read back: the reader's checks are the format.
  HelpBook check;
  std::string why;
  // The caller's bytes are set only after this succeeds.
  if (!ParseHelpBook(out, &check, &why)) return fail(why);
  *bytes = std::move(out);
  return true;
}

bool ReadHelpBookFile(const std::string& diskPath, HelpBook* book, std::string* error) {
  struct stat st;
  if (stat(diskPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = "the file is missing";
    return false;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (uint64_t(st.st_size) > kHelpMaxFileBytes) {
    if (error) *error = "the file is too large";
    return false;
  }
  std::ifstream in(diskPath, std::ios::binary);
  std::string bytes(size_t(st.st_size), '\0');
  // The read must deliver as many bytes as stat reported, so a file that shrank in between is
  // refused. An empty file passes and is then refused by the parser for its missing header.
  if (!in || !in.read(bytes.data(), std::streamsize(bytes.size())) || in.gcount() != std::streamsize(bytes.size())) {
    if (error) *error = "the file cannot be read";
    return false;
  }
  return ParseHelpBook(bytes, book, error);
}

}  // namespace casarix
