// The Rotate dialog answered by the dialog driver in the real frame: degrees and radians turn the
// selection alike, as one undo step; Cancel and an empty selection change nothing. And the plain
// number fields as a table of typed texts.
#include "apps/shapewright/editor/transform_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/editor/object_size.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "platform/base/localeinfo.h"
#include "apps/shapewright/editor/model_tool_buttons.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/dialog_driver.h"
#include "services/program_services.h"

namespace {

// Builds a small selected rectangle in the active layer, runs rotate, skew, resize and move on it
// inside the live frame, and compares its points or box and the last undo label before and after.
// For a dialog, RunModal takes two callbacks: the first opens it, the second answers it by control
// id through DialogDriver. The tests work on global state, chiefly ActiveModel and
// ModellerUndoRing, so those that check labels or Undo first push a step named "Square" as the
// state to fall back to. Two further tests read and write number fields through a bare edit
// control instead of a dialog.
class TransformDialogsTest : public ModellerRunTest {
 protected:
  // A selected square on the front plane.
  static ModelObject* Square() {
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, ActiveModel->activeLayer, nullptr);
    const float corners[4][2] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    // The corners run round the rectangle from (0, 0) at depth 0, so the box is 40 wide, 20 high
    // and flat. The 1 after the point kind makes each point selected, which is why the tests need
    // no separate selecting step.
    for (const auto& c : corners) {
      const float at[3] = {c[0], c[1], 0};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 1, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = 1;
    AppendObjectToModelLayer(o, ActiveModel->activeLayer);
    // Comes after the four points are in, so that the extents cover the whole rectangle.
    RecomputeModelObjectExtents(o);
    return o;
  }
  // A flat list in link order, three floats to a point, so the square gives 12 values. Comparing
  // two such lists with == is exact and also notices a change in the order or number of points.
  static std::vector<float> Points(const ModelObject* o) {
    std::vector<float> v;
    for (const ModelPoint* p = o->firstPoint; p; p = p->next) v.insert(v.end(), p->position, p->position + 3);
    return v;
  }
  // The points' box: min x, y, z then max x, y, z.
  static std::vector<float> Box(const ModelObject* o) {
    // The seeds are inside out, minimum above maximum, so the first point replaces all six. An
    // object with no points returns the seeds unchanged.
    std::vector<float> b = {1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
    for (const ModelPoint* p = o->firstPoint; p; p = p->next)
      for (int i = 0; i < 3; ++i) b[i] = std::min(b[i], p->position[i]), b[3 + i] = std::max(b[3 + i], p->position[i]);
    return b;
  }
  // A null label becomes an empty string, so that callers can compare labels before and after even
  // when the ring has none to give.
  static std::string LastLabel() {
    const char* l = UndoStepLabel(ModellerUndoRing);
    return l ? l : "";
  }
  // Runs Rotate with `angle` typed and `unit` chosen, confirmed or cancelled.
  static bool Rotate(HWND frame, const char* angle, int unit, int button) {
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdRotate, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 // Checked on every run, before anything is typed: the dialog has
                                 // to open at angle 0 with button 6, degrees, chosen, even when
                                 // the previous run typed another angle or chose radians (7).
                                 EXPECT_EQ(d.Text(3), "0");
                                 EXPECT_EQ(d.Checked(6), static_cast<UINT>(BST_CHECKED));
                                 d.SetText(3, angle);
                                 d.Click(unit);
                                 d.Click(button);
                               });
    Pump();
    return true;
  }
};

