/*
 * Keeps the frame's right-hand column in step with the design: one window handle,
 * PropertyPaneWindow, holds either the object pane or the layers pane, and the window carries its
 * kind in its user data. RefreshModelPropertyPane decides which pane belongs there and, on the
 * object tab, walks the visible layers and merges the selected objects one by one. Edits run the
 * other way: the dialog procedures change ActiveModel or send the frame a command, and the pane is
 * then refilled from the design. An undo step is pushed after its change, so it holds the new
 * state.
 */
#include "apps/shapewright/editor/model_panes.h"

#include <cmath>
#include <cstdio>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/layer_dialogs.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/object_size.h"
#include "apps/shapewright/editor/reflectivity_dialog.h"
#include "apps/shapewright/editor/translucency_dialog.h"
#include "apps/shapewright/editor/side_pane_tabs.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/wire_frame.h"
#include "apps/shapewright/model/model_selection.h"
#include "core/text/localisation.h"
#include "pages/property_fields.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

int16_t ManualPaneActivation = 0;
HWND CurrentToolButton = nullptr;
bool SuppressNextHover = false;
HWND PropertyPaneWindow = nullptr;
int32_t PropertyPaneCount = 0;
int16_t PropertyPaneSubject = -1;
bool PaneCanReflect = false;
ModelRGB16 PaneColour;

namespace {

constexpr int kLayerText = 9700, kMoveToLayer = 9701;
constexpr int kOpen = 9500, kClosed = 9501, kCapped = 9600, kUnCapped = 9601;
constexpr int kPlanar = 9400, kSurface = 9401, kNormal = 9300, kSmooth = 9301;
// The three Move fields must keep consecutive ids: TakeMove reads axis i from kMoveX + i, and
// several loops run from kMoveX to kMoveZ.
constexpr int kAdjustCurve = 9200, kResize = 9010, kMoveX = 9100, kMoveZ = 9102;
constexpr int kTranslucency = 601, kReflectivity = 621;
// What the pane's one-line fields send their pane on Enter and Tab: the typed text is to be taken.
constexpr WORD kPaneEditCommit = 0x7001;
// A typed move is taken only strictly inside this many design units.
constexpr float kLargestMove = 250;

// The drawing tools whose pane is the tool's own rather than an object's: with nothing selected
// the object pane gives way to it (and is made anew for the next selection).
bool ToolOwnsPane(int tool) {
  // Two separate runs of tool ids, so the numeric order of the tools matters. The closed curve
  // tool lies in neither run and leaves the column empty when nothing is selected.
  return (tool >= kModelToolRectangle && tool <= kModelToolClosedPolygon) ||
         (tool >= kModelToolOpenArc && tool <= kModelToolOpenCurve);
}

bool PaneKind(int16_t kind) { return kind >= ModelObjectKind::ClosedPath && kind <= ModelObjectKind::OpenCurvePath; }

// Versions are matched exactly: 7000 and 8000 share a form, 9000 has its own, and any other number
// gets the 12000 form. The older forms lack some buttons, so code that fills a pane must allow for
// a missing control.
const char* TemplateForHub() {
  if (HubVersion == 7000 || HubVersion == 8000) return "PROP_OBJ_7000";
  if (HubVersion == 9000) return "PROP_OBJ_9000";
  return "PROP_OBJ_12000";
}

void FocusDesignView() {
  if (CurrentModelView && IsWindow(CurrentModelView)) SetFocus(CurrentModelView);
}

// The pane's fields keep Enter and Tab to themselves: Enter takes the text, Tab takes it and goes
// on to the next field. Nothing passes them on to the dialog, so no key the user types beeps.
WNDPROC PlainEditProc = nullptr;
LRESULT CALLBACK PaneEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without this answer the dialog manager would use Tab and Enter for its own navigation and
  // default button, and the key-down branch below would not see them.
  if (message == WM_GETDLGCODE) return CallWindowProc(PlainEditProc, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_TAB)) {
    HWND pane = GetParent(edit);
    // Sent, not posted, so the move is finished and the fields rewritten before Tab goes on to the
    // next one.
    SendMessage(pane, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), kPaneEditCommit), (LPARAM)edit);
    // Taking the text can run code that destroys the pane or moves the focus; Tab goes on only if
    // this field still exists and still has the focus.
    if (wParam == VK_TAB && IsWindow(edit) && GetFocus() == edit) {
      const bool back = GetKeyState(VK_SHIFT) & 0x8000;
      if (HWND next = GetNextDlgTabItem(pane, edit, back ? TRUE : FALSE)) SetFocus(next);
    }
    return 0;
  }
  // The key press also produces a character message, which a single-line edit would answer with a
  // beep, so it is swallowed too.
  if (message == WM_CHAR && (wParam == '\r' || wParam == '\n' || wParam == '\t')) return 0;
  return CallWindowProc(PlainEditProc, edit, message, wParam, lParam);
}

