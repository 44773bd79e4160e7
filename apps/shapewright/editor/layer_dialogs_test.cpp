// The Layer Properties dialog answered by the dialog driver in the real frame: its listing and
// marks, the edits it tries on its copy (new, rename, remove, show, hide, all of them) and what
// OK writes into the design as one "Layering" step, Cancel leaving everything as it was; and the
// Layer Name dialog's refusal of a name already in the list.
#include "apps/shapewright/editor/layer_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/text/localisation.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

using casarix::testing::DialogDriver;

constexpr int kList = 6, kNew = 5, kRename = 10, kRemove = 11, kShow = 12, kShowAll = 13, kHide = 14,
              kHideAll = 15, kNameField = 10;

class LayerDialogsTest : public ModellerRunTest {
 protected:
  void TearDown() override {
    casarix::SetMessageBoxResponder(nullptr);
    ShowActiveLayerOnly = false;
    ModellerRunTest::TearDown();
  }
  static std::vector<std::string> Layers() { return ModelLayerSummary(); }
  // The layers "A" (active, visible, one object) and "B" (hidden, two objects), nothing recorded
  // after them.
  static void TwoLayers() {
    ModelLayer* a = ActiveModel->firstLayer;
    std::snprintf(a->name, sizeof a->name, "A");
    ModelLayer* b = CreateLayerForModeller("B", 0, 1, nullptr);
    AppendModelLayer(ActiveModel, b);
    AddObject(a);
    AddObject(b);
    AddObject(b);
    PushUndoStateForModeller("Layers");
  }
  static void AddObject(ModelLayer* layer) {
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr,
                                    nullptr, nullptr, nullptr, layer, nullptr);
    const float at[3] = {0, 0, 0};
    AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
    AppendObjectToModelLayer(o, layer);
  }
  static std::vector<std::string> Entries(DialogDriver& d) {
    std::vector<std::string> out;
    HWND list = d.Item(kList);
    const int n = (int)SendMessage(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
      char text[300] = {};
      SendMessage(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
      out.push_back(text);
    }
    return out;
  }
  // Answers the name dialog the next click opens: `typed` into its field, then `button`; with
  // `stays` the dialog is expected to refuse OK and is then cancelled.
  static void Name(DialogDriver& d, int button, const std::string& typed, const std::string& caption = "",
                   bool stays = false) {
    casarix::ModalDialogHook hook;
    hook.opened = [=](HWND inner) {
      DialogDriver n(inner, true);
      if (!caption.empty()) {
        char text[100] = {};
        GetWindowText(inner, text, sizeof text);
        EXPECT_EQ(text, caption);
      }
      n.SetText(kNameField, typed.c_str());
      n.Click(IDOK);
      EXPECT_EQ(IsWindow(inner) && IsWindowVisible(inner), stays) << typed;
      if (IsWindow(inner) && IsWindowVisible(inner)) n.Click(IDCANCEL);
    };
    hook.idle = [](HWND inner) { EndDialog(inner, -1); };
    casarix::SetModalDialogHook(hook);
    d.Click(button);
    casarix::ModalDialogHook nested;
    nested.idle = [](HWND inner) { EndDialog(inner, -1); };
    casarix::SetModalDialogHook(nested);
  }
  // Runs Layer Properties through its command with `script`.
  static void Properties(HWND frame, const std::function<void(DialogDriver&)>& script) {
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdLayerProperties, 0) ? 1 : 0; }, script);
    Pump();
  }
  static std::string LastLabel() {
    const char* l = UndoStepLabel(ModellerUndoRing);
    return l ? l : "";
  }
};

TEST_F(LayerDialogsTest, OpensOnTheLayersWithTheirMarksTheFirstSelected) {
  Run([&](HWND frame) {
    TwoLayers();
    Properties(frame, [](DialogDriver& d) {
      EXPECT_EQ(Entries(d), (std::vector<std::string>{"* A", "  B"}));
      EXPECT_EQ(d.State(kList).selection, 0);
      d.Click(IDCANCEL);
    });
  });
}

