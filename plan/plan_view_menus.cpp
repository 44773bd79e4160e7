#include "plan/plan_view_menus.h"

#include "core/program/program_profile.h"

#include "core/program/command_ids.h"
#include "core/kinds/custom_model.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/records/addon_tool_groups.h"
#include "files/copy_paste.h"
#include "files/toolpod_descriptors.h"
#include "files/toolpod_exchange.h"
#include "core/program/undo_push.h"
#include "library/object_search.h"
#include "plan/text_edit_dialogs.h"
#include "plan/plan_canvas.h"
#include "plan/program_launches.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/shell_requests.h"


namespace {

constexpr int16_t kKindWall = 12, kKindModellerPart = 15, kKindPlant = 28, kKindSelectOnly = 29, kKindDeck = 51,
                  kKindCabinet = 136, kKindRotatedText = 144, kKindMultiLineText = 145, kKindGroup = 1000;
constexpr int32_t kCabinetGroupSubtype = 136, kLibraryPlantSubtype = 153;
constexpr int32_t kCustomModelToolpod = 133;
constexpr int32_t kPlantsToolGroup = 4;

struct MenuRow {
  const char* text;  // null: a separator
  int id;
  bool fullOnly;
};

// The view menu; the short form leaves out the rows marked full-only.
constexpr MenuRow kViewMenuRows[] = {
    {"Set Working Elevation...", kCmdDesignWorkingElevation, true},
    {nullptr, 0, true},
    {"Reset Plan View\tCtrl+E", kCmdViewResetPlan, false},
    {"Fit to Window\tCtrl+F", kCmdViewFitToWindow, false},
    {"Reset 3D View", kCmd3DReset, false},
    {"Center Measurix", kCmdViewCentreMeasurix, true},
    {nullptr, 0, false},
    {"Plan Full View", kCmdWindowPlanFull, false},
    {"3D Quarter View", kCmdWindow3DQuarter, false},
    {"Split Plan/3D View", kCmdWindowSplit, false},
    {"3D Full View", kCmdWindow3DFull, false},
    {nullptr, 0, false},
    {"Grid Properties...\tCtrl+G", kCmdViewGridProperties, false},
    {"Grid Visible", kCmdViewGridVisible, false},
    {"Snap to Grid\tCtrl+R", kCmdViewSnapToGrid, false},
    {"Show Crosshair Cursor", kCmdViewCrosshair, false},
    {nullptr, 0, false},
    {"Paste", kCmdEditPasteCentred, true},
    {nullptr, 0, true},
    {"Save\tCtrl+S", kCmdFileSave, false},
};

void AppendRows(HMENU menu, bool full, const DesignSettings* s) {
  for (const MenuRow& r : kViewMenuRows) {
    if (r.fullOnly && !full) continue;
    if (!r.text) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING;
    if (r.id == kCmdViewGridVisible && s->gridVisible) flags |= MF_CHECKED;
    if (r.id == kCmdViewSnapToGrid && s->snapToGrid) flags |= MF_CHECKED;
    if (r.id == kCmdViewCrosshair && s->crossHairsShown) flags |= MF_CHECKED;
    if (r.id == kCmdEditPasteCentred && CopyBufferIsEmpty()) flags |= MF_GRAYED;
    AppendMenu(menu, flags, static_cast<UINT_PTR>(r.id), LookupUiText(r.text));
  }
}

// Starts the add-on tool with that id when the add-on list pane is there and the tool has a
// descriptor; otherwise nothing, without a message.
void StartAddOnTool(int32_t id) {
  if (!AddOnListWindow) return;
  ToolpodRecord* record = FindToolpodDescriptor(id);
  if (!record) return;
  LaunchToolpod(record);
  FreeToolpodRecord(record);
}

void SelectAllPoints(ObjectRecord* object) {
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) SetPointSelection(p, 1, true);
}

void EditTextStep() { PushUndoState(LookupUiText("Edit Text")); }

}  // namespace

void ShowPlanViewMenu(PlanViewMenuForm form, POINT at) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  if (const auto own = CurrentProgramProfile().plan.planMenuStep) return own(form == PlanViewMenuForm::Full, at);
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool full = form == PlanViewMenuForm::Full;
  AppendRows(menu, full, s);
  if (!full) {
    // The menu posts the choice; the frame carries it out after the press.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, TheProgram().frame, nullptr);
    DestroyMenu(menu);
    return;
  }
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, TheProgram().frame, nullptr);
  DestroyMenu(menu);
  if (chosen <= 0) return;
  // A paste lands where the menu was opened.
  if (chosen == kCmdEditPasteCentred) SetCursorPos(at.x, at.y);
  SendMessage(TheProgram().frame, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

void ShowMeasurixMenu() {
  POINT at{};
  GetCursorPos(&at);
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenu(menu, MF_STRING, kCmdViewHideMeasurix, LookupUiText("Hide Measurix"));
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, TheProgram().frame, nullptr);
  DestroyMenu(menu);
  if (chosen != kCmdViewHideMeasurix || !ActiveDesign) return;
  ActiveDesign->measurixShown = 0;
  InvalidatePlanView();
}

bool HandlePlanDoubleClick(ObjectRecord* object) {
  if (!object) return false;
  ObjectRecord* outer = FindOutermostGroup(object);
  switch (object->kind) {
    case kKindWall:
    case kKindDeck:
      SelectAllPoints(object);
      return false;
    case 13: case 14: case 21: case 22: case 24: case 25: case 26: case 27: case 45: case 48: case 57: case 134:
    case 166:
      SelectPlanObject(object, 1, true);
      return false;
    case kKindPlant:
      if (object->subtype == kLibraryPlantSubtype)
        ShowPlantInLibrary(object);
      else
        ShowObjectMaterialInLibrary(object, 0);
      SwitchToolGroup(CurrentToolGroup, kPlantsToolGroup);
      return true;
    case kKindRotatedText:
      EditRotatedText(object);
      EditTextStep();
      return false;
    case kKindMultiLineText:
      if (IsSymbolToolGroup(object) || IsDetailToolGroup(object)) {
        if (outer) StartAddOnTool(outer->groupId);
        return false;
      }
      EditMultiLineText(object);
      EditTextStep();
      return false;
    case kKindModellerPart:
      // Without the cabinet program a cabinet's piece has no double-click action.
      if (outer && outer->kind == kKindGroup && outer->subtype == kCabinetGroupSubtype) {
        if (!CurrentProgramProfile().plan.cabinetDoubleClick) break;
        StartCabinetEdit(outer);
      } else if (IsCustomModelObject(object))
        StartAddOnTool(kCustomModelToolpod);
      else
        StartShapewrightOnObject(object);
      return false;
    case kKindCabinet:
      if (!CurrentProgramProfile().plan.cabinetDoubleClick) break;
      StartCabinetEdit(object);
      return false;
    default:
      break;
  }
  if (outer && outer->kind == kKindGroup && outer->groupId != 0) {
    StartAddOnTool(outer->groupId);
  } else if (IsCustomModelObject(object)) {
    if (IsToolpodInstalled(kCustomModelToolpod)) StartAddOnTool(kCustomModelToolpod);
  } else if (object->kind == kKindSelectOnly) {
    SelectPlanObject(object, 1, true);
  }
  return false;
}
