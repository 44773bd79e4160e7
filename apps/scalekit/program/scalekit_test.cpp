// Scalekit on the editor's start-up, frame and windows: the program in-process under its
// profile, the services it does without (each also under Casarix's profile, which keeps them),
// its plan redraw request, and the program as a process of its own.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "apps/scalekit/model/scalekit_profile.h"
#include "apps/scalekit/program/scalekit_program.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "builders/door_window_model.h"
#include "core/program/preferences_store.h"
#include "core/records/embedded_data.h"
#include "files/toolpod_descriptors.h"
#include "files/undo_ring.h"
#include "plan/plan_canvas.h"
#include "platform/base/bus.h"
#include "platform/base/bus_transport.h"
#include "platform/base/help.h"
#include "platform/base/help_book.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/ui.h"
#include "platform/base/paths.h"
#include "platform/base/user_folders.h"
#include "services/preferences.h"
#include "services/view3d_window.h"
#include "apps/casarix/program/casarix_profile.h"
#include "core/program/program_profile.h"
#include "shell/design_window.h"
#include "shell/testing/frame_record.h"
#include "shell/testing/program_run.h"
#include "shell/tool_panes.h"
#include "window3d/vivascope_frame.h"
#include "view3d/environment_lists.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/commdlg_script.h"
#include "view3d/render_state.h"
#include "view3d/render_items.h"
#include "view3d/design_model.h"
#include "services/view_services.h"
#include "services/status_bar.h"

