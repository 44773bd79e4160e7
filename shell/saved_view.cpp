#include "shell/saved_view.h"

#include "core/design.h"

#include <cstdlib>

uint8_t View3DRenderFlag = 0;

SavedView* CreateSavedView(SavedView** list, const DesignSettings* s) {
  if (!list) return nullptr;
  auto* v = static_cast<SavedView*>(std::calloc(1, sizeof(SavedView)));
  if (!v) return nullptr;
  if (s) {
    v->viewingMethod = s->viewingMethod;
    v->controlledNavigation = s->ArrowKeyMode;
    const float camera[9] = {s->flyPitch,     s->flyHeading,  s->walkHeading,    s->walkViewerX,   s->walkViewerZ,
                             s->flyDistance,  s->eyeElevation, s->orbitCentre[0], s->orbitCentre[1]};
    for (int i = 0; i < 9; ++i) v->camera[i] = camera[i];
    v->cutawayPosition = static_cast<int32_t>(s->cutawayPosition);
    v->cutawayMode = s->cutawayMode;
    v->displayFlags = s->DisplayToggles3D;
    v->byte420 = s->cameraFlag3D;
    v->word1414 = s->option3D1414;
    v->byte2953 = s->flag3D2953;
    v->renderStyle = s->RenderStyle;
    v->byte3520 = s->navigationFlag2;
    v->elevationSide = s->orthographicView;
    v->seeThrough = s->seeThrough;
    v->word1488 = s->drawingOptions3D;
    v->ambientIntensity = s->AmbientIntensity;
    v->sunlightOn = s->sunlightOn;
    v->sunDirection = s->SunLotAngle;
    v->sunAngle = s->OverheadAngle;
    v->sunBrightness = s->SunlightBrightness;
    v->walkPitch = s->walkPitch;
    v->ambientBrightness = s->AmbientBrightness;
    v->adjustBackground = s->AdjustBkgLighting;
    v->fieldOfView = s->lensCommand;
    v->fieldOfViewAngles[0] = s->lensAngles[0];
    v->fieldOfViewAngles[1] = s->lensAngles[1];
    v->aerialHeading = s->aerialHeading;
    v->aerialDistance = s->aerialDistance;
  }
  v->wireFrameTextured = View3DRenderFlag;
  SavedView** tail = list;
  while (*tail) {
    v->prev = *tail;
    tail = &(*tail)->next;
  }
  *tail = v;
  return v;
}

void FreeSavedViews(SavedView** list) {
  if (!list) return;
  for (SavedView* v = *list; v;) {
    SavedView* next = v->next;
    std::free(v);
    v = next;
  }
  *list = nullptr;
}

int32_t CountSavedViews(const SavedView* list) {
  int32_t n = 0;
  for (; list; list = list->next) ++n;
  return n;
}
