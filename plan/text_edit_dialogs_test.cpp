// The Edit Text dialogs driven as a user would: the template by the text's alignment, the typed
// lines measured in the plan canvas, the font from the font dialog made the default of new
// texts, an emptied text deleted, Cancel leaving the text as it was, and the rotated editor's
// angle choices.
#include "plan/text_edit_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "pages/testing/dialog_fixture.h"
#include "plan/plan_text_objects.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/testing/commdlg_script.h"

namespace {

using casarix::testing::DialogDriver;

class EditTextDialogTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    canvas_ = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                             nullptr);
    ActivePlanCanvas = canvas_;
    savedDefault_ = DefaultTextFont;
    casarix::SetCommonDialogsScripted(true);
  }
  void TearDown() override {
    casarix::SetModalDialogHook({});
    casarix::SetCommonDialogsScripted(false);
    ClearTextDialogText();
    DefaultTextFont = savedDefault_;
    ActivePlanCanvas = nullptr;
    DestroyWindow(canvas_);
    EngineDialogTest::TearDown();
  }
  // Every dialog that opens runs `script`.
  void WhenOpen(std::function<void(DialogDriver&)> script) {
    casarix::ModalDialogHook hook;
    hook.opened = [script](HWND dialog) {
      DialogDriver d(dialog, true);
      script(d);
    };
    casarix::SetModalDialogHook(hook);
  }
  // A text of `kind` on the working floor: corners (10, 40) to (60, 70), its text and font.
  static ObjectRecord* AddText(int16_t kind, const char* text, int32_t alignment = 0, float angle = 0) {
    ObjectRecord* o = CreateObject(kind, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    for (const auto& [x, z] : {std::pair{10.0f, 40.0f}, {60.0f, 40.0f}, {60.0f, 70.0f}, {10.0f, 70.0f}})
      AppendOutlinePoint(CreatePointAt(x, 0, z), o);
    o->kindData = strdup(text);
    o->alignment = alignment;
    o->kindValues[0] = angle;
    o->buffer = std::calloc(1, sizeof(TextFontRecord));
    o->bufferSize = sizeof(TextFontRecord);
    TextFontRecord font = DefaultTextFont;
    font.height = -13;
    std::memcpy(o->buffer, &font, sizeof font);
    AppendObjectToLayer(o, ActiveDesign->workingFloor);
    return o;
  }
  static bool OnFloor(const ObjectRecord* o) {
    for (const ObjectRecord* p = ActiveDesign->workingFloor->firstObject; p; p = p->next)
      if (p == o) return true;
    return false;
  }
  static LOGFONT Font(const char* face, int32_t height) {
    LOGFONT f{};
    std::memcpy(&f, &DefaultTextFont, sizeof f);
    std::strncpy(f.lfFaceName, face, sizeof f.lfFaceName - 1);
    f.lfHeight = height;
    return f;
  }
  // The box of the lines in the font, as the dialog measures it in the canvas.
  POINT Measured(const std::vector<std::string>& lines, const LOGFONT& font) const {
    HDC dc = GetDC(canvas_);
    int32_t widest = 0, total = 0;
    for (const std::string& line : lines) {
      int32_t h = 0;
      widest = std::max(widest, MeasureTextExtent(dc, line.empty() ? " " : line.c_str(), &font, &h));
      total += h;
    }
    ReleaseDC(canvas_, dc);
    return {LONG(std::trunc((widest ? widest : 100) * 1.1)), LONG(std::trunc((total ? total : 100) * 1.1))};
  }
  HWND canvas_ = nullptr;
  TextFontRecord savedDefault_{};
};

