// Shapewright's command dispatcher: every menu item, accelerator, tool button and internal
// request reaches the frame as WM_COMMAND and is carried out here. Commands that need a design
// are refused while none is open (with the offer of a new one); the layer commands are computed
// from the layer list; every other id goes through one table of (ids, handler, undo label, when
// the step is recorded). An id the table does not know goes on to the active design window.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/model/modeller_state.h"
#include "platform/wintypes.h"
#include "shell/shell_state.h"  // SaveCancelled: set when the user cancelled a save

struct ModelSettings;

// What a handler did: refused (the dispatcher returns false), done, or handled with nothing to
// record (a dialog the user cancelled, a command with nothing to do).
enum class CommandResult : uint8_t { kRefused, kDone, kCancelled };
// When a done command records its undo step: never, always, or only when the model operation set
// OperationChangedFlag.
enum class UndoWhen : uint8_t { kNever, kAlways, kWhenChanged };

using ModellerCommandHandler = CommandResult (*)(HWND frame, int id, LPARAM lParam);
struct ModellerCommandEntry {
  int first, last;  // the ids the entry takes, both included
  ModellerCommandHandler handler;
  const char* undoLabel;  // null: none
  UndoWhen when;
};

// The table, in id order.
const std::vector<ModellerCommandEntry>& ModellerCommandTable();
const ModellerCommandEntry* FindModellerCommand(int id);
// The ids that run without a design: 1, 2, 3, 10, 5257, 9000.
bool RunsWithoutDesign(int id);
