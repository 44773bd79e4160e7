/*
 * Checks the common dialogs (open, save, colour, font, folder) through the Windows-shaped calls a
 * program makes. Most tests queue an answer, make the call, then compare three things: the
 * structure the call filled in, CommDlgExtendedError, and the CommonDialogLog record of what the
 * dialog was given. The remaining tests clear the script without queueing an answer, so the real
 * Qt dialog runs and a ScopedNestedLoopHook acts on it from inside its loop. Hook procedures
 * report through file-level globals that outlive a test, so a test that reads the panel log clears
 * it first.
 */
#include "platform/ui/commdlg.h"

#include "platform/base/paths.h"
#include "platform/ui/internal.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/nested_loop_qt.h"
#include "platform/ui/testing/ui_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QShortcut>
#include <QTreeView>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace casarix::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a small tree on disk with one file, Plans/House.QOB, and one empty folder,
// Plans/Old. That is enough to tell existing from missing paths and paths inside a root from those
// outside it. Tests start in scripted mode, so a dialog nobody planned for is cancelled instead of
// waiting for a user.
class CommonDialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ClearCommonDialogScript();
    SetCommonDialogsScripted(true);
    // The process id keeps two test runs on one machine out of each other's tree. The removal that
    // follows clears what an earlier run with the same id may have left.
    root_ = fs::temp_directory_path() / ("casarix_commdlg_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Plans" / "Old");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a test looks for it.
    std::ofstream(root_ / "Plans" / "House.QOB") << "x";
  }
  void TearDown() override {
    ClearCommonDialogScript();
    fs::remove_all(root_);
    UiTest::TearDown();
  }
  // Returns a path as the host file system knows it. Answers are queued in this form, while
  // results are compared after ToProgramPath, the form the program gets to see.
  std::string Disk(const char* rel) const { return (root_ / rel).string(); }
  fs::path root_;
};

// Pairs of label and pattern, each string ended by a zero; the literal's own terminator supplies
// the extra zero that ends the list. nFilterIndex counts pairs from 1, so 1 is Plans and 2 is
// Kits.
const char kFilter[] = "Plans (*.qob)\0*.qob\0Kits\0*.QOB;*.KSP\0";

