// Carcassa as a program: started on Casarix's exchange file it keeps the selected cabinet, tells
// Casarix it holds the design, and on closing asks whether to hand the cabinet back and says what
// it did; started on a unit letter it makes a new cabinet; and as a process of its own, started by
// Casarix's add-on list.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/carcassa/model/cabinet_layout.h"
#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/engine/cabinet_clipboard.h"
#include "apps/carcassa/engine/cabinet_undo.h"
#include "apps/carcassa/engine/document_window.h"
#include "apps/carcassa/files/cabinet_files.h"
#include "apps/carcassa/editor/cabinet_properties_pane.h"
#include "apps/carcassa/engine/pane_routines.h"
#include "apps/carcassa/files/cabinet_exchange.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "apps/carcassa/editor/cabinet_wizard.h"
#include "apps/carcassa/editor/cabinet_panel.h"
#include "platform/base/msgbox.h"
#include "platform/base/testing/msgbox_script.h"
#include "pages/modal_dialogs.h"
#include "pages/measurement_units_dialog.h"
#include "pages/properties_pane.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/dialog_driver.h"
#include "apps/carcassa/testing/cabinet_fixture.h"
#include "core/kinds/cabinet_record.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/selection.h"
#include "core/program/tool_ids.h"
#include "core/records/layer.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "core/records/group.h"
#include "core/records/operation_dispatch.h"
#include "core/geometry/transforms.h"
#include "core/testing/design_fixture.h"
#include "core/text/units.h"
#include "core/records/outline.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "files/exchange_file.h"
#include "files/toolpod_descriptors.h"
#include "files/toolpod_exchange.h"
#include "plan/plan_canvas.h"
#include "platform/base/paths.h"
#include "platform/base/user_folders.h"
#include "platform/gl/gl.h"
#include "platform/ui/testing/commdlg_script.h"
#include "shell/frame_commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/peer_programs.h"
#include "services/status_bar.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/frame.h"
#include "shell/program_messages.h"
#include "services/view3d_window.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/final_render_services.h"
#include "window3d/photo_render.h"
#include "window3d/render_window.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/texture_folder.h"
#include "apps/carcassa/engine/texture_files.h"
#include "platform/ui/testing/window_golden.h"
#include "apps/carcassa/engine/light_flares.h"
#include "apps/carcassa/engine/view3d_entries.h"
#include "apps/carcassa/editor/cabinet_panes.h"
#include "apps/carcassa/engine/point_edits.h"
#include "apps/carcassa/engine/snap_entries.h"
#include "apps/carcassa/engine/stair_generators.h"
#include "core/kinds/opening_data.h"
#include "core/program/builder_steps.h"
#include "platform/ui/testing/menu_script.h"
#include "services/tool_button_panes.h"
#include "tools/snap_pane.h"
#include "tools/tool_cleanup.h"
#include "view3d/cutaway_plane.h"
#include "window3d/cutaway_slider.h"
#include "services/view_services.h"
#include "core/program/preferences_store.h"
#include "core/program/program_profile.h"
#include "shell/testing/add_on_run.h"
#include "shell/toolpod_launch.h"
#include "shell/startup.h"

namespace {

using namespace carcassa_testing;

// A base cabinet of two doors as Carcassa saved it; the cabinet file of the shared fixtures holds a
// record of no type Carcassa makes (its bytes count up from 0).
constexpr const char* kTwoDoorCabinet = CARCASSA_TESTDATA "/cabinet_base_2_doors.QCA";
constexpr const char* kUpdateQuestion = "Update changes to Cabinet?";
constexpr const char* kAddQuestion = "Add Cabinet to Current Design?";
constexpr const char* kNewerVersionText =
    "The Toolpod Exchange file has been damaged, or was created by a more recent version of Casarix.";

// Replaces the first `from` in the bytes; false when it is not there.
bool Patch(std::string* bytes, const std::string& from, const std::string& to) {
  const size_t at = bytes->find(from);
  if (at == std::string::npos) return false;
  bytes->replace(at, from.size(), to);
  return true;
}
std::string Le32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string Le16(int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }

void MakeTwoDoorBaseCabinet();

class CarcassaTest : public casarix::testing::AddOnRunTest {
 protected:
  void SetUp() override {
    AddOnRunTest::SetUp();
    std::filesystem::create_directories(folder_.disk("PlugIns/Carcassa"));
    std::filesystem::current_path(folder_.disk());  // Casarix starts its add-ons in its folder
    // The process's one cabinet record starts each test without a cabinet.
    if (TheCabinetRecord) *TheCabinetRecord = CabinetRecord{};
    WizardChosenStyle = WizardChosenFacing = 0;
    // Each piece kind's look as the program starts it (a test before may have dressed one).
    ResetPieceAppearanceTable();
    CabinetUndoRing.enabled = true;  // a test's refused restore turns it off
    // A wizard that opens at start-up (nothing received) is left with Cancel unless a test
    // answers it.
    CancelWizards();
  }
  static void CancelWizards() {
    casarix::ModalDialogHook hook;
    hook.idle = [](HWND page) { EndDialog(page, 0); };
    casarix::SetModalDialogHook(hook);
  }
  void TearDown() override {
    ReleaseToolpodConnection();
    casarix::SetModalDialogHook({});
    casarix::ClearCommonDialogScript();
    FreeHub();
    AddOnRunTest::TearDown();
    SetProgramProfile(CasarixProfile());
  }

  std::string ExchangeFile() const { return folder_.program("PlugIns\\Carcassa\\Data.QXF"); }
  std::string ExchangeDisk() const { return folder_.disk("PlugIns/Carcassa/Data.QXF"); }

  // Casarix's design, kept while Carcassa runs: a wall, a cabinet on the first floor (selected
  // or not) and one upstairs, not selected.
  // The cabinet on the first floor can be one of another file, turned by its facing angle and
  // moved away from the origin, as Casarix holds a cabinet Carcassa handed back.
  void BuildHub(bool cabinetSelected, const char* cabinetFile = kTwoDoorCabinet, float facing = 0.0f) {
    FreeHub();
    ScopedProgramProfile casarix(CasarixProfile());
    DesignRecord* previous = ActiveDesign;
    hub_ = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = hub_;
    AddWall(hub_->workingFloor, 0, 0, 240, 0);
    ObjectRecord* cabinet = AddCabinet(cabinetFile, true);
    ASSERT_NE(cabinet, nullptr);
    cabinetId_ = cabinet->objectId;
    if (hubReflectivity_ >= 0) SetObjectReflectivity(cabinet, hubReflectivity_);
    if (facing != 0.0f) {
      // Casarix's turn of a cabinet turns its record's facing angle with it.
      TransformParams turn{};
      turn.scale[0] = turn.scale[1] = turn.scale[2] = 1.0f;
      turn.angle = facing * static_cast<float>(M_PI) / 180.0f;
      ApplyOperationToLayers(hub_->firstFloor, true, kOperationRotate, &turn);
      TransformParams move{};
      move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
      move.offset[0] = 300.0f, move.offset[2] = -200.0f;
      ApplyOperationToLayers(hub_->firstFloor, true, kOperationMove, &move);
    }
    SelectPlanObject(cabinet, cabinetSelected ? 1 : 2, false);
    ASSERT_NE(AddCabinet(kTwoDoorCabinet, false, FindLayerByName("Second Floor")), nullptr);
    if (cabinetSelected) SelectPlanObject(cabinet, 1, false);
    if (hubExtra_) hubExtra_(hub_);
    ActiveDesign = previous;
  }
  void FreeHub() {
    if (!hub_) return;
    if (ActiveDesign == hub_) ActiveDesign = nullptr;
    FreeDesignRecord(hub_);
    hub_ = nullptr;
  }
  // Casarix's exchange file of the hub for Carcassa at the version.
  void WriteCasarixFile(int32_t version = 12000, bool cabinetSelected = true,
                        const char* cabinetFile = kTwoDoorCabinet, float facing = 0.0f) {
    BuildHub(cabinetSelected, cabinetFile, facing);
    ScopedProgramProfile casarix(CasarixProfile());
    DesignRecord* previous = ActiveDesign;
    ActiveDesign = hub_;
    ConnectionNumber = connection_;
    ASSERT_TRUE(WriteExchangeFile(ExchangeFile().c_str(), kCarcassaToolId, 5000, version));
    ActiveDesign = previous;
    // Casarix waits for the Carcassa it started on the file.
    HoldToolpodConnection();
  }
  void WriteBytes(const std::string& bytes) { std::ofstream(ExchangeDisk(), std::ios::binary) << bytes; }
  // Casarix (its profile held by the caller) takes Carcassa's reply into the hub: the last cabinet
  // group of the first floor then, or null when the reply does not read.
  ObjectRecord* HubTakesReply() {
    ActiveDesign = hub_;
    if (!ReadExchangeFile(ExchangeFile().c_str())) return nullptr;
    ObjectRecord* back = nullptr;
    for (ObjectRecord* o = hub_->firstFloor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup) back = o;
    return back;
  }

