/*
 * Carries out the modeller's commands once they reach ModellerCommand. It offers a new design when
 * a command needs one and none is open, tries the layer commands, and then looks the id up in a
 * table of id ranges that names a handler, an undo label and a rule for recording. Handlers work
 * on shared state: the active design, its settings, and globals for the view, tools and groups.
 * Their answer (done, cancelled or refused) decides whether an undo step follows the change. Some
 * handlers send further command ids to the frame and wait for them, so the order of sends and
 * settings writes matters.
 */
#include "apps/shapewright/editor/custom_options_dialog.h"
#include "apps/shapewright/editor/duplicate_tension_dialogs.h"
#include "apps/shapewright/editor/grid_dialogs.h"
#include "apps/shapewright/editor/grid_patch_dialog.h"
#include "apps/shapewright/editor/image_trace.h"
#include "apps/shapewright/editor/model_lighting_dialog.h"
#include "apps/shapewright/editor/shape_operation_dialogs.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "apps/shapewright/editor/batch_convert.h"
#include "apps/shapewright/editor/import_3ds.h"
#include "apps/shapewright/editor/library_save.h"
#include "apps/shapewright/editor/translucency_dialog.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/editor/model_library.h"

#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/editor/model_elevation_pane.h"
#include "apps/shapewright/editor/model_exports.h"
#include "apps/shapewright/editor/model_printing.h"
#include "apps/shapewright/model/model_selection.h"

#include "apps/shapewright/editor/design_view_paint.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "apps/shapewright/files/model_preferences.h"
#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/paste_buffer.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/editor/layer_dialogs.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/modeller_program.h"
#include "core/text/localisation.h"
#include "pages/undo_preferences_dialog.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/editor/view_points.h"
#include "platform/base/help.h"
#include "platform/base/msgbox.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "shell/about.h"
#include "shell/frame_commands.h"

namespace F = ModelCommandField;
using R = CommandResult;

namespace {

// Handlers use the result without a null test. They may, because ModellerCommand lets a design
// command through only when the active design has settings.
ModelSettings* S() { return ActiveModelSettings(); }
// SendMessage returns only after the frame has dealt with the id, so a caller can build on what
// the sent command changed, or must write its own values afterwards where that command sets the
// same ones.
void Send(HWND frame, int id) { SendMessage(frame, WM_COMMAND, static_cast<WPARAM>(id), 0); }
// Only marks the frame and its children for painting. Without RDW_UPDATENOW the painting comes
// later, so a call made before a change still shows the state after it.
void RedrawFrame(HWND frame) { RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); }
// A tool group is named by the first id of its range, such as 200, 300 or 550. Nothing happens
// while that group has no window.
void RedrawGroup(int firstId) {
  if (HWND g = ModellerToolGroupWindow(firstId)) RedrawWindow(g, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}
void RedrawToolbar() {
  if (HWND t = ModellerToolbarWindow()) InvalidateRect(t, nullptr, TRUE);
}
// Repaints the toolbar only when the design's settings ask for it; handlers that must show a new
// state whatever this option says call RedrawToolbar directly.
void RedrawToolbarByOption() {
  if (S() && S()->U8(F::kToolBarRedraw)) RedrawToolbar();
}
void RedrawStrip() {
  if (ActiveModel && ActiveModel->strip) InvalidateRect(ActiveModel->strip, nullptr, FALSE);
}
// Any nonzero byte counts as on, so a stored 5 becomes 0 and the next call makes it 1. The new
// state is returned.
bool Toggle(int at) {
  const uint8_t v = S()->U8(at) ? 0 : 1;
  S()->Set<uint8_t>(at, v);
  return v;
}
// Counts from 0 and gives null past the end: with two layers, 1 is the second layer and 2 gives
// null. Callers pass the command id less the first id of its range and rely on the null for ids
// without a layer.
ModelLayer* LayerAt(int n) {
  ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr;
  for (int i = 0; l && i < n; ++i) l = l->next;
  return l;
}
// Walks each layer's own object list, hidden layers included, and stops at the first selected
// object.
bool NothingSelected() {
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o)) return false;
  return true;
}
// With no owner window, MB_TASKMODAL is what keeps the thread's other top-level windows disabled
// until the box is answered.
void Tell(const char* text, UINT icon) {
  MessageBox(nullptr, LookupUiText(text), MessageCaption.c_str(), MB_OK | icon | MB_TASKMODAL);
}

