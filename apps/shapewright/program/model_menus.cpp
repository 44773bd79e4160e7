/*
 * Brings the modeller's menu bar into line with the active design whenever a menu is about to
 * open, writes the design window's title, and turns editing keys into model operations. The menu
 * update reads the design's settings, the undo ring, the paste buffer and a census of the
 * selection, then greys, checks or rewrites items; it changes no settings. The title comes from
 * the design's file path or, failing that, from a name kept here per document. The key handler
 * applies its change to the layers first, then redraws, then records an undo state, so the
 * recorded state already holds the change.
 */
#include "apps/shapewright/editor/model_menus.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/files/paste_buffer.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/modeller_program.h"
#include "core/text/localisation.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"

namespace F = ModelCommandField;

namespace {

// The key is the document's address, used only for comparison and never dereferenced.
// NewModelDesignWindow writes an entry for each design it makes, so a reused address gets a fresh
// name instead of the old one.
std::map<const void*, std::string>& UntitledNames() {
  static std::map<const void*, std::string> names;
  return names;
}

void Enable(HMENU menu, UINT id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); }
void EnableAt(HMENU menu, UINT pos, bool on) { EnableMenuItem(menu, pos, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED)); }
void Check(HMENU menu, UINT id, bool on) { CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); }

// The two fixed parts are translated separately and the label is put between them as it is; a null
// label adds nothing. With the label "Delete", the undo parts give "&Undo Delete", then a tab that
// moves the shortcut into its own column.
std::string Text(const char* a, const char* label, const char* b) {
  return std::string(LookupUiText(a)) + (label ? label : "") + LookupUiText(b);
}

int CameraCommand() {
  // Adding a half before truncating rounds to whole degrees, so a tilt of 89.6 becomes 90 and
  // still matches the top or a neighbouring row. Both angles must match the same row; otherwise
  // the result is 0, meaning no fixed camera.
  const int tilt = static_cast<int>(ViewTiltDegrees + 0.5f), turn = static_cast<int>(ViewTurnDegrees + 0.5f);
  const struct {
    int tilt, turn, id;
  } rows[] = {{90, 0, kModelCmdCamera3dTop},    {270, 0, kModelCmdCamera3dBottom}, {0, 270, kModelCmdCamera3dLeft},
              {0, 90, kModelCmdCamera3dRight},  {0, 0, kModelCmdCamera3dFront},    {0, 180, kModelCmdCamera3dBack}};
  for (const auto& r : rows)
    if (r.tilt == tilt && r.turn == turn) return r.id;
  return 0;
}

// Makes a new popup with its checks already set, or returns null if Windows cannot create one. The
// caller owns the popup until it is inserted into a menu, which then destroys it along with the
// item.
HMENU BuildPrecisionMenu(const ModelSettings* s) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  const int16_t precision = s->I16(F::kPrecision);
  const auto item = [&](int id, const std::string& text, bool checked) {
    AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : 0), static_cast<UINT_PTR>(id), LookupUiText(text.c_str()));
  };
  if (ModellerMetricUnits) {
    const char* texts[] = {"0.0", "0.00", "0.000", "0.0000"};
    // The setting stores the chosen command's id rather than a number of decimals, so the four
    // precision ids must stay consecutive and in the order of the texts.
    for (int i = 0; i < 4; ++i) item(kModelCmdPrecisionOne + i, texts[i], precision == kModelCmdPrecisionOne + i);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    const char* units[] = {"Display CM", "Display DM", "Display M"};
    for (int i = 0; i < 3; ++i) item(kModelCmdDisplayCm + i, units[i], MetricDisplayUnit == kModelCmdDisplayCm + i);
  } else {
    const char* texts[] = {"0.0'", "0.00'", "0.000'", "0.0000'"};
    for (int i = 0; i < 4; ++i) item(kModelCmdPrecisionOne + i, texts[i], precision == kModelCmdPrecisionOne + i);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    item(kModelCmdPrecisionInches, "0.00\"", precision == kModelCmdPrecisionInches);
    item(kModelCmdPrecisionFeetInches, "0'-0\"", precision == kModelCmdPrecisionFeetInches);
  }
  return menu;
}

// Zero-based positions that count separators too. Adding or removing an item above one of these in
// the menu resource shifts which item gets greyed or deleted, so the numbers must change with it.
constexpr int kEditFlip = 16, kEditMirror = 17, kEditNudge = 25, kEditAlign = 30, kOptionsPrecision = 15;

}  // namespace

