// Resource bundles: reading the "*.res" text files of a bundle and serving their entries.
//
// The built-in bundle is compiled into the program under ":/casarix_bundle"; replacement
// bundles are folders (or single files) read at run time. The syntax is described in
// resources/README.md.
#include "platform/ui/resource.h"

#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/cursor.h"
#include "platform/ui/internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace casarix::ui {
namespace {

constexpr const char* kBuiltinRoot = ":/casarix_bundle";
constexpr const char* kOverlayFolder = "over";
// The largest side an SVG picture is drawn at.
constexpr long kMaxSvgSide = 2048;
// The grey of a button's face: a bitmap's SVG picture is drawn over it, so that
// LR_LOADMAP3DCOLORS turns it into the system's face colour.
constexpr long kButtonFaceGrey = 0xC0C0C0;

// The accelerators of one entry or of one CreateAcceleratorTable call. An HACCEL is the address of
// such a table and is accepted while that address is in Tables().
struct AccelTable {
  std::vector<ACCEL> entries;
  bool owned = false;  // made by CreateAcceleratorTable
};

// One resource. Which fields are filled depends on the statement that made it: a file with picture
// options, raw bytes, accelerators or a template. Its address serves as HRSRC and HGLOBAL, so it
// must not move while its bundle lives.
struct Entry {
  std::string type;  // "#n" or an upper-cased name
  std::string name;
  std::string file;  // full path of the data file, if any
  std::string maskFile;
  // -1 means that no HOTSPOT was given, which LoadImage checks before it centres an icon's hot
  // spot.
  int hotX = -1, hotY = -1;
  // An SVG picture's size in pixels (SIZE; else the picture's own) and the colour it is drawn
  // over (BACKGROUND, 0xRRGGBB; else a bitmap's button face and a cursor's transparency).
  int svgWidth = 0, svgHeight = 0;
  long background = -1;
  // Set by the first attempt to read the file, even a failed one, and by rawBlock, whose entries
  // have no file.
  bool dataLoaded = false;
  std::vector<uint8_t> data;
  AccelTable accel;
  ResourceTemplate tmpl;
  std::map<std::string, HANDLE> shared;  // LR_SHARED images by kind
};

// Everything read from one folder or file. An HINSTANCE is the address of a Bundle, and a null
// HINSTANCE stands for the built-in one.
struct Bundle {
  std::string root;
  // While the overlay's files are read, their entries replace the bundle's own of the same name.
  bool overlaying = false;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Entry>> entries;
  // A later text for the same id replaces the earlier one without a report.
  std::map<UINT, std::string> strings;
  // The names that "#define" lines and included headers gave, in the order first defined.
  std::vector<ResourceSymbol> symbols;
  // The numbers of `symbols` again, for lookup by name; define adds to both together.
  std::map<std::string, long> symbolValues;
};

// One list for all bundles. Reading and later decoding append to it, and nothing here clears it.
std::vector<std::string>& Errors() {
  static std::vector<std::string> errors;
  return errors;
}

// The live bundles. A handle is looked up here by address before it is dereferenced, so an unknown
// HINSTANCE is refused instead of followed.
std::set<Bundle*>& Bundles() {
  static std::set<Bundle*> bundles;
  return bundles;
}

// Tables reachable through an HACCEL. A bundle's table enters at its first LoadAccelerators, a
// created one at once.
std::set<AccelTable*>& Tables() {
  static std::set<AccelTable*> tables;
  return tables;
}

// Brings the ways of naming a resource to one key: MAKEINTRESOURCE(12), "#12" and "#012" all give
// "#12", and other names are upper-cased so that lookups ignore case. Null gives an empty key.
// Reader::nameKey stores entries in the same form, and the two must agree.
std::string KeyOf(LPCSTR name) {
  if (!name) return std::string();
  if (IS_INTRESOURCE(name)) return "#" + std::to_string((unsigned)(ULONG_PTR)name);
  size_t n = std::strlen(name);
  // Five digits are enough for 65535. "#70000" passes this test, fails the range check below and
  // stays a plain name.
  if (n >= 2 && n <= 6 && name[0] == '#' && std::all_of(name + 1, name + n, ::isdigit)) {
    unsigned long v = std::strtoul(name + 1, nullptr, 10);
    if (v <= 0xFFFF) return "#" + std::to_string(v);
  }
  return Upper(name);
}

// Maps a type keyword to the number Windows gives that type, so that a lookup with RT_BITMAP finds
// an entry written as BITMAP. The extended forms share the key of the plain ones, and an unlisted
// word is a custom type under its own name.
std::string TypeKeyOfWord(const std::string& upper) {
  static const std::map<std::string, std::string> known = {
      {"CURSOR", "#1"}, {"BITMAP", "#2"},       {"ICON", "#3"},    {"MENU", "#4"},     {"MENUEX", "#4"},
      {"DIALOG", "#5"}, {"DIALOGEX", "#5"},     {"STRING", "#6"},  {"ACCELERATORS", "#9"}, {"RCDATA", "#10"}};
  auto it = known.find(upper);
  return it == known.end() ? upper : it->second;
}

const std::map<std::string, int>& VkNames() {
  static const std::map<std::string, int> names = [] {
    std::map<std::string, int> m = {
        {"VK_LBUTTON", 1},    {"VK_RBUTTON", 2},   {"VK_CANCEL", 3},    {"VK_MBUTTON", 4},    {"VK_BACK", 8},
        {"VK_TAB", 9},        {"VK_CLEAR", 0x0C},  {"VK_RETURN", 0x0D}, {"VK_SHIFT", 0x10},   {"VK_CONTROL", 0x11},
        {"VK_MENU", 0x12},    {"VK_PAUSE", 0x13},  {"VK_CAPITAL", 0x14}, {"VK_ESCAPE", 0x1B}, {"VK_SPACE", 0x20},
        {"VK_PRIOR", 0x21},   {"VK_NEXT", 0x22},   {"VK_END", 0x23},    {"VK_HOME", 0x24},    {"VK_LEFT", 0x25},
        {"VK_UP", 0x26},      {"VK_RIGHT", 0x27},  {"VK_DOWN", 0x28},   {"VK_SELECT", 0x29},  {"VK_PRINT", 0x2A},
        {"VK_EXECUTE", 0x2B}, {"VK_SNAPSHOT", 0x2C}, {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E}, {"VK_HELP", 0x2F},
        {"VK_APPS", 0x5D},    {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B},  {"VK_SEPARATOR", 0x6C}, {"VK_SUBTRACT", 0x6D},
        {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F}, {"VK_NUMLOCK", 0x90}, {"VK_SCROLL", 0x91}, {"VK_OEM_1", 0xBA},
        {"VK_OEM_PLUS", 0xBB}, {"VK_OEM_COMMA", 0xBC}, {"VK_OEM_MINUS", 0xBD}, {"VK_OEM_PERIOD", 0xBE},
        {"VK_OEM_2", 0xBF},   {"VK_OEM_3", 0xC0},  {"VK_OEM_4", 0xDB},  {"VK_OEM_5", 0xDC},   {"VK_OEM_6", 0xDD},
        {"VK_OEM_7", 0xDE}};
    // These keys lie in unbroken runs, so their names are generated: VK_NUMPAD3 gives 0x63 and
    // VK_F12 gives 0x6F + 12 = 0x7B.
    for (int i = 0; i <= 9; ++i) m["VK_NUMPAD" + std::to_string(i)] = 0x60 + i;
    for (int i = 1; i <= 24; ++i) m["VK_F" + std::to_string(i)] = 0x6F + i;
    return m;
  }();
  return names;
}

// ---- Reading -----------------------------------------------------------------------------------

struct Token {
  // A Word keeps its source bytes; a String has its escapes resolved and is in CP1252. BEGIN and
  // END count as Open and Close, like the braces.
  enum Kind { Word, String, Open, Close } kind;
  std::string text;
  int line;
  size_t begin, end;  // byte offsets in the source
  bool bad = false;   // an unterminated string
};

// Base 0 lets strtol read 0x1F as 31 and 010 as octal 8; one trailing L is allowed. The whole text
// must be used up and the value must fit 32 bits, otherwise *out is left alone.
bool ParseNumber(const std::string& s, long* out) {
  if (s.empty()) return false;
  std::string t = s;
  if (t.back() == 'L' || t.back() == 'l') t.pop_back();
  char* end = nullptr;
  // strtol never clears errno, so an ERANGE left from earlier would reject a good number.
  errno = 0;
  long v = std::strtol(t.c_str(), &end, 0);
  // A lone "L" is empty once its suffix is dropped, and strtol would accept that as 0; hence the
  // test for an empty t.
  if (!end || *end || t.empty() || errno == ERANGE || v > INT32_MAX || v < INT32_MIN) return false;
  *out = v;
  return true;
}

// Parses one resource file into the bundle. The text is first cut into tokens, and #define and
// #include lines take effect during that pass, so a statement may use a name defined further down.
// The statements are then read one after another. Problems go to Errors() and reading continues.
class Reader {
 public:
  Reader(Bundle& bundle, const std::string& file, const std::string& dir, const QByteArray& text)
      : bundle_(bundle), file_(file), dir_(dir), src_(text.constData(), (size_t)text.size()) {}

