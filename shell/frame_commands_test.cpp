// The frame's command dispatcher in the running program: its gates, the default path of ids
// without a handler, the file commands and the Tutorials popup.
#include "shell/frame_commands.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "files/design_file.h"
#include "services/testing/toolpod_guard_calls.h"
#include "services/peer_programs.h"
#include "platform/base/process.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/menu.h"
#include "platform/ui/testing/commdlg_script.h"
#include "plan/plan_canvas.h"
#include "shell/menu_states.h"
#include "shell/shell_state.h"
#include "shell/testing/program_run.h"
#include "shell/startup.h"
#include "shell/tutorials.h"

namespace {

using casarix::ScopedMessageBoxScript;

class FrameCommandsTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    ToolpodOpenId = 0;
    ModellerOpen = 0;
    ContentUpdaterRunning = 0;
    casarix::ClearCommonDialogScript();
    ProgramRunTest::TearDown();
  }
  // Runs the program with its start-up design window and calls `body` inside it.
  void InProgram(std::function<void(HWND)> body) {
    ProgramRunTest::InProgram(std::move(body), [] {
      ToolpodOpenId = 0;
      ModellerOpen = 0;
      ContentUpdaterRunning = 0;
    });
  }
};

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

HWND ActiveDesignWindow() { return (HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0); }

std::vector<int> g_childCommands;
WNDPROC g_childProc = nullptr;
LRESULT CALLBACK RecordingDesignWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) g_childCommands.push_back(LOWORD(wParam));
  return CallWindowProc(g_childProc, window, message, wParam, lParam);
}

// Which commands run without a design, which ask for one, and what Yes does.
TEST_F(FrameCommandsTest, WithoutADesignOnlyTheOpeningCommandsRun) {
  InProgram([](HWND frame) {
    SendFrameCommand(frame, kCmdFileCloseAll);
    ASSERT_EQ(DesignWindowCount(), 0);
    ASSERT_EQ(ActiveDesign, nullptr);
    struct Case {
      int id;
      bool asks, handled;
    } cases[] = {{5003, true, false},   {5044, true, false},  {48010, true, false}, {5, true, false},
                 {5221, false, false},  {48000, false, true}, {9000, false, true}};
    for (const Case& c : cases) {
      ScopedMessageBoxScript boxes;
      if (c.asks) boxes.push(IDNO);
      casarix::SetCommonDialogsScripted(true);
      casarix::CancelCommonDialog();  // the recent slot is empty: the open dialog comes
      EXPECT_EQ(HandleFrameCommand(frame, (WPARAM)c.id, 0), c.handled) << c.id;
      Pump();
      const auto log = casarix::MessageBoxLog();
      const bool asked = !log.empty() && log.back().text == kNoDesignQuestion;
      EXPECT_EQ(asked, c.asks) << c.id;
      EXPECT_EQ(DesignWindowCount(), 0) << c.id;
      casarix::ClearCommonDialogScript();
      casarix::ClearMessageBoxLog();
    }
    // Yes makes a new design once the command is over; nothing is selected in it.
    ScopedMessageBoxScript yes({IDYES});
    EXPECT_FALSE(HandleFrameCommand(frame, 5003, 0));
    EXPECT_EQ(DesignWindowCount(), 0);
    Pump();
    EXPECT_EQ(DesignWindowCount(), 1);
    ASSERT_NE(ActiveDesign, nullptr);
  });
}

// While another program holds the design or the content updater runs, nothing runs: not Save,
// not Close, not New.
TEST_F(FrameCommandsTest, HeldDesignsAndTheUpdaterRefuseEveryCommand) {
  InProgram([this](HWND frame) {
    const std::string path = folder_.disk("held.qro");
    SetDesignFilePath(ActiveDesign, path.c_str());
    struct Case {
      const char* name;
      uint8_t* flag;
      int32_t toolpod;
      int id;
    } cases[] = {{"add-on", nullptr, 7, 5}, {"add-on", nullptr, 7, 4}, {"modeller", &ModellerOpen, 0, 5},
                 {"updater", &ContentUpdaterRunning, 0, 2}, {"updater", &ContentUpdaterRunning, 0, 4}};
    for (const Case& c : cases) {
      const int holderCalls = ToolpodGuardCalls, updaterCalls = ContentUpdaterGuardCalls;
      ToolpodOpenId = c.toolpod;
      if (c.flag) *c.flag = 1;
      ScopedMessageBoxScript boxes({IDNO});  // the other program is not forced closed
      EXPECT_FALSE(HandleFrameCommand(frame, (WPARAM)c.id, 0)) << c.name << " " << c.id;
      const bool updater = c.flag == &ContentUpdaterRunning;
      EXPECT_EQ(ToolpodGuardCalls - holderCalls, updater ? 0 : 1) << c.name;
      EXPECT_EQ(ContentUpdaterGuardCalls - updaterCalls, updater ? 1 : 0) << c.name;
      EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
      EXPECT_EQ(DesignWindowCount(), 1) << c.name;
      ToolpodOpenId = 0;
      if (c.flag) *c.flag = 0;
    }
    // Released, Save writes the file.
    EXPECT_TRUE(HandleFrameCommand(frame, 5, 0));
    EXPECT_TRUE(std::filesystem::exists(path));
  });
}

