/*
 * Checks text objects, text blocks and text boxes against a real canvas window and real fonts.
 * Expected sizes are worked out from the measured text or line height, so the tests do not depend
 * on the metrics of one font. The first tests call the functions directly; those built on
 * TypedTextBoxTest send keys through the message queue and look at what the canvas made of them.
 * Tests that give a box an EDIT window clear kindData before destroying that window, so that no
 * object is left with a dead handle.
 */
#include "core/records/group.h"
#include "core/kinds/plan_object_services.h"
#include "core/records/selection.h"
#include "plan/plan_symbols.h"
#include "plan/plan_text_boxes.h"
#include "plan/plan_text_objects.h"
#include "plan/testing/plan_fixture.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/input_inject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace plan_testing;

namespace {

class TextObjectsTest : public PlanTest {
 protected:
  ObjectRecord* Text(const char* text, float x, float z, float degrees) {
    // The 6 by 6 outline matters only for its centre, since drawing a text that can be measured
    // rewrites all four corners.
    ObjectRecord* t =
        MakeOutline(ObjectKind::Text, {{x - 3, z - 3}, {x + 3, z - 3}, {x + 3, z + 3}, {x - 3, z + 3}}, true, floor(0));
    t->kindData = strdup(text);
    t->kindValues[0] = degrees;
    return t;
  }
  ObjectRecord* Block(float left, float top, float right, float bottom) {
    ObjectRecord* t =
        MakeOutline(ObjectKind::TextBlock, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true, floor(0));
    t->kindData = strdup("text");
    return t;
  }
  // The corners as plan (x, z) pairs in chain order, so a comparison also catches points that
  // changed places.
  static std::vector<std::pair<float, float>> Corners(const ObjectRecord* o) {
    std::vector<std::pair<float, float>> out;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) out.push_back({p->position[0], p->position[2]});
    return out;
  }
};

TEST_F(TextObjectsTest, ARotatedTextFitsItsBoxAroundItsCentre) {
  ObjectRecord* empty = Text("", 50, 50, 0);
  ObjectRecord* level = Text("Level text", -80, -60, 0);
  ObjectRecord* upright = Text("Level text", 80, 0, 90);
  const auto emptyBefore = Corners(empty);
  HDC dc = GetDC(canvas_);
  DrawTextObjectKind144(dc, empty);
  DrawTextObjectKind144(dc, level);
  DrawTextObjectKind144(dc, upright);
  // Measured with the same font as the drawing used, which gives the expected half width on
  // whatever fonts the machine has.
  const int32_t width = MeasureTextExtent(dc, "Level text", TextObjectFont(level), nullptr);
  ReleaseDC(canvas_, dc);
  EXPECT_EQ(Corners(empty), emptyBefore);  // nothing measured: nothing changed or drawn
  const int32_t hw = width / 2;
  ASSERT_GT(hw, 0);
  EXPECT_EQ(level->alignment, hw);
  const std::vector<std::pair<float, float>> flat = {
      {-80.0f - hw, -50.0f}, {-80.0f + hw, -50.0f}, {-80.0f + hw, -70.0f}, {-80.0f - hw, -70.0f}};
  // At angle 0: D = (hw, 0), N = (0, -10) (up the screen).
  const auto got = Corners(level);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i].first, flat[i].first, 0.01f) << i;
    EXPECT_NEAR(got[i].second, flat[i].second, 0.01f) << i;
  }
  // At 90 degrees the box stands upright around the same centre: 20 wide, 2 hw high.
  const auto up = Corners(upright);
  // Here D = (0, -hw) and N = (-10, 0), so the first corner, centre - D - N, is (80 + 10, 0 + hw).
  EXPECT_NEAR(up[0].first, 90.0f, 0.01f);
  EXPECT_NEAR(up[0].second, float(hw), 0.01f);
  EXPECT_NEAR(up[2].first, 70.0f, 0.01f);
  EXPECT_NEAR(up[2].second, -float(hw), 0.01f);
  // Slots 1 and 4 of the 3D box are the smallest and largest x, 80 - 10 and 80 + 10; they show
  // that the extents were recomputed after the corners moved.
  EXPECT_NEAR(upright->box[1], 70.0f, 0.01f);
  EXPECT_NEAR(upright->box[4], 90.0f, 0.01f);
}