  void run() {
    tokenize();
    // Each statement returns an index beyond its own; without that this loop would not end.
    size_t i = 0;
    while (i < toks_.size()) i = statement(i);
  }

 private:
  void error(int line, const std::string& what) {
    Errors().push_back(file_ + ":" + std::to_string(line) + ": " + what);
  }

  // A number, or a name that a "#define" or an included header gave.
  bool value(const std::string& text, long* out) const {
    if (ParseNumber(text, out)) return true;
    auto it = bundle_.symbolValues.find(text);
    if (it == bundle_.symbolValues.end()) return false;
    *out = it->second;
    return true;
  }

  // The value may itself be a name, but only one defined earlier. The first definition wins: the
  // same number again is ignored, another one is reported and dropped.
  void define(const std::string& name, const std::string& text, const std::string& where, int line) {
    long v;
    if (!value(text, &v)) {
      Errors().push_back(where + ":" + std::to_string(line) + ": " + name + " has no number: " + text);
      return;
    }
    auto it = bundle_.symbolValues.find(name);
    if (it != bundle_.symbolValues.end()) {
      if (it->second != v)
        Errors().push_back(where + ":" + std::to_string(line) + ": " + name + " defined again with another number");
      return;
    }
    bundle_.symbolValues[name] = v;
    long ignored;
    // A literal is stored with an empty text, an alias with the name it was given. If ID_BASE is
    // 5, "#define ID_FIRST ID_BASE" stores ID_FIRST, 5 and "ID_BASE".
    bundle_.symbols.push_back({name, v, ParseNumber(text, &ignored) ? std::string() : text});
  }

