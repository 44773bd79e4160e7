#include "apps/shapewright/program/modeller_program.h"

#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/view_drags.h"

#include "apps/shapewright/files/model_preferences.h"
#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/files/paste_buffer.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_window.h"
#include "apps/shapewright/editor/model_tool_buttons.h"
#include "apps/shapewright/editor/side_pane_tabs.h"
#include "apps/shapewright/editor/import_3ds.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/editor/model_elevation_pane.h"
#include "apps/shapewright/editor/image_trace.h"
#include "apps/shapewright/editor/model_library.h"
#include "apps/shapewright/editor/model_navigator.h"
#include "library/library_dialogs.h"
#include "library/library_bar.h"
#include "library/library_entry_window.h"
#include "services/cursors.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/editor/model_printing.h"
#include "apps/shapewright/editor/model_readouts.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/placement.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "apps/shapewright/editor/view_presses.h"
#include "core/program/content_files.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "services/tool_button_panes.h"
#include "tools/tool_cleanup.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/startup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>


bool Has3dsConverter(const std::string& folder) {
  // "X.exe" names the program X of the folder (the process layer's mapping), as the start will.
  const auto program = [&](const char* name) {
    casarix::ParsedCommandLine parsed;
    return casarix::ParseCommandLine(folder + "\\" + name, &parsed) && !parsed.program.empty();
  };
  return program("3DSQXF.exe") && program("3DSQXFLib.exe") && IsFilePresent(folder + "\\3DSQXF.ini");
}
std::string ModellerHelpFilePath;
ModellerPalette* TheModellerPalette = nullptr;
ModellerMessageIds ModellerMessages;
bool ModellerMessagesRegistered = false;

const char* const kModellerCursorNames[kModellerCursorCount] = {
    "ZoomCursor",     "ZoomCursorIn",      "ZoomCursorOut",   "DropperCursor",     "DropperCursor2",
    "HandCursor",     "FootCursor",        "FootCursorLeft",  "FootCursorRight",   "Chopper1",
    "Chopper2",       "EyeCenterCursor",   "EyeLeftCursor",   "EyeRightCursor",    "EyeBlinkCursor",
    "Rotate",         "RotateX",           "RotateY",         "NoDrag",            "Camera",
    "Finger",         "FingerDrag",        "CADRECT",         "CADOVAL",           "CADMULTI",
    "CADPOLY",        "CADCLOSEDARC",      "CADCIRCARC",      "CADSPLINECLOSED",   "CADPOLYOPEN",
    "CADOPENARC",     "CADOPENCIRCARC",    "CADLINE",         "CADSPLINE",         "CADRECT2d",
    "CADOVAL2d",      "CADMULTI2d",        "CADPOLY2d",       "CADCLOSEDARC2d",    "CADCIRCARC2d",
    "CADSPLINECLOSED2d", "CADPOLYOPEN2d",  "CADOPENARC2d",    "CADOPENCIRCARC2D",  "CADLINE2d",
    "CADSPLINE2d",    "EXTRUDE",           "SKEW",            "SETORIGIN",         "SETOBJORIGIN",
    "POLYSELECT",     "EYEDROPPER"};

const char* const kModellerWindowClasses[kModellerWindowClassCount] = {
    "FrameClass",   "DocumentClass",  "MainClass",          "ToolbarClass",        "ReadoutPaneClass", "MiscClass",
    "ToolClass",    "ToolPaneClass",  "SnapPaneClass",      "RenderClass",         "SymbarClass",      "SymEntryClass",
    "StatusBarClass", "ElevationPaneClass", "ElevationArrowClass", "ToolVTabClass", "libraryNavClass"};

HACCEL ModellerAccelerators = nullptr;
std::string LastFilePath, LastFileTitle;
int16_t NextDesignNumber = 1;

namespace {

constexpr int kWheelRestoreTimer = 9001;
constexpr UINT kWheelRestorePeriod = 500;
constexpr const char* kHandOverFileName = "\\Shapewright.TMP";

std::map<std::string, HCURSOR>& Cursors() {
  static std::map<std::string, HCURSOR> cursors;
  return cursors;
}

std::vector<HWND> ToolGroups;
HWND ModellerToolbar = nullptr, LibraryBar = nullptr, RenderView = nullptr, ElevationPane = nullptr;
HWND SideTabs[2] = {};
uint32_t LastWheelTick = 0;
bool SeeThroughBeforeZoom = false;

bool EndsWith(const std::string& s, char c) { return !s.empty() && (s.back() == c); }

}  // namespace

// ===================================================================== the command line
ModellerStartup ReadModellerCommandLine(const char* commandLine, bool ctrlShift) {
  ModellerStartup st;
  st.metric = ctrlShift;
  // Casarix always starts the modeller with a hand-over form; started with no command line at all
  // it is the user's own, with no design of Casarix's to add an object to.
  if (!commandLine) {
    st.standAlone = true;
    st.firstCommand = kModelCmdNew;
    return st;
  }
  std::string line = commandLine;
  const size_t n = line.size();
  auto standAloneOpen = [&] {
    st.standAlone = true;
    st.handOverPath.clear();
    st.openPath = StripPathQuotes(line);
    st.firstCommand = st.openPath.empty() ? kModelCmdNew : kModelCmdOpenNamed;
  };
  if (n == 0) {
    st.standAlone = true;
    st.firstCommand = kModelCmdNew;
    return st;
  }
  // A path that does not fit the modeller's path buffer is no hand-over of Casarix's.
  constexpr size_t kPathLimit = 511;
  if (EndsWith(line, 'M') || EndsWith(line, 'E')) {
    if (n - 1 > kPathLimit) {
      standAloneOpen();
      return st;
    }
    st.metric = line.back() == 'M';
    st.hubVersion = 7000;
    st.fileVersion = kModelFileVersionOldest;
    st.handOverPath = line.substr(0, n - 1);
  } else if (EndsWith(line, 'C')) {
    // "<path><unit> <code> C": eight characters at least.
    if (n < 8 || n - 8 > kPathLimit) {
      standAloneOpen();
      return st;
    }
    const std::string code = line.substr(n - 6, 4);
    if (code == "1200") {
      st.hubVersion = 12000;
      st.fileVersion = kModelFileVersionCurrent;
    } else if (code == "9000" || code == "8000") {
      st.hubVersion = code == "9000" ? 9000 : 8000;
      st.fileVersion = kModelFileVersionMaterials;
    } else {
      st.hubVersion = 7000;
      st.fileVersion = kModelFileVersionOldest;
    }
    if (line[n - 8] == 'M') st.metric = true;
    st.handOverPath = line.substr(0, n - 8);
  } else {
    standAloneOpen();
    return st;
  }
  st.firstCommand = st.handOverPath.empty() ? kModelCmdNew : kModelCmdOpenHandOver;
  return st;
}

