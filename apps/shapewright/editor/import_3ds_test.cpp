// "Import 3DS..." in the running modeller with the real converter in its program folder: a file
// imported into grey layers by material, centred and on the floor, named after its source; a
// refused file leaving the open design as it was; a folder converted file by file, skipping what
// was converted and going past what fails; the converter's messages heard only while the
// modeller's own conversion is pending.
#include "apps/shapewright/editor/import_3ds.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/shapewright/files/convert_3ds.h"
#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/editor/view_presses.h"
#include "apps/shapewright/testing/design_view_input.h"
#include "apps/shapewright/testing/chunk_writer_3ds.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "files/undo_ring.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/testing/commdlg_script.h"

namespace {

struct LayerSeen {
  std::string name;
  int objects = 0;
  uint16_t grey = 0;
};

class Import3dsTest : public ModellerRunTest {
 protected:
  void SetUp() override {
    ModellerRunTest::SetUp();
    Import3ds = Import3dsState{};
    // The converter is started from the program folder, with its second program and limits.
    std::filesystem::create_symlink(CASARIX_3DSQXF_PATH, folder_.disk("3DSQXF"));
    folder_.write("3DSQXFLib", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("3DSQXFLib"), std::filesystem::perms::owner_all);
    folder_.write("3DSQXF.ini", "[Limits]\n");
    // The converter joins this test's bus.
    setenv("CASARIX_BUS_DIR", bus_.c_str(), 1);
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    AnswerQuestionsWith(IDNO);
  }
  void TearDown() override {
    unsetenv("CASARIX_BUS_DIR");
    casarix::ClearCommonDialogScript();
    casarix::SetMessageBoxResponder(nullptr);
    Import3ds = Import3dsState{};
    ConversionRunning = false;
    ModellerRunTest::TearDown();
  }
  // Lets the converter run and the frame take its messages, until no conversion is pending.
  void AwaitConversion() {
    for (int i = 0; i < 20000 && ConversionRunning; ++i) {
      Pump();
      usleep(500);
    }
    Pump();
  }
  static std::vector<LayerSeen> Layers() {
    std::vector<LayerSeen> seen;
    for (ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next) {
      LayerSeen s{l->name, 0, 0};
      for (ModelObject* o = l->firstObject; o; o = o->next) {
        ++s.objects;
        s.grey = o->colour.red;
      }
      seen.push_back(s);
    }
    return seen;
  }
  bool Said(const char* caption) const {
    for (const auto& box : casarix::MessageBoxLog())
      if (box.caption == caption) return true;
    return false;
  }
};

// The Part's case: materials 0 and 2 give "3DS Layer 1" and "3DS Layer 3", white then the next
// grey, the first layer gone, each layer one object; the whole stands on the floor, centred.
TEST_F(Import3dsTest, ImportedObjectsAreSortedIntoGreyLayersOnTheFloor) {
  folder_.write("models/two panels.3ds", writer3ds::TwoMaterialFile());
  Run([&](HWND frame) {
    ASSERT_TRUE(Has3dsImport);
    casarix::AnswerFileDialog(folder_.disk("models/two panels.3ds"));
    SendMessage(frame, WM_COMMAND, kModelCmdImport3ds, 0);
    AwaitConversion();
    ASSERT_FALSE(ConversionRunning);
    const std::vector<LayerSeen> layers = Layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].name, "3DS Layer 1");
    EXPECT_EQ(layers[1].name, "3DS Layer 3");
    EXPECT_EQ(layers[0].grey, 65535);
    EXPECT_EQ(layers[1].grey, 65278);
    float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
    GetAllLayersBounds3D(ActiveModel->firstLayer, false, box, false);
    EXPECT_NEAR(box[3], 0.0f, 1e-3f) << "the lowest point (largest y) stands on the floor";
    EXPECT_LT(box[0], -4.0f) << "and the model stands above it";
    // Named after its source, so that Save writes the object file beside the 3DS file.
    ASSERT_TRUE(ActiveModel->filePath);
    EXPECT_EQ(casarix::ResolvePath(ActiveModel->filePath), folder_.disk("models/two panels.QOB"));
    EXPECT_EQ(UndoStepLabel(ModellerUndoRing), nullptr) << "the arranged import is the first snapshot";
    EXPECT_FALSE(Said("3DS Conversion Tool Error"));
  });
}