  int RunCarcassa(const std::string& arguments, std::function<void(HWND)> observer) {
    SetStartupObserver([observer](HWND frame) {
      Pump();
      observer(frame);
    });
    return RunCabinetProgram(GetModuleHandle(nullptr), arguments.c_str());
  }
  // The question asked and answered from the list (No once it is used up); counts the asking.
  void Answer(std::vector<int> answers, int* asked, std::string* question) {
    auto left = std::make_shared<std::vector<int>>(std::move(answers));
    casarix::SetMessageBoxResponder([left, asked, question](const casarix::MessageBoxRecord& box) {
      if (box.text != kUpdateQuestion && box.text != kAddQuestion) return IDOK;
      ++*asked;
      *question = box.text;
      const int answer = left->empty() ? IDNO : left->front();
      if (!left->empty()) left->erase(left->begin());
      return answer;
    });
  }
  // Carcassa alone with a base cabinet of two doors made and its 3D view put before it; the
  // questions of the close answered No.
  void RunOnTwoDoorCabinet(const std::function<void(HWND)>& body) {
    int asked = 0;
    std::string question;
    Answer({IDNO}, &asked, &question);
    RunCarcassa("E", [&](HWND frame) {
      MakeTwoDoorBaseCabinet();
      SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
      body(frame);
      ActiveSettings()->modified = 0;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
  }
  bool Said(const std::string& text) const {
    for (const auto& box : casarix::MessageBoxLog())
      if (box.text == text || box.caption == text) return true;
    return false;
  }

  DesignRecord* hub_ = nullptr;
  std::function<void(DesignRecord*)> hubExtra_;  // what a test puts into the hub besides
  int32_t cabinetId_ = 0;
  float hubReflectivity_ = -1;  // the hub cabinet's reflectivity; as made when negative
  const uint32_t connection_ = 800000u + static_cast<uint32_t>(getpid());
};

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

}  // namespace

namespace {

// Carcassa's undo ring through its files: the reset at start records the first step, Ctrl+Z and
// Ctrl+Y walk the ring, 30 steps on 25 slots keep the newest 25, a step after an undo drops what
// could be redone, every push marks the design changed, and a damaged snapshot leaves the design
// and the ring's place as they were, with the message.
TEST_F(CarcassaTest, TheUndoRingKeepsItsStepsInItsOwnFiles) {
  WriteCasarixFile();
  RunCarcassa(ExchangeFile(), [&](HWND frame) {
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(CabinetUndoRing.current, 1) << "the received cabinet is the first step";
    EXPECT_TRUE(std::filesystem::exists(folder_.disk("PlugIns/Carcassa/Data/CarcassaData1.dat")));
    const float start = s->workingElevation;
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_EQ(CabinetUndoRing.current, 1) << "nothing to undo or redo yet";
    s->modified = 0;
    CabinetUndoRing.enabled = false;
    PushUndoStateForCabinet(" ");
    EXPECT_EQ(s->modified, 1) << "a push marks the design changed, recorded or not";
    CabinetUndoRing.enabled = true;
    for (int k = 1; k <= 30; ++k) {
      ActiveSettings()->workingElevation = static_cast<float>(k);
      PushUndoStateForCabinet(" ");
    }
    EXPECT_EQ(CabinetUndoRing.current, 31 - 25) << "the slots wrap after 25";
    int undone = 0;
    for (int i = 0; i < 30; ++i) {
      const int32_t before = CabinetUndoRing.current;
      SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
      if (CabinetUndoRing.current == before) break;
      ++undone;
    }
    EXPECT_EQ(undone, 24);
    EXPECT_FLOAT_EQ(ActiveSettings()->workingElevation, 6.0f) << "the oldest step kept";
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_FLOAT_EQ(ActiveSettings()->workingElevation, 7.0f);
    ActiveSettings()->workingElevation = 99.0f;
    PushUndoStateForCabinet(" ");
    const int32_t last = CabinetUndoRing.current;
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_EQ(CabinetUndoRing.current, last) << "a step after an undo leaves nothing to redo";

    // The snapshot one step back damaged: the design and the ring's place stay, with the message.
    casarix::ClearMessageBoxLog();
    const std::string previous = UndoSnapshotPath(CabinetUndoRing, CabinetUndoRing.current == 1 ? 25 : CabinetUndoRing.current - 1);
    std::ofstream(casarix::ResolvePath(previous), std::ios::binary | std::ios::trunc) << "not a snapshot";
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(CabinetUndoRing.current, last);
    EXPECT_FLOAT_EQ(ActiveSettings()->workingElevation, 99.0f);
    EXPECT_TRUE(Said("An error was encountered while attempting to restore the Undo state.  Your hard disk may be full."));
    EXPECT_FALSE(CabinetUndoRing.enabled);
    CabinetUndoRing.enabled = true;
    (void)start;
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// What Carcassa made for itself goes when it ends: the undo snapshots, the records beside them
// and the folder made for them (once left in the program folder after every run). The file it was
// given stays, and so does a folder that was there before with what else it holds.
TEST_F(CarcassaTest, ItsOwnFilesGoWhenItEnds) {
  const std::string data = folder_.disk("PlugIns/Carcassa/Data");
  for (bool folderThere : {false, true}) {
    SCOPED_TRACE(folderThere);
    std::filesystem::remove_all(data);
    if (folderThere) {
      std::filesystem::create_directories(data);
      std::ofstream(data + "/notes.txt") << "mine";
    }
    WriteCasarixFile();
    const std::string given = ReadFile(ExchangeDisk());
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      for (int k = 1; k <= 3; ++k) {
        ActiveSettings()->workingElevation = static_cast<float>(k);
        PushUndoStateForCabinet(" ");
      }
      EXPECT_TRUE(std::filesystem::exists(data + "/CarcassaData3.dat"));
      EXPECT_TRUE(std::filesystem::exists(data + "/CarcassaData3.dat.rec"));
      ActiveSettings()->modified = 0;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(ReadFile(ExchangeDisk()), given) << "the given file as it was";
    EXPECT_TRUE(std::filesystem::is_directory(folder_.disk("PlugIns/Carcassa")));
    EXPECT_EQ(std::filesystem::exists(data), folderThere);
    if (folderThere) {
      EXPECT_TRUE(std::filesystem::exists(data + "/notes.txt"));
      int left = 0;
      for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(data)) ++left;
      EXPECT_EQ(left, 1) << "only what was there";
    }
  }
}

// "Include Drawers" through the frame: the drawers come, the item is checked, one undo step;
// Ctrl+Z takes them away again.
// A base cabinet of two doors without drawers, made and laid out, the undo ring started on it.
void MakeTwoDoorBaseCabinet() {
  CabinetRecord& r = *EnsureCabinetRecord();
  r = CabinetRecord{};
  FillCabinetDefaults(r, kBaseCabinet, 0, false);
  SetCabinetField(r, CabinetInt::cabinetType, kBaseCabinet);
  SetCabinetField(r, CabinetInt::doorCount, 2);
  SetCabinetField(r, CabinetFlag::hasDrawers, false);
  BuildCabinetPieces();
  RebuildCabinetPieces();
  ResetUndoRing(CabinetUndoRing);
}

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

// Counts the full rebuilds of the 3D model while it lives: each clears the face caches once.
int FullRebuilds = 0;
void (*ResetFaceCachesBefore)() = nullptr;
struct FullRebuildCount {
  FullRebuildCount() : kept(CurrentView3DHost()) {
    View3DHost host = kept;
    ResetFaceCachesBefore = kept.resetFaceCaches;
    host.resetFaceCaches = [] {
      ++FullRebuilds;
      if (ResetFaceCachesBefore) ResetFaceCachesBefore();
    };
    SetView3DHost(host);
    FullRebuilds = 0;
  }
  ~FullRebuildCount() { SetView3DHost(kept); }
  View3DHost kept;
};

// The commands that change the pieces rebuild the shown 3D view once each, and with the view
// closed only mark it stale: the next showing builds it once, with the change.
TEST_F(CarcassaTest, TheCommandsRebuildTheShownViewOnce) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    ASSERT_TRUE(ViewFrameWindow && IsWindowVisible(ViewFrameWindow));
    FullRebuildCount count;
    const auto drawersShown = [] {
      int n = 0;
      for (const RenderItem* i = RenderItemList; i; i = i->next) n += i->owner && i->owner->subtype == kDrawerPiece;
      return n;
    };
    struct Step {
      int command;
      bool viewShown;
      int rebuilds;
      bool drawers;
    };
    const Step steps[] = {{kCabCmdDrawers, true, 1, true},  {kCmdEditUndo, true, 1, false},
                          {kCabCmdDrawers, false, 0, false}, {kCmdWindowVivascope, true, 1, true},
                          {kCmdEditUndo, false, 0, true},    {kCmdWindowVivascope, true, 1, false}};
    for (const Step& step : steps) {
      SCOPED_TRACE(step.command);
      if (!step.viewShown && IsWindowVisible(ViewFrameWindow)) SendMessage(ViewFrameWindow, WM_CLOSE, 0, 0);
      FullRebuilds = 0;
      SendMessage(frame, WM_COMMAND, step.command, 0);
      EXPECT_EQ(FullRebuilds, step.rebuilds);
      EXPECT_EQ(Design3DRebuildPending, !step.viewShown) << "stale only while closed";
      if (step.viewShown) {
        EXPECT_EQ(drawersShown() > 0, step.drawers);
      }
    }
  });
}

// The cabinet shaded in the 3D view, plain and at final quality: the four jittered passes change
// the picture only along the edges of what the plain frame shows, and change it there.
// The whole 3D view after a redraw, plain or at final quality of four passes: the cabinet in it,
// the sky and the ground around it; every pixel, or every step-th of every step-th row.
std::vector<COLORREF> ViewPicture(bool final, int step = 1) {
  RECT rc;
  GetClientRect(View3DWindow, &rc);
  ActiveSettings()->finalQualityLevel = 4;
  FinalRenderRunning = final ? 1 : 0;
  RequestViewRedraw();
  FinalRenderRunning = 0;
  std::vector<COLORREF> p;
  HDC dc = GetDC(View3DWindow);
  for (int y = 0; y < rc.bottom; y += step)
    for (int x = 0; x < rc.right; x += step) p.push_back(GetPixel(dc, x, y));
  ReleaseDC(View3DWindow, dc);
  return p;
}

TEST_F(CarcassaTest, TheFinalFrameSmoothsOnlyTheEdges) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    RECT rc;
    GetClientRect(View3DWindow, &rc);
    const int w = rc.right, h = rc.bottom;
    ASSERT_GT(w, 100);
    const auto picture = [](bool final) { return ViewPicture(final); };
    const auto apart = [](COLORREF a, COLORREF b) {
      return std::max({std::abs(int(GetRValue(a)) - int(GetRValue(b))), std::abs(int(GetGValue(a)) - int(GetGValue(b))),
                       std::abs(int(GetBValue(a)) - int(GetBValue(b)))});
    };
    const std::vector<COLORREF> plain = picture(false), final = picture(true);
    int changed = 0, edges = 0, away = 0;
    // An edge pixel has a neighbour of another colour within two pixels (a sliver thinner than a
    // pixel that the plain frame misses shows beside the edges it joins).
    for (int y = 2; y + 2 < h; ++y)
      for (int x = 2; x + 2 < w; ++x) {
        const COLORREF here = plain[y * w + x];
        bool edge = false;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) edge |= apart(plain[(y + dy) * w + x + dx], here) > 12;
        edges += edge;
        if (apart(final[y * w + x], here) <= 12) continue;
        ++changed;
        away += !edge;
      }
    EXPECT_GT(edges, 0) << "the cabinet's edges are in the view";
    EXPECT_GT(changed, 0) << "the edges are smoothed";
    // Away from the edges only the door pulls, smaller than a pixel at this distance: a jittered
    // pass catches what the plain frame's one sample misses (a pixel or so for each).
    EXPECT_LE(away, 8) << "nothing else changes away from the edges";
    EXPECT_GT(changed, 20 * away);
  });
}

// The cabinet is drawn in every rendering style, interactive and at final quality (its pieces
// are all floors, which the line styles and Lucidra of some programs leave out), and its wood and
// tile show from the first interactive frame, without a final render before it.
TEST_F(CarcassaTest, TheCabinetShowsInEveryStyleAndTexturedAtOnce) {
  // The pieces' wood and tile pictures in the program folder, in stripes that no plain colour
  // of a piece matches.
  for (const int32_t id : {2050, 2200}) {
    char relative[kTexturePathBytes] = "";
    ASSERT_TRUE(GetTextureImagePathForCabinet(id, relative, sizeof relative));
    std::string path = std::string("TEXTURES/") + relative;
    for (char& c : path)
      if (c == '\\') c = '/';
    WriteTexturePicture(folder_.disk(path), 16, 16,
                        [id](int x, int) { return x % 4 < 2 ? (id == 2050 ? 0x2040E0u : 0xE02020u) : 0x20E040u; });
  }
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveSettings();
    const auto differing = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
      int n = 0;
      for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
      return n;
    };
    // The first frame after the cabinet was made, textured, against the same without textures,
    // counted where the cabinet covers the view (the ground takes its colour in both alike).
    s->RenderStyle = kStyleTextured;
    const std::vector<COLORREF> textured = ViewPicture(false, 3);
    s->DisplayToggles3D |= kHideTextures;
    const std::vector<COLORREF> bare = ViewPicture(false, 3);
    s->DisplayToggles3D &= ~kHideTextures;
    // The view of the current style without the cabinet's items: its sky and ground.
    const auto withoutCabinet = [] {
      RenderItem* items = RenderItemList;
      RenderItemList = nullptr;
      DeleteSceneDisplayList();
      const std::vector<COLORREF> without = ViewPicture(false, 3);
      RenderItemList = items;
      DeleteSceneDisplayList();
      return without;
    };
    {
      const std::vector<COLORREF> ground = withoutCabinet();
      int cabinet = 0, dressed = 0;
      for (size_t i = 0; i < textured.size() && i < bare.size() && i < ground.size(); ++i) {
        // A white piece can fall on white sky bare, but not textured too.
        if (bare[i] == ground[i] && textured[i] == ground[i]) continue;
        ++cabinet;
        dressed += textured[i] != bare[i];
      }
      EXPECT_GT(cabinet, int(textured.size() / 20)) << "the cabinet is in the view";
      EXPECT_GT(dressed, cabinet / 2) << "the pieces are textured at once";
    }
    for (const int16_t style :
         {kStyleWireframe, kStyleSingleColourLines, kStyleSingleColourFill, kStyleTextured, kStyleLucidra}) {
      s->RenderStyle = style;
      const std::vector<COLORREF> without = withoutCabinet();
      for (const bool final : {false, true}) {
        SCOPED_TRACE(testing::Message() << "style " << style << (final ? " final" : " interactive"));
        const std::vector<COLORREF> with = ViewPicture(final, 3);
        // Lines cover less of the view than faces: a fiftieth of it at the least.
        EXPECT_GT(differing(with, without), int(with.size() / 50)) << "the cabinet is drawn";
      }
    }
    s->RenderStyle = kStyleTextured;
  });
}

// A press during a final render used to swap the half-drawn image to the screen, and no press
// stopped the render at all: nothing polled the mouse. A button held down stops the passes, the
// view keeps the picture it had, and the next frame draws as before (the passes put back the GL
// state they changed); the same render without a press smooths the edges.
TEST_F(CarcassaTest, APressDuringTheFinalRenderLeavesThePreviousPicture) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    const std::vector<COLORREF> plain = ViewPicture(false);
    ASSERT_FALSE(plain.empty());
    casarix::ClearInjected();
    casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 5, 5);
    EXPECT_EQ(ViewPicture(true), plain) << "the previous picture stays";
    EXPECT_EQ(StatusBarShown.text, "Rendering Interrupted");
    // The press and its release go before anything else is drawn.
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 5, 5);
    MSG m;
    while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    casarix::ClearInjected();
    EXPECT_EQ(ViewPicture(false), plain) << "the next frame draws as before";
    EXPECT_NE(ViewPicture(true), plain) << "a render without a press changes the picture";
  });
}

// The light and shadow render of the cabinet in the running program wrote its time into the
// preferences file, which Carcassa never writes, and drew its bar under Casarix's Escape text in
// a status bar Carcassa does not have. The sun now lights and shades the cabinet, the frame's
// status bar shows a bare bar and then the time, and the preferences file is left as it was; a
// press once a pass is done stops the render there, with the time shown and nothing held.
TEST_F(CarcassaTest, TheSunlitRenderShadesTheCabinetAndShowsOnlyItsTime) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveSettings();
    const char* path = PreferencesPath();
    const std::string prefs = path ? path : "";
    const auto contents = [&] {
      if (prefs.empty()) return std::string("(none)");
      std::ifstream in(prefs, std::ios::binary);
      return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(none)");
    };
    const std::string prefsBefore = contents();
    const std::vector<COLORREF> plain = ViewPicture(false, 3);
    s->sunlightOn = 1, s->sunShadowQuality = 3, s->shadowPass = 1;
    static int barWidth = 0;
    static int ticks = 0;
    barWidth = 0, ticks = 0;
    // The program's own poll, watching the bar as the render goes.
    SetRenderEscapePoll([] {
      if (PhotoRenderActive) {
        EXPECT_EQ(StatusBarShown.text.find("ESC"), std::string::npos) << StatusBarShown.text;
        barWidth = std::max(barWidth, StatusBarShown.progressRight);
        ticks = ProgressCount;
      }
      return RenderCancelPressForCabinet();
    });
    const std::vector<COLORREF> lit = ViewPicture(false, 3);
    int changed = 0;
    for (size_t i = 0; i < plain.size() && i < lit.size(); ++i) changed += plain[i] != lit[i];
    EXPECT_GT(changed, int(plain.size() / 20)) << "the sun lights and shades the cabinet";
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_GT(barWidth, 2) << "the bar fills";
    EXPECT_GT(ProgressTotal, 1);
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u);
    EXPECT_EQ(contents(), prefsBefore) << "the preferences file is neither written nor made";

    // A press once the first pass is done: the render stops there.
    const int32_t fullTicks = ProgressCount;
    static bool pressed = false;
    pressed = false;
    SetRenderEscapePoll([] {
      if (PhotoRenderActive && FinalFrameDrawing && ProgressCount > 0 && !pressed) {
        pressed = true;
        casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 5, 5);
      }
      ticks = ProgressCount;
      return RenderCancelPressForCabinet();
    });
    StatusBarShown.text.clear();
    ViewPicture(true, 3);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE))
        << "the press that stopped the render clicks nothing";
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 5, 5);
    while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    casarix::ClearInjected();
    SetRenderEscapePoll(RenderCancelPressForCabinet);
    EXPECT_TRUE(pressed);
    EXPECT_LT(ticks, fullTicks) << "stopped before the end";
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_EQ(PhotoRenderActive, 0);
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u) << "nothing held after the press";
    EXPECT_EQ(contents(), prefsBefore);
    RenderInterrupted = RenderCancelled = 0;
    s->sunlightOn = 0, s->shadowPass = 0;
  });
}

