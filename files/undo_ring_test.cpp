#include "files/undo_ring.h"

#include "core/records/layer.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "files/testing/undo_fixture.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/user_folders.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using casarix::ScopedMessageBoxScript;

constexpr const char* kRestoreError = "attempting to restore the Undo state.  Your hard disk may be full.";
constexpr const char* kStoreError = "attempting to store the Undo state.  Your hard disk may be full.";

std::string Label(const char* label) { return label ? label : "(none)"; }

// Three levels: a reset and the steps A, B and C (each adds one object) wrap the ring so that C
// overwrites the initial state. Every row is one action and the ring and design after it.
TEST_F(UndoTest, StepsUndoAndRedoAcrossTheWrapWithTheirLabels) {
  struct Row {
    char action;  // R reset, P push (label), U undo, D redo
    const char* label;
    int first, current, last;
    int objects;  // on the working floor after the action
    const char* undoLabel;
    const char* redoLabel;
  } rows[] = {
      {'R', nullptr, 1, 1, 1, 0, nullptr, nullptr},
      {'P', "A", 1, 2, 2, 1, "A", nullptr},
      {'P', "B", 1, 3, 3, 2, "B", nullptr},
      {'P', "C", 2, 1, 1, 3, "C", nullptr},
      {'U', nullptr, 2, 3, 1, 2, "B", "C"},
      {'U', nullptr, 2, 2, 1, 1, nullptr, "B"},
      {'U', nullptr, 2, 2, 1, 1, nullptr, "B"},  // the initial state was given up
      {'D', nullptr, 2, 3, 1, 2, "B", "C"},
      {'D', nullptr, 2, 1, 1, 3, "C", nullptr},
      {'D', nullptr, 2, 1, 1, 3, "C", nullptr},
      {'U', nullptr, 2, 3, 1, 2, "B", "C"},
      {'P', "D", 2, 1, 1, 3, "D", nullptr},  // a new step drops the redo steps
  };
  ActiveUndoRing.capacity = 3;
  float x = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(1, r.action) + (r.label ? r.label : ""));
    switch (r.action) {
      case 'R': ResetUndoRing(); break;
      case 'P':
        AddBox(x += 20);
        PushUndoState(r.label);
        break;
      case 'U': UndoLastAction(); break;
      case 'D': RedoLastAction(); break;
    }
    EXPECT_EQ(ActiveUndoRing.first, r.first);
    EXPECT_EQ(ActiveUndoRing.current, r.current);
    EXPECT_EQ(ActiveUndoRing.last, r.last);
    EXPECT_EQ(CountOnFloor(), r.objects);
    EXPECT_EQ(Label(UndoStepLabel(ActiveUndoRing)), Label(r.undoLabel));
    EXPECT_EQ(Label(RedoStepLabel(ActiveUndoRing)), Label(r.redoLabel));
    EXPECT_EQ(ReadRescueState(), r.current);
    EXPECT_TRUE(ActiveUndoRing.enabled);
  }
  EXPECT_EQ(settings()->modified, 1);
  for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(SlotBytes(slot).empty()) << slot;
  EXPECT_TRUE(SlotBytes(4).empty());
}