// An id without a handler reaches the active design window unchanged, and the frame's default
// processing sees it as well.
TEST_F(FrameCommandsTest, IdsWithoutAHandlerGoToTheActiveDesignWindow) {
  InProgram([](HWND frame) {
    HWND window = ActiveDesignWindow();
    ASSERT_NE(window, nullptr);
    g_childCommands.clear();
    g_childProc = (WNDPROC)SetWindowLongPtr(window, GWLP_WNDPROC, (LONG_PTR)RecordingDesignWindow);
    EXPECT_FALSE(HandleFrameCommand(frame, 6150, 0));  // a tutorial id no tutorial has
    EXPECT_FALSE(HandleFrameCommand(frame, 5221, 0));
    EXPECT_FALSE(HandleFrameCommand(frame, 0, 0));
    SetWindowLongPtr(window, GWLP_WNDPROC, (LONG_PTR)g_childProc);
    EXPECT_EQ(g_childCommands, (std::vector<int>{6150, 5221}));
  });
}

// Save of a never-saved design is Save As with "Design%d.QRO" proposed in the user's documents
// folder (not the program's); the counter moves on
// after a save and a cancelled dialog is remembered for the close question.
TEST_F(FrameCommandsTest, SaveAsProposesNumberedNamesAndRemembersACancel) {
  InProgram([this](HWND frame) {
    casarix::SetCommonDialogsScripted(true);
    const std::string first = folder_.disk("first.qro");
    SaveAsCounter = 99;
    casarix::AnswerFileDialog(first);
    EXPECT_TRUE(HandleFrameCommand(frame, 5, 0));
    ASSERT_EQ(casarix::CommonDialogLog().size(), 1u);
    EXPECT_EQ(casarix::CommonDialogLog()[0].file, InDocuments("Design99.QRO"));
    EXPECT_EQ(SaveAsCounter, 1);
    EXPECT_TRUE(std::filesystem::exists(first));
    char title[256] = "";
    GetWindowText(ActiveDesignWindow(), title, sizeof title);
    EXPECT_STREQ(title, "first.qro");
    EXPECT_EQ(SaveCancelled, 0);

    // A second design: its proposal uses the next number; Cancel is remembered.
    SendFrameCommand(frame, kCmdFileNew);
    casarix::CancelCommonDialog();
    EXPECT_TRUE(HandleFrameCommand(frame, 6, 0));
    ASSERT_EQ(casarix::CommonDialogLog().size(), 2u);
    EXPECT_EQ(casarix::CommonDialogLog()[1].file, InDocuments("Design1.QRO"));
    EXPECT_EQ(SaveCancelled, 1);
    EXPECT_EQ(ActiveDesign->filePath, nullptr);
  });
}

