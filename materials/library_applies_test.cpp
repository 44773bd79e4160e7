// Colours and materials taken from the library bar onto a stand-in 3D view (its drops recorded)
// and into palette swatches, with the gestures injected through the real entry windows: each
// page's drop and label, the wireframe refusal, a click run that is one step, the swatch fills,
// the status texts and the press without a 3D view.
#include "library/library_entry_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/appearance/palettes.h"
#include "core/testing/program_folder.h"
#include "files/undo_push.h"
#include "library/library_bar.h"
#include "library/library_drop.h"
#include "library/library_entries.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/msgbox.h"
#include "platform/ui/input_inject.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "materials/palette_swatches.h"
#include "view3d/render_items.h"

namespace {

// One recorded call of a drop step. value holds the colour, material id or moulding code, and 0
// for steps that get none; text holds the colour's id, the trim's data path, or a custom
// material's file and info path joined by "|".
struct DropCall {
  std::string kind;
  int x, y;
  int64_t value;
  std::string text;
};
// The recording lambdas in SetUp capture nothing, so they reach the list through this function's
// static. It lives across tests, which is why SetUp empties it.
std::vector<DropCall>& Drops() {
  static std::vector<DropCall> calls;
  return calls;
}
// The answer the recording steps give: true plays a surface that took the item, false one that did
// not. A test may leave it false, so SetUp sets it again.
bool& Takes() {
  static bool takes = true;
  return takes;
}

class ApplyTest : public plan_testing::PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    folder_ = std::make_unique<ScopedProgramFolder>();
    WNDCLASS wc{};
    wc.lpfnWndProc = LibraryEntryWindowProc;
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "SymEntryClass";
    RegisterClass(&wc);
    casarix::testing::RegisterTestClass("ApplySwatch", 0, nullptr, DefWindowProc, int(sizeof(void*)));
    TheProgram().frame = frame_;
    // Plain SCROLLBAR windows stand in for the panes and do not overlap: the item bar covers x 600
    // to 680, the 3D view x 430 to 590 down to y 160, the palette bar the same x from y 170 to
    // 230. A point in one pane therefore belongs to that pane alone.
    LibraryItemBar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE, 600, 0, 80, 300, frame_, nullptr, nullptr,
                                    nullptr);
    keptView_ = View3DWindow;
    View3DWindow = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE, 430, 0, 160, 160, frame_, nullptr, nullptr,
                                  nullptr);
    ViewPaletteBarWindow = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE, 430, 170, 160, 60, frame_, nullptr,
                                          nullptr, nullptr);
    swatch_ = CreateWindowEx(0, "ApplySwatch", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, ViewPaletteBarWindow, nullptr,
                             nullptr, nullptr);
    // The swatch window holds the address of this member, so the tests read a drop's result
    // straight from entry_. Id 7 is expected back in CurrentPaletteEntryId.
    entry_.id = 7;
    entry_.values[0] = entry_.values[1] = 100;
    SetWindowLongPtr(swatch_, 0, reinterpret_cast<LONG_PTR>(&entry_));
    ResetLibraryState();
    SnapdropMode = 0;
    Drops().clear();
    Takes() = true;
    LibraryDropSteps& steps = TheLibraryDropSteps();
    kept_ = steps;
    steps.colour = [](int x, int y, COLORREF c, bool paint, int16_t id) {
      Drops().push_back({paint ? "paint" : "colour", x, y, int64_t(c), std::to_string(id)});
      return Takes();
    };
    steps.material = [](int x, int y, int32_t id) {
      Drops().push_back({"material", x, y, id, ""});
      return Takes();
    };
    steps.customMaterial = [](int x, int y, const char* file, const char* info) {
      // info may be null here, and building a std::string from null is undefined, hence the empty
      // text in its place.
      Drops().push_back({"custom", x, y, 0, std::string(file) + "|" + (info ? info : "")});
      return Takes();
    };
    steps.moulding = [](int x, int y, int32_t code) {
      Drops().push_back({"moulding", x, y, code, ""});
      return Takes();
    };
    steps.wallTrim = [](int x, int y, const LibraryItemFiles* f) {
      Drops().push_back({"trim", x, y, 0, f && f->dataPath ? f->dataPath : ""});
      return Takes();
    };
    // Each message box is answered with OK at once, so no test waits for a user; the boxes' texts
    // are read from the log, emptied here of what earlier tests left.
    saved_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::ClearInjected();
    casarix::SetMessageBoxResponder(saved_);
    TheLibraryDropSteps() = kept_;
    // No palette owns entry_, so the strings a drop put into it are freed here. Tests that set
    // none leave them null, which std::free accepts.
    std::free(entry_.itemName);
    std::free(entry_.paintFile);
    DestroyWindow(ViewPaletteBarWindow);
    ViewPaletteBarWindow = nullptr;
    DestroyWindow(View3DWindow);
    View3DWindow = keptView_;
    DestroyWindow(LibraryItemBar);
    LibraryItemBar = nullptr;
    TheProgram().frame = nullptr;
    SnapdropMode = 0;
    ResetLibraryState();
    folder_.reset();
    PlanTest::TearDown();
  }
  // The page's entry, as the bar's fills make them.
  HWND Entry(int16_t page, int32_t id, const char* data = nullptr, const char* info = nullptr, int16_t kind = 5) {
    LibraryPage = page;
    // The first child is asked for anew on each pass, since a destroyed window cannot lead to its
    // next sibling.
    for (HWND c = GetWindow(LibraryItemBar, GW_CHILD); c; c = GetWindow(LibraryItemBar, GW_CHILD)) DestroyWindow(c);
    // A data or info path makes a file-backed entry and id is then ignored; page 9 in the last
    // test gives the info path alone.
    if (data || info) return CreateLibraryEntry(LibraryItemBar, nullptr, data, info, -1, 1, kind);
    return CreateLibraryEntryById(LibraryItemBar, id, -1, 1, kind);
  }
  // A press on the entry at (10, 10), then a move and a release on the target in the target's own
  // coordinates. Nothing may be checked before Pump has delivered the queued input.
  void Drag(HWND entry, HWND onto, POINT at) {
    casarix::InjectMouseDown(entry, VK_LBUTTON, 10, 10);
    casarix::InjectMouseMove(onto, at.x, at.y);
    casarix::InjectMouseUp(onto, VK_LBUTTON, at.x, at.y);
    casarix::testing::Pump();
  }

  std::unique_ptr<ScopedProgramFolder> folder_;
  HWND keptView_ = nullptr;
  HWND swatch_ = nullptr;
  PaletteEntry entry_{};
  LibraryDropSteps kept_;
  casarix::MessageBoxAnswerer saved_;
};