  static bool IsName(const std::string& s) {
    if (s.empty() || std::isdigit((unsigned char)s[0])) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum((unsigned char)c) || c == '_'; });
  }

  // The words of a line, split at blanks and at '=' and ';'.
  static std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
      if (std::isspace((unsigned char)c) || c == '=' || c == ';') {
        if (!word.empty()) words.push_back(word);
        word.clear();
        // These become words of their own, so "kId=5;" and "kId = 5 ;" both split into four words.
        if (c == '=' || c == ';') words.push_back(std::string(1, c));
      } else {
        word += c;
      }
    }
    if (!word.empty()) words.push_back(word);
    return words;
  }

  // A "#define NAME VALUE" line, or a header line "[inline] constexpr TYPE NAME = VALUE;". A
  // header's other constexpr lines are reported (a constant the bundle cannot read would be
  // missing from it); the rest of a header is not the bundle's business and is passed over.
  void symbolLine(std::string text, const std::string& where, int line, bool header) {
    // A trailing comment would add words and upset the exact counts below.
    size_t comment = text.find("//");
    if (comment != std::string::npos) text.resize(comment);
    std::vector<std::string> w = Words(text);
    // A macro without a value, with parameters or with a value of several words does not match.
    if (w.size() == 3 && w[0] == "#define" && IsName(w[1])) return define(w[1], w[2], where, line);
    // In a resource file, other lines that begin with '#' are dropped without a report.
    if (!header) return;
    size_t k = 0;
    if (k < w.size() && w[k] == "inline") ++k;
    if (k >= w.size() || w[k] != "constexpr") return;
    // "constexpr int kId = 5;" makes six words. A type of two words, such as unsigned int, makes
    // seven and is reported.
    if (w.size() == k + 6 && IsName(w[k + 2]) && w[k + 3] == "=" && w[k + 5] == ";")
      define(w[k + 2], w[k + 4], where, line);
    else
      Errors().push_back(where + ":" + std::to_string(line) + ": not a constant the bundle can read");
  }

  // `#include "file"`: the names of the file, found beside this one, at the bundle's root or in
  // the program's built-in bundle (so a translated bundle can name the program's ids).
  void include(const std::string& directive, int line) {
    size_t open = directive.find('"');
    size_t close = open == std::string::npos ? open : directive.find('"', open + 1);
    if (close == std::string::npos) {
      error(line, "#include needs a quoted file name");
      return;
    }
    std::string name = directive.substr(open + 1, close - open - 1);
    // The first place where the file exists decides; if it cannot be opened there, the later
    // places are not tried.
    QFile f(QString::fromStdString(path(name)));
    if (!f.exists()) f.setFileName(QString::fromStdString(bundle_.root + "/" + name));
    if (!f.exists()) f.setFileName(QString::fromStdString(std::string(kBuiltinRoot) + "/" + name));
    if (!f.open(QIODevice::ReadOnly)) {
      error(line, "cannot include " + name);
      return;
    }
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Errors are reported under the header's name as written and its own line numbers. An #include
    // inside the header is not followed, since symbolLine knows only #define and constexpr lines.
    for (int i = 0; i < lines.size(); ++i) symbolLine(lines[i].toStdString(), name, i + 1, true);
  }

  // Splits the source into tokens, treating commas as blanks. Newlines make no token, but each
  // token keeps its line, by which nextLine and statement tell where an entry ends.
  void tokenize() {
    int line = 1;
    size_t i = 0, n = src_.size();
    bool lineStart = true;
    while (i < n) {
      char c = src_[i];
      if (c == '\n') {
        ++line;
        ++i;
        lineStart = true;
        continue;
      }
      if (std::isspace((unsigned char)c) || c == ',') {
        ++i;
        continue;
      }
      // Blanks leave lineStart set, so an indented '#' still begins a directive. Further along a
      // line, '#' is part of a word.
      if (lineStart && c == '#') {
        size_t begin = i;
        while (i < n && src_[i] != '\n') ++i;
        std::string directive = src_.substr(begin, i - begin);
        if (directive.rfind("#include", 0) == 0) include(directive, line);
        else symbolLine(directive, file_, line, false);
        continue;
      }
      lineStart = false;
      // A comment starts only where a token could start; in a//b the slashes belong to the word.
      if (c == '/' && i + 1 < n && src_[i + 1] == '/') {
        while (i < n && src_[i] != '\n') ++i;
        continue;
      }
      size_t begin = i;
      if (c == '"') {
        std::string text, run;
        // `run` collects UTF-8 bytes and flush converts them to CP1252. This works on whole runs
        // because one character may take several bytes.
        auto flush = [&]() {
          text += ToCp1252(QString::fromUtf8(run.data(), (qsizetype)run.size()));
          run.clear();
        };
        ++i;
        bool closed = false;
        while (i < n) {
          char d = src_[i];
          if (d == '\n') break;
          if (d == '"') {
            // A doubled quote inside a string stands for one quote.
            if (i + 1 < n && src_[i + 1] == '"') {
              run += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (d == '\\' && i + 1 < n) {
            char e = src_[i + 1];
            i += 2;
            switch (e) {
              case 'n': run += '\n'; break;
              case 't': run += '\t'; break;
              case 'r': run += '\r'; break;
              case 'a': run += '\a'; break;
              case '0': run += '\0'; break;
              case 'x': {
                int v = 0, digits = 0;
                // At most two digits are taken, so \x41B is the byte 0x41 followed by the letter
                // B.
                while (i < n && digits < 2 && std::isxdigit((unsigned char)src_[i])) {
                  v = v * 16 + (std::isdigit((unsigned char)src_[i]) ? src_[i] - '0' : std::tolower(src_[i]) - 'a' + 10);
                  ++i;
                  ++digits;
                }
                // The text so far is converted first to keep the order. The byte itself skips the
                // conversion: \x80 alone is not valid UTF-8.
                flush();
                text += (char)v;
                break;
              }
              default: run += e; break;
            }
            continue;
          }
          run += d;
          ++i;
        }
        flush();
        if (!closed) error(line, "unterminated string");
        // The token is kept, marked bad, so that the parser stays in step; stringTable then leaves
        // its text out.
        toks_.push_back({Token::String, text, line, begin, i, !closed});
        continue;
      }
      if (c == '{' || c == '}') {
        toks_.push_back({c == '{' ? Token::Open : Token::Close, std::string(1, c), line, begin, i + 1});
        ++i;
        continue;
      }
      while (i < n && !std::isspace((unsigned char)src_[i]) && src_[i] != ',' && src_[i] != '"' && src_[i] != '{' &&
             src_[i] != '}')
        ++i;
      std::string word = src_.substr(begin, i - begin);
      std::string up = Upper(word.c_str());
      if (up == "BEGIN") toks_.push_back({Token::Open, word, line, begin, i});
      else if (up == "END") toks_.push_back({Token::Close, word, line, begin, i});
      else toks_.push_back({Token::Word, word, line, begin, i});
    }
  }

  // Index just after the block that opens at `open` (a Token::Open), or the end.
  size_t skipBlock(size_t open) {
    // Nested blocks are counted, so the END that matches `open` is found and not the first one.
    int depth = 0;
    for (size_t i = open; i < toks_.size(); ++i) {
      if (toks_[i].kind == Token::Open) ++depth;
      if (toks_[i].kind == Token::Close && --depth == 0) return i + 1;
    }
    error(toks_[open].line, "block without END");
    return toks_.size();
  }

  // The first token on a later line than token i, or the end.
  size_t nextLine(size_t i) {
    int line = toks_[i].line;
    while (i < toks_.size() && toks_[i].line == line) ++i;
    return i;
  }

  // Stops at a Close as well, so callers check the kind before they treat the index as a block.
  size_t findOpen(size_t i) {
    while (i < toks_.size() && toks_[i].kind != Token::Open && toks_[i].kind != Token::Close) ++i;
    return i;
  }

  // Puts an empty entry into the bundle and destroys one already there under the same type and
  // name. The returned reference stays good after the move, since only the pointer moves and not
  // the object.
  Entry& add(const std::string& type, const std::string& name, int line) {
    auto key = std::make_pair(type, name);
    if (bundle_.entries.count(key) && !bundle_.overlaying) error(line, "duplicate entry " + name + " replaced");
    auto e = std::make_unique<Entry>();
    e->type = type;
    e->name = name;
    Entry& ref = *e;
    bundle_.entries[key] = std::move(e);
    return ref;
  }

  // Makes the key an entry is stored under: 101 becomes "#101". Only the low 16 bits count, so
  // 65537 is reported and stored as "#1".
  std::string nameKey(const Token& t) {
    long v;
    if (t.kind == Token::Word && ParseNumber(t.text, &v)) {
      if (v < 0 || v > 0xFFFF) error(t.line, "id out of range: " + t.text);
      return "#" + std::to_string((unsigned)(v & 0xFFFF));
    }
    return Upper(t.text.c_str());
  }

  std::string path(const std::string& relative) {
    std::string p = relative;
    std::replace(p.begin(), p.end(), '\\', '/');
    return dir_ + "/" + p;
  }

  // Reads pairs of a number, or a defined name, and a text. Pairs need no line of their own, but
  // after a bad one the rest of its line is skipped to get back in step.
  size_t stringTable(size_t i) {
    size_t open = findOpen(i + 1);
    if (open >= toks_.size() || toks_[open].kind != Token::Open) {
      error(toks_[i].line, "STRINGTABLE without BEGIN");
      // Steps past the Close or the end of the tokens, so that run moves forward.
      return open + 1;
    }
    size_t end = skipBlock(open);
    for (size_t j = open + 1; j + 1 < end; ) {
      long id;
      if (toks_[j].kind != Token::Word || !value(toks_[j].text, &id) || toks_[j + 1].kind != Token::String) {
        error(toks_[j].line, "string entry needs a number and a text");
        j = nextLine(j);
        continue;
      }
      if (id < 0 || id > 0xFFFF) error(toks_[j].line, "string id out of range");
      else if (!toks_[j + 1].bad) bundle_.strings[(UINT)id] = toks_[j + 1].text;
      j += 2;
    }
    return end;
  }

  // Reads one accelerator per line: key, command id, then flags in any order. A bad key or command
  // is reported and its line left out, while the rest of the table still loads.
  size_t accelerators(size_t i, Entry& e) {
    size_t open = findOpen(i + 2);
    if (open >= toks_.size() || toks_[open].kind != Token::Open) {
      error(toks_[i].line, "ACCELERATORS without BEGIN");
      return open + 1;
    }
    size_t end = skipBlock(open);
    for (size_t j = open + 1; j + 1 < end;) {
      // Capped at the closing token, so an END on the same line is not read as a flag.
      size_t stop = std::min(nextLine(j), end - 1);
      const Token& key = toks_[j];
      long cmd;
      if (j + 1 >= stop || !value(toks_[j + 1].text, &cmd) || cmd < 0 || cmd > 0xFFFF) {
        error(key.line, "accelerator needs a key and a command id");
        j = stop;
        continue;
      }
      ACCEL a{0, 0, (WORD)cmd};
      bool virt = false;
      for (size_t k = j + 2; k < stop; ++k) {
        std::string f = Upper(toks_[k].text.c_str());
        if (f == "VIRTKEY") virt = true;
        else if (f == "CONTROL") a.fVirt |= FCONTROL;
        else if (f == "SHIFT") a.fVirt |= FSHIFT;
        else if (f == "ALT") a.fVirt |= FALT;
        else if (f == "NOINVERT") a.fVirt |= FNOINVERT;
        else if (f != "ASCII") error(toks_[k].line, "unknown accelerator flag " + toks_[k].text);
      }
      long number;
      bool ok = true;
      if (key.kind == Token::String) {
        // "^C" is a control character: 'C' is 0x43, and & 0x1F leaves 3, the code WM_CHAR carries
        // for Ctrl+C. A single letter is upper-cased for VIRTKEY, because letter key codes are the
        // capitals; without it the case is kept and matters.
        if (key.text.size() == 2 && key.text[0] == '^') a.key = (WORD)(std::toupper((unsigned char)key.text[1]) & 0x1F);
        else if (key.text.size() == 1) a.key = (BYTE)(virt ? std::toupper((unsigned char)key.text[0]) : key.text[0]);
        else ok = false;
      } else if (ParseNumber(key.text, &number)) {
        // A key code with VIRTKEY, otherwise a character code.
        a.key = (WORD)number;
      } else if (auto it = VkNames().find(Upper(key.text.c_str())); it != VkNames().end()) {
        a.key = (WORD)it->second;
        // A VK_ name can only mean a key, so VIRTKEY is implied even where the line does not say
        // it.
        virt = true;
      } else {
        ok = false;
      }
      if (!ok) error(key.line, "bad accelerator key " + key.text);
      else {
        if (virt) a.fVirt |= FVIRTKEY;
        e.accel.entries.push_back(a);
      }
      j = stop;
    }
    return end;
  }

  // The source from `from` to `to` as written, except that the defined names among the tokens
  // first to last (exclusive) become their numbers.
  std::string withNumbers(size_t first, size_t last, size_t from, size_t to) {
    // With IDOK defined as 1, the text "OK", IDOK, 10 becomes "OK", 1, 10; quotes, commas and
    // blanks stay as they were.
    std::string out;
    size_t at = from;
    for (size_t j = first; j < last && j < toks_.size(); ++j) {
      const Token& t = toks_[j];
      auto it = t.kind == Token::Word ? bundle_.symbolValues.find(t.text) : bundle_.symbolValues.end();
      if (it == bundle_.symbolValues.end() || t.begin < at || t.end > to) continue;
      out += src_.substr(at, t.begin - at) + std::to_string(it->second);
      at = t.end;
    }
    return out + src_.substr(at, to - at);
  }

  // Keeps a menu or dialog as text: what stands between the type and BEGIN is the header, and the
  // body becomes trimmed lines without the blank ones. Nested BEGIN and END remain as lines. The
  // text is cut from the source and not from the tokens, so quotes, escapes and comments are still
  // in it.
  size_t templ(size_t i, Entry& e) {
    size_t open = findOpen(i + 2);
    if (open >= toks_.size() || toks_[open].kind != Token::Open) {
      error(toks_[i].line, "template without BEGIN");
      return open + 1;
    }
    size_t end = skipBlock(open);
    std::string header = withNumbers(i + 2, open, toks_[i + 1].end, toks_[open].begin);
    auto trim = [](std::string s) {
      while (!s.empty() && std::isspace((unsigned char)s.back())) s.pop_back();
      size_t b = 0;
      while (b < s.size() && std::isspace((unsigned char)s[b])) ++b;
      return s.substr(b);
    };
    e.tmpl.header = trim(header);
    size_t bodyBegin = toks_[open].end;
    size_t bodyEnd = end - 1 < toks_.size() ? toks_[end - 1].begin : src_.size();
    // If the opening brace is the last token, end - 1 is that brace and bodyEnd lies before
    // bodyBegin; the max then makes the body empty.
    std::string body = withNumbers(open + 1, end - 1, bodyBegin, std::max(bodyBegin, bodyEnd));
    size_t start = 0;
    while (start <= body.size()) {
      size_t nl = body.find('\n', start);
      std::string line = body.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      line = trim(line);
      if (!line.empty()) e.tmpl.lines.push_back(line);
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    return end;
  }

  // Turns a block into bytes: strings without a terminator, numbers low byte first. 0x1234 gives
  // 34 12 and 1L gives 01 00 00 00.
  size_t rawBlock(size_t open, Entry& e) {
    size_t end = skipBlock(open);
    for (size_t j = open + 1; j + 1 < end; ++j) {
      const Token& t = toks_[j];
      long v;
      if (t.kind == Token::String) {
        e.data.insert(e.data.end(), t.text.begin(), t.text.end());
      } else if (value(t.text, &v)) {
        // A number ending in L is 32-bit; a name is 16-bit, whatever letter ends it.
        long ignored;
        bool dword = ParseNumber(t.text, &ignored) && (t.text.back() == 'L' || t.text.back() == 'l');
        for (int b = 0; b < (dword ? 4 : 2); ++b) e.data.push_back((uint8_t)((v >> (8 * b)) & 0xFF));
      } else {
        error(t.line, "bad data value " + t.text);
      }
    }
    // Keeps DataOf from trying to open a file this entry does not have.
    e.dataLoaded = true;
    return end;
  }

  // Reads the statement at token i and returns where the next one starts. The form is a name and a
  // type, then a block or a file with options; only STRINGTABLE goes without a name.
  size_t statement(size_t i) {
    const Token& first = toks_[i];
    std::string up = Upper(first.text.c_str());
    if (first.kind == Token::Word && up == "STRINGTABLE") return stringTable(i);
    if (first.kind == Token::Word && (up == "LANGUAGE" || up == "VERSION" || up == "CHARACTERISTICS"))
      return nextLine(i);
    if (first.kind == Token::Open) {
      error(first.line, "block without a name");
      return skipBlock(i);
    }
    // Name and type must share a line, so a stray word does not pair up with the entry below it.
    if (first.kind == Token::Close || i + 1 >= toks_.size() || toks_[i + 1].kind != Token::Word ||
        toks_[i + 1].line != first.line) {
      error(first.line, "expected a name and a type");
      return nextLine(i);
    }
    std::string typeWord = Upper(toks_[i + 1].text.c_str());
    std::string type = TypeKeyOfWord(typeWord);
    // Added before its body is read, so an error further on leaves an empty or partly filled entry
    // under this name.
    Entry& e = add(type, nameKey(first), first.line);
    if (typeWord == "ACCELERATORS") return accelerators(i, e);
    if (type == "#4" || type == "#5") return templ(i, e);
    size_t j = i + 2;
    // A block may open on the next line; a file name has to stand on the same one.
    if (j < toks_.size() && toks_[j].kind == Token::Open) return rawBlock(j, e);
    if (j >= toks_.size() || toks_[j].line != first.line || toks_[j].kind == Token::Close) {
      error(first.line, "entry needs a file");
      return j;
    }
    e.file = path(toks_[j].text);
    size_t stop = nextLine(i);
    // Each option moves k past its values. A value that is missing or out of range, such as a SIZE
    // side above 2048, fails its condition, and the word is reported as unknown.
    for (size_t k = j + 1; k < stop; ++k) {
      std::string opt = Upper(toks_[k].text.c_str());
      long x, y;
      if (opt == "HOTSPOT" && k + 2 < stop && ParseNumber(toks_[k + 1].text, &x) && ParseNumber(toks_[k + 2].text, &y)) {
        e.hotX = (int)x;
        e.hotY = (int)y;
        k += 2;
      } else if (opt == "MASK" && k + 1 < stop) {
        e.maskFile = path(toks_[k + 1].text);
        ++k;
      } else if (opt == "SIZE" && k + 2 < stop && ParseNumber(toks_[k + 1].text, &x) &&
                 ParseNumber(toks_[k + 2].text, &y) && x > 0 && y > 0 && x <= kMaxSvgSide && y <= kMaxSvgSide) {
        e.svgWidth = (int)x;
        e.svgHeight = (int)y;
        k += 2;
      } else if (opt == "BACKGROUND" && k + 1 < stop && ParseNumber(toks_[k + 1].text, &x) && x >= 0 &&
                 x <= 0xFFFFFF) {
        e.background = x;
        ++k;
      } else {
        error(toks_[k].line, "unknown option " + toks_[k].text);
      }
    }
    return stop;
  }

  Bundle& bundle_;
  std::string file_, dir_;
  std::string src_;
  std::vector<Token> toks_;
};

void ReadFile(Bundle& b, const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    Errors().push_back(path.toStdString() + ": cannot be read");
    return;
  }
  QByteArray text = f.readAll();
  // Names inside the file are relative to its own folder, which for an overlay file is not the
  // bundle's root.
  Reader(b, path.toStdString(), QFileInfo(path).path().toStdString(), text).run();
}

// Builds a bundle and registers it, which makes its address a valid HINSTANCE. A bundle is
// returned even if nothing could be read; Errors() then tells why.
Bundle* Read(const QString& root, bool singleFile) {
  auto* b = new Bundle;
  b->root = root.toStdString();
  if (singleFile) {
    ReadFile(*b, root);
  } else {
    QDir dir(root);
    // The later of two duplicate entries wins, so the files are sorted to keep that independent of
    // the disk's order.
    QStringList files = dir.entryList({"*.res", "*.RES"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // A file read twice would have its entries reported as duplicates.
    files.removeDuplicates();
    for (const QString& f : files) ReadFile(*b, dir.filePath(f));
    // A companion program's own entries, laid over the bundle it shares ("over" beside the files).
    QDir over(dir.filePath(kOverlayFolder));
    if (over.exists()) {
      // Entries replace older ones either way; the flag only keeps add from reporting it. Strings
      // are replaced too, while a name defined again keeps its first number.
      b->overlaying = true;
      for (const QString& f : over.entryList({"*.res", "*.RES"}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        ReadFile(*b, over.filePath(f));
      b->overlaying = false;
    }
  }
  Bundles().insert(b);
  return b;
}

// Read on first use and kept for the rest of the run, as FreeLibrary refuses it.
Bundle* Builtin() {
  static Bundle* builtin = Read(kBuiltinRoot, false);
  return builtin;
}

Bundle* BundleOf(HINSTANCE instance) {
  if (!instance) return Builtin();
  auto* b = reinterpret_cast<Bundle*>(instance);
  return Bundles().count(b) ? b : nullptr;
}

// Type and name must already be in the form KeyOf gives.
Entry* FindEntry(HINSTANCE instance, const std::string& type, const std::string& name) {
  Bundle* b = BundleOf(instance);
  if (!b) return nullptr;
  auto it = b->entries.find({type, name});
  return it == b->entries.end() ? nullptr : it->second.get();
}

// Reads the file at the first request. dataLoaded is set before the attempt, so a missing file is
// reported once and then counts as empty. The bytes are not changed afterwards, so a pointer to
// them lasts as long as the entry.
const std::vector<uint8_t>* DataOf(Entry& e) {
  if (!e.dataLoaded) {
    e.dataLoaded = true;
    QFile f(QString::fromStdString(e.file));
    if (f.open(QIODevice::ReadOnly)) {
      QByteArray bytes = f.readAll();
      e.data.assign(bytes.begin(), bytes.end());
    } else {
      Errors().push_back(e.file + ": cannot be read");
    }
  }
  return &e.data;
}

bool IsSvg(const QString& path) { return path.endsWith(".svg", Qt::CaseInsensitive); }

// An SVG picture drawn at width x height (its own size where 0) over `background` (0xRRGGBB;
// transparent when negative). `natural` receives the size the picture has of itself.
bool RenderSvg(const QString& path, int width, int height, long background, QImage* image, QSize* natural) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) {
    Errors().push_back(path.toStdString() + ": not a readable SVG picture");
    return false;
  }
  *natural = renderer.defaultSize();
  // Each side is chosen on its own, so giving only the width can change the picture's proportions.
  QSize size(width > 0 ? width : natural->width(), height > 0 ? height : natural->height());
  // Checked after the picture's own size is filled in, because that too can be zero or too large.
  if (size.width() <= 0 || size.height() <= 0 || size.width() > kMaxSvgSide || size.height() > kMaxSvgSide) {
    Errors().push_back(path.toStdString() + ": SVG picture without a usable size");
    return false;
  }
  *image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  // A background gets full alpha: 0xC0C0C0 is filled in as 0xFFC0C0C0.
  image->fill(background >= 0 ? QColor::fromRgb(0xFF000000u | (uint32_t)background) : QColor(Qt::transparent));
  QPainter painter(image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The picture's text is laid out with the font's own metrics, not with the whole-pixel ones of
  // the window text (see PlatformInit).
  QFont font = painter.font();
  font.setHintingPreference(QFont::PreferDefaultHinting);
  painter.setFont(font);
  renderer.render(&painter);
  painter.end();
  return true;
}

// An image file as pixels; an SVG picture is drawn at width x height (its own size where 0).
bool Decode(const QString& path, ResourceImage* out, int width = 0, int height = 0, long background = -1) {
  // Width, height and background affect only an SVG; any other image keeps the size in its file
  // and is resized later by Scale.
  QImage image;
  if (IsSvg(path)) {
    QSize natural;
    if (!RenderSvg(path, width, height, background, &image, &natural)) return false;
  } else {
    image.load(path);
    if (image.isNull()) {
      Errors().push_back(path.toStdString() + ": not a readable image");
      return false;
    }
  }
  // Undoes the premultiplied alpha of a drawn SVG and brings other formats to the same layout, so
  // later steps can compare and replace colours directly.
  image = image.convertToFormat(QImage::Format_ARGB32);
  out->width = image.width();
  out->height = image.height();
  out->pixels.resize((size_t)out->width * out->height);
  for (int y = 0; y < out->height; ++y)
    std::memcpy(&out->pixels[(size_t)y * out->width], image.constScanLine(y), (size_t)out->width * 4);
  return true;
}

// An entry's picture. An SVG picture is drawn at width x height where given (so that a larger
// size stays sharp), else at its SIZE or its own size; its hot spot is in pixels of that size.
bool DecodeEntry(Entry& e, ResourceImage* out, int width = 0, int height = 0) {
  // Entries made from a block, a template or accelerators have no picture file.
  if (e.file.empty()) return false;
  const QString file = QString::fromStdString(e.file);
  int ownWidth = 0, ownHeight = 0;
  if (IsSvg(file)) {
    ownWidth = e.svgWidth;
    ownHeight = e.svgHeight;
    // Without SIZE the picture's own size is the measure for the hot spot.
    if (!ownWidth) {
      QSvgRenderer probe(file);
      ownWidth = probe.defaultSize().width();
      ownHeight = probe.defaultSize().height();
    }
    const long background = e.background >= 0 ? e.background : e.type == "#2" ? kButtonFaceGrey : -1;
    if (!Decode(file, out, width > 0 ? width : ownWidth, height > 0 ? height : ownHeight, background)) return false;
  } else if (!Decode(file, out)) {
    return false;
  }
  if (!e.maskFile.empty()) {
    // The mask is black where the image shows and white where the screen stays.
    ResourceImage mask;
    // The mask has to match the size actually drawn. If it does not, this is reported and the
    // picture is used without it.
    if (Decode(QString::fromStdString(e.maskFile), &mask) && mask.width == out->width && mask.height == out->height) {
      for (size_t i = 0; i < out->pixels.size(); ++i) {
        // Only pure white clears a pixel, to transparent black; any other colour, even a light
        // grey, makes it fully opaque. The mask's alpha is ignored.
        bool clear = (mask.pixels[i] & 0x00FFFFFF) == 0x00FFFFFF;
        out->pixels[i] = clear ? 0 : (out->pixels[i] | 0xFF000000u);
      }
    } else {
      Errors().push_back(e.maskFile + ": mask does not fit its image");
    }
  }
  out->hotX = e.hotX >= 0 ? e.hotX : 0;
  out->hotY = e.hotY >= 0 ? e.hotY : 0;
  // Only an SVG has its own size set here. Drawn at 64 instead of 32, a hot spot at 5 moves to 5 *
  // 64 / 32 = 10. Other images have theirs moved in Scale.
  if (ownWidth > 0 && ownHeight > 0 && (out->width != ownWidth || out->height != ownHeight)) {
    out->hotX = out->hotX * out->width / ownWidth;
    out->hotY = out->hotY * out->height / ownHeight;
  }
  if (out->hotX >= out->width || out->hotY >= out->height) {
    Errors().push_back(e.file + ": hot spot outside the image");
    out->hotX = std::clamp(out->hotX, 0, std::max(0, out->width - 1));
    out->hotY = std::clamp(out->hotY, 0, std::max(0, out->height - 1));
  }
  return true;
}

// Resizes in place by picking source pixels without blending, so no new colours appear: going from
// 4 columns to 2 takes columns 0 and 2. A side of 0 or less keeps its present length and does not
// follow the other side.
void Scale(ResourceImage& im, int cx, int cy) {
  if ((cx <= 0 && cy <= 0) || (cx == im.width && cy == im.height) || im.width == 0 || im.height == 0) return;
  if (cx <= 0) cx = im.width;
  if (cy <= 0) cy = im.height;
  std::vector<uint32_t> out((size_t)cx * cy);
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) out[(size_t)y * cx + x] = im.pixels[(size_t)(y * im.height / cy) * im.width + x * im.width / cx];
  // Has to come before the size is overwritten, since the old width and height are the divisors.
  im.hotX = im.hotX * cx / im.width;
  im.hotY = im.hotY * cy / im.height;
  im.width = cx;
  im.height = cy;
  im.pixels.swap(out);
}

// Copies the pixels into a screen-compatible bitmap. Alpha is forced to opaque, so a transparent
// pixel shows its stored colour.
HBITMAP BitmapOf(const ResourceImage& im) {
  if (im.width <= 0 || im.height <= 0) return nullptr;
  HBITMAP bmp = CreateCompatibleBitmap(GdiGetScreenDC(), im.width, im.height);
  GdiSurface* s = GdiSurfaceOfBitmap(bmp);
  if (!s) return bmp;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) s->bits[(size_t)y * s->stride + x] = im.pixels[(size_t)y * im.width + x] | 0xFF000000u;
  return bmp;
}

// A program path (CP1252, '\' or '/', any case) as an existing file or folder on disk, or empty.
QString ResolveExisting(const std::string& programPath) {
  QString disk = QString::fromStdString(ResolvePath(programPath));
  return QFileInfo::exists(disk) ? disk : QString();
}

}  // namespace
}  // namespace casarix::ui

