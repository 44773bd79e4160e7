/*
 * Runs the prepare and show routines of the file dialogs against scripted common dialogs, so no
 * real dialog waits for a user. Each case queues an answer or a cancel, fills the file buffer,
 * calls a prepare routine and then its show routine, and compares the logged request with the
 * expected kind, filters, extension, title and flags. The routines share FileDialogRecord, so one
 * dialog's settings could leak into the next, and part of the checks read that record directly.
 * The remaining cases cover cancelling, splitting a filter string and a path too long for its
 * buffer.
 */
#include "services/file_dialogs.h"
#include "shell/image_open_dialog.h"

#include "platform/base/testing/temp_folder.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/ui_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>
#include <string>

namespace {

using casarix::CommonDialogKind;
using casarix::CommonDialogLog;

// Turns scripting on for each test and supplies one existing file to choose. The script is cleared
// on both sides, so a queued answer or log entry can't carry over into another test.
class FileDialogTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    folder_.write("Plans/House.QRO", "x");
  }
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    UiTest::TearDown();
  }
  casarix::TempFolder folder_;
};

// Each prepare routine and the show routine the program pairs with it: the dialog asked for, its
// single filter entry without a pattern of its own, the default extension, title and flags.
TEST_F(FileDialogTest, PreparedDialogsAskForTheirKindOfFile) {
  // One dialog to run: the routine pair, the text put into the file buffer beforehand, and what
  // the log must then show. The two DXF rows are prepared as designs, so they expect the DXF
  // filter and title set by the show routine but still the QRO extension from the prepare routine.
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
       "Casarix (*.QRO, *.QSH, *.QDV)", "QRO", "", OFN_CREATEPROMPT | OFN_HIDEREADONLY},
      {PrepareSaveDesignDialog, ShowSaveFileDialog, "Untitled1.QRO", CommonDialogKind::Save, "Casarix (*.QRO)",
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
  // The answer is given as a path on disk, while the buffer is later compared with folder_.program
  // of the same file: the dialog hands back the path in the program's own form.
  const std::string chosen = folder_.disk("Plans/House.QRO");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.filter + std::string(" / ") + r.title);
    // Clearing inside the loop empties the log for each row; without it the size check of 1 would
    // fail from the second row on.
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
    // The dialog itself may set OFN_EXTENSIONDIFFERENT on return when the chosen extension is not
    // the default one, as with House.QRO against QXF, so that bit is masked out before comparing.
    EXPECT_EQ(asked.flags & ~OFN_EXTENSIONDIFFERENT, r.flags);
    EXPECT_EQ(std::string(file), folder_.program("Plans/House.QRO"));
    EXPECT_EQ(std::string(title), "House.QRO");
  }
}

TEST_F(FileDialogTest, CancelLeavesTheBuffersAsFilled) {
  // The cancel is queued before the show call, which consumes it as the dialog's answer. Both
  // buffers start with recognisable text, so any write to them shows.
  casarix::CancelCommonDialog();
  char file[kFileDialogBufferSize] = "*.QCA";
  char title[kFileDialogBufferSize] = "kept";
  PrepareCabinetFileDialog(nullptr);
  EXPECT_EQ(ShowImportCabinetDialog(nullptr, file, title), 0);
  EXPECT_STREQ(file, "*.QCA");
  EXPECT_STREQ(title, "kept");
}

