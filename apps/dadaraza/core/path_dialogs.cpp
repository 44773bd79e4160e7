/*
 * Lets the user rename the animation path that has a selected part. ShowPathNameDialog copies the
 * name into a NamedPath and passes its address to the modal dialog, which edits only that copy. OK
 * goes through TakeName, which refuses a name held by another path, and the record is written only
 * after the dialog has ended with 1.
 */
#include "apps/dadaraza/core/path_dialogs.h"

#include <cstdio>
#include <cstring>

#include "apps/dadaraza/core/path_records.h"
#include "apps/dadaraza/core/path_selection.h"
#include "core/design.h"
#include "core/localisation.h"
#include "core/object.h"
#include "core/program_identity.h"
#include "platform/base/msgbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/program_services.h"

namespace {

constexpr int kPathNameDialog = 2006, kNameField = 100;
// What the dialog takes of a name: 59 characters, the rest of the stored field unused.
constexpr int kNameLimit = 60;

struct NamedPath {
  char name[kPathNameBytes];
  int32_t objectId;
};

// The path being renamed is left out by its id, so its present name can be confirmed unchanged.
// The comparison minds case: "Gate" and "gate" count as different names.
bool NameTakenByAnother(const char* name, int32_t objectId) {
  for (ObjectRecord* path : AnimationPathsOfDesign()) {
    const AnimationPathFields* f = PathFieldsOf(path);
    if (path->objectId != objectId && f && std::strncmp(f->pathName, name, kPathNameBytes) == 0) return true;
  }
  return false;
}

// The typed name into the buffer, unless another path has it (the user is told).
bool TakeName(HWND dialog, NamedPath* named) {
  char text[kNameLimit] = "";
  // Copies at most 59 characters and the terminator, whatever the field holds.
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
  // Only WM_INITDIALOG brings the pointer, so it is kept for the later commands. It points at a
  // local of ShowPathNameDialog, valid while the modal call runs, and being static it serves one
  // dialog at a time.
  static NamedPath* named = nullptr;
  switch (message) {
    case WM_INITDIALOG:
      named = reinterpret_cast<NamedPath*>(lParam);
      CentreDialogOnScreen(dialog);
      // This limits typing but not the text set by the program, so a longer stored name still
      // appears in full and is cut when taken.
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

}  // namespace

bool ShowPathNameDialog(DesignSettings* settings) {
  if (!settings) return false;
  ObjectRecord* chosen = nullptr;
  // With parts of several paths selected, the first in the design's order is renamed.
  for (ObjectRecord* path : AnimationPathsOfDesign())
    if (HasSelectedPart(path)) {
      chosen = path;
      break;
    }
  if (!chosen) return false;
  AnimationPathFields* f = EnsurePathFields(chosen);
  if (!f) return false;
  NamedPath named{};
  // The precision stops the read inside the stored field even if the name there has no terminator.
  std::snprintf(named.name, sizeof named.name, "%.*s", static_cast<int>(kPathNameBytes - 1), f->pathName);
  named.objectId = chosen->objectId;
  // Cancel gives 0 and a dialog that could not be created gives -1; both leave the record as it
  // was.
  if (DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kPathNameDialog), TheProgram().frame,
                     PathNameDialogProc, reinterpret_cast<LPARAM>(&named)) != 1)
    return false;
  // Clears the whole field, so no tail of a longer old name stays behind the new one.
  std::memset(f->pathName, 0, sizeof f->pathName);
  std::snprintf(f->pathName, sizeof f->pathName, "%s", named.name);
  return true;
}
