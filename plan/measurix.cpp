#include "plan/measurix.h"

int MeasurixCentreRequests = 0;

// The ruler is not drawn yet: its ends stay where they are and the request is only counted.
void CenterMeasurix() { ++MeasurixCentreRequests; }

// Least forms: there is no ruler to hit or drag yet.
bool HitTestMeasurix(int32_t, int32_t, int16_t* part) {
  if (part) *part = 0;
  return false;
}
void DragMeasurix(HDC, HWND, int16_t) {}
