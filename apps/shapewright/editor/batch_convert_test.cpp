// The batch conversion of an object folder (Shift with "Save to Object Library...") in the running
// modeller, over a small library written here in the three object file versions: which files a
// version rewrites, what the info files keep, previews and their log lines, the deletion of
// objects with custom materials, a folder without objects, and the question before an unsaved
// design goes.
#include "apps/shapewright/editor/batch_convert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/library_save.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "files/image_files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

namespace fs = std::filesystem;

class BatchConvertTest : public ModellerRunTest {
 protected:
  void SetUp() override {
    ModellerRunTest::SetUp();
    Batch = BatchOptions{};
    LibrarySave = LibrarySaveState{};
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    AnswerQuestionsWith(IDNO);  // the close question: do not save
  }
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    casarix::SetMessageBoxResponder(nullptr);
    Batch = BatchOptions{};
    LibrarySave = LibrarySaveState{};
    ModellerRunTest::TearDown();
  }
  std::string Program(const std::string& relative) const {
    return TheProgram().folder + "\\" + relative;
  }
  static std::string Disk(const std::string& program) { return casarix::ResolvePath(program); }
  // The library: objects only in subfolders, one file of each version, a shipped item's texts.
  void WriteLibrary() {
    ModelLayer* layer = ActiveModel->activeLayer;
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, layer, nullptr);
    const float corners[4][2] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    for (const auto& c : corners) {
      const float at[3] = {c[0], c[1], 0};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = 1;
    AppendObjectToModelLayer(o, layer);
    PushUndoStateForModeller("Box");
    fs::create_directories(folder_.disk("lib/Seats/Deep"));
    const struct {
      const char* path;
      int32_t version;
    } files[] = {{"lib\\Seats\\Alpha.QOB", 10000}, {"lib\\Seats\\Bench.qob", 10001}, {"lib\\Seats\\Deep\\Crate.QOB", 10002}};
    const int32_t active = ActiveFileVersion;
    for (const auto& f : files) {
      ActiveFileVersion = f.version;
      ASSERT_TRUE(WriteModelObjectFile(Program(f.path).c_str()));
    }
    ActiveFileVersion = active;
    folder_.write("lib/Seats/Bench.qod",
                  "[Description]\nObjectName=Shipped bench\nObjectDescription=A garden bench\nKeyWords=wood\n");
  }
  static int32_t VersionOf(const std::string& disk) {
    std::ifstream in(disk, std::ios::binary);
    unsigned char b[4] = {};
    in.read(reinterpret_cast<char*>(b), 4);
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]);
  }
  std::string Info(const char* item, const char* section, const char* key) {
    char value[256] = "";
    GetPrivateProfileString(section, key, "Done", value, sizeof value, Program(item).c_str());
    return value;
  }
  std::string LogText() {
    std::ifstream in(Disk(Program("BatchConvertLog.txt")));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Told(const std::string& text) const {
    for (const auto& box : casarix::MessageBoxLog())
      if (box.text == text) return true;
    return false;
  }
  // Shift with command 5450 over `folder`, the options dialog set by `options`.
  // With `thenCancel` the folder dialog is cancelled when it asks again.
  void RunBatch(HWND frame, const std::string& folder, const std::function<void(casarix::testing::DialogDriver&)>& options,
                bool thenCancel = false) {
    casarix::AnswerFolderDialog(Disk(Program(folder)));
    if (thenCancel) casarix::CancelCommonDialog();
    casarix::InjectKeyDown(VK_SHIFT);
    Pump();
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdSaveToLibrary, 0) ? 1 : 0; }, options);
    casarix::InjectKeyUp(VK_SHIFT);
    Pump();
  }
  static std::function<void(casarix::testing::DialogDriver&)> Choose(std::vector<int> checks, int version = 0) {
    return [checks, version](casarix::testing::DialogDriver& d) {
      for (int id : checks) CheckDlgButton(d.dialog(), id, BST_CHECKED);
      if (version) CheckRadioButton(d.dialog(), kBatchVersion10000, kBatchVersion10002, version);
      d.Click(IDOK);
    };
  }
};

// A library whose objects lie only in subfolders: 10002 rewrites nothing (no file is newer),
// 10000 rewrites the 10001 and 10002 files and logs each with an empty line after it.
TEST_F(BatchConvertTest, AnOlderVersionRewritesOnlyTheNewerFiles) {
  Run([&](HWND frame) {
    WriteLibrary();
    RunBatch(frame, "lib", Choose({kBatchCreateObject}, kBatchVersion10002));
    EXPECT_TRUE(Told("0 Shapewright objects converted."));
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(VersionOf(Disk(Program("lib\\Seats\\Deep\\Crate.QOB"))), 10002);
    casarix::ClearMessageBoxLog();
    RunBatch(frame, "lib", Choose({kBatchCreateObject}, kBatchVersion10000));
    EXPECT_TRUE(Told("2 Shapewright objects converted."));
    for (const char* f : {"lib\\Seats\\Alpha.QOB", "lib\\Seats\\Bench.qob", "lib\\Seats\\Deep\\Crate.QOB"})
      EXPECT_EQ(VersionOf(Disk(Program(f))), 10000) << f;
    const std::string log = LogText();
    EXPECT_EQ(log.find("Alpha"), std::string::npos) << log;
    EXPECT_NE(log.find("File Version Converted: " + Program("lib\\Seats\\Bench.qob") + "\n\n"), std::string::npos) << log;
    EXPECT_NE(log.find("File Version Converted: " + Program("lib\\Seats\\Deep\\Crate.QOB") + "\n\n"), std::string::npos)
        << log;
    // The run ends on a new empty design with a fresh history.
    ASSERT_TRUE(ActiveModel);
    EXPECT_EQ(CountModelObjects(), 0);
    EXPECT_EQ(UndoStepLabel(ModellerUndoRing), nullptr);
  });
}

