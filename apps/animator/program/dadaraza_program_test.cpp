// The animator as a program: started on Casarix's exchange file it shows the design with the
// paths of its last run in its frame and design window, tells Casarix it holds the design, and on
// closing asks whether to hand the paths back and says what it did; and as a process of its own,
// started by Casarix's launch.
#include <gtest/gtest.h>

#include "apps/animator/testing/animator_run_fixture.h"

namespace {

// Started on the exchange file: the frame, its panes and panels, the design with the path of the
// last run, the open notice with the file's connection number; closing with Yes hands the path
// back in the reply and says so.
TEST_F(DadarazaTest, ShowsTheDesignWithItsPathsAndHandsThemBackOnYes) {
  WriteCasarixFile();
  bool observed = false;
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    observed = true;
    char title[64] = {};
    GetWindowText(frame, title, sizeof title);
    EXPECT_EQ(std::string(title).rfind("Tarvo Davurezi", 0), 0u) << title;
    EXPECT_EQ(TheProgram().folder, folder_.program());
    ASSERT_NE(ActiveDesign, nullptr);
    EXPECT_EQ(DesignWindowCount(), 1);
    EXPECT_NE(FindLayerByName("Third Floor"), nullptr);
    EXPECT_EQ(PathCount(), 1);
    ObjectRecord* path = nullptr;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::AnimationPath) path = o;
    ASSERT_NE(path, nullptr);
    EXPECT_STREQ(PathFieldsOf(path)->pathName, "Hall walk");
    for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
      for (ObjectRecord* o = l->firstObject; o; o = o->next)
        for (OutlinePoint* p = o->firstPoint; p; p = p->next) EXPECT_EQ(p->selected, 0) << "nothing selected";
    EXPECT_EQ(path->pointCount, 3);
    // The connection of the file: its number in the four names, and the open notice heard.
    EXPECT_EQ(ProgramMessages.pluginOpen, Named("PLUGIN NOTIFY OPEN #", connection_));
    EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY OPEN #", connection_)));
    // The layout: the panels at the right behind the tab strip, the MDI client beside the
    // elevation pane, the 3D view hidden.
    RECT client{};
    GetClientRect(frame, &client);
    ASSERT_NE(PathPanelWindow, nullptr);
    ASSERT_NE(ExportPanelWindow, nullptr);
    EXPECT_TRUE(IsWindowVisible(PathPanelWindow));
    EXPECT_FALSE(IsWindowVisible(ExportPanelWindow));
    const RECT panel = PlaceOf(PathPanelWindow);
    EXPECT_EQ(panel.left, client.right - 131);
    EXPECT_EQ(panel.top, 21);
    EXPECT_EQ(panel.right - panel.left, 129);
    const RECT mdi = PlaceOf(MdiClientWindow);
    EXPECT_EQ(mdi.left, 23);
    EXPECT_EQ(mdi.top, 28);
    EXPECT_EQ(mdi.bottom - mdi.top, client.bottom - 45);
    EXPECT_FALSE(IsWindowVisible(ViewFrameWindow));
    // The design window's vertical scroll bar runs its whole height (no editor's corner buttons),
    // and the corner cell has its own picture.
    ASSERT_NE(ActiveDesign->verticalScrollBar, nullptr);
    EXPECT_EQ(PlaceOf(ActiveDesign->verticalScrollBar).top, -1);
    HBITMAP corner = LoadBitmap(TheProgram().resources, MAKEINTRESOURCE(17000));
    EXPECT_NE(corner, nullptr);
    if (corner) DeleteObject(corner);
    // The tab strip switches the panels.
    SendMessage(frame, WM_LBUTTONDOWN, 0, MAKELPARAM(client.right - 30, 12));
    EXPECT_TRUE(IsWindowVisible(ExportPanelWindow));
    EXPECT_FALSE(IsWindowVisible(PathPanelWindow));
    SendMessage(frame, WM_LBUTTONDOWN, 0, MAKELPARAM(client.right - 100, 12));
    EXPECT_TRUE(IsWindowVisible(PathPanelWindow));
    // An edit, then the close: "Update Current Design?" answered Yes.
    PathFieldsOf(path)->fadeIn = 0;
    ActiveSettings()->modified = 1;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord& box) {
      return box.text == "Update Current Design?" ? IDYES : IDOK;
    });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(observed);
  EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_)));
  EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
  bool asked = false;
  for (const auto& box : casarix::MessageBoxLog()) asked |= box.text == "Update Current Design?";
  EXPECT_TRUE(asked);
  // The reply: sender 113, the file's version, the block with the path and its edit.
  const std::string reply = ReadFile(ExchangeDisk());
  ASSERT_GE(reply.size(), 18u + 594u + 690u);
  int32_t sender = 0, version = 0, length = 0;
  std::memcpy(&sender, reply.data(), 4);
  std::memcpy(&version, reply.data() + 4, 4);
  std::memcpy(&length, reply.data() + 14, 4);
  EXPECT_EQ(sender, 113);
  EXPECT_EQ(version, 12000);
  EXPECT_EQ(length, 594 + 690 + 3 * 196);
  EXPECT_EQ(reply.size(), 18u + static_cast<size_t>(length) + 2u) << "no tail of the longer file";
  EXPECT_EQ(reply[18 + 594 + 258 + 419], 0) << "the fade edited";
  // Casarix's own reader takes the reply and keeps the block for the next run.
  ScopedProgramProfile casarix(CasarixProfile());
  ScopedActiveDesign hub;
  EXPECT_TRUE(ReadExchangeFile(ExchangeFile().c_str()));
  ASSERT_NE(ActiveDesign->embeddedData, nullptr);
  EXPECT_EQ(ActiveDesign->embeddedData->toolId, 113);
  EXPECT_EQ(ActiveDesign->embeddedData->length, length);
}

// A design object deleted in the animator went back to Casarix as it came: the reply named only
// what was changed, so the object stayed in Casarix's design. Deleted by the Delete key, taken
// back, cut: gone from Casarix's design once it takes the reply; the wall left alone stays.
TEST_F(DadarazaTest, ADesignObjectDeletedInTheAnimatorIsGoneFromCasarixsDesign) {
  WriteCasarixFile();
  int32_t deletedId = 0, keptId = 0;
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ObjectRecord* wall = nullptr;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Wall) wall = o;
    ASSERT_NE(wall, nullptr);
    deletedId = wall->objectId;
    const LayerRecord* upstairs = FindLayerByName("Second Floor");
    ASSERT_NE(upstairs, nullptr);
    ASSERT_NE(upstairs->firstObject, nullptr);
    keptId = upstairs->firstObject->objectId;
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(wall, 1, false);
    const int32_t steps = UndoStepCount;
    SendMessage(ActivePlanCanvas, WM_KEYDOWN, VK_DELETE, 0);
    const auto wallsHere = [] {
      int n = 0;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) n += o->kind == ObjectKind::Wall;
      return n;
    };
    EXPECT_EQ(wallsHere(), 0);
    EXPECT_EQ(UndoStepCount, steps + 1);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    ASSERT_EQ(wallsHere(), 1);
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Wall) wall = o;
    EXPECT_EQ(wall->objectId, deletedId) << "taken back with its id";
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(wall, 1, false);
    SendMessage(frame, WM_COMMAND, kCmdEditCut, 0);
    EXPECT_EQ(wallsHere(), 0);
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Cut");
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord& box) {
      return box.text == "Update Current Design?" ? IDYES : IDOK;
    });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  ASSERT_NE(deletedId, 0);
  ScopedProgramProfile casarix(CasarixProfile());
  ScopedActiveDesign hub;
  const auto [wall, upstairs] = MakeCasarixWalls();
  ASSERT_EQ(wall->objectId, deletedId);
  ASSERT_EQ(upstairs->objectId, keptId);
  ASSERT_TRUE(ReadExchangeFile(ExchangeFile().c_str()));
  std::vector<int32_t> walls;
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Wall) walls.push_back(o->objectId);
  EXPECT_EQ(walls, std::vector<int32_t>{keptId});
}

