#include "shell/add_on_close.h"

#include "core/program/program_identity.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

bool CloseAddOnDesignWindow(const AddOnCloseForm& form) {
  HWND frame = TheProgram().frame;
  if (form.beforeQuestion) form.beforeQuestion();
  const DesignSettings* s = ActiveSettings();
  bool update = false;
  if (s && s->modified && form.handBackTaken && !form.handBackTaken()) {
    if (form.offerAlone && !form.offerAlone(frame)) return false;
  } else if (!s || s->modified) {
    const int answer = MessageBox(frame, LookupUiText(form.question ? form.question : ""), LookupUiText(ProgramTitle),
                                  MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES && form.handBack) {
      const AddOnHandBack handed = form.handBack(frame);
      if (handed == AddOnHandBack::kFailed) {
        // The work is not lost with the program: after the writer's message, Save As keeps it
        // in a file of the user's choosing, and the program stays open with it either way; the
        // main program hears nothing until the user leaves.
        if (frame && form.keepWorkCommand) SendMessage(frame, WM_COMMAND, form.keepWorkCommand, 0);
        return false;
      }
      update = handed == AddOnHandBack::kWritten;
    }
  }
  if (frame) ShowWindow(frame, SW_HIDE);
  if (form.closingNotice) form.closingNotice(update);
  // The program ends with its one design window: the frame closes once this window has gone.
  if (frame) PostMessage(frame, WM_CLOSE, 0, 0);
  return true;
}