// Regression: with cube.QOB and cube.3ds in one folder, Import 3DS... of cube.3ds and then Ctrl+S
// replaced cube.QOB without a word. An imported design has not been saved by the user: its first
// Save asks for a name, proposing the one beside the 3DS file (the dialog asks before replacing a
// file there); cancelled, the object file stays as it was; once saved, Save writes without asking.
TEST_F(Import3dsTest, TheFirstSaveOfAnImportAsksForANameAndReplacesNothingUnasked) {
  folder_.write("models/cube.3ds", writer3ds::TwoMaterialFile());
  folder_.write("models/cube.QOB", "the user's own object");
  Run([&](HWND frame) {
    ASSERT_TRUE(Has3dsImport);
    casarix::AnswerFileDialog(folder_.disk("models/cube.3ds"));
    SendMessage(frame, WM_COMMAND, kModelCmdImport3ds, 0);
    AwaitConversion();
    ASSERT_FALSE(ConversionRunning);
    ASSERT_GT(Layers().size(), 0u);
    const size_t before = casarix::CommonDialogLog().size();
    casarix::CancelCommonDialog();
    SendMessage(frame, WM_COMMAND, kModelCmdSave, 0);
    ASSERT_EQ(casarix::CommonDialogLog().size(), before + 1) << "Save asked for a name";
    const casarix::CommonDialogRecord& asked = casarix::CommonDialogLog().back();
    EXPECT_EQ(asked.kind, casarix::CommonDialogKind::Save);
    EXPECT_EQ(casarix::ResolvePath(asked.file), folder_.disk("models/cube.QOB"));
    EXPECT_NE(asked.flags & OFN_OVERWRITEPROMPT, 0u) << "the dialog asks before replacing the file";
    EXPECT_EQ(folder_.read("models/cube.QOB"), "the user's own object");
    EXPECT_TRUE(SaveCancelled);
    // Saved under another name, the design is that file's, and Save writes it without asking.
    casarix::AnswerFileDialog(folder_.disk("models/cube imported.QOB"));
    SendMessage(frame, WM_COMMAND, kModelCmdSave, 0);
    ASSERT_TRUE(folder_.exists("models/cube imported.QOB"));
    EXPECT_EQ(casarix::ResolvePath(ActiveModel->filePath), folder_.disk("models/cube imported.QOB"));
    const size_t saved = casarix::CommonDialogLog().size();
    SendMessage(frame, WM_COMMAND, kModelCmdSave, 0);
    EXPECT_EQ(casarix::CommonDialogLog().size(), saved);
    EXPECT_EQ(folder_.read("models/cube.QOB"), "the user's own object");
  });
}

// After an import the readouts showed the sizes of what the previous design had selected: the
// import selects its objects to centre them and deselects them without a refresh. They show the
// new design, where nothing is selected.
TEST_F(Import3dsTest, TheReadoutsShowTheImportedDesign) {
  folder_.write("models/two panels.3ds", writer3ds::TwoMaterialFile());
  Run([&](HWND frame) {
    ASSERT_TRUE(Has3dsImport);
    SetObjectSelection(FrontSquare(0, 0, 500, ActiveModel->activeLayer), 1);
    UpdateModelReadouts();
    ASSERT_GT(SelectionSize3d[0], 0.0f) << "the old design's selection shown";
    casarix::AnswerFileDialog(folder_.disk("models/two panels.3ds"));
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    SendMessage(frame, WM_COMMAND, kModelCmdImport3ds, 0);
    AwaitConversion();
    casarix::SetMessageBoxResponder(nullptr);
    ASSERT_FALSE(ConversionRunning);
    for (float size : SelectionSize3d) EXPECT_EQ(size, 0.0f);
  });
}