// Gives the same accepted file to buffers of different sizes, from ample to none, and checks that
// nothing is written past nMaxFile in any of them.
TEST_F(CommonDialogTest, OpenFileAnswersFromTheResponderWithoutOverflow) {
  std::string house = Disk("Plans/House.QOB");
  std::string program = ToProgramPath(house);
  // The size includes the terminating zero, so a buffer of exactly this many bytes succeeds and
  // one byte less fails.
  size_t need = program.size() + 1;
  struct Row {
    const char* name;
    DWORD size;  // nMaxFile
    BOOL ok;
    DWORD error;
  } rows[] = {
      {"roomy", 260, TRUE, 0},
      {"exact", (DWORD)need, TRUE, 0},
      {"one short", (DWORD)need - 1, FALSE, FNERR_BUFFERTOOSMALL},
      {"two bytes", 2, FALSE, FNERR_BUFFERTOOSMALL},
      {"one byte", 1, FALSE, FNERR_BUFFERTOOSMALL},
      {"none", 0, FALSE, CDERR_INITIALIZATION},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ClearCommonDialogScript();
    // The answer picks filter 2 while the call starts with 1, so a 2 read back afterwards must
    // have come from the dialog.
    AnswerFileDialog(house, 2);
    char file[300];
    // Fills the whole array, beyond the largest nMaxFile used, so that any stray write shows up as
    // a byte that is no longer 'Z'.
    std::memset(file, 'Z', sizeof file);
    // Writes 11 characters and a zero whatever the row's size is, so the first 12 bytes are the
    // test's own doing and say nothing about an overflow.
    std::strcpy(file, "*.QOB;*.KSP");
    char title[8];
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = r.size;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrInitialDir = "\\Plans";
    ofn.lpstrTitle = "Open Plan";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    EXPECT_EQ(GetOpenFileName(&ofn), r.ok);
    EXPECT_EQ(CommDlgExtendedError(), r.error);
    // Starts after both the permitted bytes and the 12 set up above: a row of size 2 is checked
    // from byte 12, the row of size 260 from byte 260 up to 299.
    for (size_t i = std::max<size_t>(r.size, 12); i < sizeof file; ++i) ASSERT_EQ(file[i], 'Z') << i;
    if (r.ok) {
      EXPECT_EQ(std::string(file), program);
      // "House.QOB" has nine characters, so the leaf name starts nine before the end. The
      // extension offset checked next points past the dot.
      EXPECT_EQ(ofn.nFileOffset, program.size() - 9);
      EXPECT_STREQ(file + ofn.nFileExtension, "QOB");
      // Eight bytes hold seven characters and the zero, so a title that does not fit is shortened,
      // whereas a path that does not fit fails the call.
      EXPECT_STREQ(title, "House.Q");  // cut to the buffer
      EXPECT_EQ(ofn.nFilterIndex, 2u);
    } else if (r.error == FNERR_BUFFERTOOSMALL && r.size >= 2) {
      // When the path does not fit, the first two bytes of the buffer carry the size needed, low
      // byte first: 300 would read as 44 and 1. A one-byte buffer has no room for that, so its row
      // is left out.
      EXPECT_EQ((BYTE)file[0] | ((BYTE)file[1] << 8), (int)need);
    }
    // A buffer of size zero is an initialisation error, and its row ends here without looking at
    // the log.
    if (r.size == 0) continue;
    ASSERT_EQ(CommonDialogLog().size(), 1u);
    const CommonDialogRecord& rec = CommonDialogLog()[0];
    EXPECT_EQ(rec.kind, CommonDialogKind::Open);
    EXPECT_EQ(rec.title, "Open Plan");
    ASSERT_EQ(rec.filters.size(), 2u);
    EXPECT_EQ(rec.filters[1].first, "Kits");
    EXPECT_EQ(rec.filters[1].second, "*.QOB;*.KSP");
    // The initial name is read only as far as nMaxFile allows, even though no zero stands within
    // that length: size 2 gives "*." and size 1 gives "*".
    EXPECT_EQ(rec.file, r.size >= 12 ? "*.QOB;*.KSP" : std::string("*.QOB;*.KSP").substr(0, r.size));
    EXPECT_EQ(rec.initialDir, "\\Plans");
    EXPECT_EQ(rec.flags & OFN_FILEMUSTEXIST, OFN_FILEMUSTEXIST);
  }
}

