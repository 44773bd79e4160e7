/*
 * Brings the menu bar, the status-bar help and the design window's caption into line with the
 * active design. UpdateMenuStates is the main pass: it finds the popups by their place in the bar,
 * greys and ticks items, refills the end of Help, then hands the ticks to UpdateSharedMenuChecks
 * and the undo labels to SetUndoRedoMenuItems, which can also be called alone. The state is read
 * afresh from the design record, the undo ring and the globals on every pass, and the design is
 * not written to, so a pass can be repeated at any time.
 */
#include "shell/menu_states.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "core/program/command_ids.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "files/copy_paste.h"
#include "files/undo_ring.h"
#include "plan/plan_canvas.h"
#include "services/view3d_window.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/plan_shell_services.h"
#include "shell/plan_tabs.h"
#include "services/preferences.h"
#include "core/program/program_identity.h"
#include "platform/base/paths.h"
#include "shell/startup.h"
#include "shell/tutorials.h"

namespace {

// The longest file path a caption takes: 244 characters still appear, while a path of 245 gives
// "Untitled".
constexpr int32_t kMaxCaptionPath = 244;

void Enable(HMENU menu, UINT item, bool on, UINT by = MF_BYCOMMAND) {
  EnableMenuItem(menu, item, by | (on ? MF_ENABLED : MF_GRAYED));
}
void Check(HMENU menu, UINT id, bool on) { CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); }
// ModifyMenu replaces the item's state along with its text, so greying or ticking has to come
// after this call, as the callers do with Enable.
void SetText(HMENU menu, UINT id, const std::string& text) {
  ModifyMenu(menu, id, MF_BYCOMMAND | MF_STRING, id, text.c_str());
}

// Unchecks all the items and checks the one at `which` (none when it is -1).
void CheckOneOf(HMENU menu, std::initializer_list<UINT> ids, int which) {
  // The position in the list is the choice, so reordering the ids at a call site changes which
  // item gets the tick.
  int i = 0;
  for (UINT id : ids) Check(menu, id, i++ == which);
}

}  // namespace

// A slot's label names the step that leads from it to the next slot. Undo therefore shows the
// label of the slot before the current one, and redo shows the current slot's own label.
void SetUndoRedoMenuItems(HMENU edit) {
  const UndoRing& ring = ProgramUndoRing();
  const int32_t capacity = UndoCapacity(ring);
  const int32_t back = CountUndoRingSpan(ring, ring.first, ring.current);
  // A span of one is just the current slot, with no earlier state to go back to; the redo test
  // below works the same way.
  if (back < 2) {
    SetText(edit, kCmdEditUndo, LookupUiText("&Undo\tCtrl+Z"));
    Enable(edit, kCmdEditUndo, false);
  } else {
    int32_t slot = ring.current - 1;
    // Slots run from 1 to the capacity. With a capacity of 10 and the current slot at 1, the slot
    // before it comes out as 0 and wraps to 10.
    if (slot < 1) slot = capacity;
    SetText(edit, kCmdEditUndo, std::string(LookupUiText("&Undo ")) + ring.labels[slot] + LookupUiText("\tCtrl+Z"));
    Enable(edit, kCmdEditUndo, true);
  }
  const int32_t forward = CountUndoRingSpan(ring, ring.current, ring.last);
  if (forward < 2) {
    SetText(edit, kCmdEditRedo, LookupUiText("&Redo\tCtrl+Y"));
    Enable(edit, kCmdEditRedo, false);
  } else {
    SetText(edit, kCmdEditRedo,
            std::string(LookupUiText("&Redo ")) + ring.labels[ring.current] + LookupUiText("\tCtrl+Y"));
    Enable(edit, kCmdEditRedo, true);
  }
}

