// Start-up, the message loop and shutdown of the main program.
#include "shell/startup.h"
#include "tools/tool_cleanup.h"

#include "core/program/builder_steps.h"
#include "core/program/model_events.h"
#include "services/shell_requests.h"
#include "services/tool_button_panes.h"
#include "shell/printing.h"
#include "window3d/input_device_navigation.h"

#include "core/program/command_ids.h"
#include "shell/model_event_handlers.h"
#include "shell/program_messages.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/text/localisation.h"
#include "core/records/selection.h"
#include "files/undo_ring.h"
#include "files/object_records.h"
#include "plan/symbol_sets.h"
#include "platform/base/bus.h"
#include "platform/base/mutex.h"
#include "plan/plan_canvas.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"
#include "shell/about.h"
#include "shell/frame.h"
#include "services/frame_command_table.h"
#include "shell/plan_tabs.h"
#include "services/preferences.h"
#include "core/program/program_identity.h"
#include "core/program/program_profile.h"
#include "shell/tool_groups.h"

HMENU MainMenu;
HACCEL MainAccelerators;
bool RescueInProgress;
bool StartupComplete;
int32_t ScreenWidth, ScreenHeight;
bool SystemBeepOn;
COLORREF CustomColors[16];
std::string ImageTracePicturePath, PhotoViewPicturePath;
char StartupCommandLine[kStartupCommandLineBytes];
bool StartupCommandLineRefused;

const char* const kProgramDataFolders[] = {"\\Data",    "\\local",   "\\Textures", "\\Textures\\CustomTextures",
                                           "\\OBJECTS", "\\PlugIns", "\\Paint",    "\\Content"};
const int kProgramDataFolderCount = sizeof kProgramDataFolders / sizeof kProgramDataFolders[0];