TEST_F(ApplyTest, EachPageDropsItsItemOnTheSurfaceUnderThePointerInOneLabelledStep) {
  settings()->colourTable[0] = RGB(10, 20, 30);
  folder_->WriteText("Stone.QTI", "[Description]\nName=Stone\n");
  struct Case {
    const char* name;
    int16_t page, kind;
    int32_t id;
    const char* data;
    const char* drop;
    const char* label;
  };
  const Case cases[] = {
      {"a custom colour", 1, 4, 0, nullptr, "colour", "Color"},
      {"a built-in material", 2, 5, 850, nullptr, "material", "Material"},
      {"a custom material", 11, 11, 0, "Masonry\\Stone.QTX", "custom", "Custom Material"},
      {"an accessory", 16, 11, 0, "Accessories\\Exterior\\Ivy.QTX", "custom", "Accessory"},
      {"a moulding", 7, 7, 101, nullptr, "moulding", "Moulding/Wainscot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drops().clear();
    const std::string info = casarix::GetProgramFolder() + "\\Stone.QTI";
    HWND entry = Entry(c.page, c.id, c.data, c.data ? info.c_str() : nullptr, c.kind);
    ASSERT_NE(entry, nullptr);
    const int32_t steps = UndoStepCount;
    Drag(entry, View3DWindow, {60, 70});
    // ASSERT rather than EXPECT, because the next lines index the first element.
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].kind, c.drop);
    EXPECT_EQ(Drops()[0].x, 60);
    EXPECT_EQ(Drops()[0].y, 70);
    if (c.page == 1) EXPECT_EQ(Drops()[0].value, int64_t(RGB(10, 20, 30)));
    if (c.page == 2 || c.page == 7) EXPECT_EQ(Drops()[0].value, c.id);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, c.label);
    EXPECT_EQ(LibraryDragActive, 0);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  // Nothing took it (the sky): no step; a release on the plan: no drop at all.
  Takes() = false;
  HWND entry = Entry(2, 850);
  int32_t steps = UndoStepCount;
  Drag(entry, View3DWindow, {60, 70});
  EXPECT_EQ(UndoStepCount, steps);
  // Drops on the view are still in the list and would hide whether the release on the plan added
  // one.
  Drops().clear();
  Drag(entry, canvas_, {60, 70});
  EXPECT_TRUE(Drops().empty());
}

