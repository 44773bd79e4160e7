// The two roads by which object files reach a design in the running program: File > Import >
// Shapewright Object, and the modeller's answer when it closes with "WORKBENCH CLOSING".
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/command_ids.h"
#include "core/design.h"
#include "core/object.h"
#include "core/outline.h"
#include "core/selection.h"
#include "files/object_exchange_file.h"
#include "files/undo_push.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/ui.h"
#include "services/frame_link.h"
#include "services/peer_programs.h"
#include "services/program_services.h"
#include "shell/program_messages.h"
#include "shell/testing/program_run.h"

namespace {

void Pump() {
  MSG m;
  for (int n = 0; n < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

std::vector<ObjectRecord*> WorkingFloorObjects() {
  std::vector<ObjectRecord*> out;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) out.push_back(o);
  return out;
}

int CountParts(const ObjectRecord* o) {
  if (o->kind == ObjectKind::ModellerPart) return 1;
  int n = 0;
  for (const ObjectRecord* c = o->firstChild; c; c = c->next) n += CountParts(c);
  return n;
}

class ObjectFileRoadsTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    ModellerOpen = 0;
    ModellerObject = nullptr;
    ProgramRunTest::TearDown();
  }
  // Two selected parts written as an object file at `path`, then taken off the design again.
  static void WriteTwoParts(const std::string& path) {
    std::vector<ObjectRecord*> made;
    for (float x : {0.0f, 200.0f}) {
      ObjectRecord* o = CreateObject(ObjectKind::ModellerPart, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
      const std::array<std::array<float, 3>, 3> corners{{{x, 0, 0}, {x + 48, 0, 0}, {x + 48, 0, 48}}};
      for (const std::array<float, 3>& p : corners) AppendOutlinePoint(CreatePointAt(p[0], p[1], p[2]), o);
      AppendObjectToLayer(o, ActiveDesign->workingFloor);
      SetSelectedRecursive(o, 1);
      made.push_back(o);
    }
    ASSERT_TRUE(WriteObjectExchangeFile(path.c_str()));
    for (ObjectRecord* o : made) FreeObject(o);
  }
};

TEST_F(ObjectFileRoadsTest, TheImportCommandGroupsTheFilesShapesAsOneStepAndARefusedFileChangesNothing) {
  InProgram([this](HWND frame) {
    const std::string file = folder_.program() + "\\chair.qob";
    WriteTwoParts(file);
    ASSERT_TRUE(WorkingFloorObjects().empty());
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("chair.qob"));
    const int32_t steps = UndoStepCount;
    SendMessage(frame, WM_COMMAND, kCmdFileImportShapewright, 0);
    Pump();
    const std::vector<ObjectRecord*> objects = WorkingFloorObjects();
    ASSERT_EQ(objects.size(), 1u) << "the shapes come as one group";
    EXPECT_EQ(objects[0]->kind, ObjectKind::Group);
    EXPECT_EQ(CountParts(objects[0]), 2);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Import Object");

    // A file of another kind: the reader's message, the design as it was, no step.
    folder_.write("bad.qob", "not an object file at all");
    casarix::ClearMessageBoxLog();
    casarix::AnswerFileDialog(folder_.disk("bad.qob"));
    SendMessage(frame, WM_COMMAND, kCmdFileImportShapewright, 0);
    Pump();
    EXPECT_EQ(WorkingFloorObjects().size(), 1u);
    EXPECT_EQ(UndoStepCount, steps + 1);
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].text, kObjectFileFormatText);
    // Cancelled: nothing happens.
    casarix::CancelCommonDialog();
    SendMessage(frame, WM_COMMAND, kCmdFileImportShapewright, 0);
    Pump();
    EXPECT_EQ(UndoStepCount, steps + 1);
  });
}

TEST_F(ObjectFileRoadsTest, TheModellersAnswerIsReadBackAsOneLabelledStep) {
  InProgram([](HWND frame) {
    WriteTwoParts(TheProgram().folder + "\\Shapewright.TMP");
    ModellerOpen = 1;
    ModellerObject = nullptr;
    const int32_t steps = UndoStepCount;
    PostMessage(frame, ProgramMessages.workbenchClosing, 0, 0);
    Pump();
    EXPECT_EQ(ModellerOpen, 0);
    const std::vector<ObjectRecord*> objects = WorkingFloorObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(CountParts(objects[0]), 2);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Insert Object");
  });
}

}  // namespace