// The close: no question while unchanged; No, a failed reply and Casarix's close request hand
// nothing back; Cancel keeps the program running.
TEST_F(DadarazaTest, TheCloseSaysWhetherThePathsCameBack) {
  struct Case {
    const char* what;
    bool modified;
    std::vector<int> answers;  // to "Update Current Design?"
    bool hubRequest;
    bool unwritable;
  };
  const Case cases[] = {
      {"unchanged", false, {}, false, false},
      {"no", true, {IDNO}, false, false},
      {"cancel, then no", true, {IDCANCEL, IDNO}, false, false},
      {"yes, the reply cannot be written, then no", true, {IDYES, IDNO}, false, true},
      {"Casarix asks it to close", true, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    casarix::ClearMessageBoxLog();
    WriteCasarixFile();
    const std::string before = ReadFile(ExchangeDisk());
    std::vector<int> answers = c.answers;
    int asked = 0;
    RunAnimator(ExchangeFile(), [&](HWND frame) {
      ActiveSettings()->modified = c.modified ? 1 : 0;
      if (c.unwritable) ExchangePath = folder_.program("PlugIns");  // a folder: no file can go there
      casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& box) {
        if (box.text != "Update Current Design?") return IDOK;
        ++asked;
        const int answer = answers.empty() ? IDNO : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return answer;
      });
      if (c.hubRequest) {
        PostMessage(HWND_BROADCAST, Named("HUB REQUEST CLOSE #", connection_), 0, 0);
      } else {
        casarix::SetCommonDialogsScripted(true);  // the Save As after a failed reply: cancelled
        PostMessage(frame, WM_CLOSE, 0, 0);
        if (c.answers.size() > 1) {
          // Still running after Cancel or a reply that failed: the second close asks again.
          PostMessage(frame, WM_CLOSE, 0, 0);
        }
      }
    });
    EXPECT_EQ(asked, static_cast<int>(c.answers.size()));
    EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
    EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_)));
    EXPECT_EQ(ReadFile(ExchangeDisk()), before) << "nothing handed back";
    bool fileError = false;
    for (const auto& box : casarix::MessageBoxLog()) fileError |= box.caption == "Plug-In File Error";
    EXPECT_EQ(fileError, c.unwritable);
  }
}

// Regression: a reply that could not be written (the exchange file in a folder the animator may
// not write) ended the animator after "Plug-In File Error", and the user's edits were gone; the
// message blamed the disk's room whatever stopped the write. The animator stays open with its
// work, the message says what stopped it (a folder that may not be written is not a full disk),
// Save Animation Paths opens to keep the paths, Casarix hears nothing and the file it wrote is
// as it was; the user's next close with No ends the program without an update.
TEST_F(DadarazaTest, AReplyThatCannotBeWrittenKeepsTheAnimatorOpenWithItsWork) {
  WriteCasarixFile();
  const std::string before = ReadFile(ExchangeDisk());
  const std::string kept = folder_.disk("kept.QAP");
  std::vector<int> answers = {IDYES, IDNO};
  std::string error;
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    // The edit: the wall of the design deleted.
    ASSERT_NE(ActiveDesign->workingFloor->firstObject, nullptr);
    SelectPlanObject(ActiveDesign->workingFloor->firstObject, 1, false);
    SendMessage(frame, WM_COMMAND, kCmdEditClear, 0);
    ASSERT_EQ(ActiveSettings()->modified, 1);
    const std::string reachable = ExchangePath;
    ExchangePath = folder_.program("PlugIns");  // a folder where the file should be: it may not be written
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& box) {
      if (box.caption == "Plug-In File Error") error = box.text;
      if (box.text != "Update Current Design?") return IDOK;
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(kept);
    const size_t dialogs = casarix::CommonDialogLog().size();
    SendMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(frame) && IsWindowVisible(frame)) << "still open with its work";
    EXPECT_EQ(PathCount(), 1);
    EXPECT_EQ(answers.size(), 1u) << "asked once so far";
    ASSERT_EQ(casarix::CommonDialogLog().size(), dialogs + 1) << "Save Animation Paths offered";
    EXPECT_EQ(casarix::CommonDialogLog().back().kind, casarix::CommonDialogKind::Save);
    EXPECT_EQ(casarix::CommonDialogLog().back().defExt, "QAP");
    EXPECT_NE(ReadFile(kept).find("Hall walk"), std::string::npos) << "the paths kept in the file chosen";
    for (int i = 0; i < 20; ++i) Pump();
    EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
    EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_)));
    ExchangePath = reachable;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(answers.empty()) << "the second close asked again";
  EXPECT_NE(error.find("may not be written"), std::string::npos) << error;
  EXPECT_EQ(error.find("disk"), std::string::npos) << "no word of the disk's room: " << error;
  EXPECT_NE(error.find("Save Animation Paths"), std::string::npos) << error;
  EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
  EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_)));
  EXPECT_EQ(ReadFile(ExchangeDisk()), before) << "the file Casarix wrote is as it was";
}

// Regression: a design whose topography file was missing came up on flat ground without a word.
// The animator tells once, over the design shown (its window already named after its file), that
// the file the design names cannot be found; showing the 3D view and Reset 3D View, which build
// the ground again, say nothing more.
TEST_F(DadarazaTest, AMissingTopographyFileIsToldOnceOverTheDesignShown) {
  topography_ = "C:\\Terrain\\gone.dat";
  WriteCasarixFile();
  int told = 0;
  std::string titleWhenTold, text;
  casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& box) {
    if (box.caption == "Topography File Not Found") {
      ++told;
      text = box.text;
      char title[256] = {};
      if (ActivePlanCanvas) GetWindowText(GetParent(ActivePlanCanvas), title, sizeof title);
      titleWhenTold = title;
    }
    return IDOK;
  });
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    EXPECT_EQ(told, 1);
    SendMessage(frame, WM_COMMAND, kCmdWindow3DFull, 0);
    SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    for (int i = 0; i < 20; ++i) Pump();
    EXPECT_EQ(told, 1) << "once";
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(told, 1);
  EXPECT_EQ(titleWhenTold, "Data.QXF");
  EXPECT_NE(text.find("C:\\Terrain\\gone.dat"), std::string::npos) << text;
}