using namespace casarix::ui;
using casarix::ResourceImage;

// Null gives the built-in bundle; any name gives null, even that of a bundle already loaded.
HINSTANCE GetModuleHandle(LPCSTR moduleName) {
  if (!moduleName) return reinterpret_cast<HINSTANCE>(Builtin());
  return nullptr;
}

// Opens a replacement bundle. The path is tried as it stands; if that is no folder or .res file,
// the extension is dropped, so lang.dll leads to the folder lang and then to lang.res. Each
// successful call reads a new bundle, which FreeLibrary deletes.
HINSTANCE LoadLibrary(LPCSTR path) {
  if (!path || !*path) return nullptr;
  std::string p = path;
  auto open = [](const QString& found) -> HINSTANCE {
    QFileInfo info(found);
    if (info.isDir()) return reinterpret_cast<HINSTANCE>(Read(found, false));
    if (info.isFile() && info.suffix().compare("res", Qt::CaseInsensitive) == 0)
      return reinterpret_cast<HINSTANCE>(Read(found, true));
    return nullptr;
  };
  QString found = ResolveExisting(p);
  if (!found.isEmpty())
    if (HINSTANCE h = open(found)) return h;
  size_t slash = p.find_last_of("/\\");
  size_t dot = p.find_last_of('.');
  // The dot must follow the last slash, or the one in v1.2/lang would be taken for the start of an
  // extension.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    std::string base = p.substr(0, dot);
    for (const std::string& candidate : {base, base + ".res"}) {
      QString f = ResolveExisting(candidate);
      if (!f.isEmpty())
        if (HINSTANCE h = open(f)) return h;
    }
  }
  return nullptr;
}

