// The custom door, window and skylight components chosen in the library bar, loaded into the
// objects that use them.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Frees the door's or window's generated part lists and loads the component chosen in the
// library bar into them. The component files are not read yet: the object keeps its parts.
void LoadCustomDoorWindowAttachment(ObjectRecord* opening);

// Rebuilds the skylight's outline around its centre from its style and size (`sizeChanged` 1)
// or after a new style (0), then fits it to the roof. The outlines of the styles are not built
// yet: the skylight keeps its outline.
void RebuildSkylightOutline(ObjectRecord* skylight, ObjectRecord* roof, int32_t sizeChanged);

// What the two were asked, for the tests of their callers.
struct ComponentLoad {
  ObjectRecord* object;
  ObjectRecord* roof;   // skylights only
  int32_t sizeChanged;  // skylights only; -1 for a door or window
};
int32_t ComponentLoadCount();
const ComponentLoad* ComponentLoadAt(int32_t index);  // oldest first; null out of range
void ClearComponentLoads();
