// Every press of a design view becomes a model point here: a depth from the active draw plane (or
// from the plane through the object point the press hit), the perspective, view rotation and view
// origin undone, the zoom undone on request, and the point snapped to the grid. Around it: the
// clamp of a dragged point to the working area and the shown grid planes, the grid snaps, the
// Shift key, the model point under the cursor and centring the view on the selection.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/point_transforms.h"  // SnapViewPointToGrid

// What a press of the design view hit (one record for the process: the design view fills it at
// each press, the tools read it). For a point hit, hitPoint is the point; for an edge hit the edge
// runs from hitPoint to hitPoint2; for a face or whole-object hit hitPoint is the object's first
// point. hitObject is the object whose points were tested (not its outermost group); hitPosition
// the model point hit: the corner, the point, the edge sample or the picked face point.
struct ModelToolHitRecord {
  uint8_t hit = 0;
  int32_t viewX = 0, viewY = 0;
  int16_t modifiers = 0;
  uint8_t pointHit = 0;
  uint8_t edgeHit = 0;
  uint8_t faceHit = 0;
  uint8_t handleHit = 0;
  int16_t handleIndex = -1;  // 1-8: the corner of the object's box (min x, min y, min z first)
  ModelPoint* hitPoint = nullptr;
  ModelPoint* hitPoint2 = nullptr;
  float segment[6] = {};   // the two view samples (x, y, depth) around the hit of an edge
  float segmentT[2] = {};  // and their curve parameters
  ModelObject* hitObject = nullptr;
  float hitPosition[3] = {};
};
extern ModelToolHitRecord ModelHit;

// The tool a press works with is CurrentModelTool (model/modeller_state.h); the drag's modifier keys
// (value 4: Shift held).
inline constexpr int16_t kRotateModelTool = 202;
extern uint32_t DragModifierFlags;
inline constexpr uint32_t kShiftHeld = 4;

// The draw plane's two model axes (0 x, 1 y, 2 z: front x and y, floor x and z, side z and y; the
// floor's for any other plane), and the working area's bounds on an axis.
void GetDrawPlaneAxes(const ModelSettings* settings, int* first, int* second);
float WorkingAreaMin(const ModelSettings* settings, int axis);
float WorkingAreaMax(const ModelSettings* settings, int axis);

void ConvertViewPointToModel(int32_t viewX, int32_t viewY, float* x, float* y, float* z, uint8_t snap,
                             const ModelToolHitRecord* hit, uint8_t undoZoom);
void ClampDragPoint(const float anchor[3], float point[3]);
bool SnapModelPointToGrid(const ModelSettings* settings, float* x, float* y, float* z);
// Sets or clears the Shift bit of DragModifierFlags; nonzero when Shift is down.
int SampleShiftKey();
void GetCursorModelPoint(float* x, float* y, float* z);
bool IsInsideWorkArea(float x, float y, float z);
// Command 5386: the view's origin to the centre of the objects with a selected point.
void CentreViewOnSelection();
