#include "pages/modal_dialogs.h"

#include "platform/base/msgbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

INT_PTR RunProgramDialog(int id, DLGPROC proc) {
  HINSTANCE module = ProgramResources();
  return DialogBoxParam(module, MAKEINTRESOURCE(id), TheProgram().frame, proc, 0);
}

bool EndOkOrCancel(HWND dialog, int id, bool (*accept)(HWND dialog)) {
  if (id == IDCANCEL) {
    EndDialog(dialog, 0);
    return true;
  }
  if (id != IDOK) return false;
  if (!accept || accept(dialog)) EndDialog(dialog, 1);
  return true;
}
