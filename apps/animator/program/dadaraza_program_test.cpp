// The animator as a program: started on Casarix's exchange file it shows the design with the
// paths of its last run in its frame and design window, tells Casarix it holds the design, and on
// closing asks whether to hand the paths back and says what it did; and as a process of its own,
// started by Casarix's launch.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <map>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/animator/files/animator_stream.h"
#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/engine/small_dialogs.h"
#include "pages/camera_dialogs.h"
#include "pages/zoom_dialogs.h"
#include "services/dialog_fields.h"
#include "plan/plan_view.h"
#include "apps/animator/editor/export_panel.h"
#include "apps/animator/engine/path_drawing.h"
#include "apps/animator/editor/path_panel.h"
#include "apps/animator/engine/path_selection.h"
#include "files/undo_push.h"
#include "platform/ui/testing/dialog_driver.h"
#include "apps/animator/files/video_writer.h"
#include "platform/base/clock.h"
#include "platform/image/avi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include <signal.h>
#include <sys/resource.h>
#include "apps/animator/program/frame_dispatcher.h"
#include "apps/animator/editor/frame_loop.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/model/path_curves.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/record_edits.h"
#include "apps/animator/engine/model_rebuild.h"
#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "apps/animator/engine/document_window.h"
#include "apps/animator/files/image_output.h"
#include "apps/animator/engine/interactive_frames.h"
#include "apps/animator/engine/render_progress.h"
#include "apps/animator/engine/terrain_height_grid.h"
#include "apps/animator/engine/view_windows.h"
#include "apps/animator/engine/walk_navigation.h"
#include "services/status_bar.h"
#include "apps/animator/engine/status_bar.h"
#include "core/geometry/outline_vertices.h"
#include "core/appearance/render_style.h"
#include "platform/ui/testing/window_golden.h"
#include "view3d/design_model.h"
#include "view3d/final_render_services.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/window_projection.h"
#include "core/program/tool_ids.h"
#include "apps/animator/engine/tool_strips.h"
#include "apps/animator/engine/plan_tools.h"
#include "apps/animator/engine/path_editing.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/undo_push.h"
#include "services/cursors.h"
#include "services/tool_button_panes.h"
#include "shell/testing/frame_record.h"
#include "core/program/tool_state.h"
#include "tools/plan_drag_protocol.h"
#include "platform/ui/input_inject.h"
#include "apps/animator/engine/elevation_pane.h"
#include "services/status_readouts.h"
#include "apps/animator/engine/readouts.h"
#include "shell/elevation_pane.h"
#include "platform/base/help_book.h"
#include "platform/ui/help_viewer.h"
#include "services/view3d_window.h"
#include "view3d/render_frame.h"
#include "window3d/photo_render.h"
#include "core/kinds/light_fields.h"
#include "window3d/navigation.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "core/testing/design_fixture.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "core/records/embedded_data.h"
#include "files/exchange_file.h"
#include "files/toolpod_descriptors.h"
#include "files/toolpod_exchange.h"
#include "plan/plan_canvas.h"
#include "platform/base/bus.h"
#include "platform/base/bus_transport.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/process.h"
#include "platform/base/user_folders.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "services/frame_panes.h"
#include "services/peer_programs.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/design_window.h"
#include "shell/program_messages.h"
#include "shell/testing/add_on_run.h"
#include "shell/tool_buttons.h"
#include "shell/toolpod_launch.h"

namespace {

class DadarazaTest : public casarix::testing::AddOnRunTest {
 protected:
  void SetUp() override {
    AddOnRunTest::SetUp();
    std::filesystem::create_directories(folder_.disk("PlugIns/Davurezi"));
    std::filesystem::current_path(folder_.disk());  // Casarix starts the animator in its folder
    AnimatorSettings = DadarazaSettings{};
    PathDefaults = PathPanelDefaults{};
    // Each run is a program of its own: a ring an earlier run stopped (a snapshot it could not
    // write) starts again.
    DadarazaUndoRing.enabled = true;
  }
  void TearDown() override {
    ReleaseToolpodConnection();
    AddOnRunTest::TearDown();
    SetProgramProfile(CasarixProfile());
  }

  std::string ExchangeFile() const { return folder_.program("PlugIns\\Davurezi\\Data.QXF"); }
  std::string ExchangeDisk() const { return folder_.disk("PlugIns/Davurezi/Data.QXF"); }

  // Casarix's file for the animator: a wall and, from an earlier run, a path of three key points.
  // The walls of Casarix's design, in the active design: one on the working floor and a selected
  // one upstairs, on a floor that is not worked on. Made again in a fresh design, they get the
  // same ids.
  static std::pair<ObjectRecord*, ObjectRecord*> MakeCasarixWalls() {
    ActiveSettings()->planZoom = 1.0f;
    ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(0, 0, 0), wall);
    AppendOutlinePoint(CreatePointAt(240, 0, 0), wall);
    AppendObjectToLayer(wall, ActiveDesign->workingFloor);
    ObjectRecord* upstairs = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(0, 0, 100, 1), upstairs);
    AppendOutlinePoint(CreatePointAt(240, 0, 100, 1), upstairs);
    AppendObjectToLayer(upstairs, FindLayerByName("Second Floor"));
    return {wall, upstairs};
  }
  void WriteCasarixFile() {
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign active;
    MakeCasarixWalls();
    std::snprintf(ActiveSettings()->topographyFile, sizeof ActiveSettings()->topographyFile, "%s",
                  topography_.c_str());
    {
      ScopedProgramProfile animator(DadarazaProfile());
      ObjectRecord* path = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1, 0, 0,
                                                   nullptr, nullptr, nullptr, nullptr, ActiveDesign->workingFloor,
                                                   nullptr);
      for (int i = 0; i < 3; ++i) {
        const float at[3] = {40.0f * i, 0, 60};
        AppendOutlinePoint(CreateOutlinePointForAddOns(1, 0, 0, nullptr, at, nullptr, nullptr, path), path);
      }
      ApplyNewPathDefaults(path, 0, 0);
      std::snprintf(PathFieldsOf(path)->pathName, kPathNameBytes, "%s", "Hall walk");
      AppendObjectToLayer(path, ActiveDesign->workingFloor);
      ResetStreamState();
      BeginBufferedWrite();
      WriteDadarazaBlock();
      const std::string block(reinterpret_cast<const char*>(Stream.buffer) + 6, Stream.bufferPos - 8);
      ReleaseFileBuffer();
      ResetStreamState();
      FreeObject(path);
      auto* data = static_cast<uint8_t*>(std::malloc(block.size()));
      std::memcpy(data, block.data(), block.size());
      ScopedProgramProfile back(CasarixProfile());
      StoreEmbeddedData(ActiveDesign, data, static_cast<int32_t>(block.size()), kDadarazaToolId);
    }
    ConnectionNumber = connection_;
    ASSERT_TRUE(WriteExchangeFile(ExchangeFile().c_str(), kDadarazaToolId, 5000, 12000));
    // Casarix waits for the animator it started on the file.
    HoldToolpodConnection();
  }

  int RunAnimator(const std::string& arguments, std::function<void(HWND)> observer) {
    SetStartupObserver([observer](HWND frame) {
      Pump();
      observer(frame);
    });
    return RunDadarazaProgram(GetModuleHandle(nullptr), nullptr, arguments.c_str(), SW_SHOW);
  }

  // The animator on Casarix's file, the fixture's path shown closer; closed with No after the
  // check.
  void WithThePathCloser(const std::function<void(HWND, ObjectRecord*)>& check);

  static int PathCount() {
    int n = 0;
    for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
      for (ObjectRecord* o = l->firstObject; o; o = o->next) n += o->kind == ObjectKind::AnimationPath;
    return n;
  }

  const uint32_t connection_ = 700000u + static_cast<uint32_t>(getpid());
  // The topography file the design of WriteCasarixFile names (none when empty).
  std::string topography_;
};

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

ObjectRecord* FirstPath() {
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::AnimationPath) return o;
  return nullptr;
}

// The texts and states of the Edit menu's Undo and Redo as the menu shows them when opened.
struct UndoItems {
  std::string undo, redo;
  bool undoGreyed = false, redoGreyed = false;
};
// The items of the frame's popup of that title as they stood when it opened (a maximised design
// window puts its system menu first on the bar).
std::vector<casarix::MenuItemSeen> OpenBarPopup(HWND frame, const char* title) {
  std::vector<casarix::MenuItemSeen> items;
  HMENU bar = GetMenu(frame);
  for (int pos = 0; bar && pos < GetMenuItemCount(bar); ++pos) {
    char text[64] = "";
    GetMenuString(bar, pos, text, sizeof text, MF_BYPOSITION);
    if (std::strcmp(text, title) != 0) continue;
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    casarix::ScriptMenuChoice(0);
    casarix::OpenMenuBar(frame, pos);
    if (!casarix::MenuTrackLog().empty()) items = casarix::MenuTrackLog().back().items;
    casarix::ClearMenuScript();
  }
  return items;
}

UndoItems OpenEditMenu(HWND frame) {
  UndoItems items;
  for (const casarix::MenuItemSeen& item : OpenBarPopup(frame, "&Edit")) {
    if (item.id == kCmdEditUndo) items.undo = item.text, items.undoGreyed = (item.state & MF_GRAYED) != 0;
    if (item.id == kCmdEditRedo) items.redo = item.text, items.redoGreyed = (item.state & MF_GRAYED) != 0;
  }
  return items;
}

// Whatever a check finds, the program is closed with No once the observer returns.
struct ClosesAfter {
  HWND frame;
  ~ClosesAfter() {
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  }
};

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


// Walking and flying through the received house by a drag in the 3D view, with the animator's
// steps; with the select tool and a key point selected, the drag turns the key point's view.
class AnimatorWalkTest : public DadarazaTest {
 protected:
  static void Show3DView() {
    ShowWindow(ViewFrameWindow, SW_SHOW);
    MoveWindow(ViewFrameWindow, 0, 0, 500, 400, TRUE);
    Pump();
  }
  // The 3D view opened as the Vivascope command opens it on the design Casarix hands over, its
  // first wall raised to 8 feet (as handed over it has no height), in the sun at 40 degrees;
  // nullptr without the wall.
  static DesignSettings* ShowTheWallInTheSun(HWND frame) {
    Show3DView();
    SendMessage(frame, WM_COMMAND, kCmdWindowVivascope, 0);
    Pump();
    ObjectRecord* wall = ActiveDesign->workingFloor->firstObject;
    while (wall && wall->kind != ObjectKind::Wall) wall = wall->next;
    if (!wall) return nullptr;
    SetWallSegmentFloat(wall->firstPoint, kWallBaseHeight, 96.0f);
    RebuildView3DIfVisible();
    DesignSettings* s = ActiveSettings();
    s->sunlightOn = 1, s->OverheadAngle = 40, s->SunLotAngle = 30, s->SunlightBrightness = 100;
    return s;
  }
  // The frame grown or shrunk until the render window's client is w x h; false when it is not.
  static bool SizeRenderWindow(int w, int h) {
    RECT client;
    for (int i = 0; i < 3; ++i) {
      RECT outer;
      GetClientRect(View3DWindow, &client);
      GetWindowRect(ViewFrameWindow, &outer);
      MoveWindow(ViewFrameWindow, 0, 0, outer.right - outer.left + w - client.right,
                 outer.bottom - outer.top + h - client.bottom, TRUE);
      Pump();
    }
    GetClientRect(View3DWindow, &client);
    return client.right == w && client.bottom == h;
  }
  // A closed room of 8-foot walls beside the raised wall, its floor as reflective as asked,
  // seen from above at 55 degrees.
  static ObjectRecord* AddTheRoom(DesignSettings* s, int reflectivity) {
    ObjectRecord* room = CreateObject(ObjectKind::Wall, 1, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    for (const auto& [x, z] : {std::pair{-60.0f, 200.0f}, {300.0f, 200.0f}, {300.0f, 440.0f}, {-60.0f, 440.0f}})
      AppendOutlinePoint(CreatePointAt(x, 0, z), room);
    room->kindValues[kWallAutoFlooringDepth] = 12;
    SetObjectReflectivity(room, reflectivity);
    for (OutlinePoint* p = room->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
    AppendObjectToLayer(room, ActiveDesign->workingFloor);
    RebuildWall(room);
    RecomputeObjectExtents(room);
    s->viewingMethod = 2;
    s->orbitCentre[0] = 120, s->orbitCentre[1] = 320;
    s->flyPitch = 55, s->flyDistance = 1400, s->flyHeading = 0;
    return room;
  }
  // A ceiling light at 90 in the middle of the room, beam and ambient light on.
  static ObjectRecord* AddTheCeilingLight() {
    ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    ObjectRecord* light = CreateObject(80, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(120, 0, 320), light);
    AppendChildObject(light, group);
    // The light passes place a fixture at the centre of its part's own box, as a read design
    // has it: left unset, that centre is the plan's origin, at the end of the raised wall.
    RecomputeObjectExtents(light);
    group->elevation = 90;
    LightRadius(light) = 80, LightFalloff(light) = 2, LightDimmer(light) = 0;
    LightSwitchWord(light) = 0, LightAmbientSwitch(light) = 1;
    AppendObjectToLayer(group, ActiveDesign->workingFloor);
    RecomputeObjectExtents(group);
    return light;
  }
  // Keys nothing answers: each poll of the loop takes one step of the script.
  static void Passes(int n) {
    for (int i = 0; i < n; ++i) {
      casarix::InjectKeyDown(0x88);
      casarix::InjectKeyUp(0x88);
    }
  }
  static void Drag(int x0, int y0, int x1, int y1, int passes) {
    casarix::InjectMouseDown(View3DWindow, VK_LBUTTON, x0, y0);
    Passes(4);
    casarix::InjectMouseMove(View3DWindow, x1, y1);
    Passes(passes);
    casarix::InjectMouseUp(View3DWindow, VK_LBUTTON, x1, y1);
    Pump();
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
  }
};

TEST_F(AnimatorWalkTest, WalkingAndFlyingTakeTheAnimatorsSteps) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    ASSERT_NE(View3DWindow, nullptr);
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 1, s->clickMode3D = 8, s->ArrowKeyMode = 0;
    s->walkHeading = 0, s->walkViewerX = s->walkViewerZ = 0;
    Drag(100, 100, 100, 60, 12);
    // Level 8: the offset of 40 halved to 20, a whole step of 20 each pass.
    EXPECT_NEAR(s->walkViewerX, 0, 1e-3);
    const float steps = -s->walkViewerZ / 20.0f;
    EXPECT_GE(steps, 2.0f);
    EXPECT_NEAR(steps, std::round(steps), 1e-3);
    // The field-of-view commands set the animator's two angles.
    SendMessage(frame, WM_COMMAND, kCmd3DFieldOfView1, 0);
    EXPECT_FLOAT_EQ(FlyAroundFieldOfView, 28.0f);
    EXPECT_FLOAT_EQ(WalkThroughFieldOfView, 35.0f);
    SendMessage(frame, WM_COMMAND, kCmd3DFieldOfView1 + 4, 0);
    EXPECT_FLOAT_EQ(FlyAroundFieldOfView, 48.0f);
    EXPECT_FLOAT_EQ(WalkThroughFieldOfView, 55.0f);
    SendMessage(frame, WM_COMMAND, kCmd3DFieldOfView1 + 2, 0);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Regression: the 3D view started with the camera the file brought, which may look away from
// the model (here Casarix's looks out over the empty lot): only sky and ground showed. It starts
// framed on the design: in front of it, looking at its middle, far enough off to take it whole.
// Render 3D Final Quality once drew a blank view in the animator (it ran the editor's light and
// shadow render over a forced rebuild): it is the multi-pass frame of the final quality now, of
// the scene as it stands, and the settings it puts aside come back; a 3D Final Quality item
// chooses its passes and renders at once.
TEST_F(AnimatorWalkTest, RenderFinalQualityDrawsTheSceneInItsPasses) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ActiveSettings();
    Show3DView();
    const auto colours = [] {
      const std::vector<uint32_t> image = casarix::CaptureWindowImage(View3DWindow);
      std::vector<uint32_t> seen;
      for (uint32_t p : image)
        if (std::find(seen.begin(), seen.end(), p & 0xFFFFFF) == seen.end() && seen.size() < 64)
          seen.push_back(p & 0xFFFFFF);
      return seen.size();
    };
    s->finalRenderValue = 1;
    s->shadowPass = 0;
    for (int id : {kCmd3DRenderFinal, kCmd3DQualityUltra}) {
      SCOPED_TRACE(id);
      SendMessage(frame, WM_COMMAND, id, 0);
      Pump();
      EXPECT_GT(colours(), 3u) << "the sky, the ground and the wall";
      EXPECT_EQ(s->finalRenderValue, 1) << "put back";
      EXPECT_EQ(s->shadowPass, 0);
      EXPECT_EQ(FinalRenderRunning, 0);
    }
    EXPECT_EQ(s->finalQualityLevel, 15);
    // The Vivascope command (no menu item) shows the view and brings it up; a second leaves it.
    ShowWindow(ViewFrameWindow, SW_HIDE);
    for (int i = 0; i < 2; ++i) {
      SendMessage(frame, WM_COMMAND, kCmdWindowVivascope, 0);
      EXPECT_TRUE(IsWindowVisible(ViewFrameWindow)) << i;
    }
  });
}

