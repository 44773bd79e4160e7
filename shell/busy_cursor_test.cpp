// The editor shows the model's long steps with the wait cursor.
#include "core/program/model_events.h"
#include "core/kinds/derived_parts.h"
#include "core/program/model_events.h"
#include "core/testing/object_fixture.h"
#include "platform/ui/cursor.h"
#include "platform/ui/testing/ui_fixture.h"

namespace {

class BusyCursorTest : public casarix::testing::UiTest {};

// Nested scopes show that ending the inner one must not bring the arrow back early; only the outer
// one does.
TEST_F(BusyCursorTest, TheWaitCursorShowsWhileTheModelIsBusyAndTheOldOneComesBack) {
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW), wait = LoadCursor(nullptr, IDC_WAIT);
  SetCursor(arrow);
  {
    BusyScope outer;
    EXPECT_EQ(GetCursor(), wait);
    {
      BusyScope inner;
      EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_EQ(GetCursor(), wait);  // the inner step puts back what it found: still busy
  }
  EXPECT_EQ(GetCursor(), arrow);
}

// The cursor is sampled from inside the rebuild, through the hook that runs as an object is freed.
// If the hook never ran, seen would stay null and the comparison would fail.
TEST_F(ObjectTest, AnEdgingIsRebuiltUnderTheWaitCursor) {
  casarix::PlatformInit();
  // Being static, this can be written by the lambda without a capture.
  static HCURSOR seen;
  seen = nullptr;
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  SetCursor(arrow);
  ObjectRecord* edging = Make(ObjectKind::Edging, {{0, 0, 0}, {90, 0, 0}});
  const ModelEvents kept = TheModelEvents();
  TheModelEvents().objectFreeing = [](ObjectRecord*) { seen = GetCursor(); };
  RebuildEdgingParts(edging);
  // The hooks are global, so the saved set goes back before later tests run.
  TheModelEvents() = kept;
  EXPECT_EQ(seen, LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
