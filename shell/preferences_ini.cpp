/*
 * Reads and edits INI files with no cache: each lookup or write loads the whole file into lines
 * and scans them from the top. Both readers share one lookup, whose empty result means "use the
 * default". The writer repeats the same section and key matching on its own copy of the lines,
 * changes or adds one entry, and writes the whole file back.
 */
#include "shell/preferences_ini.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/paths.h"

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// A file that can't be opened gives no lines, so readers see a missing key and the writer starts
// from nothing. Binary mode may leave a '\r' on each line; it is dropped here because the writer
// adds "\r\n" itself.
std::vector<std::string> ReadLines(const std::string& hostPath) {
  std::vector<std::string> lines;
  std::ifstream in(hostPath, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The section name of a "[name]" line.
std::optional<std::string> SectionOf(const std::string& line) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  // Text after the first ']' is ignored, so "[View] x" still names View.
  size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The value of key in section, as stored (trimmed, one pair of quotes removed).
std::optional<std::string> Lookup(const char* section, const char* key, const char* path) {
  if (!section || !key || !path) return std::nullopt;
  std::vector<std::string> lines = ReadLines(casarix::ResolvePath(path));
  bool inSection = false;
  for (const std::string& line : lines) {
    if (auto name = SectionOf(line)) {
      if (inSection) return std::nullopt;  // the first section of that name decides
      inSection = SameName(*name, section);
      continue;
    }
    if (!inSection) continue;
    size_t eq = line.find('=');
    // The whole text before '=' must match, so "; Zoom=2" has the key "; Zoom" and is not found as
    // Zoom.
    if (eq == std::string::npos || !SameName(Trim(line.substr(0, eq)), key)) continue;
    std::string value = Trim(line.substr(eq + 1));
    // The size test stops a lone quote from serving as both ends. Blanks inside the quotes
    // survive, since trimming came first.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return std::nullopt;
}

}  // namespace

int ReadIniInt(const char* section, const char* key, int defaultValue, const char* path) {
  std::optional<std::string> value = Lookup(section, key, path);
  if (!value) return defaultValue;
  const char* p = value->c_str();
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = *p == '-';
  if (negative) ++p;
  unsigned long n = 0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    // Setting bit 0x20 lowers a letter's case, so 'F' counts as 15 and "0x1F" gives 1 * 16 + 15 =
    // 31.
    for (p += 2; std::isxdigit(static_cast<unsigned char>(*p)); ++p)
      n = n * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(*p)) ? *p - '0' : (*p | 0x20) - 'a' + 10);
  } else {
    for (; *p >= '0' && *p <= '9'; ++p) n = n * 10 + static_cast<unsigned long>(*p - '0');
  }
  // Only the low 32 bits are kept: "4294967295" reads as -1.
  int result = static_cast<int>(static_cast<uint32_t>(n));
  return negative ? -result : result;
}

DWORD ReadIniString(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                    const char* path) {
  if (!buffer || size == 0) return 0;
  std::optional<std::string> value = Lookup(section, key, path);
  // A key stored with an empty value yields empty text, not the default.
  std::string text = value ? *value : (defaultValue ? defaultValue : "");
  // With size 4, "metric" is stored as "met" and 3 is returned.
  size_t n = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

bool WriteIniString(const char* section, const char* key, const char* value, const char* path) {
  if (!section || !key || !value || !path) return false;
  std::string host = casarix::ResolvePath(path);
  std::vector<std::string> lines = ReadLines(host);
  std::string entry = std::string(key) + "=" + value;
  bool inSection = false;
  bool found = false;
  size_t sectionEnd = 0;  // one past the last key line of the section
  for (size_t i = 0; i < lines.size(); ++i) {
    if (auto name = SectionOf(lines[i])) {
      if (inSection) break;
      inSection = SameName(*name, section);
      if (inSection) {
        found = true;
        sectionEnd = i + 1;
      }
      continue;
    }
    if (!inSection) continue;
    size_t eq = lines[i].find('=');
    if (eq != std::string::npos && SameName(Trim(lines[i].substr(0, eq)), key)) {
      lines[i] = entry;
      // Real insertion points never exceed lines.size(), so this larger value skips the insert
      // below.
      sectionEnd = lines.size() + 1;  // replaced: nothing to insert
      break;
    }
    // Blank lines don't move the end: with the header at 0, a key at 1 and a blank at 2, the new
    // entry goes in at 2, above the blank.
    if (!Trim(lines[i]).empty()) sectionEnd = i + 1;
  }
  if (!found) {
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(entry);
  } else if (sectionEnd <= lines.size()) {
    lines.insert(lines.begin() + static_cast<long>(sectionEnd), entry);
  }
  // Opening empties the file, so all its lines must have been read by now.
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out);
}