// Without its file the animator opens the empty design, sends no open notice and closes with
// the number of its own frame.
TEST_F(DadarazaTest, AMissingFileLeavesTheEmptyDesign) {
  uint32_t own = 0;
  RunAnimator("", [&](HWND frame) {
    own = ConnectionNumber;
    ASSERT_NE(ActiveDesign, nullptr);
    EXPECT_EQ(PathCount(), 0);
    EXPECT_EQ(ExchangePath, folder_.program() + "\\Plugins\\Davurezi\\Data.QXF");
    for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) EXPECT_EQ(l->firstObject, nullptr);
    EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY OPEN #", ConnectionNumber)));
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", own)));
  EXPECT_FALSE(std::filesystem::exists(folder_.disk("TarvoPREFS.INI"))) << "no preferences written";
}

// Regression: the title read "Tarvo Davurezi - []", the design window having no name at all, and
// a file named on the command line that was not there gave an empty design without a word. The
// design window takes the name of the file it read, "Untitled" without one; a missing file is
// said to be missing, with its path as the system writes it, before the empty design stays.
TEST_F(DadarazaTest, TheWindowNamesItsFileAndAMissingFileIsSaid) {
  struct Case {
    const char* what;
    bool written;
    std::string arguments;
    const char* title;
    std::string said;  // empty: no message
  };
  const std::string missing = folder_.program("PlugIns\\Davurezi\\Gone.QXF");
  const Case cases[] = {
      {"the file read", true, ExchangeFile(), "Data.QXF", ""},
      {"a named file that is not there", false, missing, "Untitled",
       "Unable to open file: " + folder_.disk("PlugIns/Davurezi/Gone.QXF") + "."},
      {"no file named, none by default", false, "", "Untitled", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(ExchangeDisk());
    if (c.written) WriteCasarixFile();
    casarix::ClearMessageBoxLog();
    std::string title;
    RunAnimator(c.arguments, [&](HWND frame) {
      char text[256] = {};
      GetWindowText(GetParent(ActivePlanCanvas), text, sizeof text);
      title = text;
      EXPECT_EQ(PathCount(), c.written ? 1 : 0);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(title, c.title);
    std::vector<std::string> said;
    for (const auto& box : casarix::MessageBoxLog()) said.push_back(box.text);
    if (c.said.empty()) {
      EXPECT_TRUE(said.empty()) << said.front();
    } else {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].rfind(c.said, 0), 0u) << said[0];
    }
  }
}

// Regression: the undo snapshots of a run (and the folders made for them) stayed in the program
// folder after a clean close. The animator takes away what it made; the exchange file it was
// given, and a folder that was there before with a file of its own, stay.
TEST_F(DadarazaTest, WhatItMadeGoesWhenItEndsAndWhatItWasGivenStays) {
  const std::string data = folder_.disk("PlugIns/Davurezi/Data");
  for (bool folderThere : {false, true}) {
    SCOPED_TRACE(folderThere ? "the snapshots' folder was there" : "the snapshots' folder was made");
    std::filesystem::remove_all(data);
    if (folderThere) {
      std::filesystem::create_directories(data);
      std::ofstream(data + "/notes.txt") << "kept";
    }
    WriteCasarixFile();
    bool snapshots = false;
    RunAnimator(ExchangeFile(), [&](HWND frame) {
      ObjectRecord* path = nullptr;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
        if (o->kind == ObjectKind::AnimationPath) path = o;
      ASSERT_NE(path, nullptr);
      PathFieldsOf(path)->fadeIn = !PathFieldsOf(path)->fadeIn;
      PushUndoStateForAddOns("Fade In");
      snapshots = std::filesystem::exists(data + "/animData1.dat") && std::filesystem::exists(data + "/animData2.dat");
      casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(snapshots) << "the run kept its steps";
    EXPECT_TRUE(std::filesystem::exists(ExchangeDisk())) << "the file it was given";
    EXPECT_EQ(std::filesystem::exists(data), folderThere);
    if (folderThere) {
      std::vector<std::string> left;
      for (const auto& entry : std::filesystem::directory_iterator(data)) left.push_back(entry.path().filename());
      EXPECT_EQ(left, std::vector<std::string>{"notes.txt"});
    }
  }
}

// A command line longer than the path buffer is refused with a message; the design stays empty.
TEST_F(DadarazaTest, AnOverlongCommandLineIsRefused) {
  WriteCasarixFile();
  RunAnimator(folder_.program() + "\\" + std::string(600, 'x') + ".QXF", [&](HWND frame) {
    EXPECT_EQ(PathCount(), 0);
    for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) EXPECT_EQ(l->firstObject, nullptr);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  bool said = false;
  for (const auto& box : casarix::MessageBoxLog()) said |= box.text.find("longer than 511") != std::string::npos;
  EXPECT_TRUE(said);
}

// Without a command line it reads its default file, whose folder is named without regard to case.
TEST_F(DadarazaTest, WithoutACommandLineItReadsItsDefaultFile) {
  WriteCasarixFile();
  RunAnimator("", [&](HWND frame) {
    EXPECT_EQ(ExchangePath, folder_.program() + "\\Plugins\\Davurezi\\Data.QXF");
    EXPECT_EQ(PathCount(), 1) << "read from PlugIns\\Davurezi";
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Regression: started alone from a shell in another folder (the home folder), the animator took
// that folder for its program folder: its help "is not installed", and its undo snapshots went
// into "plugins/Davurezi/Data" there. Its program folder is the one its executable lies in, two
// names up, and the folder it was started in stays as it was.
TEST_F(DadarazaTest, StartedAloneFromAnotherFolderItsProgramFolderIsItsExecutables) {
  WriteCasarixFile();
  const std::string home = folder_.disk("home");
  std::filesystem::create_directories(home);
  std::filesystem::current_path(home);
  casarix::SetProgramFolder(folder_.program("PlugIns\\Davurezi").c_str());  // where its executable lies
  bool ran = false;
  RunAnimator("", [&](HWND frame) {
    ran = true;
    EXPECT_EQ(TheProgram().folder, folder_.program());
    EXPECT_EQ(GetHelpFilePath(), folder_.program() + "\\Plugins\\Davurezi\\Davurezi.chm");
    EXPECT_EQ(PathCount(), 1) << "its default file read from its own folder";
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "nothing written in the folder it was started in";
}

// The settings of a new design and the screen colours of the preferences file.
TEST_F(DadarazaTest, NewDesignsTakeTheAnimatorsDefaultsAndColours) {
  folder_.write("TarvoPREFS.INI", "[GridColor]\nRed=1\n[TopoLinesVisible]\nFlag=2\n[WireBackgroundColor]\nBlue=9\n");
  RunAnimator("", [&](HWND frame) {
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->readoutSystem, 3);
    EXPECT_EQ(s->groundMaterial, 1150);
    EXPECT_EQ(s->ShadowQuality, 0);
    EXPECT_EQ(s->SunlightBrightness, 100);
    EXPECT_FLOAT_EQ(s->AmbientBrightness, 1.2f);
    EXPECT_EQ(s->GridColor.red, 1) << "from the file";
    EXPECT_EQ(s->GridColor.green, 45232) << "the animator's default";
    EXPECT_EQ(reinterpret_cast<unsigned char*>(s)[3498], 0) << "2 hides the topography lines";
    EXPECT_EQ(WireBackgroundColour[2], 9);
    EXPECT_EQ(s->BackgroundColor.red, 63736);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// ----- the dispatcher, the menu, the edit keys and the undo ring -----

std::vector<std::string> PathNames() {
  std::vector<std::string> names;
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::AnimationPath) names.push_back(PathFieldsOf(o)->pathName);
  return names;
}

// Save Animation Paths, then Import Animation Paths into the design without paths (no question)
// and again answered No (two sets, one undo step each); Sample Paths opens its folder; a damaged
// file is told and changes nothing.
TEST_F(DadarazaTest, PathFilesSaveAndImportThroughTheMenuCommands) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    const std::vector<std::string> drawn = PathNames();
    ASSERT_FALSE(drawn.empty());
    casarix::ScopedMessageBoxScript boxes;
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("walk.QAP"));
    SendMessage(frame, WM_COMMAND, kAnimCmdSavePaths, 0);
    ASSERT_EQ(casarix::CommonDialogLog().size(), 1u);
    EXPECT_EQ(casarix::CommonDialogLog()[0].kind, casarix::CommonDialogKind::Save);
    EXPECT_EQ(casarix::CommonDialogLog()[0].defExt, "QAP");
    ASSERT_TRUE(std::filesystem::exists(folder_.disk("walk.QAP")));
    SendMessage(frame, WM_COMMAND, kCmdEditSelectAll, 0);
    SendMessage(frame, WM_COMMAND, kCmdEditDelete, 0);
    ASSERT_TRUE(PathNames().empty());
    const int32_t steps = UndoStepCount;
    casarix::AnswerFileDialog(folder_.disk("walk.QAP"));
    SendMessage(frame, WM_COMMAND, kAnimCmdImportPaths, 0);
    EXPECT_EQ(PathNames(), drawn) << "the paths come back with their names";
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Import Path");
    boxes.expect("Would you like to replace existing animation paths?", IDNO);
    casarix::AnswerFileDialog(folder_.disk("walk.QAP"));
    SendMessage(frame, WM_COMMAND, kAnimCmdImportPaths, 0);
    EXPECT_EQ(PathNames().size(), 2 * drawn.size());
    std::vector<int32_t> orders;
    for (ObjectRecord* p : ActivePathsInPlayOrder()) orders.push_back(PathFieldsOf(p)->exportOrder);
    for (size_t i = 0; i < orders.size(); ++i) EXPECT_EQ(orders[i], static_cast<int32_t>(i)) << "each plays once";
    // Sample Paths: the same import, its dialog in the sample folder. A damaged file there (cut
    // short, cut inside its first record, random bytes) is refused with the message alone: the
    // question whether to replace the paths once came before the file was read, and a Yes to it
    // was followed by the refusal.
    std::filesystem::create_directories(folder_.disk("PlugIns/Davurezi/SamplePaths"));
    const std::string whole = ReadFile(folder_.disk("walk.QAP"));
    ASSERT_GT(whole.size(), 40u);
    std::string random(300, '\0');
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 131 + 17) % 251);
    const struct {
      const char* name;
      std::string bytes;
    } damaged[] = {{"cut.QAP", std::string("\0\x64xx", 4)},
                   {"half.QAP", whole.substr(0, whole.size() / 2)},
                   {"random.QAP", random}};
    for (const auto& d : damaged) {
      SCOPED_TRACE(d.name);
      const std::string file = folder_.disk(std::string("PlugIns/Davurezi/SamplePaths/") + d.name);
      std::ofstream(file, std::ios::binary) << d.bytes;
      const size_t dialogs = casarix::CommonDialogLog().size();
      const int32_t before = UndoStepCount;
      boxes.expect("This file has been damaged, or was not created by Tarvo! Davurezi.", IDOK);
      casarix::AnswerFileDialog(file);
      SendMessage(frame, WM_COMMAND, kAnimCmdSamplePaths, 0);
      ASSERT_EQ(casarix::CommonDialogLog().size(), dialogs + 1);
      EXPECT_EQ(casarix::CommonDialogLog().back().initialDir, folder_.program() + "\\Plugins\\Davurezi\\SamplePaths");
      EXPECT_EQ(PathNames().size(), 2 * drawn.size()) << "a damaged file changes nothing";
      EXPECT_EQ(UndoStepCount, before);
    }
    casarix::ClearCommonDialogScript();
  });
}

// The animator's commands: each id handled as its own, passed on to the design window, or
// refused without a design with the editor's question.
TEST_F(DadarazaTest, CommandsReachTheAnimatorsHandlers) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(FirstPath(), nullptr);
    casarix::ScopedMessageBoxScript boxes;
    // The path name wants exactly one selected path.
    boxes.expect("Please select one animation path to name before using this option.", IDOK);
    SendMessage(frame, WM_COMMAND, kAnimCmdPathName, 0);
    // The toggles of the menu, and their checks when it opens.
    const uint32_t plans = ActiveSettings()->visiblePlans;
    SendMessage(frame, WM_COMMAND, kAnimCmdHideText, 0);
    SendMessage(frame, WM_COMMAND, 5500, 0);
    EXPECT_EQ(AnimatorSettings.hideText, 1);
    EXPECT_EQ(ActiveSettings()->visiblePlans, plans ^ 1u);
    bool hideChecked = false, floorPlanChecked = true;
    for (const casarix::MenuItemSeen& item : OpenBarPopup(frame, "&View")) {
      if (item.id == kAnimCmdHideText) hideChecked = (item.state & MF_CHECKED) != 0;
      for (const casarix::MenuItemSeen& plan : item.sub)
        if (plan.id == 5500) floorPlanChecked = (plan.state & MF_CHECKED) != 0;
    }
    EXPECT_TRUE(hideChecked);
    EXPECT_EQ(floorPlanChecked, ((plans ^ 1u) & 1u) != 0);
    // Open Video File: the dialog of existing *.avi files, then the suite's player with the
    // video as an argument of its own; a player that cannot start says so.
    std::ofstream(folder_.disk("walk.avi")) << "RIFF";
    {
      casarix::SpawnRecorder spawns;
      casarix::ClearCommonDialogScript();
      casarix::SetCommonDialogsScripted(true);
      casarix::AnswerFileDialog(folder_.disk("walk.avi"));
      SendMessage(frame, WM_COMMAND, kAnimCmdOpenVideo, 0);
      ASSERT_EQ(casarix::CommonDialogLog().size(), 1u);
      EXPECT_EQ(casarix::CommonDialogLog()[0].defExt, "avi");
      EXPECT_EQ(casarix::CommonDialogLog()[0].title, "Open AVI File");
      EXPECT_NE(casarix::CommonDialogLog()[0].flags & OFN_FILEMUSTEXIST, 0u);
      const std::vector<casarix::SpawnRequest> started = spawns.requests();
      ASSERT_EQ(started.size(), 1u);
      const casarix::SpawnRequest& player = started[0];
      EXPECT_NE(player.program.find("Reelrun.exe"), std::string::npos);
      ASSERT_EQ(player.args.size(), 2u);
      EXPECT_EQ(player.args[0], "/R");
      EXPECT_EQ(player.args[1], folder_.disk("walk.avi"));
      casarix::ClearCommonDialogScript();
    }
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("walk.avi"));
    // The message names the player that is missing, as the system writes its path.
    boxes.expect("The video player " + casarix::ResolvePath(folder_.program("Reelrun.exe")) +
                     " was not found, so the video cannot be played.",
                 IDOK);
    SendMessage(frame, WM_COMMAND, kAnimCmdOpenVideo, 0);
    casarix::ClearCommonDialogScript();
    // Accepted ids that do nothing, and one the design window gets.
    EXPECT_TRUE(HandleFrameCommandForDadaraza(frame, kCmdHelpNothing, 0));
    EXPECT_FALSE(HandleFrameCommandForDadaraza(frame, 5067, 0));
    // The framing and completion phases of the 3D view.
    EXPECT_TRUE(HandleFrameCommandForDadaraza(frame, kCmd3DFraming, 0));
    EXPECT_EQ(ActiveSettings()->FramingPhase, 1);
    EXPECT_TRUE(HandleFrameCommandForDadaraza(frame, kCmd3DCompletion, 0));
    EXPECT_EQ(ActiveSettings()->FramingPhase, 0);
    // Save with no path says so (the path files have their own test below).
    while (FirstPath()) FreeObject(FirstPath());
    boxes.expect("There are no animation paths to save.", IDOK);
    SendMessage(frame, WM_COMMAND, kAnimCmdSavePaths, 0);
    // Without a design only the commands that make or open one run; the others ask.
    HWND canvas = ActivePlanCanvas;
    ActivePlanCanvas = nullptr;
    boxes.expect("No design windows are open.", IDNO);
    EXPECT_FALSE(HandleFrameCommandForDadaraza(frame, kAnimCmdExportVideo, 0));
    ActivePlanCanvas = canvas;
    for (int id : {1, 2, 3, 9000, 5221, 5307, 48000, 48009}) EXPECT_TRUE(DadarazaCommandRunsWithoutDesign(id)) << id;
    for (int id : {4, 5, 5003, 5407, 48010}) EXPECT_FALSE(DadarazaCommandRunsWithoutDesign(id)) << id;
    // While a loop polls the queue, commands wait.
    {
      InterruptLoopScope loop;
      const uint32_t now = ActiveSettings()->visiblePlans;
      EXPECT_FALSE(HandleFrameCommandForDadaraza(frame, 5501, 0));
      EXPECT_EQ(ActiveSettings()->visiblePlans, now);
    }
  });
}

// Help > Quick Tips opens the animator's help at its contents, as Help > Contents does (it beeped
// and showed nothing before); no beep.
TEST_F(DadarazaTest, QuickTipsOpensTheAnimatorsHelp) {
  casarix::HelpBook book;
  book.title = "Davurezi Help";
  book.home = "start.html";
  book.pages["start.html"] = "<title>Making a walk-through</title>";
  book.toc = {{0, "start.html", "Making a walk-through"}};
  std::string bytes, error;
  ASSERT_TRUE(casarix::SerializeHelpBook(book, &bytes, &error)) << error;
  folder_.write("PlugIns/Davurezi/Davurezi.chm", bytes);
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    bool offered = false;
    for (const casarix::MenuItemSeen& item : OpenBarPopup(frame, "&Help")) offered = offered || item.id == kAnimCmdQuickTips;
    EXPECT_TRUE(offered);
    casarix::ClearBeepLog();
    SendMessage(frame, WM_COMMAND, kAnimCmdQuickTips, 0);
    EXPECT_TRUE(casarix::BeepLog().empty());
    casarix::HelpWindowState state;
    ASSERT_TRUE(casarix::GetHelpWindowState(casarix::HelpWindowOf(folder_.disk("PlugIns/Davurezi/Davurezi.chm")), &state));
    EXPECT_TRUE(state.shown);
    EXPECT_EQ(state.page, "start.html");
    EXPECT_EQ(state.pane, casarix::HelpPane::Contents);
  });
}