TEST_F(UndoTest, LabelsAreCutAndNothingIsRecordedWhileSuppressedOrDisabled) {
  ResetUndoRing();
  std::string longLabel(100, 'x');
  AddBox(20);
  PushUndoState(longLabel.c_str());
  EXPECT_EQ(std::string(ActiveUndoRing.labels[1]), std::string(63, 'x'));
  struct Row {
    const char* name;
    void (*set)();
    const char* label;
  } rows[] = {
      {"suppressed", [] { ActiveUndoRing.suppress = true; }, "X"},
      {"disabled", [] { ActiveUndoRing.enabled = false; }, "X"},
      {"no label", [] {}, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    UndoRing before = ActiveUndoRing;
    r.set();
    PushUndoState(r.label);
    EXPECT_EQ(ActiveUndoRing.current, before.current);
    EXPECT_EQ(ActiveUndoRing.last, before.last);
    ActiveUndoRing = before;
  }
  EXPECT_EQ(CountUndoRingSpan(0, 2), 0);
  EXPECT_EQ(CountUndoRingSpan(24, 2), 4);  // 24, 25, 1, 2

  // Without a snapshot folder the ring only counts: no file, no message.
  SetUndoSnapshotFolder(nullptr);
  const int32_t steps = UndoStepCount;
  ScopedMessageBoxScript boxes;
  PushUndoState("Rotate");
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Rotate");
  EXPECT_EQ(ActiveUndoRing.current, 3);
  EXPECT_TRUE(ActiveUndoRing.enabled);
  EXPECT_TRUE(SlotBytes(3).empty());
}

// Starting a history is no edit, and a command that changed nothing (Delete with nothing
// selected, a grid setting set to what it was) records no step: the 25 real steps stay, and so
// do the redo steps and the unmodified state.
TEST_F(UndoTest, OnlyChangesAreRecorded) {
  settings()->modified = 0;
  ResetUndoRing();
  EXPECT_EQ(settings()->modified, 0);
  const int32_t steps = UndoStepCount;
  PushUndoState("Delete");
  EXPECT_EQ(ActiveUndoRing.current, 1);
  EXPECT_EQ(settings()->modified, 0);
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_EQ(UndoStepLabel(ActiveUndoRing), nullptr);

  AddBox(20);
  PushUndoState("Box");
  AddBox(40);
  PushUndoState("Box 2");
  UndoLastAction();
  ASSERT_EQ(ActiveUndoRing.current, 2);
  PushUndoState("Grid");  // the design is the one of slot 2
  EXPECT_EQ(ActiveUndoRing.current, 2);
  EXPECT_EQ(ActiveUndoRing.last, 3);
  EXPECT_STREQ(RedoStepLabel(ActiveUndoRing), "Box 2");
  EXPECT_EQ(UndoStepCount, steps + 2);
  EXPECT_STREQ(LastUndoLabel, "Box 2");
}

// After an undo or a redo the ring keeps the design as a write of it would give it, so that the
// next command's snapshot is compared with what the design is, not with the slot: the floors and
// objects as the slot brought them, the settings as the reader left them (the zoom it kept, the
// id counters that go on). The floors are not written again for it, unless the reader put a stored
// value right (a wall drawn without its height gets the floor's): the design is then written.
TEST_F(UndoTest, AStepKeepsTheDesignAsItsSnapshotWouldBe) {
  for (bool wallWithoutHeight : {false, true}) {
  SCOPED_TRACE(wallWithoutHeight);
  while (ActiveDesign->workingFloor->firstObject) FreeObject(ActiveDesign->workingFloor->firstObject);
  if (wallWithoutHeight) Make(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}}, 0)->kindValues[0] = 0;
  ResetUndoRing();
  AddBox(20);
  PushUndoState("Box");
  AddBox(40);
  PushUndoState("Box 2");
  auto written = [] {
    std::string bytes;
    DesignFileSink previous = SetDesignFileSink([&bytes](const std::string&, std::string_view b) {
      bytes.assign(b);
      return true;
    });
    EXPECT_TRUE(WriteDesignSnapshot("now"));
    SetDesignFileSink(previous);
    return bytes;
  };
  for (bool back : {true, true, false}) {
    settings()->planZoom *= 2;  // a view change between the steps, which the reader keeps
    if (back)
      UndoLastAction();
    else
      RedoLastAction();
    ASSERT_EQ(ActiveUndoRing.settledSlot, ActiveUndoRing.current);
    EXPECT_NE(ActiveUndoRing.settledSnapshot, SlotBytes(ActiveUndoRing.current)) << "the zoom is the design's";
    EXPECT_EQ(ActiveUndoRing.settledSnapshot, written());
  }
  }
}

// An empty ring assigned over a used one kept the settled snapshot's buffer, as large as the
// design's snapshot (14 MB after the steps of 20,000 objects), for the rest of the process.
TEST_F(UndoTest, AForgottenRingKeepsNoSnapshotMemory) {
  UndoRing ring;
  ring.first = ring.current = ring.last = 1;
  ring.settledSlot = 1;
  ring.settledSnapshot.assign(1 << 20, 'x');
  ForgetUndoRing(ring);
  EXPECT_LT(ring.settledSnapshot.capacity(), size_t(64));
  EXPECT_EQ(ring.first, -1);
  EXPECT_EQ(ring.current, -1);
  EXPECT_EQ(ring.settledSlot, 0);
  EXPECT_TRUE(ring.enabled);
}

