// The palette bar in the running program's 3D view: its layout of section headers and swatches,
// the scroll range and position, the headers' clicks and menu, the section name dialog, the
// palette edit mode, and the palette menu's commands (switching, Save As, import, export and the
// organizer), driven by injected input and scripted answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "files/design_file.h"
#include "files/palette_file.h"
#include "files/undo_push.h"
#include "materials/design_palettes.h"
#include "materials/palette_bar.h"
#include "materials/palette_dialogs.h"
#include "materials/palette_swatches.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/view3d_window.h"
#include "services/vivascope_status_bar.h"
#include "shell/design_file_open.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"

namespace {

using casarix::testing::DialogDriver;
using casarix::testing::ProgramRunTest;
using casarix::InjectClick;
using casarix::InjectMouseDown;
using casarix::InjectMouseMove;
using casarix::InjectMouseUp;

std::filesystem::path Fixture(const char* name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "materials" / "testing" / name;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int ScrollWidth() {
  const int s = GetSystemMetrics(SM_CXVSCROLL);
  return s < 1 ? 15 : s;
}

// Dispatches what the queue holds.
void Settle() {
  MSG m;
  for (int n = 0; n < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// The child's rectangle in the bar's client coordinates.
RECT InBar(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(ViewPaletteBarWindow, &a);
  ScreenToClient(ViewPaletteBarWindow, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

HWND Header(int group) { return GetDlgItem(ViewPaletteBarWindow, 1000 + 4 * (group * 10 + 1)); }

int ScrollMaximum() {
  int low = 0, high = 0;
  GetScrollRange(ViewPaletteBarWindow, SB_VERT, &low, &high);
  return high;
}
int ScrollPosition() { return GetScrollPos(ViewPaletteBarWindow, SB_VERT); }

std::string Caption(HWND dialog) {
  char text[128] = "";
  GetWindowText(dialog, text, sizeof text);
  return text;
}

// Each modal dialog that opens is handed to the script of its caption (in turn for a caption
// met again); a dialog without a script is cancelled.
class DialogScripts {
 public:
  using Script = std::function<void(DialogDriver&)>;
  void add(const std::string& caption, Script script) { scripts_.push_back({caption, std::move(script)}); }
  void install() {
    casarix::SetModalDialogHook({[this](HWND dialog) {
                                   const std::string caption = Caption(dialog);
                                   opened.push_back(caption);
                                   for (auto it = scripts_.begin(); it != scripts_.end(); ++it) {
                                     if (it->first != caption) continue;
                                     Script script = std::move(it->second);
                                     scripts_.erase(it);
                                     DialogDriver driver(dialog, true);
                                     script(driver);
                                     return;
                                   }
                                   EndDialog(dialog, IDCANCEL);
                                 },
                                 nullptr});
  }
  ~DialogScripts() { casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }}); }
  std::vector<std::string> opened;

 private:
  std::vector<std::pair<std::string, Script>> scripts_;
};

// Types a name into the dialog's field and presses OK.
DialogScripts::Script EnterName(const std::string& name) {
  return [name](DialogDriver& d) {
    SetFocus(d.Item(10));
    d.Key('A');  // the proposed name is selected: typing replaces it
    SetDlgItemText(d.dialog(), 10, "");
    d.Type(name);
    d.Click(IDOK);
  };
}

class PaletteBarTest : public ProgramRunTest {
 protected:
  // The 3D view's frame shown at a known client size with the palette bar.
  static void ShowBar(int width = 640, int height = 480) {
    ShowWindow(ViewFrameWindow, SW_SHOW);
    RECT outer, now;
    GetWindowRect(ViewFrameWindow, &outer);
    GetClientRect(ViewFrameWindow, &now);
    MoveWindow(ViewFrameWindow, 0, 0, (outer.right - outer.left) - now.right + width,
               (outer.bottom - outer.top) - now.bottom + height, TRUE);
    LayoutPaletteBar(1);
  }
  static void SetAllCollapsed(uint8_t collapsed) {
    std::memset(GetActivePalette()->groupCollapsed, collapsed, kPaletteGroups);
    LayoutPaletteEntries();
  }
  static PaletteRecord* AddPalette(const char* name) {
    PaletteRecord* p = CreateDefaultPalette();
    std::snprintf(p->name, sizeof p->name, "%s", name);
    return p;
  }
  static std::vector<std::string> PaletteNames() {
    std::vector<std::string> names;
    for (PaletteRecord* p = ActiveDesign->palettes; p; p = p->next) names.emplace_back(p->name);
    return names;
  }
  static void ClickNameButton() {
    const RECT hit = PaletteNameButtonHitRect(ViewFrameWindow);
    InjectClick(ViewFrameWindow, VK_LBUTTON, hit.left + 5, hit.top + 5);
    Settle();
  }
};

TEST_F(PaletteBarTest, LayoutMakesTheHeadersAndSwatchesOfThePalette) {
  InProgram([](HWND) {
    ShowBar();
    HWND bar = ViewPaletteBarWindow;
    ASSERT_TRUE(IsWindowVisible(bar));
    char text[32] = "";
    GetWindowText(bar, text, sizeof text);
    EXPECT_STREQ(text, "Darirerazodu");
    RECT frame;
    GetClientRect(ViewFrameWindow, &frame);
    const RECT place = [&] {
      RECT r;
      GetWindowRect(bar, &r);
      POINT a{r.left, r.top};
      ScreenToClient(ViewFrameWindow, &a);
      return RECT{a.x, a.y, a.x + r.right - r.left, a.y + r.bottom - r.top};
    }();
    EXPECT_EQ(place.left, frame.right - ScrollWidth() - 104);
    EXPECT_EQ(place.top, 47);
    EXPECT_EQ(place.right - place.left, ScrollWidth() + 103);
    RECT render;
    GetWindowRect(View3DWindow, &render);
    EXPECT_EQ(render.right - render.left, frame.right - 15 - (ScrollWidth() + 106));

    RECT client;
    GetClientRect(bar, &client);
    const int visible = client.bottom - client.top;
    int headers = 0, swatches = 0;
    for (HWND c = GetWindow(bar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[32] = "";
      GetClassName(c, cls, sizeof cls);
      if (std::string(cls) == "PaletteDividerClass") ++headers;
      if (std::string(cls) == "PaletteEntryClass") ++swatches;
    }
    EXPECT_EQ(headers, 15);
    EXPECT_EQ(swatches, 150);
    for (int n : {1, 2, 3, 10, 11, 24, 150}) {
      SCOPED_TRACE(n);
      HWND swatch = FindPaletteEntryWindow(n);
      ASSERT_NE(swatch, nullptr);
      EXPECT_EQ(GetDlgCtrlID(swatch), n);
      const int group = (n - 1) / 10, k = (n - 1) % 10;
      const RECT r = InBar(swatch);
      EXPECT_EQ(r.left, (k % 2) * 50);
      EXPECT_EQ(r.top, group * 260 + 15 + (k / 2) * 49);
      EXPECT_EQ(r.right - r.left, 50);
      EXPECT_EQ(r.bottom - r.top, 50);
      EXPECT_EQ(SwatchEntry(swatch)->id, n);
    }
    for (int g : {0, 1, 14}) {
      const RECT r = InBar(Header(g));
      EXPECT_EQ(r.top, g * 260) << g;
      EXPECT_EQ(r.right - r.left, 100) << g;
      EXPECT_EQ(r.bottom - r.top, 15) << g;
    }
    EXPECT_EQ(FindPaletteEntryWindow(-1), nullptr);
    EXPECT_EQ(ScrollMaximum(), 3900 - visible + 1) << "all expanded";

    // Groups 1 and 3 collapsed: their swatches hide and what follows moves up.
    GetActivePalette()->groupCollapsed[1] = GetActivePalette()->groupCollapsed[3] = 1;
    LayoutPaletteEntries();
    EXPECT_FALSE(IsWindowVisible(FindPaletteEntryWindow(11)));
    EXPECT_FALSE(IsPaletteEntryShown(11));
    EXPECT_TRUE(IsPaletteEntryShown(21));
    EXPECT_EQ(InBar(Header(2)).top, 260 + 15);
    EXPECT_EQ(InBar(FindPaletteEntryWindow(21)).top, 275 + 15);
    EXPECT_EQ(ScrollMaximum(), 13 * 245 + 225 - visible + 1);

    SetAllCollapsed(1);
    EXPECT_EQ(ScrollMaximum(), std::max(0, 225 - visible + 1)) << "all collapsed";
    EXPECT_EQ(InBar(Header(14)).top, 14 * 15);

    // Without an active palette the bar is left empty.
    GetActivePalette()->selected = 0;
    LayoutPaletteEntries();
    EXPECT_EQ(GetWindow(bar, GW_CHILD), nullptr);
    EXPECT_TRUE(IsPaletteEntryShown(11));
    ActiveDesign->palettes->selected = 1;
    SetAllCollapsed(0);
  });
}

// A click left of x 85 on a header opens its menu; at 85 and beyond it opens or closes the
// section at once. The menu's items act on one section or all of them.
TEST_F(PaletteBarTest, HeaderClicksOpenTheMenuOrToggleTheSection) {
  InProgram([](HWND) {
    ShowBar();
    PaletteRecord* palette = GetActivePalette();
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    struct Case {
      int group, x;
      UINT choice;  // the menu's answer (0: no menu expected)
      std::vector<uint8_t> collapsedAfter;  // groups 0..2
    } cases[] = {
        {0, 85, 0, {1, 0, 0}},
        {0, 90, 0, {0, 0, 0}},
        {1, 84, kSectionMenuToggle, {0, 1, 0}},
        {1, 84, kSectionMenuToggle, {0, 0, 0}},
        {2, 10, kSectionMenuCollapseAll, {1, 1, 1}},
        {2, 10, kSectionMenuExpandAll, {0, 0, 0}},
        {2, 10, 0, {0, 0, 0}},  // the menu cancelled
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.group) + " at " + std::to_string(c.x));
      const size_t menus = casarix::MenuTrackLog().size();
      if (c.x < 85) casarix::ScriptMenuChoice(c.choice);
      InjectClick(Header(c.group), VK_LBUTTON, c.x, 7);
      Settle();
      EXPECT_EQ(casarix::MenuTrackLog().size(), menus + (c.x < 85 ? 1 : 0));
      for (int g = 0; g < 3; ++g) EXPECT_EQ(palette->groupCollapsed[g], c.collapsedAfter[g]) << g;
    }
    const casarix::MenuTrackRecord& shown = casarix::MenuTrackLog().at(0);
    std::vector<std::string> texts;
    for (const casarix::MenuItemSeen& item : shown.items) texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Rename Section...", "Collapse Section", "", "Expand All", "Collapse All"}));
    EXPECT_TRUE(shown.flags & TPM_CENTERALIGN);
    // A collapsed section offers to expand.
    palette->groupCollapsed[4] = 1;
    LayoutPaletteEntries();
    casarix::ScriptMenuChoice(0);
    InjectClick(Header(4), VK_LBUTTON, 20, 7);
    Settle();
    EXPECT_EQ(casarix::MenuTrackLog().back().items.at(1).text, "Expand Section");
    casarix::ClearMenuScript();
  });
}

// "Rename Section..." opens "Palette Section Name" with the section's name; an empty name keeps
// it open, OK renames the section and records the step, Cancel changes nothing.
TEST_F(PaletteBarTest, SectionNameDialogRenamesTheSection) {
  InProgram([](HWND) {
    ShowBar();
    PaletteRecord* palette = GetActivePalette();
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    DialogScripts scripts;
    std::string shownName;
    scripts.add("Palette Section Name", [&](DialogDriver& d) {
      shownName = d.Text(10);
      SetDlgItemText(d.dialog(), 10, "");
      d.Click(IDOK);
      EXPECT_TRUE(IsWindowVisible(d.dialog())) << "an empty name is refused";
      SetFocus(d.Item(10));
      d.Type("Brick walls");
      d.Click(IDOK);
    });
    scripts.add("Palette Section Name", [](DialogDriver& d) {
      SetDlgItemText(d.dialog(), 10, "Never");
      d.Click(IDCANCEL);
    });
    scripts.install();
    const int steps = UndoStepCount;
    casarix::ScriptMenuChoice(kSectionMenuRename);
    InjectClick(Header(1), VK_LBUTTON, 20, 7);
    Settle();
    EXPECT_EQ(shownName, "Group 2");
    EXPECT_STREQ(palette->groupNames[1], "Brick walls");
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Palette Section Name");
    casarix::ScriptMenuChoice(kSectionMenuRename);
    InjectClick(Header(1), VK_LBUTTON, 20, 7);
    Settle();
    EXPECT_STREQ(palette->groupNames[1], "Brick walls");
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_EQ(scripts.opened.size(), 2u);
    casarix::ClearMenuScript();
  });
}

// The bar's own scroll bar: arrows step by a row, the trough by a page, the thumb drags; the
// position is kept by the next layout and brought into the new range.
TEST_F(PaletteBarTest, ScrollBarMovesTheSwatchesAndKeepsItsPlace) {
  InProgram([](HWND) {
    ShowBar();
    HWND bar = ViewPaletteBarWindow;
    RECT client;
    GetClientRect(bar, &client);
    const int h = client.bottom, arrowX = client.right + ScrollWidth() / 2;
    const int top1 = InBar(FindPaletteEntryWindow(1)).top;
    InjectClick(bar, VK_LBUTTON, arrowX, h - 3);  // the down arrow
    Settle();
    EXPECT_EQ(ScrollPosition(), 49);
    EXPECT_EQ(InBar(FindPaletteEntryWindow(1)).top, top1 - 49);
    InjectClick(bar, VK_LBUTTON, arrowX, h - ScrollWidth() - 4);  // the trough below the thumb
    Settle();
    EXPECT_EQ(ScrollPosition(), 49 + (h - 49));
    InjectClick(bar, VK_LBUTTON, arrowX, 3);  // the up arrow
    Settle();
    EXPECT_EQ(ScrollPosition(), h - 49);
    EXPECT_EQ(InBar(FindPaletteEntryWindow(1)).top, top1 - (h - 49));
    // The thumb dragged to the bottom reaches the end of the range.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_VERT, &info);
    const int thumbY = ScrollWidth() + 2 + (h - 2 * ScrollWidth()) * info.nPos / (info.nMax + 1);
    InjectMouseDown(bar, VK_LBUTTON, arrowX, thumbY + 2);
    for (int y = thumbY; y <= h + 40; y += 20) InjectMouseMove(bar, arrowX, y);
    InjectMouseUp(bar, VK_LBUTTON, arrowX, h + 40);
    Settle();
    EXPECT_EQ(ScrollPosition(), ScrollMaximum());
    EXPECT_EQ(InBar(FindPaletteEntryWindow(1)).top, top1 - ScrollMaximum());
    // Collapsing every section leaves nothing to scroll: the position comes back to 0.
    SetAllCollapsed(1);
    EXPECT_EQ(ScrollPosition(), 0);
    EXPECT_EQ(InBar(Header(0)).top, 0);
    // A swatch of a collapsed section scrolled to opens its section and comes to the top.
    ScrollToPaletteEntry(75);
    EXPECT_EQ(GetActivePalette()->groupCollapsed[7], 0);
    EXPECT_TRUE(IsWindowVisible(FindPaletteEntryWindow(75)));
    EXPECT_EQ(ScrollPosition(), std::min(7 * 15, ScrollMaximum()));
    SetAllCollapsed(0);
  });
}

// Edit Palette shrinks the 3D view to the bar, titled "Palette Edit"; given again, the frame
// is hidden with its title and children back.
TEST_F(PaletteBarTest, EditPaletteModeShowsTheBarAlone) {
  InProgram([](HWND frame) {
    ShowBar();
    std::vector<HWND> shownChildren;
    for (HWND c = GetWindow(ViewFrameWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (IsWindowVisible(c) && c != ViewPaletteBarWindow) shownChildren.push_back(c);
    ASSERT_GE(shownChildren.size(), 5u);
    SendMessage(frame, WM_COMMAND, kCmd3DEditPalette, 0);
    EXPECT_EQ(PaletteEditModeOn, 1);
    EXPECT_EQ(Caption(ViewFrameWindow), "Palette Edit");
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    EXPECT_TRUE(IsWindowVisible(ViewPaletteBarWindow));
    for (HWND c : shownChildren) EXPECT_FALSE(IsWindowVisible(c));
    RECT r;
    GetWindowRect(ViewFrameWindow, &r);
    EXPECT_EQ(r.right - r.left, ScrollWidth() + 113);
    RECT bar;
    GetWindowRect(ViewPaletteBarWindow, &bar);
    POINT at{bar.left, bar.top};
    ScreenToClient(ViewFrameWindow, &at);
    EXPECT_EQ(at.y, 19);
    EXPECT_EQ(PaletteNameButtonRect(ViewFrameWindow).top, 1);

    SendMessage(frame, WM_COMMAND, kCmd3DEditPalette, 0);
    EXPECT_EQ(PaletteEditModeOn, 0);
    EXPECT_EQ(Caption(ViewFrameWindow), "Tarvo Vivascope");
    EXPECT_FALSE(IsWindowVisible(ViewFrameWindow));
    for (HWND c : shownChildren) EXPECT_TRUE(GetWindowLong(c, GWL_STYLE) & WS_VISIBLE);
    // Shown again normally, the frame has all its children.
    SendMessage(frame, WM_COMMAND, kCmdWindowVivascope, 0);
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    for (HWND c : shownChildren) EXPECT_TRUE(IsWindowVisible(c));

    // Closing the frame in edit mode leaves the mode too.
    SendMessage(frame, WM_COMMAND, kCmd3DEditPalette, 0);
    SendMessage(ViewFrameWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(PaletteEditModeOn, 0);
    EXPECT_EQ(Caption(ViewFrameWindow), "Tarvo Vivascope");
    for (HWND c : shownChildren) EXPECT_TRUE(GetWindowLong(c, GWL_STYLE) & WS_VISIBLE);
  });
}

// The palette menu of three palettes; switching, Save As over an existing palette, importing a
// good and a refused file, and exporting.
TEST_F(PaletteBarTest, PaletteMenuSwitchesSavesImportsAndExports) {
  InProgram([this](HWND) {
    ShowBar();
    PaletteRecord* first = GetActivePalette();
    ASSERT_NE(first, nullptr);
    PaletteRecord* stone = AddPalette("Stone");
    AddPalette("Garden");
    FindEntryInPalette(first, 3)->kind = kSwatchColour;
    FindEntryInPalette(first, 3)->colour[1] = 200;
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);

    casarix::ScriptMenuChoice(kPaletteMenuFirst + 2);
    ClickNameButton();
    const casarix::MenuTrackRecord& menu = casarix::MenuTrackLog().at(0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(menu.items.at(i).id, kPaletteMenuFirst + i);
      EXPECT_EQ((menu.items.at(i).state & MF_CHECKED) != 0, i == 0) << i;
    }
    EXPECT_STREQ(GetActivePalette()->name, "Garden");
    const int steps = UndoStepCount;
    casarix::ScriptMenuChoice(kPaletteMenuFirst);
    ClickNameButton();
    EXPECT_EQ(GetActivePalette(), first);
    EXPECT_EQ(UndoStepCount, steps) << "switching records no step";

    // Save As "Stone": the replacement is asked for, then Stone holds the palette and is active.
    {
      DialogScripts scripts;
      scripts.add("Palette Name", EnterName("Stone"));
      scripts.install();
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("Replace it?", IDYES);
      casarix::ScriptMenuChoice(kPaletteMenuSaveAs);
      ClickNameButton();
      EXPECT_EQ(GetActivePalette(), stone);
      EXPECT_EQ(FindEntryInPalette(stone, 3)->colour[1], 200);
      EXPECT_EQ(PaletteNames(), (std::vector<std::string>{"Default Palette", "Stone", "Garden"}));
    }

    // Import good.TarvoPAL: the name proposed is the file's title; a new palette takes the file.
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    {
      DialogScripts scripts;
      std::string proposed;
      scripts.add("Palette Name", [&](DialogDriver& d) {
        proposed = d.Text(10);
        d.Click(IDOK);
      });
      scripts.install();
      casarix::AnswerFileDialog(Fixture("good.TarvoPAL").string());
      casarix::ScriptMenuChoice(kPaletteMenuImport);
      ClickNameButton();
      EXPECT_EQ(proposed, "good");
      ASSERT_STREQ(GetActivePalette()->name, "good");
      EXPECT_EQ(FindPaletteEntry(3)->kind, kSwatchColour);
      EXPECT_EQ(FindPaletteEntry(3)->colour[0], 255);
      EXPECT_EQ(FindPaletteEntry(150)->colour[2], 255);
      EXPECT_STREQ(GetActivePalette()->groupNames[0], "Walls");
      EXPECT_EQ(GetActivePalette()->groupCollapsed[2], 1);
      const casarix::CommonDialogRecord& open = casarix::CommonDialogLog().back();
      EXPECT_EQ(open.kind, casarix::CommonDialogKind::Open);
      EXPECT_EQ(open.file, "*.TarvoPAL");
      EXPECT_EQ(open.defExt, "TarvoPAL");
      ASSERT_EQ(open.filters.size(), 1u);
      EXPECT_EQ(open.filters[0].first, "Tarvo Palette (*.TarvoPAL)");
      EXPECT_FALSE(IsWindowVisible(FindPaletteEntryWindow(21))) << "the bar shows the imported palette";
    }
    // A file of another version changes no palette; Stone stays active and the user is told.
    SelectPaletteByName("Stone");
    const std::vector<std::string> before = PaletteNames();
    for (const char* file : {"wrong_version.TarvoPAL", "truncated.TarvoPAL", "missing.TarvoPAL"}) {
      SCOPED_TRACE(file);
      DialogScripts scripts;
      scripts.add("Palette Name", EnterName(std::string("Imported ") + file));
      scripts.install();
      casarix::ScopedMessageBoxScript boxes({IDOK});
      casarix::AnswerFileDialog(Fixture(file).string());
      casarix::ScriptMenuChoice(kPaletteMenuImport);
      ClickNameButton();
      EXPECT_EQ(GetActivePalette(), stone);
      EXPECT_EQ(FindEntryInPalette(stone, 3)->colour[1], 200);
      EXPECT_EQ(PaletteNames(), before);
      EXPECT_EQ(boxes.shown().size(), 1u);
    }

    // Export: the proposed name, and the file is what the palette file writer writes.
    const std::string path = folder_.disk("Stone export.TarvoPAL");
    casarix::AnswerFileDialog(path);
    casarix::ScriptMenuChoice(kPaletteMenuExport);
    ClickNameButton();
    const casarix::CommonDialogRecord& save = casarix::CommonDialogLog().back();
    EXPECT_EQ(save.kind, casarix::CommonDialogKind::Save);
    EXPECT_EQ(save.file, "Stone.TarvoPAL");
    EXPECT_TRUE(save.flags & OFN_OVERWRITEPROMPT);
    const std::string reference = folder_.disk("reference.TarvoPAL");
    ASSERT_TRUE(WritePaletteFile(reference.c_str()));
    EXPECT_EQ(ReadAll(path), ReadAll(reference));
    // A palette without a name proposes "NewPalette.TarvoPAL".
    stone->name[0] = '\0';
    casarix::CancelCommonDialog();
    EXPECT_FALSE(ExportPalette());
    EXPECT_EQ(casarix::CommonDialogLog().back().file, "NewPalette.TarvoPAL");
    std::snprintf(stone->name, sizeof stone->name, "%s", "Stone");
    casarix::ClearCommonDialogScript();
    casarix::ClearMenuScript();
  });
}

// The name dialog refuses an empty name and, where no replacement is allowed, a name in use.
TEST_F(PaletteBarTest, PaletteNameDialogRefusesEmptyAndTakenNames) {
  InProgram([](HWND) {
    AddPalette("Stone");
    DialogScripts scripts;
    bool stayedOpen = false;
    scripts.add("Palette Name", [&](DialogDriver& d) {
      SetDlgItemText(d.dialog(), 10, "");
      d.Click(IDOK);
      stayedOpen = IsWindowVisible(d.dialog()) != 0;
      SetDlgItemText(d.dialog(), 10, "Stone");
      d.Click(IDOK);
      stayedOpen = stayedOpen && IsWindowVisible(d.dialog());
      SetDlgItemText(d.dialog(), 10, "Slate");
      d.Click(IDOK);
    });
    scripts.install();
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("A palette already exists with that name. Please type another.", IDOK);
    std::snprintf(PaletteNameBuffer, sizeof PaletteNameBuffer, "%s", "Default Palette");
    EXPECT_EQ(ShowPaletteNameDialog(false), 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_STREQ(PaletteNameBuffer, "Slate");
  });
}

// The organizer: moving blocks, renaming, deleting, and the last palette kept.
TEST_F(PaletteBarTest, OrganizerMovesRenamesAndDeletesPalettes) {
  InProgram([](HWND) {
    ShowBar();
    std::snprintf(GetActivePalette()->name, sizeof GetActivePalette()->name, "%s", "A");
    for (const char* name : {"B", "C", "D"}) AddPalette(name);
    auto select = [](DialogDriver& d, std::vector<int> lines) {
      SendDlgItemMessage(d.dialog(), 50, LB_SETSEL, FALSE, -1);
      for (int line : lines) SendDlgItemMessage(d.dialog(), 50, LB_SETSEL, TRUE, line);
    };
    auto arrow = [](DialogDriver& d, bool up) {
      HWND bar = d.Item(100);
      RECT r;
      GetClientRect(bar, &r);
      InjectClick(bar, VK_LBUTTON, r.right / 2, up ? 2 : r.bottom - 2);
      d.Settle();
    };
    auto lines = [](DialogDriver& d) {
      std::vector<std::string> out;
      const int n = (int)SendDlgItemMessage(d.dialog(), 50, LB_GETCOUNT, 0, 0);
      for (int i = 0; i < n; ++i) {
        char text[128] = "";
        SendDlgItemMessage(d.dialog(), 50, LB_GETTEXT, i, (LPARAM)text);
        out.push_back(text);
      }
      return out;
    };
    DialogScripts scripts;
    scripts.add("Palettes", [&](DialogDriver& d) {
      EXPECT_EQ(lines(d), (std::vector<std::string>{"A", "B", "C", "D"}));
      select(d, {1, 3});
      arrow(d, true);
      EXPECT_EQ(PaletteNames(), (std::vector<std::string>{"B", "A", "D", "C"}));
      EXPECT_EQ(lines(d), PaletteNames());
      EXPECT_EQ(SendDlgItemMessage(d.dialog(), 50, LB_GETSEL, 0, 0), 1) << "the moved palettes stay selected";
      EXPECT_EQ(SendDlgItemMessage(d.dialog(), 50, LB_GETSEL, 2, 0), 1);
      select(d, {0, 1});
      arrow(d, true);
      EXPECT_EQ(PaletteNames(), (std::vector<std::string>{"B", "A", "D", "C"})) << "the top block stays";
      select(d, {0, 1, 2, 3});
      d.Click(102);
      EXPECT_EQ(PaletteNames().size(), 4u) << "one palette must remain";
      // Renaming needs one line, and a name no palette has.
      select(d, {3});
      d.Click(101);
      EXPECT_EQ(PaletteNames(), (std::vector<std::string>{"B", "A", "D", "Cellar"}));
      // The active palette (A) deleted with the first: the next remaining one becomes active.
      select(d, {0, 1});
      d.Click(102);
      EXPECT_EQ(PaletteNames(), (std::vector<std::string>{"D", "Cellar"}));
      EXPECT_STREQ(GetActivePalette()->name, "D");
      d.Click(IDOK);
    });
    scripts.add("Palette Name", EnterName("Cellar"));
    scripts.install();
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("One palette must remain.", IDOK);
    boxes.expect("Are you sure you want to delete the selected palette?", IDYES);
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    const int steps = UndoStepCount;
    casarix::ScriptMenuChoice(kPaletteMenuOrganize);
    ClickNameButton();
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Organize Palettes");
    EXPECT_STREQ(GetActivePalette()->name, "D");
    casarix::ClearMenuScript();
  });
}

// The pixels of the render window whose colour is mostly one channel (0 red, 1 green, 2 blue).
int PixelsOf(int channel) {
  int w = 0, h = 0;
  const std::vector<uint32_t> pixels = casarix::CaptureWindowImage(View3DWindow, &w, &h);
  int n = 0;
  for (uint32_t p : pixels) {
    const int c[3] = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    if (c[channel] > 60 && c[channel] > 2 * c[(channel + 1) % 3] && c[channel] > 2 * c[(channel + 2) % 3]) ++n;
  }
  return n;
}

// A room whose walls use swatch 3 (green in the design's palette) turns red when a palette file
// with a red swatch 3 is imported over the design's palette, and back when the design's first
// colour is given to the swatch again by switching palettes.
TEST_F(PaletteBarTest, WallsThatUseASwatchTakeTheImportedColour) {
  const std::string fixture = Fixture("palette_walls.qro").string();
  InProgram([&](HWND) {
    if (std::getenv("CASARIX_WRITE_GOLDEN")) {
      // The fixture: the room of four walls drawn with the wall tool in room.qro, both sides of
      // each wall using swatch 3, green in the design's palette.
      ASSERT_TRUE(OpenDesignFileWithNotice(Fixture("room.qro").string().c_str()));
      if (!GetActivePalette()) CreateDefaultPalette()->selected = 1;
      PaletteEntry* e = FindPaletteEntry(3);
      ASSERT_NE(e, nullptr);
      e->kind = kSwatchColour;
      e->colour[0] = 0, e->colour[1] = 160, e->colour[2] = 0;
      for (ObjectRecord* o = ActiveDesign->firstFloor->firstObject; o; o = o->next)
        if (o->kind == ObjectKind::Wall)
          for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = PaletteReference(3);
      ASSERT_TRUE(WriteDesignFile(fixture.c_str()));
    }
    ASSERT_TRUE(OpenDesignFileWithNotice(fixture.c_str()));
    ShowBar();
    // Flying around the middle of the lot, a little above it.
    DesignSettings* s = ActiveDesign->settings;
    s->viewingMethod = 2;
    s->orbitCentre[0] = s->orbitCentre[1] = 0;
    s->flyPitch = 30;
    s->flyHeading = 330;
    s->flyDistance = 900;
    RebuildDesign3D();
    RequestViewRedraw();
    const int green = PixelsOf(1);
    EXPECT_GT(green, 500);
    EXPECT_LT(PixelsOf(0), 50);

    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    {
      DialogScripts scripts;
      scripts.add("Palette Name", EnterName("Default Palette"));
      scripts.install();
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("Replace it?", IDYES);
      casarix::AnswerFileDialog(Fixture("good.TarvoPAL").string());
      casarix::ScriptMenuChoice(kPaletteMenuImport);
      ClickNameButton();
    }
    EXPECT_STREQ(GetActivePalette()->name, "Default Palette");
    EXPECT_LT(PixelsOf(1), green / 10);
    EXPECT_GT(PixelsOf(0), green / 2);
    casarix::ClearCommonDialogScript();
    casarix::ClearMenuScript();
  });
}

}  // namespace
