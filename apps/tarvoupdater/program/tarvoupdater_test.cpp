#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "apps/tarvoupdater/program/updater.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/testing/ui_fixture.h"

namespace {

// The line Casarix starts the updater with, and the names it listens under: the connection
// number in unsigned decimal on the line, in signed decimal in the names.
TEST(UpdaterCommandLineTest, TakesCasarixsLineAndFormsItsNames) {
  const struct {
    const char* tail;
    const char* openName;  // null: no connection number is taken
    bool version;          // 11200 is taken as Casarix's version
    const char* what;
  } cases[] = {
      {"-version 11200 -id 305419896", "TARVO CONTENT UPDATER NOTIFY OPEN #305419896", true, "Casarix's line"},
      {"-version 11200 -id 2147483648", "TARVO CONTENT UPDATER NOTIFY OPEN #-2147483648", true, "after 24.8 days"},
      {"-version 11200 -id 4294967295", "TARVO CONTENT UPDATER NOTIFY OPEN #-1", true, "the largest number"},
      {"-id 7 -version 11200", "TARVO CONTENT UPDATER NOTIFY OPEN #7", true, "the other order"},
      {"-version 11200 -id 4294967296", nullptr, true, "a number too large for the connection"},
      {"-version 11200 -id", nullptr, true, "no number"},
      {"-version eleven -id 12x", nullptr, false, "a word for a number"},
      {"", nullptr, false, "nothing"},
  };
  for (const auto& c : cases) {
    const UpdaterOptions options = ParseUpdaterCommandLine(c.tail);
    EXPECT_EQ(options.hasVersion && options.version == 11200, c.version) << c.what;
    EXPECT_EQ(options.hasId, c.openName != nullptr) << c.what;
    if (options.hasId && c.openName) {
      EXPECT_EQ(UpdaterMessageName("OPEN", options.id), c.openName) << c.what;
    }
  }
  EXPECT_EQ(ParseUpdaterCommandLine("-version 11200 -id 4294967295").id, 4294967295u) << "unsigned on the line";
  EXPECT_EQ(UpdaterMessageName("FORCE CLOSE", 4294967295u), "TARVO CONTENT UPDATER NOTIFY FORCE CLOSE #-1");
  EXPECT_EQ(ParseUpdaterCommandLine("-version 11200 -id 12x").ignored, "-id 12x");
}

class UpdaterTest : public casarix::testing::UiTest {};

// What the updater says, and its Close button.
TEST_F(UpdaterTest, SaysThatThereIsNothingToFetchAndCloses) {
  HWND updater = StartUpdater(nullptr, ParseUpdaterCommandLine("-version 11200"));
  ASSERT_NE(updater, nullptr);
  char text[1024];
  GetDlgItemText(updater, kUpdaterText, text, sizeof text);
  EXPECT_NE(std::string(text).find("is installed with the program"), std::string::npos) << text;
  EXPECT_NE(std::string(text).find("There is nothing to fetch"), std::string::npos) << text;
  EXPECT_NE(std::string(text).find("The content of Casarix 11200 is complete."), std::string::npos) << text;
  GetWindowText(updater, text, sizeof text);
  EXPECT_EQ(std::string(text), "Tarvo Updater");
  SendMessage(updater, WM_COMMAND, MAKEWPARAM(kUpdaterClose, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindow(updater));
}

// The updater a Casarix would start, through the process layer and the bus: its OPEN notice
// reaches this process, which then forces it closed as Casarix does, and its CLOSING notice
// follows before it ends. The connection number is above 2^31 - 1, so the names carry a negative
// number while the line carries it unsigned.
TEST_F(UpdaterTest, TheRealUpdaterTellsItsStartAndItsEndThroughTheBus) {
  const uint32_t id = 0x80000000u | uint32_t(getpid());
  const UINT open = RegisterWindowMessage(UpdaterMessageName("OPEN", id).c_str());
  const UINT closing = RegisterWindowMessage(UpdaterMessageName("CLOSING", id).c_str());
  const UINT forceClose = RegisterWindowMessage(UpdaterMessageName("FORCE CLOSE", id).c_str());
  casarix::testing::RegisterTestClass("UpdaterListener");
  HWND listener = CreateWindow("UpdaterListener", "listener", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(listener, nullptr);
  // Casarix's line: its program folder, "\TarvoUpdater\TarvoUpdater.exe", the version and the id.
  const std::string program = TARVOUPDATER_PROGRAM_PATH;
  const std::string folder = casarix::ToProgramPath(program.substr(0, program.rfind("/TarvoUpdater/")));
  casarix::ParsedCommandLine parsed;
  const std::string line =
      folder + "\\TarvoUpdater\\TarvoUpdater.exe -version 11200 -id " + std::to_string(static_cast<unsigned long>(id));
  ASSERT_TRUE(casarix::ParseCommandLine(line, &parsed));
  ASSERT_EQ(parsed.program, program) << "\".EXE\" stands for the program in the folder";
  casarix::SpawnRequest request;
  request.program = parsed.program;
  request.args = {parsed.tail};
  int processId = 0;
  ASSERT_TRUE(casarix::StartProgram(request, nullptr, &processId));
  // Waits for a message to the listener; a guard timer (of the real clock) ends a wait that
  // would never end.
  auto waitFor = [&](UINT wanted) {
    const UINT_PTR guard = SetTimer(nullptr, 0, 20000, nullptr);
    MSG m;
    bool seen = false;
    while (!seen && GetMessage(&m, nullptr, 0, 0) > 0) {
      if (m.message == WM_TIMER && m.hwnd == nullptr && m.wParam == guard) break;
      DispatchMessage(&m);
      seen = m.hwnd == listener && m.message == wanted;
    }
    KillTimer(nullptr, guard);
    return seen;
  };
  ASSERT_TRUE(waitFor(open)) << "the updater tells its start";
  EXPECT_TRUE(casarix::IsProgramRunning(processId));
  PostMessage(HWND_BROADCAST, forceClose, 0, 0);
  EXPECT_TRUE(waitFor(closing)) << "forced closed, it tells its end";
  for (int i = 0; i < 200 && casarix::IsProgramRunning(processId); ++i) usleep(20000);
  EXPECT_FALSE(casarix::IsProgramRunning(processId)) << "and ends";
}

}  // namespace