// ===================================================================== palette
void FillPaletteRamp(int r1, int g1, int b1, int r2, int g2, int b2, int first, ModellerPalette* palette) {
  if (!palette || first < 0 || first + 8 > 256) return;
  const int sr = (r2 - r1) / 7, sg = (g2 - g1) / 7, sb = (b2 - b1) / 7;
  auto channel = [](int start, int step, int i) {
    const int v = static_cast<int>(start + i * step + 0.5);
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
  };
  for (int i = 0; i < 8; ++i) {
    ModellerPaletteEntry& e = palette->entries[first + i];
    e.red = channel(r1, sr, i);
    e.green = channel(g1, sg, i);
    e.blue = channel(b1, sb, i);
    e.flags = 0;
  }
}

// The display has no palette of its own here (true colour): nothing is copied.
void CopySystemPaletteEntries(ModellerPalette*) {}

ModellerPalette* CreateModellerPalette() {
  auto* palette = new (std::nothrow) ModellerPalette();
  if (!palette) return nullptr;
  CopySystemPaletteEntries(palette);
  static constexpr int kRamps[16][7] = {
      {10, 249, 242, 211, 166, 159, 128}, {18, 224, 174, 100, 125, 96, 55},  {26, 176, 124, 30, 119, 83, 20},
      {34, 244, 188, 151, 147, 113, 90},  {42, 255, 255, 162, 140, 140, 85}, {50, 137, 193, 68, 74, 110, 36},
      {58, 238, 214, 168, 125, 112, 88},  {66, 193, 255, 224, 98, 130, 114}, {74, 0, 193, 224, 0, 112, 130},
      {82, 255, 255, 255, 128, 128, 128}, {90, 199, 155, 112, 119, 92, 66},  {98, 170, 90, 0, 125, 66, 0},
      {106, 87, 174, 162, 48, 96, 89},    {114, 117, 137, 174, 64, 75, 96},  {122, 199, 139, 79, 96, 67, 38},
      {130, 255, 211, 192, 136, 112, 102}};
  for (int i = 0; i < 16; ++i) {
    const int* r = kRamps[i];
    FillPaletteRamp(r[1], r[2], r[3], r[4], r[5], r[6], r[0], palette);
    ModellerCustomColors[i] = RGB(r[1], r[2], r[3]);
  }
  return palette;
}

// ===================================================================== cursors and classes
void LoadModellerCursors() {
  for (const char* name : kModellerCursorNames) Cursors()[name] = LoadCursor(TheProgram().resources, name);
  // The library bar's drags show the program's drop and no-drop cursors by name.
  LoadProgramCursors(TheProgram().resources);
}

HCURSOR ModellerCursor(const char* name) {
  auto it = Cursors().find(name);
  return it == Cursors().end() ? nullptr : it->second;
}

std::string GetHelpFilePathForModeller() { return TheProgram().folder + "\\Shapewright.chm"; }

namespace {

struct ClassSpec {
  const char* name;
  WNDPROC proc;
  UINT style;
  const char* cursor;
  int background;  // system colour + 1, or -1 white
};

}  // namespace

bool RegisterWindowClassesForModeller(HINSTANCE instance) {
  ModellerHelpFilePath = GetHelpFilePathForModeller();
  InstallDialogHelp([] { return ModellerHelpFilePath; });
  constexpr UINT kRedraw = CS_HREDRAW | CS_VREDRAW;
  const ClassSpec classes[kModellerWindowClassCount] = {
      {"FrameClass", FrameWindowProcForModeller, kRedraw, nullptr, COLOR_BTNFACE + 1},
      {"DocumentClass", ModelDocumentWindowProc, kRedraw, nullptr, -1},
      {"MainClass", ModelDesignViewProc, kRedraw | CS_DBLCLKS | CS_OWNDC | CS_BYTEALIGNWINDOW, nullptr, -1},
      {"ToolbarClass", ToolbarWindowProcForModeller, kRedraw | CS_OWNDC, "Finger", COLOR_BTNFACE + 1},
      {"ReadoutPaneClass", ModelReadoutPaneProc, CS_OWNDC, nullptr, COLOR_BTNFACE + 1},
      {"MiscClass", ModelStripProc, kRedraw | CS_OWNDC, nullptr, COLOR_BTNFACE + 1},
      {"ToolClass", ToolWindowProcForModeller, CS_DBLCLKS | CS_SAVEBITS, "Finger", COLOR_BTNFACE + 1},
      {"ToolPaneClass", ToolPaneWindowProcForModeller, CS_DBLCLKS, "Finger", COLOR_BTNFACE + 1},
      {"SnapPaneClass", SnapPaneButtonProc, CS_DBLCLKS, nullptr, COLOR_BTNFACE + 1},
      {"RenderClass", modeller::RenderWindowProc, kRedraw | CS_DBLCLKS | CS_OWNDC | CS_SAVEBITS | CS_BYTEALIGNWINDOW, nullptr, -1},
      {"SymbarClass", LibraryBarWindowProc, kRedraw | CS_OWNDC, nullptr, COLOR_BTNFACE + 1},
      {"SymEntryClass", LibraryEntryWindowProc, kRedraw | CS_DBLCLKS | CS_OWNDC, "FingerDrag", COLOR_BTNFACE + 1},
      {"StatusBarClass", StatusBarWindowProc, kRedraw | CS_OWNDC, nullptr, COLOR_BTNFACE + 1},
      {"ElevationPaneClass", ModelElevationPaneProc, kRedraw | CS_OWNDC | CS_SAVEBITS, nullptr, COLOR_BTNFACE + 1},
      {"ElevationArrowClass", ModelElevationArrowProc, kRedraw | CS_DBLCLKS | CS_OWNDC, "Finger", COLOR_BTNFACE + 1},
      {"ToolVTabClass", ToolVTabWindowProcForModeller, CS_DBLCLKS, nullptr, COLOR_BTNFACE + 1},
      {"libraryNavClass", LibraryNavigatorWindowProc, kRedraw | CS_OWNDC, nullptr, COLOR_BTNFACE + 1},
  };
  HICON icon = LoadIcon(TheProgram().resources, MAKEINTRESOURCE(1));
  static HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  for (const ClassSpec& c : classes) {
    WNDCLASS existing{};
    // A class made by an earlier start in this process is made again with this program's
    // procedure.
    if (GetClassInfo(instance, c.name, &existing)) UnregisterClass(c.name, instance);
    WNDCLASS wc{};
    wc.style = c.style;
    wc.lpfnWndProc = c.proc;
    wc.cbWndExtra = std::strcmp(c.name, "FrameClass") == 0 ? 0 : static_cast<int>(sizeof(LONG_PTR));
    wc.hInstance = instance;
    wc.hIcon = icon;
    HCURSOR cursor = c.cursor ? ModellerCursor(c.cursor) : nullptr;
    wc.hCursor = cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = c.background < 0 ? white : reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(c.background));
    wc.lpszClassName = c.name;
    if (!RegisterClass(&wc)) return false;
  }
  return true;
}

