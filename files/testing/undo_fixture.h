// Test helper: a design whose snapshots and preferences live in a temporary folder (with its
// "Data" folder) and a fresh undo ring for the length of a test; the folder, the ring and the
// file sink are put back afterwards. The model restores snapshots on its own here: the program's
// say on whether a design may be replaced (the editor's needs its frame) is left out, and put
// back afterwards with the other events.
#pragma once

#include "core/testing/object_fixture.h"
#include "files/design_file.h"
#include "core/program/model_events.h"
#include "core/program/preferences_store.h"
#include "files/undo_ring.h"
#include "platform/base/testing/temp_folder.h"

#include <string>

class UndoTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    folder_.mkdir("Data");
    SetUndoSnapshotFolder(folder_.program().c_str());
    SetPreferencesLocation(folder_.program().c_str());
    ActiveUndoRing = UndoRing{};
    savedEvents_ = TheModelEvents();
    TheModelEvents().mayReplaceDesign = nullptr;
  }
  void TearDown() override {
    TheModelEvents() = savedEvents_;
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
  ModelEvents savedEvents_{};
};
