// The custom door and window components chosen in the library bar, loaded into the doors and
// windows that use them.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Frees the door's or window's generated part lists and loads the component chosen in the
// library bar into them. The component files are not read yet: the object keeps its parts.
void LoadCustomDoorWindowAttachment(ObjectRecord* opening);

// What the loads and the skylight outline rebuilds (builders/least_skylight_outline.h) were
// asked, for the tests of their callers.
struct ComponentLoad {
  ObjectRecord* object;
  ObjectRecord* roof;   // skylights only
  int32_t sizeChanged;  // skylights only; -1 for a door or window
};
int32_t ComponentLoadCount();
const ComponentLoad* ComponentLoadAt(int32_t index);  // oldest first; null out of range
void ClearComponentLoads();
void NoteComponentLoad(const ComponentLoad& load);
