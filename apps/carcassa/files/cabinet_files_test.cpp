// Carcassa's cabinet files through the frame: Save, Save As, Open and Export, a shipped cabinet
// saved to the user's documents, and a Save As that fails.
#include <gtest/gtest.h>

#include "apps/carcassa/testing/carcassa_run_fixture.h"

namespace {

using namespace carcassa_testing;

// Regression: Save of a cabinet file shipped with an install wrote the user's hidden copy while
// the title kept the install's file. It asks for a name, starting in the user's documents, and the
// shipped file stays as it was.
TEST_F(CarcassaTest, SaveOfACabinetShippedWithTheInstallAsksForANameInTheUsersDocuments) {
  std::filesystem::create_directories(folder_.disk("Components/Cabinets"));
  std::filesystem::copy_file(kTwoDoorCabinet, folder_.disk("Components/Cabinets/Base.QCA"));
  const std::string shipped = ReadFile(folder_.disk("Components/Cabinets/Base.QCA"));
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
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    struct CloseOnReturn {
      HWND frame;
      ~CloseOnReturn() {
        ActiveSettings()->modified = 0;
        PostMessage(frame, WM_CLOSE, 0, 0);
      }
    } close{frame};
    casarix::AnswerFileDialog(folder_.disk("Components/Cabinets/Base.QCA"));
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    ASSERT_TRUE(CabinetExists());
    SetCabinetField(*TheCabinetRecord, CabinetInt::doorCount, 3);
    const size_t before = casarix::CommonDialogLog().size();
    casarix::AnswerFileDialog(user.disk("Documents/Base.QCA"));
    SendMessage(frame, WM_COMMAND, kCabCmdSave, 0);
    ASSERT_EQ(casarix::CommonDialogLog().size(), before + 1) << "Save asked for a name";
    EXPECT_EQ(casarix::CommonDialogLog().back().file, user.program("Documents") + "\\Base.QCA");
  });
  casarix::UseUserFolders(nullptr);
  casarix::ClearCommonDialogScript();
  EXPECT_TRUE(user.exists("Documents/Base.QCA"));
  EXPECT_EQ(ReadFile(folder_.disk("Components/Cabinets/Base.QCA")), shipped);
  EXPECT_FALSE(user.exists("data/Components")) << "no hidden copy of the user's";
}