namespace {

HANDLE g_instanceMutex;
std::function<void(HWND)> g_startupObserver;

constexpr int kNewCommand = kCmdFileNew;
constexpr int kOpenPathCommand = kCmdFileOpenPath;
constexpr int kViewNormalLayoutCommand = kCmdWindowNormalLayout;
constexpr int kAboutItem = kCmdHelpAbout;

// Puts the recent designs into the "Open Recent" popup, the third item of the File menu.
void WriteRecentMenu(const RecentMenuItem* items, int count) {
  if (!MainMenu) return;
  HMENU file = GetSubMenu(MainMenu, GetMenuItemCount(MainMenu) > 7 ? 1 : 0);
  HMENU recent = file ? GetSubMenu(file, 2) : nullptr;
  if (!recent) return;
  while (GetMenuItemCount(recent) > 0) DeleteMenu(recent, 0, MF_BYPOSITION);
  for (int i = 0; i < count; ++i) {
    if (items[i].command == 0)
      AppendMenu(recent, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenu(recent, MF_STRING, items[i].command, items[i].label);
  }
}

void PrepareMenu() {
  if (!MainMenu) return;
  SetRecentMenuWriter(WriteRecentMenu);
  if (CurrentFrameProfile().aboutItemFromTitle) {
    std::string about = std::string(LookupUiText("About ")) + ProgramTitle + "...";
    ModifyMenu(MainMenu, kAboutItem, MF_BYCOMMAND | MF_STRING, kAboutItem, about.c_str());
  }
  BuildRecentDesignsMenu();
  // The nudge items show their arrows as unchecked marks.
  int count = GetMenuItemCount(MainMenu);
  HMENU edit = GetSubMenu(MainMenu, count >= 8 ? 2 : 1);
  for (int i = 0; i < 4 && edit; ++i)
    SetMenuItemBitmaps(edit, kCmdEditNudgeUp + i, MF_BYCOMMAND, LoadBitmap(TheProgram().resources, MAKEINTRESOURCE(107 + i)),
                       nullptr);
}

// The first design of the run and the built-in symbols, which are read only once one exists.
bool CreateFirstDesign() {
  SendMessage(TheProgram().frame, WM_COMMAND, kNewCommand, 0);
  SendMessage(TheProgram().frame, WM_COMMAND, kViewNormalLayoutCommand, 0);
  // The symbols' parts keep no object ids of the design.
  ReaderOptions.idsCleared = true;
  LoadSymbolSet2D();
  LoadSymbolSet3D();
  ReaderOptions.idsCleared = false;
  return ActiveDesign != nullptr;
}

void WarnMissingDataFolder() {
  std::string missing = FirstMissingDataFolder(TheProgram().folder);
  if (missing.empty()) return;
  std::string text = std::string(LookupUiText("The program folder is incomplete: the folder")) + " \"" +
                     casarix::ResolvePath(TheProgram().folder + missing) + "\" " +
                     LookupUiText("is missing. Designs, textures and libraries kept there will not be available.");
  MessageBox(nullptr, text.c_str(), ProgramTitle, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

void WarnAboutFewColours() {
  if (!ActivePlanCanvas) return;
  HDC dc = GetDC(ActivePlanCanvas);
  int bits = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(ActivePlanCanvas, dc);
  if (bits > 8) return;
  MessageBox(nullptr,
             LookupUiText("This software appears best when using the True Color 24 or 32-bit Display color setting.  "
                          "For best performance, change your Display Settings to use True Color 24 or 32-bit color "
                          "mode."),
             ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

}  // namespace

std::string ProgramFolderFromExecutable() {
  std::string path(260, '\0');
  for (;;) {
    DWORD n = GetModuleFileName(nullptr, path.data(), (DWORD)path.size());
    if (n == 0) return "";
    if (n < path.size() - 1) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);  // cut: try again with room to spare
  }
  size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string ProgramFolderOfExecutable(const std::string& executableFolder, const char* place) {
  std::string folder = executableFolder;
  while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
  const size_t length = place ? std::strlen(place) : 0;
  if (length == 0 || folder.size() < length) return folder;
  const size_t at = folder.size() - length;
  if (strcasecmp(folder.c_str() + at, place) != 0) return folder;
  return at == 0 ? std::string("\\") : folder.substr(0, at);
}

std::string RunningProgramFolder() {
  return ProgramFolderOfExecutable(ProgramFolderFromExecutable(), CurrentFrameProfile().executableFolder);
}

std::string FirstMissingDataFolder(const std::string& programFolder) {
  for (int i = 0; i < kProgramDataFolderCount; ++i)
    if (!casarix::FolderExists(programFolder + kProgramDataFolders[i])) return kProgramDataFolders[i];
  return "";
}

void InitCustomColors() {
  static const COLORREF kColors[16] = {
      RGB(192, 0, 0),     RGB(0, 64, 136),    RGB(255, 128, 0),   RGB(0, 192, 192),
      RGB(0, 0, 192),     RGB(192, 0, 192),   RGB(192, 124, 32),  RGB(0, 192, 0),
      RGB(0, 64, 136),    RGB(242, 242, 255), RGB(248, 248, 255), RGB(208, 232, 255),
      RGB(0, 64, 136),    RGB(0, 64, 136),    RGB(0, 64, 136),    RGB(0, 64, 136)};
  for (int i = 0; i < 16; ++i) CustomColors[i] = kColors[i];
}

std::string GetHelpFilePath() { return TheProgram().folder + CurrentProgramProfile().helpFile; }

bool SetFolderFromCommandLine() {
  char line[260] = {};
  if (LPCSTR whole = GetCommandLine()) std::snprintf(line, sizeof line, "%s", whole);
  const char* open = std::strchr(line, '"');
  const char* close = open ? std::strchr(open + 1, '"') : nullptr;
  if (!close) return false;
  std::string path = StripPathQuotes(std::string_view(open, (size_t)(close - open) + 1));
  const size_t cut = path.find_last_of('\\');
  if (cut == std::string::npos) return false;
  path.resize(cut == 0 ? 1 : cut);
  return SetCurrentDirectory(path.c_str()) != FALSE;
}

std::string StripPathQuotes(std::string_view source) {
  if (!source.empty() && source.front() == '"') source.remove_prefix(1);
  if (!source.empty() && source.back() == '"') source.remove_suffix(1);
  return std::string(source);
}

uint32_t InstanceFamilyNumber() { return FolderFamilyNumber(TheProgram().folder); }

uint32_t FolderFamilyNumber(const std::string& folder) {
  // FNV-1a of the program folder, letter case ignored: the same for every start of one
  // installation, different for two installations side by side.
  uint32_t hash = 2166136261u;
  for (unsigned char c : folder) {
    hash ^= (unsigned char)((c >= 'A' && c <= 'Z') ? c + 32 : c);
    hash *= 16777619u;
  }
  return hash;
}

std::string SingleInstanceMutexName() {
  char name[64];
  std::snprintf(name, sizeof name, "CasarixInstance-%08X", (unsigned)InstanceFamilyNumber());
  return name;
}

int EnsureSingleInstance(const char* arguments) {
  if (!CurrentFrameProfile().singleInstance || TheProgram().folder.empty()) return 0;
  HANDLE mutex = CreateMutex(nullptr, TRUE, SingleInstanceMutexName().c_str());
  if (GetLastError() != ERROR_ALREADY_EXISTS) {
    g_instanceMutex = mutex;
    return 0;
  }
  if (mutex) CloseHandle(mutex);
  if (arguments && *arguments) {
    SaveHandOverPath(StripPathQuotes(arguments).c_str());
    PostMessage(HWND_BROADCAST, WM_COMMAND, kHandOverCommand, (LPARAM)InstanceFamilyNumber());
  }
  return 1;
}

bool WarnAboutUnsafeBusFolder() {
  const casarix::BusFolderRefusalText refusal = casarix::BusFolderRefusal();
  if (refusal.text.empty()) return false;
  // The folder, then the reason, in the places of the text's two "%s" (a translation's text is
  // not taken as a format).
  std::string message = LookupUiText(refusal.text.c_str());
  const std::string parts[] = {refusal.folder, LookupUiText(refusal.reason.c_str())};
  size_t at = 0;
  for (const std::string& part : parts) {
    at = message.find("%s", at);
    if (at == std::string::npos) break;
    message.replace(at, 2, part);
    at += part.size();
  }
  MessageBox(nullptr, message.c_str(), LookupUiText(ProgramTitle), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  return true;
}

void ReleaseSingleInstance() {
  if (!g_instanceMutex) return;
  ReleaseMutex(g_instanceMutex);
  CloseHandle(g_instanceMutex);
  g_instanceMutex = nullptr;
}

void SetStartupObserver(std::function<void(HWND frame)> observer) { g_startupObserver = std::move(observer); }
const std::function<void(HWND frame)>& StartupObserver() { return g_startupObserver; }

namespace {

bool FieldKeepsKey(const MSG& msg) {
  if ((msg.message != WM_KEYDOWN && msg.message != WM_CHAR) || !(GetKeyState(VK_CONTROL) & 0x8000)) return false;
  if (msg.message == WM_KEYDOWN ? msg.wParam != 'A' : msg.wParam != 1) return false;  // Ctrl+A's character is 1
  char name[16] = "";
  return msg.hwnd && GetClassName(msg.hwnd, name, sizeof name) > 0 && strcasecmp(name, "EDIT") == 0;
}

}  // namespace

bool TakeProgramKeys(MSG* msg) {
  if (MdiClientWindow && TranslateMDISysAccel(MdiClientWindow, msg)) return true;
  if (FieldKeepsKey(*msg)) return false;
  return TheProgram().frame && MainAccelerators && TranslateAccelerator(TheProgram().frame, MainAccelerators, msg);
}

int RunMessageLoop() {
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    if (TakeProgramKeys(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    // The 3D input device's events go to the 3D view (none arrive without a device driver).
    while (PumpInputDeviceEvent()) {
    }
  }
  return (int)msg.wParam;
}

namespace {

// The design path of the command line for the start-up design command; false, with a message,
// when it does not fit.
bool KeepStartupCommandLine(const std::string& line) {
  StartupCommandLine[0] = 0;
  StartupCommandLineRefused = false;
  if (line.size() >= sizeof StartupCommandLine) {
    StartupCommandLineRefused = true;
    MessageBox(nullptr,
               LookupUiText("The design named on the command line was not opened: its path is longer than 511 "
                            "characters."),
               LookupUiText(ProgramTitle), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return false;
  }
  std::memcpy(StartupCommandLine, line.c_str(), line.size() + 1);
  return true;
}

}  // namespace

int RunMainProgram(HINSTANCE instance, HINSTANCE previous, const char* arguments, int show) {
  return RunProgramWithProfile(MainProgramProfile(), instance, previous, arguments, show);
}

int RunProgramWithProfile(const ProgramProfile& programProfile, HINSTANCE instance, HINSTANCE previous,
                          const char* arguments, int show) {
  RescueInProgress = false;
  TheProgram().instance = instance;
  SetProgramProfile(programProfile);
  // The editor's services to the model and the builders (the frame asked before an undo or a
  // paste, the builders run as records are read, the shell's requests and panes) last as long as
  // the program: a run that ends gives back the services it found.
  struct ServicesScope {
    ModelEvents events = TheModelEvents();
    BuilderSteps builders = TheBuilderSteps();
    ShellRequests requests = TheShellRequests();
    ToolPaneRequests panes = TheToolPaneRequests();
    ~ServicesScope() {
      TheModelEvents() = events;
      TheBuilderSteps() = builders;
      TheShellRequests() = requests;
      TheToolPaneRequests() = panes;
    }
  } services;
  InstallEditorServices();
  ClearProgramFrameCommands();
  if (programProfile.frame.installFrameCommands) programProfile.frame.installFrameCommands();
  const ProgramProfile& profile = CurrentProgramProfile();
  // A program without a snap pane starts with no snap mode at all, so that no object snap applies.
  ActiveSnapMode = profile.tools.startSnapMode;
  std::string args = arguments ? arguments : "";
  // A design named on the command line takes the program's path form (the file dialogs' form)
  // while the folder the program was started from is still current: a relative name finds its
  // file, and the design is one entry of the recent list however it was named.
  if (std::string named = StripPathQuotes(args); !named.empty()) args = casarix::FullProgramPath(named);
  StartupCommandLine[0] = 0;
  StartupCommandLineRefused = false;

  // The program folder is where the executable lives, whatever the command line names: the
  // process's command line begins with the program's path in quotes, whose folder
  // SetFolderFromCommandLine makes current. Without arguments, or with a program path that does
  // not fit its buffer, the executable's folder is made current directly.
  if (*profile.frame.executableFolder) {
    // An add-on's executable lies in its own folder below the program folder; it runs in the
    // folder it was started in, which names nothing (a shell's folder, or the main program's).
    TheProgram().folder = RunningProgramFolder();
    if (!TheProgram().folder.empty()) casarix::SetProgramFolder(TheProgram().folder.c_str());
  } else {
    TheProgram().folder = ProgramFolderFromExecutable();
    if ((args.empty() || !SetFolderFromCommandLine()) && !TheProgram().folder.empty())
      SetCurrentDirectory(TheProgram().folder.c_str());
  }
  while (TheProgram().folder.size() > 1 && TheProgram().folder.back() == '\\') TheProgram().folder.pop_back();

  const std::string localisation = TheProgram().folder + profile.frame.localisationFolder;
  TheProgram().resources = InitLocalisation(instance, localisation.c_str(), profile.resourceBase, profile.stringBase);
  if (!TheProgram().resources) TheProgram().resources = instance;
  INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), 14};
  InitCommonControlsEx(&icc);
  ImageTracePicturePath = TheProgram().folder + "\\Textures\\CustomTextures\\imageTrace.bmp";
  PhotoViewPicturePath = TheProgram().folder + "\\Textures\\CustomTextures\\imagora.bmp";
  BOOL beep = FALSE;
  SystemParametersInfo(SPI_GETBEEP, 0, &beep, 0);
  SystemBeepOn = beep != FALSE;
  SetPreferencesLocation(TheProgram().folder.c_str(), profile.preferencesFile);
  SetUndoSnapshotFolder(TheProgram().folder.c_str());

  WarnAboutUnsafeBusFolder();
  if (EnsureSingleInstance(args.c_str())) return 0;
  if (profile.frame.checksDataFolders) WarnMissingDataFolder();
  // The line the start-up design command reads.
  if (profile.frame.startupOpenCommand && profile.frame.startupOpenCommand != kOpenPathCommand && !KeepStartupCommandLine(args))
    args.clear();

  ReadSnapToolsVisible();
  ReadColorRampTab();
  ReadPropertiesManualUpdate();
  ReadPropertiesNoteRemind();
  ReadVideosPresent();
  ReadRightClickHelpSetting();
  ReadAlertFlags();
  ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  LoadProgramCursors(TheProgram().resources);
  if (!previous && !RegisterWindowClasses(instance)) {
    FreeProgramCursors();
    ReleaseSingleInstance();
    return 0;
  }
  InitPrintDialogDefaults();
  InitCustomColors();
  TheProgram().customColours = CustomColors;
  MainMenu = LoadMenu(TheProgram().resources, MAKEINTRESOURCE(128));
  MainAccelerators = LoadAccelerators(TheProgram().resources, "MdiAccel");
  PrepareMenu();
  RegisterStartupMessages();

  // A small screen is filled; otherwise the frame keeps the place the profile gives it.
  const bool maximised = profile.frame.frameAlwaysMaximised || ScreenWidth < profile.frame.maximiseBelowWidth ||
                         ScreenHeight < profile.frame.maximiseBelowHeight;
  HWND frame = CreateWindowEx(0, "FrameClass", LookupUiText(ProgramTitle),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (maximised ? WS_MAXIMIZE : 0),
                              profile.frame.frameLeft, profile.frame.frameTop, ScreenWidth - profile.frame.frameWidthLess,
                              ScreenHeight - profile.frame.frameHeightLess, nullptr, MainMenu, instance, nullptr);
  if (!frame) {
    // Without its frame the program cannot run: it ends at once and says it failed.
    FreeProgramCursors();
    ReleaseSingleInstance();
    return 1;
  }
  ReadToolGuides();

  if (!profile.model.crashRescue || PendingRescueSlot() == 0) {
    CreateFirstDesign();
  } else {
    RescueInProgress = true;
    // A restored design comes back with nothing selected; after a failed restore the design is
    // the empty new one, which has nothing to deselect.
    if (RescuePreviousSession(CreateFirstDesign) && ActiveDesign)
      SetListSelection(ActiveDesign->firstFloor, 2, true);
    RescueInProgress = false;
  }
  // Whatever the rescue found, it is offered only once.
  SaveRescueStateFor(ActiveUndoRing, -1);

  if (profile.frame.splashDialog) ShowSplashDialog(frame);
  SwitchToolGroup(CurrentToolGroup, 1);
  LayoutPlanTabs(CurrentPlanTab, CurrentPlanTab);
  ShowWindow(frame, maximised ? SW_SHOWMAXIMIZED : SW_SHOW);
  UpdateWindow(frame);
  LayoutFrame(frame);
  StartupComplete = true;
  (void)show;
  WarnAboutFewColours();

  if (!args.empty() && profile.frame.startupOpenCommand == kOpenPathCommand) {
    std::string path = StripPathQuotes(args);
    SendMessage(frame, WM_COMMAND, kOpenPathCommand, (LPARAM)path.c_str());
  } else if ((StartupCommandLine[0] || profile.frame.startupOpenAlways) && profile.frame.startupOpenCommand) {
    SendMessage(frame, WM_COMMAND, profile.frame.startupOpenCommand, 0);
  }
  if (profile.frame.startupLastCommand) SendMessage(frame, WM_COMMAND, profile.frame.startupLastCommand, 0);
  if (g_startupObserver) g_startupObserver(frame);
  int code = RunMessageLoop();

  StartupComplete = false;
  if (MainAccelerators) DestroyAcceleratorTable(MainAccelerators);
  MainAccelerators = nullptr;
  ReleaseSingleInstance();
  return code;
}