// The name is copied, so the caller may pass a local buffer; null removes the entry. The window
// shows the change only after SetDocumentWindowTitle runs, and only while the design has no file
// path.
void SetUntitledName(const void* document, const char* name) {
  if (name) UntitledNames()[document] = name;
  else UntitledNames().erase(document);
}

void UpdateModellerMenus() {
  ModelSettings* s = ActiveModelSettings();
  HMENU bar = ModellerMenu;
  if (!ActiveModel || !CurrentModelView || !bar || !s) return;
  // Seven items on the bar give an offset of 1, so File is at 1 and Help at 6; six items give 0.
  // Fewer than six give a negative offset, and the check below then leaves the menus untouched.
  const int offset = GetMenuItemCount(bar) - 6;  // the maximised design window's system menu first
  HMENU file = GetSubMenu(bar, offset), edit = GetSubMenu(bar, offset + 1), design = GetSubMenu(bar, offset + 2),
        options = GetSubMenu(bar, offset + 3), view = GetSubMenu(bar, offset + 4), help = GetSubMenu(bar, offset + 5);
  if (offset < 0 || !file || !edit || !design || !options || !view || !help) return;

  const int viewCommand = GetCurrentViewCommandForModeller();
  // The census adds to these shared counters, so they must start at zero or counts left by an
  // earlier operation would enable the selection commands.
  GroupCounter = GroupRowCounter = 0;
  ApplyEditToLayers(ActiveModel->firstLayer, kModelCmdCensusSelection, nullptr);
  const bool selection = GroupCounter > 0, flatOutline = GroupRowCounter > 0;

  // Each export is offered only when the design's version is newer than the one it writes: this
  // one writes the materials version, and the next writes the oldest.
  Enable(file, kModelCmdExport80, ActiveFileVersion >= kModelFileVersionCurrent);
  Enable(file, kModelCmdExport70, ActiveFileVersion >= kModelFileVersionMaterials);
  Enable(file, kModelCmdImport3ds, Has3dsImport);
  const bool wire = s->I16(F::kRenderStyle) == 1;
  Enable(file, kModelCmdPrintWireFrame, wire);
  for (int id = kModelCmdPrintLow; id <= kModelCmdPrintExcellent; ++id) Enable(file, id, !wire);

  const UndoRing& ring = ModellerUndoRing;
  // The current state is itself part of the span, so at least 2 are needed before there is another
  // state to step to.
  const bool canUndo = CountUndoRingSpan(ring, ring.first, ring.current) >= 2;
  const bool canRedo = CountUndoRingSpan(ring, ring.current, ring.last) >= 2;
  const std::string undo = canUndo ? Text("&Undo ", UndoStepLabel(ring), "\tCtrl+Z") : Text("&Undo", nullptr, "\tCtrl+Z");
  const std::string redo = canRedo ? Text("&Redo ", RedoStepLabel(ring), "\tCtrl+Y") : Text("&Redo", nullptr, "\tCtrl+Y");
  // ModifyMenu replaces the whole item, so the id must be passed again and the greying set in the
  // same call.
  ModifyMenu(edit, kModelCmdUndo, MF_BYCOMMAND | MF_STRING | (canUndo ? 0 : MF_GRAYED), kModelCmdUndo, undo.c_str());
  ModifyMenu(edit, kModelCmdRedo, MF_BYCOMMAND | MF_STRING | (canRedo ? 0 : MF_GRAYED), kModelCmdRedo, redo.c_str());

  static const int kNeedSelection[] = {kModelCmdCut,     kModelCmdCopy,    kModelCmdClear,  kModelCmdHideDetection,
                                       kModelCmdDuplicateObject, kModelCmdLock, kModelCmdUnlock, kModelCmdGroup,
                                       kModelCmdUngroup, kModelCmdExtrude, kModelCmdRotate};
  for (int id : kNeedSelection) Enable(edit, id, selection);
  Enable(edit, kModelCmdRevolve, selection && flatOutline);
  Enable(edit, kModelCmdPaste, PasteBufferItemCount() > 0);
  for (int pos : {kEditFlip, kEditMirror, kEditNudge, kEditAlign}) EnableAt(edit, pos, selection);

  Check(design, kModelCmdSnapToGrid, s->U8(F::kSnapToGrid));
  Check(design, kModelCmdGridVisible, s->U8(F::kGridVisible));
  const int16_t plane = s->I16(F::kDrawPlane);
  // The plane numbers do not follow the menu's order, and any value other than 1, 2 or 3 leaves
  // all three items unchecked.
  Check(design, kModelCmdFloorGrid, plane == 2);
  Check(design, kModelCmdFrontGrid, plane == 1);
  Check(design, kModelCmdSideGrid, plane == 3);

  Enable(options, kModelCmdObjectSize, selection);
  // HubVersion comes from the start command line: the code 1200 gives 12000 and allows these
  // items, while 8000 keeps them grey even with a selection.
  for (int id : {kModelCmdTranslucency, kModelCmdPlanarMapping, kModelCmdSurfaceMapping})
    Enable(options, id, selection && HubVersion >= 9000);
  // The precision submenu in the place of the last one (or of the placeholder), never twice.
  DeleteMenu(options, kOptionsPrecision, MF_BYPOSITION);
  // The first delete destroys the old popup and moves the item below it up into the same position,
  // so repeating the call removes the separator that followed.
  DeleteMenu(options, kOptionsPrecision, MF_BYPOSITION);
  if (HMENU precision = BuildPrecisionMenu(s)) {
    InsertMenu(options, kModelCmdRotationOrigin, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(precision),
               LookupUiText("Precisio&n"));
    // Also inserted directly before the rotation origin item, so it lands after the submenu. The
    // two deletes above count on this pair at the next update.
    InsertMenu(options, kModelCmdRotationOrigin, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
  }
  Check(options, kModelCmdRotationOrigin, RotationOriginVisible);
  const bool centre = s->U8(F::kDrawFromCentre), points = s->U8(ModelField::kPointSelection);
  Check(options, kModelCmdDrawFromCorner, !centre);
  Check(options, kModelCmdDrawFromCenter, centre);
  Check(options, kModelCmdObjectSelection, !points);
  Check(options, kModelCmdPointSelection, points);

  for (int id = kModelCmdView2dTop; id <= kModelCmdView2dBack; ++id) Check(view, id, id == viewCommand);
  const int camera = CameraCommand();
  for (int id = kModelCmdCamera3dTop; id <= kModelCmdCamera3dBack; ++id) Check(view, id, id == camera);
  Check(view, kModelCmdPerspective, PerspectiveOn);
  Check(view, kModelCmdOrthographic, !PerspectiveOn);
  const int16_t style = s->I16(F::kRenderStyle);
  Check(view, kModelCmdWireFrame, style == 1);
  Check(view, kModelCmdShadedView, style == 6);
  // Styles 2 to 5, each checked while it is the one drawn (the see-through style 7 is Render
  // Lucidra's check).
  for (int id = kModelCmdStyle2; id <= kModelCmdStyle5; ++id) Check(view, id, style == 2 + id - kModelCmdStyle2);
  // The shaded styles and the final renders are drawn by the 3D render window.
  for (int id : {kModelCmdShadedView, kModelCmdStyle2, kModelCmdStyle3, kModelCmdStyle4, kModelCmdStyle5,
                 kModelCmdLucidra, kModelCmdRenderFinal, kModelCmdFinalLow, kModelCmdFinalHigh, kModelCmdFinalUltra,
                 kModelCmdFinalExcellent})
    Enable(view, id, ModellerHasRenderView());
  Check(view, kModelCmdDesignTools3d, DesignTools3d);
  Check(view, kModelCmdDesignTools2d, !DesignTools3d);
  Check(view, kModelCmdLucidra, s->U8(F::kSeeThrough));
  const int32_t passes = s->I32(F::kPassCount);
  // Only 4, 15 and 24 passes have items of their own; any other count, such as 8, checks the high
  // quality item.
  const int final = passes == 4 ? kModelCmdFinalLow : passes == 15 ? kModelCmdFinalUltra
                    : passes == 24                 ? kModelCmdFinalExcellent
                                                   : kModelCmdFinalHigh;
  for (int id = kModelCmdFinalLow; id <= kModelCmdFinalExcellent; ++id) Check(view, id, id == final);
  GroupCounter = GroupRowCounter = 0;
}

void SetDocumentWindowTitle(ModelSettings* s) {
  if (!s || !CurrentModelView || !ActiveModel) return;
  std::string base;
  // A design with a path never falls back to its untitled name. A path of 245 characters or more
  // leaves the base empty.
  if (ActiveModel->filePath && *ActiveModel->filePath) {
    // The path as the user's system writes it, not in the program's own backslash form.
    if (std::strlen(ActiveModel->filePath) < 245) base = casarix::ResolvePath(ActiveModel->filePath);
  } else if (auto it = UntitledNames().find(ActiveModel); it != UntitledNames().end()) {
    base = it->second;
  }
  std::string title;
  switch (s->I16(F::kTitleMode)) {
    case kModelCmdTitlePath: title = base; break;
    case kModelCmdTitlePathAxes: title = base + " (X-Y)"; break;
    case kModelCmdTitleAxes: title = "X-Y"; break;
    case kModelCmdTitleLayer:
      // Without an active layer the window keeps the title it has, as it does for an unknown title
      // mode.
      if (!ActiveModel->activeLayer) return;
      title = ActiveModel->activeLayer->name;
      break;
    default: return;
  }
  if (HWND window = GetParent(CurrentModelView)) SetWindowText(window, title.c_str());
}

void HandleModelKeyDown(int key) {
  ModelSettings* s = ActiveModelSettings();
  // ActiveModel is dereferenced on the strength of the settings pointer, so ActiveModelSettings
  // must return null when no design is open.
  if (!s || !ActiveModel->firstLayer) return;
  FlushDeferredRedraw();
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
      // Cleared before the edit and read after it, so a key press that changes nothing adds no
      // undo state.
      OperationChangedFlag = 0;
      ApplyEditToLayers(ActiveModel->firstLayer, kModelCmdClear, s);
      ApplyOperationToLayers(ActiveModel->firstLayer, 0, kModelCmdClear, s);
      InvalidateModelView();
      RefreshModelPropertyPane(1);
      if (OperationChangedFlag) PushUndoStateForModeller(LookupUiText("Delete"));
      break;
    case VK_TAB: CycleSnapModeForModeller(shift); break;
    case VK_LEFT:
    case VK_RIGHT:
      if (shift) {
        // A tenth of a degree about the centre of the selection's box, one step a press.
        float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
        // The box starts inside out so that the first object found replaces every limit. If none
        // is found, each centre works out as (32000 - 32000) / 2 = 0.
        GetAllLayersBounds3D(ActiveModel->firstLayer, true, box, false);
        PointTransformRecord turn{};
        // The record starts zeroed, so the scales are set to 1 to leave sizes alone while turning.
        turn.scale[0] = turn.scale[1] = turn.scale[2] = 1.0f;
        turn.angle = (key == VK_LEFT ? 1.0f : -1.0f) * static_cast<float>(3.14159265358979 / 1800.0);
        // The first two axes are crossed between box and centre: minima 10, 20, 0 with maxima 30,
        // 60, 8 give the centre 40, 20, 4.
        turn.centre[0] = (box[1] + box[4]) / 2, turn.centre[1] = (box[0] + box[3]) / 2;
        turn.centre[2] = (box[2] + box[5]) / 2;
        ApplyOperationToLayers(ActiveModel->firstLayer, 1, kOperationRotate, &turn);
        InvalidateModelView();
        PushUndoStateForModeller(LookupUiText(key == VK_LEFT ? "Rotate Left" : "Rotate Right"));
        break;
      }
      // Without Shift, Left and Right are nudges like Up and Down, which ignore Shift.
      [[fallthrough]];
    case VK_UP:
    case VK_DOWN: {
      const int code = key == VK_UP ? kModelCmdNudgeUp : key == VK_DOWN ? kModelCmdNudgeDown
                       : key == VK_LEFT             ? kModelCmdNudgeLeft
                                                    : kModelCmdNudgeRight;
      OperationChangedFlag = 0;
      ApplyOperationToLayers(ActiveModel->firstLayer, 1, code, s);
      InvalidateModelView();
      UpdateModelReadouts();
      // Indexed by the distance from the nudge up id, so the four ids must be consecutive in this
      // order; nudge left gives index 2.
      static const char* const kLabels[] = {"Nudge Up", "Nudge Down", "Nudge Left", "Nudge Right"};
      if (OperationChangedFlag) PushUndoStateForModeller(LookupUiText(kLabels[code - kModelCmdNudgeUp]));
      break;
    }
    default: break;
  }
}

