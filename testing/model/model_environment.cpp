// Linked into the model's test program: the model's tests run under the profile of a program of
// the suite, with the file names and captions Casarix has, so that what they read and write is
// what the program reads and writes. Nothing of the editor is installed.
#include <gtest/gtest.h>

#include "core/program/program_profile.h"
#include "core/records/kind_conversion.h"
#include "files/undo_push.h"

namespace {

ProgramProfile ModelTestProfile() {
  ProgramProfile p;
  p.title = "Casarix";
  p.preferencesFile = "\\TarvoPREFS.INI";
  p.productName = "Casarix";
  p.designFileFilter = "Casarix (*.QRO, *.QSH, *.QDV)";
  p.designSaveFilter = "Casarix (*.QRO)";
  p.undoSnapshotStem = "\\Data\\CasarixData";
  p.undoSnapshotExtension = ".dat";
  p.undoBackupName = "\\Data\\BackUpState.dat";
  p.printDocumentName = "Tarvo Design";
  return p;
}

class ModelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SetProgramProfile(ModelTestProfile());
    // A conversion records its undo step as the program has it.
    RecordConversionStep = PushUndoState;
  }
};

const ::testing::Environment* const kModelEnvironment =
    ::testing::AddGlobalTestEnvironment(new ModelEnvironment);

}  // namespace
