// The library bar and its entries through real windows in a library folder of the test's own:
// which files of a page become entries (numbers, places, records, tips), the plant filter,
// scrolling, selection and its repaints, the right-click menus and what their deletions do.
#include "library/library_bar.h"

#include "builders/library_choice.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/plant_info.h"
#include "core/testing/program_folder.h"
#include "library/component_library.h"
#include "library/item_info_dialogs.h"
#include "library/library_dialogs.h"
#include "library/library_entries.h"
#include "library/library_entry_window.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "library/object_search.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/frame_panes.h"
#include "services/program_services.h"

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes the files a page is filled from into a temporary program folder. Tests name files with
// backslashes as the program does; Disk turns such a name into the real path under root_, and
// Program turns it into the full path the program itself would build, which is what the entries'
// records are compared with.
class LibraryFolder : public ScopedProgramFolder {
 public:
  // A 4 by 4 picture of one colour.
  void Picture(const std::string& relative, COLORREF colour) {
    // The 54 bytes before the pixels are the 14 byte file header and the 40 byte info header. A
    // row of four 24-bit pixels is 12 bytes, already a multiple of 4, so rows need no padding and
    // the whole file is 54 + 48 = 102 bytes.
    std::vector<uint8_t> b(54 + 4 * 4 * 3, 0);
    // Copies the value in the machine's own byte order, which must be little-endian for the bitmap
    // header to read correctly.
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 4);
    put32(22, 4);
    // Planes (1) and bits per pixel (24) are 16-bit fields. Their high bytes are already zero from
    // the vector's fill, so the low byte is enough.
    b[26] = 1;
    b[28] = 24;
    put32(34, 4 * 4 * 3);
    // Bitmap pixels are stored blue first, then green, then red, the reverse of the RGB arguments.
    for (size_t i = 54; i + 2 < b.size(); i += 3) {
      b[i] = GetBValue(colour);
      b[i + 1] = GetGValue(colour);
      b[i + 2] = GetRValue(colour);
    }
    Bytes(relative, std::string(b.begin(), b.end()));
  }
  // Makes the missing parent folders first, since opening the stream would fail without them.
  // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
  // statement, so the file is complete when the method returns.
  void Bytes(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path p = Disk(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::filesystem::path Disk(const std::string& relative) const {
    std::string r = relative;
    for (char& c : r)
      if (c == '\\') c = '/';
    return root_ / r;
  }
  bool Has(const std::string& relative) const { return std::filesystem::exists(Disk(relative)); }
  std::string Program(const std::string& relative) const { return casarix::GetProgramFolder() + "\\" + relative; }
};

// Sets up a real bar and a tool-tip control under the plan fixture's frame. The library code works
// through globals (LibraryItemBar, ActiveDesign, the saved page state, TheProgram), so SetUp and
// TearDown reset them around each test, and a test that changes any other global puts it back
// itself.
class LibraryBarTest : public plan_testing::PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    folder_ = std::make_unique<LibraryFolder>();
    WNDCLASS wc{};
    wc.lpfnWndProc = LibraryEntryWindowProc;
    // Without this style a real double click would reach an entry as two plain presses and never
    // as WM_LBUTTONDBLCLK, the message that opens the colour chooser.
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "SymEntryClass";
    RegisterClass(&wc);
    WNDCLASS bc{};
    bc.lpfnWndProc = LibraryBarWindowProc;
    bc.lpszClassName = "SymbarClass";
    RegisterClass(&bc);
    tips_ = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame_, nullptr, nullptr,
                           nullptr);
    TheProgram().toolTip = tips_;
    TheProgram().frame = frame_;
    // The height of 300 is what the scroll tests count with: ten entries give 10 * 72 - 300 - 1 =
    // 419 as the largest position. Changing it changes those numbers.
    LibraryItemBar = CreateWindowEx(0, "SymbarClass", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 600, 0, 90, 300, frame_,
                                    nullptr, nullptr, nullptr);
    ResetLibraryState();
    SelectedEntryNumber = -1;
    // The responder reads answer_ when a message box comes up, so a test can switch between Yes
    // and No from one click to the next. It captures this fixture, so TearDown must put the saved
    // responder back before the object goes.
    saved_ = casarix::SetMessageBoxResponder([this](const casarix::MessageBoxRecord&) { return answer_; });
    casarix::ClearMessageBoxLog();
    casarix::ClearMenuScript();
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    casarix::SetMessageBoxResponder(saved_);
    // The bar goes before the tool-tip control, because its entries are registered there as tools.
    DestroyWindow(LibraryItemBar);
    LibraryItemBar = nullptr;
    DestroyWindow(tips_);
    TheProgram().toolTip = nullptr;
    TheProgram().frame = nullptr;
    ResetLibraryState();
    folder_.reset();
    PlanTest::TearDown();
  }
  DesignSettings* settings() { return design_->settings; }
  // Lists the bar's children in window order, which need not be the order of their numbers. Tests
  // that care about an entry's place look it up with FindLibraryEntry instead.
  static std::vector<HWND> Entries() {
    std::vector<HWND> v;
    for (HWND c = GetWindow(LibraryItemBar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) v.push_back(c);
    return v;
  }
  // Gives the files of the entry with this number, counted from 1. When there is no record it
  // gives a shared empty one, so a test fails on the compared value instead of on a null pointer.
  static const LibraryItemFiles& Files(int32_t number) {
    static const LibraryItemFiles none{};
    const LibraryItemFiles* f = LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, number));
    return f ? *f : none;
  }
  // Makes a null path printable and keeps it apart from an empty one: an entry without an info
  // file must hold null, not "".
  static std::string Str(const char* text) { return text ? text : "(null)"; }
  // The entry's top in the bar's client coordinates. Scrolling moves the entries themselves, so
  // the scroll position is part of the result: at position 200 the first entry is at -1 - 200 =
  // -201.
  static int TopOf(HWND entry) {
    RECT r{};
    GetWindowRect(entry, &r);
    POINT p{r.left, r.top};
    ScreenToClient(LibraryItemBar, &p);
    return p.y;
  }
  // A tool is found by the pair of the bar's window and the entry's handle, so both must match
  // what was registered. The buffer of 600 leaves room for the longest tip of 511 characters and
  // its end, and stays empty when the entry has no tool.
  std::string Tip(HWND entry) {
    char text[600] = {};
    TOOLINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = LibraryItemBar;
    info.uId = reinterpret_cast<UINT_PTR>(entry);
    info.lpszText = text;
    SendMessage(tips_, TTM_GETTEXT, 0, reinterpret_cast<LPARAM>(&info));
    return text;
  }
  int ToolCount() { return int(SendMessage(tips_, TTM_GETTOOLCOUNT, 0, 0)); }
  // Chooses the page and its category but does not fill the bar; the caller does that next. Kinds
  // without a library folder have no category, so the category is set only for a folder kind.
  void Show(int16_t kind, int16_t page, const char* category) {
    SetLibraryKindAndPage(kind, page);
    if (FindLibraryFolderKind(kind)) CurrentCategory(kind) = category;
  }
  // n object items "Item<i>" in Objects\Chairs, each with its info file and preview.
  void Objects(int n, const char* ext = "QOB") {
    // Numbers from 101 up keep all names the same length, so sorting by name gives the same order
    // as counting: Item101 is entry 1 and Item110 is entry 10. With plain numbers Item10 would
    // sort before Item2.
    for (int i = 1; i <= n; ++i) {
      const std::string base = "Objects\\Chairs\\Item" + std::to_string(100 + i);
      folder_->Bytes(base + "." + ext, "object");
      // Option=1 under [Custom] marks the item as the user's own, which decides whether a deletion
      // removes its files or moves them to the recycle bin.
      folder_->WriteText(base + ".QOD", "[Description]\nObjectName=Item " + std::to_string(i) + "\n[Custom]\nOption=1\n");
      folder_->Picture(base + ".QPV", RGB(10, 20, 30));
    }
  }
  // Sends a press to the entry directly, without the message queue. A left press is followed by
  // its release at the same point, so no half-finished click or drag carries over into the next
  // step.
  void Press(HWND entry, UINT message = WM_LBUTTONDOWN) {
    SendMessage(entry, message, 0, MAKELPARAM(5, 5));
    if (message == WM_LBUTTONDOWN) SendMessage(entry, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }

  std::unique_ptr<LibraryFolder> folder_;
  HWND tips_ = nullptr;
  int answer_ = IDYES;
  casarix::MessageBoxAnswerer saved_;
};

