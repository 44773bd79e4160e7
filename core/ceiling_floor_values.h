// The values that the ceiling and floor builder dialog remembers between uses, in inches,
// by the dialog control that shows them.
#pragma once

struct CeilingFloorBuilderValueSet {
  float control201;
  float control101;
  float control301;
  float control303;
};

extern CeilingFloorBuilderValueSet CeilingFloorBuilderValues;
