// Carcassa's snap engine, snap buttons and cut-away slider: the engine's routines under Carcassa's
// profile, whose snap rules are its own tool lists (outline steps without whole grid lengths, no
// Shift axis lock, no grid for 202 and 7705 but still the object snap, the placing tools 7615 and
// 7616 onto walls alone, the wall tools' re-hit of any object at the snapped point, an object's
// own box for the centre and corner snaps). Its snap buttons lie side by side along the top of the
// 3D view and start at no snap (500); they show no status help and never ask for the segment
// offset, and its cut-away slider beside the 3D view has no right-click menu.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct SnapModeTable;
struct SnapRules;
struct ToolButtonRecord;
struct ToolDragState;

// Carcassa's snap rules (its tool lists) and the modes of its snap buttons, which its profile
// names.
const SnapRules& CabinetSnapRules();
const SnapModeTable& CabinetSnapModes();

// The canvas point as a design point snapped for the current tool; the outputs are always set.
// `zoomed` says that the window point includes the plan zoom.
void SnapPointForCabinet(LONG windowX, LONG windowY, float* x, float* y, float* z, int allowSnap,
                         const ToolDragState* dragState, int zoomed);
void ApplyObjectSnapForCabinet(LONG windowX, LONG windowY, float* x, float* y, float* z, bool allowSnap,
                               const ToolDragState* dragState, bool zoomed);
// The object centre (503), corner (504) and segment-offset (507) points of a hit record.
bool SnapObjectCenterForCabinet(const ToolDragState* hit, int32_t windowX, int32_t windowY, float* outX,
                                float* outZ);
bool SnapObjectCornerForCabinet(const ToolDragState* hit, int32_t windowX, int32_t windowY, float* outX,
                                float* outZ);
bool SnapSegmentOffsetForCabinet(const ToolDragState* hit, int32_t windowX, int32_t windowY, float* outX,
                                 float* outZ);

// The snap buttons ("SnapPaneClass") and the single-click choice of a mode.
LRESULT SnapPaneButtonProcForCabinet(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
void PressSnapButtonForCabinet(HDC windowDc, ToolButtonRecord* record, HWND button);

// The cut-away slider ("SlicePaneClass") and its thumb ("SliceTrackClass").
LRESULT SlicePaneWindowProcForCabinet(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SliceTrackWindowProcForCabinet(HWND thumb, UINT message, WPARAM wParam, LPARAM lParam);
