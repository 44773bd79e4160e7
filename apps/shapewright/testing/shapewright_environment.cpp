// Linked into Shapewright's test program: before each test the modeller's process-wide state that
// a test may leave behind (the view direction and projection, the eye distance, the rotation
// origin shown, the units, the apply mode, the 3D view's transform) is as a fresh process has it,
// so that the program's tests pass run whole and in any order as they do one to a process.
#include <gtest/gtest.h>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/program/model_commands.h"
#include "core/geometry/view_transform.h"

namespace {

class ModellerStateReset : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    ResetModellerState();
    ResetModelCommandState();
    ResetViewTransform();
  }
};

const bool kModellerStateReset = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ModellerStateReset);
  return true;
}();

}  // namespace