TEST_F(AnimatorWalkTest, TheViewStartsFramedOnTheDesign) {
  {
    // Casarix's file of the test house, its camera turned away from the house.
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign active;
    ASSERT_TRUE(ReadDesignFile(casarix::ToProgramPath(DAVUREZI_HOUSE_FIXTURE).c_str()));
    DesignSettings* s = ActiveSettings();
    s->viewingMethod = 1;
    s->walkViewerX = 0, s->walkViewerZ = 3000, s->walkHeading = 180;
    ConnectionNumber = connection_;
    ASSERT_TRUE(WriteExchangeFile(ExchangeFile().c_str(), kDadarazaToolId, 5000, 12000));
    HoldToolpodConnection();
  }
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    EXPECT_EQ(s->viewingMethod, 1);
    EXPECT_FLOAT_EQ(s->walkHeading, 0) << "looking along -z, at the house";
    const float framedX = s->walkViewerX, framedZ = s->walkViewerZ;
    Show3DView();
    s->DisplayToggles3D = kHideTextures;
    s->skyMaterial = 0;
    s->groundMaterial = 0;
    s->shadowPass = 0;
    // What the view shows of the design: the pixels that change when its floors are hidden.
    auto shown = [&] {
      auto picture = [&] {
        RebuildDesign3D();
        RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return casarix::CaptureWindowImage(View3DWindow);
      };
      const std::vector<uint32_t> with = picture();
      std::vector<uint8_t> kept;
      for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) kept.push_back(l->shown), l->shown = 0;
      const std::vector<uint32_t> without = picture();
      size_t k = 0;
      for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) l->shown = kept[k++];
      size_t changed = 0;
      for (size_t i = 0; i < with.size() && i < without.size(); ++i) changed += with[i] != without[i];
      return with.empty() ? 0.0 : double(changed) / double(with.size());
    };
    EXPECT_GT(shown(), 0.1) << "the house fills a good part of the picture";
    s->walkViewerX = 0, s->walkViewerZ = 3000, s->walkHeading = 180;
    EXPECT_LT(shown(), 0.001) << "the camera the file brought sees none of it";
    s->walkViewerX = framedX, s->walkViewerZ = framedZ, s->walkHeading = 0;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

TEST_F(AnimatorWalkTest, WithTheSelectToolTheDragTurnsTheSelectedKeyPoint) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 1, s->clickMode3D = 8, s->ArrowKeyMode = 0;
    s->walkHeading = 0, s->walkViewerX = 50, s->walkViewerZ = 70;
    OutlinePoint* key = nullptr;
    for (LayerRecord* l = ActiveDesign->firstFloor; l && !key; l = l->next)
      for (ObjectRecord* o = l->firstObject; o && !key; o = o->next)
        if (o->kind == ObjectKind::AnimationPath) key = o->firstPoint;
    ASSERT_NE(key, nullptr);
    key->selected = 1;
    const int32_t tool = ActiveToolId;
    ActiveToolId = kAnimatorSelectTool;
    Drag(100, 100, 140, 60, 10);
    ActiveToolId = tool;
    EXPECT_FLOAT_EQ(s->walkViewerX, 50) << "the camera stays";
    EXPECT_FLOAT_EQ(s->walkViewerZ, 70);
    EXPECT_NE(s->walkHeading, 0) << "the heading turned";
    EXPECT_NEAR(KeyPointHeading(key), (s->walkHeading + 90) * M_PI / 180, 1e-4);
    key->selected = 0;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The 3D view holds the render window over the field-of-view strip alone: Narrow and Widen step
// the view within 5316..5320 and set the two angles, their help shows on hover, and the close
// only hides the view.
TEST_F(AnimatorWalkTest, TheFieldOfViewStripNarrowsAndWidensTheView) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    ASSERT_NE(View3DWindow, nullptr);
    EXPECT_EQ(GetParent(View3DWindow), ViewFrameWindow);
    int children = 0;
    for (HWND c = GetWindow(ViewFrameWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++children;
    EXPECT_EQ(children, 1) << "no tool strips, panes or palette";
    RECT client, render;
    GetClientRect(ViewFrameWindow, &client);
    GetWindowRect(View3DWindow, &render);
    POINT corner{render.left, render.top};
    ScreenToClient(ViewFrameWindow, &corner);
    EXPECT_EQ(corner.x, 1);
    EXPECT_EQ(corner.y, 2);
    EXPECT_EQ(render.right - render.left, client.right - 1);
    EXPECT_EQ(render.bottom - render.top, client.bottom - 25);

    const auto press = [&](int x) {
      const int y = client.bottom - 7;
      casarix::InjectMouseDown(ViewFrameWindow, VK_LBUTTON, x, y);
      casarix::InjectMouseUp(ViewFrameWindow, VK_LBUTTON, x, y);
      Pump();
    };
    constexpr int kNarrow = 4, kWiden = 48;
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView3);
    press(kNarrow);
    press(kNarrow + 10);
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView1);
    EXPECT_FLOAT_EQ(FlyAroundFieldOfView, 28.0f);
    EXPECT_FLOAT_EQ(WalkThroughFieldOfView, 35.0f);
    for (int i = 0; i < 3; ++i) press(kNarrow);
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView1) << "the end of the range";
    press(kNarrow + 11);  // the right edge is outside the button
    press(kWiden - 1);
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView1);
    for (int i = 0; i < 6; ++i) press(kWiden);
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView5);
    EXPECT_FLOAT_EQ(FlyAroundFieldOfView, 48.0f);
    EXPECT_FLOAT_EQ(WalkThroughFieldOfView, 55.0f);
    EXPECT_EQ(InterruptChecksSuspended, 0) << "set around the redraw only";

    casarix::InjectMouseMove(ViewFrameWindow, kNarrow + 2, client.bottom - 5);
    Pump();
    char help[256] = {};
    GetStatusTextMinus4(help, sizeof help);
    EXPECT_STREQ(help, "Narrow the walk-through and fly-around field of view in the Vivascope window");

    SendMessage(ViewFrameWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(ViewFrameWindow));
    EXPECT_EQ(SendMessage(ViewFrameWindow, WM_QUERYENDSESSION, 0, 0), 0) << "refused";
    ASSERT_TRUE(IsWindow(ViewFrameWindow));
    SendMessage(frame, WM_COMMAND, kCmd3DFieldOfView3, 0);
    EXPECT_EQ(AnimatorFieldOfViewStep, kCmd3DFieldOfView3);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// A small house of three faces in the received design's place: two walls and a roof.
class HouseItems {
 public:
  HouseItems() {
    wall_ = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    wall_->kind = ObjectKind::Wall;
    wall_->layer = ActiveDesign->firstFloor;
    Add({{0, 0, 0}, {120, 0, 0}, {120, -96, 0}, {0, -96, 0}}, {52000, 46000, 36000}, 0, 0, 1);
    Add({{120, 0, 0}, {120, 0, -100}, {120, -96, -100}, {120, -96, 0}}, {44000, 38000, 30000}, 1, 0, 0);
    Add({{-10, -96, 10}, {130, -96, 10}, {130, -150, -50}, {-10, -150, -50}}, {40000, 12000, 10000}, 0, 0.7f, 0.7f);
    kept_ = RenderItemList;
    RenderItemList = items_.front();
  }
  ~HouseItems() {
    RenderItemList = kept_;
    for (RenderItem* item : items_) item->next = nullptr, FreeRenderItem(item);
    std::free(wall_);
  }

 private:
  void Add(std::initializer_list<FaceVertex> corners, RGB16 colour, float nx, float ny, float nz) {
    RenderItem* item = NewRenderItem();
    item->host = item->owner = item->part = wall_;
    item->hostKind = wall_->kind;
    item->colour2 = colour;
    AppendRenderFace(VertexArray(corners), int32_t(corners.size()), nx, ny, nz, item);
    if (!items_.empty()) items_.back()->next = item;
    items_.push_back(item);
  }
  ObjectRecord* wall_ = nullptr;
  std::vector<RenderItem*> items_;
  RenderItem* kept_ = nullptr;
};

// The render window's final frames at 160 x 100: one pass, four passes anti-aliased and the
// see-through style, each the picture the window shows after a repaint.
TEST_F(AnimatorWalkTest, FinalFramesMatchTheirGoldens) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    ASSERT_TRUE(SizeRenderWindow(160, 100));
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 1;
    s->walkViewerX = 60, s->walkViewerZ = 300, s->walkHeading = 0, s->eyeElevation = 60;
    s->orthographicView = 0;
    s->shadowPass = 0;
    s->DisplayToggles3D = kHideTextures;
    s->skyMaterial = 0;
    s->skyColour = {0x2020, 0x4040, 0xC0C0};
    s->groundMaterial = 0;
    s->groundColour = {0x4000, 0x8000, 0x4000};
    s->AdjustBkgLighting = 0;
    s->drawingOptions3D = 255;
    WalkViewTilt = 0;
    HouseItems house;
    const struct {
      const char* golden;
      int16_t style;
      int32_t passes;
      bool final;
    } cases[] = {{"animator_final_1.png", kStyleTextured, 1, false},
                 {"animator_final_4.png", kStyleTextured, 4, true},
                 {"animator_final_see_through.png", kStyleLucidra, 1, false}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.golden);
      s->RenderStyle = c.style;
      s->seeThrough = c.style == kStyleLucidra;
      s->finalQualityLevel = c.passes;
      FinalRenderRunning = c.final ? 1 : 0;
      RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      FinalRenderRunning = 0;
      int w = 0, h = 0;
      const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
      ExpectMatchesGolden(c.golden, casarix::testing::WindowPixelsAsImage(pixels, w, h));
    }
    s->seeThrough = 0;
    s->RenderStyle = kStyleTextured;

    // The progress bar: a total of 0 is taken as 1, so the first step fills the bar.
    RenderProgressTotal = 0;
    RenderProgressDone = 0;
    ASSERT_EQ(ShowRenderProgressForAddOns(), 1);
    EXPECT_EQ(RenderProgressTotal, 1);
    {
      RECT bar;
      GetClientRect(StatusBarWindow, &bar);
      HDC dc = GetDC(StatusBarWindow);
      const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
      int filled = 0;
      for (int x = 2; x < bar.right - 2; ++x) filled += GetPixel(dc, x, 3) == highlight;
      ReleaseDC(StatusBarWindow, dc);
      EXPECT_GT(filled, (bar.right - 4) * 9 / 10);
    }
    RenderProgressTotal = RenderProgressDone = 0;

    // A mouse button held during an eight-pass light and shadow render stops it (Escape does
    // the same, but the render takes the keys already waiting): the final quality is off, the
    // progress gone, and the next repaint is the plain frame.
    s->finalQualityLevel = 8;
    s->shadowPass = 1;
    FinalRenderRunning = 1;
    RenderCancelled = 0;
    casarix::InjectMouseDown(StatusBarWindow, VK_LBUTTON, 5, 5);
    casarix::FlushInjected();
    RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    casarix::InjectMouseUp(StatusBarWindow, VK_LBUTTON, 5, 5);
    casarix::FlushInjected();
    Pump();
    EXPECT_EQ(RenderCancelled, 1) << "the render stopped at the poll";
    RenderCancelled = 0;
    EXPECT_EQ(FinalRenderRunning, 0);
    EXPECT_EQ(RenderInterrupted, 0) << "cleared for the next render";
    EXPECT_EQ(RenderStepNumber, 0);
    s->shadowPass = 0;
    s->finalQualityLevel = 1;
    RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
    ExpectMatchesGolden("animator_final_1.png", casarix::testing::WindowPixelsAsImage(pixels, w, h));
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The preview walks the received path: a frame at its first key point, then every 5 plan units
// along its two 40-unit segments; the camera comes back afterwards, and a held mouse button
// stops it before its first frame.
TEST_F(AnimatorWalkTest, ThePreviewWalksThePathAndPutsTheCameraBack) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    DesignSettings* s = ActiveDesign->settings;
    s->walkViewerX = 11, s->walkViewerZ = 22, s->walkHeading = 33;
    const int16_t style = s->RenderStyle;
    for (ObjectRecord* path : AnimationPathsOfDesign()) EnsurePathFields(path)->exportActive = 1;
    AnimatorSettings.previewSpeed = 15;
    EXPECT_EQ(PlayOrExportAnimation(false, false), 1 + 8 + 8);
    // From the selected second key point on: its segment alone, starting from its own view.
    ObjectRecord* path = AnimationPathsOfDesign().front();
    path->firstPoint->next->selected = 1;
    SendMessage(frame, WM_COMMAND, kAnimCmdPreviewSelected, 0);
    EXPECT_EQ(path->firstPoint->next->next->selected, 1) << "the key points after it selected";
    EXPECT_EQ(PlayOrExportAnimation(false, true), 1 + 8);
    for (OutlinePoint* p = path->firstPoint; p; p = p->next) p->selected = 0;
    EXPECT_FLOAT_EQ(s->walkViewerX, 11);
    EXPECT_FLOAT_EQ(s->walkViewerZ, 22);
    EXPECT_FLOAT_EQ(s->walkHeading, 33);
    EXPECT_EQ(s->RenderStyle, style);
    EXPECT_EQ(AnimationRunning, 0);
    EXPECT_EQ(FrameLoopRunning, 0);
    casarix::InjectMouseDown(StatusBarWindow, VK_LBUTTON, 5, 5);
    casarix::FlushInjected();
    EXPECT_EQ(PlayOrExportAnimation(false, false), 0);
    casarix::InjectMouseUp(StatusBarWindow, VK_LBUTTON, 5, 5);
    casarix::FlushInjected();
    Pump();
    EXPECT_FLOAT_EQ(s->walkViewerX, 11);
    RenderInterrupted = 0;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The export of the received path as a video, 1 s a segment at 5 frames a second with two blank
// frames at each end: complete, it replaces the earlier video under the chosen name and plays
// back frame for frame; stopped by Escape after three frames, or by a full disk, the earlier
// video stays as it was and the partial one is in the temporary folder.
class AnimatorExportTest : public AnimatorWalkTest {
 protected:
  void SetUp() override {
    AnimatorWalkTest::SetUp();
    target_ = folder_.disk("walk.avi");
    std::ofstream(target_) << "the earlier video";
  }
  void Prepare() {
    Show3DView();
    for (ObjectRecord* path : AnimationPathsOfDesign()) {
      EnsurePathFields(path)->exportActive = 1;
      PathFieldsOf(path)->fadeIn = PathFieldsOf(path)->fadeOut = 0;
      for (OutlinePoint* p = path->firstPoint; p; p = p->next) KeyPointFieldsOf(p)->segmentSeconds = 1;
    }
    AnimatorSettings.framesPerSecond = 5;
    AnimatorSettings.blankFrames = 2;
    AnimatorSettings.exportPasses = 1;
    AnimatorSettings.playAfterExport = 0;
    AnimatorSettings.videoSizePreset = 6;
    AnimatorSettings.customVideoWidth = 64, AnimatorSettings.customVideoHeight = 48;
    Compressor.motionJpeg = false;
    casarix::ClearCommonDialogScript();
    casarix::AnswerFileDialog(target_);
  }
  bool EarlierKept() const {
    std::ifstream in(target_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {}) == "the earlier video";
  }
  static std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  std::string TemporaryDisk() const { return casarix::ResolvePath(VideoTemporaryFile()); }
  std::string target_;
};

TEST_F(AnimatorExportTest, ACompleteExportReplacesTheVideoAndPlaysBackEveryFrame) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Prepare();
    DesignSettings* s = ActiveDesign->settings;
    s->walkViewerX = 11, s->walkHeading = 33;
    const int16_t quality = s->ShadowQuality;
    casarix::ScopedVirtualClock clock(0, 30);
    SendMessage(frame, WM_COMMAND, kAnimCmdExportVideo, 0);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    EXPECT_TRUE(VideoExport.successful) << VideoExport.failure;
    const std::vector<uint8_t> bytes = Bytes(target_);
    AviFileInfo info;
    std::string error;
    ASSERT_TRUE(ReadAviFile(bytes, &info, &error)) << error;
    EXPECT_EQ(info.width, 64u);
    EXPECT_EQ(info.height, 48u);
    EXPECT_EQ(info.rate, 5u);
    EXPECT_EQ(static_cast<int>(info.frames.size()), VideoExport.framesWritten);
    EXPECT_EQ(info.totalFrames, info.frames.size());
    // 3 blank, the frame at the first key point and 5 + 5 along the segments, 3 blank.
    EXPECT_EQ(info.frames.size(), 3u + 11u + 3u);
    RgbImage first, last, middle;
    ASSERT_TRUE(DecodeAviFrame(bytes, info, 0, &first));
    ASSERT_TRUE(DecodeAviFrame(bytes, info, info.frames.size() - 1, &last));
    ASSERT_TRUE(DecodeAviFrame(bytes, info, 8, &middle));
    for (int ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(first.row(20)[30 * 3 + ch], 0) << "the blank frames are the fade colour";
      EXPECT_EQ(last.row(20)[30 * 3 + ch], 0);
    }
    int lit = 0;
    for (uint8_t v : middle.pixels) lit += v > 0;
    EXPECT_GT(lit, 1000) << "a walk-through frame shows the design";
    EXPECT_FALSE(std::filesystem::exists(TemporaryDisk()));
    EXPECT_FLOAT_EQ(s->walkViewerX, 11);
    EXPECT_FLOAT_EQ(s->walkHeading, 33);
    EXPECT_EQ(s->ShadowQuality, quality);
    EXPECT_FALSE(IsWindowVisible(ViewFrameWindow)) << "hidden after a successful export";
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

