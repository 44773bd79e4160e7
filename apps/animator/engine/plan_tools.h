// The animator's plan canvas, tool dispatcher, snapping and drag entries: the engine's routines
// run under the animator's profile (its own tools, its select tool, its grid snap that rounds
// down).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct ToolDragState;

LRESULT MainWindowProcForDadaraza(HWND canvas, UINT message, WPARAM wParam, LPARAM lParam);
void HandlePlanMouseDownForDadaraza(HDC dc, HWND canvas, UINT message, LPARAM lParam);
void RunPlanToolDragForDadaraza(HDC dc, HWND canvas, int32_t x, int32_t y);
bool ReturnToSelectToolForDadaraza(int32_t force);
void DispatchToolEventForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase);
void SnapPointForDadaraza(LONG windowX, LONG windowY, float* x, float* y, float* z, int allowSnap,
                          const ToolDragState* dragState, int zoomed);
// The grid snap of the add-on programs: to the grid line at or below the point.
bool SnapToGridForAddOns(const DesignSettings* settings, float* x, float* y, float* z);
void SelectionMarqueeToolForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase);
void PlanMouseDownForDadaraza(int32_t x, int32_t y);
void PlanMouseMoveForDadaraza(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay);
void PlanMouseUpForDadaraza(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay);

struct ObjectRecord;
struct OutlinePoint;

// The animator's own handling of its plan tools, which its profile names: the dispatcher's path,
// viewpoint and key-point rules, the end of a select drag, the presses of the path tools, the
// right-button drag of a key point's view, the undo steps of its drags and the edges where the
// plan does not scroll; a right press on a light of the design, and the plan's own menu.
bool AnimatorToolEvent(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase, int32_t tool);
void AnimatorSelectReleased(ObjectRecord* object, OutlinePoint* point, bool moved);
void AnimatorOwnToolPress(ToolDragState* r, int32_t tool, uint32_t message, bool shift, uint8_t mode, bool* drag,
                          bool* revert);
bool AnimatorRightPressDrags(const ToolDragState* r);
bool AnimatorUndoLabel(int32_t tool, bool hit, const char** label);
bool AnimatorAutoScrollRefused();
bool RightPressHitsLight(ToolDragState* record);
void ShowPlanMenu(bool full, POINT at);
void ShowObjectContextMenuForDadaraza(ToolDragState* record, const POINT* point);

void HandlePlanButtonForDadaraza(HDC dc, HWND canvas, int32_t x, int32_t y, UINT message);
void ScrollPlanAxisAndRepaintForDadaraza(HWND bar, HWND canvas, int axis, int amount, bool repaint);
bool AutoScrollPlanAtEdgeForDadaraza(HWND canvas, POINT point);
void SnapDraggedPointAngleForDadaraza(const ToolDragState* dragState, float anchorX, float anchorZ, float* x,
                                      float* z);
// The cursor for a drag in the direction (radians), or the size-all cursor; set at once.
void SetResizeCursorForAngle(float angle, bool sizeAll);
void DrawProjectedLineForAddOns(HDC dc, float x1, float y1, float z1, float x2, float y2, float z2, bool zoomFirst);
// The animator's outline entry: its first corner at the release of the press, Ctrl ending it like
// any key, Tab dropped, no snap mode cycled, no crosshair; a click within 20 plan points of the
// last corner is ignored, one within 10 pixels of the first ends the outline.
ObjectRecord* OutlineDrawingToolForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z,
                                            int16_t phase, uint8_t curved, uint8_t closed, uint8_t invertConstraint,
                                            int16_t penKind);
// The viewpoint tool: the eye at the press, the heading from the drag (Shift holds it to an
// axis), a yellow view triangle, the view distance in the readout, the 3D view redrawn live.
// True at the release of a real drag (5 plan units or more).
bool ViewPointToolForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase);
// Makes the viewpoint tool the active tool; the tool active before comes back after its drag.
void ChooseViewpointToolForDadaraza();
// A press of the select or rotate tool that selects a key point, or a segment of a path (its
// first key point), shows that key point's view in the 3D view, as the path tools' presses do.
void SelectPressedKeyPointForDadaraza(ObjectRecord* object, OutlinePoint* point);
