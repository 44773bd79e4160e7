/*
 * Keeps the texts of the navigation strip in step with the current library and turns clicks on the
 * strip into menus. UpdateLibraryNavigation clears the shared row texts and menu flags, PathTexts
 * fills them from the current library kind and its group or category, and shortened copies are
 * then made for painting. LayOut sizes the strip from the rows that ended up with text, and
 * UpdateTips puts the full texts into the tooltips. Clicks run the other way: the window procedure
 * passes them to HandleNavigationClick, which opens a row's menu or flips SnapdropMode. Painting,
 * layout and hit testing all read the same shared texts, so a row must be filled before the strip
 * is laid out or redrawn.
 */
#include "library/library_nav_strip.h"
#include "core/program/profile/plan.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "builders/library_choice.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "files/toolpod_categories.h"
#include "library/category_menu.h"
#include "library/library_bar.h"
#include "library/library_dialogs.h"
#include "library/library_host.h"
#include "library/library_nav_menus.h"
#include "library/library_navigator.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "library/object_search.h"
#include "library/toolpod_list_pane.h"
#include "plan/plan_canvas.h"
#include "plan/tool_revert.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

namespace {

constexpr int kSnapdropOnBitmap = 12000;
constexpr int kSnapdropOffBitmap = 12001;
// RegisterTips adds the tooltips under these ids and SetTip finds them again by the same ids, so
// both must use the same values.
constexpr UINT kRowTips[3] = {101, 102, 103};
constexpr UINT kSnapdropTip = 104;
constexpr int kRampSlider = 100;
constexpr int kRampPicture = 101;

// Fetched anew on each use, so a change of plan profile takes effect at once. The hooks of the
// navigator are optional: test one before calling it and keep the built-in behaviour for when it
// is absent.
const LibraryBarHost& Host() { return CurrentPlanProfile().libraryBar; }

// Created on WM_CREATE and released on WM_DESTROY. There is one pair for the whole program, so a
// second strip window alive at the same time would overwrite the first one's handles.
HFONT g_font = nullptr;
HGDIOBJ g_previousFont = nullptr;

int MeasureWithStripFont(HWND strip, const char* text) {
  HDC dc = GetDC(strip);
  const int width = MeasureTextWidth(dc, text);
  ReleaseDC(strip, dc);
  return width;
}

NavigationTextMeasure g_measure = MeasureWithStripFont;

// Any index other than 0 or 1 gives the subcategory row.
char* Row(int i) { return i == 0 ? NavLibraryText : i == 1 ? NavCategoryText : NavSubcategoryText; }

// Cuts the text to kNavigationTextBytes - 1 bytes plus the terminator.
void SetRow(int i, const std::string& text) { std::snprintf(Row(i), kNavigationTextBytes, "%s", text.c_str()); }

void SetLookedUp(int i, const char* text) { SetRow(i, LookupUiText(text)); }

// The prefix is localised while the search text goes in as typed: oak gives Search: "oak" in
// English.
std::string SearchLabel(const std::string& text) { return std::string(LookupUiText("Search: ")) + "\"" + text + "\""; }

// Matches the first id of a group exactly: among the materials 850 gives "Brick", but 851 gives
// null. The callers then leave the row as it is, which is empty after the clearing in
// UpdateLibraryNavigation.
const char* GroupName(int32_t first, std::initializer_list<std::pair<int32_t, const char*>> names) {
  for (const auto& [id, name] : names)
    if (id == first) return name;
  return nullptr;
}

// The category rows of a folder kind, or in search mode the search label.
void CategoryRows(const std::string& searchText, bool searchShown) {
  if (searchShown && !searchText.empty()) {
    SetRow(1, SearchLabel(searchText));
    NavRowHasMenu[1] = 1;
    return;
  }
  // The temporary string lives until the call returns, so the pointer is valid for the whole split
  // and lookup.
  SetNavigationCategoryPath(CurrentCategory(LibraryNavigationKind()).c_str());
}

// Writes just the rows and flags the current kind uses and clears nothing beforehand. Call it
// after the texts and flags have been reset, or rows of the previous library stay visible.
void PathTexts() {
  const int32_t kind = LibraryNavigationKind();
  switch (kind) {
    case kCmdLibraryCustomColors: {
      SetLookedUp(0, "Custom Colors");
      if (const char* g = GroupName(LibraryGroups.colourFirst, {{0, "Winter Colors"}, {12, "Spring Colors"},
                                                                  {24, "Summer Colors"}, {36, "Fall Colors"},
                                                                  {48, "Contemporary"}, {60, "Gray Tones"}}))
        SetLookedUp(1, g);
      // The second flag is set even when no group name matched. It then has no effect, because
      // painting and clicks stop at RowCount, which leaves out an empty row.
      NavRowHasMenu[0] = NavRowHasMenu[1] = 1;
      break;
    }
    case kCmdLibraryMaterials: {
      SetLookedUp(0, "Tarvo Library");
      if (const char* g = GroupName(LibraryGroups.materialFirst,
                                    {{800, "Block"}, {850, "Brick"}, {950, "Concrete"}, {1100, "Mulch"}, {1150, "Grass"},
                                     {1200, "Paver Brick"}, {1250, "Roofing"}, {1300, "Siding"}, {1350, "Stone"},
                                     {1400, "Stucco"}, {1550, "Sky"}, {1600, "Wall Covering"}, {1700, "Fabric"},
                                     {1900, "Carpet"}, {2000, "Gravel"}, {2050, "Tile"}, {2200, "Wood"},
                                     {2300, "Wood Deck"}}))
        SetLookedUp(1, g);
      NavRowHasMenu[0] = NavRowHasMenu[1] = 1;
      break;
    }
    case kCmdLibraryPlants: {
      SetLookedUp(0, "Tarvo Library");
      if (LibraryGroups.plantFirst == PlantSearchGroupId)
        SetRow(1, SearchLabel(PlantSearchText));
      else if (const char* g = GroupName(LibraryGroups.plantFirst,
                                         {{3700, "Ground Cover"}, {4000, "Tropicals"}, {4050, "Wild Flowers"},
                                          {5000, "Shrubs"}, {6000, "Annuals"}, {7000, "Trees"}, {8000, "Bulbs"},
                                          {9000, "Cacti"}, {10000, "Hedges"}, {11000, "Ornamental Grass"},
                                          {12000, "Perennials"}, {13000, "Edibles"}}))
        SetLookedUp(1, g);
      NavRowHasMenu[0] = NavRowHasMenu[1] = 1;
      break;
    }
    case kCmdLibraryObjects:
      SetLookedUp(0, "3D Object Library");
      NavRowHasMenu[0] = 1;
      CategoryRows(ObjectSearchText, ObjectSearchShown != 0);
      break;
    case kCmdLibraryCustomPlants:
      SetLookedUp(0, "Custom Library");
      NavRowHasMenu[0] = 1;
      CategoryRows(CustomPlantSearchText, PlantSearchShown != 0);
      break;
    case kCmdLibraryTemplates:
    case kCmdLibraryCustomMaterials:
    case kCmdLibrarySymbols:
    case kCmdLibraryAccessories:
    // The last name is reached by elimination, so a kind added to these case labels also needs its
    // own test here or it will be called the Paint Library.
    case kCmdLibraryPaint: {
      const char* name = kind == kCmdLibraryTemplates        ? "Template Library"
                         : kind == kCmdLibraryCustomMaterials ? "Custom Library"
                         : kind == kCmdLibrarySymbols         ? "2D Symbol Library"
                         : kind == kCmdLibraryAccessories     ? "Accessories Library"
                                                              : "Paint Library";
      SetLookedUp(0, name);
      NavRowHasMenu[0] = 1;
      SetNavigationCategoryPath(CurrentCategory(kind).c_str());
      break;
    }
    case kCmdLibraryMouldings:
      // Other first ids leave the row empty, so RowCount gives 0 and no row is drawn.
      if (LibraryGroups.mouldingFirst == 200) SetLookedUp(0, "Library Paneling");
      if (LibraryGroups.mouldingFirst == 300) SetLookedUp(0, "Wainscot");
      NavRowHasMenu[0] = 1;
      break;
    case kCmdLibraryColorRamp: {
      std::string text = LookupUiText("Color Ramp");
      // AppendColourRampLetter adds up to four characters and a terminator, which fits in this
      // empty buffer. For a hue that is not on a lettered step it stays empty and the plain name
      // is shown.
      char letter[8] = {};
      AppendColourRampLetter(letter);
      SetRow(0, text + letter);
      NavRowHasMenu[0] = 1;
      break;
    }
    case kCmdLibraryTrim: {
      const int32_t group = LibraryGroups.mouldingFirst;
      if (group == 100) SetLookedUp(0, "Base Trim Library");
      if (group == 400) SetLookedUp(0, "Crown Trim Library");
      NavRowHasMenu[0] = 1;
      // This page has a fixed name per trim group instead of a category path, and so no
      // subcategory row.
      if (LibraryPage == 7) {
        if (group == 100) SetLookedUp(1, "Standard Base Trim");
        if (group == 400) SetLookedUp(1, "Standard Crown Trim");
        NavRowHasMenu[1] = 1;
      } else {
        SetNavigationCategoryPath(CurrentCategory(kind).c_str());
      }
      break;
    }
    default:
      // OpenRowMenu tests the same condition to pick the toolpod menu for this row; change both
      // together.
      if (!LibraryHostsNavigator() && CurrentToolGroup == 1) {
        SetRow(0, ToolpodCategoryFilter);
        NavRowHasMenu[0] = 1;
      }
      break;
  }
  // A row is shown only below the rows above it.
  if (!NavLibraryText[0]) NavCategoryText[0] = 0;
  // Must come after the line above, so that an empty library text empties all three rows. In the
  // other order a subcategory could survive, and SnapdropTop, which looks at that text first,
  // would place the toggle too low.
  if (!NavCategoryText[0]) NavSubcategoryText[0] = 0;
}

// The scroll bar width plus one, with 15 standing in when the system reports none: 17 gives 18,
// and 0 gives 16.
int ColumnWidth() {
  const int v = GetSystemMetrics(SM_CXVSCROLL);
  return (v < 1 ? 15 : v) + 1;
}

int RowCount() { return NavLibraryText[0] ? (NavCategoryText[0] ? (NavSubcategoryText[0] ? 3 : 2) : 1) : 0; }

// Decides whether LayOut adds the height of one more row for the toggle. A host's own answer
// replaces the tool group test entirely.
bool HasSnapdropRow() {
  if (Host().navigator.toggleRow) return Host().navigator.toggleRow();
  return CurrentToolGroup != 0 && CurrentToolGroup != 1;
}

// The toggle drawn in its row, and a press on it turning it over.
bool SnapdropDrawn() { return HasSnapdropRow() && (!Host().navigator.toggleShown || Host().navigator.toggleShown()); }
bool SnapdropPressable() {
  if (Host().navigator.toggleShown) return Host().navigator.toggleShown();
  return CurrentToolGroup != 1;
}

// The height is that of the filled rows plus the toggle row, so a strip with neither is hidden
// together with the colour ramp, and the right panes are told that it is gone. Showing and moving
// avoid activation, so the strip does not take the focus from the window being worked in.
void LayOut(HWND strip) {
  HWND frame = GetParent(strip);
  const int rows = RowCount();
  const int height = kNavigationRowHeight * rows + (HasSnapdropRow() ? kNavigationRowHeight : 0);
  if (height == 0 || !frame) {
    ShowWindow(strip, SW_HIDE);
    if (ColourRampWindow) ShowWindow(ColourRampWindow, SW_HIDE);
    PlaceRightPanes(false);
    return;
  }
  RECT r{};
  GetClientRect(frame, &r);
  const int w = ColumnWidth();
  // Above the panes it shares the frame's right edge with (the properties pane lies under it).
  const RECT place = Host().navigator.place ? Host().navigator.place(r, height)
                                           : RECT{r.right - w - 90, r.top + 24, r.right - 3, r.top + 24 + height};
  SetWindowPos(strip, HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOACTIVATE);
  ShowWindow(strip, SW_SHOWNA);
  // Repaints at once even if size and position are unchanged, since the texts may have changed.
  RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PlaceRightPanes(true);
  if (!ColourRampWindow) return;
  if (LibraryNavigationKind() != kCmdLibraryColorRamp) {
    ShowWindow(ColourRampWindow, SW_HIDE);
    return;
  }
  // Has the left edge and width of the strip's default place: with a column width of 18 both are
  // 105 pixels wide.
  SetWindowPos(ColourRampWindow, HWND_TOP, r.right - w - 90, r.top + 57, w + 87, 30, SWP_NOACTIVATE);
  RECT c{};
  GetClientRect(ColourRampWindow, &c);
  if (HWND slider = GetDlgItem(ColourRampWindow, kRampSlider)) {
    MoveWindow(slider, c.left - 3, c.bottom - 16, c.right - c.left + 6, 20, TRUE);
    // Not while the thumb is dragged to that very position.
    const DesignSettings* s = ActiveSettings();
    // The division drops the remainder: a hue of 125 belongs to position 12, and a thumb already
    // there is left alone for any hue from 120 to 129.
    if (s && SendMessage(slider, TBM_GETPOS, 0, 0) != s->ColourRampHue / 10)
      SendMessage(slider, TBM_SETPOS, TRUE, s->ColourRampHue / 10);
  }
  if (HWND picture = GetDlgItem(ColourRampWindow, kRampPicture))
    MoveWindow(picture, c.left + 4, c.bottom - 28, c.right - c.left - 8, 12, TRUE);
  ShowWindow(ColourRampWindow, SW_SHOWNA);
  UpdateWindow(ColourRampWindow);
}

// The tooltip control finds the tool by window and id, so RegisterTips must have run for this
// strip. The rectangle and the text need separate messages.
void SetTip(HWND strip, UINT id, const RECT& rect, const char* text) {
  HWND tips = TheProgram().toolTip;
  if (!tips) return;
  TOOLINFO info{};
  info.cbSize = sizeof info;
  info.hwnd = strip;
  info.uId = id;
  info.rect = rect;
  SendMessage(tips, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&info));
  // The structure wants a writable pointer, so the text is copied; the copy outlives the message
  // that reads it.
  std::string copy = text;
  info.lpszText = copy.data();
  SendMessage(tips, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
}

// Uses the full row texts, so a name shortened on the strip can still be read in its tooltip. The
// top position moves down past each filled row, which puts the toggle's tip directly below the
// last one.
void UpdateTips(HWND strip) {
  RECT c{};
  GetClientRect(strip, &c);
  int y = c.top;
  SetTip(strip, kRowTips[0], RECT{c.left, y, c.right, y + kNavigationRowHeight}, NavLibraryText);
  y += kNavigationRowHeight;
  if (NavCategoryText[0]) {
    SetTip(strip, kRowTips[1], RECT{c.left, y, c.right, y + kNavigationRowHeight}, NavCategoryText);
    y += kNavigationRowHeight;
    if (NavSubcategoryText[0]) {
      SetTip(strip, kRowTips[2], RECT{c.left, y, c.right, y + kNavigationRowHeight}, NavSubcategoryText);
      y += kNavigationRowHeight;
    }
  }
  SetTip(strip, kSnapdropTip, RECT{c.left, y + 2, c.right, y + 19}, LookupUiText(Host().navigator.toggleTip));
}

// Adds the tools with dummy texts and empty rectangles; UpdateTips supplies the real ones later.
// Runs while the window is being created, so the tooltip window must exist by then, otherwise the
// strip gets no tips.
void RegisterTips(HWND strip) {
  HWND tips = TheProgram().toolTip;
  if (!tips) return;
  const char* placeholders[4] = {"1", "2", "3", "4"};
  const UINT ids[4] = {kRowTips[0], kRowTips[1], kRowTips[2], kSnapdropTip};
  for (int i = 0; i < 4; ++i) {
    TOOLINFO info{};
    info.cbSize = sizeof info;
    // Lets the tooltip control watch the strip's mouse messages itself, so the window procedure
    // need not relay them.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = strip;
    info.uId = ids[i];
    std::string text = placeholders[i];
    info.lpszText = text.data();
    SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
  }
}

// Takes a row counted from 0 and serves both drawing and hit testing. PtInRect leaves out the
// right and bottom edges, so the last pixel line of each row belongs to no row.
RECT RowRect(HWND strip, int row) {
  RECT client{};
  GetClientRect(strip, &client);
  const int top = kNavigationRowHeight * row;
  return RECT{0, top, client.right - 1, top + kNavigationRowHeight - 1};
}

// The top of the toggle's press area below three, two or one rows. Paint draws the bitmap at 55,
// 38 or 21 for the same cases, so the two sets of numbers must change together.
int SnapdropTop() { return NavSubcategoryText[0] ? 54 : NavCategoryText[0] ? 37 : 19; }

// BeginPaint and EndPaint stay paired even without a device context. EndPaint ends the update, and
// a strip left invalid would keep receiving WM_PAINT.
void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc) {
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const int rows = RowCount();
    for (int i = 0; i < rows; ++i) {
      const bool pressed = NavRowPressed[i] != 0;
      const int base = 12 + kNavigationRowHeight * i;
      // The position is set first because the text call takes no coordinates. A pressed row shifts
      // its text one pixel right and down, and its arrow one pixel down.
      SetWindowPenPosition(window, pressed ? 3 : 2, pressed ? base + 1 : base);
      DrawTextAtWindowPen(window, NavDisplayTexts[i]);
      if (NavRowHasMenu[i])
        DrawBitmapResourceAt(dc, Host().navigator.arrowBitmap, client.right - 10,
                             7 + kNavigationRowHeight * i + (pressed ? 1 : 0));
      const RECT edge = RowRect(window, i);
      // A subcategory row without a menu looks sunken all the time; the two rows above it sink
      // just while pressed.
      if (pressed || (i == 2 && !NavRowHasMenu[i]))
        DrawSunkenEdge(window, dc, &edge);
      else
        DrawRaisedEdge(window, dc, &edge);
    }
    if (SnapdropDrawn())
      DrawBitmapResourceAt(dc, SnapdropMode ? kSnapdropOnBitmap : kSnapdropOffBitmap, client.left + 2,
                           rows >= 3 ? 55 : rows == 2 ? 38 : 21);
    SelectObject(dc, oldPen);
  }
  EndPaint(window, &ps);
}

