// The shell's panes and dialogs as the dispatcher, the menus and the keyboard reach them. The
// property, readout and snap panes, the
// object size dialog and the modeller's other dialogs are not built yet: each is here under its
// own name, doing nothing (a dialog answers as if cancelled), so that every caller reaches it
// where it will be.
#pragma once

#include <cstdint>

#include "apps/shapewright/shell/model_snaps.h"
#include "platform/wintypes.h"

void RefreshModelPropertyPane(int mode);
// Drops the hover highlight of the tool button under the cursor (model_tool_buttons.cpp).
void FlushDeferredRedraw();
// The readouts of the selection (width, height, depth, elevation, angle); the design view's.
void UpdateModelReadouts();
// Switches the right-hand column to one of the five side-pane tabs (side_pane_tabs.cpp).
void SelectSidePaneTab(int tab);
extern int16_t ManualPaneActivation;  // 0 "Auto Activate", 1 "Manual Activate"
// The select tool made current again: with the settings' "Auto Reset Tools" or
// `evenWithoutOption`; the select, rotate, zoom and fly-around tools give way only with `force`.
// The design view's.
void ResetToSelectTool(int force, int evenWithoutOption);
// The "Object Size" dialog (0: its centred form).
void ShowObjectSizeDialog(int form);
// The current tool button (null: none).
extern HWND CurrentToolButton;
// A modal dialog of the modeller by its resource number; true when the user confirmed.
bool ShowModellerDialog(int resource, int argument = 0);
// Set by the frame after a carried-out command: the next hover of a tool button is not drawn.
extern bool SuppressNextHover;
