// The whole start-up in-process: the frame and its panes, the message loop, shutdown, crash
// rescue, the accelerators and the hand-over of a second start to the running instance.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "files/design_file.h"
#include "plan/plan_canvas.h"
#include "plan/testing/plan_objects.h"
#include "files/undo_ring.h"
#include "platform/base/clock.h"
#include "platform/base/file_claims.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/base/user_folders.h"
#include "platform/ui/app.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/ui.h"
#include "services/status_bar.h"
#include "shell/about.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "services/preferences.h"
#include "shell/startup.h"
#include "shell/program_messages.h"
#include "library/library_dialogs.h"
#include "files/object_records.h"
#include "plan/symbol_sets.h"
#include "shell/plan_tabs.h"
#include "shell/testing/frame_record.h"
#include "shell/tool_groups.h"
#include "shell/testing/program_run.h"

namespace {

// The recorded frame commands without the plan view command that design windows send the
// frame whenever they are activated or deactivated.
std::vector<int> CommandsBesidesPlanView() {
  std::vector<int> out;
  for (int c : RecordedFrameCommands())
    if (c != 5149) out.push_back(c);
  return out;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  if (window) GetClassName(window, name, sizeof name);
  return name;
}

class StartupTest : public casarix::testing::ProgramRunTest {};

struct Arguments {
  const char* name;
  std::string arguments;
  std::string opened;  // what command 10 is asked to open
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const Arguments& c, std::ostream* os) { *os << c.name; }

class StartupArgumentsTest : public StartupTest, public ::testing::WithParamInterface<Arguments> {};

TEST_P(StartupArgumentsTest, BuildsTheFrameRunsAndEndsNormally) {
  bool observed = false;
  int code = Run(GetParam().arguments, [&](HWND frame) {
    observed = true;
    EXPECT_EQ(ClassOf(frame), "FrameClass");
    EXPECT_TRUE(IsZoomed(frame));
    EXPECT_EQ(ClassOf(MdiClientWindow), "MDICLIENT");
    struct Expected {
      int id;
      const char* cls;
    };
    for (Expected e : {Expected{1, "MDICLIENT"}, {9, "ToolbarClass"}, {11, "VivascopeClass"}, {12, "StatusBarClass"},
                       {13, "SymbarClass"}, {15, "ToolTabClass"}, {16, "ToolTabClass"}, {17, "ElevationPaneClass"},
                       {19, "PlugInListClass"}, {200, "ToolVTabClass"}, {201, "ToolVTabClass"},
                       {300, "libraryNavClass"}, {301, "PlantBarClass"}, {100, "ToolClass"}, {109, "ToolClass"},
                       {154, "ToolClass"}})
      EXPECT_EQ(ClassOf(GetDlgItem(frame, e.id)), e.cls) << e.id;
    for (const ToolPaneSpec& spec : kToolPanes) {
      HWND pane = ToolWindowOfKind(spec.kind);
      ASSERT_NE(pane, nullptr) << spec.kind;
      auto* record = reinterpret_cast<ToolWindowRecord*>(GetWindowLongPtr(pane, 0));
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->firstToolId, spec.firstToolId);
      EXPECT_EQ(record->buttonCount, spec.buttons);
      EXPECT_EQ(record->toolIds, spec.toolIds);
      EXPECT_EQ(GetDlgCtrlID(pane), spec.controlId);
    }
    EXPECT_EQ(DesignWindowCount(), 1);
    EXPECT_NE(ActiveDesign, nullptr);
    // The menu: the About item names the program, the recent designs fill their popup.
    HMENU menu = GetMenu(frame);
    ASSERT_NE(menu, nullptr);
    char text[128] = {};
    GetMenuString(menu, 5113, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "About Casarix...");
    // A maximised design window puts its own menu in front of the File menu.
    HMENU recent = GetSubMenu(GetSubMenu(menu, GetMenuItemCount(menu) > 7 ? 1 : 0), 2);
    EXPECT_EQ(GetMenuItemCount(recent), kRecentMenuItemCount);
    EXPECT_EQ(GetMenuItemID(recent, kRecentMenuItemCount - 1), (UINT)kClearRecentCommand);
    EXPECT_EQ(std::string(LastOpenRequest()), GetParam().opened);
    // Destroying panes never ends the program: only the frame does.
    DestroyWindow(ToolWindowOfKind(4));
    DestroyWindow(StatusBarWindow);
    MSG quit;
    EXPECT_FALSE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    // An edit in progress leaves its snapshot in the preferences; a clean exit clears it.
    SaveRescueState(3);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(observed);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TheProgram().folder, folder_.program());
  EXPECT_EQ(ReadRescueState(), -1);
  EXPECT_EQ(TheProgram().frame, nullptr);
  EXPECT_EQ(ActiveDesign, nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder_.disk("TarvoPREFS.INI")));
  EXPECT_EQ(casarix::UnansweredMessageBoxCount(), 0u);
}