// A file refused leaves the open design as it was, and the message names the file. A damaged
// file once closed the open design first and left an empty "Untitled" after the converter's
// error, whose message did not say which file it was.
TEST_F(Import3dsTest, ARefusedFileLeavesTheOpenDesignAndIsNamed) {
  folder_.write("models/two panels.3ds", writer3ds::TwoMaterialFile());
  folder_.write("bad.3ds", writer3ds::FacePastVerticesFile());
  Run([&](HWND frame) {
    casarix::AnswerFileDialog(folder_.disk("models/two panels.3ds"));
    SendMessage(frame, WM_COMMAND, kModelCmdImport3ds, 0);
    AwaitConversion();
    ASSERT_EQ(CountModelObjects(), 2);
    const HWND window = ActiveModelDesignWindow();
    const std::vector<std::string> layers = ModelLayerSummary();
    const std::string path = ActiveModel && ActiveModel->filePath ? ActiveModel->filePath : "";
    ASSERT_FALSE(path.empty());
    // The converter refuses the file: its error names it, asked nothing, and the design stays.
    AnswerQuestionsWith(IDNO);
    casarix::AnswerFileDialog(folder_.disk("bad.3ds"));
    SendMessage(frame, WM_COMMAND, kModelCmdImport3ds, 0);
    AwaitConversion();
    ASSERT_EQ(casarix::MessageBoxLog().size(), 1u) << "no question before the file is checked";
    EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "3DS Conversion Tool Error");
    EXPECT_NE(casarix::MessageBoxLog()[0].text.find(folder_.disk("bad.3ds")), std::string::npos)
        << casarix::MessageBoxLog()[0].text;
    EXPECT_EQ(ActiveModelDesignWindow(), window);
    EXPECT_EQ(ModelLayerSummary(), layers);
    EXPECT_EQ(ActiveModel->filePath ? std::string(ActiveModel->filePath) : "", path);
    // The converter's result cannot be read: reported with the source, the design as it was.
    AnswerQuestionsWith(IDNO);
    folder_.write("3DSConverted.QOB", "not an object file");
    Import3ds.sourcePath = Import3ds.sourceTitle = folder_.program("chair.3ds");
    ConversionRunning = true;
    PostMessage(HWND_BROADCAST, RegisterWindowMessage("QXF TO QOB CONVERSION DONE"), 0, 0);
    AwaitConversion();
    bool reported = false, asked = false;
    for (const auto& box : casarix::MessageBoxLog()) {
      reported |= box.text.find(folder_.disk("chair.3ds")) != std::string::npos;
      asked |= box.text.find('?') != std::string::npos;
    }
    EXPECT_TRUE(reported);
    EXPECT_FALSE(asked);
    EXPECT_EQ(ActiveModelDesignWindow(), window);
    EXPECT_EQ(ModelLayerSummary(), layers);
  });
}

// A folder run: a converted file is skipped, a damaged one reported and passed, the rest saved
// beside their sources; started again, it starts nothing.
TEST_F(Import3dsTest, AFolderIsConvertedFileByFile) {
  folder_.write("batch/a.3ds", writer3ds::CubeFile());
  folder_.write("batch/b.3ds", writer3ds::ChildLongerThanParentFile());
  folder_.write("batch/c.3ds", writer3ds::CubeFile());
  folder_.write("batch/c.QOB", "converted earlier");
  folder_.write("batch/d.3ds", writer3ds::TwoMaterialFile());
  Run([&](HWND frame) {
    casarix::AnswerFolderDialog(folder_.disk("batch"));
    (void)frame;
    BatchConvert3dsFolder();  // what "Import 3DS..." does with Shift held, once the design is closed
    for (int i = 0; i < 8 && (ConversionRunning || Import3ds.batchMode); ++i) AwaitConversion();
    EXPECT_TRUE(folder_.exists("batch/a.QOB"));
    EXPECT_FALSE(folder_.exists("batch/b.QOB")) << "a failed conversion saves nothing";
    EXPECT_EQ(folder_.read("batch/c.QOB"), "converted earlier");
    EXPECT_TRUE(folder_.exists("batch/d.QOB"));
    EXPECT_TRUE(Said("3DS Conversion Tool Error"));
  });
}

