#include "platform/base/file_types.h"

#include "platform/base/files.h"
#include "platform/base/text.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace casarix {
namespace {

std::string variableOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value == '/' ? std::string(value) : fallback;
}

std::string home() {
  const char* h = std::getenv("HOME");
  return h && *h == '/' ? std::string(h) : std::string();
}

std::string dataHome() { return variableOr("XDG_DATA_HOME", home() + "/.local/share"); }
std::string configHome() { return variableOr("XDG_CONFIG_HOME", home() + "/.config"); }

std::vector<std::string> splitColons(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ':');)
    if (!part.empty() && part[0] == '/') parts.push_back(part);
  return parts;
}

std::vector<std::string> dataDirs() {
  const char* value = std::getenv("XDG_DATA_DIRS");
  return splitColons(value && *value ? value : "/usr/local/share:/usr/share");
}

std::vector<std::string> configDirs() {
  const char* value = std::getenv("XDG_CONFIG_DIRS");
  return splitColons(value && *value ? value : "/etc/xdg");
}

bool makeFolders(const std::string& folder) {
  for (size_t i = 1; i <= folder.size(); ++i)
    if (i == folder.size() || folder[i] == '/') mkdir(folder.substr(0, i).c_str(), 0755);
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool readText(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  return true;
}

// A desktop entry's string value: no line breaks; a backslash doubled.
std::string entryValue(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n' || c == '\r') continue;
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// An Exec argument: quoted, with the characters a desktop entry reserves escaped.
std::string execArgument(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return entryValue(out + "\"");
}

// "Open with Tarvo &Domovia" -> "Tarvo Domovia".
std::string nameOfOpenWith(const std::string& openWith) {
  std::string name = openWith;
  const std::string lead = "Open with ";
  if (name.compare(0, lead.size(), lead) == 0) name.erase(0, lead.size());
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '&' && i + 1 < name.size() && name[i + 1] != '&') continue;
    if (name[i] == '&') ++i;
    out += name[i];
  }
  return out;
}

// A key file (a desktop entry, mimeapps.list) line by line, as the desktop reads it: a line ends
// at LF, a CR before it belongs to the ending; blanks before a line are ignored; "#" begins a
// comment; "[name]" (blanks allowed after it) begins a group; "key=value" is an entry, the key
// and the value without the blanks around them. Any other line (a lone "[", say) is kept but
// means nothing. A group named twice is one group, and of a key given twice the last counts.
struct KeyFileLine {
  enum Kind { kBlank, kComment, kGroup, kEntry, kOther };
  Kind kind = kOther;
  std::string text;  // the line as it was, without its ending
  std::string end;   // "\n", "\r\n", or "" for a last line without one
  std::string name;  // the group's name, or the entry's key
  std::string value;
};

std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

KeyFileLine classified(std::string text, std::string end) {
  KeyFileLine line;
  line.text = std::move(text);
  line.end = std::move(end);
  const std::string t = trimmed(line.text);
  if (t.empty()) {
    line.kind = KeyFileLine::kBlank;
  } else if (t[0] == '#') {
    line.kind = KeyFileLine::kComment;
  } else if (t[0] == '[') {
    const size_t close = t.find(']');
    if (close != std::string::npos && close + 1 == t.size()) {
      line.kind = KeyFileLine::kGroup;
      line.name = t.substr(1, close - 1);
    }
  } else if (const size_t eq = t.find('='); eq != std::string::npos && eq > 0) {
    line.kind = KeyFileLine::kEntry;
    line.name = trimmed(t.substr(0, eq));
    line.value = trimmed(t.substr(eq + 1));
  }
  return line;
}

std::vector<KeyFileLine> keyFileLines(const std::string& text) {
  std::vector<KeyFileLine> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t lf = text.find('\n', at);
    if (lf == std::string::npos) {
      lines.push_back(classified(text.substr(at), ""));
      break;
    }
    const bool cr = lf > at && text[lf - 1] == '\r';
    lines.push_back(classified(text.substr(at, lf - at - (cr ? 1 : 0)), cr ? "\r\n" : "\n"));
    at = lf + 1;
  }
  return lines;
}

std::string keyFileText(const std::vector<KeyFileLine>& lines) {
  std::string out;
  for (const KeyFileLine& line : lines) out += line.text + line.end;
  return out;
}