// The elevation slider sets the working elevation (nothing selected) or the selected key points'
// elevation in whole feet or metres, and puts the 3D view's eye there, as one undo step that Undo
// takes back. The eye height was once the slider's feet x 12 x 2, right only at the default plan
// scale (the case at 1/8" scale); "No" to the mixed-elevation question once still wrote the eye
// height and an undo step: it changes nothing now. Key points at one elevation once showed none
// (the paths' 3D rebuild flag never clears), so that every drag asked the question.
TEST_F(DadarazaTest, TheElevationSliderSetsTheElevationAndTheEyeHeight) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(ElevationPaneWindow, nullptr);
    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    RECT client;
    GetClientRect(ElevationPaneWindow, &client);
    const int h = client.bottom;
    ASSERT_GE(h, 68);
    const float scale = s->planScale;
    struct Case {
      const char* what;
      int16_t readout;
      float planScale;                 // 0: the design's own
      std::vector<float> keyPoints;    // the selected key points' elevations (none: nothing selected)
      int slot;                        // where the press is let go
      int answer;                      // to the question; 0: no question expected
      float set;                       // the elevation set, inches (-1: nothing set)
    } cases[] = {
        {"working elevation, 4 feet", kReadoutEnglish, 0, {}, 18, 0, 48.0f},
        {"working elevation at 1/8\" scale", kReadoutEnglish, 96.0f, {}, 18, 0, 48.0f},
        {"working elevation, 3 metres", kReadoutMetric, 0, {}, 19, 0, 3 * 39.37f},
        {"key points differ, yes", kReadoutEnglish, 0, {24.0f, 36.0f, 60.0f}, 17, IDYES, 60.0f},
        {"key points differ, no", kReadoutEnglish, 0, {24.0f, 36.0f, 60.0f}, 17, IDNO, -1},
        {"key points at one elevation", kReadoutEnglish, 0, {60.0f, 60.0f, 60.0f}, 16, 0, 72.0f},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      s->readoutSystem = c.readout;
      s->planScale = c.planScale != 0 ? c.planScale : scale;
      s->workingElevation = 12.0f;
      s->eyeElevation = 10.0f;
      SetListSelection(ActiveDesign->firstFloor, 2, false);
      std::vector<OutlinePoint*> points;
      for (OutlinePoint* p = path->firstPoint; p; p = p->next) points.push_back(p);
      ASSERT_EQ(points.size(), 3u);
      for (size_t i = 0; i < c.keyPoints.size(); ++i) {
        points[i]->elevation = c.keyPoints[i];
        points[i]->selected = 1;
      }
      RefreshElevationState();
      Pump();
      // Key points at one elevation show it (the paths' rebuild flag, which never clears, once
      // hid it, and every drag asked the mixed-elevation question).
      if (!c.keyPoints.empty() &&
          std::all_of(c.keyPoints.begin(), c.keyPoints.end(), [&](float e) { return e == c.keyPoints[0]; })) {
        EXPECT_TRUE(s->elevationPane.same);
        EXPECT_FLOAT_EQ(s->elevationPane.elevation, c.keyPoints[0]);
        EXPECT_TRUE(IsWindowVisible(ElevationMarkerWindow));
      }
      PushUndoStateForAddOns("Before");
      const int32_t steps = UndoStepCount;
      casarix::ScopedMessageBoxScript boxes;
      if (c.answer) boxes.expect("move all selected objects", c.answer);
      const int y = (int)std::lround(c.slot * h / 34.0);
      casarix::InjectMouseDown(ElevationPaneWindow, VK_LBUTTON, 10, y);
      casarix::FlushInjected();
      casarix::InjectMouseUp(ElevationPaneWindow, VK_LBUTTON, 10, y);
      Pump();
      EXPECT_EQ(boxes.shown().size(), c.answer ? 1u : 0u);
      if (c.set < 0) {
        EXPECT_EQ(UndoStepCount, steps) << "no step";
        EXPECT_FLOAT_EQ(s->eyeElevation, 10.0f) << "the eye stays";
        for (size_t i = 0; i < c.keyPoints.size(); ++i) EXPECT_FLOAT_EQ(points[i]->elevation, c.keyPoints[i]);
        continue;
      }
      EXPECT_EQ(UndoStepCount - steps, 1);
      EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Elevation Slider");
      EXPECT_NEAR(s->eyeElevation, DesignToPlanPoints(c.set, s, 0), 1e-3);
      if (c.keyPoints.empty()) {
        EXPECT_NEAR(s->workingElevation, c.set, 1e-3);
      } else {
        EXPECT_FLOAT_EQ(s->workingElevation, 12.0f);
        for (size_t i = 0; i < c.keyPoints.size(); ++i) EXPECT_NEAR(points[i]->elevation, c.set, 1e-3);
      }
      // Undo puts both back.
      SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
      s = ActiveSettings();
      path = FirstPath();
      EXPECT_FLOAT_EQ(s->eyeElevation, 10.0f);
      EXPECT_FLOAT_EQ(s->workingElevation, 12.0f);
    }
    s->readoutSystem = kReadoutEnglish;
    s->planScale = scale;
  });
}