// A press during the light and shadow render was seen only between the light views and the sun
// test, so a click waited for a whole pass of pixels. The check is now made before every row and
// every pixel, the poll asked at every row and every 64th pixel (far more polls than the view has
// rows), and a press stops the render at the poll that sees it: no poll after it, and the render
// ends short of its ticks. While the render
// items are made again or the render window is made, no check polls at all.
TEST_F(CarcassaTest, APressStopsTheSunlitRenderAtTheNextPixel) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveSettings();
    RECT rc;
    GetClientRect(View3DWindow, &rc);
    const int64_t pixels = int64_t(rc.right) * rc.bottom;
    ASSERT_GT(pixels, 0);
    s->sunlightOn = 1, s->sunShadowQuality = 1, s->shadowPass = 1, s->ShadowQuality = 5;
    static int64_t polls = 0, pressAt = 0;
    SetRenderEscapePoll([] {
      if (++polls == pressAt) casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 5, 5);
      return RenderCancelPressForCabinet();
    });
    const auto render = [&](int64_t press) {
      polls = 0, pressAt = press;
      ViewPicture(false, 8);
      MSG m;
      if (press) casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 5, 5);
      while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
      }
      casarix::ClearInjected();
      RenderInterrupted = RenderCancelled = 0;
      return ProgressCount;
    };
    const int32_t fullTicks = render(0);
    const int64_t fullPolls = polls;
    EXPECT_GT(fullPolls, pixels / 64) << "the sun test and the light views poll within their rows";
    const int32_t stoppedTicks = render(fullPolls / 2);
    EXPECT_EQ(polls, fullPolls / 2) << "the check that saw the press was the last that polled";
    EXPECT_LT(stoppedTicks, fullTicks);
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u);
    for (uint8_t* busy : {&AddingRenderItems, &SettingUpView3DWindow}) {
      *busy = 1;
      render(1);
      *busy = 0;
      EXPECT_EQ(polls, 0) << "no poll while busy";
    }
    SetRenderEscapePoll(RenderCancelPressForCabinet);
    s->sunlightOn = 0, s->shadowPass = 0;
  });
}

// The light render's plain pictures by their own names, under Carcassa's profile, over the same
// frame: the lit one is the base one drawn brighter (brightness 2.5), the cabinet lighter and
// nothing darker.
TEST_F(CarcassaTest, TheLightRendersPicturesDrawThroughTheirNames) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(RenderContext, nullptr);
    ASSERT_LT(ActiveSettings()->AmbientBrightness, 2.5f);
    const auto drawn = [](void (*picture)()) {
      SetupRenderFrameForCabinet();
      picture();
      glFinish();
      GLint viewport[4] = {};
      glGetIntegerv(GL_VIEWPORT, viewport);
      std::vector<uint8_t> pixels(size_t(viewport[2]) * size_t(viewport[3]) * 3);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
      return pixels;
    };
    const std::vector<uint8_t> base = drawn(RenderBaseImageToBitmapForCabinet);
    const std::vector<uint8_t> lit = drawn(RenderFinalImageToBitmapForCabinet);
    ASSERT_EQ(base.size(), lit.size());
    ASSERT_FALSE(base.empty());
    size_t lighter = 0, darker = 0;
    for (size_t p = 0; p + 2 < base.size(); p += 3) {
      const int b = base[p] + base[p + 1] + base[p + 2], l = lit[p] + lit[p + 1] + lit[p + 2];
      lighter += l > b + 6;
      darker += l + 6 < b;
    }
    EXPECT_GT(lighter, base.size() / 3 / 20) << "the cabinet is drawn lighter";
    EXPECT_EQ(darker, 0u);
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u) << "no light render holds a picture";
  });
}

// A left click on the 3D view whose press and release both come within one pull of the input.
void ClickWithinOnePull() {
  casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, 5, 5);
  casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, 5, 5);
  casarix::FlushInjected();
}

// A click whose press and release both came between two polls of the light and shadow render (as
// a scripted click comes, within one pull of the input) went unseen: the poll read the buttons as
// the pull had left them, up again, and the render ran to its end. The poll now sees a press made
// since it last asked and stops the render there; a click made before the render began (the one
// that asked for it) does not stop it.
TEST_F(CarcassaTest, AClickBetweenTwoPollsStopsTheSunlitRender) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1, s->sunShadowQuality = 1, s->shadowPass = 1, s->ShadowQuality = 5;
    static int64_t polls = 0, clickAt = 0;
    SetRenderEscapePoll([] {
      if (++polls == clickAt) ClickWithinOnePull();
      return RenderCancelPressForCabinet();
    });
    const auto render = [&](int64_t at, bool clickFirst) {
      polls = 0, clickAt = at;
      MSG m;
      if (clickFirst) {
        ClickWithinOnePull();
        while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
      }
      ViewPicture(false, 8);
      EXPECT_FALSE(PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE)) << "the click clicks nothing";
      while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
      }
      casarix::ClearInjected();
      RenderInterrupted = RenderCancelled = 0;
      return ProgressCount;
    };
    const int32_t fullTicks = render(0, false);
    const int64_t fullPolls = polls;
    ASSERT_GT(fullPolls, 4);
    const int32_t stoppedTicks = render(fullPolls / 2, false);
    EXPECT_EQ(polls, fullPolls / 2) << "the poll after the click stopped the render";
    EXPECT_LT(stoppedTicks, fullTicks);
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u);
    EXPECT_EQ(render(0, true), fullTicks) << "the click before the render does not stop it";
    EXPECT_EQ(polls, fullPolls);
    SetRenderEscapePoll(RenderCancelPressForCabinet);
    s->sunlightOn = 0, s->shadowPass = 0;
  });
}

// A lit picture that could not be allocated was left out without a word: the render showed the
// cabinet unlit as if it had finished. The memory message is now shown, once for the whole render
// however many passes it has, the render ends with its time shown and nothing held, and the next
// render lights the cabinet again.
TEST_F(CarcassaTest, ALitPictureThatCannotBeAllocatedGivesTheMemoryMessage) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1, s->sunShadowQuality = 1, s->shadowPass = 1, s->ShadowQuality = 5;
    const std::string message =
        "A memory error occurred while attempting to save the 3D Vivascope image.  Please make sure enough memory "
        "is available to save the 3D Vivascope image.";
    const auto told = [&] {
      int n = 0;
      for (const auto& box : casarix::MessageBoxLog())
        if (box.text == message) {
          ++n;
          EXPECT_EQ(box.caption, LookupUiText(ProgramTitle));
        }
      return n;
    };
    const std::vector<COLORREF> lit = ViewPicture(true, 8);
    EXPECT_EQ(told(), 0);
    RefuseLitPictureAllocation(true);
    StatusBarShown.text.clear();
    const std::vector<COLORREF> unlit = ViewPicture(true, 8);  // four passes
    RefuseLitPictureAllocation(false);
    EXPECT_EQ(told(), 1) << "the message once for the render";
    EXPECT_NE(unlit, lit) << "the render went on without the lights' mix";
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_EQ(PhotoRenderActive, 0);
    EXPECT_EQ(PhotoRenderBytesHeld(), 0u) << "nothing held after the render";
    EXPECT_EQ(ViewPicture(true, 8), lit) << "the next render lights the cabinet again";
    EXPECT_EQ(told(), 1);
    s->sunlightOn = 0, s->shadowPass = 0;
  });
}

// Golden pictures of the cabinet by night under one fixture of each kind, its beam on, at the
// highest shadow quality (and kind 80 also under the sun's shadows), in a small view so that each
// is quick. Shadow quality 4 gives the same picture as 5 but where it fills pixels from their
// neighbours; a kind 79 lamp counts four light views and no other, and the render ticks them all.
TEST_F(CarcassaTest, GoldenPicturesOfTheCabinetUnderEachFixtureKind) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    ASSERT_NE(View3DWindow, nullptr);
    ASSERT_NE(ViewFrameWindow, nullptr);
    casarix::testing::SizeWindowForClient(ViewFrameWindow, View3DWindow, 160, 100);
    Pump();
    RECT client;
    GetClientRect(View3DWindow, &client);
    ASSERT_EQ(client.right, 160);
    ASSERT_EQ(client.bottom, 100);
    SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 0, s->AmbientBrightness = 0.5f, s->ShadowQuality = 5;
    // The cabinet's middle, its pieces' boxes together.
    float box[6] = {0, 1e9f, 1e9f, 0, -1e9f, -1e9f};
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
      RecomputeObjectExtents(o);
      for (int k : {1, 2}) box[k] = std::min(box[k], o->box[k]), box[k + 3] = std::max(box[k + 3], o->box[k + 3]);
    }
    ASSERT_LT(box[1], box[4]);
    const float x = (box[1] + box[4]) / 2, z = (box[2] + box[5]) / 2;
    const auto picture = [&] {
      StatusBarShown.text.clear();
      SendMessage(frame, WM_COMMAND, kCmd3DShadows, 0);
      Pump();
      // Every one is a light and shadow render, which shows its time.
      EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
      int w = 0, h = 0;
      const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
      return casarix::testing::WindowPixelsAsImage(pixels, w, h);
    };
    // No fixture yet: the sun casts the shadows of that render, the design's sun kept off.
    const RgbImage dark = picture();
    EXPECT_EQ(s->sunlightOn, 0);
    for (const int16_t kind : {79, 80, 81, 82, 146, 147, 148, 149, 150, 151, 152}) {
      SCOPED_TRACE(kind);
      ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr);
      ObjectRecord* light = CreateObject(kind, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr);
      AppendOutlinePoint(CreatePointAt(x, 0, z + 20), light);
      AppendChildObject(light, group);
      group->elevation = 72;
      LightRadius(light) = 80, LightFalloff(light) = 2, LightDimmer(light) = 0;
      LightSwitchWord(light) = 0, LightAmbientSwitch(light) = 0;
      AppendObjectToLayer(group, ActiveDesign->workingFloor);
      RecomputeObjectExtents(group);
      if (kind == 79) EXPECT_EQ(CountLitFixturesForCabinet(0), 4) << "four light views";
      const RgbImage lit = picture();
      if (kind == 79) EXPECT_EQ(ProgressCount, ProgressTotal) << "every counted view ticked";
      const std::string name = "cabinet_light_" + std::to_string(kind) + ".png";
      ExpectMatchesGolden(name.c_str(), lit);
      if (kind == 80) {
        EXPECT_NE(lit.pixels, dark.pixels) << "the beam lights the cabinet";
        s->ShadowQuality = 4;
        const RgbImage four = picture();
        s->ShadowQuality = 5;
        size_t apart = 0;
        for (size_t i = 0; i < four.pixels.size(); ++i) apart += std::abs(int(four.pixels[i]) - int(lit.pixels[i])) > 3;
        EXPECT_LT(apart, four.pixels.size() / 10) << "the same up to the filled pixels";
        s->sunlightOn = 1, s->sunShadowQuality = 1, s->SunlightBrightness = 85;
        ExpectMatchesGolden("cabinet_light_80_sun.png", picture());
        s->sunlightOn = 0;
      }
      FreeObject(group);
    }
  });
}

