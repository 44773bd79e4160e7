// The content updater from Casarix's side: the websites menu offers it when it is installed, starts
// it for the connection, and the running program follows the updater's notices through the bus.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/program/command_ids.h"
#include "core/program/tool_ids.h"
#include "platform/base/process.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/user_folders.h"
#include "platform/ui/testing/menu_script.h"
#include "services/peer_programs.h"
#include "services/tool_button_panes.h"
#include "services/shell_requests.h"
#include "shell/frame.h"
#include "shell/testing/program_run.h"
#include "shell/tool_panes.h"

namespace {

class ContentUpdaterTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    ContentUpdaterRunning = 0;
    casarix::ClearMenuScript();
    ProgramRunTest::TearDown();
  }
  // The ids of the websites menu as it opened, a separator as 0.
  std::vector<UINT> WebsitesMenuIds(UINT choice) {
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    casarix::ScriptMenuChoice(choice);
    ShowWebsitesMenu(ToolButtonOf(kToolWebsites));
    std::vector<UINT> ids;
    if (!casarix::MenuTrackLog().empty())
      for (const casarix::MenuItemSeen& item : casarix::MenuTrackLog().back().items) ids.push_back(item.id);
    casarix::ClearMenuScript();
    return ids;
  }
};

// "Tarvo Updater..." stands in the menu, after a separator, only when the program folder holds
// the updater; chosen, it makes tool group 0 current and starts the updater with Casarix's
// version and the connection number.
TEST_F(ContentUpdaterTest, TheWebsitesMenuOffersTheUpdaterWhenItIsInstalled) {
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "installed" : "not installed");
    if (installed) {
      folder_.write("TarvoUpdater/TarvoUpdater", "#!/bin/sh\n");
      std::filesystem::permissions(folder_.disk("TarvoUpdater/TarvoUpdater"), std::filesystem::perms::owner_all);
    }
    InProgram([&](HWND) {
      EXPECT_EQ(ContentUpdaterPresent, installed);
      const std::vector<UINT> expected =
          installed ? std::vector<UINT>{kCmdWebsiteHome, kCmdWebsiteStore, 0, kCmdContentUpdater}
                    : std::vector<UINT>{kCmdWebsiteHome, kCmdWebsiteStore};
      EXPECT_EQ(WebsitesMenuIds(0), expected);
      if (!installed) return;
      SwitchToolGroup(CurrentToolGroup, 4);
      casarix::SpawnRecorder spawns(false);
      WebsitesMenuIds(kCmdContentUpdater);
      EXPECT_EQ(CurrentToolGroup, 0);
      const std::vector<casarix::SpawnRequest> started = spawns.requests();
      ASSERT_EQ(started.size(), 1u);
      EXPECT_EQ(started[0].program, folder_.disk("TarvoUpdater/TarvoUpdater"));
      EXPECT_EQ(started[0].args,
                std::vector<std::string>{"-version 11200 -id " + std::to_string(static_cast<unsigned long>(ConnectionNumber))});
    });
  }
}

#ifdef TARVOUPDATER_PROGRAM_PATH
// The real updater, started from the menu: its start makes Casarix refuse design commands, Casarix
// forces it closed when the user agrees, and the updater then ends, telling its end. The
// connection number is above 2^31 - 1 (as after 24.8 days of uptime): the names carry it signed,
// the command line unsigned.
TEST_F(ContentUpdaterTest, TheRealUpdaterHoldsTheDesignUntilItIsForcedClosed) {
  std::filesystem::create_directories(folder_.disk("TarvoUpdater"));
  std::filesystem::copy_file(TARVOUPDATER_PROGRAM_PATH, folder_.disk("TarvoUpdater/TarvoUpdater"));
  std::ofstream(folder_.disk(casarix::kPortableMarkerName));  // a copy of the build: it writes here
  // The connection number is the tick count when the frame registers its names, once a process:
  // this run registers them again, with a number of its own.
  clock_.set(0x80000000ull + uint64_t(getpid()) * 64);
  ProgramMessagesRegistered = false;
  InProgram([&](HWND frame) {
    ASSERT_TRUE(ContentUpdaterPresent);
    ASSERT_GT(ConnectionNumber, 0x7FFFFFFFu);
    // A window of this process hears the updater's closing notice as Casarix does.
    const UINT closing = ProgramMessages.updaterClosing;
    bool closed = false;
    WNDCLASS wc{};
    wc.lpszClassName = "UpdaterEar";
    static bool* heard = nullptr;
    static UINT closingId = 0;
    heard = &closed, closingId = closing;
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message == closingId && heard) *heard = true;
      return DefWindowProc(hwnd, message, wParam, lParam);
    };
    RegisterClass(&wc);
    HWND ear = CreateWindow("UpdaterEar", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(ear, nullptr);
    // Waits (a bounded number of real moments) for the other process's notice.
    auto waitUntil = [](const std::function<bool()>& done) {
      for (int i = 0; i < 2000 && !done(); ++i) {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&m);
          DispatchMessage(&m);
        }
        if (!done()) usleep(10000);
      }
      return done();
    };
    WebsitesMenuIds(kCmdContentUpdater);
    ASSERT_TRUE(waitUntil([] { return ContentUpdaterRunning != 0; })) << "the updater's start reaches Casarix";
    // A design command now asks; Yes forces the updater closed.
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("Tarvo Updater is currently running.", IDYES);
    EXPECT_NE(CheckContentUpdaterRunning(), 0);
    EXPECT_EQ(ContentUpdaterRunning, 0);
    EXPECT_TRUE(waitUntil([&] { return closed; })) << "forced closed, the updater tells its end";
    DestroyWindow(ear);
    heard = nullptr;
    (void)frame;
  });
}
#endif

}  // namespace
