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
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/program/modeller_program.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"
#include "files/object_exchange_file.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/window_golden.h"
#include "services/frame_panes.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/frame.h"
#include "shell/testing/add_on_run.h"
#include "platform/base/user_folders.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/ui/testing/commdlg_script.h"

namespace {

// Closes the frame when the observer returns, also after a failed assertion, so that the run ends.
struct CloseOnReturn {
  HWND frame;
  ~CloseOnReturn() { PostMessage(frame, WM_CLOSE, 0, 0); }
};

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

  // Casarix's object file of one closed shape of four points, at `x`, `z` in Casarix's plan.
  void WriteCasarixObject(float x = 0.0f, float z = 0.0f) {
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign hub;
    ObjectRecord* o = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 4; ++i) AppendOutlinePoint(CreatePointAt(x + 10.0f * i, 0, z + 5.0f * (i % 2), 1), o);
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
  // Runs the modeller on the command line and hands `check` its frame and the open design's
  // settings; the close that follows is answered No. False when no design with objects opened.
  bool RunOnObject(const std::string& line, std::function<void(HWND, ModelSettings*)> check) {
    bool ran = false;
    RunModeller(line.c_str(), [&](HWND frame) {
      CloseOnReturn close{frame};
      casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
      ModelSettings* s = ActiveModelSettings();
      if (!s || CountModelObjects() == 0) return;
      ran = true;
      check(frame, s);
    });
    return ran;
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
      o->firstPoint->position[1] = -24.0f;  // the user's change, recorded as a tool records it
      PushUndoStateForModeller("Move/Resize");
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
      PushUndoStateForModeller("Move/Resize");  // a change, so that there is something to hand back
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
    const char* line;  // null: no command line at all
    bool withObject, edited;
    const char* question;  // null: none
  };
  const Case cases[] = {
      {"stand-alone", "", true, true, "Save changes before closing?"},
      // Started with no command line the modeller is the user's own, not Casarix's: it asked
      // "Add Object to Current Design?" and wrote Shapewright.TMP into the program folder.
      {"no command line at all", nullptr, true, true, "Save changes before closing?"},
      {"stand-alone, nothing changed", "", true, false, nullptr},
      {"for Casarix, no object handed over", "M 1200 C", true, false, "Add Object to Current Design?"},
      {"an empty design", "", false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    std::filesystem::remove(HandOverDisk());
    std::string question;
    RunModeller(c.line, [&](HWND frame) {
      ASSERT_NE(ActiveModel, nullptr);
      EXPECT_EQ(CountModelLayers(), 1);
      if (c.withObject) {
        ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr,
                                        nullptr, nullptr, nullptr, ActiveModel->activeLayer, nullptr);
        AppendObjectToModelLayer(o, ActiveModel->activeLayer);
      }
      if (c.edited) PushUndoStateForModeller("Add Object");
      Answer({IDNO}, &question);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(question, c.question ? c.question : "");
    EXPECT_TRUE(HeardAfterPumping(RegisterWindowMessage("WORKBENCH CLOSING WITH NO UPDATE")));
    EXPECT_FALSE(std::filesystem::exists(HandOverDisk())) << "no hand-over file";
  }
}

// Started on Casarix's object and closed with nothing done to it, the modeller still asked
// "Update changes to Object in Current Design?". An object as it was handed over has nothing to
// hand back: it closes without the question and tells Casarix so; after any step it asks.
TEST_F(ShapewrightTest, AnObjectLeftAsHandedOverClosesWithoutTheQuestion) {
  const struct {
    const char* what;
    bool edited;
    const char* question;  // null: none
  } cases[] = {{"nothing done", false, nullptr}, {"a step recorded", true, "Update changes to Object in Current Design?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    WriteCasarixObject();
    const std::string sent = ReadFile(HandOverDisk());
    const std::string line = HandOver() + "E 1200 C";
    std::string question;
    RunModeller(line.c_str(), [&](HWND frame) {
      ASSERT_EQ(CountModelObjects(), 1);
      if (c.edited) PushUndoStateForModeller("Move/Resize");
      Answer({IDNO}, &question);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(question, c.question ? c.question : "");
    EXPECT_TRUE(HeardAfterPumping(RegisterWindowMessage("WORKBENCH CLOSING WITH NO UPDATE")));
    EXPECT_EQ(ReadFile(HandOverDisk()), sent) << "nothing handed back";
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


// Regression: Save of an object shipped with an install (OBJECTS/Kitchen/Range.QOB) went silently
// to the user's hidden copy while the title kept the install's file. It asks for a name, starting
// in the user's documents, and the shipped file stays as it was.
TEST_F(ShapewrightTest, SaveOfAnObjectShippedWithTheInstallAsksForANameInTheUsersDocuments) {
  WriteCasarixObject();
  std::filesystem::create_directories(folder_.disk("OBJECTS/Kitchen"));
  std::filesystem::copy_file(HandOverDisk(), folder_.disk("OBJECTS/Kitchen/Range.QOB"));
  const std::string shipped = ReadFile(folder_.disk("OBJECTS/Kitchen/Range.QOB"));
  casarix::TempFolder user;
  casarix::UserFolders folders;
  folders.install = folder_.disk();
  folders.config = user.disk("config");
  folders.data = user.disk("data");
  folders.state = user.disk("state");
  folders.handOver = user.disk("run");
  user.mkdir("Documents");
  setenv("XDG_DOCUMENTS_DIR", user.disk("Documents").c_str(), 1);
  casarix::UseUserFolders(&folders);
  casarix::SetCommonDialogsScripted(true);
  const std::string range = folder_.program("OBJECTS\\Kitchen\\Range.QOB");
  RunModeller(range.c_str(), [&](HWND frame) {
    CloseOnReturn close{frame};
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    ASSERT_NE(ActiveModel, nullptr);
    casarix::AnswerFileDialog(user.disk("Documents/Range.QOB"));
    SendMessage(frame, WM_COMMAND, kModelCmdSave, 0);
    ASSERT_EQ(casarix::CommonDialogLog().size(), 1u) << "Save asked for a name";
    EXPECT_EQ(casarix::CommonDialogLog()[0].file, user.program("Documents") + "\\Range.QOB");
    EXPECT_EQ(std::string(ActiveModel->filePath), user.program("Documents") + "\\Range.QOB");
  });
  casarix::UseUserFolders(nullptr);
  casarix::ClearCommonDialogScript();
  EXPECT_TRUE(user.exists("Documents/Range.QOB"));
  EXPECT_EQ(ReadFile(folder_.disk("OBJECTS/Kitchen/Range.QOB")), shipped);
  EXPECT_FALSE(user.exists("data/OBJECTS/Kitchen/Range.QOB")) << "no hidden copy of the user's";
}

// The design view's pixels of a colour, over its whole client area.
int ViewPixelsOf(HWND view, COLORREF colour) {
  HDC dc = GetDC(view);
  RECT area{};
  GetClientRect(view, &area);
  DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) n += (GetPixel(dc, x, y) & 0xFFFFFF) == colour;
  ReleaseDC(view, dc);
  return n;
}
COLORREF SettingsColour(const ModelSettings* s, int at) {
  return RGB(s->Get<uint16_t>(at) / 257, s->Get<uint16_t>(at + 2) / 257, s->Get<uint16_t>(at + 4) / 257);
}

// An object file keeps the style it was saved in, the shaded one by default, which only the 3D
// render window draws: where that window has no OpenGL context, an opened or handed-over object
// showed the view's background and nothing of its wire frame, its grids or its origin. Without the
// context every design is shown in its wire frame, and the styles that need it are greyed; the
// failure is told once, at the start.
TEST_F(ShapewrightTest, AnOpenedObjectShowsItsWireFrameAndGrids) {
  std::filesystem::copy_file(std::string(SHAPEWRIGHT_TESTDATA) + "/cube.QOB", folder_.disk("cube.QOB"));
  RefuseNewGLContexts(true);
  struct Allow {
    ~Allow() { RefuseNewGLContexts(false); }
  } allow;
  int told = 0;
  casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
    told += b.text == "OpenGL failed to create the rendering context";
    return IDOK;
  });
  const std::pair<const char*, std::string> cases[] = {{"opened alone", folder_.program("cube.QOB")},
                                                      {"handed over by Casarix", HandOver() + "E 1200 C"}};
  for (const auto& [what, line] : cases) {
    SCOPED_TRACE(what);
    WriteCasarixObject();
    const bool ran = RunOnObject(line, [&](HWND frame, ModelSettings* s) {
      EXPECT_EQ(s->I16(ModelField::kRenderStyle), 1);
      EXPECT_EQ(s->I16(ModelField::kViewMode), 1);
      HWND view = CurrentModelView;
      RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      EXPECT_GT(ViewPixelsOf(view, SettingsColour(s, ModelField::kGridColour)), 1000) << "the grids";
      EXPECT_GT(ViewPixelsOf(view, SettingsColour(s, ModelField::kWireColour)), 100) << "the object's wire frame";
      SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(ModellerMenu), 0);
      for (int id : {kModelCmdShadedView, kModelCmdLucidra, kModelCmdRenderFinal})
        EXPECT_TRUE(GetMenuState(ModellerMenu, id, MF_BYCOMMAND) & MF_GRAYED) << id;
      EXPECT_FALSE(GetMenuState(ModellerMenu, kModelCmdWireFrame, MF_BYCOMMAND) & MF_GRAYED);
      // A shaded style asked for all the same keeps the wire frame.
      SendMessage(frame, WM_COMMAND, kModelCmdShadedView, 0);
      EXPECT_EQ(s->I16(ModelField::kRenderStyle), 1);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(told, 1) << what;
    told = 0;
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
      told += b.text == "OpenGL failed to create the rendering context";
      return IDOK;
    });
  }
}

// Pixels of the view that are not its background colour.
int ViewPixelsBesides(HWND view, COLORREF background, std::set<COLORREF>* colours = nullptr) {
  HDC dc = GetDC(view);
  RECT area{};
  GetClientRect(view, &area);
  DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
      if (c == background) continue;
      ++n;
      if (colours) colours->insert(c);
    }
  }
  ReleaseDC(view, dc);
  return n;
}

// With the render window's context, Shaded View shows the opened cube shaded in the design view
// (its faces in several shades, over the grids), Wire Frame brings the lines back, and a final
// render leaves the selection as it was.
TEST_F(ShapewrightTest, ShadedViewShowsTheObjectShaded) {
  std::filesystem::copy_file(std::string(SHAPEWRIGHT_TESTDATA) + "/cube.QOB", folder_.disk("cube.QOB"));
  const bool ran = RunOnObject(folder_.program("cube.QOB"), [&](HWND frame, ModelSettings* s) {
    HWND view = CurrentModelView;
    // The fixture's objects are black, which no light brightens: they are painted first.
    for (ModelObject* o = ActiveModel->activeLayer->firstObject; o; o = o->next) o->colour = o->fillColour = {50000, 30000, 12000};
    SceneRebuildFlag = 1;
    SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(ModellerMenu), 0);
    EXPECT_FALSE(GetMenuState(ModellerMenu, kModelCmdShadedView, MF_BYCOMMAND) & MF_GRAYED);
    SendMessage(frame, WM_COMMAND, kModelCmdShadedView, 0);
    SendMessage(frame, WM_COMMAND, kModelCmdResetView, 0);  // seen from above and aside
    // The default shaded style, or the wire frame where the test's view has no OpenGL context.
    const int16_t style = s->I16(ModelField::kRenderStyle), mode = s->I16(ModelField::kViewMode);
    EXPECT_TRUE((style == 6 && mode == 2) || (style == 1 && mode == 1)) << style << " " << mode;
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::set<COLORREF> shades;
    EXPECT_GT(ViewPixelsBesides(view, SettingsColour(s, ModelField::kBackgroundColour), &shades), 1000);
    EXPECT_GE(shades.size(), 3u) << "faces shaded apart";
    EXPECT_GT(ViewPixelsOf(view, SettingsColour(s, ModelField::kGridColour)), 100) << "the grids in the 3D view too";

    ModelObject* first = ActiveModel->activeLayer->firstObject;
    ASSERT_NE(first, nullptr);
    SetObjectSelection(first, kSelect);
    SendMessage(frame, WM_COMMAND, kModelCmdFinalHigh, 0);
    EXPECT_EQ(s->I32(ModelCommandField::kPassCount), 8);
    EXPECT_EQ(ModelRender.passesRun, 8);
    EXPECT_TRUE(IsModelObjectSelected(first));

    SendMessage(frame, WM_COMMAND, kModelCmdWireFrame, 0);
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(ViewPixelsOf(view, SettingsColour(s, ModelField::kWireColour)), 100) << "the wire frame again";
  });
  EXPECT_TRUE(ran);
}

