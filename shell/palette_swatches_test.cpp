// The palette swatches in the running program's 3D view: the colour dialog from a double click
// and from the menu, clearing, a drag onto a wall of the 3D view and a multi-apply run, each
// driven by injected input and scripted answers and read back as the surfaces' references and
// the undo steps; the swatch kinds against their golden PNGs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/geometry/plan_view_state.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "library/library_navigator.h"
#include "materials/palette_bar.h"
#include "materials/palette_swatches.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/image/image.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/window_golden.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/frame_panes.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "shell/design_file_open.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"

namespace {

using casarix::testing::ProgramRunTest;

std::filesystem::path Materials(const char* name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "materials" / "testing" / name;
}

void Settle() {
  MSG m;
  for (int n = 0; n < 20000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// The swatch-relative client point over the render window at a share of its width and height.
POINT OverRenderWindow(HWND swatch, double fx, double fy) {
  RECT r{};
  GetWindowRect(View3DWindow, &r);
  POINT p{LONG(r.left + (r.right - r.left) * fx), LONG(r.top + (r.bottom - r.top) * fy)};
  ScreenToClient(swatch, &p);
  return p;
}

// The palette references the walls' surfaces hold.
std::set<int32_t> WallReferences() {
  std::set<int32_t> refs;
  for (ObjectRecord* o = ActiveDesign->firstFloor->firstObject; o; o = o->next)
    if (o->kind == ObjectKind::Wall)
      for (OutlinePoint* p = o->firstPoint; p; p = p->next)
        for (int32_t m : p->materials)
          if (IsPaletteReference(m)) refs.insert(m);
  return refs;
}

class PaletteSwatchesTest : public ProgramRunTest {
 protected:
  static void OpenRoom() {
    ASSERT_TRUE(OpenDesignFileWithNotice(Materials("room.qro").string().c_str()));
    if (!GetActivePalette()) CreateDefaultPalette()->selected = 1;
    ShowWindow(ViewFrameWindow, SW_SHOW);
    MoveWindow(ViewFrameWindow, 0, 0, 760, 560, TRUE);
    LayoutPaletteBar(1);
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 2;
    s->orbitCentre[0] = s->orbitCentre[1] = 0;
    s->flyPitch = 30;
    s->flyHeading = 330;
    s->flyDistance = 900;
    RebuildDesign3D();
    RequestViewRedraw();
    Settle();
  }
  static HWND Swatch(int32_t id) {
    ScrollToPaletteEntry(id);
    return FindPaletteEntryWindow(id);
  }
  static void GiveColour(int32_t id, int r, int g, int b) {
    PaletteEntry* e = FindPaletteEntry(id);
    e->kind = kSwatchColour;
    e->colour[0] = int16_t(r), e->colour[1] = int16_t(g), e->colour[2] = int16_t(b);
    LayoutPaletteEntries();
  }
};

TEST_F(PaletteSwatchesTest, TheColourDialogFillsASwatchAsOneStepOnlyWhenAColourIsChosen) {
  InProgram([](HWND) {
    OpenRoom();
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    struct Case {
      const char* what;
      bool menu;    // the menu's "Assign Color..." / "Change Color...", else a double click
      bool choose;  // the dialog gives a colour, else it is cancelled
      int red;
      int16_t kind;  // the swatch's afterwards
    } const cases[] = {{"empty, menu, cancelled", true, false, 255, kSwatchEmpty},
                       {"empty, double click", false, true, 255, kSwatchEmpty},  // only a colour opens the dialog
                       {"empty, menu", true, true, 200, kSwatchColour},
                       {"colour, double click", false, true, 90, kSwatchColour}};
    int place = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      HWND swatch = Swatch(7);
      ASSERT_NE(swatch, nullptr);
      const int steps = UndoStepCount;
      casarix::ClearCommonDialogScript();
      casarix::SetCommonDialogsScripted(true);
      if (c.choose) casarix::AnswerColorDialog(RGB(c.red, 10, 20));
      else {
        casarix::CommonDialogAnswer cancel;
        cancel.cancel = true;
        casarix::AnswerCommonDialog(cancel);
      }
      // Each case presses somewhere else, so that no two presses make a double click by chance.
      const int x = 5 + 8 * place++;
      if (c.menu) {
        casarix::ScriptMenuChoice(10003);
        casarix::InjectClick(swatch, VK_RBUTTON, x, x);
      } else {
        casarix::InjectClick(swatch, VK_LBUTTON, x, x);
        casarix::InjectClick(swatch, VK_LBUTTON, x, x);
      }
      Settle();
      const bool changed = c.kind == kSwatchColour && c.choose;
      EXPECT_EQ(UndoStepCount, steps + (changed ? 1 : 0));
      if (changed) {
        EXPECT_STREQ(LastUndoLabel, "Palette Color Change");
      }
      const PaletteEntry* e = FindPaletteEntry(7);
      EXPECT_EQ(e->kind, c.kind);
      if (changed) {
        EXPECT_EQ(e->colour[0], c.red);
        EXPECT_EQ(PaletteEntryText(Swatch(7), true), "Double-click to edit color, click and drag to apply color");
      }
      EXPECT_EQ(CurrentPaletteEntryId, 7);
    }
    // Clearing asks first and is one step of its own.
    casarix::ScriptMenuChoice(10002);
    {
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("Clear Palette Entry?", IDYES);
      casarix::InjectClick(Swatch(7), VK_RBUTTON, 44, 44);
      Settle();
    }
    EXPECT_STREQ(LastUndoLabel, "Clear Palette Entry");
    EXPECT_EQ(FindPaletteEntry(7)->kind, kSwatchEmpty);
    casarix::ClearMenuScript();
    casarix::ClearCommonDialogScript();
  });
}

TEST_F(PaletteSwatchesTest, ADragOrAMultiApplyRunPutsTheSwatchIntoTheWalls) {
  InProgram([](HWND) {
    OpenRoom();
    GiveColour(5, 220, 0, 0);
    ASSERT_TRUE(WallReferences().empty());
    PushUndoState("Setup");

    // An empty swatch does not start a drag.
    HWND empty = Swatch(9);
    const int before = UndoStepCount;
    POINT at = OverRenderWindow(empty, 0.5, 0.6);
    casarix::InjectMouseDown(empty, VK_LBUTTON, 10, 10);
    casarix::InjectMouseMove(empty, at.x, at.y);
    casarix::InjectMouseUp(empty, VK_LBUTTON, at.x, at.y);
    Settle();
    EXPECT_EQ(UndoStepCount, before);

    // A drag from the red swatch onto the 3D view: one step, the walls under the point refer to it.
    HWND swatch = Swatch(5);
    at = OverRenderWindow(swatch, 0.5, 0.6);
    casarix::InjectMouseDown(swatch, VK_LBUTTON, 10, 10);
    Settle();
    casarix::InjectMouseMove(swatch, at.x, at.y);
    casarix::InjectMouseUp(swatch, VK_LBUTTON, at.x, at.y);
    Settle();
    EXPECT_EQ(UndoStepCount, before + 1);
    EXPECT_STREQ(LastUndoLabel, "Assign Palette Color");
    EXPECT_EQ(WallReferences(), std::set<int32_t>{PaletteReference(5)});
    UndoLastAction();
    EXPECT_TRUE(WallReferences().empty());

    // Multi-apply: three clicks over the 3D view, ended by Escape, are one step.
    SnapdropMode = 1;
    swatch = Swatch(5);
    const int steps = UndoStepCount;
    casarix::InjectMouseDown(swatch, VK_LBUTTON, 10, 10);
    casarix::InjectMouseUp(swatch, VK_LBUTTON, 10, 10);
    for (double fx : {0.3, 0.5, 0.7}) {
      const POINT p = OverRenderWindow(swatch, fx, 0.6);
      casarix::InjectClick(swatch, VK_LBUTTON, p.x, p.y);
    }
    casarix::InjectKey(VK_ESCAPE);
    Settle();
    SnapdropMode = 0;
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Assign Palette Colors");
    EXPECT_EQ(WallReferences(), std::set<int32_t>{PaletteReference(5)});
    UndoLastAction();
    EXPECT_TRUE(WallReferences().empty()) << "the whole run is undone at once";
  });
}

// A swatch dropped on a plan wall did nothing and said nothing. The palette applies to the 3D
// view's surfaces only: over the plan the drag shows the no-drop cursor, and a drop there changes
// nothing, records no step and says where swatches go.
TEST_F(PaletteSwatchesTest, ASwatchDraggedOverThePlanShowsTheNoDropCursorAndDropsNothing) {
  InProgram([](HWND) {
    OpenRoom();
    GiveColour(5, 220, 0, 0);
    PushUndoState("Setup");
    const int before = UndoStepCount;
    HWND swatch = Swatch(5);
    RECT plan{};
    GetWindowRect(ActivePlanCanvas, &plan);
    RECT view{};
    GetWindowRect(ViewFrameWindow, &view);
    // A point of the plan that the 3D view's frame does not cover.
    POINT at{plan.right - 40, plan.bottom - 40};
    ASSERT_FALSE(PtInRect(&view, at));
    ScreenToClient(swatch, &at);
    casarix::InjectMouseDown(swatch, VK_LBUTTON, 10, 10);
    Settle();
    casarix::InjectMouseMove(swatch, at.x, at.y);
    Settle();
    EXPECT_EQ(GetCursor(), FindProgramCursor("NoDrag"));
    casarix::InjectMouseUp(swatch, VK_LBUTTON, at.x, at.y);
    Settle();
    EXPECT_EQ(UndoStepCount, before);
    EXPECT_TRUE(WallReferences().empty());
    EXPECT_EQ(StatusBarShown.text,
              "Palette colors and materials are applied in the 3D view: drop the swatch on a surface there.");
  });
}

TEST_F(PaletteSwatchesTest, EachKindOfSwatchLooksAsItsGolden) {
  // The brick's image: four courses of red brick on grey mortar.
  RgbImage brick;
  ImgAllocate(&brick, 16, 16, nullptr);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool mortar = y % 4 == 3 || (x + (y / 4 % 2) * 4) % 8 == 7;
      uint8_t* px = &brick.pixels[size_t(3 * (y * 16 + x))];
      px[0] = mortar ? 190 : 160, px[1] = mortar ? 190 : 60, px[2] = mortar ? 180 : 40;
    }
  std::filesystem::create_directories(folder_.disk("TEXTURES/BRICK"));
  ASSERT_TRUE(ImgWriteFile(folder_.disk("TEXTURES/BRICK/BRICK6.QTX").c_str(), ImgFormat::Bmp, brick));
  InProgram([](HWND) {
    OpenRoom();
    GiveColour(1, 40, 120, 200);
    PaletteEntry* material = FindPaletteEntry(2);
    material->kind = kSwatchMaterial;
    material->material = 855;
    LayoutPaletteEntries();
    CurrentPaletteEntryId = 2;
    const struct {
      int32_t id;
      const char* file;
    } swatches[] = {{1, "swatch_colour.png"}, {2, "swatch_material_current.png"}, {3, "swatch_empty.png"}};
    for (const auto& s : swatches) {
      HWND swatch = Swatch(s.id);
      ASSERT_NE(swatch, nullptr);
      RedrawWindow(swatch, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      int w = 0, h = 0;
      const std::vector<uint32_t> image = casarix::CaptureScreenImage(swatch, &w, &h);
      casarix::testing::ExpectWindowPicture(Materials("golden"), s.file, image, w, h);
    }
    CurrentPaletteEntryId = -1;
  });
}

}  // namespace