// The converter's messages count only while this modeller's conversion is pending.
TEST_F(Import3dsTest, TheConvertersMessagesAtOtherTimesChangeNothing) {
  folder_.write("3DSConverted.QOB", "");
  Run([&](HWND frame) {
    ASSERT_TRUE(Convert3dsFile(folder_.program("x.3ds").c_str(), folder_.program("none.QOB").c_str(), {}, {}) ==
                Convert3dsResult::Unreadable);
    PostMessage(HWND_BROADCAST, RegisterWindowMessage("QXF TO QOB ERROR"), 0, 0);
    PostMessage(HWND_BROADCAST, RegisterWindowMessage("QXF TO QOB CONVERSION DONE"), 0, 0);
    for (int i = 0; i < 20; ++i) Pump();
    (void)frame;
    EXPECT_FALSE(Said("3DS Conversion Tool Error"));
    EXPECT_EQ(Layers().size(), 1u);
    EXPECT_EQ(CountModelObjects(), 0);
  });
}

// A result the modeller cannot read was no conversion: reported with its source, the design not
// renamed after the source (a Save would have written an empty model beside it).
TEST_F(Import3dsTest, AnUnreadableResultIsReportedAndNothingIsRenamed) {
  folder_.write("3DSConverted.QOB", "not an object file");
  Run([&](HWND frame) {
    (void)frame;
    Import3ds.sourcePath = Import3ds.sourceTitle = folder_.program("chair.3ds");
    ConversionRunning = true;
    PostMessage(HWND_BROADCAST, RegisterWindowMessage("QXF TO QOB CONVERSION DONE"), 0, 0);
    AwaitConversion();
    bool reported = false;
    for (const auto& box : casarix::MessageBoxLog())
      reported |= box.text.find("chair.3ds") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_FALSE(ActiveModel && ActiveModel->filePath && *ActiveModel->filePath);
    EXPECT_EQ(Import3ds.sourcePath, folder_.program("chair.3ds"));
  });
}

// The converter's result "3DSConverted.QOB" stayed in the program folder after every import. It
// is removed once the modeller has taken it in: read into the new design, or refused.
TEST_F(Import3dsTest, TheConvertersResultDoesNotStayBehind) {
  folder_.write("models/cube.3ds", writer3ds::CubeFile());
  Run([&](HWND frame) {
    casarix::AnswerFileDialog(folder_.disk("models/cube.3ds"));
    SendMessage(frame, WM_COMMAND, kModelCmdImport3ds, 0);
    AwaitConversion();
    ASSERT_GT(CountModelObjects(), 0) << "the import was read";
    EXPECT_FALSE(folder_.exists("3DSConverted.QOB")) << "read, it is gone";
    // A result the modeller refuses goes too.
    folder_.write("3DSConverted.QOB", "not an object file");
    Import3ds.sourcePath = Import3ds.sourceTitle = folder_.program("chair.3ds");
    ConversionRunning = true;
    PostMessage(HWND_BROADCAST, RegisterWindowMessage("QXF TO QOB CONVERSION DONE"), 0, 0);
    AwaitConversion();
    EXPECT_FALSE(folder_.exists("3DSConverted.QOB")) << "refused, it is gone";
    ActiveModel->unsaved = 0;
  });
}

}  // namespace