// Opening a large design wrote its first snapshot (40 MB for 20,000 walls) before the plan was
// drawn. The snapshot of a design just opened is now made in memory and put in its slot once the
// design is on the screen, or before anything records a step; until then no snapshot is named for
// a rescue (the slot still holds the design before), and what goes down is the design as opened.
TEST_F(UndoTest, AnOpenedDesignsFirstSnapshotGoesDownLater) {
  AddBox(0);
  AddBox(20);
  const std::string file = folder_.program("house.qro");
  ASSERT_TRUE(WriteDesignFile(file.c_str()));
  auto snapshotNow = [] {
    std::string bytes;
    DesignFileSink previous = SetDesignFileSink([&bytes](const std::string&, std::string_view b) {
      bytes.assign(b);
      return true;
    });
    const int32_t modified = ActiveSettings()->modified;
    ActiveSettings()->modified = 1;
    EXPECT_TRUE(WriteDesignSnapshot("now"));
    ActiveSettings()->modified = modified;
    SetDesignFileSink(previous);
    return bytes;
  };
  enum class Then { kOnScreen, kEdited, kNothingChanged };
  for (Then then : {Then::kOnScreen, Then::kEdited, Then::kNothingChanged}) {
    SCOPED_TRACE(static_cast<int>(then));
    ResetUndoRing();
    PutSlot(1, "the design before");
    PutSlot(2, "");
    SaveRescueState(1);
    ASSERT_TRUE(ReadDesignFile(file.c_str()));
    const std::string opened = snapshotNow();
    ResetUndoRingAfterOpen(file.c_str());
    EXPECT_EQ(ActiveUndoRing.current, 1);
    EXPECT_EQ(SlotBytes(1), "the design before");
    EXPECT_EQ(ReadRescueState(), -1);
    EXPECT_EQ(UndoStepLabel(ActiveUndoRing), nullptr);
    switch (then) {
      case Then::kOnScreen:
        FinishOpenedDesignUndo();
        EXPECT_FALSE(ActiveUndoRing.basePending);
        EXPECT_EQ(ReadRescueState(), 1);
        EXPECT_EQ(ActiveUndoRing.settledSnapshot, opened);
        break;
      case Then::kEdited:
        AddBox(40);
        PushUndoState("Box");
        EXPECT_EQ(ActiveUndoRing.current, 2);
        EXPECT_EQ(ReadRescueState(), 2);
        UndoLastAction();
        EXPECT_EQ(CountOnFloor(), 2) << "the undo goes back to the design as it was opened";
        break;
      case Then::kNothingChanged:
        // A click that only selects changes nothing either, though the first snapshot was not
        // written by the design's writer that notes where the selection lies.
        SelectPlanObject(ActiveDesign->workingFloor->firstObject, 1, false);
        PushUndoState("Select");
        EXPECT_EQ(ActiveUndoRing.current, 1) << "a command that changed nothing records no step";
        EXPECT_TRUE(SlotBytes(2).empty());
        break;
    }
    EXPECT_EQ(SlotBytes(1), opened);
    EXPECT_TRUE(WritePendingUndoBase()) << "nothing is pending any more";
    EXPECT_EQ(SlotBytes(1), opened);
  }
}

