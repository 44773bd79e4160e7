// Opening a design file, taking an undo step back and pasting each replace the design's content
// once, and say so once: the program's whole refresh hangs on that one event.
#include "core/program/model_events.h"
#include "core/records/selection.h"
#include "files/copy_paste.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/testing/undo_fixture.h"
#include "files/undo_ring.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using casarix::ScopedMessageBoxScript;

// Every "design replaced" raised during the test, with its reason; the model's events without
// the editor's (the program's say on replacing is the model's own answer).
std::vector<DesignReplacement>& Raised() {
  static std::vector<DesignReplacement> raised;
  return raised;
}

class DesignReplacedTest : public UndoTest {
 protected:
  void SetUp() override {
    UndoTest::SetUp();
    ResetModelEvents();
    TheModelEvents().designReplaced = [](DesignRecord*, DesignReplacement why) { Raised().push_back(why); };
    Raised().clear();
    CopyBuffer = CopyBufferState{};
  }
  void TearDown() override {
    ResetMemoryStream();
    ResetStreamState();
    CopyBuffer = CopyBufferState{};
    UndoTest::TearDown();  // puts the events back as they were
  }
  std::string Path() const { return folder_.program("house.qro"); }
};

TEST_F(DesignReplacedTest, OpeningAFileRaisesItOnceAndARefusedFileNotAtAll) {
  AddBox(0);
  ASSERT_TRUE(WriteDesignFile(Path().c_str()));
  ASSERT_TRUE(ReadDesignFile(Path().c_str()));
  EXPECT_EQ(Raised(), std::vector<DesignReplacement>{DesignReplacement::kOpened});

  Raised().clear();
  folder_.write("house.qro", folder_.read("house.qro").substr(0, 40));
  ScopedMessageBoxScript boxes;
  boxes.expect("This design file is damaged", IDOK);
  EXPECT_FALSE(ReadDesignFile(Path().c_str()));
  EXPECT_TRUE(Raised().empty());
}

TEST_F(DesignReplacedTest, AnUndoStepRaisesItOnce) {
  ResetUndoRing();
  AddBox(0);
  PushUndoState("Add");
  ASSERT_EQ(ActiveUndoRing.current, 2);
  ASSERT_TRUE(Raised().empty());
  UndoLastAction();
  EXPECT_EQ(ActiveUndoRing.current, 1);
  EXPECT_EQ(CountOnFloor(), 0);
  EXPECT_EQ(Raised(), std::vector<DesignReplacement>{DesignReplacement::kUndone});
}

TEST_F(DesignReplacedTest, APasteRaisesItOnce) {
  SelectPlanObject(AddBox(0), 0, false);
  CopySelectionToStream();
  ASSERT_TRUE(Raised().empty());
  ScopedMessageBoxScript boxes;
  PasteFromStream();
  EXPECT_EQ(CountOnFloor(), 2);
  EXPECT_EQ(Raised(), std::vector<DesignReplacement>{DesignReplacement::kPasted});
}

}  // namespace
