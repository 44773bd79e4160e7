// The Object Translucency and Object Reflectivity dialogs answered by the dialog driver in the
// real frame: what they open at for the selection, what OK writes and records, and that Cancel
// changes nothing; from the menu and from the object pane's buttons.
#include "apps/shapewright/editor/translucency_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/editor/reflectivity_dialog.h"
#include "apps/shapewright/editor/side_pane_tabs.h"
#include "apps/shapewright/editor/model_tool_buttons.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/text/localisation.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/input_inject.h"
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

// The object pane's Translucency and Reflectivity buttons: the reflectivity dialog's opening value
// for the selection, what its OK writes and records, that Cancel changes nothing, and the
// translucency dialog's step from the pane.
class ReflectivityDialogTest : public TranslucencyDialogTest {
 protected:
  static constexpr int kTranslucencyButton = 601, kReflectivityButton = 621;
  // A square at x on the active layer (or in `group`), its points selected or not.
  static ModelObject* Square(float x, float reflectivity, bool selected, ModelObject* group = nullptr) {
    ModelObject* o = TranslucencyDialogTest::Square(x, 255, ActiveModel->activeLayer, selected);
    o->reflectivity = reflectivity;
    if (group) AppendModelMember(o, group);
    else AppendObjectToModelLayer(o, ActiveModel->activeLayer);
    RecomputeModelObjectExtents(o);
    return o;
  }
  static ModelObject* Group(ModelObject* into = nullptr) {
    ModelObject* g = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, into, ActiveModel->activeLayer, nullptr);
    g->reflectivity = 99;
    if (into) AppendModelMember(g, into);
    else AppendObjectToModelLayer(g, ActiveModel->activeLayer);
    return g;
  }
  // Shows the object pane for the selection and presses `paneButton` the way the button does;
  // the dialog shows what it opened at in `opened` and `text`, the slider goes to `position`
  // (-1: as it is) and `button` is pressed.
  static void Press(int paneButton, int* opened, std::string* text, int position, int button) {
    SidePaneTab = 0;
    RefreshModelPropertyPane(0);
    Pump();
    ASSERT_TRUE(PropertyPaneWindow && IsWindowVisible(PropertyPaneWindow));
    HWND pane = PropertyPaneWindow;
    casarix::testing::RunModal(
        [&] {
          SendMessage(pane, WM_COMMAND, MAKEWPARAM(paneButton, BN_CLICKED), (LPARAM)GetDlgItem(pane, paneButton));
          return 1;
        },
        [&](casarix::testing::DialogDriver& d) {
          *opened = int(SendMessage(d.Item(500), TBM_GETPOS, 0, 0));
          *text = d.Text(501);
          if (position >= 0) SendMessage(d.Item(500), TBM_SETPOS, TRUE, position);
          d.Click(button);
        });
    Pump();
  }
};