// ----- file, print, render and export
R File(HWND frame, int id, LPARAM lParam) { return RunModellerFileCommand(frame, id, lParam) ? R::kDone : R::kRefused; }
// With Shift held the same command runs the batch conversion of an object folder. The key is
// asked of the keyboard itself: while the menu was open its presses went to the menu, not to the
// frame's queue.
R SaveToLibrary(HWND frame, int, LPARAM) {
  // The mask keeps the bit for a key that is down at this moment; the low bit of the result, which
  // tells of earlier presses, is left out.
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) return BatchConvertObjectFolder() ? R::kDone : R::kCancelled;
  return RunSaveToLibraryCommand(frame) ? R::kDone : R::kCancelled;
}
// Serves the whole id range from printer setup to the wire-frame print, so any id but the latter
// opens the setup.
R Print(HWND frame, int id, LPARAM) {
  if (id == kModelCmdPrintWireFrame) return RunPrintWireFrameCommand(frame) ? R::kDone : R::kCancelled;
  // The setup answers 0 when a printer was chosen. The view is repainted either way, before the
  // answer is passed on.
  const bool chosen = ShowModellerPrinterSetup(TheProgram().instance, frame) == 0;
  InvalidateModelView();
  return chosen ? R::kDone : R::kCancelled;
}
R ImageExport(HWND frame, int id, LPARAM) { return RunModelImageExport(frame, id) ? R::kDone : R::kCancelled; }
R Print3d(HWND frame, int id, LPARAM) { return RunModel3dPrint(frame, id) ? R::kDone : R::kCancelled; }
R Dxf(HWND frame, int id, LPARAM) { return RunModelDxfExport(frame, id == kModelCmdDxf3d) ? R::kDone : R::kCancelled; }
R Import3dsFile(HWND frame, int, LPARAM) {
  // Shift as it is held now: a menu pick reaches here after the key state of its own messages.
  RunImport3dsCommand(frame, (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0);
  // Answered as done whatever came of the import. No undo step follows from this, since the table
  // gives the command no label.
  return R::kDone;
}
R FinalPasses(HWND frame, int id, LPARAM) {
  // Indexed by the distance from kModelCmdFinalLow, so the ids must stay consecutive and in this
  // order: the third id, distance 2, gives 15 passes. An id added to the range needs its own
  // number here.
  static const int32_t kPasses[] = {4, 8, 15, 24};
  S()->Set<int32_t>(F::kPassCount, kPasses[id - kModelCmdFinalLow]);
  // Sent after the pass count is stored, because the final render runs before Send returns.
  Send(frame, kModelCmdRenderFinal);
  return R::kDone;
}
// Switches the see-through rendering on and off. Without a render window it refuses before any
// setting is touched.
R Lucidra(HWND frame, int, LPARAM) {
  if (!ModellerHasRenderView()) return R::kRefused;
  ModelSettings* s = S();
  if (s->U8(F::kSeeThrough)) {
    s->Set<uint8_t>(F::kSeeThrough, 0);
    s->Set<int16_t>(F::kRenderStyle, kStyleTinted);
    Send(frame, kModelCmdShadedView);
  } else {
    // The shaded view has to come first: its case in Style clears kSeeThrough and sets
    // kRenderStyle to 6, which would undo the two writes below if it ran after them.
    Send(frame, kModelCmdShadedView);
    s->Set<uint8_t>(F::kSeeThrough, 1);
    s->Set<int16_t>(F::kRenderStyle, kStyleSeeThrough);
    // This case in Style sets the view mode and the grid display but leaves kSeeThrough and
    // kRenderStyle as they were just written.
    Send(frame, kModelCmdRenderViewMode);
  }
  UpdateModellerMenus();
  InvalidateModelView();
  return R::kDone;
}
// Nothing in the wire-frame style (nor without the render window): answered as cancelled.
R RenderFinal(HWND, int, LPARAM) { return RenderFinalQuality() ? R::kDone : R::kCancelled; }

// ----- editing
R CutCopy(HWND, int id, LPARAM) {
  // Copied before anything is deleted, since Cut needs the objects still in place. Copy ends after
  // this step, and its table entry has no label, so it leaves no undo step.
  CopySelectionToPasteBuffer();
  if (id == kModelCmdCut) {
    // The edit is told to delete the selection, not given the Cut id: Cut is a copy followed by
    // the same deletion as Delete.
    ApplyEditToLayers(ActiveModel->firstLayer, kModelCmdDeleteSelection, S());
    RefreshModelPropertyPane(1);
    InvalidateModelView();
  }
  return R::kDone;
}
R Paste(HWND, int, LPARAM) {
  // Cancelled when nothing could be pasted, which keeps ModellerCommand from recording a step and
  // leaves the panes as they are.
  if (!CurrentModelView || !PasteFromPasteBuffer()) return R::kCancelled;
  // With snap on the pasted objects land on the grid, after their offset move: as Align to Grid
  // (Top-Left) places them, within the paste's own undo step.
  if (S()->U8(ModelField::kSnapToGrid)) AlignSelectionToGridForModeller(kModelCmdAlignTopLeft);
  RefreshModelPropertyPane(1);
  InvalidateModelView();
  return R::kDone;
}
R DeleteSelection(HWND, int id, LPARAM) {
  // Delete needs only this pass. Clear goes on to a second one, the operation pass below, under
  // its own id.
  ApplyEditToLayers(ActiveModel->firstLayer, id == kModelCmdClear ? kModelCmdClear : kModelCmdDeleteSelection, S());
  if (id == kModelCmdClear) ApplyOperationToLayers(ActiveModel->firstLayer, 0, kModelCmdClear, S());
  RefreshModelPropertyPane(1);
  InvalidateModelView();
  return R::kDone;
}
R SelectAll(HWND, int, LPARAM) {
  SetListSelectionForModeller(ActiveModel->firstLayer, kSelect, true);
  UpdateModelReadouts();
  // With ManualPaneActivation at 0 the side pane turns to its first tab; otherwise the tab in use
  // stays and only its contents are refreshed.
  if (ManualPaneActivation == 0) SelectSidePaneTab(0);
  else RefreshModelPropertyPane(1);
  InvalidateModelView();
  return R::kDone;
}
R SelectionMode(HWND, int id, LPARAM) {
  // The last branch takes every remaining id as unlock, so an id added to either table range of
  // this handler needs a case of its own here.
  const int mode = id == kModelCmdDetectAll ? kDetectAll : id == kModelCmdHideDetection ? kHideDetection
                   : id == kModelCmdLock                 ? kLock
                                                         : kUnlock;
  SetListSelectionForModeller(ActiveModel->firstLayer, mode, true);
  InvalidateModelView();
  return R::kDone;
}
// The centre of the selection's box on the draw plane's two axes, about which flips and mirrors
// turn the selection over (the selected points' box in point selection).
void MarkSelectionCentre() {
  // Starts inside out, the lows at 32000 and the highs at -32000, so that the first real bound
  // replaces either. If no bound is gathered, the middle comes out as 32000 + (-64000) / 2 = 0.
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  GetAllLayersBounds3D(ActiveModel->firstLayer, true, box, IsPointSelectionMode());
  int u = 0, v = 0;
  // A draw plane that yields no pair of axes leaves FlipCentre at its earlier value.
  if (!ViewAxesOf(S()->I16(F::kDrawPlane), &u, &v)) return;
  // The box holds min y, min x, min z, max y, max x, max z.
  const auto mid = [&](int axis) {
    // Turns an axis number into its place in the box, where y comes before x: axis 0 reads entries
    // 1 and 4, axis 1 entries 0 and 3, axis 2 entries 2 and 5. With x from 10 to 30 the middle is
    // 10 + 20 / 2 = 20.
    const int low = axis == 0 ? 1 : axis == 1 ? 0 : 2;
    return box[low] + (box[low + 3] - box[low]) / 2;
  };
  // The centre is held in the order of the draw plane's axes, u then v, not as x and y.
  FlipCentre[0] = mid(u);
  FlipCentre[1] = mid(v);
}
// Duplicate and the mirrors: the edit of the command over every layer, then the new objects
// selected in place of their sources. Each copy goes to the end of its source's layer, so the new
// objects are those beyond each layer's count taken before.
R DuplicateOrMirror(HWND, int id, LPARAM) {
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kModelOperationSelect, nullptr);
  // Taken before the edit, because the copies would widen the box and move the line the mirror
  // turns about.
  MarkSelectionCentre();
  // The counts must also come before the edit. A layer that held 3 objects and holds 5 afterwards
  // gets its fourth and fifth selected below.
  const std::vector<int32_t> before = CountModelObjectsByLayer();
  ApplyEditToLayers(ActiveModel->firstLayer, id, S());
  SelectObjectsAfterLayerCounts(before);
  RefreshModelPropertyPane(1);
  InvalidateModelView();
  return R::kDone;
}
// Looks at visible layers only, so a selected object on a hidden layer does not count as a second
// layer. The first layer with a selected object is remembered, and a find on another one ends the
// search.
bool SelectionOnSeveralLayers() {
  ModelLayer* found = nullptr;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (l->visible && IsModelObjectSelected(o)) {
        if (found && found != l) return true;
        found = l;
      }
  return false;
}
// The census pass reports through the globals GroupCounter and GroupRowCounter. Both are cleared
// before it so that the count starts at 0, and again afterwards because other commands share them.
int SelectedCount() {
  GroupCounter = GroupRowCounter = 0;
  ApplyEditToLayers(ActiveModel->firstLayer, kModelCmdCensusSelection, nullptr);
  const int n = GroupCounter;
  GroupCounter = GroupRowCounter = 0;
  return n;
}
// The selection made one group (when it holds two objects or more), on the layer of its objects
// or, from several layers, on the active one; the group's box made from its members.
void GroupSelection(bool severalLayers) {
  // With one object or none this leaves without an edit, so nothing is grouped.
  if (SelectedCount() < 2) return;
  // Cleared first so that the test after the edit tells whether this very pass made a group, not
  // an earlier one.
  GroupUnderConstruction = nullptr;
  GroupIntoMemberLayer = severalLayers ? 0 : 1;
  ApplyEditToLayers(ActiveModel->firstLayer, kModelCmdGroup, S());
  // The group's box can be worked out only now, when the edit has gathered its members.
  if (GroupUnderConstruction) RecomputeModelObjectExtents(GroupUnderConstruction);
  GroupUnderConstruction = nullptr;
}
// The group count over the selection; false, with a beep, when a selected tree holds more groups
// than Group takes.
bool GroupCountAllows() {
  // The answer comes back through GroupLimitFlag, so it is cleared before the pass; a value left
  // from an earlier command would turn this selection away.
  GroupLimitFlag = 0;
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kModelCmdCountGroups, nullptr);
  // The count itself is not used here. It is cleared so that later passes over the shared counter
  // start from 0.
  GroupCounter = 0;
  if (!GroupLimitFlag) return true;
  MessageBeep(0);
  return false;
}
R Group(HWND frame, int, LPARAM) {
  if (!GroupCountAllows()) return R::kCancelled;
  // Found once and used twice: for the question, and to tell GroupSelection which layer receives
  // the group.
  const bool several = SelectionOnSeveralLayers();
  // The question comes up only for a selection on several visible layers, and only while
  // GroupWithoutAsking is off.
  if (several && !GroupWithoutAsking) {
    ResetToSelectTool(0, 1);
    if (MessageBox(frame,
                   LookupUiText("Objects in this selection are on different layers, they will be moved to the active "
                                "layer, continue?"),
                   MessageCaption.c_str(), MB_YESNO) != IDYES) {
      // The user declined before the selection was touched, and the cancelled answer leaves no
      // undo step.
      MessageBeep(0);
      return R::kCancelled;
    }
  }
  GroupSelection(several);
  InvalidateModelView();
  return R::kDone;
}
// Differs from Group where layers are mixed: it beeps and leaves the objects alone instead of
// asking. It answers done in each case, which records nothing because its table entry has no
// label.
R GroupWithoutQuestion(HWND, int, LPARAM) {
  if (!GroupCountAllows()) return R::kDone;
  if (SelectionOnSeveralLayers()) {
    MessageBeep(0);
    return R::kDone;
  }
  // Here the selection lies on no more than one visible layer, so the group goes to its members'
  // layer.
  GroupSelection(false);
  InvalidateModelView();
  return R::kDone;
}
R Ungroup(HWND, int, LPARAM) {
  ApplyEditToLayers(ActiveModel->firstLayer, kModelCmdUngroup, S());
  InvalidateModelView();
  return R::kDone;
}
// Operations over the selection: flips, nudges, smoothing, mappings.
R SelectionOperation(HWND, int id, LPARAM) {
  // The flips read FlipCentre, so it must hold the centre of the present selection before the
  // operation runs; the other ids do not need it.
  if (id == kModelCmdFlipHorizontal || id == kModelCmdFlipVertical) MarkSelectionCentre();
  // Surface mapping spreads the texture over the box of the whole design.
  if (id == kModelCmdSurfaceMapping) RecomputeDesignBox();
  // The two mappings take an edit pass as well as the operation pass below; flips, nudges and
  // smoothing go through the operation only.
  if (id == kModelCmdPlanarMapping || id == kModelCmdSurfaceMapping) ApplyEditToLayers(ActiveModel->firstLayer, id, S());
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, id, S());
  RefreshModelPropertyPane(1);
  UpdateModelReadouts();
  InvalidateModelView();
  return R::kDone;
}
R ObjectColor(HWND frame, int, LPARAM) {
  // The initial colour is 0 with CC_RGBINIT, so the dialog opens on black and not on the colour of
  // the selected object.
  CHOOSECOLOR cc{sizeof(CHOOSECOLOR), frame, nullptr, 0, ModellerCustomColors, CC_RGBINIT | CC_FULLOPEN, 0, nullptr,
                 nullptr};
  if (!ChooseColor(&cc)) return R::kCancelled;
  const COLORREF c = cc.rgbResult;
  // Multiplying by 257 spreads 8 bits over the full 16: 255 becomes 65535 and 128 becomes 32896.
  // The choice is left in a global, which must be set before the operation is started.
  ObjectColourChoice = ModelRGB16{static_cast<uint16_t>(GetRValue(c) * 257), static_cast<uint16_t>(GetGValue(c) * 257),
                                  static_cast<uint16_t>(GetBValue(c) * 257)};
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kModelCmdObjectColor, S());
  InvalidateModelView();
  return R::kDone;
}
// A colour of the settings, chosen on its present value.
R SettingsColor(HWND frame, int id, LPARAM) {
  // Byte offset of the first of three 16-bit channels; the code below reaches the others at 2 and
  // 4 bytes further on.
  const int at = id == kModelCmdBackgroundColor ? ModelField::kBackgroundColour : ModelField::kFillColour;
  // The setting is read as a signed value, so it goes through uint16_t before the division. Full
  // intensity is stored as 65535, which reads as -1: with the cast 65535 / 257 gives 255, without
  // it the result would be 0.
  const auto channel = [&](int c) { return static_cast<uint8_t>(static_cast<uint16_t>(S()->I16(at + 2 * c)) / 257); };
  CHOOSECOLOR cc{sizeof(CHOOSECOLOR), frame, nullptr, RGB(channel(0), channel(1), channel(2)), ModellerCustomColors,
                 CC_RGBINIT | CC_FULLOPEN, 0, nullptr, nullptr};
  if (!ChooseColor(&cc)) return R::kCancelled;
  const uint8_t rgb[3] = {GetRValue(cc.rgbResult), GetGValue(cc.rgbResult), GetBValue(cc.rgbResult)};
  // The inverse of the reading above. 255 * 257 = 65535 does not fit int16_t as a positive number
  // and is stored as -1 with the same bits.
  for (int c = 0; c < 3; ++c) S()->Set<int16_t>(at + 2 * c, static_cast<int16_t>(rgb[c] * 257));
  if (id == kModelCmdFillColor) {
    // The shared properties' fill colour, marked as set.
    S()->Set<uint8_t>(ModelField::kObjectProperties + 16, 1);
    // The copy's channels lie 18, 20 and 22 bytes into the shared properties, after the mark at
    // 16. They are read back from the settings just written, so both places hold the same colour.
    for (int c = 0; c < 3; ++c) S()->Set<int16_t>(ModelField::kObjectProperties + 18 + 2 * c, S()->I16(at + 2 * c));
  }
  InvalidateModelView();
  return R::kDone;
}
R ObjectSize(HWND, int, LPARAM) {
  // Tested before the dialog so that the user gets a reason. The refused answer makes
  // ModellerCommand return false.
  if (NothingSelected()) {
    Tell("Nothing is selected.  Please select an object before choosing this option.", MB_ICONINFORMATION);
    return R::kRefused;
  }
  // Without a current tool button no dialog opens, and the command still counts as carried out.
  if (CurrentToolButton) {
    ShowObjectSizeDialog(0);
    InvalidateModelView();
  }
  return R::kDone;
}
R AlignToGrid(HWND, int id, LPARAM) {
  AlignSelectionToGridForModeller(id);
  InvalidateModelView();
  return R::kDone;
}
R Precision(HWND, int id, LPARAM) {
  // The command id itself is the stored value, so renumbering the precision commands would change
  // what existing settings mean.
  S()->Set<int16_t>(F::kPrecision, static_cast<int16_t>(id));
  PackPrecisionChoiceBits(S());
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, id, S());
  RedrawGroup(600);
  InvalidateModelView();
  RefreshModelPropertyPane(1);  // the pane's lengths in the new precision
  return R::kDone;
}
R DisplayUnit(HWND, int id, LPARAM) {
  // Also a command id used as a value, but held in a global: the unit belongs to the running
  // modeller, not to the design.
  MetricDisplayUnit = static_cast<int16_t>(id);
  RedrawGroup(600);
  InvalidateModelView();
  RefreshModelPropertyPane(1);
  return R::kDone;
}
R ResetColors(HWND, int, LPARAM) {
  InitModelColorTable(S(), 0, 1);
  return R::kDone;
}

