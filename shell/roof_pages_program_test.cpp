// The roof and fence pages in the running program, on objects read from a design file: a pitch
// picked on the roof page rebuilds the roof in the plan and the 3D model and is undone as one
// step; a custom fence's span length reaches only the custom fence.
#include <string>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "files/design_file.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/landscape_pages.h"
#include "pages/properties_pane.h"
#include "pages/roof_pages.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/testing/program_run.h"
#include "shell/tool_groups.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

namespace {

using casarix::testing::DialogDriver;

class RoofPagesProgramTest : public casarix::testing::ProgramRunTest {
 protected:
  // The n-th object of the kind on the working floor: the design is a new one after every read
  // and undo.
  static ObjectRecord* Find(int16_t kind, int n = 0) {
    for (ObjectRecord* o = FloorAtPosition(0)->firstObject; o; o = o->next)
      if (o->kind == kind && n-- == 0) return o;
    return nullptr;
  }
  static HWND Select(ObjectRecord* only) {
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(only, 1, false);
    UpdatePropertiesPane(1);
    return PropertyPageWindow;
  }
  static int32_t Parts(const ObjectRecord* o) {
    int32_t n = 0;
    for (const ObjectRecord* p = static_cast<const ObjectRecord*>(o->kindData); p; p = p->next) ++n;
    return n;
  }
  // The 3D model follows the object: its items made again, or, with the 3D view hidden, a
  // rebuild waiting for the view.
  static bool Model3DFollows(const ObjectRecord* o) {
    for (RenderItem* i = RenderItemList; i; i = i->next)
      if (i->owner == o) return true;
    return Design3DRebuildPending;
  }
};

TEST_F(RoofPagesProgramTest, RoofPitchAndFenceSizeFromADesignFile) {
  InProgram([this](HWND) {
    LayerRecord* floor = FloorAtPosition(0);
    ObjectRecord* roof = plan_testing::MakeOutline(ObjectKind::Roof, {{0, 0}, {240, 0}, {240, 240}, {0, 240}}, true,
                                                   floor);
    roof->width = 6.0f;
    roof->material1 = 1;
    for (int32_t style : {703, 704}) {
      ObjectRecord* fence = plan_testing::MakeOutline(ObjectKind::Fence, {{400, 0}, {700, 0}}, false, floor);
      fence->material1 = style;
      for (float& v : fence->kindValues) v = 60.0f;
    }
    const std::string path = (folder_.program() + "\\roof_and_fences.qro");
    ASSERT_TRUE(WriteDesignFile(path.c_str()));
    ASSERT_TRUE(ReadDesignFile(path.c_str()));
    ASSERT_NE(Find(ObjectKind::Roof), nullptr);
    PushUndoState("Setup");
    SwitchToolGroup(CurrentToolGroup, 0);

    HWND page = Select(Find(ObjectKind::Roof));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(StoredPageKind(page), ObjectKind::Roof);
    ASSERT_EQ(IsDlgButtonChecked(page, 9), BST_CHECKED) << "6 : 12";
    Design3DRebuildPending = false;
    DialogDriver(page).Click(10);
    casarix::testing::Pump();
    EXPECT_EQ(Find(ObjectKind::Roof)->width, 8.0f);
    EXPECT_GT(Parts(Find(ObjectKind::Roof)), 0) << "the roof builder made its planes";
    EXPECT_TRUE(Model3DFollows(Find(ObjectKind::Roof)));
    EXPECT_STREQ(LastUndoLabel, "Roof Pitch");
    EXPECT_EQ(ActiveSettings()->roofPitch, 8.0f);
    UndoLastAction();
    EXPECT_EQ(Find(ObjectKind::Roof)->width, 6.0f);

    ObjectRecord* privacy = Find(ObjectKind::Fence, 0);
    ObjectRecord* custom = Find(ObjectKind::Fence, 1);
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(privacy, 1, false);
    SelectPlanObject(custom, 1, true);
    UpdatePropertiesPane(1);
    page = PropertyPageWindow;
    ASSERT_EQ(StoredPageKind(page), ObjectKind::Fence);
    SetFocus(GetDlgItem(page, FencePage::kSpanLength));
    DialogDriver(page).Settle();
    DialogDriver(page).Type("40\t");
    casarix::testing::Pump();
    EXPECT_EQ(Find(ObjectKind::Fence, 1)->kindValues[0], 40.0f);
    EXPECT_EQ(Find(ObjectKind::Fence, 0)->kindValues[0], 60.0f);
    EXPECT_STREQ(LastUndoLabel, "Custom Fence Span Length");
    UndoLastAction();
    EXPECT_EQ(Find(ObjectKind::Fence, 1)->kindValues[0], 60.0f);
  });
}

}  // namespace