TEST_F(TextObjectsTest, MeasuringNeedsEveryArgument) {
  HDC dc = GetDC(canvas_);
  int32_t height = -1;
  // A null object yields the default text font, copied here so that its address can be passed on.
  LOGFONT font = *TextObjectFont(nullptr);
  EXPECT_GT(MeasureTextExtent(dc, "Wide", &font, &height), 0);
  EXPECT_GT(height, 0);
  EXPECT_EQ(MeasureTextExtent(dc, nullptr, &font, &height), 0);
  // The call before left a height above 0, so a 0 here proves that the failing call cleared it.
  EXPECT_EQ(height, 0);
  EXPECT_EQ(MeasureTextExtent(dc, "Wide", nullptr, nullptr), 0);
  EXPECT_EQ(MeasureTextExtent(nullptr, "Wide", &font, nullptr), 0);
  ReleaseDC(canvas_, dc);
}

TEST_F(TextObjectsTest, ATextBlockGrowsToItsMinimumFromItsLeftAndTopEdges) {
  struct Case {
    float left, top, right, bottom;
    float minimumWidth, minimumHeight;
    std::vector<std::pair<float, float>> want;
  };
  // In the first case a 20 by 20 block with a minimum of 100 by 50 keeps its left 10 and top 20
  // and ends at 10 + 100 = 110 and 20 + 50 = 70.
  const Case cases[] = {
      {10, 20, 30, 40, 100, 50, {{10, 20}, {110, 20}, {110, 70}, {10, 70}}},
      // Reversed corners: the smaller x and z stay.
      {30, 40, 10, 20, 100, 50, {{10, 20}, {110, 20}, {110, 70}, {10, 70}}},
      // Already wide enough across: only the height grows.
      {10, 20, 210, 40, 100, 50, {{10, 20}, {210, 20}, {210, 70}, {10, 70}}},
      // A minimum below 1 does nothing.
      {10, 20, 30, 40, 0.5f, 50, {{10, 20}, {30, 20}, {30, 40}, {10, 40}}},
  };
  for (const Case& c : cases) {
    ObjectRecord* t = Block(c.left, c.top, c.right, c.bottom);
    // The minimum width and height sit in kindValues 1 and 2. The last case has a usable height of
    // 50 yet stays 20 high, so one minimum below 1 turns off both.
    t->kindValues[1] = c.minimumWidth, t->kindValues[2] = c.minimumHeight;
    EnforceTextBoxMinimumSize(t);
    // Exact comparison works because the coordinates are small whole numbers, which a float holds
    // without rounding.
    EXPECT_EQ(Corners(t), c.want) << c.left << ", " << c.top;
  }
}

TEST_F(TextObjectsTest, TextBoxesAreFoundByTheirWindowOnShownFloors) {
  HWND edit = CreateTextEditWindow(WS_CHILD | ES_MULTILINE, 0, 0, 50, 20, canvas_);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetDlgCtrlID(edit), 1);
  ObjectRecord* box = MakeOutline(ObjectKind::TextEditor, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true, floor(0));
  box->kindData = edit;
  EXPECT_EQ(FindTextObjectByEditWindow(edit, false), box);
  // The box is not selected yet, so the search limited to selected boxes must miss it although the
  // window matches.
  EXPECT_EQ(FindTextObjectByEditWindow(edit, true), nullptr);
  SelectPlanObject(box, 1, false);
  EXPECT_EQ(FindTextObjectByEditWindow(edit, true), box);
  EXPECT_EQ(FindTextBoxInLayer(floor(0), edit, true), box);
  // Hiding the floor separates the two searches: the chain of layers skips it, the search in a
  // single layer does not.
  floor(0)->shown = 0;
  EXPECT_EQ(FindTextBoxInLayers(design_->firstFloor, edit, false), nullptr);
  EXPECT_EQ(FindTextBoxInLayer(floor(0), edit, false), box);  // one layer is searched whatever it shows
  floor(0)->shown = 1;
  // Detached first, because the box outlives the window in this test.
  box->kindData = nullptr;
  DestroyWindow(edit);
}

