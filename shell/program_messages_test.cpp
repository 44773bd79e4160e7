// The companion programs' messages as the running frame receives them: who may change what, and
// what a damaged result file does to the design.
#include "library/library_state.h"
#include "shell/program_messages.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/records/object.h"
#include "files/testing/exchange_reply.h"

#include "library/testing/library_shelves.h"

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "files/toolpod_exchange.h"
#include "services/peer_programs.h"
#include "files/undo_push.h"
#include "library/library_bar.h"
#include "library/library_navigator.h"
#include "platform/base/msgbox.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/shell_state.h"
#include "shell/testing/frame_record.h"
#include "shell/testing/program_run.h"
#include "core/program/tool_state.h"

namespace {

constexpr int32_t kToolId = 77;

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// What holds the design before the message arrives.
struct Holders {
  int32_t toolpodOpen = 0;
  uint8_t modeller = 0, cabinet = 0, updater = 0;
};

class ProgramMessagesTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    Reset();
    ProgramRunTest::TearDown();
  }
  static void Reset() {
    ToolpodOpenId = LaunchedToolpodId = 0;
    SetLaunchedToolpod({});
    ModellerOpen = CabinetProgramOpen = ContentUpdaterRunning = 0;
    ModellerObject = CabinetObject = nullptr;
  }
  void InProgram(std::function<void(HWND)> body) { ProgramRunTest::InProgram(std::move(body), &Reset); }
  // The launcher's part: the add-on started, its folder holds the exchange file `bytes`.
  std::string Launch(const std::string& bytes) {
    std::filesystem::create_directories(folder_.disk("PlugIns/Stairs"));
    std::ofstream(folder_.disk("PlugIns/Stairs.QEG"))
        << "[Description]\nID=" << kToolId
        << "\nType=1\nDirectory=Stairs\nImage=stairs.ico\nPlugIn=stairs\nDisplayName=Stair Builder\n";
    ToolpodRecord record;
    record.id = kToolId;
    SetLaunchedToolpod(record);
    std::ofstream(folder_.disk("PlugIns/Stairs/Data.QXF"), std::ios::binary) << bytes;
    return folder_.disk("PlugIns/Stairs/Data.QXF");
  }
  static void Hold(const Holders& h) {
    ToolpodOpenId = h.toolpodOpen;
    ModellerOpen = h.modeller;
    CabinetProgramOpen = h.cabinet;
    ContentUpdaterRunning = h.updater;
  }
};

std::string Int32s(std::initializer_list<int32_t> values) {
  std::string bytes;
  for (int32_t v : values) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
  return bytes;
}

// One message against each state it may meet: the state afterwards, and whether an undo step was
// recorded. Closing messages of a program we did not start change nothing.
TEST_F(ProgramMessagesTest, EachMessageChangesOnlyWhatItsSenderHolds) {
  struct Case {
    const char* name;
    UINT ProgramMessageIds::*message;
    LPARAM lParam;
    Holders before;
    Holders after;
    bool fileKept;
  };
  using M = ProgramMessageIds;
  const Case cases[] = {
      {"open takes the launched add-on", &M::pluginOpen, 0, {}, {kToolId}, true},
      {"closing without update unlocks and discards", &M::pluginClosingNoUpdate, 0, {kToolId}, {}, false},
      {"closing without update, none open", &M::pluginClosingNoUpdate, 0, {}, {}, true},
      {"closing with update, none open", &M::pluginClosingUpdate, 0, {}, {}, true},
      {"modeller closes", &M::workbenchClosingNoUpdate, 0, {0, 1}, {}, true},
      {"modeller closes with its result", &M::workbenchClosing, 0, {0, 1}, {}, true},
      {"cabinet program closes", &M::cabinetClosingNoUpdate, 0, {0, 0, 1}, {}, true},
      {"cabinet program closes with its result", &M::cabinetClosing, 0, {0, 0, 1}, {}, true},
      {"updater opens", &M::updaterOpen, 0, {}, {0, 0, 0, 1}, true},
      {"updater closes", &M::updaterClosing, 0, {0, 0, 0, 1}, {}, true},
      {"an unknown notify code", &M::pluginTarvoNotify, 3000, {kToolId}, {kToolId}, true},
      {"modeller closing, none started", &M::workbenchClosing, 0, {kToolId}, {kToolId}, true},
      {"cabinet closing, none started", &M::cabinetClosing, 0, {0, 1}, {0, 1}, true},
  };
  InProgram([&](HWND frame) {
    ASSERT_NE(ActiveDesign, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string file = Launch(Int32s({static_cast<int32_t>(ConnectionNumber), 12000, 0}));
      Hold(c.before);
      const int32_t steps = UndoStepCount;
      PostMessage(frame, ProgramMessages.*c.message, 0, c.lParam);
      Pump();
      EXPECT_EQ(ToolpodOpenId, c.after.toolpodOpen);
      EXPECT_EQ(ModellerOpen, c.after.modeller);
      EXPECT_EQ(CabinetProgramOpen, c.after.cabinet);
      EXPECT_EQ(ContentUpdaterRunning, c.after.updater);
      EXPECT_EQ(std::filesystem::exists(file), c.fileKept);
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
    }
  });
}

