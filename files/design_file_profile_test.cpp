// The design file and the undo snapshots take what differs between the programs of the suite
// from the program profile: the width of a floor record's name field, the product its messages
// name and the snapshot file names.
#include "core/records/layer.h"
#include "core/program/program_profile.h"
#include "core/testing/object_fixture.h"
#include "files/design_file.h"
#include "files/testing/be_bytes.h"
#include "files/testing/undo_fixture.h"
#include "files/undo_ring.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using casarix::ScopedMessageBoxScript;

// Tests that replace the process-wide program profile. The fixture copies the current profile when
// it is constructed and puts it back in TearDown, which also runs when an ASSERT ends a test
// early, so no changed profile reaches the next test.
class DesignFileProfileTest : public ObjectTest {
 protected:
  void TearDown() override {
    SetProgramProfile(saved_);
    ObjectTest::TearDown();
  }
  std::string Path() const { return folder_.program("house.qro"); }

  const ProgramProfile saved_ = CurrentProgramProfile();
  casarix::TempFolder folder_;
};

TEST_F(DesignFileProfileTest, FloorNamesTakeTheProfilesFieldWidth) {
  ASSERT_TRUE(WriteDesignFile(Path().c_str()));
  const size_t standard = folder_.read("house.qro").size();
  // Copied as a string, because the open below replaces the floors and their records.
  const std::string name = FloorAtPosition(1)->name;
  ASSERT_FALSE(name.empty());

  ProgramProfile narrow = saved_;
  narrow.stream.layerNameBytes = 32;
  SetProgramProfile(narrow);
  ASSERT_TRUE(WriteDesignFile(Path().c_str()));
  // The name field has a fixed width whatever the name's length: 256 - 32 = 224 bytes less per
  // floor, 672 for three floors.
  EXPECT_EQ(folder_.read("house.qro").size(), standard - CountFloors() * (256 - 32));
  // The narrow profile must still be in force here: a floor record does not store its name's
  // width.
  ASSERT_TRUE(ReadDesignFile(Path().c_str()));
  EXPECT_EQ(CountFloors(), 3);
  EXPECT_EQ(std::string(FloorAtPosition(1)->name), name);
}

TEST_F(DesignFileProfileTest, TheNewerVersionMessageNamesTheProfilesProduct) {
  ProgramProfile other = saved_;
  other.productName = "Other Product";
  SetProgramProfile(other);
  BeBytes file;
  // Only a header, big-endian: version 99999 lies above kDesignFileVersion (11200), so the file is
  // refused before any settings or floors are needed.
  file.i32(99999).i16(2);
  const std::vector<uint8_t> bytes = file.bytes();
  folder_.write("house.qro", std::string(bytes.begin(), bytes.end()));
  ScopedMessageBoxScript boxes;
  boxes.expect("was created by a more recent version of Other Product.", IDOK);
  EXPECT_FALSE(ReadDesignFile(Path().c_str()));
}

// Restores the profile as above, before the base fixture's own teardown runs.
class UndoNamesTest : public UndoTest {
 protected:
  void TearDown() override {
    SetProgramProfile(saved_);
    UndoTest::TearDown();
  }
  const ProgramProfile saved_ = CurrentProgramProfile();
};

TEST_F(UndoNamesTest, SnapshotsAndTheBackupTakeTheProfilesNames) {
  ProgramProfile other = saved_;
  other.undoSnapshotStem = "\\Data\\OtherState";
  other.undoSnapshotExtension = ".snp";
  other.undoBackupName = "\\Data\\OtherBackup.snp";
  SetProgramProfile(other);
  // Starts the ring over under the new names, so the single save below becomes number 1.
  ResetUndoRing();
  AddBox(0);
  ASSERT_TRUE(SaveBackupState());
  EXPECT_FALSE(folder_.read("Data/OtherState1.snp").empty());
  EXPECT_FALSE(folder_.read("Data/OtherBackup.snp").empty());
  // Nothing may appear under the name SlotBytes looks for, which shows the snapshot was not
  // written there as well.
  EXPECT_TRUE(SlotBytes(1).empty());
}

}  // namespace
