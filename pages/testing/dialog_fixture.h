// Test helpers for the engine's dialogs: a started window layer with an active new design and
// a preferences file of its own, and the texts of a combo box.
#pragma once

#include "core/testing/design_fixture.h"
#include "core/testing/localisation_testing.h"
#include "platform/base/localeinfo.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/preferences.h"

#include <memory>
#include <string>

class EngineDialogTest : public casarix::testing::UiTest {
 public:
  static std::string ItemText(HWND dialog, int combo, int index) {
    char text[256] = "";
    if (SendDlgItemMessage(dialog, combo, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text) < 0) return "<none>";
    return text;
  }

 protected:
  void SetUp() override {
    UiTest::SetUp();
    folder_ = std::make_unique<TempProgramFolder>();
    SetPreferencesLocation(folder_->path().c_str());
    design_ = std::make_unique<ScopedActiveDesign>();
  }
  void TearDown() override {
    design_.reset();
    SetPreferencesLocation(nullptr);
    folder_.reset();
    casarix::ClearLocaleOverrides();
    UiTest::TearDown();
  }
  DesignSettings* settings() const { return design_->settings(); }

  // Opens dialog `id` of the program's bundle modally and runs `script` inside it.
  static INT_PTR RunDialog(int id, DLGPROC proc, const std::function<void(casarix::testing::DialogDriver&)>& script) {
    return casarix::testing::RunModal(
        [&] { return DialogBoxParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(id), nullptr, proc, 0); }, script);
  }

 private:
  std::unique_ptr<TempProgramFolder> folder_;
  std::unique_ptr<ScopedActiveDesign> design_;
};
