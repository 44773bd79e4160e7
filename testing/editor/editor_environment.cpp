// Linked into every test program of the editor: before any test runs, Casarix's profile is in
// force, the model's events reach the editor's handlers and its builder table holds the
// builders, as in the running program. Before each test the editor's process-wide state that a
// test may leave behind (the current tool, the plan gesture, the snap mode and its lock, the copy
// buffer, the library state, the growth projection's limit and the 3D view's textured-wireframe
// flag a restored view sets) is as at start, so a program's tests pass run whole and in any order as they do one to
// a process.
#include <gtest/gtest.h>

#include "core/records/saved_views.h"
#include "core/program/tool_state.h"
#include "files/copy_paste.h"
#include "library/library_state.h"
#include "library/plant_growth.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/model_event_handlers.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_cleanup.h"

namespace {

class EditorEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SetProgramProfile(CasarixProfile());
    InstallEditorServices();
  }
};

class EditorStateReset : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    ResetToolState();
    ResetPlanGesture();
    ResetSnapState();
    ResetCopyBuffer();
    ResetLibraryState();
    MaxGrowthStep = kDefaultMaxGrowthStep;
    GrowthProjectionFlag = 0;
    View3DRenderFlag = 0;
  }
};

const ::testing::Environment* const kEditorEnvironment =
    ::testing::AddGlobalTestEnvironment(new EditorEnvironment);

const bool kEditorStateReset = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new EditorStateReset);
  return true;
}();

}  // namespace