// ----- the grid and the drawing planes
R GridToggle(HWND, int id, LPARAM) {
  // One handler for both switches. Only the grid's visibility repaints the view; a change of snap
  // shows in the toolbar and the grid tool group alone.
  Toggle(id == kModelCmdGridVisible ? F::kGridVisible : F::kSnapToGrid);
  if (id == kModelCmdGridVisible) InvalidateModelView();
  RedrawToolbarByOption();
  RedrawGroup(1800);
  return R::kDone;
}
R GridConstraint(HWND, int, LPARAM) {
  Toggle(F::kGridConstraint);
  RedrawToolbarByOption();
  RedrawGroup(1800);
  return R::kDone;
}
// Plane 1 front, 2 floor, 3 side; the limit bytes are floor, front, side.
int LimitOf(int plane) { return F::kPlaneLimits + (plane == 2 ? 0 : plane == 1 ? 1 : 2); }
// Choosing a plane also sets its limit byte. Together with PlaneLimit this keeps a rule: the byte
// of the active draw plane is not switched off by these commands.
void ActivatePlane(int plane) {
  S()->Set<int16_t>(F::kDrawPlane, static_cast<int16_t>(plane));
  S()->Set<uint8_t>(LimitOf(plane), 1);
}
R DrawPlane(HWND, int id, LPARAM) {
  ActivatePlane(id == kModelCmdFloorGrid ? 2 : id == kModelCmdFrontGrid ? 1 : 3);
  RedrawGroup(550);
  InvalidateModelView();
  return R::kDone;
}
R PlaneLimit(HWND, int id, LPARAM) {
  const int plane = id == kModelCmdLimitFloorPlane ? 2 : id == kModelCmdLimitFrontPlane ? 1 : 3;
  const int at = LimitOf(plane);
  // A byte that is off is switched on for any plane, but one that is on is cleared only if its
  // plane is not the draw plane. With the floor active, the floor command leaves its byte at 1,
  // while the front command turns a 1 into 0.
  if (!S()->U8(at)) S()->Set<uint8_t>(at, 1);
  else if (S()->I16(F::kDrawPlane) != plane) S()->Set<uint8_t>(at, 0);
  return R::kDone;
}
R DrawFrom(HWND, int id, LPARAM) {
  S()->Set<uint8_t>(F::kDrawFromCentre, id == kModelCmdDrawFromCenter);
  RedrawStrip();
  return R::kDone;
}

