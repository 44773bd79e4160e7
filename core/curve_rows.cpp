#include "core/curve_rows.h"

// Row values are not computed yet; the points keep the ones they have.
void AssignRowValuesToPoints(ObjectRecord*) {}
