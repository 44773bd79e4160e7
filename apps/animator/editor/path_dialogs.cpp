/*
 * Runs three modal dialogs of the animator: the name of a selected path, the play order of all
 * paths and the default path elevation. Each Show function opens its dialog and returns true only
 * when it closes with OK. The dialogs collect input in their own controls or in a buffer, and path
 * records and the default elevation change only after OK, so Cancel leaves them as they were. The
 * order lists keep a path pointer in each entry, and that pointer, not the shown name, says which
 * path is moved or written.
 */
#include "apps/animator/editor/path_dialogs.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "apps/animator/model/frame_plan.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/path_selection.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/program/program_identity.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/program_services.h"

namespace {

constexpr int kPathNameDialog = 2006, kNameField = 100;
// What the dialog takes of a name: 59 characters, the rest of the stored field unused.
constexpr int kNameLimit = 60;

// Carries the name between ShowPathNameDialog and its dialog procedure. The id lets the check for
// duplicates pass over the path being renamed.
struct NamedPath {
  char name[kPathNameBytes];
  int32_t objectId;
};

bool NameTakenByAnother(const char* name, int32_t objectId) {
  for (ObjectRecord* path : AnimationPathsOfDesign()) {
    const AnimationPathFields* f = PathFieldsOf(path);
    // Upper and lower case count as different, so "Hall" and "hall" can stand side by side. A path
    // without fields has no name to clash with.
    if (path->objectId != objectId && f && std::strncmp(f->pathName, name, kPathNameBytes) == 0) return true;
  }
  return false;
}

// The typed name into the buffer, unless another path has it (the user is told).
bool TakeName(HWND dialog, NamedPath* named) {
  char text[kNameLimit] = "";
  // The limit includes the closing zero, so at most 59 characters arrive. An empty name is taken
  // like any other, unless another path's name is empty too.
  GetWindowText(GetDlgItem(dialog, kNameField), text, kNameLimit);
  if (NameTakenByAnother(text, named->objectId)) {
    MessageBox(nullptr,
               LookupUiText("This name is already used for another animation path, please enter a different name."),
               LookupUiText(ProgramTitle), MB_OK);
    return false;
  }
  std::snprintf(named->name, sizeof named->name, "%s", text);
  return true;
}

INT_PTR CALLBACK PathNameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!ActiveSettings()) return FALSE;
  // Set at WM_INITDIALOG and used by the later messages. It points at a local of
  // ShowPathNameDialog, which lives as long as the modal dialog does.
  static NamedPath* named = nullptr;
  switch (message) {
    case WM_INITDIALOG:
      named = reinterpret_cast<NamedPath*>(lParam);
      CentreDialogOnScreen(dialog);
      SendDlgItemMessage(dialog, kNameField, EM_LIMITTEXT, kNameLimit - 1, 0);
      SetDlgItemText(dialog, kNameField, named->name);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id != IDOK && id != IDCANCEL) return FALSE;
      if (id == IDOK && !TakeName(dialog, named)) return TRUE;  // stays open
      EndDialog(dialog, id == IDOK ? 1 : 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

constexpr int kPathOrderDialog = 2005, kActiveList = 100, kInactiveList = 101, kOrderScroll = 10, kMoveScroll = 11;

// Each entry carries its path, so that paths of equal names keep their own places.
void AddEntry(HWND list, ObjectRecord* path, bool atEnd) {
  const AnimationPathFields* f = PathFieldsOf(path);
  const char* name = f ? f->pathName : "";
  // LB_INSERTSTRING with -1 appends and doesn't sort even in a sorted list box, which keeps the
  // play order. LB_ADDSTRING follows the list's own sorting style.
  const LRESULT at = atEnd ? SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name))
                           : SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  // A negative result means that the list took no entry, so there is nothing to attach the path
  // to.
  if (at >= 0) SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(path));
}

ObjectRecord* EntryPath(HWND list, int index) {
  return reinterpret_cast<ObjectRecord*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// Moves the selected entry of one list into the other (to the end of the active list).
void MoveEntry(HWND from, HWND to, bool toActive) {
  const int at = static_cast<int>(SendMessage(from, LB_GETCURSEL, 0, 0));
  if (at < 0) return;
  // The path is fetched before the entry is deleted, because the item data goes with the entry.
  ObjectRecord* path = EntryPath(from, at);
  SendMessage(from, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
  AddEntry(to, path, toActive);
}

// Swaps the selected active entry with its neighbour `step` away; the moved entry stays selected.
void SwapEntry(HWND list, int step) {
  const int at = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
  const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  const int to = at + step;
  // Also covers no selection (-1) and an empty list; the top entry can't go up nor the bottom one
  // down.
  if (at < 0 || to < 0 || to >= count) return;
  ObjectRecord* path = EntryPath(list, at);
  SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
  const AnimationPathFields* f = PathFieldsOf(path);
  // The target index holds in both directions although the entry was just removed. Moving B down
  // in A, B, C leaves A, C, and inserting at 2 gives A, C, B; moving it up inserts at 0 and gives
  // B, A, C.
  const LRESULT placed = SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(f ? f->pathName : ""));
  SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(placed), reinterpret_cast<LPARAM>(path));
  // Deleting the entry dropped the selection. Setting it again lets repeated clicks carry the same
  // path further.
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(placed), 0);
}

