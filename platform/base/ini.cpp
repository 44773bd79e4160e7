#include "platform/base/ini.h"

#include "platform/base/bus.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

using namespace casarix;

namespace {

using Lines = std::vector<std::string>;

std::string trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

std::string unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool sectionName(const std::string& line, std::string* name) {
  std::string t = trim(line);
  if (t.empty() || t[0] != '[') return false;
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  if (name) *name = trim(std::string_view(t).substr(1, close - 1));
  return true;
}

bool isComment(const std::string& line) {
  std::string t = trim(line);
  return !t.empty() && t[0] == ';';
}

bool keyValue(const std::string& line, std::string* key, std::string* value) {
  if (isComment(line) || sectionName(line, nullptr)) return false;
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  std::string k = trim(std::string_view(line).substr(0, eq));
  if (k.empty()) return false;
  if (key) *key = k;
  if (value) *value = trim(std::string_view(line).substr(eq + 1));
  return true;
}

// Reads the file into lines (without their line ends). A missing file is empty and not an error;
// nullopt when the file exists but cannot be read.
std::optional<Lines> load(const std::string& disk) {
  int fd = ::open(disk.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      SetLastError(MissingPathError(disk));
      return Lines();
    }
    SetLastErrorFromErrno();
    return std::nullopt;
  }
  std::string text;
  char buf[1 << 14];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastErrorFromErrno();
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, size_t(n));
  }
  ::close(fd);
  Lines lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    pos = end + 1;
  }
  return lines;
}

struct Span {
  size_t header;  // index of the [section] line
  size_t end;     // one past its last line
};

std::optional<Span> findSection(const Lines& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name;
    if (sectionName(lines[i], &name) && EqualNoCase(name, section)) {
      size_t end = i + 1;
      while (end < lines.size() && !sectionName(lines[end], nullptr)) ++end;
      return Span{i, end};
    }
  }
  return std::nullopt;
}

std::optional<size_t> findKey(const Lines& lines, const Span& span, std::string_view key, std::string* value) {
  for (size_t i = span.header + 1; i < span.end; ++i) {
    std::string k;
    if (keyValue(lines[i], &k, value) && EqualNoCase(k, key)) return i;
  }
  return std::nullopt;
}

// The value of section/key, or nullopt when the file, section or key is missing.
std::optional<std::string> lookup(LPCSTR section, LPCSTR key, LPCSTR file) {
  if (!file) return std::nullopt;
  std::optional<Lines> lines = load(ResolvePath(file));
  if (!lines) return std::nullopt;
  std::optional<Span> span = findSection(*lines, section);
  if (!span) return std::nullopt;
  std::string value;
  if (!findKey(*lines, *span, key, &value)) return std::nullopt;
  return unquote(value);
}

DWORD copyString(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  size_t n = std::min(text.size(), size_t(size) - 1);
  memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return DWORD(n);
}