// A non-null result also proves that there is an ActiveModel; callers test this alone before they
// follow ActiveModel's layers.
ModelSettings* Settings() { return ActiveModel ? ActiveModel->settings : nullptr; }

// Every selected top-level object of the visible layers, a group through its direct members.
template <typename Visit>
void ForEachSelectedPath(Visit visit) {
  // The next link is read after the visit, so a visitor may change an object's values but must not
  // unlink or free it. A group's members are visited without a selection test of their own.
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) {
    if (!l->visible) continue;
    for (ModelObject* o = l->firstObject; o; o = o->next) {
      if (!IsModelObjectSelected(o)) continue;
      if (o->kind == ModelObjectKind::Group)
        for (ModelObject* m = o->firstMember; m; m = m->next) visit(m);
      else
        visit(o);
    }
  }
}

// `first` names the pair by its first constant and `value` is what the object's field is to hold,
// not which button was pressed. Pressing Closed (9501) arrives as kOpen with 1, sets `closed` to 1
// and is labelled "Close Object".
void SetPairValue(int first, int value) {
  bool changed = false;
  ForEachSelectedPath([&](ModelObject* o) {
    uint8_t* field = first == kOpen ? &o->closed : first == kCapped ? &o->capped : &o->smooth;
    // Only differing objects are written, and `changed` decides whether a step is recorded. With
    // two paths capped 1 and 0, UnCapped writes the first alone and pushes one step; a second
    // click finds nothing to change and pushes none.
    if (*field != value) *field = static_cast<uint8_t>(value), changed = true;
  });
  if (changed) {
    const char* label = first == kOpen ? (value ? "Close Object" : "Open Object")
                        : first == kCapped ? (value ? "Object Capped" : "Object UnCapped")
                                           : "Shading";
    PushUndoStateForModeller(LookupUiText(label));
    SceneRebuildFlag = 1;
    RefreshModelPropertyPane(0);
  }
  if (changed || first != kNormal) InvalidateModelView();
}

void MoveToLayerMenu(HWND pane) {
  // The first selected object in a visible layer stands for the whole selection when the menu's
  // check mark is placed. With nothing selected no menu opens.
  ModelObject* first = nullptr;
  for (ModelLayer* l = ActiveModel->firstLayer; l && !first; l = l->next)
    if (l->visible)
      for (ModelObject* o = l->firstObject; o && !first; o = o->next)
        if (IsModelObjectSelected(o)) first = o;
  if (!first) return;
  const ModelLayer* current = GetSelectionLayer(first);
  HMENU menu = CreatePopupMenu();
  // Ids count up by one per layer in list order, hidden layers included, so an id gives the
  // layer's place. The loop must not skip a layer, or later entries would name the wrong one.
  int id = kFirstActiveLayerCommand;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next, ++id)
    AppendMenu(menu, MF_STRING | (l == current ? MF_CHECKED : 0), static_cast<UINT_PTR>(id), l->name);
  RECT r{};
  GetWindowRect(GetDlgItem(pane, kMoveToLayer), &r);
  // TPM_RETURNCMD makes the call return the chosen id instead of sending it to the pane as a
  // command; the menu hangs from the button's lower right corner.
  const int chosen = TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RETURNCMD, r.right, r.bottom, 0, pane, nullptr);
  DestroyMenu(menu);
  // A cancelled menu returns 0, which is below the first layer id, so nothing is moved or
  // recorded.
  if (chosen < kFirstActiveLayerCommand) return;
  MoveSelectionToLayer(chosen);
  PushUndoStateForModeller(LookupUiText("Move To Layer"));
  InvalidateModelView();
  RefreshModelPropertyPane(0);
}

