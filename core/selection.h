// Selection lives in the selected flags of outline points; an object's selection is derived
// from its points and its children's points.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Any own point selected; otherwise walls and decks are not selected, roofs and freehand roofs
// are when a child is selected while the pointer has moved in a drag, every other kind when a
// child is selected.
bool IsObjectSelected(const ObjectRecord* object);
// Every own point selected (true without points).
bool AllPointsSelected(const ObjectRecord* object);
bool HasSelectedPoint(const ObjectRecord* object);
// Modes 0 and 1 select, 2 deselects, 3 toggles every point of the object and its children.
void SelectPlanObject(ObjectRecord* object, uint8_t mode, bool redraw);
