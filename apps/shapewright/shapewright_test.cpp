// Shapewright as a program: started by Casarix on its object file it shows the object, and on
// closing asks whether to hand it back and tells Casarix; started alone it asks to save; and as a
// process of its own, Casarix's close request ends it without a file.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/shell/modeller_program.h"
#include "core/design.h"
#include "core/layer.h"
#include "core/object.h"
#include "core/outline.h"
#include "core/testing/design_fixture.h"
#include "files/object_exchange_file.h"
#include "platform/base/process.h"
#include "services/frame_panes.h"
#include "shell/casarix_profile.h"
#include "shell/frame.h"
#include "shell/testing/add_on_run.h"

namespace {

class ShapewrightTest : public casarix::testing::AddOnRunTest {
 protected:
  void SetUp() override {
    AddOnRunTest::SetUp();
    std::filesystem::current_path(folder_.disk());  // Casarix starts the modeller in its folder
    ModellerMessagesRegistered = false;
  }
  void TearDown() override {
    AddOnRunTest::TearDown();
    SetProgramProfile(CasarixProfile());
  }
  std::string HandOver() const { return folder_.program("Shapewright.TMP"); }
  std::string HandOverDisk() const { return folder_.disk("Shapewright.TMP"); }

  // Casarix's object file of one closed shape of four points.
  void WriteCasarixObject() {
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign hub;
    ObjectRecord* o = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 4; ++i) AppendOutlinePoint(CreatePointAt(10.0f * i, 0, 5.0f * (i % 2), 1), o);
    AppendObjectToLayer(o, ActiveDesign->workingFloor);
    ASSERT_TRUE(WriteObjectExchangeFile(HandOver().c_str()));
  }
  int RunModeller(const char* line, std::function<void(HWND)> observer) {
    SetStartupObserver([observer](HWND frame) {
      Pump();
      observer(frame);
    });
    return RunModellerProgram(GetModuleHandle(nullptr), line);
  }
  void Answer(std::vector<int> answers, std::string* question) {
    auto left = std::make_shared<std::vector<int>>(std::move(answers));
    casarix::SetMessageBoxResponder([left, question](const casarix::MessageBoxRecord& box) {
      if (box.text.find('?') == std::string::npos) return IDOK;
      *question = box.text;
      const int answer = left->empty() ? IDNO : left->front();
      if (!left->empty()) left->erase(left->begin());
      return answer;
    });
  }
};