// OK: the active entries take the orders 0..n-1 from the top, the inactive ones leave the play.
void WriteOrders(HWND dialog) {
  HWND active = GetDlgItem(dialog, kActiveList), inactive = GetDlgItem(dialog, kInactiveList);
  const int n = static_cast<int>(SendMessage(active, LB_GETCOUNT, 0, 0));
  // The list position becomes the order, so three active paths get 0, 1 and 2 whatever numbers
  // they had before, without gaps or repeats.
  for (int i = 0; i < n; ++i)
    if (AnimationPathFields* f = EnsurePathFields(EntryPath(active, i))) f->exportActive = 1, f->exportOrder = i;
  const int m = static_cast<int>(SendMessage(inactive, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < m; ++i)
    if (AnimationPathFields* f = EnsurePathFields(EntryPath(inactive, i))) f->exportActive = 0, f->exportOrder = -1;
}

INT_PTR CALLBACK PathOrderDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!ActiveSettings()) return FALSE;
  HWND active = GetDlgItem(dialog, kActiveList), inactive = GetDlgItem(dialog, kInactiveList);
  switch (message) {
    case WM_INITDIALOG: {
      CentreDialogOnScreen(dialog);
      // The play order itself, whatever numbers the paths carry: orders that repeat or leave
      // gaps still list every active path once.
      for (ObjectRecord* path : ActivePathsInPlayOrder()) AddEntry(active, path, true);
      for (ObjectRecord* path : AnimationPathsOfDesign()) {
        // A path without fields counts as inactive. It gets its fields when OK writes the orders.
        const AnimationPathFields* f = PathFieldsOf(path);
        if (!f || !f->exportActive) AddEntry(inactive, path, false);
      }
      return TRUE;
    }
    case WM_HSCROLL:
      // Scroll messages carry the handle of the control that sent them; others are left to the
      // default handling.
      if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dialog, kMoveScroll)) return FALSE;
      // The left arrow puts the selected inactive path into the play, and the right arrow takes
      // the selected active one out.
      if (LOWORD(wParam) == SB_LINELEFT) MoveEntry(inactive, active, true);
      else if (LOWORD(wParam) == SB_LINERIGHT) MoveEntry(active, inactive, false);
      return TRUE;
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dialog, kOrderScroll)) return FALSE;
      if (LOWORD(wParam) == SB_LINEUP) SwapEntry(active, -1);
      else if (LOWORD(wParam) == SB_LINEDOWN) SwapEntry(active, 1);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id != IDOK && id != IDCANCEL) return FALSE;
      // The orders are read from the list boxes, so they must be written before the dialog closes.
      if (id == IDOK) WriteOrders(dialog);
      EndDialog(dialog, id == IDOK ? 1 : 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

constexpr int kDefaultElevationDialog = 2012, kElevationField = 5;

INT_PTR CALLBACK DefaultPathElevationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!ActiveSettings()) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      SetDialogLength(dialog, kElevationField, DefaultPathElevation, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id != IDOK && id != IDCANCEL) return FALSE;
      if (id == IDOK) {
        bool valid = true;
        const float inches = GetDialogLength(dialog, kElevationField, &valid);
        // Any length is taken, zero and below too; text that is no length keeps the dialog open.
        if (!valid || !std::isfinite(inches)) {
          MessageBeep(0);
          // Puts the user back in the field with the typed text still there, and the stored
          // default unchanged.
          SetFocus(GetDlgItem(dialog, kElevationField));
          return TRUE;
        }
        DefaultPathElevation = inches;
      }
      EndDialog(dialog, id == IDOK ? 1 : 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

// A dialog that can't be created gives -1 and so counts as not confirmed, as in the other two Show
// functions.
bool ShowDefaultPathElevationDialog(DesignSettings* settings) {
  if (!settings) return false;
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kDefaultElevationDialog), TheProgram().frame,
                        DefaultPathElevationDialogProc, 0) == 1;
}

bool ShowPathOrderDialog(DesignSettings* settings) {
  if (!settings) return false;
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kPathOrderDialog), TheProgram().frame,
                        PathOrderDialogProc, 0) == 1;
}

bool ShowPathNameDialog(DesignSettings* settings) {
  if (!settings) return false;
  ObjectRecord* chosen = nullptr;
  // With several selected paths, the first one in the design's order is renamed.
  for (ObjectRecord* path : AnimationPathsOfDesign())
    if (HasSelectedPart(path)) {
      chosen = path;
      break;
    }
  if (!chosen) return false;
  AnimationPathFields* f = EnsurePathFields(chosen);
  if (!f) return false;
  NamedPath named{};
  // The precision keeps the read inside the stored field even when it is full and has no closing
  // zero.
  std::snprintf(named.name, sizeof named.name, "%.*s", static_cast<int>(kPathNameBytes - 1), f->pathName);
  named.objectId = chosen->objectId;
  if (DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kPathNameDialog), TheProgram().frame,
                     PathNameDialogProc, reinterpret_cast<LPARAM>(&named)) != 1)
    return false;
  // Clears the whole field first, so nothing of a longer old name stays behind the new one: "Hall"
  // written over "Garden tour" would leave "n tour" after its closing zero.
  std::memset(f->pathName, 0, sizeof f->pathName);
  std::snprintf(f->pathName, sizeof f->pathName, "%s", named.name);
  return true;
}
