/*
 * Edits the active design's linked list of saved views through two modal dialogs, one listing the
 * views by name and one naming a single view. The list box is filled with names alone, so a
 * selected line is turned back into its view by looking up its text; this relies on AcceptViewName
 * refusing a name that another view holds. Renames, deletions and moves change the records first,
 * and the list box is then refilled from them. NamedView carries the view into the naming dialog's
 * procedure while that dialog runs.
 */
#include "pages/saved_views_dialogs.h"

#include "core/records/design.h"
#include "core/records/list_order.h"
#include "core/text/localisation.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "core/program/program_identity.h"
#include "core/records/saved_views.h"
#include "services/dialog_lists.h"
#include "services/program_services.h"

#include <cstring>
#include <string>

namespace {

constexpr int kSavedViewsDialog = 9003;
constexpr int kViewNameDialog = 9004;
constexpr int kNameEdit = 10;
constexpr int kViewList = 50;
constexpr int kOrderArrows = 100;
constexpr int kRenameButton = 101;
constexpr int kDeleteButton = 102;

// The view being named while "View Name" is open.
SavedView* NamedView = nullptr;

// Copies the linked list into a vector of borrowed pointers, in list order; without an active
// design the vector is empty.
std::vector<SavedView*> ActiveViews() {
  std::vector<SavedView*> views;
  if (ActiveDesign)
    for (SavedView* v = ActiveDesign->savedViews; v; v = v->next) views.push_back(v);
  return views;
}

// Links the views in the given order as the active design's whole list.
void RelinkViews(const std::vector<SavedView*>& views) {
  if (!ActiveDesign) return;
  // The vector has to hold every view of the design: one left out would drop off the list without
  // being freed.
  SavedView* prev = nullptr;
  for (SavedView* v : views) {
    v->prev = prev;
    if (prev) prev->next = v;
    prev = v;
  }
  // The view that is now last may still point at its old successor. When A, B, C becomes A, C, B,
  // B's next still holds C, and without this reset the list would loop.
  if (prev) prev->next = nullptr;
  ActiveDesign->savedViews = views.empty() ? nullptr : views.front();
}

std::string LineText(HWND dialog, int line) { return ListBoxLine(dialog, kViewList, line); }

void FillViewList(HWND dialog, const std::vector<bool>* selected = nullptr) {
  std::vector<std::string> names;
  for (SavedView* v : ActiveViews()) names.emplace_back(v->name);
  FillListBox(dialog, kViewList, names, selected);
}

std::vector<bool> SelectedLines(HWND dialog) { return ListBoxSelection(dialog, kViewList); }

void RenameSelectedView(HWND dialog) {
  std::vector<bool> selected = SelectedLines(dialog);
  // n counts the selected lines and line keeps the last one seen, so line is the only selection
  // once n is known to be 1.
  int line = -1, n = 0;
  for (int i = 0; i < static_cast<int>(selected.size()); ++i)
    if (selected[i]) line = i, ++n;
  if (n != 1) return;
  if (SavedView* v = FindSavedView(LineText(dialog, line).c_str())) ShowViewNameDialog(dialog, ActiveSettings(), v);
  FillViewList(dialog);
}

void DeleteSelectedViews(HWND dialog) {
  std::vector<bool> selected = SelectedLines(dialog);
  bool any = false;
  for (bool s : selected) any = any || s;
  if (!any) return;
  if (MessageBox(dialog, LookupUiText("Are you sure you want to delete the selected views?"), LookupUiText(ProgramTitle),
                 MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES)
    return;
  // The list box is refilled only after this loop, so line numbers keep matching the flags while
  // views are being freed.
  for (int i = 0; i < static_cast<int>(selected.size()); ++i)
    if (selected[i]) FreeSavedView(FindSavedView(LineText(dialog, i).c_str()));
  FillViewList(dialog);
}

}  // namespace

// Reorders pointers and then relinks them; the records themselves stay in place, so pointers to a
// view remain valid after a move.
void MoveSelectedSavedViews(std::vector<bool>& selected, bool up) {
  std::vector<SavedView*> views = ActiveViews();
  MoveSelectedItems(views, selected, up);
  RelinkViews(views);
}

INT_PTR CALLBACK SavedViewsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      FillViewList(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kRenameButton: RenameSelectedView(dialog); return TRUE;
        case kDeleteButton: DeleteSelectedViews(dialog); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
    case WM_VSCROLL: {
      WORD code = LOWORD(wParam);
      // Other scroll codes, such as the end of a scroll, are consumed without moving anything.
      if (code != SB_LINEUP && code != SB_LINEDOWN) return TRUE;
      std::vector<bool> selected = SelectedLines(dialog);
      MoveSelectedSavedViews(selected, code == SB_LINEUP);
      // Passing the updated flags keeps the moved views selected, so the next click on an arrow
      // moves the same views again.
      FillViewList(dialog, &selected);
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR ShowSavedViewsDialog(DesignSettings* settings) {
  if (!settings) return 0;
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kSavedViewsDialog), TheProgram().frame, SavedViewsDialogProc, 0);
}

int AcceptViewName(DesignSettings* settings, SavedView* view, const char* text) {
  if (!settings || !view || !text || !text[0]) return 0;
  char name[128];
  // strncpy writes no terminator when the text fills the limit, hence the explicit one below.
  // Longer texts are cut to 127 characters before the comparison, so names differing only after
  // that count as equal.
  std::strncpy(name, text, sizeof name - 1);
  name[sizeof name - 1] = '\0';
  if (ActiveDesign)
    for (SavedView* v = ActiveDesign->savedViews; v; v = v->next)
      if (v != view && std::strcmp(v->name, name) == 0) return -1;
  // This compares the view's old name, so it has to come before SetSavedViewName replaces it.
  if (std::strcmp(view->name, settings->currentViewName) == 0) SetCurrentViewName(settings, name);
  SetSavedViewName(view, name);
  return 1;
}

INT_PTR CALLBACK ViewNameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // 127 characters and the terminator exactly fill the 128-byte buffer that OK reads into.
      SendDlgItemMessage(dialog, kNameEdit, EM_LIMITTEXT, 127, 0);
      if (NamedView) SetDlgItemText(dialog, kNameEdit, NamedView->name);
      SendDlgItemMessage(dialog, kNameEdit, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(dialog, kNameEdit));
      // FALSE tells the dialog manager that the focus has already been set; TRUE would let it move
      // the focus to its own choice.
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[128] = {};
        GetDlgItemText(dialog, kNameEdit, text, sizeof text);
        int accepted = AcceptViewName(ActiveSettings(), NamedView, text);
        if (accepted < 0)
          MessageBox(dialog, LookupUiText("A saved view already exists with that name. Please type another."),
                     LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        // The dialog closes only on success: an empty text leaves it open silently, a duplicate
        // after the message.
        if (accepted > 0) {
          NamedView = nullptr;
          EndDialog(dialog, 1);
        }
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

INT_PTR ShowViewNameDialog(HWND parent, DesignSettings* settings, SavedView* view) {
  if (!parent || !settings || !view) return 0;
  SavedView* outer = NamedView;
  NamedView = view;
  INT_PTR result = DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kViewNameDialog), parent, ViewNameDialogProc, 0);
  // Also covers Cancel, where the procedure leaves NamedView set.
  NamedView = outer;
  return result == 1 ? 1 : 0;
}