// A refused file got an empty window titled with its name while the "damaged" message was up, and
// then an empty "Untitled2" window stood under that message. A file whose header is no design's
// (zeros, a picture, a newer version) makes no window at all, and one damaged further in has its
// window gone before it is told; each is told for what it is, over the windows as they were.
TEST_F(FrameCommandsTest, ARefusedFileNamesNoWindowWhileItsMessageIsUp) {
  InProgram([this](HWND frame) {
    const std::string good = folder_.disk("good.qro");
    ASSERT_TRUE(WriteDesignFile(good.c_str()));
    std::string bytes;
    {
      std::ifstream in(good, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ActiveDesign->settings->modified = 1;  // the start-up window is not taken over
    const struct {
      const char* name;
      std::string content;
      const char* said;
    } cases[] = {
        {"zeros.qro", std::string(50000, '\0'), "nothing but zeros"},
        {"picture.qro", "\x89PNG\r\n\x1a\n and the rest of a picture", "is not a design file of Casarix"},
        {"newer.qro", std::string("\0\0\x2C\x25\0\x02", 6) + bytes.substr(6), "a more recent version of Casarix."},
        {"cut.qro", bytes.substr(0, 2000), "damaged"},
    };
    HWND before = ActiveDesignWindow();
    for (const auto& c : cases) {
      folder_.write(c.name, c.content);
      const std::string path = folder_.disk(c.name);
      std::vector<std::string> titles;
      int windows = 0;
      HWND active = nullptr;
      std::string said;
      casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& box) {
        said = box.text;
        windows = DesignWindowCount();
        active = ActiveDesignWindow();
        char title[256] = "";
        GetWindowText(ActiveDesignWindow(), title, sizeof title);
        titles.push_back(title);
        return IDOK;
      });
      EXPECT_TRUE(HandleFrameCommand(frame, 10, reinterpret_cast<LPARAM>(path.c_str())));
      casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
      EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
      EXPECT_EQ(windows, 1) << c.name << ": the windows while the message is up";
      EXPECT_EQ(active, before) << c.name << ": the window under the message";
      ASSERT_EQ(titles.size(), 1u) << c.name;
      EXPECT_EQ(titles[0].find(c.name), std::string::npos) << c.name << " named " << titles[0];
      EXPECT_EQ(DesignWindowCount(), 1) << c.name;
    }
  });
}

// Opening right after start-up takes the empty start-up window; a recent entry whose file is
// gone says so and makes no window.
TEST_F(FrameCommandsTest, OpenReusesTheStartUpWindowAndRecentEntriesCheckTheirFile) {
  InProgram([this](HWND frame) {
    // A design to open: the start-up design saved under a name.
    const std::string path = folder_.disk("plan.qro");
    ASSERT_TRUE(WriteDesignFile(path.c_str()));
    EXPECT_TRUE(HandleFrameCommand(frame, 10, reinterpret_cast<LPARAM>(path.c_str())));
    EXPECT_EQ(DesignWindowCount(), 1);
    // Once the start-up window is taken, or changed, a design opens in a window of its own.
    ActiveDesign->settings->modified = 1;
    UntitledCounter = 2;
    EXPECT_TRUE(HandleFrameCommand(frame, 10, reinterpret_cast<LPARAM>(path.c_str())));
    EXPECT_EQ(DesignWindowCount(), 2);
    SendFrameCommand(frame, kCmdFileClose);  // closes the second window
    ASSERT_EQ(DesignWindowCount(), 1);
    ASSERT_NE(ActiveDesign->filePath, nullptr);
    EXPECT_EQ(std::string(ActiveDesign->filePath), path);

    const std::string gone = folder_.disk("gone.qro");
    ASSERT_TRUE(AddRecentDesign(gone.c_str()));
    ScopedMessageBoxScript boxes({IDOK});
    EXPECT_TRUE(HandleFrameCommand(frame, 48000, 0));
    const auto log = casarix::MessageBoxLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().text.find("Unable to open file: " + gone), std::string::npos);
    EXPECT_EQ(DesignWindowCount(), 1);
  });
}

