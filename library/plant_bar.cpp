/*
 * Shows the plants of the working floor as a row of picture entries, one for each different plant,
 * and turns gestures on an entry into changes of the plan. A rebuild walks the floor, groups its
 * plants into a list with counts, destroys the old entry windows and creates new ones, each with
 * its own record attached. The entry's window procedure leads to dragging, click placement, the
 * menu or selection. Inserting and deleting rebuild the bar and so destroy the entry they began
 * on, which is why they work from a copy of its record. Selection, scroll position and drag state
 * are globals shared by all entries, and a rebuild does nothing while the bar is hidden.
 */
#include "library/plant_bar.h"
#include "core/program/profile/frame.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/object_visibility.h"
#include "core/records/outline.h"
#include "core/records/operation_dispatch.h"
#include "core/kinds/plant_factory.h"
#include "core/kinds/plant_growth_size.h"
#include "core/kinds/plant_info.h"
#include "core/kinds/plant_library.h"
#include "core/records/selection.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "core/geometry/transforms.h"
#include "files/undo_push.h"
#include "library/library_drop.h"
#include "library/library_entries.h"
#include "library/library_nav_menus.h"
#include "library/library_navigator.h"
#include "library/library_services.h"
#include "plan/plan_bitmap.h"
#include "plan/plan_canvas.h"
#include "plan/tool_revert.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "services/tool_button_panes.h"
#include "core/program/tool_ids.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

// Width and height of an entry, border included. Neighbours share a border pixel, so the distance
// from one entry to the next is one less than this.
int32_t PlantEntrySize = 70;
// The number of the highlighted entry, counted from 1, or -1 for none. It is a position in the row
// and not a plant's id.
int32_t SelectedPlantEntry = -1;
// What the status text was last read for: a built-in plant's id or a custom plant's entry number.
// It is -1 after the pointer has moved over the bar itself.
int32_t HoveredPlantKey = -1;
// How many pixels the entries are shifted to the left, from 0 to g_maximum. The entry windows are
// really moved, so this must change together with them.
int32_t PlantBarScroll = 0;