namespace {

// The Edit popups that act on the selection, each known by a command it holds: Nudge, Flip,
// Mirror, Align To Grid, Copy To Floor, Move To Floor and Move To Plan. Finding them by what they
// hold keeps them found whatever separators or items the menu resource has around them.
constexpr UINT kSelectionPopupCommands[] = {kCmdEditNudgeUp,          kCmdEditFlipHorizontal,   kCmdEditMirrorHorizontal,
                                            kCmdEditAlignTopLeft,     kCmdEditCopyToFloorAbove, kCmdEditMoveToFloorAbove,
                                            kCmdEditMoveToFoundation};

// The position in `menu` of the popup whose own items include the command `id`; -1 when none.
int PopupPositionHolding(HMENU menu, UINT id) {
  const int count = GetMenuItemCount(menu);
  for (int pos = 0; pos < count; ++pos) {
    HMENU popup = GetSubMenu(menu, pos);
    if (!popup) continue;
    // GetMenuItemID gives 0xFFFFFFFF for an item that opens a popup, so only commands directly
    // inside this popup can match, not those nested deeper.
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i)
      if (GetMenuItemID(popup, i) == id) return pos;
  }
  return -1;
}

// The About items close the Help popup: the providers' item only when a provider is installed,
// the program's About always last.
void SetAboutItems(HMENU help) {
  // Both items are removed before they are appended, so repeated passes neither duplicate them nor
  // let them drift from the end. Deleting an absent item simply fails.
  DeleteMenu(help, kCmdHelpAboutProviders, MF_BYCOMMAND);
  DeleteMenu(help, kCmdHelpAbout, MF_BYCOMMAND);
  if (CountProviderFiles() > 0)
    AppendMenu(help, MF_STRING, kCmdHelpAboutProviders, LookupUiText("A&bout Tarvo! Product Providers..."));
  const std::string about = std::string(LookupUiText("About ")) + (ProgramTitle ? ProgramTitle : "") + "...";
  AppendMenu(help, MF_STRING, kCmdHelpAbout, about.c_str());
}

// The Tutorials popup goes in at Help position 3 the first time the menu opens.
void InsertTutorialsPopup(HMENU help) {
  const char* title = LookupUiText("Tutorials");
  char shown[128] = "";
  // This runs on every pass, so the title at position 3 is what shows that the popup is already
  // in. Once inserted, the popup belongs to Help and is destroyed with it.
  if (GetSubMenu(help, 3) && GetMenuString(help, 3, shown, sizeof shown, MF_BYPOSITION) &&
      std::strcmp(shown, title) == 0)
    return;
  if (HMENU tutorials = BuildTutorialsMenu())
    InsertMenu(help, 3, MF_BYPOSITION | MF_POPUP | MF_STRING, (UINT_PTR)tutorials, title);
}

}  // namespace

int32_t CountProviderFiles() {
  std::error_code error;
  int32_t count = 0;
  const std::filesystem::path folder = std::filesystem::path(casarix::GetProgramFolder()) / "Providers";
  // With the error code given, a missing Providers folder yields an empty range and a count of 0
  // instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string ext = entry.path().extension().string();
    // Upper-casing lets ".qpi" and ".QPI" both count; a folder with that ending does not.
    for (char& ch : ext) ch = (char)std::toupper((unsigned char)ch);
    if (ext == ".QPI" && entry.is_regular_file(error)) ++count;
  }
  return count;
}