// A file whose floors the reader puts right (a wall saved without its height gets the floor's):
// the first snapshot keeps the file's floors, which read back give the same design, and once the
// design is on the screen the next step is compared with the design as written, so that a command
// that changes nothing records no step.
TEST_F(UndoTest, AnOpenedFileThatTheReaderPutsRightIsComparedAsWrittenOnceShown) {
  Make(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}}, 0)->kindValues[0] = 0;
  const std::string file = folder_.program("walls.qro");
  ASSERT_TRUE(WriteDesignFile(file.c_str()));
  ResetUndoRing();
  ASSERT_TRUE(ReadDesignFile(file.c_str()));
  ResetUndoRingAfterOpen(file.c_str());
  EXPECT_TRUE(ActiveUndoRing.settledFromFile);
  FinishOpenedDesignUndo();
  EXPECT_FALSE(ActiveUndoRing.settledFromFile);
  PushUndoState("Grid");
  EXPECT_EQ(ActiveUndoRing.current, 1) << "a command that changed nothing records no step";
  AddBox(40);
  PushUndoState("Box");
  ASSERT_EQ(ActiveUndoRing.current, 2);
  UndoLastAction();
  ASSERT_EQ(ActiveDesign->workingFloor->firstObject ? ActiveDesign->workingFloor->firstObject->kind : 0,
            ObjectKind::Wall);
  EXPECT_EQ(ActiveDesign->workingFloor->firstObject->kindValues[0], ActiveDesign->workingFloor->floorHeight);
  EXPECT_EQ(CountOnFloor(), 1);
}