// ----- which files each page shows -----

struct PageCase {
  // Names the case in failure messages, since all the pages run through one loop.
  const char* name;
  int16_t kind, page;
  void (*fill)();
  // These files are written in the given order, which differs from the expected entry order in the
  // first case: a.QOB is written first yet must come after both .KSP files.
  std::vector<std::pair<std::string, std::string>> files;  // relative path, text
  // per entry: data path (relative to the program folder unless it starts with '='), info, preview
  std::vector<std::vector<std::string>> entries;
  int16_t entryKind;
};

TEST_F(LibraryBarTest, EveryFolderPageShowsItsCategorysFilesInOrder) {
  const std::vector<PageCase> cases = {
      {"objects: .KSP before .QOB", kCmdLibraryObjects, 3, FillObjectLibraryBar,
       {{"Objects\\C\\a.QOB", "x"}, {"Objects\\C\\a.QOD", "[Description]\nObjectName=A\n"},
        {"Objects\\C\\b.KSP", "x"}, {"Objects\\C\\b.QPV", "x"}, {"Objects\\C\\c.KSP", "x"}, {"Objects\\C\\note.txt", "x"}},
       {{"Objects\\C\\b.KSP", "", "Objects\\C\\b.QPV"}, {"Objects\\C\\c.KSP", "", ""},
        {"Objects\\C\\a.QOB", "Objects\\C\\a.QOD", ""}},
       2},
      // An item with its .KSP beside its .QOB was listed twice, the second entry a ghost that the
      // entry menu's Delete and the organizer could not find again: one entry, under the .KSP.
      {"objects: an item with both data files once", kCmdLibraryObjects, 3, FillObjectLibraryBar,
       {{"Objects\\C\\d.KSP", "x"}, {"Objects\\C\\d.qob", "x"}, {"Objects\\C\\d.QOD", "[Description]\nObjectName=D\n"},
        {"Objects\\C\\e.QOB", "x"}},
       {{"Objects\\C\\d.KSP", "Objects\\C\\d.QOD", ""}, {"Objects\\C\\e.QOB", "", ""}},
       2},
      {"templates", kCmdLibraryTemplates, 6, FillTemplateLibraryBar,
       {{"Templates\\C\\Room.qtf", "x"}, {"Templates\\C\\Room.QTD", "x"}, {"Templates\\C\\Room.QTP", "x"}},
       {{"Templates\\C\\Room.qtf", "Templates\\C\\Room.QTD", "Templates\\C\\Room.QTP"}},
       2},
      {"custom plants without their views from above", kCmdLibraryCustomPlants, 10, FillPlantLibraryBar,
       {{"Textures\\CustomPlants\\C\\Fir.qtx", "x"}, {"Textures\\CustomPlants\\C\\Fir.qti", "x"},
        {"Textures\\CustomPlants\\C\\FirAV.qtx", "x"}},
       {{"Textures\\CustomPlants\\C\\Fir.qtx", "Textures\\CustomPlants\\C\\Fir.QTI", ""}},
       6},
      {"custom materials need their info file", kCmdLibraryCustomMaterials, 11, FillCustomMaterialLibraryBar,
       {{"Textures\\CustomTextures\\C\\Oak.QTX", "x"}, {"Textures\\CustomTextures\\C\\Oak.QTI", "x"},
        {"Textures\\CustomTextures\\C\\Bare.QTX", "x"}},
       {{"=C\\Oak.QTX", "Textures\\CustomTextures\\C\\Oak.QTI", ""}},
       9},
      {"symbols", kCmdLibrarySymbols, 12, FillSymbolLibraryBar,
       {{"2DSymbols\\C\\Sofa.QSY", "x"}, {"2DSymbols\\C\\Sofa.QPV", "x"}},
       {{"2DSymbols\\C\\Sofa.QSY", "", "2DSymbols\\C\\Sofa.QPV"}},
       2},
      {"trim keeps category and file", kCmdLibraryTrim, 15, FillTrimLibraryBar,
       {{"Components\\Trim\\C\\Ogee.QTF", "x"}},
       {{"=C\\Ogee.QTF", "", ""}},
       12},
      {"accessories without info are shown", kCmdLibraryAccessories, 16, FillAccessoryLibraryBar,
       {{"Textures\\CustomTextures\\Accessories\\C\\Vase.QTX", "x"}},
       {{"=Accessories\\C\\Vase.QTX", "", ""}},
       9},
  };
  for (const PageCase& c : cases) {
    folder_.reset();  // the old folder gives the program folder back first
    folder_ = std::make_unique<LibraryFolder>();
    for (const auto& [path, text] : c.files) folder_->WriteText(path, text);
    Show(c.kind, c.page, "C");
    c.fill();
    const std::vector<HWND> entries = Entries();
    // A wrong count ends the whole test here, because the loop below indexes the expected list by
    // entry.
    ASSERT_EQ(entries.size(), c.entries.size()) << c.name;
    if (entries.empty()) continue;
    EXPECT_EQ(LibraryEntryCount, int32_t(c.entries.size())) << c.name;
    for (size_t i = 0; i < entries.size(); ++i) {
      const LibraryItemFiles& f = Files(int32_t(i + 1));
      // Builds the expected text for Str: an empty string means no path and becomes "(null)",
      // "=C\Oak.QTX" is compared as "C\Oak.QTX" for pages that keep only category and file, and
      // anything else gets the program folder in front.
      auto path = [&](const std::string& p) {
        if (p.empty()) return std::string("(null)");
        return p[0] == '=' ? p.substr(1) : folder_->Program(p);
      };
      EXPECT_EQ(Str(f.dataPath), path(c.entries[i][0])) << c.name << " " << i;
      // The comparison is case-sensitive. The plant's info file is written as Fir.qti, but its
      // path is expected as Fir.QTI, so the extension does not come from the name on disk.
      EXPECT_EQ(Str(f.infoPath), path(c.entries[i][1])) << c.name << " " << i;
      EXPECT_EQ(Str(f.previewPath), path(c.entries[i][2])) << c.name << " " << i;
      EXPECT_EQ(f.kind, c.entryKind) << c.name;
      // Entry 1 is at -1, entry 2 at 71 and entry 3 at 143. At 73 pixels high and 72 apart,
      // neighbours share one row of border.
      EXPECT_EQ(TopOf(FindLibraryEntry(LibraryItemBar, int32_t(i + 1))), -1 + 72 * int(i)) << c.name;
    }
  }
}

