// The modeller's selection lives in its points: an object is selected when any point of its own
// or of a member at any depth is. Here: selecting, deselecting, toggling, hiding from detection,
// detecting again, locking and unlocking objects and points (the handles drawn inverted as they
// change), band and polygon selection, whether anything is selected, the properties and the
// elevation the selection has in common, and "Align to Grid".
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/appearance/shared_attributes.h"
#include "core/geometry/outline_vertices.h"
#include "platform/wintypes.h"

// The selection modes: 0 or 1 select, 2 deselect, 3 toggle, 4 make detectable ("Detect All"), 5
// deselect and make undetectable ("Hide Detection", what is selected only), 7 lock and 8 unlock
// (what is selected only). A point that is not detectable cannot be selected; nor can an object
// with such a point.
inline constexpr int kSelectAlso = 0, kToggle = 3;

// What the selection shows above the model: the design view's handles drawn inverted as they
// change, the property pane refreshed for the new selection, and whether the elevation pane is
// shown (the selection's common elevation is gathered only then). The editor fills it
// (InstallModellerSelectionDisplay, editor/model_panes.h) when Shapewright's profile is made at
// start-up; until then the selection changes and nothing is shown.
struct ModelSelectionDisplay {
  void (*drawPointHandle)(const ModelPoint* point, uint8_t draw) = nullptr;
  void (*drawObjectBoxHandles)(const ModelObject* object) = nullptr;
  void (*refreshPropertyPane)(int mode) = nullptr;
  bool (*elevationPaneShown)() = nullptr;
};
extern ModelSelectionDisplay TheModelSelectionDisplay;

// The settings' point-selection byte; false without a design.
bool IsPointSelectionMode();
// Any selected point in any layer, shown or hidden.
bool ModelHasSelection();

// Each returns whether something changed.
bool SelectPoint(ModelPoint* point, int mode, bool redraw);
// In point-selection mode, and for a line, point by point; otherwise the object as a whole.
bool SetObjectSelection(ModelObject* object, int mode, bool redraw);
void SelectObjectPoints(ModelObject* object, int mode, bool redraw);
// The object's outermost group (the object itself at the top level).
ModelObject* FindOutermostModelGroup(ModelObject* object);
// What a press hit: in point-selection mode the point(s), otherwise the outermost group. Nothing
// while no tool is active.
void SelectPointOrObject(ModelPoint* point, ModelObject* object, int mode, bool redraw);
void SelectEdgeOrObject(ModelPoint* a, ModelPoint* b, ModelObject* object, int mode, bool redraw);
// The mode over every top-level object of every visible, selectable layer; then the common state
// and the property pane refreshed, unless DeferSelectionRefresh is set.
extern uint8_t DeferSelectionRefresh;
void SetListSelectionForModeller(ModelLayer* first, int mode, bool redraw);

// ----- band and polygon selection (the band in logical view units)
void SelectLayerObjectsInRect(ModelLayer* layer, const RECT* band, int mode, bool redraw);
void SelectPointsInRect(ModelObject* object, const RECT* band, int mode, bool redraw);
void SelectLayersInPolygon(ModelLayer* firstLayer, const OutlineVertex* polygon, int32_t vertexCount, int mode,
                           bool redraw);

// ----- what the selection has in common
struct ModelElevationState {
  uint8_t first = 1;
  uint8_t common = 1;
  float value = 0;
};
extern ModelElevationState SelectionElevation;
// The shell's current elevation (the working elevation of the elevation pane).
extern float CurrentModelElevation;
void BeginElevationState(ModelElevationState* state);
// The settings' CommonObjectProperties record as the record type, and back.
CommonObjectProperties ReadCommonProperties(const ModelSettings* settings);
void WriteCommonProperties(ModelSettings* settings, const CommonObjectProperties& record);
// Every field first and common, with the settings' defaults.
void CaptureDefaultModelProperties(const ModelSettings* settings, CommonObjectProperties* record);
// Merges one object: opacity, colour, line width (whole, half away from zero), fill colour, pen
// style.
void AccumulateCommonProperties(const ModelSettings* settings, CommonObjectProperties* record, const ModelObject* object);
// The height of the bottom of the object's outermost group, in the design's unit; only while the
// elevation pane is shown.
void AccumulateSelectionElevation(ModelElevationState* state, const ModelObject* object);
void RefreshCommonSelectionState();

// Commands 5140 "&Top-Left", 5141 "To&p-Right", 5142 "&Bottom-Right", 5143 "Botto&m-Left": the
// selection's corner on the draw plane moved onto the grid.
void AlignSelectionToGridForModeller(int command);
