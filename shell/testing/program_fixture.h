// Test fixture that runs the whole main program in-process from a temporary program folder:
// dialogs end at once, message boxes are answered OK, and everything the run set up is undone.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "files/undo_ring.h"
#include "platform/base/clock.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/preferences.h"
#include "shell/startup.h"

namespace shell_testing {

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::PlatformInit();
    for (const char* f : {"Data", "local", "Textures/CustomTextures", "OBJECTS", "PlugIns", "Paint", "Content"})
      std::filesystem::create_directories(folder_.disk(f));
    // The executable seems to live in the temporary folder: that makes it the program folder.
    casarix::SetProgramFolder(folder_.program().c_str());
    casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    ClearRecordedFrameCommands();
  }
  void TearDown() override {
    SetStartupObserver(nullptr);
    casarix::SetModalDialogHook({});
    casarix::SetMessageBoxResponder(nullptr);
    SetPreferencesLocation(nullptr);
    SetUndoSnapshotFolder(nullptr);
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    casarix::SetProgramFolder(nullptr);
    casarix::ResetWindowLayer();
  }
  // Runs the program; the observer gets the frame once it is shown and must end the run.
  int Run(const std::string& arguments, std::function<void(HWND)> observer) {
    SetStartupObserver(std::move(observer));
    return RunMainProgram(GetModuleHandle(nullptr), nullptr, arguments.c_str(), SW_SHOWMAXIMIZED);
  }

  casarix::TempFolder folder_;
  casarix::ScopedVirtualClock clock_{0, 5};
};

}  // namespace shell_testing