// A quoted document path names another folder: the program folder stays where the program is.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartupArgumentsTest,
    ::testing::Values(Arguments{"None", "", ""},
                      Arguments{"QuotedDocument", "\"\\tmp\\Other Folder\\My House.qro\"",
                                "\\tmp\\Other Folder\\My House.qro"},
                      Arguments{"Long", "\\plans\\" + std::string(5000, 'x') + ".qro",
                                "\\plans\\" + std::string(5000, 'x') + ".qro"}),
    [](const ::testing::TestParamInfo<Arguments>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, RescuesTheSnapshotNamedInThePreferences) {
  {
    // The snapshot a crashed run left in slot 7: a design whose first floor has a name of its own.
    SetUndoSnapshotFolder(folder_.program().c_str());
    DesignRecord* crashed = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = crashed;
    std::strcpy(crashed->firstFloor->name, "Rescued");
    ObjectRecord* outline =
        plan_testing::MakeOutline(ObjectKind::Wall, {{0, 0}, {100, 0}, {100, 50}}, true, crashed->firstFloor);
    ASSERT_NE(outline, nullptr);
    SelectWholeObject(outline);
    ASSERT_TRUE(IsObjectSelected(outline));
    ASSERT_TRUE(WriteDesignSnapshot(folder_.program("Data\\CasarixData7.dat").c_str()));
    FreeDesignRecord(crashed);
  }
  WriteRescue("7");
  std::string floorName;
  Run("", [&](HWND frame) {
    if (ActiveDesign) floorName = ActiveDesign->firstFloor->name;
    // The design comes back whole but with nothing selected.
    ObjectRecord* rescued = ActiveDesign ? ActiveDesign->firstFloor->firstObject : nullptr;
    ASSERT_NE(rescued, nullptr);
    EXPECT_FALSE(IsObjectSelected(rescued));
    EXPECT_EQ(ReadRescueState(), -1);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(floorName, "Rescued");
  auto log = casarix::MessageBoxLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].caption, "Rescue Design Changes");
  EXPECT_EQ(ReadRescueState(), -1);
}