TEST_F(AnimatorExportTest, EscapeOrAFullDiskKeepsTheEarlierVideo) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    {
      SCOPED_TRACE("Escape after frame 3");
      Prepare();
      // Time moves 30 ms at every reading of the clock; once three frames of the path are
      // written after the three blank ones, the user presses Escape.
      struct EscapeAfterSixFrames : casarix::ScopedVirtualClock {
        uint64_t tick() override {
          if (VideoExport.framesWritten == 6 && !pressed) {
            pressed = true;
            casarix::InjectKeyDown(VK_ESCAPE);
            casarix::FlushInjected();
          }
          advance(30);
          return nowMs();
        }
        bool pressed = false;
      } clock;
      PlayOrExportAnimation(true, false);
      EXPECT_TRUE(clock.pressed);
      EXPECT_TRUE(VideoExport.interrupted);
      EXPECT_FALSE(VideoExport.successful);
      EXPECT_TRUE(EarlierKept());
      AviFileInfo info;
      std::string error;
      // Regression: the readout named the partial video's folder with backslashes, as the program
      // keeps its paths; it names it as the system writes it.
      EXPECT_EQ(VideoExport.outcome, "Export Interrupted - the frames so far are in " + TemporaryDisk());
      ASSERT_TRUE(ReadAviFile(Bytes(TemporaryDisk()), &info, &error)) << "the partial video is whole: " << error;
      EXPECT_EQ(info.frames.size(), 3u + 3u);
      EXPECT_FALSE(IsWindowVisible(ViewFrameWindow));
      casarix::InjectKeyUp(VK_ESCAPE);
      Pump();
      RenderInterrupted = 0;
    }
    {
      SCOPED_TRACE("a full disk");
      Prepare();
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("Export Failed", IDOK);
      rlimit before{};
      getrlimit(RLIMIT_FSIZE, &before);
      signal(SIGXFSZ, SIG_IGN);
      rlimit small = before;
      small.rlim_cur = 20000;  // the header and a few frames of 9 kB
      setrlimit(RLIMIT_FSIZE, &small);
      casarix::ScopedVirtualClock clock(0, 30);
      const int32_t rendered = PlayOrExportAnimation(true, false);
      setrlimit(RLIMIT_FSIZE, &before);
      signal(SIGXFSZ, SIG_DFL);
      EXPECT_TRUE(VideoExport.failed);
      EXPECT_FALSE(VideoExport.successful);
      EXPECT_LT(rendered, 11) << "the loop stops at the first failed frame";
      EXPECT_TRUE(EarlierKept());
      bool told = false;
      for (const auto& box : boxes.shown()) told |= box.text.find("Export Failed") != std::string::npos;
      EXPECT_TRUE(told);
    }
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Regression: with "Play Video After Export" ticked (as it is by default) every export ended in
// "An error occurred while attempting to play the animation video.  Please make sure your
// software was properly installed and enough memory is available.", though the video was written
// and only the player was not there; and an export or a preview without a path to play did
// nothing and said nothing. Now the message says where the video went and which program is
// missing, and a walk-through without an active path says why nothing plays, before any dialog.
TEST_F(AnimatorExportTest, TheMessagesSayWhatIsMissing) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Prepare();
    AnimatorSettings.playAfterExport = 1;
    casarix::ScopedVirtualClock clock(0, 30);
    {
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("The video was exported to " + target_ + ".\n\nThe video player " +
                       casarix::ResolvePath(folder_.program("Reelrun.exe")) +
                       " was not found, so the video cannot be played.",
                   IDOK);
      SendMessage(frame, WM_COMMAND, kAnimCmdExportVideo, 0);
      EXPECT_FALSE(EarlierKept()) << "the video was written";
    }
    struct Case {
      const char* what;
      bool inactive;  // the paths are there, none active
      int command;
      const char* said;
    };
    const Case cases[] = {
        {"export, paths inactive", true, kAnimCmdExportVideo, "None of the animation paths is active, so there is "
                                                              "nothing to export."},
        {"preview, paths inactive", true, kAnimCmdPreview, "None of the animation paths is active, so there is "
                                                           "nothing to play."},
        {"export, no path", false, kAnimCmdExportVideo, "There are no animation paths to export."},
        {"preview, no path", false, kAnimCmdPreview, "There are no animation paths to play."},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (c.inactive) {
        for (ObjectRecord* path : AnimationPathsOfDesign()) PathFieldsOf(path)->exportActive = 0;
      } else {
        for (ObjectRecord* path : AnimationPathsOfDesign()) FreeObject(path);
      }
      casarix::ClearCommonDialogScript();
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect(c.said, IDOK);
      SendMessage(frame, WM_COMMAND, c.command, 0);
      EXPECT_TRUE(casarix::CommonDialogLog().empty()) << "no file is asked for";
    }
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Regression: the export looked for the player as a file named "Reelrun.exe" in the program
// folder, so the suite's player there ("Reelrun", which the process layer finds for that name as
// for the companions) was never started and every export still ended in "The video player ... was
// not found". Now the player of the program folder plays the exported video, its path its own
// argument after "/R".
TEST_F(AnimatorExportTest, TheExportPlaysTheVideoInThePlayerOfTheProgramFolder) {
  WriteCasarixFile();
  folder_.write("Reelrun", "#!/bin/sh\n");
  std::filesystem::permissions(folder_.disk("Reelrun"), std::filesystem::perms::owner_all);
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Prepare();
    AnimatorSettings.playAfterExport = 1;
    casarix::ScopedVirtualClock clock(0, 30);
    casarix::SpawnRecorder spawns;
    casarix::ScopedMessageBoxScript boxes;  // no box: the player starts
    SendMessage(frame, WM_COMMAND, kAnimCmdExportVideo, 0);
    EXPECT_FALSE(EarlierKept()) << "the video was written";
    const std::vector<casarix::SpawnRequest> started = spawns.requests();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, folder_.disk("Reelrun"));
    EXPECT_EQ(started[0].args, (std::vector<std::string>{"/R", target_}));
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The video panel's texts for the length and frames of the video.
TEST(VideoPanelTextsTest, LengthsAndFrames) {
  const struct {
    int32_t value;
    const char *length, *frames;
  } cases[] = {{0, "0 Seconds", "0"}, {60, "60 Seconds", "60 (approx.)"}, {61, "1 Min,1 Sec", "61 (approx.)"},
               {125, "2 Min,5 Sec", "125 (approx.)"}};
  for (const auto& c : cases) {
    char text[64];
    FormatVideoLength(c.value, text, sizeof text);
    EXPECT_STREQ(text, c.length);
    FormatVideoFrames(c.value, text, sizeof text);
    EXPECT_STREQ(text, c.frames);
  }
}

// The video panel in the running animator: its totals follow the active paths (blank frames
// once per checked end, the cross transition's frames taken off), its scroll bars hold their
// ranges, a pass count or a size preset it does not offer is shown as the Part says, a check
// box records its undo step, and the custom size is refused above the large size and taken
// below it, the 3D view's render area then at that size.
TEST_F(AnimatorWalkTest, TheVideoPanelShowsTheTotalsAndHoldsItsValues) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    HWND panel = ExportPanelWindow;
    ASSERT_NE(panel, nullptr);
    const auto text = [&](int id) {
      char t[128] = "";
      GetDlgItemText(panel, id, t, sizeof t);
      return std::string(t);
    };
    const auto refresh = [&] { SendMessage(panel, kAnimCmdPanelRefresh, 0, 0); };
    ObjectRecord* path = AnimationPathsOfDesign().front();
    EnsurePathFields(path)->exportActive = 0;
    AnimatorSettings.framesPerSecond = 15;
    AnimatorSettings.blankFrames = 10;
    refresh();
    EXPECT_EQ(text(502), "0") << "no active path: no frames, and no blank frames either";
    EXPECT_EQ(text(503), "0");
    EXPECT_EQ(text(501), "0 Seconds");
    AnimationPathFields* f = PathFieldsOf(path);
    f->exportActive = 1, f->fadeIn = f->fadeOut = 0, f->segmentTransitions = 1;
    for (OutlinePoint* p = path->firstPoint; p; p = p->next) KeyPointFieldsOf(p)->segmentSeconds = 2;
    KeyPointFieldsOf(path->firstPoint)->renderStyle = 6;
    KeyPointFieldsOf(path->firstPoint->next)->renderStyle = 5;
    KeyPointFieldsOf(path->firstPoint->next->next)->renderStyle = 5;
    refresh();
    EXPECT_EQ(text(502), "70 (approx.)") << "2 x 2 s x 15 + 10 + 10 - 10";
    EXPECT_EQ(text(501), "4 Seconds");
    EXPECT_EQ(text(503), "1");
    EXPECT_EQ(text(504), "15 Frames/Sec");
    // The scroll bars hold their ranges.
    const auto scroll = [&](UINT message, int id, int code) {
      SendMessage(panel, message, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(GetDlgItem(panel, id)));
    };
    AnimatorSettings.framesPerSecond = 30;
    scroll(WM_VSCROLL, 15, SB_LINEUP);
    EXPECT_EQ(AnimatorSettings.framesPerSecond, 30);
    scroll(WM_VSCROLL, 15, SB_LINEDOWN);
    EXPECT_EQ(AnimatorSettings.framesPerSecond, 29);
    EXPECT_EQ(text(16), "29");
    AnimatorSettings.blankFrames = 1;
    scroll(WM_VSCROLL, 67, SB_LINEDOWN);
    EXPECT_EQ(AnimatorSettings.blankFrames, 1);
    scroll(WM_VSCROLL, 67, SB_LINEUP);
    EXPECT_EQ(text(68), "2");
    AnimatorSettings.previewSpeed = 100;
    scroll(WM_HSCROLL, 60, SB_LINERIGHT);
    EXPECT_FLOAT_EQ(AnimatorSettings.previewSpeed, 100);
    scroll(WM_HSCROLL, 60, SB_LINELEFT);
    EXPECT_FLOAT_EQ(AnimatorSettings.previewSpeed, 99);
    // A pass count and a preset the panel does not offer.
    AnimatorSettings.exportPasses = 3;
    AnimatorSettings.videoSizePreset = 9;
    refresh();
    for (int id = 21; id <= 25; ++id) EXPECT_NE(IsDlgButtonChecked(panel, id), BST_CHECKED) << id;
    EXPECT_EQ(AnimatorSettings.videoSizePreset, 5);
    EXPECT_EQ(IsDlgButtonChecked(panel, 34), BST_CHECKED);
    RECT render;
    GetClientRect(View3DWindow, &render);
    EXPECT_EQ(text(500), std::to_string(render.right) + " x " + std::to_string(render.bottom));
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(23, BN_CLICKED), 0);
    EXPECT_EQ(AnimatorSettings.exportPasses, 8);
    // A check box and its undo step.
    const uint8_t fade = AnimatorSettings.fadeFromBlack;
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(65, BN_CLICKED), 0);
    EXPECT_NE(AnimatorSettings.fadeFromBlack, fade);
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Fade In Transition");
    // The custom size: too large, then taken.
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("The video size is too large.", IDOK);
    int opened = 0;
    casarix::SetModalDialogHook({[&](HWND dialog) {
                                   ++opened;
                                   SetDlgItemText(dialog, 36, "99999");
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                   SetDlgItemText(dialog, 36, "120");
                                   SetDlgItemText(dialog, 37, "90");
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                 },
                                 {}});
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(36, BN_CLICKED), 0);
    casarix::SetModalDialogHook({});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(AnimatorSettings.videoSizePreset, 6);
    EXPECT_EQ(AnimatorSettings.customVideoWidth, 120);
    EXPECT_EQ(AnimatorSettings.customVideoHeight, 90);
    EXPECT_EQ(IsDlgButtonChecked(panel, 35), BST_CHECKED);
    GetClientRect(View3DWindow, &render);
    EXPECT_EQ(render.right, 120);
    EXPECT_EQ(render.bottom, 90);
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The compressor and the temporary folder through the panel's buttons: the compressor dialog
// (a quality outside 1..100 refused), Default back to Motion-JPEG, the folder browser's choice
// kept and its Cancel ignored.
TEST_F(AnimatorWalkTest, TheVideoPanelChoosesTheCompressorAndTheTemporaryFolder) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    HWND panel = ExportPanelWindow;
    const auto text = [&](int id) {
      char t[128] = "";
      GetDlgItemText(panel, id, t, sizeof t);
      return std::string(t);
    };
    EXPECT_EQ(text(505), "Motion JPEG") << "the default compressor, chosen when the design came";
    int beeps = 0;
    casarix::SetModalDialogHook({[&](HWND dialog) {
                                   CheckRadioButton(dialog, 101, 102, 102);
                                   SetDlgItemText(dialog, 103, "250");
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                   beeps += IsWindow(dialog) ? 1 : 0;  // still open: refused
                                   SetDlgItemText(dialog, 103, "40");
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                 },
                                 {}});
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(506, BN_CLICKED), 0);
    casarix::SetModalDialogHook({});
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(Compressor.motionJpeg);
    EXPECT_EQ(Compressor.quality, 40);
    EXPECT_EQ(text(505), "Full Frames (Uncompressed)");
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(507, BN_CLICKED), 0);
    EXPECT_TRUE(Compressor.motionJpeg);
    EXPECT_EQ(Compressor.quality, -1);
    EXPECT_EQ(text(505), "Motion JPEG");
    const std::string videos = folder_.disk("Videos");
    std::filesystem::create_directories(videos);
    casarix::ClearCommonDialogScript();
    casarix::AnswerFolderDialog(videos);
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(508, BN_CLICKED), 0);
    EXPECT_EQ(casarix::ResolvePath(AnimatorSettings.tempFolder), videos);
    casarix::CancelCommonDialog();
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(508, BN_CLICKED), 0);
    EXPECT_EQ(casarix::ResolvePath(AnimatorSettings.tempFolder), videos) << "Cancel keeps the folder";
    EXPECT_EQ(casarix::ResolvePath(VideoTemporaryFile()), videos + "/tmpAvi.avi");
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Tidying a video: our own files carry no padding and are left as they are; a file with an empty
// chunk after the header list and padding in its frame list has the padding moved out and its
// index moved back by it; too little padding, a damaged index or a missing file change nothing
// (and create nothing).
TEST(CompactVideoFileTest, OnlyAFileThatChecksOutIsPatched) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("compact_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  const auto write = [](const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  // Ours.
  const std::string ours = dir + "/ours.avi";
  {
    AviFormat format;
    format.width = 4, format.height = 2, format.codec = AviCodec::Dib;
    auto writer = AviWriter::Create(ours, format);
    std::vector<uint8_t> bits(16 * 2, 7);
    ASSERT_TRUE(writer->WriteDibFrame(bits.data(), bits.size()));
    ASSERT_TRUE(writer->Finish());
  }
  const std::vector<uint8_t> before = read(ours);
  EXPECT_FALSE(CompactVideoFile(ours.c_str()));
  EXPECT_EQ(read(ours), before);
  // A padded file as other writers leave it: 'hdrl' (H = 4 bytes of list type only), an empty
  // chunk, the 'movi' list with Z zero bytes of padding, one chunk, then 'idx1'.
  const auto padded = [](uint32_t z, uint32_t badOffset) {
    std::vector<uint8_t> b;
    const auto put = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    const auto tag = [&](const char* t) {
      for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    tag("RIFF"), put(0), tag("AVI ");
    tag("LIST"), put(4), tag("hdrl");
    tag("JUNK"), put(0);
    tag("LIST"), put(4 + z + 8 + 4), tag("movi");
    for (uint32_t i = 0; i < z; i += 4) put(0);
    tag("00dc"), put(4), put(0x11223344);
    tag("idx1"), put(16), tag("00dc"), put(0x10), put(badOffset ? badOffset : 4 + z), put(4);
    const uint32_t size = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(size >> (8 * i));
    return b;
  };
  const std::string theirs = dir + "/theirs.avi";
  write(theirs, padded(16, 0));
  ASSERT_TRUE(CompactVideoFile(theirs.c_str()));
  const std::vector<uint8_t> patched = read(theirs);
  const auto word = [&](size_t at) {
    return uint32_t(patched[at]) | uint32_t(patched[at + 1]) << 8 | uint32_t(patched[at + 2]) << 16 |
           uint32_t(patched[at + 3]) << 24;
  };
  EXPECT_EQ(word(28), 16u) << "the padding is the empty chunk's data now";
  EXPECT_EQ(word(32), 0u);
  EXPECT_EQ(std::string(patched.begin() + 48, patched.begin() + 52), "LIST");
  EXPECT_EQ(word(52), 16u) << "the frame list without the padding";
  EXPECT_EQ(std::string(patched.begin() + 56, patched.begin() + 60), "movi");
  EXPECT_EQ(word(64 + 4 + 4 + 8 + 8), 4u) << "the index entry counts from the moved list's type";
  EXPECT_EQ(word(60 + 8), 0x11223344u);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } refused[] = {{"padding under 12 bytes", padded(8, 0)}, {"an index offset before the first chunk", padded(16, 2)}};
  for (const auto& r : refused) {
    write(theirs, r.bytes);
    EXPECT_FALSE(CompactVideoFile(theirs.c_str())) << r.what;
    EXPECT_EQ(read(theirs), r.bytes) << r.what;
  }
  const std::string missing = dir + "/missing.avi";
  EXPECT_FALSE(CompactVideoFile(missing.c_str()));
  EXPECT_FALSE(std::filesystem::exists(missing));
  std::filesystem::remove_all(dir);
}

