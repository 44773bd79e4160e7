#include "apps/shapewright/editor/light_shading.h"

#include <algorithm>
#include <cmath>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "view3d/sun_shading.h"

ModelLightState ModelLight;

namespace {

constexpr int kLightAngles = 356;      // 3 floats, degrees
constexpr int kLightBrightness = 370;  // float
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

const ModelSettings* Settings() { return ActiveModel ? ActiveModel->settings : nullptr; }

// Half up, as the shading has always rounded (values are never negative here).
int32_t RoundHalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

}  // namespace

void LoadLightDirection() {
  const ModelSettings* s = Settings();
  if (!s) return;
  for (int i = 0; i < 3; ++i) {
    const float a = s->F(kLightAngles + 4 * i);
    // A damaged record may hold anything: a non-finite angle keeps the light as it was.
    if (!std::isfinite(a)) return;
  }
  for (int i = 0; i < 3; ++i) {
    ModelLight.angles[i] = s->F(kLightAngles + 4 * i);
    // In double, so that the right angles of the defaults give cosines of 0 and not a float's
    // residue that would tip a half-way value down.
    ModelLight.direction[i] = static_cast<float>(std::cos(ModelLight.angles[i] * kDegreesToRadians));
  }
}

void ShadeByLight(float threshold, float nx, float ny, float nz, int32_t* highlight, int32_t* value,
                  bool withHighlight, int mode) {
  const ModelSettings* s = Settings();
  if (!s || !value || !highlight) return;
  float k = s->F(kLightBrightness);
  if (!std::isfinite(k)) return;
  if (PerspectiveScale == 6.0f) k *= 0.65f;
  else if (mode == 1) k *= 0.85f;
  float c = 0.0f;
  if (!AbsoluteLightCosine(nx, ny, nz, ModelLight.direction, &c)) return;
  if (s->I16(ModelField::kViewMode) == 1 && threshold > 0.0f) c = std::min(c / threshold, 1.0f);
  *value = std::min(*value, RoundHalfUp(static_cast<double>(*value) * c * k));
  if (withHighlight && c >= threshold && threshold < 1.0f)
    *highlight = RoundHalfUp((1.0 - c) / (1.0 - threshold) * *highlight);
}
