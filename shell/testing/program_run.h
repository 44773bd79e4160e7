// A test that runs the whole program in-process in a temporary program folder: Run() starts it
// with the arguments and calls the observer once the frame is up (the observer ends it by
// closing the frame). Message boxes are answered OK and modal dialogs end at once unless a test
// sets its own answers.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "files/undo_ring.h"
#include "materials/palette_swatches.h"
#include "platform/base/clock.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/ui/app.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "services/preferences.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/testing/frame_record.h"

namespace casarix::testing {

class ProgramRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::PlatformInit();
    for (const char* f : {"Data", "local", "Textures/CustomTextures", "OBJECTS", "PlugIns", "Paint", "Content"})
      std::filesystem::create_directories(folder_.disk(f));
    // The executable seems to live in the temporary folder: that makes it the program folder.
    casarix::SetProgramFolder(folder_.program().c_str());
    // The user's documents folder, where a design never saved is proposed, is the test's own.
    folder_.mkdir("Documents");
    if (const char* old = std::getenv("XDG_DOCUMENTS_DIR")) savedDocuments_ = old;
    setenv("XDG_DOCUMENTS_DIR", folder_.disk("Documents").c_str(), 1);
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
    if (savedDocuments_.empty()) unsetenv("XDG_DOCUMENTS_DIR");
    else setenv("XDG_DOCUMENTS_DIR", savedDocuments_.c_str(), 1);
    casarix::ResetWindowLayer();
  }
  int Run(const std::string& arguments, std::function<void(HWND)> observer) {
    // Every run starts as a fresh program would, a second run of a test too.
    UntitledCounter = SaveAsCounter = 1;
    CascadeIndex = 0;
    SaveCancelled = 0;
    CurrentPaletteEntryId = StatusTextPaletteEntryId = -1;  // no swatch is chosen or shown yet
    SetStartupObserver(std::move(observer));
    return RunMainProgram(GetModuleHandle(nullptr), nullptr, arguments.c_str(), SW_SHOWMAXIMIZED);
  }
  // Runs the program and calls `body` once the frame is up; then the program ends, every close
  // question answered No. `after` runs after the body (to put back state the tests share).
  void InProgram(std::function<void(HWND)> body, std::function<void()> after = {}) {
    bool ran = false;
    Run("", [&](HWND frame) {
      ran = true;
      body(frame);
      if (after) after();
      casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(ran);
  }
  void WriteRescue(const char* value) { folder_.write("TarvoPREFS.INI", std::string("[State]\nRescue=") + value + "\n"); }

  // The documents folder as the dialogs propose it: "\...\Documents\" and the name.
  std::string InDocuments(const std::string& name) const { return folder_.program("Documents") + "\\" + name; }

  casarix::TempFolder folder_;
  std::string savedDocuments_;
  casarix::ScopedVirtualClock clock_{0, 5};
};

}  // namespace casarix::testing