TEST_F(ApplyTest, TheWireframeStyleRefusesEitherWay) {
  settings()->RenderStyle = 1;
  // 0 drags the item, 1 starts a click run; the refusal must come for both, with one box, no drop
  // and no capture left.
  for (int snapdrop : {0, 1}) {
    SnapdropMode = uint8_t(snapdrop);
    casarix::ClearMessageBoxLog();
    HWND entry = Entry(2, 850);
    Drag(entry, View3DWindow, {60, 70});
    ASSERT_EQ(casarix::MessageBoxLog().size(), 1u) << snapdrop;
    // rfind with position 0 can match only at the start, so this tests the opening of the text and
    // leaves its ending open.
    EXPECT_EQ(casarix::MessageBoxLog()[0].text.rfind("Colors and materials cannot be applied when viewing in the 3D Wireframe", 0),
              0u);
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(ApplyTest, AClickRunAppliesAtEachClickAndIsOneStepAtTheEnd) {
  settings()->colourTable[0] = RGB(200, 10, 10);
  SnapdropMode = 1;
  HWND entry = Entry(1, 0, nullptr, nullptr, 4);
  const int32_t steps = UndoStepCount;
  RenderNeededFlag = false;
  // A press and release at one point picks the item up without dragging it; the clicks that follow
  // belong to the run.
  casarix::InjectMouseDown(entry, VK_LBUTTON, 10, 10);
  casarix::InjectMouseUp(entry, VK_LBUTTON, 10, 10);
  for (POINT p : {POINT{20, 30}, POINT{80, 40}, POINT{120, 100}}) casarix::InjectClick(View3DWindow, VK_LBUTTON, p.x, p.y);
  casarix::InjectClick(LibraryItemBar, VK_LBUTTON, 5, 5);  // ignored
  // Escape ends the run. Its three drops then count as one step, under the plural label "Colors"
  // where a single drop gives "Color".
  casarix::InjectKey(VK_ESCAPE);
  casarix::testing::Pump();
  ASSERT_EQ(Drops().size(), 3u);
  EXPECT_EQ(Drops()[2].x, 120);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Colors");
  EXPECT_TRUE(RenderNeededFlag);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ApplyTest, SwatchesTakeColoursPaintsAndMaterialsButNotMouldings) {
  // A paint: a colour swatch with the paint's marker and catalogue id, its file and number kept.
  LibraryPage = 17;
  // The bar gets a single paint, whose number is expected as the text "1"; 101 is the catalogue id
  // expected in values[1].
  FillPaintLibraryBar({{40, 50, 60, "Mist"}}, "Exterior\\Harbor.ini", 101);
  HWND paint = GetWindow(LibraryItemBar, GW_CHILD);
  ASSERT_NE(paint, nullptr);
  int32_t steps = UndoStepCount;
  Drag(paint, swatch_, {20, 20});
  EXPECT_EQ(entry_.kind, kSwatchColour);
  EXPECT_EQ(entry_.colour[0], 40);
  EXPECT_EQ(entry_.colour[2], 60);
  EXPECT_EQ(entry_.values[0], -1);
  EXPECT_EQ(entry_.values[1], 101);
  EXPECT_STREQ(entry_.paintFile, "Exterior\\Harbor.ini");
  EXPECT_STREQ(entry_.itemName, "1");
  EXPECT_EQ(CurrentPaletteEntryId, 7);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Palette Color");
  // A custom colour and a built-in material, field by field.
  settings()->colourTable[0] = RGB(1, 2, 3);
  Drag(Entry(1, 0, nullptr, nullptr, 4), swatch_, {20, 20});
  EXPECT_EQ(entry_.kind, kSwatchColour);
  EXPECT_EQ(entry_.colour[0], 1);
  EXPECT_EQ(entry_.colour[1], 2);
  EXPECT_EQ(entry_.colour[2], 3);
  // The paint before left -1 and 101 here. A plain colour has to put both back to 100, or the
  // swatch would still be marked as a paint.
  EXPECT_EQ(entry_.values[0], 100);
  EXPECT_EQ(entry_.values[1], 100);
  EXPECT_STREQ(LastUndoLabel, "Palette Color");
  Drag(Entry(2, 850), swatch_, {20, 20});
  EXPECT_EQ(entry_.kind, kSwatchMaterial);
  EXPECT_EQ(entry_.material, 850);
  EXPECT_STREQ(LastUndoLabel, "Palette Material");
  // A moulding changes nothing.
  steps = UndoStepCount;
  Drag(Entry(7, 101, nullptr, nullptr, 7), swatch_, {20, 20});
  EXPECT_EQ(entry_.kind, kSwatchMaterial);
  EXPECT_EQ(UndoStepCount, steps);
  // A custom material in a click run fills the swatch and ends the run.
  SnapdropMode = 1;
  const std::string info = casarix::GetProgramFolder() + "\\Stone.QTI";
  folder_->WriteText("Stone.QTI", "[Description]\nName=Stone\n");
  HWND custom = Entry(11, 0, "Masonry\\Stone.QTX", info.c_str(), 11);
  casarix::InjectMouseDown(custom, VK_LBUTTON, 10, 10);
  casarix::InjectMouseUp(custom, VK_LBUTTON, 10, 10);
  // One click on the swatch, with no Escape, has to both fill it and release the capture.
  casarix::InjectClick(swatch_, VK_LBUTTON, 20, 20);
  casarix::testing::Pump();
  EXPECT_EQ(entry_.kind, kSwatchCustomTexture);
  EXPECT_STREQ(entry_.itemName, "Masonry\\Stone.QTX");
  EXPECT_STREQ(LastUndoLabel, "Palette Custom Material");
  EXPECT_EQ(GetCapture(), nullptr) << "the run ended at the swatch";
}

TEST_F(ApplyTest, HoveringACustomMaterialDescribesItsSizeAndTransparency) {
  folder_->WriteText("Vine.QTI", "[Description]\nName=Vine\n[Size]\nWidth=-1\nHeight=12\n[Opacity]\nAlpha=1\n");
  const std::string info = casarix::GetProgramFolder() + "\\Vine.QTI";
  HWND entry = Entry(11, 0, "Garden\\Vine.QTX", info.c_str(), 11);
  // Sent straight to the entry's window procedure, so the status text is set on return and no Pump
  // is needed.
  SendMessage(entry, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  char text[300] = {};
  GetStatusTextMinus4(text, sizeof text);
  char twelve[64] = {};
  // The height goes through the program's own length formatter, so the expected text follows the
  // units in force; a width of -1 is shown as Stretch.
  FormatLength(12, twelve);
  EXPECT_EQ(std::string(text), std::string("Vine ------  (Width:Stretch, Height:") + twelve + ") ----- Transparent Black");
}

TEST_F(ApplyTest, NoDesignWindowOrACustomTextureStartsNoDrag) {
  HWND view = View3DWindow;
  View3DWindow = nullptr;
  HWND entry = Entry(2, 850);
  SendMessage(entry, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  // Put back before the ASSERT, which leaves the test when it fails: TearDown has to find the
  // window to destroy it.
  View3DWindow = view;
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].text,
            "Please create a new design, or open an existing design before attempting to place a texture.");
  EXPECT_EQ(GetCapture(), nullptr);
  // Page 9: nothing could take a custom texture, so no drag starts.
  folder_->WriteText("Textures\\Custom\\Wood.QTI", "[Description]\nName=Wood\n");
  HWND texture = Entry(9, 0, nullptr, (casarix::GetProgramFolder() + "\\Textures\\Custom\\Wood.QTI").c_str(), 9);
  Drag(texture, View3DWindow, {60, 70});
  EXPECT_TRUE(Drops().empty());
  EXPECT_EQ(LibraryDragActive, 0);
}

}  // namespace
