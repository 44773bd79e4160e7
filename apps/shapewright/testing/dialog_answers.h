// Runs a modeller command whose modal dialog the script answers through the dialog driver, every
// message box told meanwhile answered OK: the messages' texts, in order, then the queue pumped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/program/modeller_program.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/testing/dialog_driver.h"

inline std::vector<std::string> AnswerModellerDialog(HWND frame, int command,
                                                     const std::function<void(casarix::testing::DialogDriver&)>& script,
                                                     void (*pump)()) {
  std::vector<std::string> told;
  casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
    told.push_back(b.text);
    return IDOK;
  });
  casarix::testing::RunModal([&] { return ModellerCommand(frame, static_cast<WPARAM>(command), 0) ? 1 : 0; }, script);
  casarix::SetMessageBoxResponder(nullptr);
  pump();
  return told;
}