void UpdateSharedMenuChecks(HMENU bar, DesignRecord* design) {
  if (!bar || !design || !design->settings) return;
  const DesignSettings* s = design->settings;
  Check(bar, kCmdViewGridVisible, s->gridVisible != 0);
  Check(bar, kCmdViewSnapToGrid, s->snapToGrid != 0);

  // Floors: the working floor is the last of the three that is being worked on.
  for (UINT id = kCmdDesignFirstFloor; id <= kCmdDesignViewWorkingFloor; ++id) Check(bar, id, false);
  const LayerRecord* floors[3];
  int workingIndex = 0;
  bool allShown = true;
  for (int i = 0; i < 3; ++i) {
    floors[i] = FloorAtPosition(i);
    if (floors[i] && floors[i]->active) workingIndex = i;
    // A missing floor counts as not shown, so a design with fewer than three floors does not get
    // the All Floors tick.
    allShown = allShown && floors[i] && floors[i]->shown;
  }
  Check(bar, kCmdDesignFirstFloor + workingIndex, true);
  if (allShown) {
    Check(bar, kCmdDesignViewAllFloors, true);
  } else {
    // With the first two floors shown, the third hidden and the first worked on, neither view item
    // is ticked.
    bool onlyWorking = floors[workingIndex] && floors[workingIndex]->shown;
    for (int i = 0; i < 3; ++i)
      if (i != workingIndex && floors[i] && floors[i]->shown) onlyWorking = false;
    Check(bar, kCmdDesignViewWorkingFloor, onlyWorking);
  }

  CheckOneOf(bar, {kCmd3DShadowLow, kCmd3DShadowHigh}, s->ShadowQuality == 0 ? 0 : 1);
  // Levels 4, 15 and 24 tick Low, Ultra and Excellent; any other value ticks High.
  const int32_t q = s->finalQualityLevel;
  CheckOneOf(bar, {kCmd3DQualityLow, kCmd3DQualityHigh, kCmd3DQualityUltra, kCmd3DQualityExcellent},
             q == 4 ? 0 : q == 15 ? 2 : q == 24 ? 3 : 1);
}

void UpdateMenuStates(HMENU bar, DesignRecord* design) {
  if (!bar || !design) return;
  // A maximised design window puts its system menu at bar position 0.
  const int shift = GetMenuItemCount(bar) < 8 ? 0 : 1;
  HMENU popups[6];
  for (int i = 0; i < 6; ++i) {
    popups[i] = GetSubMenu(bar, i + 1 + shift);
    // Leaves before anything has been changed when the bar lacks one of the expected popups.
    if (!popups[i]) return;
  }
  HMENU edit = popups[0];
  DesignSettings* s = design->settings;
  if (!s) return;

  // The floor moves: none below the first floor, none above the third. Floors are known by
  // their place, so renamed floors work the same.
  const int working = design->workingFloor ? LayerPosition(design->workingFloor) : -1;
  for (UINT id : {kCmdEditMoveToFloorBelow, kCmdEditCopyToFloorBelow}) {
    SetText(bar, id, LookupUiText("Lower Floor"));
    Enable(bar, id, working != 0);
  }
  for (UINT id : {kCmdEditMoveToFloorAbove, kCmdEditCopyToFloorAbove}) {
    SetText(bar, id, LookupUiText("Upper Floor"));
    Enable(bar, id, working != 2);
  }

  Enable(bar, kCmdEditPaste, !CopyBufferIsEmpty());

  const bool selected = NthSelectedObject(1) != nullptr;
  for (UINT id : {kCmdEditCut, kCmdEditCopy, kCmdEditMove, kCmdEditClear, kCmdEditRotate, kCmdEditSetElevation,
                  kCmdEditFloatAboveTopography})
    Enable(bar, id, selected);
  // A popup has no command id of its own, so it is greyed by its position in Edit.
  for (UINT id : kSelectionPopupCommands)
    if (int pos = PopupPositionHolding(edit, id); pos >= 0) Enable(edit, (UINT)pos, selected, MF_BYPOSITION);

  Check(bar, kCmdHelpToolGuides, ReadToolGuides());
  InsertTutorialsPopup(popups[5]);
  SetAboutItems(popups[5]);
  UpdateSharedMenuChecks(bar, design);
  Check(bar, kCmdViewTopographyLines, s->showTopographyLines != 0);
  Check(bar, kCmdViewCrosshair, s->crossHairsShown != 0);
  Check(bar, kCmdViewCallouts, s->openingCallouts != 0);
  Check(bar, kCmdViewAutoDimensioning, s->autoDimensioning != 0);
  Check(bar, kCmdDesignSketchliftVisible, s->traceImageVisible != 0);
  Check(bar, kCmdViewMeasurix, design->measurixShown != 0);

  // The list follows the plan tab numbers 0 to 8, so its order must match them; a tab outside that
  // range leaves all nine unticked.
  CheckOneOf(bar,
             {kCmdDesignWorkOnFoundation, kCmdDesignWorkOnFloor, kCmdDesignWorkOnElectrical, kCmdDesignWorkOnPlumbing,
              kCmdDesignWorkOnRoofing, kCmdDesignWorkOnHvac, kCmdDesignWorkOnDeck, kCmdDesignWorkOnLandscape,
              kCmdDesignWorkOnDetail},
             CurrentPlanTab >= 0 && CurrentPlanTab <= 8 ? (int)CurrentPlanTab : -1);
  // Render style: 6 Lucidra, 5 textured, 1 the wireframe, coloured or textured by the 3D view's
  // switch; others none.
  CheckOneOf(bar, {kCmd3DLucidra, kCmd3DTextured, kCmd3DColorWireframe, kCmd3DTexturedWireframe},
             s->RenderStyle == 6   ? 0
             : s->RenderStyle == 5 ? 1
             : s->RenderStyle == 1 ? (TexturedWireframeFlag ? 3 : 2)
                                   : -1);
  CheckOneOf(bar, {kCmd3DWalkThrough, kCmd3DFlyAround, kCmd3DAerialView},
             s->viewingMethod == 1 ? 0 : s->viewingMethod == 2 ? 1 : 2);
  Check(bar, kCmdWindowVivascope, View3DWindow && IsWindowVisible(View3DWindow));

  SetUndoRedoMenuItems(edit);
}