// The print of the 3D view: the view at 5 x 3 rendered again with the design's shadows as they
// are, "PRINT3D.BMP" in the program folder byte for byte (the 54 header bytes, three rows of 15
// bytes padded to 16), then the print program; where the bitmap cannot be written, no print
// program.
TEST_F(AnimatorWalkTest, ThePrintWritesPrint3dBmpAndStartsThePrintProgram) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Show3DView();
    AnimatorSettings.videoSizePreset = 6;
    AnimatorSettings.customVideoWidth = 5, AnimatorSettings.customVideoHeight = 3;
    DesignSettings* s = ActiveDesign->settings;
    s->shadowPass = 0;
    const int32_t passes = s->finalQualityLevel;
    folder_.write("Platewise", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("Platewise"), std::filesystem::perms::owner_all);
    {
      casarix::SpawnRecorder spawns;
      SendMessage(frame, WM_COMMAND, kCmd3DImageFullSize2, 0);
      ASSERT_EQ(spawns.requests().size(), 1u);
      EXPECT_NE(spawns.requests()[0].program.find("Platewise"), std::string::npos);
    }
    EXPECT_EQ(s->shadowPass, 0) << "the animator leaves the shadows as they are";
    EXPECT_EQ(s->finalQualityLevel, passes);
    EXPECT_EQ(ImageCaptureActive, 0);
    std::ifstream in(folder_.disk("PRINT3D.BMP"), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::vector<uint8_t> header = {
        'B', 'M', 102, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                     // file header
        40, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,       // size, 5 x 3, 24 bits
        48, 0, 0, 0, 0x88, 0x0B, 0, 0, 0x88, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 48 bytes, 2952 a metre
    ASSERT_EQ(bytes.size(), 102u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 54), header);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(bytes[54 + row * 16 + 15], 0) << "row padding";
    // The same picture saved under a path of the caller's.
    ASSERT_TRUE(SaveViewImageRerenderedForDadaraza(folder_.program("view.bmp").c_str()));
    EXPECT_EQ(std::filesystem::file_size(folder_.disk("view.bmp")), 102u);
    EXPECT_EQ(s->shadowPass, 0);
    // A folder where the bitmap would go: the file message, and no print program.
    std::filesystem::remove(folder_.disk("PRINT3D.BMP"));
    std::filesystem::create_directories(folder_.disk("PRINT3D.BMP"));
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("A file error occurred", IDOK);
    casarix::SpawnRecorder spawns;
    SendMessage(frame, WM_COMMAND, kCmd3DImageHalfSize, 0);
    EXPECT_TRUE(spawns.requests().empty());
    std::filesystem::remove_all(folder_.disk("PRINT3D.BMP"));
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The zoom tool's drag in the animator's plan takes the animator's drag: the zoom follows the
// vertical movement as in the editor.
TEST_F(AnimatorWalkTest, TheZoomToolZoomsThePlan) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ASSERT_NE(ActivePlanCanvas, nullptr);
    DesignSettings* s = ActiveDesign->settings;
    s->planZoom = 1.0f;
    const int32_t tool = ActiveToolId;
    ActiveToolId = 203;
    RECT r;
    GetClientRect(ActivePlanCanvas, &r);
    const int cx = r.right / 2, cy = r.bottom / 2;
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, cx, cy);
    for (int i = 0; i < 4; ++i) casarix::InjectMouseMove(ActivePlanCanvas, cx, cy);
    for (int i = 0; i < 4; ++i) casarix::InjectMouseMove(ActivePlanCanvas, cx, cy - 100);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, cx, cy - 100);
    Pump();
    ActiveToolId = tool;
    EXPECT_NEAR(s->planZoom, 1.5f, 1e-4f);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The animator's steps one pass at a time: whole walking steps of a sixth of the offset outside
// the speed levels, turns by a quarter walking and a third flying, the pitch within 5 and 25.
TEST(AnimatorWalkStepsTest, SpeedsAndPasses) {
  ScopedProgramProfile animator(DadarazaProfile());
  MouseDragSpeeds slow{}, fast{}, fly{};
  ASSERT_TRUE(AnimatorMouseDragSpeeds(3, false, &slow));
  ASSERT_TRUE(AnimatorMouseDragSpeeds(8, false, &fast));
  ASSERT_TRUE(AnimatorMouseDragSpeeds(8, true, &fly));
  EXPECT_EQ(slow.divisor, 6);
  EXPECT_EQ(slow.forward, 3);
  EXPECT_EQ(fast.divisor, 2);
  EXPECT_EQ(fast.forward, 1);
  EXPECT_EQ(fly.divisor, 2);
  EXPECT_FLOAT_EQ(fly.distanceStep, 30);
  EXPECT_FLOAT_EQ(slow.eyeStep, 2);
  MouseDragCamera c{0, 0, 0, 20, 0, 500, 60};
  // An offset of -10 after the divisor: three whole steps of 3... -10 / 3 is -3.
  ApplyMouseDragPass(&c, false, 0, -10, false, false, slow);
  EXPECT_FLOAT_EQ(c.z, -3);
  ApplyMouseDragPass(&c, false, 8, 0, false, false, slow);
  EXPECT_FLOAT_EQ(c.heading, 358) << "a quarter of the offset";
  for (int k = 0; k < 20; ++k) ApplyMouseDragPass(&c, true, 0, -30, false, false, fly);
  EXPECT_FLOAT_EQ(c.pitch, 25);
  ApplyMouseDragPass(&c, true, 9, 0, false, false, fly);
  EXPECT_FLOAT_EQ(c.orbit, 357) << "a third of the offset";
  for (int k = 0; k < 40; ++k) ApplyMouseDragPass(&c, true, 0, 0, true, false, fly);
  EXPECT_GT(c.distance, 0) << "never shrunk to a step or below";
  EXPECT_LE(c.distance, 500);
}


// The animator's strips through the real windows: each button with its picture, pressed picture,
// tip and place; a tool press chooses the tool and its plan cursor, a push button sends its
// command and gives "Select Objects" back. Before, the strips carried the editor's meanings of
// these numbers: 7066 was "Object Library", 7067 placed a cased opening, the Plan View and
// Vivascope buttons were the editor's layout buttons and no button sent a preview.
TEST_F(DadarazaTest, TheStripsCarryTheAnimatorsToolsAndPushButtons) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(ActivePlanCanvas, nullptr);
    EXPECT_EQ(ActiveToolId, kAnimToolSelect) << "the first button of the tool column";
    for (const std::string& e : casarix::ResourceErrors()) ADD_FAILURE() << e;
    // The commands reach a recorder of their own: the dialogs and the preview have tests of theirs.
    for (int id : {kAnimCmdPathOrder, kAnimCmdPreviewSelected, kAnimCmdPreview, kAnimCmdExportVideo,
                   kCmdWindowPlanFull, kCmdWindow3DFull})
      RegisterProgramFrameCommands(id, id, [](HWND, const FrameCommandContext&, WPARAM, LPARAM) { return true; });
    struct Case {
      int toolId;
      const char* tip;
      const char* cursor;  // the plan cursor of a tool (null: the arrow)
      int command;         // the command of a push button (0: a tool)
      int width, height;
    } cases[] = {
        {kAnimToolSelect, "Select Objects", nullptr, 0, 21, 23},
        {kToolRotate, "Rotate", "Rotate", 0, 21, 23},
        {kToolZoom, "Zoom", "ZoomCursor", 0, 21, 23},
        {kToolPan, "Pan", "HandCursor", 0, 21, 23},
        {kAnimToolPath, "Animation Path", "AnimPath", 0, 34, 27},
        {kAnimToolRemoveKeyPoint, "Remove KeyPoint", "AnimSubPoint", 0, 34, 27},
        {kAnimToolAddKeyPoint, "Add KeyPoint", "AnimAddPoint", 0, 34, 27},
        {kAnimToolOrderPaths, "Order Paths", nullptr, kAnimCmdPathOrder, 34, 27},
        {kAnimToolPreviewSelected, "Preview Selected Segments", nullptr, kAnimCmdPreviewSelected, 34, 27},
        {kAnimToolPreview, "Preview Animation", nullptr, kAnimCmdPreview, 34, 27},
        {kAnimToolExportVideo, "Export Animation Video", nullptr, kAnimCmdExportVideo, 34, 27},
        {kAnimToolPlanView, "Plan View", nullptr, kCmdWindowPlanFull, 34, 27},
        {kAnimToolVivascope, "Vivascope", nullptr, kCmdWindow3DFull, 34, 27},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tip);
      HWND button = ToolButtonOf(c.toolId);
      ASSERT_NE(button, nullptr);
      const ToolButtonRecord* record = ToolButtonRecordOf(button);
      ASSERT_NE(record, nullptr);
      EXPECT_NE(record->picture, nullptr);
      HANDLE pressed = LoadImage(TheProgram().resources, MAKEINTRESOURCE(c.toolId + 2000), IMAGE_BITMAP, 0, 0, 0);
      EXPECT_NE(pressed, nullptr);
      if (pressed) DeleteObject(pressed);
      RECT r;
      GetClientRect(button, &r);
      EXPECT_EQ(r.right, c.width);
      EXPECT_EQ(r.bottom, c.height);
      EXPECT_EQ(ToolButtonTipOf(button), c.tip);
      // Hovering makes it the hovered button.
      SendMessage(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
      EXPECT_EQ(HoverWindow, button);
      // A press: the mouse goes down and up inside, the button follows the rest itself.
      ClearRecordedFrameCommands();
      casarix::InjectMouseDown(button, VK_LBUTTON, 5, 5);
      casarix::InjectMouseUp(button, VK_LBUTTON, 6, 6);
      SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      casarix::FlushInjected();
      Pump();
      if (c.command) {
        // The frame hears it, and its dispatcher hands it on: the one command, never another.
        const std::vector<int> sent = RecordedFrameCommands();
        EXPECT_FALSE(sent.empty());
        for (int id : sent) EXPECT_EQ(id, c.command);
        EXPECT_EQ(ActiveToolId, kAnimToolSelect);
        EXPECT_EQ(ActiveToolButton, ToolButtonOf(kAnimToolSelect));
      } else {
        EXPECT_TRUE(RecordedFrameCommands().empty());
        EXPECT_EQ(ActiveToolId, c.toolId);
        EXPECT_EQ(ActiveToolButton, button);
        // The editor's zoom and hand cursors are not among the animator's: those tools fall back
        // to the cross, as the engine's tools without their cursor do.
        HCURSOR expected = c.cursor ? FindProgramCursor(c.cursor) : LoadCursor(nullptr, IDC_ARROW);
        if (!expected) expected = LoadCursor(nullptr, IDC_CROSS);
        EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR)), expected);
      }
    }
    // The tool shortcuts press the animator's buttons.
    const struct {
      int command, tool;
    } shortcuts[] = {{5181, kToolRotate}, {5191, kToolZoom}, {5197, kToolPan}, {5180, kAnimToolSelect}};
    for (const auto& k : shortcuts) {
      SendMessage(frame, WM_COMMAND, k.command, 0);
      Pump();
      EXPECT_EQ(ActiveToolId, k.tool) << k.command;
      EXPECT_EQ(ActiveToolButton, ToolButtonOf(k.tool)) << k.command;
    }
    // The path tools' strip lays its three buttons across at 1, 34 and 67.
    for (int i = 0; i < 3; ++i) {
      RECT r;
      HWND button = ToolButtonOf(kAnimToolPath + i);
      GetWindowRect(button, &r);
      POINT at{r.left, r.top};
      ScreenToClient(GetParent(button), &at);
      EXPECT_EQ(at.x, 1 + 33 * i);
      EXPECT_EQ(at.y, 0);
    }
  });
}

// A press and a drag on empty plan with a path tool, whose handlers are not the editor's (7067 was
// the editor's cased-opening door tool), the path entry given up with Escape: the design stays as
// it was, no undo step is recorded and the close asks nothing, as after a click of the select
// tool on empty plan.
TEST_F(DadarazaTest, APressThatChangesNothingRecordsNoStepAndAsksNothing) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ASSERT_NE(ActivePlanCanvas, nullptr);
    RECT r;
    GetClientRect(ActivePlanCanvas, &r);
    const int objects = [] {
      int n = 0;
      for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
        for (ObjectRecord* o = l->firstObject; o; o = o->next) ++n;
      return n;
    }();
    int row = 0;
    for (int tool : {kAnimToolPath, kAnimToolRemoveKeyPoint, kAnimToolAddKeyPoint, kAnimToolSelect}) {
      SCOPED_TRACE(tool);
      HandleToolPaneClickForDadaraza(ToolButtonRecordOf(ToolButtonOf(tool)), ToolButtonOf(tool), WM_LBUTTONDOWN);
      ASSERT_EQ(ActiveToolId, tool);
      // Far from the path and the wall, at the canvas's bottom right; each press on a row of its
      // own, so that two are never a double click.
      const int x = r.right - 10, y = r.bottom - 10 - 20 * row++;
      casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, x, y);
      for (int i = 0; i < 3; ++i) casarix::InjectMouseMove(ActivePlanCanvas, x - 4 * i, y);
      casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, x - 8, y);
      // The path tool's release starts the entry of a new path's corners: Escape gives it up.
      if (tool == kAnimToolPath) {
        casarix::InjectDelay(1000);
        casarix::InjectKey(VK_ESCAPE);
      }
      Pump();
      EXPECT_EQ(ActiveToolId, tool) << "the tool stays chosen";
      int now = 0;
      for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
        for (ObjectRecord* o = l->firstObject; o; o = o->next) ++now;
      EXPECT_EQ(now, objects);
      EXPECT_TRUE(OpenEditMenu(frame).undoGreyed);
      EXPECT_EQ(ActiveSettings()->modified, 0);
    }
    bool asked = false;
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord&) {
      asked = true;
      return IDNO;
    });
    SendMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(asked);
  });
}

// The canvas pixel of a plan point and the plan point of a canvas pixel, as the plan shows them.
POINT PixelOfPlan(float x, float z) {
  float a = x, b = 0.0f, c = z;
  const ViewTransformState& v = ViewTransform;
  ProjectPointToView(&a, &b, &c, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  // The canvas's logical units to the pixels the mouse gives.
  POINT at{static_cast<LONG>(std::lround(a)), static_cast<LONG>(std::lround(b))};
  HDC dc = GetDC(ActivePlanCanvas);
  LPtoDP(dc, &at, 1);
  ReleaseDC(ActivePlanCanvas, dc);
  return at;
}
std::array<float, 3> PlanOfPixel(POINT pixel) {
  HDC dc = GetDC(ActivePlanCanvas);
  DPtoLP(dc, &pixel, 1);
  ReleaseDC(ActivePlanCanvas, dc);
  std::array<float, 3> p{};
  SnapPointForDadaraza(pixel.x, pixel.y, &p[0], &p[1], &p[2], 1, nullptr, 1);
  return p;
}

// Gestures on the running animator's plan, each a while after the last (never a double click).
struct PlanGestures {
  int row = 0;
  void Click(POINT at, int button = VK_LBUTTON) {
    casarix::InjectDelay(1000);
    casarix::InjectMouseMove(ActivePlanCanvas, at.x, at.y);
    casarix::InjectClick(ActivePlanCanvas, button, at.x, at.y);
    Still(at);
  }
  void DoubleClick(POINT at) {
    Click(at);
    casarix::InjectDelay(50);
    casarix::InjectClick(ActivePlanCanvas, VK_LBUTTON, at.x, at.y);
    Still(at);
  }
  void Drag(POINT from, POINT to, int button = VK_LBUTTON) {
    casarix::InjectDelay(1000);
    casarix::InjectMouseMove(ActivePlanCanvas, from.x, from.y);
    casarix::InjectMouseDown(ActivePlanCanvas, button, from.x, from.y);
    for (int i = 1; i <= 4; ++i)
      casarix::InjectMouseMove(ActivePlanCanvas, from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    casarix::InjectMouseUp(ActivePlanCanvas, button, to.x, to.y);
    Still(to);
  }
  void Key(int vk) {
    casarix::InjectDelay(1000);
    casarix::InjectKey(vk);
  }
  void Still(POINT at) {
    for (int i = 0; i < 8; ++i) casarix::InjectMouseMove(ActivePlanCanvas, at.x, at.y);
  }
};

// The fixture's path at twice the zoom, the grid snap off, the plan to be drawn.
ObjectRecord* ShowPathCloser() {
  ActiveSettings()->planZoom = 2.0f;
  ActiveSettings()->snapToGrid = 0;
  InvalidatePlanView();
  return FirstPath();
}

void DadarazaTest::WithThePathCloser(const std::function<void(HWND, ObjectRecord*)>& check) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ObjectRecord* path = ShowPathCloser();
    ASSERT_NE(path, nullptr);
    Pump();
    check(frame, path);
  });
}

// A click on a tool's button of the strips.
void ChooseTool(int tool) {
  HandleToolPaneClickForDadaraza(ToolButtonRecordOf(ToolButtonOf(tool)), ToolButtonOf(tool), WM_LBUTTONDOWN);
}

