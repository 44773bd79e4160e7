// Carcassa's selection and hit tests under their own names: the engine's routines under
// Carcassa's profile, whose plan reaches only the deck plan's objects (core/records/selection_filter.h,
// IsDeckPlanObject) and whose kind rules are the add-on tools' (roofs whole, skylights and the
// tools' groups as any kind, a deck's points edited by a tool only while it is edited by tools,
// a railing's elevation merged as its object's).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ElevationPaneState;
struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct ToolDragState;

bool ToolAcceptsObjectForCabinet(int32_t toolId, const ObjectRecord* object);
// The mode applied to every object of a shown and editable floor that the plan reaches.
void ApplyToSelectedFloorObjects(LayerRecord* floor, uint8_t mode, bool redraw);
// The mode applied to every object of every floor of the chain (mode 2 clears everything), then
// the properties pane refreshed.
void SetListSelectionForCabinet(LayerRecord* firstFloor, uint8_t mode, bool redraw);
bool HitTestLayerForCabinet(LayerRecord* floor, ToolDragState* hit, bool selectedOnly, const int16_t* kinds,
                            int32_t kindCount);
bool HitTestObjectForCabinet(ObjectRecord* object, ToolDragState* hit, bool selectedOnly, const int16_t* kinds,
                             int32_t kindCount);
bool HitTestOutlineEdgeForCabinet(ObjectRecord* object, OutlinePoint* first, OutlinePoint* second,
                                  ToolDragState* hit, int32_t shrinkX, int32_t shrinkY);
// The rectangle is in plan canvas pixels.
void SelectLayerObjectsInRectForCabinet(LayerRecord* floor, const RECT* rect, uint8_t mode, bool redraw);
void MergeElevationStateForCabinet(ElevationPaneState* state, ObjectRecord* object);
void SelectEdgeForCurrentToolForCabinet(OutlinePoint* first, OutlinePoint* second, ObjectRecord* object,
                                        uint8_t mode, bool redraw);
// The four corner alignments (5140 to 5143) alone.
void AlignSelectionToGridForCabinet(int32_t command);
