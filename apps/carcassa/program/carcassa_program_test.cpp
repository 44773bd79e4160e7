// Carcassa as a program: started on Casarix's exchange file it keeps the selected cabinet, tells
// Casarix it holds the design, and on closing asks whether to hand the cabinet back and says what
// it did; started on a unit letter it makes a new cabinet; and as a process of its own, started by
// Casarix's add-on list.
#include <gtest/gtest.h>

#include "apps/carcassa/testing/carcassa_run_fixture.h"

namespace {

using namespace carcassa_testing;

// The starts: what is read, what is kept, whether Casarix hears that Carcassa holds the design.
TEST_F(CarcassaTest, StartsOnTheExchangeFileAUnitLetterOrNothing) {
  enum class File { kSelectedCabinet, kNoSelectedCabinet, kUnmadeType, kMissing, kVersion11000 };
  struct Case {
    const char* what;
    File file;
    bool pathOnLine;       // else the line below
    const char* line;
    bool pieces;           // in Carcassa's design after the read, made from the received record
    bool received;
    bool open;             // the open notice heard
    const char* message;   // shown at start, or null
    const char* title;     // of the design window
  };
  // A file named on the line that is not there was once passed over without a word.
  const std::string missing = "Unable to open file: " + ExchangeDisk() + ".\r\n\r\nPlease check that the file exists and try again.";
  const Case cases[] = {
      {"a selected cabinet", File::kSelectedCabinet, true, "", true, true, true, nullptr, "Data.QXF"},
      {"no cabinet selected", File::kNoSelectedCabinet, true, "", false, false, true, nullptr, "Data.QXF"},
      {"a selected cabinet whose record is of no type Carcassa makes", File::kUnmadeType, true, "", false, false, true,
       nullptr, "Data.QXF"},
      {"a missing file", File::kMissing, true, "", false, false, false, missing.c_str(), "Untitled"},
      {"a file of version 11000", File::kVersion11000, true, "", false, false, false, kNewerVersionText, "Untitled"},
      {"a lone E", File::kSelectedCabinet, false, "E", false, false, false, nullptr, "Untitled"},
      {"no line, the default file there", File::kSelectedCabinet, false, "", true, true, true, nullptr, "Data.QXF"},
      {"no line, no default file", File::kMissing, false, "", false, false, false, nullptr, "Untitled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    casarix::ClearMessageBoxLog();
    std::filesystem::remove(ExchangeDisk());
    if (c.file != File::kMissing)
      WriteCasarixFile(12000, c.file != File::kNoSelectedCabinet,
                       c.file == File::kUnmadeType ? CARCASSA_CABINET_FILE : kTwoDoorCabinet);
    if (c.file == File::kVersion11000) {
      std::string bytes = ReadFile(ExchangeDisk());
      ASSERT_TRUE(Patch(&bytes, Le32(static_cast<int32_t>(connection_)) + Le32(12000),
                        Le32(static_cast<int32_t>(connection_)) + Le32(11000)));
      WriteBytes(bytes);
    }
    const std::string before = ReadFile(ExchangeDisk());
    bool ran = false;
    RunCarcassa(c.pathOnLine ? ExchangeFile() : c.line, [&](HWND frame) {
      ran = true;
      char title[64] = {};
      GetWindowText(frame, title, sizeof title);
      EXPECT_EQ(std::string(title).rfind("Tarvo Carcassa", 0), 0u) << title;
      ASSERT_NE(ActivePlanCanvas, nullptr);
      char name[64] = {};
      GetWindowText(GetParent(ActivePlanCanvas), name, sizeof name);
      EXPECT_STREQ(name, c.title);
      ASSERT_NE(ActiveDesign, nullptr);
      EXPECT_EQ(DesignWindowCount(), 1);
      for (const char* name : {"First Floor", "Second Floor", "Third Floor"}) EXPECT_NE(FindLayerByName(name), nullptr);
      // The received group goes (the hand-back gathers the pieces again); its pieces are made
      // from its record, like a new cabinet's.
      EXPECT_EQ(CountCabinets(), 0);
      EXPECT_EQ(CountObjects() > 0, c.pieces);
      EXPECT_EQ(CabinetReceived, c.received);
      // A group whose record Carcassa cannot make is still the one a cabinet made here replaces.
      EXPECT_EQ(ReceivedCabinet.objectId, c.received || c.file == File::kUnmadeType ? cabinetId_ : 0);
      if (c.received) {
        ASSERT_NE(TheCabinetRecord, nullptr);
        EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType), kBaseCabinet);
        EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 2);
      }
      EXPECT_EQ(CabinetDirectStart, std::string(c.line) == "E");
      EXPECT_EQ(ActiveSettings()->modified, 0);
      EXPECT_TRUE(IsWindowVisible(ViewFrameWindow)) << "the 3D view shows the design";
      if (c.open) EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY OPEN #", connection_)));
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(ran);
    if (!c.open) EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY OPEN #", connection_)));
    if (c.message) EXPECT_TRUE(Said(c.message)) << c.message;
    else EXPECT_FALSE(Said(missing));
    // Unchanged: no question, nothing written, Casarix told that nothing comes back.
    EXPECT_FALSE(Said(kUpdateQuestion) || Said(kAddQuestion));
    EXPECT_EQ(ReadFile(ExchangeDisk()), before);
    if (std::string(c.line) == "E")
      EXPECT_TRUE(HeardAfterPumping(RegisterWindowMessage("CABINET CLOSING WITH NO UPDATE")));
    else if (c.file != File::kMissing)
      EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
    EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_)));
    EXPECT_FALSE(std::filesystem::exists(folder_.disk("TarvoPREFS.INI"))) << "no preferences written";
  }
}