// An object handed over from where it stood in Casarix's plan (a starter sofa placed on the
// terrace) came in at its plan place, far outside the modeller's working area, and the view
// showed only the grids. The hand-over centres the object on the working area's floor, leaves its
// height alone and leaves nothing selected.
TEST_F(ShapewrightTest, AHandedOverObjectIsCentredInTheView) {
  WriteCasarixObject(900.0f, 700.0f);
  const bool ran = RunOnObject(HandOver() + "E 1200 C", [&](HWND, ModelSettings* s) {
    float box[6] = {32000.0f, 32000.0f, 32000.0f, -32000.0f, -32000.0f, -32000.0f};  // grown by the bounds
    GetAllLayersBounds3D(ActiveModel->firstLayer, false, box, false);
    const auto centre = [&](int low, int high) {
      return (s->F(ModelField::kWorkingArea + 4 * low) + s->F(ModelField::kWorkingArea + 4 * high)) / 2;
    };
    EXPECT_NEAR((box[1] + box[4]) / 2, centre(1, 4), 1.0f) << "across";
    EXPECT_NEAR((box[2] + box[5]) / 2, centre(2, 5), 1.0f) << "in depth";
    EXPECT_NEAR(box[0], 0.0f, 0.01f) << "its height kept";
    EXPECT_FALSE(ModelHasSelection());
    HWND view = CurrentModelView;
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // In the style it came in (the shaded 3D view): the object's faces over the background.
    ASSERT_EQ(s->I16(ModelField::kViewMode), 2);
    EXPECT_GT(ViewPixelsBesides(view, SettingsColour(s, ModelField::kBackgroundColour)), 100) << "the object";
    SendMessage(TheProgram().frame, WM_COMMAND, kModelCmdWireFrame, 0);
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(ViewPixelsOf(view, SettingsColour(s, ModelField::kWireColour)), 100) << "the object's wire frame";
  });
  EXPECT_TRUE(ran);
}

