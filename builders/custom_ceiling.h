// Custom ceilings (kind 185): a closed outline whose sub-kind picks the shape (3 flat, stepped
// or tray; 180 barrel vault; 181 dome; 182 beam; 186 gable vault; 187 hip vault) and whose kind
// values give its sizes. Its 3D form is a list of generated parts (kind 10) that hang in the
// ceiling's kind data, on no floor, in the order they were adopted, and are made again from the
// outline and the values by every rebuild.
#pragma once

struct ObjectRecord;

// Throws the ceiling's parts away and builds new ones; nothing for another kind or null. The old
// parts go only once the new ones are made; an outline the shape cannot use (too few corners, a
// negative size, a non-finite value, edges that cross) leaves the ceiling without parts.
void RebuildCustomCeiling(ObjectRecord* ceiling);
// Builds and adopts the parts of the ceiling's sub-kind; nothing without an active design with
// settings and a floor (the ceiling's own, else the working floor).
void BuildCustomCeilingShape(ObjectRecord* ceiling);
// Makes the part the owner's last generated part: extents and row values, unlinked from where it
// was (and from its floor), its kind pointer the owner. Returns the part; nothing for nulls.
ObjectRecord* AdoptGeneratedPart(ObjectRecord* part, ObjectRecord* owner);

// The ceiling's flat cap plane at its outline (sub-kind 184, one row at height 0) and the drop
// plane its drop below (sub-kind 183, or 184 when its second value is 1, its points painted from
// slot 2), unadopted; null without settings, an outline or its record.
ObjectRecord* BuildCeilingCapPlane(const ObjectRecord* outline);
ObjectRecord* BuildCeilingDropPlane(const ObjectRecord* outline);

// A copy of the ceiling in place with its curves flattened at 8 steps a curve, its interior flag
// set when it had a curved edge; the caller frees it. Null when it cannot be made.
ObjectRecord* FlattenedCeilingCopy(ObjectRecord* ceiling);

// The beam's ends: both at elevation 0, then with a pitch the second raised by its distance from
// the first times pitch / 12 (design units).
void SlopeCeilingBeamEnds(ObjectRecord* beam);

// ----- barrel vaults and domes -----
// The shell (and the barrel's end caps or the dome's base), adopted by the ceiling; false without
// an active design with settings or a ceiling, or when no profile could be made. The design's
// view orientation is the same afterwards.
bool BuildBarrelOrDomeVault(ObjectRecord* ceiling);
// The vault's direction in degrees from its first three points, with the span and the run
// (design units); 0, 0 and 0 for fewer than four points. A barrel's direction flag (kind value 5)
// chooses its span side, a dome's first edge by the 45-degree rule.
float MeasureCeilingFrame(const ObjectRecord* ceiling, float* span, float* run);
// The flat base of a dome shell: its rim points at height 0 (17, the first and last together),
// not yet adopted; null when it cannot be made.
ObjectRecord* BuildDomeBase(ObjectRecord* shell);

// Whether the plan point lies on a beam ceiling's band (even-odd against its four corners).
bool BeamFootprintHitTest(float x, float z, const ObjectRecord* beam);
