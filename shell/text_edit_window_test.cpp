// The editor's side of freeing an object: a text being typed takes its edit window with it.
#include "core/records/object.h"
#include "core/testing/object_fixture.h"
#include "plan/plan_canvas.h"
#include "platform/ui/testing/ui_fixture.h"

#include <vector>

TEST_F(ObjectTest, FreeingATextBeingTypedClosesItsEditWindowAndActivatesTheCanvas) {
  using namespace casarix;
  using namespace casarix::testing;
  PlatformInit();
  ResetWindowLayer();
  SeenMessages().clear();
  RegisterTestClass("ObjectTestCanvas");
  HWND canvas = CreateWindowEx(0, "ObjectTestCanvas", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                               nullptr, nullptr);
  HWND edit = CreateWindowEx(0, "ObjectTestCanvas", "", WS_CHILD, 0, 0, 50, 20, canvas, nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(edit));
  ActivePlanCanvas = canvas;
  ObjectRecord* typing = Make(ObjectKind::TextEditor, {{0, 0, 0}});
  // A text editor object keeps its edit window's handle in kindData, and freeing the object must
  // destroy that window.
  typing->kindData = edit;
  // Drops the messages from creating the windows, so that only those caused by FreeObject are
  // examined.
  SeenMessages().clear();
  FreeObject(typing);
  // Reset before the checks, because a failing ASSERT leaves the test at once and the global would
  // keep its value.
  ActivePlanCanvas = nullptr;
  EXPECT_FALSE(IsWindow(edit));
  // The canvas is activated first, then the edit window goes.
  const std::vector<Seen>& seen = SeenMessages();
  // The list's size stands for "not seen"; a found message has a smaller index.
  size_t activated = seen.size(), destroyed = seen.size();
  for (size_t i = 0; i < seen.size(); ++i) {
    // Keeps the first activation of the canvas; later ones do not move the index.
    if (activated == seen.size() && seen[i].hwnd == canvas && seen[i].message == WM_ACTIVATE) activated = i;
    if (seen[i].hwnd == edit && seen[i].message == WM_DESTROY) destroyed = i;
  }
  ASSERT_LT(activated, seen.size());
  EXPECT_EQ(seen[activated].wParam, WA_ACTIVE);
  EXPECT_LT(activated, destroyed);
  EXPECT_LT(destroyed, seen.size());
  ResetWindowLayer();
}
