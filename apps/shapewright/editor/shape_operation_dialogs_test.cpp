// The Extrude and Revolve dialogs answered by the dialog driver in the real frame: what they
// make of a selected flat square on the front plane, what they refuse with a message (the dialog
// staying open), and where the revolve's centre lies for each draw plane.
#include "apps/shapewright/editor/shape_operation_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/extrude_revolve.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/testing/design_view_input.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/text/localisation.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

constexpr const char* kBefore = "(before)";

class ShapeOperationDialogsTest : public ModellerRunTest {
 protected:
  // A selected flat square on the front plane, x 10 to 30, y 0 to -20, as the only object.
  static ModelObject* SelectedSquare() {
    while (ActiveModel->activeLayer->firstObject) FreeModelObject(ActiveModel->activeLayer->firstObject);
    ActiveModel->settings->Set<int16_t>(ModelField::kDrawPlane, 1);
    ModelObject* o = FrontSquare(10, 0, 20, ActiveModel->activeLayer);
    SetObjectSelection(o, 1);
    PushUndoStateForModeller(kBefore);
    return o;
  }
  static std::string Label() { return UndoStepLabel(ModellerUndoRing); }
  // Runs the command's dialog: types into the fields, chooses a unit (0: none) and presses OK.
  // When `refusal` is given, the message that names it is answered and the dialog, still open,
  // is cancelled. Whether the dialog opened at all.
  static bool Answer(HWND frame, int command, int firstField, const char* first, int secondField, const char* second,
                     int unit, const char* refusal) {
    bool opened = false;
    casarix::ScopedMessageBoxScript boxes;
    if (refusal) boxes.expect(refusal, IDOK);
    casarix::testing::RunModal([&] { return ModellerCommand(frame, command, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 opened = true;
                                 d.SetText(firstField, first);
                                 d.SetText(secondField, second);
                                 if (unit) d.Click(unit);
                                 d.Click(IDOK);
                                 if (!refusal) return;
                                 EXPECT_TRUE(IsWindowVisible(d.dialog())) << "the dialog stays open";
                                 d.Click(IDCANCEL);
                               });
    Pump();
    return opened;
  }
};

TEST_F(ShapeOperationDialogsTest, ExtrudeMakesSegmentsOrRefusesNone) {
  struct Case {
    const char* name;
    const char* segments;
    const char* spacing;  // inches, as the feet-and-inches display reads a bare number
    const char* refusal;
    int16_t rows;
  };
  const Case cases[] = {
      {"two segments ten inches apart", "2", "10", nullptr, 3},
      {"no spacing", "3", "0", "values must not be 0", 1},
      {"no segments", "0", "10", "values must not be 0", 1},
  };
  Run([&](HWND frame) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ModelObject* o = SelectedSquare();
      ASSERT_TRUE(Answer(frame, kModelCmdExtrude, 10, c.segments, 11, c.spacing, 0, c.refusal));
      EXPECT_EQ(o->rows, c.rows);
      EXPECT_EQ(o->pointCount, 4 * c.rows);
      if (c.refusal) {
        EXPECT_EQ(Label(), kBefore);
        continue;
      }
      EXPECT_EQ(o->smooth, 1);
      const float apart = ModelDesignToPoints(10.0f / 12, ActiveModel->settings);
      EXPECT_NEAR(o->box3d.v[5] - o->box3d.v[2], 2 * apart, 0.01f) << "the rows a spacing apart in z";
      EXPECT_EQ(Label(), LookupUiText("Extrude"));
    }
    // The next opening shows what was typed last, refused or not.
    SelectedSquare();
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdExtrude, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 EXPECT_EQ(d.Text(10), "0");
                                 d.Click(IDCANCEL);
                               });
    Pump();
    EXPECT_EQ(ExtrudeSegments, 0);
    // A selection without a flat outline opens no dialog.
    ModelObject* mesh = SelectedSquare();
    mesh->rows = 2;
    EXPECT_FALSE(Answer(frame, kModelCmdExtrude, 10, "2", 11, "10", 0, nullptr));
    mesh->rows = 1;
    EXPECT_EQ(Label(), kBefore);
    ExtrudeSegments = 1, ExtrudeSpacing = 1.0f;
  });
}

TEST_F(ShapeOperationDialogsTest, RevolveTurnsTheOutlineOrRefusesTheEntry) {
  struct Case {
    const char* name;
    const char* angle;
    int unit;
    const char* radius;  // feet-inches: "1000-6" is 1000.5 feet
    const char* refusal;
    int16_t rows;
  };
  const Case cases[] = {
      {"a whole turn", "360", 6, "5", nullptr, 17},
      {"a quarter", "90", 6, "5", nullptr, 5},
      {"400 degrees", "400", 6, "5", "Revolve Angle", 1},
      {"6.3 radians", "6.3", 7, "5", "Revolve Angle", 1},
      {"6.28 radians", "6.28", 7, "5", nullptr, 17},
      {"a radius of 1000", "90", 6, "1000-0", nullptr, 5},
      {"a radius of 1000.5", "90", 6, "1000-6", "Revolve Radius", 1},
  };
  Run([&](HWND frame) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ModelObject* o = SelectedSquare();
      ASSERT_TRUE(Answer(frame, kModelCmdRevolve, 3, c.angle, 8, c.radius, c.unit, c.refusal));
      EXPECT_EQ(o->rows, c.rows);
      EXPECT_EQ(o->pointCount, 4 * c.rows);
      EXPECT_EQ(ActiveModel->settings->I16(ModelField::kDrawPlane), 1) << "the draw plane put back";
      EXPECT_EQ(Label(), c.refusal ? std::string(kBefore) : LookupUiText("Revolve"));
    }
    // The whole turn about the vertical axis 5 inches (30 units) left of the square, on its
    // plane: the farthest corner, 50 units out, sweeps x from -70 to 30 and z from -50 to 50.
    ModelObject* o = SelectedSquare();
    ASSERT_TRUE(Answer(frame, kModelCmdRevolve, 3, "360", 8, "5", 6, nullptr));
    EXPECT_NEAR(o->box3d.v[1], -70, 0.6f);
    EXPECT_NEAR(o->box3d.v[4], 30, 0.6f);
    EXPECT_NEAR(o->box3d.v[2], -50, 0.6f);
    EXPECT_NEAR(o->box3d.v[5], 50, 0.6f);
    EXPECT_NEAR(o->box3d.v[0], -20, 0.6f) << "the heights kept";
    EXPECT_NEAR(o->box3d.v[3], 0, 0.6f);
    RevolveAngle = 360, RevolveRadius = 1;
  });
}

