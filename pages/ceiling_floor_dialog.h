// The Ceiling/Floor Builder dialog (template 4001): floor, ceiling and soffit slabs for the room
// of the one selected wall.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// The dialog's controls: each group's check box, then its thickness, elevation and extension
// fields (their labels are the field's id times 10 plus 1 ... 3: 1001 to 3003), and the two
// soffit modes.
enum CeilingFloorControl : int {
  kBuildFloorBox = 100, kFloorThicknessField = 101, kFloorElevationField = 102, kFloorExtensionField = 103,
  kBuildCeilingBox = 200, kCeilingThicknessField = 201, kCeilingElevationField = 202, kCeilingExtensionField = 203,
  kBuildSoffitsBox = 300, kSoffitThicknessField = 301, kSoffitElevationField = 302, kSoffitExtensionField = 303,
  kSeparateSoffitsButton = 310, kJoinSoffitsButton = 311,
};

// Forgets the chosen wall, picks the room (exactly one selected wall of the working floor) and,
// with a non-zero flag, runs the dialog. Its result: 1 after OK, 0 after Cancel or when the
// selection does not qualify (then nothing opens).
INT_PTR ShowCeilingFloorBuilder(int32_t flag);
INT_PTR CALLBACK CeilingFloorBuilderDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