// Regression: a second Casarix of the user (one started in another session, say, which found no
// first instance) offered to rescue the running first one's design, wrote over its snapshots and,
// at its end, cleared the marker that would rescue the first after a crash. While another process
// has the snapshots, a start offers nothing, writes snapshots of its own and leaves the marker be.
TEST_F(StartupTest, ASecondInstanceLeavesTheRunningFirstOnesSnapshotsAndRescueAlone) {
  folder_.write("Data/CasarixData1.dat", "the running first instance's snapshot");
  WriteRescue("1");
  // The first instance, in a process of its own, has the snapshots' names.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const std::string lock = casarix::ResolvePathForWriting(folder_.program("Data\\CasarixData.lock"));
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    std::string mark;
    const char ok = casarix::ClaimFileNames(lock, &mark) && mark.empty() ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  ASSERT_EQ(ok, 'y');
  bool stepped = false;
  const std::string own = "Data/CasarixData." + std::to_string(getpid()) + ".2.dat";
  Run("", [&](HWND frame) {
    ASSERT_NE(plan_testing::MakeOutline(ObjectKind::Wall, {{0, 0}, {100, 0}, {100, 50}}, true, ActiveDesign->firstFloor),
              nullptr);
    PushUndoState("A step of the second");
    stepped = ActiveUndoRing.current == 2 && folder_.exists(own);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  EXPECT_TRUE(stepped);
  for (const casarix::MessageBoxRecord& box : casarix::MessageBoxLog()) EXPECT_NE(box.caption, "Rescue Design Changes");
  EXPECT_TRUE(folder_.read("Data/CasarixData1.dat") == "the running first instance's snapshot")
      << "the first instance's snapshot was written over";
  EXPECT_EQ(ReadRescueState(), 1);
}

TEST_F(StartupTest, DamagedRescueSnapshotIsReportedOnce) {
  folder_.write("Data/CasarixData7.dat", "not a design");
  WriteRescue("7");
  Run("", [](HWND frame) {
    EXPECT_EQ(DesignWindowCount(), 1);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  // The failed rescue leaves the new design unmodified: closing asks nothing.
  auto log = casarix::MessageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].text.find("The file may be damaged."), std::string::npos);
  EXPECT_EQ(ReadRescueState(), -1);
}

TEST_F(StartupTest, NormalAndRescueStartsMakeTheFirstDesignWithItsSymbolsAndToolGroupOne) {
  for (const char* rescue : {"-1", "7"}) {
    folder_.write("Data/CasarixData7.dat", "not a design");
    WriteRescue(rescue);
    ClearRecordedFrameCommands();
    CurrentToolGroup = 0;
    const int loads2D = SymbolSetLoadCount(2), loads3D = SymbolSetLoadCount(3);
    Run("", [&](HWND frame) {
      const std::vector<int> commands = CommandsBesidesPlanView();
      ASSERT_GE(commands.size(), 2u);
      EXPECT_EQ(commands[0], 2) << rescue;
      EXPECT_EQ(commands[1], 5321) << rescue;
      EXPECT_EQ(SymbolSetLoadCount(2), loads2D + 1) << rescue;
      EXPECT_EQ(SymbolSetLoadCount(3), loads3D + 1) << rescue;
      EXPECT_FALSE(ReaderOptions.idsCleared);
      EXPECT_EQ(CurrentToolGroup, 1);
      // Only the current plan's object tool pane is up, and the 3D view frame has its place.
      for (int plan = 0; plan <= 8; ++plan)
        EXPECT_EQ(IsWindowVisible(ToolWindowOfKind(ObjectPaneKindOfPlan(plan))) != 0, plan == CurrentPlanTab);
      RECT view;
      GetWindowRect(ViewFrameWindow, &view);
      EXPECT_GT(view.right - view.left, 100) << "moved off its creation size";
      // The library's modeless dialogs wait hidden, their bars ranged.
      ASSERT_NE(SearchProgressWindow, nullptr);
      ASSERT_NE(ColourRampWindow, nullptr);
      EXPECT_FALSE(IsWindowVisible(SearchProgressWindow));
      EXPECT_FALSE(IsWindowVisible(ColourRampWindow));
      EXPECT_EQ(SendDlgItemMessage(SearchProgressWindow, 200, PBM_GETRANGE, FALSE, 0), 1000);
      EXPECT_EQ(SendDlgItemMessage(ColourRampWindow, 100, TBM_GETRANGEMAX, 0, 0), 24);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
  }
}

TEST_F(StartupTest, AcceleratorsReachTheCommandDispatcher) {
  Run("", [](HWND frame) {
    ClearRecordedFrameCommands();
    SetFocus(frame);
    casarix::InjectKeyDown(VK_CONTROL);
    casarix::InjectKey('N');
    casarix::InjectKeyUp(VK_CONTROL);
    casarix::InjectKey(VK_F5);
    casarix::InjectKeyDown(VK_CONTROL);
    casarix::InjectKey('Q');
    casarix::InjectKeyUp(VK_CONTROL);
  });
  const std::vector<int> commands = CommandsBesidesPlanView();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0], 2);     // New
  EXPECT_EQ(commands[1], 5202);  // Refresh
  EXPECT_EQ(commands[2], 1);     // Exit
  EXPECT_EQ(commands[3], 9000);  // the closing frame closes every design window
}

TEST_F(StartupTest, MissingDataFolderIsReportedAndStartUpGoesOn) {
  std::filesystem::remove_all(folder_.disk("Textures"));
  bool observed = false;
  Run("", [&](HWND frame) {
    observed = true;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(observed);
  auto log = casarix::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].text.find("/Textures\" is missing"), std::string::npos) << log[0].text;
  EXPECT_EQ(log[0].text.find('\\'), std::string::npos) << "the folder is named as the disk names it";
}

// A bus folder that fails its check (one others may write into, where they could have planted a
// link) is not used, and the user is told which folder and why; the program starts all the same.
TEST_F(StartupTest, AnUnsafeBusFolderIsReportedAndNotUsed) {
  folder_.mkdir("open bus");
  std::filesystem::permissions(folder_.disk("open bus"), std::filesystem::perms::all);
  casarix::SetBusFolder(folder_.disk("open bus"));
  bool observed = false;
  Run("", [&](HWND frame) {
    observed = true;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  casarix::SetBusFolder(std::string());
  EXPECT_TRUE(observed);
  auto log = casarix::MessageBoxLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].caption, "Casarix");
  EXPECT_NE(log[0].text.find("\"" + folder_.disk("open bus") + "\", but it is not safe to use: other users may write "
                             "into it."),
            std::string::npos)
      << log[0].text;
  EXPECT_EQ(log[0].text.find("%s"), std::string::npos);
  // Nothing of the folder was used: no socket, no lock, no registry.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.disk("open bus")));
}

struct Layout {
  int width;
  bool snap;
  bool kind33, kind49;
};

TEST_F(StartupTest, NarrowFramesHideTheTopRightPanesAndSnapWidensThePlan) {
  const Layout layouts[] = {{900, true, true, true}, {700, true, false, true}, {650, false, false, true},
                            {600, true, false, false}};
  Run("", [&](HWND frame) {
    for (const Layout& l : layouts) {
      Prefs().snapToolsVisible = l.snap;
      ShowWindow(frame, SW_RESTORE);
      RECT want{0, 0, l.width, 600};
      AdjustWindowRect(&want, GetWindowLong(frame, GWL_STYLE), TRUE);
      MoveWindow(frame, 0, 0, want.right - want.left, want.bottom - want.top, TRUE);
      RECT client;
      GetClientRect(frame, &client);
      ASSERT_EQ(client.right, l.width);
      LayoutFrame(frame);
      EXPECT_EQ(IsWindowVisible(ToolWindowOfKind(33)) != 0, l.kind33) << l.width;
      EXPECT_EQ(IsWindowVisible(ToolWindowOfKind(49)) != 0, l.kind49) << l.width;
      EXPECT_EQ(IsWindowVisible(ToolWindowOfKind(4)) != 0, l.snap) << l.width;
      int v = GetSystemMetrics(SM_CXVSCROLL) > 0 ? GetSystemMetrics(SM_CXVSCROLL) + 1 : 16;
      RECT mdi, pane46;
      GetWindowRect(MdiClientWindow, &mdi);
      GetWindowRect(ToolWindowOfKind(46), &pane46);
      POINT origin{0, 0};
      ClientToScreen(frame, &origin);
      EXPECT_EQ(mdi.right - mdi.left, l.width - v - 166 + (l.snap ? 0 : 22)) << l.width;
      EXPECT_EQ(pane46.left - origin.x, l.width - v - 135 + (l.snap ? 0 : 22)) << l.width;
    }
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  Prefs().snapToolsVisible = true;
}

LRESULT RefusingDesignWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) return 0;
  return DocumentWindowProc(window, message, wParam, lParam);
}

TEST_F(StartupTest, ADesignWindowThatRefusesKeepsTheFrameOpen) {
  Run("", [](HWND frame) {
    HWND design = GetWindow(MdiClientWindow, GW_CHILD);
    ASSERT_NE(design, nullptr);
    auto original = GetWindowLongPtr(design, GWLP_WNDPROC);
    SetWindowLongPtr(design, GWLP_WNDPROC, (LONG_PTR)RefusingDesignWindow);
    SaveRescueState(4);
    SendMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_TRUE(IsWindow(design));
    EXPECT_EQ(ReadRescueState(), 4);
    EXPECT_EQ(SendMessage(frame, WM_QUERYENDSESSION, 0, 0), 0);  // a log-off is refused too
    SetWindowLongPtr(design, GWLP_WNDPROC, original);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(ReadRescueState(), -1);
}

TEST(StripPathQuotes, RemovesOneQuoteAtEachEnd) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"\"C:\\My Plans\\House.qro\"", "C:\\My Plans\\House.qro"}, {"\"", ""}, {"", ""},
               {"plain.qro", "plain.qro"}, {"\"open.qro", "open.qro"}, {"\"\"a\"\"", "\"a\""}};
  for (const Case& c : cases) EXPECT_EQ(StripPathQuotes(c.in), c.out) << c.in;
}

TEST(SetFolderFromCommandLine, MakesTheQuotedProgramsFolderCurrent) {
  // The command line begins with the program's path in quotes; a path that does not fit the
  // 260 characters looked at leaves the current folder as it was.
  casarix::TempFolder folder;
  const std::string tooLong = folder.disk(std::string(150, 'f') + "/" + std::string(150, 'g'));
  std::filesystem::create_directories(tooLong);
  struct Case {
    std::string programFolder;  // on disk
    bool changed;
  } cases[] = {{folder.disk(), true}, {tooLong, false}};
  const char* argv[] = {"prog", "\"\\plans\\My House.qro\""};
  casarix::SetCommandLineArgs(2, argv);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.programFolder.size());
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    casarix::SetProgramFolder(casarix::ToProgramPath(c.programFolder).c_str());
    EXPECT_EQ(SetFolderFromCommandLine(), c.changed);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(),
                                            c.changed ? std::filesystem::path(c.programFolder)
                                                      : std::filesystem::temp_directory_path()));
  }
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  casarix::SetProgramFolder(nullptr);
  casarix::SetCommandLineArgs(1, argv);
}