// Deletes the bundle with its entries, which ends the life of resource handles and data pointers
// taken from it. The built-in bundle and unknown handles give FALSE.
BOOL FreeLibrary(HINSTANCE module) {
  auto* b = reinterpret_cast<Bundle*>(module);
  if (!Bundles().count(b) || b == Builtin()) return FALSE;
  Bundles().erase(b);
  delete b;
  return TRUE;
}

// Copies at most size - 1 bytes and returns their number without the closing zero: with size 4,
// "Hello" gives "Hel" and 3. If the id is not found, the buffer holds an empty string.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  Bundle* b = BundleOf(instance);
  if (!b) return 0;
  auto it = b->strings.find(id);
  if (it == b->strings.end()) return 0;
  int n = std::min((int)it->second.size(), size - 1);
  std::memcpy(buffer, it->second.data(), n);
  buffer[n] = 0;
  return n;
}

// The handle points into the entry, so nothing is copied and loading the same table again gives
// the same handle.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
  Entry* e = FindEntry(instance, "#9", KeyOf(name));
  if (!e) return nullptr;
  Tables().insert(&e->accel);
  return reinterpret_cast<HACCEL>(&e->accel);
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  if (!entries || count <= 0) return nullptr;
  auto* t = new AccelTable;
  t->owned = true;
  t->entries.assign(entries, entries + count);
  Tables().insert(t);
  return reinterpret_cast<HACCEL>(t);
}