// Regression: a press of the select tool on a key point that was not selected selected it but left
// the 3D camera wherever it was (out over the lot, where the view showed sky alone, and while the
// point stayed selected a drag in the view only turned it), and a press of the path tool showed
// the key point's view from a frame that the held button stopped after the sky. A press on a key
// point, or on a segment for its first key point, shows the key point's view whole at once.
TEST_F(AnimatorWalkTest, APressOnAKeyPointShowsItsWholeViewAtOnce) {
  WithThePathCloser([&](HWND, ObjectRecord* path) {
    Show3DView();
    DesignSettings* s = ActiveSettings();
    s->viewingMethod = 1;
    OutlinePoint* key = path->firstPoint->next;  // at (40, 60)
    ASSERT_NE(key, nullptr);
    OutlinePoint* next = key->next;
    ASSERT_NE(next, nullptr);
    const struct {
      const char* name;
      int tool;
      POINT at;
    } cases[] = {
        {"the select tool on a key point", kAnimToolSelect, PixelOfPlan(key->position[0], key->position[2])},
        {"the select tool on a segment", kAnimToolSelect,
         PixelOfPlan((key->position[0] + next->position[0]) / 2, (key->position[2] + next->position[2]) / 2)},
        {"the path tool on a key point", kAnimToolPath, PixelOfPlan(key->position[0], key->position[2])},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      SetListSelectionForAddOns(ActiveDesign->firstFloor, 2, true);
      ChooseTool(c.tool);
      s->walkViewerX = 0, s->walkViewerZ = 3000, s->walkHeading = 180;
      RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      // The press held while the pointer rests, then the release.
      PlanGestures g;
      casarix::InjectDelay(1000);
      casarix::InjectMouseMove(ActivePlanCanvas, c.at.x, c.at.y);
      casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, c.at.x, c.at.y);
      g.Still(c.at);
      casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, c.at.x, c.at.y);
      g.Still(c.at);
      // The path tool's release starts a new path's entry there: Escape gives it up.
      if (c.tool == kAnimToolPath) g.Key(VK_ESCAPE);
      Pump();
      EXPECT_FLOAT_EQ(s->walkViewerX, key->position[0]) << "the camera at the key point";
      EXPECT_FLOAT_EQ(s->walkViewerZ, key->position[2]);
      EXPECT_FLOAT_EQ(s->walkHeading, KeyPointHeading(key) * 180.0f / 3.14159265358979f - 90.0f);
      const std::vector<uint32_t> shown = casarix::CaptureWindowImage(View3DWindow);
      RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      const std::vector<uint32_t> whole = casarix::CaptureWindowImage(View3DWindow);
      ASSERT_EQ(shown.size(), whole.size());
      size_t differ = 0;
      for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != whole[i];
      EXPECT_EQ(differ, 0u) << "the view shown at the press is the whole frame";
    }
    ChooseTool(kAnimToolSelect);
  });
}

int PathsIn(DesignRecord* design) {
  int n = 0;
  for (LayerRecord* l = design->firstFloor; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next) n += o->kind == ObjectKind::AnimationPath;
  return n;
}

ObjectRecord* PathNamed(const char* name) {
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::AnimationPath && std::strcmp(PathFieldsOf(o)->pathName, name) == 0) return o;
  return nullptr;
}

// The Animation Path tool: the press and release start the entry at the release, each click adds
// a corner and a double click ends it; the new path has the defaults of new paths and key points,
// comes after the paths before it, and is one undo step, which Undo takes away and Redo brings
// back with its name and order. Escape leaves no path and no step; a click near the last corner
// adds none, Tab does nothing, Ctrl ends the entry. Before, the
// path tool's presses did nothing; the drag's own step would have come on top of the path's.
TEST_F(DadarazaTest, TheAnimationPathToolDrawsANewPathAsOneUndoStep) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(ActivePlanCanvas, nullptr);
    ActiveSettings()->snapToGrid = 0;
    RECT rc;
    GetClientRect(ActivePlanCanvas, &rc);
    const int paths = PathsIn(ActiveDesign);
    const int steps = UndoStepCount;
    auto choosePathTool = [] {
      ChooseTool(kAnimToolPath);
      ASSERT_EQ(ActiveToolId, kAnimToolPath);
    };
    const LONG x0 = rc.right / 2, y0 = rc.bottom - 60;
    const POINT A{x0 - 150, y0}, B{x0 - 120, y0}, C{x0 - 40, y0 - 40}, D{x0 + 60, y0 - 10};
    PlanGestures g;
    // Given up with Escape, after a corner and with the release's corner only (clicks on it
    // again add nothing).
    for (int way = 0; way < 2; ++way) {
      SCOPED_TRACE(way);
      choosePathTool();
      g.Drag(A, B);
      if (way == 0) g.Click(C);
      else g.DoubleClick(B);
      g.Key(VK_ESCAPE);
      Pump();
      EXPECT_EQ(PathsIn(ActiveDesign), paths);
      EXPECT_EQ(UndoStepCount, steps);
    }
    choosePathTool();
    g.Drag(A, B);
    g.Click(C);
    g.DoubleClick(D);
    Pump();
    ASSERT_EQ(PathsIn(ActiveDesign), paths + 1);
    ObjectRecord* path = PathNamed("Animation Path #2");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_EQ(OpenEditMenu(frame).undo, "&Undo New Animation Path\tCtrl+Z");
    EXPECT_EQ(ActiveToolId, kAnimToolSelect) << "back to the select tool";
    // The strip shows it: each button as a repaint now draws it. (The buttons were redrawn
    // before the tool changed, so Animation Path stayed pressed.)
    for (int tool : {kAnimToolPath, kAnimToolSelect}) {
      SCOPED_TRACE(tool);
      HWND button = ToolButtonOf(tool);
      const auto shown = casarix::CaptureWindowImage(button);
      InvalidateRect(button, nullptr, TRUE);
      UpdateWindow(button);
      EXPECT_TRUE(casarix::CaptureWindowImage(button) == shown);
    }
    std::vector<std::array<float, 3>> corners;
    for (const OutlinePoint* p = path->firstPoint; p; p = p->next) corners.push_back({p->position[0], 0, p->position[2]});
    std::vector<std::array<float, 3>> expected;
    for (POINT at : {B, C, D}) {
      std::array<float, 3> p = PlanOfPixel(at);
      p[1] = 0;
      expected.push_back(p);
    }
    ASSERT_EQ(corners.size(), expected.size());
    for (size_t i = 0; i < corners.size(); ++i) {
      EXPECT_NEAR(corners[i][0], expected[i][0], 0.01f) << i;
      EXPECT_NEAR(corners[i][2], expected[i][2], 0.01f) << i;
    }
    const AnimationPathFields* f = PathFieldsOf(path);
    EXPECT_EQ(f->exportOrder, 1);
    EXPECT_EQ(f->exportActive, 1);
    EXPECT_EQ(path->pointCount, 3);
    for (const OutlinePoint* p = path->firstPoint; p; p = p->next) {
      EXPECT_FLOAT_EQ(p->elevation, DefaultPathElevation + ActiveSettings()->workingElevation);
      EXPECT_EQ(KeyPointFieldsOf(p)->segmentSeconds, PathDefaults.segmentSeconds);
      EXPECT_EQ(KeyPointFieldsOf(p)->renderStyle, PathDefaults.renderStyle);
    }
    EXPECT_EQ(ActiveSettings()->modified, 1);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(PathsIn(ActiveDesign), paths);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    ASSERT_EQ(PathsIn(ActiveDesign), paths + 1);
    ObjectRecord* back = PathNamed("Animation Path #2");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(PathFieldsOf(back)->exportOrder, 1);
    EXPECT_EQ(back->pointCount, 3);
    // A click within 20 plan units of the last corner adds none, Tab does nothing and Ctrl ends
    // the entry like any other key.
    const int before = UndoStepCount;
    choosePathTool();
    const POINT E{x0 - 150, y0 - 100}, F{x0, y0 - 100}, G{x0 + 100, y0 - 60};
    const std::array<float, 3> atF = PlanOfPixel(F);
    g.Drag({E.x - 20, E.y}, E);
    g.Click(F);
    g.Click(PixelOfPlan(atF[0] + 8.0f, atF[2]));
    g.Key(VK_TAB);
    g.Click(G);
    g.Key(VK_CONTROL);
    Pump();
    ObjectRecord* third = PathNamed("Animation Path #3");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->pointCount, 3);
    EXPECT_NEAR(third->firstPoint->next->position[0], atF[0], 0.01f);
    EXPECT_EQ(PathFieldsOf(third)->exportOrder, 2);
    EXPECT_EQ(UndoStepCount, before + 1);
  });
}

// The key-point tools on the fixture's path of three: Add KeyPoint on a segment puts a key point
// there, Remove KeyPoint on a key point takes it out, and on a path of two says it must keep them.
TEST_F(DadarazaTest, TheKeyPointToolsAddAndRemoveKeyPoints) {
  WithThePathCloser([&](HWND frame, ObjectRecord* path) {
    auto count = [&] { return path->pointCount; };
    ASSERT_EQ(count(), 3);
    PlanGestures g;
    const int steps = UndoStepCount;
    // Each change marks the design as changed, so that the close offers to hand it back; a
    // refused removal does not.
    ActiveSettings()->modified = 0;
    ChooseTool(kAnimToolAddKeyPoint);
    // Halfway along the first segment, (0, 60) to (40, 60).
    g.Click(PixelOfPlan(20, 60));
    Pump();
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(ActiveSettings()->modified, 1);
    EXPECT_NEAR(path->firstPoint->next->position[0], 20.0f, 1.0f);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_EQ(OpenEditMenu(frame).undo, "&Undo Add Key Point\tCtrl+Z");
    ChooseTool(kAnimToolRemoveKeyPoint);
    casarix::ScopedMessageBoxScript boxes;
    for (int expected : {3, 2}) {
      g.Click(PixelOfPlan(path->firstPoint->next->position[0], path->firstPoint->next->position[2]));
      Pump();
      EXPECT_EQ(count(), expected);
    }
    EXPECT_EQ(UndoStepCount, steps + 3);
    EXPECT_EQ(ActiveSettings()->modified, 1);
    ActiveSettings()->modified = 0;
    boxes.expect("Cannot Delete Point. Animation paths must contain at least two points.", IDOK);
    g.Click(PixelOfPlan(path->firstPoint->position[0], path->firstPoint->position[2]));
    Pump();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(UndoStepCount, steps + 3);
    EXPECT_EQ(ActiveSettings()->modified, 0);
  });
}

// A key point's view turned by a drag with Ctrl held, or with the right button: the key point
// stays where it is and looks toward where the drag ended (it no longer follows the path), and
// the 3D camera takes its view; one undo step. A drag shorter than 5 plan units changes nothing.
TEST_F(DadarazaTest, ACtrlOrRightDragOnAKeyPointTurnsItsView) {
  WithThePathCloser([&](HWND frame, ObjectRecord* path) {
    OutlinePoint* key = path->firstPoint->next;  // at (40, 60)
    const POINT at = PixelOfPlan(key->position[0], key->position[2]);
    PlanGestures g;
    g.Click({at.x - 3, at.y});  // selects it
    Pump();
    ASSERT_TRUE(key->selected);
    // Each press a few pixels from the one before, so that two are never a double click.
    const struct {
      const char* name;
      int button;
      bool ctrl;
      POINT from, to;
      bool turns;
    } cases[] = {
        {"Ctrl and a drag down", VK_LBUTTON, true, at, {at.x, at.y + 80}, true},
        {"the right button and a drag right", VK_RBUTTON, false, {at.x + 3, at.y}, {at.x + 80, at.y}, true},
        {"Ctrl and a drag of 2 pixels", VK_LBUTTON, true, {at.x, at.y + 3}, {at.x + 2, at.y + 3}, false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const int steps = UndoStepCount;
      // A view that follows the path takes the path's heading at every repaint: the one that
      // is not to turn keeps a heading of its own.
      SetKeyPointHeading(key, 2.0f);
      KeyPointFieldsOf(key)->followPath = c.turns ? 1 : 0;
      const float x = key->position[0], z = key->position[2];
      if (c.ctrl) casarix::InjectKeyDown(VK_CONTROL);
      g.Drag(c.from, c.to, c.button);
      if (c.ctrl) casarix::InjectKeyUp(VK_CONTROL);
      Pump();
      EXPECT_FLOAT_EQ(key->position[0], x);
      EXPECT_FLOAT_EQ(key->position[2], z);
      if (!c.turns) {
        EXPECT_FLOAT_EQ(KeyPointHeading(key), 2.0f);
        EXPECT_EQ(UndoStepCount, steps);
        continue;
      }
      const std::array<float, 3> end = PlanOfPixel(c.to);
      const float dx = end[0] - x, dz = end[2] - z, length = std::hypot(dx, dz);
      // A heading h looks along (cos h, -sin h) in plan x and z.
      EXPECT_NEAR(std::cos(KeyPointHeading(key)), dx / length, 1e-3f);
      EXPECT_NEAR(-std::sin(KeyPointHeading(key)), dz / length, 1e-3f);
      EXPECT_EQ(KeyPointFieldsOf(key)->followPath, 0);
      EXPECT_FLOAT_EQ(ActiveSettings()->walkViewerX, x);
      EXPECT_FLOAT_EQ(ActiveSettings()->walkViewerZ, z);
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_EQ(OpenEditMenu(frame).undo, "&Undo Viewing Angle\tCtrl+Z");
    }
  });
}

// The snap-views tool (its switch is the path panel's): a click on empty plan turns the selected
// key points to look at it, one undo step, and the tool stays chosen.
TEST_F(DadarazaTest, TheSnapViewsToolTurnsTheSelectedViewsToTheClick) {
  WithThePathCloser([&](HWND frame, ObjectRecord* path) {
    OutlinePoint* key = path->firstPoint;  // at (0, 60)
    PlanGestures g;
    g.Click(PixelOfPlan(key->position[0], key->position[2]));
    Pump();
    ASSERT_TRUE(key->selected);
    // The panel's switch chooses the tool, with its cursor over the plan.
    casarix::testing::DialogDriver panel(PathPanelWindow);
    panel.Click(740);
    ASSERT_EQ(ActiveToolId, kAnimToolSnapViews);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR)),
              FindProgramCursor("ANIMSNAPVIEW"));
    EXPECT_EQ(panel.Checked(740), BST_CHECKED);
    const int steps = UndoStepCount;
    const POINT target = PixelOfPlan(key->position[0], key->position[2] + 100.0f);
    g.Click(target);
    Pump();
    const std::array<float, 3> at = PlanOfPixel(target);
    const float dx = at[0] - key->position[0], dz = at[2] - key->position[2], length = std::hypot(dx, dz);
    EXPECT_NEAR(std::cos(KeyPointHeading(key)), dx / length, 1e-3f);
    EXPECT_NEAR(-std::sin(KeyPointHeading(key)), dz / length, 1e-3f);
    EXPECT_TRUE(key->selected);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_EQ(OpenEditMenu(frame).undo, "&Undo Snap Views\tCtrl+Z");
    EXPECT_EQ(ActiveToolId, kAnimToolSnapViews);
    panel.Click(740);
    EXPECT_EQ(ActiveToolId, kAnimToolSelect) << "switched off: the select tool again";
    EXPECT_EQ(panel.Checked(740), BST_UNCHECKED);
  });
}

// The viewpoint tool (no control of the animator offers it): the eye goes to the press, the view
// looks along the drag, Shift holding it to the nearer axis; the tool chosen before comes back.
TEST_F(DadarazaTest, TheViewpointToolPlacesTheCameraByADrag) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ActiveSettings()->snapToGrid = 0;
    RECT rc;
    GetClientRect(ActivePlanCanvas, &rc);
    const POINT centre{rc.right / 2, rc.bottom / 2};
    int row = 0;
    const struct {
      POINT by;
      bool shift;
      POINT along;  // the direction the view takes
    } cases[] = {
        {{60, 0}, false, {60, 0}}, {{-60, 0}, false, {-60, 0}}, {{0, 60}, false, {0, 60}},
        {{50, 20}, false, {50, 20}}, {{50, 20}, true, {50, 0}}, {{20, 50}, true, {0, 50}},
    };
    PlanGestures g;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y << (c.shift ? " with Shift" : ""));
      // Each press on a row of its own: never a double click with the one before.
      const POINT press{centre.x, centre.y - 40 + 10 * row++};
      ChooseViewpointToolForDadaraza();
      if (c.shift) casarix::InjectKeyDown(VK_SHIFT);
      g.Drag(press, {press.x + c.by.x, press.y + c.by.y});
      if (c.shift) casarix::InjectKeyUp(VK_SHIFT);
      Pump();
      EXPECT_EQ(ActiveToolId, kAnimToolSelect);
      const std::array<float, 3> eye = PlanOfPixel(press);
      const std::array<float, 3> end = PlanOfPixel({press.x + c.along.x, press.y + c.along.y});
      EXPECT_NEAR(ActiveSettings()->walkViewerX, eye[0], 0.01f);
      EXPECT_NEAR(ActiveSettings()->walkViewerZ, eye[2], 0.01f);
      // The camera heading is the plan heading in degrees minus 90: the view from the eye
      // toward the drag's end.
      const float plan = (ActiveSettings()->walkHeading + 90.0f) * 3.14159265f / 180.0f;
      const float dx = end[0] - eye[0], dz = end[2] - eye[2], length = std::hypot(dx, dz);
      EXPECT_NEAR(std::cos(plan), dx / length, 1e-3f);
      EXPECT_NEAR(-std::sin(plan), dz / length, 1e-3f);
    }
  });
}