// Regression: the animator, Carcassa and Shapewright took the folder they were started in for
// their program folder, so that started from a shell in the home folder they found no help,
// textures or library and wrote their settings and snapshots there. The program folder comes from
// the executable's own folder and the place the program's executable has below it.
TEST(ProgramFolderOfExecutable, IsTheExecutablesFolderLessItsPlaceBelowTheProgramFolder) {
  struct Case {
    const char* executableFolder;
    const char* place;
    const char* programFolder;
  } cases[] = {
      {"\\usr\\lib\\casarix\\PlugIns\\Davurezi", "\\PlugIns\\Davurezi", "\\usr\\lib\\casarix"},
      {"\\usr\\lib\\casarix\\plugins\\carcassa\\", "\\PlugIns\\Carcassa", "\\usr\\lib\\casarix"},
      {"\\usr\\lib\\casarix", "", "\\usr\\lib\\casarix"},  // Casarix and Shapewright lie at the top
      {"\\usr\\lib\\casarix", nullptr, "\\usr\\lib\\casarix"},
      {"\\tmp\\copy", "\\PlugIns\\Davurezi", "\\tmp\\copy"},  // elsewhere: the executable's folder
      {"\\x\\MyPlugIns\\Davurezi", "\\PlugIns\\Davurezi", "\\x\\MyPlugIns\\Davurezi"},  // not a whole name
      {"\\PlugIns\\Davurezi", "\\PlugIns\\Davurezi", "\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executableFolder);
    EXPECT_EQ(ProgramFolderOfExecutable(c.executableFolder, c.place), c.programFolder);
  }
}

// A second start, in a process of its own, hands its design to the running instance and ends.
TEST_F(StartupTest, SecondStartHandsItsFileToTheRunningInstance) {
  // The same program in this folder, a copy of the build that writes into its own folder.
  std::filesystem::copy_file(CASARIX_PROGRAM_PATH, folder_.disk("casarix"));
  std::ofstream(folder_.disk(casarix::kPortableMarkerName));  // a copy of the build: it writes here
  std::vector<std::string> handedOver;
  Run("", [&](HWND frame) {
    for (const char* path : {"\\plans\\first.qro", "\\plans\\My House.qro"}) {
      std::string command =
          "QT_QPA_PLATFORM=offscreen timeout 60 '" + folder_.disk("casarix") + "' '\"" + path + "\"'";
      int status = std::system(command.c_str());
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      char handed[512];
      ReadHandOverPath(handed, sizeof handed);
      handedOver.push_back(handed);  // without its quotes; the later start overwrites the earlier
    }
    // The broadcasts arrive through the queue of this, the running instance; GetMessage wakes
    // for them (no time limit to race: a lost request shows as the test's time-out).
    MSG msg;
    while (std::string(LastOpenRequest()).empty() && GetMessage(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(handedOver, (std::vector<std::string>{"\\plans\\first.qro", "\\plans\\My House.qro"}));
  EXPECT_STREQ(LastOpenRequest(), "\\plans\\My House.qro");
  char handed[512];
  ReadHandOverPath(handed, sizeof handed);
  EXPECT_STREQ(handed, "empty");
  // The running instance has ended: a start now is a first instance again.
  EXPECT_EQ(EnsureSingleInstance(""), 0);
  ReleaseSingleInstance();
}

TEST_F(StartupTest, AboutDialogShowsVersionAndClosesOnEscape) {
  TheProgram().resources = GetModuleHandle(nullptr);
  casarix::SetModalDialogHook({});
  std::string version, caption, info;
  INT_PTR result = casarix::testing::RunModal([] { return ShowAboutDialog(nullptr); },
                                              [&](casarix::testing::DialogDriver& d) {
                                                version = d.Text(11);
                                                info = d.Text(13);
                                                char text[128] = {};
                                                GetWindowText(d.dialog(), text, sizeof text);
                                                caption = text;
                                                d.Key(VK_ESCAPE);
                                              });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(version, "12.0.3");
  EXPECT_EQ(caption, "About Casarix");
  EXPECT_FALSE(info.empty());
}

TEST_F(StartupTest, CreditsPictureStaysUntilAMouseButton) {
  TheProgram().resources = GetModuleHandle(nullptr);
  casarix::SetModalDialogHook({});
  INT_PTR result = casarix::testing::RunModal([] { return ShowCreditsPicture(nullptr); },
                                              [&](casarix::testing::DialogDriver& d) {
                                                d.Key(VK_ESCAPE);
                                                d.Key(VK_RETURN);
                                                EXPECT_TRUE(IsWindow(d.dialog()));
                                                casarix::InjectClick(d.dialog(), VK_LBUTTON, 10, 10);
                                                d.Settle();
                                              });
  EXPECT_EQ(result, 1);
}

TEST_F(StartupTest, SplashEndsItselfAfterOneSecond) {
  TheProgram().resources = GetModuleHandle(nullptr);
  casarix::SetModalDialogHook({});
  casarix::ScopedVirtualClock clock(5000);  // the second passes on the program's clock, not the wall's
  DWORD start = GetTickCount();
  EXPECT_EQ(ShowSplashDialog(nullptr), 0);
  EXPECT_GE(GetTickCount() - start, kSplashMilliseconds);
}

// A clock for looking at a window while its thread waits: every Sleep passes its time and then
// calls `during` with the clock's time.
class WatchingClock : public casarix::VirtualClock {
 public:
  explicit WatchingClock(std::function<void(uint64_t now)> during) : during_(std::move(during)) {}
  void sleepMs(DWORD ms) override {
    VirtualClock::sleepMs(ms);
    if (during_) during_(nowMs());
  }

 private:
  std::function<void(uint64_t)> during_;
};

TEST_F(StartupTest, SplashKeepsItsPicturePaintedForTheWholeWait) {
  // The splash drew its picture once and then waited its second letting no paint through: its
  // paint was never completed, the picture never reached the screen (a blank white box), and a
  // splash uncovered during the wait was never painted again.
  TheProgram().resources = GetModuleHandle(nullptr);
  casarix::SetModalDialogHook({});
  HBITMAP picture = LoadBitmap(TheProgram().resources, "SPLASH");
  ASSERT_NE(picture, nullptr);
  BITMAP info{};
  GetObject(picture, sizeof info, &info);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, picture);
  struct Look {
    uint64_t at;
    bool validated;
    int samples, matching, white;
  };
  std::vector<Look> looks;
  const uint64_t lookAt[] = {100, 500, 900};
  size_t next = 0;
  bool uncovered = false;
  WatchingClock clock([&](uint64_t now) {
    const std::vector<HWND> open = casarix::OpenModalDialogs();
    if (open.empty()) return;
    HWND splash = open.back();
    if (!uncovered && now >= 300) {
      // A window that lay over the splash goes away and leaves a white hole to be painted.
      uncovered = true;
      RECT client;
      GetClientRect(splash, &client);
      HDC dc = GetDC(splash);
      FillRect(dc, &client, (HBRUSH)GetStockObject(WHITE_BRUSH));
      ReleaseDC(splash, dc);
      InvalidateRect(splash, nullptr, TRUE);
      return;
    }
    if (next >= std::size(lookAt) || now < lookAt[next]) return;
    ++next;
    int w = 0, h = 0;
    const std::vector<uint32_t> image = casarix::CaptureWindowImage(splash, &w, &h);
    Look look{now, GetUpdateRect(splash, nullptr, FALSE) == FALSE, 0, 0, 0};
    for (int y = 5; y < std::min(h, (int)info.bmHeight); y += 20)
      for (int x = 5; x < std::min(w, (int)info.bmWidth); x += 20) {
        const COLORREF want = GetPixel(memory, x, y);
        const uint32_t got = image[(size_t)y * w + x];
        ++look.samples;
        look.matching += RGB((got >> 16) & 255, (got >> 8) & 255, got & 255) == want;
        look.white += (got & 0xFFFFFF) == 0xFFFFFF;
      }
    looks.push_back(look);
  });
  casarix::Clock* previous = casarix::SetClock(&clock);
  EXPECT_EQ(ShowSplashDialog(nullptr), 0);
  casarix::SetClock(previous);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(picture);
  ASSERT_EQ(looks.size(), std::size(lookAt));
  for (const Look& look : looks) {
    SCOPED_TRACE(look.at);
    EXPECT_TRUE(look.validated);
    EXPECT_GT(look.samples, 100);
    EXPECT_EQ(look.matching, look.samples);
    EXPECT_LT(look.white, look.samples / 2);
  }
}

}  // namespace

namespace {

// Writes a design holding one square outline on its first floor.
std::string WriteSquareDesign(casarix::TempFolder& folder) {
  DesignRecord* previous = ActiveDesign;
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  const RGB16 black = {0, 0, 0};
  ObjectRecord* square = CreateObject(ObjectKind::ClosedPolygon, 1, 1, &black, &black, 1.0f, 0, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
  square->rows = 1;
  for (auto [x, z] : {std::pair{-60.0f, -60.0f}, {60.0f, -60.0f}, {60.0f, 60.0f}, {-60.0f, 60.0f}})
    AppendOutlinePoint(CreatePointAt(x, 0.0f, z), square);
  square->planCategories = PlanFloor;
  AppendObjectToLayer(square, design->firstFloor);
  std::string path = folder.disk("square.qro");
  EXPECT_TRUE(WriteDesignFile(path.c_str()));
  FreeDesignRecord(design);
  ActiveDesign = previous;
  return path;
}

}  // namespace

TEST_F(StartupTest, OpeningADesignShowsItInANewDesignWindow) {
  const std::string path = WriteSquareDesign(folder_);
  int windows = 0, emptyInked = 0, inked = 0, kind = 0;
  // Pixels of the active design window's plan that are not the canvas background.
  auto inkedPixels = [] {
    HWND window = (HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0);
    HWND canvas = GetDlgItem(window, 1);
    InvalidateRect(canvas, nullptr, TRUE);
    UpdateWindow(canvas);
    int w = 0, h = 0, n = 0;
    for (uint32_t p : casarix::CaptureWindowImage(canvas, &w, &h)) n += (p & 0xFFFFFF) != 0xF8F8FF;
    return n;
  };
  // Files the reader refuses: each leaves the windows as they were (a window made for it
  // stayed behind as an empty "UntitledN" though the message said nothing had changed).
  std::string whole;
  {
    std::ifstream in(path, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(whole.size(), 200u);
  struct Refused {
    const char* name;
    std::string bytes;
    bool exists;
  };
  const Refused refused[] = {
      {"gone.qro", "", false},
      {"empty.qro", "", true},
      {"notes.qro", "These are my notes, not a design.\n", true},
      {"cut.qro", whole.substr(0, whole.size() / 2), true},
  };
  struct After {
    int windows;
    std::string path, title;
    bool square;
  };
  std::vector<After> after;
  Run("", [&](HWND frame) {
    emptyInked = inkedPixels();
    HandleFrameCommand(frame, 10, reinterpret_cast<LPARAM>(path.c_str()));
    windows = DesignWindowCount();
    if (ActiveDesign && ActiveDesign->firstFloor && ActiveDesign->firstFloor->firstObject)
      kind = ActiveDesign->firstFloor->firstObject->kind;
    inked = inkedPixels();
    for (const Refused& r : refused) {
      const std::string file = folder_.disk(r.name);
      if (r.exists) folder_.write(r.name, r.bytes);
      HandleFrameCommand(frame, 10, reinterpret_cast<LPARAM>(file.c_str()));
      char title[256] = "";
      GetWindowText((HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0), title, sizeof title);
      after.push_back({DesignWindowCount(), ActiveDesign && ActiveDesign->filePath ? ActiveDesign->filePath : "", title,
                       ActiveDesign && ActiveDesign->firstFloor && ActiveDesign->firstFloor->firstObject});
    }
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(windows, 1);  // the start-up's empty window took the design
  EXPECT_EQ(kind, ObjectKind::ClosedPolygon);
  EXPECT_GT(inked, emptyInked);  // the square is drawn in the plan
  ASSERT_EQ(after.size(), std::size(refused));
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].windows, 1) << refused[i].name;
    EXPECT_EQ(after[i].path, path) << refused[i].name;
    EXPECT_EQ(after[i].title, "square.qro") << refused[i].name;
    EXPECT_TRUE(after[i].square) << refused[i].name;
  }
}

// A design opened from the command line is drawn before its first undo snapshot is written (a
// 40 MB snapshot of 20,000 walls stood between the open and the plan); the snapshot goes down
// right after the first paint, and a run killed then (its preferences and snapshots as the disk
// has them, no normal end) is rescued with the design. A run killed before the plan was drawn
// names nothing to rescue: the file is the design.
TEST_F(StartupTest, AnOpenedDesignIsDrawnBeforeItsSnapshotAndARunKilledAfterIsRescued) {
  const std::string path = WriteSquareDesign(folder_);
  for (bool drawn : {true, false}) {
    SCOPED_TRACE(drawn);
    std::filesystem::remove_all(folder_.disk("Data"));
    std::filesystem::create_directories(folder_.disk("Data"));
    std::filesystem::remove_all(folder_.disk("killed"));
    bool pendingWhenOpened = false, pendingAfterPaint = true;
    int rescueAfterPaint = 0;
    Run(path, [&](HWND frame) {
      pendingWhenOpened = ActiveUndoRing.basePending;
      if (drawn) {
        // The plan is painted and the message its paint posted is taken, as the loop would.
        UpdateWindow(ActivePlanCanvas);
        MSG msg;
        while (PeekMessage(&msg, ActivePlanCanvas, kPlanDrawnMessage, kPlanDrawnMessage, PM_REMOVE))
          DispatchMessage(&msg);
        pendingAfterPaint = ActiveUndoRing.basePending;
        rescueAfterPaint = ReadRescueState();
      }
      // What a kill leaves: the preferences and snapshots as they are now.
      std::filesystem::create_directories(folder_.disk("killed"));
      std::filesystem::copy(folder_.disk("Data"), folder_.disk("killed/Data"));
      std::filesystem::copy_file(folder_.disk("TarvoPREFS.INI"), folder_.disk("killed/TarvoPREFS.INI"));
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(pendingWhenOpened) << "the snapshot waits for the plan";
    std::filesystem::remove_all(folder_.disk("Data"));
    std::filesystem::copy(folder_.disk("killed/Data"), folder_.disk("Data"));
    std::filesystem::copy_file(folder_.disk("killed/TarvoPREFS.INI"), folder_.disk("TarvoPREFS.INI"),
                               std::filesystem::copy_options::overwrite_existing);
    casarix::ClearMessageBoxLog();
    int rescuedKind = 0;
    Run("", [&](HWND frame) {
      if (ActiveDesign && ActiveDesign->firstFloor && ActiveDesign->firstFloor->firstObject)
        rescuedKind = ActiveDesign->firstFloor->firstObject->kind;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    const auto log = casarix::MessageBoxLog();
    const bool offered = !log.empty() && log[0].caption == "Rescue Design Changes";
    if (drawn) {
      EXPECT_FALSE(pendingAfterPaint);
      EXPECT_EQ(rescueAfterPaint, 1);
      EXPECT_TRUE(offered);
      EXPECT_EQ(rescuedKind, ObjectKind::ClosedPolygon) << "the opened design comes back";
    } else {
      EXPECT_FALSE(offered);
      EXPECT_EQ(rescuedKind, 0);
    }
  }
}

TEST_F(StartupTest, DesignFromTheCommandLineAndFromTheDialogIsOneRecentEntry) {
  // A design opened from the command line entered the recent list as the command line gave it
  // (with slashes), so the same design opened from the file dialog (with backslashes) was listed
  // a second time.
  const std::string path = WriteSquareDesign(folder_);
  const std::string dialogForm = folder_.program("square.qro");
  const std::string otherCase = path.substr(0, path.size() - std::strlen("square.qro")) + "SQUARE.qro";
  std::vector<std::string> listed;
  Run(otherCase, [&](HWND frame) {
    char entry[kRecentDesignBufferSize];
    GetRecentDesign(0, entry);
    listed.push_back(entry);
    OpenDesignByPath(frame, dialogForm.c_str(), OpenSource::OpenDialog);
    for (int i = 0; i < 2; ++i) {
      GetRecentDesign(i, entry);
      listed.push_back(entry);
    }
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(listed, (std::vector<std::string>{dialogForm, dialogForm, kEmptyRecentSlot}));
}

// Regression: a folder named on the command line was passed over without a word. It is said to
// be no design, and the start's empty design stays as it was.
TEST_F(StartupTest, AFolderOnTheCommandLineIsSaidToBeNoDesign) {
  folder_.mkdir("plans");
  const std::string plans = folder_.disk("plans");
  std::string title;
  Run("\"" + plans + "\"", [&](HWND frame) {
    char text[256] = "";
    GetWindowText((HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0), text, sizeof text);
    title = text;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  bool said = false;
  for (const casarix::MessageBoxRecord& box : casarix::MessageBoxLog())
    said = said || (box.text.find("is a folder, not a design") != std::string::npos &&
                    box.text.find("plans") != std::string::npos);
  EXPECT_TRUE(said);
  EXPECT_EQ(title, "Untitled1");
}

TEST_F(StartupTest, StartUpRegistersTheCompanionMessagesWithTheConnectionNumber) {
  Run("", [](HWND frame) { PostMessage(frame, WM_CLOSE, 0, 0); });
  ASSERT_TRUE(ProgramMessagesRegistered);
  const std::string number = std::to_string(static_cast<long>(static_cast<LONG>(ConnectionNumber)));
  struct Case {
    UINT id;
    std::string name;
  };
  const Case cases[] = {
      {ProgramMessages.scalerDone, "SCALER DONE"},
      {ProgramMessages.workbenchClosing, "WORKBENCH CLOSING"},
      {ProgramMessages.cabinetClosing, "CABINET CLOSING"},
      {ProgramMessages.workbenchCloseNow, "WORKBENCH CLOSE NOW WITH NO UPDATE"},
      {ProgramMessages.hubRequestClose, "HUB REQUEST CLOSE #" + number},
      {ProgramMessages.pluginOpen, "PLUGIN NOTIFY OPEN #" + number},
      {ProgramMessages.pluginClosingUpdate, "PLUGIN NOTIFY CLOSING UPDATE #" + number},
      {ProgramMessages.updaterForceClose, "TARVO CONTENT UPDATER NOTIFY FORCE CLOSE #" + number},
  };
  for (const Case& c : cases) {
    EXPECT_GE(c.id, 0xC000u) << c.name;
    EXPECT_EQ(c.id, RegisterWindowMessage(c.name.c_str())) << c.name;
  }
  EXPECT_NE(ProgramMessages.pluginOpen, ProgramMessages.pluginClosingUpdate);
}