// The pictures' dialogs: their filters entry by entry, titles, default extensions, buffer
// sizes and flags.
TEST_F(FileDialogTest, ThePicturesDialogsAreTabled) {
  using Filters = std::vector<std::pair<std::string, std::string>>;
  // Compared as a whole vector, so the order and number of the ten entries count as well as their
  // texts.
  const Filters imageFilters = {{"All Files (*.*)", "*.*"},
                                {"Windows Bitmap (*.bmp)", "*.bmp"},
                                {"JPEG (*.jpg)", "*.jpg"},
                                {"Photoshop (*.psd)", "*.psd"},
                                {"Portable Network Graphics (*.png)", "*.png"},
                                {"Truevision Targa (*.tga)", "*.tga"},
                                {"Windows Meta File (*.wmf)", "*.wmf"},
                                {"Windows Enhanced Meta File (*.emf)", "*.emf"},
                                {"Wireless Bitmap (*.wbmp)", "*.wbmp"},
                                {"Tarvo Texture (*.qtx)", "*.qtx"}};
  // Binds an image code so that the two-argument prepare routine fits the one-argument field of
  // the row. The code is captured by value because the returned lambda outlives this call.
  auto exportOf = [](int code) { return [code](HWND owner) { PrepareExportImageDialog(owner, code); }; };
  struct Row {
    // A std::function rather than a plain pointer, since the lambdas from exportOf carry a
    // captured code.
    std::function<void(HWND)> prepare;
    BOOL (*show)(HWND, char*, char*);
    CommonDialogKind kind;
    Filters filters;
    const char* extension;
    const char* title;
    DWORD flags;
    // The expected nMaxFile: 260 for the image open and VRML dialogs, 512 for the others, although
    // the buffer passed in holds 512 in every row.
    DWORD fileBuffer;
  } rows[] = {
      {PrepareOpenImageDialog, ShowOpenImageDialog, CommonDialogKind::Open, imageFilters, "BMP", "",
       OFN_ENABLESIZING | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY, 260},
      {exportOf(5245), ShowExportImageDialog, CommonDialogKind::Save, {{"Windows Bitmap (*.bmp)", "*.bmp"}}, "BMP",
       "Export Image", OFN_OVERWRITEPROMPT, 512},
      {exportOf(5420), ShowExportImageDialog, CommonDialogKind::Save, {{"JPEG (*.jpg)", "*.jpg"}}, "JPG", "Export Image",
       OFN_OVERWRITEPROMPT, 512},
      {exportOf(5421), ShowExportImageDialog, CommonDialogKind::Save, {{"Photoshop (*.psd)", "*.psd"}}, "PSD",
       "Export Image", OFN_OVERWRITEPROMPT, 512},
      {exportOf(5422), ShowExportImageDialog, CommonDialogKind::Save, {{"Portable Network Graphics (*.png)", "*.png"}},
       "PNG", "Export Image", OFN_OVERWRITEPROMPT, 512},
      {exportOf(5423), ShowExportImageDialog, CommonDialogKind::Save, {{"Truevision Targa (*.tga)", "*.tga"}}, "TGA",
       "Export Image", OFN_OVERWRITEPROMPT, 512},
      {exportOf(5424), ShowExportImageDialog, CommonDialogKind::Save, {{"Windows Meta File (*.wmf)", "*.wmf"}}, "WMF",
       "Export Image", OFN_OVERWRITEPROMPT, 512},
      {PreparePhotoImageOpenDialog, ShowOpenFileDialog, CommonDialogKind::Open, {{"BMP Files (*.BMP)", ""}}, "bmp",
       "Open Imagora Image File", OFN_CREATEPROMPT | OFN_HIDEREADONLY, 512},
      {PrepareLibraryBitmapDialog, ShowOpenFileDialog, CommonDialogKind::Open, {{"BMP Files (*.BMP)", ""}}, "bmp",
       "Choose Bitmap To Add To Library", OFN_CREATEPROMPT | OFN_HIDEREADONLY, 512},
      {PrepareVrmlFileDialog, ShowExportVrmlDialog, CommonDialogKind::Save, {{"VRML Files (*.WRL)", ""}}, "wrl",
       "Export VRML", OFN_OVERWRITEPROMPT, 260},
      {PrepareDxfFileDialog, ShowExportDxfDialog, CommonDialogKind::Save, {{"DXF Files (*.DXF)", ""}}, "dxf",
       "Export DXF", OFN_OVERWRITEPROMPT, 512},
  };
  const std::string chosen = folder_.disk("Plans/House.QRO");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.filters[0].first + " / " + r.title);
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(chosen);
    char file[kFileDialogBufferSize] = "*.*";
    char title[kFileDialogBufferSize] = {};
    r.prepare(nullptr);
    // Read between prepare and show, then again after show, to prove that the prepare routine
    // chooses the size and the show routine leaves it alone.
    EXPECT_EQ(FileDialogRecord.nMaxFile, r.fileBuffer);
    EXPECT_EQ(FileDialogRecord.nMaxFileTitle, 512u);
    if (r.flags & OFN_ENABLEHOOK) EXPECT_TRUE(OpenImageHookEnabled);
    r.show(nullptr, file, title);
    EXPECT_EQ(FileDialogRecord.nMaxFile, r.fileBuffer) << "the show routine keeps the prepared size";
    ASSERT_EQ(CommonDialogLog().size(), 1u);
    const casarix::CommonDialogRecord& asked = CommonDialogLog()[0];
    EXPECT_EQ(asked.kind, r.kind);
    EXPECT_EQ(asked.filters, r.filters);
    EXPECT_EQ(asked.defExt, r.extension);
    EXPECT_EQ(asked.title, r.title);
    EXPECT_EQ(asked.flags & ~OFN_EXTENSIONDIFFERENT, r.flags);
  }
  // The object and cabinet dialogs run without the picture hook.
  PrepareOpenImageDialog(nullptr);
  // The image dialog is prepared just before this so that the hook is on; preparing the object
  // dialog must then switch it off in the shared record.
  PrepareObjectFileDialog(nullptr);
  EXPECT_FALSE(OpenImageHookEnabled);
  EXPECT_EQ(FileDialogRecord.lpfnHook, nullptr);
}

TEST_F(FileDialogTest, SplitFilterStringTurnsEveryBarIntoANul) {
  // The closing bar matters: it becomes a NUL next to the string's own terminator, giving the
  // double NUL that ends a filter list. Both sides are built with an explicit length of 19 bytes,
  // because a plain string comparison would stop at the first NUL.
  char text[] = "A (*.a)|*.a|B|*.b|";
  SplitFilterString(text);
  EXPECT_EQ(std::string(text, sizeof text), std::string("A (*.a)\0*.a\0B\0*.b\0\0", sizeof text));
  // A null text must be accepted; the call passes by returning.
  SplitFilterString(nullptr);
}

// A path longer than the image dialog's 260 characters fails; the buffer keeps what it held.
TEST_F(FileDialogTest, APathLongerThanTheImageDialogsBufferFails) {
  // 100 + 1 + 100 + 1 + 100 + 4 gives 306 characters, over 260 even before the folder is added,
  // while each single name stays short enough for the file system.
  const std::string name = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c') + ".png";
  folder_.write(name, "x");
  casarix::AnswerFileDialog(folder_.disk(name));
  char file[kFileDialogBufferSize] = "";
  char title[kFileDialogBufferSize] = "";
  PrepareOpenImageDialog(nullptr);
  EXPECT_EQ(ShowOpenImageDialog(nullptr, file, title), 0);
  // Zero alone could also mean a cancel; the extended error tells the two apart and has to be read
  // before another dialog runs.
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  casarix::CancelCommonDialog();
  std::strcpy(file, "*.png");
  PrepareOpenImageDialog(nullptr);
  EXPECT_EQ(ShowOpenImageDialog(nullptr, file, title), 0);
  EXPECT_STREQ(file, "*.png");
}

}  // namespace