// A drag of a selected path's key point with the grid snap on moves it by whole grid steps, to
// the grid line at or below the pointer (the fixture's key points lie on the lines of a 20-unit
// grid), as one undo step that Undo takes back; with Shift it keeps to the axis it moved farther
// along. Before,
// the animator's select tool snapped as the editor's segment-length tool of its number: the grid
// alone, and Shift held nothing.
TEST_F(DadarazaTest, ASnappedDragOfAPathIsOneUndoStep) {
  WithThePathCloser([&](HWND frame, ObjectRecord* path) {
    DesignSettings* s = ActiveSettings();
    // In metres, so that plan points and design units differ.
    s->unitKind = UnitMetres;
    s->snapToGrid = 1;
    s->snapIncrement[0] = s->snapIncrement[1] = PlanPointsToDesign(20.0f, s, 0);
    SendMessage(frame, WM_COMMAND, 5003, 0);  // Select All
    ASSERT_TRUE(path->firstPoint->selected);
    auto xs = [&] {
      std::vector<float> out;
      for (const OutlinePoint* p = path->firstPoint; p; p = p->next) out.push_back(p->position[0]);
      return out;
    };
    const std::vector<float> before = xs();
    ASSERT_EQ(before, (std::vector<float>{0, 40, 80}));
    const int steps = UndoStepCount;
    const OutlinePoint* middle = path->firstPoint->next;
    const POINT from = PixelOfPlan(middle->position[0], middle->position[2]);
    // 33 plan units right: the pointer's line at or below is 20 units on.
    const POINT to = PixelOfPlan(middle->position[0] + 33.0f, middle->position[2]);
    PlanGestures g;
    g.Drag(from, to);
    Pump();
    EXPECT_EQ(xs(), (std::vector<float>{0, 60, 80})) << "the key point pressed, alone";
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_EQ(OpenEditMenu(frame).undo, "&Undo Move/Resize\tCtrl+Z");
    // The released key point hands its view to the 3D view: the camera at it, its eye elevation
    // (design units in the key point) in plan points, converted as every other reader of a key
    // point converts it (the release converted it the other way, leaving the eye at the floor in
    // metres).
    EXPECT_FLOAT_EQ(s->walkViewerX, middle->position[0]);
    EXPECT_FLOAT_EQ(s->walkViewerZ, middle->position[2]);
    EXPECT_FLOAT_EQ(s->eyeElevation, DesignToPlanPoints(middle->elevation, s, 0));
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    path = FirstPath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(xs(), before);
    // 33 right and 25 down, Shift pressed once the drag is under way (a press with Shift would
    // take the point out of the selection): the key point moves right and stays on its line.
    path->firstPoint->selected = path->firstPoint->next->selected = path->firstPoint->next->next->selected = 1;
    middle = path->firstPoint->next;
    const POINT shifted = PixelOfPlan(middle->position[0] + 33.0f, middle->position[2] + 25.0f);
    const POINT start{from.x + 3, from.y};
    casarix::InjectDelay(1000);
    casarix::InjectMouseMove(ActivePlanCanvas, start.x, start.y);
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, start.x, start.y);
    casarix::InjectMouseMove(ActivePlanCanvas, start.x + 4, start.y);
    casarix::InjectKeyDown(VK_SHIFT);
    for (int i = 1; i <= 4; ++i)
      casarix::InjectMouseMove(ActivePlanCanvas, start.x + (shifted.x - start.x) * i / 4,
                               start.y + (shifted.y - start.y) * i / 4);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, shifted.x, shifted.y);
    casarix::InjectKeyUp(VK_SHIFT);
    g.Still(shifted);
    Pump();
    EXPECT_GT(xs()[1], 40.0f);
    for (const OutlinePoint* p = path->firstPoint; p; p = p->next) EXPECT_FLOAT_EQ(p->position[2], 60.0f);
  });
}

// The selection rectangle of a drag on empty plan: dotted black (the editor's is solid magenta),
// drawn in exclusive-or, so that the drag's second call with the same point gives back every
// pixel of the canvas.
TEST_F(DadarazaTest, TheSelectionRectangleIsDottedBlackAndTakesItselfAway) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    RECT rc;
    GetClientRect(ActivePlanCanvas, &rc);
    Pump();
    const std::array<float, 3> from = PlanOfPixel({rc.right / 2 - 60, rc.bottom / 2 - 40});
    const std::array<float, 3> to = PlanOfPixel({rc.right / 2 + 60, rc.bottom / 2 + 40});
    int width = 0, height = 0;
    const std::vector<uint32_t> before = casarix::CaptureWindowImage(ActivePlanCanvas, &width, &height);
    std::copy(from.begin(), from.end(), TheDragContext.anchorPoint);
    HDC dc = GetDC(ActivePlanCanvas);
    const int mode = SetROP2(dc, R2_NOTXORPEN);
    SelectionMarqueeToolForDadaraza(0, 0, to[0], to[1], to[2], 2);
    const std::vector<uint32_t> drawn = casarix::CaptureWindowImage(ActivePlanCanvas);
    SelectionMarqueeToolForDadaraza(0, 0, to[0], to[1], to[2], 2);
    const std::vector<uint32_t> after = casarix::CaptureWindowImage(ActivePlanCanvas);
    SetROP2(dc, mode);
    ReleaseDC(ActivePlanCanvas, dc);
    // Black inverted over the light plan is nearly black; magenta would stay light in red and blue.
    // The band's outline is 2 x (120 + 80) pixels: dotted, it changes about half of them.
    int changed = 0, dark = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i] == before[i]) continue;
      ++changed;
      const uint32_t p = drawn[i];
      dark += (p & 0xFFu) < 0x40u && ((p >> 8) & 0xFFu) < 0x40u && ((p >> 16) & 0xFFu) < 0x40u;
    }
    EXPECT_GT(changed, 100);
    EXPECT_LT(changed, 2 * (120 + 80) * 3 / 4) << "dotted, not solid";
    EXPECT_GT(dark, changed * 4 / 5) << "where it crosses the grid and the plan's lines it is lighter";
    EXPECT_TRUE(after == before);
  });
}

// The animator's grid snap goes to the line at or below (the editor's to the nearer one).
TEST(AnimatorGridSnapTest, ToTheLineAtOrBelow) {
  ScopedActiveDesign active;
  DesignSettings* s = ActiveSettings();
  s->snapToGrid = 1;
  s->snapIncrement[0] = s->snapIncrement[1] = PlanPointsToDesign(12.0f, s, 0);
  const struct {
    float in, out;
  } cases[] = {{23.9f, 12.0f}, {-0.5f, 0.0f}, {-1.5f, -12.0f}, {24.0f, 24.0f}, {40000.5f, 39996.0f}};
  for (const auto& c : cases) {
    float x = c.in, y = 0.0f, z = c.in;
    ASSERT_TRUE(SnapToGridForAddOns(s, &x, &y, &z));
    EXPECT_FLOAT_EQ(x, c.out) << c.in;
    EXPECT_FLOAT_EQ(z, c.out) << c.in;
  }
}

// The select tool's drag on empty plan draws the marquee and selects the paths it encloses whole;
// a click on empty plan clears them again; neither changes the design or records a step.
// Before, the animator's select tool (201) ran the editor's segment-length tool of that number:
// a drag did nothing at all.
TEST_F(DadarazaTest, TheSelectToolsMarqueeSelectsThePathsItEncloses) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(ActivePlanCanvas, nullptr);
    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    ActiveSettings()->planZoom = 2.0f;
    InvalidatePlanView();
    Pump();
    ASSERT_EQ(ActiveToolId, kAnimToolSelect);
    auto windowOf = [](const OutlinePoint* p) { return PixelOfPlan(p->position[0], p->position[2]); };
    ASSERT_TRUE(path->firstPoint && path->firstPoint->next && path->firstPoint->next->next);
    const POINT first = windowOf(path->firstPoint), middle = windowOf(path->firstPoint->next),
                last = windowOf(path->firstPoint->next->next);
    RECT rc;
    GetClientRect(ActivePlanCanvas, &rc);
    ASSERT_GT(first.x, 20);
    ASSERT_LT(last.x + 20, rc.right);
    int row = 0;
    auto drag = [&](POINT start, POINT end) {
      // Each gesture a little apart in place: never a double click of the last.
      casarix::InjectMouseMove(ActivePlanCanvas, start.x, start.y + 40 + 7 * row++);
      casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, start.x, start.y);
      for (int i = 1; i <= 4; ++i)
        casarix::InjectMouseMove(ActivePlanCanvas, start.x + (end.x - start.x) * i / 4,
                                 start.y + (end.y - start.y) * i / 4);
      casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, end.x, end.y);
      Pump();
    };
    const int steps = UndoStepCount;
    // A marquee round part of the path leaves it; one round all of it takes it.
    drag({middle.x - 15, middle.y - 15}, {last.x + 15, last.y + 15});
    EXPECT_FALSE(IsObjectSelected(path));
    drag({first.x - 15, first.y - 15}, {last.x + 15, last.y + 15});
    EXPECT_TRUE(IsObjectSelected(path));
    drag({last.x + 15, last.y + 60}, {last.x + 15, last.y + 60});
    EXPECT_FALSE(IsObjectSelected(path));
    EXPECT_EQ(UndoStepCount, steps);
    EXPECT_EQ(ActiveSettings()->modified, 0);
  });
}

}  // namespace

// A second path of two key points on the working floor, with the defaults new paths take.
ObjectRecord* AddSecondPath() {
  ScopedProgramProfile animator(DadarazaProfile());
  ObjectRecord* path = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1, 0, 0, nullptr,
                                               nullptr, nullptr, nullptr, ActiveDesign->workingFloor, nullptr);
  for (int i = 0; i < 2; ++i) {
    const float at[3] = {40.0f * i, 0, 200};
    AppendOutlinePoint(CreateOutlinePointForAddOns(1, 0, 0, nullptr, at, nullptr, nullptr, path), path);
  }
  ApplyNewPathDefaults(path, 1, 1);
  AppendObjectToLayer(path, ActiveDesign->workingFloor);
  return path;
}

// The path panel clicked as a user would: each control writes its one value into the two
// selected key points (the third, unselected, keeps its own) or into the selected path, records
// its own undo step, and Undo takes it back.
TEST_F(DadarazaTest, ThePathPanelsControlsSetTheSelectedKeyPoints) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(PathPanelWindow, nullptr);
    casarix::testing::DialogDriver panel(PathPanelWindow);
    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    DesignSettings* s = ActiveSettings();
    const auto first = [] { return KeyPointFieldsOf(FirstPath()->firstPoint); };
    const auto last = [] { return KeyPointFieldsOf(FirstPath()->firstPoint->next->next); };
    const struct {
      int control;
      const char* undo;
      std::function<int()> read;  // of the first selected key point (or its path)
    } cases[] = {
        {701, "Lucidra Render", [&] { return int(first()->renderStyle); }},
        {700, "Shaded Render", [&] { return int(first()->renderStyle); }},
        {706, "Render Objects", [&] { return int(first()->hiddenContent & 2); }},
        {713, "Render HVAC", [&] { return int(first()->hiddenContent & 512); }},
        {7022, "Decrease Opacity", [&] { return int(first()->seeThroughOpacity); }},
        {800, "Fade In Transition", [&] { return int(PathFieldsOf(FirstPath())->fadeIn); }},
        {801, "Fade Out Transition", [&] { return int(PathFieldsOf(FirstPath())->fadeOut); }},
        // "On Segments" once recorded its step as "Fade Out Transition".
        {802, "Segment Transitions", [&] { return int(PathFieldsOf(FirstPath())->segmentTransitions); }},
    };
    for (const auto& c : cases) {
      SetObjectPointsSelection(FirstPath(), 2);
      SetPointSelectionForDadaraza(FirstPath()->firstPoint, 1, false);
      SetPointSelectionForDadaraza(FirstPath()->firstPoint->next, 1, false);
      KeyPointFieldsOf(FirstPath()->firstPoint)->seeThroughOpacity = 255;
      KeyPointFieldsOf(FirstPath()->firstPoint)->renderStyle = c.control == 700 ? 6 : 5;
      PushUndoStateForAddOns("Set Up");  // what Undo returns to
      RefreshExportPanel();
      const int before = c.read();
      const int lastBefore = c.control < 800 || c.control > 802 ? int(last()->renderStyle) : 0;
      panel.Click(c.control);
      const int after = c.read();
      EXPECT_NE(after, before) << c.control;
      EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), c.undo) << c.control;
      EXPECT_EQ(c.control < 800 || c.control > 802 ? int(last()->renderStyle) : 0, lastBefore)
          << c.control << ": the unselected key point keeps its own";
      if (c.control == 701) EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint->next)->renderStyle, 6);
      SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
      EXPECT_EQ(c.read(), before) << c.control << ": Undo takes it back";
      s = ActiveSettings();
    }
    // The plan's four switches: no undo step, the plan's values only.
    const int32_t steps = UndoStepCount;
    panel.Click(730);
    panel.Click(732);
    EXPECT_EQ(AnimatorSettings.showKeyPoints, 0);
    EXPECT_EQ(AnimatorSettings.showSegmentTimes, 0);
    EXPECT_EQ(panel.Checked(730), BST_UNCHECKED);
    EXPECT_FALSE(PathDisplay.markers) << "the plan draws by the panel's switches";
    EXPECT_FALSE(PathDisplay.seconds);
    EXPECT_EQ(UndoStepCount, steps);
    panel.Click(730);
    panel.Click(732);
    EXPECT_EQ(AnimatorSettings.showKeyPoints, 1);
    // With nothing selected the panel sets the defaults new key points take, no key point.
    SetObjectPointsSelection(FirstPath(), 2);
    RefreshExportPanel();
    const int16_t style = first()->renderStyle;
    panel.Click(style == 6 ? 700 : 701);
    EXPECT_EQ(PathDefaults.renderStyle, style == 6 ? 5 : 6);
    EXPECT_EQ(first()->renderStyle, style);
    ASSERT_NE(s, nullptr);
  });
}

// The seconds bar holds 1..60 and writes the seconds into the selected key points; the pitch bar
// holds -30..30; the cut-away direction wraps.
TEST_F(DadarazaTest, ThePathPanelsBarsHoldTheirRanges) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    HWND panel = PathPanelWindow;
    ASSERT_NE(panel, nullptr);
    SetObjectPointsSelection(FirstPath(), 2);
    SetPointSelectionForDadaraza(FirstPath()->firstPoint, 1, false);
    KeyPointFieldsOf(FirstPath()->firstPoint)->segmentSeconds = 59;
    KeyPointFieldsOf(FirstPath()->firstPoint)->viewPitch = 29;
    RefreshExportPanel();
    const auto scroll = [&](UINT message, int id, int code) {
      SendMessage(panel, message, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(GetDlgItem(panel, id)));
    };
    const auto text = [&](int id) {
      char t[32] = "";
      GetDlgItemText(panel, id, t, sizeof t);
      return std::string(t);
    };
    EXPECT_EQ(text(16), "59");
    for (int i = 0; i < 3; ++i) scroll(WM_VSCROLL, 15, SB_LINEUP);
    EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint)->segmentSeconds, 60);
    EXPECT_EQ(text(16), "60");
    scroll(WM_VSCROLL, 15, SB_LINEDOWN);
    EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint)->segmentSeconds, 59);
    EXPECT_NE(KeyPointFieldsOf(FirstPath()->firstPoint->next)->segmentSeconds, 59) << "not selected";
    for (int i = 0; i < 3; ++i) scroll(WM_HSCROLL, 50, SB_LINERIGHT);
    EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint)->viewPitch, 30);
    EXPECT_EQ(text(51), "30");
    ActiveSettings()->cutawayMode = 4;
    scroll(WM_VSCROLL, 7150, SB_LINEUP);
    EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint)->cutDirection, 0);
    scroll(WM_VSCROLL, 7150, SB_LINEDOWN);
    EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint)->cutDirection, 4);
  });
}

// Naming a path from the panel's Name button: a name another path has is refused and the dialog
// stays; a new one is stored cut to 59 characters, one undo step "Path Name"; Cancel keeps it.
TEST_F(DadarazaTest, ThePathNameDialogNamesTheSelectedPath) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(FirstPath(), nullptr);
    SetPointSelectionForDadaraza(FirstPath()->firstPoint, 1, false);
    RefreshExportPanel();
    const auto name = [] { return std::string(PathFieldsOf(FirstPath())->pathName); };
    const std::string before = name();
    // Cancel keeps the name.
    casarix::testing::RunModal([&] { return SendMessage(PathPanelWindow, WM_COMMAND, MAKEWPARAM(738, BN_CLICKED), 0); },
                               [](casarix::testing::DialogDriver& d) {
                                 d.SetText(100, "Gone");
                                 SendMessage(d.dialog(), WM_COMMAND, IDCANCEL, 0);
                               });
    EXPECT_EQ(name(), before);
    const std::string longName(70, 'x');
    int opened = 0;
    casarix::SetModalDialogHook({[&](HWND dialog) {
                                   ++opened;
                                   SetDlgItemText(dialog, 100, "Hall");
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                 },
                                 {}});
    SendMessage(PathPanelWindow, WM_COMMAND, MAKEWPARAM(738, BN_CLICKED), 0);
    casarix::SetModalDialogHook({});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(name(), "Hall");
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Path Name");
    // A name another path has: told, and the dialog stays until a free one is typed.
    ObjectRecord* other = AddSecondPath();
    ASSERT_NE(other->objectId, FirstPath()->objectId);
    {
      std::snprintf(EnsurePathFields(other)->pathName, kPathNameBytes, "%s", "Porch");
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("This name is already used for another animation path, please enter a different name.", IDOK);
      casarix::SetModalDialogHook({[&](HWND dialog) {
                                     SetDlgItemText(dialog, 100, "Porch");
                                     SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                     EXPECT_TRUE(IsWindowVisible(dialog)) << "still open";
                                     SetDlgItemText(dialog, 100, longName.c_str());
                                     SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                   },
                                   {}});
      SendMessage(frame, WM_COMMAND, kAnimCmdPathName, 0);
      casarix::SetModalDialogHook({});
      EXPECT_EQ(name(), std::string(59, 'x'));
    }
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(name(), "Hall") << "one Undo takes the last name back";
  });
}