// 3D Shadows changed no pixel in Carcassa: its designs start with the sun off and a cabinet has no
// lights, so the shadow render was the plain frame again; and the flat ground, drawn alike in the
// render's plain and lit pictures, could take no light or shadow anyway. With nothing else lit the
// sun casts the shadows of that one render (the design's sun stays off), and the ground takes
// them: the cabinet's shadow lies on the ground, darker than before, while the ground in the sun
// keeps its colour.
TEST_F(CarcassaTest, ThreeDShadowsCastsTheCabinetsShadowOnTheGround) {
  for (const bool received : {false, true}) {
    SCOPED_TRACE(received ? "a cabinet received from Casarix" : "alone, the cabinet made there");
    int asked = 0;
    std::string question;
    Answer({IDNO}, &asked, &question);
    if (received) WriteCasarixFile(12000, true);
    RunCarcassa(received ? ExchangeFile() : "E", [&](HWND frame) {
      if (!received) MakeTwoDoorBaseCabinet();
      ASSERT_NE(View3DWindow, nullptr);
      casarix::testing::SizeWindowForClient(ViewFrameWindow, View3DWindow, 160, 100);
      Pump();
      SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
      DesignSettings* s = ActiveSettings();
      ASSERT_EQ(s->sunlightOn, 0) << "as Carcassa starts a design";
      const auto shown = [] {
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
        return casarix::testing::WindowPixelsAsImage(pixels, w, h);
      };
      RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      Pump();
      const RgbImage plain = shown();
      StatusBarShown.text.clear();
      SendMessage(frame, WM_COMMAND, kCmd3DShadows, 0);
      Pump();
      const RgbImage shadowed = shown();
      EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << "a light and shadow render";
      EXPECT_EQ(s->sunlightOn, 0) << "the design's sun as it was";
      ExpectMatchesGolden(received ? "cabinet_received_sun_shadow.png" : "cabinet_sun_shadow.png", shadowed);
      // Below the horizon (the lower third of the view, where the ground lies about the
      // cabinet's foot): the shadow darkens a good part of it, and the ground the sun reaches is
      // as before.
      ASSERT_EQ(plain.pixels.size(), shadowed.pixels.size());
      size_t darker = 0, same = 0, ground = 0;
      for (int y = shadowed.height * 2 / 3; y < shadowed.height; ++y)
        for (int x = 0; x < shadowed.width; ++x) {
          const uint8_t* a = plain.row(y) + 3 * x;
          const uint8_t* b = shadowed.row(y) + 3 * x;
          ++ground;
          int down = 0, apart = 0;
          for (int k = 0; k < 3; ++k) down += a[k] - b[k], apart = std::max(apart, std::abs(a[k] - b[k]));
          darker += down > 3 * 8;
          same += apart <= 6;
        }
      EXPECT_GT(darker * 10, ground) << "a shadow on the ground: " << darker << " of " << ground;
      EXPECT_GT(same * 4, ground) << "the sunlit ground as before: " << same << " of " << ground;
      // Refresh (F5) draws the plain view again (the plan under the 3D view, which its paint
      // would have redrawn, is never painted: the shadows stayed).
      SendMessage(frame, WM_COMMAND, kCmdViewRefresh, 0);
      Pump();
      const RgbImage again = shown();
      size_t apart = 0;
      for (size_t i = 0; i < again.pixels.size(); ++i) apart += std::abs(int(again.pixels[i]) - int(plain.pixels[i])) > 3;
      EXPECT_EQ(apart, 0u) << "the plain view again";
      s->modified = 0;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
  }
}

// A fixture of kind 80, switched on, in a group 72 up at the plan's origin on the working floor.
ObjectRecord* AddLitFixture80() {
  ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
  ObjectRecord* light =
      CreateObject(80, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  AppendOutlinePoint(CreatePointAt(0, 0, 0), light);
  AppendChildObject(light, group);
  group->elevation = 72;
  LightRadius(light) = 80, LightFalloff(light) = 2, LightSwitchWord(light) = 0, LightAmbientSwitch(light) = 0;
  AppendObjectToLayer(group, ActiveDesign->workingFloor);
  RecomputeObjectExtents(group);
  return group;
}

// The photo render's light and shadow passes run Carcassa's own step: a fixture's final render
// takes its light views through it, a render without a lit fixture or sun none; its flares are
// Carcassa's too.
int LightViews = 0;
TEST_F(CarcassaTest, TheLightPassesRunCarcassasOwnStep) {
  EXPECT_EQ(CarcassaProfile().view3d.lightShadowPassStep, &RenderLightShadowPassForCabinet);
  EXPECT_EQ(CarcassaProfile().view3d.lightFlareStep, &DrawLightFlareImageForCabinet);
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(View3DWindow, nullptr);
    casarix::testing::SizeWindowForClient(ViewFrameWindow, View3DWindow, 120, 80);
    Pump();
    DesignSettings* s = ActiveSettings();
    ProgramProfile counting = CarcassaProfile();
    counting.view3d.lightShadowPassStep = [](DesignSettings* d, float e, float x, float z, float pitch, float heading,
                                      bool ortho, float fov, int32_t falloff, float intensity, int16_t kind) {
      ++LightViews;
      RenderLightShadowPassForCabinet(d, e, x, z, pitch, heading, ortho, fov, falloff, intensity, kind);
    };
    ScopedProgramProfile as(counting);
    const auto views = [&] {
      LightViews = 0;
      FinalRenderRunning = 1;
      s->shadowPass = 1;
      RequestViewRedraw();
      s->shadowPass = 0;
      FinalRenderRunning = 0;
      return LightViews;
    };
    s->sunlightOn = 0;
    FinalRenderQuality = s->finalQualityLevel = 4;
    EXPECT_EQ(views(), 0) << "nothing lit";
    ObjectRecord* group = AddLitFixture80();
    EXPECT_GT(CountLitFixturesForCabinet(0), 0);
    EXPECT_GT(views(), 0) << "the fixture's light views through the step";
    FreeObject(group);
  });
}

// The light and shadow render's ticks against its count: with a fixture (kind 80) in the final
// render of 4, 8, 15 and 24 passes, and under the sun's shadows at each sun map level in a single
// pass, the bar is full when the render ends, no tick short and none over.
TEST_F(CarcassaTest, TheShadowRendersBarIsFullAfterItsCountedTicks) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    ASSERT_NE(View3DWindow, nullptr);
    casarix::testing::SizeWindowForClient(ViewFrameWindow, View3DWindow, 120, 80);
    Pump();
    DesignSettings* s = ActiveSettings();
    ObjectRecord* group = AddLitFixture80();
    const auto ticks = [&](bool final) {
      ProgressCount = ProgressTotal = 0;
      FinalRenderRunning = final ? 1 : 0;
      s->shadowPass = 1;
      RequestViewRedraw();
      s->shadowPass = 0;
      FinalRenderRunning = 0;
      EXPECT_GT(ProgressTotal, 0);
      return std::pair{ProgressCount, ProgressTotal};
    };
    s->sunlightOn = 0;
    for (const int32_t passes : {4, 8, 15, 24}) {
      SCOPED_TRACE(testing::Message() << passes << " passes");
      FinalRenderQuality = passes;
      s->finalQualityLevel = passes;
      const auto [count, total] = ticks(true);
      EXPECT_EQ(count, total);
    }
    FreeObject(group);
    s->sunlightOn = 1;
    for (const int16_t level : {-1, 0, 2, 3, 4, 5, 6}) {
      SCOPED_TRACE(testing::Message() << "sun level " << level);
      s->sunShadowQuality = level;
      const auto [count, total] = ticks(false);
      EXPECT_EQ(count, total);
    }
    s->sunlightOn = 0;
  });
}

// The 3D View menu holds "3D Shadows": chosen with the sun's shadows on, it renders them once
// and shows the time the render took.
TEST_F(CarcassaTest, TheShadowItemOfThe3DViewMenuRendersTheShadows) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    ASSERT_NE(View3DWindow, nullptr);
    char text[64] = "";
    ASSERT_GT(GetMenuString(GetMenu(frame), kCmd3DShadows, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text, "3D &Shadows");
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1, s->sunShadowQuality = 1;
    StatusBarShown.text.clear();
    SendMessage(frame, WM_COMMAND, kCmd3DShadows, 0);
    Pump();
    EXPECT_NE(StatusBarShown.text.find(" Seconds To Render"), std::string::npos) << StatusBarShown.text;
    EXPECT_EQ(s->shadowPass, 0) << "once";
    s->sunlightOn = 0;
  });
}

// The final render's bar: the items of a pass times the passes after the first (15 passes of 10
// items fill it after 140), drawn from the left end of the frame's status bar each time; a total
// of 0 counts as 1.
TEST_F(CarcassaTest, TheFinalRendersBarFillsAfterItsCountedItems) {
  RunOnTwoDoorCabinet([&](HWND) {
    ASSERT_NE(StatusBarWindow, nullptr);
    RECT rc;
    GetClientRect(StatusBarWindow, &rc);
    const int full = rc.right - rc.left - 4 + 2;
    FinalRenderRunning = 1;
    FinalRenderQuality = 15;
    DrawRenderProgressForCabinet(139, 10);
    EXPECT_LT(StatusBarShown.progressRight, full);
    DrawRenderProgressForCabinet(140, 10);
    EXPECT_EQ(StatusBarShown.progressRight, full);
    DrawRenderProgressForCabinet(1, 10);
    EXPECT_LT(StatusBarShown.progressRight, 2 + full / 100) << "again from the left end";
    FinalRenderRunning = 0;
    DrawRenderProgressForCabinet(1, 0);
    EXPECT_EQ(StatusBarShown.progressRight, full) << "a total of 0 counts as 1";
    EXPECT_EQ(StatusBarShown.text.find("ESC"), std::string::npos);
  });
}

// "Reset Plan View" in Carcassa: the plan bounds, smaller than the canvas, centred in it, and
// the working elevation taken again from the working floor with the view reference height 0
// (the engine's reset zeroed the height alone and left an elevation from before).
TEST_F(CarcassaTest, ResetPlanViewCentresTheBoundsAndSyncsTheFloorElevation) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    ASSERT_NE(ActivePlanCanvas, nullptr);
    DesignSettings* s = ActiveSettings();
    RECT rc;
    GetClientRect(ActivePlanCanvas, &rc);
    s->planLeft = 100, s->planRight = 140, s->planTop = 200, s->planBottom = 230;
    s->workingElevation = 57.0f;
    s->viewReference[1] = 12.0f;
    SendMessage(frame, WM_COMMAND, kCmdViewResetPlan, 0);
    EXPECT_EQ(s->workingElevation, LayerElevation(ActiveDesign->workingFloor));
    EXPECT_EQ(s->viewReference[1], 0.0f);
    EXPECT_EQ(s->viewReference[0], 140.0f);
    EXPECT_EQ(s->viewReference[2], 200.0f);
    POINT origin{};
    HDC dc = GetDC(ActivePlanCanvas);
    GetWindowOrgEx(dc, &origin);
    ReleaseDC(ActivePlanCanvas, dc);
    EXPECT_EQ(origin.x, int(100 + (40 - rc.right) / 2.0f)) << "centred across";
    EXPECT_EQ(origin.y, int(200 + (30 - rc.bottom) / 2.0f)) << "centred down";
  });
}

// Regression: Save of a cabinet file shipped with an install wrote the user's hidden copy while
// the title kept the install's file. It asks for a name, starting in the user's documents, and the
// shipped file stays as it was.
TEST_F(CarcassaTest, SaveOfACabinetShippedWithTheInstallAsksForANameInTheUsersDocuments) {
  std::filesystem::create_directories(folder_.disk("Components/Cabinets"));
  std::filesystem::copy_file(kTwoDoorCabinet, folder_.disk("Components/Cabinets/Base.QCA"));
  const std::string shipped = ReadFile(folder_.disk("Components/Cabinets/Base.QCA"));
  casarix::TempFolder user;
  casarix::UserFolders folders;
  folders.install = folder_.disk();
  folders.config = user.disk("config");
  folders.data = user.disk("data");
  folders.state = user.disk("state");
  folders.handOver = user.disk("run");
  user.mkdir("Documents");
  setenv("XDG_DOCUMENTS_DIR", user.disk("Documents").c_str(), 1);
  casarix::UseUserFolders(&folders);
  casarix::SetCommonDialogsScripted(true);
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    struct CloseOnReturn {
      HWND frame;
      ~CloseOnReturn() {
        ActiveSettings()->modified = 0;
        PostMessage(frame, WM_CLOSE, 0, 0);
      }
    } close{frame};
    casarix::AnswerFileDialog(folder_.disk("Components/Cabinets/Base.QCA"));
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    ASSERT_TRUE(CabinetExists());
    SetCabinetField(*TheCabinetRecord, CabinetInt::doorCount, 3);
    const size_t before = casarix::CommonDialogLog().size();
    casarix::AnswerFileDialog(user.disk("Documents/Base.QCA"));
    SendMessage(frame, WM_COMMAND, kCabCmdSave, 0);
    ASSERT_EQ(casarix::CommonDialogLog().size(), before + 1) << "Save asked for a name";
    EXPECT_EQ(casarix::CommonDialogLog().back().file, user.program("Documents") + "\\Base.QCA");
  });
  casarix::UseUserFolders(nullptr);
  casarix::ClearCommonDialogScript();
  EXPECT_TRUE(user.exists("Documents/Base.QCA"));
  EXPECT_EQ(ReadFile(folder_.disk("Components/Cabinets/Base.QCA")), shipped);
  EXPECT_FALSE(user.exists("data/Components")) << "no hidden copy of the user's";
}

