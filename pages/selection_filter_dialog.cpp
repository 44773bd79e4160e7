/*
 * The selection filter dialog ticks its boxes from the stored flags when it opens and writes the
 * ticks back on OK alone, so Cancel drops every change. Check All and Uncheck All alter the boxes,
 * not the flags. The window is placed from the anchor, its own size and the screen size before it
 * is shown.
 */
#include "pages/selection_filter_dialog.h"

#include "core/records/design.h"
#include "core/records/selection_filter.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

RECT SelectionFilterAnchor = {0, 0, 0, 0};

namespace {

// Moves the dialog against the anchor, or to the middle of the screen, keeping its size.
void PlaceDialog(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  SIZE size{r.right - r.left, r.bottom - r.top};
  SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  POINT at = SelectionFilterDialogOrigin(SelectionFilterAnchor, size, screen);
  SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CheckEveryBox(HWND dialog, UINT state) {
  for (const SelectionFilterBox& box : kSelectionFilterBoxes) CheckDlgButton(dialog, box.id, state);
}

// Lets StoreSelectionFilterChoice ask for a box by id without knowing about windows; the untyped
// pointer carries the dialog handle.
bool BoxTicked(int32_t boxId, void* dialog) {
  return IsDlgButtonChecked(static_cast<HWND>(dialog), boxId) == BST_CHECKED;
}

}  // namespace

INT_PTR CALLBACK SelectionFilterDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!ActiveSettings()) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      PlaceDialog(dialog);
      for (const SelectionFilterBox& box : kSelectionFilterBoxes)
        if (*SelectionFilterFlag(box.id) == 1) CheckDlgButton(dialog, box.id, BST_CHECKED);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSelectionFilterCheckAll: CheckEveryBox(dialog, BST_CHECKED); return TRUE;
        case kSelectionFilterUncheckAll: CheckEveryBox(dialog, BST_UNCHECKED); return TRUE;
        case IDOK:
          // The ticks are read before EndDialog, while the boxes still exist.
          StoreSelectionFilterChoice(BoxTicked, dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

bool ShowSelectionFilter(DesignSettings* settings, HWND owner, HINSTANCE resources) {
  if (!settings) return false;
  // DialogBoxParam returns 0 or -1 when it cannot run the dialog, so comparing with 1 counts a
  // failure as not confirmed.
  return DialogBoxParam(resources, MAKEINTRESOURCE(kSelectionFilterDialogId), owner, SelectionFilterDialogProc, 0) ==
         1;
}
