// Making and shaping animation paths: a new path from the corners the user clicks, merged into a
// path whose end it starts or stops on; key points added on a segment and taken out of a path;
// a key point's view turned by a drag in the plan; views pointed along the path or at a clicked
// point; and the counts and the export order the commands and panels read. Each edit that changes
// a path is one undo step of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/animator/files/exchange_client.h"
#include "apps/animator/files/frame_requests.h"

struct ObjectRecord;
struct OutlinePoint;

// A new path, and a path whose drag ends, is merged into a path whose end it touches: the flag
// the animator's block keeps (on until a block says otherwise).
inline uint8_t& MergeNewPathsIntoTouching = AnimatorSettings.mergeTouchingPaths;
// Set from a Ctrl press (or a right press) on a key point of a path until the view-angle drag
// that it starts ends.
extern uint8_t ViewAngleDragMode;
// Set by a right press on a key point of a path: the drag turns its view; the plan does not
// scroll under it.
extern uint8_t KeyPointRightDrag;

// The Animation Path tool's handler for each drag phase: the corners are entered by the
// animator's outline entry from the release on; a finished outline of two points or more becomes
// "Animation Path #n" with the defaults of new paths and key points, after the active paths in
// the export order, merged into a touching path, as one undo step ("New Animation Path"). One
// click or Escape leaves nothing and records nothing.
void CreateAnimationPath(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase);

// Merges the new path into the first path of the "First Floor" whose end it touches: its first
// key point within 5 plan units (a square, low edges in, high edges out, whole units) of the
// other's last, or its last of the other's first. The new path is freed after a merge. True when
// merged. A path on another floor is never merged.
bool MergeTouchingAnimationPaths(ObjectRecord* newPath);
// Copies the new path's key points after the other's last (atEnd) or before its first, leaving
// out the touching one, then frees the new path.
void MergeAnimationPath(ObjectRecord* newPath, ObjectRecord* otherPath, bool atEnd);

// Inserts a key point after `afterPoint` at the window point (snapped, at height 0) with the
// views and seconds of `afterPoint`; one undo step ("Add Key Point"). The new point, or null.
OutlinePoint* AddKeyPoint(ObjectRecord* path, OutlinePoint* afterPoint, int32_t windowX, int32_t windowY);
// Takes the key point out of a path of more than two, one undo step ("Remove Point"); a path of
// two is told that it must keep them and stays as it was. True when removed.
bool RemoveKeyPoint(ObjectRecord* path, OutlinePoint* point);

// The view-angle drag of a key point: a cyan triangle from the key point toward the cursor
// (drawn in exclusive-or, so the drag protocol's second call takes it away), the view distance in
// the readout and, with the 3D view shown, the camera at the key point looking that way. At the
// release a drag of 5 plan units or more turns every selected key point of the path to look
// toward the cursor (they stop following the path), one undo step ("Viewing Angle"), and the
// result is true; a shorter one changes nothing.
bool DragViewingAngle(ObjectRecord* path, OutlinePoint* point, int32_t windowX, int32_t windowY, float x, float y,
                      float z, int16_t phase);

// Every selected key point of every selected path looks along its path again; one undo step
// ("Snap Path Views") when a view changed. True when one did.
bool SnapPathViews();
// Every selected key point of every selected path looks at the window point (snapped); the first
// one's view is shown in the 3D view; one undo step ("Snap Views"). True when a key point turned.
bool SnapKeyPointViews(int32_t windowX, int32_t windowY);

// CountAnimationPaths: files/frame_requests.h.
// After a path was taken away: the active paths are numbered 0..n-1 again in their play order.
// 0 without an active design, else 1.
int32_t CloseExportOrderGap(bool enable, const ObjectRecord* deletedPath);
// Whether one of the paths has a selected key point whose next key point is selected too.
bool HasSelectedKeyPointPair(const std::vector<ObjectRecord*>& paths);
bool HasSelectedKeyPointPair();