// The print manager and Scalekit get a temporary copy of the design, which leaves the design's
// modified state alone, and their start lines as they expect them: the copy named where it lies
// on the disk, as the system writes its path (it was the program's backslash form).
TEST_F(FrameCommandsTest, HandOversWriteACopyAndStartTheirProgram) {
  InProgram([this](HWND frame) {
    for (const char* program : {"Pagedesk", "Scalekit"}) {
      folder_.write(program, "#!/bin/sh\n");
      std::filesystem::permissions(folder_.disk(program), std::filesystem::perms::owner_all);
    }
    struct Case {
      int id;
      int32_t modified;
      const char* copy;
      std::string tail;
    } cases[] = {{9, 1, "PRINT.TMP", folder_.disk("PRINT.TMP") + "\x02"},
                 {5273, 0, "PRINT.TMP", folder_.disk("PRINT.TMP") + "\x03"},
                 {5272, 1, "Casarix.TMP", folder_.disk("Casarix.TMP")}};
    for (const Case& c : cases) {
      std::filesystem::remove(folder_.disk(c.copy));
      ActiveDesign->settings->modified = c.modified;
      ActiveDesign->settings->walkPitch = 5.0f;
      casarix::SpawnRecorder spawns(false);
      EXPECT_TRUE(HandleFrameCommand(frame, (WPARAM)c.id, 0)) << c.id;
      EXPECT_TRUE(std::filesystem::exists(folder_.disk(c.copy))) << c.id;
      EXPECT_EQ(ActiveDesign->settings->modified, c.modified) << c.id;
      EXPECT_EQ(ActiveDesign->settings->walkPitch, 5.0f) << c.id;
      const auto requests = spawns.requests();
      ASSERT_EQ(requests.size(), 1u) << c.id;
      ASSERT_EQ(requests[0].args.size(), 1u) << c.id;
      EXPECT_EQ(requests[0].args[0], c.tail) << c.id;
    }
    // Without the print manager the user is told.
    std::filesystem::remove(folder_.disk("Pagedesk"));
    ScopedMessageBoxScript boxes({IDOK});
    HandleFrameCommand(frame, 9, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Print Manager Cannot Open");
  });
}

class TutorialsTest : public FrameCommandsTest {
 protected:
  void WriteDescription(const std::string& body) {
    std::filesystem::create_directories(folder_.disk("Tutorials"));
    folder_.write("Tutorials/TarvoTutorMenu.ini", "[TUTORIALS]\n" + body);
  }
  static std::string ItemText(HMENU menu, int position) {
    char text[256] = "";
    GetMenuString(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
  }
};

// A listed base id of 0 ends the list; a tutorial without a title is left out of the popup but
// its commands still run.
TEST_F(TutorialsTest, ThePopupListsTheTutorialsUpToTheFirstMissingId) {
  WriteDescription(
      "TutorialsCount=3\n1TutHelpID=6100\n1TutMenuString=Walls\n2TutHelpID=0\n2TutMenuString=Roofs\n"
      "3TutHelpID=6110\n3TutMenuString=Decks\n");
  InProgram([](HWND) {
    HMENU popup = BuildTutorialsMenu();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(GetMenuItemCount(popup), 1);
    EXPECT_EQ(ItemText(popup, 0), "Walls");
    HMENU items = GetSubMenu(popup, 0);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(GetMenuItemID(items, 0), 6100u);
    EXPECT_EQ(GetMenuItemID(items, 1), 6101u);
    EXPECT_EQ(GetMenuItemID(items, 2), 6102u);
    EXPECT_EQ(ItemText(items, 2), "Tutorial Drawing");
    DestroyMenu(popup);
  });
  WriteDescription("TutorialsCount=0\n");
  InProgram([](HWND) { EXPECT_EQ(BuildTutorialsMenu(), nullptr); });
}

// A listed help id of 2147483647 overflowed `base + 1` when the popup was built (found by fuzzing
// the Tutorials menu file). A tutorial whose three commands do not all lie among the tutorials'
// commands is left out of the popup, and its commands never run; the others keep their place.
TEST_F(TutorialsTest, ATutorialWhoseIdsLieOutsideTheTutorialCommandsIsLeftOut) {
  std::ifstream in(SHELL_FIXTURES "/tutorial_help_id_int_max.ini");
  const std::string finding((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(finding.find("1TutHelpID=2147483647"), std::string::npos);
  const struct {
    std::string id;
    bool listed;
  } cases[] = {{"2147483647", false}, {"-2147483648", false}, {"6099", false}, {"6299", false},
               {"6298", true},        {"6100", true}};
  for (const auto& c : cases) {
    WriteDescription("TutorialsCount=2\n1TutHelpID=" + c.id + "\n1TutMenuString=Odd\n2TutHelpID=6200\n2TutMenuString=Decks\n");
    InProgram([&](HWND) {
      HMENU popup = BuildTutorialsMenu();
      ASSERT_NE(popup, nullptr);
      ASSERT_EQ(GetMenuItemCount(popup), c.listed ? 2 : 1) << c.id;
      EXPECT_EQ(ItemText(popup, c.listed ? 1 : 0), "Decks") << c.id;
      DestroyMenu(popup);
    });
  }
  // The finding itself: the menu file of one tutorial at that id has nothing to list.
  std::filesystem::create_directories(folder_.disk("Tutorials"));
  folder_.write("Tutorials/TarvoTutorMenu.ini", finding);
  InProgram([](HWND) {
    HMENU popup = BuildTutorialsMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetMenuItemCount(popup), 0);
    DestroyMenu(popup);
  });
}

// The menu gets the popup at Help position 3 once, however often it is opened.
TEST_F(TutorialsTest, TheHelpMenuGetsThePopupOnce) {
  WriteDescription("TutorialsCount=1\n1TutHelpID=6100\n1TutMenuString=Walls\n");
  InProgram([](HWND frame) {
    HMENU bar = GetMenu(frame);
    HMENU help = GetSubMenu(bar, GetMenuItemCount(bar) - 1);
    ASSERT_NE(ItemText(help, 3), "Tutorials");
    BuildUndoRedoMenuTexts();
    const int count = GetMenuItemCount(help);
    EXPECT_EQ(ItemText(help, 3), "Tutorials");
    ASSERT_NE(GetSubMenu(help, 3), nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(help, 3)), 1);
    BuildUndoRedoMenuTexts();
    EXPECT_EQ(GetMenuItemCount(help), count);
    EXPECT_EQ(ItemText(help, 4), "") << "not a second popup";
  });
}

// The video goes to the player with its path in one argument (an opening quote, no closing one);
// a missing drawing is reported before any window is made; an untitled tutorial still runs.
TEST_F(TutorialsTest, CommandsPlayTheVideoAndCheckTheDrawingFirst) {
  WriteDescription(
      "TutorialsCount=1\n1TutHelpID=6100\n1TutVideoFileName=First Walls.avi\n1TutProFileName=walls.qro\n");
  InProgram([this](HWND frame) {
    // A player to start (the recorder only notes the start).
    const std::string player = folder_.disk("Reelrun");
    folder_.write("Reelrun", "#!/bin/sh\n");
    std::filesystem::permissions(player, std::filesystem::perms::owner_all);
    {
      casarix::SpawnRecorder spawns(false);
      RunTutorialCommand(6100);
      const auto requests = spawns.requests();
      ASSERT_EQ(requests.size(), 1u);
      ASSERT_EQ(requests[0].args.size(), 1u);
      // The video as the system writes its path (it was the program's backslash form).
      EXPECT_EQ(requests[0].args[0], "/M /S \"" + folder_.disk("Videos/First Walls.avi"));
    }
    std::filesystem::remove(player);
    {
      ScopedMessageBoxScript boxes({IDOK});
      RunTutorialCommand(6100);  // no player installed
      ASSERT_FALSE(casarix::MessageBoxLog().empty());
      EXPECT_EQ(casarix::MessageBoxLog().back().caption, kVideoPlayerFailedCaption);
    }
    casarix::ClearMessageBoxLog();
    const int windows = DesignWindowCount();
    ScopedMessageBoxScript boxes({IDOK});
    EXPECT_FALSE(HandleFrameCommand(frame, 6102, 0));  // the drawing: passed on afterwards
    ASSERT_FALSE(casarix::MessageBoxLog().empty());
    EXPECT_NE(casarix::MessageBoxLog().back().text.find("Unable to open file: "), std::string::npos);
    EXPECT_NE(casarix::MessageBoxLog().back().text.find("walls.qro"), std::string::npos);
    EXPECT_EQ(DesignWindowCount(), windows);

    // With the drawing there, a new window holds it under its full path.
    const std::string drawing = TheProgram().folder + "\\Tutorials\\walls.qro";
    ASSERT_TRUE(WriteDesignFile(drawing.c_str()));
    RunTutorialCommand(6102);
    EXPECT_EQ(DesignWindowCount(), windows + 1);
    ASSERT_NE(ActiveDesign->filePath, nullptr);
    EXPECT_EQ(std::string(ActiveDesign->filePath), drawing);
  });
}

// A tool's video tutorial (the object menu's video item): "Tool<id>.AVI" of the Videos folder,
// quoted; nothing for no tool. The tips command is handled.
TEST_F(TutorialsTest, ToolVideoAndTipsCommands) {
  WriteDescription("TutorialsCount=0\n");
  InProgram([this](HWND frame) {
    folder_.write("Reelrun", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("Reelrun"), std::filesystem::perms::owner_all);
    casarix::SpawnRecorder spawns(false);
    EXPECT_TRUE(HandleFrameCommand(frame, kCmdHelpVideo, 7514));
    EXPECT_TRUE(HandleFrameCommand(frame, kCmdHelpVideo, 0));
    const auto requests = spawns.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].args, std::vector<std::string>{"/M /S \"" + folder_.disk("Videos/Tool7514.AVI") + "\""});
    EXPECT_TRUE(HandleFrameCommand(frame, kCmdHelpTips, 0));
  });
}

}  // namespace
