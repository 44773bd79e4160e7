// The snap mode the plan tools snap with: the mode chosen, its lock and the program's table of
// modes. The snap pane (tools/snap_pane.h) chooses the mode; the snap engine reads it.
#pragma once

#include <cstdint>

#include "core/program/tool_ids.h"
#include "core/geometry/snap_kinds.h"

// The active snap mode (a ToolId 500 to 508; 500 is no snap) and the snap pane's sticky flag,
// which keeps a chosen mode after use.
extern int32_t ActiveSnapMode;
extern uint8_t SnapModeSticky;
inline constexpr int32_t kNoSnapMode = kToolSnapNone;

// The last snap mode of the editor; its modes run from kNoSnapMode to here.
inline constexpr int32_t kLastSnapMode = kToolSnapOnSegment;
// The snap mode that lasts one use whatever the lock: it is never held and shows no locked picture,
// and a double click on its button only beeps.
inline constexpr int32_t kOneUseSnapMode = 510;
// Set by the callers of CycleSnapMode (the plan key handler, the tools' pointer loops) around
// their call: the mode steps only while it is set.
extern uint8_t SnapTabAllowed;

// The program's snap modes (the profile's, else the editor's 500 to 508) and the kind of a mode.
const SnapModeTable& CurrentSnapModes();
SnapKind SnapKindOfMode(int32_t mode);

// No snap mode, not locked, no stepping allowed: the state at start. Nothing is redrawn.
void ResetSnapState();
