// Putting library items into the design: objects, plants, templates and 2D symbols dragged from
// the library bar into the plan, or clicked in one copy after another while Snapdrop is on;
// plants dropped on a plant bar entry replace that entry's kind; windows and doors go onto the
// selected openings at the press. Each drag, and each click run, is one undo step.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/kinds/plant_factory.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "core/appearance/texture_catalogue.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "files/custom_model_file.h"
#include "files/object_exchange_file.h"
#include "files/template_file.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "library/component_library.h"
#include "library/library_bar.h"
#include "library/library_drop.h"
#include "library/library_entries.h"
#include "library/library_host.h"
#include "library/library_entry_window.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "library/plant_bar.h"
#include "plan/plan_canvas.h"
#include "plan/tool_revert.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "services/status_readouts.h"
#include "view3d/design_model.h"

// Element 0 comes from box[4] - box[1], element 1 from box[3] - box[0] and element 2 from box[5] -
// box[2], each converted to design units. A click run sets all three to zero when it ends.
float SelectionSizeReadout[3] = {0, 0, 0};

namespace {

constexpr const char* kNoCanvasText =
    "Please create a new design, or open an existing design before attempting to place an object.";

// Set by the press and cleared by the release. While it is false, a move over an entry only
// updates the status text and a release does nothing.
bool g_dragActive = false;
LibraryDragFeedback g_dragBox, g_clickBox;
// Page 10 keeps its own hover memory because its keys are entry numbers, while page 4 stores item
// ids in HoveredLibraryItem.
int32_t g_hoveredCustomPlant = -1;

bool IsPlantPage(int16_t page) { return page == 4 || page == 10; }

// The plant bar entry under the pointer, or null.
HWND PlantBarEntryAt(POINT screen) {
  // Only a direct child of the plant bar counts as an entry; the bar's own surface gives null.
  if (!PlantBarWindow) return nullptr;
  HWND under = WindowFromPoint(screen);
  return under && GetParent(under) == PlantBarWindow ? under : nullptr;
}

// "Done" is the marker for a missing key, so a key whose value really is "Done" also reads as
// empty. Callers test for the empty string to leave a part out.
std::string Describe(const char* info, const char* key) {
  char value[251] = {};
  GetPrivateProfileString("Description", key, "Done", value, 250, info);
  return std::strcmp(value, "Done") == 0 ? std::string() : std::string(value);
}

// Unlike Describe, a missing or empty value becomes the localised placeholder, so that the status
// text has something to show in that place.
std::string Description(const char* info, const char* key) {
  char value[251] = {};
  GetPrivateProfileString("Description", key, "no description", value, 250, info);
  if (!value[0] || std::strcmp(value, "no description") == 0) return LookupUiText("no description");
  return value;
}

// The status bar's text for the entry the pointer is over, made once per entry.
void ShowEntryStatus(const LibraryItemFiles& f, int16_t page) {
  if (!TheProgram().frame) return;
  const int32_t key = page == 4 ? f.itemId : f.number;
  // A reference, so that the assignment further down updates the memory of the right page. An
  // unchanged key returns before any info file is read, which keeps repeated moves over one entry
  // cheap.
  int32_t& hovered = page == 10 ? g_hoveredCustomPlant : HoveredLibraryItem;
  if (key == hovered) return;
  const char* info = f.infoPath;
  if (page != 4 && !info) {
    if (page == 10) return;
    if (StatusHelpShown != kDefaultStatusHelp) ShowStatusHelp(kDefaultStatusHelp);
    return;
  }
  hovered = key;
  std::string text;
  char path[kTexturePathBytes] = {};
  switch (page) {
    case 4:
      GetTextureInfoPath(f.itemId, path);
      text = Describe(path, "CommonName");
      break;
    case 10: text = Describe(info, "CommonName"); break;
    case 13:
    case 14: {
      text = Describe(info, "AttachmentName") + "   -   " + Description(info, "AttachmentDescription");
      // The size is added only when both values exist. A width of 36 and a height of 80 are each
      // run through FormatLength and joined with " x "; with just one of them the text ends after
      // the description.
      const std::string w = Describe(info, "AttachmentWidth"), h = Describe(info, "AttachmentHeight");
      if (!w.empty() && !h.empty()) {
        char a[64] = {}, b[64] = {};
        FormatLength(static_cast<float>(std::atof(w.c_str())), a);
        FormatLength(static_cast<float>(std::atof(h.c_str())), b);
        text += std::string("   -   ") + a + " x " + b;
      }
      break;
    }
    default: text = Describe(info, "ObjectName") + " (" + Description(info, "ObjectDescription") + ")"; break;
  }
  SetStatusTextMinus4(text.c_str());
  StatusHelpShown = kDefaultStatusHelp;
  ShowStatusHelp(kPaletteEntryStatusHelp);
}

// ----- placing one item -----

void ReadSelectionSize(LayerRecord* floor) {
  float box[6];
  ResetBox(box);
  AccumulateLayerBoxExtents(floor, true, box);
  // Elements 0 to 2 are the low ends and 3 to 5 the high ends. When one of them fails its limit,
  // the readout keeps its old values, and the tool and the status bar are left alone.
  if (!(box[0] < 30000 && box[1] < 30000 && box[2] < 30000 && box[3] > -30000 && box[4] > -30000 && box[5] > -30000))
    return;
  const DesignSettings* s = ActiveSettings();
  SelectionSizeReadout[0] = PlanPointsToDesign(box[4] - box[1], s, 0);
  SelectionSizeReadout[1] = PlanPointsToDesign(box[3] - box[0], s, 0);
  SelectionSizeReadout[2] = PlanPointsToDesign(box[5] - box[2], s, 0);
  RevertToSelectTool(1);
  // The arguments go in the order 0, 2, 1, not in array order.
  ShowDimensionsInStatusBar(SelectionSizeReadout[0], SelectionSizeReadout[2], SelectionSizeReadout[1]);
}

// Reads or makes the item on the working floor, selected. False when nothing arrived: the
// design is then as it was.
bool ReadItem(const LibraryItemFiles& f, int16_t page, bool click) {
  // Suspend3DUpdates and KeepRenderItemsWhileHidden may still be switched on when this returns,
  // whether it succeeded or not. PlaceItem puts them back on both paths, so another caller would
  // have to do the same.
  DesignRecord* d = ActiveDesign;
  LayerRecord* floor = d->workingFloor;
  switch (page) {
    case 4:
    case 10: {
      KeepRenderItemsWhileHidden = 1;
      ObjectRecord* plant = CreatePlantOfEntry(f, floor);
      if (plant) SelectPlanObject(plant, 1, false);
      return plant != nullptr;
    }
    case 6:
    case 12: {
      SetCursor(LoadCursor(nullptr, IDC_WAIT));
      if (!click) Suspend3DUpdates = 1;
      // Symbols' detail objects keep their symbol alignment.
      TemplateLibraryKind = page == 12 ? kSymbolLibraryKind : 0;
      const bool read = ReadTemplateFile(f.dataPath);
      // The kind holds for this one read; left set, a later template read would be treated as a
      // symbol.
      TemplateLibraryKind = 0;
      SetProgramCursor("Finger");
      return read;
    }
    case 3: {
      if (!click) Suspend3DUpdates = 1;
      SetCursor(LoadCursor(nullptr, IDC_WAIT));
      bool read;
      // A model that fails part-way is taken back whole, in both ways of placing.
      if (IsCustomModelFileName(f.dataPath)) {
        // The backup is restored only if it was really taken. If SaveBackupState fails, the read
        // still goes ahead, but a failure has no fresh state to go back to.
        const bool saved = SaveBackupState();
        read = ReadCustomModelFile(f.dataPath);
        if (!read && saved) RestoreBackupState();
      } else {
        read = ReadObjectExchangeFile(f.dataPath);
      }
      SetProgramCursor("Finger");
      return read;
    }
    default: return false;
  }
}

// One copy at the drop point. The drag variant moves across the view first and aligns last; the
// click variant moves within the view, aligns, then moves across. True when something was placed.
bool PlaceItem(const LibraryItemFiles& f, int16_t page, const LibraryDropPoint& drop, bool click) {
  DesignRecord* d = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (!d || !s || !d->workingFloor) return false;
  LayerRecord* floor = d->workingFloor;
  SetListSelection(d->firstFloor, 2, !click);
  // Page 4 plants are identified by their item id and need no data file; an entry of another page
  // without one cannot be placed.
  if (!f.dataPath && page != 4) return false;
  // The old selection is dropped before the read because the moves and the alignment below act on
  // the selection: anything still selected would travel with the new item.
  SetListSelection(d->firstFloor, 2, false);
  const uint8_t keepHidden = KeepRenderItemsWhileHidden;
  const bool read = ReadItem(f, page, click);
  if (!read) {
    Suspend3DUpdates = 0;
    KeepRenderItemsWhileHidden = keepHidden;
    SetListSelection(d->firstFloor, 2, false);
    return false;
  }
  float rect[4];
  CenterObjectsInCanvas(true, rect);
  if (!click && (page == 6 || page == 12)) {
    // Dragged templates and symbols are set to the working elevation, divided by 12 for the edit:
    // a stored 30 is entered as 2.5. Click copies skip this step.
    EnteredElevation = s->workingElevation / 12.0f;
    ApplyEditToLayers(d->firstFloor, kEditChangeElevation, nullptr);
    if (Prefs().propertiesManualUpdate) {
      RefreshPropertiesForSelection();
    } else {
      // The current group is zeroed first, so the switch runs from group 0 back to the previous
      // one instead of from a group to itself.
      const int32_t previous = CurrentToolGroup;
      CurrentToolGroup = 0;
      SwitchToolGroup(previous, 0);
    }
  }
  // Objects from an exchange file are grouped through the frame's own command. SendMessage returns
  // only after the command has been handled, so grouping comes before the moves below. Custom
  // models are not grouped here.
  if (page == 3 && !IsCustomModelFileName(f.dataPath) && TheProgram().frame)
    SendMessage(TheProgram().frame, WM_COMMAND, kCmdEditGroupObjects, 0);
  if (click) {
    MoveSelectionInView(floor, drop);
    AlignSelectionToGrid(kCmdEditAlignTopLeft);
    MoveSelectionAcrossView(floor, drop);
    Suspend3DUpdates = 0;
  } else {
    MoveSelectionAcrossView(floor, drop);
    Suspend3DUpdates = 0;
    MoveSelectionInView(floor, drop);
    AlignSelectionToGrid(kCmdEditAlignTopLeft);
    if (page == 3 && f.infoPath) {
      // The info file's name replaces the one read with the model; if the key is missing, the
      // model's name stays.
      const std::string name = Describe(f.infoPath, "ObjectName");
      if (!name.empty()) SetSelectedObjectsName(name.c_str());
    }
  }
  // A drag passes true and a click copy false, while page 6 keeps the selection as the steps above
  // left it. After a drag, ReadSelectionSize measures the item next.
  if (page != 6) SetListSelection(d->firstFloor, 2, !click);
  KeepRenderItemsWhileHidden = keepHidden;
  return true;
}

void RecordDrag(int16_t page) {
  switch (page) {
    case 3: PushUndoState(LookupUiText("Insert Object")); break;
    case 4:
    case 10:
      PushUndoState(LookupUiText("Insert Plant"));
      if (Prefs().plantBarForce) ShowPlantBar(1);
      RefreshPlantBar();
      break;
    case 6:
      PushUndoState(LookupUiText("Insert Template"));
      RefreshPlantBar();
      break;
    case 12: PushUndoState(LookupUiText("Insert Symbol")); break;
    default: break;
  }
}

// Called once after the loop, whatever the number of copies: five placed objects make one "Insert
// Objects" step, and so does a single one. The plural labels tell a run from a drag.
void RecordClickRun(int16_t page) {
  switch (page) {
    case 3:
      RebuildMarkedGroupChildren3D();
      PushUndoState(LookupUiText("Insert Objects"));
      break;
    case 4:
    case 10:
      RefreshPlantBar();
      PushUndoState(LookupUiText("Insert Plants"));
      if (Prefs().plantBarForce) ShowPlantBar(1);
      break;
    case 6:
      PushUndoState(LookupUiText("Insert Templates"));
      RefreshPlantBar();
      break;
    case 12: PushUndoState(LookupUiText("Insert Symbols")); break;
    default: break;
  }
}

// Pushes its own undo step, so callers must not record another one for the replacement.
void ReplacePlants(const LibraryItemFiles& f, HWND barEntry) {
  DesignRecord* d = ActiveDesign;
  if (!d || !ActiveSettings() || !PlantBarWindow) return;
  SetListSelection(d->firstFloor, 2, false);
  ReplacePlantsOfEntry(&f, barEntry);
  SetListSelection(d->firstFloor, 2, false);
  RefreshPlantBar();
  InvalidatePlanView();
  PushUndoState(LookupUiText("Replace Plants"));
}

void TellNoCanvas() {
  // The box has no owner window, so MB_TASKMODAL is what keeps the thread's other top-level
  // windows disabled until it is answered.
  MessageBox(nullptr, LookupUiText(kNoCanvasText), ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

}  // namespace

void DragInsertLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position) {
  auto* files = reinterpret_cast<LibraryItemFiles*>(value);
  const int16_t page = LibraryPage;
  HWND view = LibraryInsertView();
  // Only the press brings up the message; moves and releases without a view would otherwise raise
  // it again and again.
  if (message == WM_LBUTTONDOWN && !view) return TellNoCanvas();
  if (!entry || !files || !LibraryDesignOpen()) return;
  // A program that inserts objects itself says where a drop lands and places the object.
  const bool hosted = page == 3 && LibraryInsertsObjectsItself();
  const POINT pointer = EntryPointerOnScreen(entry, position);
  switch (message) {
    case WM_LBUTTONDOWN:
      // Windows and doors go onto the selected openings at once; no drag starts.
      if (page == 13 || page == 14) return InsertCustomOpeningFromLibrary();
      g_dragActive = true;
      // The capture keeps moves and the release coming to the entry while the pointer is over the
      // plan or another window. Without it the drop would not be seen here.
      SetCapture(entry);
      g_dragBox.Show(pointer, kDragFeedbackColour);
      return;
    case WM_MOUSEMOVE: {
      if (!g_dragActive) return ShowEntryStatus(*files, page);
      if (!TheProgram().frame) return;
      g_dragBox.Show(pointer, kDragFeedbackColour);
      HWND under = WindowFromPoint(pointer);
      const bool onBar = IsPlantPage(page) && PlantBarEntryAt(pointer);
      // Being over the entry itself passes this test, but the finger cursor still needs the drop
      // test below to accept the point. A plant bar entry needs no drop point.
      if (under != view && under != entry && !onBar) return SetProgramCursor("NoDrag");
      LibraryDropPoint drop;
      const bool takes = hosted ? LibraryObjectDropTakes(pointer) : LibraryDropPointAt(pointer, &drop);
      SetProgramCursor(onBar || takes ? "Finger" : "NoDrag");
      return;
    }
    case WM_LBUTTONUP: {
      if (!g_dragActive) return;
      // Cleared before the capture is let go, so that a move handled from then on counts as
      // hovering and not as part of the drag.
      g_dragActive = false;
      ReleaseCapture();
      g_dragBox.Erase();
      SetProgramCursor("Finger");
      HWND under = WindowFromPoint(pointer);
      // Placing works on a copy, so it does not depend on the entry's record staying unchanged
      // while the design and the bars are updated.
      const LibraryItemFilesCopy copy(*files);
      if (hosted) {
        // The profile's function does the whole insertion: no placing, undo step or size readout
        // follows here.
        if (under && under == view) LibraryInsertObject(pointer, copy.files);
        return;
      }
      if (under && under == ActivePlanCanvas) {
        LibraryDropPoint drop;
        if (!LibraryDropPointAt(pointer, &drop)) return;
        const bool placed = PlaceItem(copy.files, page, drop, false);
        InvalidatePlanView();
        // A failed read leaves no undo step, since nothing was added to the design.
        if (placed) RecordDrag(page);
        ReadSelectionSize(ActiveDesign->workingFloor);
        return;
      }
      if (IsPlantPage(page))
        if (HWND barEntry = PlantBarEntryAt(pointer)) ReplacePlants(copy.files, barEntry);
      return;
    }
    default: return;
  }
}

// The press starts a message loop of its own, and this function returns only when the run is over.
// The release that ends the opening press therefore does not come back here as a separate step.
void ClickInsertLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position) {
  if (message != WM_LBUTTONDOWN) return;
  const int16_t page = LibraryPage;
  // Openings are filled at the press in either mode, so the drag version handles them and no click
  // run starts.
  if (page == 13 || page == 14) return DragInsertLibraryItem(value, entry, message, position);
  if (!ActivePlanCanvas) return TellNoCanvas();
  auto* files = reinterpret_cast<LibraryItemFiles*>(value);
  if (!entry || !files || !TheProgram().frame || !ActiveDesign || !ActiveSettings()) return;
  const LibraryItemFilesCopy copy(*files);
  POINT pointer = EntryPointerOnScreen(entry, position);
  SetCapture(entry);
  g_clickBox.Show(pointer, kClickFeedbackColour);
  // Polls the pointer, both while the opening press is still held and whenever the loop finds no
  // message. An unmoved pointer returns at once, so the box and the cursor are not set again for
  // nothing.
  auto track = [&] {
    POINT now{};
    GetCursorPos(&now);
    if (now.x == pointer.x && now.y == pointer.y) return;
    pointer = now;
    g_clickBox.Show(pointer, kClickFeedbackColour);
    HWND under = WindowFromPoint(pointer);
    const bool over = under == ActivePlanCanvas || under == entry || (IsPlantPage(page) && PlantBarEntryAt(pointer));
    LibraryDropPoint drop;
    if (over && LibraryDropPointAt(pointer, &drop)) SetCursor(LoadCursor(nullptr, IDC_ARROW));
    else SetProgramCursor("NoDrag");
  };
  while (AnyMouseButtonDown()) track();
  int placed = 0;
  bool replaced = false;
  for (;;) {
    MSG msg{};
    if (!CheckUserInterrupt(&msg)) {
      track();
      continue;
    }
    if (msg.message == WM_LBUTTONDOWN) {
      HWND under = WindowFromPoint(msg.pt);
      if (under && under == ActivePlanCanvas) {
        LibraryDropPoint drop;
        if (LibraryDropPointAt(msg.pt, &drop)) {
          if (PlaceItem(copy.files, page, drop, true)) ++placed;
          // RDW_UPDATENOW paints the canvas before the call returns, so each copy is visible
          // before the next click is taken.
          RedrawWindow(ActivePlanCanvas, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
          // Keeps the tracked point equal to where the box is now drawn, as track() compares
          // against it.
          pointer = msg.pt;
          g_clickBox.Show(pointer, kClickFeedbackColour);
        }
        continue;
      }
      if (IsPlantPage(page))
        if (HWND barEntry = PlantBarEntryAt(msg.pt)) {
          ReplacePlants(copy.files, barEntry);
          replaced = true;
          break;
        }
      // A press where there is no window at all ends the run, whereas one on some other window is
      // passed over and the run goes on.
      if (!under) break;
      continue;  // a press elsewhere is ignored
    }
    if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) break;
  }
  // Every way out of the loop is a break, so this clean-up runs for a right click, Escape and a
  // replacement alike. A new exit must come through here too, or the capture and the box would
  // remain.
  SelectionSizeReadout[0] = SelectionSizeReadout[1] = SelectionSizeReadout[2] = 0;
  RevertToSelectTool(1);
  // Placing three plants and then pressing a plant bar entry gives the single step "Replace
  // Plants", with no "Insert Plants" besides. A run that placed nothing records nothing.
  if (placed && !replaced) {
    InvalidatePlanView();
    RecordClickRun(page);
  }
  g_clickBox.Erase();
  ReleaseCapture();
}
