// The window and door pages in the running program: a window's width and style and a door's
// swing changed on their pages refit the wall in the plan, and each change is one undo step.
#include <cmath>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/door_page.h"
#include "pages/properties_pane.h"
#include "pages/window_page.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/testing/program_run.h"
#include "shell/tool_groups.h"

namespace {

using casarix::testing::DialogDriver;

class OpeningPagesProgramTest : public casarix::testing::ProgramRunTest {
 protected:
  // The first child of the kind of the working floor's wall: the design is a new one after
  // every undo.
  static ObjectRecord* Find(int16_t kind) {
    for (ObjectRecord* o = FloorAtPosition(0)->firstObject; o; o = o->next)
      for (ObjectRecord* c = o->firstChild; c; c = c->next)
        if (c->kind == kind) return c;
    return nullptr;
  }
  static OpeningData* Data(int16_t kind) { return static_cast<OpeningData*>(Find(kind)->kindData); }
  // An opening of the wall's first segment, centred `centre` plan points from its start.
  static void AddOpening(ObjectRecord* wall, int16_t kind, float centre) {
    ObjectRecord* o = plan_testing::MakeOutline(kind, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, nullptr);
    o->layer = wall->layer;
    AppendChildObject(o, wall);
    OpeningData* d = NewOpeningData(kind, 0, 240.0f, 100, 100);
    d->hostPointA = wall->firstPoint;
    d->hostPointB = wall->firstPoint->next;
    d->centreFromA = centre;
    d->centreToB = 240.0f - centre;
    o->kindData = d;
  }
  static void Select(ObjectRecord* only) {
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(only, 1, false);
    UpdatePropertiesPane(1);
  }
  static void Type(int field, const char* text) {
    SetFocus(GetDlgItem(PropertyPageWindow, field));
    DialogDriver(PropertyPageWindow).Settle();
    DialogDriver(PropertyPageWindow).Type(text);
    casarix::testing::Pump();
  }
  static float Span(const ObjectRecord* o) { return o->firstPoint->next->position[0] - o->firstPoint->position[0]; }
};

TEST_F(OpeningPagesProgramTest, WindowWidthAndStyleAndDoorSwingAreOneStepEach) {
  InProgram([](HWND) {
    DesignSettings* s = ActiveSettings();
    s->windowWidth = 24.0f;
    s->windowStyle = 603;
    LayerRecord* floor = FloorAtPosition(0);
    ObjectRecord* wall = plan_testing::MakeWall(floor, {{400, 0}, {640, 0}}, false, 12);
    AddOpening(wall, ObjectKind::Window, 60.0f);
    AddOpening(wall, ObjectKind::Door, 180.0f);
    PushUndoState("Setup");
    // The properties tab of the right-hand panel, as the user picks it.
    SwitchToolGroup(CurrentToolGroup, 0);
    const float width = Data(ObjectKind::Window)->width;

    // The window's width: its data, its plan outline through the wall's refit, one step.
    Select(Find(ObjectKind::Window));
    ASSERT_EQ(StoredPageKind(PropertyPageWindow), ObjectKind::Window);
    Type(WindowPage::kWidth, "30\t");
    EXPECT_STREQ(LastUndoLabel, "Window Width");
    const float wider = DesignToPlanPoints(30.0f, ActiveSettings(), 0);
    EXPECT_FLOAT_EQ(Data(ObjectKind::Window)->width, wider);
    EXPECT_FLOAT_EQ(Span(Find(ObjectKind::Window)), wider);

    // The style from the menu: round, its height its width.
    casarix::SetMenuScripted(true);
    casarix::ScriptMenuChoice(352);
    DialogDriver(PropertyPageWindow).Click(WindowPage::kStyle);
    casarix::testing::Pump();
    casarix::ClearMenuScript();
    EXPECT_STREQ(LastUndoLabel, "Window Style");
    EXPECT_EQ(Data(ObjectKind::Window)->style, 601);
    EXPECT_FLOAT_EQ(Data(ObjectKind::Window)->height, wider);

    UndoLastAction();
    EXPECT_EQ(Data(ObjectKind::Window)->style, 603);
    EXPECT_FLOAT_EQ(Data(ObjectKind::Window)->width, wider);
    UndoLastAction();
    EXPECT_FLOAT_EQ(Data(ObjectKind::Window)->width, width);

    // The door's swing in degrees.
    Select(Find(ObjectKind::Door));
    ASSERT_EQ(StoredPageKind(PropertyPageWindow), ObjectKind::Door);
    const float swing = Data(ObjectKind::Door)->swingOrOffset;
    Type(DoorPage::kSwing, "-90\t");
    EXPECT_STREQ(LastUndoLabel, "Door Swing Angle");
    EXPECT_FLOAT_EQ(Data(ObjectKind::Door)->swingOrOffset, static_cast<float>(-90 * 0.017453292519943295));
    EXPECT_EQ(Data(ObjectKind::Door)->swingSideOrVFlip, 0);
    UndoLastAction();
    EXPECT_FLOAT_EQ(Data(ObjectKind::Door)->swingOrOffset, swing);
  });
}

}  // namespace
