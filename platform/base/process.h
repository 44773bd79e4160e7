// Starting the suite's programs and outside programs, and the command line a program receives.
//
// WinExec takes a Windows command line: a program path followed by one blank and a tail. The
// program part ends where a path component ending in ".exe" (any case) ends; without such a
// component it is the longest prefix (up to a blank or the end) that names an existing file. The
// program is looked up through ResolvePath; "X.EXE" stands for the Linux executable "X" in the same
// folder (matched without regard to case), or for a file that really is called "X.exe" when that is
// executable. The tail goes to the program verbatim as one argument, quotes and blanks kept (in
// UTF-8, like every text at the system's edge); no shell ever sees it. The program starts in the
// current folder and is not waited for.
#pragma once

#include "platform/wintypes.h"

#include <string>
#include <vector>

// >31 when the program was started; 2 (ERROR_FILE_NOT_FOUND) when it does not exist or the line is
// empty, 3 when its folder does not exist, 5 when it cannot be run, 0 when the start failed.
UINT WinExec(LPCSTR cmdLine, UINT showCmd);

// The command line of this process: the program path in double quotes, a blank and the tail
// (see SetCommandLineArgs). Without a tail just the quoted path.
LPSTR GetCommandLine();

namespace casarix {

// One program start: what would be executed, with which arguments (argv[1..], as the program
// receives them), in which folder (empty: the current one). `searchPath` when `program` is a bare name looked up on $PATH.
struct SpawnRequest {
  std::string program;
  std::vector<std::string> args;
  std::string folder;
  bool searchPath = false;
  UINT showCmd = 0;
};

// While a recorder lives, every start is recorded in order; with `alsoSpawn` false nothing is run
// and each start counts as a success. Recorders do not nest: a new one replaces the previous one
// until it goes away.
class SpawnRecorder {
 public:
  explicit SpawnRecorder(bool alsoSpawn = false);
  ~SpawnRecorder();
  SpawnRecorder(const SpawnRecorder&) = delete;
  SpawnRecorder& operator=(const SpawnRecorder&) = delete;
  std::vector<SpawnRequest> requests() const;

 private:
  friend bool StartProgram(const SpawnRequest& request, int* error, int* processId);
  bool alsoSpawn_;
  SpawnRecorder* previous_;
};

// Starts a program (posix_spawn, environment inherited, no wait; the child is reaped in the
// background). False with *error (an errno value) when it could not be started. *processId (when
// given) names the started program for IsProgramRunning; 0 for a start a recorder took.
bool StartProgram(const SpawnRequest& request, int* error = nullptr, int* processId = nullptr);
// True while a program this process started has not ended.
bool IsProgramRunning(int processId);

// The program path on disk that a WinExec line names, and its tail; false when the line is empty.
// `program` is empty when nothing on disk matches; then *missing holds the Win32 error.
struct ParsedCommandLine {
  std::string program;
  std::string tail;
  DWORD missing = 0;
};
bool ParseCommandLine(const std::string& line, ParsedCommandLine* parsed);

// The WinMain command line rebuilt from a process's arguments: argv[1..] joined with blanks, each
// turned from UTF-8 into CP1252 (kept as it is when it is not UTF-8 or has characters CP1252
// lacks). So the tail a program handed to WinExec arrives byte for byte.
std::string CommandLineFromArgs(int argc, const char* const* argv);
// Remembers the arguments for GetCommandLine (the entry point calls this once).
void SetCommandLineArgs(int argc, const char* const* argv);
// The arguments after the program name, as WinMain receives them ("" when there are none).
LPCSTR CommandLineTail();

}  // namespace casarix
