// The animator's 3D model: the editor's rebuild and face builders under the animator's profile.
// A rebuild shows no progress and runs to its end; decks are built once, walls with the first
// part of their kind data, light fixtures without marking their parent, wall overlays without
// faces, curved side faces of hosts other than floors in three pieces. While the 3D view is
// hidden a rebuild only marks the model stale, and showing the view rebuilds it once.
#pragma once

#include <cstdint>

#include "apps/animator/files/frame_requests.h"

struct LayerRecord;
struct ObjectRecord;

// Set while the 3D view was hidden when the model was to change (the editor's pending rebuild).
bool& View3DStale();

// RebuildView3DIfVisible: files/frame_requests.h.
// The profile's step after an object was freed: freeing the ground (topography, the lot slopes)
// changes the ground every face stands on, so the whole view is rebuilt, but only once the
// command that freed it has ended (a design being closed frees everything, and a rebuild in the
// middle would read what is half freed).
void AfterObjectFreedForDadaraza(int16_t kind);
// At the end of a frame command: the rebuild a freed ground asked for, if any.
void RebuildIfGroundFreed();
// The editor's render items under the animator's profile: an object's items freed and built again
// (when the 3D view is shown), freed alone (true when it had any), or every item freed.
void UpdateObject3DForAddOns(ObjectRecord* object);
bool FreeObjectRenderItemsForAddOns(ObjectRecord* object);
void FreeAllRenderItemsForAddOns();
// Asks the 3D view to draw its picture again.
void RedrawRenderWindow();
void RebuildLayer3DForDadaraza(LayerRecord* floor);
void RebuildObjectTree3DForDadaraza(ObjectRecord* object);
void RebuildObject3DForDadaraza(ObjectRecord* object);
void BuildOutlineObject3DForDadaraza(ObjectRecord* object);
void BuildMeshGroup3DForDadaraza(ObjectRecord* group);

// The framing phase (on) or the completion phase (off) of the 3D view: its title names the phase,
// the settings' framing byte follows, the generated parts (the stairs, built as treads alone while
// framing) are made again and the 3D model is rebuilt and drawn: while framing, the walls and
// roofs are their frames. Commands 5287 and 5288, which no menu item or key sends.
void SetBuildPhaseForDadaraza(bool framing);