// Refreshes the whole bar, not just the undo and redo texts, and does nothing until there is a
// design, a canvas and a main menu.
void BuildUndoRedoMenuTexts() {
  if (!ActiveDesign || !ActivePlanCanvas || !MainMenu) return;
  UpdateMenuStates(MainMenu, ActiveDesign);
}

void HandleMenuSelect(WPARAM wParam, LPARAM) {
  const UINT flags = HIWORD(wParam);
  const UINT id = LOWORD(wParam);
  // Flags of 0xFFFF report that the menu has closed. For a popup the low word is a position
  // instead of a command id, so looking up help with it would show the wrong line.
  if (flags == 0xFFFF || (flags & (MF_POPUP | MF_SYSMENU)) || PanePopupMenuOpen) {
    ShowStatusHelp(-1);
    return;
  }
  ShowStatusHelp((int32_t)id);
}

// Sets `keep` when the view mode is none of the four known ones or the design has no settings; the
// returned text is then empty and the window should keep its present title. `keep` must not be
// null.
std::string DesignWindowCaption(const DesignRecord* design, bool* keep) {
  *keep = false;
  std::string base = LookupUiText("Untitled");
  if (design->filePath && design->filePath[0] && std::strlen(design->filePath) <= (size_t)kMaxCaptionPath)
    base = design->filePath;
  switch (design->settings ? design->settings->planViewMode : 0) {
    case kCmdDesignTitlePlain: return base;
    case kCmdDesignTitleWithView: return base + LookupUiText(" (X-Y)");
    case kCmdDesignTitleFixed: return LookupUiText("X-Y");
    // Without a working floor this is an empty caption with `keep` still false, so the title is
    // blanked, not kept.
    case kCmdDesignTitleFloorName: return design->workingFloor ? design->workingFloor->name : "";
    default: *keep = true; return "";
  }
}

// `settings` only has to be non-null here; the mode and the path are read from ActiveDesign. The
// caption goes on the canvas's parent, which is the design window.
void SetDesignWindowTitle(DesignSettings* settings) {
  if (!ActiveDesign || !ActivePlanCanvas || !settings) return;
  bool keep = false;
  const std::string caption = DesignWindowCaption(ActiveDesign, &keep);
  if (!keep) SetWindowText(GetParent(ActivePlanCanvas), caption.c_str());
}
