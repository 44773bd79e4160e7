/*
 * Lists the active design's saved views in a popup menu and carries out the choice made there.
 * ShowSavedViewsMenu builds the menu, gets the chosen id back and hands it to
 * RunSavedViewsCommand. The settings refer to their view by name only, so updating looks the name
 * up in the list again. Undo steps are pushed by RunSavedViewsCommand after the change; a direct
 * call of RestoreSavedView or UpdateCurrentSavedView pushes none here.
 */
#include "shell/saved_view.h"

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "files/undo_push.h"
#include "pages/saved_views_dialogs.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "shell/frame.h"
#include "services/vivascope_status_bar.h"
#include "view3d/design_model.h"
#include "window3d/cutaway_slider.h"
#include "services/view_services.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

SavedView** ActiveList() { return ActiveDesign ? &ActiveDesign->savedViews : nullptr; }

// Counts from 1: n = 3 takes two steps from the head. A position past the end runs into the null
// link and returns null.
SavedView* SavedViewAt(int32_t n) {
  SavedView** list = ActiveList();
  if (!list || n < 1) return nullptr;
  SavedView* v = *list;
  for (int32_t i = 1; v && i < n; ++i) v = v->next;
  return v;
}

void PushLabelledUndo(const char* label) { PushUndoState(LookupUiText(label)); }

}  // namespace

void RestoreSavedView(int32_t n) {
  DesignSettings* s = ActiveSettings();
  SavedView* v = SavedViewAt(n);
  if (!s || !v) return;
  // Values and name go in first, so that the rebuild, the redraw and the placing of the slider
  // thumb and button below come after the new settings.
  CopySavedViewToSettings(v, s);
  SetCurrentViewName(s, v->name);
  RebuildDesign3D();
  RequestViewRedraw();
  if (TheProgram().frame) RedrawWindow(TheProgram().frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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
    // A current name that no longer matches a view, for instance after a deletion, gets no update
    // item.
    if (s->currentViewName[0] && FindSavedView(s->currentViewName)) {
      std::string update = std::string(LookupUiText("Update: ")) + s->currentViewName;
      AppendMenu(menu, MF_STRING, kUpdateSavedViewCommand, update.c_str());
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    }
    // Ids follow the list order, the first view getting 20001, and SavedViewAt turns them back
    // into positions. The list must therefore stay unchanged between building the menu and running
    // the command.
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
    // Checked again because this function can be called with the id directly, past the greyed menu
    // item.
    if (CountSavedViews(ActiveDesign->savedViews) >= kMenuSavedViewLimit) return;
    // The view joins the list before it has a name; a dialog result other than 1 takes it out
    // again.
    SavedView* v = CreateSavedView(&ActiveDesign->savedViews, s);
    if (!v) return;
    if (ShowViewNameDialog(TheProgram().frame, s, v) == 1) SetCurrentViewName(s, v->name);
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
  // TPM_RETURNCMD returns the chosen id, or 0 when dismissed, so the menu can be destroyed before
  // the command runs. The menu is centred on the button with its bottom at the button's top: left
  // 100, right 128 and top 200 give the point (114, 200).
  UINT id = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_BOTTOMALIGN | TPM_CENTERALIGN,
                                             (button.left + button.right) / 2, button.top, 0, TheProgram().frame, nullptr));
  DestroyMenu(menu);
  if (id) RunSavedViewsCommand(id);
}