namespace {

std::string Fixture() { return casarix::ToProgramPath(SCALEKIT_FIXTURE); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

RECT ClientOf(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

// A child's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::vector<int> CommandsBesidesPlanView() {
  std::vector<int> out;
  for (int c : RecordedFrameCommands())
    if (c != kCmdViewPlan) out.push_back(c);
  return out;
}

class ScalekitTest : public casarix::testing::ProgramRunTest {
 protected:
  int RunScalekit(const std::string& arguments, std::function<void(HWND)> observer) {
    SetStartupObserver(std::move(observer));
    return RunTemplatePrinterProgram(GetModuleHandle(nullptr), nullptr, arguments.c_str(), SW_SHOW);
  }
  void TearDown() override {
    ProgramRunTest::TearDown();
    SetProgramProfile(CasarixProfile());
  }
};

TEST_F(ScalekitTest, StartsWithTheDesignInAThreeDViewFillingTheFrame) {
  bool observed = false;
  const int code = RunScalekit(Fixture(), [&](HWND frame) {
    observed = true;
    // Start-up's commands, in their order.
    EXPECT_EQ(CommandsBesidesPlanView(),
              (std::vector<int>{kCmdFileNew, kCmdWindowNormalLayout, kCmdFileOpenStartupDesign, kCmdWindow3DFull}));
    char title[128] = {};
    GetWindowText(frame, title, sizeof title);
    EXPECT_STREQ(title, "Tarvo Scalekit");
    // The frame keeps its place on a large screen and fills a small one.
    if (ScreenWidth < 1024 || ScreenHeight < 768) {
      EXPECT_TRUE(IsZoomed(frame));
    } else {
      EXPECT_FALSE(IsZoomed(frame));
      RECT r{};
      GetWindowRect(frame, &r);
      EXPECT_EQ(r.left, 105);
      EXPECT_EQ(r.top, 75);
    }
    // The design was read into the first design window, which stays off screen.
    ASSERT_NE(ActiveDesign, nullptr);
    ASSERT_NE(LayerAtPosition(0), nullptr);
    EXPECT_NE(LayerAtPosition(0)->firstObject, nullptr);
    EXPECT_EQ(DesignWindowCount(), 1);
    EXPECT_FALSE(IsWindowVisible(MdiClientWindow));
    HWND child = (HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(ActivePlanCanvas), child);
    char childTitle[64] = "x";
    GetWindowText(child, childTitle, sizeof childTitle);
    EXPECT_STREQ(childTitle, "");
    // The 3D view: over the whole client, with four navigation tools above the render window.
    ASSERT_NE(ViewFrameWindow, nullptr);
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    const RECT client = ClientOf(frame), view = PlaceOf(ViewFrameWindow);
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.right, client.right);
    EXPECT_EQ(view.bottom, client.bottom);
    ASSERT_NE(View3DWindow, nullptr);
    const RECT render = PlaceOf(View3DWindow), inside = ClientOf(ViewFrameWindow);
    EXPECT_EQ(render.left, 0);
    EXPECT_EQ(render.top, 28);
    EXPECT_EQ(render.right, inside.right);
    EXPECT_EQ(render.bottom, inside.bottom);
    HWND navigation = GetDlgItem(ViewFrameWindow, 2);
    ASSERT_NE(navigation, nullptr);
    auto* record = reinterpret_cast<ToolWindowRecord*>(GetWindowLongPtr(navigation, 0));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->firstToolId, 400);
    EXPECT_EQ(record->buttonCount, 4);
    EXPECT_TRUE(IsWindowVisible(navigation));
    for (int id : {1, 4, 5, 9}) EXPECT_FALSE(IsWindowVisible(GetDlgItem(ViewFrameWindow, id))) << id;
    EXPECT_EQ(CutawaySliderWindow, nullptr);
    EXPECT_EQ(ViewPaletteBarWindow, nullptr);
    EXPECT_EQ(VivascopeStatusBarWindow, nullptr);
    // The frame's own panes stay hidden; there is no add-on tool list.
    EXPECT_FALSE(IsWindowVisible(StatusBarWindow));
    EXPECT_FALSE(IsWindowVisible(ElevationPaneWindow));
    EXPECT_EQ(AddOnListWindow, nullptr);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(observed);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
}

TEST_F(ScalekitTest, WithoutADesignPathTheEmptyDesignShows) {
  RunScalekit("", [&](HWND frame) {
    EXPECT_EQ(CommandsBesidesPlanView(), (std::vector<int>{kCmdFileNew, kCmdWindowNormalLayout, kCmdWindow3DFull}));
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    ASSERT_NE(LayerAtPosition(0), nullptr);
    EXPECT_EQ(LayerAtPosition(0)->firstObject, nullptr);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

struct BadLine {
  const char* name;
  std::string line;
  const char* said;  // a part of the message shown
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class ScalekitBadLineTest : public ScalekitTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScalekitBadLineTest, LeavesTheEmptyDesignAndSaysWhy) {
  casarix::ClearBeepLog();
  RunScalekit(GetParam().line, [&](HWND frame) {
    ASSERT_NE(LayerAtPosition(0), nullptr);
    EXPECT_EQ(LayerAtPosition(0)->firstObject, nullptr);
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  const auto log = casarix::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].text.find(GetParam().said), std::string::npos) << log[0].text;
  // The path as the user's system writes it: Scalekit's messages showed the program's backslashes.
  EXPECT_EQ(log[0].text.find('\\'), std::string::npos) << log[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScalekitBadLineTest,
    ::testing::Values(BadLine{"Missing", "\\no such folder\\house.qro", "house.qro"},
                      BadLine{"TooLong", "\\" + std::string(600, 'a') + ".qro", "511 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScalekitTest, AQuotedPathIsUnquoted) {
  RunScalekit("\"" + Fixture() + "\"", [&](HWND frame) {
    ASSERT_NE(LayerAtPosition(0), nullptr);
    EXPECT_NE(LayerAtPosition(0)->firstObject, nullptr);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
}

// Regression: the design file Casarix hands over ("Casarix.TMP" in the program folder) stayed
// there after Scalekit had closed. A clean close removes it; a design file the user named stays.
TEST_F(ScalekitTest, AClosedRunLeavesNoHandOverFileBehind) {
  folder_.write("Casarix.TMP", ReadAll(casarix::ResolvePath(Fixture())));
  folder_.write("mine.qro", ReadAll(casarix::ResolvePath(Fixture())));
  for (const char* name : {"Casarix.TMP", "mine.qro"}) {
    SCOPED_TRACE(name);
    ClearRecordedFrameCommands();
    const int code = RunScalekit(folder_.program() + "\\" + name, [&](HWND frame) {
      EXPECT_NE(LayerAtPosition(0)->firstObject, nullptr) << "the design was read";
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(code, 0);
    SetProgramProfile(CasarixProfile());
  }
  EXPECT_FALSE(folder_.exists("Casarix.TMP"));
  EXPECT_TRUE(folder_.exists("mine.qro"));
}

// Closing a changed design asks nothing and writes nothing: not the preferences (whose editor
// keys Scalekit does not even read), not the undo snapshots, not the rescue marker.
TEST_F(ScalekitTest, ClosingAChangedDesignAsksNothingAndWritesNothing) {
  const std::string prefs =
      "[ToolsVisible]\nSnapTools=0\nPlantBar=1\n[State]\nRescue=4\n[ColorTab]\nColorRamp=5\n[Help]\nToolGuides=1\n";
  folder_.write("TarvoPREFS.INI", prefs);
  int code = RunScalekit(Fixture(), [&](HWND frame) {
    EXPECT_TRUE(Prefs().snapToolsVisible);
    EXPECT_FALSE(Prefs().toolGuides);
    EXPECT_EQ(Prefs().colorRampTab, 2);
    ASSERT_NE(ActiveSettings(), nullptr);
    ActiveSettings()->modified = 1;
    PushUndoState("Move");
    SendMessage(frame, WM_COMMAND, kCmdFileExit, 0);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
  EXPECT_EQ(ReadAll(folder_.disk("TarvoPREFS.INI")), prefs);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.disk("Data")));
}

TEST_F(ScalekitTest, ResizingKeepsTheViewOverTheClientAndTheMdiClientAtItsMargins) {
  RunScalekit("", [&](HWND frame) {
    ShowWindow(frame, SW_RESTORE);
    MoveWindow(frame, 40, 30, 900, 640, TRUE);
    const RECT client = ClientOf(frame), view = PlaceOf(ViewFrameWindow);
    EXPECT_EQ(view.right - view.left, client.right);
    EXPECT_EQ(view.bottom - view.top, client.bottom);
    const RECT render = PlaceOf(View3DWindow);
    EXPECT_EQ(render.left, 0);
    EXPECT_EQ(render.top, 28);
    EXPECT_EQ(render.bottom, client.bottom);
    int b = GetSystemMetrics(SM_CXVSCROLL);
    b = b > 0 ? b + 1 : 16;
    const RECT mdi = PlaceOf(MdiClientWindow);
    EXPECT_EQ(mdi.left, 23);
    EXPECT_EQ(mdi.top, 28);
    EXPECT_EQ(mdi.right - mdi.left, client.right - b - 97);
    EXPECT_EQ(mdi.bottom - mdi.top, client.bottom - 45);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Everything the program has queued, dispatched as its loop would (paints included).
void PumpProgram() {
  MSG m;
  for (int n = 0; n < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// What the render window shows besides its slate background: how many pixels and their box.
struct ViewPicture {
  int shown = 0, width = 0, height = 0;
  RECT box{INT32_MAX, INT32_MAX, -1, -1};
};
ViewPicture RenderWindowPicture() {
  ViewPicture p;
  const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &p.width, &p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if ((pixels[size_t(y) * p.width + x] & 0xFFFFFF) == 0x506780) continue;
      ++p.shown;
      p.box = {std::min<LONG>(p.box.left, x), std::min<LONG>(p.box.top, y), std::max<LONG>(p.box.right, x),
               std::max<LONG>(p.box.bottom, y)};
    }
  return p;
}
// The house fills a good part of the view and lies wholly inside it, clear of every edge.
void ExpectWholeHouse(const ViewPicture& p) {
  EXPECT_GT(p.shown, p.width * p.height / 20) << "the house is seen";
  EXPECT_GT(p.box.left, 0);
  EXPECT_GT(p.box.top, 0);
  EXPECT_LT(p.box.right, p.width - 1);
  EXPECT_LT(p.box.bottom, p.height - 1);
}

// Regression: the 3D view started as the slate background alone: the camera that came with the
// design looked wherever Casarix's user had last looked, and Reset 3D View drew nothing new (the
// undo step that redraws in Casarix is off here), so the house came only after two drags.
TEST_F(ScalekitTest, TheReceivedHouseIsSeenWholeAtOnceAfterResetAndAfterOpen) {
  const std::string house = casarix::ToProgramPath(SCALEKIT_HOUSE_FIXTURE);
  RunScalekit(house, [&](HWND frame) {
    PumpProgram();
    {
      SCOPED_TRACE("at start");
      ExpectWholeHouse(RenderWindowPicture());
    }
    // A walker turned away from the house sees nothing; the reset brings the house back whole.
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 1;
    s->walkHeading = 180;
    s->walkViewerZ = 5000;
    RequestViewRedraw();
    EXPECT_EQ(RenderWindowPicture().shown, 0);
    SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    PumpProgram();
    {
      SCOPED_TRACE("after Reset 3D View");
      EXPECT_EQ(s->viewingMethod, 1) << "the reset keeps the camera mode";
      ExpectWholeHouse(RenderWindowPicture());
    }
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(SCALEKIT_HOUSE_FIXTURE);
    SendMessage(frame, WM_COMMAND, kCmdFileOpen, 0);
    PumpProgram();
    casarix::SetCommonDialogsScripted(false);
    {
      SCOPED_TRACE("after File > Open");
      EXPECT_EQ(DesignWindowCount(), 2);
      ExpectWholeHouse(RenderWindowPicture());
    }
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The plan redraw request asks the render window first, whether or not a plan canvas is active,
// and paints nothing inside the call.
TEST_F(ScalekitTest, ThePlanRedrawRequestReachesTheRenderWindowFirst) {
  RunScalekit("", [&](HWND frame) {
    ASSERT_NE(View3DWindow, nullptr);
    ASSERT_NE(ActivePlanCanvas, nullptr);
    for (HWND w : {View3DWindow, ActivePlanCanvas}) ValidateRect(w, nullptr);
    InvalidatePlanViewForTemplatePrinter();
    EXPECT_TRUE(GetUpdateRect(View3DWindow, nullptr, FALSE));
    EXPECT_TRUE(GetUpdateRect(ActivePlanCanvas, nullptr, FALSE));
    // The order: when the profile's first step runs, the plan is not yet invalidated.
    static bool planInvalidAtFirstStep = true;
    ProgramProfile probe = ScalekitProfile();
    probe.plan.beforePlanRedraw = [] {
      planInvalidAtFirstStep = GetUpdateRect(ActivePlanCanvas, nullptr, FALSE) != 0;
      RepaintRenderWindowFirst();
    };
    for (HWND w : {View3DWindow, ActivePlanCanvas}) ValidateRect(w, nullptr);
    {
      ScopedProgramProfile scoped(probe);
      InvalidatePlanView();  // an editor caller reaches the same request
    }
    EXPECT_FALSE(planInvalidAtFirstStep);
    EXPECT_TRUE(GetUpdateRect(View3DWindow, nullptr, FALSE));
    // Without a plan canvas only the render window is asked.
    HWND canvas = ActivePlanCanvas;
    ActivePlanCanvas = nullptr;
    ValidateRect(View3DWindow, nullptr);
    InvalidatePlanViewForTemplatePrinter();
    EXPECT_TRUE(GetUpdateRect(View3DWindow, nullptr, FALSE));
    ActivePlanCanvas = canvas;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  // With neither window the request does nothing.
  EXPECT_EQ(View3DWindow, nullptr);
  InvalidatePlanViewForTemplatePrinter();
}

TEST_F(ScalekitTest, TheViewMenuChecksTheLastFloorView) {
  RunScalekit("", [&](HWND frame) {
    HMENU view = GetSubMenu(GetMenu(frame), 2);
    ASSERT_NE(view, nullptr);
    SendMessage(frame, WM_INITMENU, (WPARAM)GetMenu(frame), 0);
    EXPECT_TRUE(GetMenuState(view, kTemplateCmdViewAllFloors, MF_BYCOMMAND) & MF_CHECKED);
    ViewFloorFlags[0] = ViewFloorFlags[2] = 0;
    SendMessage(frame, WM_INITMENU, (WPARAM)GetMenu(frame), 0);
    EXPECT_FALSE(GetMenuState(view, kTemplateCmdViewAllFloors, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(view, kTemplateCmdViewSecondFloor, MF_BYCOMMAND) & MF_CHECKED);
    ViewFloorFlags[0] = ViewFloorFlags[2] = 1;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Help > Contents and Index open Scalekit's own help file, "Scalekit.chm" in the program folder.
TEST_F(ScalekitTest, HelpOpensScalekitsHelpFile) {
  casarix::HelpBook book;
  book.title = "Scalekit Help";
  book.home = "start.html";
  book.pages["start.html"] = "<title>Getting started</title>";
  std::string bytes, error;
  ASSERT_TRUE(casarix::SerializeHelpBook(book, &bytes, &error)) << error;
  folder_.write("Scalekit.chm", bytes);
  RunScalekit("", [&](HWND frame) {
    for (int id : {kCmdHelpContents, kCmdHelpIndex}) {
      SendMessage(frame, WM_COMMAND, id, 0);
      casarix::HelpWindowState state;
      ASSERT_TRUE(casarix::GetHelpWindowState(casarix::HelpWindowOf(folder_.disk("Scalekit.chm")), &state)) << id;
      EXPECT_EQ(state.caption, "Scalekit Help");
      EXPECT_EQ(state.page, "start.html");
      EXPECT_EQ(state.pane, id == kCmdHelpIndex ? casarix::HelpPane::Index : casarix::HelpPane::Contents);
    }
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The engine's start-up renamed the About item "About Tarvo Scalekit..." from the title, which
// dropped its mnemonic: Alt+H, A did nothing. Scalekit's menu is used as loaded.
TEST_F(ScalekitTest, TheAboutItemKeepsItsMnemonic) {
  RunScalekit("", [&](HWND frame) {
    char text[128] = {};
    GetMenuString(GetMenu(frame), kCmdHelpAbout, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&About Tarvo Scalekit...");
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The design window's commands, as a test takes them from its procedure.
std::vector<int> g_designWindowCommands;
WNDPROC g_designWindowProc = nullptr;
LRESULT CALLBACK RecordingDesignWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) g_designWindowCommands.push_back(LOWORD(wParam));
  return CallWindowProc(g_designWindowProc, window, message, wParam, lParam);
}

// The menus hold the items of Scalekit's table: each says what it does, or is a separator, but
// for the View menu's own last, an enabled item of no text (40008, which an earlier round took
// out).
// It has no case of its own: chosen, it goes the default way, to the active design window.
TEST_F(ScalekitTest, TheMenusHoldTheTablesItemsTheViewMenuEndingInItsEmptyOne) {
  RunScalekit("", [&](HWND frame) {
    HMENU bar = GetMenu(frame);
    int empty = 0;
    for (int p = 0; p < GetMenuItemCount(bar); ++p) {
      HMENU popup = GetSubMenu(bar, p);
      ASSERT_NE(popup, nullptr);
      for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        if (GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR) continue;
        char text[128] = {};
        GetMenuString(popup, i, text, sizeof text, MF_BYPOSITION);
        if (text[0]) continue;
        ++empty;
        EXPECT_EQ(p, 2) << "in the View menu";
        // Last of the menu's own items, after Refresh; the design windows' entries follow it.
        EXPECT_EQ(GetMenuItemID(popup, i - 1), UINT(kTemplateCmdRefresh));
        EXPECT_EQ(GetMenuItemID(popup, i), UINT(kTemplateCmdViewEmpty));
        EXPECT_FALSE(GetMenuState(popup, i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) << "enabled";
      }
    }
    EXPECT_EQ(empty, 1);
    HWND window = (HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0);
    ASSERT_NE(window, nullptr);
    g_designWindowCommands.clear();
    g_designWindowProc = (WNDPROC)SetWindowLongPtr(window, GWLP_WNDPROC, (LONG_PTR)RecordingDesignWindow);
    SendMessage(frame, WM_COMMAND, kTemplateCmdViewEmpty, 0);
    SetWindowLongPtr(window, GWLP_WNDPROC, (LONG_PTR)g_designWindowProc);
    EXPECT_EQ(g_designWindowCommands, std::vector<int>{kTemplateCmdViewEmpty});
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Doors and windows keep their openings in the walls but get none of their own parts; the same
// routine under Casarix's profile builds them.
TEST_F(ScalekitTest, DoorsAndWindowsGetNoPartsOfTheirOwn) {
  RunScalekit(casarix::ToProgramPath(SCALEKIT_HOUSE_FIXTURE), [&](HWND frame) {
    std::vector<ObjectRecord*> openings;
    for (int position = 0; position < 3; ++position)
      if (LayerRecord* floor = LayerAtPosition(position))
        for (ObjectRecord* o = floor->firstObject; o; o = o->next)
          for (ObjectRecord* c = o->firstChild; c; c = c->next)
            if (IsOpeningKind(c->kind) && c->kindData) openings.push_back(c);
    ASSERT_FALSE(openings.empty());
    for (ObjectRecord* o : openings) EXPECT_EQ(static_cast<OpeningData*>(o->kindData)->bodyParts, nullptr);
    {
      ScopedProgramProfile casarix(CasarixProfile());
      BuildDoorWindowModel(openings.front());
    }
    EXPECT_NE(static_cast<OpeningData*>(openings.front()->kindData)->bodyParts, nullptr);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The companions broadcast their closing to every frame: Scalekit takes nothing from them and
// only redraws; without a design it leaves them to the default processing.
TEST_F(ScalekitTest, PeerBroadcastsChangeNothing) {
  RunScalekit(Fixture(), [&](HWND frame) {
    ASSERT_NE(LayerAtPosition(0), nullptr);
    const int32_t before = CountObjectList(LayerAtPosition(0)->firstObject);
    for (const char* name : {"WORKBENCH CLOSING", "UPDATE CUSTOM TEXTURE", "CABINET CLOSING"}) {
      const UINT id = RegisterWindowMessage(name);
      ASSERT_NE(id, 0u);
      EXPECT_EQ(SendMessage(frame, id, 0, 0), 0) << name;
    }
    EXPECT_EQ(CountObjectList(LayerAtPosition(0)->firstObject), before);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
}

// Neither interactive frames nor render passes draw a sky: the background stays as the frame's
// clearing leaves it, where the same frame under Casarix's profile draws the sky.
TEST_F(ScalekitTest, TheViewDrawsNoSky) {
  RunScalekit(Fixture(), [&](HWND frame) {
    ASSERT_NE(View3DWindow, nullptr);
    ASSERT_NE(ActiveSettings(), nullptr);
    ActiveSettings()->RenderStyle = kStyleTextured;
    auto corner = [] {
      DeleteSkyList();
      RequestViewRedraw();
      return casarix::WindowPixel(View3DWindow, 2, 2);
    };
    const uint32_t plain = corner();
    uint32_t sky;
    {
      ScopedProgramProfile casarix(CasarixProfile());
      sky = corner();
    }
    EXPECT_NE(plain, sky) << std::hex << plain;
    EXPECT_EQ(corner(), plain);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// No trim geometry: a wall's base and crown trims give no render items of their own.
TEST_F(ScalekitTest, WallsGetNoTrims) {
  RunScalekit(casarix::ToProgramPath(SCALEKIT_HOUSE_FIXTURE), [&](HWND frame) {
    auto items = [] {
      RebuildDesign3D();
      int n = 0;
      for (const RenderItem* i = RenderItemList; i; i = i->next) ++n;
      return n;
    };
    ProgramProfile withTrims = ScalekitProfile();
    withTrims.view3d.trims = true;
    const int without = items();
    int with;
    {
      ScopedProgramProfile trims(withTrims);
      with = items();
    }
    EXPECT_GT(with, without);
    EXPECT_EQ(items(), without);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// A second Casarix broadcasts its hand-over command to every frame: Scalekit takes no file.
TEST_F(ScalekitTest, TheSecondStartHandOverIsNotTaken) {
  RunScalekit("", [&](HWND frame) {
    SaveHandOverPath("\\plans\\other.qro");  // nothing is written: Scalekit writes no preferences
    SendMessage(frame, WM_COMMAND, kCmdFileHandOver, (LPARAM)InstanceFamilyNumber());
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    EXPECT_EQ(DesignWindowCount(), 1);
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
}

// ----- the services Scalekit does without, under both profiles -----

class DisabledServicesTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SetProgramProfile(GetParam() ? ScalekitProfile() : CasarixProfile());
    folder_.write("Data/.keep", "");
    casarix::SetProgramFolder(folder_.program().c_str());
    SetPreferencesLocation(folder_.program().c_str(), "\\TarvoPREFS.INI");
    SetUndoSnapshotFolder(folder_.program().c_str());
    design_ = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design_;
  }
  void TearDown() override {
    ActiveDesign = design_;
    FreeDesignRecord(design_);
    ActiveDesign = nullptr;
    ReleaseSingleInstance();
    SetUndoSnapshotFolder(nullptr);
    SetPreferencesLocation(nullptr);
    casarix::SetProgramFolder(nullptr);
    SetProgramProfile(CasarixProfile());
  }
  bool scalekit() const { return GetParam(); }

  casarix::TempFolder folder_;
  DesignRecord* design_ = nullptr;
};

TEST_P(DisabledServicesTest, PreferencesRescueAndRecentDesigns) {
  const std::string prefs = "[ToolsVisible]\nSnapTools=0\n[PropertiesNote]\nRemind=0\n[Help]\nRightClickHelp=0\n";
  folder_.write("TarvoPREFS.INI", prefs);
  Prefs().snapToolsVisible = true;
  Prefs().propertiesNoteRemind = true;
  EXPECT_EQ(ReadSnapToolsVisible(), scalekit());
  EXPECT_EQ(ReadPropertiesNoteRemind(), scalekit());
  EXPECT_FALSE(ReadRightClickHelpSetting());  // a key Scalekit reads
  Prefs().snapToolsVisible = Prefs().propertiesNoteRemind = true;
  Prefs().rightClickHelp = true;

  SaveRescueState(3);
  WritePreferenceInt("Units", "Kind", 2);
  EXPECT_EQ(AddRecentDesign("\\plans\\house.qro"), !scalekit());
  char buffer[512] = "kept";
  EXPECT_EQ(GetRecentDesign(0, buffer), !scalekit());
  if (scalekit()) {
    EXPECT_STREQ(buffer, "kept");
    EXPECT_EQ(ReadAll(folder_.disk("TarvoPREFS.INI")), prefs);
    EXPECT_EQ(ReadRescueState(), -1);
  } else {
    EXPECT_STREQ(buffer, "\\plans\\house.qro");
    EXPECT_EQ(ReadRescueState(), 3);
  }
}

TEST_P(DisabledServicesTest, UndoBackupAndSingleInstance) {
  ASSERT_NE(ActiveSettings(), nullptr);
  ResetUndoRing();
  ActiveSettings()->modified = 0;
  PushUndoState("Move");
  if (scalekit()) EXPECT_EQ(ActiveSettings()->modified, 1) << "an edit changes the design, kept as a step or not";
  SaveBackupState();
  const bool anyFile = std::distance(std::filesystem::directory_iterator(folder_.disk("Data")), {}) > 1;
  EXPECT_EQ(anyFile, !scalekit());
  // A Scalekit start finds no other instance and makes no mutex, so a second one finds none either.
  if (scalekit()) {
    EXPECT_EQ(EnsureSingleInstance(""), 0);
    EXPECT_EQ(EnsureSingleInstance(""), 0);
  }
}

TEST_P(DisabledServicesTest, AddOnDataBlocksAreReleasedAndDescriptorsNotFound) {
  auto* block = static_cast<uint8_t*>(std::malloc(64));
  ASSERT_NE(block, nullptr);
  std::memset(block, 7, 64);
  StoreEmbeddedData(design_, block, 64, 133);  // LeakSanitizer sees a block that is kept nowhere
  EXPECT_EQ(design_->embeddedData == nullptr, scalekit());
  FreeEmbeddedDataList(design_);
  if (scalekit()) EXPECT_EQ(FindToolpodDescriptor(133), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DisabledServicesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Scalekit" : "Casarix"; });

// ----- the program as a process of its own -----

TEST(ScalekitProcessTest, OpensTheFixtureAndEndsWithZeroOnClose) {
  casarix::TempFolder folder;
  for (const char* f : {"Data", "local", "Textures/CustomTextures", "OBJECTS", "PlugIns", "Paint", "Content"})
    std::filesystem::create_directories(folder.disk(f));
  std::filesystem::copy_file(SCALEKIT_PROGRAM_PATH, folder.disk("scalekit"));
  std::ofstream(folder.disk(casarix::kPortableMarkerName));  // a copy of the build: it writes here
  // A bus of its own: the close reaches this Scalekit and no other program of the suite.
  const std::string bus = folder.disk("bus");
  std::filesystem::create_directories(bus);
  std::filesystem::permissions(bus, std::filesystem::perms::owner_all);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("CASARIX_BUS_DIR", bus.c_str(), 1);
    const std::string program = folder.disk("scalekit");
    execl(program.c_str(), program.c_str(), SCALEKIT_FIXTURE, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The frame closes on the first WM_CLOSE it gets once it is up; a question would keep it open
  // and show as this test's time-out.
  casarix::PlatformInit();
  casarix::BusClose();  // an earlier test's bus: this one joins the child's
  casarix::SetBusFolder(bus);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    PostMessage(HWND_BROADCAST, WM_CLOSE, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  casarix::BusClose();
  casarix::SetBusFolder("");
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.disk("TarvoPREFS.INI")));
}

}  // namespace