// Extrude once held 99,999,999 segments to 32000 without a word, and a radius of 1e308 read as
// 1308 (the reader skips what is no digit) and was taken. Each field refuses a value out of its
// range, or a text that is no length, with its message; the dialog stays open with the field
// focused, and nothing is made.
TEST_F(ShapeOperationDialogsTest, HostileEntriesAreRefusedAndTheDialogStaysOpen) {
  struct Row {
    const char* name;
    int command;
    int field;  // the field typed into, and refused
    const char* value;
    const char* message;
  };
  const Row rows[] = {
      {"99,999,999 segments", kModelCmdExtrude, 10, "99999999", "# of Segments (value may not exceed 1000)"},
      {"1001 segments", kModelCmdExtrude, 10, "1001", "# of Segments (value may not exceed 1000)"},
      {"a spacing of 1e308", kModelCmdExtrude, 11, "1e308", "Segment Spacing (value must be between"},
      {"a spacing past 1000 feet", kModelCmdExtrude, 11, "1000-1", "Segment Spacing (value must be between"},
      {"a radius of 1e308", kModelCmdRevolve, 8, "1e308", "Revolve Radius"},
      {"a radius past -1000 feet", kModelCmdRevolve, 8, "-1000-6", "Revolve Radius"},
  };
  Run([&](HWND frame) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.name);
      ModelObject* o = SelectedSquare();
      bool open = false, focused = false;
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect(r.message, IDOK);
      casarix::testing::RunModal([&] { return ModellerCommand(frame, r.command, 0) ? 1 : 0; },
                                 [&](casarix::testing::DialogDriver& d) {
                                   // The other field holds a value it takes.
                                   d.SetText(r.command == kModelCmdExtrude ? (r.field == 10 ? 11 : 10) : 3,
                                             r.field == 10 ? "10" : r.command == kModelCmdExtrude ? "2" : "90");
                                   d.SetText(r.field, r.value);
                                   d.Click(IDOK);
                                   open = IsWindowVisible(d.dialog());
                                   focused = GetFocus() == GetDlgItem(d.dialog(), r.field);
                                   d.Click(IDCANCEL);
                                 });
      Pump();
      EXPECT_TRUE(open) << "the dialog stays open";
      EXPECT_TRUE(focused) << "the refused field has the focus";
      EXPECT_EQ(o->rows, 1) << "nothing made";
      EXPECT_EQ(Label(), kBefore);
    }
    ExtrudeSegments = 1, ExtrudeSpacing = 1.0f;
    RevolveAngle = 360, RevolveRadius = 1;
  });
}

// The centre and the plane of the turn for each draw plane, the box x 10 to 20 (y -8 to -2,
// z 4 to 6) and a radius of 5, the draw-plane origin at (100, -200, 300).
TEST_F(ShapeOperationDialogsTest, RevolveCentreByDrawPlane) {
  struct Case {
    int16_t plane, turnPlane;
    float x, y, z;
  };
  const Case cases[] = {{1, 2, 5, -200, 6}, {2, 1, 5, -2, 300}, {3, 2, 100, -200, -1}};
  Run([&](HWND) {
    ModelSettings* s = ActiveModel->settings;
    const int16_t plane = s->I16(ModelField::kDrawPlane);
    float origin[3];
    for (int i = 0; i < 3; ++i) origin[i] = s->F(ModelField::kDrawPlaneOrigin + 4 * i);
    const float at[3] = {100, -200, 300};
    for (int i = 0; i < 3; ++i) s->Set<float>(ModelField::kDrawPlaneOrigin + 4 * i, at[i]);
    const float box[6] = {-8, 10, 4, -2, 20, 6};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.plane);
      s->Set<int16_t>(ModelField::kDrawPlane, c.plane);
      ModelRevolveRecord r{};
      EXPECT_EQ(PrepareRevolveRecord(s, box, 1.5f, 5, &r), c.turnPlane);
      EXPECT_FLOAT_EQ(r.centre[0], c.x);
      EXPECT_FLOAT_EQ(r.centre[1], c.y);
      EXPECT_FLOAT_EQ(r.centre[2], c.z);
      EXPECT_FLOAT_EQ(r.startAngle, 0);
      EXPECT_FLOAT_EQ(r.sweep, 1.5f);
    }
    s->Set<int16_t>(ModelField::kDrawPlane, plane);
    for (int i = 0; i < 3; ++i) s->Set<float>(ModelField::kDrawPlaneOrigin + 4 * i, origin[i]);
  });
}

}  // namespace