TEST_F(LibraryBarTest, AMissingCategoryFolderOrNoDesignGivesAnEmptyBar) {
  Objects(2);
  Show(kCmdLibraryObjects, 3, "Gone");
  FillObjectLibraryBar();
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(LibraryBarScrollMaximum(), 1) << "the object page's floor";
  Show(kCmdLibraryObjects, 3, "Chairs");
  FillObjectLibraryBar();
  EXPECT_EQ(Entries().size(), 2u);
  // The two entries of the fill before are still in the bar, so this shows that a fill without a
  // design clears old entries instead of leaving them.
  ActiveDesign = nullptr;
  FillObjectLibraryBar();
  EXPECT_TRUE(Entries().empty()) << "the entries go before the design is asked for";
  EXPECT_EQ(ToolCount(), 0);
  ActiveDesign = design_;
}

TEST_F(LibraryBarTest, ObjectSearchHitsTakeThePlaceOfTheCategory) {
  Objects(3);
  Show(kCmdLibraryObjects, 3, "Chairs");
  AddLibrarySearchHit(nullptr, "X:\\hit1.QOB", nullptr, false);
  AddLibrarySearchHit("p.QPV", "X:\\hit2.QOB", nullptr, false);
  // While this flag is set the fill takes the hit list and ignores the category: Chairs holds
  // three items, but only the two hits may appear.
  ObjectSearchShown = 1;
  FillObjectLibraryBar();
  ObjectSearchShown = 0;
  // The flag and the hit list are put back before the first assertion, so a failure cannot leave
  // them to later tests. The entries are read after the hits are gone, so their records must stand
  // without the list.
  FreeLibrarySearchHits(false);
  ASSERT_EQ(Entries().size(), 2u);
  EXPECT_STREQ(Files(2).dataPath, "X:\\hit2.QOB");
  EXPECT_STREQ(Files(2).previewPath, "p.QPV");
}

TEST_F(LibraryBarTest, BuiltInPagesShowTheirGroups) {
  struct Case {
    int16_t page;
    size_t count;
    int16_t entryKind;
    int32_t firstValue;  // colourIndex for kind 4, else itemId
  };
  // The groups are set by hand so the expected first values are known: the colour page starts at
  // index 12, the materials at item 850 and the mouldings at item 200. The ramp page needs no
  // group and counts its 45 entries from 1.
  LibraryGroups.colourFirst = 12;
  LibraryGroups.materialFirst = 850;
  LibraryGroups.materialCount = 6;
  LibraryGroups.mouldingFirst = 200;
  LibraryGroups.mouldingCount = 5;
  for (const Case& c : {Case{1, 12, 4, 12}, Case{2, 6, 5, 850}, Case{7, 5, 7, 200}, Case{8, 45, 4, 1}}) {
    SetLibraryKindAndPage(0, c.page);
    RefreshLibraryBar();
    ASSERT_EQ(Entries().size(), c.count) << c.page;
    const LibraryItemFiles& f = Files(1);
    EXPECT_EQ(f.kind, c.entryKind) << c.page;
    // Colour entries carry an index into a colour table, the other kinds an item id, so the field
    // to compare depends on the entry kind.
    EXPECT_EQ(c.entryKind == 4 ? f.colourIndex : f.itemId, c.firstValue) << c.page;
  }
  SetLibraryKindAndPage(0, 5);
  SavedScrollPosition(5) = 300;
  RefreshLibraryBar();
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(SavedScrollPosition(5), 0) << "a page without entries goes back to the top";
}

