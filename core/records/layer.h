// Floors and view layers of the active design. A design is a chain of layers; the first
// three are the floors of the house. Floors are told apart by their place in the chain,
// never by their names, which the user may change.
#pragma once

#include "core/records/design.h"

// The reserved names of the view layers.
inline constexpr const char* kViewLayerTopFirst = "X_TOP_FIRST_FLOOR";
inline constexpr const char* kViewLayerTopSecond = "X_TOP_SECOND_FLOOR";
inline constexpr const char* kViewLayerTopThird = "X_TOP_THIRD_FLOOR";
inline constexpr const char* kViewLayerLeft = "X_LEFT";
inline constexpr const char* kViewLayerRight = "X_RIGHT";
inline constexpr const char* kViewLayerFront = "X_FRONT";
inline constexpr const char* kViewLayerBack = "X_BACK";

// Default names of the three floors of a new design.
inline constexpr const char* kDefaultFloorNames[3] = {"First Floor", "Second Floor", "Third Floor"};

inline constexpr float kDefaultFloorHeight = 96.0f;

// A zeroed layer with the name (cut to 255 characters), the two flags and the first
// object; floor height 96.0; not linked. Null when out of memory.
LayerRecord* CreateLayer(const char* name, uint8_t shown, uint8_t active, ObjectRecord* firstObject);

// Appends the layer at the end of the active design's chain; the first layer of a design
// also becomes its working floor.
void AppendLayer(LayerRecord* layer);

// Joins the layer's neighbours to each other and clears its two links.
void UnlinkLayer(LayerRecord* layer);

// Moves the design's first-layer and working-floor links off the layer (to its previous
// layer, or its next one when it has none), unlinks it, frees its objects and the record.
void FreeLayer(LayerRecord* layer);

// The floors an undo or redo replaced, held until the restored design is on the screen: freeing
// tens of thousands of objects one by one takes a quarter of the step, and nothing refers to
// them once the new floors are in place. `release` is handed the step that frees them (the
// program runs it once the plan is drawn); without one, or without a chain, the chain is freed
// at once as before. At most one chain waits: holding another frees the one before first.
// Gives back the release it replaces.
using HeldFloorsReleaseStep = void (*)(void (*freeHeld)());
HeldFloorsReleaseStep SetHeldFloorsRelease(HeldFloorsReleaseStep release);
void HoldReplacedFloors(DesignRecord* design, LayerRecord* firstOfChain);
// Frees the floors held (none: nothing to do). Also run when a design is freed.
void FreeHeldFloors();
bool HasHeldFloors();

// The first layer of the active design with exactly this name (case-sensitive), or null.
LayerRecord* FindLayerByName(const char* name);

// The sum of the floor heights of all layers before the layer in its chain.
float LayerElevation(const LayerRecord* layer);

// The layer at a place of the active design's chain (0 the first), or null.
LayerRecord* LayerAtPosition(int position);

// The place of the layer in the active design's chain (0 the first), or -1.
int LayerPosition(const LayerRecord* layer);

// Number of layers in the active design's chain.
int CountLayers();

// True for a layer with one of the reserved view-layer names.
bool IsViewLayer(const LayerRecord* layer);

// Number of floors: the layers at the head of the chain before the first view layer.
int CountFloors();
// The floor at a place among the active design's floors (0 the first, the house's ground floor),
// or null. Floors are known by their place, whatever they are called.
LayerRecord* FloorAtPosition(int position);

// Creates the three floors of a new design, chained in order, the first shown and active,
// the others shown only. When a floor cannot be created the chain ends there. Returns the
// first floor (null when none could be made).
LayerRecord* CreateDefaultFloors();

// The view layer of a view command: 5149 the top view of the working floor (by its place
// among the first three floors), 5151 left, 5152 right, 5153 front, 5154 back, any other the
// top view of the first floor. Returns the first layer of that name or creates and appends
// one (shown, active, empty).
LayerRecord* FindOrCreateViewLayer(int16_t viewCommand);

// The rectangle (left, top, right, bottom) with the smaller values first.
RECT NormalizeRect(LONG x1, LONG y1, LONG x2, LONG y2);
