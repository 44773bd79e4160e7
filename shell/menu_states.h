// The main menu's states, refreshed when the user opens it: texts, check marks and enabled
// states from the active design; the help text of the highlighted command; the design window
// captions.
#pragma once

#include <cstdint>
#include <string>

#include "core/records/design.h"
#include "platform/wintypes.h"

// Sets the main menu's items from the active design. Does nothing without a design, an active
// plan canvas, the main menu or any of its popups.
void BuildUndoRedoMenuTexts();
// The same for a given menu bar and design (the bar as loaded, with or without a maximised
// design window's system menu in front).
void UpdateMenuStates(HMENU bar, DesignRecord* design);
// The checks every program's menu shares, found by command anywhere in the menu: grid and snap,
// the working and visible floors, the shadow quality and the final quality.
void UpdateSharedMenuChecks(HMENU bar, DesignRecord* design);
// Undo takes back the step before the current slot of the program's ring, Redo makes the current
// slot's step again: their texts with the steps' labels, greyed without a step.
void SetUndoRedoMenuItems(HMENU menu);

// The product provider descriptors (*.QPI) in the program folder's Providers folder.
int32_t CountProviderFiles();

// The frame's WM_MENUSELECT: the default status text for popups, the system menu, the closing
// menu and while a pane's own popup is open; otherwise the command's help text.
void HandleMenuSelect(WPARAM wParam, LPARAM lParam);

// The caption a design window shows by its view mode; `keep` is set (and "" returned) when the
// view mode leaves the caption as it is.
std::string DesignWindowCaption(const DesignRecord* design, bool* keep);
// Sets the caption of the active design window (the active plan canvas's parent).
void SetDesignWindowTitle(DesignSettings* settings);
