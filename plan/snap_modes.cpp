/*
 * Holds the plan's current snap mode and picks the table that gives each mode its kind: the tools
 * profile's own table when it has entries, otherwise the editor's built-in one.
 */
#include "plan/snap_modes.h"

#include "core/program/profile/tools.h"

int32_t ActiveSnapMode = kNoSnapMode;
uint8_t SnapModeSticky = 0;
uint8_t SnapTabAllowed = 0;

void ResetSnapState() {
  ActiveSnapMode = CurrentToolsProfile().startSnapMode;
  SnapModeSticky = 0;
  SnapTabAllowed = 0;
}

namespace {
constexpr SnapKind kEditorSnapKinds[] = {
    SnapKind::kNone,         SnapKind::kEndpoint,      SnapKind::kSegmentCenter,
    SnapKind::kObjectCenter, SnapKind::kObjectCorner,  SnapKind::kIntersection,
    SnapKind::kPerpendicular, SnapKind::kSegmentOffset, SnapKind::kOnSegment,
};
constexpr SnapModeTable kEditorSnapModes{kNoSnapMode, kEditorSnapKinds,
                                         (int32_t)(sizeof kEditorSnapKinds / sizeof kEditorSnapKinds[0])};
// Ties the list above to the mode ids: nine kinds counted from 500 must end at 508, so a kind
// added without moving kLastSnapMode stops the build.
static_assert(kEditorSnapModes.LastMode() == kLastSnapMode);
}  // namespace

const SnapModeTable& CurrentSnapModes() {
  const SnapModeTable* table = CurrentToolsProfile().snapModes;
  return table && table->kinds && table->count > 0 ? *table : kEditorSnapModes;
}

SnapKind SnapKindOfMode(int32_t mode) { return CurrentSnapModes().KindOf(mode); }