// The cabinet files through the frame: Save As suggests "Design1.QCA" and then "Design2.QCA" for
// an unnamed design (round again after 99); an export keeps its path apart, so Save still writes
// the cabinet file; Open reads it back; 5417 writes "\Carcassa.TMP" and leaves the exchange file.
TEST_F(CarcassaTest, CabinetFilesSaveOpenAndExport) {
  casarix::SetCommonDialogsScripted(true);
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    CabinetDesignCounter = 1;
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    EXPECT_TRUE(Said("There is no cabinet to save!"));
    MakeCabinet(kBaseCabinet, 3);
    const std::string cabinetPath = folder_.disk("first.QCA"), objectPath = folder_.disk("first.QOB");
    casarix::AnswerFileDialog(cabinetPath);
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    ASSERT_FALSE(casarix::CommonDialogLog().empty());
    EXPECT_EQ(casarix::CommonDialogLog().back().file, "Design1.QCA");
    EXPECT_TRUE(std::filesystem::exists(cabinetPath));
    EXPECT_EQ(CabinetDesignCounter, 2);
    casarix::AnswerFileDialog(objectPath);
    SendMessage(frame, WM_COMMAND, kCabCmdExport, 0);
    EXPECT_EQ(casarix::CommonDialogLog().back().file, "Design2.QOB");
    // The export's dialog lists object files alone (it once offered Casarix's filter with the
    // custom model files, which the export never writes).
    ASSERT_EQ(casarix::CommonDialogLog().back().filters.size(), 1u);
    EXPECT_EQ(casarix::CommonDialogLog().back().filters[0].first, "Tarvo 3D Object (*.QOB)");
    EXPECT_TRUE(std::filesystem::exists(objectPath));
    EXPECT_EQ(CabinetDesignCounter, 2) << "a named design's export does not count";
    // Save writes the cabinet file, not the exported object file.
    const auto objectBytes = std::filesystem::file_size(objectPath);
    SetCabinetField(*TheCabinetRecord, CabinetInt::doorCount, 2);
    const size_t dialogs = casarix::CommonDialogLog().size();
    SendMessage(frame, WM_COMMAND, kCabCmdSave, 0);
    EXPECT_EQ(casarix::CommonDialogLog().size(), dialogs) << "no dialog: the cabinet file's name";
    EXPECT_EQ(std::filesystem::file_size(objectPath), objectBytes);
    // Open reads the saved cabinet back: its record with two doors, and the side panel shows it
    // (it once kept showing the cabinet from before the Open).
    SetCabinetField(*TheCabinetRecord, CabinetInt::doorCount, 4);
    const float savedLength = GetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength);
    SetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength, savedLength + 12.0f);
    RefreshCabinetPanel();
    ASSERT_NE(CabinetPanelWindow, nullptr);
    auto panelWidth = [] {
      char text[64] = {};
      GetDlgItemText(CabinetPanelWindow, 2001, text, sizeof text);
      return std::string(text);
    };
    const std::string longer = panelWidth();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    casarix::AnswerFileDialog(cabinetPath);
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 2);
    int doors = 0;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) doors += o->subtype == kLowerDoorPiece;
    EXPECT_EQ(doors, 2) << "the pieces made from the record read";
    const std::string opened = panelWidth();
    EXPECT_NE(opened, longer) << "the side panel shows the cabinet read";
    SetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength, savedLength + 12.0f);
    RefreshCabinetPanel();
    EXPECT_EQ(panelWidth(), longer);
    SetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength, savedLength);
    RefreshCabinetPanel();
    EXPECT_EQ(panelWidth(), opened);
    // Saved, opened and saved again: the same bytes, and the longer file it replaced leaves no tail.
    auto fileBytes = [](const std::string& path) {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::ofstream(cabinetPath, std::ios::binary | std::ios::trunc) << std::string(20000, 'x');
    SendMessage(frame, WM_COMMAND, kCabCmdSave, 0);
    const std::string saved = fileBytes(cabinetPath);
    ASSERT_GT(saved.size(), 10u);
    EXPECT_EQ(saved.substr(0, 10), std::string("\x00\x00\x2a\xf8\x00\x02\x00\x00\x00\x9e", 10));
    EXPECT_LT(saved.size(), 20000u);
    casarix::AnswerFileDialog(cabinetPath);
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    SendMessage(frame, WM_COMMAND, kCabCmdSave, 0);
    const std::string again = fileBytes(cabinetPath);
    size_t differ = 0;
    while (differ < std::min(again.size(), saved.size()) && again[differ] == saved[differ]) ++differ;
    EXPECT_EQ(again.size(), saved.size());
    EXPECT_EQ(differ, saved.size()) << "open and save give the file back byte for byte";
    // A cabinet file whose record names no cabinet type is refused: the cabinet stays.
    casarix::AnswerFileDialog(CARCASSA_CABINET_FILE);
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType), kBaseCabinet);
    int after = 0;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) after += o->subtype == kLowerDoorPiece;
    EXPECT_EQ(after, 2) << "the pieces as they were";
    EXPECT_TRUE(ActiveDesign->filePath && std::string(ActiveDesign->filePath).find("first.QCA") != std::string::npos)
        << "the design keeps the name of its own file";
    // The suggestions round again after 99.
    SetDesignFilePath(ActiveDesign, nullptr);
    CabinetDesignCounter = 99;
    casarix::AnswerFileDialog(folder_.disk("last.QCA"));
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    EXPECT_EQ(casarix::CommonDialogLog().back().file, "Design99.QCA");
    EXPECT_EQ(CabinetDesignCounter, 1);
    // The hand-back file.
    std::filesystem::remove(folder_.disk("Carcassa.TMP"));
    SendMessage(frame, WM_COMMAND, kCabCmdWriteCabinetFile, 0);
    EXPECT_TRUE(std::filesystem::exists(folder_.disk("Carcassa.TMP")));
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  casarix::ClearCommonDialogScript();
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

// Reset 3D View puts the camera before the cabinet's front and as far off as the cabinet needs:
// it once stood at one place whatever the cabinet's size, and a received cabinet, standing turned
// where Casarix placed it, was seen from its side. The start shows it so too.
TEST_F(CarcassaTest, ResetFramesTheCabinetFromItsFront) {
  // The walker's place against the cabinet: how far it stands from the body, and whether it stands
  // on the side the doors face.
  struct Seen {
    float distance = 0;
    bool front = false;
  };
  const auto seen = [](const DesignSettings* s) {
    float body[2] = {0, 0}, doors[2] = {0, 0};
    int bodies = 0, fronts = 0;
    const auto centre = [](ObjectRecord* o, float* sum) {
      float box[6];
      ResetBox(box);
      AccumulateObjectExtents(o, false, box, false);
      sum[0] += (box[1] + box[4]) / 2, sum[1] += (box[2] + box[5]) / 2;
    };
    const std::function<void(ObjectRecord*)> visit = [&](ObjectRecord* o) {
      for (; o; o = o->next) {
        if (o->subtype == kBaseBodyPiece) centre(o, body), ++bodies;
        if (o->subtype == kLowerDoorPiece) centre(o, doors), ++fronts;
        visit(o->firstChild);
      }
    };
    for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) visit(l->firstObject);
    Seen out;
    if (!bodies || !fronts) return out;
    const float bx = body[0] / bodies, bz = body[1] / bodies;
    const float fx = doors[0] / fronts - bx, fz = doors[1] / fronts - bz;
    const float vx = s->walkViewerX - bx, vz = s->walkViewerZ - bz;
    out.distance = std::hypot(vx, vz);
    // Within 40 degrees of the front's normal.
    out.front = (vx * fx + vz * fz) > std::cos(40.0f * static_cast<float>(M_PI) / 180.0f) * out.distance * std::hypot(fx, fz);
    return out;
  };
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  Seen small, large;
  RunCarcassa("E", [&](HWND frame) {
    for (auto [length, out] : {std::pair<float, Seen*>{30.0f, &small}, {300.0f, &large}}) {
      CabinetRecord& r = MakeCabinet(kBaseCabinet, 2);
      SetCabinetField(r, CabinetFloat::baseLength, length);
      SetCabinetField(r, CabinetFloat::facingAngle, 90.0f);  // turned only when handed back
      RebuildCabinetPieces();
      SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
      *out = seen(ActiveSettings());
    }
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(small.front);
  EXPECT_TRUE(large.front);
  EXPECT_GT(large.distance, 3 * small.distance) << small.distance << " " << large.distance;

  for (float facing : {90.0f, 180.0f, 315.0f}) {
    SCOPED_TRACE(facing);
    WriteCasarixFile(12000, true, CARCASSA_TESTDATA "/cabinet_base_2_doors.QCA", facing);
    Seen received;
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      ASSERT_TRUE(CabinetReceived);
      received = seen(ActiveSettings());  // as the start showed it
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(received.front);
    EXPECT_GT(received.distance, 0.0f);
    EXPECT_LT(received.distance, 4 * large.distance);
  }
}

}  // namespace

namespace {

using casarix::testing::DialogDriver;
using Page = std::function<void(DialogDriver&)>;

// Answers the wizard's pages in turn, each script with the page on screen; a page left open, or
// one past the scripts, is ended as a Cancel would be.
void AnswerPages(std::vector<Page> pages, std::vector<int>* shown = nullptr) {
  auto left = std::make_shared<std::vector<Page>>(std::move(pages));
  casarix::ModalDialogHook hook;
  hook.opened = [left, shown](HWND page) {
    if (shown) shown->push_back(WizardCurrentPage);
    if (left->empty()) return;
    Page script = left->front();
    left->erase(left->begin());
    DialogDriver d(page, true);
    script(d);
  };
  hook.idle = [](HWND page) { EndDialog(page, 0); };
  casarix::SetModalDialogHook(hook);
}

Page Click(int id) {
  return [id](DialogDriver& d) { d.Click(id); };
}

bool MenuChecked(HWND frame, int id) { return GetMenuState(GetMenu(frame), id, MF_BYCOMMAND) & MF_CHECKED; }

// The wizard's Finish rebuilds the 3D view once: the view is put before the new cabinet, shown
// again when it was closed.
TEST_F(CarcassaTest, TheWizardsFinishRebuildsTheViewOnce) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    FullRebuildCount count;
    for (const bool shown : {true, false}) {
      SCOPED_TRACE(shown);
      if (!shown) SendMessage(ViewFrameWindow, WM_CLOSE, 0, 0);
      AnswerPages({Click(IDOK), Click(IDOK), Click(IDOK)});
      FullRebuilds = 0;
      SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
      EXPECT_EQ(FullRebuilds, 1);
      EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
      EXPECT_FALSE(Design3DRebuildPending);
      EXPECT_NE(RenderItemList, nullptr);
    }
    casarix::SetModalDialogHook({});
  });
}