// The elevation pane's menus: the working elevation's adds the default path elevation; the
// selection's offers the elevation alone.
TEST_F(DadarazaTest, TheElevationPanesMenusAreTheAnimators) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    for (bool selected : {false, true}) {
      SetListSelection(ActiveDesign->firstFloor, 2, false);
      if (selected) path->firstPoint->selected = 1;
      RefreshElevationState();
      casarix::ClearMenuScript();
      casarix::SetMenuScripted(true);
      SendMessage(ElevationPaneWindow, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 40));
      ASSERT_FALSE(casarix::MenuTrackLog().empty());
      std::vector<std::pair<UINT, std::string>> items;
      for (const auto& item : casarix::MenuTrackLog().back().items) items.push_back({item.id, item.text});
      const std::vector<std::pair<UINT, std::string>> expected =
          selected ? std::vector<std::pair<UINT, std::string>>{{UINT(kCmdEditSetElevation), "Set Elevation..."}}
                   : std::vector<std::pair<UINT, std::string>>{
                         {UINT(kCmdDesignWorkingElevation), "Set Working Elevation..."},
                         {UINT(kAnimCmdPathElevation), "Set Default Path Elevation..."}};
      EXPECT_EQ(items, expected);
      casarix::ClearMenuScript();
    }
  });
}

