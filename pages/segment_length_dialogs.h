// Giving one straight segment an exact length: "Change Segment Length" of the Resize Segment
// tool, for a segment of any outline, and "Custom Wall Length" of the wall tool, for the segment
// just drawn.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;
struct OutlinePoint;

inline constexpr int kSegmentLengthDialogId = 1087;
inline constexpr int kCustomWallLengthDialogId = 1088;

enum SegmentLengthControl : int {
  kSegmentLengthEdit = 5,
  kResizeCenter = 6,    // both ends move by half
  kResizeFirstArrow = 7,
  kResizeSecondArrow = 8,
  kResizeLinked = 9,
  kResizeDirectionGroup = 202,
};

// The length shown and returned by the dialogs (plan points); meaningful during one call.
extern float SegmentLengthValue;
// 1 "Center", 2 and 3 the two arrows: one end moves. Kept for the run of the program.
extern int16_t SegmentResizeDirection;
// Set: the point beyond each moved end moves with it, carrying the neighbouring segment along.
extern uint8_t SegmentResizeLinked;

// The refusal shown for a length that is not above 0; the dialog stays open.
inline constexpr const char* kSegmentLengthRefused = "The length must be greater than 0.";

// Runs "Change Segment Length" for the segment A-B of the object; after "Change" the segment
// has its new length, the object is rebuilt and the undo step "Resize Segment" is recorded.
// 1 "Change", 0 Cancel; 0 without a design, with a null pointer or with `flag` 0.
int ShowSegmentLengthDialog(ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, int flag);
// Runs "Custom Wall Length" for the new wall segment A-B; on OK with another length B moves
// along the segment. The dialog's result; 0 as above.
int ShowCustomWallLengthDialog(OutlinePoint* a, OutlinePoint* b, int flag);

// The steps after "Change": the segment A-B of `object`, `oldLength` long along the unit
// direction (ux, uz), is given `newLength` by the direction and Linked rule; the extents are
// recomputed and the object rebuilt by its kind.
void ResizeSegment(ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, float ux, float uz, float oldLength,
                   float newLength);

INT_PTR CALLBACK SegmentLengthDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CustomWallLengthDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