TEST_F(TransformDialogsTest, DegreesAndRadiansTurnTheSelectionAlikeAsOneStep) {
  Run([&](HWND frame) {
    ModellerCommand(frame, kModelCmdFrontGrid, 0);
    ModelObject* o = Square();
    // Records the unturned square, so that the Undo after the first case has this state to return
    // to.
    PushUndoStateForModeller("Square");
    const std::vector<float> before = Points(o);
    struct Case {
      const char* angle;
      int unit, button;
      bool turned;
    };
    // The order matters. Degrees turn the square and are undone, radians turn it again from the
    // same start and are compared with the first result, and Cancel then runs on the square as the
    // radians left it.
    const Case cases[] = {{"90", 6, IDOK, true}, {"1.5707963", 7, IDOK, true}, {"90", 6, IDCANCEL, false}};
    std::vector<float> turned;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.angle);
      const char* labelBefore = UndoStepLabel(ModellerUndoRing);
      // The label is copied as text before the dialog runs, so the later comparison does not
      // depend on what the ring's pointer refers to by then.
      const std::string was = labelBefore ? labelBefore : "";
      const std::vector<float> prior = Points(o);
      Rotate(frame, c.angle, c.unit, c.button);
      const std::vector<float> after = Points(o);
      // Cancel is measured against the points just before this dialog and not against `before`,
      // because the square is still turned from the radians case.
      if (!c.turned) {
        EXPECT_EQ(after, prior);
        const char* label = UndoStepLabel(ModellerUndoRing);
        EXPECT_EQ(std::string(label ? label : ""), was) << "Cancel records nothing";
        continue;
      }
      // Shows that the two turning cases begin from the same points; for the radians this rests on
      // the Undo at the end of the degrees case.
      EXPECT_EQ(prior, before);
      EXPECT_NE(after, before);
      ASSERT_NE(UndoStepLabel(ModellerUndoRing), nullptr);
      EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), "Rotate");
      // The turn keeps the box's centre: the 40 x 20 rectangle stands 20 x 40 about (20, 10).
      float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
      // Steps by three because the list is flat: i is x and i + 1 is y. With the centre kept at
      // (20, 10), a quarter turn should span x 10 to 30 and y -10 to 30.
      for (size_t i = 0; i < after.size(); i += 3) {
        minX = std::min(minX, after[i]), maxX = std::max(maxX, after[i]);
        minY = std::min(minY, after[i + 1]), maxY = std::max(maxY, after[i + 1]);
      }
      EXPECT_NEAR(maxX - minX, 20, 0.01);
      EXPECT_NEAR(maxY - minY, 40, 0.01);
      EXPECT_NEAR((minX + maxX) / 2, 20, 0.01);
      EXPECT_NEAR((minY + maxY) / 2, 10, 0.01);
      // Empty only in the first turning case, which stores its result as the reference for the
      // second.
      if (turned.empty()) {
        turned = after;
        // Back to the start for the radians.
        ModellerCommand(frame, kModelCmdUndo, 0);
        Pump();
        // The object is looked up again after Undo and the old pointer dropped, so nothing below
        // relies on the record having survived the restore.
        o = ActiveModel->activeLayer->firstObject;
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(Points(o), before);
      } else {
        ASSERT_EQ(after.size(), turned.size());
        // Compared with a tolerance, since 1.5707963 is only a rounded quarter turn.
        for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], turned[i], 0.001) << i;
      }
    }
  });
}

TEST_F(TransformDialogsTest, SkewByTwoLengthsOrNothingAtAll) {
  Run([&](HWND frame) {
    ModellerCommand(frame, kModelCmdFrontGrid, 0);
    ModelObject* o = Square();
    PushUndoStateForModeller("Square");
    struct Case {
      const char* horizontal;
      const char* vertical;
      bool slanted;
    };
    // Nothing is undone between the rows, so the slants add up and each row is compared with the
    // points just before it. Two zeros must leave the points and the label as they were; one
    // length other than zero is enough for a "Skew" step, and it may be negative.
    const Case cases[] = {{"0", "0", false}, {"1", "0", true}, {"0", "-6", true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.horizontal) + " " + c.vertical);
      const std::vector<float> prior = Points(o);
      const std::string label = UndoStepLabel(ModellerUndoRing);
      std::string shown;
      casarix::testing::RunModal([&] { return ShowSkewDialogForModeller() ? 1 : 0; },
                                 [&](casarix::testing::DialogDriver& d) {
                                   // Read before the fields are overwritten, to see that the
                                   // dialog opens with some text in its horizontal field.
                                   shown = d.Text(3);
                                   d.SetText(3, c.horizontal);
                                   d.SetText(4, c.vertical);
                                   d.Click(IDOK);
                                 });
      Pump();
      EXPECT_EQ(Points(o) != prior, c.slanted);
      EXPECT_EQ(std::string(UndoStepLabel(ModellerUndoRing)), c.slanted ? "Skew" : label);
      EXPECT_FALSE(shown.empty());
    }
  });
}

