// The editor's answers to the model's change events.
#include "shell/model_event_handlers.h"

#include "core/model_events.h"
#include "view3d/design_model.h"

#include <gtest/gtest.h>

namespace {

// A change raised for the design as a whole (a cut to the copy buffer, say) used to rebuild the
// whole 3D model; passed on as a change of no object, it rebuilt nothing.
TEST(ModelEventHandlers, AChangeOfTheWholeDesignRebuildsIts3DModel) {
  InstallEditorServices();
  Design3DRebuildPending = false;
  RaiseObjectsChanged(nullptr, kChangeRebuild3D);
  EXPECT_TRUE(Design3DRebuildPending);
  Design3DRebuildPending = false;
}

}  // namespace