// A change of the selection, of the floors shown and worked on or of the plan tab recorded a
// step (the bytes of the snapshot differed), so that a click that only selected dropped the redo.
// Only an edit records a step; a command whose change is the working elevation records one with
// PushViewUndoState. After each row the design is put back as the current slot has it.
TEST_F(UndoTest, WhatOnlyShowsTheDesignIsNoChange) {
  AddBox(20);
  ResetUndoRing();
  AddBox(40);
  PushUndoState("Box");
  UndoLastAction();
  ASSERT_STREQ(RedoStepLabel(ActiveUndoRing), "Box");
  // The undo read the design anew.
  ObjectRecord* box = ActiveDesign->workingFloor->firstObject;
  LayerRecord* floor = ActiveDesign->workingFloor;
  struct Row {
    const char* what;
    std::function<void()> change, back;
    bool view;       // pushed with PushViewUndoState
    bool recorded;
  } rows[] = {
      {"selected", [&] { SelectPlanObject(box, 1, false); }, [&] { SelectPlanObject(box, 2, false); }, false, false},
      {"floor hidden", [&] { floor->shown = 0; }, [&] { floor->shown = 1; }, false, false},
      {"floor not worked on", [&] { floor->active = 0; }, [&] { floor->active = 1; }, false, false},
      {"plan tab", [&] { settings()->visiblePlans = 0x112, settings()->currentPlan = 16; },
       [&] { settings()->visiblePlans = 0x10E, settings()->currentPlan = 2; }, false, false},
      {"working elevation", [&] { settings()->workingElevation += 96; }, [&] { settings()->workingElevation -= 96; },
       false, false},
      {"working elevation set", [&] { settings()->workingElevation += 96; }, [] {}, true, true},
      {"moved and selected",
       [&] {
         box->firstPoint->position[0] += 5;
         SelectPlanObject(box, 1, false);
       },
       [] {}, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const int32_t current = ActiveUndoRing.current;
    settings()->modified = 0;
    r.change();
    if (r.view)
      PushViewUndoState(r.what);
    else
      PushUndoState(r.what);
    EXPECT_EQ(ActiveUndoRing.current != current, r.recorded);
    EXPECT_EQ(settings()->modified, r.recorded ? 1 : 0);
    if (!r.recorded) EXPECT_STREQ(RedoStepLabel(ActiveUndoRing), "Box");
    r.back();
  }
  // The last step was the edit, and undoing it gives the box back where it was.
  EXPECT_STREQ(UndoStepLabel(ActiveUndoRing), "moved and selected");
  const float x = ActiveDesign->workingFloor->firstObject->firstPoint->position[0];
  UndoLastAction();
  EXPECT_EQ(ActiveDesign->workingFloor->firstObject->firstPoint->position[0], x - 5);
}

// An undo leaves the floors shown as the user has them, which are not those of the slot's bytes:
// the design as the undo left it is then written again, so that a command whose change is the
// working elevation and that changed nothing records no step.
TEST_F(UndoTest, AnUndoUnderOtherFloorsShownKeepsTheDesignAsWritten) {
  AddBox(20);
  ResetUndoRing();
  AddBox(40);
  PushUndoState("Box");
  LayerRecord* other = LayerAtPosition(0) == ActiveDesign->workingFloor ? LayerAtPosition(1) : LayerAtPosition(0);
  other->shown = !other->shown;
  UndoLastAction();
  ASSERT_STREQ(RedoStepLabel(ActiveUndoRing), "Box");
  const int32_t current = ActiveUndoRing.current;
  PushViewUndoState("Working elevation");
  EXPECT_EQ(ActiveUndoRing.current, current);
  EXPECT_STREQ(RedoStepLabel(ActiveUndoRing), "Box");
}

// A snapshot cut short (a full disk) or damaged is refused whole: the design stays as it is, the
// ring stays on its slot and undo is turned off.
TEST_F(UndoTest, DamagedSnapshotIsRefusedAndTheDesignKept) {
  struct Row {
    const char* name;
    std::string (*damage)(const std::string& good);
  } rows[] = {
      {"empty file", [](const std::string&) { return std::string(); }},
      {"header only", [](const std::string& g) { return g.substr(0, 6); }},
      {"settings cut", [](const std::string& g) { return g.substr(0, 1000); }},
      {"objects cut", [](const std::string& g) { return g.substr(0, 3708 + 300); }},
      {"last tags missing", [](const std::string& g) { return g.substr(0, g.size() - 12); }},
      {"newer version", [](const std::string& g) { return std::string("\x00\x00\xff\xff", 4) + g.substr(4); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ActiveUndoRing = UndoRing{};
    while (floor()->firstObject) FreeObject(floor()->firstObject);
    ResetUndoRing();
    AddBox(0);
    PushUndoState("A");
    AddBox(20);
    AddBox(40);
    PushUndoState("B");
    PutSlot(2, r.damage(SlotBytes(2)));
    ScopedMessageBoxScript boxes;
    boxes.expect(kRestoreError, IDOK);
    UndoLastAction();
    EXPECT_EQ(CountOnFloor(), 3);
    EXPECT_EQ(ActiveUndoRing.current, 3);
    EXPECT_FALSE(ActiveUndoRing.enabled);
    EXPECT_EQ(ReadRescueState(), 3);
    EXPECT_EQ(CountFloors(), 3);
  }
}

// A snapshot that cannot be stored leaves the file that was there and the ring as it was.
TEST_F(UndoTest, FailedWriteKeepsTheOlderSnapshot) {
  ActiveUndoRing.capacity = 2;
  ResetUndoRing();
  AddBox(0);
  PushUndoState("A");
  const std::string initial = SlotBytes(1);
  ASSERT_FALSE(initial.empty());
  SetDesignFileSink([](const std::string&, std::string_view) { return false; });
  ScopedMessageBoxScript boxes;
  boxes.expect(kStoreError, IDOK);
  AddBox(20);
  PushUndoState("B");
  EXPECT_EQ(SlotBytes(1), initial);
  EXPECT_EQ(ActiveUndoRing.first, 1);
  EXPECT_EQ(ActiveUndoRing.current, 2);
  EXPECT_EQ(ActiveUndoRing.last, 2);
  EXPECT_FALSE(ActiveUndoRing.enabled);
  EXPECT_EQ(ReadRescueState(), 2);
}

// Run from an install the program may not write into (a system install under /usr), Casarix
// put its undo snapshots into the program folder: the first step said "An error was encountered
// while attempting to store the Undo state. Your hard disk may be full." and undo was lost. Under
// an install the snapshots and the rescue record are the user's, and undo works from there.
TEST_F(UndoTest, AnInstallsSnapshotsGoToTheUsersStateFolderAndNothingUnderTheInstall) {
  casarix::TempFolder user;
  casarix::UserFolders folders;
  folders.install = folder_.disk();
  folders.config = user.disk("config");
  folders.data = user.disk("data");
  folders.state = user.disk("state");
  folders.handOver = user.disk("run");
  casarix::UseUserFolders(&folders);
  {
    ScopedMessageBoxScript boxes;  // no box at all
    ActiveUndoRing.capacity = 3;
    ResetUndoRing();
    AddBox(0);
    PushUndoState("A");
    AddBox(20);
    PushUndoState("B");
    UndoLastAction();
    EXPECT_EQ(CountOnFloor(), 1);
    EXPECT_TRUE(ActiveUndoRing.enabled);
    EXPECT_EQ(ReadRescueState(), 2);
  }
  EXPECT_TRUE(user.exists("state/Data/CasarixData1.dat"));
  EXPECT_TRUE(user.exists("config/TarvoPREFS.INI"));
  EXPECT_TRUE(SlotBytes(1).empty()) << "a snapshot under the install";
  EXPECT_FALSE(folder_.exists("TarvoPREFS.INI"));
  casarix::UseUserFolders(nullptr);
}

TEST_F(UndoTest, BackupStateRestoresTheDesign) {
  AddBox(0);
  ASSERT_TRUE(SaveBackupState());
  AddBox(20);
  AddBox(40);
  ASSERT_TRUE(RestoreBackupState());
  EXPECT_EQ(CountOnFloor(), 1);
  EXPECT_FALSE(folder_.read("Data/BackUpState.dat").empty());
}

// An undo or redo hands the floors it replaced to the program's release, which frees them once
// the plan shows the restored design: the restore is whole before they go, each freed object is
// told to the program then, and at most one replaced design waits. Without a release, or at a
// rescue, they are freed at once.
std::vector<void (*)()> ReleasedSteps;
int FreedObjects = 0;

TEST_F(UndoTest, AnUndoFreesTheFloorsItReplacedOnceTheProgramReleasesThem) {
  TheModelEvents().objectFreeing = [](ObjectRecord*) { ++FreedObjects; };
  const HeldFloorsReleaseStep previous = SetHeldFloorsRelease([](void (*step)()) { ReleasedSteps.push_back(step); });
  ReleasedSteps.clear();
  ResetUndoRing();
  AddBox(0);
  PushUndoState("A");
  AddBox(20);
  PushUndoState("B");
  FreedObjects = 0;
  UndoLastAction();
  // The restored design is in place, the two boxes it replaced not yet freed.
  EXPECT_EQ(CountOnFloor(), 1);
  EXPECT_EQ(FreedObjects, 0);
  ASSERT_TRUE(HasHeldFloors());
  ASSERT_EQ(ReleasedSteps.size(), 1u);
  ReleasedSteps[0]();
  EXPECT_FALSE(HasHeldFloors());
  EXPECT_EQ(FreedObjects, 2);
  // A second step before the release frees the chain still held first.
  RedoLastAction();
  FreedObjects = 0;
  UndoLastAction();
  EXPECT_EQ(FreedObjects, 1);
  EXPECT_TRUE(HasHeldFloors());
  EXPECT_EQ(CountOnFloor(), 1);
  // Without a release the step frees them itself.
  SetHeldFloorsRelease(nullptr);
  FreedObjects = 0;
  RedoLastAction();
  EXPECT_FALSE(HasHeldFloors());
  EXPECT_EQ(FreedObjects, 3);  // the chain held before (2) and the design the redo replaced (1)
  EXPECT_EQ(CountOnFloor(), 2);
  SetHeldFloorsRelease(previous);
}

// Start-up after a crash: only a value that names a slot is rescued.
std::unique_ptr<ScopedActiveDesign> RescuedDesign;
bool CreateRescueDesign() {
  RescuedDesign = std::make_unique<ScopedActiveDesign>();
  return RescuedDesign->design() != nullptr;
}

TEST_F(UndoTest, RescueRestoresTheSlotNamedByTheLastRun) {
  AddBox(0);
  AddBox(20);
  ASSERT_TRUE(WriteDesignSnapshot(UndoSnapshotPath(ActiveUndoRing, 4)));
  PutSlot(5, SlotBytes(4).substr(0, 2000));
  struct Row {
    int rescue;
    bool attempted;
    bool damaged;
    int objects;  // in the rescued design
  } rows[] = {
      {-1, false, false, 0}, {0, false, false, 0}, {51, false, false, 0}, {4, true, false, 2}, {5, true, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rescue);
    SaveRescueState(r.rescue);
    ScopedMessageBoxScript boxes;
    if (r.attempted) boxes.expect("did not properly exit", IDOK);
    if (r.damaged) boxes.expect("attempting to rescue the file.  The file may be damaged.", IDOK);
    EXPECT_EQ(RescuePreviousSession(CreateRescueDesign), r.attempted);
    EXPECT_EQ(RescuedDesign != nullptr, r.attempted);
    if (RescuedDesign) {
      EXPECT_EQ(CountObjectList(RescuedDesign->design()->workingFloor->firstObject), r.objects);
      EXPECT_EQ(CountFloors(), 3);
      // The rescued design starts a ring of its own.
      EXPECT_EQ(ActiveUndoRing.current, 1);
      EXPECT_EQ(ReadRescueState(), 1);
      EXPECT_FALSE(ActiveUndoRing.suppress);
    }
    RescuedDesign.reset();
    ActiveUndoRing = UndoRing{};
  }
}

TEST_F(UndoTest, RescueQuestionIsAnExclamationBox) {
  // The start-up box that offers to rescue the last run's changes came up as an information box;
  // it is a task-modal exclamation box captioned "Rescue Design Changes".
  AddBox(0);
  ASSERT_TRUE(WriteDesignSnapshot(UndoSnapshotPath(ActiveUndoRing, 4)));
  SaveRescueState(4);
  ScopedMessageBoxScript boxes;
  boxes.expect("did not properly exit", IDOK);
  ASSERT_TRUE(RescuePreviousSession(CreateRescueDesign));
  std::vector<casarix::MessageBoxRecord> shown = boxes.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Rescue Design Changes");
  EXPECT_EQ(shown[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(shown[0].type & MB_MODEMASK, MB_TASKMODAL);
  RescuedDesign.reset();
  ActiveUndoRing = UndoRing{};
}

// Regression: two programs of one user running at once (two animators, one alone and one from
// Casarix; a second Casarix from another session) kept their snapshots under the same names: each
// wrote over the other's, the one that ended first took them all away, and the other's next Undo
// failed with "Your hard disk may be full"; a second Casarix offered to rescue the running
// first one and wrote over its snapshots. Here another instance, in a process of its own, starts
// first; this one runs beside it, then goes, then comes back after the other crashed.
TEST_F(UndoTest, TwoRunningProgramsKeepTheirOwnSnapshotsAndOnlyTheFirstsAreRescued) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t parent = getpid();
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    ResetUndoRing();
    AddBox(100);
    PushUndoState("The other's step");
    const char ok = ReadRescueState() == 2 ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    for (;;) pause();  // runs until it crashes
  }
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  ASSERT_EQ(ok, 'y');
  const std::string othersFirst = SlotBytes(1), othersSecond = SlotBytes(2);
  ASSERT_FALSE(othersFirst.empty());

  // Beside it: nothing to rescue (the marker is the other's), and steps of its own that leave the
  // other's snapshots and marker alone.
  EXPECT_EQ(PendingRescueSlot(), 0);
  ResetUndoRing();
  AddBox(0);
  PushUndoState("A");
  AddBox(20);
  PushUndoState("B");
  UndoLastAction();
  EXPECT_TRUE(ActiveUndoRing.enabled);
  EXPECT_EQ(CountOnFloor(), 1);
  EXPECT_TRUE(SlotBytes(1) == othersFirst) << "the other's first snapshot was written over";
  EXPECT_TRUE(SlotBytes(2) == othersSecond) << "the other's second snapshot was written over";
  EXPECT_TRUE(SlotBytes(3).empty());
  EXPECT_EQ(ReadRescueState(), 2);
  // Its snapshots go when it ends; the other's stay.
  RemoveUndoSnapshots(ActiveUndoRing);
  EXPECT_TRUE(SlotBytes(1) == othersFirst) << "the other's first snapshot went";
  EXPECT_TRUE(SlotBytes(2) == othersSecond) << "the other's second snapshot went";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.disk("Data")), {}), 3)
      << "the other's two snapshots and its lock";

  // The other crashes: the next start rescues its last step.
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
  ActiveUndoRing = UndoRing{};
  EXPECT_EQ(PendingRescueSlot(), 2);
  EXPECT_STREQ(UndoSnapshotPath(ActiveUndoRing, 2), folder_.program("Data\\CasarixData2.dat").c_str());
}

}  // namespace
