// The text tools with their real dialogs driven as a user would (a click on a text of the tool's
// kind edits it, anywhere else makes a new one from the dialog's result) and the viewpoint tool's
// camera and live 3D frames, through the real canvas.
#include "tools/text_viewpoint_tools.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "files/text_font.h"
#include "plan/text_edit_dialogs.h"
#include "plan/plan_text_objects.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/dialog_driver.h"
#include "tools/testing/tool_canvas.h"
#include "tools/tool_handlers.h"
#include "view3d/design_model.h"
#include "window3d/render_window_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Corners = std::vector<std::array<float, 3>>;

class TextToolTest : public tool_testing::ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    settings()->currentPlan = 256;
    settings()->textAlignment = 2;
    // The camera marker lies away from every press.
    settings()->walkViewerX = settings()->walkViewerZ = 3000;
  }
  void TearDown() override {
    casarix::SetModalDialogHook({});
    casarix::SetCommonDialogsScripted(false);
    ClearTextDialogText();
    ToolCanvasTest::TearDown();
  }
  // The dialog, when it opens, is given the text (typed into its box), a font of height -21
  // from its font dialog and, in the rotated editor, a custom angle; then OK or Cancel. It
  // records what it was opened with.
  void Answer(int ok, const char* text, int32_t angle = 0) {
    casarix::ModalDialogHook hook;
    hook.opened = [=, this](HWND dialog) {
      casarix::testing::DialogDriver d(dialog, true);
      ++dialogs_;
      openedRotated_ = d.Item(kTextAngleCustom) != nullptr;
      fontAtOpen_ = std::memcmp(&TheTextDialogResult.font, &DefaultTextFont, sizeof(TextFontRecord)) == 0;
      textAtOpen_ = TheTextDialogResult.text != nullptr;
      boxAtOpen_ = d.Text(kEditTextBox);
      d.SetText(kEditTextBox, text ? text : "");
      LOGFONT font{};
      std::memcpy(&font, &DefaultTextFont, sizeof font);
      font.lfHeight = -21;
      casarix::SetCommonDialogsScripted(true);
      casarix::AnswerFontDialog(font);
      d.Click(kEditTextFont);
      if (openedRotated_ && angle) {
        d.Click(kTextAngleCustom);
        d.SetText(kTextAngleDegrees, std::to_string(angle).c_str());
      }
      d.Click(ok ? IDOK : IDCANCEL);
    };
    casarix::SetModalDialogHook(hook);
  }
  // The box the dialog measures for one line of text in the canvas, with the font it was given.
  static POINT MeasuredBox(const char* text) {
    LOGFONT font{};
    std::memcpy(&font, &DefaultTextFont, sizeof font);
    HDC dc = GetDC(ActivePlanCanvas);
    int32_t height = 0;
    const int32_t width = MeasureTextExtent(dc, text, &font, &height);
    ReleaseDC(ActivePlanCanvas, dc);
    return {LONG(std::trunc((width ? width : 100) * 1.1)), LONG(std::trunc((height ? height : 100) * 1.1))};
  }
  int dialogs_ = 0;
  std::string boxAtOpen_;
  bool openedRotated_ = false, fontAtOpen_ = false, textAtOpen_ = true;
};

