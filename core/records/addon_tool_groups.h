// Groups made by the add-on drawing tools.
#pragma once

struct ObjectRecord;

// True when the object's top group was made by the 2D-symbol tool (tool id 123) or the detail
// tool (tool id 117); the tool id is kept as the group's id.
bool IsSymbolToolGroup(const ObjectRecord* object);
bool IsDetailToolGroup(const ObjectRecord* object);