int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count) {
  auto* t = reinterpret_cast<AccelTable*>(table);
  if (!Tables().count(t)) return 0;
  // Without a buffer the call returns the table's size, so a caller can ask first and then
  // allocate.
  if (!entries) return (int)t->entries.size();
  int n = std::min(count, (int)t->entries.size());
  for (int i = 0; i < n; ++i) entries[i] = t->entries[i];
  return n;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  auto* t = reinterpret_cast<AccelTable*>(table);
  if (!Tables().count(t)) return FALSE;
  // A bundle's table is part of its Entry and cannot be deleted alone; it stays usable and the
  // call still returns TRUE.
  if (t->owned) {
    Tables().erase(t);
    delete t;
  }
  return TRUE;
}

// Key-down entries (FVIRTKEY) compare the virtual key and the exact Ctrl/Shift/Alt state as of
// the message; character entries compare WM_CHAR (or WM_SYSCHAR with FALT). A command found in
// the window's menu gets WM_INITMENU first and is dropped when its item is greyed or disabled.
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) {
  auto* t = reinterpret_cast<AccelTable*>(table);
  if (!msg || !Tables().count(t) || !IsWindow(hwnd)) return 0;
  UINT m = msg->message;
  bool keyDown = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
  bool character = m == WM_CHAR || m == WM_SYSCHAR;
  if (!keyDown && !character) return 0;
  BYTE mods = 0;
  if (GetKeyState(VK_CONTROL) < 0) mods |= FCONTROL;
  if (GetKeyState(VK_SHIFT) < 0) mods |= FSHIFT;
  // Bit 29 of a key message's lParam says that Alt was held, so Alt counts even where GetKeyState
  // does not report it.
  if (GetKeyState(VK_MENU) < 0 || (msg->lParam & (1 << 29))) mods |= FALT;
  for (const ACCEL& a : t->entries) {
    bool hit = false;
    if (a.fVirt & FVIRTKEY) {
      // Ctrl+S does not fire while Shift is down as well, since mods is then FCONTROL | FSHIFT.
      hit = keyDown && a.key == (WORD)msg->wParam && (a.fVirt & (FCONTROL | FSHIFT | FALT)) == mods;
    } else {
      hit = character && a.key == (WORD)(BYTE)msg->wParam && ((a.fVirt & FALT) != 0) == (m == WM_SYSCHAR);
    }
    if (hit) {
      // The first match ends the search, and 1 is returned whatever became of the command.
      AcceleratorCommand(hwnd, a.cmd);
      return 1;
    }
  }
  return 0;
}