TEST_F(TextObjectsTest, RecreatingAnEditWindowKeepsItWithTheAlignmentOfItsCode) {
  // Starting right-aligned makes code 40 a real test: it passes only if the old alignment bit is
  // cleared, as ES_LEFT adds no bit of its own.
  HWND edit = CreateTextEditWindow(WS_CHILD | ES_MULTILINE | ES_RIGHT, 0, 0, 50, 20, canvas_);
  const struct {
    int32_t code;
    // The cases run in order on one window, so the unknown code 7 is expected to keep the right
    // alignment that code 42 set just before it.
    DWORD alignment;
  } cases[] = {{40, ES_LEFT}, {41, ES_CENTER}, {42, ES_RIGHT}, {7, ES_RIGHT}};
  for (const auto& c : cases) {
    EXPECT_EQ(RecreateTextEditWindow(edit, c.code, nullptr), edit);
    const DWORD style = static_cast<DWORD>(GetWindowLong(edit, GWL_STYLE));
    EXPECT_EQ(style & (ES_CENTER | ES_RIGHT), c.alignment) << c.code;
    EXPECT_TRUE(style & ES_MULTILINE);
  }
  EXPECT_EQ(RecreateTextEditWindow(nullptr, 40, nullptr), nullptr);
  DestroyWindow(edit);
}

TEST_F(TextObjectsTest, ResizingFollowsTheAxesOfTheView) {
  settings()->planZoom = 1.0f;  // the rectangle is in zoomed units: at zoom 1 they are plan points
  ResetPlanView();
  struct Case {
    int16_t orientation;
    bool changes;
    int across;  // the axis left alone
  };
  // The axis left alone is the one the view looks along: y in the top plan (2), z from the front
  // (1), x from the side (3). Orientation 0 is out of range and must change nothing.
  const Case cases[] = {{2, true, 1}, {1, true, 2}, {3, true, 0}, {0, false, 0}};
  for (const Case& c : cases) {
    settings()->viewOrientation = c.orientation;
    ObjectRecord* box = MakeOutline(ObjectKind::TextEditor, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}, true, floor(0));
    // A height of 7 in each point marks y, so it shows afterwards whether the resize wrote that
    // axis.
    for (OutlinePoint* p = box->firstPoint; p; p = p->next) p->position[1] = 7;
    box->viewRect[0] = 10, box->viewRect[1] = 20, box->viewRect[2] = 30, box->viewRect[3] = 120;
    const RECT f = {50, 40, 0, 0};  // reversed: 50 wide, 40 high, 46 after growing by 3
    ResizeTextBoxToRect(box, &f);
    if (!c.changes) {
      EXPECT_EQ(box->viewRect[2], 30.0f);
      EXPECT_EQ(box->firstPoint->position[0], 1.0f);
      continue;
    }
    // Top 10 plus the grown height 46. The width of 50 is ignored, so left and right keep 20 and
    // 120.
    EXPECT_EQ(box->viewRect[2], 56.0f) << c.orientation;
    EXPECT_EQ(box->viewRect[1], 20.0f);
    EXPECT_EQ(box->viewRect[3], 120.0f);
    // In the front and side views y is the vertical axis and gets overwritten; only the top plan
    // keeps the 7.
    if (c.across != 1) EXPECT_NE(box->firstPoint->position[1], 7.0f) << c.orientation;
    else EXPECT_EQ(box->firstPoint->position[1], 7.0f);
  }
  settings()->viewOrientation = 2;
  // In the top plan: P1 at (left, top), P3 at (right, bottom), the 3D box flat in y.
  ObjectRecord* box = MakeOutline(ObjectKind::TextEditor, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}, true, floor(0));
  box->viewRect[0] = 10, box->viewRect[1] = 20, box->viewRect[2] = 30, box->viewRect[3] = 120;
  // 34 high becomes 40 after growing by 3 on both sides, so the bottom lands at 10 + 40 = 50.
  const RECT f = {0, 0, 100, 34};
  ResizeTextBoxToRect(box, &f);
  EXPECT_NEAR(box->firstPoint->position[0], 20.0f, 0.01f);
  EXPECT_NEAR(box->firstPoint->position[2], 10.0f, 0.01f);
  EXPECT_NEAR(box->firstPoint->next->next->position[0], 120.0f, 0.01f);
  EXPECT_NEAR(box->firstPoint->next->next->position[2], 50.0f, 0.01f);
  EXPECT_EQ(box->box[0], 0.0f);
  EXPECT_EQ(box->box[3], 0.0f);
  EXPECT_NEAR(box->box[5], 50.0f, 0.01f);
}

