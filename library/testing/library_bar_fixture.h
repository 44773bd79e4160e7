// Test helper for what fills the library bar from the materials side (paints, the eye-dropper's
// lookups): a plan test with a library bar of real entry windows, the shared tool-tip control
// and a program folder of the test's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/testing/program_folder.h"
#include "library/library_bar.h"
#include "library/library_entries.h"
#include "library/library_entry_window.h"
#include "library/library_state.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "services/frame_panes.h"
#include "services/program_services.h"

// Derived fixtures call this SetUp first and may then change answer_ at any time.
class LibraryBarFixture : public plan_testing::PlanTest {
 protected:
  void SetUp() override {
    // Creates the frame window that the tool tip and the bar below take as their parent.
    PlanTest::SetUp();
    folder_ = std::make_unique<ScopedProgramFolder>();
    // Registration results are not checked; when an earlier test in the same process has
    // registered the class, that one stays in use.
    WNDCLASS wc{};
    wc.lpfnWndProc = LibraryEntryWindowProc;
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "SymEntryClass";
    RegisterClass(&wc);
    WNDCLASS bc{};
    bc.lpfnWndProc = LibraryBarWindowProc;
    bc.lpszClassName = "SymbarClass";
    RegisterClass(&bc);
    tips_ = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame_, nullptr, nullptr,
                           nullptr);
    TheProgram().toolTip = tips_;
    TheProgram().frame = frame_;
    LibraryItemBar = CreateWindowEx(0, "SymbarClass", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 600, 0, 90, 300, frame_,
                                    nullptr, nullptr, nullptr);
    ResetLibraryState();
    SelectedEntryNumber = -1;
    // The responder reads answer_ when a box is shown, so a test can change the reply between two
    // steps. It captures this fixture, so TearDown must put the saved one back.
    saved_ = casarix::SetMessageBoxResponder([this](const casarix::MessageBoxRecord&) { return answer_; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(saved_);
    // Destroying the bar also destroys the entry windows that are its children.
    DestroyWindow(LibraryItemBar);
    LibraryItemBar = nullptr;
    DestroyWindow(tips_);
    TheProgram().toolTip = nullptr;
    TheProgram().frame = nullptr;
    ResetLibraryState();
    // The folder goes after the windows and the library state, and before the base fixture is
    // taken down.
    folder_.reset();
    PlanTest::TearDown();
  }
  DesignSettings* settings() { return design_->settings; }
  ScopedProgramFolder& folder() { return *folder_; }
  static std::vector<HWND> Entries() {
    std::vector<HWND> v;
    for (HWND c = GetWindow(LibraryItemBar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) v.push_back(c);
    return v;
  }
  // The entry's top in the bar's client coordinates, so it is negative for an entry scrolled above
  // the visible part.
  static int TopOf(HWND entry) {
    RECT r{};
    GetWindowRect(entry, &r);
    POINT p{r.left, r.top};
    ScreenToClient(LibraryItemBar, &p);
    return p.y;
  }
  std::string Tip(HWND entry) {
    char text[600] = {};
    TOOLINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = LibraryItemBar;
    // The tool is identified by its owner window and the entry's handle. When no such tool exists,
    // the zeroed buffer gives an empty string.
    info.uId = reinterpret_cast<UINT_PTR>(entry);
    info.lpszText = text;
    SendMessage(tips_, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const casarix::MessageBoxRecord& r : casarix::MessageBoxLog()) texts.push_back(r.text);
    return texts;
  }
  // The reply to every message box until a test sets another.
  int answer_ = IDOK;

 private:
  std::unique_ptr<ScopedProgramFolder> folder_;
  HWND tips_ = nullptr;
  casarix::MessageBoxAnswerer saved_;
};
