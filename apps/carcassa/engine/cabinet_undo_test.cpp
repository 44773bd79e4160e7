// Carcassa's undo ring on its own files through the running program: its steps and snapshots, the
// files gone when it ends, the snapshots' faults, and the undo after a paste or an open.
#include <gtest/gtest.h>

#include "apps/carcassa/testing/carcassa_run_fixture.h"

namespace {

using namespace carcassa_testing;

// Carcassa's undo ring through its files: the reset at start records the first step, Ctrl+Z and
// Ctrl+Y walk the ring, 30 steps on 25 slots keep the newest 25, a step after an undo drops what
// could be redone, every push marks the design changed, and a damaged snapshot leaves the design
// and the ring's place as they were, with the message.
TEST_F(CarcassaTest, TheUndoRingKeepsItsStepsInItsOwnFiles) {
  WriteCasarixFile();
  RunCarcassa(ExchangeFile(), [&](HWND frame) {
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(CabinetUndoRing.current, 1) << "the received cabinet is the first step";
    EXPECT_TRUE(std::filesystem::exists(folder_.disk("PlugIns/Carcassa/Data/CarcassaData1.dat")));
    const float start = s->workingElevation;
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_EQ(CabinetUndoRing.current, 1) << "nothing to undo or redo yet";
    s->modified = 0;
    CabinetUndoRing.enabled = false;
    PushUndoStateForCabinet(" ");
    EXPECT_EQ(s->modified, 1) << "a push marks the design changed, recorded or not";
    CabinetUndoRing.enabled = true;
    for (int k = 1; k <= 30; ++k) {
      ActiveSettings()->workingElevation = static_cast<float>(k);
      PushUndoStateForCabinet(" ");
    }
    EXPECT_EQ(CabinetUndoRing.current, 31 - 25) << "the slots wrap after 25";
    int undone = 0;
    for (int i = 0; i < 30; ++i) {
      const int32_t before = CabinetUndoRing.current;
      SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
      if (CabinetUndoRing.current == before) break;
      ++undone;
    }
    EXPECT_EQ(undone, 24);
    EXPECT_FLOAT_EQ(ActiveSettings()->workingElevation, 6.0f) << "the oldest step kept";
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_FLOAT_EQ(ActiveSettings()->workingElevation, 7.0f);
    ActiveSettings()->workingElevation = 99.0f;
    PushUndoStateForCabinet(" ");
    const int32_t last = CabinetUndoRing.current;
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_EQ(CabinetUndoRing.current, last) << "a step after an undo leaves nothing to redo";

    // The snapshot one step back damaged: the design and the ring's place stay, with the message.
    casarix::ClearMessageBoxLog();
    const std::string previous = UndoSnapshotPath(CabinetUndoRing, CabinetUndoRing.current == 1 ? 25 : CabinetUndoRing.current - 1);
    std::ofstream(casarix::ResolvePath(previous), std::ios::binary | std::ios::trunc) << "not a snapshot";
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(CabinetUndoRing.current, last);
    EXPECT_FLOAT_EQ(ActiveSettings()->workingElevation, 99.0f);
    EXPECT_TRUE(Said("An error was encountered while attempting to restore the Undo state.  Your hard disk may be full."));
    EXPECT_FALSE(CabinetUndoRing.enabled);
    CabinetUndoRing.enabled = true;
    (void)start;
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// What Carcassa made for itself goes when it ends: the undo snapshots, the records beside them
// and the folder made for them (once left in the program folder after every run). The file it was
// given stays, and so does a folder that was there before with what else it holds.
TEST_F(CarcassaTest, ItsOwnFilesGoWhenItEnds) {
  const std::string data = folder_.disk("PlugIns/Carcassa/Data");
  for (bool folderThere : {false, true}) {
    SCOPED_TRACE(folderThere);
    std::filesystem::remove_all(data);
    if (folderThere) {
      std::filesystem::create_directories(data);
      std::ofstream(data + "/notes.txt") << "mine";
    }
    WriteCasarixFile();
    const std::string given = ReadFile(ExchangeDisk());
    RunCarcassa(ExchangeFile(), [&](HWND frame) {
      for (int k = 1; k <= 3; ++k) {
        ActiveSettings()->workingElevation = static_cast<float>(k);
        PushUndoStateForCabinet(" ");
      }
      EXPECT_TRUE(std::filesystem::exists(data + "/CarcassaData3.dat"));
      EXPECT_TRUE(std::filesystem::exists(data + "/CarcassaData3.dat.rec"));
      ActiveSettings()->modified = 0;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(ReadFile(ExchangeDisk()), given) << "the given file as it was";
    EXPECT_TRUE(std::filesystem::is_directory(folder_.disk("PlugIns/Carcassa")));
    EXPECT_EQ(std::filesystem::exists(data), folderThere);
    if (folderThere) {
      EXPECT_TRUE(std::filesystem::exists(data + "/notes.txt"));
      int left = 0;
      for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(data)) ++left;
      EXPECT_EQ(left, 1) << "only what was there";
    }
  }
}

// The snapshots' faults: a longer old file in a slot leaves nothing behind, a snapshot without
// the house's second floor is refused with the design and the ring's place kept, and a slot that
// cannot be written turns the ring off without touching the design.
TEST_F(CarcassaTest, TheUndoSnapshotsStandTheirFaults) {
  WriteCasarixFile();
  RunCarcassa(ExchangeFile(), [&](HWND frame) {
    ASSERT_EQ(CabinetUndoRing.current, 1);
    const std::string slot2 = casarix::ResolvePath(UndoSnapshotPath(CabinetUndoRing, 2));
    std::ofstream(slot2, std::ios::binary) << std::string(1 << 20, '\x7f');
    ActiveSettings()->workingElevation = 12.0f;
    PushUndoStateForCabinet(" ");
    ASSERT_EQ(CabinetUndoRing.current, 2);
    EXPECT_EQ(ReadFile(slot2).find(std::string(16, '\x7f')), std::string::npos) << "no tail of the older file";

    // Slot 1 without "Second Floor": Ctrl+Z refuses it.
    const std::string slot1 = casarix::ResolvePath(UndoSnapshotPath(CabinetUndoRing, 1));
    std::string bytes = ReadFile(slot1);
    ASSERT_TRUE(Patch(&bytes, "Second Floor", "Secund Floor"));
    std::ofstream(slot1, std::ios::binary | std::ios::trunc) << bytes;
    casarix::ClearMessageBoxLog();
    const int objects = CountObjects();
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(CabinetUndoRing.current, 2);
    EXPECT_FLOAT_EQ(ActiveSettings()->workingElevation, 12.0f);
    EXPECT_EQ(CountObjects(), objects);
    EXPECT_NE(FindLayerByName("Second Floor"), nullptr);
    EXPECT_TRUE(Said("An error was encountered while attempting to restore the Undo state.  Your hard disk may be full."));
    CabinetUndoRing.enabled = true;

    // The next slot cannot be written (a folder stands in its place).
    const std::string slot3 = casarix::ResolvePath(UndoSnapshotPath(CabinetUndoRing, 3));
    std::filesystem::remove(slot3);
    std::filesystem::create_directories(slot3);
    ActiveSettings()->workingElevation = 20.0f;
    PushUndoStateForCabinet(" ");
    EXPECT_FALSE(CabinetUndoRing.enabled) << "the ring stops recording";
    EXPECT_EQ(CabinetUndoRing.current, 2);
    EXPECT_FLOAT_EQ(ActiveSettings()->workingElevation, 20.0f) << "the design as it is";
    EXPECT_EQ(CountObjects(), objects);
    std::filesystem::remove_all(slot3);
    CabinetUndoRing.enabled = true;
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The undo snapshots are Carcassa's own stream: a design file of version 11000 (once the engine's
// 11200), without an add-on data section. A paste or an open, then Undo and Redo, bring back
// exactly the objects and the record that were there.
TEST_F(CarcassaTest, UndoAfterAPasteOrAnOpenGoesThroughCarcassasOwnStream) {
  RunCarcassa("E", [&](HWND frame) {
    MakeCabinet(kBaseCabinet, 2);
    ResetUndoRing(CabinetUndoRing);
    auto describe = [] {
      std::string text;
      for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
        for (const ObjectRecord* o = floor->firstObject; o; o = o->next) {
          text += std::to_string(o->kind) + "/" + std::to_string(o->subtype) + "(";
          for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
            text += std::to_string(std::lround(p->position[0] * 100)) + "," +
                    std::to_string(std::lround(p->position[1] * 100)) + "," +
                    std::to_string(std::lround(p->position[2] * 100)) + " ";
          text += ");";
        }
      return text;
    };
    const std::string record(reinterpret_cast<const char*>(TheCabinetRecord->bytes), kCabinetRecordSize);
    const std::string before = describe();
    const std::string first = folder_.disk("PlugIns/Carcassa/Data/CarcassaData1.dat");
    std::ifstream in(first, std::ios::binary);
    std::string head(6, '\0');
    in.read(head.data(), 6);
    EXPECT_EQ(head, std::string("\x00\x00\x2a\xf8\x00\x02", 6)) << "a snapshot starts with version 11000";
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (o->subtype == kBaseBodyPiece) {
        SelectPlanObject(o, 1, false);
        break;
      }
    SendMessage(frame, WM_COMMAND, kCmdEditCopy, 0);
    SendMessage(frame, WM_COMMAND, kCmdEditPaste, 0);
    const std::string pasted = describe();
    ASSERT_NE(pasted, before) << "the paste added a piece";
    ASSERT_EQ(CabinetUndoRing.current, 2) << "the paste is a step";
    SetCabinetField(*TheCabinetRecord, CabinetInt::doorCount, 4);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(describe(), before) << "the objects as they were before the paste";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(TheCabinetRecord->bytes), kCabinetRecordSize), record);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_EQ(describe(), pasted) << "and the paste again";
    // An open is a step too: Undo brings back the cabinet the file replaced (the open once
    // recorded nothing, so Undo went past the cabinet before it and Redo never reached the file's).
    MakeCabinet(kBaseCabinet, 4);
    ResetUndoRing(CabinetUndoRing);
    const std::string four = describe();
    casarix::SetCommonDialogsScripted(true);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    casarix::AnswerFileDialog(CARCASSA_TESTDATA "/cabinet_base_2_doors.QCA");
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    casarix::ClearCommonDialogScript();
    ASSERT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 2);
    const std::string opened = describe();
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 4);
    EXPECT_EQ(describe(), four);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 2);
    EXPECT_EQ(describe(), opened);
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

}  // namespace
