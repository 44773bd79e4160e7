// Test helper: a design whose snapshots and preferences live in a temporary folder (with its
// "Data" folder) and a fresh undo ring for the length of a test; the folder, the ring and the
// file sink are put back afterwards.
#pragma once

#include "core/testing/object_fixture.h"
#include "files/design_file.h"
#include "files/testing/stand_in_frame.h"
#include "files/undo_ring.h"
#include "platform/base/testing/temp_folder.h"
#include "shell/preferences.h"

#include <string>

class UndoTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    folder_.mkdir("Data");
    SetUndoSnapshotFolder(folder_.program().c_str());
    SetPreferencesLocation(folder_.program().c_str());
    ActiveUndoRing = UndoRing{};
  }
  void TearDown() override {
    SetDesignFileSink(nullptr);
    ActiveUndoRing = UndoRing{};
    SetPreferencesLocation(nullptr);
    SetUndoSnapshotFolder(nullptr);
    ObjectTest::TearDown();
  }

  // The snapshot file of a slot, as bytes.
  std::string SlotBytes(int slot) const { return folder_.read("Data/CasarixData" + std::to_string(slot) + ".dat"); }
  void PutSlot(int slot, const std::string& bytes) const {
    folder_.write("Data/CasarixData" + std::to_string(slot) + ".dat", bytes);
  }
  // One more object on the working floor, as an edit would leave it.
  ObjectRecord* AddBox(float x) { return Make(ObjectKind::ClosedPolygon, {{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 0, 10}}, 1); }

  casarix::TempFolder folder_;
  StandInFrame frame_;  // restoring a snapshot needs the frame
};