namespace {

// Both ids differ from 0, which TrackPopupMenu returns when the menu is dismissed.
constexpr UINT kSelectPlants = 10000;
constexpr UINT kDeletePlants = 10001;
constexpr int16_t kPlantEntryKind = 2;
constexpr COLORREF kDragPen = kDragFeedbackColour;
constexpr COLORREF kSnapdropPen = kClickFeedbackColour;

int32_t g_entryCount = 0;
// The end of the scroll range. It is never below 1, and 1 means that there is nothing to scroll.
int32_t g_maximum = 1;
int32_t g_rebuilds = 0;
// True during a drag and during a run of click placement. While it is set, the right button does
// not open an entry's menu.
bool g_dragging = false;

std::string Upper(const char* text) {
  std::string s = text ? text : "";
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // letters outside ASCII can have where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A null name equals nothing, not even another null, so an entry without a path cannot match a
// custom plant here.
bool SameName(const char* a, const char* b) { return a && b && Upper(a) == Upper(b); }

// ----- which plants the bar counts -----

// A plant of the working floor's top level as the bar sees it: a custom plant by its image path,
// a built-in one by the material of its first corner.
struct PlantIdentity {
  bool custom = false;
  int32_t id = 0;
  // Points into the object's own data, so it is valid only as long as the object keeps that data.
  const char* name = nullptr;
};

// Returns false for hidden plants, custom plants without a path and built-in ones without a
// corner. Counting, selecting, deleting and replacing all go through here, so such plants are left
// out of each of them alike.
bool IdentityOf(const ObjectRecord* o, const DesignSettings& s, PlantIdentity* out) {
  if (!o || o->kind != ObjectKind::Plant || !IsObjectShown(o, s.visiblePlans)) return false;
  if (o->subtype == kSubtypeLibraryPlant) {
    const auto* name = static_cast<const char*>(o->kindData);
    if (!name || !name[0]) return false;
    *out = {true, o->material2, name};
    return true;
  }
  if (!o->firstPoint) return false;
  *out = {false, o->firstPoint->materials[0], nullptr};
  return true;
}

// The entry's path decides how to compare: by path without regard to case, or else by id. The test
// for custom in the last line keeps a custom plant from matching a built-in entry whose id happens
// to be equal.
bool MatchesEntry(const ObjectRecord* o, const LibraryItemFiles& entry, const DesignSettings& s) {
  PlantIdentity i;
  if (!IdentityOf(o, s, &i)) return false;
  if (entry.dataPath) return i.custom && SameName(i.name, entry.dataPath);
  return !i.custom && i.id == entry.itemId;
}

// The plant list of one rebuild, in the order its first plants stand on the floor. Lookups go
// through a table by id or by upper-cased name, so a floor of many plants is counted in one pass.
struct PlantBarPlant {
  int32_t id;
  int32_t count;
  std::string name;  // custom plants only
};
// The two tables hold positions in this vector. Entries are only appended between two clearings,
// so the positions stay right.
std::vector<PlantBarPlant> g_plants;
std::unordered_map<int32_t, size_t> g_byId;
std::unordered_map<std::string, size_t> g_byName;

// The three containers are cleared together, since a position left in a table would point past the
// emptied list.
void FreePlantBarPlants() {
  g_plants.clear();
  g_byId.clear();
  g_byName.clear();
}

// Counts the plant when the list has it already.
bool FindPlantBarPlant(int32_t id, bool count, const char* name) {
  size_t at = 0;
  // A name selects the name table and the id is then ignored, so two custom plants with the same
  // picture but different ids count as one.
  if (name) {
    auto it = g_byName.find(Upper(name));
    if (it == g_byName.end()) return false;
    at = it->second;
  } else {
    auto it = g_byId.find(id);
    if (it == g_byId.end()) return false;
    at = it->second;
  }
  if (count) ++g_plants[at].count;
  return true;
}

// Call this only after the search has failed. emplace does not replace an existing key, so a
// second call for the same plant would add a list entry that no lookup finds. The name keeps the
// spelling of the first plant, and the key is in upper case.
void AddPlantBarPlant(int32_t id, const char* name) {
  g_plants.push_back({id, 1, name ? name : ""});
  if (name) g_byName.emplace(Upper(name), g_plants.size() - 1);
  else g_byId.emplace(id, g_plants.size() - 1);
}

// A floor with plants A, B, A gives the list A with count 2 and B with count 1. A null floor gives
// an empty list.
void CollectPlantBarPlants(const LayerRecord* floor, const DesignSettings& s) {
  for (const ObjectRecord* o = floor ? floor->firstObject : nullptr; o; o = o->next) {
    PlantIdentity i;
    if (!IdentityOf(o, s, &i)) continue;
    const char* name = i.custom ? i.name : nullptr;
    if (!FindPlantBarPlant(i.custom ? 0 : i.id, true, name)) AddPlantBarPlant(i.id, name);
  }
}

// ----- the entries -----

LibraryItemFiles* Record(HWND entry) { return LibraryEntryFiles(entry); }

std::string ReadCommonName(const char* infoPath, DWORD size) {
  if (!infoPath || !infoPath[0]) return {};
  std::vector<char> text(size + 1, 0);
  // "Done" is the default that marks a missing file or key. It is turned into an empty string,
  // which the callers show as no text.
  GetPrivateProfileString("Description", "CommonName", "Done", text.data(), size, infoPath);
  return std::strcmp(text.data(), "Done") == 0 ? std::string() : std::string(text.data());
}

// The item-info file of an entry: a built-in plant's from the texture catalogue, a custom
// plant's beside its picture (the last three letters "QTI").
std::string InfoPathOf(const LibraryItemFiles& f) {
  if (f.dataPath) {
    std::string path = f.dataPath;
    // A path needs more than its last three letters to have an info file: "Oak.QTX" becomes
    // "Oak.QTI". The empty result for shorter ones makes ReadCommonName return no name.
    if (path.size() < 4) return {};
    return path.substr(0, path.size() - 3) + "QTI";
  }
  char info[kTexturePathBytes] = {};
  GetTextureInfoPath(f.itemId, info);
  return info;
}

void RegisterPlantTip(HWND bar, HWND entry, const std::string& text) {
  HWND tips = TheProgram().toolTip;
  if (!tips || text.empty()) return;
  TOOLINFO info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = bar;
  // With TTF_IDISHWND the id is the window handle, so the tip belongs to this entry although the
  // tool is registered under the bar.
  info.uId = reinterpret_cast<UINT_PTR>(entry);
  // lpszText wants writable text, hence the local copy. It may go out of scope after the call,
  // because the tooltip control keeps its own copy.
  std::string cut = text.substr(0, 511);
  info.lpszText = cut.data();
  SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

// The number also becomes the child window's id. The -1 as top edge puts the upper border just
// outside the bar.
HWND CreatePlantEntryWindow(HWND bar, int32_t id, int32_t count, const char* name, int x, int32_t number) {
  HWND entry = CreateWindowEx(0, "PlantEntryClass", "", WS_CHILD | WS_VISIBLE | WS_BORDER, x, -1, PlantEntrySize,
                              PlantEntrySize, bar, reinterpret_cast<HMENU>(static_cast<intptr_t>(number)),
                              TheProgram().instance, nullptr);
  if (!entry) return nullptr;
  // This sets the cursor of the window class, so it applies to all plant entries and not just to
  // the new one.
  if (HCURSOR c = FindProgramCursor("FingerDrag")) SetClassLongPtr(entry, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(c));
  LibraryItemFiles* files = NewLibraryItemFiles(kPlantEntryKind, number, nullptr, name, nullptr);
  // Without a record the window still exists, and the functions that look for a record pass over
  // it.
  if (!files) return entry;
  // For plant entries colourIndex holds the number of plants, which ShowCount reads later.
  files->colourIndex = count;
  files->itemId = id;
  // From here on the record goes with the window, and the entry's WM_DESTROY releases it.
  SetLibraryEntryFiles(entry, files);
  // A custom plant's tip comes from its own info file, as its status text does.
  RegisterPlantTip(bar, entry, ReadCommonName(InfoPathOf(*files).c_str(), 512));
  return entry;
}

HWND FindPlantEntry(int32_t number) {
  // Numbers begin at 1, so the -1 for no selection ends the search before it starts.
  if (!PlantBarWindow || number < 1) return nullptr;
  for (HWND c = GetWindow(PlantBarWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const LibraryItemFiles* f = Record(c);
    if (f && f->number == number) return c;
  }
  return nullptr;
}

void Repaint(HWND entry, bool erase) {
  if (!entry) return;
  RedrawWindow(entry, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | (erase ? RDW_ERASE : 0));
}

void SelectPlantEntry(HWND entry) {
  const LibraryItemFiles* f = Record(entry);
  if (!f) return;
  const int32_t old = SelectedPlantEntry;
  // The new number is stored before any repaint, because painting compares against it. Going from
  // entry 2 to entry 5, entry 2 is then drawn without its frame and entry 5 with it.
  SelectedPlantEntry = f->number;
  if (old != -1 && old != f->number) Repaint(FindPlantEntry(old), true);
  Repaint(entry, false);
}

void PaintPlantEntry(HWND entry) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(entry, &ps);
  const LibraryItemFiles* f = Record(entry);
  // An empty update rectangle or a missing record draws nothing, but EndPaint below is reached all
  // the same, as each BeginPaint requires.
  if (dc && f && ps.rcPaint.right > ps.rcPaint.left && ps.rcPaint.bottom > ps.rcPaint.top) {
    RECT client{};
    GetClientRect(entry, &client);
    SetStretchBltMode(dc, HALFTONE);
    std::string path;
    // A built-in plant's picture is looked up by id in the program's TEXTURES folder, and a custom
    // plant's path is used as it is. If neither gives a path, only the highlight can be drawn.
    if (f->itemId < kFirstCustomTextureId && !f->dataPath) {
      char image[kTexturePathBytes] = {};
      GetTextureImagePath(f->itemId, image);
      if (image[0]) path = casarix::GetProgramFolder() + "\\TEXTURES\\" + image;
    } else if (f->dataPath) {
      path = f->dataPath;
    }
    if (!path.empty()) DrawBitmapFileKeyed(dc, path.c_str(), client.right - client.left, client.bottom - client.top, 0, 0);
    // The frame comes after the picture, which would otherwise cover it.
    if (f->number == SelectedPlantEntry) DrawPaneHighlightFrame(entry, dc);
  }
  EndPaint(entry, &ps);
}

// ----- selecting and deleting an entry's plants -----

void AfterSelectionChange() {
  RenderNeededFlag = true;
  if (Prefs().propertiesManualUpdate) {
    RefreshPropertiesForSelection();
  } else {
    // The old group is kept aside, since CurrentToolGroup is already 0 when SwitchToolGroup is
    // called.
    const int32_t previous = CurrentToolGroup;
    CurrentToolGroup = 0;
    SwitchToolGroup(previous, 0);
  }
  InvalidatePlanView();
}

void SelectPlantsOfEntry(const LibraryItemFiles& entry) {
  DesignRecord* d = ActiveDesign;
  const DesignSettings* s = ActiveSettings();
  if (!d || !s || !d->workingFloor) return;
  // GetKeyState is negative while a key is down. With Ctrl held the earlier selection is left
  // alone, and the entry's plants are added to it.
  if (GetKeyState(VK_CONTROL) >= 0) SetListSelection(d->firstFloor, 2, false);
  for (ObjectRecord* o = d->workingFloor->firstObject; o; o = o->next)
    if (MatchesEntry(o, entry, *s)) SelectPlanObject(o, 3, false);
}

void DeletePlantsOfEntry(const LibraryItemFiles& entry) {
  DesignRecord* d = ActiveDesign;
  const DesignSettings* s = ActiveSettings();
  if (!d || !s || !d->workingFloor) return;
  for (ObjectRecord* o = d->workingFloor->firstObject; o;) {
    // The successor is read before the deletion, because the object may be gone afterwards. The
    // undo step is the caller's task, so that all the deleted plants share one.
    ObjectRecord* next = o->next;
    if (MatchesEntry(o, entry, *s)) DeleteObjectOrSegments(o);
    o = next;
  }
}

void RunEntryMenu(HWND entry) {
  LibraryItemFiles* f = Record(entry);
  if (!f) return;
  if (f->number != SelectedPlantEntry) SelectPlantEntry(entry);
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenu(menu, MF_STRING, kSelectPlants, LookupUiText("Select Plants"));
  AppendMenu(menu, MF_STRING, kDeletePlants, LookupUiText("Delete Plants"));
  RECT r{};
  GetClientRect(entry, &r);
  // The menu is centred on the entry and, with the bottom alignment, opens upwards from its top
  // edge, clear of the picture.
  POINT at{(r.left + r.right) / 2, r.top};
  ClientToScreen(entry, &at);
  const UINT choice = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_CENTERALIGN | TPM_BOTTOMALIGN, at.x, at.y, 0,
                                          TheProgram().frame, nullptr));
  DestroyMenu(menu);
  const LibraryItemFilesCopy copy(*Record(entry));  // the rebuild below destroys the entry
  if (choice == kSelectPlants) {
    SelectPlantsOfEntry(copy.files);
    AfterSelectionChange();
  } else if (choice == kDeletePlants) {
    DeletePlantsOfEntry(copy.files);
    // The undo step is pushed once the plants are gone and before the bar is rebuilt. From the
    // rebuild on, the entry handle must not be used.
    PushUndoState(LookupUiText("Delete Plants"));
    RefreshPlantBar();
    AfterSelectionChange();
  }
}

// ----- the drag feedback and the drop -----

LibraryDragFeedback g_box;

// The entry itself counts as allowed ground, so the cursor does not turn to NoDrag as soon as a
// drag begins.
bool OverCanvasOrEntry(POINT screen, HWND entry) {
  HWND under = WindowFromPoint(screen);
  return under && (under == ActivePlanCanvas || under == entry);
}

bool InsideBounds(POINT screen) {
  // Only the answer matters here and the computed point is dropped. InsertPlantAt works it out
  // again.
  LibraryDropPoint drop;
  return LibraryDropPointAt(screen, &drop);
}

}  // namespace