// Gets the picture from a file or an entry, changes its colours, scales it and makes a handle, in
// that order. Icons and cursors both go through MakeCursor; they differ in where a missing hot
// spot is put.
HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (!name) return nullptr;
  ResourceImage im;
  Entry* entry = nullptr;
  // Names one variant of a picture in the entry's cache: an icon at 16 by 16 without further flags
  // is "1/0/16x16". LR_SHARED is masked out, as only shared images are stored there.
  std::string kind = std::to_string(type) + "/" + std::to_string(flags & ~LR_SHARED) + "/" + std::to_string(cx) +
                     "x" + std::to_string(cy);
  if (flags & LR_LOADFROMFILE) {
    if (IS_INTRESOURCE(name)) return nullptr;
    QString f = ResolveExisting(name);
    if (f.isEmpty() || !Decode(f, &im, cx, cy, type == IMAGE_BITMAP ? kButtonFaceGrey : -1)) return nullptr;
    if (type != IMAGE_BITMAP && (im.hotX == 0 && im.hotY == 0) && type == IMAGE_ICON) {
      im.hotX = im.width / 2;
      im.hotY = im.height / 2;
    }
  } else {
    const char* typeKey = type == IMAGE_BITMAP ? "#2" : type == IMAGE_ICON ? "#3" : "#1";
    entry = FindEntry(instance, typeKey, KeyOf(name));
    if (!entry) return nullptr;
    if ((flags & LR_SHARED) && entry->shared.count(kind)) return entry->shared[kind];
    // Passing the default 32 on already lets an SVG be drawn at its final size instead of being
    // resized afterwards.
    const int side = (flags & LR_DEFAULTSIZE) && type != IMAGE_BITMAP ? 32 : 0;
    if (!DecodeEntry(*entry, &im, cx ? cx : side, cy ? cy : side)) return nullptr;
    // No HOTSPOT was given, so the centre of the picture as drawn is used; Scale moves it along if
    // the size still changes.
    if (type == IMAGE_ICON && entry->hotX < 0) {
      im.hotX = im.width / 2;
      im.hotY = im.height / 2;
    }
  }
  if (flags & LR_LOADMAP3DCOLORS) Map3DColors(im);
  if ((flags & LR_LOADTRANSPARENT) && !im.pixels.empty()) {
    COLORREF w = GetSysColor(COLOR_WINDOW);
    // The top-left pixel's colour counts as background, and every pixel of that colour takes the
    // window colour. Alpha is forced on both sides, so only the colour is compared.
    uint32_t key = im.pixels[0] | 0xFF000000u;
    // COLORREF has red in its low byte while the pixels have blue there, so the channels are
    // reassembled.
    uint32_t to = 0xFF000000u | (uint32_t)(GetRValue(w) << 16 | GetGValue(w) << 8 | GetBValue(w));
    for (uint32_t& p : im.pixels)
      if ((p | 0xFF000000u) == key) p = to;
  }
  // Changes nothing for an SVG already drawn at this size; other images get their requested size
  // here.
  Scale(im, (flags & LR_DEFAULTSIZE) && type != IMAGE_BITMAP && cx == 0 ? 32 : cx,
        (flags & LR_DEFAULTSIZE) && type != IMAGE_BITMAP && cy == 0 ? 32 : cy);
  HANDLE made = type == IMAGE_BITMAP ? (HANDLE)BitmapOf(im) : (HANDLE)MakeCursor(im, (flags & LR_SHARED) != 0);
  // A picture loaded from a file has no entry, so its handle is not cached.
  if (entry && (flags & LR_SHARED) && made) entry->shared[kind] = made;
  return made;
}

