#include "pages/undo_preferences_dialog.h"

#include <algorithm>
#include <cstring>

#include "core/text/localisation.h"
#include "core/program/preferences_store.h"
#include "core/program/profile/pages.h"
#include "core/program/program_identity.h"
#include "files/undo_ring.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "platform/ui/ui.h"

uint8_t UndoActiveChoice = 1;

namespace {

constexpr const char* kChangeLevelsQuestion =
    "Changing the Undo Levels will clear the existing Undo history.  Do you want to change the Undo Levels?";
constexpr const char* kDeactivateQuestion =
    "Deactivating Undo will also deactivate the Auto-Recovery feature which attempts to recover unsaved designs "
    "in the event of a power failure.\n\nAre you sure you want to Deactivate Undo?";
constexpr const char* kLevelsRefused = "Please enter a number of Undo Levels from 1 to 50.";

bool Ask(HWND dialog, const char* question) {
  return MessageBox(dialog, LookupUiText(question), LookupUiText(ProgramTitle), MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) ==
         IDYES;
}

// OK: the levels and the enabled flag taken, the history started again when either changed.
bool Accept(HWND dialog) {
  UndoRing& ring = ProgramUndoRing();
  const PagesProfile& profile = CurrentPagesProfile();
  // The ring's label table holds at most 50 levels.
  const int32_t limit = std::clamp<int32_t>(profile.undoLevelLimit, 1, kMostUndoLevels);
  int32_t levels = GetDialogInteger(dialog, kUndoLevelsEdit);
  // Brought into the range before it is compared, so a number past the limit that comes to the
  // current levels changes nothing and asks nothing.
  if (profile.clampsUndoLevels) levels = std::clamp<int32_t>(levels, 1, limit);
  if (levels < 1 || levels > limit) {
    MessageBox(dialog, LookupUiText(kLevelsRefused), LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    SetDialogInteger(dialog, kUndoLevelsEdit, ring.capacity, 1);
    return false;
  }
  int32_t capacity = ring.capacity;
  if (levels != ring.capacity) {
    if (UndoActiveChoice && ring.enabled) {
      if (Ask(dialog, kChangeLevelsQuestion)) capacity = levels;
    } else {
      capacity = levels;
    }
  }
  if (!UndoActiveChoice && !Ask(dialog, kDeactivateQuestion)) UndoActiveChoice = 1;
  const bool enabled = UndoActiveChoice != 0;
  if (enabled == ring.enabled && capacity == ring.capacity) return true;  // nothing changed: the history stays
  ring.enabled = enabled;
  ring.capacity = capacity;
  ring.first = ring.last = ring.current = -1;
  if (enabled) {
    ResetUndoRing();
  } else {
    // Without snapshots there is nothing a rescue could restore.
    std::memset(ring.labels, 0, sizeof ring.labels);
    SaveRescueStateFor(ring, 0);
  }
  return true;
}

}  // namespace

INT_PTR CALLBACK UndoPreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      UndoActiveChoice = ProgramUndoRing().enabled ? 1 : 0;
      SetDialogInteger(dialog, kUndoLevelsEdit, ProgramUndoRing().capacity, 1);
      CheckDlgButton(dialog, kDeactivateUndoCheck, UndoActiveChoice ? BST_UNCHECKED : BST_CHECKED);
      return FALSE;  // the levels field has the focus
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == kDeactivateUndoCheck) {
        UndoActiveChoice = UndoActiveChoice ? 0 : 1;
        CheckDlgButton(dialog, kDeactivateUndoCheck, UndoActiveChoice ? BST_UNCHECKED : BST_CHECKED);
        return TRUE;
      }
      return EndOkOrCancel(dialog, id, Accept) ? TRUE : FALSE;
    }
    default:
      return FALSE;
  }
}

INT_PTR ShowUndoPreferencesDialog() { return RunProgramDialog(kUndoPreferencesDialogId, UndoPreferencesDialogProc); }
