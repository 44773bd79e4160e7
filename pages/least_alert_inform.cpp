#include "pages/least_alert_inform.h"

#include "platform/base/msgbox.h"

int ShowAlertInform(const char* caption, const char* message, bool* showAgain) {
  MessageBox(nullptr, message, caption, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  if (showAgain) *showAgain = true;
  return 1;
}