// Started on Casarix's object: the object in a new design; the close asks, writes the answer in
// the program folder whole and only then tells Casarix, who takes it back.
TEST_F(ShapewrightTest, HandsTheObjectBackToCasarix) {
  struct Case {
    const char* what;
    std::vector<int> answers;
    bool update;
  };
  const Case cases[] = {{"yes", {IDYES}, true}, {"no", {IDNO}, false}, {"cancel, then no", {IDCANCEL, IDNO}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    WriteCasarixObject();
    const std::string sent = ReadFile(HandOverDisk());
    std::string question;
    const std::string line = HandOver() + "E 1200 C";
    bool ran = false;
    RunModeller(line.c_str(), [&](HWND frame) {
      ran = true;
      ASSERT_NE(ActiveModel, nullptr);
      EXPECT_FALSE(StandAloneMode);
      EXPECT_EQ(HandOverFilePath, HandOver());
      EXPECT_EQ(ModelDesignWindowCount(), 1);
      ASSERT_EQ(CountModelObjects(), 1);
      ModelObject* o = ActiveModel->activeLayer->firstObject;
      o->firstPoint->position[1] = -24.0f;  // the user's change
      Answer(c.answers, &question);
      PostMessage(frame, WM_CLOSE, 0, 0);
      if (c.answers.size() > 1) PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(question, "Update changes to Object in Current Design?");
    const UINT closing = RegisterWindowMessage("WORKBENCH CLOSING");
    const UINT noUpdate = RegisterWindowMessage("WORKBENCH CLOSING WITH NO UPDATE");
    EXPECT_TRUE(HeardAfterPumping(c.update ? closing : noUpdate));
    EXPECT_FALSE(HeardMessage(c.update ? noUpdate : closing));
    if (!c.update) {
      EXPECT_EQ(ReadFile(HandOverDisk()), sent) << "nothing handed back";
      continue;
    }
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign hub;
    ASSERT_TRUE(ReadObjectExchangeFile(HandOver().c_str()));
    ObjectRecord* back = ActiveDesign->workingFloor->firstObject;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pointCount, 4);
  }
}

// The version code of the Casarix that started it chooses the version of the answer.
TEST_F(ShapewrightTest, TheVersionCodeChoosesTheAnswersVersion) {
  const std::pair<const char*, int32_t> cases[] = {{"1200", 10002}, {"9000", 10001}, {"8000", 10001}, {"7000", 10000}};
  for (const auto& [code, version] : cases) {
    SCOPED_TRACE(code);
    WriteCasarixObject();
    std::string question;
    const std::string line = HandOver() + "E " + code + " C";
    RunModeller(line.c_str(), [&](HWND frame) {
      Answer({IDYES}, &question);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    const std::string written = ReadFile(HandOverDisk());
    ASSERT_GE(written.size(), 4u);
    const int32_t stored = (static_cast<uint8_t>(written[0]) << 24) | (static_cast<uint8_t>(written[1]) << 16) |
                           (static_cast<uint8_t>(written[2]) << 8) | static_cast<uint8_t>(written[3]);
    EXPECT_EQ(stored, version);
  }
}

// The question by how it was started; an empty design closes without one.
TEST_F(ShapewrightTest, TheCloseQuestionByTheStart) {
  struct Case {
    const char* what;
    const char* line;
    bool withObject;
    const char* question;  // null: none
  };
  const Case cases[] = {
      {"stand-alone", "", true, "Save changes before closing?"},
      {"for Casarix, no object handed over", "M 1200 C", true, "Add Object to Current Design?"},
      {"an empty design", "", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    std::string question;
    RunModeller(c.line, [&](HWND frame) {
      ASSERT_NE(ActiveModel, nullptr);
      EXPECT_EQ(CountModelLayers(), 1);
      if (c.withObject) {
        ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr,
                                        nullptr, nullptr, nullptr, ActiveModel->activeLayer, nullptr);
        AppendObjectToModelLayer(o, ActiveModel->activeLayer);
      }
      Answer({IDNO}, &question);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(question, c.question ? c.question : "");
    EXPECT_TRUE(HeardAfterPumping(RegisterWindowMessage("WORKBENCH CLOSING WITH NO UPDATE")));
  }
}

// Alone, it opens and saves object files; Casarix's close request is not for it.
TEST_F(ShapewrightTest, AloneItOpensAndSavesObjectFiles) {
  WriteCasarixObject();
  std::filesystem::copy_file(HandOverDisk(), folder_.disk("chair.QOB"));
  const std::string chair = folder_.program("chair.QOB");
  RunModeller(chair.c_str(), [&](HWND frame) {
    EXPECT_TRUE(StandAloneMode);
    // The MDI client between the left tool column and the right-hand groups, above the readout bar.
    RECT client{};
    GetClientRect(frame, &client);
    const RECT mdi = PlaceOf(MdiClientWindow);
    EXPECT_EQ(mdi.left, 62);
    EXPECT_EQ(mdi.top, 29);
    EXPECT_EQ(mdi.right, client.right - FrameScrollBarWidth() - 147);
    EXPECT_EQ(mdi.bottom, client.bottom - 40);
    ASSERT_NE(ActiveModel, nullptr);
    EXPECT_EQ(CountModelObjects(), 1);
    ASSERT_NE(ActiveModel->filePath, nullptr);
    EXPECT_EQ(std::string(ActiveModel->filePath), chair);
    SendMessage(frame, WM_COMMAND, kModelCmdSave, 0);
    PostMessage(HWND_BROADCAST, RegisterWindowMessage("WORKBENCH CLOSE NOW WITH NO UPDATE"), 0, 0);
    for (int i = 0; i < 200; ++i) Pump();
    EXPECT_TRUE(IsWindow(frame)) << "still running";
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  const std::string saved = ReadFile(folder_.disk("chair.QOB"));
  ASSERT_GE(saved.size(), 4u);
  EXPECT_EQ(saved.substr(0, 4), std::string("\0\0\x27\x12", 4)) << "written as 10002";
}

// As a process of its own, started with a hand-over tail: Casarix's close request ends it with
// no file written.
TEST_F(ShapewrightTest, CasarixsCloseRequestEndsItWithoutAFile) {
  WriteCasarixObject();
  const std::string sent = ReadFile(HandOverDisk());
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("CASARIX_BUS_DIR", bus_.c_str(), 1);
  PostMessage(HWND_BROADCAST, RegisterWindowMessage("SHAPEWRIGHT TEST JOINS"), 0, 0);
  casarix::SpawnRequest start;
  start.program = SHAPEWRIGHT_PROGRAM_PATH;
  start.args = {HandOver() + "E 1200 C"};
  start.folder = folder_.disk();
  int process = 0, error = 0;
  ASSERT_TRUE(casarix::StartProgram(start, &error, &process));
  // Asked until it hears: the request is repeated while the modeller starts.
  const UINT noUpdate = RegisterWindowMessage("WORKBENCH CLOSING WITH NO UPDATE");
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 600 && !ended && !HeardMessage(noUpdate); ++i) {
    PostMessage(HWND_BROADCAST, RegisterWindowMessage("WORKBENCH CLOSE NOW WITH NO UPDATE"), 0, 0);
    for (int k = 0; k < 50 && !HeardMessage(noUpdate); ++k) {
      Pump();
      usleep(1000);
    }
    // The platform's process layer may have reaped it already (no child left to wait for).
    const pid_t waited = waitpid(process, &status, WNOHANG);
    ended = waited == process || (waited < 0 && errno == ECHILD);
  }
  EXPECT_TRUE(HeardAfterPumping(noUpdate));
  if (!ended) {
    const pid_t waited = waitpid(process, &status, 0);
    EXPECT_TRUE(waited == process || (waited < 0 && errno == ECHILD));
  }
  EXPECT_EQ(ReadFile(HandOverDisk()), sent) << "no file written";
  unsetenv("CASARIX_BUS_DIR");
}

}  // namespace