// Only the field that was committed can refuse the input. With lengths typed in inches, 3001 is
// just over 250 feet, so it is refused and no object moves.
void TakeMove(HWND pane, int id) {
  const float typed = ReadModelLengthField(pane, id);
  if (!std::isfinite(typed) || typed <= -kLargestMove || typed >= kLargestMove) {
    RefusePropertyInput(pane, id);
    return;
  }
  float offsets[3];
  for (int i = 0; i < 3; ++i) {
    // All three fields count, not just the committed one: 2 left in X by a mouse click elsewhere,
    // then 3 and Enter in Y, moves by (2, 3, 0) at once. An unreadable or too large value in
    // another field counts as 0.
    const float v = ReadModelLengthField(pane, kMoveX + i);
    offsets[i] = std::isfinite(v) && v > -kLargestMove && v < kLargestMove ? v : 0;
  }
  // No undo step is pushed here because the move records its own; another push would make one move
  // cost two undos.
  MoveSelectedObjects(offsets[0], offsets[1], offsets[2]);
  // The fields hold no state: after a move (or none) they read as zero offsets again.
  if (IsWindow(pane))
    for (int i = kMoveX; i <= kMoveZ; ++i) ShowPaneLengthField(i, 0, Settings(), pane, true);
}

void ValueDialogTaken(const char* label) {
  PushUndoStateForModeller(LookupUiText(label));
  RefreshModelPropertyPane(0);
}

INT_PTR CALLBACK ObjectPropertyPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (int id = kMoveX; id <= kMoveZ; ++id) {
      HWND edit = GetDlgItem(pane, id);
      // The call returns the procedure it replaces. Fresh edit controls share the same one, so the
      // first saved serves the fields of later panes as well.
      const auto plain = reinterpret_cast<WNDPROC>(SetWindowLongPtr(edit, GWLP_WNDPROC, (LONG_PTR)PaneEditProc));
      if (!PlainEditProc) PlainEditProc = plain;
    }
    // Reflectivity is enabled while a shown object has a level top row (PaneCanReflect, set as
    // the pane is filled).
    EnableWindow(GetDlgItem(pane, kReflectivity), PaneCanReflect);
    PlacePropertyPane(pane);
    // FALSE tells the dialog manager not to give the focus to a control, so making a pane does not
    // take the keyboard from the design view.
    return FALSE;
  }
  if (message != WM_COMMAND || !Settings() || !ActiveModel->firstLayer) return FALSE;
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (id >= kMoveX && id <= kMoveZ) {
    // The Move fields return before the FocusDesignView call at the end; otherwise each
    // notification would throw the focus out of the field being typed in.
    if (HandlePaneEditNotification(pane, id, code)) TakeMove(pane, id);
    return TRUE;
  }
  switch (id) {
    // Each pair turns the pressed id into the field's value: Open gives 0 and Closed 1, UnCapped 0
    // and Capped 1, Normal 0 and Smooth 1.
    case kOpen: case kClosed: SetPairValue(kOpen, id == kClosed); break;
    case kCapped: case kUnCapped: SetPairValue(kCapped, id == kCapped); break;
    case kNormal: case kSmooth: SetPairValue(kNormal, id == kSmooth); break;
    case kPlanar: SendMessage(TheProgram().frame, WM_COMMAND, kModelCmdPlanarMapping, 0); break;
    case kSurface: SendMessage(TheProgram().frame, WM_COMMAND, kModelCmdSurfaceMapping, 0); break;
    case kAdjustCurve: SendMessage(TheProgram().frame, WM_COMMAND, kModelCmdCurveTension, 0); break;
    case kResize:
      // The anchor must be set before the dialog opens, since form 1 is placed beside this button.
      SizeAnchorButton = GetDlgItem(pane, kResize);
      ShowObjectSizeDialog(1);
      break;
    case kMoveToLayer: MoveToLayerMenu(pane); break;
    // The pane's dialogs open up and to the left of the cursor, beside the button pressed.
    case kTranslucency:
      CentreNextModelDialog = 0;
      if (ShowObjectTranslucencyDialog(Settings())) ValueDialogTaken("Object Translucency");
      break;
    case kReflectivity:
      CentreNextModelDialog = 0;
      if (ShowReflectivityDialogForModeller(Settings())) ValueDialogTaken("Reflectivity");
      break;
    default: return FALSE;
  }
  // A pressed button holds the focus, so it is handed back and the next keys go to the design
  // view.
  FocusDesignView();
  return TRUE;
}