TEST_F(TransformDialogsTest, NothingSelectedGivesTheMessageAndNoDialog) {
  Run([&](HWND frame) {
    Square();
    // Square() makes its points selected, so the selection has to be cleared before the command is
    // tried.
    SetListSelectionForModeller(ActiveModel->firstLayer, 2, false);
    std::string told;
    // Answers the message box in place of a user and keeps its text for the check below.
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
      told = b.text;
      return IDOK;
    });
    bool opened = false;
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdRotate, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver&) { opened = true; });
    EXPECT_FALSE(opened);
    EXPECT_EQ(told, "Nothing is selected.  Please select an object before choosing this option.");
  });
}

TEST_F(TransformDialogsTest, PlainNumbersAsTyped) {
  Run([&](HWND frame) {
    // A child of the frame with id 77, because the field functions find their control by parent
    // window and id.
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, frame, reinterpret_cast<HMENU>(77), nullptr, nullptr);
    // Reading takes the longest number at the start and ignores the rest: "12 deg" gives 12, "5-6"
    // gives 5 and "3.5.1" gives 3.5. Text with no number at its start, or none at all, gives 0.
    const std::pair<const char*, float> cases[] = {
        {"90", 90},   {"1.5707963", 1.5707963f}, {"-45", -45}, {" -5", -5},  // a blank before the sign read as +5
        {"12 deg", 12}, {"", 0},                 {"5-6", 5},   {"abc", 0},   {"3.5.1", 3.5f}};
    for (const auto& [text, value] : cases) {
      SetWindowText(edit, text);
      EXPECT_FLOAT_EQ(ReadModelNumberField(frame, 77), value) << '"' << text << '"';
    }
    DestroyWindow(edit);
  });
}

