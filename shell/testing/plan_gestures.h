// For the tests that run the whole program and drive its plan with the mouse: window points of
// plan points, the working floor's objects, and the plan set up for gestures.
#pragma once

#include <vector>

#include "core/records/design.h"
#include "core/records/object.h"
#include "files/undo_push.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "shell/testing/program_run.h"

namespace casarix::testing {

class PlanGestureTest : public ProgramRunTest {
 protected:
  // The plan canvas's client point of a logical point.
  static POINT Client(POINT logical) {
    HDC dc = GetDC(ActivePlanCanvas);
    LPtoDP(dc, &logical, 1);
    ReleaseDC(ActivePlanCanvas, dc);
    return logical;
  }
  static std::vector<ObjectRecord*> Objects() {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) v.push_back(o);
    return v;
  }
  // The plan at zoom 1 without the grid's snap, every plan shown; the design as set up is the
  // step that the gestures' steps come after.
  static void Prepare() {
    ASSERT_TRUE(ActiveDesign && ActivePlanCanvas);
    DesignSettings* s = ActiveDesign->settings;
    s->planZoom = 1.0f;
    s->snapToGrid = 0;
    s->visiblePlans = 0xFF;
    ResetPlanView();
    PushUndoState("Set-up");
  }
};

}  // namespace casarix::testing