// A NUL-separated list ending in an extra NUL; when it does not fit, the list is cut, ends in two
// NULs and size - 2 is returned.
DWORD copyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  std::string all;
  for (const std::string& s : items) {
    all += s;
    all += '\0';
  }
  if (all.size() + 1 <= size) {
    memcpy(buffer, all.data(), all.size());
    buffer[all.size()] = '\0';
    if (all.empty()) buffer[1] = '\0';
    return DWORD(all.empty() ? 0 : all.size());
  }
  memcpy(buffer, all.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool validSection(const std::string& section) {
  return !section.empty() && !hasLineBreak(section) && section.find(']') == std::string::npos;
}

// Removes the section's header and lines; false when there is none.
bool eraseSection(Lines& lines, const std::optional<Span>& span) {
  if (!span) return false;
  lines.erase(lines.begin() + long(span->header), lines.begin() + long(span->end));
  return true;
}

// Serialises writers of INI files across the suite's processes, so that two programs updating
// the same file at once both keep their change. The lock is a file of the bus folder; without a
// bus folder that is safe to use the writers go unserialised.
class WriteLock {
 public:
  WriteLock() {
    fd_ = OpenBusFile("ini-write.lock", O_RDWR | O_CREAT);
    if (fd_ >= 0)
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~WriteLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  int fd_;
};

std::mutex& processWriteMutex() {
  static std::mutex m;
  return m;
}

// Loads, lets `edit` change the lines (returning false for "nothing to do"), and stores.
template <class Edit>
BOOL update(LPCSTR file, Edit edit) {
  if (!file || !*file) return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  std::string disk = ResolvePath(file);
  std::lock_guard threads(processWriteMutex());
  WriteLock processes;
  std::optional<Lines> lines = load(disk);
  disk = ResolvePathForWriting(file);
  if (!lines) return FALSE;
  if (!edit(*lines)) return TRUE;
  std::string text;
  for (const std::string& line : *lines) {
    text += line;
    text += "\r\n";
  }
  return ReplaceFileAtomically(disk, text) ? TRUE : FALSE;
}

// Where a new line goes in a section: after its last non-blank line.
size_t insertionPoint(const Lines& lines, const Span& span) {
  size_t at = span.end;
  while (at > span.header + 1 && trim(lines[at - 1]).empty()) --at;
  return at;
}

std::mutex profileMutex;
std::string profileOverride;

struct LayerDefault {
  const char* section;
  const char* key;
  const char* value;
};
const LayerDefault kLayerDefaults[] = {
    {"windows", "DoubleClickSpeed", "550"},
};

const char* layerDefault(LPCSTR section, LPCSTR key) {
  if (!section || !key) return nullptr;
  for (const LayerDefault& d : kLayerDefaults)
    if (EqualNoCase(d.section, section) && EqualNoCase(d.key, key)) return d.value;
  return nullptr;
}

}  // namespace

namespace casarix {

INT ParseProfileInt(const std::string& value) {
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  if (i < value.size() && value[i] == '-') {
    negative = true;
    ++i;
  }
  int base = 10;
  if (i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Magnitudes beyond 32 bits stop growing, so a huge count cannot wrap round to a small one.
  uint64_t magnitude = 0;
  for (; i < value.size(); ++i) {
    char c = value[i];
    int d = c >= '0' && c <= '9' ? c - '0' : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                          : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) break;
    magnitude = std::min<uint64_t>(magnitude * uint64_t(base) + uint64_t(d), 0xFFFFFFFFull);
  }
  if (negative) return magnitude >= 0x80000000ull ? INT_MIN : -INT(magnitude);
  return INT(uint32_t(magnitude));
}

void SetProfilePath(const std::string& programPath) {
  std::lock_guard lock(profileMutex);
  profileOverride = programPath;
}

std::string GetProfilePath() {
  {
    std::lock_guard lock(profileMutex);
    if (!profileOverride.empty()) return profileOverride;
  }
  if (const char* env = getenv("CASARIX_PROFILE"); env && *env) return env;
  std::string config;
  if (const char* xdg = getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    config = xdg;
  else if (const char* home = getenv("HOME"); home && *home)
    config = std::string(home) + "/.config";
  else
    config = "/tmp";
  return ToProgramPath(config + "/casarix/win.ini");
}

}  // namespace casarix

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size, LPCSTR file) {
  if (!buffer || size == 0) return 0;
  if (!section || !key) {
    std::vector<std::string> names;
    std::optional<Lines> lines = file ? load(ResolvePath(file)) : std::nullopt;
    if (lines) {
      if (!section) {
        for (const std::string& line : *lines) {
          std::string name;
          if (sectionName(line, &name)) names.push_back(name);
        }
      } else if (std::optional<Span> span = findSection(*lines, section)) {
        for (size_t i = span->header + 1; i < span->end; ++i) {
          std::string k;
          if (keyValue((*lines)[i], &k, nullptr)) names.push_back(k);
        }
      }
    }
    return copyList(names, buffer, size);
  }
  std::optional<std::string> value = lookup(section, key, file);
  return copyString(value ? *value : std::string(def ? def : ""), buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT def, LPCSTR file) {
  if (!section || !key) return UINT(def);
  std::optional<std::string> value = lookup(section, key, file);
  return value ? UINT(ParseProfileInt(*value)) : UINT(def);
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file) {
  std::vector<std::string> items;
  std::optional<Lines> lines = section && file ? load(ResolvePath(file)) : std::nullopt;
  if (lines) {
    if (std::optional<Span> span = findSection(*lines, section)) {
      for (size_t i = span->header + 1; i < span->end; ++i) {
        const std::string& line = (*lines)[i];
        std::string k, v;
        if (keyValue(line, &k, &v))
          items.push_back(k + "=" + v);
        else if (!isComment(line) && !trim(line).empty())
          items.push_back(trim(line));
      }
    }
  }
  return copyList(items, buffer, size);
}

DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR file) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, file);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if (!section) {
    // Win32's "flush the cache" call; there is no cache.
    if (!key && !value) return TRUE;
    return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  }
  std::string sec = trim(section);
  std::string k = key ? trim(key) : std::string();
  if (!validSection(sec) ||
      (key && (k.empty() || hasLineBreak(k) || k.find('=') != std::string::npos || k[0] == '[' || k[0] == ';')) ||
      (value && hasLineBreak(value)))
    return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  return update(file, [&](Lines& lines) {
    std::optional<Span> span = findSection(lines, sec);
    if (!key) return eraseSection(lines, span);
    std::string line = k + "=" + (value ? value : "");
    if (!span) {
      if (!value) return false;
      lines.push_back("[" + sec + "]");
      lines.push_back(line);
      return true;
    }
    std::optional<size_t> at = findKey(lines, *span, k, nullptr);
    if (!value) {
      if (!at) return false;
      lines.erase(lines.begin() + long(*at));
      return true;
    }
    if (at) {
      if (lines[*at] == line) return false;
      lines[*at] = line;
    } else {
      lines.insert(lines.begin() + long(insertionPoint(lines, *span)), line);
    }
    return true;
  });
}