// A negative height asks for characters 9 units high rather than a cell of that height. The font,
// background mode and text colour are set on a context that is released again, so they last for
// later drawing only where the window keeps its own device context.
void CreateStripFont(HWND window) {
  LOGFONT lf{};
  lf.lfHeight = -9;
  lf.lfWeight = 100;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = 0x34;
  std::strcpy(lf.lfFaceName, "Small Fonts");
  g_font = CreateFontIndirect(&lf);
  HDC dc = GetDC(window);
  if (g_font) g_previousFont = SelectObject(dc, g_font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  ReleaseDC(window, dc);
}

void DestroyStripFont(HWND window) {
  HDC dc = GetDC(window);
  // The font must leave the device context before it is deleted, because GDI does not delete a
  // font that is still selected.
  if (g_previousFont) SelectObject(dc, g_previousFont);
  ReleaseDC(window, dc);
  if (g_font) DeleteObject(g_font);
  g_font = nullptr;
  g_previousFont = nullptr;
}

// Shows the row pressed for as long as its menu is open. The first redraw is immediate because the
// menu call returns only after the chosen command has been carried out; the second one also shows
// whatever that command changed. Rows count from 0 here and from 1 in ShowLibraryNavigationMenu.
void OpenRowMenu(HWND window, int row) {
  RECT rect = RowRect(window, row);
  NavRowPressed[row] = 1;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (row == 0 && !LibraryHostsNavigator() && CurrentToolGroup == 1)
    ShowToolpodCategoryMenu(&rect, window);
  else
    ShowLibraryNavigationMenu(&rect, window, row + 1);
  NavRowPressed[row] = 0;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace

// Replaces the way text widths are measured; null brings back measuring with the strip's device
// context.
void SetNavigationTextMeasure(NavigationTextMeasure measure) { g_measure = measure ? measure : MeasureWithStripFont; }

// The first pass swaps the last character for three dots, and later passes drop the character
// before the dots. Once dotted, the measurement leaves out the last two dots. With 6 pixels per
// character and a width of 74 the limit is 60: "Contemporary" measures 72 and ends as
// "Contempo...", measured as 54. The text is lengthened at first, so the buffer must hold
// kNavigationTextBytes.
void ShortenNavigationText(HWND strip, char* text, int width) {
  std::string t = text;
  bool dotted = false;
  int measured = g_measure(strip, t.c_str());
  // Stops at five characters, two letters and the dots, however narrow the strip is. Texts of up
  // to 5 or of 500 and more characters are left whole.
  while (measured >= width - 14 && t.size() > 5 && t.size() < 500) {
    if (!dotted) {
      t.resize(t.size() - 1);
      t += "...";
      dotted = true;
    } else {
      t.erase(t.size() - 4, 1);
    }
    measured = g_measure(strip, t.substr(0, t.size() - 2).c_str());
  }
  std::snprintf(text, kNavigationTextBytes, "%s", t.c_str());
}

// Letters exist for hues that are multiples of 10 from 0 to 240, giving A to Y: 30 appends " - D",
// while 35 or 250 appends nothing. The caller's text must be terminated and have room for four
// more characters.
void AppendColourRampLetter(char* text) {
  const DesignSettings* s = ActiveSettings();
  if (!text || !ActiveDesign || !s) return;
  const int32_t step = s->ColourRampHue / 10;
  if (s->ColourRampHue % 10 != 0 || step < 0 || step > 24) return;
  char letter[8];
  std::snprintf(letter, sizeof letter, " - %c", 'A' + step);
  std::strcat(text, letter);
}

// Splits at the first backslash: "Chairs\Office" fills the category with Chairs and the
// subcategory with Office, and further backslashes stay in the second part. Without a backslash
// the subcategory row is not touched, so it must have been cleared before. The folder names
// written here remain when the lookup finds no better name.
void SetNavigationCategoryPath(const char* path) {
  if (!path) return;
  const char* slash = std::strchr(path, '\\');
  if (slash) {
    SetRow(1, std::string(path, size_t(slash - path)));
    SetRow(2, slash + 1);
  } else {
    SetRow(1, path);
  }
  NavRowHasMenu[1] = NavCategoryText[0] != 0;
  NavRowHasMenu[2] = NavSubcategoryText[0] != 0;
  LookUpCategoryNames(path);
}

// Replaces folder names by the display names of the kind's category file. The section named by the
// key word lists the categories as number plus key word, with the folder under the same key plus
// "Directory"; each category name is in turn a section listing its subcategories the same way.
// Rows without a match keep their text.
void LookUpCategoryNames(const char* path) {
  if (!path || !CategoryMarkingAllowed()) return;
  const LibraryFolderKind* kind = FindLibraryFolderKind(LibraryNavigationKind());
  const std::string program = casarix::GetProgramFolder();
  if (!kind || program.empty()) return;
  // Joined without a separator, so one of the two parts has to supply it.
  const std::string file = program + kind->categoryFile;
  const std::string k = kind->keyWord;
  auto read = [&](const std::string& section, const std::string& key) {
    char value[250];
    // The default is also the end mark, so a missing key, section or file reads as the end of the
    // list.
    GetPrivateProfileString(section.c_str(), key.c_str(), "Done", value, sizeof value, file.c_str());
    return std::string(value);
  };
  bool subMatched = false;
  for (int n = 1; n <= kCategorySlots; ++n) {
    const std::string key = std::to_string(n) + k;
    const std::string name = read(k, key);
    // Numbers must run without a gap, since the first missing name ends the list. A missing folder
    // merely skips that entry, along with its subcategories.
    if (name == "Done") break;
    const std::string folder = read(k, key + "Directory");
    if (folder == "Done") continue;
    for (int m = 1; m <= kCategorySlots; ++m) {
      const std::string subKey = std::to_string(m) + name;
      const std::string sub = read(name, subKey);
      if (sub == "Done") break;
      const std::string subFolder = read(name, subKey + "Directory");
      if (subFolder == "Done") continue;
      // Folders are compared without regard to case. The first matching subcategory wins, even if
      // a later entry names the same folders.
      if (!subMatched && strcasecmp((folder + "\\" + subFolder).c_str(), path) == 0) {
        SetRow(1, name);
        SetRow(2, sub);
        subMatched = true;
      }
    }
    // There is no such guard here: if two categories share the folder, the later one's name stays
    // in the row.
    if (strcasecmp(folder.c_str(), path) == 0) SetRow(1, name);
  }
}

// The entry point after any change of library, group or category. Clearing comes first because
// PathTexts fills in just what applies. Without a strip window the texts are still brought up to
// date and the right panes placed.
void UpdateLibraryNavigation() {
  if (!CurrentPlanProfile().contentLibraries && !LibraryHostsNavigator()) return;
  HWND strip = LibraryNavWindow;
  NavRowHasMenu[0] = NavRowHasMenu[1] = NavRowHasMenu[2] = 0;
  NavLibraryText[0] = NavCategoryText[0] = NavSubcategoryText[0] = 0;
  if (!strip) {
    PathTexts();
    PlaceRightPanes(true);
    return;
  }
  PathTexts();
  RECT client{};
  GetClientRect(strip, &client);
  for (int i = 0; i < 3; ++i) {
    // Shortens a copy, because the full text is still needed for the tooltips. The copies must be
    // ready before LayOut, which repaints immediately.
    std::snprintf(NavDisplayTexts[i], kNavigationTextBytes, "%s", Row(i));
    ShortenNavigationText(strip, NavDisplayTexts[i], client.right - client.left);
  }
  LayOut(strip);
  // Follows the layout because the tip rectangles take their width from the strip's new client
  // area.
  UpdateTips(strip);
}

// Ignored without an open design. The rows are tried first, then the toggle, and the view is
// invalidated afterwards whether or not the click hit anything.
void HandleNavigationClick(HWND window, int x, int y) {
  if (!LibraryDesignOpen()) return;
  const POINT p{x, y};
  if (NavLibraryText[0]) {
    const int rows = RowCount();
    for (int row = 0; row < rows; ++row) {
      const RECT rect = RowRect(window, row);
      if (!PtInRect(&rect, p)) continue;
      // The lower rows do not check their flag; BuildNavigationMenu gives null when the kind has
      // no menu for a row.
      if (row > 0 || NavRowHasMenu[0]) OpenRowMenu(window, row);
      break;
    }
  }
  if (SnapdropPressable()) {
    RECT client{};
    GetClientRect(window, &client);
    const int top = SnapdropTop();
    // With one row this accepts y from 19 to 33, as PtInRect leaves out the bottom edge.
    const RECT snap{2, top, client.right - 2, top + 15};
    if (PtInRect(&snap, p)) {
      SnapdropMode = SnapdropMode ? 0 : 1;
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
  }
  // The view the entries act on shows what the toggle does next.
  if (Host().insertView) {
    if (HWND view = LibraryInsertView()) InvalidateRect(view, nullptr, FALSE);
  } else {
    InvalidatePlanView();
  }
}

// Lets the two trim commands through to the path the menus use, which also updates the strip;
// other commands are ignored.
void ChooseTrimLibrary(int32_t command) {
  if (command == kCmdBaseTrimLibrary || command == kCmdCrownTrimLibrary) RunNavigationCommand(command);
}

LRESULT CALLBACK LibraryNavWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateStripFont(window);
      RegisterTips(window);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_LBUTTONDOWN:
      HandleNavigationClick(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case WM_NCMOUSEMOVE:
      FlushPendingRedraws();
      break;
    case WM_CLOSE:
      // Closing hides the strip and returns without the default handling, which would destroy the
      // window. It therefore keeps its font and tooltips and can be shown again by LayOut.
      ShowWindow(window, SW_HIDE);
      if (Host().navigator.closed) Host().navigator.closed();
      else RevertToSelectTool(1);
      return 0;
    case WM_DESTROY:
      DestroyStripFont(window);
      break;
    default: break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
