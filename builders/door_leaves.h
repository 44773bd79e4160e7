// The leaf parts of doors: the leaf line every leaf shares (hinge end, free end, direction and the
// leaf's own coordinates) and the builders of the hinged, pocket, bi-fold, arch, French and
// nine-light leaves. Each builder appends its parts behind the lining already in the opening's
// parts list and does nothing for a style that is not its own.
#pragma once

struct ObjectRecord;
struct OpeningData;
struct OpeningInputs;

// The line a leaf lies on, in plan points. Leaf coordinates (t, d, h): t along the leaf from
// the free end (t = 0) towards the hinge end (t = length), d across it (positive along the leaf
// direction + 90 degrees), h up from the leaf bottom.
struct LeafLine {
  float freeEnd[2] = {};   // x, z
  float hingeEnd[2] = {};
  float along = 0;         // from the free end towards the hinge end
  float back = 0;          // from the hinge end towards the free end
  float length = 0;
  float bottomY = 0;       // y of the leaf bottom, 2 above the sill line at J1
};

// How the leaf line's points are snapped to whole numbers: to the nearest, halves away from zero,
// or to the nearest with halves up (floor(x + 0.5), the same step on both sides of the origin).
enum class LeafRounding { kHalvesAwayFromZero, kHalvesUp };

struct LeafLineSettings {
  bool hingeAtFirstJamb = false;  // the hinge jamb is J1 (otherwise J2)
  float inset = 0;                // of the hinge point from the hinge jamb, towards the latch jamb
  float turn = 0;                 // added to the hinge-to-latch angle for the free end
  float lengthFactor = 1;         // of the jamb distance, for the free end
  LeafRounding rounding = LeafRounding::kHalvesAwayFromZero;
};

// The leaf line: the hinge point inset from the hinge jamb and rounded to whole numbers; the free
// end from the offset at the turned angle, truncated toward zero for its direction and rounded
// when added; the hinge end found back from the free end, rounded again.
LeafLine ComputeLeafLine(const OpeningInputs& in, const LeafLineSettings& settings);

// Styles 501 "Hinged Door" and 510 "Pocket Door": ten parts. The pocket leaf is built closed and
// stores 0 as the swing angle.
void BuildPanelDoorLeafParts(ObjectRecord* door, OpeningData* data);
// Style 511 "Bi-Fold Door": two leaves of seven parts each, folded at 45 degrees (stored as the
// swing angle) to the side `flip` chooses.
void BuildBifoldDoorLeafParts(ObjectRecord* door, OpeningData* data);
// Styles 506 "Arch Door" and 507 "Elliptical Arch Door": eight boxes, the arched glazing piece
// and the stile-and-head frame.
void BuildArchDoorLeafParts(ObjectRecord* door, OpeningData* data);
// Style 508 "French Door": stiles, rails and the muntins of 15 lites; no glazing piece. The
// second form snaps its leaf line by the rounding given.
void BuildFrenchDoorLeafParts(ObjectRecord* door, OpeningData* data);
void BuildFrenchDoorLeafPartsRounded(ObjectRecord* door, OpeningData* data, LeafRounding rounding);
// Style 509 "9-Light Door": nine lites over a lock rail, a panelled lower leaf with its infill.
void BuildNineLightDoorLeafParts(ObjectRecord* door, OpeningData* data);
