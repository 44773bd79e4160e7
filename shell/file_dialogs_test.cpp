#include "shell/file_dialogs.h"

#include "platform/base/testing/temp_folder.h"
#include "platform/ui/testing/commdlg_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using casarix::CommonDialogKind;
using casarix::CommonDialogLog;

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    folder_.write("Plans/House.QRO", "x");
  }
  void TearDown() override { casarix::ClearCommonDialogScript(); }
  casarix::TempFolder folder_;
};

// Each prepare routine and the show routine the program pairs with it: the dialog asked for, its
// single filter entry without a pattern of its own, the default extension, title and flags.
TEST_F(FileDialogTest, PreparedDialogsAskForTheirKindOfFile) {
  struct Row {
    void (*prepare)(HWND);
    BOOL (*show)(HWND, char*, char*);
    const char* pattern;
    CommonDialogKind kind;
    const char* filter;
    const char* extension;
    const char* title;
    DWORD flags;
  } rows[] = {
      {PrepareDesignFileDialog, ShowOpenFileDialog, "*.QRO;*.QDV;*.QSH", CommonDialogKind::Open,
       "Tarvo Domovia (*.QRO, *.QSH, *.QDV)", "QRO", "", OFN_CREATEPROMPT | OFN_HIDEREADONLY},
      {PrepareSaveDesignDialog, ShowSaveFileDialog, "Untitled1.QRO", CommonDialogKind::Save, "Tarvo Domovia (*.QRO)",
       "QRO", "", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
      {PrepareExchangeFileDialog, ShowOpenFileDialog, "*.QXF", CommonDialogKind::Open, "Tarvo QXF File (*.QXF)", "QXF",
       "", OFN_CREATEPROMPT | OFN_HIDEREADONLY},
      {PrepareObjectFileDialog, ShowImportObjectDialog, "*.QOB;*.KSP", CommonDialogKind::Open,
       "Tarvo 3D Object (*.QOB, *.KSP)", "QOB", "Import Tarvo 3D Object", 0},
      {PrepareCabinetFileDialog, ShowImportCabinetDialog, "*.QCA", CommonDialogKind::Open,
       "Tarvo Cabinet Object (*.QCA)", "QCA", "Import Tarvo Carcassa Object", 0},
      {PrepareDesignFileDialog, ShowExportDxfDialog, "*.DXF", CommonDialogKind::Save, "DXF Files (*.DXF)", "QRO",
       "Export DXF", OFN_OVERWRITEPROMPT},
      {PrepareDesignFileDialog, ShowExport3dDxfDialog, "*.DXF", CommonDialogKind::Save, "DXF Files (*.DXF)", "QRO",
       "Export 3D DXF", OFN_OVERWRITEPROMPT},
  };
  const std::string chosen = folder_.disk("Plans/House.QRO");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.filter + std::string(" / ") + r.title);
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(chosen);
    char file[kFileDialogBufferSize] = {};
    char title[kFileDialogBufferSize] = {};
    std::strcpy(file, r.pattern);
    r.prepare(nullptr);
    EXPECT_EQ(FileDialogRecord.lStructSize, 76u);
    EXPECT_NE(r.show(nullptr, file, title), 0);
    ASSERT_EQ(CommonDialogLog().size(), 1u);
    const casarix::CommonDialogRecord& asked = CommonDialogLog()[0];
    EXPECT_EQ(asked.kind, r.kind);
    EXPECT_EQ(asked.file, r.pattern);
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].first, r.filter);
    EXPECT_EQ(asked.filters[0].second, "");
    EXPECT_EQ(asked.defExt, r.extension);
    EXPECT_EQ(asked.title, r.title);
    EXPECT_EQ(asked.flags & ~OFN_EXTENSIONDIFFERENT, r.flags);
    EXPECT_EQ(std::string(file), folder_.program("Plans/House.QRO"));
    EXPECT_EQ(std::string(title), "House.QRO");
  }
}

TEST_F(FileDialogTest, CancelLeavesTheBuffersAsFilled) {
  casarix::CancelCommonDialog();
  char file[kFileDialogBufferSize] = "*.QCA";
  char title[kFileDialogBufferSize] = "kept";
  PrepareCabinetFileDialog(nullptr);
  EXPECT_EQ(ShowImportCabinetDialog(nullptr, file, title), 0);
  EXPECT_STREQ(file, "*.QCA");
  EXPECT_STREQ(title, "kept");
}

}  // namespace