// Under a locale with a decimal comma the fields show the comma and read it back, as Casarix's
// fields do; under a point locale the comma is no separator.
TEST_F(TransformDialogsTest, FieldsUseTheLocalesDecimalComma) {
  Run([&](HWND frame) {
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, frame, reinterpret_cast<HMENU>(77), nullptr, nullptr);
    ModelSettings* s = ActiveModelSettings();
    ASSERT_NE(s, nullptr);
    // Kept so that the design's own precision can be put back after the table has changed it.
    const int16_t precision = s->I16(ModelCommandField::kPrecision);
    struct Case {
      const char* separator;
      int16_t precision;
      const char* typed;
      float read;  // feet
      float written;
      const char* text;
    };
    // Each row is typed and read, then another value is written and its text checked. In the
    // second row "5-6,5" is 5 feet 6.5 inches, or 66.5 / 12 = 5.5417 feet, and is shown as
    // 5'-6,50". In the third a plain 18,5 counts as inches, about 1.5417 feet.
    const Case cases[] = {
        {",", 5060, "5,5", 5.5f, 5.5f, "5,50"},
        {",", 5064, "5-6,5", 5 + 6.5f / 12, 66.5f / 12, "5'-6,50\""},
        {",", 5063, "18,5", 18.5f / 12, 1.5f, "18,00\""},
        {".", 5060, "5.5", 5.5f, 5.5f, "5.50"},
        {".", 5064, "5,5", 55 / 12.0f, 5.5f, "5'-6\""},  // the comma ignored: 55 inches
    };
    for (const Case& c : cases) {
      casarix::SetLocaleOverride(LOCALE_SDECIMAL, c.separator);
      s->Set<int16_t>(ModelCommandField::kPrecision, c.precision);
      SetWindowText(edit, c.typed);
      EXPECT_NEAR(ReadModelLengthField(frame, 77), c.read, 1e-4) << c.separator << ' ' << c.typed;
      WriteModelLengthField(frame, 77, c.written, s, false, true);
      char text[64] = "";
      GetWindowText(edit, text, sizeof text);
      EXPECT_STREQ(text, c.text) << c.separator << ' ' << c.precision;
      // The round trip: the text the field has just produced must read back as the value written,
      // under the same separator and precision.
      EXPECT_NEAR(ReadModelLengthField(frame, 77), c.written, 1e-3) << text;
    }
    // The last row left the point in force, so the comma is set again to check that the plain
    // number field writes it too.
    casarix::SetLocaleOverride(LOCALE_SDECIMAL, ",");
    WriteModelNumberField(frame, 77, 1.25f, s, false);
    char text[64] = "";
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "1,25");
    casarix::ClearLocaleOverrides();
    s->Set<int16_t>(ModelCommandField::kPrecision, precision);
    DestroyWindow(edit);
  });
}

}  // namespace

// The Object Size dialog as a table: percentages about each anchor, a typed size, a flat axis
// (the square has no depth) left alone, a zero percentage leaving its axis unscaled, Cancel
// changing nothing; every OK that changes the square is one "Scale Objects" step.
TEST_F(TransformDialogsTest, ObjectSizeScalesAboutTheChosenSideAsOneStep) {
  Run([&](HWND frame) {
    ModellerCommand(frame, kModelCmdFrontGrid, 0);
    ModelObject* o = Square();
    PushUndoStateForModeller("Square");
    // A new design measures in feet: a plain typed number is inches.
    const float inch = ModelDesignToPoints(1.0f / 12, ActiveModelSettings());
    struct Case {
      const char* name;
      int mode, widthAnchor, heightAnchor, depthAnchor;
      const char *width, *height, *depth;
      int button;
      float box[6];  // expected min x, y, z, max x, y, z (the square starts at 0, 0, 0 .. 40, 20, 0)
    };
    // Anchors 9000 to 9002 are left, centre and right, 9003 to 9005 top, centre and bottom, 9006
    // to 9008 back, centre and front. Half about the centre (20, 10) gives x 10 to 30 and y 5 to
    // 15; half from the right keeps x = 40 and gives 20 to 40. The top is the smaller y, so
    // doubling from it gives 0 to 40.
    const Case cases[] = {
        {"half about the centre", 8001, 9001, 9004, 9007, "50", "50", "50", IDOK, {10, 5, 0, 30, 15, 0}},
        {"double from the left and top", 8001, 9000, 9003, 9006, "200", "200", "200", IDOK, {0, 0, 0, 80, 40, 0}},
        {"from the right, height unscaled by 0", 8001, 9002, 9004, 9008, "50", "0", "100", IDOK,
         {20, 0, 0, 40, 20, 0}},
        {"cancel", 8001, 9001, 9004, 9007, "10", "10", "10", IDCANCEL, {0, 0, 0, 40, 20, 0}},
        {"a typed width of one inch from the left", 8000, 9000, 9004, 9007, "1", "", "", IDOK,
         {0, 0, 0, inch, 20, 0}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string was = LastLabel();
      std::vector<float> percents;
      casarix::testing::RunModal([&] { ShowObjectSizeDialog(0); return 1; },
                                 [&](casarix::testing::DialogDriver& d) {
                                   // The mode is chosen first, so that the percentages are read in
                                   // percent mode and before any of them is typed over.
                                   d.Click(c.mode);
                                   if (c.mode == 8001)
                                     for (int f = 8010; f <= 8012; ++f) percents.push_back(std::stof(d.Text(f)));
                                   d.Click(c.widthAnchor), d.Click(c.heightAnchor), d.Click(c.depthAnchor);
                                   // An empty entry leaves the field as the dialog filled it. The
                                   // one inch case types only a width, and its height is expected
                                   // to stay 20.
                                   if (*c.width) d.SetText(8010, c.width);
                                   if (*c.height) d.SetText(8011, c.height);
                                   if (*c.depth) d.SetText(8012, c.depth);
                                   d.Click(c.button);
                                 });
      Pump();
      if (c.mode == 8001) EXPECT_EQ(percents, (std::vector<float>{100, 100, 100})) << "Percent opens at 100 each time";
      const std::vector<float> got = Box(o);
      for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], c.box[i], 0.01) << i;
      EXPECT_EQ(LastLabel(), c.button == IDOK ? "Scale Objects" : was);
      // Cancel has recorded no step, so an Undo here would have nothing of this case to take back.
      if (c.button != IDOK) continue;
      ModellerCommand(frame, kModelCmdUndo, 0);  // back to the square for the next case
      Pump();
      o = ActiveModel->activeLayer->firstObject;
      ASSERT_NE(o, nullptr);
      ASSERT_EQ(Box(o), (std::vector<float>{0, 0, 0, 40, 20, 0}));
    }
  });
}

