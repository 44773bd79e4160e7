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

// Sets `key` in `group` of a key file's text, adding the group or the key where missing.
std::string withKey(const std::string& text, const std::string& group, const std::string& key, const std::string& value) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::string header = "[" + group + "]";
  size_t start = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == header) start = i;
  const std::string line = key + "=" + value;
  if (start == lines.size()) {
    if (!lines.empty() && !lines.back().empty()) lines.push_back("");
    lines.push_back(header);
    lines.push_back(line);
  } else {
    size_t end = start + 1;
    while (end < lines.size() && !(lines[end].size() > 1 && lines[end][0] == '[')) ++end;
    size_t found = end;
    for (size_t i = start + 1; i < end; ++i)
      if (lines[i].compare(0, key.size() + 1, key + "=") == 0) found = i;
    if (found < end) {
      lines[found] = line;
    } else {
      size_t at = end;
      while (at > start + 1 && lines[at - 1].empty()) --at;
      lines.insert(lines.begin() + long(at), line);
    }
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// The value of `key` in `group` of a key file, or empty.
std::string keyOf(const std::string& text, const std::string& group, const std::string& key) {
  std::stringstream in(text);
  bool inGroup = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inGroup = line == "[" + group + "]";
      continue;
    }
    if (!inGroup) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string k = line.substr(0, eq);
    while (!k.empty() && k.back() == ' ') k.pop_back();
    if (k != key) continue;
    std::string v = line.substr(eq + 1);
    while (!v.empty() && v.front() == ' ') v.erase(0, 1);
    return v;
  }
  return std::string();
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
  std::string added = keyOf(text, "Added Associations", type.mimeType);
  if (added.find(type.desktopId + ";") == std::string::npos)
    text = withKey(text, "Added Associations", type.mimeType, type.desktopId + ";" + added);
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
