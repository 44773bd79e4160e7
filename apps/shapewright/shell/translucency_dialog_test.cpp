// The Object Translucency dialog answered by the dialog driver in the real frame: what it opens
// at for an object, a group and a hidden layer's object, what OK writes and records, and that
// Cancel changes nothing.
#include "apps/shapewright/shell/translucency_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/shell/model_command_ids.h"
#include "apps/shapewright/shell/model_commands.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

class TranslucencyDialogTest : public ModellerRunTest {
 protected:
  static ModelObject* Square(float x, int16_t opacity, ModelLayer* layer, bool selected = true) {
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, layer, nullptr);
    const float corners[4][2] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    for (const auto& c : corners) {
      const float at[3] = {x + c[0], c[1], 0};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, selected ? 1 : 0, 0, nullptr, at, nullptr, nullptr, o),
                       o);
    }
    o->rows = 1;
    o->opacity = opacity;
    return o;
  }
  static std::string Label() {
    const char* l = UndoStepLabel(ModellerUndoRing);
    return l ? l : "";
  }
  // Opens the dialog from the menu, reads what it shows, moves the slider to `position` (-1: as
  // it is) and presses `button`.
  static void Run3001(HWND frame, int* opened, std::string* percent, int position, int button) {
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdTranslucency, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 *opened = int(SendMessage(d.Item(500), TBM_GETPOS, 0, 0));
                                 *percent = d.Text(501);
                                 if (position >= 0) SendMessage(d.Item(500), TBM_SETPOS, TRUE, position);
                                 d.Click(button);
                               });
    Pump();
  }
};

// One object of opacity 128 opens at 127 and "49%"; a group whose members hold 200 and 100 opens
// at its first member's, 55 and "21%"; OK with the slider at 0 makes both members opaque, leaves
// the group record's own field and records "Object Translucency"; Cancel changes nothing.
TEST_F(TranslucencyDialogTest, OpensAtTheSelectionsTranslucencyAndOkWritesIt) {
  Run([&](HWND frame) {
    ModelLayer* layer = ActiveModel->activeLayer;
    ModelObject* single = Square(0, 128, layer);
    AppendObjectToModelLayer(single, layer);
    PushUndoStateForModeller("Square");
    int opened = -1;
    std::string percent;
    Run3001(frame, &opened, &percent, 200, IDCANCEL);
    EXPECT_EQ(opened, 127);
    EXPECT_EQ(percent, "49%");
    EXPECT_EQ(single->opacity, 128) << "Cancel writes nothing";
    EXPECT_EQ(Label(), "Square");

    SetObjectSelectionMode(single, kDeselect);
    ModelObject* group = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, layer, nullptr);
    group->opacity = 77;
    ModelObject* a = Square(100, 200, layer);
    ModelObject* b = Square(200, 100, layer);
    AppendModelMember(a, group);
    AppendModelMember(b, group);
    AppendObjectToModelLayer(group, layer);
    Run3001(frame, &opened, &percent, 0, IDOK);
    EXPECT_EQ(opened, 55);
    EXPECT_EQ(percent, "21%");
    EXPECT_EQ(a->opacity, 255);
    EXPECT_EQ(b->opacity, 255);
    EXPECT_EQ(group->opacity, 77) << "the group record keeps its own field";
    EXPECT_EQ(single->opacity, 128) << "not selected";
    EXPECT_EQ(Label(), "Object Translucency");
  });
}

// A selected object on a hidden layer is not read when the dialog opens, but OK writes it.
TEST_F(TranslucencyDialogTest, HiddenLayersAreWrittenButNotRead) {
  Run([&](HWND frame) {
    ModelLayer* shown = ActiveModel->activeLayer;
    ModelLayer* hidden = CreateLayerForModeller("Hidden", 0, 1, nullptr);
    ASSERT_NE(hidden, nullptr);
    AppendModelLayer(ActiveModel, hidden);
    ModelObject* away = Square(0, 40, hidden);
    AppendObjectToModelLayer(away, hidden);
    int opened = -1;
    std::string percent;
    Run3001(frame, &opened, &percent, 255, IDOK);
    EXPECT_EQ(opened, 0) << "nothing shown is selected: opaque";
    EXPECT_EQ(percent, "0%");
    EXPECT_EQ(away->opacity, 0);
    (void)shown;
  });
}

}  // namespace