// The readout strip keeps the floor cell alone at its left: a press there opens the floor menu
// and switches the working floor, a press right of it does nothing; the tools' readouts are
// written in the strip's text area (from x 40), never in the status bar, and none clears it.
TEST_F(DadarazaTest, TheReadoutStripHoldsTheFloorCellAndTheReadouts) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    HWND strip = ActiveDesign->readoutStrip;
    ASSERT_NE(strip, nullptr);
    RECT area;
    GetStatusBarTextRect(strip, &area);
    EXPECT_EQ(area.left, 40);
    const auto ink = [&] {
      RECT client;
      GetClientRect(strip, &client);
      int n = 0;
      for (int x = area.left - 5; x < client.right; ++x)
        for (int y = 2; y < client.bottom - 2; ++y)
          n += (casarix::WindowPixel(strip, x, y) & 0xFFFFFF) != (casarix::WindowPixel(strip, client.right - 1, 1) & 0xFFFFFF);
      return n;
    };
    struct Case {
      const char* what;
      std::function<void()> show;
      std::string text;  // what the strip reads ("": its text area cleared)
    } cases[] = {
        {"a length", [] { ShowLengthInStatusBarForAddOns(48.0f); }, "Length:  4'"},
        {"no length", [] { ShowLengthInStatusBarForAddOns(0.0f); }, ""},
        {"an angle", [] { ShowAngleInStatusBarForAddOns(45.0f); }, "Angle:  45"},
        {"no angle", [] { ShowAngleInStatusBarForAddOns(kNoAngle); }, ""},
        {"a view distance", [] { ShowViewDistanceInStatusBarForAddOns(120.0f); }, "View Distance:  10'"},
        {"a size of 10 x 0 x 8", [] { ShowDimensionsInStatusBarForAddOns(10.0f, 0.0f, 8.0f); },
         "Width: 10\", Height: 8\""},
        {"a size of 0 x 0 x 0", [] { ShowDimensionsInStatusBarForAddOns(0.0f, 0.0f, 0.0f); }, ""},
        {"an area", [] { ShowAreaInStatusBarForAddOns(100.0f, 50.0f); }, "Width: "},
        {"no area", [] { ShowAreaInStatusBarForAddOns(0.0f, 0.0f); }, ""},
    };
    ShowStatusHelpForAddOns(kDefaultStatusHelp);
    const std::string help = StatusBarShown.text;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      c.show();
      EXPECT_EQ(ink() > 0, !c.text.empty());
      EXPECT_EQ(ReadoutStripShown.substr(0, c.text.size()), c.text) << ReadoutStripShown;
      EXPECT_EQ(ReadoutStripShown.empty(), c.text.empty()) << ReadoutStripShown;
      EXPECT_EQ(StatusBarShown.text, help) << "the status bar keeps its help line";
    }
    // While the preview plays, the help line stays away.
    ShowStatusHelpForAddOns(5);
    FrameLoopRunning = 1;
    EXPECT_EQ(ShowStatusHelpForAddOns(kDefaultStatusHelp), kDefaultStatusHelp);
    EXPECT_EQ(StatusBarShown.text, "");
    FrameLoopRunning = 0;
    // The floor cell: the second floor chosen from its menu; a press right of the cell opens none.
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    casarix::ScriptMenuChoice(2);
    SendMessage(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
    EXPECT_EQ(casarix::MenuTrackLog()[0].items.size(), 6u) << "the floor menu";
    EXPECT_EQ(ActiveDesign->workingFloor, FindLayerByName("Second Floor"));
    SendMessage(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 5));
    EXPECT_EQ(casarix::MenuTrackLog().size(), 1u);
    casarix::ClearMenuScript();
    // Its divider at x 24 and 25, the floor's picture left of it.
    InvalidateRect(strip, nullptr, TRUE);
    UpdateWindow(strip);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(casarix::WindowPixel(strip, 24, 5) & 0xFFFFFF,
              ((shadow & 0xFF) << 16) | (shadow & 0xFF00) | ((shadow >> 16) & 0xFF));
  });
}