// The path order dialog once listed the active paths by counting up their export orders, and
// never ended when the orders repeated or left a gap. Over disordered and equal orders it opens,
// ends, and OK leaves the orders 0..n-1; the arrows swap and move entries; Cancel keeps them.
TEST_F(DadarazaTest, ThePathOrderDialogEndsOnDisorderedOrders) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ObjectRecord* first = FirstPath();
    ASSERT_NE(first, nullptr);
    ObjectRecord* second = AddSecondPath();
    const struct {
      int32_t a, b;
    } orders[] = {{5, 9}, {3, 3}, {-4, 7}};
    for (const auto& o : orders) {
      PathFieldsOf(first)->exportOrder = o.a;
      PathFieldsOf(second)->exportOrder = o.b;
      PathFieldsOf(first)->exportActive = PathFieldsOf(second)->exportActive = 1;
      casarix::testing::RunModal(
          [&] { return SendMessage(frame, WM_COMMAND, kAnimCmdPathOrder, 0); },
          [](casarix::testing::DialogDriver& d) {
            EXPECT_EQ(SendDlgItemMessage(d.dialog(), 100, LB_GETCOUNT, 0, 0), 2);
            SendDlgItemMessage(d.dialog(), 100, LB_SETCURSEL, 1, 0);
            SendMessage(d.dialog(), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(GetDlgItem(d.dialog(), 10)));
            SendMessage(d.dialog(), WM_COMMAND, IDOK, 0);
          });
      EXPECT_EQ(PathFieldsOf(second)->exportOrder, 0) << o.a << "," << o.b << ": moved up to the top";
      EXPECT_EQ(PathFieldsOf(first)->exportOrder, 1);
      EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Path Order");
    }
    // The right arrow leaves a path out of the play; Cancel keeps things as they were.
    casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kAnimCmdPathOrder, 0); },
                               [](casarix::testing::DialogDriver& d) {
                                 SendDlgItemMessage(d.dialog(), 100, LB_SETCURSEL, 0, 0);
                                 SendMessage(d.dialog(), WM_HSCROLL, SB_LINERIGHT,
                                             reinterpret_cast<LPARAM>(GetDlgItem(d.dialog(), 11)));
                                 EXPECT_EQ(SendDlgItemMessage(d.dialog(), 101, LB_GETCOUNT, 0, 0), 1);
                                 SendMessage(d.dialog(), WM_COMMAND, IDCANCEL, 0);
                               });
    EXPECT_EQ(PathFieldsOf(second)->exportActive, 1);
    casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kAnimCmdPathOrder, 0); },
                               [](casarix::testing::DialogDriver& d) {
                                 SendDlgItemMessage(d.dialog(), 100, LB_SETCURSEL, 0, 0);
                                 SendMessage(d.dialog(), WM_HSCROLL, SB_LINERIGHT,
                                             reinterpret_cast<LPARAM>(GetDlgItem(d.dialog(), 11)));
                                 SendMessage(d.dialog(), WM_COMMAND, IDOK, 0);
                               });
    EXPECT_EQ(PathFieldsOf(second)->exportActive, 0);
    EXPECT_EQ(PathFieldsOf(second)->exportOrder, -1);
    EXPECT_EQ(PathFieldsOf(first)->exportOrder, 0);
  });
}

// Edit > Move... once took X = 1e308 and Y = -99999999999: the path left the plan and Fit to
// Window showed grey. A value that is no length, or that would take the selection beyond the
// plan's edge, is refused with its message; the dialog stays open with that field focused, and
// the path stays where it was.
TEST_F(DadarazaTest, TheMoveDialogRefusesAMoveOutOfThePlan) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(path, 1, false);
    const struct {
      const char* name;
      bool polar;
      int field;  // the field typed into (the other holds 0) and refused
      const char* value;
      const char* message;
    } rows[] = {
        {"X = 1e308", false, 5, "1e308", "as a length"},
        {"Y = -99999999999", false, 6, "-99999999999", "beyond the edge of the plan"},
        {"X past the plan's edge", false, 5, "99999'", "beyond the edge of the plan"},
        {"X that is no length", false, 5, "2'-6\"abc", "as a length"},
        {"a polar distance past the edge", true, 6, "99999'", "beyond the edge of the plan"},
    };
    const float x = path->firstPoint->position[0], z = path->firstPoint->position[2];
    for (const auto& r : rows) {
      SCOPED_TRACE(r.name);
      bool open = false, focused = false;
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect(r.message, IDOK);
      casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kCmdEditMove, 0); },
                                 [&](casarix::testing::DialogDriver& d) {
                                   if (r.polar) d.Click(10);
                                   d.SetText(r.field, r.value);
                                   d.Click(IDOK);
                                   open = IsWindowVisible(d.dialog());
                                   focused = GetFocus() == GetDlgItem(d.dialog(), r.field);
                                   d.Click(IDCANCEL);
                                 });
      EXPECT_TRUE(open) << "the dialog stays open";
      EXPECT_TRUE(focused) << "the refused field has the focus";
      EXPECT_EQ(path->firstPoint->position[0], x);
      EXPECT_EQ(path->firstPoint->position[2], z);
    }
    // A move inside the plan is taken.
    casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kCmdEditMove, 0); },
                               [&](casarix::testing::DialogDriver& d) {
                                 d.SetText(5, "10'");
                                 d.Click(IDOK);
                               });
    EXPECT_GT(path->firstPoint->position[0], x);
  });
}

// The default elevation of new paths: OK takes any length (a negative one too), text that is no
// length keeps the dialog open, Cancel keeps the value.
TEST_F(DadarazaTest, TheDefaultPathElevationDialogTakesAnyLength) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    const float before = DefaultPathElevation;
    const struct {
      const char* typed;
      int button;
      bool stored;
    } cases[] = {{"-12", IDOK, true}, {"0", IDOK, true}, {"30", IDCANCEL, false}};
    for (const auto& c : cases) {
      const float was = DefaultPathElevation;
      casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kAnimCmdPathElevation, 0); },
                                 [&](casarix::testing::DialogDriver& d) {
                                   d.SetText(5, c.typed);
                                   SendMessage(d.dialog(), WM_COMMAND, c.button, 0);
                                 });
      if (c.stored) EXPECT_NE(DefaultPathElevation, was) << c.typed;
      else EXPECT_EQ(DefaultPathElevation, was) << c.typed;
    }
    EXPECT_LE(DefaultPathElevation, 0.0f);
    DefaultPathElevation = 48.0f;
    casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kAnimCmdPathElevation, 0); },
                               [&](casarix::testing::DialogDriver& d) {
                                 d.SetText(5, "abc");
                                 SendMessage(d.dialog(), WM_COMMAND, IDOK, 0);
                                 EXPECT_TRUE(IsWindowVisible(d.dialog())) << "no length: still open";
                               });
    EXPECT_EQ(DefaultPathElevation, 48.0f) << "text that is no length is not taken";
    DefaultPathElevation = before;
  });
}

// The panel's lighting button: the dialog's sunlight box is the animator's switch, and only what
// the dialog changed goes into the selected key points, as one undo step "3D Lighting".
TEST_F(DadarazaTest, TheLightingButtonLightsTheSelectedKeyPoints) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    SetObjectPointsSelection(FirstPath(), 2);
    SetPointSelectionForDadaraza(FirstPath()->firstPoint, 1, false);
    RefreshExportPanel();
    KeyPointFields* selected = KeyPointFieldsOf(FirstPath()->firstPoint);
    KeyPointFields* other = KeyPointFieldsOf(FirstPath()->firstPoint->next);
    const float otherDirection = other->sunDirection;
    const int16_t brightness = selected->sunBrightness;
    const uint8_t sunlight = AnimatorSettings.panelSunlightOn;
    casarix::testing::RunModal(
        [&] { return SendMessage(PathPanelWindow, WM_COMMAND, MAKEWPARAM(704, BN_CLICKED), 0); },
        [](casarix::testing::DialogDriver& d) {
          SendMessage(d.dialog(), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(GetDlgItem(d.dialog(), 50)));
          d.Click(70);
          SendMessage(d.dialog(), WM_COMMAND, IDOK, 0);
        });
    EXPECT_FLOAT_EQ(selected->sunDirection, ActiveSettings()->SunLotAngle);
    EXPECT_FLOAT_EQ(other->sunDirection, otherDirection) << "not selected";
    EXPECT_NE(AnimatorSettings.panelSunlightOn, sunlight);
    EXPECT_EQ(selected->sunlightOn, AnimatorSettings.panelSunlightOn);
    EXPECT_EQ(selected->sunBrightness, brightness) << "unchanged in the dialog";
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "3D Lighting");
    AnimatorSettings.panelSunlightOn = sunlight;
  });
}

namespace {

// The animator's small dialogs, each reached by its frame command: what OK stores for typed
// values at and beyond their ranges (the zoom held to 5 % .. 300 % of the scale in either view,
// the grid spacings to their least and 500 inches, the nudge distance as typed), and that Cancel
// stores nothing. The animator's forms have no minor-lines box and no float box.
TEST_F(DadarazaTest, TheSmallDialogsStoreTheAnimatorsRanges) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    const auto command = [&](int id, const std::function<void(casarix::testing::DialogDriver&)>& script) {
      casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, id, 0); }, script);
    };
    const auto nominal = [&] { return float(NominalZoom(s, s->zoomOptionValue)); };
    const float tilt = ViewTransform.tiltAngle;
    ASSERT_EQ(GetCurrentViewCommand(), kCmdViewPlan);
    // The plan zoom, in the plan view and in another view alike.
    const struct {
      const char* typed;
      float factor;
      bool planView;
    } zooms[] = {{"1", 0.05f, true}, {"1000", 3.0f, true}, {"150", 1.5f, true}, {"1", 0.05f, false},
                 {"1000", 3.0f, false}};
    for (const auto& z : zooms) {
      SCOPED_TRACE(z.typed);
      ViewTransform.tiltAngle = z.planView ? tilt : 0.0f;  // another view: the front
      command(kCmdViewZoom, [&](casarix::testing::DialogDriver& d) {
        d.SetText(6, z.typed);
        d.Click(IDOK);
      });
      EXPECT_FLOAT_EQ(s->planZoom, z.factor * nominal());
      EXPECT_FLOAT_EQ(z.planView ? s->zoomValueA : s->zoomValueB, s->planZoom);
      EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Plan View Zoom");
      if (z.planView && z.factor == 0.05f) {
        EXPECT_EQ(ZoomPercentage(s, s->planZoom), 5) << "1 gives 5 %";
      }
    }
    ViewTransform.tiltAngle = tilt;
    const float zoom = s->planZoom;
    command(kCmdViewZoom, [](casarix::testing::DialogDriver& d) {
      d.SetText(6, "40");
      d.Click(IDCANCEL);
    });
    EXPECT_EQ(s->planZoom, zoom) << "Cancel keeps the zoom";

    // The grid spacings: 0 becomes the least of the measuring system, 1000 becomes 500; the
    // minor-lines switch is neither shown nor stored.
    const struct {
      int16_t readout;
      const char* typed;
      float stored;
    } spacings[] = {{kReadoutEnglish, "0", 0.0625f}, {kReadoutMetric, "0", 0.3937f}, {kReadoutEnglish, "1000", 500.0f}};
    const int16_t readout = s->readoutSystem;
    for (const auto& g : spacings) {
      SCOPED_TRACE(g.typed);
      s->readoutSystem = g.readout;
      const uint8_t minor = s->planOptionFlag;  // the minor-lines switch
      command(kCmdViewGridProperties, [&](casarix::testing::DialogDriver& d) {
        HWND page = GetParent(GetFocus());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(GetDlgItem(page, 50), nullptr) << "no minor-lines box";
        for (int field = 7; field <= 10; ++field) SetDlgItemText(page, field, g.typed);
        d.Click(IDOK);
      });
      EXPECT_NEAR(s->gridSpacing[0], g.stored, 1e-4f);
      EXPECT_NEAR(s->snapIncrement[1], g.stored, 1e-4f);
      EXPECT_EQ(s->planOptionFlag, minor);
    }
    s->readoutSystem = readout;

    // The nudge distance, offered in Edit > Nudge: a negative one is stored as typed and the nudge
    // moves by it.
    bool offered = false;
    for (const casarix::MenuItemSeen& item : OpenBarPopup(frame, "&Edit"))
      for (const casarix::MenuItemSeen& nudge : item.sub) offered = offered || nudge.id == kCmdEditNudgeDistance;
    EXPECT_TRUE(offered);
    // Before a distance is set, the dialog offers the step the nudge takes: one snap step.
    NudgeDistance = 0.0f;
    s->snapToGrid = 1;
    s->snapIncrement[0] = 4.0f;
    command(kCmdEditNudgeDistance, [](casarix::testing::DialogDriver& d) {
      bool valid = false;
      EXPECT_FLOAT_EQ(GetDialogLength(d.dialog(), 6, &valid), 4.0f);
      d.Click(IDCANCEL);
    });
    command(kCmdEditNudgeDistance, [](casarix::testing::DialogDriver& d) {
      d.SetText(6, "-3");
      d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(NudgeDistance, -3.0f);
    command(kCmdEditNudgeDistance, [](casarix::testing::DialogDriver& d) {
      d.SetText(6, "9");
      d.Click(IDCANCEL);
    });
    EXPECT_FLOAT_EQ(NudgeDistance, -3.0f) << "Cancel keeps it";
    SetObjectPointsSelection(FirstPath(), 1);
    const float x = FirstPath()->firstPoint->position[0];
    SendMessage(frame, WM_COMMAND, kCmdEditNudgeRight, 0);
    EXPECT_FLOAT_EQ(FirstPath()->firstPoint->position[0], x + DesignToPlanPoints(-3.0f, s, 0));
    NudgeDistance = 0.0f;

    // The fly-around altitude: the fly-around distance in every camera mode, the caption kept.
    s->viewingMethod = 1;
    command(kCmd3DFlyAroundAltitude, [](casarix::testing::DialogDriver& d) {
      char caption[64] = "";
      GetWindowText(d.dialog(), caption, sizeof caption);
      EXPECT_STREQ(caption, "Fly-Around Altitude");
      d.SetText(5, "40'");
      d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(s->flyDistance, DesignToPlanPoints(480.0f, s, 0)) << "set while walking too";

    // The elevation of the selection: the elevation alone, which the 3D view's eye takes as its
    // height (in plan points, at the default scale twice the inches); Cancel keeps both.
    s->eyeElevation = 1.0f;
    command(kCmdEditSetElevation, [](casarix::testing::DialogDriver& d) {
      EXPECT_EQ(d.Item(6), nullptr) << "no float box";
      EXPECT_TRUE(IsWindowEnabled(d.Item(5)));
      d.SetText(5, "2'");
      d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(SetElevationValue, 24.0f);
    EXPECT_FLOAT_EQ(s->eyeElevation, DesignToPlanPoints(24.0f, s, 0));
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Object Elevation");
    command(kCmdEditSetElevation, [](casarix::testing::DialogDriver& d) {
      d.SetText(5, "9'");
      d.Click(IDCANCEL);
    });
    EXPECT_FLOAT_EQ(s->eyeElevation, DesignToPlanPoints(24.0f, s, 0)) << "Cancel keeps the eye height";
  });
}

}  // namespace

namespace {

// Fit to Window (also chosen from the View menu, beside Fly-Around Altitude on the Vivascope
// menu) frames the small design (a wall 240 points long and the path) closer than the
// start zoom and leaves the plan waiting for its paint; the edge vertices of a path's edge are
// the end alone on a straight edge and the curve's samples on a curved one.
TEST_F(DadarazaTest, FitToWindowAndTheEdgeVerticesOfAPath) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    Pump();
    SendMessage(frame, WM_COMMAND, kCmdViewFitToWindow, 0);
    EXPECT_GT(s->planZoom, 0.6f);
    EXPECT_FLOAT_EQ(s->zoomValueA, s->planZoom);
    RECT waiting{};
    EXPECT_TRUE(GetUpdateRect(ActivePlanCanvas, &waiting, FALSE)) << "the plan is repainted";
    // Fit to Window and Fly-Around Altitude are on the menu bar, enabled.
    const struct {
      const char* popup;
      int id;
    } onTheBar[] = {{"&View", kCmdViewFitToWindow}, {"&Vivascope", kCmd3DFlyAroundAltitude}};
    for (const auto& item : onTheBar) {
      SCOPED_TRACE(item.id);
      bool found = false;
      for (const casarix::MenuItemSeen& seen : OpenBarPopup(frame, item.popup))
        if (seen.id == UINT(item.id)) found = !(seen.state & MF_GRAYED);
      EXPECT_TRUE(found);
    }
    // Fit to Window chosen from the View menu as a user chooses it, from the start zoom.
    SendMessage(frame, WM_COMMAND, kCmdViewResetPlan, 0);
    ASSERT_LE(s->planZoom, 0.6f);
    HMENU bar = GetMenu(frame);
    int viewPos = -1;
    for (int pos = 0; bar && pos < GetMenuItemCount(bar); ++pos) {
      char text[64] = "";
      GetMenuString(bar, pos, text, sizeof text, MF_BYPOSITION);
      if (std::strcmp(text, "&View") == 0) viewPos = pos;
    }
    ASSERT_GE(viewPos, 0);
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    casarix::ScriptMenuChoice(kCmdViewFitToWindow);
    casarix::OpenMenuBar(frame, viewPos);
    casarix::ClearMenuScript();
    Pump();  // the chosen item's command is posted
    EXPECT_GT(s->planZoom, 0.6f);

    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    OutlinePoint* a = path->firstPoint;
    const struct {
      bool curved;
      int16_t steps;
      int32_t vertices;
    } cases[] = {{false, 10, 1}, {true, 10, 10}, {true, 4, 4}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.steps);
      s->CurveSteps = c.steps;
      const float handle[3] = {c.curved ? 10.0f : 0.0f, 0.0f, c.curved ? -10.0f : 0.0f};
      std::memcpy(a->outHandle, handle, sizeof handle);
      std::memcpy(a->next->inHandle, handle, sizeof handle);
      // The array an outline's earlier edges began.
      OutlineVertex* vertices = nullptr;
      int32_t used = 0, added = 0;
      ASSERT_TRUE(AppendOutlineVertex(&vertices, -1, -1, -1, &used, 0, 0, 0));
      AppendEdgeOutlineVerticesForDadaraza(&vertices, a, a->next, &used, &added);
      EXPECT_EQ(added, c.vertices);
      ASSERT_NE(vertices, nullptr);
      EXPECT_FLOAT_EQ(vertices[1].x, a->position[0]) << "the edge begins at its start point";
      if (c.curved) {
        EXPECT_GT(vertices[c.vertices].x, a->position[0]) << "then follows the curve";
      }
      FreeIfSet(vertices);
    }
  });
}

}  // namespace

