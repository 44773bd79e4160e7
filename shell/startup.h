// Start-up, the message loop and shutdown of the main program, and the process-wide state they
// set up for the rest of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/program/command_ids.h"
#include "platform/gdi/gdi.h"
#include "platform/wintypes.h"
#include "services/cursors.h"
#include "services/program_services.h"

// The program's folder, resource module and instance are TheProgram()'s; start-up fills them.
extern HMENU MainMenu;
extern HACCEL MainAccelerators;
extern bool RescueInProgress;
extern bool StartupComplete;
extern int32_t ScreenWidth, ScreenHeight;
extern bool SystemBeepOn;
extern COLORREF CustomColors[16];
extern std::string ImageTracePicturePath, PhotoViewPicturePath;

// The folder that holds the running executable, in program form; empty when it is unknown.
// Only the executable's own location decides: nothing on the command line moves it.
std::string ProgramFolderFromExecutable();
// The program folder of an executable's folder, for a program whose executable lies at `place`
// below it ("\\PlugIns\\Carcassa", letter case ignored): the executable's folder without that tail,
// or the executable's folder itself when it lies elsewhere or `place` is empty.
std::string ProgramFolderOfExecutable(const std::string& executableFolder, const char* place);
// The running program's folder, from its executable and the place its profile gives it.
std::string RunningProgramFolder();

// The data folders the program expects beside itself, relative to the program folder.
extern const char* const kProgramDataFolders[];
extern const int kProgramDataFolderCount;
// The first of them that is missing ("" when all exist).
std::string FirstMissingDataFolder(const std::string& programFolder);

void InitCustomColors();
std::string GetHelpFilePath();

// Makes current the folder named by the text between the first two double quotes of the
// process's command line, cut at its last backslash: the program's own folder, since the
// command line begins with the program's path in quotes. True when the folder was changed;
// false, changing nothing, when the first 260 characters hold fewer than two quotes, the quoted
// path has no backslash or the folder cannot be made current.
bool SetFolderFromCommandLine();

// The path without one leading and one trailing double quote.
std::string StripPathQuotes(std::string_view source);

// The number shared by every start of one installation (it is formed from the program
// folder); it names the single-instance mutex and is lParam of the hand-over command.
uint32_t InstanceFamilyNumber();
// The same number for any program folder (a program that keeps an instance check of its own).
uint32_t FolderFamilyNumber(const std::string& folder);
std::string SingleInstanceMutexName();
// 1 when another instance runs (its file, if any, has been handed over: the caller ends), else 0.
int EnsureSingleInstance(const char* arguments);
// Lets go of the mutex this process holds (at the end of a run).
void ReleaseSingleInstance();
// Tells the user, once at start-up, when the folder the programs talk through is not safe to use
// (it belongs to someone else, say): the program then runs without it. True when it was told.
bool WarnAboutUnsafeBusFolder();
inline constexpr UINT kHandOverCommand = kCmdFileHandOver;

// Registers the window classes of the frame, the design windows and every pane. True when all
// are registered (a second call in the same process finds them registered and is true).
inline constexpr int kWindowClassCount = 30;
extern const char* const kWindowClassNames[kWindowClassCount];
bool RegisterWindowClasses(HINSTANCE instance);

struct ProgramProfile;
// The suite's main program's profile: Casarix's, which the main program's folder provides
// (apps/casarix/program/casarix_profile.cpp) and every companion's profile starts from.
const ProgramProfile& MainProgramProfile();
// The entry of the program: returns the quit message's wParam after a normal run, 0 when
// start-up stops early (a second instance, a class that cannot be registered).
int RunMainProgram(HINSTANCE instance, HINSTANCE previous, const char* arguments, int show);
// The same start-up, message loop and shutdown under another program's profile: each step reads
// the profile's switches (the companion programs run on this).
int RunProgramWithProfile(const ProgramProfile& profile, HINSTANCE instance, HINSTANCE previous, const char* arguments,
                          int show);
// The design path of the command line as the start-up design command reads it (unquoted, in the
// program's path form; empty when none was given or it did not fit).
inline constexpr int kStartupCommandLineBytes = 512;
extern char StartupCommandLine[kStartupCommandLineBytes];
// Set when the command line named a design whose path does not fit (the start-up said so).
extern bool StartupCommandLineRefused;
// The one message loop of the program; returns the quit message's wParam.
int RunMessageLoop();
// The message loop's first look at a message: true when the MDI keys or the frame's accelerators
// took it (it is then not dispatched). Ctrl+A in a text field is the field's: it selects the
// field's text there, and the frame's Select All everywhere else.
bool TakeProgramKeys(MSG* msg);

// Test seam: called once the frame is shown, just before the message loop runs.
void SetStartupObserver(std::function<void(HWND frame)> observer);
// The observer a test set (empty when none); a program with a start-up of its own calls it once
// its frame is up.
const std::function<void(HWND frame)>& StartupObserver();

// The two default text fonts: the fallback font of text-bearing objects, and the default text
// font the text-font chooser edits.
extern LOGFONT DefaultObjectTextFont;
// Font B, the default text font that the text-font chooser edits, is DefaultTextFont of the
// text-font module (files/text_font.h); start-up sets it.
extern std::string HelpFilePath;
