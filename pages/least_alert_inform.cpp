/*
 * Both boxes are task modal without an owner window, so the calling thread's top-level windows
 * stay disabled until the answer; showAgain may be null.
 */
#include "pages/least_alert_inform.h"

#include "platform/base/msgbox.h"

int ShowAlertInform(const char* caption, const char* message, bool* showAgain) {
  MessageBox(nullptr, message, caption, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  if (showAgain) *showAgain = true;
  return 1;
}

bool ShowAlertQuestion(const char* caption, const char* message, bool* showAgain) {
  const int answer = MessageBox(nullptr, message, caption, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
  if (showAgain) *showAgain = true;
  return answer == IDYES;
}
