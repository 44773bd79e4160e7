// The animator run as Casarix runs it, for the program's tests: a program folder with Casarix's
// exchange file for the animator (a wall downstairs, one upstairs and a path of three key points
// from an earlier run), the animator started on it, the helpers that read its menus and close it,
// and the 3D view shown, sized and furnished with a room and a ceiling light.
#pragma once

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

inline ObjectRecord* FirstPath() {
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
inline std::vector<casarix::MenuItemSeen> OpenBarPopup(HWND frame, const char* title) {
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

inline UndoItems OpenEditMenu(HWND frame) {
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
