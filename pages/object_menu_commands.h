// What the items of the object context menu do: the tool guide's help, video and tips, the
// elevation items, wall conversion, reversing a staircase, casting shadows, names, the plant
// items and the programs that edit the object.
#pragma once

#include <cstdint>

#include "plan/object_context_menu.h"

struct ObjectRecord;

// Carries out the chosen item; false for an id it does not know (the main menu's own ids, which
// the menu sends on to the frame).
bool RunObjectMenuCommand(const ObjectMenuChoice& choice);

// Elevates the selected top-level objects of the working floor that the menu's row names (for
// the rows without a list of their own, only the clicked object's outermost group, selected or
// not) onto the support's surface (surface 1) or base (0); one undo step "Auto-Elevate" when
// anything changed. Nothing without a working floor or a support.
void AutoElevateSelection(const ObjectMenuChoice& choice, ObjectRecord* support, uint8_t surface);