// The cabinet files through the frame: Save As suggests "Design1.QCA" and then "Design2.QCA" for
// an unnamed design (round again after 99); an export keeps its path apart, so Save still writes
// the cabinet file; Open reads it back; 5417 writes "\Carcassa.TMP" and leaves the exchange file.
TEST_F(CarcassaTest, CabinetFilesSaveOpenAndExport) {
  casarix::SetCommonDialogsScripted(true);
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    CabinetDesignCounter = 1;
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    EXPECT_TRUE(Said("There is no cabinet to save!"));
    MakeCabinet(kBaseCabinet, 3);
    const std::string cabinetPath = folder_.disk("first.QCA"), objectPath = folder_.disk("first.QOB");
    casarix::AnswerFileDialog(cabinetPath);
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    ASSERT_FALSE(casarix::CommonDialogLog().empty());
    EXPECT_EQ(casarix::CommonDialogLog().back().file, "Design1.QCA");
    EXPECT_TRUE(std::filesystem::exists(cabinetPath));
    EXPECT_EQ(CabinetDesignCounter, 2);
    casarix::AnswerFileDialog(objectPath);
    SendMessage(frame, WM_COMMAND, kCabCmdExport, 0);
    EXPECT_EQ(casarix::CommonDialogLog().back().file, "Design2.QOB");
    // The export's dialog lists object files alone (it once offered Casarix's filter with the
    // custom model files, which the export never writes).
    ASSERT_EQ(casarix::CommonDialogLog().back().filters.size(), 1u);
    EXPECT_EQ(casarix::CommonDialogLog().back().filters[0].first, "Tarvo 3D Object (*.QOB)");
    EXPECT_TRUE(std::filesystem::exists(objectPath));
    EXPECT_EQ(CabinetDesignCounter, 2) << "a named design's export does not count";
    // Save writes the cabinet file, not the exported object file.
    const auto objectBytes = std::filesystem::file_size(objectPath);
    SetCabinetField(*TheCabinetRecord, CabinetInt::doorCount, 2);
    const size_t dialogs = casarix::CommonDialogLog().size();
    SendMessage(frame, WM_COMMAND, kCabCmdSave, 0);
    EXPECT_EQ(casarix::CommonDialogLog().size(), dialogs) << "no dialog: the cabinet file's name";
    EXPECT_EQ(std::filesystem::file_size(objectPath), objectBytes);
    // Open reads the saved cabinet back: its record with two doors, and the side panel shows it
    // (it once kept showing the cabinet from before the Open).
    SetCabinetField(*TheCabinetRecord, CabinetInt::doorCount, 4);
    const float savedLength = GetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength);
    SetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength, savedLength + 12.0f);
    RefreshCabinetPanel();
    ASSERT_NE(CabinetPanelWindow, nullptr);
    auto panelWidth = [] {
      char text[64] = {};
      GetDlgItemText(CabinetPanelWindow, 2001, text, sizeof text);
      return std::string(text);
    };
    const std::string longer = panelWidth();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    casarix::AnswerFileDialog(cabinetPath);
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), 2);
    int doors = 0;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) doors += o->subtype == kLowerDoorPiece;
    EXPECT_EQ(doors, 2) << "the pieces made from the record read";
    const std::string opened = panelWidth();
    EXPECT_NE(opened, longer) << "the side panel shows the cabinet read";
    SetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength, savedLength + 12.0f);
    RefreshCabinetPanel();
    EXPECT_EQ(panelWidth(), longer);
    SetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength, savedLength);
    RefreshCabinetPanel();
    EXPECT_EQ(panelWidth(), opened);
    // Saved, opened and saved again: the same bytes, and the longer file it replaced leaves no tail.
    auto fileBytes = [](const std::string& path) {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::ofstream(cabinetPath, std::ios::binary | std::ios::trunc) << std::string(20000, 'x');
    SendMessage(frame, WM_COMMAND, kCabCmdSave, 0);
    const std::string saved = fileBytes(cabinetPath);
    ASSERT_GT(saved.size(), 10u);
    EXPECT_EQ(saved.substr(0, 10), std::string("\x00\x00\x2a\xf8\x00\x02\x00\x00\x00\x9e", 10));
    EXPECT_LT(saved.size(), 20000u);
    casarix::AnswerFileDialog(cabinetPath);
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    SendMessage(frame, WM_COMMAND, kCabCmdSave, 0);
    const std::string again = fileBytes(cabinetPath);
    size_t differ = 0;
    while (differ < std::min(again.size(), saved.size()) && again[differ] == saved[differ]) ++differ;
    EXPECT_EQ(again.size(), saved.size());
    EXPECT_EQ(differ, saved.size()) << "open and save give the file back byte for byte";
    // A cabinet file whose record names no cabinet type is refused: the cabinet stays.
    casarix::AnswerFileDialog(CARCASSA_CABINET_FILE);
    SendMessage(frame, WM_COMMAND, kCabCmdOpen, 0);
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType), kBaseCabinet);
    int after = 0;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) after += o->subtype == kLowerDoorPiece;
    EXPECT_EQ(after, 2) << "the pieces as they were";
    EXPECT_TRUE(ActiveDesign->filePath && std::string(ActiveDesign->filePath).find("first.QCA") != std::string::npos)
        << "the design keeps the name of its own file";
    // The suggestions round again after 99.
    SetDesignFilePath(ActiveDesign, nullptr);
    CabinetDesignCounter = 99;
    casarix::AnswerFileDialog(folder_.disk("last.QCA"));
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    EXPECT_EQ(casarix::CommonDialogLog().back().file, "Design99.QCA");
    EXPECT_EQ(CabinetDesignCounter, 1);
    // The hand-back file.
    std::filesystem::remove(folder_.disk("Carcassa.TMP"));
    SendMessage(frame, WM_COMMAND, kCabCmdWriteCabinetFile, 0);
    EXPECT_TRUE(std::filesystem::exists(folder_.disk("Carcassa.TMP")));
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  casarix::ClearCommonDialogScript();
}

// Save As into a folder it could not write named the design after the new file all the same: the
// title and the name Save writes to were the new ones, and Save then failed again. A save that
// fails keeps the old name, the title and the next suggested name; the old file is written by Save.
TEST_F(CarcassaTest, ASaveAsThatFailsKeepsTheOldName) {
  casarix::SetCommonDialogsScripted(true);
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeCabinet(kBaseCabinet, 2);
    CabinetDesignCounter = 1;
    const auto title = [] {
      char text[128] = {};
      GetWindowText(GetParent(ActivePlanCanvas), text, sizeof text);
      return std::string(text);
    };
    const std::string first = folder_.disk("first.QCA");
    casarix::AnswerFileDialog(first);
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    ASSERT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(title(), "first.QCA");
    const std::string path = ActiveDesign->filePath ? ActiveDesign->filePath : "";
    const int16_t counter = CabinetDesignCounter;
    casarix::ClearMessageBoxLog();
    casarix::AnswerFileDialog(folder_.disk("no such folder/second.QCA"));
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    EXPECT_FALSE(casarix::MessageBoxLog().empty()) << "the failure is told";
    EXPECT_EQ(title(), "first.QCA");
    EXPECT_EQ(ActiveDesign->filePath ? ActiveDesign->filePath : "", path);
    EXPECT_EQ(CabinetDesignCounter, counter);
    // Unnamed, a failed save does not use up the suggestion.
    SetDesignFilePath(ActiveDesign, nullptr);
    casarix::AnswerFileDialog(folder_.disk("no such folder/third.QCA"));
    SendMessage(frame, WM_COMMAND, kCabCmdSaveAs, 0);
    EXPECT_EQ(CabinetDesignCounter, counter);
    SetDesignFilePath(ActiveDesign, path.c_str());
    std::filesystem::remove(first);
    const size_t dialogs = casarix::CommonDialogLog().size();
    SendMessage(frame, WM_COMMAND, kCabCmdSave, 0);
    EXPECT_EQ(casarix::CommonDialogLog().size(), dialogs) << "Save writes the old file";
    EXPECT_TRUE(std::filesystem::exists(first));
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  casarix::ClearCommonDialogScript();
}

}  // namespace