namespace {

// The key's line of the section in `text` (without its line end): where it starts and how long
// it is; false when the section or the key is missing.
bool findKeyLine(const std::string& text, std::string_view section, std::string_view key, size_t* start,
                 size_t* length) {
  bool inSection = false;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string name;
    if (sectionName(line, &name)) {
      // The first section of the name wins, as for the readers.
      if (inSection) return false;
      inSection = EqualNoCase(name, section);
    } else if (std::string k; inSection && keyValue(line, &k, nullptr) && EqualNoCase(k, key)) {
      *start = pos;
      *length = line.size();
      return true;
    }
    pos = end + 1;
  }
  return false;
}

bool readAll(int fd, std::string* text) {
  char buf[1 << 14];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text->append(buf, size_t(n));
  }
}

constexpr size_t kDiskSector = 512;

// The in-place write of WritePrivateProfileStringInPlace, with the writers' locks held: true when
// the file held the key's line at the new line's length and now holds the new line, flushed;
// false to write the file whole instead.
bool writeLineInPlace(const std::string& disk, std::string_view section, const std::string& key, const std::string& line) {
  int fd = ::open(disk.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  std::string text;
  size_t start = 0, length = 0;
  bool done = false;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) && readAll(fd, &text) &&
      findKeyLine(text, section, key, &start, &length) && length == line.size()) {
    size_t first = 0, last = line.size();
    while (first < last && text[start + first] == line[first]) ++first;
    while (last > first && text[start + last - 1] == line[last - 1]) --last;
    if (first == last) {
      done = true;  // the file holds the line already
    } else if ((start + first) / kDiskSector == (start + last - 1) / kDiskSector) {
      // Only the bytes that differ are written, all within one sector of the disk, which it writes
      // whole or not at all: a crash leaves the old line or the new one.
      const char* bytes = line.data() + first;
      const size_t count = last - first;
      done = pwrite(fd, bytes, count, off_t(start + first)) == ssize_t(count) && fdatasync(fd) == 0;
    }
  }
  ::close(fd);
  return done;
}

}  // namespace

BOOL WritePrivateProfileStringInPlace(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if (!section || !key || !value || !file || !*file) return WritePrivateProfileString(section, key, value, file);
  const std::string sec = trim(section), k = trim(key);
  if (!validSection(sec) || k.empty() || hasLineBreak(k) || k.find('=') != std::string::npos || k[0] == '[' ||
      k[0] == ';' || hasLineBreak(value))
    return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  {
    std::lock_guard threads(processWriteMutex());
    WriteLock processes;
    if (writeLineInPlace(ResolvePath(file), sec, k, k + "=" + value)) return TRUE;
  }
  return WritePrivateProfileString(section, key, value, file);
}

BOOL WritePrivateProfileSection(LPCSTR section, LPCSTR data, LPCSTR file) {
  if (!section) return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  std::string sec = trim(section);
  if (!validSection(sec))
    return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  Lines body;
  for (const char* p = data; p && *p; p += strlen(p) + 1) {
    if (hasLineBreak(p)) return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
    body.push_back(p);
  }
  return update(file, [&](Lines& lines) {
    std::optional<Span> span = findSection(lines, sec);
    if (!data) return eraseSection(lines, span);
    if (!span) {
      lines.push_back("[" + sec + "]");
      lines.insert(lines.end(), body.begin(), body.end());
      return true;
    }
    // The section's old lines go, up to the blank lines that separate it from the next one.
    size_t keepFrom = insertionPoint(lines, *span);
    lines.erase(lines.begin() + long(span->header + 1), lines.begin() + long(keepFrom));
    lines.insert(lines.begin() + long(span->header + 1), body.begin(), body.end());
    return true;
  });
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, INT def) {
  std::string path = GetProfilePath();
  if (!section || !key) return UINT(def);
  if (std::optional<std::string> value = lookup(section, key, path.c_str())) return UINT(ParseProfileInt(*value));
  if (const char* d = layerDefault(section, key)) return UINT(ParseProfileInt(d));
  return UINT(def);
}

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size) {
  std::string path = GetProfilePath();
  if (section && key) {
    if (!lookup(section, key, path.c_str()))
      if (const char* d = layerDefault(section, key)) def = d;
  }
  return GetPrivateProfileString(section, key, def, buffer, size, path.c_str());
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  std::string path = GetProfilePath();
  // The settings file's folder is the layer's own: make it on first use.
  std::string disk = ResolvePath(path);
  size_t slash = disk.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    std::string folder = disk.substr(0, slash);
    for (size_t i = 1; i <= folder.size(); ++i)
      if (i == folder.size() || folder[i] == '/') mkdir(folder.substr(0, i).c_str(), 0755);
  }
  return WritePrivateProfileString(section, key, value, path.c_str());
}
