// The accessory page's AutoSize through the real plan canvas: the button arms the match, the
// next press on a window sizes the selected accessories to it as one step and disarms it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/records/group.h"
#include "core/kinds/opening_data.h"
#include "files/undo_push.h"
#include "pages/accessory_page.h"
#include "pages/properties_pane.h"
#include "tools/plan_buttons.h"
#include "plan/testing/plan_fixture.h"
#include "platform/ui/testing/dialog_driver.h"
#include "services/program_services.h"
#include "shell/tool_groups.h"

namespace {

using plan_testing::MakeOutline;

// The test drives one chain: a click on the pane's AutoSize button sets MatchAccessoryArmed, and
// mouse messages sent to the canvas then use it up. The page window, the armed flag, the tool
// group and the program's frame are globals, so the fixture sets what the test needs and clears or
// restores them afterwards. The undo count is read after the click, so it measures the press on
// the window alone.
class AccessoryAutoSizeTest : public plan_testing::PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    settings()->planZoom = 1.0f;
    ResetPlanView();
    TheProgram().frame = frame_;
    MatchAccessoryArmed = 0;
    savedGroup_ = CurrentToolGroup;
    CurrentToolGroup = 0;  // the tab of the tool groups that shows the properties pane
  }
  void TearDown() override {
    // IsWindow covers a handle whose window has already gone. The page goes first, while the frame
    // is still set and before the base class takes the design down.
    if (PropertyPageWindow && IsWindow(PropertyPageWindow)) DestroyWindow(PropertyPageWindow);
    PropertyPageWindow = nullptr;
    TheProgram().frame = nullptr;
    MatchAccessoryArmed = 0;
    CurrentToolGroup = savedGroup_;
    PlanTest::TearDown();
  }
  int32_t savedGroup_ = 0;
  // calloc leaves the fields not set here at zero, host points included, so a caller whose opening
  // sits on a wall fills those in itself.
  static OpeningData* NewOpening(ObjectRecord* o, float width, float height, float elevation) {
    auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    d->kind = o->kind;
    d->width = width;
    d->height = height;
    d->elevation = elevation;
    o->kindData = d;
    return d;
  }
  // Mouse messages carry client pixels, so the plan position goes through the mapping of the
  // canvas's own DC.
  POINT Client(int x, int y) const {
    POINT p{x, y};
    HDC dc = GetDC(canvas_);
    LPtoDP(dc, &p, 1);
    ReleaseDC(canvas_, dc);
    return p;
  }
};

TEST_F(AccessoryAutoSizeTest, NextPressOnAWindowMatchesTheAccessories) {
  ObjectRecord* wall = MakeOutline(ObjectKind::Wall, {{-100.0f, 0.0f}, {0.0f, 0.0f}}, false, floor(0));
  wall->width = 4.0f;
  ObjectRecord* accessory = MakeOutline(ObjectKind::WallAccessory, {{-60.0f, 0.0f}}, false, nullptr);
  accessory->layer = wall->layer;
  AppendChildObject(accessory, wall);
  accessory->firstPoint->selected = 1;
  OpeningData* a = NewOpening(accessory, 10.0f, 10.0f, 0.0f);
  a->hostPointA = wall->firstPoint;
  a->hostPointB = wall->firstPoint->next;
  // The accessory stands at x = -60 on a wall from -100 to 0: 40 from end A and 60 from end B.
  a->centreFromA = 40.0f;
  a->centreToB = 60.0f;
  ObjectRecord* window = MakeOutline(ObjectKind::Window, {{40, 60}, {60, 60}, {60, 70}, {40, 70}}, true, floor(0));
  RecomputeObjectExtents(window);
  NewOpening(window, 20.0f, 40.0f, 30.0f);

  ASSERT_EQ(design_->workingFloor, floor(0));
  UpdatePropertiesPane(1);
  ASSERT_EQ(StoredPageKind(PropertyPageWindow), ObjectKind::WallAccessory);
  casarix::testing::DialogDriver(PropertyPageWindow).Click(AccessoryPage::kAutoSize);
  ASSERT_EQ(MatchAccessoryArmed, 1);

  const int32_t steps = UndoStepCount;
  // The middle of the window's first edge, which runs from (40, 60) to (60, 60).
  const POINT c = Client(50, 60);
  SendMessage(canvas_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  SendMessage(canvas_, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  EXPECT_EQ(MatchAccessoryArmed, 0);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Match Accessory To Window");
  // The accessory began 10 by 10 at elevation 0, so none of these three checks passes unless the
  // match wrote the value.
  EXPECT_EQ(a->width, 24.0f);
  EXPECT_EQ(a->height, 40.0f);
  EXPECT_EQ(a->elevation, 71.0f);
  EXPECT_FALSE(IsDlgButtonChecked(PropertyPageWindow, AccessoryPage::kAutoSize));
}

}  // namespace