// Runs scripted answers through the checks the flags ask for. A refused answer and a cancel look
// alike to the caller, FALSE with error 0; only the log's refused field tells them apart.
TEST_F(CommonDialogTest, FileAnswersFollowTheRules) {
  struct Row {
    const char* name;
    bool save;
    DWORD flags;
    const char* defExt;
    std::string answer;  // empty: cancel
    BOOL ok;
    const char* leaf;  // of the result
    bool refused;
  } rows[] = {
      {"save adds the extension", true, OFN_OVERWRITEPROMPT, "qob", Disk("Plans/New"), TRUE, "New.qob", false},
      {"save keeps one", true, 0, "qob", Disk("Plans/New.txt"), TRUE, "New.txt", false},
      {"missing file refused", false, OFN_FILEMUSTEXIST, nullptr, Disk("Plans/Gone.qob"), FALSE, nullptr, true},
      {"missing folder refused", true, OFN_PATHMUSTEXIST, nullptr, Disk("Nowhere/a.qob"), FALSE, nullptr, true},
      {"missing file allowed", false, OFN_CREATEPROMPT, nullptr, Disk("Plans/Gone.qob"), TRUE, "Gone.qob", false},
      {"cancel", false, 0, nullptr, "", FALSE, nullptr, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ClearCommonDialogScript();
    // The empty string stands for a cancel, since an answer has to name a path.
    if (r.answer.empty()) CancelCommonDialog();
    else AnswerFileDialog(r.answer);
    char file[260] = "House.qob";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    // The default extension is added only to a name that has none: "New" becomes "New.qob", while
    // "New.txt" stays as it is.
    ofn.lpstrDefExt = r.defExt;
    ofn.Flags = r.flags;
    BOOL ok = r.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    EXPECT_EQ(ok, r.ok);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    if (r.ok) {
      // Reading the name through nFileOffset checks the offset and the returned path together.
      EXPECT_STREQ(file + ofn.nFileOffset, r.leaf);
    }
    ASSERT_EQ(CommonDialogLog().size(), 1u);
    EXPECT_EQ(CommonDialogLog()[0].refused, r.refused);
    EXPECT_EQ(CommonDialogLog()[0].kind, r.save ? CommonDialogKind::Save : CommonDialogKind::Open);
    // The log holds the name the dialog opened with, not the answer, so it is the same for
    // accepted, refused and cancelled rows.
    EXPECT_EQ(CommonDialogLog()[0].file, "House.qob");
  }
  // With no answer left the dialog is cancelled and logged as unanswered.
  ClearCommonDialogScript();
  // Clearing also leaves scripted mode. Without switching it on again the call below would open
  // the real dialog.
  SetCommonDialogsScripted(true);
  char file[64] = "";
  OPENFILENAME ofn{};
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  EXPECT_FALSE(GetOpenFileName(&ofn));
  ASSERT_EQ(CommonDialogLog().size(), 1u);
  EXPECT_TRUE(CommonDialogLog()[0].unanswered);
}

// What ImagePanelHook saw, in order and as text, so that a test can compare a whole sequence at
// once.
std::vector<std::string> g_panelLog;
// When set, ImagePanelHook turns down the file at CDN_FILEOK. It keeps its value from test to
// test.
bool g_refuse = false;

// Hook of the panel placed in the file dialog. Its dlg is the panel, a child; the file dialog is
// GetParent(dlg), which must be the sender of every notification and is where the CDM_ messages
// go. Each step adds one line to g_panelLog.
UINT_PTR ImagePanelHook(HWND dlg, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* ofn = (OPENFILENAME*)lParam;
    // Finding all of these controls shows that the panel was built from the named template before
    // the hook got WM_INITDIALOG.
    bool controls = GetDlgItem(dlg, 100) && GetDlgItem(dlg, 200) && GetDlgItem(dlg, 1154) && GetDlgItem(dlg, 1200);
    g_panelLog.push_back(std::string("init") + (ofn && ofn->lCustData == 77 ? " data" : "") + (controls ? " controls" : ""));
    // The box is checked here and read again at CDN_FILEOK, which shows that the panel's controls
    // keep their state while the dialog is up.
    CheckDlgButton(dlg, 1200, BST_CHECKED);
    return TRUE;
  }
  if (message != WM_NOTIFY) return FALSE;
  auto* n = (OFNOTIFY*)lParam;
  if (n->hdr.hwndFrom != GetParent(dlg)) g_panelLog.push_back("wrong sender");
  if (n->hdr.code == CDN_INITDONE) g_panelLog.push_back("done");
  if (n->hdr.code == CDN_SELCHANGE) {
    char path[MAX_PATH] = "", tiny[4] = "abc";
    LRESULT need = SendMessage(GetParent(dlg), CDM_GETFILEPATH, sizeof path, (LPARAM)path);
    // Asks again with a buffer that is too small. The answer must be the same full size, and the
    // four bytes of "abc" must stay untouched.
    LRESULT again = SendMessage(GetParent(dlg), CDM_GETFILEPATH, sizeof tiny, (LPARAM)tiny);
    // The size returned counts the terminating zero, so a path of 20 characters gives 21.
    bool sizes = need == (LRESULT)std::strlen(path) + 1 && again == need && std::strcmp(tiny, "abc") == 0;
    SetDlgItemText(dlg, 100, path);
    g_panelLog.push_back(std::string("select ") + path + (sizes ? "" : " (bad sizes)"));
  }
  if (n->hdr.code == CDN_FILEOK) {
    g_panelLog.push_back(IsDlgButtonChecked(dlg, 1200) == BST_CHECKED ? "ok checked" : "ok unchecked");
    // A dialog procedure's return value only says whether it handled the message; the result
    // itself travels through DWLP_MSGRESULT. A nonzero result for CDN_FILEOK refuses the file.
    if (g_refuse) SetWindowLongPtr(dlg, DWLP_MSGRESULT, 1);
  }
  return TRUE;
}

