// Objects imported from the object modeller.
#pragma once

struct ObjectRecord;

// True when the object's outermost group is an imported model (group of subtype 194).
bool IsCustomModelObject(const ObjectRecord* object);