// ----- the view
struct Direction {
  int command2d, command3d;
  // Both in degrees, as they are put into ViewTiltDegrees and ViewTurnDegrees.
  float tilt, turn;
  // Numbered as for LimitOf: 1 front, 2 floor, 3 side.
  int plane;
};
// Each row pairs a flat view with the camera view from the same side, so both share angles and
// draw plane. Seen from the top the tilt is 90 and drawing goes to the floor, plane 2; from the
// left the turn is 270 and it goes to the side plane, 3.
constexpr Direction kDirections[] = {
    {kModelCmdView2dTop, kModelCmdCamera3dTop, 90, 0, 2},       {kModelCmdView2dBottom, kModelCmdCamera3dBottom, 270, 0, 2},
    {kModelCmdView2dLeft, kModelCmdCamera3dLeft, 0, 270, 3},    {kModelCmdView2dRight, kModelCmdCamera3dRight, 0, 90, 3},
    {kModelCmdView2dFront, kModelCmdCamera3dFront, 0, 0, 1},    {kModelCmdView2dBack, kModelCmdCamera3dBack, 0, 180, 1},
};
R ViewDirection(HWND frame, int id, LPARAM) {
  const Direction* d = nullptr;
  for (const Direction& x : kDirections)
    if (x.command2d == id || x.command3d == id) d = &x;
  // Reached by an id inside one of the table's ranges but without a row here. It is turned away
  // before the view is touched.
  if (!d) return R::kRefused;
  Send(frame, kModelCmdHideElevationSlider);
  ResetToSelectTool(0, 1);
  ActivatePlane(d->plane);
  RedrawToolbar();
  ViewTiltDegrees = d->tilt;
  ViewTurnDegrees = d->turn;
  // The id tells which half of the row was meant: a camera command keeps perspective on, a flat
  // one turns it off.
  const bool camera = id == d->command3d;
  PerspectiveOn = camera ? 1 : 0;
  if (!camera) {
    // A flat view gives up the 3D design tools. AxisViewSelected, set below, makes DesignTools
    // hold them off until the perspective or orthographic command clears it.
    DesignTools3d = false;
    RedrawGroup(300);
    RedrawFrame(frame);
    AxisViewSelected = true;
  }
  ViewChanged = 1;
  RedrawGroup(550);
  // Sent last, so that the view is centred with the new angles and projection already in place.
  Send(frame, kModelCmdResetScroll);
  return R::kDone;
}
R ResetView(HWND frame, int, LPARAM) {
  // From a view along an axis the reset goes to perspective; otherwise the present projection is
  // kept. This must be settled first, since zoom and angles below depend on it: 1.0, 20 and 330 in
  // perspective, 0.6, 15 and 320 without.
  if (IsAxisAlignedView()) PerspectiveOn = 1;
  S()->Set<float>(ModelField::kZoom, PerspectiveOn ? 1.0f : 0.6f);
  ViewTiltDegrees = PerspectiveOn ? 20.0f : 15.0f;
  ViewTurnDegrees = PerspectiveOn ? 330.0f : 320.0f;
  // The angles are held twice, in the globals and in the settings as two floats 4 bytes apart, and
  // both are brought up to date here.
  S()->Set<float>(F::kViewAngles, ViewTiltDegrees);
  S()->Set<float>(F::kViewAngles + 4, ViewTurnDegrees);
  // Sent as a command so that Projection also clears AxisViewSelected and marks the view as
  // changed.
  Send(frame, PerspectiveOn || IsAxisAlignedView() ? kModelCmdPerspective : kModelCmdOrthographic);
  InvalidateModelView();
  RedrawGroup(600);
  return R::kDone;
}
R ZoomToWorkArea(HWND frame, int, LPARAM) {
  if (!CurrentModelView) return R::kDone;
  // Comes first because the reset writes a zoom of its own, which would replace the one worked out
  // below.
  Send(frame, kModelCmdResetView);
  RECT rc;
  GetClientRect(CurrentModelView, &rc);
  const float w = S()->F(ModelField::kWorkingArea + 16) - S()->F(ModelField::kWorkingArea + 4);
  const float h = S()->F(ModelField::kWorkingArea + 20) - S()->F(ModelField::kWorkingArea + 8);
  // The larger side decides, with 20 units to spare. An area of 300 by 180 in a view 640 pixels
  // high gives 640 / 320 = 2.0.
  const float larger = std::max(w, h) + 20.0f;
  // If the bounds are reversed so far that the sum is not positive, the zoom from the reset stays.
  // rc.bottom is the height, as a client rectangle starts at 0.
  if (larger > 0) S()->Set<float>(ModelField::kZoom, static_cast<float>(rc.bottom) / larger);
  InvalidateModelView();
  return R::kDone;
}
R Projection(HWND, int id, LPARAM) {
  // The named cases leave an axis view and clear AxisViewSelected. The default, the parallel and
  // perspective projection ids, changes only how the present view is projected and keeps that
  // mark.
  switch (id) {
    case kModelCmdPerspective:
    case kModelCmdPerspectiveAfterRead:
      PerspectiveOn = 1;
      AxisViewSelected = false;
      break;
    case kModelCmdOrthographic:
      PerspectiveOn = 0;
      HideViewLayers(nullptr);
      AxisViewSelected = false;
      break;
    default:
      PerspectiveOn = id == kModelCmdPerspectiveProjection;
      RedrawToolbar();
      break;
  }
  ViewChanged = 1;
  InvalidateModelView();
  // The two projection ids have repainted the toolbar instead, so group 550 is left alone for
  // them.
  if (id != kModelCmdParallelProjection && id != kModelCmdPerspectiveProjection) RedrawGroup(550);
  return R::kDone;
}
R EyeDistance(HWND, int id, LPARAM) {
  // Any id other than the two named ones gives 800.
  PerspectiveDistance = id == kModelCmdEyeDistance600 ? 600.0f : id == kModelCmdEyeDistance400 ? 400.0f : 800.0f;
  InvalidateModelView();
  return R::kDone;
}
void AfterStyle() {
  RedrawToolbar();
  UpdateModellerMenus();
  RedrawStrip();
  InvalidateModelView();
}
R Style(HWND frame, int id, LPARAM) {
  ModelSettings* s = S();
  // Without the render window's context the shaded styles cannot be drawn: the wire frame stays.
  if (id != kModelCmdWireFrame && id != kModelCmdDrawingViewMode && !ModellerHasRenderView()) return R::kRefused;
  switch (id) {
    case kModelCmdWireFrame:
      // View mode 1 is drawing and 2 is rendering. The change of mode goes through its own
      // command, and only when needed.
      if (s->I16(F::kViewMode) != 1) Send(frame, kModelCmdDrawingViewMode);
      s->Set<uint8_t>(F::kSeeThrough, 0);
      s->Set<int16_t>(F::kRenderStyle, 1);
      AfterStyle();
      break;
    case kModelCmdShadedView:
      s->Set<uint8_t>(F::kSeeThrough, 0);
      // The render mode is entered before the style is written, so that its side effects, such as
      // leaving point selection, are done by then.
      if (s->I16(F::kViewMode) != 2) Send(frame, kModelCmdRenderViewMode);
      s->Set<int16_t>(F::kRenderStyle, 6);
      AfterStyle();
      break;
    case kModelCmdDrawingViewMode:
      s->Set<int16_t>(F::kViewMode, 1);
      s->Set<int16_t>(F::kRenderStyle, 1);
      break;
    case kModelCmdRenderViewMode:
      // Entering the render view switches the grid display off; GridDisplay returns to the drawing
      // view before it turns the display on again.
      s->Set<int16_t>(F::kGridDisplay, 0);
      s->Set<int16_t>(F::kViewMode, 2);
      if (HWND bar = ModellerLibraryBarWindow()) InvalidateRect(bar, nullptr, TRUE);
      // Points are selected in the drawing view only. The nested command goes back to object
      // selection and sends nothing further, so the chain ends there.
      if (s->U8(ModelField::kPointSelection)) Send(frame, kModelCmdObjectSelection);
      break;
    default:  // 5164-5167, the plain 3D styles
      if (s->I16(F::kViewMode) != 2) Send(frame, kModelCmdRenderViewMode);
      // Library bar mode 2, the materials, goes with render style 6, which LibraryBar asks for
      // when it opens them. A plain style therefore puts the bar back to the colours.
      if (LibraryBarMode == 2) LibraryBarMode = 1;
      // The style follows from the id: kModelCmdStyle2 gives 2 and each following id one more, so
      // these ids must stay consecutive.
      s->Set<int16_t>(F::kRenderStyle, static_cast<int16_t>(2 + id - kModelCmdStyle2));
      RedrawToolbar();
      InvalidateModelView();
      if (id == kModelCmdStyle2) {
        UpdateModellerMenus();
        RedrawStrip();
      }
      break;
  }
  return R::kDone;
}
R GridDisplay(HWND frame, int id, LPARAM) {
  if (S()->I16(F::kViewMode) != 1) Send(frame, kModelCmdDrawingViewMode);
  const int16_t on = id == kModelCmdGridDisplayTwo ? 2 : 1;
  // A display that is on goes off whichever of the two commands is used. Changing from display 1
  // to display 2 thus takes two picks: the first gives 0, the second 2.
  const int16_t now = S()->I16(F::kGridDisplay) ? 0 : on;
  S()->Set<int16_t>(F::kGridDisplay, now);
  // Switching the display on makes the grid visible too; switching it off leaves the grid's
  // visibility as it is.
  if (now) S()->Set<uint8_t>(F::kGridVisible, 1);
  RedrawToolbar();
  if (S()->I16(F::kViewMode) == 1) InvalidateModelView();
  return R::kDone;
}
R LibraryBar(HWND frame, int id, LPARAM) {
  if (id == kModelCmdLibraryColors) {
    LibraryBarMode = 1;
  } else if (ModellerLibraryBarWindow() && LibraryBarMode != 2) {
    // Materials are shown with the shaded view, so it is brought up first if another style is in
    // use. This branch is skipped when there is no bar or when it shows the materials already.
    if (S()->I16(F::kRenderStyle) != 6) Send(frame, kModelCmdShadedView);
    LibraryBarMode = 2;
  }
  FillModellerLibraryBar();
  return R::kDone;
}
R LibraryItem(HWND, int id, LPARAM) {
  if (id == kModelCmdDeleteLibraryObject) DeleteLibraryObject();
  else EditLibraryObjectDetails();
  return R::kDone;
}
R Selection(HWND frame, int id, LPARAM) {
  const bool points = id == kModelCmdPointSelection;
  // Asking for the mode already in force ends here, without a change of view mode or a repaint.
  if (static_cast<bool>(S()->U8(ModelField::kPointSelection)) == points) return R::kDone;
  // Point selection needs the drawing view, so a rendered view is changed to the wire frame before
  // the mode is set.
  if (points && S()->I16(F::kViewMode) != 1) Send(frame, kModelCmdWireFrame);
  S()->Set<uint8_t>(ModelField::kPointSelection, points);
  RedrawStrip();
  InvalidateModelView();
  return R::kDone;
}
R DesignTools(HWND frame, int id, LPARAM) {
  // The 3D tools are given only while no axis view is selected; the command for the 2D tools gives
  // false in either case.
  DesignTools3d = id == kModelCmdDesignTools3d ? !AxisViewSelected : false;
  RedrawGroup(300);
  RedrawToolbar();
  RedrawFrame(frame);
  ResetToSelectTool(1, 1);
  return R::kDone;
}
R ToolGroups(HWND, int id, LPARAM) {
  // Bit 1 stands for the edit tools, group 200, and bit 2 for the drawing tools, group 300. Hiding
  // the edit tools with both shown turns 3 into 2.
  const uint32_t bit = id == kModelCmdShowEditTools || id == kModelCmdHideEditTools ? 1u : 2u;
  const bool show = id == kModelCmdShowEditTools || id == kModelCmdShowDrawingTools;
  // Remembered even when the group has no window at the moment; only the showing or hiding below
  // depends on one.
  ToolGroupVisibility = show ? ToolGroupVisibility | bit : ToolGroupVisibility & ~bit;
  if (HWND g = ModellerToolGroupWindow(bit == 1 ? 200 : 300)) ShowWindow(g, show ? SW_SHOWNOACTIVATE : SW_HIDE);
  return R::kDone;
}
// The edit tool group's child counted from 198.
R PressEditTool(HWND, int id, LPARAM) {
  const int target = id == kModelCmdPressEditTool200   ? 200
                     : id == kModelCmdPressEditTool550 ? 550
                     : id == kModelCmdPressEditTool206 ? 206
                     : id == kModelCmdPressEditTool253 ? 253
                     : id == kModelCmdPressEditTool254 ? 254
                                                       : 255;
  HWND group = ModellerToolGroupWindow(200);
  // The first child counts as 198, so target 200 is the third child and 206 the ninth. The walk
  // follows the windows' z-order: adding or reordering children changes which tool is pressed. If
  // there are too few children, nothing is pressed.
  int n = 198;
  for (HWND c = group ? GetWindow(group, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT), ++n)
    if (n == target) {
      // Posted, not sent: the press and release are handled after this command has returned, as a
      // click by the user would be.
      PostMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
      PostMessage(c, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
      break;
    }
  return R::kDone;
}
R Arrange(HWND, int id, LPARAM) {
  HWND client = ModellerMdiClientWindow();
  if (!client) return R::kRefused;
  switch (id) {
    case kModelCmdCascade: SendMessage(client, WM_MDICASCADE, 0, 0); break;
    case kModelCmdTileHorizontally: SendMessage(client, WM_MDITILE, MDITILE_HORIZONTAL, 0); break;
    case kModelCmdArrangeIcons: SendMessage(client, WM_MDIICONARRANGE, 0, 0); break;
    default: SendMessage(client, WM_MDITILE, MDITILE_VERTICAL, 0); break;
  }
  return R::kRefused;  // the arrangement is no command of the design
}
R Invalidate(HWND, int, LPARAM) {
  InvalidateModelView();
  return R::kDone;
}
// Its table entry still has an effect: a listed id is not passed on to the design window, as
// ModellerCommand does with unlisted ones.
R Nothing(HWND, int, LPARAM) { return R::kDone; }
R Option678(HWND, int, LPARAM) {
  Toggle(F::kOption678);
  InvalidateModelView();
  return R::kDone;
}
R ElevationSlider(HWND, int id, LPARAM) {
  HWND pane = ModellerElevationPaneWindow();
  if (!pane) return R::kDone;
  // The hide command gives false whatever the pane's state, so it can be sent without asking
  // first, as ViewDirection does. The toggle shows the pane only if it is hidden now.
  const bool show = id == kModelCmdToggleElevationSlider && !IsWindowVisible(pane);
  ShowWindow(pane, show ? SW_SHOWNOACTIVATE : SW_HIDE);
  // The selection's elevation is gathered only while the slider is shown.
  if (show) RefreshCommonSelectionState();
  // Placed again after the pane has been shown or hidden, so that the design windows' area fits
  // the new arrangement.
  PlaceModellerMdiClient();
  RedrawToolbar();
  RedrawGroup(7000);
  return R::kDone;
}
R TitleMode(HWND, int id, LPARAM) {
  // The title mode is stored as its command id, which the title code reads back from the settings.
  S()->Set<int16_t>(F::kTitleMode, static_cast<int16_t>(id));
  SetDocumentWindowTitle(S());
  return R::kDone;
}
R RotationOrigin(HWND, int, LPARAM) {
  RotationOriginVisible = !RotationOriginVisible;
  InvalidateModelView();
  return R::kDone;
}
R ApplyMode(HWND, int id, LPARAM) {
  // Stored as the distance from the first id of the range, so kModelCmdApplyNormal gives 0.
  MaterialApplyMode = static_cast<int16_t>(id - kModelCmdApplyNormal);
  RedrawGroup(11060);
  return R::kDone;
}
R CentreOnSelection(HWND, int, LPARAM) {
  bool any = false;
  for (const ModelLayer* l = ActiveModel->firstLayer; l && !any; l = l->next)
    for (const ModelObject* o = l->firstObject; o && !any; o = o->next) any = IsModelObjectSelected(o);
  CentreViewOnSelection();
  if (any) {
    // The view's origin, now the selection's middle, comes to the middle of the view however it
    // was scrolled.
    const uint8_t keep = KeepViewOffsets;
    // Raised for this one call and then put back to the value it had, so that a caller's own
    // setting survives.
    KeepViewOffsets = 1;
    CenterViewOnWorkArea();
    KeepViewOffsets = keep;
    RedrawGroup(600);
  }
  return R::kDone;
}
R ResetScroll(HWND, int, LPARAM) {
  CenterViewOnWorkArea();
  InvalidateModelView();
  RedrawGroup(600);
  return R::kDone;
}

// ----- undo, help
R UndoRedo(HWND frame, int id, LPARAM) {
  if (id == kModelCmdUndo) UndoLastActionForModeller();
  else RedoLastActionForModeller();
  RedrawFrame(frame);
  InvalidateModelView();
  // The design read back is another selection: the pane shows it.
  RefreshModelPropertyPane(1);
  return R::kDone;
}
R Help(HWND frame, int id, LPARAM) {
  // The index is opened only by its own id; otherwise the contents are shown.
  HtmlHelp(frame, ModellerHelpFilePath.c_str(), id == kModelCmdHelpIndex ? HH_DISPLAY_INDEX : HH_DISPLAY_TOC, 0);
  return R::kDone;
}
R About(HWND frame, int, LPARAM) {
  ShowAboutDialog(frame);
  return R::kDone;
}
R CloseAll(HWND frame, int id, LPARAM lParam) { return File(frame, id, lParam); }

// Dialog commands: their resources.
R DialogCommand(HWND, int id, LPARAM) {
  // For entries marked kYes in the table, ModellerCommand records a step on kDone without asking
  // whether anything changed. A dismissed dialog must therefore answer kCancelled, or it would
  // leave an empty step.
  switch (id) {
    case kModelCmdGridSize:
      if (!ShowGridSizeDialog(S())) return R::kCancelled;
      ViewChanged = 1, InvalidateModelView();
      return R::kDone;
    case kModelCmdDuplicateProperties:  // Duplicate Object, sent on OK, records the step
      return ShowDuplicatePropertiesDialog(S()) ? R::kDone : R::kCancelled;
    case kModelCmdCustomOptions:
      if (!ShowCustomOptionsDialog(S())) return R::kCancelled;
      ViewChanged = 1, InvalidateModelView();
      return R::kDone;
    case kModelCmdCurveTension:  // Smooth or Unsmooth, sent on closing, records the step
      return ShowCurveTensionDialog(S()) ? R::kDone : R::kCancelled;
    case kModelCmdGridSpacing:
      if (!ShowGridSpacingDialog(S())) return R::kCancelled;
      InvalidateModelView();
      return R::kDone;
    case kModelCmdLayerProperties: {
      // The dialog changes the design only on OK; the step is the table's, recorded after it.
      if (!ShowLayerPropertiesDialog(S())) return R::kCancelled;
      // Layers may differ in more than their order after OK, so the scene, the title and the
      // property pane are all brought up to date.
      SceneRebuildFlag = 1;
      SetDocumentWindowTitle(S());
      InvalidateModelView();
      RefreshModelPropertyPane(1);
      return R::kDone;
    }
    case kModelCmdLighting: return ShowModelLightingDialog(S()) ? R::kDone : R::kCancelled;
    case kModelCmdSetZoom:
      if (!ShowSetZoomDialog(S())) return R::kCancelled;
      ViewChanged = 1, InvalidateModelView();
      return R::kDone;
    case kModelCmdSetElevation: return ShowSetElevationDialogForModeller() ? R::kDone : R::kCancelled;
    case kModelCmdSetWorkingElevation: return ShowWorkingElevationDialogForModeller() ? R::kDone : R::kCancelled;
    case kModelCmdUndoPreferences:  // the engine's dialog on the modeller's ring; no step of its own
      return ShowUndoPreferencesDialog() == 1 ? R::kDone : R::kCancelled;
    case kModelCmdTranslucency:
      // Must be set before the dialog is opened, since it applies to the next one shown.
      CentreNextModelDialog = 1;
      return ShowObjectTranslucencyDialog(S()) ? R::kDone : R::kCancelled;
    case kModelCmdImageTrace:
      if (!ShowImageTraceDialog(S())) return R::kCancelled;
      InvalidateModelView();
      return R::kDone;
    case kModelCmdRevolve: {
      // The dialog records its own step.
      const int done = ShowRevolveDialog();
      // The view is repainted even if the dialog was dismissed; only an answer of 1 counts as
      // done.
      InvalidateModelView();
      return done == 1 ? R::kDone : R::kCancelled;
    }
    case kModelCmdRotate: return ShowRotateDialogForModeller() ? R::kDone : R::kCancelled;
    case kModelCmdExtrude: {
      // Only flat outlines (one row) extrude: without one the dialog has nothing to do.
      GroupCounter = GroupRowCounter = 0;
      ApplyEditToLayers(ActiveModel->firstLayer, kModelCmdCensusSelection, nullptr);
      // The counter is tested first, so with no one-row outline in the selection the dialog does
      // not open at all.
      if (GroupRowCounter <= 0 || !ShowExtrudeDialog(S())) return R::kCancelled;
      InvalidateModelView();
      UpdateModelReadouts();
      return R::kDone;
    }
    case kModelCmdRotationElevation:
      if (!ShowRotationElevationDialog(S())) return R::kCancelled;
      InvalidateModelView();
      return R::kDone;
    case kModelCmdGridPatch:
      if (!ShowGridPatchDialog(S())) return R::kCancelled;
      InvalidateModelView();
      UpdateModelReadouts();
      return R::kDone;
    default: return R::kCancelled;
  }
}

// kYes records a step whenever the handler answers done, kChanged only if OperationChangedFlag was
// raised as well.
constexpr UndoWhen kNo = UndoWhen::kNever, kYes = UndoWhen::kAlways, kChanged = UndoWhen::kWhenChanged;

// Each row holds the first and last id of a range, the handler, the undo label and the recording
// rule. Both ends belong to the range, and so do the ids in between, so the handler must cope with
// all of them. A row without a label records no step, and commands that push a step themselves
// rely on that.
std::vector<ModellerCommandEntry> MakeTable() {
  return {
      {kModelCmdExit, kModelCmdSaveAs, File, nullptr, kNo},
      {kModelCmdPrinterSetup, kModelCmdPrintWireFrame, Print, nullptr, kNo},
      {kModelCmdOpenNamed, kModelCmdOpenNamed, File, nullptr, kNo},
      {kModelCmdCut, kModelCmdCut, CutCopy, "Cut", kChanged},
      {kModelCmdCopy, kModelCmdCopy, CutCopy, nullptr, kNo},
      {kModelCmdPaste, kModelCmdPaste, Paste, "Paste", kChanged},
      {kModelCmdDeleteSelection, kModelCmdDeleteSelection, DeleteSelection, "Delete", kChanged},
      {kModelCmdGridSize, kModelCmdGridSize, DialogCommand, "Grid Size", kYes},
      {kModelCmdSelectAll, kModelCmdSelectAll, SelectAll, nullptr, kNo},
      {kModelCmdDetectAll, kModelCmdHideDetection, SelectionMode, nullptr, kNo},
      {kModelCmdDuplicateObject, kModelCmdDuplicateObject, DuplicateOrMirror, "Duplicate", kChanged},
      {kModelCmdDuplicateProperties, kModelCmdDuplicateProperties, DialogCommand, nullptr, kNo},
      {kModelCmdMirrorHorizontal, kModelCmdMirrorHorizontal, DuplicateOrMirror, "Mirror Horz", kChanged},
      {kModelCmdCustomOptions, kModelCmdCustomOptions, DialogCommand, "Custom Options", kYes},
      {kModelCmdZoomToWorkArea, kModelCmdZoomToWorkArea, ZoomToWorkArea, nullptr, kNo},
      {kModelCmdDrawFromCenter, kModelCmdDrawFromCenter, DrawFrom, nullptr, kNo},
      {kModelCmdObjectColor, kModelCmdObjectColor, ObjectColor, "Object Color", kChanged},
      {kModelCmdLock, kModelCmdUnlock, SelectionMode, nullptr, kNo},
      {kModelCmdGroup, kModelCmdGroup, Group, "Group", kChanged},
      {kModelCmdUngroup, kModelCmdUngroup, Ungroup, "UnGroup", kChanged},
      {kModelCmdResetView, kModelCmdResetView, ResetView, nullptr, kNo},
      {kModelCmdBackgroundColor, kModelCmdBackgroundColor, SettingsColor, nullptr, kNo},
      {kModelCmdFlipHorizontal, kModelCmdFlipHorizontal, SelectionOperation, "Flip Horz", kChanged},
      {kModelCmdFlipVertical, kModelCmdFlipVertical, SelectionOperation, "Flip Vert", kChanged},
      {kModelCmdNudgeUp, kModelCmdNudgeRight, SelectionOperation, "Nudge", kChanged},
      {kModelCmdSmooth, kModelCmdSmooth, SelectionOperation, "Smooth", kChanged},
      {kModelCmdCurveTension, kModelCmdCurveTension, DialogCommand, nullptr, kNo},
      {kModelCmdUnsmooth, kModelCmdUnsmooth, SelectionOperation, "Unsmooth", kChanged},
      {kModelCmdGridVisible, kModelCmdSnapToGrid, GridToggle, nullptr, kNo},
      {kModelCmdGridSpacing, kModelCmdGridSpacing, DialogCommand, "Grid Spacing", kYes},
      {kModelCmdPrecisionWhole, kModelCmdPrecisionFeetInches, Precision, nullptr, kNo},
      {kModelCmdShowEditTools, kModelCmdShowDrawingTools, ToolGroups, nullptr, kNo},
      {kModelCmdHideEditTools, kModelCmdHideDrawingTools, ToolGroups, nullptr, kNo},
      {kModelCmdLayerProperties, kModelCmdLayerProperties, DialogCommand, "Layering", kYes},
      {kModelCmdTitlePath, kModelCmdTitleLayer, TitleMode, nullptr, kNo},
      {kModelCmdHelpContents, kModelCmdHelpContents, Help, nullptr, kNo},
      {kModelCmdAbout, kModelCmdAbout, About, nullptr, kNo},
      {kModelCmdFillColor, kModelCmdFillColor, SettingsColor, nullptr, kNo},
      {kModelCmdObjectSize, kModelCmdObjectSize, ObjectSize, nullptr, kNo},
      {kModelCmdMirrorVertical, kModelCmdMirrorVertical, DuplicateOrMirror, "Mirror Vert", kChanged},
      {kModelCmdAlignTopLeft, kModelCmdAlignBottomLeft, AlignToGrid, "Align To Grid", kYes},
      {kModelCmdView2dTop, kModelCmdView2dBack, ViewDirection, nullptr, kNo},
      {kModelCmdPerspective, kModelCmdPerspective, Projection, nullptr, kNo},
      {kModelCmdParallelProjection, kModelCmdOrthographic, Projection, nullptr, kNo},
      {kModelCmdWireFrame, kModelCmdStyle5, Style, nullptr, kNo},
      {kModelCmdPerspectiveAfterRead, kModelCmdPerspectiveAfterRead, Projection, nullptr, kNo},
      {kModelCmdPressEditTool200, kModelCmdPressEditTool200, PressEditTool, nullptr, kNo},
      {kModelCmdPressEditTool550, kModelCmdPressEditTool206, PressEditTool, nullptr, kNo},
      {kModelCmdCascade, kModelCmdTileVertically, Arrange, nullptr, kNo},
      {kModelCmdClear, kModelCmdClear, DeleteSelection, "Delete", kChanged},
      {kModelCmdInvalidateView, kModelCmdInvalidateView, Invalidate, nullptr, kNo},
      {kModelCmdPressEditTool253, kModelCmdPressEditTool255, PressEditTool, nullptr, kNo},
      {kModelCmdInvalidateView2, kModelCmdInvalidateView2, Invalidate, nullptr, kNo},
      {kModelCmdDrawingViewMode, kModelCmdRenderViewMode, Style, nullptr, kNo},
      {kModelCmdLighting, kModelCmdLighting, DialogCommand, "Light Properties", kYes},
      {kModelCmdGridDisplayTwo, kModelCmdGridDisplayOne, GridDisplay, nullptr, kNo},
      {kModelCmdHelpIndex, kModelCmdHelpIndex, Help, nullptr, kNo},
      {kModelCmdLimitFloorPlane, kModelCmdLimitSidePlane, PlaneLimit, nullptr, kNo},
      {kModelCmdDrawFromCorner, kModelCmdDrawFromCorner, DrawFrom, nullptr, kNo},
      {kModelCmdShadedView, kModelCmdShadedView, Style, nullptr, kNo},
      {kModelCmdCamera3dTop, kModelCmdCamera3dBack, ViewDirection, nullptr, kNo},
      {kModelCmdEyeDistance600, kModelCmdEyeDistance800, EyeDistance, nullptr, kNo},
      {kModelCmdLibraryColors, kModelCmdLibraryMaterials, LibraryBar, nullptr, kNo},
      {kModelCmdNothing, kModelCmdNothing, Nothing, nullptr, kNo},
      {kModelCmdToggleOption678, kModelCmdToggleOption678, Option678, nullptr, kNo},
      {kModelCmdFloorGrid, kModelCmdFloorGrid, DrawPlane, "Activate Floor Grid", kYes},
      {kModelCmdFrontGrid, kModelCmdFrontGrid, DrawPlane, "Activate Front Grid", kYes},
      {kModelCmdSideGrid, kModelCmdSideGrid, DrawPlane, "Activate Side Grid", kYes},
      {kModelCmdGroupWithoutQuestion, kModelCmdGroupWithoutQuestion, GroupWithoutQuestion, nullptr, kNo},
      {kModelCmdObjectSelection, kModelCmdPointSelection, Selection, nullptr, kNo},
      {kModelCmdDxf2d, kModelCmdDxf3d, Dxf, nullptr, kNo},
      {kModelCmdOpenHandOver, kModelCmdOpenHandOver, File, nullptr, kNo},
      {kModelCmdDesignTools2d, kModelCmdDesignTools3d, DesignTools, nullptr, kNo},
      {kModelCmdSetZoom, kModelCmdSetZoom, DialogCommand, nullptr, kNo},
      {kModelCmdToggleElevationSlider, kModelCmdToggleElevationSlider, ElevationSlider, nullptr, kNo},
      {kModelCmdSetElevation, kModelCmdSetElevation, DialogCommand, "Object Elevation", kYes},
      {kModelCmdSetWorkingElevation, kModelCmdSetWorkingElevation, DialogCommand, "Working Elevation", kYes},
      {kModelCmdDisplayCm, kModelCmdDisplayM, DisplayUnit, nullptr, kNo},
      {kModelCmdHideElevationSlider, kModelCmdHideElevationSlider, ElevationSlider, nullptr, kNo},
      {kModelCmdResetColorEntries, kModelCmdResetColorEntries, ResetColors, "Reset Color Entries", kYes},
      {kModelCmdRenderFinal, kModelCmdRenderFinal, RenderFinal, nullptr, kNo},
      {kModelCmdFinalLow, kModelCmdFinalExcellent, FinalPasses, nullptr, kNo},
      {kModelCmdLucidra, kModelCmdLucidra, Lucidra, nullptr, kNo},
      {kModelCmdPrintLow, kModelCmdPrintExcellent, Print3d, nullptr, kNo},
      {kModelCmdCenterOnSelection, kModelCmdCenterOnSelection, CentreOnSelection, nullptr, kNo},
      {kModelCmdUndo, kModelCmdRedo, UndoRedo, nullptr, kNo},
      {kModelCmdUndoPreferences, kModelCmdUndoPreferences, DialogCommand, nullptr, kNo},
      {kModelCmdResetScroll, kModelCmdResetScroll, ResetScroll, nullptr, kNo},
      {kModelCmdRotationOrigin, kModelCmdRotationOrigin, RotationOrigin, nullptr, kNo},
      {kModelCmdGridConstraint, kModelCmdGridConstraint, GridConstraint, nullptr, kNo},
      {kModelCmdExportBmp, kModelCmdExportWmf, ImageExport, nullptr, kNo},
      {kModelCmdSaveToLibrary, kModelCmdSaveToLibrary, SaveToLibrary, nullptr, kNo},
      {kModelCmdTranslucency, kModelCmdTranslucency, DialogCommand, "Object Translucency", kYes},
      {kModelCmdImport3ds, kModelCmdImport3ds, Import3dsFile, nullptr, kNo},
      {kModelCmdApplyNormal, kModelCmdApplyMatching, ApplyMode, nullptr, kNo},
      {kModelCmdPlanarMapping, kModelCmdPlanarMapping, SelectionOperation, "Planar Mapping", kChanged},
      {kModelCmdSurfaceMapping, kModelCmdSurfaceMapping, SelectionOperation, "Surface Mapping", kChanged},
      {kModelCmdImageTrace, kModelCmdImageTrace, DialogCommand, "Image Trace Properties", kYes},
      {kModelCmdRevolve, kModelCmdRevolve, DialogCommand, nullptr, kNo},
      {kModelCmdRotate, kModelCmdRotate, DialogCommand, nullptr, kNo},
      {kModelCmdExtrude, kModelCmdExtrude, DialogCommand, "Extrude", kYes},
      {kModelCmdRotationElevation, kModelCmdRotationElevation, DialogCommand, "Set Origin Elevation", kYes},
      {kModelCmdGridPatch, kModelCmdGridPatch, DialogCommand, "Create Grid Patch", kYes},
      {kModelCmdDeleteLibraryObject, kModelCmdEditLibraryObject, LibraryItem, nullptr, kNo},
      {kModelCmdExport70, kModelCmdExport80, File, nullptr, kNo},
      {kModelCmdCloseAll, kModelCmdCloseAll, CloseAll, nullptr, kNo},
  };
}

// ----- the layer commands: true when the id named a layer command it could carry out
bool LayerCommand(HWND frame, int id, bool* done) {
  // Common start of the layer commands. It is called only once the command is known to be
  // possible, so an id without a layer causes no redraw.
  const auto begin = [&] {
    SceneRebuildFlag = 1;
    RedrawFrame(frame);
    RebuildLayerMenus();
  };
  if (id >= kModelCmdFirstActiveLayer && id < kModelCmdFirstActiveLayer + 9999) {
    // An id past the last layer gives null and falls through to the tests below; if none fits, the
    // caller goes on to the command table.
    if (ModelLayer* l = LayerAt(id - kModelCmdFirstActiveLayer)) {
      begin();
      ActiveModel->activeLayer = l;
      // The active layer must be seen to be worked on, so a hidden one is shown when it is chosen.
      l->visible = 1;
      RedrawFrame(frame);
      RebuildLayerMenus();
      if (ShowActiveLayerOnly) {
        // While only the active layer is shown, visibility moves along with it: the new layer is
        // shown and the former one hidden.
        for (ModelLayer* o = ActiveModel->firstLayer; o; o = o->next) o->visible = o == l;
        RedrawFrame(frame);
      }
      // The title keeps the form of its title mode (the layer's name in mode 5103).
      SetDocumentWindowTitle(S());
      // Pushed here, after the change, because ModellerCommand returns right after a layer command
      // and does not reach its own recording.
      PushUndoStateForModeller(LookupUiText("Active Layer"));
      return *done = true;
    }
  }
  if (id == kModelCmdShowAllLayers) {
    begin();
    // With all layers visible the active-only mode no longer holds, so it ends here.
    ShowActiveLayerOnly = false;
    for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) l->visible = 1;
    PushUndoStateForModeller(LookupUiText("Show All Layers"));
    return *done = true;
  }
  if (id == kModelCmdHideAllLayers) {
    begin();
    // The active layer stays visible. The active-only mode is not switched on, so choosing another
    // layer later does not hide this one.
    for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) l->visible = l == ActiveModel->activeLayer;
    PushUndoStateForModeller(LookupUiText("Hide All Layers"));
    return *done = true;
  }
  if (id == kModelCmdShowActiveLayerOnly) {
    begin();
    // A second use ends the mode but leaves the layers as they are: those hidden by it stay hidden
    // until they are shown by another command.
    if (ShowActiveLayerOnly) {
      ShowActiveLayerOnly = false;
    } else {
      ShowActiveLayerOnly = true;
      for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) l->visible = l == ActiveModel->activeLayer;
    }
    PushUndoStateForModeller(LookupUiText("Show Active Layer Only"));
    return *done = true;
  }
  // The range ends just below kModelCmdShowActiveLayerOnly, so the numbering of these ids limits
  // how many layers can be reached.
  if (id >= kModelCmdFirstVisibleLayer && id < kModelCmdShowActiveLayerOnly) {
    if (ModelLayer* l = LayerAt(id - kModelCmdFirstVisibleLayer)) {
      begin();
      ShowActiveLayerOnly = false;
      // The active layer cannot be hidden this way: its command sets it visible, while any other
      // layer changes between shown and hidden.
      l->visible = l == ActiveModel->activeLayer ? 1 : !l->visible;
      PushUndoStateForModeller(LookupUiText("Layer Visible"));
      return *done = true;
    }
  }
  return false;
}

}  // namespace