// An open dialog with the image panel and its hook.
OPENFILENAME ImageDialog(char* file, DWORD size) {
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = kFilter;
  // The structure holds the caller's pointer, so the buffer has to live until the dialog call has
  // returned.
  ofn.lpstrFile = file;
  ofn.nMaxFile = size;
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST;
  ofn.lpfnHook = ImagePanelHook;
  ofn.lpTemplateName = "OPENIMAGE";
  // A marker the hook looks for, to prove that its WM_INITDIALOG receives this very structure: the
  // log then reads "init data".
  ofn.lCustData = 77;
  return ofn;
}

// Runs the hook once accepting and once refusing. Both runs give the same log, because the refusal
// comes after "ok checked" is written; only the return value differs.
TEST_F(CommonDialogTest, TemplatePanelHookSeesSelectionAndAcceptance) {
  std::string house = Disk("Plans/House.QOB");
  std::string program = ToProgramPath(house);
  struct Row {
    bool refuse;
    BOOL ok;
  } rows[] = {{false, TRUE}, {true, FALSE}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.refuse);
    ClearCommonDialogScript();
    g_panelLog.clear();
    g_refuse = r.refuse;
    AnswerFileDialog(house);
    char file[MAX_PATH] = "";
    OPENFILENAME ofn = ImageDialog(file, sizeof file);
    EXPECT_EQ(GetOpenFileName(&ofn), r.ok);
    std::vector<std::string> want = {"init data controls", "done", "select " + program,
                                     "ok checked"};
    EXPECT_EQ(g_panelLog, want);
    if (r.ok) {
      EXPECT_EQ(std::string(file), program);
    }
  }
  // A missing template fails before anything shows.
  ClearCommonDialogScript();
  // An answer is waiting, so FALSE cannot come from a cancelled dialog and must come from the
  // missing template.
  AnswerFileDialog(house);
  char file[MAX_PATH] = "";
  OPENFILENAME ofn{};
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.Flags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
  ofn.lpfnHook = ImagePanelHook;
  ofn.lpTemplateName = "NOSUCHPANEL";
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_NOTEMPLATE);
}

// Left behind by PlacingHook: the dialog's rectangle after the move, the lParam it was given, and
// how many times it was initialised.
RECT g_hookRect{};
LPARAM g_hookData = 0;
int g_hookCalls = 0;

// Moves the dialog to 40, 50 at its old size, then reads the rectangle back, so the test compares
// with what the window really took and not just with what was asked for.
UINT_PTR PlacingHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return 0;
  ++g_hookCalls;
  g_hookData = lParam;
  RECT r;
  GetWindowRect(dialog, &r);
  MoveWindow(dialog, 40, 50, r.right - r.left, r.bottom - r.top, FALSE);
  GetWindowRect(dialog, &g_hookRect);
  return TRUE;
}

TEST_F(CommonDialogTest, ChooseColorTakesCustomColoursInAndOut) {
  COLORREF custom[16];
  // The caller's palette runs in red and the answer's in green, so entry 5 shows its source:
  // RGB(5, 0, 0) went in and RGB(0, 5, 0) came out.
  for (int i = 0; i < 16; ++i) custom[i] = RGB(i, 0, 0);
  CommonDialogAnswer a;
  a.color = RGB(10, 20, 30);
  a.setCustom = true;
  for (int i = 0; i < 16; ++i) a.custom[i] = RGB(0, i, 0);
  AnswerCommonDialog(a);
  g_hookCalls = 0;
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.rgbResult = RGB(1, 2, 3);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
  cc.lpfnHook = PlacingHook;
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
  EXPECT_EQ(custom[5], RGB(0, 5, 0));
  EXPECT_EQ(g_hookCalls, 1);
  // For this dialog the hook's lParam is the address of the caller's own structure, which is how a
  // hook reaches its data.
  EXPECT_EQ(g_hookData, (LPARAM)&cc);
  ASSERT_EQ(CommonDialogLog().size(), 1u);
  const CommonDialogRecord& rec = CommonDialogLog()[0];
  EXPECT_EQ(rec.kind, CommonDialogKind::Color);
  // The record keeps the colour and palette the dialog was opened with, although the call has
  // since overwritten both in the caller's variables.
  EXPECT_EQ(rec.color, RGB(1, 2, 3));
  EXPECT_EQ(rec.custom[5], RGB(5, 0, 0));
  EXPECT_TRUE(rec.hooked);
  EXPECT_TRUE(EqualRect(&rec.placed, &g_hookRect));
  EXPECT_EQ(rec.placed.left, 40);

  // Cancel leaves everything as it was; a hook flag without a hook fails.
  CancelCommonDialog();
  cc.Flags = CC_RGBINIT;
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
  EXPECT_EQ(custom[5], RGB(0, 5, 0));
  cc.Flags = CC_ENABLEHOOK;
  cc.lpfnHook = nullptr;
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_NOHOOK);
}