// ----- tool tips -----

TEST_F(LibraryBarTest, TipTextsByEntryKind) {
  struct Case {
    int16_t kind;
    const char* info;
    const char* tip;
  };
  // Widths and heights are in inches: 36 becomes 3'-0" and 80 becomes 6'-8" (6 * 12 + 8). A size
  // of -1 reads as Stretch. An empty height is dropped from an attachment (kind 11) but shown as
  // 0" on a trim (kind 12). An empty description and the text "no description" are both left out.
  const std::vector<Case> cases = {
      {2, "[Description]\nObjectName=Chair\nObjectDescription=Oak\n", "Chair (Oak)"},
      {2, "[Description]\nObjectName=Chair\nObjectDescription=no description\n", "Chair"},
      {2, "[Description]\nObjectName=Chair\nObjectDescription=\n", "Chair"},
      {6, "[Description]\nCommonName=Red Maple\nBotanicalName=Acer\n", "Red Maple"},
      {10, "[Description]\nAttachmentName=Arch\nAttachmentDescription=Tall\nAttachmentWidth=36\nAttachmentHeight=80\n",
       "Arch   -   Tall   -   3'-0\" x 6'-8\""},
      {11, "[Description]\nAttachmentName=Plain\nAttachmentWidth=24\nAttachmentHeight=\n", "Plain   -   2'-0\""},
      {12, "[Description]\nTrimName=Ogee\nTrimWidth=4\nTrimHeight=\n", "Ogee   -   4\" x 0\""},
      {9, "[Description]\nName=Brick\n[Size]\nWidth=-1\nHeight=48\n", "Brick ------  (Width:Stretch, Height:4'-0\")"},
      {9, "[Description]\nName=Tile\n[Size]\nWidth=12\nHeight=-1\n[Opacity]\nAlpha=1\n",
       "Tile ------ (Width:1'-0\", Height:Stretch) ----- Transparent Black"},
      {9, "[Size]\nWidth=12\nHeight=12\n", "Oddly ------ (Width:1'-0\", Height:1'-0\")"},
      {2, "\x01\x02garbage", "Oddly"},
      {2, "[Description]\nObjectName=\xC9tag\xE8re\n", "\xC9tag\xE8re"},
  };
  for (const Case& c : cases) {
    // Every case overwrites the same file, so the name used when the info has none is the same
    // each time: Oddly, without its extension.
    folder_->WriteText("Oddly.QTI", c.info);
    EXPECT_EQ(LibraryEntryTipText(folder_->Program("Oddly.QTI").c_str(), c.kind), c.tip) << c.info;
  }
  EXPECT_EQ(LibraryEntryTipText(folder_->Program("Missing.QTI").c_str(), 2), "") << "no info file, no tip";
}

TEST_F(LibraryBarTest, EntriesRegisterTheirTipsAndLongOnesAreCut) {
  // The characters are above 127, so the cut is also tried on bytes that are negative as a signed
  // char.
  const std::string longName(700, '\xE9');
  folder_->WriteText("Objects\\C\\a.QOB", "x");
  folder_->WriteText("Objects\\C\\a.QOD", "[Description]\nObjectName=Short\n");
  folder_->WriteText("Objects\\C\\b.QOB", "x");
  folder_->WriteText("Objects\\C\\b.QOD", "[Description]\nObjectName=" + longName + "\nObjectDescription=d\n");
  folder_->WriteText("Objects\\C\\c.QOB", "x");
  Show(kCmdLibraryObjects, 3, "C");
  FillObjectLibraryBar();
  ASSERT_EQ(Entries().size(), 3u);
  EXPECT_EQ(Tip(FindLibraryEntry(LibraryItemBar, 1)), "Short");
  const std::string cut = Tip(FindLibraryEntry(LibraryItemBar, 2));
  // The 509 characters of the name and the two of " (" make 511, so the description and its
  // closing bracket fall off the end.
  EXPECT_EQ(cut, std::string(509, '\xE9') + " (") << "the name is read to 509 characters, the tip cut to 511";
  EXPECT_EQ(ToolCount(), 2) << "the entry without an info file has no tip";
  FillObjectLibraryBar();
  EXPECT_EQ(ToolCount(), 2) << "a refill takes the old tips away";
}

// ----- scrolling -----

TEST_F(LibraryBarTest, ScrollRangeLinesPagesAndTheSavedPosition) {
  Objects(10);
  Show(kCmdLibraryObjects, 3, "Chairs");
  FillObjectLibraryBar();
  EXPECT_EQ(LibraryBarScrollMaximum(), 419);
  struct Step {
    UINT code;
    int32_t position;
  };
  // A line is one entry, 72, and a page is the bar's height less one entry, 300 - 72 = 228, so one
  // entry stays in view. Down: 0 + 72 = 72, 72 + 228 = 300, then 528 is held at 419. Up: 419 - 72
  // = 347, 347 - 228 = 119, then -109 is held at 0.
  for (const Step& s : {Step{SB_LINEDOWN, 72}, Step{SB_PAGEDOWN, 300}, Step{SB_PAGEDOWN, 419}, Step{SB_LINEDOWN, 419},
                        Step{SB_LINEUP, 347}, Step{SB_PAGEUP, 119}, Step{SB_PAGEUP, 0}}) {
    SendMessage(LibraryItemBar, WM_VSCROLL, s.code, 0);
    EXPECT_EQ(LibraryBarScrollPosition(), s.position) << s.code;
    EXPECT_EQ(SavedScrollPosition(3), s.position);
  }
  // For a thumb message the position travels in the high word of wParam, with the code in the low
  // word.
  SendMessage(LibraryItemBar, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 200), 0);
  EXPECT_EQ(LibraryBarScrollPosition(), 200);
  EXPECT_EQ(TopOf(FindLibraryEntry(LibraryItemBar, 1)), -201) << "the entries moved with the position";

  // A refill after deletions keeps the position within the new, smaller range.
  SavedScrollPosition(3) = 419;
  // Only the data files of items 105 to 110 are removed. Their info files and previews stay
  // behind, and these alone must not make entries, so four items are left.
  for (int i = 5; i <= 10; ++i) std::filesystem::remove(folder_->Disk("Objects/Chairs/Item" + std::to_string(100 + i) + ".QOB"));
  FillObjectLibraryBar();
  // Four entries give 288 - 300 - 1 = -13, which the object page raises to its smallest range of
  // 1.
  EXPECT_EQ(LibraryBarScrollMaximum(), 4 * 72 - 300 - 1 < 1 ? 1 : 4 * 72 - 300 - 1);
  EXPECT_LE(LibraryBarScrollPosition(), LibraryBarScrollMaximum());
  // Entries must be placed at the corrected position, not at the saved 419, or they would all lie
  // above the bar's top.
  EXPECT_EQ(TopOf(FindLibraryEntry(LibraryItemBar, 1)), -1 - LibraryBarScrollPosition());
  const int32_t kept = LibraryBarScrollPosition();
  SendMessage(LibraryItemBar, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(LibraryBarScrollPosition(), kept) << "a range of 1 or less does not scroll";
}