ObjectRecord* CreatePlantOfEntry(const LibraryItemFiles& entry, LayerRecord* floor) {
  if (entry.dataPath) return CreateCustomPlantObject(floor, true, entry.dataPath);
  int32_t id = entry.itemId;
  // With Shift and Ctrl both held, the built-in ids 7000 to 7013 are moved up by 461, so 7000
  // becomes 7461 and 7013 becomes 7474. Other ids and custom plants are not affected.
  if (GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) < 0 && id >= 7000 && id <= 7013) id += 461;
  return CreateLibraryPlantObject(floor, true, id);
}

// One plant of the entry at the pointer, made as the library bar's inserts make theirs.
bool InsertPlantAt(const LibraryItemFiles& entry, POINT screen, bool snapdrop) {
  DesignRecord* d = ActiveDesign;
  if (!d || !ActiveSettings() || !d->workingFloor) return false;
  SetListSelection(d->firstFloor, 2, false);
  LibraryDropPoint drop;
  // The result is not tested here. Both callers in this code check InsideBounds for the same point
  // first.
  LibraryDropPointAt(screen, &drop);
  // The flag is saved and put back outside the branch below, so it is restored even when no plant
  // could be made.
  const uint8_t keep = KeepRenderItemsWhileHidden;
  KeepRenderItemsWhileHidden = 1;
  ObjectRecord* plant = CreatePlantOfEntry(entry, d->workingFloor);
  if (plant) {
    SelectPlanObject(plant, 1, false);
    float rect[4];
    CenterObjectsInCanvas(true, rect);
    // The two ways differ in the order of their moves. Click placement moves in the view first and
    // then aligns, so the alignment acts on the moved position. A drag aligns first and moves in
    // the view last, after the 3D updates are released.
    if (snapdrop) {
      MoveSelectionInView(d->workingFloor, drop);
      AlignSelectionToGrid(kCmdEditAlignTopLeft);
      MoveSelectionAcrossView(d->workingFloor, drop);
    } else {
      AlignSelectionToGrid(kCmdEditAlignTopLeft);
      MoveSelectionAcrossView(d->workingFloor, drop);
      Suspend3DUpdates = 0;
      MoveSelectionInView(d->workingFloor, drop);
    }
  }
  KeepRenderItemsWhileHidden = keep;
  SetListSelection(d->firstFloor, 2, false);
  // A click placement leaves the undo step and the rebuild to its caller. Ten clicks thus make one
  // step, and the bar is not rebuilt in the middle of the run.
  if (!snapdrop && plant) {
    InvalidatePlanView();
    PushUndoState(LookupUiText("Insert Plant"));
    RefreshPlantBar();
  }
  return plant != nullptr;
}