// The add-on's result: a sound reply is merged silently as one step; one of an unknown version, or
// damaged, leaves the design as it was and says so, once. The file is gone and the design unlocked
// either way.
TEST_F(ProgramMessagesTest, ClosingWithUpdateReadsOnlyASoundExchangeFile) {
  struct Case {
    const char* name;
    std::string bytes;
    bool read;
  };
  InProgram([&](HWND frame) {
    LeBytes oneObject = ReplyHeader(kRecentringToolId, 9000);
    AppendReplyObject(oneObject, 9000, ReplyObject{}, true);
    oneObject.i16(500);
    LeBytes damaged = ReplyHeader(117, 12000);
    AppendReplyObject(damaged, 12000, ReplyObject{});
    damaged.i16(305);
    const Case cases[] = {
        {"sound, no objects", ReplyHeader(117, 12000).i16(500).str(), true},
        {"sound, one object from the recentring tool", oneObject.str(), true},
        {"unknown version", ReplyHeader(117, 11000).i16(500).str(), false},
        {"an unknown record after an object", damaged.str(), false},
        {"truncated header", ReplyHeader(117, 12000).str().substr(0, 6), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string file = Launch(c.bytes);
      casarix::ClearMessageBoxLog();
      ToolpodOpenId = kToolId;
      const int floors = CountFloors();
      const int objects = CountObjectList(ActiveDesign->workingFloor->firstObject);
      const int32_t steps = UndoStepCount;
      PostMessage(frame, ProgramMessages.pluginClosingUpdate, 0, 0);
      Pump();
      EXPECT_EQ(ToolpodOpenId, 0);
      EXPECT_FALSE(std::filesystem::exists(file));
      EXPECT_EQ(CountFloors(), floors);
      if (!c.read) {
        EXPECT_EQ(UndoStepCount, steps);
        EXPECT_EQ(CountObjectList(ActiveDesign->workingFloor->firstObject), objects) << "the design as it was";
      }
      EXPECT_FALSE(ExchangePlaceNewObjects) << "the frame has used the flag of the recentring tool's reply";
      ASSERT_EQ(casarix::MessageBoxLogSize(), c.read ? 0u : 1u);
      if (!c.read) {
        EXPECT_EQ(casarix::MessageBoxLog()[0].text, kReplyDamagedText);
      }
    }
  });
}

// Without an active design the messages are not ours to act on; the spreadsheet's is answered.
TEST_F(ProgramMessagesTest, WithoutADesignOnlyTheSpreadsheetMessageIsAnswered) {
  InProgram([](HWND frame) {
    LRESULT r = -1;
    EXPECT_TRUE(HandleProgramMessage(frame, ProgramMessages.closingSpreadsheet, 0, 0, &r));
    EXPECT_EQ(r, 0);
    DesignRecord* design = ActiveDesign;
    ActiveDesign = nullptr;
    LaunchedToolpodId = kToolId;
    ModellerOpen = 1;
    EXPECT_FALSE(HandleProgramMessage(frame, ProgramMessages.pluginOpen, 0, 0, &r));
    EXPECT_FALSE(HandleProgramMessage(frame, ProgramMessages.updaterOpen, 0, 0, &r));
    EXPECT_FALSE(HandleProgramMessage(frame, ProgramMessages.workbenchClosing, 0, 0, &r));
    ActiveDesign = design;
    EXPECT_EQ(ToolpodOpenId, 0);
    EXPECT_EQ(ContentUpdaterRunning, 0);
    EXPECT_EQ(ModellerOpen, 1);
  });
}

// The panes the messages refresh, and the messages of another running copy, which end in its own
// connection number.
TEST_F(ProgramMessagesTest, LibraryRefreshesAndAnotherCopysAddOnIsNotHeard) {
  InProgram([](HWND frame) {
    library_testing::WriteShelfItem(kCmdLibraryCustomTextures, "");
    PostMessage(frame, ProgramMessages.updateCustomTexture, 0, 0);
    Pump();
    EXPECT_EQ(ActiveToolId, 5371);
    EXPECT_EQ(LibraryPage, 9);
    ASSERT_NE(library_testing::BarEntry(), nullptr) << "the custom textures";
    EXPECT_EQ(library_testing::BarEntry()->kind, 9);
    EXPECT_NE(std::string(library_testing::BarEntry()->infoPath).find("\\Textures\\Custom\\Item.QTI"), std::string::npos);

    // Shapewright closing without a result refills the object library it left.
    SetLibraryKindAndPage(kCmdLibraryObjects, 3);
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    library_testing::WriteShelfItem(kCmdLibraryObjects, "Chairs");
    DestroyLibraryBarEntries(LibraryItemBar);
    ModellerOpen = 1;
    PostMessage(frame, ProgramMessages.workbenchClosingNoUpdate, 0, 0);
    Pump();
    EXPECT_TRUE(library_testing::BarShowsCategory("Chairs"));

    // The add-on of the copy whose number is one more.
    LaunchedToolpodId = kToolId;
    const std::string other =
        "PLUGIN NOTIFY OPEN #" + std::to_string(static_cast<long>(static_cast<LONG>(ConnectionNumber + 1)));
    PostMessage(frame, RegisterWindowMessage(other.c_str()), 0, 0);
    Pump();
    EXPECT_EQ(ToolpodOpenId, 0);

    // A changed topography is re-read; other codes send nothing.
    for (LPARAM code : {1000, 3000}) {
      ClearRecordedFrameCommands();
      PostMessage(frame, ProgramMessages.pluginTarvoNotify, 0, code);
      Pump();
      EXPECT_EQ(RecordedFrameCommands(), code == 1000 ? std::vector<int>{5412} : std::vector<int>{}) << code;
    }
  });
}

// After 24.8 days of uptime the tick count passes 2^31 - 1 and the names carry it negative.
TEST(ConnectionMessageNameTest, CarriesTheNumberInSignedDecimal) {
  const DWORD saved = ConnectionNumber;
  const struct {
    DWORD number;
    const char* name;
  } cases[] = {{0, "HUB REQUEST CLOSE #0"},
               {2147483647u, "HUB REQUEST CLOSE #2147483647"},
               {2147483648u, "HUB REQUEST CLOSE #-2147483648"},
               {4294967295u, "HUB REQUEST CLOSE #-1"}};
  for (const auto& c : cases) {
    ConnectionNumber = c.number;
    EXPECT_EQ(ConnectionMessageName("HUB REQUEST CLOSE #"), c.name);
  }
  ConnectionNumber = saved;
}

}  // namespace
