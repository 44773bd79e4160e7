// The modeller's snap modes: the point under the cursor pulled onto a feature of the object hit
// (an end, a point on a segment, the object's centre or a corner of its box, an intersection, a
// segment's middle, a percentage or a distance along it), and the column of snap buttons that
// carries the mode. The buttons' mechanics are the editor's snap pane (tools/snap_pane.h) run
// with the modeller's profile rows: its mode table, its held pictures (+3000) and its walk from
// button to button in creation order.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/editor/view_points.h"
#include "core/geometry/snap_kinds.h"
#include "platform/wintypes.h"

struct ToolButtonRecord;
struct ModelLayer;

inline constexpr int16_t kModelNoSnap = kModelToolNoSnap;
inline constexpr int16_t kModelLastSnap = kModelToolSnapDistance;
// The modeller's modes 500 to 509 and their kinds.
const SnapModeTable& ModelSnapModes();

// The distance of the distance mode, in design units (the snap distance dialog sets it).
extern float SnapDistance;

// What the intersection and perpendicular modes remember of an earlier segment or point of the
// gesture: the tool remembers its press, the perpendicular mode the segment it was used on.
struct ModelSnapMemory {
  uint8_t set = 0;
  uint8_t isPoint = 0;
  float point[3] = {};
  float ends[2][3] = {};
};
extern ModelSnapMemory SnapMemory;
// Remembers what the hit record holds (a point or a segment); forgets otherwise.
void RememberSnapHit(const ModelToolHitRecord* hit);

// The snap point of `mode` for the hit record, cursor (x, y) in view units: true with the point
// in the outputs (model units). False for a missing output, record, layer or hit object, or when
// the mode gives none.
bool FindModelSnapPoint(const ModelToolHitRecord* hit, int32_t x, int32_t y, int16_t mode, ModelLayer* firstLayer,
                        float* outX, float* outY, float* outZ);
// The point of the current mode under the cursor (x, y): hit-tests the layers there and, when
// the mode finds a point, replaces (x, y, z) with it. False when nothing changed.
bool ApplyModelSnap(int32_t viewX, int32_t viewY, float point[3]);

// Steps the mode (backwards with `backward`) to the neighbouring button; true when it changed.
// Nothing without the buttons or while the drawing tools hold Tab for themselves.
bool CycleSnapModeForModeller(bool backward);
// After an operation: back to "(No Snap)" unless the mode is held; the mode now.
int16_t ClearModelSnapMode();
// The current mode (500: no snap).
int16_t CurrentModelSnapMode();

LRESULT CALLBACK SnapPaneButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
// A single click on a snap button: the mode for one operation; a newly chosen percentage or
// distance mode asks for its value.
void SelectSnapModeButton(HDC dc, ToolButtonRecord* record, HWND button);
// A double click: the button's mode, held after each operation.
void HoldSnapModeButton(ToolButtonRecord* record, HWND button);
void DrawSnapPaneButton(HDC dc, const ToolButtonRecord* record, HWND button);
// The walk from button to button the cycling does (the buttons are siblings in creation order).
HWND SnapButtonFromForModeller(HWND current, int32_t currentMode, int32_t mode);
// The snap percentage dialog (a whole number from 1 to 100, else its message and the dialog
// stays) and the snap distance dialog (a length); true when confirmed.
bool ShowSnapPercentageDialog();
bool ShowSnapDistanceDialog();
// What a newly chosen percentage or distance mode opens; replaceable (tests count the openings).
extern bool (*SnapPercentageDialog)();
extern bool (*SnapDistanceDialog)();
// The status text that names a mode ("Snap To Endpoint"), and the status bar showing the
// current mode's.
const char* SnapModeName(int16_t mode);
void NameSnapModeInStatusBar();