TEST_F(EditTextDialogTest, TheTemplateFollowsTheAlignment) {
  struct Case {
    int32_t alignment;
    bool object;
    DWORD style;
  } cases[] = {{0, true, ES_LEFT}, {1, true, ES_CENTER}, {2, true, ES_RIGHT}, {7, true, ES_LEFT}, {2, false, ES_LEFT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alignment << " " << c.object);
    ObjectRecord* o = c.object ? AddText(ObjectKind::TextBlock, "Hall", c.alignment) : nullptr;
    DWORD style = 0;
    std::string shown;
    WhenOpen([&](DialogDriver& d) {
      style = DWORD(GetWindowLong(d.Item(kEditTextBox), GWL_STYLE));
      shown = d.Text(kEditTextBox);
      d.Click(IDCANCEL);
    });
    if (o) {
      EditMultiLineText(o);
    } else {
      ClearTextDialogText();
      EXPECT_EQ(ShowEditTextDialog(), 0);
    }
    EXPECT_EQ(style & (ES_CENTER | ES_RIGHT), c.style);
    EXPECT_EQ(shown, o ? "Hall" : "");
  }
}

// Two lines with an empty one between them, in a font of the font dialog: the box fits the
// three lines, the font becomes the text's and the default, and a new text starts in it.
TEST_F(EditTextDialogTest, OkMeasuresTheLinesAndKeepsTheFont) {
  ObjectRecord* o = AddText(ObjectKind::TextBlock, "Hall", 0);
  const LOGFONT arial = Font("Liberation Sans", -20);
  WhenOpen([&](DialogDriver& d) {
    d.SetText(kEditTextBox, "Dining\r\n\r\nKitchen");
    casarix::AnswerFontDialog(arial);
    d.Click(kEditTextFont);
    d.Click(IDOK);
  });
  EditMultiLineText(o);
  ASSERT_TRUE(OnFloor(o));
  EXPECT_STREQ(static_cast<const char*>(o->kindData), "Dining\r\n\r\nKitchen");
  ASSERT_EQ(o->bufferSize, int32_t(sizeof(TextFontRecord)));
  EXPECT_EQ(std::memcmp(o->buffer, &arial, sizeof arial), 0);
  EXPECT_EQ(std::memcmp(&DefaultTextFont, &arial, sizeof arial), 0);
  const POINT box = Measured({"Dining", "", "Kitchen"}, arial);
  const POINT twoLines = Measured({"Dining", "Kitchen"}, arial);
  EXPECT_GT(box.y, twoLines.y) << "the empty line counts";
  EXPECT_FLOAT_EQ(o->kindValues[1], float(box.x));
  EXPECT_FLOAT_EQ(o->kindValues[2], float(box.y));
  // The box stands at its old top-left corner, at least 20 x 20 and grown to the minimum size.
  const OutlinePoint* a = o->firstPoint;
  const OutlinePoint* c = a->next->next;
  EXPECT_FLOAT_EQ(a->position[0], 10);
  EXPECT_FLOAT_EQ(a->position[2], 40);
  EXPECT_FLOAT_EQ(c->position[0] - a->position[0], std::max(20.0f, float(box.x)));
  EXPECT_FLOAT_EQ(c->position[2] - a->position[2], std::max(20.0f, float(box.y)));

  // A new text opens in the last font chosen.
  TextFontRecord atOpen{};
  WhenOpen([&](DialogDriver& d) {
    d.SetText(kEditTextBox, "Porch");
    d.Click(IDOK);
  });
  ClearTextDialogText();
  ASSERT_EQ(ShowEditTextDialog(), 1);
  atOpen = TheTextDialogResult.font;
  EXPECT_EQ(std::memcmp(&atOpen, &arial, sizeof arial), 0);
  ASSERT_TRUE(TheTextDialogResult.text);
  EXPECT_STREQ(TheTextDialogResult.text, "Porch");
}

// A blank in a one-pixel font measures nothing: 100 stands for it, 110 after the growth.
TEST_F(EditTextDialogTest, ANothingMeasureCountsAsAHundred) {
  ObjectRecord* o = AddText(ObjectKind::TextBlock, "Hall", 0);
  const LOGFONT tiny = Font("Liberation Sans", -1);
  WhenOpen([&](DialogDriver& d) {
    d.SetText(kEditTextBox, " ");
    casarix::AnswerFontDialog(tiny);
    d.Click(kEditTextFont);
    d.Click(IDOK);
  });
  EditMultiLineText(o);
  EXPECT_FLOAT_EQ(o->kindValues[1], 110);
  EXPECT_FLOAT_EQ(o->kindValues[2], float(Measured({" "}, tiny).y));
}