// The wizard through the frame's command: every style and direction, the limits of the fields,
// the style's forced features and the check marks, Back reloading a style's defaults, Cancel on
// the last page, and the one undo step of a finished wizard.
TEST_F(CarcassaTest, TheWizardMakesTheCabinetOfEachStyleAndDirection) {
  int asked = 0;
  std::string question;
  Answer({IDNO, IDNO, IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    EnsureCabinetRecord();
    // The first opening: "Full Cabinet", no exit button (not the start), the typed angle chosen
    // with the record's angle.
    SetCabinetField(*TheCabinetRecord, CabinetFloat::facingAngle, 30.0f);
    bool exitShown = true;
    UINT full = 0, typed = 0;
    std::string angle;
    AnswerPages({[&](DialogDriver& d) {
                   full = d.Checked(13);
                   exitShown = IsWindowVisible(d.Item(99));
                   d.Click(IDOK);
                 },
                 [&](DialogDriver& d) {
                   typed = d.Checked(28);
                   angle = d.Text(720);
                   d.Click(IDCANCEL);
                 }});
    SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
    EXPECT_EQ(full, static_cast<UINT>(BST_CHECKED));
    EXPECT_FALSE(exitShown);
    EXPECT_EQ(typed, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(angle.rfind("30", 0), 0u) << angle;
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType), kNoCabinet) << "Cancel: nothing made";

    // Every style, each with one direction, and Finish with both boxes ticked.
    for (int radio = 10; radio <= 24; ++radio) {
      const WizardStyle* style = FindWizardStyle(radio);
      ASSERT_NE(style, nullptr);
      SCOPED_TRACE(style->caption);
      const int facing = 20 + (radio - 10) % 9;
      const int32_t before = CabinetUndoRing.current;
      AnswerPages({[&](DialogDriver& d) {
                     d.Click(radio);
                     d.Click(IDOK);
                   },
                   [&](DialogDriver& d) {
                     if (facing == 28) d.SetText(720, "30");
                     d.Click(facing);
                     d.Click(IDOK);
                   },
                   [&](DialogDriver& d) {
                     d.Check(112, BST_CHECKED);
                     d.Check(113, BST_CHECKED);
                     d.Click(IDOK);
                   }});
      SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
      const CabinetRecord& r = *TheCabinetRecord;
      EXPECT_EQ(GetCabinetField(r, CabinetInt::cabinetType), style->type);
      EXPECT_EQ(GetApplianceSubtype(r), style->subtype);
      EXPECT_FLOAT_EQ(GetCabinetField(r, CabinetFloat::facingAngle), facing == 28 ? 30.0f : WizardFacingAngle(facing));
      EXPECT_EQ(GetCabinetField(r, CabinetFlag::hasBacksplash), !style->noBacksplash);
      EXPECT_EQ(GetCabinetField(r, CabinetFlag::hasDrawers), !style->noDrawers);
      // The check marks show the cabinet as made, after the style's forced features.
      EXPECT_EQ(MenuChecked(frame, kCabCmdBacksplash), !style->noBacksplash);
      EXPECT_EQ(MenuChecked(frame, kCabCmdDrawers), !style->noDrawers);
      EXPECT_GT(CountObjects(), 0) << "the pieces are made";
      EXPECT_NE(CabinetUndoRing.current, before) << "one step";
      EXPECT_STREQ(UndoStepLabel(CabinetUndoRing), " ");
      EXPECT_EQ(WizardChosenStyle, 0);
      EXPECT_EQ(WizardCurrentPage, 0);
    }

    // The dimension page holds what lies beyond a field's range to it, as the wizard reads its
    // page (it once refused these with a message and kept the page open): 1500 for A is 999",
    // 250 doors are 100, -5 doors none, a backsplash of -1 none. A length it cannot read keeps the
    // page open with its message, and Cancel then leaves the cabinet as it was.
    const struct {
      int field;
      const char* value;
      CabinetFloat length;  // the length it gives, when `doors` is -1
      int32_t doors;
      float expected;
    } held[] = {{100, "1500", CabinetFloat::baseLength, -1, 999},
                {114, "250", CabinetFloat::facingAngle, 100, 0},
                {114, "-5", CabinetFloat::facingAngle, 0, 0},
                {111, "-1", CabinetFloat::backsplashHeight, -1, 0}};
    for (const auto& h : held) {
      SCOPED_TRACE(h.value);
      int boxes = 0;
      casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord&) { return ++boxes, IDOK; });
      AnswerPages({Click(IDOK), Click(IDOK),
                   [&](DialogDriver& d) {
                     d.SetText(h.field, h.value);
                     d.Click(IDOK);
                   }});
      SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
      EXPECT_EQ(boxes, 0) << "without a message";
      EXPECT_EQ(WizardCurrentPage, 0) << "finished";
      if (h.doors >= 0) EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), h.doors);
      else EXPECT_FLOAT_EQ(GetCabinetField(*TheCabinetRecord, h.length), h.expected);
      EXPECT_GT(CountObjects(), 0) << "the pieces are made";
    }
    Answer({IDNO}, &asked, &question);
    const CabinetRecord kept = *TheCabinetRecord;
    {
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("as a length", IDOK);
      bool stayed = false;
      AnswerPages({Click(IDOK), Click(IDOK),
                   [&](DialogDriver& d) {
                     d.SetText(100, "2'-6\"abc");
                     d.Click(IDOK);
                     stayed = IsWindowVisible(d.dialog());
                     d.Click(IDCANCEL);
                   }});
      SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
      EXPECT_TRUE(stayed) << "the page stays open";
      EXPECT_EQ(std::memcmp(TheCabinetRecord, &kept, sizeof kept), 0) << "the cabinet as it was";
    }

    AnswerPages({[](DialogDriver& d) {
                   d.Click(10);
                   d.Click(IDOK);
                 },
                 Click(IDOK),
                 [](DialogDriver& d) {
                   d.SetText(100, "12");
                   d.Click(3);  // < Back, page 3 read
                 },
                 Click(3),  // < Back to the styles
                 [](DialogDriver& d) {
                   d.Click(12);  // Island Cabinet
                   d.Click(IDOK);
                 },
                 Click(IDOK), Click(IDOK)});
    SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
    CabinetRecord defaults{};
    FillCabinetDefaults(defaults, kIslandCabinet, 0, false);
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType), kIslandCabinet);
    EXPECT_FLOAT_EQ(GetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength),
                    GetCabinetField(defaults, CabinetFloat::baseLength));

    // Cancel on page 3 after changing every field: record, pieces and history as they were.
    const CabinetRecord live = *TheCabinetRecord;
    const int objects = CountObjects();
    const int32_t step = CabinetUndoRing.current;
    bool focusChecks = false;
    AnswerPages({Click(IDOK),
                 [&](DialogDriver& d) {
                   d.Click(24);
                   SetFocus(d.Item(720));
                   d.Settle();
                   focusChecks = d.Checked(28) == BST_CHECKED && d.Checked(24) != BST_CHECKED;
                   d.Click(IDOK);
                 },
                 [](DialogDriver& d) {
                   for (int id = 100; id <= 111; ++id) d.SetText(id, "5");
                   d.SetText(114, "7");
                   d.Click(117);
                   d.Click(IDCANCEL);
                 }});
    SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
    EXPECT_TRUE(focusChecks) << "focusing the angle chooses it";
    EXPECT_EQ(std::memcmp(&live, TheCabinetRecord, sizeof live), 0);
    EXPECT_EQ(CountObjects(), objects);
    EXPECT_EQ(CabinetUndoRing.current, step);
    EXPECT_EQ(WizardScratchRecord, nullptr) << "the scratch record freed";
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// A length the engine's parser cannot read whole is refused: "2'-6\"abc" once built a cabinet of
// 6 inches without a word. The message comes, the page stays with the text as typed, selected;
// Ctrl+A then Typing mends it. A page left untouched is read as it was shown, in either system.
TEST_F(CarcassaTest, TheWizardRefusesALengthItCannotReadWhole) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    EnsureCabinetRecord();
    struct Case {
      const char* what;
      int field;
      const char* typed;
      bool metric;
      float length;  // the base length made; 0: the page refused
    };
    const Case cases[] = {
        {"trailing letters", 100, "2'-6\"abc", false, 0},
        {"a word", 107, "thick", false, 0},
        {"an empty field", 111, "", false, 0},
        {"an unknown unit", 102, "60 furlongs", true, 0},
        {"feet and inches", 100, "2'-6\"", false, 30.0f},
        {"the page as shown, English", 0, nullptr, false, 30.0f},
        {"the page as shown, metric", 0, nullptr, true, 75.0f / 2.54f},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ActiveSettings()->readoutSystem = c.metric ? 4 : kReadoutEnglish;
      *TheCabinetRecord = CabinetRecord{};
      casarix::ClearMessageBoxLog();
      bool stayed = false;
      std::string kept;
      DWORD start = 1, end = 0;
      AnswerPages({[](DialogDriver& d) {
                     d.Click(10);  // Base Cabinet
                     d.Click(IDOK);
                   },
                   Click(IDOK),
                   [&](DialogDriver& d) {
                     if (c.typed) d.SetText(c.field, c.typed);
                     d.Click(IDOK);
                     stayed = IsWindow(d.dialog()) && IsWindowVisible(d.dialog());
                     if (!stayed) return;
                     kept = d.Text(c.field);
                     SendMessage(d.Item(c.field), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                 reinterpret_cast<LPARAM>(&end));
                     // The user selects the field's text and types a length over it.
                     SendMessage(d.Item(c.field), EM_SETSEL, 0, 0);
                     casarix::InjectKeyDown(VK_CONTROL);
                     d.Key('A');
                     casarix::InjectKeyUp(VK_CONTROL);
                     d.Type(c.field == 100 ? "31" : "2");
                     d.Click(IDOK);
                   }});
      SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
      const bool refused = c.length == 0;
      EXPECT_EQ(stayed, refused) << "the page stays";
      EXPECT_EQ(Said(kUnreadableLengthText), refused);
      if (refused) {
        EXPECT_EQ(kept, c.typed) << "the text as typed";
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, std::string(c.typed).size()) << "selected";
        // Mended, the cabinet is made with the length typed over the selection.
        EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType), kBaseCabinet);
        if (c.field == 100) EXPECT_FLOAT_EQ(GetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength), 31.0f);
      } else {
        EXPECT_NEAR(GetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength), c.length, 0.01f);
      }
    }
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