// The value of `key` in `group` (the last one given); empty when there is none.
std::string keyOf(const std::string& text, const std::string& group, const std::string& key) {
  std::string value;
  bool inGroup = false;
  for (const KeyFileLine& line : keyFileLines(text)) {
    if (line.kind == KeyFileLine::kGroup) inGroup = line.name == group;
    if (inGroup && line.kind == KeyFileLine::kEntry && line.name == key) value = line.value;
  }
  return value;
}

// Sets `key` in `group` to `value`: the key's first line there takes the new value and its other
// lines go, so that the desktop and this file's readers see the one value; a missing key goes
// after the group's last line that is not blank, and a missing group at the end of the file.
// Every other line stays as it was, with its own line ending; new lines take the file's.
std::string withKey(const std::string& text, const std::string& group, const std::string& key, const std::string& value) {
  std::vector<KeyFileLine> lines = keyFileLines(text);
  const std::string end = !lines.empty() && lines.front().end == "\r\n" ? "\r\n" : "\n";
  const KeyFileLine entry = classified(key + "=" + value, end);
  bool inGroup = false, set = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    KeyFileLine& line = lines[i];
    if (line.kind == KeyFileLine::kGroup) {
      inGroup = line.name == group;
      continue;
    }
    if (!inGroup || line.kind != KeyFileLine::kEntry || line.name != key) continue;
    if (set) {
      lines.erase(lines.begin() + long(i--));
    } else {
      line = KeyFileLine{entry.kind, entry.text, line.end, entry.name, entry.value};
      set = true;
    }
  }
  if (set) return keyFileText(lines);
  // The group's first appearance ends at the next group (or at the end of the file).
  size_t first = std::string::npos;
  for (size_t i = 0; i < lines.size() && first == std::string::npos; ++i)
    if (lines[i].kind == KeyFileLine::kGroup && lines[i].name == group) first = i;
  if (first != std::string::npos) {
    size_t at = first + 1;
    while (at < lines.size() && lines[at].kind != KeyFileLine::kGroup) ++at;
    while (at > first + 1 && lines[at - 1].kind == KeyFileLine::kBlank) --at;
    if (lines[at - 1].end.empty()) lines[at - 1].end = end;
    lines.insert(lines.begin() + long(at), entry);
    return keyFileText(lines);
  }
  if (!lines.empty() && lines.back().end.empty()) lines.back().end = end;
  if (!lines.empty() && lines.back().kind != KeyFileLine::kBlank) lines.push_back(classified("", end));
  lines.push_back(classified("[" + group + "]", end));
  lines.push_back(entry);
  return keyFileText(lines);
}

