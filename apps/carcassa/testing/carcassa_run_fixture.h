// Carcassa run as Casarix runs it, for the program's tests: a program folder with Casarix's
// exchange file for Carcassa and the cabinet it sends, Carcassa started on it, and the helpers the
// topics share: the bytes patched in a file, the cabinets made with the undo ring started on them,
// the full rebuilds counted, the wizard's pages answered, the deck plan's objects and a Ctrl key.
#pragma once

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

namespace carcassa_testing {

// A base cabinet of two doors as Carcassa saved it; the cabinet file of the shared fixtures holds a
// record of no type Carcassa makes (its bytes count up from 0).
constexpr const char* kTwoDoorCabinet = CARCASSA_TESTDATA "/cabinet_base_2_doors.QCA";
constexpr const char* kUpdateQuestion = "Update changes to Cabinet?";
constexpr const char* kAddQuestion = "Add Cabinet to Current Design?";
constexpr const char* kNewerVersionText =
    "The Toolpod Exchange file has been damaged, or was created by a more recent version of Casarix.";

// Replaces the first `from` in the bytes; false when it is not there.
inline bool Patch(std::string* bytes, const std::string& from, const std::string& to) {
  const size_t at = bytes->find(from);
  if (at == std::string::npos) return false;
  bytes->replace(at, from.size(), to);
  return true;
}
inline std::string Le32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
inline std::string Le16(int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }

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

// A base cabinet of two doors without drawers, made and laid out, the undo ring started on it.
inline void MakeTwoDoorBaseCabinet() {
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

// Counts the full rebuilds of the 3D model while it lives: each clears the face caches once.
inline int FullRebuilds = 0;
inline void (*ResetFaceCachesBefore)() = nullptr;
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

using casarix::testing::DialogDriver;
using Page = std::function<void(DialogDriver&)>;

// Answers the wizard's pages in turn, each script with the page on screen; a page left open, or
// one past the scripts, is ended as a Cancel would be.
inline void AnswerPages(std::vector<Page> pages, std::vector<int>* shown = nullptr) {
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

inline Page Click(int id) {
  return [id](DialogDriver& d) { d.Click(id); };
}

// A base cabinet of the defaults, built, with the undo ring started on it.
inline void MakeBaseCabinetWithFreshUndo() {
  CabinetRecord& r = *EnsureCabinetRecord();
  FillCabinetDefaults(r, kBaseCabinet, 0, false);
  SetCabinetField(r, CabinetInt::cabinetType, kBaseCabinet);
  BuildCabinetPieces();
  RebuildCabinetPieces();
  ResetUndoRing(CabinetUndoRing);
}

// A deck of the deck plan on the working floor, beside the cabinet: what Carcassa's plan lets a
// user select (drawn in the plan worked on too, so that Select All reaches it there).
inline ObjectRecord* AddDeckOfTheDeckPlan() {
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
inline void PressWithControl(HWND frame, char key) {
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

// An object of the kind with the corners (x, z) on the working floor, drawn in the deck plan and in
// the plan worked on too, so that the same Select All reaches it and the pieces.
inline ObjectRecord* AddDeckPlanObject(int16_t kind, std::initializer_list<std::array<float, 2>> corners) {
  ObjectRecord* o =
      CreateObject(kind, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (const auto& c : corners) AppendOutlinePoint(CreatePointAt(c[0], 0, c[1]), o);
  o->planCategories = PlanDeck | ActiveSettings()->currentPlan;
  AppendObjectToLayer(o, ActiveDesign->workingFloor);
  RecomputeObjectExtents(o);
  return o;
}

}  // namespace carcassa_testing