// The wizard at start: it opens when nothing was received (with its exit button), a cabinet made
// there is what the close offers to hand back, and "Exit Toolpod" closes Carcassa at once.
TEST_F(CarcassaTest, TheWizardOpensAtStartWhenNothingWasReceived) {
  struct Case {
    const char* what;
    bool received;
    bool exit;
    int pages;  // shown
  };
  const Case cases[] = {
      {"a received cabinet: no wizard", true, false, 0},
      {"nothing received: made with the wizard", false, false, 3},
      {"nothing received: Exit Toolpod", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    casarix::ClearMessageBoxLog();
    WriteCasarixFile(12000, c.received);
    std::vector<int> shown;
    bool exitShown = false;
    if (c.exit)
      AnswerPages({[&](DialogDriver& d) {
                     exitShown = IsWindowVisible(d.Item(99));
                     d.Click(99);
                   }},
                  &shown);
    else
      AnswerPages({[&](DialogDriver& d) {
                     exitShown = IsWindowVisible(d.Item(99));
                     d.Click(IDOK);
                   },
                   Click(IDOK), Click(IDOK)},
                  &shown);
    int asked = 0;
    std::string question;
    Answer({IDNO}, &asked, &question);
    if (c.exit) {
      // The close is already on its way: the loop alone must see it through.
      SetStartupObserver([](HWND) {});
      RunCabinetProgram(GetModuleHandle(nullptr), ExchangeFile().c_str());
    } else RunCarcassa(ExchangeFile(), [&](HWND frame) {
      {
        const int32_t type = GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType);
        if (c.received) EXPECT_NE(type, kNoCabinet);
        else EXPECT_EQ(type, kFullCabinet) << "the first style offered";
        EXPECT_EQ(CabinetUndoRing.current, 1) << "the ring starts with the cabinet as made";
      }
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(static_cast<int>(shown.size()), c.pages);
    if (c.pages) EXPECT_TRUE(exitShown) << "the exit button at start";
    EXPECT_FALSE(CabinetExitRequested && !c.exit);
    // A cabinet made at start is offered back; Exit Toolpod closes without a question.
    EXPECT_EQ(asked, c.exit || c.received ? 0 : 1);
    if (c.exit) EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
    casarix::SetModalDialogHook({});
    CancelWizards();
  }
}

// A base cabinet of the defaults, built, with the undo ring started on it.
void MakeBaseCabinetWithFreshUndo() {
  CabinetRecord& r = *EnsureCabinetRecord();
  FillCabinetDefaults(r, kBaseCabinet, 0, false);
  SetCabinetField(r, CabinetInt::cabinetType, kBaseCabinet);
  BuildCabinetPieces();
  RebuildCabinetPieces();
  ResetUndoRing(CabinetUndoRing);
}

// A deck of the deck plan on the working floor, beside the cabinet: what Carcassa's plan lets a
// user select (drawn in the plan worked on too, so that Select All reaches it there).
ObjectRecord* AddDeckOfTheDeckPlan() {
  ActiveSettings()->visiblePlans |= PlanDeck;
  ObjectRecord* deck =
      CreateObject(ObjectKind::Deck, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // (The corners were once read from arrays gone by then: the deck's points were whatever the
  // stack held.)
  const std::array<float, 2> corners[] = {{0, 0}, {60, 0}, {60, 60}, {0, 60}};
  for (const auto& c : corners) AppendOutlinePoint(CreatePointAt(c[0], 0, c[1]), deck);
  deck->planCategories = PlanDeck | ActiveSettings()->currentPlan;
  deck->kindValues[0] = 24;  // its height
  AppendObjectToLayer(deck, ActiveDesign->workingFloor);
  RebuildDeckForCabinet(deck);
  RecomputeObjectExtents(deck);
  return deck;
}

// A key pressed with Ctrl on the plan, taken as the program's message loop takes it: through the
// frame's accelerators, else to the window with the focus.
void PressWithControl(HWND frame, char key) {
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
  casarix::InjectKeyDown(VK_CONTROL);
  casarix::InjectKey(key);
  casarix::InjectKeyUp(VK_CONTROL);
  MSG m;
  for (int n = 0; n < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
    if (MainAccelerators && TranslateAccelerator(frame, MainAccelerators, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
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

// An object of the kind with the corners (x, z) on the working floor, drawn in the deck plan and in
// the plan worked on too, so that the same Select All reaches it and the pieces.
ObjectRecord* AddDeckPlanObject(int16_t kind, std::initializer_list<std::array<float, 2>> corners) {
  ObjectRecord* o =
      CreateObject(kind, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (const auto& c : corners) AppendOutlinePoint(CreatePointAt(c[0], 0, c[1]), o);
  o->planCategories = PlanDeck | ActiveSettings()->currentPlan;
  AppendObjectToLayer(o, ActiveDesign->workingFloor);
  RecomputeObjectExtents(o);
  return o;
}

// Select All (Ctrl+A) takes what the deck plan allows, on every floor of the plan view: decks,
// steps, and railings and staircases drawn in the deck plan alone; a railing of the floor plan and
// the cabinet's pieces stay unselected, though the floor plan is shown.
TEST_F(CarcassaTest, SelectAllTakesWhatTheDeckPlanAllows) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    ActiveSettings()->visiblePlans |= PlanDeck | PlanFloor;
    std::vector<ObjectRecord*> pieces;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) pieces.push_back(o);
    ASSERT_FALSE(pieces.empty());
    struct Case {
      const char* what;
      int16_t kind;
      uint32_t plans;
      bool taken;
    };
    const Case cases[] = {
        {"a deck", ObjectKind::Deck, PlanDeck, true},
        {"steps", ObjectKind::Steps, PlanDeck, true},
        {"a railing of the deck plan", ObjectKind::Railing, PlanDeck, true},
        {"a staircase of the deck plan", ObjectKind::Staircase, PlanDeck, true},
        {"a railing of the floor plan", ObjectKind::Railing, PlanFloor, false},
        {"a railing of both plans", ObjectKind::Railing, PlanFloor | PlanDeck, false},
    };
    std::vector<ObjectRecord*> made;
    float z = 200;
    for (const Case& c : cases) {
      ObjectRecord* o = AddDeckPlanObject(c.kind, {{0, z}, {60, z}, {60, z + 20}, {0, z + 20}});
      o->planCategories = c.plans;
      made.push_back(o);
      z += 40;
    }
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SendMessage(frame, WM_COMMAND, kCmdEditSelectAll, 0);
    Pump();
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(HasSelectedPoint(made[i]), cases[i].taken) << cases[i].what;
    for (ObjectRecord* piece : pieces) EXPECT_FALSE(IsObjectSelected(piece)) << "a piece of the cabinet";
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    for (ObjectRecord* o : made) FreeObject(o);
    if (ActiveSettings()) ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Select All reaches the deck plan only: Ctrl+A then Delete takes a deck put in beside the cabinet
// and leaves every cabinet piece, one undo step; on the cabinet alone nothing goes, though the
// table still records Delete's step.
TEST_F(CarcassaTest, SelectAllThenDeleteLeavesTheCabinetWhole) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    ActiveSettings()->visiblePlans |= PlanDeck;
    const int cabinetObjects = CountObjects();
    ASSERT_GT(cabinetObjects, 0);
    for (const bool withDeck : {false, true}) {
      SCOPED_TRACE(withDeck);
      if (withDeck) AddDeckOfTheDeckPlan();
      const int before = CountObjects();
      const int32_t step = CabinetUndoRing.current;
      EXPECT_TRUE(HandleFrameCommandForCabinet(frame, kCmdEditSelectAll, 0));
      EXPECT_TRUE(HandleFrameCommandForCabinet(frame, kCmdEditDelete, 0));
      EXPECT_EQ(CountObjects(), cabinetObjects) << "the cabinet whole, the deck gone";
      EXPECT_EQ(before - CountObjects(), withDeck ? 1 : 0);
      EXPECT_EQ(CabinetUndoRing.current - step, 1) << "one step";
      EXPECT_STREQ(UndoStepLabel(CabinetUndoRing), "Delete");
    }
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

// The properties pane shows no page in Carcassa, whatever is selected or chosen (a deck selected
// with Ctrl+A, and a deck tool with nothing selected, once brought the engine's deck page over the
// side panel): the side panel is the one editor and stays shown throughout.
TEST_F(CarcassaTest, ThePropertiesPaneShowsNoPageWhateverIsSelected) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    ActiveSettings()->visiblePlans |= PlanDeck;
    ObjectRecord* deck = AddDeckPlanObject(ObjectKind::Deck, {{0, 0}, {60, 0}, {60, 60}, {0, 60}});
    ObjectRecord* steps = nullptr;  // put in for the cases that want it
    struct Case {
      const char* what;
      bool withSteps;  // in the design beside the deck
      bool selectAll;    // Ctrl+A, else nothing selected
      int tool;
    };
    const Case cases[] = {
        {"the deck selected", false, true, kToolSelect},
        {"the deck and steps selected", true, true, kToolSelect},
        {"nothing selected, the select tool", false, false, kToolSelect},
        {"nothing selected, the deck tool", false, false, kToolDeckWithRailing},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (c.withSteps && !steps)
        steps = AddDeckPlanObject(ObjectKind::Steps, {{0, 100}, {60, 100}, {60, 130}, {0, 130}});
      SetListSelection(ActiveDesign->firstFloor, 2, false);
      ActiveToolId = c.tool;
      if (c.selectAll) {
        SendMessage(frame, WM_COMMAND, kCmdEditSelectAll, 0);  // Edit > Select All, Ctrl+A
        Pump();
        EXPECT_TRUE(deck->firstPoint->selected) << "Ctrl+A took the deck";
        if (c.withSteps) EXPECT_TRUE(steps->firstPoint->selected) << "and the steps";
      } else {
        UpdatePropertiesPaneForCabinet(false);
      }
      Pump();
      EXPECT_FALSE(PropertyPageWindow && IsWindow(PropertyPageWindow)) << "no page";
      ASSERT_NE(CabinetPanelWindow, nullptr);
      EXPECT_TRUE(IsWindowVisible(CabinetPanelWindow));
    }
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    ActiveToolId = kToolSelect;
    if (ActiveSettings()) ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

}  // namespace

namespace {

// Ctrl+X, Ctrl+C and Ctrl+V (accelerators without a menu item) act on what Carcassa's plan lets a
// user select, the deck plan's objects, and never on a cabinet piece: Ctrl+C copies without a
// step, Ctrl+V pastes a copy ("Paste"), Ctrl+X cuts it ("Cut"), and Ctrl+Z brings it back; on
// the cabinet alone the keys change nothing.
TEST_F(CarcassaTest, TheClipboardKeysActOnTheDeckPlanAlone) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    const auto count = [](int16_t kind) {
      int n = 0;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) n += o->kind == kind;
      return n;
    };
    const int pieces = count(ObjectKind::Floor);
    ASSERT_GT(pieces, 0);
    // The cabinet alone: nothing is selected, cut or pasted.
    PressWithControl(frame, 'A');
    PressWithControl(frame, 'C');
    PressWithControl(frame, 'X');
    PressWithControl(frame, 'V');
    EXPECT_EQ(count(ObjectKind::Floor), pieces);
    EXPECT_EQ(CountObjects(), pieces) << "nothing pasted";
    // With a deck beside it.
    AddDeckOfTheDeckPlan();
    ResetUndoRing(CabinetUndoRing);
    const struct {
      char key;
      int decks;
      const char* step;  // recorded, or null
    } presses[] = {{'A', 1, nullptr}, {'C', 1, nullptr}, {'V', 2, "Paste"}, {'X', 1, "Cut"}, {'Z', 2, nullptr}};
    for (const auto& p : presses) {
      SCOPED_TRACE(p.key);
      const int32_t before = CabinetUndoRing.current;
      PressWithControl(frame, p.key);
      EXPECT_EQ(count(ObjectKind::Deck), p.decks);
      EXPECT_EQ(count(ObjectKind::Floor), pieces) << "every cabinet piece stays";
      if (p.key == 'Z') continue;
      EXPECT_EQ(CabinetUndoRing.current - before, p.step ? 1 : 0);
      if (p.step) EXPECT_STREQ(UndoStepLabel(CabinetUndoRing), p.step);
    }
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

// Save As into a folder it could not write named the design after the new file all the same: the
// title and the name Save writes to were the new ones, and Save then failed again. A save that
// fails keeps the old name, the title and the next suggested name; the old file is written by Save.
TEST_F(CarcassaTest, ASaveAsThatFailsKeepsTheOldName) {
  casarix::SetCommonDialogsScripted(true);
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeCabinet(kBaseCabinet, 2);
    CabinetDesignCounter = 1;
    const auto title = [] {
      char text[128] = {};
      GetWindowText(GetParent(ActivePlanCanvas), text, sizeof text);
      return std::string(text);
    };
    const std::string first = folder_.disk("first.QCA");
    casarix::AnswerFileDialog(first);
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    ASSERT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(title(), "first.QCA");
    const std::string path = ActiveDesign->filePath ? ActiveDesign->filePath : "";
    const int16_t counter = CabinetDesignCounter;
    casarix::ClearMessageBoxLog();
    casarix::AnswerFileDialog(folder_.disk("no such folder/second.QCA"));
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    EXPECT_FALSE(casarix::MessageBoxLog().empty()) << "the failure is told";
    EXPECT_EQ(title(), "first.QCA");
    EXPECT_EQ(ActiveDesign->filePath ? ActiveDesign->filePath : "", path);
    EXPECT_EQ(CabinetDesignCounter, counter);
    // Unnamed, a failed save does not use up the suggestion.
    SetDesignFilePath(ActiveDesign, nullptr);
    casarix::AnswerFileDialog(folder_.disk("no such folder/third.QCA"));
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    EXPECT_EQ(CabinetDesignCounter, counter);
    SetDesignFilePath(ActiveDesign, path.c_str());
    std::filesystem::remove(first);
    const size_t dialogs = casarix::CommonDialogLog().size();
    SendMessage(frame, WM_COMMAND, kCabCmdSave, 0);
    EXPECT_EQ(casarix::CommonDialogLog().size(), dialogs) << "Save writes the old file";
    EXPECT_TRUE(std::filesystem::exists(first));
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  casarix::ClearCommonDialogScript();
}

}  // namespace

namespace {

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

}  // namespace

namespace {

// The snapshots' faults: a longer old file in a slot leaves nothing behind, a snapshot without
// the house's second floor is refused with the design and the ring's place kept, and a slot that
// cannot be written turns the ring off without touching the design.
TEST_F(CarcassaTest, TheUndoSnapshotsStandTheirFaults) {
  WriteCasarixFile();
  RunCarcassa(ExchangeFile(), [&](HWND frame) {
    ASSERT_EQ(CabinetUndoRing.current, 1);
    const std::string slot2 = casarix::ResolvePath(UndoSnapshotPath(CabinetUndoRing, 2));
    std::ofstream(slot2, std::ios::binary) << std::string(1 << 20, '\x7f');
    ActiveSettings()->workingElevation = 12.0f;
    PushUndoStateForCabinet(" ");
    ASSERT_EQ(CabinetUndoRing.current, 2);
    EXPECT_EQ(ReadFile(slot2).find(std::string(16, '\x7f')), std::string::npos) << "no tail of the older file";

    // Slot 1 without "Second Floor": Ctrl+Z refuses it.
    const std::string slot1 = casarix::ResolvePath(UndoSnapshotPath(CabinetUndoRing, 1));
    std::string bytes = ReadFile(slot1);
    ASSERT_TRUE(Patch(&bytes, "Second Floor", "Secund Floor"));
    std::ofstream(slot1, std::ios::binary | std::ios::trunc) << bytes;
    casarix::ClearMessageBoxLog();
    const int objects = CountObjects();
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(CabinetUndoRing.current, 2);
    EXPECT_FLOAT_EQ(ActiveSettings()->workingElevation, 12.0f);
    EXPECT_EQ(CountObjects(), objects);
    EXPECT_NE(FindLayerByName("Second Floor"), nullptr);
    EXPECT_TRUE(Said("An error was encountered while attempting to restore the Undo state.  Your hard disk may be full."));
    CabinetUndoRing.enabled = true;

    // The next slot cannot be written (a folder stands in its place).
    const std::string slot3 = casarix::ResolvePath(UndoSnapshotPath(CabinetUndoRing, 3));
    std::filesystem::remove(slot3);
    std::filesystem::create_directories(slot3);
    ActiveSettings()->workingElevation = 20.0f;
    PushUndoStateForCabinet(" ");
    EXPECT_FALSE(CabinetUndoRing.enabled) << "the ring stops recording";
    EXPECT_EQ(CabinetUndoRing.current, 2);
    EXPECT_FLOAT_EQ(ActiveSettings()->workingElevation, 20.0f) << "the design as it is";
    EXPECT_EQ(CountObjects(), objects);
    std::filesystem::remove_all(slot3);
    CabinetUndoRing.enabled = true;
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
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

// Carcassa's copy buffer: a copy and three pastes land centred in the plan, then 36 and 72 units
// further on in x and z (off the grid); a second copy starts the step again; no palette-link
// question; a paste goes to the floor the objects were copied from, with the message once, and the
// working floor is put back.
TEST_F(CarcassaTest, PastesLandCentredThenThirtySixOnAndOnTheFloorCopiedFrom) {
  RunCarcassa("E", [&](HWND frame) {
    MakeCabinet(kBaseCabinet, 2);
    LayerRecord* first = ActiveDesign->workingFloor;
    auto selectBody = [&] {
      SetListSelection(ActiveDesign->firstFloor, 2, false);
      for (ObjectRecord* o = first->firstObject; o; o = o->next)
        if (o->subtype == kBaseBodyPiece) {
          SelectPlanObject(o, 1, false);
          break;
        }
    };
    // The first point of the one selected object on the floor, the pasted one.
    auto pasted = [](LayerRecord* floor, int* selected) {
      const ObjectRecord* found = nullptr;
      *selected = 0;
      for (const ObjectRecord* o = floor->firstObject; o; o = o->next)
        if (IsObjectSelected(o)) ++*selected, found = o;
      return found && found->firstPoint ? std::array<float, 2>{found->firstPoint->position[0], found->firstPoint->position[2]}
                                        : std::array<float, 2>{};
    };
    casarix::ClearMessageBoxLog();
    selectBody();
    CopySelectionToClipboardForCabinet();
    std::vector<std::array<float, 2>> at;
    for (int i = 0; i < 3; ++i) {
      PasteFromStreamForCabinet();
      int selected = 0;
      at.push_back(pasted(first, &selected));
      EXPECT_EQ(selected, 1) << "the pasted copy alone is selected";
    }
    for (int i = 1; i < 3; ++i) {
      EXPECT_FLOAT_EQ(at[i][0] - at[0][0], 36.0f * i);
      EXPECT_FLOAT_EQ(at[i][1] - at[0][1], 36.0f * i);
    }
    // Centred: the copy's view rectangle in the middle of the plan canvas's visible part.
    selectBody();
    CopySelectionToClipboardForCabinet();
    PasteFromStreamForCabinet();
    int selected = 0;
    const auto again = pasted(first, &selected);
    EXPECT_FLOAT_EQ(again[0], at[0][0]) << "a second copy starts the step again";
    EXPECT_FLOAT_EQ(again[1], at[0][1]);
    EXPECT_TRUE(casarix::MessageBoxLog().empty()) << "no palette-link question, no floor message";
    // Pasted while the second floor is the working floor: onto the first, with the message.
    LayerRecord* second = FindLayerByName("Second Floor");
    ASSERT_NE(second, nullptr);
    ActiveDesign->workingFloor = second;
    PasteFromStreamForCabinet();
    ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].text,
              "The objects will be Pasted to the same floor they were Copied from.  To Copy and Paste from one floor "
              "to another, use the Copy To Floor option.");
    EXPECT_EQ(ActiveDesign->workingFloor, second) << "the working floor as it was";
    EXPECT_EQ(second->firstObject, nullptr);
    pasted(first, &selected);
    EXPECT_EQ(selected, 1);
    // An add-on tool's group (a group with a group id) in the copy buffer is not pasted: it once
    // came in whole, though Carcassa never copies such a group otherwise.
    ActiveDesign->workingFloor = first;
    ObjectRecord* toolGroup = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                           nullptr, nullptr, first, nullptr);
    ObjectRecord* member = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr,
                                        nullptr, nullptr, nullptr, first, nullptr);
    AppendOutlinePoint(CreatePointAt(0, 0, 0), member);
    AppendOutlinePoint(CreatePointAt(10, 0, 10), member);
    AppendChildObject(member, toolGroup);
    toolGroup->groupId = 123;
    AppendObjectToLayer(toolGroup, first);
    RecomputeObjectExtents(toolGroup);
    selectBody();
    SelectPlanObject(toolGroup, 1, false);
    CopySelectionToClipboardForCabinet();
    auto countGroups = [&] {
      int n = 0;
      for (const ObjectRecord* o = first->firstObject; o; o = o->next) n += o->groupId == 123;
      return n;
    };
    PasteFromStreamForCabinet();
    pasted(first, &selected);
    EXPECT_EQ(selected, 1) << "the body alone";
    EXPECT_EQ(countGroups(), 1) << "the tool's group as it was, no copy of it";
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The undo snapshots are Carcassa's own stream: a design file of version 11000 (once the engine's
// 11200), without an add-on data section. A paste or an open, then Undo and Redo, bring back
// exactly the objects and the record that were there.
TEST_F(CarcassaTest, UndoAfterAPasteOrAnOpenGoesThroughCarcassasOwnStream) {
  RunCarcassa("E", [&](HWND frame) {
    MakeCabinet(kBaseCabinet, 2);
    ResetUndoRing(CabinetUndoRing);
    auto describe = [] {
      std::string text;
      for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
        for (const ObjectRecord* o = floor->firstObject; o; o = o->next) {
          text += std::to_string(o->kind) + "/" + std::to_string(o->subtype) + "(";
          for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
            text += std::to_string(std::lround(p->position[0] * 100)) + "," +
                    std::to_string(std::lround(p->position[1] * 100)) + "," +
                    std::to_string(std::lround(p->position[2] * 100)) + " ";
          text += ");";
        }
      return text;
    };
    const std::string record(reinterpret_cast<const char*>(TheCabinetRecord->bytes), kCabinetRecordSize);
    const std::string before = describe();
    const std::string first = folder_.disk("PlugIns/Carcassa/Data/CarcassaData1.dat");
    std::ifstream in(first, std::ios::binary);
    std::string head(6, '\0');
    in.read(head.data(), 6);
    EXPECT_EQ(head, std::string("\x00\x00\x2a\xf8\x00\x02", 6)) << "a snapshot starts with version 11000";
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (o->subtype == kBaseBodyPiece) {
        SelectPlanObject(o, 1, false);
        break;
      }
    SendMessage(frame, WM_COMMAND, kCmdEditCopy, 0);
    SendMessage(frame, WM_COMMAND, kCmdEditPaste, 0);
    const std::string pasted = describe();
    ASSERT_NE(pasted, before) << "the paste added a piece";
    ASSERT_EQ(CabinetUndoRing.current, 2) << "the paste is a step";
    SetCabinetField(*TheCabinetRecord, CabinetInt::doorCount, 4);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(describe(), before) << "the objects as they were before the paste";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(TheCabinetRecord->bytes), kCabinetRecordSize), record);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_EQ(describe(), pasted) << "and the paste again";
    // An open is a step too: Undo brings back the cabinet the file replaced (the open once
    // recorded nothing, so Undo went past the cabinet before it and Redo never reached the file's).
    MakeCabinet(kBaseCabinet, 4);
    ResetUndoRing(CabinetUndoRing);
    const std::string four = describe();
    casarix::SetCommonDialogsScripted(true);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    casarix::AnswerFileDialog(CARCASSA_TESTDATA "/cabinet_base_2_doors.QCA");
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    casarix::ClearCommonDialogScript();
    ASSERT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 2);
    const std::string opened = describe();
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 4);
    EXPECT_EQ(describe(), four);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 2);
    EXPECT_EQ(describe(), opened);
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}


int OffsetQuestions = 0;
int CountOffsetQuestion() {
  ++OffsetQuestions;
  return 2;
}

// The snap buttons and the cut-away slider Carcassa's frame makes behave as Carcassa's: no snap at
// start, the current mode's button does nothing, a double click holds, the segment offset is never
// asked for, no status help, no design asks to create one, a destroyed button leaves the program
// running; the slider beside the 3D view sets the cut from a click at its top, its middle and its
// bottom, the 3D view's clip plane follows, right clicks change nothing and open no menu.
TEST_F(CarcassaTest, TheFramesSnapButtonsAndCutawaySlider) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  int (*savedDialog)() = SnapSegmentOffsetDialog;
  SnapSegmentOffsetDialog = CountOffsetQuestion;
  OffsetQuestions = 0;
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    EXPECT_EQ(ActiveSnapMode, kNoSnapMode) << "the pane starts at no snap";
    std::vector<HWND> buttons;
    for (int mode = 500; mode <= 510; ++mode) {
      HWND b = ToolButtonOf(mode);
      ASSERT_NE(b, nullptr) << mode;
      EXPECT_TRUE(IsWindowVisible(b)) << mode;
      EXPECT_EQ(GetParent(GetParent(b)), ViewFrameWindow) << "along the top of the 3D view";
      const auto* record = reinterpret_cast<const ToolButtonRecord*>(GetWindowLongPtr(b, 0));
      ASSERT_NE(record, nullptr);
      EXPECT_NE(record->picture, nullptr) << "the resting picture of " << mode;
      HBITMAP chosen = (HBITMAP)LoadImage(GetModuleHandle(nullptr), MAKEINTRESOURCE(mode + 2000), IMAGE_BITMAP, 0, 0,
                                          LR_LOADMAP3DCOLORS);
      EXPECT_NE(chosen, nullptr) << "the chosen picture of " << mode;
      if (chosen) DeleteObject(chosen);
      buttons.push_back(b);
    }
    const auto button = [&](int mode) { return buttons[mode - 500]; };
    EXPECT_EQ(ActiveSnapButton, button(500));
    enum Action { Click, DoubleClick };
    const struct {
      Action action;
      int mode;
      int expectMode;
      bool held;
    } steps[] = {
        {Click, 503, 503, false}, {Click, 503, 503, false},  // the current mode's button: nothing
        {DoubleClick, 505, 505, true}, {Click, 505, 505, true},
        {Click, 507, 507, false},  // the segment offset, not asked for
        {DoubleClick, 506, 506, true},
        {Click, 502, 502, false}, {DoubleClick, 508, 508, true},
        {DoubleClick, 509, 508, true},  // 509 is held by no double click: nothing changes
        {Click, 509, 509, false},
        {DoubleClick, 510, 509, false},  // 510 only beeps
        {Click, 510, 510, false}, {DoubleClick, 510, 510, false},
        {DoubleClick, 506, 506, true},
    };
    casarix::ClearBeepLog();
    int beeps = 0;
    for (const auto& step : steps) {
      SCOPED_TRACE(step.mode);
      const size_t before = casarix::BeepLog().size();
      SendMessage(button(step.mode), step.action == Click ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK, MK_LBUTTON,
                  MAKELPARAM(4, 4));
      Pump();
      EXPECT_EQ(ActiveSnapMode, step.expectMode);
      EXPECT_EQ(SnapModeSticky != 0, step.held);
      EXPECT_EQ(ActiveSnapButton, button(step.expectMode));
      const bool beeped = casarix::BeepLog().size() > before;
      EXPECT_EQ(beeped, step.action == DoubleClick && step.mode == 510);
      beeps += beeped ? 1 : 0;
    }
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(OffsetQuestions, 0);
    // Hovering makes the button the hot one and shows no help.
    ApplicationActive = 1;
    StatusHelpShown = -7;
    SendMessage(button(502), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    Pump();
    EXPECT_EQ(HoverWindow, button(502));
    EXPECT_EQ(StatusHelpShown, -7);
    // No design: the question, and No changes nothing.
    std::vector<std::string> boxes;
    casarix::SetMessageBoxResponder([&boxes](const casarix::MessageBoxRecord& box) {
      boxes.push_back(box.text);
      return IDNO;
    });
    DesignRecord* design = ActiveDesign;
    ActiveDesign = nullptr;
    SendMessage(button(501), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ActiveDesign = design;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("No design windows are open."), std::string::npos);
    EXPECT_EQ(ActiveSnapMode, 506);
    // A destroyed button leaves the program running.
    DestroyWindow(button(504));
    Pump();
    MSG quit;
    EXPECT_FALSE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_TRUE(IsWindow(frame));

    // The slider beside the 3D view, over a range of 400.
    HWND slider = CutawaySliderWindow;
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(CutawayThumbWindow, nullptr);
    EXPECT_EQ(GetParent(slider), ViewFrameWindow);
    EXPECT_TRUE(IsWindowVisible(slider));
    RECT render{}, track{};
    GetWindowRect(View3DWindow, &render);
    GetWindowRect(slider, &track);
    EXPECT_LE(track.right, render.left) << "beside the 3D view, not over it";
    EXPECT_EQ(track.top, render.top);
    const float savedRange = CutawayRange;
    CutawayRange = 400;
    DesignSettings* s = ActiveSettings();
    s->cutawayPosition = 0;
    RECT pane{};
    GetClientRect(slider, &pane);
    // The scale of the range the press finds (the frames it draws measure the design again).
    const auto k = [&pane] { return float(pane.bottom - pane.top) / CutawayRange; };
    float scale = k();
    casarix::InjectClick(slider, VK_LBUTTON, 5, 0);
    Pump();
    EXPECT_FLOAT_EQ(s->cutawayPosition, std::floor((pane.bottom - kCutawayTopMargin) / scale + 0.5f)) << "the top";
    // The 3D view's clip plane is that of the position the slider set.
    ComputeCutawayClipPlane();
    double plane[4] = {};
    CutawayPlaneFor(s->cutawayMode, s->cutawayPosition, CutawayBox, CutawayRange, nullptr, plane);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(CutawayClipPlane[i], plane[i]) << i;
    scale = k();
    RECT thumb{};
    GetWindowRect(CutawayThumbWindow, &thumb);
    EXPECT_EQ(thumb.top - track.top, kCutawayTopMargin - 6) << "the thumb at the top";
    const int middle = (pane.bottom - pane.top) / 2;
    scale = k();
    casarix::InjectClick(slider, VK_LBUTTON, 5, middle);
    Pump();
    EXPECT_FLOAT_EQ(s->cutawayPosition, std::floor((pane.bottom - middle) / scale + 0.5f)) << "the middle";
    ComputeCutawayClipPlane();
    CutawayPlaneFor(s->cutawayMode, s->cutawayPosition, CutawayBox, CutawayRange, nullptr, plane);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(CutawayClipPlane[i], plane[i]) << i;
    GetWindowRect(CutawayThumbWindow, &thumb);
    EXPECT_EQ(thumb.top - track.top, middle - 6) << "the thumb in the middle";
    scale = k();
    casarix::InjectClick(slider, VK_LBUTTON, 5, pane.bottom - 1);
    Pump();
    EXPECT_FLOAT_EQ(s->cutawayPosition, std::floor(kCutawayBottomMargin / scale + 0.5f)) << "the bottom";
    GetWindowRect(CutawayThumbWindow, &thumb);
    EXPECT_EQ(thumb.top - track.top, pane.bottom - kCutawayBottomMargin - 6) << "the thumb at the bottom";
    casarix::ClearMenuScript();
    for (HWND on : {slider, CutawayThumbWindow}) {
      s->cutawayPosition = 120;
      casarix::InjectClick(on, VK_RBUTTON, 3, 3);
      Pump();
      EXPECT_EQ(s->cutawayPosition, 120.0f) << "a right click changes nothing";
    }
    EXPECT_TRUE(casarix::MenuTrackLog().empty()) << "no Remove Cut-Away menu";
    s->cutawayPosition = 0;
    CutawayRange = savedRange;
    casarix::InjectMouseMove(frame, -4000, -4000);
    Pump();
    if (ActiveSettings()) ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  SnapSegmentOffsetDialog = savedDialog;
  SnapModeSticky = 0;
}


// The doors of a wall on the working floor.
int DoorsOf(const ObjectRecord* wall) {
  int n = 0;
  for (const ObjectRecord* c = wall ? wall->firstChild : nullptr; c; c = c->next) n += c->kind == ObjectKind::Door;
  return n;
}
ObjectRecord* FirstWall() {
  for (ObjectRecord* o = ActiveDesign ? ActiveDesign->workingFloor->firstObject : nullptr; o; o = o->next)
    if (o->kind == ObjectKind::Wall) return o;
  return nullptr;
}

// A point removed from a wall takes the door on its edge without asking, as one "Remove Point"
// step of Carcassa's ring; Undo brings the point and the door back.
TEST_F(CarcassaTest, ARemovedPointsDoorComesBackWithUndo) {
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    for (float x : {0.0f, 100.0f, 200.0f}) AppendOutlinePoint(CreatePointAt(x, 0, -300), wall);
    AppendObjectToLayer(wall, ActiveDesign->workingFloor);
    ObjectRecord* door = CreateObject(ObjectKind::Door, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(40, 0, -300), door);
    AppendOutlinePoint(CreatePointAt(60, 0, -300), door);
    auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    data->kind = ObjectKind::Door;
    data->hostPointA = wall->firstPoint;
    data->hostPointB = wall->firstPoint->next;
    data->centreFromA = 50;
    data->width = 20;
    door->kindData = data;
    door->layer = wall->layer;
    AppendChildObject(door, wall);
    TheBuilderSteps().rebuildWall(wall);
    RecomputeObjectExtents(wall);
    PushUndoStateForCabinet("Door");
    int questions = 0;
    casarix::SetMessageBoxResponder([&questions](const casarix::MessageBoxRecord&) {
      ++questions;
      return IDNO;
    });
    const int32_t step = CabinetUndoRing.current;
    wall->firstPoint->next->selected = 1;
    ASSERT_TRUE(DeleteOutlinePointForCabinet(wall, wall->firstPoint->next, true));
    EXPECT_EQ(questions, 0) << "removed without asking";
    EXPECT_EQ(wall->pointCount, 2);
    EXPECT_EQ(DoorsOf(wall), 0);
    EXPECT_EQ(CabinetUndoRing.current - step, 1) << "one step";
    EXPECT_STREQ(UndoStepLabel(CabinetUndoRing), "Remove Point");
    EXPECT_TRUE(HandleFrameCommandForCabinet(frame, kCmdEditUndo, 0));
    ObjectRecord* back = FirstWall();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pointCount, 3);
    EXPECT_EQ(DoorsOf(back), 1);
    if (ActiveSettings()) ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

}  // namespace

