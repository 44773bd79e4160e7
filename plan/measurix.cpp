#include "plan/measurix.h"

int MeasurixCentreRequests = 0;

// The ruler is not drawn yet: its ends stay where they are and the request is only counted.
void CenterMeasurix() { ++MeasurixCentreRequests; }
