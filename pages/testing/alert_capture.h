// Test helper for what shows a placement note or question: while it lives, every alert dialog
// that opens has its text kept and is closed with OK (its "show again" switch left on); any
// other modal dialog is cancelled, so that no test waits on one.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

class AlertCapture {
 public:
  AlertCapture() {
    casarix::SetModalDialogHook({[this](HWND dialog) {
                                   char text[1024] = "";
                                   if (GetDlgItem(dialog, kAlertText) && GetDlgItem(dialog, kDontShowAgain)) {
                                     GetDlgItemText(dialog, kAlertText, text, sizeof text);
                                     texts.push_back(text);
                                     EndDialog(dialog, 1);
                                   } else {
                                     EndDialog(dialog, 0);
                                   }
                                 },
                                 nullptr});
  }
  ~AlertCapture() { casarix::SetModalDialogHook({}); }
  AlertCapture(const AlertCapture&) = delete;
  AlertCapture& operator=(const AlertCapture&) = delete;

  std::vector<std::string> texts;

 private:
  static constexpr int kAlertText = 203, kDontShowAgain = 10;
};