// ----- the layers pane: every button acts on the layer at the picked entry's place in the list, so
// that two layers of one name are never taken for each other.
constexpr int32_t kLayersPaneKind = 12345;
constexpr int kActiveCombo = 100, kShowActiveOnly = 150, kShowAllLayers = 200, kHideAllLayers = 201, kNewLayer = 300,
              kLayerList = 350, kShowLayer = 400, kHideLayer = 401, kRenameLayer = 450, kRemoveLayer = 451;

// A list with no entry picked reports -1, which yields null here, as does an index past the last
// layer. Index 1 follows one link and gives the second layer.
ModelLayer* LayerAtIndex(int index) {
  ModelLayer* l = index >= 0 ? ActiveModel->firstLayer : nullptr;
  for (int i = 0; l && i < index; ++i) l = l->next;
  return l;
}
ModelLayer* PickedLayer(HWND pane) {
  return LayerAtIndex((int)SendDlgItemMessage(pane, kLayerList, LB_GETCURSEL, 0, 0));
}

// Shared ending for changes to the layers. A null label records no undo step, as for show and
// hide. The refill comes last, so it shows the final state; it also clears the list's pick.
void LayersChanged(HWND pane, const char* label) {
  RebuildLayerMenus();
  if (label) PushUndoStateForModeller(LookupUiText(label));
  SceneRebuildFlag = 1;
  SetDocumentWindowTitle(Settings());
  InvalidateModelView();
  FillLayersPane(pane);
}

void PaneShowOrHide(HWND pane, uint8_t visible) {
  ModelLayer* l = PickedLayer(pane);
  // The drawing layer is always shown; a hide or show of it changes nothing.
  if (!l || l == ActiveModel->activeLayer) return;
  // The place is noted before LayersChanged empties the list and is picked again afterwards, so
  // Show and Hide can be pressed in turn on the same layer.
  const int index = (int)SendDlgItemMessage(pane, kLayerList, LB_GETCURSEL, 0, 0);
  l->visible = visible;
  LayersChanged(pane, nullptr);
  SendDlgItemMessage(pane, kLayerList, LB_SETCURSEL, (WPARAM)index, 0);
}

void PaneNewLayer(HWND pane) {
  LayerNameIsNew = 1;
  // The dialog hands the name back in LayerNameText; a cancelled dialog or an empty name creates
  // nothing.
  if (ShowPaneLayerNameDialog(GetDlgItem(pane, kNewLayer)) != 1 || LayerNameText.empty()) return;
  ModelLayer* l = CreateLayerForModeller(LayerNameText.c_str(), 1, 1, nullptr);
  if (!l) return;
  // The new layer is visible but is not the drawing layer, which contradicts showing the active
  // layer only. The option is cleared first, and the refill then unticks its box.
  ShowActiveLayerOnly = false;
  AppendModelLayer(ActiveModel, l);
  LayersChanged(pane, "New Layer");
}

void PaneRenameLayer(HWND pane) {
  ModelLayer* l = PickedLayer(pane);
  if (!l) return;
  LayerNameIsNew = 0;
  // The same global carries the old name into the dialog and the new one out, so it must be set
  // before the dialog is shown.
  LayerNameText = l->name;
  if (ShowPaneLayerNameDialog(GetDlgItem(pane, kRenameLayer)) != 1 || LayerNameText.empty()) return;
  // A name longer than the layer's fixed buffer is cut to fit and still ends in a null.
  std::snprintf(l->name, sizeof l->name, "%s", LayerNameText.c_str());
  LayersChanged(pane, "Rename Layer");
}

