// Linked into every test program of the editor: before any test runs, Casarix's profile is in
// force, the model's events reach the editor's handlers and its builder table holds the
// builders, as in the running program.
#include <gtest/gtest.h>

#include "shell/casarix_profile.h"
#include "shell/model_event_handlers.h"

namespace {

class EditorEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SetProgramProfile(CasarixProfile());
    InstallEditorServices();
  }
};

const ::testing::Environment* const kEditorEnvironment =
    ::testing::AddGlobalTestEnvironment(new EditorEnvironment);

}  // namespace
