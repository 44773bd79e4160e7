// Shapewright's start-up, frame and design windows: the command line Casarix starts it with, the
// process-wide state every part of the modeller reads, the frame with its panes and the two
// message protocols (the hand-back to Casarix, the outside 3DS converter), and the commands of
// its skeleton.
#pragma once

#include <cstdint>
#include <string>

#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/model/modeller_state.h"
#include "platform/wintypes.h"

struct ModelDocument;
struct ModelSettings;

// What the command line says, read from its end: Casarix's current hand-over form
// "<path>M 1200 C" (unit letter, version code, C), the older "<path>M" / "<path>E", anything else
// a file to open stand-alone.
struct ModellerStartup {
  std::string handOverPath;  // the object file Casarix handed over; empty when none
  std::string openPath;      // a file to open stand-alone (quotes removed)
  bool standAlone = false;
  bool metric = false;
  int32_t hubVersion = 12000;
  int32_t fileVersion = 10002;
  int firstCommand = 2;      // 5257 the hand-over file, 10 a named file, 2 New
};
// `commandLine` null: no command line at all. `ctrlShift`: both keys held at start (metric).
ModellerStartup ReadModellerCommandLine(const char* commandLine, bool ctrlShift);

// Whether the program folder holds the 3DS converter, its second program and its limits file, as
// "Import 3DS..." needs them.
bool Has3dsConverter(const std::string& folder);
extern std::string ModellerHelpFilePath;
// "SCALER DONE", which the image scaling hand-off waits for.
extern UINT ScalerDoneMessage;

// The program entry; the quit message's code, 0 when start-up fails.
int RunModellerProgram(HINSTANCE instance, const char* commandLine);
void LoadModellerCursors();
inline constexpr int kModellerCursorCount = 52;
extern const char* const kModellerCursorNames[kModellerCursorCount];
bool RegisterWindowClassesForModeller(HINSTANCE instance);
inline constexpr int kModellerWindowClassCount = 17;
extern const char* const kModellerWindowClasses[kModellerWindowClassCount];
std::string GetHelpFilePathForModeller();

// The 256-entry logical palette: the display's static colours at both ends (when the display has
// a palette of 256 entries) and 16 ramps of 8 entries from a start colour to an end colour.
struct ModellerPaletteEntry {
  uint8_t red = 0, green = 0, blue = 0, flags = 0;
};
struct ModellerPalette {
  uint16_t version = 0x300;
  ModellerPaletteEntry entries[256];
};
ModellerPalette* CreateModellerPalette();
void FillPaletteRamp(int r1, int g1, int b1, int r2, int g2, int b2, int first, ModellerPalette* palette);
void CopySystemPaletteEntries(ModellerPalette* palette);
extern ModellerPalette* TheModellerPalette;

// The frame.
LRESULT CALLBACK FrameWindowProcForModeller(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreateToolWindowForModeller(const ModellerToolGroup& group, int x, int y, int width, int height, int controlId,
                                 HWND parent);
// The MDI client beside the panes.
void PlaceModellerMdiClient();
// The command dispatcher (model_commands.cpp); true when the command was carried out.
bool ModellerCommand(HWND frame, WPARAM wParam, LPARAM lParam);
// The file commands of the frame: 1 Exit, 2 New, 3 Open, 4 Close, 5 Save, 6 Save As, 10 open the
// named file, 5257 the hand-over file, 9000 close every design window.
bool RunModellerFileCommand(HWND frame, int id, LPARAM lParam);
// The path and title last chosen in an open or save dialog (emptied when an open fails), and the
// number of the name "Design%d.QOB" a design without a file is offered (1 to 99, then 1 again).
extern std::string LastFilePath, LastFileTitle;
extern int16_t NextDesignNumber;
// The design shown in its wire frame: see-through off, the 2D drawing view mode, style 1.
void ShowDesignInWireFrame(ModelSettings* settings);

// The nine registered messages.
struct ModellerMessageIds {
  UINT closing = 0, closingNoUpdate = 0, closeNow = 0;
  UINT conversionRunning = 0, objectCount = 0, objectRead = 0, conversionDone = 0, conversionError = 0,
       conversionCancel = 0;
};
extern ModellerMessageIds ModellerMessages;
extern bool ModellerMessagesRegistered;

// The design windows.
LRESULT CALLBACK ModelDesignViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Opens a new design window; its document becomes the active design.
HWND NewModelDesignWindow();
int ModelDesignWindowCount();