void PaneRemoveLayer(HWND pane) {
  ModelLayer* l = PickedLayer(pane);
  if (!l) return;
  // Refused before the question is asked: freeing this layer would leave activeLayer pointing at
  // released memory.
  if (l == ActiveModel->activeLayer) return RefuseLayerChange("This layer is the current drawing layer and cannot be removed.");
  if (MessageBox(pane, LookupUiText("Objects on this layer will be lost, continue?"), MessageCaption.c_str(),
                 MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // `l` is dead after this call. LayersChanged then rebuilds the menus and lists, so no entry for
  // the removed layer remains.
  FreeModelLayer(ActiveModel, l);
  LayersChanged(pane, "Delete Layer");
}

INT_PTR CALLBACK LayersPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    PlacePropertyPane(pane);
    return FALSE;
  }
  if (message != WM_COMMAND || !Settings() || !ActiveModel->firstLayer) return FALSE;
  HWND frame = TheProgram().frame;
  const int id = LOWORD(wParam);
  switch (id) {
    case kActiveCombo: {
      // Windows sends this notification for the user's choice but not for CB_SETCURSEL, so the
      // refill below does not start the handler again.
      if (HIWORD(wParam) != CBN_SELCHANGE) return FALSE;
      // The index does double duty: it finds the layer and, added to kFirstActiveLayerCommand,
      // forms the menu command that makes it active. Choosing the layer already active sends
      // nothing.
      const int index = (int)SendDlgItemMessage(pane, kActiveCombo, CB_GETCURSEL, 0, 0);
      ModelLayer* l = LayerAtIndex(index);
      // The layer menus' own command makes it the drawing layer (and records the step).
      if (l && l != ActiveModel->activeLayer) SendMessage(frame, WM_COMMAND, kFirstActiveLayerCommand + index, 0);
      FillLayersPane(pane);
      break;
    }
    case kShowActiveOnly:
    case kShowAllLayers:
    case kHideAllLayers:
      SendMessage(frame, WM_COMMAND,
                  id == kShowActiveOnly ? kShowActiveOnlyCommand
                  : id == kShowAllLayers ? kShowAllLayersCommand
                                         : kHideAllLayersCommand,
                  0);
      InvalidateModelView();
      FillLayersPane(pane);
      break;
    case kNewLayer: PaneNewLayer(pane); break;
    case kShowLayer: PaneShowOrHide(pane, 1); break;
    case kHideLayer: PaneShowOrHide(pane, 0); break;
    case kRenameLayer: PaneRenameLayer(pane); break;
    case kRemoveLayer: PaneRemoveLayer(pane); break;
    default: return FALSE;
  }
  return TRUE;
}

// Shows the pane for a path kind, made anew when the one there is of another kind.
HWND PaneForKind(int32_t kind) {
  // The window may have been destroyed elsewhere; a stale handle is dropped before its user data
  // is read.
  if (PropertyPaneWindow && !IsWindow(PropertyPaneWindow)) PropertyPaneWindow = nullptr;
  // The tag is the exact kind, so going from a closed path to an open one remakes the pane even
  // though both use the same form.
  if (PropertyPaneWindow && GetWindowLongPtr(PropertyPaneWindow, GWLP_USERDATA) != kind) {
    DestroyWindow(PropertyPaneWindow);
    PropertyPaneWindow = nullptr;
  }
  if (!PropertyPaneWindow) {
    PropertyPaneWindow = CreatePropertyPaneForKind(kind);
    // The tag can be set only after creation, so WM_INITDIALOG runs before it and before
    // PropertyPaneWindow is assigned. Code run from there must use the handle it is given.
    if (PropertyPaneWindow) SetWindowLongPtr(PropertyPaneWindow, GWLP_USERDATA, kind);
  }
  return PropertyPaneWindow;
}

void HidePane() {
  // Hidden, not destroyed, so a later selection of the same kind can use the window again.
  if (PropertyPaneWindow && IsWindow(PropertyPaneWindow)) ShowWindow(PropertyPaneWindow, SW_HIDE);
  PropertyPaneCount = 0;
}

// Merges one object (a group through its members) into the pane; false when it cannot share it.
bool MergeObjectIntoPropertyPane(ModelObject* o, int16_t* kind) {
  // `kind` is 0 until the first selected object sets it, and false ends the caller's walk. For a
  // closed path and then a line, the path is filled in and counted, then the line returns false
  // and the refresh hides the pane.
  if (o->kind == ModelObjectKind::Group) {
    for (ModelObject* m = o->firstMember; m; m = m->next)
      if (!MergeObjectIntoPropertyPane(m, kind)) return false;
    return true;
  }
  // An unselected object has no say: it returns true so that the walk goes on, and it is not
  // counted.
  if (!IsModelObjectSelected(o)) return true;
  if (*kind == 0) {
    *kind = o->kind;
    HWND pane = PaneKind(o->kind) ? PaneForKind(o->kind) : nullptr;
    if (!pane) return *kind = 0, false;
    FillObjectPropertyPane(pane, o, true);
  } else if (PaneKind(o->kind) && PaneKind(*kind)) {
    // Different path kinds share the window made for the first of them, so only the values are
    // merged and the window keeps its first tag.
    FillObjectPropertyPane(PropertyPaneWindow, o, false);
  } else {
    *kind = 0;
    return false;
  }
  ++PropertyPaneCount;
  return true;
}

}  // namespace