// Alone, the modeller asked "Save changes?" of a design it had just written with Save As, and a
// Yes whose Save As was cancelled closed the design all the same. It asks only of a design that
// differs from its file, and a save that did not happen keeps the design and the frame.
TEST_F(ShapewrightTest, AloneItAsksOnlyWhatIsUnsaved) {
  casarix::SetCommonDialogsScripted(true);
  std::vector<std::string> asked;
  casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
    asked.push_back(b.text);
    return IDYES;
  });
  bool ran = false;
  RunModeller("", [&](HWND frame) {
    CloseOnReturn close{frame};
    ran = true;
    ASSERT_NE(ActiveModel, nullptr);
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, ActiveModel->activeLayer, nullptr);
    AppendObjectToModelLayer(o, ActiveModel->activeLayer);
    PushUndoStateForModeller("Add Object");
    // Yes, then the Save As cancelled: the design and the frame stay.
    casarix::CancelCommonDialog();
    SendMessage(frame, WM_CLOSE, 0, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Save changes before closing?");
    ASSERT_TRUE(IsWindow(frame));
    EXPECT_EQ(CountModelObjects(), 1);
    // Save As writes it; closing then asks nothing.
    casarix::AnswerFileDialog(folder_.disk("saved.QOB"));
    SendMessage(frame, WM_COMMAND, kModelCmdSaveAs, 0);
    asked.clear();
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(asked.empty()) << asked.front();
  EXPECT_TRUE(std::filesystem::exists(folder_.disk("saved.QOB")));
  casarix::ClearCommonDialogScript();
}

// A file whose settings block holds no settings of ours (every byte 7, as Casarix's own fixture
// writes it) was opened with them as they came: its title mode was none of the four, so the
// window kept "Untitled1", and its render style, view mode and zoom none the view knows. Each
// choice or number out of its range takes the default; the window is titled by the file.
TEST_F(ShapewrightTest, AFileWithDamagedSettingsOpensUnderItsName) {
  std::filesystem::copy_file(std::string(SHAPEWRIGHT_TESTDATA) + "/../../../files/testing/object_files/shapewright_10002.qob",
                             folder_.disk("sevens.qob"));
  const std::string path = folder_.program("sevens.qob");
  const bool ran = RunOnObject(path, [&](HWND, ModelSettings* s) {
    EXPECT_EQ(CountModelObjects(), 2);
    char title[512] = "";
    GetWindowText(GetParent(CurrentModelView), title, sizeof title);
    EXPECT_EQ(std::string(title), casarix::ResolvePath(path.c_str()));
    EXPECT_EQ(s->I16(ModelField::kTitleMode), 5100);
    // The default shaded style, or the wire frame where the test's view has no OpenGL context.
    const int16_t style = s->I16(ModelField::kRenderStyle), mode = s->I16(ModelField::kViewMode);
    EXPECT_TRUE((style == 6 && mode == 2) || (style == 1 && mode == 1)) << style << " " << mode;
    EXPECT_EQ(s->I16(ModelField::kDrawPlane), 2);
    EXPECT_FLOAT_EQ(s->F(ModelField::kZoom), 1.0f);
    EXPECT_FLOAT_EQ(s->F(ModelField::kGridSize), 30.0f);
    // The view's colours are the subject of the next test; a colour nothing is drawn over is the
    // file's.
    EXPECT_EQ(s->Get<uint16_t>(ModelField::kFillColour), 0x0707) << "a colour is the file's";
  });
  EXPECT_TRUE(ran);
}

// The same file opened as a view of one colour, background included: its background, wire-frame,
// grid and point-handle colours were all the file's (7, 7, 7), so the lines were drawn in the
// background's colour. A wire frame that cannot be told from its background takes the default
// colours with it, and so does each colour drawn over the background that cannot be told from
// it; the objects show (golden picture of the wire frame). Colours that can be told apart stay
// the file's.
TEST_F(ShapewrightTest, AFileWhoseLinesAreItsBackgroundsColourShowsItsObjects) {
  std::filesystem::copy_file(std::string(SHAPEWRIGHT_TESTDATA) + "/../../../files/testing/object_files/shapewright_10002.qob",
                             folder_.disk("sevens.qob"));
  const bool ran = RunOnObject(folder_.program("sevens.qob"), [&](HWND frame, ModelSettings* s) {
    const auto colour = [s](int at) {
      return std::vector<uint16_t>{s->Get<uint16_t>(at), s->Get<uint16_t>(at + 2), s->Get<uint16_t>(at + 4)};
    };
    EXPECT_EQ(colour(ModelField::kBackgroundColour), (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(colour(ModelField::kWireColour), (std::vector<uint16_t>{0, 0x4040, 0x8888}));
    // Dark on the white background, the grid and the handles show as the file has them.
    EXPECT_EQ(colour(ModelField::kGridColour), (std::vector<uint16_t>{0x0707, 0x0707, 0x0707}));
    EXPECT_EQ(colour(ModelField::kPointHandleColour), (std::vector<uint16_t>{0x0707, 0x0707, 0x0707}));
    SendMessage(frame, WM_COMMAND, kModelCmdWireFrame, 0);
    casarix::testing::SizeWindowForClient(frame, CurrentModelView, 240, 180);
    SendMessage(frame, WM_COMMAND, kModelCmdPerspective, 0);
    Pump();
    RedrawWindow(CurrentModelView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    int w = 0, h = 0;
    const std::vector<uint32_t> shown = casarix::CaptureWindowImage(CurrentModelView, &w, &h);
    ASSERT_EQ(w, 240);
    ASSERT_EQ(h, 180);
    const std::set<uint32_t> colours(shown.begin(), shown.end());
    EXPECT_GT(colours.size(), 2u) << "the background, the grid and the wire frame";
    casarix::testing::ExpectWindowPicture(std::filesystem::path(SHAPEWRIGHT_TESTDATA) / "golden",
                                          "sevens_wire_frame.png", shown, w, h);
  });
  EXPECT_TRUE(ran);
  // A file whose colours can be told apart keeps them: the dark background under light lines.
  std::string bytes = ReadFile(folder_.disk("sevens.qob"));
  for (int c = 0; c < 3; ++c) {
    bytes[10 + ModelField::kWireColour + 2 * c] = char(0xE0);
    bytes[10 + ModelField::kWireColour + 2 * c + 1] = char(0xE0);
  }
  { std::ofstream(folder_.disk("dark.qob"), std::ios::binary) << bytes; }
  EXPECT_TRUE(RunOnObject(folder_.program("dark.qob"), [&](HWND, ModelSettings* s) {
    EXPECT_EQ(s->Get<uint16_t>(ModelField::kBackgroundColour), 0x0707) << "the file's dark background";
    EXPECT_EQ(s->Get<uint16_t>(ModelField::kWireColour), 0xE0E0) << "its light lines";
    EXPECT_EQ(s->Get<uint16_t>(ModelField::kGridColour), 0xA9A9) << "a grid drawn in the background's colour is not";
  }));
}

// Casarix handed the object over with the program's backslash path, and the window was titled
// "Untitled1". Casarix now names the hand-over file as the system writes its path; started so,
// the modeller opens the object and its window says whose object it is.
TEST_F(ShapewrightTest, StartedOnCasarixsObjectByItsSystemPathTheWindowSaysWhoseItIs) {
  WriteCasarixObject();
  const std::string line = HandOverDisk() + "E 1200 C";
  ASSERT_EQ(line.find('\\'), std::string::npos);
  const bool ran = RunOnObject(line, [&](HWND, ModelSettings*) {
    EXPECT_FALSE(StandAloneMode);
    EXPECT_EQ(CountModelObjects(), 1);
    char title[512] = "";
    GetWindowText(ActiveModelDesignWindow(), title, sizeof title);
    EXPECT_EQ(std::string(title), "Object from Casarix");
  });
  EXPECT_TRUE(ran);
}

// One design at a time, as the modeller's menus (with no Window menu) expect: Open and New put
// their design in the place of the open one. A refused file left a second, empty "Untitled"
// window behind that asked to be saved; it leaves the open design as it was, with nothing asked.
TEST_F(ShapewrightTest, OneDesignAtATimeAndARefusedFileChangesNothing) {
  casarix::SetCommonDialogsScripted(true);
  std::filesystem::copy_file(std::string(SHAPEWRIGHT_TESTDATA) + "/cube.QOB", folder_.disk("cube.QOB"));
  { std::ofstream(folder_.disk("bad.QOB"), std::ios::binary) << std::string("\0\0\x27\x12\0\0\0\0\x09", 9); }
  bool ran = false;
  RunModeller(folder_.program("cube.QOB").c_str(), [&](HWND frame) {
    CloseOnReturn close{frame};
    ran = true;
    ASSERT_EQ(ModelDesignWindowCount(), 1);
    ModelDocument* cube = ActiveModel;
    const int objects = CountModelObjects();
    ASSERT_EQ(objects, 2);
    casarix::ClearMessageBoxLog();
    casarix::AnswerFileDialog(folder_.disk("bad.QOB"));
    SendMessage(frame, WM_COMMAND, kModelCmdOpen, 0);
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u) << "the reader's message, and no question";
    EXPECT_EQ(casarix::MessageBoxLog()[0].text, kModelFormatText);
    EXPECT_EQ(ModelDesignWindowCount(), 1);
    EXPECT_EQ(ActiveModel, cube);
    EXPECT_EQ(CountModelObjects(), objects);
    // Open takes the open design's place; so does New.
    casarix::AnswerFileDialog(folder_.disk("cube.QOB"));
    SendMessage(frame, WM_COMMAND, kModelCmdOpen, 0);
    EXPECT_EQ(ModelDesignWindowCount(), 1);
    EXPECT_EQ(CountModelObjects(), objects);
    SendMessage(frame, WM_COMMAND, kModelCmdNew, 0);
    EXPECT_EQ(ModelDesignWindowCount(), 1);
    EXPECT_EQ(CountModelObjects(), 0);
    casarix::ClearMessageBoxLog();
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(casarix::MessageBoxLogSize(), 0u) << "nothing to save, nothing asked";
  casarix::ClearCommonDialogScript();
}

// Started on a file that is not there it opened an empty design without a word. It says the
// file cannot be opened, with the path as the system writes it, and the empty design stays; a
// file it opens names its window by the path as the system writes it too.
TEST_F(ShapewrightTest, AMissingFileIsSaidAndTheTitleShowsTheSystemsPath) {
  const std::string missing = folder_.program("Gone.QOB");
  bool ran = false;
  RunModeller(missing.c_str(), [&](HWND frame) {
    CloseOnReturn close{frame};
    ran = true;
    ASSERT_GE(casarix::MessageBoxLogSize(), 1u);
    const std::string told = casarix::MessageBoxLog()[0].text;
    EXPECT_NE(told.find("Unable to open file: " + casarix::ResolvePath(missing)), std::string::npos) << told;
    EXPECT_EQ(told.find('\\'), std::string::npos) << told;
    EXPECT_EQ(ModelDesignWindowCount(), 1);
    EXPECT_EQ(CountModelObjects(), 0);
  });
  EXPECT_TRUE(ran);
  std::filesystem::copy_file(std::string(SHAPEWRIGHT_TESTDATA) + "/cube.QOB", folder_.disk("cube.QOB"));
  RunModeller(folder_.program("cube.QOB").c_str(), [&](HWND frame) {
    CloseOnReturn close{frame};
    char title[512] = {};
    GetWindowText(ActiveModelDesignWindow(), title, sizeof title);
    EXPECT_EQ(std::string(title), casarix::ResolvePath(folder_.program("cube.QOB")));
  });
}

// Regression: started alone from a shell in another folder (the home folder), Shapewright took
// that folder for its program folder: its help "is not installed", its materials were blank and
// its settings ("ShapewrightPREFS.INI") and undo snapshots went there. Its program folder is the
// one its executable lies in, and the folder it was started in stays as it was.
TEST_F(ShapewrightTest, StartedAloneFromAnotherFolderItsProgramFolderIsItsExecutables) {
  const std::string home = folder_.disk("home");
  std::filesystem::create_directories(home);
  std::filesystem::current_path(home);
  bool ran = false;
  RunModeller("", [&](HWND frame) {
    CloseOnReturn close{frame};
    ran = true;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    EXPECT_EQ(TheProgram().folder, folder_.program());
    EXPECT_EQ(ModellerHelpFilePath, folder_.program() + "\\Shapewright.chm");
    PushUndoStateForModeller("Nudge");
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "nothing written in the folder it was started in";
}

// Its undo snapshots serve no rescue: they stayed in the program folder after a clean end. They
// go, and so does the folder it made for them; what it was given stays.
TEST_F(ShapewrightTest, ACleanEndTakesAwayTheUndoSnapshots) {
  std::filesystem::remove_all(folder_.disk("Data"));
  WriteCasarixObject();
  const std::string given = ReadFile(HandOverDisk());
  RunModeller((HandOver() + "E 1200 C").c_str(), [&](HWND frame) {
    CloseOnReturn close{frame};
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PushUndoStateForModeller("Nudge");
    EXPECT_TRUE(std::filesystem::exists(folder_.disk("Data")));
  });
  EXPECT_FALSE(std::filesystem::exists(folder_.disk("Data")));
  EXPECT_EQ(ReadFile(HandOverDisk()), given);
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
