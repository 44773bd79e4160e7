// The engine's entries a cabinet piece is built with, each the engine's routine under Carcassa's
// profile: the outline's bounds and texture mapping, and the piece's 3D items built, built again
// or refitted in place. The engine defines them (engine/object_records.cpp,
// engine/view3d_entries.cpp, whose headers include this one); they are declared here so that the
// model's pieces include nothing above them.
#pragma once

struct ObjectRecord;

// The planar texture mapping from the first row: kinds 32, 41 and 59 turned first, the general
// plane rule for every other kind.
void ComputeOutlineBoundsForCabinet(ObjectRecord* object);
void RebuildObject3DForCabinet(ObjectRecord* object);
// An object that changed: its items freed and built again (stale while the view is hidden).
void UpdateObject3DForCabinet(ObjectRecord* object);
// A reshaped piece's items worked out again in place (its edge faces fitted already), to the bit
// what an update builds; false when the update must build them (view3d/design_model.h).
bool RefitFloor3DForCabinet(ObjectRecord* object);
