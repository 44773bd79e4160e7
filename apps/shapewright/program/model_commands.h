// Shapewright's command dispatcher: every menu item, accelerator, tool button and internal
// request reaches the frame as WM_COMMAND and is carried out here. Commands that need a design
// are refused while none is open (with the offer of a new one); the layer commands are computed
// from the layer list; every other id goes through one table of (ids, handler, undo label, when
// the step is recorded). An id the table does not know goes on to the active design window.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/shapewright/program/model_command_ids.h"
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

// The dispatcher's own state.
extern int16_t MaterialApplyMode;     // 0 normal, 1 grouped, 2 matching
extern int16_t LibraryBarMode;        // 1 colours, 2 materials, 3 objects, 9-11 the side-pane tabs
extern uint8_t ViewChanged;           // the next drawing rebuilds its projection
extern uint8_t RotationOriginVisible;
extern float PerspectiveDistance;     // 600, 400 or 800
extern uint32_t ToolGroupVisibility;  // 1 the edit tools, 2 the drawing tools
extern uint8_t GroupWithoutAsking;    // 1: Group moves several layers' objects without asking
// Puts the dispatcher's state back as the program starts with it. A choice made from the menus
// (the eye distance, the rotation origin shown) lasts for the run; the test environment calls
// this before each test, so that no test draws with the choices of the one before it.
void ResetModelCommandState();

// The settings fields the commands read and set, by their offsets in the settings record.
namespace ModelCommandField {
inline constexpr int kDrawPlane = 22;         // int16: 1 front, 2 floor, 3 side
inline constexpr int kPlaneLimits = 24;       // 3 bytes: floor, front, side
inline constexpr int kGridVisible = 29;
inline constexpr int kSnapToGrid = 30;
inline constexpr int kPrecision = 138;        // int16 5058..5064
inline constexpr int kToolBarRedraw = 142;    // byte
inline constexpr int kDrawFromCentre = 178;   // byte
inline constexpr int kTitleMode = 184;        // int16 5100..5103
inline constexpr int kRenderStyle = 234;      // int16 1..7
inline constexpr int kViewMode = 336;         // int16 1 drawing, 2 render
inline constexpr int kViewAngles = 374;       // 2 floats: tilt, turn
inline constexpr int kGridDisplay = 382;      // int16 0, 1, 2
inline constexpr int kOption678 = 678;        // byte
inline constexpr int kSeeThrough = 712;       // byte
inline constexpr int kPassCount = 714;        // int32
inline constexpr int kGridConstraint = 724;   // byte
inline constexpr int kStartInWireFrame = 2348;  // byte: "Start in WireFrame Mode"
}  // namespace ModelCommandField

// The active design's settings (null without one).
ModelSettings* ActiveModelSettings();