// The plan, grid, floor and 3D settings commands of the View, Design and Vivascope menus (and
// those without an item), each against the running animator: the setting after, and the undo
// step it records (none where the command records none).
TEST_F(DadarazaTest, TheViewCommandsSetWhatTheySay) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ActiveSettings();
    LayerRecord* floors[3] = {FindLayerByName("First Floor"), FindLayerByName("Second Floor"),
                              FindLayerByName("Third Floor")};
    ASSERT_TRUE(floors[0] && floors[1] && floors[2]);
    const auto shownFloors = [&] { return floors[0]->shown * 1 + floors[1]->shown * 2 + floors[2]->shown * 4; };
    struct Case {
      int id;
      std::function<void()> before;
      std::function<bool()> after;
      const char* label;  // null: no step
    } cases[] = {
        {kCmdViewResetPlan, [&] { s->planZoom = 2.0f; }, [&] { return s->planZoom == 0.6f && s->zoomValueA == 0.6f; },
         "Reset Plan View"},
        {kCmdViewZoomOne, [&] { s->planZoom = 2.0f; }, [&] { return s->planZoom == 1.0f; }, nullptr},
        {kCmdViewGridVisible, [&] { s->gridVisible = 0; }, [&] { return s->gridVisible == 1; }, "Grid Visible"},
        {kCmdViewSnapToGrid, [&] { s->snapToGrid = 1; }, [&] { return s->snapToGrid == 0; }, "Snap to Grid"},
        {kCmdViewGridDots, [&] { s->gridStyle = 1; }, [&] { return s->gridStyle == 2; }, "Grid Dot Style"},
        {kCmdViewGridLines, [&] { s->gridStyle = 2; }, [&] { return s->gridStyle == 1; }, "Grid Line Style"},
        {kCmd3DFinalRenderOn, [&] { s->finalRenderValue = 0; }, [&] { return s->finalRenderValue == 1; }, nullptr},
        {kCmd3DFinalRenderOff, [&] { s->finalRenderValue = 1; }, [&] { return s->finalRenderValue == 0; }, nullptr},
        {kCmd3DShadowLow, [&] { s->ShadowQuality = 5; }, [&] { return s->ShadowQuality == 0; }, nullptr},
        {kCmd3DShadowHigh, [&] { s->ShadowQuality = 0; }, [&] { return s->ShadowQuality == 5; }, nullptr},
        {kCmd3DQualityLow, [] {}, [&] { return s->finalQualityLevel == 4; }, nullptr},
        {kCmd3DQualityHigh, [] {}, [&] { return s->finalQualityLevel == 8; }, nullptr},
        {kCmd3DQualityExcellent, [] {}, [&] { return s->finalQualityLevel == 24; }, nullptr},
        // Each floor command is a step "View Working Floor" (the snapshots hold which floors are
        // shown and worked on); it once recorded none for showing floors alone.
        {kCmdDesignViewWorkingFloor, [] {}, [&] { return shownFloors() == 1; }, "View Working Floor"},
        {kCmdDesignSecondFloor, [] {}, [&] { return shownFloors() == 2 && ActiveDesign->workingFloor == floors[1]; },
         "View Working Floor"},
        {kCmdDesignViewAllFloors, [] {}, [&] { return shownFloors() == 7; }, "View Working Floor"},
        {kCmdDesignFirstFloor, [] {}, [&] { return shownFloors() == 7 && ActiveDesign->workingFloor == floors[0]; },
         "View Working Floor"},
        // Reset 3D View shows the view with the fly-around angles at 20 and 330 degrees; Plan View
        // hides it.
        {kCmd3DReset, [&] { s->flyPitch = 5, s->flyHeading = 10; },
         [&] { return s->flyPitch == 20 && s->flyHeading == 330 && IsWindowVisible(ViewFrameWindow); },
         "Reset 3D View"},
        {kCmdWindowPlanFull, [] {}, [&] { return !IsWindowVisible(ViewFrameWindow); }, nullptr},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      c.before();
      PushUndoStateForAddOns("Before");
      const int32_t steps = UndoStepCount;
      SendMessage(frame, WM_COMMAND, c.id, 0);
      Pump();
      s = ActiveSettings();
      EXPECT_TRUE(c.after());
      if (c.label) {
        EXPECT_EQ(UndoStepCount - steps, 1);
        EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), c.label);
      } else {
        EXPECT_EQ(UndoStepCount, steps) << "no step";
      }
    }
  });
}

// Regression: "View Working Floor Only" and "View All Floors" recorded no undo step, since the
// snapshots did not hold which floors are shown. Each floor command is the step "View Working
// Floor", and Undo and Redo show the floors, the working floor and the commands' "working floor
// only" state as each step left them.
TEST_F(DadarazaTest, TheFloorCommandsAreStepsThatUndoShowsBack) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    LayerRecord* floors[3] = {FindLayerByName("First Floor"), FindLayerByName("Second Floor"),
                              FindLayerByName("Third Floor")};
    ASSERT_TRUE(floors[0] && floors[1] && floors[2]);
    const auto shown = [&] { return floors[0]->shown * 1 + floors[1]->shown * 2 + floors[2]->shown * 4; };
    ASSERT_EQ(shown(), 7);
    const int32_t steps = UndoStepCount;
    SendMessage(frame, WM_COMMAND, kCmdDesignSecondFloor, 0);
    SendMessage(frame, WM_COMMAND, kCmdDesignViewWorkingFloor, 0);
    EXPECT_EQ(UndoStepCount, steps + 2);
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "View Working Floor");
    EXPECT_EQ(shown(), 2);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(shown(), 7) << "all floors shown again";
    EXPECT_EQ(ActiveDesign->workingFloor, floors[1]);
    EXPECT_EQ(WorkingFloorOnly, 0);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(ActiveDesign->workingFloor, floors[0]) << "the first floor worked on again";
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(ActiveDesign->workingFloor, floors[1]);
    EXPECT_EQ(WorkingFloorOnly, 1);
    // Working on another floor keeps to "working floor only" after the redo.
    SendMessage(frame, WM_COMMAND, kCmdDesignThirdFloor, 0);
    EXPECT_EQ(shown(), 4);
  });
}

// Regression: the 3D view's normal place (5321) was the editor's (half the width less 31, the
// depth 0.7 of it, short of the scroll bars). The animator's: from the MDI client's middle to its
// right and bottom edges, its top 0.68 of the half width down.
TEST_F(DadarazaTest, TheNormalLayoutPutsThe3DViewAtTheAnimatorsPlace) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    SendMessage(frame, WM_COMMAND, kCmdWindowNormalLayout, 0);
    RECT mdi{};
    GetClientRect(MdiClientWindow, &mdi);
    const int w = mdi.right - mdi.left, h = mdi.bottom - mdi.top;
    const int down = static_cast<int>(w / 2 * 0.68f);
    const RECT place = PlaceOf(ViewFrameWindow);
    EXPECT_EQ(place.left, 24 + w / 2);
    EXPECT_EQ(place.top, 29 + down);
    EXPECT_EQ(place.right - place.left, w - w / 2);
    EXPECT_EQ(place.bottom - place.top, h - down);
  });
}