TEST_F(LibraryBarTest, TheScrollFloorOfEachPage) {
  folder_->WriteText("Templates\\C\\Room.qtf", "x");
  Show(kCmdLibraryTemplates, 6, "C");
  FillTemplateLibraryBar();
  // One entry fits the bar on both pages, so the page alone makes the difference between 0 here
  // and 1 for objects.
  EXPECT_EQ(LibraryBarScrollMaximum(), 0) << "templates hide the scroll bar";
  Objects(1);
  Show(kCmdLibraryObjects, 3, "Chairs");
  FillObjectLibraryBar();
  EXPECT_EQ(LibraryBarScrollMaximum(), 1) << "objects keep it";
}

TEST_F(LibraryBarTest, ANewSizeRefillsTheFolderPagesOnly) {
  Objects(2);
  Show(kCmdLibraryObjects, 3, "Chairs");
  FillObjectLibraryBar();
  HWND first = FindLibraryEntry(LibraryItemBar, 1);
  // Changing the height sends the bar a size message, and the fill runs inside this call. The old
  // handle is therefore dead on the next line without any pumping.
  SetWindowPos(LibraryItemBar, nullptr, 0, 0, 90, 400, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_FALSE(IsWindow(first)) << "made again";
  EXPECT_EQ(Entries().size(), 2u);
  EXPECT_EQ(LibraryBarScrollMaximum(), 1);
  SetLibraryKindAndPage(kCmdLibraryMaterials, 2);
  RefreshLibraryBar();
  first = FindLibraryEntry(LibraryItemBar, 1);
  SetWindowPos(LibraryItemBar, nullptr, 0, 0, 90, 300, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(IsWindow(first)) << "built-in pages keep their entries";
}

// ----- the plant filter -----

TEST_F(LibraryBarTest, PlantFilterMasks) {
  // Zones is an array counted from 0, so Zone3 is element 2 and matches bit 2 of the mask. The
  // other four fields hold a value counted from 1, so value n matches bit n - 1: sunlight 2 is bit
  // 1, soil 8 is bit 7.
  PlantInfo p{};
  p.Zones[2] = 1;  // Zone3
  p.SunLight = 2;
  p.SoilType = 8;
  p.Water = 1;
  p.Propagation = 4;
  struct Case {
    int32_t zones, sun, soil, water, propagation;
    bool shows;
  };
  // A mask of 0 asks nothing, so each case tests one field at a time. Within a mask one matching
  // bit is enough: zones 1 and 3 together pass a Zone3 plant. Zone bit 12 and sunlight bit 4 pass
  // although the plant has no matching value, so these bits accept any plant.
  for (const Case& c : {Case{0, 0, 0, 0, 0, true}, Case{1 << 2, 0, 0, 0, 0, true}, Case{1 << 0, 0, 0, 0, 0, false},
                        Case{(1 << 0) | (1 << 2), 0, 0, 0, 0, true}, Case{1 << 12, 0, 0, 0, 0, true},
                        Case{0, 1 << 1, 0, 0, 0, true}, Case{0, 1 << 0, 0, 0, 0, false},
                        Case{0, 0, 1 << 7, 0, 0, true}, Case{0, 0, 1 << 6, 0, 0, false},
                        Case{0, 0, 0, 1 << 0, 0, true}, Case{0, 0, 0, 1 << 1, 0, false},
                        Case{0, 0, 0, 0, 1 << 3, true}, Case{0, 0, 0, 0, 1 << 2, false},
                        Case{0, 1 << 4, 0, 0, 0, true}}) {
    DesignSettings& s = *settings();
    s.PlantFilterOn = 1;
    s.PlantFilterZones = c.zones;
    s.PlantFilterSunlight = c.sun;
    s.PlantFilterSoil = c.soil;
    s.PlantFilterWater = c.water;
    s.PlantFilterPropagation = c.propagation;
    EXPECT_EQ(PassesPlantFilter(p, s), c.shows) << c.zones << " " << c.sun << " " << c.soil << " " << c.water << " "
                                                << c.propagation;
  }
}

TEST_F(LibraryBarTest, FilteredCustomPlantsTakeNoSlot) {
  // Palm lies between the two plants that pass, so a slot left for it would show up as a gap in
  // the numbers: Yew is the third file but must be entry 2.
  const char* plants[][2] = {{"Fir", "Zone3=1\nSunLight=1\n"}, {"Palm", "Zone9=1\nSunLight=1\n"}, {"Yew", "Zone3=1\n"}};
  for (auto& p : plants) {
    folder_->WriteText(std::string("Textures\\CustomPlants\\C\\") + p[0] + ".qtx", "x");
    folder_->WriteText(std::string("Textures\\CustomPlants\\C\\") + p[0] + ".qti",
                       std::string("[Description]\nCommonName=") + p[0] + "\n" + p[1]);
  }
  DesignSettings& s = *settings();
  s.PlantFilterOn = 1;
  s.PlantFilterZones = 1 << 2;
  s.PlantFilterSunlight = s.PlantFilterSoil = s.PlantFilterWater = s.PlantFilterPropagation = 0;
  Show(kCmdLibraryCustomPlants, 10, "C");
  // With FindPlantPending set, the fill looks for this path among the plants it adds, saves that
  // entry's number as the page's selection and clears the flag. The number must be the one after
  // filtering.
  PlantItemName = folder_->Program("Textures\\CustomPlants\\C\\Yew.qtx");
  FindPlantPending = 1;
  FillPlantLibraryBar();
  ASSERT_EQ(Entries().size(), 2u);
  EXPECT_EQ(Tip(FindLibraryEntry(LibraryItemBar, 2)), "Yew") << "numbered without the hidden plant";
  EXPECT_EQ(LibraryEntryCount, 2);
  EXPECT_EQ(FindPlantPending, 0);
  EXPECT_EQ(SavedSelection(10), 2) << "the found plant's number";

  // Every mask 0xFFFF lets every plant through without reading one (a plant read would fail the
  // sunlight mask with its value 0).
  s.PlantFilterZones = s.PlantFilterSunlight = s.PlantFilterSoil = s.PlantFilterWater = s.PlantFilterPropagation =
      0xFFFF;
  FillPlantLibraryBar();
  EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(LibraryBarTest, EscapeStopsTheFilterOfABuiltInGroup) {
  SearchProgressWindow = CreateDialog(nullptr, "SEARCH_PROGRESS", frame_, SearchProgressDialogProc);
  ASSERT_NE(SearchProgressWindow, nullptr);
  DesignSettings& s = *settings();
  // Masks of 0 let every plant through, but they are not the all-0xFFFF setting, so the filter
  // still runs over the whole group. That makes the count exact and gives Escape something to
  // stop.
  s.PlantFilterOn = 1;
  s.PlantFilterZones = s.PlantFilterSunlight = s.PlantFilterSoil = s.PlantFilterWater = s.PlantFilterPropagation = 0;
  LibraryGroups.plantFirst = 7000;
  LibraryGroups.plantCount = 682;
  SetLibraryKindAndPage(kCmdLibraryPlants, 4);
  RefreshLibraryBar();
  EXPECT_EQ(LibraryEntryCount, 683) << "one empty slot after the 628th plant";
  // The 628th plant is at -1 + 72 * 627 = 45143. Slot 629 holds no entry, so the next plant gets
  // number 630 at 45287, and 682 plants end in slot 683.
  EXPECT_EQ(TopOf(FindLibraryEntry(LibraryItemBar, 628)), -1 + 72 * 627);
  EXPECT_EQ(FindLibraryEntry(LibraryItemBar, 629), nullptr);
  EXPECT_EQ(TopOf(FindLibraryEntry(LibraryItemBar, 630)), -1 + 72 * 629);

  // An Escape waiting in the queue stops the filter at its first step; a key up in front of it
  // stays queued.
  PostMessage(ActivePlanCanvas, WM_KEYUP, 'A', 0);
  PostMessage(ActivePlanCanvas, WM_KEYDOWN, VK_ESCAPE, 0);
  // Both keys are already in the queue when the fill starts, so the outcome does not depend on
  // timing.
  RefreshLibraryBar();
  EXPECT_EQ(LibraryEntryCount, 1) << "the filter stopped at the Escape key";
  MSG left{};
  // Taking the key out of the queue both proves that it was left there and keeps it from reaching
  // a later test.
  EXPECT_TRUE(PeekMessage(&left, nullptr, WM_KEYUP, WM_KEYUP, PM_REMOVE)) << "other input waits";
  EXPECT_FALSE(IsWindowVisible(SearchProgressWindow));
  DestroyWindow(SearchProgressWindow);
  SearchProgressWindow = nullptr;
}

// ----- entries through their windows -----

TEST_F(LibraryBarTest, APressSelectsAndRepaintsOnlyTheTwoEntries) {
  Objects(8);
  Show(kCmdLibraryObjects, 3, "Chairs");
  FillObjectLibraryBar();
  casarix::testing::Pump();
  settings()->modified = 0;
  Press(FindLibraryEntry(LibraryItemBar, 7));
  casarix::testing::Pump();
  EXPECT_EQ(SelectedEntryNumber, 7);
  // The count is taken after pumping, so paints still waiting from the fill or the first press are
  // not charged to the next one.
  int paints = LibraryEntryPaintCount();
  Press(FindLibraryEntry(LibraryItemBar, 3));
  casarix::testing::Pump();
  // Entry 7 loses its highlight and entry 3 gains it; any more would mean the whole bar was
  // redrawn.
  EXPECT_EQ(LibraryEntryPaintCount() - paints, 2);
  EXPECT_EQ(SelectedEntryNumber, 3);
  EXPECT_EQ(SavedSelection(3), 3);
  paints = LibraryEntryPaintCount();
  Press(FindLibraryEntry(LibraryItemBar, 3));
  SendMessage(FindLibraryEntry(LibraryItemBar, 5), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  casarix::testing::Pump();
  EXPECT_EQ(LibraryEntryPaintCount(), paints) << "pressing the selected entry repaints nothing";
  // The right press opens the entry's menu, dismissed with no choice.
  casarix::ScriptMenuChoice(0);
  SendMessage(FindLibraryEntry(LibraryItemBar, 5), WM_RBUTTONDOWN, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(casarix::MenuTrackLog().size(), 1u);
  EXPECT_EQ(settings()->modified, 0) << "hovering and pressing change nothing of the design";

  // The selected entry shows its highlight frame and its picture.
  HWND selected = FindLibraryEntry(LibraryItemBar, 3);
  HDC dc = GetDC(selected);
  // The corner pixel belongs to the frame, while (30, 30) lies well inside the 73 by 73 entry,
  // where the picture is.
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(10, 20, 30));
  ReleaseDC(selected, dc);
}

TEST_F(LibraryBarTest, ADamagedPreviewLeavesAnEmptyEntry) {
  Objects(2);
  // The text ends at its first zero byte, so the file holds just three bytes: the bitmap signature
  // and one byte of the size, with no header to read a picture from.
  folder_->Bytes("Objects\\Chairs\\Item101.QPV", "BM\x10\x00");
  Show(kCmdLibraryObjects, 3, "Chairs");
  FillObjectLibraryBar();
  casarix::testing::Pump();
  HDC dc = GetDC(FindLibraryEntry(LibraryItemBar, 1));
  EXPECT_NE(GetPixel(dc, 30, 30), RGB(10, 20, 30)) << "never another item's picture";
  ReleaseDC(FindLibraryEntry(LibraryItemBar, 1), dc);
  dc = GetDC(FindLibraryEntry(LibraryItemBar, 2));
  // The second entry is the control: it shows that painting took place, so the missing colour in
  // the first one comes from its damaged file.
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(10, 20, 30));
  ReleaseDC(FindLibraryEntry(LibraryItemBar, 2), dc);
}

TEST_F(LibraryBarTest, RightClickMenusOfEachPage) {
  struct Case {
    int16_t kind, page;
    std::vector<std::string> items;
  };
  Objects(1);
  folder_->WriteText("Templates\\Chairs\\T.qtf", "x");
  for (const Case& c : {Case{kCmdLibraryObjects, 3, {"Delete Object"}}, Case{kCmdLibraryTemplates, 6, {"Delete Template"}}}) {
    Show(c.kind, c.page, "Chairs");
    c.page == 3 ? FillObjectLibraryBar() : FillTemplateLibraryBar();
    casarix::ScriptMenuChoice(0);
    SendMessage(FindLibraryEntry(LibraryItemBar, 1), WM_RBUTTONDOWN, 0, 0);
    ASSERT_FALSE(casarix::MenuTrackLog().empty());
    std::vector<std::string> seen;
    for (const casarix::MenuItemSeen& i : casarix::MenuTrackLog().back().items) seen.push_back(i.text);
    EXPECT_EQ(seen, c.items) << c.page;
  }
  // Edit Details on a custom material opens the info dialog and refills the page.
  folder_->WriteText("Textures\\CustomTextures\\M\\Oak.QTX", "x");
  folder_->WriteText("Textures\\CustomTextures\\M\\Oak.QTI", "[Description]\nName=Oak\n");
  Show(kCmdLibraryCustomMaterials, 11, "M");
  FillCustomMaterialLibraryBar();
  std::string caption;
  casarix::ModalDialogHook hook;
  // The dialog is modal, so the right click below would not return while it is open. The hook
  // notes its caption and ends it at once.
  hook.opened = [&](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    EndDialog(dialog, 0);
  };
  casarix::SetModalDialogHook(hook);
  HWND material = FindLibraryEntry(LibraryItemBar, 1);
  // 10000 is the command of Edit Details; the deletion tests use 10001 for Delete. The choice must
  // be scripted before the click, because the menu is tracked inside that call.
  casarix::ScriptMenuChoice(10000);
  SendMessage(material, WM_RBUTTONDOWN, 0, 0);
  // The hook refers to local variables of this test, so it has to be cleared before they go out of
  // scope.
  casarix::SetModalDialogHook({});
  EXPECT_EQ(caption, "Material Info");
  EXPECT_EQ(ItemInfoPath, folder_->Program("Textures\\CustomTextures\\M\\Oak.QTI"));
  // The refill destroys this entry while its own right-click message is still being handled, so
  // the entry's code must not use its window or record after the refill.
  EXPECT_FALSE(IsWindow(material)) << "the page was filled again";
  EXPECT_EQ(Entries().size(), 1u);
  std::vector<std::string> seen;
  for (const casarix::MenuItemSeen& i : casarix::MenuTrackLog().back().items) seen.push_back(i.text);
  // The empty text is the separator between the two commands.
  EXPECT_EQ(seen, (std::vector<std::string>{"Edit Details...", "", "Delete Custom Material"}));
  // A right press during a drag from the library does nothing.
  LibraryDragActive = 1;
  const size_t menus = casarix::MenuTrackLog().size();
  SendMessage(FindLibraryEntry(LibraryItemBar, 1), WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(casarix::MenuTrackLog().size(), menus);
  LibraryDragActive = 0;
}

TEST_F(LibraryBarTest, DeletingObjectsCustomGoForGoodInstalledToTheRecycleBin) {
  Objects(3);
  // Item102 is installed: its info file has no [Custom] Option.
  folder_->WriteText("Objects\\Chairs\\Item102.QOD", "[Description]\nObjectName=Installed\n");
  Show(kCmdLibraryObjects, 3, "Chairs");
  FillObjectLibraryBar();
  ASSERT_EQ(Entries().size(), 3u);

  // The menu choice is Delete, but the confirmation is answered No, so all files must stay.
  answer_ = IDNO;
  casarix::ScriptMenuChoice(10001);
  SendMessage(FindLibraryEntry(LibraryItemBar, 1), WM_RBUTTONDOWN, 0, 0);
  EXPECT_TRUE(folder_->Has("Objects/Chairs/Item101.QOB")) << "only Yes deletes";

  answer_ = IDYES;
  casarix::ScriptMenuChoice(10001);
  // Deletes Item101, which has Option=1 under [Custom]. The refill renumbers the rest, so entry 1
  // in the next step is Item102, the installed one.
  SendMessage(FindLibraryEntry(LibraryItemBar, 1), WM_RBUTTONDOWN, 0, 0);
  for (const char* ext : {"QOB", "QOD", "QPV"}) EXPECT_FALSE(folder_->Has(std::string("Objects/Chairs/Item101.") + ext));
  ASSERT_EQ(Entries().size(), 2u) << "refilled";
  EXPECT_EQ(TopOf(FindLibraryEntry(LibraryItemBar, 1)), -1) << "the next entry moved up into the slot";

  casarix::ScriptMenuChoice(10001);
  SendMessage(FindLibraryEntry(LibraryItemBar, 1), WM_RBUTTONDOWN, 0, 0);
  for (const char* ext : {"QOB", "QOD", "QPV"}) {
    EXPECT_FALSE(folder_->Has(std::string("Objects/Chairs/Item102.") + ext));
    // The recycle bin is a folder beside the categories, and all three files keep their names
    // there. A data file moved without its info file and preview would lose its tip and picture.
    EXPECT_TRUE(folder_->Has(std::string("Objects/RecycleBin/Item102.") + ext)) << ext;
  }
  EXPECT_EQ(Entries().size(), 1u);
  const std::vector<casarix::MessageBoxRecord> log = casarix::MessageBoxLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().text,
            "Deleting a 3D Object cannot be undone.  Are you sure you want to permanently delete the selected 3D "
            "Object?");
}

TEST_F(LibraryBarTest, AFileThatCannotBeRemovedIsNamedAndTheItemKept) {
  folder_->WriteText("2DSymbols\\C\\Sofa.QSY", "x");
  folder_->WriteText("2DSymbols\\C\\Sofa.QTI", "[Description]\nObjectName=Sofa\n");
  // A read-only file stands for one that cannot be removed. The info file beside it is writable,
  // so deleting file by file without checking first would lose it and leave half an item.
  chmod(folder_->Disk("2DSymbols/C/Sofa.QSY").c_str(), 0444);
  Show(kCmdLibrarySymbols, 12, "C");
  FillSymbolLibraryBar();
  casarix::ScriptMenuChoice(10001);
  SendMessage(FindLibraryEntry(LibraryItemBar, 1), WM_RBUTTONDOWN, 0, 0);
  EXPECT_TRUE(folder_->Has("2DSymbols/C/Sofa.QTI")) << "all or nothing";
  EXPECT_TRUE(folder_->Has("2DSymbols/C/Sofa.QSY"));
  const std::vector<casarix::MessageBoxRecord> log = casarix::MessageBoxLog();
  // One box asks for confirmation and a later one reports the file, so there are at least two, and
  // the report comes last.
  ASSERT_GE(log.size(), 2u);
  EXPECT_NE(log.back().text.find("Sofa.QSY"), std::string::npos) << log.back().text;
  EXPECT_EQ(Entries().size(), 1u) << "the refill shows the truth";
  chmod(folder_->Disk("2DSymbols/C/Sofa.QSY").c_str(), 0644);
}

TEST_F(LibraryBarTest, ACustomColourSwatchTakesTheChosenColour) {
  // Entry 3 shows colour 14, because the page starts at colourFirst: 12 + 3 - 1 = 14.
  settings()->colourTable[14] = RGB(1, 2, 3);
  LibraryGroups.colourFirst = 12;
  SetLibraryKindAndPage(kCmdLibraryCustomColors, 1);
  RefreshLibraryBar();
  casarix::testing::Pump();
  HWND swatch = FindLibraryEntry(LibraryItemBar, 3);
  HDC dc = GetDC(swatch);
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(1, 2, 3));
  ReleaseDC(swatch, dc);
  // Cleared after the fill and the first paint, so the flag checked below can only come from the
  // colour chooser.
  settings()->modified = 0;
  casarix::AnswerColorDialog(RGB(200, 100, 50));
  SendMessage(swatch, WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(settings()->colourTable[14], RGB(200, 100, 50));
  EXPECT_EQ(settings()->modified, 1) << "the chooser's OK changed the design";
  casarix::testing::Pump();
  dc = GetDC(swatch);
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(200, 100, 50));
  ReleaseDC(swatch, dc);
}

TEST_F(LibraryBarTest, RampColoursAndSelectedObjectNames) {
  // Hue 0 is red. Up to 25 each step takes 10 off green and blue: entry 1 has 245 and entry 25 has
  // 5. Beyond that red falls by 10 a step, so entry 35 has 255 - 10 * 10 = 155.
  settings()->ColourRampHue = 0;
  EXPECT_EQ(RampColour(25), RGB(255, 5, 5)) << "25 steps of saturation";
  EXPECT_EQ(RampColour(1), RGB(255, 245, 245));
  EXPECT_EQ(RampColour(35), RGB(155, 0, 0)) << "then darker";
  ActiveDesign = nullptr;
  EXPECT_EQ(RampColour(3), 0u);
  // Must return quietly: without an active design there are no objects to name.
  SetSelectedObjectsName("Sofa");
  ActiveDesign = design_;

  ObjectRecord* a = CreateObject(1, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  ObjectRecord* b = CreateObject(1, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // An object is selected through its first outline point, so each object needs a point before the
  // mark on the next lines can be set. Only the first object gets it.
  AppendOutlinePoint(CreatePointAt(0, 0, 0), a);
  AppendOutlinePoint(CreatePointAt(0, 0, 0), b);
  a->firstPoint->selected = 1;
  AppendObjectToLayer(a, design_->workingFloor);
  AppendObjectToLayer(b, design_->workingFloor);
  SetSelectedObjectsName("Sofa");
  // An empty name must leave the name from the line before, not clear it.
  SetSelectedObjectsName("");
  EXPECT_STREQ(a->name, "Sofa");
  EXPECT_EQ(b->name, nullptr);
}

TEST_F(LibraryBarTest, CustomTextureEntriesReadTheirInfoFile) {
  // Height and Blue are left out on purpose to show their defaults, 100 and full strength. Colours
  // grow from 0 to 255 in the file to 0 to 65535 in the record, so Red=255 becomes 65535.
  folder_->WriteText("Textures\\Custom\\Red.QTI", "[Custom]\nSource=20004\n[Size]\nWidth=24\n[Color]\nRed=255\nGreen=0\n");
  SetLibraryKindAndPage(kCmdLibraryCustomTextures, 9);
  FillCustomTextureLibraryBar();
  ASSERT_EQ(Entries().size(), 1u);
  const LibraryItemFiles& f = Files(1);
  EXPECT_EQ(f.itemId, 20004);
  EXPECT_EQ(f.width, 24);
  EXPECT_EQ(f.height, 100);
  EXPECT_EQ(f.red, 65535);
  EXPECT_EQ(f.green, 0);
  EXPECT_EQ(f.blue, 65535);
  EXPECT_EQ(ToolCount(), 0);
}

TEST_F(LibraryBarTest, EntriesWithoutADesignFreeTheirRecords) {
  Objects(3);
  Show(kCmdLibraryObjects, 3, "Chairs");
  FillObjectLibraryBar();
  // The entries were made with a design and are destroyed without one, so freeing their records
  // must not depend on it.
  ActiveDesign = nullptr;
  DestroyLibraryBarEntries(LibraryItemBar);  // the leak check of the sanitizer pass sees the records go
  EXPECT_TRUE(Entries().empty());
  ActiveDesign = design_;
}

}  // namespace
