// Selection queries and curve-handle edits that the operations call. Their full forms come
// with the selection and curve modules; these declarations match theirs.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;

// Every own point selected and, except for walls and decks, every child fully selected.
bool IsObjectFullySelected(const ObjectRecord* object);
// Some child other than a roof plane has a selected point of its own.
bool HasSelectedChildPoint(const ObjectRecord* object);
// True when one of the object's own points or one of its children is selected.
bool FindSelectedPart(ObjectRecord* object);
// Every partly selected child other than a roof plane is selected.
void CompleteChildSelection(ObjectRecord* object);
// Applies the selection mode to every object of every shown and active floor of the chain.
void SetListSelection(LayerRecord* firstLayer, uint8_t mode, bool redraw);

// Curves: straight sampled points in place of every curved edge; handles computed, cleared, or
// computed and cleared at the selected points only; smoothing and straightening after an edit.
void FlattenObjectCurves(ObjectRecord* object);
void ComputeCurveHandles(ObjectRecord* object);
void ClearCurveHandles(ObjectRecord* object);
void ClearSelectedPointHandles(ObjectRecord* object);
void ComputeSelectedCurveHandles(ObjectRecord* object);
void SmoothOrDeselectAfterEdit(ObjectRecord* object);
void StraightenOrDeselectAfterEdit(ObjectRecord* object);

// Fills the properties pane for the current selection.
void UpdatePropertiesPane(int32_t flag);