// Each row a selection and the value the dialog opens at: more than one object selected opens at
// 0, a group (within a group too) at its first member's that has one, a lone object at its own.
// A selected group counts as one object however many groups it holds.
TEST_F(ReflectivityDialogTest, OpensAtTheSelectionsValue) {
  const struct {
    const char* name;
    std::function<void()> make;
    int opened;
  } cases[] = {
      {"two selected", [] { Square(0, 30, true), Square(100, 60, true); }, 0},
      {"one selected of two", [] { Square(0, 30, false), Square(100, 60, true); }, 60},
      {"a group within a group",
       [] {
         ModelObject* outer = Group();
         ModelObject* inner = Group(outer);
         Square(0, 45, true, inner);
         Square(100, 70, true, outer);
       },
       45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Run([&](HWND) {
      c.make();
      int opened = -1;
      std::string text;
      Press(kReflectivityButton, &opened, &text, -1, IDCANCEL);
      EXPECT_EQ(opened, c.opened);
      EXPECT_EQ(text, std::to_string(c.opened));
    });
  }
}

// With two selected, Cancel writes nothing and records nothing; OK writes every selected object
// and the members of a selected group (not the group record), leaves the unselected one, marks the
// design changed and records "Reflectivity".
TEST_F(ReflectivityDialogTest, OkWritesTheSelectionAsOneStepAndCancelNothing) {
  Run([&](HWND) {
    ModelObject* a = Square(0, 30, true);
    ModelObject* group = Group();
    ModelObject* member = Square(100, 60, true, group);
    ModelObject* other = Square(200, 10, false);
    PushUndoStateForModeller("Square");
    ActiveModel->unsaved = 0;
    const int32_t steps = ModellerUndoRing.current;
    int opened = -1;
    std::string text;
    Press(kReflectivityButton, &opened, &text, 80, IDCANCEL);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(a->reflectivity, 30);
    EXPECT_EQ(member->reflectivity, 60);
    EXPECT_EQ(ModellerUndoRing.current, steps);
    EXPECT_EQ(ActiveModel->unsaved, 0);

    Press(kReflectivityButton, &opened, &text, 80, IDOK);
    EXPECT_EQ(a->reflectivity, 80);
    EXPECT_EQ(member->reflectivity, 80);
    EXPECT_EQ(group->reflectivity, 99) << "the group record keeps its own field";
    EXPECT_EQ(other->reflectivity, 10) << "not selected";
    EXPECT_EQ(Label(), LookupUiText("Reflectivity"));
    EXPECT_EQ(ActiveModel->unsaved, 1);
  });
}

// The pane's Translucency button opens the translucency dialog; its OK is the step "Object
// Translucency".
TEST_F(ReflectivityDialogTest, ThePanesTranslucencyButtonRecordsItsStep) {
  Run([&](HWND) {
    ModelObject* a = Square(0, 0, true);
    a->opacity = 255;
    PushUndoStateForModeller("Square");
    int opened = -1;
    std::string text;
    Press(kTranslucencyButton, &opened, &text, 128, IDOK);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(text, "0%");
    EXPECT_EQ(a->opacity, 127);
    EXPECT_EQ(Label(), LookupUiText("Object Translucency"));
  });
}

// The tool pane's translucency button: with nothing selected a note says so and no dialog opens;
// with a selection the dialog opens with its lower right corner at the cursor (the button), its
// OK writes the selection and records "Object Translucency", its Cancel nothing; the menu's next
// opening is centred again.
TEST_F(TranslucencyDialogTest, TheToolPanesButtonOpensByTheCursorAndRecordsItsStep) {
  Run([&](HWND frame) {
    HWND button = ModelToolButton(kModelToolTranslucency);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(IsWindowVisible(button));
    std::vector<std::string> told;
    const auto previous = casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
      told.push_back(b.text);
      return IDOK;
    });
    // Presses the button; the dialog's place and slider are noted, the slider set to `position`
    // and `answer` pressed. False when no dialog opened.
    const auto press = [&](int position, int answer, RECT* place) {
      bool opened = false;
      casarix::testing::RunModal(
          [&] {
            casarix::InjectDelay(2000);
            casarix::InjectClick(button, VK_LBUTTON, 6, 7);
            Pump();
            return 1;
          },
          [&](casarix::testing::DialogDriver& d) {
            opened = true;
            GetWindowRect(d.dialog(), place);
            SendMessage(d.Item(500), TBM_SETPOS, TRUE, position);
            d.Click(answer);
          });
      Pump();
      return opened;
    };
    ModelLayer* layer = ActiveModel->activeLayer;
    ModelObject* square = Square(0, 255, layer, false);
    AppendObjectToModelLayer(square, layer);
    PushUndoStateForModeller("Square");
    RECT place{};
    EXPECT_FALSE(press(100, IDOK, &place)) << "nothing selected";
    EXPECT_EQ(told, (std::vector<std::string>{"Nothing is selected.  Please select an object before choosing this option."}));
    EXPECT_EQ(Label(), "Square");

    SetObjectSelectionMode(square, kSelect);
    POINT at{6, 7};
    ClientToScreen(button, &at);
    struct Case {
      int position, answer;
      int16_t opacity;
      const char* label;
    };
    for (const Case c : {Case{100, IDCANCEL, 255, "Square"}, Case{100, IDOK, 155, "Object Translucency"}}) {
      SCOPED_TRACE(c.answer);
      ASSERT_TRUE(press(c.position, c.answer, &place));
      EXPECT_EQ(place.right, at.x) << "the lower right corner at the cursor";
      EXPECT_EQ(place.bottom, at.y);
      EXPECT_EQ(square->opacity, c.opacity);
      EXPECT_EQ(Label(), LookupUiText(c.label));
    }
    EXPECT_EQ(CentreNextModelDialog, 1) << "the menu's next opening is centred";
    // Started by a Casarix without translucent objects, the button does nothing.
    const int32_t hub = HubVersion;
    HubVersion = 8000;
    EXPECT_FALSE(press(0, IDOK, &place));
    HubVersion = hub;
    EXPECT_EQ(square->opacity, 155);
    EXPECT_EQ(told.size(), 1u);
    casarix::SetMessageBoxResponder(previous);
    (void)frame;
  });
}

}  // namespace