// A text name with a null instance is still looked up in the built-in bundle.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  if (!instance && IS_INTRESOURCE(name)) return nullptr;  // no system bitmaps
  return (HBITMAP)LoadImage(instance, name, IMAGE_BITMAP, 0, 0, 0);
}

// Returns the entry's address without reading any data yet.
HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
  return reinterpret_cast<HRSRC>(FindEntry(module, KeyOf(type), KeyOf(name)));
}

namespace {
// Compares addresses across the live bundles and never dereferences e, so it can be asked about a
// handle whose bundle is gone.
bool EntryAlive(Entry* e) {
  for (Bundle* b : Bundles())
    for (auto& [key, entry] : b->entries)
      if (entry.get() == e) return true;
  return false;
}
}  // namespace

// The module is ignored, since the resource handle alone identifies the entry; the same address
// comes back as the HGLOBAL. A file that cannot be read still gives a handle, for which
// LockResource returns null.
HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
  auto* e = reinterpret_cast<Entry*>(resource);
  if (!e || !EntryAlive(e)) return nullptr;
  DataOf(*e);
  return reinterpret_cast<HGLOBAL>(e);
}

// The bytes belong to the entry: the caller must not free them, and they last until the bundle
// goes. Empty data gives null.
LPVOID LockResource(HGLOBAL data) {
  auto* e = reinterpret_cast<Entry*>(data);
  if (!e || !EntryAlive(e)) return nullptr;
  const std::vector<uint8_t>* d = DataOf(*e);
  return d->empty() ? nullptr : (LPVOID)d->data();
}

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
  auto* e = reinterpret_cast<Entry*>(resource);
  if (!e || !EntryAlive(e)) return 0;
  // Reads the file if need be, so the size may be asked before LoadResource.
  return (DWORD)DataOf(*e)->size();
}

// Nothing is released, because LoadResource hands out the entry itself and no copy.
BOOL FreeResource(HGLOBAL) { return FALSE; }

namespace casarix {

// Copies the template out. An entry that is neither menu nor dialog also returns true, with no
// lines.
bool FindResourceTemplate(HINSTANCE module, LPCSTR type, LPCSTR name, ResourceTemplate* out) {
  Entry* e = FindEntry(module, KeyOf(type), KeyOf(name));
  if (!e || !out) return false;
  *out = e->tmpl;
  return true;
}

// Gives the picture at its SIZE or own size, without the colour changes and scaling of LoadImage.
bool LoadResourceImage(HINSTANCE module, LPCSTR type, LPCSTR name, ResourceImage* out) {
  Entry* e = FindEntry(module, KeyOf(type), KeyOf(name));
  return e && out && DecodeEntry(*e, out);
}

// A copy of the list so far. Pictures and data files are read on demand, so their errors appear
// only after first use.
std::vector<std::string> ResourceErrors() { return Errors(); }

// Just the last part of the path; empty if the entry is unknown or has no file.
std::string ResourceFileName(HINSTANCE module, LPCSTR type, LPCSTR name) {
  Entry* e = FindEntry(module, KeyOf(type), KeyOf(name));
  return e ? QFileInfo(QString::fromStdString(e->file)).fileName().toStdString() : std::string();
}

// Names come in the map's text order, so "#10" stands before "#2".
std::vector<std::string> ResourceNames(HINSTANCE module, LPCSTR type) {
  std::vector<std::string> names;
  Bundle* b = BundleOf(module);
  if (!b) return names;
  const std::string key = KeyOf(type);
  for (const auto& [typeAndName, entry] : b->entries)
    if (typeAndName.first == key) names.push_back(typeAndName.second);
  return names;
}

std::vector<ResourceSymbol> ResourceSymbols(HINSTANCE module) {
  Bundle* b = BundleOf(module);
  return b ? b->symbols : std::vector<ResourceSymbol>();
}

}  // namespace casarix