// Runs a tool of the desktop with its arguments when it is on the path; waits for it.
void runTool(const char* tool, const std::string& argument) {
  const char* path = std::getenv("PATH");
  bool found = false;
  for (const std::string& folder : splitColons(path ? path : "/usr/bin:/bin"))
    found |= access((folder + "/" + tool).c_str(), X_OK) == 0;
  if (!found) return;
  std::string a0 = tool, a1 = argument;
  char* argv[] = {a0.data(), a1.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, tool, &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

// The program an Exec line starts, its links followed: the first word, found on the path when it
// has no '/'.
std::string execProgram(const std::string& exec) {
  std::string word;
  size_t i = 0;
  while (i < exec.size() && exec[i] == ' ') ++i;
  if (i < exec.size() && exec[i] == '"') {
    for (++i; i < exec.size() && exec[i] != '"'; ++i) {
      if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
      word += exec[i];
    }
  } else {
    while (i < exec.size() && exec[i] != ' ') word += exec[i++];
  }
  if (word.empty()) return std::string();
  if (word.find('/') == std::string::npos) {
    const char* path = std::getenv("PATH");
    std::string found;
    for (const std::string& folder : splitColons(path ? path : "/usr/bin:/bin"))
      if (found.empty() && access((folder + "/" + word).c_str(), X_OK) == 0) found = folder + "/" + word;
    if (found.empty()) return std::string();
    word = found;
  }
  char real[PATH_MAX];
  return realpath(word.c_str(), real) ? std::string(real) : word;
}

}  // namespace

bool RegisterDesktopFileType(const DesktopFileType& type) {
  const std::string data = dataHome(), config = configHome();
  if (home().empty() && (data[0] != '/' || config[0] != '/')) return false;
  const std::string mime = data + "/mime", packages = mime + "/packages", applications = data + "/applications";
  if (!makeFolders(packages) || !makeFolders(applications) || !makeFolders(config)) return false;

  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                    "  <mime-type type=\"" + MarkupEscaped(type.mimeType) + "\">\n"
                    "    <comment>" + MarkupEscaped(type.description) + "</comment>\n";
  if (!type.iconName.empty()) xml += "    <icon name=\"" + MarkupEscaped(type.iconName) + "\"/>\n";
  for (const std::string& pattern : type.patterns) xml += "    <glob pattern=\"" + MarkupEscaped(pattern) + "\"/>\n";
  xml += "  </mime-type>\n</mime-info>\n";
  std::string stem = type.desktopId;
  if (stem.size() > 8 && stem.compare(stem.size() - 8, 8, ".desktop") == 0) stem.resize(stem.size() - 8);
  if (!ReplaceFileAtomically(packages + "/" + stem + ".xml", xml)) return false;

  const std::string folder = type.programFolder.size() > 1 && type.programFolder.back() == '/'
                                 ? type.programFolder.substr(0, type.programFolder.size() - 1)
                                 : type.programFolder;
  std::string entry = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Name=" + entryValue(nameOfOpenWith(type.openWith)) + "\n"
                      "Comment=" + entryValue(type.description) + "\n"
                      "Exec=" + execArgument(folder + "/" + type.programFile) + " %f\n"
                      "Path=" + entryValue(folder) + "\n";
  if (!type.iconName.empty()) entry += "Icon=" + entryValue(type.iconName) + "\n";
  entry += "Terminal=false\n"
           "NoDisplay=true\n"
           "MimeType=" + entryValue(type.mimeType) + ";\n";
  if (!ReplaceFileAtomically(applications + "/" + type.desktopId, entry)) return false;

  const std::string list = config + "/mimeapps.list";
  std::string text;
  readText(list, &text);
  text = withKey(text, "Default Applications", type.mimeType, type.desktopId + ";");
  // The entry first among the programs the user added for the type, the others kept after it.
  std::string added = type.desktopId + ";";
  bool listed = false;
  std::stringstream others(keyOf(text, "Added Associations", type.mimeType));
  for (std::string id; std::getline(others, id, ';');) {
    id = trimmed(id);
    listed |= id == type.desktopId;
    if (!id.empty() && id != type.desktopId) added += id + ";";
  }
  if (!listed) text = withKey(text, "Added Associations", type.mimeType, added);
  if (!ReplaceFileAtomically(list, text)) return false;

  runTool("update-mime-database", mime);
  runTool("update-desktop-database", applications);
  return true;
}

bool FindDesktopFileTypeOwner(const std::string& mimeType, DesktopFileTypeOwner* owner) {
  std::vector<std::string> lists = {configHome() + "/mimeapps.list"};
  for (const std::string& d : configDirs()) lists.push_back(d + "/mimeapps.list");
  std::vector<std::string> applications = {dataHome() + "/applications"};
  for (const std::string& d : dataDirs()) applications.push_back(d + "/applications");
  for (const std::string& a : applications) lists.push_back(a + "/mimeapps.list");
  for (const std::string& a : applications) lists.push_back(a + "/defaults.list");
  for (const std::string& list : lists) {
    std::string text;
    if (!readText(list, &text)) continue;
    std::string ids = keyOf(text, "Default Applications", mimeType);
    std::stringstream in(ids);
    for (std::string id; std::getline(in, id, ';');) {
      id = trimmed(id);
      if (id.empty()) continue;
      for (const std::string& folder : applications) {
        std::string entry;
        if (!readText(folder + "/" + id, &entry)) continue;
        const std::string program = execProgram(keyOf(entry, "Desktop Entry", "Exec"));
        if (owner) {
          owner->desktopId = id;
          const size_t slash = program.find_last_of('/');
          owner->programFolder = slash == std::string::npos ? keyOf(entry, "Desktop Entry", "Path")
                                                            : program.substr(0, slash ? slash : 1);
          owner->programFile = slash == std::string::npos ? program : program.substr(slash + 1);
        }
        return true;
      }
    }
  }
  return false;
}

}  // namespace casarix