// Regression: started alone from a shell in another folder (the home folder), Carcassa took that
// folder for its program folder: its help "is not installed", its cabinet had no textures, and
// its undo snapshots went into "PlugIns/Carcassa/Data" there. Its program folder is the one its
// executable lies in, two names up, and the folder it was started in stays as it was.
TEST_F(CarcassaTest, StartedAloneFromAnotherFolderItsProgramFolderIsItsExecutables) {
  const std::string home = folder_.disk("home");
  std::filesystem::create_directories(home);
  std::filesystem::current_path(home);
  casarix::SetProgramFolder(folder_.program("PlugIns\\Carcassa").c_str());  // where its executable lies
  bool ran = false;
  RunOnTwoDoorCabinet([&](HWND) {
    ran = true;
    EXPECT_EQ(TheProgram().folder, folder_.program());
    EXPECT_EQ(GetHelpFilePath(), folder_.program() + "\\PlugIns\\Carcassa\\Carcassa.chm");
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "nothing written in the folder it was started in";
}

// The close: the question by what was received, and what each answer hands back and says.
TEST_F(CarcassaTest, TheCloseAsksAndSaysWhetherTheCabinetCameBack) {
  struct Case {
    const char* what;
    bool selected;          // a cabinet received
    bool modified;
    std::vector<int> answers;
    bool unwritable;
    bool hubRequest;
    const char* question;   // asked, or null
    bool update;            // CLOSING UPDATE heard, the reply written
    bool keptInFile = false;  // after a failed hand-back, Save As given a file
    bool unmadeType = false;  // the selected cabinet's record of no type Carcassa makes
  };
  const Case cases[] = {
      {"unchanged", true, false, {}, false, false, nullptr, false},
      {"changed, yes", true, true, {IDYES}, false, false, kUpdateQuestion, true},
      {"nothing received, yes", false, true, {IDYES}, false, false, kAddQuestion, true},
      {"no", true, true, {IDNO}, false, false, kUpdateQuestion, false},
      {"cancel, then no", true, true, {IDCANCEL, IDNO}, false, false, kUpdateQuestion, false},
      {"yes, the reply cannot be written, Save As cancelled, then no", true, true, {IDYES, IDNO}, true, false,
       kUpdateQuestion, false},
      {"yes, the reply cannot be written, saved as a cabinet file, then no", true, true, {IDYES, IDNO}, true, false,
       kUpdateQuestion, false, true},
      {"Casarix asks it to close", true, true, {}, false, true, nullptr, false},
      // Nothing was made of it: Yes hands nothing back, and Casarix keeps the cabinet it sent.
      {"a record it cannot make, yes", true, true, {IDYES}, false, false, kAddQuestion, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    casarix::ClearMessageBoxLog();
    WriteCasarixFile(12000, c.selected, c.unmadeType ? CARCASSA_CABINET_FILE : kTwoDoorCabinet);
    const std::string before = ReadFile(ExchangeDisk());
    int asked = 0;
    std::string question;
    bool stayedOpen = false;
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      ActiveSettings()->modified = c.modified ? 1 : 0;
      if (c.unwritable) CabinetExchangePath = folder_.program("PlugIns");  // a folder: no file goes there
      casarix::SetCommonDialogsScripted(true);
      std::filesystem::remove(folder_.disk("kept.QCA"));
      if (c.keptInFile) casarix::AnswerFileDialog(folder_.disk("kept.QCA"));
      const size_t dialogs = casarix::CommonDialogLog().size();
      Answer(c.answers, &asked, &question);
      if (c.hubRequest) {
        // A close request of another connection is not Casarix's to this Carcassa.
        PostMessage(HWND_BROADCAST, Named("HUB REQUEST CLOSE #", connection_ + 1), 0, 0);
        for (int i = 0; i < 200; ++i) Pump();
        EXPECT_TRUE(IsWindow(frame)) << "still running";
        PostMessage(HWND_BROADCAST, Named("HUB REQUEST CLOSE #", connection_), 0, 0);
        return;
      }
      PostMessage(frame, WM_CLOSE, 0, 0);
      if (c.answers.size() > 1) {
        // Still running after Cancel or a failed hand-back: the user closes again.
        SendMessage(frame, WM_CLOSE, 0, 0);
        stayedOpen = IsWindow(frame);
        // The failure message, then the Save As dialog of a cabinet file.
        EXPECT_EQ(casarix::CommonDialogLog().size(), dialogs + (c.unwritable ? 1 : 0));
        if (c.unwritable && casarix::CommonDialogLog().size() > dialogs) {
          EXPECT_EQ(casarix::CommonDialogLog().back().kind, casarix::CommonDialogKind::Save);
          EXPECT_EQ(casarix::CommonDialogLog().back().defExt, "QCA");
        }
        const std::string kept = ReadFile(folder_.disk("kept.QCA"));
        EXPECT_EQ(kept.substr(0, 4), c.keptInFile ? std::string("\x00\x00\x2a\xf8", 4) : std::string());
        if (c.unwritable) CabinetExchangePath = ExchangeFile();
        PostMessage(frame, WM_CLOSE, 0, 0);
      }
    });
    EXPECT_EQ(asked, static_cast<int>(c.answers.size()));
    if (c.question) EXPECT_EQ(question, c.question);
    if (c.answers.size() > 1) EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Said("Plug-In File Error"), c.unwritable);
    if (c.update) {
      EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_)));
      EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
      const std::string reply = ReadFile(ExchangeDisk());
      ASSERT_GE(reply.size(), 10u);
      int32_t sender = 0, version = 0;
      std::memcpy(&sender, reply.data(), 4);
      std::memcpy(&version, reply.data() + 4, 4);
      EXPECT_EQ(sender, 131);
      EXPECT_EQ(version, 12000);
      const std::string trailer = Le16(500) + Le16(600) + Le32(0) + Le16(601);
      EXPECT_EQ(reply.substr(reply.size() - trailer.size()), trailer);
      const std::string replaced = Le16(310) + Le32(cabinetId_) + trailer;
      EXPECT_EQ(reply.find(replaced) != std::string::npos, c.selected) << "names the cabinet it replaces";
    } else {
      EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
      EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_)));
      EXPECT_EQ(ReadFile(ExchangeDisk()), before) << "nothing handed back";
    }
    int announcements = 0;
    for (UINT m : Heard())
      announcements += m == Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_) ||
                       m == Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_);
    EXPECT_EQ(announcements, 1) << "told once";
  }
}

// The reply of every version goes back into Casarix's design through Casarix's own reader: the
// changed cabinet stands where the old one stood, with its record and its pieces as cabinet parts,
// and everything else of the design is as it was.
TEST_F(CarcassaTest, CasarixTakesTheReplyOfEveryVersion) {
  for (int32_t version : kExchangeVersions) {
    SCOPED_TRACE(version);
    Heard().clear();
    WriteCasarixFile(version);
    // A longer file than the reply: nothing of it may stay behind.
    {
      std::ofstream pad(ExchangeDisk(), std::ios::binary | std::ios::app);
      pad << std::string(4096, '\x7f');
    }
    int asked = 0;
    std::string question;
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      ASSERT_TRUE(CabinetReceived);
      ActiveSettings()->modified = 1;
      Answer({IDYES}, &asked, &question);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    ASSERT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_)));
    const std::string reply = ReadFile(ExchangeDisk());
    EXPECT_EQ(reply.find(std::string(16, '\x7f')), std::string::npos) << "no tail of the longer file";
    ScopedProgramProfile casarix(CasarixProfile());
    ActiveDesign = hub_;
    const int objectsBefore = CountObjects();
    ASSERT_TRUE(ReadExchangeFile(ExchangeFile().c_str()));
    EXPECT_EQ(CountObjects(), objectsBefore) << "the cabinet replaced, not added";
    EXPECT_EQ(CountCabinets(), 2) << "the replaced one and the one upstairs";
    ObjectRecord* back = nullptr;
    for (ObjectRecord* o = hub_->firstFloor->firstObject; o; o = o->next) {
      EXPECT_NE(o->objectId, cabinetId_) << "the old cabinet is gone";
      if (o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup) back = o;
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->kindData, nullptr) << "with its record";
    int pieces = 0;
    for (ObjectRecord* p = back->firstChild; p; p = p->next) {
      EXPECT_EQ(p->kind, ObjectKind::Slab);
      ++pieces;
    }
    EXPECT_GT(pieces, 0);
    ActiveDesign = nullptr;
  }
}

