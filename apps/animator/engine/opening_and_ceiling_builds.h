// The animator's forms of the engine's glazed door leaf and custom ceiling builders: the engine's
// geometry under the animator's profile, whose ceiling planes and shells keep a new record's
// material slots (their points are still painted from the ceiling's slots).
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OpeningData;

// The glazed leaf of a door of style 508: two stiles, the bottom and top rails, two vertical and
// four horizontal muntins, appended to the door's generated parts, its leaf line snapped to whole
// units with halves up; the animator's standard opening frame builds it. Returns the last part it
// appended (the fourth horizontal muntin), null when it built nothing (another style, no host
// wall, too few points) or ran out of points.
ObjectRecord* BuildDoorModelFor508ForDadaraza(ObjectRecord* door, OpeningData* data);

// A custom ceiling's cap plane and drop plane over the outline (unadopted), and its dome or
// barrel shape (adopted, with the dome's base or the barrel's end caps): true when it was built.
ObjectRecord* BuildCeilingCapPlaneForDadaraza(const ObjectRecord* outline);
ObjectRecord* BuildCeilingDropPlaneForDadaraza(const ObjectRecord* outline);
bool BuildDomeOrBarrelCeilingShapeForDadaraza(ObjectRecord* ceiling);

// An opening's trim swept along its path (the profile's n points, x and y each, as the cross
// section), its faces added as render items; a door's (styles 500 to 511) path offset as the
// closed outline it is, without the faces across its closing edge (the threshold). The path given
// is never changed. The faces of the offset rings, the door rule applied there.
void BuildTrimProfileForAddOns(OpeningData* data, ObjectRecord* path, const float* profile, int n, float angle,
                               float cx, float cy, float cz, float h, float E, uint8_t back);
void BuildTrimSweepFacesForDadaraza(OpeningData* data, ObjectRecord* rings, ObjectRecord* path, const float* depths,
                                    float angle, float cx, float cy, float cz, float h, float E, uint8_t back);