// Moving by typed offsets: y runs opposite to the model's, all zeros record nothing, and each
// move is one "Move Objects" step that Undo takes back whole.
TEST_F(TransformDialogsTest, MoveByTypedOffsetsIsOneStep) {
  Run([&](HWND frame) {
    ModellerCommand(frame, kModelCmdFrontGrid, 0);
    ModelObject* o = Square();
    PushUndoStateForModeller("Square");
    // One whole design unit in points, where the size test converts a twelfth of one. The offsets
    // below are in that unit, so 2 along x should shift the box by twice this value.
    const float inch = ModelDesignToPoints(1, ActiveModelSettings());
    struct Case {
      float x, y, z;
      bool step;
      float dx, dy;
    };
    // The moves build on one another, and each is measured from the box just before it. A typed y
    // of 1 is expected to lower the model's y by one unit.
    const Case cases[] = {{2, 0, 0, true, 2 * inch, 0}, {0, 1, 0, true, 0, -inch}, {0, 0, 0, false, 0, 0}};
    for (const Case& c : cases) {
      // The sums are 2, 1 and 0, which is enough to tell the rows apart in a failure message.
      SCOPED_TRACE(c.x + c.y);
      const std::vector<float> prior = Box(o);
      const std::string was = LastLabel();
      MoveSelectedObjects(c.x, c.y, c.z);
      const std::vector<float> got = Box(o);
      EXPECT_NEAR(got[0] - prior[0], c.dx, 0.01);
      EXPECT_NEAR(got[1] - prior[1], c.dy, 0.01);
      EXPECT_NEAR(got[3] - got[0], 40, 0.01) << "moved, not resized";
      EXPECT_EQ(LastLabel(), c.step ? "Move Objects" : was);
    }
    // The zero move recorded nothing, so one Undo removes the y move and leaves the x move
    // standing: the box starts at two units along x and at 0 in y.
    ModellerCommand(frame, kModelCmdUndo, 0);
    Pump();
    o = ActiveModel->activeLayer->firstObject;
    ASSERT_NE(o, nullptr);
    const std::vector<float> back = Box(o);
    EXPECT_NEAR(back[0], 2 * inch, 0.01) << "Undo takes back only the last move";
    EXPECT_NEAR(back[1], 0, 0.01);
  });
}