// Regression: undoing a step (a rotation) switched the Roofing Plan view off: the snapshot brought
// back the plans shown when it was taken. Showing a plan is no step (its commands record none), so
// an undo and a redo leave the plans shown as they are.
TEST_F(DadarazaTest, UndoAndRedoLeaveThePlansShown) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    const float x = path->firstPoint->position[0];
    ASSERT_EQ(ActiveSettings()->visiblePlans & PlanRoofing, 0u);
    const int32_t steps = UndoStepCount;
    SendMessage(frame, WM_COMMAND, 5500 + 4, 0);  // View > Visible Plans > Roofing Plan
    EXPECT_EQ(UndoStepCount, steps) << "no step";
    const uint32_t shown = ActiveSettings()->visiblePlans;
    ASSERT_NE(shown & PlanRoofing, 0u);
    SelectPlanObject(path, 1, false);
    SendMessage(frame, WM_COMMAND, kCmdEditNudgeRight, 0);
    ASSERT_EQ(UndoStepCount, steps + 1);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    path = FirstPath();
    ASSERT_NE(path, nullptr);
    EXPECT_FLOAT_EQ(path->firstPoint->position[0], x) << "the nudge taken back";
    EXPECT_EQ(ActiveSettings()->visiblePlans, shown);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_NE(FirstPath()->firstPoint->position[0], x) << "and made again";
    EXPECT_EQ(ActiveSettings()->visiblePlans, shown);
  });
}

// The keys edit the selected path, each an undo step; Undo and Redo step through them with the
// path back on its own floor, and the Edit menu names the steps.
TEST_F(DadarazaTest, EditKeysAreUndoStepsOfThePaths) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    LayerRecord* floor = path->layer;
    UndoItems items = OpenEditMenu(frame);
    EXPECT_EQ(items.undo, "&Undo\tCtrl+Z");
    EXPECT_TRUE(items.undoGreyed) << "nothing to take back after the design came";
    SetObjectPointsSelection(path, 1);
    const float x = path->firstPoint->position[0];
    SendMessage(ActivePlanCanvas, WM_KEYDOWN, VK_RIGHT, 0);
    path = FirstPath();
    ASSERT_NE(path, nullptr);
    EXPECT_GT(path->firstPoint->position[0], x);
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Nudge Right");
    SendMessage(ActivePlanCanvas, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(FirstPath(), nullptr);
    items = OpenEditMenu(frame);
    EXPECT_EQ(items.undo, "&Undo Delete\tCtrl+Z");
    EXPECT_FALSE(items.undoGreyed);
    EXPECT_TRUE(items.redoGreyed);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    path = FirstPath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->layer, floor) << "back on its own floor";
    EXPECT_STREQ(PathFieldsOf(path)->pathName, "Hall walk");
    EXPECT_EQ(path->pointCount, 3);
    EXPECT_GT(path->firstPoint->position[0], x) << "as it was after the nudge";
    items = OpenEditMenu(frame);
    EXPECT_EQ(items.undo, "&Undo Nudge Right\tCtrl+Z");
    EXPECT_EQ(items.redo, "&Redo Delete\tCtrl+Y");
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    ASSERT_NE(FirstPath(), nullptr);
    EXPECT_FLOAT_EQ(FirstPath()->firstPoint->position[0], x);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_GT(FirstPath()->firstPoint->position[0], x);
    // A snapshot that cannot be read: the paths stay, the message shows, undo stops.
    std::ofstream(casarix::ResolvePath(UndoSnapshotPath(DadarazaUndoRing, DadarazaUndoRing.current - 1)),
                  std::ios::binary | std::ios::trunc)
        << "damaged";
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("An error was encountered while attempting to restore the Undo state.", IDOK);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    ASSERT_NE(FirstPath(), nullptr);
    EXPECT_GT(FirstPath()->firstPoint->position[0], x);
    EXPECT_EQ(FirstPath()->pointCount, 3);
    EXPECT_FALSE(DadarazaUndoRing.enabled);
  });
}

// A design file of the editor opens in place of the received design, its paths none (the editor's
// files carry no path rows), the oldest files' green plan colour the animator's olive.
TEST_F(DadarazaTest, ADesignFileOpensInPlaceOfTheDesign) {
  const std::string file = folder_.program("house.qro");
  {
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign active;
    ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(0, 0, 0), wall);
    AppendOutlinePoint(CreatePointAt(240, 0, 0), wall);
    AppendObjectToLayer(wall, ActiveDesign->workingFloor);
    const uint16_t green[3] = {0, 192, 0};
    std::memcpy(reinterpret_cast<uint8_t*>(ActiveSettings()) + 114, green, sizeof green);
    ASSERT_TRUE(StoreDesignFile(file.c_str()));
  }
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_EQ(PathCount(), 1);
    ASSERT_TRUE(OpenDesignFileForDadaraza(file.c_str()));
    EXPECT_EQ(PathCount(), 0);
    int walls = 0;
    for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
      for (ObjectRecord* o = l->firstObject; o; o = o->next) walls += o->kind == ObjectKind::Wall;
    EXPECT_EQ(walls, 1);
    uint16_t colour[3];
    std::memcpy(colour, reinterpret_cast<const uint8_t*>(ActiveSettings()) + 114, sizeof colour);
    EXPECT_EQ(colour[0], 24415);
    EXPECT_EQ(colour[1], 36751);
    EXPECT_EQ(colour[2], 12079);
    EXPECT_FALSE(OpenDesignFileForDadaraza(folder_.program("missing.qro").c_str()));
  });
}

// ----- Casarix starts the animator as a process of its own -----

// Casarix's launch writes the file and starts the program in its folder; the animator says it is
// open with Casarix's number, and Casarix's close request ends it with no update, the file as it
// was.
TEST_F(DadarazaTest, CasarixStartsItAndItClosesOnRequest) {
  std::filesystem::copy_file(DAVUREZI_PROGRAM_PATH, folder_.disk("PlugIns/Davurezi/davurezi"));
  std::ofstream(folder_.disk(casarix::kPortableMarkerName));  // a copy of the build: it writes here
  std::ofstream(folder_.disk("PlugIns/Davurezi.QEG"))
      << "[Description]\nID=113\nType=1\nDirectory=Davurezi\nImage=davurezi.ico\nPlugIn=davurezi\n"
         "DisplayName=Davurezi\nFileVersion=12000\n";
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("CASARIX_BUS_DIR", bus_.c_str(), 1);  // the started program joins this test's bus
  Run("", [&](HWND frame) {
    ASSERT_NE(ActiveDesign, nullptr);
    ToolpodRecord* record = FindToolpodDescriptor(113);
    ASSERT_NE(record, nullptr);
    // This side joins the bus before the animator answers on it.
    PostMessage(HWND_BROADCAST, RegisterWindowMessage("DAVUREZI TEST JOINS"), 0, 0);
    ASSERT_TRUE(LaunchToolpod(record));
    const std::string written = ReadFile(ExchangeDisk());
    EXPECT_FALSE(written.empty());
    bool open = false;
    for (int i = 0; i < 20000 && !open; ++i) {
      Pump();
      open = ToolpodOpenId == 113;
      usleep(1000);
    }
    EXPECT_TRUE(open) << "the animator said it holds the design";
    PostMessage(HWND_BROADCAST, ProgramMessages.hubRequestClose, 0, 0);
    for (int i = 0; i < 20000 && ToolpodOpenId != 0; ++i) {
      Pump();
      usleep(1000);
    }
    EXPECT_EQ(ToolpodOpenId, 0) << "the animator closed and said so";
    FreeToolpodRecord(record);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  unsetenv("CASARIX_BUS_DIR");
}

}  // namespace
