/*
 * Holds the modeller's shared globals together with a few functions that read them or put them
 * back. Start values kept as named constants serve both the definitions and the two reset
 * functions, so editing one constant changes both. The view queries combine the projection flag
 * and the two angles with the active model, and give a neutral answer while no model with settings
 * is active.
 */
#include "apps/shapewright/model/modeller_state.h"

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_settings.h"
#include "platform/ui/ui.h"

#include <cmath>

namespace {
// The view and units as the program starts.
constexpr uint8_t kStartPerspectiveOn = 1;
constexpr uint8_t kStartWorkingElevationEnabled = 1;
constexpr float kStartViewTilt = 20.0f, kStartViewTurn = 330.0f;
constexpr float kStartPerspectiveScale = 6.0f;
// The command dispatcher's state as the program starts.
constexpr int16_t kStartMaterialApplyMode = 0;
constexpr int16_t kStartLibraryBarMode = 1;
constexpr float kStartPerspectiveDistance = 600.0f;
constexpr uint32_t kStartToolGroupVisibility = 3;
constexpr uint8_t kStartGroupWithoutAsking = 1;
}  // namespace

int16_t MetricDisplayUnit = kDisplayCentimetres;
uint8_t PerspectiveOn = kStartPerspectiveOn;
int16_t ElevationIncrement = kIncrementInches;
uint8_t WorkingElevationEnabled = kStartWorkingElevationEnabled;
RememberedTextRings LibrarySaveTexts;
float ViewTiltDegrees = kStartViewTilt, ViewTurnDegrees = kStartViewTurn;

std::string HandOverFilePath;
bool StandAloneMode = false;
int32_t HubVersion = 12000;
bool Has3dsImport = false;
std::string MessageCaption;
std::string ImagoraImagePath, ImageTracePath, DefaultObjectName, DefaultObjectDescription;
uint32_t ModellerCustomColors[16] = {};
bool CloseWithoutAsking = false;
bool FrameClosing = false;
bool DesignTools3d = false;
bool AxisViewSelected = false;
bool ConversionRunning = false;
int32_t ConversionObjectCount = 0, ConversionObjectsRead = 0;
bool ZoomRestorePending = false;

int16_t MaterialApplyMode = kStartMaterialApplyMode;
int16_t LibraryBarMode = kStartLibraryBarMode;
uint8_t ViewChanged = 0;
uint8_t RotationOriginVisible = 0;
float PerspectiveDistance = kStartPerspectiveDistance;
uint32_t ToolGroupVisibility = kStartToolGroupVisibility;
uint8_t GroupWithoutAsking = kStartGroupWithoutAsking;

// Covers only the command values; view angles, units and the current view are put back by
// ResetModellerState, and neither function calls the other.
void ResetModelCommandState() {
  MaterialApplyMode = kStartMaterialApplyMode;
  LibraryBarMode = kStartLibraryBarMode;
  ViewChanged = 0;
  RotationOriginVisible = 0;
  PerspectiveDistance = kStartPerspectiveDistance;
  ToolGroupVisibility = kStartToolGroupVisibility;
  GroupWithoutAsking = kStartGroupWithoutAsking;
}

int16_t CurrentModelTool = kNoModelTool;

ModelSettings* ActiveModelSettings() { return ActiveModel ? ActiveModel->settings : nullptr; }

bool IsAxisAlignedView() {
  if (!ActiveModel || !ActiveModel->settings || PerspectiveOn) return false;
  // Adding 0.5 before the cast rounds angles that are not negative: a tilt of 89.6 becomes 90, one
  // of 89.4 becomes 89.
  const int tilt = static_cast<int>(ViewTiltDegrees + 0.5f), turn = static_cast<int>(ViewTurnDegrees + 0.5f);
  // A vertical view counts only at turn 0: tilt 90 with turn 90 fails here and then fails the
  // level test below as well.
  if (turn == 0 && (tilt == 90 || tilt == 270)) return true;
  return tilt == 0 && (turn == 270 || turn == 90 || turn == 0 || turn == 180);
}

HWND CurrentModelView = nullptr;

void InvalidateModelView() {
  // The check matters because InvalidateRect with a null window invalidates every window on the
  // desktop.
  if (CurrentModelView) InvalidateRect(CurrentModelView, nullptr, TRUE);
}

float RoundModelValue(float v) {
  // Working on the magnitude cuts toward zero for both signs: -1.2345 gives -1.234, where flooring
  // the signed value would give -1.235.
  const float a = std::fabs(v);
  float whole = std::floor(a);
  float fraction = a - whole;
  // 2.9996 carries to 3, while 2.9984 is cut to 2.998; without the carry, a value just under a
  // whole number would read .999.
  if (fraction >= 0.9995f) {
    whole += 1.0f;
    fraction = 0.0f;
  } else {
    fraction = std::floor(fraction * 1000.0f) / 1000.0f;
  }
  return (whole + fraction) * (v < 0.0f ? -1.0f : 1.0f);
}

float PerspectiveScale = kStartPerspectiveScale;
float RotationOrigin[3] = {0, 0, 0};

// CurrentModelTool and the start-up paths and flags keep their values here.
void ResetModellerState() {
  MetricDisplayUnit = kDisplayCentimetres;
  PerspectiveOn = kStartPerspectiveOn;
  ElevationIncrement = kIncrementInches;
  WorkingElevationEnabled = kStartWorkingElevationEnabled;
  LibrarySaveTexts = RememberedTextRings{};
  ViewTiltDegrees = kStartViewTilt;
  ViewTurnDegrees = kStartViewTurn;
  CurrentModelView = nullptr;
  PerspectiveScale = kStartPerspectiveScale;
  RotationOrigin[0] = RotationOrigin[1] = RotationOrigin[2] = 0.0f;
  ModellerMetricUnits = false;
}

int GetCurrentViewCommandForModeller() {
  if (!ActiveModel || !ActiveModel->settings) return 0;
  // The angles play no part in perspective. Exact comparison works because 1 and 6 are held in a
  // float without rounding.
  if (PerspectiveOn) return PerspectiveScale == 1.0f ? 5179 : PerspectiveScale == 6.0f ? 5155 : 0;
  // Rounded as in IsAxisAlignedView; the six cases below must stay the same six that it accepts.
  const int tilt = static_cast<int>(ViewTiltDegrees + 0.5f), turn = static_cast<int>(ViewTurnDegrees + 0.5f);
  if (tilt == 90 && turn == 0) return 5149;
  if (tilt == 270 && turn == 0) return 5150;
  if (tilt == 0) {
    switch (turn) {
      case 270: return 5151;
      case 90: return 5152;
      case 0: return 5153;
      case 180: return 5154;
      default: break;
    }
  }
  return 5162;
}