TEST_F(EditTextDialogTest, CancelKeepsTheTextAndAnEmptiedTextGoes) {
  for (int16_t kind : {ObjectKind::TextBlock, ObjectKind::Text}) {
    SCOPED_TRACE(kind);
    ObjectRecord* o = AddText(kind, "Hall", 2, 30);
    const std::vector<uint8_t> font(static_cast<uint8_t*>(o->buffer),
                                    static_cast<uint8_t*>(o->buffer) + sizeof(TextFontRecord));
    const float values[3] = {o->kindValues[0], o->kindValues[1], o->kindValues[2]};
    WhenOpen([](DialogDriver& d) {
      d.SetText(kEditTextBox, "Something else");
      d.Click(IDCANCEL);
    });
    const auto edit = [&] {
      if (kind == ObjectKind::TextBlock) EditMultiLineText(o);
      else EditRotatedText(o);
    };
    edit();
    ASSERT_TRUE(OnFloor(o));
    EXPECT_STREQ(static_cast<const char*>(o->kindData), "Hall");
    EXPECT_EQ(std::memcmp(o->buffer, font.data(), font.size()), 0);
    EXPECT_EQ(o->kindValues[0], values[0]);
    EXPECT_EQ(o->kindValues[1], values[1]);
    EXPECT_FLOAT_EQ(o->firstPoint->next->position[0], 60);
    WhenOpen([](DialogDriver& d) {
      d.SetText(kEditTextBox, "");
      d.Click(IDOK);
    });
    edit();
    EXPECT_FALSE(OnFloor(o)) << "an emptied text is deleted";
  }
}

TEST_F(EditTextDialogTest, TheRotatedEditorsAngles) {
  struct Case {
    float angle;
    int checked;
    std::string degrees;
    int choose;          // the radio clicked before OK (0: none)
    const char* typed;   // into "Custom:" (after choosing it)
    float result;
  } cases[] = {
      {30.2f, kTextAngleCustom, "30", 0, nullptr, 30},
      {90, kTextAngleFirst + 2, "30", 0, nullptr, 90},
      {89.6f, kTextAngleFirst + 2, "30", kTextAngleFirst + 3, nullptr, 135},
      {0, kTextAngleFirst, "30", kTextAngleCustom, "17", 17},
      {315, kTextAngleFirst + 7, "30", 0, nullptr, 315},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ObjectRecord* o = AddText(ObjectKind::Text, "North", 0, c.angle);
    o->kindValues[1] = 5, o->kindValues[2] = 6;
    std::vector<int> checked;
    std::string degrees;
    WhenOpen([&](DialogDriver& d) {
      for (int id = kTextAngleFirst; id <= kTextAngleCustom; ++id)
        if (d.Checked(id) == BST_CHECKED) checked.push_back(id);
      degrees = d.Text(kTextAngleDegrees);
      if (c.choose) d.Click(c.choose);
      if (c.typed) d.SetText(kTextAngleDegrees, c.typed);
      d.Click(IDOK);
    });
    EditRotatedText(o);
    EXPECT_EQ(checked, std::vector<int>{c.checked});
    EXPECT_EQ(degrees, c.degrees);
    EXPECT_FLOAT_EQ(o->kindValues[0], c.result);
    EXPECT_EQ(o->kindValues[1], 0.0f);
    EXPECT_EQ(o->kindValues[2], 0.0f);
  }
}

// An editor of one kind leaves a text of the other alone.
TEST_F(EditTextDialogTest, EachEditorTakesItsOwnKind) {
  ObjectRecord* block = AddText(ObjectKind::TextBlock, "Hall");
  ObjectRecord* turned = AddText(ObjectKind::Text, "North");
  int opened = 0;
  WhenOpen([&](DialogDriver& d) {
    ++opened;
    d.Click(IDCANCEL);
  });
  EditRotatedText(block);
  EditMultiLineText(turned);
  EditMultiLineText(nullptr);
  EXPECT_EQ(opened, 0);
}

}  // namespace