namespace {

// ----- the entry's gestures -----

void ShowHoverText(const LibraryItemFiles& f) {
  // Comparing keys keeps the info file from being read again on each mouse move over the same
  // entry.
  const int32_t key = f.dataPath ? f.number : f.itemId;
  if (key == HoveredPlantKey) return;
  HoveredPlantKey = key;
  SetStatusTextMinus4(ReadCommonName(InfoPathOf(f).c_str(), 250).c_str());
  StatusHelpShown = kDefaultStatusHelp;  // whatever was shown, the text goes up
  ShowStatusHelp(kPaletteEntryStatusHelp);
}

void ShowCount(const LibraryItemFiles& f) {
  // colourIndex is the plant count here, and a count below 1 shows nothing.
  if (f.colourIndex < 1) return;
  char text[64];
  std::snprintf(text, sizeof text, "%s%d", LookupUiText("Plant Count:"), f.colourIndex);
  ShowReadoutText(text);
}

// The pointer is where the message says it was (client coordinates of the entry, which holds the
// capture while the drag runs).
void HandlePlantEntryMouse(LibraryItemFiles* f, HWND entry, UINT message, LPARAM position) {
  if (!ActiveDesign || !ActiveSettings()) return;
  // The casts to 16 signed bits matter during a capture, when the pointer can be left of or above
  // the entry: a low word of 65531 means -5.
  POINT pointer{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
  ClientToScreen(entry, &pointer);
  switch (message) {
    case WM_LBUTTONDOWN:
      g_dragging = true;
      // The capture keeps move and release messages coming to this entry after the pointer has
      // left it.
      SetCapture(entry);
      g_box.Show(pointer, kDragPen);
      return;
    case WM_MOUSEMOVE:
      if (g_dragging) {
        g_box.Show(pointer, kDragPen);
        const bool fits = OverCanvasOrEntry(pointer, entry) && InsideBounds(pointer);
        SetProgramCursor(fits ? "Finger" : "NoDrag");
      } else if (f) {
        ShowHoverText(*f);
      }
      if (f) ShowCount(*f);
      return;
    case WM_LBUTTONUP: {
      // A release without a press on an entry, such as one that began elsewhere, must not insert a
      // plant.
      if (!g_dragging) return;
      g_dragging = false;
      ReleaseCapture();
      // The box is removed before the insert repaints the plan.
      g_box.Erase();
      SetProgramCursor("Finger");
      // The test is stricter than the one for the cursor: letting go over the entry itself inserts
      // nothing. The canvas is also tested for null, since WindowFromPoint can return null and two
      // nulls would compare equal.
      if (f && WindowFromPoint(pointer) == ActivePlanCanvas && ActivePlanCanvas && InsideBounds(pointer)) {
        const LibraryItemFilesCopy copy(*f);  // the rebuild after the insert destroys the entry
        InsertPlantAt(copy.files, pointer, false);
      }
      return;
    }
    default:
      return;
  }
}

// Click placement: every left click on the plan places one plant, until a click elsewhere, a
// right click or Escape. The run is one undo step.
void RunPlantClickPlacement(LibraryItemFiles* f, HWND entry) {
  if (!f || !TheProgram().frame || !ActiveDesign || !ActiveSettings()) return;
  // The run works from a copy taken at the start, so placing plants does not depend on the entry's
  // record.
  const LibraryItemFilesCopy what(*f);
  POINT pointer{};
  GetCursorPos(&pointer);
  g_dragging = true;
  SetCapture(entry);
  g_box.Show(pointer, kSnapdropPen);
  auto follow = [&] {
    POINT now{};
    GetCursorPos(&now);
    // This is polled in a loop, so an unmoved pointer returns early and the box is not redrawn
    // without need.
    if (now.x == pointer.x && now.y == pointer.y) return;
    pointer = now;
    g_box.Show(pointer, kSnapdropPen);
    const bool fits = OverCanvasOrEntry(pointer, entry) && InsideBounds(pointer);
    if (fits) SetCursor(LoadCursor(nullptr, IDC_ARROW));
    else SetProgramCursor("NoDrag");
  };
  while (AnyMouseButtonDown()) follow();
  // The loop above waits until the press that started the run is released. Plants are counted only
  // from here.
  int placed = 0;
  for (;;) {
    MSG msg{};
    // When there is no input to handle, the box simply follows the pointer.
    if (!CheckUserInterrupt(&msg)) {
      follow();
      continue;
    }
    if (msg.message == WM_LBUTTONDOWN) {
      // A click on anything but the plan ends the run. One on the canvas but outside the bounds
      // places nothing and lets the run go on.
      if (!ActivePlanCanvas || WindowFromPoint(msg.pt) != ActivePlanCanvas) break;
      if (InsideBounds(msg.pt) && InsertPlantAt(what.files, msg.pt, true)) ++placed;
      RedrawWindow(ActivePlanCanvas, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      // The box lies over the frame's window, above the canvas: the repaint leaves it where it
      // was, and it follows the pointer from there.
      pointer = msg.pt;
      g_box.Show(pointer, kSnapdropPen);
      continue;
    }
    if (msg.message == WM_RBUTTONDOWN) break;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
    // Other keys and double clicks are dropped.
  }
  ClearReadoutText();
  RevertToSelectTool(1);
  // A run without any plant leaves no undo step behind.
  if (placed) {
    InvalidatePlanView();
    PushUndoState(LookupUiText("Insert Plants"));
  }
  g_dragging = false;
  ReleaseCapture();
  g_box.Erase();
  // The rebuild comes last because it destroys the entry, which held the capture until just now.
  // Neither f nor entry may be used after it.
  RefreshPlantBar();
}

// ----- the bar's scrolling -----

void ScrollBarTo(HWND bar, int32_t position) {
  position = std::clamp<int32_t>(position, 0, g_maximum);
  if (position == PlantBarScroll) return;
  SetScrollPos(bar, SB_HORZ, position, TRUE);
  // The shift is old minus new: from 100 to 169 it is -69, which moves the entries to the left.
  // With null rectangles ScrollWindow moves the child windows as well. PlantBarScroll is updated
  // only afterwards, as the old value is needed here.
  ScrollWindow(bar, PlantBarScroll - position, 0, nullptr, nullptr);
  UpdateWindow(bar);
  PlantBarScroll = position;
}

void Scroll(HWND bar, WPARAM wParam) {
  if (g_maximum <= 1) return;
  RECT client{};
  GetClientRect(bar, &client);
  // A line is one entry and a page is the visible width less about one entry. For entries of 50 in
  // a bar 700 wide that is 49 and 651, so one entry stays in sight as a guide.
  const int32_t step = PlantEntrySize - 1, page = (client.right - client.left) - PlantEntrySize + 1;
  switch (LOWORD(wParam)) {
    case SB_LINELEFT: ScrollBarTo(bar, PlantBarScroll - step); break;
    case SB_LINERIGHT: ScrollBarTo(bar, PlantBarScroll + step); break;
    case SB_PAGELEFT: ScrollBarTo(bar, PlantBarScroll - page); break;
    case SB_PAGERIGHT: ScrollBarTo(bar, PlantBarScroll + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollBarTo(bar, static_cast<int16_t>(HIWORD(wParam))); break;
    default: break;
  }
}

int32_t ComputeMaximum(HWND bar, int32_t count) {
  RECT client{};
  GetClientRect(bar, &client);
  // With entries of 50, 20 of them and a bar 700 wide, this is 49 * 20 - 700 - 1 = 279. When all
  // entries fit, the result would fall below 1 and is raised to it.
  return std::max<int32_t>(1, (PlantEntrySize - 1) * count - (client.right - client.left) - 1);
}

bool BarShown() { return PlantBarWindow && IsWindowVisible(PlantBarWindow); }

}  // namespace

// ----- the bar -----

void UpdatePlantEntrySize() {
  // The entries give up the height of the scroll bar and 3 pixels more: a height of 17 leaves 70 -
  // 20 = 50. If the system reports none, 15 is assumed, which leaves 52.
  int height = GetSystemMetrics(SM_CYHSCROLL);
  if (height < 1) height = 15;
  PlantEntrySize = 70 - (height + 3);
}

int32_t PlantBarEntryCount() { return g_entryCount; }
int32_t PlantBarMaximum() { return g_maximum; }
// Counts only the refreshes that really rebuilt the bar, not those that returned early.
int32_t PlantBarRebuildCount() { return g_rebuilds; }

void RefreshPlantBar() {
  if (!CurrentFrameProfile().hasPlantBar) return;
  HWND bar = PlantBarWindow;
  const DesignSettings* s = ActiveSettings();
  // A hidden bar is not rebuilt, so code that shows it must refresh it afterwards. The test has to
  // come before the bar is hidden for the rebuild below.
  if (!ActiveDesign || !s || !BarShown()) return;
  ++g_rebuilds;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ShowWindow(bar, SW_HIDE);
  RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  if (HDC dc = GetDC(bar)) {
    SetWindowOrgEx(dc, 0, 0, nullptr);
    ReleaseDC(bar, dc);
  }
  g_entryCount = 0;
  // Each destroyed entry releases its record in its own WM_DESTROY, so record pointers from before
  // this line are dead after it.
  DestroyChildWindowsAndTips(bar);
  FreePlantBarPlants();
  CollectPlantBarPlants(ActiveDesign->workingFloor, *s);
  int x = -1;
  int32_t number = 1;
  for (const PlantBarPlant& plant : g_plants) {
    // If a window cannot be created, neither x nor number moves on, so the row has no gap and the
    // numbers stay consecutive. With entries of 50 the left edges are -1, 48 and 97.
    if (!CreatePlantEntryWindow(bar, plant.id, plant.count, plant.name.empty() ? nullptr : plant.name.c_str(), x,
                                number))
      continue;
    x += PlantEntrySize - 1;
    ++number;
  }
  g_entryCount = number - 1;
  g_maximum = ComputeMaximum(bar, g_entryCount);
  SetScrollRange(bar, SB_HORZ, 0, g_maximum, FALSE);
  // The old position is kept as far as the new row allows. The new entries were placed as if
  // unscrolled, so they are shifted by the whole amount and not by a difference.
  PlantBarScroll = std::clamp<int32_t>(PlantBarScroll, 0, g_maximum);
  if (PlantBarScroll) ScrollWindow(bar, -PlantBarScroll, 0, nullptr, nullptr);
  SetScrollPos(bar, SB_HORZ, PlantBarScroll, TRUE);
  if (TheProgram().frame) {
    if (HDC dc = GetDC(TheProgram().frame)) {
      DrawFrameEdge(dc, 0);
      ReleaseDC(TheProgram().frame, dc);
    }
  }
  // SW_SHOWNA shows the bar without activating it.
  ShowWindow(bar, SW_SHOWNA);
  SetCursor(previous);
}

void ShowPlantBar(int show) {
  HWND bar = PlantBarWindow;
  if (!bar || !MdiClientWindow) return;
  const bool shown = IsWindowVisible(bar) != 0;
  // Asking for the state the bar already has changes nothing and saves nothing.
  if (shown == (show != 0)) return;
  UpdatePlantEntrySize();
  Prefs().plantBarVisible = show != 0;
  PlaceMdiClientArea();
  if (show) {
    HWND frame = TheProgram().frame ? TheProgram().frame : GetParent(bar);
    RECT rc{}, mdi{};
    GetClientRect(frame, &rc);
    GetClientRect(MdiClientWindow, &mdi);
    MoveWindow(bar, rc.left + 26, rc.bottom - 91, mdi.right - mdi.left + 3, 72, TRUE);
    ShowWindow(bar, SW_SHOW);
    // The refresh has to follow ShowWindow, as it returns at once for a hidden bar. That also
    // holds for the WM_SIZE that MoveWindow may cause above.
    RefreshPlantBar();
    UpdateWindow(bar);
  } else {
    ShowWindow(bar, SW_HIDE);
    UpdateWindow(bar);
  }
  // The preference is set again from the window itself, so what gets saved is the state actually
  // reached.
  Prefs().plantBarVisible = IsWindowVisible(bar) != 0;
  Prefs().plantBarForce = false;
  SavePlantBarVisibility();
  // The toggle button shows the bar's new state.
  if (HWND button = ToolButtonOf(kToolPlantInventoryShow)) {
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

// Hides the bar for the lifetime of the object. If the bar is already hidden, for instance by an
// outer object of this type, neither end does anything.
PlantBarHidden::PlantBarHidden() : wasShown_(BarShown()) {
  if (wasShown_) ShowWindow(PlantBarWindow, SW_HIDE);
}

PlantBarHidden::~PlantBarHidden() {
  if (!wasShown_ || !PlantBarWindow) return;
  ShowWindow(PlantBarWindow, SW_SHOWNA);
  // Refreshes asked for in the meantime did nothing on the hidden bar, so this one brings the
  // entries up to date.
  RefreshPlantBar();
}

void ShowPlantInPlantBar(const char* imagePath, int32_t textureId) {
  HWND bar = PlantBarWindow;
  if (!BarShown()) return;
  const int32_t previous = SelectedPlantEntry;
  // The old selection is cleared before the walk, so the previous entry is repainted without its
  // frame even when no entry matches.
  SelectedPlantEntry = -1;
  for (HWND c = GetWindow(bar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const LibraryItemFiles* f = Record(c);
    if (!f) continue;
    // An image path looks for a custom plant and null for a built-in one by id. Entries with a
    // path are excluded from the second search, whatever id they carry.
    const bool match = imagePath ? SameName(f->dataPath, imagePath) : (!f->dataPath && f->itemId == textureId);
    if (match) {
      SelectedPlantEntry = f->number;
      Repaint(c, true);
    } else if (f->number == previous) {
      Repaint(c, true);
    }
  }
  // Puts the chosen entry at the left edge: entry 4 with entries of 50 gives 3 * 49 = 147. Without
  // a match the number is -1, the product is negative and the bar goes back to 0.
  const int32_t target = std::clamp<int32_t>((SelectedPlantEntry - 1) * (PlantEntrySize - 1), 0, g_maximum);
  if (PlantBarScroll) ScrollWindow(bar, PlantBarScroll, 0, nullptr, nullptr);
  SetScrollPos(bar, SB_HORZ, 0, TRUE);
  if (target) ScrollWindow(bar, -target, 0, nullptr, nullptr);
  SetScrollPos(bar, SB_HORZ, target, TRUE);
  PlantBarScroll = target;
}

// Turns each plant that matches the entry into the source's plant, keeping the object itself in
// its place in the list. It neither pushes an undo step nor rebuilds the bar.
void ReplacePlantsOfEntry(const LibraryItemFiles* source, HWND entry) {
  DesignRecord* d = ActiveDesign;
  const DesignSettings* s = ActiveSettings();
  const LibraryItemFiles* target = Record(entry);
  if (!d || !s || !d->workingFloor || !source || !entry || !target) return;
  // Copied: the entry's record must not change under the walk.
  const LibraryItemFilesCopy copy(*target);
  const LibraryItemFiles& match = copy.files;
  // Every replaced plant shows one picture: its texture id is taken once.
  int32_t customId = 0;
  for (ObjectRecord* o = d->workingFloor->firstObject; o; o = o->next) {
    if (!MatchesEntry(o, match, *s)) continue;
    // The object owns both its plant info and its kindData, so the old ones are freed before new
    // ones are set. kindData goes through free, which is why the new path is made with strdup.
    FreePlantInfo(o->plantInfo);
    o->plantInfo = nullptr;
    std::free(o->kindData);
    o->kindData = nullptr;
    int32_t id = source->itemId;
    if (source->dataPath) {
      o->subtype = kSubtypeLibraryPlant;
      o->plantInfo = NewPlantInfoFromFile(source->dataPath);
      o->kindData = strdup(source->dataPath);
      // The id is drawn at the first match only, so no number is used up when nothing matches.
      if (!customId) customId = NextTextureId++;
      id = customId;
      o->material2 = o->material3 = o->material4 = id;
    } else {
      // Subtype 0 together with the null kindData makes this a built-in plant, which IdentityOf
      // then recognises by the material of its first corner.
      o->subtype = 0;
      o->plantInfo = NewPlantInfoById(id);
    }
    // All corners get the new id, the first included, since that is the one by which a built-in
    // plant is counted and matched.
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = id;
    float w = 0.0f, h = 0.0f;
    if (o->plantInfo) ComputePlantGrownSize(o, &w, &h, true);
    // The extents are brought up to date before the change is announced, so that the 3D rebuild
    // finds the new ones.
    RecomputeObjectExtents(o);
    RaiseObjectsChanged(o, kChangeRebuild3D);
  }
}

// ----- the window procedures -----

LRESULT CALLBACK PlantBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return 0;
    // The scroll range depends on the bar's width, so a new size needs a full refresh.
    case WM_SIZE:
      RefreshPlantBar();
      return 0;
    case WM_HSCROLL:
      Scroll(window, wParam);
      return 0;
    case WM_MOUSEMOVE:
      FlushPendingRedraws();
      // The pointer is on the bar between or beside the entries. Forgetting the key makes the next
      // move over an entry show its text again, even if it is the same one.
      HoveredPlantKey = -1;
      if (StatusHelpShown != kDefaultStatusHelp) {
        ShowStatusHelp(kDefaultStatusHelp);
        ClearReadoutText();
      }
      break;
    case WM_NCMOUSEMOVE:
      FlushPendingRedraws();
      ClearReadoutText();
      break;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT CALLBACK PlantEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled before the check for an open design, because entries can be destroyed when there is
  // none and their records must still be released.
  if (message == WM_DESTROY) {
    ReleaseLibraryEntryFiles(window);
    return DefWindowProc(window, message, wParam, lParam);
  }
  // Without a design, WM_PAINT goes to DefWindowProc as well, which validates the window and so
  // stops further paint requests.
  if (!ActiveDesign || !ActiveSettings()) return DefWindowProc(window, message, wParam, lParam);
  LibraryItemFiles* f = Record(window);
  switch (message) {
    case WM_PAINT:
      PaintPlantEntry(window);
      return 0;
    case WM_LBUTTONDOWN:
      PopupMenuActive = 0;
      FlushPendingRedraws();
      ClearReadoutText();
      if (!f) return 0;
      if (f->number != SelectedPlantEntry) SelectPlantEntry(window);
      // Click placement runs its own message loop and destroys this entry at its end, so nothing
      // after the call may use f or the window.
      if (SnapdropMode) RunPlantClickPlacement(f, window);
      else HandlePlantEntryMouse(f, window, WM_LBUTTONDOWN, lParam);
      return 0;
    case WM_MOUSEMOVE:
      FlushPendingRedraws();
      ClearReadoutText();
      if (f) HandlePlantEntryMouse(f, window, WM_MOUSEMOVE, lParam);
      return 0;
    case WM_LBUTTONUP:
      ClearReadoutText();
      // Passed on even without a record, so that a running drag still ends and gives back the
      // capture.
      HandlePlantEntryMouse(f, window, WM_LBUTTONUP, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (f && TheProgram().frame) {
        SelectPlantsOfEntry(*f);
        AfterSelectionChange();
      }
      return 0;
    case WM_RBUTTONDOWN:
      // During a drag the right button is ignored, as the menu could delete plants and rebuild the
      // bar under the captured entry.
      if (!g_dragging) RunEntryMenu(window);
      return 0;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