// Damaged or hostile input gives a clear outcome: the design empty or as sent, nothing written.
TEST_F(CarcassaTest, DamagedFilesLeaveAClearOutcome) {
  struct Case {
    const char* what;
    std::function<bool(std::string*)> damage;
    bool read;          // the design was taken
    bool homeKept;      // the home folder stayed the working folder
  };
  const std::string folder = folder_.program();
  auto folderField = [&](const std::string& replacement) {
    return [folder, replacement, this](std::string* b) {
      return Patch(b, Le32(static_cast<int32_t>(folder.size())) + folder,
                   Le32(static_cast<int32_t>(replacement.size())) + replacement);
    };
  };
  const Case cases[] = {
      {"a truncated header", [](std::string* b) { b->resize(7); return true; }, false, true},
      {"a sender folder of 600 characters", folderField(std::string(600, 'x')), true, true},
      {"a sender folder naming no folder", folderField(folder + "\\nowhere"), true, true},
      {"a floor name longer than the file",
       [](std::string* b) { return Patch(b, Le32(11) + "First Floor", Le32(0x7fffff00) + "First Floor"); }, false,
       true},
      {"a cabinet record of 200 bytes",
       [](std::string* b) {
         const std::string open = Le16(306) + Le32(158);
         const size_t at = b->find(open);
         if (at == std::string::npos) return false;
         b->replace(at, open.size(), Le16(306) + Le32(200));
         b->insert(at + open.size() + 158, std::string(42, '\0'));
         return true;
       },
       true, true},
      {"no Second Floor", [](std::string* b) { return Patch(b, "Second Floor", "Secund Floor"); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    casarix::ClearMessageBoxLog();
    WriteCasarixFile();
    std::string bytes = ReadFile(ExchangeDisk());
    ASSERT_TRUE(c.damage(&bytes));
    WriteBytes(bytes);
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      ASSERT_NE(ActiveDesign, nullptr);
      if (c.homeKept) EXPECT_EQ(TheProgram().folder, folder_.program());
      const bool recordless = std::string(c.what) == "a cabinet record of 200 bytes";
      // Read, the cabinet is made again from its record; the group without one is the one a
      // cabinet of the wizard would replace.
      EXPECT_EQ(CountObjects() > 0, c.read && !recordless) << (c.read ? "the cabinet made" : "the design empty");
      EXPECT_EQ(CountCabinets(), 0);
      for (const char* name : {"First Floor", "Second Floor", "Third Floor"}) EXPECT_NE(FindLayerByName(name), nullptr);
      if (recordless) {
        EXPECT_FALSE(CabinetReceived) << "no record of ours came with it";
        EXPECT_EQ(ReceivedCabinet.objectId, cabinetId_);
      }
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(ReadFile(ExchangeDisk()), bytes) << "nothing written";
    if (!c.read) EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY OPEN #", connection_)));
  }
}

// New designs take Carcassa's defaults (the terrain cell, floor defaults and curve steps keep the
// editor's, which later code divides by) and the plan colours of the preferences file.
TEST_F(CarcassaTest, NewDesignsTakeCarcassasDefaultsAndColours) {
  folder_.write("TarvoPREFS.INI", "[GridColor]\nRed=1\n[TopoLinesVisible]\nFlag=2\n[TopoLineColor]\nBlue=9\n");
  RunCarcassa("", [&](HWND frame) {
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->groundMaterial, 1150);
    EXPECT_EQ(s->sunlightOn, 0);
    EXPECT_EQ(s->SunlightBrightness, 100);
    EXPECT_FLOAT_EQ(s->AmbientBrightness, 1.2f);
    EXPECT_EQ(s->angleFormat, 2);
    EXPECT_GT(s->terrainGridValue, 0.0f);
    EXPECT_EQ(s->GridColor.red, 1) << "from the file";
    EXPECT_EQ(s->GridColor.green, 0xB0B0) << "Carcassa's default";
    EXPECT_EQ(reinterpret_cast<unsigned char*>(s)[3498], 0) << "2 hides the topography lines";
    uint16_t topoBlue = 0;
    std::memcpy(&topoBlue, reinterpret_cast<unsigned char*>(s) + 3504, 2);
    EXPECT_EQ(topoBlue, 9);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The frame's layout: the 3D view over most of the frame, the right-hand column kept free, the
// MDI client small beneath the 3D view, the status bar along the bottom.
TEST_F(CarcassaTest, TheFrameLaysOutItsPanes) {
  RunCarcassa("", [&](HWND frame) {
    RECT client{};
    GetClientRect(frame, &client);
    const int W = FrameScrollBarWidth();
    ASSERT_NE(ViewFrameWindow, nullptr);
    const RECT view = PlaceOf(ViewFrameWindow);
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.right - view.left, client.right - (W + 29 + 79));
    EXPECT_EQ(view.bottom - view.top, client.bottom - 19);
    EXPECT_EQ(client.right - view.right, CabinetColumnWidth(W) + 6) << "the column beside the view";
    const RECT mdi = PlaceOf(MdiClientWindow);
    EXPECT_EQ(mdi.left, 5);
    EXPECT_EQ(mdi.top, 5);
    EXPECT_EQ(mdi.right - mdi.left, 100);
    const RECT status = PlaceOf(StatusBarWindow);
    EXPECT_EQ(status.top, client.bottom - 17);
    EXPECT_EQ(status.bottom - status.top, 17);
    ASSERT_NE(CabinetSecondToolPane, nullptr);
    EXPECT_EQ(PlaceOf(CabinetSecondToolPane).top, client.bottom - 146);
    EXPECT_FALSE(IsWindowVisible(CabinetSecondToolPane));
    // The side panel fills the right-hand column, and follows the frame's size.
    for (int shrink : {0, 120}) {
      SCOPED_TRACE(shrink);
      if (shrink) {
        RECT outer{};
        GetWindowRect(frame, &outer);
        SetWindowPos(frame, nullptr, 0, 0, outer.right - outer.left - shrink, outer.bottom - outer.top - shrink,
                     SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        GetClientRect(frame, &client);
      }
      ASSERT_NE(CabinetPanelWindow, nullptr);
      const RECT panel = PlaceOf(CabinetPanelWindow);
      EXPECT_EQ(panel.left, client.right - W - 73 - 1 - 29);
      EXPECT_EQ(panel.top, client.top + 4);
      EXPECT_EQ(panel.right - panel.left, CabinetColumnWidth(W));
      EXPECT_EQ(panel.bottom - panel.top, client.bottom - client.top - 24);
      EXPECT_TRUE(IsWindowVisible(CabinetPanelWindow));
    }
    // The corner button has no action: a press there does nothing.
    SendMessage(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(DesignWindowCount(), 1);
    // The cabinet commands run Carcassa's own handlers, never Casarix's commands of their
    // numbers (5413 opens Casarix's door library): Open asks for a cabinet file, and cancelled
    // it opens nothing; the size command opens its own dialog, no file dialog.
    casarix::SetCommonDialogsScripted(true);
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    ASSERT_EQ(casarix::CommonDialogLog().size(), 1u);
    EXPECT_EQ(casarix::CommonDialogLog()[0].kind, casarix::CommonDialogKind::Open);
    SendMessage(frame, WM_COMMAND, kCabCmdSizeAll, 0);
    EXPECT_EQ(casarix::CommonDialogLog().size(), 1u);
    EXPECT_EQ(DesignWindowCount(), 1);
    casarix::ClearCommonDialogScript();
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(CabinetColumnWidth(17), 119) << "a 16-pixel scroll bar";
}

// Casarix's cabinet command waiting for the answer of the Carcassa it started on a unit letter,
// for the length of the scope.
struct CasarixAwaitsTheCabinet {
  CasarixAwaitsTheCabinet() { HoldCabinetAnswer(); }
  ~CasarixAwaitsTheCabinet() { ReleaseCabinetAnswer(); }
};

// Started on a unit letter by Casarix's cabinet command, Carcassa hands its cabinet back in
// "Carcassa.TMP" of the program folder and says "CABINET CLOSING"; with nothing made, Yes has
// nothing to hand back.
TEST_F(CarcassaTest, TheDirectStartHandsBackInTheCabinetFile) {
  CasarixAwaitsTheCabinet waiting;
  for (const bool made : {true, false}) {
    SCOPED_TRACE(made ? "a cabinet made" : "nothing made");
    Heard().clear();
    std::filesystem::remove(folder_.disk("Carcassa.TMP"));
    int asked = 0;
    std::string question;
    RunCarcassa("M", [&](HWND frame) {
      EXPECT_TRUE(CabinetDirectStart);
      EXPECT_EQ(CabinetDirectUnit, 'M');
      if (made) ASSERT_NE(AddCabinet(CARCASSA_CABINET_FILE, false), nullptr);
      ActiveSettings()->modified = 1;
      Answer({IDYES}, &asked, &question);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(question, kAddQuestion);
    EXPECT_EQ(std::filesystem::exists(folder_.disk("Carcassa.TMP")), made);
    EXPECT_TRUE(HeardAfterPumping(RegisterWindowMessage(made ? "CABINET CLOSING" : "CABINET CLOSING WITH NO UPDATE")));
    EXPECT_FALSE(HeardMessage(RegisterWindowMessage(made ? "CABINET CLOSING WITH NO UPDATE" : "CABINET CLOSING")));
  }
  // Casarix reads the cabinet file back as a new cabinet.
  ScopedProgramProfile casarix(CasarixProfile());
  BuildHub(false);
  ActiveDesign = hub_;
  int asked = 0;
  std::string question;
  RunCarcassa("E", [&](HWND frame) {
    ASSERT_NE(AddCabinet(CARCASSA_CABINET_FILE, false), nullptr);
    ActiveSettings()->modified = 1;
    Answer({IDYES}, &asked, &question);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  ActiveDesign = hub_;
  CabinetRecord* record = nullptr;
  EXPECT_TRUE(ImportCabinetFile(folder_.program("Carcassa.TMP").c_str(), &record));
  EXPECT_NE(record, nullptr);
  std::free(record);
  ActiveDesign = nullptr;
}

// Exchange files as Casarix wrote them at the oldest and the newest version (kept under
// testing/): the selected cabinet of the first floor is the one kept, with its record.
TEST_F(CarcassaTest, StoredExchangeFilesRead) {
  for (const char* name : {"cabinet_5000.QXF", "cabinet_12000.QXF"}) {
    SCOPED_TRACE(name);
    std::filesystem::copy_file(std::string(CARCASSA_TESTDATA) + "/" + name, ExchangeDisk(),
                               std::filesystem::copy_options::overwrite_existing);
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      EXPECT_TRUE(CabinetReceived);
      EXPECT_EQ(CountCabinets(), 0);
      ASSERT_NE(FindLayerByName("First Floor"), nullptr);
      EXPECT_NE(FindLayerByName("First Floor")->firstObject, nullptr) << "its pieces made on the first floor";
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
  }
}

// ----- Casarix starts Carcassa as a process of its own -----

// The add-on list writes the file and starts the program; Carcassa says it holds the design with
// Casarix's number, and Casarix's close request ends it with no update, the file as it was.
TEST_F(CarcassaTest, CasarixStartsItAndItClosesOnRequest) {
  std::filesystem::copy_file(CARCASSA_PROGRAM_PATH, folder_.disk("PlugIns/Carcassa/carcassa"));
  std::ofstream(folder_.disk(casarix::kPortableMarkerName));  // a copy of the build: it writes here
  std::ofstream(folder_.disk("PlugIns/Carcassa.QEG"))
      << "[Description]\nID=131\nType=1\nDirectory=Carcassa\nImage=carcassa.ico\nPlugIn=carcassa\n"
         "DisplayName=Carcassa\nFileVersion=12000\n";
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("CASARIX_BUS_DIR", bus_.c_str(), 1);  // the started program joins this test's bus
  Run("", [&](HWND frame) {
    ASSERT_NE(ActiveDesign, nullptr);
    AddWall(ActiveDesign->workingFloor, 0, 0, 240, 0);
    ASSERT_NE(AddCabinet(kTwoDoorCabinet, true), nullptr);
    ToolpodRecord* record = FindToolpodDescriptor(131);
    ASSERT_NE(record, nullptr);
    PostMessage(HWND_BROADCAST, RegisterWindowMessage("CARCASSA TEST JOINS"), 0, 0);
    ASSERT_TRUE(LaunchToolpod(record));
    const std::string written = ReadFile(ExchangeDisk());
    EXPECT_FALSE(written.empty());
    bool open = false;
    for (int i = 0; i < 20000 && !open; ++i) {
      Pump();
      open = ToolpodOpenId == 131;
      usleep(1000);
    }
    EXPECT_TRUE(open) << "Carcassa said it holds the design";
    PostMessage(HWND_BROADCAST, ProgramMessages.hubRequestClose, 0, 0);
    for (int i = 0; i < 20000 && ToolpodOpenId != 0; ++i) {
      Pump();
      usleep(1000);
    }
    EXPECT_EQ(ToolpodOpenId, 0) << "Carcassa closed and said so";
    EXPECT_EQ(CountCabinets(), 1) << "nothing merged";
    FreeToolpodRecord(record);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  unsetenv("CASARIX_BUS_DIR");
}

// "Include Drawers" through the frame: the drawers come, the item is checked, one undo step;
// Ctrl+Z takes them away again.

TEST_F(CarcassaTest, TheDrawerSwitchChecksItsItemAndRecordsAStep) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeTwoDoorBaseCabinet();
    const auto drawers = [] {
      int n = 0;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) n += o->subtype == kDrawerPiece;
      return n;
    };
    EXPECT_EQ(drawers(), 0);
    const int32_t before = CabinetUndoRing.current;
    SendMessage(frame, WM_COMMAND, kCabCmdDrawers, 0);
    EXPECT_EQ(drawers(), 2);
    EXPECT_TRUE(GetMenuState(GetMenu(frame), kCabCmdDrawers, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_NE(CabinetUndoRing.current, before) << "one step";
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(CabinetUndoRing.current, before);
    EXPECT_EQ(drawers(), 0) << "the pieces as they were";
    EXPECT_FALSE(GetCabinetField(*TheCabinetRecord, CabinetFlag::hasDrawers)) << "and the record";
    EXPECT_FALSE(GetMenuState(GetMenu(frame), kCabCmdDrawers, MF_BYCOMMAND) & MF_CHECKED);
    // Redone, then a damaged record beside the snapshot refuses the undo: pieces and record stay.
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_EQ(drawers(), 2);
    std::ofstream(casarix::ResolvePath(std::string(UndoSnapshotPath(CabinetUndoRing, before)) + ".rec"),
                  std::ios::binary | std::ios::trunc) << "short";
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_NE(CabinetUndoRing.current, before);
    EXPECT_EQ(drawers(), 2);
    EXPECT_TRUE(GetCabinetField(*TheCabinetRecord, CabinetFlag::hasDrawers));
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// A cabinet made again from its record goes back into one cabinet group, turned by its facing
// angle (the record keeping it) and placed at the received centre and elevation, and Casarix takes
// it in place of the one it sent.
TEST_F(CarcassaTest, AMadeCabinetGoesBackTurnedAndPlaced) {
  WriteCasarixFile();
  int asked = 0;
  std::string question;
  float length = 0, depth = 0;
  RunCarcassa(ExchangeFile(), [&](HWND frame) {
    EXPECT_TRUE(CabinetReceived);
    CabinetRecord& r = *EnsureCabinetRecord();
    r = CabinetRecord{};
    FillCabinetDefaults(r, kBaseCabinet, 0, false);
    SetCabinetField(r, CabinetInt::cabinetType, kBaseCabinet);
    SetCabinetField(r, CabinetInt::doorCount, 2);
    SetCabinetField(r, CabinetFloat::facingAngle, 90.0f);
    length = DesignToPlanPoints(GetCabinetField(r, CabinetFloat::baseLength), ActiveSettings(), 0);
    depth = DesignToPlanPoints(GetCabinetField(r, CabinetFloat::baseDepth), ActiveSettings(), 0);
    BuildCabinetPieces();
    RebuildCabinetPieces();
    ReceivedCabinet.elevation = 36.0f;
    ReceivedCabinet.centre[0] = 100.0f, ReceivedCabinet.centre[1] = 50.0f;
    ActiveSettings()->modified = 1;
    Answer({IDYES}, &asked, &question);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  ScopedProgramProfile casarix(CasarixProfile());
  ObjectRecord* back = HubTakesReply();
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->kindData, nullptr);
  const CabinetRecord& record = *static_cast<const CabinetRecord*>(back->kindData);
  EXPECT_FLOAT_EQ(GetCabinetField(record, CabinetFloat::facingAngle), 90.0f) << "the angle kept";
  EXPECT_FLOAT_EQ(back->elevation, 36.0f);
  float box[6];
  ResetBox(box);
  AccumulateObjectExtents(back, false, box, false);
  const float spanX = box[4] - box[1], spanZ = box[5] - box[2];
  EXPECT_GT(length, depth);
  EXPECT_LT(spanX, spanZ) << "turned: its length runs along z";
  EXPECT_NEAR(spanZ, length, 0.5f);
  // At the received centre (the countertop's overhang shifts the front by a unit or two).
  EXPECT_NEAR(box[1] + spanX / 2, 100.0f, 3.0f);
  EXPECT_NEAR(box[2] + spanZ / 2, 50.0f, 0.5f);
  ActiveDesign = nullptr;
}

// A cabinet sent from Casarix is edited like a new one and goes back changed. It once kept the
// pieces it came with: the side panel showed greyed 0" fields, the panel's arrows and Include
// Drawers changed nothing in the 3D view, and after "Update changes to Cabinet?" Yes Casarix still
// had the old cabinet. Handed back unchanged, it stands where it stood.
TEST_F(CarcassaTest, AReceivedCabinetIsEditedAndGoesBackChanged) {
  enum class Edit { kNone, kWidthArrow, kNoDrawers };
  struct Case {
    const char* what;
    Edit edit;
    float longer;  // inches added to the base length
    bool drawers;  // handed back with its drawers
  };
  const Case cases[] = {
      {"unchanged", Edit::kNone, 0.0f, true},
      {"six clicks on the panel's Width arrow", Edit::kWidthArrow, 6.0f, true},
      {"Include Drawers switched off", Edit::kNoDrawers, 0.0f, false},
  };
  const auto extent = [](ObjectRecord* o, float* box) {
    ResetBox(box);
    AccumulateObjectExtents(o, false, box, false);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    // Casarix holds the cabinet turned by 90 degrees and moved off the origin.
    WriteCasarixFile(12000, true, CARCASSA_TESTDATA "/cabinet_base_2_doors.QCA", 90.0f);
    float sent[6];
    float sentLength = 0;
    {
      ScopedProgramProfile casarix(CasarixProfile());
      ObjectRecord* cabinet = nullptr;
      for (ObjectRecord* o = hub_->firstFloor->firstObject; o; o = o->next)
        if (o->objectId == cabinetId_) cabinet = o;
      ASSERT_NE(cabinet, nullptr);
      extent(cabinet, sent);
      sentLength = GetCabinetField(*static_cast<const CabinetRecord*>(cabinet->kindData), CabinetFloat::baseLength);
    }
    int asked = 0;
    std::string question;
    Answer({IDYES}, &asked, &question);
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      ASSERT_TRUE(CabinetReceived);
      ASSERT_NE(CabinetPanelWindow, nullptr);
      // The panel shows the received cabinet, its rows live.
      char text[64] = {};
      GetDlgItemText(CabinetPanelWindow, 2001, text, sizeof text);
      EXPECT_STRNE(text, "0\"");
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(CabinetPanelWindow, 2001)));
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(CabinetPanelWindow, 20001)));
      const auto bodyLength = [] {
        float box[6];
        ResetBox(box);
        for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
          if (o->subtype == kBaseBodyPiece) AccumulateObjectExtents(o, false, box, false);
        return box[4] - box[1];
      };
      const float before = bodyLength();
      EXPECT_GT(before, 0.0f) << "its pieces made from the record";
      if (c.edit == Edit::kWidthArrow) {
        for (int i = 0; i < 6; ++i) {
          casarix::InjectDelay(1000);  // never a double click
          casarix::testing::DialogDriver(CabinetPanelWindow).Click(20001);
        }
        EXPECT_NEAR(bodyLength() - before, DesignToPlanPoints(6.0f, ActiveSettings(), 0), 0.05f)
            << "the pieces made again at once";
      } else if (c.edit == Edit::kNoDrawers) {
        SendMessage(frame, WM_COMMAND, kCabCmdDrawers, 0);
        EXPECT_FALSE(GetCabinetField(*TheCabinetRecord, CabinetFlag::hasDrawers));
        int drawers = 0;
        for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) drawers += o->subtype == kDrawerPiece;
        EXPECT_EQ(drawers, 0);
      } else {
        ActiveSettings()->modified = 1;  // asked all the same
      }
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(question, kUpdateQuestion);
    ASSERT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_)));
    ScopedProgramProfile casarix(CasarixProfile());
    ObjectRecord* back = HubTakesReply();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->kindData, nullptr);
    const CabinetRecord& record = *static_cast<const CabinetRecord*>(back->kindData);
    EXPECT_FLOAT_EQ(GetCabinetField(record, CabinetFloat::baseLength), sentLength + c.longer);
    EXPECT_EQ(GetCabinetField(record, CabinetFlag::hasDrawers), c.drawers);
    EXPECT_FLOAT_EQ(GetCabinetField(record, CabinetFloat::facingAngle), 90.0f);
    float box[6];
    extent(back, box);
    const float grown = DesignToPlanPoints(c.longer, ActiveSettings(), 0);
    // Turned as it was (its length along z), its middle where it stood.
    EXPECT_NEAR(box[4] - box[1], sent[4] - sent[1], 0.05f);
    EXPECT_NEAR(box[5] - box[2], sent[5] - sent[2] + grown, 0.05f);
    EXPECT_NEAR(box[1] + box[4], sent[1] + sent[4], 0.05f);
    EXPECT_NEAR(box[2] + box[5], sent[2] + sent[5], 0.05f);
    ActiveDesign = nullptr;
  }
}

// The received cabinet's pieces are made again from its record with the looks the user gave them
// in Casarix (each piece kind's material and colour).
TEST_F(CarcassaTest, AReceivedCabinetsPiecesKeepTheirLooks) {
  hubExtra_ = [this](DesignRecord* hub) {
    for (ObjectRecord* o = hub->firstFloor->firstObject; o; o = o->next)
      if (o->objectId == cabinetId_)
        for (ObjectRecord* piece = o->firstChild; piece; piece = piece->next)
          if (piece->subtype == kBaseBodyPiece) {
            piece->material2 = 1234;
            piece->colour2 = RGB16{100, 200, 300};
          }
  };
  WriteCasarixFile();
  hubExtra_ = nullptr;
  RunCarcassa(ExchangeFile(), [&](HWND frame) {
    ASSERT_TRUE(CabinetReceived);
    int bodies = 0;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
      if (o->subtype != kBaseBodyPiece) continue;
      ++bodies;
      EXPECT_EQ(o->material2, 1234);
      EXPECT_EQ(o->colour2.green, 200);
    }
    EXPECT_EQ(bodies, 1);
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Started alone on an exchange file (no Casarix waits for it), Yes writes the file back whole:
// the design as the file held it with the new cabinet in place of the one received (or added to
// the first floor when none was), which both programs read again. A reply there once left a file
// of the cabinet alone, which the next start refused: the house was lost.
TEST_F(CarcassaTest, AloneOnAnExchangeFileYesWritesItBackWhole) {
  // What a design holds: per floor, its objects' kinds, and the door counts of its cabinets.
  const auto summary = [] {
    std::string out;
    for (const LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) {
      out += std::string(l->name) + ":";
      for (const ObjectRecord* o = l->firstObject; o; o = o->next) {
        out += " " + std::to_string(o->kind);
        if (o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup && o->kindData)
          out += "/" + std::to_string(GetCabinetField(*static_cast<const CabinetRecord*>(o->kindData), CabinetInt::doorCount));
      }
      out += "\n";
    }
    return out;
  };
  for (bool received : {true, false}) {
    SCOPED_TRACE(received ? "a cabinet received" : "none received");
    Heard().clear();
    WriteCasarixFile(12000, received, CARCASSA_TESTDATA "/cabinet_base_2_doors.QCA");
    ReleaseToolpodConnection();  // nobody waits: Carcassa was started on the file alone
    std::string before;
    {
      ScopedActiveDesign casarix;
      ScopedProgramProfile profile(CasarixProfile());
      ASSERT_TRUE(ReadExchangeDesign(ExchangeFile().c_str(), kExportToolId));
      before = summary();
    }
    const std::string given = ReadFile(ExchangeDisk());
    int asked = 0;
    std::string question;
    Answer({IDYES}, &asked, &question);
    if (!received) AnswerPages({Click(IDOK), Click(IDOK), Click(IDOK)});
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      MakeCabinet(kBaseCabinet, 4);
      ActiveSettings()->modified = 1;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    casarix::SetModalDialogHook({});
    CancelWizards();
    ASSERT_EQ(asked, 1);
    EXPECT_FALSE(HeardMessage(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
    const std::string written = ReadFile(ExchangeDisk());
    ASSERT_GT(written.size(), 4u);
    EXPECT_EQ(written.compare(0, 4, given, 0, 4), 0) << "the file's own header, not a reply's";
    // Casarix opens the file: the house as it was, the new cabinet in the old one's place.
    std::string after;
    {
      ScopedActiveDesign casarix;
      ScopedProgramProfile profile(CasarixProfile());
      ASSERT_TRUE(ReadExchangeDesign(ExchangeFile().c_str(), kExportToolId)) << "Casarix opens it";
      after = summary();
    }
    std::string expected = before;
    if (received) {
      ASSERT_TRUE(Patch(&expected, "1000/2", "1000/4"));
    } else {
      const size_t firstFloorEnd = expected.find('\n');
      expected.insert(firstFloorEnd, " 1000/4");
    }
    EXPECT_EQ(after, expected);
    // Carcassa starts on it again and takes the new cabinet as the one received.
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      EXPECT_TRUE(CabinetReceived);
      ASSERT_NE(TheCabinetRecord, nullptr);
      EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 4);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_FALSE(Said(kNewerVersionText));
    // Closed unchanged, it hands nothing back. The notice comes over the bus: heard here, it
    // cannot reach the next case, which it once failed now and then as a late "no update".
    EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
  }
}

// The command table through the frame: ids carried out, passed on to the design window, or
// gated; the undo steps exactly where the table has them.
TEST_F(CarcassaTest, TheCommandTableRecordsItsStepsAndPassesTheRestOn) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    struct Case {
      int id;
      bool selectFirst;
      bool handled;
      const char* step;  // recorded, or null
    };
    const Case cases[] = {
        {kCmdEditCopy, true, true, nullptr},
        {kCmdEditCut, true, true, "Cut"},
        {kCmdEditSelectAll, false, true, nullptr},
        {kCmdEditDelete, true, true, "Delete"},
        {kCmdViewRefresh, false, true, nullptr},
        {kCabCmdBacksplash, false, true, ""},
        {kCmdDesignSecondFloor, false, true, "View Working Floor"},
        {kCabCmdSizeAll, false, true, nullptr},  // no size dialog yet: nothing taken
        {kCabCmdCornerButton, false, false, nullptr},  // not Carcassa's: on to the design window
        {kCmdFileSave, false, false, nullptr},         // the editor's Save is not Carcassa's
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      if (c.selectFirst) {
        SetListSelection(ActiveDesign->firstFloor, 1, false);
      }
      const int32_t before = CabinetUndoRing.current;
      const int objects = CountObjects();
      EXPECT_EQ(HandleFrameCommandForCabinet(frame, static_cast<WPARAM>(c.id), 0), c.handled);
      EXPECT_EQ(CabinetUndoRing.current != before, c.step != nullptr) << "steps: " << CabinetUndoRing.current - before;
      if (c.step && CabinetUndoRing.current != before) EXPECT_STREQ(UndoStepLabel(CabinetUndoRing), c.step);
      if (!c.handled) EXPECT_EQ(CountObjects(), objects) << "passed on, nothing changed";
    }
    // Without a design window every command but the few that make one asks for a design.
    casarix::ClearMessageBoxLog();
    SendMessage(frame, WM_COMMAND, kCmdFileClose, 0);
    EXPECT_EQ(ActivePlanCanvas, nullptr) << "the design window closed";
    EXPECT_FALSE(HandleFrameCommandForCabinet(frame, kCmdEditSelectAll, 0));
    EXPECT_TRUE(Said("No design windows are open.  To use this option, you must either open an existing design, or "
                     "create a new design.  Would you like to create a new design?"));
    if (ActiveSettings()) ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Carcassa has no "Unit of Measure..." (it was added to the Cabinet menu with Ctrl+M): its menu
// holds no item 5011, Ctrl+M opens nothing, and command 5011 is none of Carcassa's, so it opens
// no dialog, changes no unit and records no step. Lengths stay in the unit the design came with.
TEST_F(CarcassaTest, NothingOpensTheUnitsDialog) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    EXPECT_EQ(GetMenuState(GetMenu(frame), kCmdDesignUnits, MF_BYCOMMAND), UINT(-1)) << "no menu item";
    DesignSettings* s = ActiveSettings();
    s->readoutSystem = kReadoutEnglish;
    std::vector<int> opened;
    AnswerPages({[&](DialogDriver& d) { d.Click(IDCANCEL); }}, &opened);
    const int32_t step = CabinetUndoRing.current;
    PressWithControl(frame, 'M');
    SendMessage(frame, WM_COMMAND, kCmdDesignUnits, 0);
    Pump();
    EXPECT_TRUE(opened.empty()) << "no dialog opened";
    EXPECT_EQ(s->readoutSystem, kReadoutEnglish);
    EXPECT_EQ(CabinetUndoRing.current, step) << "no step";
    casarix::SetModalDialogHook({});
    s->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// What Carcassa receives from Casarix is the selected cabinet alone: with a staircase selected
// there (and the cabinet not), the staircase does not come and the wizard makes a new cabinet,
// which goes back beside everything Casarix has.
TEST_F(CarcassaTest, AStaircaseSelectedInCasarixIsNotReceived) {
  hubExtra_ = [](DesignRecord* hub) {
    ObjectRecord* stair = CreateObject(ObjectKind::Staircase, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, hub->workingFloor, nullptr);
    for (const float x : {300.0f, 600.0f}) AppendOutlinePoint(CreatePointAt(x, 0, 0), stair);
    stair->planCategories = PlanDeck;
    AppendObjectToLayer(stair, hub->workingFloor);
    RecomputeObjectExtents(stair);
    SelectPlanObject(stair, 1, false);
  };
  WriteCasarixFile(12000, false);
  hubExtra_ = nullptr;
  std::vector<int> shown;
  AnswerPages({}, &shown);
  RunCarcassa(ExchangeFile(), [&](HWND frame) {
    EXPECT_FALSE(CabinetReceived);
    EXPECT_EQ(ReceivedCabinet.objectId, 0) << "no object is named to be replaced";
    EXPECT_EQ(CountObjects(), 0) << "the staircase stays with Casarix";
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_FALSE(shown.empty()) << "the wizard opened";
}

// Started on a unit letter by Casarix's cabinet command, the cabinet made in the wizard at start
// is the one handed back.
TEST_F(CarcassaTest, TheWizardsCabinetGoesBackOnTheDirectPath) {
  CasarixAwaitsTheCabinet waiting;
  std::filesystem::remove(folder_.disk("Carcassa.TMP"));
  AnswerPages({Click(IDOK), Click(IDOK), Click(IDOK)});
  int asked = 0;
  std::string question;
  Answer({IDYES}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType), kFullCabinet);
    EXPECT_EQ(ActiveSettings()->modified, 1) << "a cabinet made is a change to hand back";
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(question, kAddQuestion);
  EXPECT_TRUE(std::filesystem::exists(folder_.disk("Carcassa.TMP")));
  EXPECT_TRUE(HeardAfterPumping(RegisterWindowMessage("CABINET CLOSING")));
}

// Carcassa alone (started by hand on a unit letter, or with no exchange file there) asked "Add
// Cabinet to Current Design?" on closing, though no design waits for it, and Yes left
// "Carcassa.TMP" in the program folder for nobody. Alone it offers to save the cabinet in a
// cabinet file instead: Yes saves it where the user says and closes, Yes with the dialog cancelled
// stays open, No closes without a file, Cancel stays; nothing is ever written for Casarix.
TEST_F(CarcassaTest, CarcassaAloneOffersToSaveTheCabinetAndWritesNothingForCasarix) {
  constexpr const char* kSaveQuestion = "Save changes to Cabinet before closing?";
  struct Case {
    const char* what;
    const char* line;
    std::vector<int> answers;  // to the question, once per close
    bool chosen;               // the Save As dialog answered with a file
    bool saved;
  };
  const Case cases[] = {
      {"E, yes", "E", {IDYES}, true, true},
      {"E, yes, the dialog cancelled, then no", "E", {IDYES, IDNO}, false, false},
      {"E, no", "E", {IDNO}, false, false},
      {"E, cancel, then no", "E", {IDCANCEL, IDNO}, false, false},
      {"no line and no exchange file, yes", "", {IDYES}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(ExchangeDisk());
    std::filesystem::remove(folder_.disk("Carcassa.TMP"));
    std::filesystem::remove(folder_.disk("mine.QCA"));
    casarix::ClearMessageBoxLog();
    casarix::SetCommonDialogsScripted(true);
    auto left = std::make_shared<std::vector<int>>(c.answers);
    int asked = 0;
    casarix::SetMessageBoxResponder([&asked, left, kSaveQuestion](const casarix::MessageBoxRecord& box) {
      if (box.text != kSaveQuestion) return IDOK;
      ++asked;
      const int answer = left->empty() ? IDNO : left->front();
      if (!left->empty()) left->erase(left->begin());
      return answer;
    });
    bool stayedOpen = true;
    RunCarcassa(c.line, [&](HWND frame) {
      MakeBaseCabinetWithFreshUndo();
      ActiveSettings()->modified = 1;
      if (c.chosen) casarix::AnswerFileDialog(folder_.disk("mine.QCA"));
      // Every answer but the last keeps it open; the last close ends it.
      for (size_t i = 0; i + 1 < c.answers.size(); ++i) {
        SendMessage(frame, WM_CLOSE, 0, 0);
        stayedOpen = stayedOpen && IsWindow(frame) && IsWindowVisible(frame);
      }
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(asked, static_cast<int>(c.answers.size()));
    EXPECT_FALSE(Said(kAddQuestion)) << "no design to add it to";
    EXPECT_EQ(std::filesystem::exists(folder_.disk("mine.QCA")), c.saved);
    EXPECT_FALSE(std::filesystem::exists(folder_.disk("Carcassa.TMP"))) << "nothing left for nobody";
    EXPECT_FALSE(std::filesystem::exists(ExchangeDisk())) << "no reply written";
    casarix::ClearCommonDialogScript();
  }
}

// Two selected cabinet groups in the exchange file: the first found (first floor first) is the
// one kept, the other goes with everything else.
TEST_F(CarcassaTest, TheFirstSelectedCabinetIsTheOneKept) {
  FreeHub();
  {
    ScopedProgramProfile casarix(CasarixProfile());
    DesignRecord* previous = ActiveDesign;
    hub_ = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = hub_;
    ObjectRecord* first = AddCabinet(kTwoDoorCabinet, true);
    ASSERT_NE(first, nullptr);
    cabinetId_ = first->objectId;
    // Kept in its place, the later one's record (of no type Carcassa makes) would open the wizard.
    ObjectRecord* later = AddCabinet(CARCASSA_CABINET_FILE, true);
    ASSERT_NE(later, nullptr);
    SelectPlanObject(first, 1, false);
    SelectPlanObject(later, 1, false);
    ConnectionNumber = connection_;
    ASSERT_TRUE(WriteExchangeFile(ExchangeFile().c_str(), kCarcassaToolId, 5000, 12000));
    ActiveDesign = previous;
  }
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  std::vector<int> shown;
  AnswerPages({}, &shown);
  RunCarcassa(ExchangeFile(), [&](HWND frame) {
    EXPECT_TRUE(CabinetReceived);
    EXPECT_EQ(ReceivedCabinet.objectId, cabinetId_);
    EXPECT_EQ(CountCabinets(), 0) << "the later one freed, the kept one made again from its record";
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(shown.empty()) << "no wizard for a received cabinet";
}

// The countertop's reflectivity crosses the hand-over in the cabinet group's own field: the
// received group's value is what the dialog shows, the value chosen is what Casarix reads back,
// and a cabinet made here goes back with the starting 25.
TEST_F(CarcassaTest, TheCountertopReflectivityGoesBothWays) {
  // The cabinet Casarix took from the reply: in place of the one sent, or beside the one it kept.
  const auto readBack = [this](bool replaced) -> float {
    ScopedActiveDesign casarix;
    ScopedProgramProfile profile(CasarixProfile());
    if (!ReadExchangeDesign(ExchangeFile().c_str(), kExportToolId)) return -1;
    for (ObjectRecord* o = ActiveDesign->firstFloor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup &&
          (replaced || o->objectId != cabinetId_))
        return ObjectReflectivity(o);
    return -2;
  };
  // A received value out of its range is no value: the starting 25 stays.
  hubReflectivity_ = 500;
  WriteCasarixFile(12000, true, CARCASSA_TESTDATA "/cabinet_base_2_doors.QCA");
  hubReflectivity_ = -1;
  ReleaseToolpodConnection();
  float damaged = -1;
  RunCarcassa(ExchangeFile(), [&](HWND frame) {
    damaged = CountertopReflectivity;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_FLOAT_EQ(damaged, 25);
  for (bool received : {true, false}) {
    SCOPED_TRACE(received ? "received with 60" : "made here");
    Heard().clear();
    hubReflectivity_ = 60;
    WriteCasarixFile(12000, received, CARCASSA_TESTDATA "/cabinet_base_2_doors.QCA");
    hubReflectivity_ = -1;
    ReleaseToolpodConnection();
    int asked = 0;
    std::string question;
    Answer({IDYES}, &asked, &question);
    if (!received) AnswerPages({Click(IDOK), Click(IDOK), Click(IDOK)});
    float atStart = -1;
    std::string shown;
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      atStart = CountertopReflectivity;
      if (received) {
        AnswerPages({[&](DialogDriver& d) {
          shown = d.Text(101);
          SendMessage(d.Item(100), TBM_SETPOS, TRUE, 40);
          SendMessage(d.dialog(), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 40), reinterpret_cast<LPARAM>(d.Item(100)));
          d.Click(IDOK);
        }});
        SendMessage(frame, WM_COMMAND, kCabCmdReflection, 0);
      }
      ActiveSettings()->modified = 1;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    casarix::SetModalDialogHook({});
    CancelWizards();
    ASSERT_EQ(asked, 1);
    if (received) {
      EXPECT_FLOAT_EQ(atStart, 60);
      EXPECT_EQ(shown, "60");
      EXPECT_FLOAT_EQ(readBack(true), 40);
    } else {
      EXPECT_FLOAT_EQ(atStart, 25);
      EXPECT_FLOAT_EQ(readBack(false), 25);
    }
    EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING UPDATE #", connection_)));
  }
}

}  // namespace
