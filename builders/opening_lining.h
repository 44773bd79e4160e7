// The rectangular doors and the standard window: the lining box that fills the opening through
// the wall, then the leaf, garage door or grill parts of the opening's style.
#pragma once

struct ObjectRecord;
struct OpeningData;

// Replaces the opening's parts by the lining, 2.1 proud of each wall face, and hands the opening
// to the builder of its style: hinged and pocket doors, the sliding glass door and the standard
// window (grill bars), the garage, French, nine-light and bi-fold doors. Other styles get the
// lining alone. When a lining point cannot be made the old parts stay.
void BuildStandardOpeningFrame(ObjectRecord* opening);

// Appends the grill bars of a sliding glass door or a standard window, given the opening's corners
// in the wall's centre plane: a the first jamb at the sill, b at the head, c the second jamb at
// the head, d at the sill. The horizontal bars come first, then the vertical ones, which stand
// 0.5 out of the centre plane.
void BuildOpeningGrillBars(ObjectRecord* opening, OpeningData* data, const float* a, const float* b, const float* c,
                           const float* d);
