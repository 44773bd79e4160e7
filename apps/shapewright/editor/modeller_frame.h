// What the editor asks of Shapewright's frame: its panes and tool groups, its cursors and keyboard
// shortcuts, the command handlers run on their own, and the modeller's profile. The program folder
// defines them (program/modeller_program.cpp makes the frame and its panes at start-up,
// program/model_commands.cpp keeps the command table, program/shapewright_profile.cpp the profile);
// they stand here so that the design windows, panes and dialogs include nothing above them.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ProgramProfile;

// A tool group of the frame: a "ToolClass" child keeping its group record (kind, first id, count).
struct ModellerToolGroup {
  int16_t kind, firstId, count;
};

// The frame's panes.
HWND ModellerToolGroupWindow(int firstId);
HWND ModellerToolbarWindow();
// The frame's tool group of a kind (4 the snap buttons, 5 the readout pane), or null.
HWND ModellerToolGroupOfKind(int kind);
// The frame's keyboard shortcuts ("MdiAccel"), loaded at start.
extern HACCEL ModellerAccelerators;
HWND ModellerLibraryBarWindow();
// Lays the library bar out below the navigator (under the apply modes while it is hidden) and
// the property pane: the navigator's request after it was placed or hidden.
void PlaceModellerLibraryPanes();
HWND ModellerElevationPaneWindow();
// The 3D view window, or null.
HWND ModellerRenderViewWindow();
HWND ModellerMdiClientWindow();
// The active design window (null without one).
HWND ActiveModelDesignWindow();

// One of the frame's cursors by its resource name.
HCURSOR ModellerCursor(const char* name);

// Runs the handler of the command table's entry for `id` alone, as the dispatcher would, but
// without the dispatcher's refusal without a design or its undo step (nothing for an id the table
// does not know).
void RunModellerCommandHandler(int id);

// Shapewright's profile, made once.
const ProgramProfile& ShapewrightProfile();