// "Create Info File" used to write every item's name and description as its base name, the last
// save's keywords into each, and the user-made mark, so shipped items were later deleted for
// good. Existing texts now stay, missing ones are filled in, and no mark is added. With the
// preview as well, each item gets a 128 x 128 picture, logged before its info line.
TEST_F(BatchConvertTest, InfoFilesKeepTheirTextsAndPreviewsAreLoggedWhenWritten) {
  Run([&](HWND frame) {
    WriteLibrary();
    std::snprintf(LibrarySave.searchKeywords, sizeof LibrarySave.searchKeywords, "seat");
    RunBatch(frame, "lib", Choose({kBatchCreatePreview, kBatchCreateInfo}));
    EXPECT_TRUE(Told("3 Shapewright objects converted."));
    EXPECT_EQ(Info("lib\\Seats\\Bench.qod", "Description", "ObjectName"), "Shipped bench");
    EXPECT_EQ(Info("lib\\Seats\\Bench.qod", "Description", "ObjectDescription"), "A garden bench");
    EXPECT_EQ(Info("lib\\Seats\\Bench.qod", "Description", "KeyWords"), "wood");
    EXPECT_EQ(Info("lib\\Seats\\Alpha.qod", "Description", "ObjectName"), "Alpha");
    EXPECT_EQ(Info("lib\\Seats\\Alpha.qod", "Description", "ObjectDescription"), "Alpha");
    EXPECT_EQ(Info("lib\\Seats\\Alpha.qod", "Description", "KeyWords"), "seat");
    for (const char* f : {"lib\\Seats\\Alpha.qod", "lib\\Seats\\Bench.qod", "lib\\Seats\\Deep\\Crate.qod"})
      EXPECT_EQ(Info(f, "Custom", "Option"), "Done") << f << " is not marked as made here";
    int32_t w = 0, h = 0;
    ASSERT_TRUE(GetBmpImageSize(Program("lib\\Seats\\Deep\\Crate.qpv").c_str(), &w, &h));
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 128);
    const std::string crate = Program("lib\\Seats\\Deep\\Crate.QOB");
    EXPECT_NE(LogText().find("Preview Created For: " + crate + "\nInfo File Created For: " + crate + "\n\n"),
              std::string::npos)
        << LogText();
  });
}

// Deleting the objects with custom materials from a library without any deletes nothing and says
// so; a folder without object files is refused and the folder is asked for again.
TEST_F(BatchConvertTest, DeletionWithoutCustomMaterialsAndAFolderWithoutObjects) {
  Run([&](HWND frame) {
    WriteLibrary();
    RunBatch(frame, "lib", [](casarix::testing::DialogDriver& d) { d.Click(kBatchDeleteCustom); });
    EXPECT_TRUE(Told("0 Shapewright objects deleted."));
    EXPECT_TRUE(fs::exists(Disk(Program("lib\\Seats\\Alpha.QOB"))));
    fs::create_directories(folder_.disk("empty/inner"));
    folder_.write("empty/inner/notes.txt", "no objects here");
    casarix::ClearMessageBoxLog();
    bool opened = false;
    RunBatch(frame, "empty", [&](casarix::testing::DialogDriver&) { opened = true; }, true);
    EXPECT_TRUE(Told("No Shapewright object files (.QOB) were found in this directory."));
    EXPECT_FALSE(opened) << "no options without objects";
  });
}

// The run used to close the open design without asking: unsaved work now gets the save question,
// and Cancel there keeps the design and stops the run before anything is asked or written.
TEST_F(BatchConvertTest, AnUnsavedDesignIsOfferedForSavingAndCancelStopsTheRun) {
  Run([&](HWND frame) {
    WriteLibrary();
    ASSERT_TRUE(ActiveModel->unsaved);
    AnswerQuestionsWith(IDCANCEL);
    bool opened = false;
    RunBatch(frame, "lib", [&](casarix::testing::DialogDriver&) { opened = true; });
    EXPECT_TRUE(Told("Save changes to existing design?"));
    EXPECT_FALSE(opened);
    ASSERT_TRUE(ActiveModel);
    EXPECT_EQ(CountModelObjects(), 1) << "the design as it was";
    EXPECT_FALSE(fs::exists(Disk(Program("BatchConvertLog.txt"))));
    casarix::ClearCommonDialogScript();
  });
}

}  // namespace