const std::vector<ModellerCommandEntry>& ModellerCommandTable() {
  // Built at the first call and kept until the program ends, so the entry pointers given out by
  // FindModellerCommand stay valid.
  static const std::vector<ModellerCommandEntry> table = MakeTable();
  return table;
}

// The first range that holds the id wins, so where ranges overlap the order of the table decides.
// Null means the id is not listed.
const ModellerCommandEntry* FindModellerCommand(int id) {
  for (const ModellerCommandEntry& e : ModellerCommandTable())
    if (id >= e.first && id <= e.last) return &e;
  return nullptr;
}

// Runs the bare handler: no test for an open design, no undo step, and the answer is dropped. The
// caller must make sure a design with settings is active and record the step itself where one is
// wanted.
void RunModellerCommandHandler(int id) {
  if (const ModellerCommandEntry* entry = FindModellerCommand(id)) entry->handler(TheProgram().frame, id, 0);
}

// These ids pass the test for an open design, so their handlers must not count on ActiveModel or
// its settings being there.
bool RunsWithoutDesign(int id) {
  return id == kModelCmdExit || id == kModelCmdNew || id == kModelCmdOpen || id == kModelCmdOpenNamed ||
         id == kModelCmdOpenHandOver || id == kModelCmdCloseAll;
}

