/*
 * Fills the library's scrolling bar with square entry windows for the current page and handles the
 * bar's own messages. The fills run through FillFrame, which removes the old entries, lets a
 * callback make new ones slot by slot, then sets the scroll range and restores the page's
 * position. The callbacks draw on folder listings, search hits, built-in ids or a paint list, and
 * the entry makers attach a file record and usually a tip read from the item's info file. Scroll
 * position and maximum are file-level state: FillFrame sets them, and the scroll handlers move
 * within them until the next fill.
 */
#include "library/library_bar.h"
#include "core/program/profile/plan.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "builders/library_choice.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "core/kinds/plant_info.h"
#include "core/kinds/plant_library.h"
#include "core/records/selection.h"
#include "core/appearance/texture_catalogue.h"
#include "library/component_library.h"
#include "library/library_entries.h"
#include "library/library_host.h"
#include "library/library_services.h"
#include "library/object_search.h"
#include "library/paint_catalog.h"
#include "plan/plan_bitmap.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "view3d/sun_shading.h"

// Counts slots, not windows: a place left empty on purpose, or one whose window could not be made,
// can be included.
int32_t LibraryEntryCount = 0;

namespace {

constexpr int kLine = 72;  // entries are 73 pixels square and share one pixel line

// Pixels scrolled off the top of the bar, kept between 0 and g_scrollMaximum. It belongs to the
// page now shown; SavedScrollPosition holds the value for each page.
int32_t g_scrollPosition = 0;
int32_t g_scrollMaximum = 0;

// A value of the item info file; false when the key is missing (it reads the default "Done").
bool ReadKey(const char* info, const char* section, const char* key, std::string* value, DWORD size = 250) {
  // The buffer has the full size for the call and is then cut at the first zero byte, so that the
  // comparison sees only the text.
  std::string buffer(size, '\0');
  GetPrivateProfileString(section, key, "Done", buffer.data(), size, info);
  buffer.resize(std::strlen(buffer.c_str()));
  // On a missing key *value is left untouched, so callers start with an empty string. A key that
  // is present but empty gives true and an empty value.
  if (buffer == "Done") return false;
  *value = buffer;
  return true;
}

// A missing key and an empty one both give an empty string here; callers that must tell them apart
// use ReadKey itself.
std::string Description(const char* info, const char* key, DWORD size = 250) {
  std::string value;
  ReadKey(info, "Description", key, &value, size);
  return value;
}

// The item's name key; an info file that holds no name (short or damaged) names the item by its
// file name.
std::string ItemName(const char* info, const char* key) {
  std::string name = Description(info, key, 510);
  if (!name.empty()) return name;
  name = info;
  const size_t slash = name.find_last_of('\\');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind('.');
  // A dot in first place is not taken as the start of an extension, so the name never becomes
  // empty this way. For example "C:\Lib\Oak.QTI" gives "Oak".
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string FormattedLength(float inches) { return LibraryLengthText(inches); }

// Door, window (10, 11) and trim (12) tips: the name, the description and the size.
std::string ComponentTip(const char* info, int16_t entryKind) {
  // Trim has its own set of key names; kinds 10 and 11 share the Attachment keys. The layout of
  // the tip is the same for both.
  const bool trim = entryKind == 12;
  std::string description, width, height;
  std::string tip = ItemName(info, trim ? "TrimName" : "AttachmentName");
  if (ReadKey(info, "Description", trim ? "TrimDescription" : "AttachmentDescription", &description) &&
      !description.empty() && description != "no description")
    tip += "   -   " + description;
  // The height is looked up only when there is a width, so a size never starts with " x ".
  if (ReadKey(info, "Description", trim ? "TrimWidth" : "AttachmentWidth", &width) && !width.empty()) {
    tip += "   -   " + FormattedLength(static_cast<float>(std::atof(width.c_str())));
    // A trim height key that is present but empty still shows, as length 0, because atof of an
    // empty text is 0; for doors and windows an empty height is left out.
    if (ReadKey(info, "Description", trim ? "TrimHeight" : "AttachmentHeight", &height) && (trim || !height.empty()))
      tip += " x " + FormattedLength(static_cast<float>(std::atof(height.c_str())));
  }
  return tip;
}

// Colours, materials and mouldings with files: the name, the size (or "Stretch") and whether
// black is transparent.
std::string MaterialTip(const char* info) {
  std::string tip = ItemName(info, "Name") + " ------ ";
  // GetPrivateProfileInt returns an unsigned value; the cast to int brings back the negative
  // number that marks a stretched side. A missing key reads as 0 and is shown as a length.
  const int w = static_cast<int>(GetPrivateProfileInt("Size", "Width", 0, info));
  const int h = static_cast<int>(GetPrivateProfileInt("Size", "Height", 0, info));
  if (w < 0)
    tip += LookupUiText(" (Width:Stretch, Height:");
  else
    tip += std::string(LookupUiText("(Width:")) + FormattedLength(float(w)) + LookupUiText(", Height:");
  tip += h < 0 ? std::string(LookupUiText("Stretch")) : FormattedLength(float(h));
  tip += ")";
  if (GetPrivateProfileInt("Opacity", "Alpha", 0, info) == 1) tip += LookupUiText(" ----- Transparent Black");
  return tip;
}

// Tips of 511 characters at most (texts are CP1252: one byte a character).
std::string CutTip(std::string tip) {
  if (tip.size() > 511) tip.resize(511);
  return tip;
}

// Does nothing without a tooltip window or without text, so callers need not check for an empty
// tip. With TTF_IDISHWND the tool is identified by the entry's window handle, and TTF_SUBCLASS
// lets the tooltip see the mouse messages itself.
void RegisterTip(HWND bar, HWND entry, const std::string& text) {
  HWND tips = TheProgram().toolTip;
  if (!tips || text.empty()) return;
  TOOLINFO info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = bar;
  info.uId = reinterpret_cast<UINT_PTR>(entry);
  // lpszText needs a writable pointer, so the shortened text lives in a local that outlasts the
  // SendMessage call.
  std::string cut = CutTip(text);
  info.lpszText = cut.data();
  SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

// Declared ahead because CreateLibraryEntry uses it before its definition further down.
std::string TipOfInfoFile(const char* infoPath, int16_t entryKind);

void SetEntryCursor(HWND entry, const char* name) {
  // This changes the cursor of the window class, which the entries share, not of one window. It
  // fits because a fill makes entries of a single kind. An unknown cursor name leaves the class as
  // it is.
  if (HCURSOR c = FindProgramCursor(name)) SetClassLongPtr(entry, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(c));
}

HWND MakeEntryWindow(HWND bar, int y, int32_t number, DWORD edge, DWORD exStyle) {
  if (!bar) return nullptr;
  // The entry's number becomes its child window id. The -1 for x puts the left border line just
  // outside the bar, as the first slot's y does with the top line.
  return CreateWindowEx(exStyle, "SymEntryClass", "", WS_CHILD | WS_VISIBLE | edge, -1, y, 73, 73, bar,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(number)), TheProgram().instance, nullptr);
}

// The plant filter step of the entry makers: false when the plant is to be left out.
template <class Read>
bool PlantShows(Read read) {
  const DesignSettings* s = ActiveSettings();
  // The plant's info is read only when the filter can really leave something out, which spares a
  // read per plant on an unfiltered page.
  if (!ActiveDesign || !s || PlantFilterPassesAll(*s)) return true;
  PlantInfo* plant = read();
  if (!plant) return true;  // no memory: the plant is shown
  const bool shows = PassesPlantFilter(*plant, *s);
  // The info that read() returned belongs to this function, so the verdict is taken first and the
  // info freed before returning.
  FreePlantInfo(plant);
  return shows;
}

// ----- the fill frame -----

struct Slots {
  HWND bar;
  int32_t slot = 0;
  // Slots 0, 1 and 2 lie at y -1, 71 and 143: 73-pixel windows at steps of 72, so neighbours
  // overlap by their border line.
  int y() const { return -1 + kLine * slot; }
  // Entry numbers start at 1 while slots start at 0; saved selections use the number.
  int32_t number() const { return slot + 1; }
};

// Says what is checked before the bar is touched. AfterDestroy checks nothing first, so the old
// entries go even when no design is open; with the other two a failed check leaves the bar as it
// was.
enum class DesignTest { AfterDestroy, BeforeHideWithCanvas, BeforeHideWithSettings };

bool HasDesignFor(DesignTest test) {
  if (!LibraryDesignOpen()) return false;
  // BeforeHideWithSettings asks only for an open design at this point; the insert view is still
  // required later, before entries are made.
  return test == DesignTest::BeforeHideWithSettings || LibraryInsertView() != nullptr;
}

// A program that hosts the bar in place of the content libraries scrolls every page from 0.
int32_t ScrollFloor(int32_t pageFloor) { return CurrentPlanProfile().hostsLibraryBar ? 0 : pageFloor; }

// Hidden while it fills, the old entries gone, the page's entries, the scroll range raised to the
// page's floor, the saved position within it, one redraw, shown again.
template <class Enumerate>
void FillFrame(int16_t page, int32_t scrollFloor, DesignTest test, bool hourglass, Enumerate enumerate) {
  HWND bar = LibraryItemBar;
  if (casarix::GetProgramFolder().empty() || !bar) return;
  if (test != DesignTest::AfterDestroy && !HasDesignFor(test)) return;
  const bool wasVisible = IsWindowVisible(bar) != 0;
  // Hiding without redraw keeps the user from seeing entries vanish and appear one by one. A bar
  // that was hidden already stays hidden at the end too.
  if (wasVisible)
    SetWindowPos(bar, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (HDC dc = GetDC(bar)) {
    SetWindowOrgEx(dc, 0, 0, nullptr);
    ReleaseDC(bar, dc);
  }
  Slots slots{bar};
  DestroyLibraryBarEntries(bar);
  // Entries are made only with an open design and an insert view; for AfterDestroy pages this is
  // the first such check.
  if (!LibraryDesignOpen() || !LibraryInsertView()) return;
  HCURSOR previous = hourglass ? SetCursor(LoadCursor(nullptr, IDC_WAIT)) : nullptr;
  // The callback returns false to say that the page has no entries to show, which sends its saved
  // position back to the top below.
  const bool emptied = !enumerate(slots);
  if (hourglass) SetCursor(previous);
  LibraryEntryCount = slots.slot;
  RECT client{};
  GetClientRect(bar, &client);
  // With 10 slots in a client area 400 pixels high the maximum is 720 - 400 - 1 = 319. With 3
  // slots it would be -185, so the floor applies. Windows hides a scroll bar whose range is 0 to
  // 0; a floor of 1 keeps it visible, while Scroll ignores a maximum of 1 or less.
  g_scrollMaximum = std::max<int32_t>(slots.slot * kLine - (client.bottom - client.top) - 1, ScrollFloor(scrollFloor));
  SetScrollRange(bar, SB_VERT, 0, g_scrollMaximum, FALSE);
  // A reference, so that the reset to 0 below is remembered for the page.
  int32_t& saved = SavedScrollPosition(page);
  if (emptied) saved = 0;
  // The list may be shorter, or the bar taller, than when the position was saved, so it is brought
  // into the new range.
  g_scrollPosition = std::clamp<int32_t>(saved, 0, g_scrollMaximum);
  // The entries were made at unscrolled coordinates; ScrollWindow moves the child windows up to
  // match the restored position. It must come after the entries are made and before the redraw.
  if (g_scrollPosition) ScrollWindow(bar, 0, -g_scrollPosition, nullptr, nullptr);
  SetScrollPos(bar, SB_VERT, g_scrollPosition, TRUE);
  RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (HWND frame = TheProgram().frame)
    if (HDC dc = GetDC(frame)) {
      DrawFrameEdge(dc, 0);
      ReleaseDC(frame, dc);
    }
  if (wasVisible) SetWindowPos(bar, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Calls each(name) for the files of the folder that match the pattern, in the listing's order.
template <class Each>
void ForEachFile(const std::string& folder, const char* pattern, Each each) {
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((folder + "\\" + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // In a do-while loop continue goes on to the FindNextFile test, so a skipped folder still
    // moves the search forward.
    if (!found.cFileName[0] || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    // A callback ends the listing by returning false; leaving by break, not return, makes sure
    // that the search handle is closed.
    if (!each(std::string(found.cFileName))) break;
  } while (FindNextFile(search, &found));
  FindClose(search);
}

// The files of one folder in the listing's order, and their names without regard to case: one
// listing gives a page's passes their files and tells which side files (info, preview) exist, in
// place of a listing a pass and one lookup per file.
class FolderNames {
 public:
  // The folder is read once, here; files added or removed later are not seen by this object. A
  // folder that cannot be listed gives an empty set.
  explicit FolderNames(const std::string& folder) {
    ForEachFile(folder, "*", [&](const std::string& name) {
      files_.push_back(name);
      names_.insert(Folded(name));
      return true;
    });
  }
  // Calls each(name) for the files that match the pattern, in the listing's order, as a listing
  // of the pattern gives them.
  template <class Each>
  void ForEachMatching(const char* pattern, Each each) const {
    // The callback runs only for names that match, and a false from it ends the loop, as in
    // ForEachFile.
    for (const std::string& name : files_)
      if (casarix::MatchesWildcard(name, pattern) && !each(name)) break;
  }
  // The side file of the file `name` (full path `full`) with the letters in place of its last
  // three characters; empty when the folder holds none.
  std::string Side(const std::string& full, const std::string& name, const char* letters) const {
    // Counts on an extension of three characters: "Oak.QTX" with "QTI" becomes "Oak.QTI". Names
    // too short for that have no side file.
    if (full.size() <= 4 || name.size() < 3 || !letters) return {};
    const std::string side = name.substr(0, name.size() - 3) + letters;
    // The test ignores case, but the path returned carries the letters as the caller wrote them,
    // not as the folder spells them.
    return names_.count(Folded(side)) ? full.substr(0, full.size() - 3) + letters : std::string();
  }

 private:
  std::vector<std::string> files_;
  static std::string Folded(std::string name) {
    // Folding by CP1252 makes accented letters match too. The cast to unsigned char keeps codes
    // above 127 from turning negative.
    for (char& c : name) c = static_cast<char>(casarix::Cp1252Lower(static_cast<unsigned char>(c)));
    return name;
  }
  std::unordered_set<std::string> names_;
};

// What a folder page keeps as an entry's data path.
enum class DataPath { Full, CategoryFile, AccessoryFile };

// The fills give these values by position, so the order of the fields matters; a new field belongs
// at the end, with a default, to leave the existing lists valid.
struct FolderPage {
  int16_t page;
  // The library command whose current category names the subfolder to list.
  int32_t kind;
  const char* root;            // under the program folder, with both separators
  const char* patterns[2];     // the passes; the second may be null
  DataPath data;
  const char* infoLetters;
  const char* previewLetters;
  int16_t entryKind;
  int32_t scrollFloor;
  bool infoRequired = false;   // items without an info file are left out
  bool hourglass = false;
  DesignTest test = DesignTest::AfterDestroy;
};

// Lists one category folder for a page and makes an entry for each item. The side files are looked
// up in the same listing, so no further file lookups are made for them here.
void FillFolderPage(const FolderPage& p) {
  FillFrame(p.page, p.scrollFloor, p.test, p.hourglass, [&](Slots& s) {
    const std::string category = CurrentCategory(p.kind);
    const std::string folder = casarix::GetProgramFolder() + p.root + category;
    const FolderNames names(folder);
    // An item found by an earlier pass (an object's .KSP beside its .QOB) is one entry, under the
    // first: a second entry would be a ghost that nothing could delete or move.
    std::vector<std::string> listed;
    for (const char* pattern : p.patterns) {
      if (!pattern) continue;
      // Only names from earlier passes are compared. In the first pass this is 0 and nothing is
      // skipped; if that pass lists "Chair", a "chair" with the second pattern's extension is
      // passed over.
      const size_t earlier = listed.size();
      names.ForEachMatching(pattern, [&](const std::string& name) {
        const std::string stem = name.substr(0, name.rfind('.'));
        // Returning true means "go on with the next file"; the item is skipped without taking a
        // slot.
        for (size_t i = 0; i < earlier; ++i)
          if (casarix::EqualNoCase(listed[i], stem)) return true;
        listed.push_back(stem);
        const std::string full = folder + "\\" + name;
        const std::string info = names.Side(full, name, p.infoLetters);
        // The stem is already in the list at this point, so an item left out for want of an info
        // file is not picked up by the second pass either.
        if (p.infoRequired && info.empty()) return true;
        // For "Red.QTX" in the category "Brick", Full gives the whole path, CategoryFile
        // "Brick\Red.QTX" and AccessoryFile "Accessories\Brick\Red.QTX".
        const std::string data = p.data == DataPath::Full           ? full
                                 : p.data == DataPath::CategoryFile ? category + "\\" + name
                                                                    : "Accessories\\" + category + "\\" + name;
        const std::string preview = names.Side(full, name, p.previewLetters);
        CreateLibraryEntry(s.bar, preview.c_str(), data.c_str(), info.c_str(), s.y(), s.number(), p.entryKind);
        // The slot is taken whatever CreateLibraryEntry returned, unlike in FillFromHits.
        ++s.slot;
        return true;
      });
    }
    return true;
  });
}

// The entries of a hit list: only those made take a slot.
void FillFromHits(Slots& s, const std::vector<LibrarySearchHit>& hits, int16_t entryKind) {
  for (const LibrarySearchHit& h : hits)
    if (CreateLibraryEntry(s.bar, h.previewPath, h.dataPath, h.infoPath, s.y(), s.number(), entryKind)) ++s.slot;
}

// One built-in plant of page 4; the slot after the 628th id of a group stays empty.
void AddBuiltInPlant(Slots& s, int32_t id, int32_t index) {
  if (CreateLibraryEntryById(s.bar, id, s.y(), s.number(), 6)) ++s.slot;
  // The gap depends on the plant's index in its group, not on the slot, so it is also left when
  // the filter hides that plant.
  if (index == 627) ++s.slot;
}

bool FillBuiltInPage(Slots& s) {
  const BuiltInLibraryGroups& g = LibraryGroups;
  switch (LibraryPage) {
    case 1:
      // The slot moves on in the loop header, so an entry that could not be made leaves a gap and
      // the later ones keep their numbers.
      for (int32_t i = 0; i < 12; ++i, ++s.slot) CreateLibraryEntryById(s.bar, g.colourFirst + i, s.y(), s.number(), 4);
      return true;
    case 2:
      for (int32_t i = 0; i < g.materialCount; ++i, ++s.slot)
        CreateLibraryEntryById(s.bar, g.materialFirst + i, s.y(), s.number(), 5);
      return true;
    case 4: {
      // The search group has no run of ids of its own. Its hits name a plant by its group's first
      // id and its index there, and that index is passed on so that the gap rule of
      // AddBuiltInPlant still holds.
      if (g.plantFirst == PlantSearchGroupId) {
        for (const PlantGroupHit& h : PlantGroupSearchHits) AddBuiltInPlant(s, h.firstId + h.index, h.index);
        return true;
      }
      const DesignSettings* settings = ActiveSettings();
      // Progress is shown only with the filter on, since reading the plants' info is then the slow
      // part.
      const bool progress = settings && settings->PlantFilterOn;
      if (progress) {
        // Shown first: showing clears the cancel flag, which the reset's Escape test may set.
        ShowSearchProgress(true);
        SetSearchProgressText(LookupUiText("Filtering Plants"), true);
        StepSearchProgress(0, g.plantCount);
      }
      for (int32_t i = 0; i < g.plantCount; ++i) {
        AddBuiltInPlant(s, g.plantFirst + i, i);
        // A true from the step ends the loop; the plants made so far stay on the page.
        if (progress && StepSearchProgress(1, g.plantCount)) break;
      }
      if (progress) ShowSearchProgress(false);
      return true;
    }
    case 7:
      for (int32_t i = 0; i < g.mouldingCount; ++i, ++s.slot)
        CreateLibraryEntryById(s.bar, g.mouldingFirst + i, s.y(), s.number(), 7);
      return true;
    case 8:
      for (int32_t n = 1; n <= 45; ++n, ++s.slot) CreateLibraryEntryById(s.bar, n, s.y(), s.number(), 4);
      return true;
    default:
      return false;  // no entries; the position goes back to the top
  }
}

// "<plant>AV.qtx" beside "<plant>.qtx" is the plant seen from above, drawn in the plan and the 3D
// view: part of that plant, not a plant of its own.
bool IsTopViewOfPlant(const std::string& path) {
  // Seven characters are the least that leave a plant name in front of "AV.qtx".
  if (path.size() < 7) return false;
  std::string tail = path.substr(path.size() - 6);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (tail != "AV.QTX") return false;
  // The ending alone does not decide: "RoseAV.qtx" is a top view only when "Rose.qtx" exists, and
  // "Agav.qtx" stays a plant as long as there is no "Ag.qtx".
  const std::string plant = path.substr(0, path.size() - 6) + ".qtx";
  return GetFileAttributes(plant.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Empty when the entry has no record or no data path, as with built-in items, custom textures and
// paints, which are made without one.
std::string EntryDataPath(int32_t number) {
  const LibraryItemFiles* files = LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, number));
  return files && files->dataPath ? files->dataPath : std::string();
}

void ScrollTo(HWND bar, int32_t position) {
  position = std::clamp<int32_t>(position, 0, g_scrollMaximum);
  if (position == g_scrollPosition) return;
  SetScrollPos(bar, SB_VERT, position, TRUE);
  // Uses the old position, so g_scrollPosition may change only afterwards. Going from 72 to 144
  // gives -72, which moves the entries up by one line.
  ScrollWindow(bar, 0, g_scrollPosition - position, nullptr, nullptr);
  UpdateWindow(bar);
  g_scrollPosition = position;
  // Saved at each move, so that the next fill of this page returns to the same place.
  SavedScrollPosition(LibraryPage) = position;
}

void Scroll(HWND bar, WPARAM wParam) {
  // A maximum of 0 or 1 means that the entries fit; 1 is just the floor that some pages ask for.
  if (g_scrollMaximum <= 1) return;
  RECT client{};
  GetClientRect(bar, &client);
  // A page step is one entry less than the visible height, so an entry of the former view stays in
  // sight: 400 pixels give a step of 328.
  const int32_t page = (client.bottom - client.top) - kLine;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: ScrollTo(bar, g_scrollPosition - kLine); break;
    case SB_LINEDOWN: ScrollTo(bar, g_scrollPosition + kLine); break;
    case SB_PAGEUP: ScrollTo(bar, g_scrollPosition - page); break;
    case SB_PAGEDOWN: ScrollTo(bar, g_scrollPosition + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollTo(bar, static_cast<int16_t>(HIWORD(wParam))); break;
    default: break;
  }
}

// A new size keeps the built-in and plant pages; the folder pages are made again.
void RefillAfterSize() {
  // The scroll maximum depends on the bar's height and is worked out only in FillFrame, so a page
  // needs a new fill to take in a new size.
  switch (LibraryPage) {
    case 3: FillObjectLibraryBar(); break;
    case 6: FillTemplateLibraryBar(); break;
    case 9: FillCustomTextureLibraryBar(); break;
    case 11: FillCustomMaterialLibraryBar(); break;
    case 12: FillSymbolLibraryBar(); break;
    case 13:
    // Both component pages use one fill, which picks doors or windows from LibraryKind, not from
    // the page number.
    case 14: FillComponentLibraryBar(); break;
    case 15: FillTrimLibraryBar(); break;
    case 16: FillAccessoryLibraryBar(); break;
    case 17: LoadPaintCatalog(); break;
    case 1:
    case 2:
      // A host's colour and material pages take the new height's scroll range too.
      if (CurrentPlanProfile().hostsLibraryBar) RefreshLibraryBar();
      break;
    default: break;
  }
}

}  // namespace

// ----- the fills -----

namespace {
// A program without content libraries fills only the 2D symbols' page.
bool ContentLibrariesOn() {
  // A program that hosts the bar counts as having content libraries, even when its own
  // contentLibraries setting is off.
  const PlanProfile& p = CurrentPlanProfile();
  return p.contentLibraries || p.hostsLibraryBar;
}
}  // namespace

void FillObjectLibraryBar() {
  if (!ContentLibrariesOn()) return;
  // While a search is shown the page lists its hits from all that the search found, not the
  // current category's folder.
  if (!ObjectSearchShown) {
    const LibraryBarHost& host = CurrentPlanProfile().libraryBar;
    FillFolderPage({3, kCmdLibraryObjects, "\\Objects\\", {host.objectPatterns[0], host.objectPatterns[1]},
                    DataPath::Full, "QOD", "QPV", 2, 1, false, true});
    return;
  }
  FillFrame(3, 1, DesignTest::AfterDestroy, true, [](Slots& s) {
    FillFromHits(s, ObjectSearchHits, 2);
    return true;
  });
}

void FillTemplateLibraryBar() {
  if (!ContentLibrariesOn()) return;
  FillFolderPage({6, kCmdLibraryTemplates, "\\Templates\\", {"*.QTF", nullptr},
                  DataPath::Full, "QTD", "QTP", 2, 0});
}

void FillCustomTextureLibraryBar() {
  if (!ContentLibrariesOn()) return;
  FillFrame(9, 1, DesignTest::AfterDestroy, false, [](Slots& s) {
    // The info files are themselves the items here, so the listing goes by "*.QTI" and the entry
    // gets no data path.
    ForEachFile(casarix::GetProgramFolder() + "\\Textures\\Custom", "*.QTI", [&](const std::string& name) {
      const std::string info = casarix::GetProgramFolder() + "\\Textures\\Custom\\" + name;
      const std::string preview = LibraryItemSidePath(info, "QPV");
      CreateCustomTextureEntry(s.bar, preview.c_str(), info.c_str(), s.y(), s.number(), 9);
      ++s.slot;
      return true;
    });
    return true;
  });
}

void FillPlantLibraryBar() {
  if (!ContentLibrariesOn()) return;
  FillFrame(10, 0, DesignTest::AfterDestroy, true, [](Slots& s) {
    // Search hits do not bypass the plant filter: CreateLibraryEntry applies it to kind 6, and a
    // hit it refuses takes no slot.
    if (PlantSearchShown) {
      FillFromHits(s, CustomPlantSearchHits, 6);
      return true;
    }
    const DesignSettings* settings = ActiveSettings();
    const bool progress = settings && settings->PlantFilterOn;
    if (progress) {
      ShowSearchProgress(true);
      SetSearchProgressText(LookupUiText("Filtering Plants"), true);
      // The progress total is a fixed 250, not the number of files in the folder; the steps below
      // use the same figure.
      StepSearchProgress(0, 250);
    }
    const std::string category = CurrentCategory(kCmdLibraryCustomPlants);
    const std::string folder = casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\" + category;
    const FolderNames names(folder);
    names.ForEachMatching("*.QTX", [&](const std::string& name) {
      const std::string full = folder + "\\" + name;
      if (IsTopViewOfPlant(full)) return true;
      const std::string info = names.Side(full, name, "QTI");
      const std::string preview = names.Side(full, name, "QPV");
      // A plant that the filter leaves out gives no window and takes no slot, so the plants shown
      // stand without gaps.
      if (CreateLibraryEntry(s.bar, preview.c_str(), full.c_str(), info.c_str(), s.y(), s.number(), 6)) ++s.slot;
      if (FindPlantPending && full == PlantItemName) {
        FindPlantPending = 0;
        // Read after the slot has moved on, so s.slot is now the number, counted from 1, of the
        // entry just made. The pending flag is cleared so that later fills leave the selection
        // alone.
        SavedSelection(10) = s.slot;
      }
      // Returning false ends the listing when the progress step asks to stop; without a filter it
      // runs to the end.
      return !(progress && StepSearchProgress(1, 250));
    });
    if (progress) ShowSearchProgress(false);
    return true;
  });
}

void FillCustomMaterialLibraryBar() {
  if (!ContentLibrariesOn()) return;
  // The running program decides which entry kind custom materials get and whether those without an
  // info file are left out.
  const LibraryBarHost& host = CurrentPlanProfile().libraryBar;
  FillFolderPage({11, kCmdLibraryCustomMaterials, "\\Textures\\CustomTextures\\",
                  {"*.QTX", nullptr}, DataPath::CategoryFile, "QTI", "QPV", host.customMaterialEntryKind, 0,
                  host.customMaterialNeedsInfo});
}

void FillSymbolLibraryBar() {
  FillFolderPage({12, kCmdLibrarySymbols, "\\2DSymbols\\", {"*.QSY", nullptr}, DataPath::Full,
                  "QTI", "QPV", 2, 0});
}

void FillComponentLibraryBar() {
  if (!ContentLibrariesOn()) return;
  // Any kind other than doors fills the windows page. Both use entry kind 10.
  const bool doors = LibraryKind == kCmdLibraryDoors;
  FillFolderPage({doors ? kLibraryBarDoorComponents : kLibraryBarWindowComponents,
                  doors ? kCmdLibraryDoors : kCmdLibraryWindows,
                  doors ? "\\Components\\Doors\\" : "\\Components\\Windows\\", {"*.QTF", nullptr}, DataPath::Full,
                  "QTI", "QPV", 10, 0});
}

void FillTrimLibraryBar() {
  if (!ContentLibrariesOn()) return;
  // With BeforeHideWithCanvas, a call without an open design or insert view returns early and the
  // old entries stay.
  FillFolderPage({kComponentPageTrim, kCmdLibraryTrim, "\\Components\\Trim\\",
                  {"*.QTF", nullptr}, DataPath::CategoryFile, "QTI", "QPV", 12, 1, false, false,
                  DesignTest::BeforeHideWithCanvas});
}

void FillAccessoryLibraryBar() {
  if (!ContentLibrariesOn()) return;
  FillFolderPage({kLibraryPageAccessories, kCmdLibraryAccessories,
                  "\\Textures\\CustomTextures\\Accessories\\", {"*.QTX", nullptr}, DataPath::AccessoryFile, "QTI", "QPV", 9,
                  0});
}

void RefreshLibraryBar() {
  if (!ContentLibrariesOn()) return;
  // The floor of 1 is used for the built-in pages alike; the wait cursor is kept for page 4, where
  // plants may have to be read and filtered.
  FillFrame(LibraryPage, 1, DesignTest::BeforeHideWithSettings, LibraryPage == 4, FillBuiltInPage);
}

// ----- the entries -----

HWND CreateLibraryEntry(HWND bar, const char* previewPath, const char* dataPath, const char* infoPath, int y,
                        int32_t number, int16_t entryKind) {
  // The filter comes before the window is made, so a plant left out costs no window. A null result
  // therefore means filtered out or not created, and callers that count slots by it treat both the
  // same.
  if (entryKind == 6 && !PlantShows([&] { return dataPath ? NewPlantInfoFromFile(dataPath) : nullptr; }))
    return nullptr;
  HWND entry = MakeEntryWindow(bar, y, number, WS_BORDER, 0);
  if (!entry) return nullptr;
  // Doors and windows (10, 11) get "Finger"; plants (6), kinds below 4 and above 12 get
  // "FingerDrag"; what remains, 4, 5, 7, 8, 9 and 12, gets "Finger3D".
  SetEntryCursor(entry, entryKind == 10 || entryKind == 11                     ? "Finger"
                        : entryKind == 6 || entryKind < 4 || entryKind > 12 ? "FingerDrag"
                                                                              : "Finger3D");
  // Without memory for the record the entry still exists and keeps its place, but has no files and
  // no tip.
  if (LibraryItemFiles* files = NewLibraryItemFiles(entryKind, number, previewPath, dataPath, infoPath)) {
    SetLibraryEntryFiles(entry, files);
    if (files->infoPath) RegisterTip(bar, entry, TipOfInfoFile(files->infoPath, entryKind));
  }
  return entry;
}

HWND CreateLibraryEntryById(HWND bar, int32_t itemId, int y, int32_t number, int16_t entryKind) {
  if (entryKind == 6 && !PlantShows([&] { return NewPlantInfoById(itemId); })) return nullptr;
  // Built-in items have a sunken static edge where items from files have a plain border.
  HWND entry = MakeEntryWindow(bar, y, number, 0, WS_EX_STATICEDGE);
  if (!entry) return nullptr;
  const bool swatch = entryKind == 4 || entryKind == 5 || entryKind == 7 || entryKind == 8 || entryKind == 9 ||
                      entryKind == 12;
  SetEntryCursor(entry, swatch ? "Finger3D" : "FingerDrag");
  // A built-in item has no paths; its id is what identifies it. For kind 4 the id goes into
  // colourIndex, for the others into itemId.
  if (LibraryItemFiles* files = NewLibraryItemFiles(entryKind, number, nullptr, nullptr, nullptr)) {
    (entryKind == 4 ? files->colourIndex : files->itemId) = itemId;
    SetLibraryEntryFiles(entry, files);
  }
  // Stays empty for kinds that have no info file here, such as colours, and those entries then get
  // no tip.
  char info[kTexturePathBytes] = {};
  const char* key = "Name";
  if (entryKind == 5 || entryKind == 6) GetTextureInfoPath(itemId, info);
  if (entryKind == 6) key = "CommonName";
  if (entryKind == 7) GetTrimTextureInfoPath(itemId, info);
  // Description is used, not ItemName, so an item without a name gets no tip instead of the info
  // file's name.
  if (info[0]) RegisterTip(bar, entry, Description(info, key, 510));
  return entry;
}

void FillPaintLibraryBar(const std::vector<PaintBarItem>& paints, const std::string& infoPath, int32_t catId) {
  FillFrame(17, 0, DesignTest::BeforeHideWithCanvas, true, [&](Slots& slots) {
    for (const PaintBarItem& paint : paints) {
      if (HWND entry = MakeEntryWindow(slots.bar, slots.y(), slots.number(), 0, WS_EX_STATICEDGE)) {
        SetEntryCursor(entry, "Finger3D");
        if (LibraryItemFiles* files = NewLibraryItemFiles(9, slots.number(), nullptr, nullptr, infoPath.c_str())) {
          // Paint channels are kept as 8-bit values, 0 to 255, while CreateCustomTextureEntry
          // stores 16-bit ones in the same fields. The mask drops higher bits.
          files->red = uint16_t(paint.red & 0xFF);
          files->green = uint16_t(paint.green & 0xFF);
          files->blue = uint16_t(paint.blue & 0xFF);
          files->catId = catId;
          SetLibraryEntryFiles(entry, files);
        }
        // The tip is the paint's own name, because the whole list shares one info file.
        RegisterTip(slots.bar, entry, paint.name);
      }
      ++slots.slot;  // an entry that could not be made keeps its place
    }
    // An empty list counts as an emptied page, so its saved scroll position returns to 0.
    return !paints.empty();
  });
}

HWND CreateCustomTextureEntry(HWND bar, const char* previewPath, const char* infoPath, int y, int32_t number,
                              int16_t entryKind) {
  HWND entry = MakeEntryWindow(bar, y, number, WS_BORDER, 0);
  if (!entry) return nullptr;
  SetEntryCursor(entry, "FingerDrag");
  LibraryItemFiles* files = NewLibraryItemFiles(entryKind, number, previewPath, nullptr, infoPath);
  // The window is returned even without a record, so the slot is not lost.
  if (!files) return entry;
  if (files->infoPath) {
    const char* info = files->infoPath;
    files->itemId = static_cast<int32_t>(GetPrivateProfileInt("Custom", "Source", 0, info));
    files->width = static_cast<int16_t>(GetPrivateProfileInt("Size", "Width", 100, info));
    files->height = static_cast<int16_t>(GetPrivateProfileInt("Size", "Height", 100, info));
    auto channel = [&](const char* key) {
      // Values outside 0 to 255 are clamped first, then widened to 16 bits: times 257 turns 255
      // into 65535 and 128 into 32896. A missing channel reads as 255, so a file without colours
      // gives white.
      return static_cast<uint16_t>(std::clamp<int>(int(GetPrivateProfileInt("Color", key, 255, info)), 0, 255) * 257);
    };
    files->red = channel("Red");
    files->green = channel("Green");
    files->blue = channel("Blue");
  }
  SetLibraryEntryFiles(entry, files);
  return entry;
}

void DestroyLibraryBarEntries(HWND bar) { DestroyChildWindowsAndTips(bar); }

std::string LibraryEntryTipText(const char* infoPath, int16_t entryKind) {
  // The file must exist, because ItemName falls back on the file name and would otherwise give a
  // tip for an item that is gone.
  if (!infoPath || !*infoPath || GetFileAttributes(infoPath) == INVALID_FILE_ATTRIBUTES) return {};
  return TipOfInfoFile(infoPath, entryKind);
}

namespace {

std::string TipOfInfoFile(const char* infoPath, int16_t entryKind) {
  std::string tip;
  switch (entryKind) {
    case 6:
      tip = ItemName(infoPath, "CommonName");
      break;
    case 10:
    case 11:
    case 12:
      tip = ComponentTip(infoPath, entryKind);
      break;
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
      tip = MaterialTip(infoPath);
      break;
    // The remaining kinds, objects and symbols among them, use the Object keys and put the
    // description in brackets after the name.
    default: {
      tip = ItemName(infoPath, "ObjectName");
      std::string description;
      if (ReadKey(infoPath, "Description", "ObjectDescription", &description) && !description.empty() &&
          description != "no description")
        tip += " (" + description + ")";
      break;
    }
  }
  return CutTip(tip);
}

}  // namespace

// ----- the plant filter -----

namespace {

// A mask with none of its `bits` named bits set accepts every value; otherwise the value must be
// i + 1 for one set bit i.
bool MaskAccepts(int32_t mask, int bits, int value) {
  // Bits above the named ones are dropped. With 4 bits, a mask of 5 accepts the values 1 and 3;
  // 0xFFFF becomes 15 and accepts 1 to 4 but not 0; a mask of 16 becomes 0 and accepts anything.
  const int32_t named = mask & ((1 << bits) - 1);
  // The range test comes before the shift, so a value of 0 or one beyond the named bits never
  // reaches it.
  return named == 0 || (value >= 1 && value <= bits && (named & (1 << (value - 1))));
}

}  // namespace

bool PlantFilterPassesAll(const DesignSettings& s) {
  // True only when the filter is off or the five masks are all full. Any other mask, even 0, means
  // that the plants are read and tested one by one.
  return !s.PlantFilterOn || (s.PlantFilterZones == 0xFFFF && s.PlantFilterSunlight == 0xFFFF &&
                              s.PlantFilterSoil == 0xFFFF && s.PlantFilterWater == 0xFFFF &&
                              s.PlantFilterPropagation == 0xFFFF);
}

bool PassesPlantFilter(const PlantInfo& p, const DesignSettings& s) {
  // Zones differ from the other four tests: a plant has a flag for each of ten zones and passes
  // when it shares at least one with the mask. A mask of 0x30 asks for Zones[4] or Zones[5]. With
  // no zone bit set the test is skipped.
  const int32_t zones = s.PlantFilterZones & 0x3FF;
  if (zones) {
    bool any = false;
    for (int i = 0; i < 10 && !any; ++i) any = (zones & (1 << i)) && p.Zones[i] == 1;
    if (!any) return false;
  }
  return MaskAccepts(s.PlantFilterSunlight, 4, p.SunLight) && MaskAccepts(s.PlantFilterSoil, 8, p.SoilType) &&
         MaskAccepts(s.PlantFilterWater, 4, p.Water) && MaskAccepts(s.PlantFilterPropagation, 4, p.Propagation);
}

// ----- shared operations -----

COLORREF RampColour(int32_t n) {
  const DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return 0;
  // Starts from the design's hue at full saturation and full value; one of the two is then lowered
  // according to n. The factor 257 widens 0 to 255 to the full 16-bit range.
  HsvColour hsv{static_cast<uint16_t>(std::clamp<int32_t>(s->ColourRampHue, 0, 255) * 257), 65535, 65535};
  // Steps 1 to 25 go from nearly white to nearly full colour: saturation is 10 of 255 at n = 1 and
  // 250 at n = 25. Above 25 the colour darkens instead: n = 26 lowers the value from 255 to 245,
  // and n = 45 to 55. The clamp holds it at black for larger n.
  if (n >= 1 && n <= 25)
    hsv.saturation = static_cast<uint16_t>(10 * n * 257);
  else
    hsv.value = static_cast<uint16_t>(std::clamp<int32_t>(65535 - (n - 25) * 10 * 257, 0, 65535));
  Colour16 rgb{};
  ConvertHsvToRgb(&hsv, &rgb);
  return RGB(rgb.red / 257, rgb.green / 257, rgb.blue / 257);
}

void SetSelectedObjectsName(const char* name) {
  if (!name || !*name || !ActiveDesign) return;
  const size_t n = std::strlen(name);
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (!IsObjectSelected(o)) continue;
      // calloc clears the block, so the bytes after the copied name end the string.
      char* copy = static_cast<char*>(std::calloc(n + 5, 1));
      // The old name is freed only once the copy exists, so an object keeps its name when memory
      // runs out and the loop goes on with the next one.
      if (!copy) continue;
      std::memcpy(copy, name, n);
      std::free(o->name);
      o->name = copy;
    }
}

// ----- the bar window -----

LRESULT CALLBACK LibraryBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetStatusTextMinus3("");
      DeleteBitmapPalette();
      break;
    case WM_VSCROLL:
      Scroll(window, wParam);
      // Scrolling is handled completely here; most other messages go on to DefWindowProc after
      // their own step.
      return 0;
    case WM_SIZE:
      RefillAfterSize();
      break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      FlushPendingRedraws();
      if (message == WM_MOUSEMOVE) {
        // The entries are child windows and receive their own mouse moves, so a move that arrives
        // here is over the bar itself and no item is hovered.
        HoveredLibraryItem = -1;
        // Tested first, so that the help text is not set again at each mouse move.
        if (StatusHelpShown != kDefaultStatusHelp) ShowStatusHelp(kDefaultStatusHelp);
      }
      break;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      break;
    case WM_RBUTTONDOWN:
      // The menu is optional for the running program; without one the click gets the default
      // handling. The point passed is in the bar's client coordinates.
      if (const auto menu = CurrentPlanProfile().libraryBar.barMenu) {
        menu(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

int32_t LibraryBarScrollPosition() { return g_scrollPosition; }
int32_t LibraryBarScrollMaximum() { return g_scrollMaximum; }

void InstallLibraryBarChoice() {
  LibraryBarChoice& c = TheLibraryBarChoice();
  // Hands the bar's page and entry paths to code that knows only the choice record. The page is
  // read at the time of the call, so later page changes are seen without installing again.
  c.page = [] { return LibraryPage; };
  c.entryDataPath = EntryDataPath;
}