// Makes a modeless dialog owned by the frame, or returns null without a frame or for a kind that
// has no pane. The layers kind is tested first because PaneKind would reject it.
HWND CreatePropertyPaneForKind(int32_t kind) {
  HWND frame = TheProgram().frame;
  if (!frame) return nullptr;
  if (kind == kLayersPaneKind)
    return CreateDialogParam(TheProgram().resources, "LAYERS_PROP", frame, LayersPaneProc, 0);
  if (!PaneKind(static_cast<int16_t>(kind))) return nullptr;
  return CreateDialogParam(TheProgram().resources, TemplateForHub(), frame, ObjectPropertyPaneProc, 0);
}

void FillLayersPane(HWND pane) {
  if (!pane || !ActiveModel) return;
  SendDlgItemMessage(pane, kActiveCombo, CB_RESETCONTENT, 0, 0);
  int index = 0;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next, ++index) {
    SendDlgItemMessage(pane, kActiveCombo, CB_ADDSTRING, 0, (LPARAM)l->name);
    // The combo's entries must stay in the order they were added, since LayerAtIndex later turns a
    // position straight back into a layer.
    if (l == ActiveModel->activeLayer) SendDlgItemMessage(pane, kActiveCombo, CB_SETCURSEL, (WPARAM)index, 0);
  }
  CheckDlgButton(pane, kShowActiveOnly, ShowActiveLayerOnly ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessage(pane, kLayerList, LB_RESETCONTENT, 0, 0);
  int16_t count = 0;
  FillLayerListBox(pane, kLayerList, ActiveModel->firstLayer, &count);
  FocusDesignView();
}

void PlacePropertyPane(HWND pane) {
  RECT r{};
  if (!pane || !GetClientRect(TheProgram().frame, &r)) return;
  // For a client area of 1000 by 700 the pane goes to x 888, y 29 and is 111 wide and 650 high,
  // leaving 1 pixel at the right and 21 below. SWP_NOACTIVATE keeps the placing from activating
  // the pane.
  SetWindowPos(pane, HWND_TOP, r.right - 112, r.top + 29, 111, (r.bottom - r.top) - 50, SWP_NOACTIVATE);
}

void ShowPaneLengthField(int controlId, float value, const ModelSettings* settings, HWND pane, bool first) {
  if (!settings || !pane) return;
  // The comparison reads the field's text back, so the field itself remembers the merged value. If
  // it shows 4 and the next object has 5, it is emptied.
  if (first || ReadModelLengthField(pane, controlId) == value) {
    WriteModelLengthField(pane, controlId, value, settings, false, true);
  } else {
    SetDlgItemText(pane, controlId, "");
  }
}

bool HandlePaneEditNotification(HWND pane, int controlId, int notification) {
  if (notification == EN_SETFOCUS) {
    // One shared buffer is enough because only one field has the focus at a time. Selecting all
    // the text makes the first typed character replace the old value.
    GetDlgItemText(pane, controlId, PropertyRestoreText, kPropertyTextSize);
    SendDlgItemMessage(pane, controlId, EM_SETSEL, 0, -1);
    return false;
  }
  if (notification != kPaneEditCommit) return false;
  // An emptied field takes back what it had when it got the focus.
  char text[kPropertyTextSize] = {};
  GetDlgItemText(pane, controlId, text, sizeof text);
  // Restored before true is returned, so the caller reads a number and not an empty field. An
  // emptied Move field that read zero becomes a move of nothing.
  if (!text[0]) SetDlgItemText(pane, controlId, PropertyRestoreText);
  return true;
}

