// Linked into the builders' test program: the tests run under a program's profile with the
// builders installed in the model's table, as a program has them after start-up.
#include <gtest/gtest.h>

#include "builders/builder_steps.h"
#include "core/program/program_profile.h"

namespace {

class BuildersEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ProgramProfile p;
    p.title = "Casarix";
    p.preferencesFile = "\\TarvoPREFS.INI";
    p.productName = "Casarix";
    p.undoSnapshotStem = "\\Data\\CasarixData";
    p.undoSnapshotExtension = ".dat";
    p.undoBackupName = "\\Data\\BackUpState.dat";
    SetProgramProfile(p);
    InstallBuilderSteps();
  }
};

const ::testing::Environment* const kBuildersEnvironment =
    ::testing::AddGlobalTestEnvironment(new BuildersEnvironment);

}  // namespace
