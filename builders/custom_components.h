// Custom doors, windows and skylights: the components chosen in the library bar (template files of
// the component library), loaded into the openings and skylights that use them, and the measures
// of their definitions.
#pragma once

#include <cstdint>
#include <string>

struct ObjectRecord;
struct OpeningData;
struct RoofAttachmentData;

inline constexpr const char* kCustomDoorMissingMessage = "Cannot find the custom door file.";
inline constexpr const char* kCustomWindowMissingMessage = "Cannot find the custom window file.";
inline constexpr const char* kCustomSkylightMissingMessage = "Cannot find the custom skylight file.";

// The chosen door (library page 14) or window (any other page) component's data path; false
// without a design with settings or without a bar entry of the chosen number. A chosen entry
// below 1 is raised to 1 first, so an empty choice takes the first entry.
bool FindSelectedCustomOpeningPath(std::string* path);

// Loads the chosen component into the door or window: the cut-outs (kind 61) into its cut shapes,
// the glazing (128, 158) into its glazing, every other object into its custom parts, each copy on
// the opening's layer with the opening as its parent; the opening's name becomes the component's
// "AttachmentName" ("Done" means none). When the component cannot be found (told once) or read,
// the opening keeps its lists and name.
void LoadCustomDoorWindowAttachment(ObjectRecord* opening);

// The same for a skylight (kind 160): each copy has its vertical coordinate moved into the depth,
// so that the definition lies in the plan, and is sorted into the five definition lists by kind
// (61, 19, 128, 158, 165); other kinds are dropped.
void LoadCustomSkylight(ObjectRecord* skylight);
// A replacement for the reading of the skylight's component (the lists already emptied), for the
// tests of the skylight tools; null for the library's file.
using CustomSkylightLoader = void (*)(ObjectRecord* skylight, RoofAttachmentData* data);
void SetCustomSkylightLoader(CustomSkylightLoader loader);

// The width (x) and height (y) of the opening's cut-outs; 0 and 0 without any. Nothing is written
// without a design with settings or without the record.
void MeasureProfileExtent(const OpeningData* opening, float* width, float* height);

// The box (min y, min x, min z, max y, max x, max z, grown from 32000 / -32000) over the
// footprint definitions (kind-61 list) of a custom skylight, with its x and z extents; both
// extents 0 when the list is empty. Nothing is written when any argument is null.
void MeasureChildObjectsExtent(const RoofAttachmentData* data, float* xExtent, float* zExtent, float* box);

// How many door and window loads were asked, for the tests of their callers.
int32_t ComponentLoadCount();
void ClearComponentLoads();