void FillObjectPropertyPane(HWND pane, ModelObject* o, bool first) {
  ModelSettings* s = Settings();
  if (!pane || !o || !s) return;
  // Reflectivity fits when any selected object has a level top face.
  PaneCanReflect = (!first && PaneCanReflect) || HasFlatTopRow(o);
  // Set again for each object because the state given at WM_INITDIALOG came from an earlier fill.
  // In a form without this button there is no control to find and the call has no effect.
  EnableWindow(GetDlgItem(pane, kReflectivity), PaneCanReflect);
  if (PaneKind(o->kind)) {
    // The name is blank when the selection spans several layers.
    const ModelLayer* layer = SelectionIsOnOneLayer() ? GetSelectionLayer(o) : nullptr;
    SetDlgItemText(pane, kLayerText, layer ? layer->name : "");
  }
  for (int id = kMoveX; id <= kMoveZ; ++id) ShowPaneLengthField(id, 0, s, pane, true);
  // With `first` the pair is simply set; later objects can only clear it. A closed capped path
  // merged with an open uncapped one leaves all four of those buttons unset.
  SetPropertyRadio(pane, o->smooth ? kSmooth : kNormal, kNormal, kSmooth, first);
  SetPropertyRadio(pane, o->mappingMode ? kSurface : kPlanar, kPlanar, kSurface, first);
  SetPropertyRadio(pane, o->closed ? kClosed : kOpen, kOpen, kClosed, first);
  SetPropertyRadio(pane, o->capped ? kCapped : kUnCapped, kCapped, kUnCapped, first);
  if (first) PaneColour = o->colour;
}

// The argument is ignored; the tab, the selection and the current tool decide the result.
void RefreshModelPropertyPane(int) {
  if (!Settings()) return;
  if (SidePaneTab == 1) {
    PropertyPaneCount = 0;
    PropertyPaneSubject = CurrentModelTool;
    if (HWND pane = PaneForKind(kLayersPaneKind)) {
      FillLayersPane(pane);
      ShowWindow(pane, SW_SHOWNOACTIVATE);
    }
    return;
  }
  if (SidePaneTab != 0) {
    HidePane();  // the other tabs show the libraries in the column
    return;
  }
  // The count and the kind start from nothing at each refresh, so the pane reflects the present
  // selection and no earlier one. The first object that does not fit ends both loops.
  PropertyPaneCount = 0;
  int16_t kind = 0;
  bool fits = true;
  for (ModelLayer* l = ActiveModel->firstLayer; l && fits; l = l->next) {
    if (!l->visible) continue;
    for (ModelObject* o = l->firstObject; o && fits; o = o->next) fits = MergeObjectIntoPropertyPane(o, &kind);
  }
  if (fits && PropertyPaneCount > 0 && PropertyPaneWindow) {
    // Shown without activation, and the focus goes to the design view so that selecting objects
    // does not interrupt keyboard work there. PropertyPaneSubject is left as it was in this case.
    ShowWindow(PropertyPaneWindow, SW_SHOWNOACTIVATE);
    FocusDesignView();
  } else if (PropertyPaneCount > 0 || !ToolOwnsPane(CurrentModelTool)) {
    // Kinds that cannot share a pane, or nothing selected under a tool without a pane of its own.
    HidePane();
    PropertyPaneSubject = -1;
  } else {
    // Nothing selected under a drawing tool: the column is the tool's, and no object pane waits in it.
    PropertyPaneCount = 0;
    PropertyPaneSubject = CurrentModelTool;
    // Destroyed here, where HidePane would keep it. The handle is cleared as well, so PaneForKind
    // makes a new pane for the next selection.
    if (PropertyPaneWindow && IsWindow(PropertyPaneWindow)) DestroyWindow(PropertyPaneWindow);
    PropertyPaneWindow = nullptr;
  }
}

// Places whichever pane holds the handle, the layers pane included.
void LayoutSidePanes() {
  FlushDeferredRedraw();
  if (PropertyPaneWindow && IsWindow(PropertyPaneWindow)) PlacePropertyPane(PropertyPaneWindow);
}

// Fills the table of functions through which the selection code reaches the editor's drawing and
// panes. It must run before that code uses the table.
void InstallModellerSelectionDisplay() {
  TheModelSelectionDisplay.drawPointHandle = DrawPointHandle;
  TheModelSelectionDisplay.drawObjectBoxHandles = DrawObjectBoxHandles;
  TheModelSelectionDisplay.refreshPropertyPane = RefreshModelPropertyPane;
  TheModelSelectionDisplay.elevationPaneShown = [] {
    // The window is looked up at each call, so the elevation pane may come and go after
    // installation; no window counts as not shown.
    HWND pane = ModellerElevationPaneWindow();
    return pane && IsWindowVisible(pane);
  };
}