// A text box typed into through the real canvas: the canvas refits it on EN_UPDATE.
class TypedTextBoxTest : public TextObjectsTest {
 protected:
  void SetUp() override {
    TextObjectsTest::SetUp();
    edit_ = CreateTextEditWindow(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 20, 20, 150, 60, canvas_);
    box_ = MakeOutline(ObjectKind::TextEditor, {{20, 20}, {170, 20}, {170, 80}, {20, 80}}, true, floor(0));
    box_->kindData = edit_;
    // Top, left, bottom, right: the same rectangle as the outline above, which runs from (20, 20)
    // to (170, 80).
    box_->viewRect[0] = 20, box_->viewRect[1] = 20, box_->viewRect[2] = 80, box_->viewRect[3] = 170;
    SetFocus(edit_);
    // Handles the messages left from creating and focusing the window, so that they do not mix
    // with those of the keys typed later.
    casarix::testing::Pump();
  }
  void TearDown() override {
    // Cleared before the window goes and before the base class tears down the design, so neither
    // step meets a box with a dead handle.
    box_->kindData = nullptr;
    DestroyWindow(edit_);
    TextObjectsTest::TearDown();
  }
  // Types a key into the focused edit window, handing on only that window's messages, so
  // that the canvas keeps what the typing invalidated.
  void Type(int vk, char ch = 0) {
    casarix::InjectKey(vk, ch);
    MSG m;
    // The filter on the focused window leaves the canvas's own paint waiting, which would
    // otherwise clear its update region before the test reads it. The limit of 100 ends the loop
    // even if messages keep coming.
    for (int guard = 0; guard < 100 && PeekMessage(&m, GetFocus(), 0, 0, PM_REMOVE); ++guard) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  // Measures as FitTextObjectToEditText does: the control's font if it has one, else the font a
  // fresh DC starts with.
  LONG LineHeight() const {
    HDC dc = GetDC(edit_);
    auto* font = reinterpret_cast<HGDIOBJ>(SendMessage(edit_, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRIC m{};
    GetTextMetrics(dc, &m);
    if (old) SelectObject(dc, old);
    ReleaseDC(edit_, dc);
    return m.tmHeight;
  }
  float Height() const { return box_->viewRect[2] - box_->viewRect[0]; }
  HWND edit_ = nullptr;
  ObjectRecord* box_ = nullptr;
};

TEST_F(TypedTextBoxTest, ALineBreakGrowsTheBoxByOneLineAndInvalidatesBothRectangles) {
  Type('A', 'a');  // the first notification fits the box to one line
  const LONG h = LineHeight();
  ASSERT_GT(h, 0);
  // One line, the 5 added below the lines, and 3 on each side for the gap between box and window.
  EXPECT_FLOAT_EQ(Height(), float(h + 5 + 6));
  // Empties the update region, so whatever is found in it later comes from the keys typed after
  // this.
  ValidateRect(canvas_, nullptr);
  RECT dirty{};
  Type('B', 'b');
  EXPECT_FALSE(GetUpdateRect(canvas_, &dirty, FALSE)) << "typing within a line invalidates nothing";
  EXPECT_FLOAT_EQ(Height(), float(h + 5 + 6));
  const float top = box_->viewRect[0], left = box_->viewRect[1], right = box_->viewRect[3];
  const float oldBottom = box_->viewRect[2];
  Type(VK_RETURN, '\r');
  // Only the line count has changed, so the box grows by exactly one line height; the 5 and the 6
  // are not added again.
  EXPECT_FLOAT_EQ(Height(), float(2 * h + 5 + 6));
  EXPECT_EQ(box_->viewRect[0], top);
  EXPECT_EQ(box_->viewRect[1], left);
  EXPECT_EQ(box_->viewRect[3], right);
  ASSERT_TRUE(GetUpdateRect(canvas_, &dirty, FALSE));
  // The old and the new rectangle, each grown by 5, in device units of the canvas.
  HDC dc = GetDC(canvas_);
  // Top, left and right stay and the bottom moves down, so the old rectangle lies inside the new
  // one and the bounds of both are simply the new one grown by 5.
  POINT corners[2] = {{LONG(left) - 5, LONG(top) - 5}, {LONG(right) + 5, LONG(std::lround(box_->viewRect[2])) + 5}};
  LPtoDP(dc, corners, 2);
  ReleaseDC(canvas_, dc);
  EXPECT_EQ(dirty.left, corners[0].x);
  EXPECT_EQ(dirty.top, corners[0].y);
  EXPECT_EQ(dirty.right, corners[1].x);
  EXPECT_EQ(dirty.bottom, corners[1].y);
  EXPECT_GT(box_->viewRect[2], oldBottom);
  // The outline follows in the plan, in plan points (the zoom taken out).
  EXPECT_NEAR(box_->firstPoint->next->next->position[2] - box_->firstPoint->position[2],
              float(2 * h + 5 + 6) / settings()->planZoom, 0.01f);
}

// What is typed into a box's window is the box's text: the files write the box, not its window.
TEST_F(TypedTextBoxTest, TheBoxKeepsWhatIsTypedIntoItsWindow) {
  Type('A', 'a');
  Type('B', 'b');
  // Reads the box's own copy, not the window, so it fails if the text is not taken over after each
  // key.
  EXPECT_STREQ(box_->extraText, "ab");
}

// A box read from an object file comes with its text and no window: the plan's paint gives it
// one over the box, disabled, holding the text in the box's alignment.
TEST_F(TextObjectsTest, ABoxWithoutAWindowGetsOneWhenThePlanIsPainted) {
  ObjectRecord* box = MakeOutline(ObjectKind::TextEditor, {{20, 20}, {170, 20}, {170, 80}, {20, 80}}, true, floor(0));
  // Allocated with strdup because the box's text is released with free when a window's text
  // replaces it.
  box->extraText = strdup("Pantry");
  box->alignment = 2;  // centred
  RecomputeObjectExtents(box);
  InvalidateRect(canvas_, nullptr, TRUE);
  // The pending paint runs here and has the canvas place the windows, which is when the box gets
  // its own.
  casarix::testing::Pump();
  HWND edit = static_cast<HWND>(box->kindData);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetParent(edit), canvas_);
  char text[32] = "";
  GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "Pantry");
  EXPECT_FALSE(IsWindowEnabled(edit));
  EXPECT_NE(GetWindowLong(edit, GWL_STYLE) & ES_CENTER, 0);
  RECT shown{};
  GetWindowRect(edit, &shown);
  // A RECT is laid out as two POINTs, so both corners are converted from screen to canvas
  // coordinates in one call.
  MapWindowPoints(nullptr, canvas_, reinterpret_cast<POINT*>(&shown), 2);
  HDC dc = GetDC(canvas_);
  // The window is placed 3 units inside the box, so its top left corner is the box's own plus 3,
  // taken to device units as the placing does.
  POINT corner = {LONG(std::lround(box->viewRect[1])) + 3, LONG(std::lround(box->viewRect[0])) + 3};
  LPtoDP(dc, &corner, 1);
  ReleaseDC(canvas_, dc);
  EXPECT_EQ(shown.left, corner.x);
  EXPECT_EQ(shown.top, corner.y);
  box->kindData = nullptr;
  DestroyWindow(edit);
}

TEST_F(TypedTextBoxTest, AWindowNoTextBoxHoldsChangesNothing) {
  // Same parent and much the same style as a box's window; the only difference that counts is that
  // no object holds its handle.
  HWND stray = CreateTextEditWindow(WS_CHILD | WS_VISIBLE | ES_MULTILINE, 20, 120, 150, 60, canvas_);
  const float before[4] = {box_->viewRect[0], box_->viewRect[1], box_->viewRect[2], box_->viewRect[3]};
  SetFocus(stray);
  ValidateRect(canvas_, nullptr);
  Type('A', 'a');
  // A line break would make a box grow, so an unchanged rectangle here shows that the typing was
  // not credited to the one box on the floor.
  Type(VK_RETURN, '\r');
  RECT dirty{};
  EXPECT_FALSE(GetUpdateRect(canvas_, &dirty, FALSE));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(box_->viewRect[i], before[i]);
  DestroyWindow(stray);
}

}  // namespace
