#include "shell/saved_view.h"

#include "core/design.h"
#include "core/localisation.h"
#include "core/packed_field.h"
#include "files/undo_push.h"
#include "pages/saved_views_dialogs.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "shell/frame.h"
#include "shell/vivascope_status_bar.h"
#include "view3d/design_model.h"
#include "view3d/window/view_services.h"

#include <cstdlib>
#include <cstring>
#include <string>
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

SavedView** ActiveList() { return ActiveDesign ? &ActiveDesign->savedViews : nullptr; }

SavedView* SavedViewAt(int32_t n) {
  SavedView** list = ActiveList();
  if (!list || n < 1) return nullptr;
  SavedView* v = *list;
  for (int32_t i = 1; v && i < n; ++i) v = v->next;
  return v;
}

void PushLabelledUndo(const char* label) { PushUndoState(LookupUiText(label)); }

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
  SavedView** list = ActiveList();
  if (!list || !name) return nullptr;
  for (SavedView* v = *list; v; v = v->next)
    if (std::strcmp(v->name, name) == 0) return v;
  return nullptr;
}

void FreeSavedView(SavedView* view) {
  SavedView** list = ActiveList();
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

void RestoreSavedView(int32_t n) {
  DesignSettings* s = ActiveSettings();
  SavedView* v = SavedViewAt(n);
  if (!s || !v) return;
  CopySavedViewToSettings(v, s);
  SetCurrentViewName(s, v->name);
  RebuildDesign3D();
  RequestViewRedraw();
  if (FrameWindow) RedrawWindow(FrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  PositionCutawaySliderThumb();
  PlaceVivascopeStatusButton();
}

void UpdateCurrentSavedView() {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  SavedView* v = FindSavedView(s->currentViewName);
  if (v) CopySettingsToSavedView(v, s);
}

HMENU BuildSavedViewsMenu() {
  DesignSettings* s = ActiveSettings();
  if (!s) return nullptr;
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  const SavedView* views = ActiveDesign->savedViews;
  if (views) {
    if (s->currentViewName[0] && FindSavedView(s->currentViewName)) {
      std::string update = std::string(LookupUiText("Update: ")) + s->currentViewName;
      AppendMenu(menu, MF_STRING, kUpdateSavedViewCommand, update.c_str());
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    }
    UINT id = kSwitchSavedViewBase + 1;
    for (const SavedView* v = views; v; v = v->next) AppendMenu(menu, MF_STRING, id++, v->name);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  }
  int32_t count = CountSavedViews(views);
  AppendMenu(menu, MF_STRING | (count >= kMenuSavedViewLimit ? MF_GRAYED : 0), kSaveSavedViewCommand,
             LookupUiText("Save 3D View..."));
  AppendMenu(menu, MF_STRING | (count == 0 ? MF_GRAYED : 0), kOrganizeSavedViewsCommand,
             LookupUiText("Organize 3D Views..."));
  return menu;
}

void RunSavedViewsCommand(UINT id) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  if (id == kUpdateSavedViewCommand) {
    UpdateCurrentSavedView();
    PushLabelledUndo("Update 3D View");
  } else if (id == kSaveSavedViewCommand) {
    if (CountSavedViews(ActiveDesign->savedViews) >= kMenuSavedViewLimit) return;
    SavedView* v = CreateSavedView(&ActiveDesign->savedViews, s);
    if (!v) return;
    if (ShowViewNameDialog(FrameWindow, s, v) == 1) SetCurrentViewName(s, v->name);
    else FreeSavedView(v);
  } else if (id == kOrganizeSavedViewsCommand) {
    ShowSavedViewsDialog(s);
    PushLabelledUndo("Organize 3D Views");
  } else if (id > kSwitchSavedViewBase && SavedViewAt(static_cast<int32_t>(id - kSwitchSavedViewBase))) {
    RestoreSavedView(static_cast<int32_t>(id - kSwitchSavedViewBase));
    PushLabelledUndo("Switch 3D View");
  }
}

void ShowSavedViewsMenu() {
  if (!VivascopeSavedViewsButton || !ActiveSettings()) return;
  HMENU menu = BuildSavedViewsMenu();
  if (!menu) return;
  RECT button{};
  GetWindowRect(VivascopeSavedViewsButton, &button);
  UINT id = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_BOTTOMALIGN | TPM_CENTERALIGN,
                                             (button.left + button.right) / 2, button.top, 0, FrameWindow, nullptr));
  DestroyMenu(menu);
  if (id) RunSavedViewsCommand(id);
}
