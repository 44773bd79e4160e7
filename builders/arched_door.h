// The doors with a round-topped opening: 504 "Arched Opening", 505 "Elliptical Opening", 506 "Arch
// Door" and 507 "Elliptical Arch Door".
#pragma once

#include <cstdint>

struct ObjectRecord;

// Replaces the door's parts by the arched lining: the opening's outline (the sill, then 19 arc
// points over a semicircular head, or a half-ellipse half as tall for 505 and 507) swept through
// the wall, 2.1 proud of each face, in the linings' light grey. The head never springs lower than
// 1 above the sill. Flipping the door does not change the lining. For 506 and 507 the arch leaf
// follows the lining.
void BuildArchedDoorModel(ObjectRecord* door, int16_t style);
