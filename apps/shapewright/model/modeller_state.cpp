#include "apps/shapewright/model/modeller_state.h"

#include "apps/shapewright/model/model_records.h"

int16_t MetricDisplayUnit = kDisplayCentimetres;
uint8_t PerspectiveOn = 1;
int16_t ElevationIncrement = kIncrementInches;
uint8_t WorkingElevationEnabled = 1;
RememberedTextRings LibrarySaveTexts;
float ViewTiltDegrees = 20.0f, ViewTurnDegrees = 330.0f;

bool IsAxisAlignedView() {
  if (!ActiveModel || !ActiveModel->settings || PerspectiveOn) return false;
  const int tilt = static_cast<int>(ViewTiltDegrees + 0.5f), turn = static_cast<int>(ViewTurnDegrees + 0.5f);
  if (turn == 0 && (tilt == 90 || tilt == 270)) return true;
  return tilt == 0 && (turn == 270 || turn == 90 || turn == 0 || turn == 180);
}
