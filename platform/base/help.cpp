#include "platform/base/help.h"

#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/shell_exec.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace casarix {
namespace {

constexpr std::streamoff kMaxMapSize = 1 << 20;

bool isRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A page named by the map must stay inside the export: relative, no "..", no control characters.
bool isSafePage(const std::string& page) {
  if (page.empty() || page[0] == '\\' || page[0] == '/' || (page.size() > 1 && page[1] == ':')) return false;
  for (unsigned char c : page)
    if (c < 0x20 || c == 0x7F) return false;
  size_t start = 0;
  while (start <= page.size()) {
    size_t end = page.find_first_of("\\/", start);
    if (end == std::string::npos) end = page.size();
    if (page.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool parseNumber(const std::string& text, unsigned long* value) {
  if (text.empty()) return false;
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  unsigned long v = 0;
  for (char c : digits) {
    int d = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0 || v > (0xFFFFFFFFul - unsigned(d)) / (hex ? 16 : 10)) return false;
    v = v * (hex ? 16 : 10) + unsigned(d);
  }
  *value = v;
  return true;
}

// The page that `map` (the text of context.map) lists for `id`; empty when none.
std::string pageForContext(const std::string& map, unsigned long id) {
  std::istringstream in(map);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    size_t blank = line.find_first_of(" \t", start);
    if (blank == std::string::npos) continue;
    unsigned long number = 0;
    if (!parseNumber(line.substr(start, blank - start), &number) || number != id) continue;
    size_t pageStart = line.find_first_not_of(" \t", blank);
    size_t pageEnd = line.find_last_not_of(" \t");
    if (pageStart == std::string::npos) continue;
    std::string page = line.substr(pageStart, pageEnd - pageStart + 1);
    if (isSafePage(page)) return page;
  }
  return std::string();
}

std::string readSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxMapSize) return std::string();
  in.seekg(0);
  std::string text(size_t(size), '\0');
  in.read(text.data(), size);
  return in ? text : std::string();
}

// The help file's path without the "::/topic" and ">window" suffixes and without its extension.
std::string exportFolderText(std::string file) {
  size_t cut = file.find("::");
  if (cut != std::string::npos) file.resize(cut);
  cut = file.find('>');
  if (cut != std::string::npos) file.resize(cut);
  size_t sep = file.find_last_of("\\/");
  size_t dot = file.find_last_of('.');
  if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) file.resize(dot);
  return file;
}

bool openPage(const std::string& page) { return !page.empty() && OpenOnDesktop(page, std::string(), 1) > 32; }

// Help asked for while the file has no export on this machine: the user is told which file is
// missing instead of seeing nothing happen.
void sayNotInstalled(HWND owner, const char* file) {
  std::string path = file;
  const size_t suffix = path.find("::");
  if (suffix != std::string::npos) path.resize(suffix);
  const std::string text = "The help file \"" + ResolvePath(path) + "\" is not installed, so its help cannot be shown.";
  MessageBox(owner, text.c_str(), "Help", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

std::string HelpPageFor(const std::string& helpFile, bool context, unsigned long contextId) {
  std::string folder = exportFolderText(helpFile);
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return std::string();
  if (context) {
    std::string page = pageForContext(readSmallFile(ResolvePath(folder + "\\context.map")), contextId);
    if (!page.empty()) {
      std::string disk = ResolvePath(folder + "\\" + page);
      if (isRegularFile(disk)) return disk;
    }
  }
  std::string index = ResolvePath(folder + "\\index.html");
  return isRegularFile(index) ? index : std::string();
}

}  // namespace casarix

HWND HtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data) {
  if (!file || !*file) return nullptr;
  std::string page;
  switch (command) {
    case HH_DISPLAY_TOPIC:
    case HH_DISPLAY_TOC:
    case HH_DISPLAY_INDEX: page = casarix::HelpPageFor(file, false, 0); break;
    case HH_HELP_CONTEXT: page = casarix::HelpPageFor(file, true, (unsigned long)(data & 0xFFFFFFFFu)); break;
    default: return nullptr;
  }
  if (page.empty()) {
    casarix::sayNotInstalled(owner, file);
    return nullptr;
  }
  // Not a window of this process: only a sign that help is showing.
  return casarix::openPage(page) ? reinterpret_cast<HWND>(static_cast<intptr_t>(1)) : nullptr;
}

BOOL WinHelp(HWND owner, LPCSTR file, UINT command, ULONG_PTR data) {
  if (command == HELP_QUIT) return TRUE;
  if (!file || !*file) return FALSE;
  std::string page;
  switch (command) {
    case HELP_CONTEXT: page = casarix::HelpPageFor(file, true, (unsigned long)(data & 0xFFFFFFFFu)); break;
    case HELP_CONTENTS:
    case HELP_FINDER: page = casarix::HelpPageFor(file, false, 0); break;
    default: return FALSE;
  }
  if (page.empty()) {
    casarix::sayNotInstalled(owner, file);
    return FALSE;
  }
  return casarix::openPage(page) ? TRUE : FALSE;
}