// Each row: what the user does in the dialog, the button it is closed with, the design's layers
// afterwards, the messages shown on the way, and whether one "Layering" step was recorded.
TEST_F(LayerDialogsTest, EditsAreAppliedOnOkOnlyAsOneStep) {
  struct Case {
    const char* name;
    std::function<void(DialogDriver&)> edits;
    int close;
    std::vector<std::string> layers;
    std::vector<std::string> messages;
  };
  const std::vector<std::string> unchanged = {"A:1:1:active", "B:0:2"};
  const std::string removeQuestion = "Objects on this layer will be lost, continue?";
  const std::vector<Case> cases = {
      {"show B; hiding the drawing layer A leaves it shown", [](DialogDriver& d) { d.Choose(kList, 1); d.Click(kShow); d.Choose(kList, 0); d.Click(kHide); },
       IDOK, {"A:1:1:active", "B:1:2"}, {}},
      // The modeller never leaves its drawing layer hidden: the layer menus show it again.
      {"hide all", [](DialogDriver& d) { d.Click(kHideAll); }, IDOK, {"A:1:1:active", "B:0:2"}, {}},
      {"show all", [](DialogDriver& d) { d.Click(kShowAll); }, IDOK, {"A:1:1:active", "B:1:2"}, {}},
      {"new C", [](DialogDriver& d) { Name(d, kNew, "C", "New Layer Name"); }, IDOK,
       {"A:1:1:active", "B:0:2", "C:1:0"}, {}},
      {"new C then remove it before OK",
       [&](DialogDriver& d) {
         Name(d, kNew, "C");
         EXPECT_EQ(d.State(kList).selection, 2);
         d.Click(kRemove);
       },
       IDOK, unchanged, {removeQuestion}},
      {"new a beside A", [](DialogDriver& d) { Name(d, kNew, "a"); }, IDOK, {"A:1:1:active", "B:0:2", "a:1:0"}, {}},
      {"new A refused", [](DialogDriver& d) { Name(d, kNew, "A", "", true); }, IDOK, unchanged, {}},
      {"rename B to A refused", [](DialogDriver& d) { d.Choose(kList, 1); Name(d, kRename, "A", "", true); }, IDOK,
       unchanged, {}},
      {"rename A to A", [](DialogDriver& d) { Name(d, kRename, "A", "Rename Layer"); }, IDOK, unchanged, {}},
      {"rename B to D", [](DialogDriver& d) { d.Choose(kList, 1); Name(d, kRename, "D"); }, IDOK,
       {"A:1:1:active", "D:0:2"}, {}},
      {"remove B with its objects", [](DialogDriver& d) { d.Choose(kList, 1); d.Click(kRemove); }, IDOK,
       {"A:1:1:active"}, {removeQuestion}},
      {"the active layer stays", [](DialogDriver& d) { d.Click(kRemove); }, IDOK, unchanged,
       {"This layer is the current drawing layer and cannot be removed."}},
      {"the last entry stays, active or not",
       [](DialogDriver& d) {
         d.Choose(kList, 1);
         d.Click(kRemove);
         d.Choose(kList, 0);
         d.Click(kRemove);
       },
       IDOK, {"A:1:1:active"}, {removeQuestion, "At least one layer must remain for drawing."}},
      {"cancel after many edits",
       [](DialogDriver& d) {
         Name(d, kNew, "C");
         d.Click(kHideAll);
         d.Choose(kList, 1);
         Name(d, kRename, "E");
         d.Click(kRemove);
       },
       IDCANCEL, unchanged, {removeQuestion}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run([&](HWND frame) {
      TwoLayers();
      const int32_t before = ModellerUndoRing.current;
      std::vector<std::string> messages;
      casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& m) {
        messages.push_back(m.text);
        return (m.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
      });
      Properties(frame, [&](DialogDriver& d) {
        c.edits(d);
        // Nothing reaches the design while the dialog is open.
        EXPECT_EQ(Layers(), unchanged);
        d.Click(c.close);
      });
      EXPECT_EQ(Layers(), c.layers);
      EXPECT_EQ(messages, c.messages);
      if (c.close == IDOK) {
        EXPECT_EQ(ModellerUndoRing.current, before + 1);
        EXPECT_EQ(LastLabel(), LookupUiText("Layering"));
      } else {
        EXPECT_EQ(ModellerUndoRing.current, before);
      }
    });
  }
}

// Two layers of one name: each entry stands for its own layer, told apart by its place, not its
// name, so removing the second "A" leaves the first with its object.
TEST_F(LayerDialogsTest, EntriesOfOneNameStandForTheirOwnLayers) {
  Run([&](HWND frame) {
    ModelLayer* first = ActiveModel->firstLayer;
    std::snprintf(first->name, sizeof first->name, "A");
    AddObject(first);
    ModelLayer* second = CreateLayerForModeller("A", 1, 1, nullptr);
    AppendModelLayer(ActiveModel, second);
    AddObject(second);
    AddObject(second);
    ModelLayer* third = CreateLayerForModeller("A", 1, 1, nullptr);
    AppendModelLayer(ActiveModel, third);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDYES; });
    Properties(frame, [](DialogDriver& d) {
      d.Choose(kList, 2);
      d.Click(kHide);
      d.Choose(kList, 1);
      d.Click(kRemove);
      d.Click(IDOK);
    });
    EXPECT_EQ(Layers(), (std::vector<std::string>{"A:1:1:active", "A:0:0"}));
  });
}

// Hide All then OK makes no other layer visible, so the show-active-only option stays as it was;
// showing another layer clears it.
TEST_F(LayerDialogsTest, OkClearsShowActiveOnlyOnlyWhenAnotherLayerShows) {
  for (const bool showAll : {false, true}) {
    Run([&](HWND frame) {
      TwoLayers();
      ShowActiveLayerOnly = true;
      Properties(frame, [&](DialogDriver& d) {
        d.Click(showAll ? kShowAll : kHideAll);
        d.Click(IDOK);
      });
      EXPECT_EQ(ShowActiveLayerOnly, !showAll);
    });
  }
}

TEST_F(LayerDialogsTest, WithoutSettingsNothingOpens) {
  Run([&](HWND) { EXPECT_FALSE(ShowLayerPropertiesDialog(nullptr)); });
  EXPECT_EQ(ShowLayerNameDialog(nullptr), 0);
}

}  // namespace