TEST_F(TextToolTest, ANewTextTakesTheDialogsResultAtTheRelease) {
  struct Case {
    int32_t tool;
    int32_t angle;
    int16_t kind;
    float firstFloat;
    int32_t style;
  } cases[] = {{206, 0, 145, 0.0f, 2}, {207, 30, 144, 30.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ClearWorkingFloor();
    dialogs_ = 0;
    Answer(1, "Kitchen", c.angle);
    // The release as the canvas hands it over, before any paint can lay the text out anew.
    ActiveToolId = c.tool;
    const float up[3] = {-40, 0, -30};
    std::copy(up, up + 3, TheDragContext.upPoint);
    TheDragContext.upWindowPoint[0] = -40, TheDragContext.upWindowPoint[1] = -30;
    TextTool(-40, 0, -30, 3);
    EXPECT_EQ(dialogs_, 1);
    EXPECT_EQ(openedRotated_, c.tool == 207);
    EXPECT_TRUE(fontAtOpen_);
    EXPECT_FALSE(textAtOpen_);
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, c.kind);
    // The rotated editor measures nothing: its box is empty.
    const POINT box = c.kind == 145 ? MeasuredBox("Kitchen") : POINT{0, 0};
    const float w = float(box.x), h = float(box.y);
    ExpectPoints(o, Corners{{-40, 0, -30}, {-40 + w, 0, -30}, {-40 + w, 0, -30 + h}, {-40, 0, -30 + h}});
    EXPECT_FLOAT_EQ(o->kindValues[0], c.firstFloat);
    EXPECT_FLOAT_EQ(o->kindValues[1], w);
    EXPECT_FLOAT_EQ(o->kindValues[2], h);
    EXPECT_EQ(o->alignment, c.kind == 145 ? c.style : int32_t(w));
    EXPECT_EQ(o->planCategories, 256);
    ASSERT_TRUE(o->kindData);
    EXPECT_STREQ(static_cast<const char*>(o->kindData), "Kitchen");
    ASSERT_EQ(o->bufferSize, int32_t(sizeof(TextFontRecord)));
    ASSERT_NE(o->buffer, static_cast<void*>(&TheTextDialogResult.font));
    EXPECT_EQ(static_cast<const TextFontRecord*>(o->buffer)->height, -21);
    EXPECT_EQ(TheTextDialogResult.text, nullptr);
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

TEST_F(TextToolTest, CancelOrAnEmptyTextMakesNothing) {
  struct Case {
    int ok;
    const char* text;
  } cases[] = {{0, "Hall"}, {1, ""}, {1, nullptr}};
  for (const Case& c : cases) {
    for (int32_t tool : {206, 207}) {
      SCOPED_TRACE(testing::Message() << c.ok << " " << (c.text ? c.text : "none") << " " << tool);
      Answer(c.ok, c.text);
      Drag(tool, {0, 0}, {{30, 0}});
      EXPECT_TRUE(Objects().empty());
      EXPECT_EQ(PlanMouseCaptured, 0);
    }
  }
  // A click makes a text: there is no drag threshold.
  Answer(1, "Porch");
  Drag(206, {-40, -30}, {{-40, -30}});
  EXPECT_EQ(Objects().size(), 1u);
  ClearWorkingFloor();
}

TEST_F(TextToolTest, AClickOnATextOfTheToolsKindOpensItForEditing) {
  Answer(1, "Block");
  Drag(206, {-100, -60}, {{-100, -60}});
  ObjectRecord* block = LastObject();
  Answer(1, "Turned");
  Drag(207, {40, 40}, {{40, 40}});
  ObjectRecord* turned = LastObject();
  ASSERT_TRUE(block && turned && block != turned);
  // On the middle of each text's first edge, as the plan laid it out.
  const auto onEdge = [](const ObjectRecord* o) {
    const float* a = o->firstPoint->position;
    const float* b = o->firstPoint->next->position;
    return POINT{LONG(std::lround((a[0] + b[0]) / 2)), LONG(std::lround((a[2] + b[2]) / 2))};
  };
  const POINT onBlock = onEdge(block), onTurned = onEdge(turned);
  struct Case {
    int32_t tool;
    POINT at;
    ObjectRecord* edited;
  } cases[] = {
      {206, onBlock, block},
      {207, onTurned, turned},
      {207, onBlock, nullptr},  // a text of the other kind: a new one instead
      {206, onTurned, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << " " << c.at.x);
    const std::string old = c.edited ? static_cast<const char*>(c.edited->kindData) : "";
    dialogs_ = 0;
    Answer(1, "New");
    const size_t before = Objects().size();
    Drag(c.tool, c.at, {c.at});
    EXPECT_EQ(dialogs_, 1);
    EXPECT_EQ(openedRotated_, c.tool == 207);
    // The editor opens with the text it edits; a new text starts empty.
    EXPECT_EQ(boxAtOpen_, old);
    if (c.edited) {
      EXPECT_EQ(Objects().size(), before);
      EXPECT_STREQ(static_cast<const char*>(c.edited->kindData), "New");
    } else {
      EXPECT_EQ(Objects().size(), before + 1);
    }
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

// What the 3D frame showed each time it was drawn.
struct Frame {
  float x, z, heading;
};
std::vector<Frame> Frames;
void RecordFrame() {
  const DesignSettings* s = ActiveDesign->settings;
  Frames.push_back({s->walkViewerX, s->walkViewerZ, s->walkHeading});
}

class ViewPointToolTest : public tool_testing::ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    settings()->walkViewerX = settings()->walkViewerZ = 3000;
    settings()->viewingMethod = 1;
    Frames.clear();
    ViewpointFrameDrawer = RecordFrame;
  }
  void TearDown() override {
    ViewpointFrameDrawer = DrawViewpointFrame;
    SceneRenderPending = 0;
    ToolCanvasTest::TearDown();
  }
};

TEST_F(ViewPointToolTest, TheCameraMovesToThePressAndTurnsTowardThePointerWhileThe3DViewFollows) {
  struct Case {
    POINT to;
    float heading;
  } cases[] = {{{0, -100}, 0.0f}, {{100, 0}, 270.0f}, {{0, 100}, 180.0f}, {{-100, 0}, 90.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << " " << c.to.y);
    Frames.clear();
    SceneRenderPending = 0;
    settings()->walkViewerX = settings()->walkViewerZ = 3000;
    Drag(205, {20, 10}, {{20 + c.to.x / 2, 10 + c.to.y / 2}, {20 + c.to.x, 10 + c.to.y}});
    ASSERT_GE(Frames.size(), 4u);
    // The press: the position first, then the direction of a drag not yet made (t = 0).
    EXPECT_FLOAT_EQ(Frames[0].x, 20.0f);
    EXPECT_FLOAT_EQ(Frames[0].z, 10.0f);
    EXPECT_FLOAT_EQ(Frames[1].heading, 90.0f);
    for (const Frame& f : Frames) {
      EXPECT_FLOAT_EQ(f.x, 20.0f);
      EXPECT_FLOAT_EQ(f.z, 10.0f);
    }
    EXPECT_NEAR(Frames.back().heading, c.heading, 0.01f);
    EXPECT_NEAR(settings()->walkHeading, c.heading, 0.01f);
    EXPECT_EQ(ActiveToolId, 205);
    EXPECT_EQ(PlanDragInProgress, 0);
    EXPECT_EQ(SceneRenderPending, 1);
    EXPECT_EQ(PlanMouseCaptured, 0);
    EXPECT_EQ(UndoStepsOfLastDrag(), 0);
  }
}

TEST_F(ViewPointToolTest, AClickShorterThanFiveUnitsKeepsThePositionAndLeavesTheTool) {
  struct Case {
    POINT to;
    int32_t toolAfter;
  } cases[] = {{{23, 10}, 200}, {{25, 10}, 205}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to.x);
    Drag(205, {20, 10}, {c.to});
    EXPECT_FLOAT_EQ(settings()->walkViewerX, 20.0f);
    EXPECT_FLOAT_EQ(settings()->walkViewerZ, 10.0f);
    EXPECT_EQ(ActiveToolId, c.toolAfter);
    EXPECT_EQ(PlanMouseCaptured, 0);
    settings()->walkViewerX = settings()->walkViewerZ = 3000;
  }
}

TEST_F(ViewPointToolTest, TheViewTriangleIsDrawnInvertingAndTakenAwayByTheNextCall) {
  const std::vector<uint32_t> before = Paint();
  float* a = TheDragContext.anchorPoint;
  a[0] = a[1] = a[2] = 0;
  // The apex at the press, the base 100 units up and 120 across.
  const POINT inside = Client({0, -80}), beyond = Client({70, -80});
  ViewPointTool(0, 0, 0, 0, -100, 2);
  int w = 0, h = 0;
  const std::vector<uint32_t> drawn = casarix::CaptureWindowImage(canvas_, &w, &h);
  EXPECT_EQ(drawn[beyond.y * w + beyond.x], before[beyond.y * w + beyond.x]);
  EXPECT_NE(drawn[inside.y * w + inside.x], before[inside.y * w + inside.x]);
  ViewPointTool(0, 0, 0, 0, -100, 2);
  EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
  EXPECT_EQ(Frames.size(), 2u);
}

}  // namespace