// Returns true when the command was dealt with, including one the user cancelled. It returns false
// for id 0, a refusal, an id not in the table, or a command that found no design.
bool ModellerCommand(HWND frame, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == 0) return false;
  if ((!ActiveModel || !CurrentModelView || !ActiveModel->settings) && !RunsWithoutDesign(id)) {
    if (MessageBox(nullptr,
                   LookupUiText("No design windows are open.  To use this option, you must either open an existing "
                                "design, or create a new design.  Would you like to create a new design?"),
                   MessageCaption.c_str(), MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES)
      PostMessage(frame, WM_COMMAND, kModelCmdNew, 0);
    // The command asked for is dropped even if the user wants a new design. New is only posted, so
    // it runs after this call has returned.
    return false;
  }
  FlushDeferredRedraw();
  // F1 (the contents command sent by the accelerator table) with a drawing or editing tool chosen
  // opens that tool's page; with the pointer tool, where the modeller rests, the contents.
  if (id == kModelCmdHelpContents && HIWORD(wParam) == 1 && CurrentModelTool > 0 &&
      CurrentModelTool != kModelToolMoveResize) {
    // The tool's number serves as the help context, so the tool ids must match the topic numbers
    // of the help file.
    HtmlHelp(frame, ModellerHelpFilePath.c_str(), HH_HELP_CONTEXT, (DWORD_PTR)CurrentModelTool);
    return true;
  }
  bool done = false;
  // Tried before the table, so a layer id takes precedence over a range that might hold it.
  // LayerCommand sets done whenever it returns true.
  if (ActiveModel && LayerCommand(frame, id, &done)) return done;
  const ModellerCommandEntry* entry = FindModellerCommand(id);
  if (!entry) {
    // Ids not in the table go to the active design's window with their parameters unchanged. Its
    // answer is not used.
    if (HWND window = ActiveModelDesignWindow()) SendMessage(window, WM_COMMAND, wParam, lParam);
    return false;
  }
  // Cleared just before the handler so that a change made by an earlier command cannot bring about
  // a step for this one. A nested command that comes through here clears it again, so a handler
  // marked kChanged should not send one after its edit.
  OperationChangedFlag = 0;
  const CarryingOutFrameCommand carrying(id);  // what F1 in a dialog it opens asks about
  const CommandResult result = entry->handler(frame, id, lParam);
  // Only a refusal is reported as not handled; a cancelled command returns true below, without a
  // step.
  if (result == CommandResult::kRefused) return false;
  // Three things must agree: the handler finished, the entry has a label, and its rule is met.
  // Flip Horz, marked kChanged, records nothing if the flag is still 0, while Grid Size, marked
  // kYes, records a step after each OK.
  const bool record = result == CommandResult::kDone && entry->undoLabel &&
                      (entry->when == UndoWhen::kAlways || (entry->when == UndoWhen::kWhenChanged && OperationChangedFlag));
  if (record) PushUndoStateForModeller(LookupUiText(entry->undoLabel));
  return true;
}