namespace {

// The fade colour's swatch opens the colour dialog over the plan with the custom colours every
// colour dialog offers, starting at the fade colour; OK takes the chosen colour, Cancel keeps it.
TEST_F(DadarazaTest, TheFadeColourSwatchChoosesTheFadeColour) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    casarix::testing::DialogDriver panel(PathPanelWindow);
    AnimatorSettings.fadeColour[0] = 10, AnimatorSettings.fadeColour[1] = 20, AnimatorSettings.fadeColour[2] = 30;
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerColorDialog(RGB(200, 100, 50));
    casarix::CommonDialogAnswer cancel;
    cancel.cancel = true;
    casarix::AnswerCommonDialog(cancel);
    panel.Click(510);
    ASSERT_EQ(casarix::CommonDialogLog().size(), 1u);
    const casarix::CommonDialogRecord& shown = casarix::CommonDialogLog()[0];
    EXPECT_EQ(shown.kind, casarix::CommonDialogKind::Color);
    EXPECT_EQ(shown.owner, ActivePlanCanvas);
    EXPECT_EQ(shown.color, RGB(10, 20, 30));
    EXPECT_EQ(shown.custom[0], RGB(192, 0, 0));
    EXPECT_EQ(shown.custom[11], RGB(208, 232, 255));
    EXPECT_EQ(AnimatorSettings.fadeColour[0], 200);
    EXPECT_EQ(AnimatorSettings.fadeColour[1], 100);
    EXPECT_EQ(AnimatorSettings.fadeColour[2], 50);
    panel.Click(510);
    EXPECT_EQ(AnimatorSettings.fadeColour[0], 200) << "Cancel keeps it";
    casarix::ClearCommonDialogScript();
  });
}

// The path panel's controls are pictures of their states, the selection's summary among them:
// two key points of one path selected in the see-through style with shadows, the plan's key
// points hidden and the doors and roofs hidden in 3D; then one key point in the shaded style at
// the least opacity. Each is the golden picture of the whole panel.
TEST_F(DadarazaTest, ThePathPanelShowsItsStatesAsPictures) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(FirstPath(), nullptr);
    casarix::testing::DialogDriver panel(PathPanelWindow);
    const int16_t hidden = s->DisplayToggles3D;
    const uint8_t shadows = s->shadowPass;
    const struct {
      const char* golden;
      int points;
      int16_t style;
      int16_t opacity;
      bool shadows;
      int32_t hiddenBits;
      bool keyPointsShown;
      int16_t cut;
    } cases[] = {{"path_panel_two_points.png", 2, 6, 215, true, 1 | 8, false, 3},
                 {"path_panel_one_point.png", 1, 5, 175, false, 0, true, 0}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.golden);
      SetObjectPointsSelection(FirstPath(), 2);
      OutlinePoint* p = FirstPath()->firstPoint;
      for (int i = 0; i < c.points; ++i, p = p->next) {
        SetPointSelectionForDadaraza(p, 1, false);
        KeyPointFields* k = KeyPointFieldsOf(p);
        k->renderStyle = c.style;
        k->seeThroughOpacity = c.opacity;
        k->hiddenContent = c.hiddenBits;
        k->cutDirection = c.cut;
        k->cutPosition = 0;
        k->segmentSeconds = 3;
        k->viewPitch = 0;
      }
      s->shadowPass = c.shadows ? 1 : 0;
      AnimatorSettings.showKeyPoints = c.keyPointsShown ? 1 : 0;
      RefreshExportPanel();
      Pump();
      EXPECT_EQ(PanelSelection.multiplePointsSelected, c.points > 1);
      int w = 0, h = 0;
      const std::vector<uint32_t> pixels = casarix::CaptureScreenImage(PathPanelWindow, &w, &h);
      casarix::testing::ExpectWindowPicture(std::filesystem::path(DAVUREZI_TESTDATA) / "golden", c.golden, pixels, w, h);
    }
    s->DisplayToggles3D = hidden;
    s->shadowPass = shadows;
    AnimatorSettings.showKeyPoints = 1;
  });
}

}  // namespace

// Regression: Render 3D Final Quality put the path panel's shadow switch aside and drew the
// frame without shadows (before that it forced the editor's light and shadow render over a
// rebuild, which left the view white). On the design Casarix hands over, its wall raised to 8
// feet, with the switch on it is the light and shadow render at the final quality: the wall and
// its shadow on the sunlit ground, the golden picture; the switch is still on afterwards. (The
// wall as handed over has no height: in the sun the frame is then the sky over the ground's lit
// picture, white on white.)
TEST_F(AnimatorWalkTest, RenderFinalQualityWithShadowsDrawsTheWallAndItsShadow) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ShowTheWallInTheSun(frame);
    ASSERT_NE(s, nullptr);
    s->finalQualityLevel = 4;
    s->shadowPass = 1;
    SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
    Pump();
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
    ExpectMatchesGolden("animator_final_shadows.png", casarix::testing::WindowPixelsAsImage(pixels, w, h));
    EXPECT_EQ(s->shadowPass, 1);
    EXPECT_EQ(FinalRenderRunning, 0);
  });
}

namespace {
// A poll of the render that cancels at its n-th call from now (0: never), counting its calls.
int g_pollsToCancel = 0;
int g_pollsCounted = 0;
bool CancelAtCountedPoll() {
  ++g_pollsCounted;
  return g_pollsToCancel > 0 && g_pollsCounted == g_pollsToCancel;
}
}  // namespace

// Regression: a final-quality light and shadow render stopped after some of its passes came back
// at that share of the brightness (each pass summed at 1 / passes): stopped halfway through the
// polls of an eight-pass render, the picture is as bright as the finished one.
TEST_F(AnimatorWalkTest, AStoppedFinalRenderIsAsBrightAsAFinishedOne) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ShowTheWallInTheSun(frame);
    ASSERT_NE(s, nullptr);
    s->finalQualityLevel = 8;
    s->shadowPass = 1;
    SetRenderEscapePoll(CancelAtCountedPoll);
    const auto render = [&](int cancelAt) {
      g_pollsToCancel = cancelAt;
      g_pollsCounted = 0;
      SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
      int w = 0, h = 0;
      double sum = 0;
      for (uint32_t p : casarix::CaptureWindowImage(View3DWindow, &w, &h))
        sum += double((p >> 16) & 0xFF) + double((p >> 8) & 0xFF) + double(p & 0xFF);
      return sum / (3.0 * std::max(1, w * h));
    };
    const double finished = render(0);
    const int polls = g_pollsCounted;
    ASSERT_GT(polls, 8);
    const double stopped = render(polls / 2);
    SetRenderEscapePoll(PollEscapeKey);
    g_pollsToCancel = 0;
    EXPECT_GT(finished, 100.0);
    EXPECT_NEAR(stopped, finished, finished * 0.03) << "as bright as the finished render";
    EXPECT_EQ(s->shadowPass, 1);
    EXPECT_EQ(FinalRenderRunning, 0);
    EXPECT_EQ(RenderInterrupted, 0);
  });
}

// A closed room whose floor reflects, in the sun with the shadow switch on: Render 3D Final
// Quality draws the room lit, its shadows, and the walls mirrored in its floor, the golden
// picture; a floor that does not reflect shows no mirrored walls there.
TEST_F(AnimatorWalkTest, TheLitRoomIsMirroredInItsFloor) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ShowTheWallInTheSun(frame);
    ASSERT_NE(s, nullptr);
    ObjectRecord* room = AddTheRoom(s, 100);
    RebuildView3DIfVisible();
    s->finalQualityLevel = 4;
    s->shadowPass = 1;
    const auto render = [&] {
      SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
      int w = 0, h = 0;
      const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
      return std::make_tuple(pixels, w, h);
    };
    const auto [mirrored, w, h] = render();
    ExpectMatchesGolden("animator_final_mirror.png", casarix::testing::WindowPixelsAsImage(mirrored, w, h));
    SetObjectReflectivity(room, 0);
    const auto [plain, pw, ph] = render();
    size_t differ = 0;
    for (size_t i = 0; i < mirrored.size() && i < plain.size(); ++i) differ += mirrored[i] != plain[i];
    EXPECT_GT(differ, mirrored.size() / 50) << "the mirrored walls in the floor";
    s->viewingMethod = 1;
  });
}

namespace {
// The stages of the light and shadow render a cancel can come in.
enum class LightRenderStage { None, BaseImage, SunMap, LightPass, Mirror };
LightRenderStage CurrentLightRenderStage() {
  if (ReflectionPassActive || MirrorRenderActive) return LightRenderStage::Mirror;
  if (SunMapBeingDrawn()) return LightRenderStage::SunMap;
  if (FixturePassesRunning() || LightPassActive) return LightRenderStage::LightPass;
  if (PhotoRenderActive) return LightRenderStage::BaseImage;
  return LightRenderStage::None;
}
// The poll of the render: the real key poll of the program, with Escape pressed through the
// injected input at the poll of the stage asked for that falls midway through the stage's polls
// of a finished render; the polls of each stage are counted.
LightRenderStage g_escapeStage = LightRenderStage::None;
bool g_escapePressed = false;
std::map<LightRenderStage, int> g_stagePolls, g_finishedStagePolls;
bool PressEscapeInStage() {
  const LightRenderStage stage = CurrentLightRenderStage();
  const int n = ++g_stagePolls[stage];
  if (!g_escapePressed && g_escapeStage != LightRenderStage::None && stage == g_escapeStage &&
      n == g_finishedStagePolls[stage] / 2 + 1) {
    g_escapePressed = true;
    casarix::InjectKeyDown(VK_ESCAPE);
    casarix::FlushInjected();
  }
  return PollEscapeKey();
}
}  // namespace

// Regression (the mirrors could not be stopped: their one plain pass polled nowhere): Escape
// pressed in each stage of a final-quality light and shadow render of a room in the sun, lit by
// a ceiling light and mirrored in its floor (the base image, the sun's map, the fixtures' light
// passes, the mirror): the render stops, every flag and setting is as it was and no working
// image is held.
TEST_F(AnimatorWalkTest, EscapeInEachStageOfTheLightRenderLeavesNothingBehind) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ShowTheWallInTheSun(frame);
    ASSERT_NE(s, nullptr);
    AddTheRoom(s, 100);
    AddTheCeilingLight();
    s->sunShadowQuality = 3;
    RebuildView3DIfVisible();
    s->finalQualityLevel = 4;
    s->shadowPass = 1;
    SetRenderEscapePoll(PressEscapeInStage);
    const auto render = [&](LightRenderStage stage) {
      g_escapeStage = stage;
      g_escapePressed = false;
      g_stagePolls.clear();
      SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
      casarix::InjectKeyUp(VK_ESCAPE);
      casarix::FlushInjected();
      MSG msg;
      while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
      }
      Pump();
    };
    render(LightRenderStage::None);
    g_finishedStagePolls = g_stagePolls;
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + sizeof *s);
    for (const LightRenderStage stage :
         {LightRenderStage::BaseImage, LightRenderStage::SunMap, LightRenderStage::LightPass, LightRenderStage::Mirror}) {
      SCOPED_TRACE(int(stage));
      ASSERT_GT(g_finishedStagePolls[stage], 0) << "the finished render polls in this stage";
      render(stage);
      EXPECT_TRUE(g_escapePressed);
      EXPECT_EQ(CurrentLightRenderStage(), LightRenderStage::None);
      EXPECT_EQ(SkipTranslucentItems, 0);
      EXPECT_EQ(DimAmbientBoost, 0);
      EXPECT_EQ(SceneWithoutMirrorPass, 0);
      EXPECT_EQ(FinalFrameDrawing, 0);
      EXPECT_EQ(FinalRenderRunning, 0);
      EXPECT_EQ(RenderInterrupted, 0) << "the stop is cleared for the next frame";
      EXPECT_EQ(PhotoRenderBytesHeld(), 0u) << "the working images are freed";
      EXPECT_EQ(std::memcmp(before.data(), s, sizeof *s), 0) << "the settings are as they were";
    }
    SetRenderEscapePoll(PollEscapeKey);
    g_escapeStage = LightRenderStage::None;
    s->viewingMethod = 1;
  });
}

namespace {
// Regression (the golden picture of the ceiling light had its pool at the end of the raised wall,
// outside the room: the light was built without its own box, so the passes found it at the plan's
// origin): at night the brightest pixel of the picture lies on the floor under the ceiling light,
// its plan point (120, 320) projected through the camera of the 3D view.
void ExpectBrightestPixelUnderTheLight(const DesignSettings* s, const std::vector<uint32_t>& pixels, int w, int h) {
  ASSERT_EQ(pixels.size(), size_t(w) * size_t(h));
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(CurrentFieldOfView, double(w) / h, 1.0, 40000.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  ApplyPerspectiveCamera(s);
  const WindowPoint under = WindowProjection().ToWindow({120, 0, 320});
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  const auto brightness = [](uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
  uint32_t best = 0;
  for (uint32_t p : pixels) best = std::max(best, brightness(p));
  double sx = 0, sy = 0, n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (brightness(pixels[size_t(y) * w + x]) == best) sx += x, sy += y, ++n;
  ASSERT_GT(n, 0);
  // The picture's rows run top down, the window's y up.
  EXPECT_NEAR(sx / n, under.x, 12) << "the brightest pixels lie under the light";
  EXPECT_NEAR(sy / n, h - 1 - under.y, 12) << "the brightest pixels lie under the light";
}
}  // namespace

// Golden pictures at 160 x 100 of Render 3D Final Quality in the animator: the room and the
// raised wall in the sun with their shadows, the room at night lit by its ceiling light, and the
// room at night mirrored in its floor.
TEST_F(AnimatorWalkTest, LightShadowAndMirrorGoldens) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ShowTheWallInTheSun(frame);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(SizeRenderWindow(160, 100));
    ObjectRecord* room = AddTheRoom(s, 0);
    ObjectRecord* light = AddTheCeilingLight();
    s->finalQualityLevel = 4;
    s->shadowPass = 1;
    s->sunShadowQuality = 3;
    const struct {
      const char* golden;
      uint8_t sun;
      int32_t lightSwitch;
      int reflectivity;
    } cases[] = {{"animator_light_sun_shadow.png", 1, 1, 0},
                 {"animator_light_ceiling.png", 0, 0, 0},
                 {"animator_light_mirror.png", 0, 1, 100}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.golden);
      s->sunlightOn = c.sun;
      LightSwitchWord(light) = c.lightSwitch;
      SetObjectReflectivity(room, c.reflectivity);
      RebuildView3DIfVisible();
      SendMessage(frame, WM_COMMAND, kCmd3DRenderFinal, 0);
      int w = 0, h = 0;
      const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
      ExpectMatchesGolden(c.golden, casarix::testing::WindowPixelsAsImage(pixels, w, h));
      if (!c.sun) ExpectBrightestPixelUnderTheLight(s, pixels, w, h);
    }
    s->viewingMethod = 1;
  });
}