// The nine anchor buttons of both forms of Object Size show their pictures (the red side they
// name) and carry their tips while the dialog is open; the tips go with the dialog.
TEST_F(TransformDialogsTest, ObjectSizeAnchorsShowTheirPicturesAndTips) {
  Run([&](HWND frame) {
    ModellerCommand(frame, kModelCmdFrontGrid, 0);
    Square();
    // In the order of the control ids 9000 to 9008, so that tips[i] belongs to button 9000 + i.
    // The spelling has to match the dialog's tips letter for letter.
    const char* const tips[9] = {"Resize Width From Left Boundry",  "Resize Width From Center",
                                 "Resize Width From Right Boundry", "Resize Height From Top Boundry",
                                 "Resize Height From Center",       "Resize Height From Bottom Boundry",
                                 "Resize Depth From Back Boundry",  "Resize Depth From Center",
                                 "Resize Depth From Front Boundry"};
    // Counts the tools registered with the program's one shared tooltip window, so a tip left
    // behind by a closed dialog would show as a higher count.
    const auto tools = [] { return SendMessage(TheProgram().toolTip, TTM_GETTOOLCOUNT, 0, 0); };
    const LRESULT before = tools();
    HWND paneButton = CreateWindowEx(0, "BUTTON", "Resize Object(s)...", WS_CHILD | WS_VISIBLE, 300, 200, 80, 20,
                                     frame, nullptr, nullptr, nullptr);
    for (int form : {0, 1}) {
      SCOPED_TRACE(form);
      SizeAnchorButton = paneButton;
      bool opened = false;
      casarix::testing::RunModal([&] { ShowObjectSizeDialog(form); return 1; },
                                 [&](casarix::testing::DialogDriver& d) {
                                   opened = true;
                                   EXPECT_EQ(tools(), before + 9);
                                   for (int i = 0; i < 9; ++i) {
                                     SCOPED_TRACE(9000 + i);
                                     HWND button = d.Item(9000 + i);
                                     ASSERT_NE(button, nullptr);
                                     EXPECT_EQ(ModelTipText(button), tips[i]);
                                     // Has any pending painting done now, so that the capture sees
                                     // the drawn picture.
                                     UpdateWindow(button);
                                     int w = 0, h = 0;
                                     const std::vector<uint32_t> shown = casarix::CaptureWindowImage(button, &w, &h);
                                     const auto red = std::count_if(shown.begin(), shown.end(), [](uint32_t p) {
                                       // The mask drops the top byte and leaves the colour alone
                                       // to be compared. Only a handful of exact matches is asked
                                       // for, so the check does not depend on the picture's
                                       // precise shape.
                                       return (p & 0xFFFFFF) == 0xC03030u;
                                     });
                                     EXPECT_GT(red, 5) << "the picture's side in red";
                                   }
                                   d.Click(IDCANCEL);
                                 });
      Pump();
      EXPECT_TRUE(opened);
      EXPECT_EQ(tools(), before) << "the tips went with the dialog";
    }
    // Cleared before the button is destroyed, so that the global is not left holding the handle of
    // a window that is gone.
    SizeAnchorButton = nullptr;
    DestroyWindow(paneButton);
  });
}

// The Object Size dialog closes only through a procedure that needs a design: without one it
// must not open at all (a modal dialog that could never be closed).
TEST_F(TransformDialogsTest, ObjectSizeDoesNotOpenWithoutADesign) {
  Run([&](HWND) {
    Square();
    auto* design = ActiveModel;
    // Done only after Square(), which reaches the active layer through ActiveModel.
    ActiveModel = nullptr;
    bool opened = false;
    casarix::testing::RunModal([&] { ShowObjectSizeDialog(0); return 0; },
                               [&](casarix::testing::DialogDriver& d) { opened = true; d.Click(IDCANCEL); });
    // Put back before the check, so that whatever runs after this body finds the design again.
    ActiveModel = design;
    EXPECT_FALSE(opened);
  });
}
