// The selection commands of the Edit menu: select all, make everything selectable, deselect and
// lock.
#include <cmath>

#include "core/program/profile/frame.h"
#include "core/program/tool_ids.h"
#include "core/geometry/flip.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "files/copy_paste.h"
#include "services/frame_link.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "library/plant_bar.h"
#include "plan/plan_canvas.h"
#include "core/records/selection_marks.h"
#include "platform/ui/ui.h"
#include "core/program/program_identity.h"
#include "tools/tool_cleanup.h"
#include "core/records/selection_filter.h"
#include "core/text/units.h"
#include "pages/camera_dialogs.h"
#include "pages/properties_pane.h"
#include "tools/plan_buttons.h"
#include "plan/plan_view.h"
#include "shell/design_window.h"
#include "shell/frame_commands.h"
#include "services/preferences.h"
#include "services/status_readouts.h"
#include "shell/tool_groups.h"
#include "core/program/tool_state.h"

namespace {

// A box coordinate this far out was never reached by any selected point.
constexpr float kUnreachedExtent = 30000.0f;

// Selects every object of the current plan that the user can see on the floor worked on (the
// filter does not apply; the plans shown beside it are only there to be seen by), shows the size
// of the selection and brings the panes up to date.
bool SelectAll(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (ActiveToolId == kToolResizeSegment) RevertToSelectTool(1);
  SelectionFilterBypass = 1;
  const bool planView = GetCurrentViewCommand() == kCmdViewPlan;
  if (const auto floorStep = CurrentFrameProfile().selectAllFloorStep) {
    // The program's own selection of one floor: every floor in the plan view, else the one worked on.
    for (LayerRecord* l = planView ? context.firstFloor : context.workingFloor; l; l = planView ? l->next : nullptr)
      floorStep(l, 1, true);
  } else if (planView) {
    SelectAllCurrentPlanObjects(context.firstFloor, 1, true);
  } else {
    SelectCurrentPlanObjects(context.workingFloor, 1, true);
  }
  SelectionFilterBypass = 0;

  // min y, x, z, max y, x, z
  float box[6] = {kExtentUnset, kExtentUnset, kExtentUnset, -kExtentUnset, -kExtentUnset, -kExtentUnset};
  AccumulateLevelBoxExtents(context.firstFloor, true, box);
  bool empty = false;
  for (int axis = 0; axis < 3; ++axis)
    if (box[axis] >= kUnreachedExtent || box[axis + 3] <= -kUnreachedExtent) empty = true;
  if (empty) {
    ShowDimensionsInStatusBar(0, 0, 0);
  } else {
    // The selection's own size, whatever the zoom it is seen at.
    const DesignSettings* s = context.settings;
    ShowDimensionsInStatusBar(PlanPointsToDesign(box[4] - box[1], s, 0), PlanPointsToDesign(box[5] - box[2], s, 0),
                              PlanPointsToDesign(box[3] - box[0], s, 0));
  }

  RefreshElevationPane(context.settings, context.firstFloor, true);
  if (ReadPropertiesManualUpdate()) {
    UpdatePropertiesPane(1);
  } else {
    const int32_t previous = CurrentToolGroup;
    CurrentToolGroup = 0;
    SwitchToolGroup(previous, 0);
  }
  UpdateSegmentIndicator();
  return true;
}

// 5004 makes every object of the shown floors selectable; 5005 deselects them and makes them
// unselectable.
bool SetSelectability(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  SetListSelection(context.firstFloor, LOWORD(wParam) == kCmdEditMakeSelectable ? 4 : 5, true);
  return true;
}


void RecordStep(const char* label) { PushUndoState(LookupUiText(label)); }

void ShowInformation(const char* text) {
  MessageBox(nullptr, LookupUiText(text), LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

// ----- the copy buffer -----

bool Copy(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  CopySelectionToStream();
  return true;
}

// Removes the selection: the edit pass unlinks the selected top-level objects, the operation pass
// the selected parts of what remains.
void RemoveSelection(const FrameCommandContext& context, int32_t operation) {
  ApplyEditToLayers(context.firstFloor, operation, nullptr);
  ApplyOperationToLayers(context.firstFloor, false, operation, context.settings);
}

bool Cut(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DeselectAttachments();
  CopySelectionToStream();
  RemoveSelection(context, kOperationCut);
  InvalidatePlanView();
  DiscardToolTempObject();
  RecordStep("Cut");
  UpdatePropertiesPane(1);
  RefreshPlantBar();
  return true;
}

// 21 deletes the selection; 5199 (Clear) does the same without the properties pane update.
bool Delete(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  RemoveSelection(context, id);
  RefreshPlantBar();
  InvalidatePlanView();
  DiscardToolTempObject();
  RecordStep("Delete");
  if (id == kOperationCut) UpdatePropertiesPane(1);
  RefreshPlantBar();
  return true;
}


// Set while a mirror runs: its inner paste lands exactly over the copied objects.
bool PasteInPlaceFlag = false;

// 20 pastes at the growing paste offset, 5435 exactly where the objects were copied and 5450
// centred in the plan canvas.
bool Paste(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  if (GetCurrentViewCommand() != kCmdViewPlan) SendFrameCommand(frame, kCmdViewPlan);
  if (id != kCmdEditPaste) CopyBuffer.pasteOffset = 0.0f;
  CopyBuffer.placement =
      PasteInPlaceFlag || id == kCmdEditPasteInPlace ? PastePlacement::InPlace : PastePlacement::Offset;
  PasteFromStream();
  RecordStep("Paste");
  return true;
}

// ----- moving and flipping the selection -----

bool Nudge(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  ApplyOperationToLayers(context.firstFloor, true, LOWORD(wParam), context.settings);
  InvalidatePlanView();
  RecordStep("Nudge");
  return true;
}

bool Flip(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  if (!context.settings) return true;
  ApplyOperationToLayers(context.firstFloor, true, 8001, context.settings);
  float box[6];
  ResetBox(box);
  AccumulateLevelExtents(context.firstFloor, true, box, false);
  const float middle[3] = {(box[1] + box[4]) / 2, (box[0] + box[3]) / 2, (box[2] + box[5]) / 2};  // x, y, z
  TransformParams flip{};
  flip.scale[0] = flip.scale[1] = flip.scale[2] = 1.0f;
  flip.angle = static_cast<float>(M_PI);
  int first = 0, second = 2;
  if (ViewAxesOf(context.settings->viewOrientation, &first, &second)) {
    flip.centre[first] = middle[first];
    flip.centre[second] = middle[second];
    FlipCentre[0] = middle[first];
    FlipCentre[1] = middle[second];
  }
  OperationChangedFlag = 0;
  ApplyOperationToLayers(context.firstFloor, true, LOWORD(wParam), &flip);
  UpdatePropertiesPane(1);
  InvalidatePlanView();
  if (OperationChangedFlag) RecordStep("Flip");
  return true;
}

// A flipped copy of the selection joins the design; the inner copy, paste and flip record no
// steps of their own, the mirror one.
bool Mirror(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  // With nothing selected there is nothing to mirror: the copy buffer keeps what the user copied.
  if (!NthSelectedObject(1)) return true;
  const bool recording = ProgramUndoRing().enabled;
  ProgramUndoRing().enabled = false;
  PasteInPlaceFlag = true;
  SendFrameCommand(frame, kCmdEditCopy);
  SendFrameCommand(frame, kCmdEditPaste);
  OperationChangedFlag = 0;
  SendFrameCommand(frame, LOWORD(wParam) == kCmdEditMirrorHorizontal ? kCmdEditFlipHorizontal : kCmdEditFlipVertical);
  PasteInPlaceFlag = false;
  ProgramUndoRing().enabled = recording;
  if (OperationChangedFlag) RecordStep("Mirror");
  UpdatePropertiesPane(1);
  InvalidatePlanView();
  return true;
}

bool AlignToGrid(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  AlignSelectionToGrid(LOWORD(wParam));
  RecordStep("Align To Grid");
  InvalidatePlanView();
  return true;
}

// The selected objects follow the topography; those that cannot are named to the user.
void FloatSelectionAboveTopography(LayerRecord* firstFloor) {
  FloatRefused = 0;
  ApplyEditToLayers(firstFloor, kEditFloat, nullptr);
  if (!FloatRefused) return;
  const char* own = CurrentFrameProfile().floatRefusedText;
  ShowInformation(own ? own
                      : "One or more of these objects cannot float above the topography.  The elevation of these "
                        "objects will not be changed.");
}

bool FloatAboveTopography(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  FloatSelectionAboveTopography(context.firstFloor);
  InvalidatePlanView();
  RecordStep("Float Above Topography");
  return true;
}

// "Set Object Elevation...": the elevation the pane shows (or 0) offered; OK sets it on the
// selected objects of every floor, or makes those that can float follow the topography.
bool SetObjectElevation(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  const bool paneShowsValue = s && (s->elevationPane.first || s->elevationPane.same);
  SetElevationValue = paneShowsValue ? s->elevationPane.elevation : 0.0f;
  const auto opener = CurrentFrameProfile().setElevationStep;
  if (!(opener ? opener() : ShowSetElevationDialog())) return true;
  if (const auto chosen = CurrentFrameProfile().elevationChosenStep; chosen && s) chosen(s, SetElevationValue);
  if (SelectionFloatState == 1) {
    FloatSelectionAboveTopography(context.firstFloor);
  } else {
    EnteredElevation = SetElevationValue / 12.0f;
    ApplyEditToLayers(context.firstFloor, kEditSetElevation, s);
  }
  RefreshFrameElevationPane(s, context.firstFloor, true);
  UpdatePropertiesPane(1);
  InvalidatePlanView();
  RecordStep("Object Elevation");
  return true;
}

// ----- floors and plans -----

struct FloorMove {
  int id;
  bool above;
  const char* label;
  const char* refusal;
};
constexpr FloorMove kFloorMoves[] = {
    {kCmdEditMoveToFloorAbove, true, "Move To Upper Floor",
     "You are currently on the top floor.  There are no floors above the top floor to move the selected objects."},
    {kCmdEditMoveToFloorBelow, false, "Move To Lower Floor",
     "You are currently on the bottom floor.  There are no floors below the bottom floor to move the selected "
     "objects."},
    {kCmdEditCopyToFloorAbove, true, "Copy To Upper Floor",
     "You are currently on the top floor.  There are no floors above the top floor to copy the selected objects."},
    {kCmdEditCopyToFloorBelow, false, "Copy To Lower Floor",
     "You are currently on the bottom floor.  There are no floors below the bottom floor to copy the selected "
     "objects."},
};

// The neighbouring floor is the working floor's neighbour in the layer chain, whatever the
// floors are called.
bool MoveToFloor(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  if (!context.settings || !context.firstFloor || !context.workingFloor) return true;
  const FloorMove& move = kFloorMoves[LOWORD(wParam) - kFloorMoves[0].id];
  LayerRecord* neighbour = move.above ? context.workingFloor->next : context.workingFloor->prev;
  if (!neighbour) {
    ShowInformation(move.refusal);
    return true;
  }
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  MovedToFloor = 0;
  ApplyEditToLayer(context.workingFloor, move.id, nullptr);
  if (MovedToFloor) {
    RevertToSelectTool(1);
    UpdatePropertiesPane(1);
  }
  RefreshPlantBar();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  InvalidatePlanView();
  RecordStep(move.label);
  return true;
}

bool MoveToPlan(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  if (!context.firstFloor) return true;
  ApplyEditToLayers(context.firstFloor, LOWORD(wParam), nullptr);
  DeselectAll();
  RefreshPlantBar();
  InvalidatePlanView();
  RecordStep("Move To Plan");
  return true;
}

bool FlipEntirePlan(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  if (!context.settings || !ActiveDesign) return true;
  ApplyOperationToLayers(context.firstFloor, false, LOWORD(wParam), nullptr);
  InvalidatePlanView();
  RecordStep("Flip Entire Plan");
  return true;
}

// ----- grouping -----


// 5025 groups two or more selected objects; 5205 and 5381 group from one object on without
// redrawing the selection marks; 5382 groups from one object on with them. Refused with a beep
// when a selected object nests too many groups.
bool Group(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  GroupCounter = 0;
  TooManyGroups = 0;
  ApplyOperationToLayers(context.firstFloor, true, kOperationCountGroups, nullptr);
  if (TooManyGroups) {
    MessageBeep(MB_OK);
    return true;
  }
  GroupBeingBuilt = nullptr;
  GroupCounter = 0;
  ApplyEditToLayers(context.firstFloor, kEditCountGroups, nullptr);
  const bool marks = id == kCmdEditGroup || id == kCmdEditGroupGathering;
  if (GroupCounter < (id == kCmdEditGroup ? 2 : 1)) return true;
  if (marks) DrawSelectionOnLayers(context.firstFloor, &context.canvasRect);
  ApplyEditToLayers(context.firstFloor, kEditGroup, nullptr);
  if (marks) DrawSelectionOnLayers(context.firstFloor, &context.canvasRect);
  return true;
}

// ----- per-object operations on the selection -----

struct SelectionOperation {
  int id;
  bool edit;          // the edit pass with the settings, else the operation pass on the selection
  const char* label;  // null: no undo step
};
constexpr SelectionOperation kSelectionOperations[] = {
    {kCmdEditComputeCurveHandles, false, nullptr},         {kCmdEditClearCurveHandles, false, nullptr},
    {kCmdEditSmooth, false, "Smooth"},        {kCmdEditUnsmooth, false, "Unsmooth"},
    {kCmdEditBringToFront, true, "Bring to Front"}, {kCmdEditSendToBack, true, "Send to Back"},
};

bool RunSelectionOperation(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  for (const SelectionOperation& op : kSelectionOperations) {
    if (op.id != LOWORD(wParam)) continue;
    if (op.edit)
      ApplyEditToLayers(context.firstFloor, op.id, context.settings);
    else
      ApplyOperationToLayers(context.firstFloor, true, op.id, nullptr);
    InvalidatePlanView();
    if (op.label) RecordStep(op.label);
  }
  return true;
}

}  // namespace

void RegisterEditCommands() {
  RegisterFrameCommands(kCmdEditSelectAll, kCmdEditSelectAll, SelectAll);
  RegisterFrameCommands(kCmdEditMakeSelectable, kCmdEditDeselectAndLock, SetSelectability);
  RegisterFrameCommands(kCmdEditCut, kCmdEditCut, Cut);
  RegisterFrameCommands(kCmdEditCopy, kCmdEditCopy, Copy);
  RegisterFrameCommands(kCmdEditPaste, kCmdEditPaste, Paste);
  RegisterFrameCommands(kCmdEditPasteInPlace, kCmdEditPasteInPlace, Paste);
  RegisterFrameCommands(kCmdEditPasteCentred, kCmdEditPasteCentred, Paste);
  RegisterFrameCommands(kCmdEditDelete, kCmdEditDelete, Delete);
  RegisterFrameCommands(kCmdEditClear, kCmdEditClear, Delete);
  RegisterFrameCommands(kCmdEditNudgeUp, kCmdEditNudgeRight, Nudge);
  RegisterFrameCommands(kCmdEditFlipHorizontal, kCmdEditFlipVertical, Flip);
  RegisterFrameCommands(kCmdEditMirrorHorizontal, kCmdEditMirrorHorizontal, Mirror);
  RegisterFrameCommands(kCmdEditMirrorVertical, kCmdEditMirrorVertical, Mirror);
  RegisterFrameCommands(kCmdEditAlignTopLeft, kCmdEditAlignBottomLeft, AlignToGrid);
  RegisterFrameCommands(kCmdEditAlignCentre, kCmdEditAlignCentre, AlignToGrid);
  RegisterFrameCommands(kCmdEditFloatAboveTopography, kCmdEditFloatAboveTopography, FloatAboveTopography);
  RegisterFrameCommands(kCmdEditSetElevation, kCmdEditSetElevation, SetObjectElevation);
  RegisterFrameCommands(kCmdEditMoveToFloorAbove, kCmdEditCopyToFloorBelow, MoveToFloor);
  RegisterFrameCommands(kCmdEditMoveToFoundation, kCmdEditMoveToLandscape, MoveToPlan);
  RegisterFrameCommands(kCmdEditMoveToDetail, kCmdEditMoveToDetail, MoveToPlan);
  RegisterFrameCommands(kCmdEditFlipPlanHorizontal, kCmdEditFlipPlanVertical, FlipEntirePlan);
  RegisterFrameCommands(kCmdEditGroup, kCmdEditGroup, Group);
  RegisterFrameCommands(kCmdEditGroupObjects, kCmdEditGroupObjects, Group);
  RegisterFrameCommands(kCmdEditGroupLibraryObjects, kCmdEditGroupGathering, Group);
  for (const SelectionOperation& op : kSelectionOperations) RegisterFrameCommands(op.id, op.id, RunSelectionOperation);
}
