#include "platform/base/process.h"

#include "platform/base/errors.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <set>
#include <thread>

extern char** environ;

namespace casarix {
namespace {

std::mutex recorderMutex;
SpawnRecorder* currentRecorder = nullptr;
std::vector<SpawnRequest> recorded;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isRunnable(const std::string& path) { return isRegularFile(path) && access(path.c_str(), X_OK) == 0; }

bool endsWithExe(std::string_view s) { return s.size() > 4 && EqualNoCase(s.substr(s.size() - 4), ".exe"); }

// The executable of `folder` whose name equals `name` without regard to case (the first in byte
// order); empty when none does.
std::string findRunnable(const std::string& folder, const std::string& name) {
  DIR* d = opendir(folder.c_str());
  if (!d) return std::string();
  std::string best;
  while (dirent* e = readdir(d)) {
    bool lossless = false;
    std::string program = Utf8ToCp1252(e->d_name, &lossless);
    if (!lossless || !EqualNoCase(program, name)) continue;
    std::string full = folder + (folder.back() == '/' ? "" : "/") + e->d_name;
    if (isRunnable(full) && (best.empty() || full < best)) best = full;
  }
  closedir(d);
  return best;
}

// Looks up the program that `text` (a Windows path) names. Empty with *error set when there is none.
std::string locateProgram(const std::string& text, DWORD* error) {
  std::string disk = ResolvePath(text);
  if (endsWithExe(text)) {
    size_t sep = text.find_last_of("\\/");
    std::string folderText = sep == std::string::npos ? std::string() : text.substr(0, sep + 1);
    std::string name = text.substr(sep == std::string::npos ? 0 : sep + 1);
    std::string folder = ResolvePath(folderText);
    std::string found = findRunnable(folder, name.substr(0, name.size() - 4));
    if (found.empty()) found = findRunnable(folder, name);
    if (!found.empty()) return found;
    if (!isDirectory(folder)) {
      *error = ERROR_PATH_NOT_FOUND;
      return std::string();
    }
    if (isRegularFile(ResolvePath(folderText + name.substr(0, name.size() - 4)))) {
      *error = ERROR_ACCESS_DENIED;  // there, but not executable
      return std::string();
    }
  } else if (isRunnable(disk)) {
    return disk;
  }
  struct stat st;
  *error = stat(disk.c_str(), &st) == 0 ? ERROR_ACCESS_DENIED : MissingPathError(disk);
  return std::string();
}

std::string afterOneBlank(const std::string& line, size_t pos) {
  if (pos < line.size() && line[pos] == ' ') ++pos;
  return pos < line.size() ? line.substr(pos) : std::string();
}

std::mutex commandLineMutex;
std::string commandTail;
std::string commandLine;

}  // namespace

SpawnRecorder::SpawnRecorder(bool alsoSpawn) : alsoSpawn_(alsoSpawn) {
  std::lock_guard lock(recorderMutex);
  previous_ = currentRecorder;
  currentRecorder = this;
  recorded.clear();
}

SpawnRecorder::~SpawnRecorder() {
  std::lock_guard lock(recorderMutex);
  if (currentRecorder == this) currentRecorder = previous_;
  recorded.clear();
}

std::vector<SpawnRequest> SpawnRecorder::requests() const {
  std::lock_guard lock(recorderMutex);
  return recorded;
}

namespace {
// The programs started and not yet ended, kept by their reapers. Never destroyed: a reaper may
// still reach them while the process exits and its statics are torn down.
std::mutex& runningMutex = *new std::mutex;
std::set<int>& running = *new std::set<int>;
}  // namespace

bool IsProgramRunning(int processId) {
  std::lock_guard lock(runningMutex);
  return running.count(processId) > 0;
}

bool StartProgram(const SpawnRequest& request, int* error, int* processId) {
  if (processId) *processId = 0;
  {
    std::lock_guard lock(recorderMutex);
    if (currentRecorder) {
      recorded.push_back(request);
      if (!currentRecorder->alsoSpawn_) return true;
    }
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(request.program.c_str()));
  for (const std::string& a : request.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  if (!request.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.folder.c_str());
  // The child starts with no blocked signals and default handlers, whatever this process set up.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int rc = request.searchPath ? posix_spawnp(&pid, request.program.c_str(), &actions, &attr, argv.data(), environ)
                              : posix_spawn(&pid, request.program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    if (error) *error = rc;
    return false;
  }
  // Nobody waits for the program; a background thread collects its exit so it leaves no zombie.
  {
    std::lock_guard lock(runningMutex);
    running.insert(pid);
  }
  if (processId) *processId = pid;
  try {
    std::thread([pid] {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
      std::lock_guard lock(runningMutex);
      running.erase(pid);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the program still runs; its exit stays uncollected (and it counts as
    // running).
  }
  return true;
}

bool ParseCommandLine(const std::string& line, ParsedCommandLine* parsed) {
  *parsed = ParsedCommandLine{};
  size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  if (line[start] == '"') {
    size_t close = line.find('"', start + 1);
    std::string text = line.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
    parsed->program = locateProgram(text, &parsed->missing);
    parsed->tail = close == std::string::npos ? std::string() : afterOneBlank(line, close + 1);
    return true;
  }
  // A component ending in ".exe" ends the program; the first such one that exists wins.
  std::vector<size_t> exeEnds;
  for (size_t i = start; i + 4 <= line.size(); ++i) {
    size_t end = i + 4;
    if (i > start && !isSeparator(line[i - 1]) && EqualNoCase(std::string_view(line).substr(i, 4), ".exe") &&
        (end == line.size() || line[end] == ' '))
      exeEnds.push_back(end);
  }
  for (size_t end : exeEnds) {
    DWORD error = 0;
    std::string program = locateProgram(line.substr(start, end - start), &error);
    if (!program.empty()) {
      parsed->program = program;
      parsed->tail = afterOneBlank(line, end);
      return true;
    }
  }
  if (!exeEnds.empty()) {
    locateProgram(line.substr(start, exeEnds[0] - start), &parsed->missing);
    parsed->tail = afterOneBlank(line, exeEnds[0]);
    return true;
  }
  // Otherwise the longest prefix ending at a blank (or the end) that names an existing file.
  for (size_t end = line.size(); end > start; --end) {
    if (end != line.size() && line[end] != ' ') continue;
    std::string text = line.substr(start, end - start);
    struct stat st;
    if (stat(ResolvePath(text).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      parsed->program = locateProgram(text, &parsed->missing);
      parsed->tail = afterOneBlank(line, end);
      return true;
    }
  }
  size_t blank = line.find(' ', start);
  size_t end = blank == std::string::npos ? line.size() : blank;
  locateProgram(line.substr(start, end - start), &parsed->missing);
  parsed->tail = afterOneBlank(line, end);
  return true;
}

std::string CommandLineFromArgs(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc && argv && argv[i]; ++i) {
    if (i > 1) line += ' ';
    bool lossless = false;
    std::string text = Utf8ToCp1252(argv[i], &lossless);
    line += lossless ? text : std::string(argv[i]);
  }
  return line;
}

void SetCommandLineArgs(int argc, const char* const* argv) {
  std::lock_guard lock(commandLineMutex);
  commandTail = CommandLineFromArgs(argc, argv);
}

LPCSTR CommandLineTail() {
  std::lock_guard lock(commandLineMutex);
  return commandTail.c_str();
}

}  // namespace casarix

UINT WinExec(LPCSTR cmdLine, UINT showCmd) {
  casarix::ParsedCommandLine parsed;
  if (!cmdLine || !casarix::ParseCommandLine(cmdLine, &parsed)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return ERROR_FILE_NOT_FOUND;
  }
  if (parsed.program.empty()) {
    SetLastError(parsed.missing);
    return parsed.missing;
  }
  casarix::SpawnRequest request;
  request.program = parsed.program;
  if (!parsed.tail.empty()) request.args.push_back(casarix::Cp1252ToUtf8(parsed.tail));
  request.showCmd = showCmd;
  int error = 0;
  if (!casarix::StartProgram(request, &error)) {
    DWORD code = error == ENOENT ? ERROR_FILE_NOT_FOUND : error == EACCES ? ERROR_ACCESS_DENIED : 0;
    SetLastError(code ? code : casarix::ErrorFromErrno(error));
    return code;
  }
  return 33;
}

LPSTR GetCommandLine() {
  char module[4096];
  DWORD n = GetModuleFileName(nullptr, module, sizeof module);
  std::lock_guard lock(casarix::commandLineMutex);
  casarix::commandLine = "\"" + std::string(module, n < sizeof module ? n : 0) + "\"";
  if (!casarix::commandTail.empty()) casarix::commandLine += " " + casarix::commandTail;
  return casarix::commandLine.data();
}
