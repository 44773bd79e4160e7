#include "core/records/saved_views.h"

#include "core/records/design.h"
#include "core/records/packed_field.h"
#include "core/program/profile/model.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

uint8_t View3DRenderFlag = 0;

namespace {

// Calls `pair(viewField, &settingsField)` for every value a view keeps, in record order. The
// settings fields lie at any byte of the packed record: they go by address, read and written by
// value (LoadPacked, StorePacked).
template <typename View, typename Settings, typename Pair>
void PairFields(View* v, Settings* s, Pair pair) {
  pair(v->viewingMethod, &s->viewingMethod);
  pair(v->controlledNavigation, &s->ArrowKeyMode);
  pair(v->camera[0], &s->flyPitch);
  pair(v->camera[1], &s->flyHeading);
  pair(v->camera[2], &s->walkHeading);
  pair(v->camera[3], &s->walkViewerX);
  pair(v->camera[4], &s->walkViewerZ);
  pair(v->camera[5], &s->flyDistance);
  pair(v->camera[6], &s->eyeElevation);
  pair(v->camera[7], &s->orbitCentre[0]);
  pair(v->camera[8], &s->orbitCentre[1]);
  pair(v->cutawayPosition, &s->cutawayPosition);
  pair(v->cutawayMode, &s->cutawayMode);
  pair(v->displayFlags, &s->DisplayToggles3D);
  pair(v->byte420, &s->cameraFlag3D);
  pair(v->word1414, &s->option3D1414);
  pair(v->byte2953, &s->flag3D2953);
  pair(v->renderStyle, &s->RenderStyle);
  pair(v->byte3520, &s->navigationFlag2);
  pair(v->elevationSide, &s->orthographicView);
  pair(v->seeThrough, &s->seeThrough);
  pair(v->word1488, &s->drawingOptions3D);
  pair(v->ambientIntensity, &s->AmbientIntensity);
  pair(v->sunlightOn, &s->sunlightOn);
  pair(v->sunDirection, &s->SunLotAngle);
  pair(v->sunAngle, &s->OverheadAngle);
  pair(v->sunBrightness, &s->SunlightBrightness);
  pair(v->walkPitch, &s->walkPitch);
  pair(v->ambientBrightness, &s->AmbientBrightness);
  pair(v->adjustBackground, &s->AdjustBkgLighting);
  pair(v->fieldOfView, &s->lensCommand);
  pair(v->fieldOfViewAngles[0], &s->lensAngles[0]);
  pair(v->fieldOfViewAngles[1], &s->lensAngles[1]);
  pair(v->aerialHeading, &s->aerialHeading);
  pair(v->aerialDistance, &s->aerialDistance);
}

// Copies a name into a 128-byte field: at most 127 characters, always terminated.
void CopyName(char (&to)[128], const char* from) {
  size_t n = from ? strnlen(from, sizeof to - 1) : 0;
  std::memcpy(to, from ? from : "", n);
  to[n] = '\0';
}

}  // namespace

void CopySettingsToSavedView(SavedView* v, const DesignSettings* s) {
  if (!v || !s) return;
  PairFields(v, s, [](auto& view, const auto* setting) {
    view = static_cast<std::remove_reference_t<decltype(view)>>(LoadPacked(setting));
  });
  v->wireFrameTextured = View3DRenderFlag;
}

void CopySavedViewToSettings(const SavedView* v, DesignSettings* s) {
  if (!v || !s) return;
  PairFields(v, s, [](const auto& view, auto* setting) {
    StorePacked(setting, static_cast<std::remove_pointer_t<decltype(setting)>>(view));
  });
  View3DRenderFlag = v->wireFrameTextured;
}

void SetSavedViewName(SavedView* v, const char* name) {
  if (v) CopyName(v->name, name);
}

void SetCurrentViewName(DesignSettings* s, const char* name) {
  if (s) CopyName(s->currentViewName, name);
}

SavedView* CreateSavedView(SavedView** list, const DesignSettings* s) {
  if (!list) return nullptr;
  auto* v = static_cast<SavedView*>(std::calloc(1, sizeof(SavedView)));
  if (!v) return nullptr;
  if (s) CopySettingsToSavedView(v, s);
  v->wireFrameTextured = View3DRenderFlag;
  // A program whose views are of the older kind keeps none of the later values: the lens, the
  // texture flag and the aerial camera stay 0 until a reader fills them.
  if (!CurrentModelProfile().savedViewLensFields) {
    v->fieldOfView = 0;
    v->fieldOfViewAngles[0] = v->fieldOfViewAngles[1] = 0.0f;
    v->wireFrameTextured = 0;
    v->aerialHeading = v->aerialDistance = 0.0f;
  }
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

SavedView* FindSavedView(const char* name) {
  SavedView** list = ActiveDesign ? &ActiveDesign->savedViews : nullptr;
  if (!list || !name) return nullptr;
  for (SavedView* v = *list; v; v = v->next)
    if (std::strcmp(v->name, name) == 0) return v;
  return nullptr;
}

void FreeSavedView(SavedView* view) {
  SavedView** list = ActiveDesign ? &ActiveDesign->savedViews : nullptr;
  if (!list || !view) return;
  // Only a record of this list is unlinked: a stray pointer must not corrupt the list.
  SavedView* v = *list;
  while (v && v != view) v = v->next;
  if (!v) return;
  if (v->prev) v->prev->next = v->next;
  else *list = v->next;
  if (v->next) v->next->prev = v->prev;
  std::free(v);
}