// ===================================================================== start-up
UINT ScalerDoneMessage = 0;

int RunModellerProgram(HINSTANCE instance, const char* commandLine) {
  SetProgramProfile(ShapewrightProfile());
  TheProgram().instance = instance;
  INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), 14};
  InitCommonControlsEx(&icc);
  const bool ctrlShift = (GetKeyState(VK_CONTROL) & 0x8000) && (GetKeyState(VK_SHIFT) & 0x8000);
  const ModellerStartup st = ReadModellerCommandLine(commandLine, ctrlShift);
  HandOverFilePath = st.handOverPath;
  StandAloneMode = st.standAlone;
  ModellerMetricUnits = st.metric;
  HubVersion = st.hubVersion;
  ActiveFileVersion = st.fileVersion;
  CloseWithoutAsking = FrameClosing = DesignTools3d = AxisViewSelected = ConversionRunning = false;
  // A start begins with an empty paste buffer and the first design name.
  ClearPasteBuffer();
  NextDesignNumber = 1;
  InitPrintDialogData();
  LastFilePath.clear();
  LastFileTitle.clear();
  // The program folder is its executable's, whatever folder it was started in.
  TheProgram().folder = RunningProgramFolder();
  if (!TheProgram().folder.empty()) casarix::SetProgramFolder(TheProgram().folder.c_str());
  const std::string localisation = TheProgram().folder + "\\PlugIns\\Shapewright";
  TheProgram().resources = InitLocalisation(instance, localisation.c_str(), "shapewrightres", "shapewrightstr");
  if (!TheProgram().resources) TheProgram().resources = instance;
  Has3dsImport = Has3dsConverter(TheProgram().folder);
  ImagoraImagePath = TheProgram().folder + "\\Textures\\CustomTextures\\imagora.bmp";
  ImageTracePath = TheProgram().folder + "\\Textures\\CustomTextures\\imageTrace.bmp";
  LoadModellerCursors();
  InstallModellerDropSteps();
  if (!RegisterWindowClassesForModeller(instance)) return 0;
  delete TheModellerPalette;
  TheModellerPalette = CreateModellerPalette();
  TheProgram().customColours = ModellerCustomColors;
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  ModellerMenu = LoadMenu(TheProgram().resources, MAKEINTRESOURCE(128));
  ModellerAccelerators = LoadAccelerators(TheProgram().resources, "MdiAccel");
  DefaultObjectName = LookupUiText("Object Name");
  DefaultObjectDescription = LookupUiText("Object Description");
  MessageCaption = LookupUiText("Tarvo! Shapewright");
  WarnAboutUnsafeBusFolder();
  const bool maximised = screenW < 1024 || screenH < 768;
  HWND frame = CreateWindowEx(0, "FrameClass", LookupUiText("Tarvo! Shapewright"),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 80, 75, screenW - 160,
                              screenH - 150, nullptr, ModellerMenu, instance, nullptr);
  if (!frame) return 0;
  CreateConversionProgressWindow();
  ShowWindow(frame, maximised ? SW_SHOWMAXIMIZED : SW_SHOW);
  UpdateWindow(frame);
  if (st.firstCommand == kModelCmdOpenNamed)
    SendMessage(frame, WM_COMMAND, kModelCmdOpenNamed, reinterpret_cast<LPARAM>(st.openPath.c_str()));
  else
    SendMessage(frame, WM_COMMAND, st.firstCommand, 0);
  ScalerDoneMessage = RegisterWindowMessage("SCALER DONE");
  // The side pane starts on the built-in materials.
  MaterialTabBuiltIn = 1;
  SelectSidePaneTab(4);
  SetFocus(frame);
  if (StartupObserver()) StartupObserver()(frame);
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    if (MdiClientWindow && TranslateMDISysAccel(MdiClientWindow, &msg)) continue;
    if (ModellerAccelerators && TranslateAccelerator(frame, ModellerAccelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (ModellerAccelerators) DestroyAcceleratorTable(ModellerAccelerators);
  ModellerAccelerators = nullptr;
  RemoveModellerUndoSnapshots();
  ShutdownLocalisation();
  return static_cast<int>(msg.wParam);
}

// ===================================================================== the frame
HWND CreateToolWindowForModeller(const ModellerToolGroup& group, int x, int y, int width, int height, int controlId,
                                 HWND parent) {
  auto* record = new (std::nothrow) ModellerToolGroup(group);
  if (!record) return nullptr;
  const DWORD ex = group.kind == 5 ? WS_EX_CLIENTEDGE : 0;
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (group.kind == 5 ? WS_BORDER : 0);
  HWND w = CreateFramePane(ex, "ToolClass", "", style, x, y, width, height, parent, controlId);
  if (!w) {
    delete record;
    return nullptr;
  }
  SetWindowLongPtr(w, 0, reinterpret_cast<LONG_PTR>(record));
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetupToolPaneButtonsForModeller(w, TheProgram().resources, record);
  return w;
}

void PlaceModellerMdiClient() {
  ScopedProgramProfile modeller(ShapewrightProfile());
  PlaceMdiClient(TheProgram().frame);
}

namespace {

struct GroupSpec {
  ModellerToolGroup group;
  int x, y, w, h, id;
  bool shown;
};

void CreateFramePanes(HWND frame) {
  RECT rc;
  GetClientRect(frame, &rc);
  const int W = rc.right, H = rc.bottom;
  CLIENTCREATESTRUCT ccs{nullptr, 25000};
  MdiClientWindow = CreateWindowEx(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                                   WS_BORDER, 0, 0, 1, 1, frame, reinterpret_cast<HMENU>(1), TheProgram().instance, &ccs);
  static HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  if (MdiClientWindow) SetClassLongPtr(MdiClientWindow, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(shadow));
  // The tip window every tool button registers with (owned by the hidden toolbar window).
  if (!TheProgram().toolTip)
    TheProgram().toolTip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame,
                                          nullptr, TheProgram().instance, nullptr);
  ModellerToolbar = CreateFramePane(0, "ToolbarClass", "", WS_CHILD | WS_CLIPSIBLINGS, -1, -1, W + 2, 30, frame, 9);
  if (ModellerToolbar) AddToolbarToolTips(TheProgram().toolTip);
  const GroupSpec groups[] = {
      {{2, 300, 12}, 27, 1, 317, 27, 7, true},        {{1, 200, 7}, 1, 29, 27, 184, 2, true},
      {{17, 700, 3}, 347, 1, 95, 27, 64, true},       {{18, 11051, 2}, 444, 1, 73, 27, 64, true},
      {{20, 11080, 1}, 520, 1, 34, 27, 64, true},     {{21, 11085, 1}, 570, 1, 34, 27, 64, true},
      // Beside Custom Options, the translucency button; a program started by a Casarix without
      // translucent objects has none.
      {{22, kModelToolTranslucency, 1}, 555, 1, 34, 27, 64, HubVersion >= 9000},
      {{19, 11060, 3}, 1, 1, 1, 1, 64, true},         {{15, 7000, 1}, 1, 422, 27, 28, 2, true},
      {{3, 550, 3}, 1, 218, 27, 85, 6, true},         {{12, 1800, 4}, 1, 308, 27, 114, 64, true},
      {{4, 500, 10}, W - 28, 28, 27, 270, 5, false},  {{11, 3001, 3}, W - 85, 2, 94, 27, 7, false},
      {{13, 3000, 4}, W - 113, 2, 122, 27, 7, false}, {{5, 600, 1}, 0, H - 21, 660, 22, 4, true},
      {{6, 1000, 2}, 1, 320, 27, 62, 12, true},       {{7, 1002, 2}, 1, 320, 27, 62, 12, true},
      {{8, 1004, 2}, 1, 320, 27, 62, 12, true},       {{9, 1006, 2}, 1, 320, 27, 62, 12, true},
      {{10, 1008, 2}, 1, 320, 27, 62, 12, true},      {{14, 1010, 2}, 1, 320, 27, 62, 12, true},
  };
  ToolGroups.clear();
  // The select tool is the tool a new frame starts with, with no snap and Tab free to step it.
  CurrentModelTool = kSelectModelTool;
  ResetSnapState();
  SnapTabAllowed = 1;
  // The editor's snap buttons find the modeller's group of them by its kind.
  TheToolPaneRequests().toolWindowOfKind = ModellerToolGroupOfKind;
  // The selection's gathered elevation goes to the modeller's slider.
  TheShellRequests().showElevationState = ShowModelElevationState;
  // Keys pressed while the library bar or one of its entries has the focus are the model's keys.
  TheShellRequests().handlePlanKeyDown = [](WPARAM key, LPARAM) { HandleModelKeyDown(static_cast<int>(key)); };
  for (const GroupSpec& g : groups) {
    if (g.group.kind == 6) {
      // Between the readout bar and the object groups: the library bar and the OpenGL view.
      LibraryBar = CreateFramePane(WS_EX_CLIENTEDGE, "SymbarClass", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 1, 1,
                                   frame, 10);
      // The engine's bar fills and entries work on the frame's library bar.
      LibraryItemBar = LibraryBar;
      // Above the bar, the navigator of its library; hidden until a library tab is shown.
      LibraryNavWindow = CreateFramePane(WS_EX_TOOLWINDOW, "libraryNavClass", "library navigation", WS_CHILD, 0, 0,
                                         107, 17, frame, 18);
      TheShellRequests().placeRightPanes = [](bool) { PlaceModellerLibraryPanes(); };
      RenderView = CreateFramePane(0, "RenderClass", "", WS_CHILD, 100, 100, 100, 100, frame, 11);
      if (RenderView) SetWindowPos(RenderView, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    HWND w = CreateToolWindowForModeller(g.group, g.x, g.y, g.w, g.h, g.id, frame);
    if (w && g.shown) ShowWindow(w, SW_SHOWNOACTIVATE);
    ToolGroups.push_back(w);
  }
  StatusBarWindow =
      CreateFramePane(WS_EX_CLIENTEDGE, "StatusBarClass", "", WS_CHILD | WS_VISIBLE, -1, H - 17, W + 2, 17, frame, 13);
  ElevationPane = CreateFramePane(WS_EX_CLIENTEDGE, "ElevationPaneClass", "", WS_CHILD, 10000, 10000, 5, 5, frame, 17);
  for (int i = 0; i < 2; ++i) {
    SideTabs[i] = CreateFramePane(0, "ToolVTabClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, frame, 200 + i);
    if (SideTabs[i]) SetWindowLongPtr(SideTabs[i], 0, i + 1);
  }
  // The object search's progress window, made hidden with the frame; Escape in it ends a search.
  SearchProgressWindow = CreateDialog(TheProgram().resources, "SEARCH_PROGRESS", frame, SearchProgressDialogProc);
  SetTimer(frame, kWheelRestoreTimer, kWheelRestorePeriod, nullptr);
}

}  // namespace

HWND ModellerToolGroupWindow(int firstId) {
  for (HWND w : ToolGroups)
    if (w)
      if (auto* g = reinterpret_cast<ModellerToolGroup*>(GetWindowLongPtr(w, 0)); g && g->firstId == firstId) return w;
  return nullptr;
}

HWND ModellerToolGroupOfKind(int kind) {
  for (HWND w : ToolGroups)
    if (w)
      if (auto* g = reinterpret_cast<ModellerToolGroup*>(GetWindowLongPtr(w, 0)); g && g->kind == kind) return w;
  return nullptr;
}

HWND ModellerToolbarWindow() { return ModellerToolbar; }
HWND ModellerLibraryBarWindow() { return LibraryBar; }

void PlaceModellerLibraryPanes() {
  HWND frame = TheProgram().frame;
  if (frame && LibraryBar) {
    RECT rc;
    GetClientRect(frame, &rc);
    // One column of entries beside its scroll bar, under the apply modes or under the navigator
    // when it shows, down to the readout bar.
    int top = 61;
    if (LibraryNavWindow && IsWindowVisible(LibraryNavWindow)) {
      RECT nav;
      GetWindowRect(LibraryNavWindow, &nav);
      POINT bottom{nav.left, nav.bottom};
      ScreenToClient(frame, &bottom);
      top = std::max(top, int(bottom.y) + 2);
    }
    MoveWindow(LibraryBar, rc.right - 108, top, 96, std::max(72, int(rc.bottom) - top - 42), TRUE);
  }
  LayoutSidePanes();
}
HWND ModellerElevationPaneWindow() { return ElevationPane; }
HWND ModellerRenderViewWindow() { return RenderView; }
HWND ModellerMdiClientWindow() { return MdiClientWindow; }
HWND ActiveModelDesignWindow() {
  return MdiClientWindow ? reinterpret_cast<HWND>(SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

namespace {

HWND GroupWindow(int firstId) { return ModellerToolGroupWindow(firstId); }

void LayoutFramePanes(HWND frame) {
  RECT rc;
  GetClientRect(frame, &rc);
  const int W = rc.right, H = rc.bottom;
  if (ModellerToolbar) MoveWindow(ModellerToolbar, -1, -1, 519, 30, TRUE);
  if (HWND readout = GroupWindow(600)) MoveWindow(readout, -1, H - 39, W - 112, 22, TRUE);
  if (StatusBarWindow) MoveWindow(StatusBarWindow, 0, H - 17, W, 17, TRUE);
  PlaceModellerMdiClient();
  if (HWND slider = GroupWindow(7000)) MoveWindow(slider, 1, H - 66, 27, 28, TRUE);
  const int objectGroups[6] = {1000, 1002, 1004, 1006, 1008, 1010};
  for (int k = 0; k < 6; ++k)
    if (HWND g = GroupWindow(objectGroups[k])) MoveWindow(g, W - 159, 29 + 52 * k, 28, 48, TRUE);
  if (HWND g = GroupWindow(11085)) MoveWindow(g, W - 159, H - 63, 28, 24, TRUE);
  if (SideTabs[0]) MoveWindow(SideTabs[0], W - 129, 31, 17, 366, TRUE);
  if (SideTabs[1]) MoveWindow(SideTabs[1], W - 131, 28 + 61 * 4, 19, 66, TRUE);
  if (HWND g = GroupWindow(11060)) MoveWindow(g, W - 101, 31, 90, 27, TRUE);
  if (ElevationPane) MoveWindow(ElevationPane, 30, 29, 31, H - 68, TRUE);
  // The navigator follows the frame's right edge and lays the library bar and the property pane
  // out below it.
  UpdateLibraryNavigator();
}

void PaintFrame(HWND frame) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(frame, &ps);
  RECT rc;
  GetClientRect(frame, &rc);
  const int W = rc.right, H = rc.bottom;
  DrawBitmapResourceAt(dc, DesignTools3d ? 15001 : 15002, 0, 0);
  HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(dc, light);
  MoveToEx(dc, W - 113, 30, nullptr);
  LineTo(dc, W - 113, 28);
  LineTo(dc, W, 28);
  MoveToEx(dc, W - 113, 397, nullptr);
  LineTo(dc, W - 113, H - 19);
  SelectObject(dc, dark);
  MoveToEx(dc, W - 113, H - 19, nullptr);
  LineTo(dc, W - 1, H - 19);
  LineTo(dc, W - 1, 28);
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(dark);
  EndPaint(frame, &ps);
}

void RegisterModellerMessages() {
  if (ModellerMessagesRegistered) return;
  ModellerMessageIds& m = ModellerMessages;
  m.closing = RegisterWindowMessage("WORKBENCH CLOSING");
  m.closingNoUpdate = RegisterWindowMessage("WORKBENCH CLOSING WITH NO UPDATE");
  m.closeNow = RegisterWindowMessage("WORKBENCH CLOSE NOW WITH NO UPDATE");
  m.conversionRunning = RegisterWindowMessage("3DS_QXF CONVERSION RUNNING");
  m.objectCount = RegisterWindowMessage("QXF TO QOB OBJECT COUNT");
  m.objectRead = RegisterWindowMessage("QXF TO QOB OBJECT READ");
  m.conversionDone = RegisterWindowMessage("QXF TO QOB CONVERSION DONE");
  m.conversionError = RegisterWindowMessage("QXF TO QOB ERROR");
  m.conversionCancel = RegisterWindowMessage("QXF TO QOB CANCEL");
  ModellerMessagesRegistered = true;
}

void Broadcast(UINT message) {
  if (ModellerMessagesRegistered && message) PostMessage(HWND_BROADCAST, message, 0, 0);
}

// The close: the question by how the modeller was started, the hand-back, the notice. False:
// the user cancelled and the frame stays.
bool CloseAndTell(HWND frame) {
  FrameClosing = true;
  if (CountModelObjects() == 0) CloseWithoutAsking = true;
  // Alone, a design that matches its file has nothing to save; for Casarix, an object left as it
  // was handed over has nothing to hand back.
  const bool nothingToSave =
      ActiveModel && (StandAloneMode ? !ActiveModel->unsaved : !HandOverFilePath.empty() && ActiveModel->asHandedOver);
  if (ActiveModel && !CloseWithoutAsking && !nothingToSave) {
    const char* question = StandAloneMode             ? "Save changes before closing?"
                           : !HandOverFilePath.empty() ? "Update changes to Object in Current Design?"
                                                       : "Add Object to Current Design?";
    const int answer = MessageBox(frame, LookupUiText(question), MessageCaption.c_str(),
                                  MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
    if (answer == IDCANCEL) {
      FrameClosing = false;
      return false;
    }
    if (answer == IDYES && StandAloneMode) {
      SendMessage(frame, WM_COMMAND, kModelCmdSave, 0);
      // A save the user cancelled, or one that failed, keeps the design and the frame.
      if (ActiveModel && ActiveModel->unsaved) {
        FrameClosing = false;
        return false;
      }
      ShowWindow(frame, SW_HIDE);
      Broadcast(ModellerMessages.closingNoUpdate);
    } else if (answer == IDYES) {
      // The answer always goes to the hand-over file of the program folder, and Casarix hears of
      // it only once it is written whole.
      const std::string path = TheProgram().folder + kHandOverFileName;
      if (!WriteModelObjectFile(path.c_str())) {
        MessageBox(frame,
                   LookupUiText("The object could not be handed back: the file Shapewright.TMP could not be written."),
                   MessageCaption.c_str(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
        FrameClosing = false;
        return false;
      }
      ShowWindow(frame, SW_HIDE);
      Broadcast(ModellerMessages.closing);
    } else {
      ShowWindow(frame, SW_HIDE);
      Broadcast(ModellerMessages.closingNoUpdate);
    }
  } else {
    ShowWindow(frame, SW_HIDE);
    Broadcast(ModellerMessages.closingNoUpdate);
  }
  SendMessage(frame, WM_COMMAND, kModelCmdCloseAll, 0);
  return true;
}

void OnWheel(HWND, WPARAM wParam, LPARAM) {
  ModelSettings* s = ActiveModel ? ActiveModel->settings : nullptr;
  if (!s) return;
  LastWheelTick = GetTickCount();
  if (s->I16(ModelField::kRenderStyle) != 1) {
    SeeThroughBeforeZoom = s->U8(712) != 0;
    s->Set<int16_t>(ModelField::kRenderStyle, 1);
    s->Set<uint8_t>(712, 0);
    ZoomRestorePending = true;
  }
  const float zoom = s->F(ModelField::kZoom);
  s->Set<float>(ModelField::kZoom, WheelZoomStep(zoom, static_cast<int16_t>(HIWORD(wParam))));
}

void OnRestoreTimer() {
  ModelSettings* s = ActiveModel ? ActiveModel->settings : nullptr;
  if (!s || !ZoomRestorePending || GetTickCount() - LastWheelTick <= kWheelRestorePeriod) return;
  ZoomRestorePending = false;
  s->Set<uint8_t>(712, SeeThroughBeforeZoom ? 1 : 0);
  s->Set<int16_t>(ModelField::kRenderStyle, SeeThroughBeforeZoom ? 7 : 5);
}

}  // namespace

LRESULT CALLBACK FrameWindowProcForModeller(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ModellerMessagesRegistered && message >= 0xC000) {
    const ModellerMessageIds& m = ModellerMessages;
    if (message == m.closeNow) {
      // Casarix's request counts only while Casarix started this modeller.
      if (StandAloneMode) return 0;
      CloseWithoutAsking = true;
      SendMessage(frame, WM_CLOSE, 0, 0);
      return 0;
    }
    if (message == m.objectCount || message == m.objectRead || message == m.conversionDone ||
        message == m.conversionError) {
      // The converter's messages count only while a conversion of this modeller runs.
      if (!ConversionRunning) return 0;
      if (message == m.objectCount) {
        ConversionObjectCount = static_cast<int32_t>(lParam);
        ConversionObjectsRead = 0;
        OnConversionProgress();
      } else if (message == m.objectRead) {
        ++ConversionObjectsRead;
        OnConversionProgress();
      } else if (message == m.conversionError) {
        OnConversionError();
      } else {
        OnConversionDone(frame);
      }
      return 0;
    }
  }
  if (message == kMissingTraceMessage) {
    AskForMissingTrace(frame, static_cast<int>(wParam));
    return 0;
  }
  switch (message) {
    case WM_CREATE:
      TheProgram().frame = frame;
      RegisterModellerMessages();
      CreateFramePanes(frame);
      return 0;
    case WM_SIZE:
      LayoutFramePanes(frame);
      return 0;
    case WM_PAINT:
      if (!GetUpdateRect(frame, nullptr, FALSE)) break;
      PaintFrame(frame);
      return 0;
    case WM_LBUTTONDOWN: {
      const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      if (ActiveModel && ActiveModel->settings && !AxisViewSelected && x >= 0 && x < 24 && y >= 0 && y < 24) {
        DesignTools3d = !DesignTools3d;
        const RECT corner{0, 0, 24, 24};
        InvalidateRect(frame, &corner, FALSE);
        // The drawing tools show their 2D or 3D pictures.
        if (HWND drawing = GroupWindow(300)) RedrawWindow(drawing, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return 0;
      }
      break;
    }
    case WM_MOUSEMOVE:
      FlushDeferredRedraw();
      break;
    case WM_MOUSEWHEEL:
      OnWheel(frame, wParam, lParam);
      return 0;
    case WM_TIMER:
      if (wParam == kWheelRestoreTimer) OnRestoreTimer();
      return 0;
    case WM_INITMENU:
      RebuildLayerMenus();
      UpdateModellerMenus();
      break;
    case WM_MENUSELECT: {
      const UINT flags = HIWORD(wParam);
      ShowStatusHelp((flags & MF_POPUP) || (flags & MF_SYSMENU) ? -1 : static_cast<int32_t>(LOWORD(wParam)));
      return 0;
    }
    case WM_COMMAND:
      // Ids the dispatcher does not know it hands to the active design window itself.
      if (ModellerCommand(frame, wParam, lParam)) SuppressNextHover = true;
      return 0;
    case WM_KEYDOWN:
      HandleModelKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
      if (!CloseAndTell(frame)) return 0;
      if (MdiClientWindow && GetWindow(MdiClientWindow, GW_CHILD)) return 0;
      if (message == WM_QUERYENDSESSION) return TRUE;
      DestroyWindow(frame);
      return 0;
    case WM_DESTROY:
      KillTimer(frame, kWheelRestoreTimer);
      for (auto& [name, cursor] : Cursors())
        if (cursor) DestroyCursor(cursor);
      Cursors().clear();
      for (HWND w : ToolGroups)
        if (w) delete reinterpret_cast<ModellerToolGroup*>(GetWindowLongPtr(w, 0));
      ToolGroups.clear();
      StatusBarWindow = nullptr;
      SearchProgressWindow = nullptr;
      MdiClientWindow = nullptr;
      TheProgram().toolTip = nullptr;
      CurrentToolButton = ModelHoverButton = nullptr;
      ActiveSnapButton = nullptr;
      TheToolPaneRequests().toolWindowOfKind = nullptr;
      TheShellRequests().showElevationState = nullptr;
      TheShellRequests().placeRightPanes = nullptr;
      LibraryNavWindow = nullptr;
      TheProgram().frame = nullptr;
      Import3ds.progressWindow = nullptr;
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefFrameProc(frame, MdiClientWindow, message, wParam, lParam);
}

// ===================================================================== the design windows
namespace {

int UntitledNumber = 1;

ModelDocument* DocumentOf(HWND window) {
  HWND view = window ? reinterpret_cast<HWND>(GetWindowLongPtr(window, 0)) : nullptr;
  return view ? reinterpret_cast<ModelDocument*>(GetWindowLongPtr(view, 0)) : nullptr;
}


}  // namespace


LRESULT CALLBACK ModelDesignViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The view's own device context keeps a hollow brush and a transparent background; the view
      // turns about a point a quarter of its height above the model's origin.
      if (HDC dc = GetDC(window)) {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        ReleaseDC(window, dc);
      }
      RECT client;
      GetClientRect(window, &client);
      RotationOrigin[1] = static_cast<float>((client.top - client.bottom) / 4);
      return 0;
    }
    case WM_PAINT: {
      ViewPainting = 1;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      // The design shown is the view's own: another window's view paints its design.
      ModelDocument* shown = reinterpret_cast<ModelDocument*>(GetWindowLongPtr(window, 0));
      ModelDocument* active = ActiveModel;
      HWND activeView = CurrentModelView;
      if (shown) {
        // A design window that is not the current one shows its design from the front,
        // orthographic, for the length of its paint.
        const bool current = window == activeView;
        const float tilt = ViewTiltDegrees, turn = ViewTurnDegrees;
        const uint8_t perspective = PerspectiveOn;
        if (!current) ViewTiltDegrees = ViewTurnDegrees = 0.0f, PerspectiveOn = 0;
        ActiveModel = shown;
        CurrentModelView = window;
        // The whole client area: the selection's inverted marks are drawn over all of it, so
        // the scene under them is painted whole too (a partial paint would leave marks outside
        // it inverted twice).
        RECT area;
        GetClientRect(window, &area);
        DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
        PaintDesignView(&area, 0);
        ActiveModel = active;
        CurrentModelView = activeView;
        ViewTiltDegrees = tilt, ViewTurnDegrees = turn, PerspectiveOn = perspective;
        // The projection the current view draws and converts through comes back with it.
        if (!current && activeView)
          ProjectViewPointToDrawPlane(tilt, turn, nullptr, nullptr, nullptr, nullptr, perspective);
      }
      EndPaint(window, &ps);
      ViewPainting = 0;
      return 0;
    }
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_MBUTTONDOWN: {
      SetFocus(window);
      // The press belongs to this view and its design.
      if (HDC dc = GetDC(window)) {
        HandleViewButtonDown(dc, window, message, lParam);
        ReleaseDC(window, dc);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      // Off the tool buttons: the one drawn raised loses its edge and their status text goes.
      FlushDeferredRedraw();
      if (StatusHelpShown != -1) ShowStatusHelp(-1);
      return DefWindowProc(window, message, wParam, lParam);
    case WM_KEYDOWN: HandleModelKeyDown(static_cast<int>(wParam)); return 0;
    case WM_DESTROY: {
      auto* d = reinterpret_cast<ModelDocument*>(GetWindowLongPtr(window, 0));
      SetWindowLongPtr(window, 0, 0);
      FreeModelDocument(d);
      return 0;
    }
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

HWND NewModelDesignWindow() {
  if (!MdiClientWindow) return nullptr;
  char title[64];
  std::snprintf(title, sizeof title, "%s%d", LookupUiText("Untitled"), UntitledNumber++);
  HWND window = CreateMDIWindow("DocumentClass", title, WS_VISIBLE | WS_MAXIMIZE | WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, MdiClientWindow, TheProgram().instance, 0);
  if (window) {
    SendMessage(MdiClientWindow, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    ActiveModel = DocumentOf(window);
    CurrentModelView = reinterpret_cast<HWND>(GetWindowLongPtr(window, 0));
    SetUntitledName(ActiveModel, title);
    SetDocumentWindowTitle(ActiveModelSettings());
    // A new design starts its own history.
    ResetUndoRing(ModellerUndoRing);
  }
  return window;
}

int ModelDesignWindowCount() {
  int n = 0;
  for (HWND w = MdiClientWindow ? GetWindow(MdiClientWindow, GW_CHILD) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT)) ++n;
  return n;
}

// ===================================================================== the file commands
namespace {

void TellNotWritten(HWND frame) {
  MessageBeep(0);
  MessageBox(frame, LookupUiText("File Save Error"), MessageCaption.c_str(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// Writes the active design to `path`; once it is written whole the design matches its file. A
// failed write says so and leaves the design unsaved, so that the close question keeps it.
bool WriteDesign(HWND frame, const char* path, bool preferences = true) {
  if (preferences) SaveModellerPreferences();
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool written = WriteModelObjectFile(path);
  SetCursor(previous);
  if (!written) {
    TellNotWritten(frame);
    return false;
  }
  if (ActiveModel) ActiveModel->unsaved = 0;
  return true;
}

// The translated name's "%d" takes the number; the text itself is never a format, so a
// translation cannot bring conversions of its own.
void ProposeDesignName(char* file, size_t size) {
  std::string name = LookupUiText("Design%d.QOB");
  const size_t at = name.find("%d");
  if (at != std::string::npos) name.replace(at, 2, std::to_string(NextDesignNumber));
  std::snprintf(file, size, "%s", name.c_str());
}

void AdvanceDesignNumber() { NextDesignNumber = static_cast<int16_t>(NextDesignNumber >= 99 ? 1 : NextDesignNumber + 1); }

// Asks for the name; false when the user cancelled. `fresh` always offers the next design name.
bool AskSaveName(HWND frame, bool fresh, char* file, char* title) {
  if (!fresh && ActiveModel->filePath && *ActiveModel->filePath)
    std::snprintf(file, kFileDialogBufferSize, "%s", ActiveModel->filePath);
  else ProposeDesignName(file, kFileDialogBufferSize);
  SetupObjectFileDialogForModeller(frame);
  if (!ShowSaveFileDialog(frame, file, title)) return false;
  LastFilePath = file;
  LastFileTitle = title;
  return true;
}

// False when the user cancelled the file dialog or the file could not be written. The design
// takes the chosen path only once its file is written, so a failed write keeps the old one.
bool SaveAs(HWND frame) {
  if (!ActiveModel) return false;
  char file[kFileDialogBufferSize] = "", title[kFileDialogBufferSize] = "";
  if (!AskSaveName(frame, false, file, title)) {
    SaveCancelled = true;
    return false;
  }
  const bool hadPath = ActiveModel->filePath && *ActiveModel->filePath;
  if (!WriteDesign(frame, file)) return false;
  if (!hadPath) AdvanceDesignNumber();
  SetDocumentPath(ActiveModel, casarix::FullProgramPath(file));
  ActiveModel->pathProposed = 0;
  SetDocumentWindowTitle(ActiveModelSettings());
  return true;
}

// 6500 and 6501: the design written as an older version under a new name; the design keeps its
// own path, version and unsaved state.
void ExportOlderVersion(HWND frame, int32_t version) {
  if (!ActiveModel) return;
  char file[kFileDialogBufferSize] = "", title[kFileDialogBufferSize] = "";
  if (!AskSaveName(frame, true, file, title)) return;
  const int32_t kept = ActiveFileVersion;
  const uint8_t unsaved = ActiveModel->unsaved;
  ActiveFileVersion = version;
  const bool written = WriteDesign(frame, file, false);
  ActiveFileVersion = kept;
  ActiveModel->unsaved = unsaved;
  if (written) AdvanceDesignNumber();
}

// Opening in metric units a design drawn in feet shows it in decimetres (and the reverse in
// English units); a precision of inches or feet and inches has no metric form and becomes three
// decimals.
void AdaptDesignUnits(ModelSettings* s) {
  if (!s) return;
  constexpr int16_t kFeet = 2, kDecimetres = 7;
  const int16_t unit = s->I16(ModelField::kDesignUnit);
  if (ModellerMetricUnits && unit == kFeet) {
    s->Set<int16_t>(ModelField::kDesignUnit, kDecimetres);
    ComputeModelDrawingScale(s);
    MetricDisplayUnit = kModelCmdDisplayCm;
    const int16_t precision = s->I16(ModelField::kPrecisionChoice);
    if (precision == kModelCmdPrecisionInches || precision == kModelCmdPrecisionFeetInches) {
      s->Set<int16_t>(ModelField::kPrecisionChoice, kModelCmdPrecisionThree);
      PackPrecisionChoiceBits(s);
    }
  } else if (!ModellerMetricUnits && unit == kDecimetres) {
    s->Set<int16_t>(ModelField::kDesignUnit, kFeet);
    ComputeModelDrawingScale(s);
  }
}

// Closes the active design window: it asks whether to save first (or closes at once while the
// frame closes); false when it stays.
bool CloseActiveDesign() {
  HWND window = ActiveModelDesignWindow();
  if (!window) return true;
  if (!SendMessage(window, WM_QUERYENDSESSION, 0, 0)) return false;
  SendMessage(MdiClientWindow, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
  return true;
}

// The design starts in the wire frame when "Start in WireFrame Mode" asks for it, and always
// while the 3D render window has no OpenGL context to draw the shaded styles.
void ShowNewDesignInWireFrame(bool asked, bool byOption = true) {
  ModelSettings* s = ActiveModelSettings();
  if (s && (asked || (byOption && s->U8(ModelCommandField::kStartInWireFrame)) || !ModellerHasRenderView()))
    ShowDesignInWireFrame(s);
}

// How the open design is shown (see-through, view mode, style), carried over to the design an
// Open puts in its place. Without an open design the file comes in the style it was saved in.
struct DesignLook {
  bool kept = false;
  uint8_t seeThrough = 0;
  int16_t viewMode = 1, style = 1;
};
DesignLook LookOfActiveDesign() {
  DesignLook look;
  if (const ModelSettings* s = ActiveModelSettings()) {
    look.kept = true;
    look.seeThrough = s->U8(ModelCommandField::kSeeThrough);
    look.viewMode = s->I16(ModelCommandField::kViewMode);
    look.style = s->I16(ModelCommandField::kRenderStyle);
  }
  return look;
}
void ApplyLook(const DesignLook& look) {
  if (ModelSettings* s = look.kept ? ActiveModelSettings() : nullptr) {
    s->Set<uint8_t>(ModelCommandField::kSeeThrough, look.seeThrough);
    s->Set<int16_t>(ModelCommandField::kViewMode, look.viewMode);
    s->Set<int16_t>(ModelCommandField::kRenderStyle, look.style);
  }
}

// Opens the object file in a new design, which takes the place of the open one. One design is
// open at a time: a file that cannot be opened, or that the reader refuses (it says why), leaves
// the open design as it was, and so does a No to the save question's Cancel. Without an open
// design the new one stays empty when the file fails, so that a start on a bad file still has
// a design to work on (`keepEmpty`).
void OpenDesignFile(const char* path, bool keepEmpty, bool named) {
  if (!path || !*path) return;
  HWND current = ActiveModelDesignWindow();
  const std::string shown = casarix::ResolvePath(path);
  const bool there = CheckFileOpens(path, shown.c_str());
  // A file that is not opened leaves no last path for the next dialog to start from.
  const auto forget = [] {
    LastFilePath.clear();
    LastFileTitle.clear();
  };
  if (there && current && !CheckModelObjectFile(path)) {
    forget();
    MessageBeep(0);
    return;
  }
  if (!there && current) {
    forget();
    return;
  }
  const DesignLook look = LookOfActiveDesign();
  if (current && !CloseActiveDesign()) return;
  HWND window = NewModelDesignWindow();
  if (!window || !ActiveModel) return;
  ShowNewDesignInWireFrame(false);
  bool read = false;
  if (there) {
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    read = ReadModelObjectFile(path);
    SetCursor(previous);
  }
  if (!read) {
    forget();
    if (there) MessageBeep(0);
    if (!keepEmpty) SendMessage(MdiClientWindow, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    else RebuildLayerMenus();
    return;
  }
  SetDocumentPath(ActiveModel, casarix::FullProgramPath(path));
  ActiveModel->unsaved = 0;
  ApplyLook(look);
  ShowNewDesignInWireFrame(false, named);
  AdaptDesignUnits(ActiveModelSettings());
  RebuildLayerMenus();
  SetDocumentWindowTitle(ActiveModelSettings());
  ResetUndoRing(ModellerUndoRing);
}

// Casarix's object joins a new design, its settings left aside; the design starts from the
// modeller's preferences. A hand-over file that is not there is said to be missing.
void OpenHandOver() {
  if (!NewModelDesignWindow() || !ActiveModel) return;
  const std::string shown = casarix::ResolvePath(HandOverFilePath);
  bool read = CheckFileOpens(HandOverFilePath.c_str(), shown.c_str());
  if (read) {
    MergeReadFlag = true;
    read = ReadModelObjectFile(HandOverFilePath.c_str());
    MergeReadFlag = false;
    if (!read) MessageBeep(0);
  }
  if (read) LoadModellerPreferences();
  ShowNewDesignInWireFrame((GetAsyncKeyState(VK_ADD) & 0x8000) != 0);
  // Casarix hands the object over where it stands in its plan, which can be far outside the
  // working area the view shows: it is centred on the working area's floor (its height kept),
  // and the selection the merge read made is put away.
  if (read) {
    SetListSelectionForModeller(ActiveModel->firstLayer, 1, false);
    ModelViewRect placed;
    CenterObjectsInWorkArea(1, &placed);
    SetListSelectionForModeller(ActiveModel->firstLayer, 2, false);
  }
  ActiveModel->unsaved = 0;
  RebuildLayerMenus();
  // The window says whose object it is, rather than an untitled design's number.
  if (read) SetUntitledName(ActiveModel, LookupUiText("Object from Casarix"));
  ActiveModel->asHandedOver = read;
  SetDocumentWindowTitle(ActiveModelSettings());
  ResetUndoRing(ModellerUndoRing);
}

}  // namespace

void ShowDesignInWireFrame(ModelSettings* s) {
  if (!s) return;
  s->Set<uint8_t>(ModelCommandField::kSeeThrough, 0);
  s->Set<int16_t>(ModelCommandField::kViewMode, 1);
  s->Set<int16_t>(ModelCommandField::kRenderStyle, 1);
}

bool RunModellerFileCommand(HWND frame, int id, LPARAM lParam) {
  switch (id) {
    case kModelCmdExit:
      PostMessage(frame, WM_CLOSE, 0, 0);
      return true;
    case kModelCmdNew:
      // The new design takes the place of the open one.
      if (!CloseActiveDesign()) return true;
      NewModelDesignWindow();
      ShowNewDesignInWireFrame(false);
      RebuildLayerMenus();
      return true;
    case kModelCmdOpen: {
      char file[kFileDialogBufferSize] = "*.QOB", title[kFileDialogBufferSize] = "";
      SetupObjectFileDialogForModeller(frame);
      if (!ShowOpenFileDialog(frame, file, title)) return true;
      LastFilePath = file;
      LastFileTitle = title;
      OpenDesignFile(file, false, false);
      return true;
    }
    case kModelCmdOpenNamed:
      if (lParam) OpenDesignFile(reinterpret_cast<const char*>(lParam), !ActiveModelDesignWindow(), true);
      return true;
    case kModelCmdOpenHandOver:
      if (CloseActiveDesign()) OpenHandOver();
      return true;
    case kModelCmdSave:
      SaveCancelled = false;
      // A design never saved, one whose name the program proposed (an imported 3DS file's), and
      // one whose file Save does not write where it is (an object shipped with the program, a
      // file the user may not write) are saved under a name the user chooses.
      if (!ActiveModel->filePath || !*ActiveModel->filePath || ActiveModel->pathProposed ||
          !casarix::SavesWhereItIs(ActiveModel->filePath)) {
        SaveAs(frame);
        return true;
      }
      WriteDesign(frame, ActiveModel->filePath);
      return true;
    case kModelCmdSaveAs:
      SaveCancelled = false;
      SaveAs(frame);
      return true;
    case kModelCmdExport70:
    case kModelCmdExport80:
      ExportOlderVersion(frame, id == kModelCmdExport70 ? kModelFileVersionOldest : kModelFileVersionMaterials);
      return true;
    case kModelCmdClose:
      CloseActiveDesign();
      return true;
    case kModelCmdCloseAll:
      for (HWND window = MdiClientWindow ? GetWindow(MdiClientWindow, GW_CHILD) : nullptr; window;) {
        HWND next = GetWindow(window, GW_HWNDNEXT);
        if (!GetWindow(window, GW_OWNER)) {
          ShowWindow(window, SW_RESTORE);
          if (SendMessage(window, WM_QUERYENDSESSION, 0, 0))
            SendMessage(MdiClientWindow, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
        }
        window = next;
      }
      return true;
    default: return false;
  }
}