TEST_F(CommonDialogTest, ChooseFontTakesTheLogFontAndColourInAndOut) {
  LOGFONT in{};
  in.lfHeight = -13;
  in.lfWeight = FW_NORMAL;
  std::strcpy(in.lfFaceName, "Arial");
  LOGFONT answer{};
  answer.lfHeight = -16;
  answer.lfWeight = FW_BOLD;
  answer.lfItalic = 1;
  std::strcpy(answer.lfFaceName, "Times New Roman");
  AnswerFontDialog(answer, RGB(200, 0, 0));
  // ChooseFont writes its result over the structure it starts from, so it gets a copy.
  LOGFONT lf = in;
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.lpLogFont = &lf;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  cf.rgbColors = RGB(0, 0, 255);
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
  EXPECT_EQ(lf.lfHeight, -16);
  // Counted in tenths of a point: a height of 16 pixels at 96 dots per inch is 12 points, hence
  // 120.
  EXPECT_EQ(cf.iPointSize, 120);
  EXPECT_EQ(cf.rgbColors, RGB(200, 0, 0));
  EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);
  ASSERT_EQ(CommonDialogLog().size(), 1u);
  // The log has the font the dialog started with, which shows that the caller's font was passed in
  // and not only written back.
  EXPECT_STREQ(CommonDialogLog()[0].font.lfFaceName, "Arial");
  EXPECT_EQ(CommonDialogLog()[0].color, RGB(0, 0, 255));
  EXPECT_EQ(CommonDialogLog()[0].flags, cf.Flags);
}

TEST_F(CommonDialogTest, FolderBrowserStaysInsideItsRoot) {
  std::string rootProgram = ToProgramPath(Disk("Plans"));
  struct Row {
    const char* name;
    std::string answer;
    // Display name given with the answer. When it is empty the folder's own name is used, so
    // Plans/Old shows as "Old", while "My plans" is taken as given.
    const char* display;
    bool chosen;
    const char* wantDisplay;
  } rows[] = {
      {"inside", Disk("Plans/Old"), "", true, "Old"},
      {"the root itself", Disk("Plans"), "My plans", true, "My plans"},
      {"outside", root_.string(), "", false, ""},
      {"missing", Disk("Plans/Gone"), "", false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ClearCommonDialogScript();
    AnswerFolderDialog(r.answer, r.display);
    FolderChoice c = BrowseForFolder(nullptr, rootProgram.c_str(), "Pick a folder");
    EXPECT_EQ(c.chosen, r.chosen);
    if (r.chosen) {
      EXPECT_EQ(c.path, ToProgramPath(r.answer));
      EXPECT_EQ(c.displayName, r.wantDisplay);
    }
    ASSERT_EQ(CommonDialogLog().size(), 1u);
    EXPECT_EQ(CommonDialogLog()[0].root, rootProgram);
    EXPECT_EQ(CommonDialogLog()[0].title, "Pick a folder");
    // The root itself may be chosen. Its parent folder and a folder that does not exist are
    // refused, and the caller sees that as nothing chosen.
    EXPECT_EQ(CommonDialogLog()[0].refused, !r.chosen);
  }

  // The shell-shaped calls, the root parsed through the desktop folder.
  ClearCommonDialogScript();
  AnswerFolderDialog(Disk("Plans/Old"));
  WCHAR wide[512];
  // A length of -1 converts up to and including the terminating zero, so the count is one more
  // than the string's size.
  int length = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, rootProgram.c_str(), -1, wide, 512);
  EXPECT_EQ(length, (int)rootProgram.size() + 1);
  // Five bytes, the last two outside ASCII, become one wide character each; with the terminator
  // that makes 6. No output buffer is given, so the call only measures.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "caf\xe9\x80", -1, nullptr, 0), 6);
  // Room for three cannot hold six, so the call returns 0. It writes near the end of the array to
  // leave the root path at its start alone for the parsing below.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "caf\xe9\x80", -1, wide + 500, 3), 0);
  IShellFolder* desktop = nullptr;
  ASSERT_EQ(SHGetDesktopFolder(&desktop), 0);
  LPITEMIDLIST root = nullptr;
  ULONG eaten = 0;
  ASSERT_EQ(desktop->ParseDisplayName(nullptr, nullptr, wide, &eaten, &root, nullptr), 0);
  WCHAR missing[] = u"\\nowhere\\at all";
  LPITEMIDLIST none = nullptr;
  EXPECT_NE(desktop->ParseDisplayName(nullptr, nullptr, missing, nullptr, &none, nullptr), 0);
  EXPECT_EQ(none, nullptr);
  desktop->Release();
  char display[MAX_PATH];
  BROWSEINFO bi{};
  bi.pidlRoot = root;
  bi.pszDisplayName = display;
  bi.lpszTitle = "Library";
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST got = SHBrowseForFolder(&bi);
  ASSERT_NE(got, nullptr);
  char path[MAX_PATH];
  ASSERT_TRUE(SHGetPathFromIDList(got, path));
  EXPECT_EQ(std::string(path), ToProgramPath(Disk("Plans/Old")));
  EXPECT_STREQ(display, "Old");
  IMalloc* allocator = nullptr;
  ASSERT_EQ(SHGetMalloc(&allocator), 0);
  allocator->Free(got);
  allocator->Release();
  EXPECT_FALSE(SHGetPathFromIDList(got, path));
  CoTaskMemFree(root);
  CancelCommonDialog();
  EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
}

