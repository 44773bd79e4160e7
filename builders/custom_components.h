// The custom door and window components chosen in the library bar, loaded into the doors and
// windows that use them.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct RoofAttachmentData;

// Frees the door's or window's generated part lists and loads the component chosen in the
// library bar into them. The component files are not read yet: the object keeps its parts.
void LoadCustomDoorWindowAttachment(ObjectRecord* opening);

// Frees the five definition lists of the skylight's kind data and loads the custom skylight
// chosen in the library bar into them, sorted by kind (61, 19, 128, 158, 165). The skylight files
// are not read yet: the lists stay empty unless a loader is set.
void LoadCustomSkylight(ObjectRecord* skylight);
// Who fills the definition lists (the skylight's kind data, lists already empty); null for none.
using CustomSkylightLoader = void (*)(ObjectRecord* skylight, RoofAttachmentData* data);
void SetCustomSkylightLoader(CustomSkylightLoader loader);

// The box (min y, min x, min z, max y, max x, max z, grown from 32000 / -32000) over the
// footprint definitions (kind-61 list) of a custom skylight, with its x and z extents; both
// extents 0 when the list is empty. Nothing is written when any argument is null.
void MeasureChildObjectsExtent(const RoofAttachmentData* data, float* xExtent, float* zExtent, float* box);

// What the loads were asked, for the tests of their callers.
struct ComponentLoad {
  ObjectRecord* object;
  ObjectRecord* roof;   // skylights only
  int32_t sizeChanged;  // skylights only; -1 for a door or window
};
int32_t ComponentLoadCount();
const ComponentLoad* ComponentLoadAt(int32_t index);  // oldest first; null out of range
void ClearComponentLoads();
void NoteComponentLoad(const ComponentLoad& load);