// Without a responder the real dialog runs with its owner disabled and the queue dispatched.
TEST_F(CommonDialogTest, RealDialogDisablesTheOwnerAndKeepsTheQueueMoving) {
  // Leaves the scripted mode that SetUp switched on; with no answer queued after it, ChooseColor
  // runs the real dialog.
  ClearCommonDialogScript();
  RegisterTestClass("DialogOwner");
  HWND owner = CreateWindowEx(0, "DialogOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
  // Posted before the dialog opens and not dispatched by the test itself, so it can reach the
  // owner only through the dialog's own loop.
  PostMessage(owner, WM_USER + 7, 0, 0);
  bool sawPosted = false, ownerDisabled = false;
  // Looks and closes from inside the dialog's nested loop, which has dispatched the queue.
  ScopedNestedLoopHook closer([&](QWidget* shown) {
    // Both findings are only ever switched on, so a later call of the hook cannot undo what an
    // earlier one saw.
    for (const Seen& s : SeenMessages()) sawPosted = sawPosted || (s.hwnd == owner && s.message == WM_USER + 7);
    ownerDisabled = ownerDisabled || !IsWindowEnabled(owner);
    EXPECT_EQ(QApplication::activeModalWidget(), shown);
    if (auto* d = qobject_cast<QDialog*>(shown)) d->reject();
    else shown->close();
  });
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = RGB(1, 2, 3);
  cc.Flags = CC_RGBINIT;
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_TRUE(sawPosted);
  EXPECT_TRUE(ownerDisabled);
  // The owner must be usable again as soon as the call returns, also after a cancel.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));
}

// Accepts the default focus at WM_INITDIALOG and handles nothing else, so the dialog stays open
// until the test ends it.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// F1 in a dialog the window system builds in memory opened the help's home page (the dialog has no
// template to find its page by). It asks for the page of what opened it: the dialog of a template
// it was opened from, or, over a plain window, the program's choice (the command's page), told by
// an empty name. The file dialogs keep their own pages, asked for once.
TEST_F(CommonDialogTest, F1InADialogBuiltInMemoryAsksForThePageOfWhatOpenedIt) {
  ClearCommonDialogScript();
  RegisterTestClass("DialogOwner");
  HWND owner = CreateWindowEx(0, "DialogOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
  std::vector<std::pair<HWND, std::string>> asked;
  // The handler refers to locals of this test, so the one it replaces is kept and put back at the
  // end.
  DialogHelpHandler saved = SetDialogHelpHandler([&](HWND dialog, const std::string& name) {
    asked.push_back({dialog, name});
    return true;
  });
  // In each dialog: F1 as its key reaches it (the shortcut it holds), then the dialog is closed.
  int shortcuts = 0;
  ScopedNestedLoopHook pressF1([&](QWidget* shown) {
    // The count starts again for each dialog shown, so it describes the latest one and two
    // shortcuts for F1 in one dialog would be noticed.
    shortcuts = 0;
    for (QShortcut* sc : shown->findChildren<QShortcut*>())
      if (sc->key() == QKeySequence(Qt::Key_F1)) {
        ++shortcuts;
        // Emitting the signal runs what is connected to the shortcut, without depending on which
        // window has the keyboard.
        emit sc->activated();
      }
    if (auto* d = qobject_cast<QDialog*>(shown)) d->reject();
    else shown->close();
  });
  const auto colour = [](HWND over) {
    CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = over;
    ChooseColor(&cc);
  };
  const struct {
    const char* name;
    // Opens the dialog and fills in the window and name expected. They are filled in here because
    // the template dialog's handle exists only while that dialog runs.
    std::function<void(std::pair<HWND, std::string>* expected)> open;
  } cases[] = {
      {"a colour dialog over a window", [&](auto* e) { colour(owner); *e = {owner, ""}; }},
      {"a font dialog over a window",
       [&](auto* e) {
         LOGFONT font{};
         CHOOSEFONT cf{};
         cf.lStructSize = sizeof cf;
         cf.hwndOwner = owner;
         cf.lpLogFont = &font;
         ChooseFont(&cf);
         *e = {owner, ""};
       }},
      {"a message box over a window",
       [&](auto* e) {
         MessageBox(owner, "Text", "Caption", MB_OK);
         *e = {owner, ""};
       }},
      {"a colour dialog opened from a dialog of a template",
       [&](auto* e) {
         RunModal([&] { return DialogBoxParam(nullptr, MAKEINTRESOURCE(2001), owner, PlainDialogProc, 0); },
                  [&](DialogDriver& d) {
                    // The owner passed is a button inside the dialog, yet help must be asked for
                    // the dialog that holds it, named by its resource number as "#2001".
                    colour(GetDlgItem(d.dialog(), IDOK));
                    *e = {d.dialog(), "#2001"};
                    EndDialog(d.dialog(), IDCANCEL);
                  });
       }},
      {"an open dialog, with a page of its own",
       [&](auto* e) {
         char file[260] = "";
         OPENFILENAME ofn{};
         ofn.lStructSize = sizeof ofn;
         ofn.hwndOwner = owner;
         ofn.lpstrFile = file;
         ofn.nMaxFile = sizeof file;
         GetOpenFileName(&ofn);
         *e = {owner, kOpenHelpName};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    std::pair<HWND, std::string> expected;
    c.open(&expected);
    EXPECT_EQ(shortcuts, 1) << "one F1 in the dialog";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], expected);
  }
  SetDialogHelpHandler(std::move(saved));
}

TEST_F(CommonDialogTest, RealFileDialogReturnsTheChosenFileAndFilter) {
  ClearCommonDialogScript();
  g_panelLog.clear();
  // TemplatePanelHookSeesSelectionAndAcceptance ends with this set to true; left so, the hook
  // would refuse the file chosen here.
  g_refuse = false;
  std::string house = Disk("Plans/House.QOB");
  QStringList shownFilters;
  ScopedNestedLoopHook chooser([&](QWidget* shown) {
    auto* d = qobject_cast<QFileDialog*>(shown);
    if (!d) {
      // The unexpected window is closed as well as reported, since the call under test returns
      // only when its loop ends.
      ADD_FAILURE() << "the nested loop is not the file dialog's";
      shown->close();
      return;
    }
    shownFilters = d->nameFilters();
    // Qt's list counts from 0 and nFilterIndex from 1, so choosing entry 1 here must come back as
    // 2.
    d->selectNameFilter(shownFilters.value(1));
    d->selectFile(QString::fromStdString(house));
    // accept is protected in QFileDialog but public in QDialog. It is virtual, so the call through
    // the base still runs the file dialog's own checks.
    static_cast<QDialog*>(d)->accept();
  });
  char file[MAX_PATH] = "House";
  OPENFILENAME ofn = ImageDialog(file, sizeof file);
  ofn.nFilterIndex = 1;
  std::string initial = ToProgramPath(Disk("Plans"));
  ofn.lpstrInitialDir = initial.c_str();
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(file), ToProgramPath(house));
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  ASSERT_EQ(shownFilters.size(), 2);
  // Letters of a pattern are spelled out in both cases, so "*.QOB" also matches "house.qob" on a
  // file system that tells the two apart.
  EXPECT_TRUE(shownFilters[1].contains("[qQ][oO][bB]")) << shownFilters[1].toStdString();
  // The real dialog may report more selections on the way than the scripted one, so only the first
  // line and the last two are compared.
  ASSERT_GE(g_panelLog.size(), 4u);
  EXPECT_EQ(g_panelLog.front(), "init data controls");
  EXPECT_EQ(g_panelLog[g_panelLog.size() - 2], "select " + ToProgramPath(house));
  EXPECT_EQ(g_panelLog.back(), "ok checked");
}

// Regression: an Open dialog up while a second start handed Casarix a design ended behind the
// frame: opening the design restacked the frame's children, showed the frame again and raised it,
// and the disabled frame then hid the dialog that held the keyboard. Whatever is done to its owner,
// the dialog stays above it.
TEST_F(CommonDialogTest, AFileDialogStaysAboveItsOwnerWhateverTheOwnerDoes) {
  ClearCommonDialogScript();
  RegisterTestClass("DialogOwner");
  HWND owner = CreateWindowEx(0, "DialogOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
  HWND child = CreateWindowEx(0, "DialogOwner", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, owner, nullptr, nullptr, nullptr);
  SetActiveWindow(owner);
  // Shows that the hook ran; without it, a call that failed before opening anything would pass as
  // a cancel.
  bool looked = false;
  ScopedNestedLoopHook hook([&](QWidget* shown) {
    looked = true;
    // What opening a handed-over design does to the frame while the dialog is up.
    ShowWindow(child, SW_HIDE);
    ShowWindow(child, SW_SHOW);
    BringWindowToTop(child);
    ShowWindow(owner, SW_RESTORE);
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetActiveWindow(owner);
    // The front window comes first in this list.
    const std::vector<QWidget*> stacking = ui::TopLevelStacking();
    ASSERT_FALSE(stacking.empty());
    EXPECT_EQ(stacking[0], shown) << "the dialog stays on top";
    static_cast<QDialog*>(shown)->reject();
  });
  char file[MAX_PATH] = "*.QRO";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_TRUE(looked);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// Regression: the file dialogs cut their Size and Date Modified columns ("58....MiB", "1 Jan
// 2...4:07:16"). The list's columns after the name take the width their contents need, and the
// names the rest of a dialog wide enough for all four.
TEST_F(CommonDialogTest, RealFileDialogShowsItsSizeAndDateColumnsWhole) {
  ClearCommonDialogScript();
  bool looked = false;
  ScopedNestedLoopHook looker([&](QWidget* shown) {
    auto* d = qobject_cast<QFileDialog*>(shown);
    ASSERT_NE(d, nullptr);
    // The name Qt gives the detail list inside its own file dialog, so this finds it only when Qt
    // draws the dialog itself.
    auto* list = d->findChild<QTreeView*>("treeView");
    ASSERT_NE(list, nullptr);
    QHeaderView* header = list->header();
    ASSERT_EQ(header->count(), 4);
    // The rule for each column is checked instead of pixel widths, which depend on the font and on
    // the files listed.
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
      EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::ResizeToContents) << column;
    EXPECT_GE(d->width(), 760);
    looked = true;
    d->reject();
  });
  char file[MAX_PATH] = "House";
  OPENFILENAME ofn = ImageDialog(file, sizeof file);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_TRUE(looked);
}

}  // namespace
}  // namespace casarix::testing
