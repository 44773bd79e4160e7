/*
 * Runs the modeller's elevation slider: one window procedure serves the pane, another its child
 * marker, and both turn clicks, drags and menu choices into elevations. ModelSlider holds what is
 * shown: ShowModelElevationState fills it from the gathered state and the painters read it. A
 * press goes through DragElevationArrow to ApplyElevationStep, which writes either
 * CurrentModelElevation or the selected objects and then gathers the selection state again. The
 * two dialogs reach the same targets from typed lengths. What a step is worth depends on
 * ElevationIncrement, so the conversions for showing and for applying have to stay inverse to each
 * other.
 */
#include "apps/shapewright/editor/model_elevation_pane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/placement.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/editor/model_readouts.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_tool_buttons.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/appearance/shared_attributes.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "shell/elevation_pane.h"

ModelSliderState ModelSlider;
float ElevationDialogValue = 0;
// Set in the pane's WM_CREATE and null again once the marker or its pane is destroyed, so code
// that uses it tests it first.
HWND ModelElevationArrow = nullptr;

namespace {

constexpr int kArrowFace = 14050;
constexpr int kAboveMarker = 13999, kBelowMarker = 13998;
constexpr int kFootLabels = 14000, kMetricLabels = 14020, kInchLabels = 14060;
constexpr int kArrowWidth = 20, kArrowHeight = 13;
constexpr const char* kMoveAllQuestion =
    "This new elevation setting will be applied to all objects that are currently selected.  Are you sure you "
    "want to move all selected objects to this new elevation?";
// Made once, by the first pane created, and reused by later ones. While it is null the painters
// draw with the font the device context already has.
HFONT SliderFont = nullptr;
// One buffer shared by the painters and ElevationArrowText: a returned pointer holds its text
// until the next StepText call overwrites it.
char ArrowText[32] = "";

const ModelSettings* Settings() { return ActiveModel ? ActiveModelSettings() : nullptr; }
// A range test, so the three metric increments must keep adjoining values, with centimetres lowest
// and metres highest.
bool Metric(int16_t increment) { return increment >= kIncrementCentimetres && increment <= kIncrementMetres; }

int PaneHeight(HWND pane) {
  RECT rc;
  GetClientRect(pane, &rc);
  return rc.bottom - rc.top;
}

void MoveArrowTo(HWND pane, int step) {
  if (!ModelElevationArrow || !pane) return;
  // The 6 is half the marker's height of 13, which centres it on the step's line. Starting at x 4
  // leaves free the 4-pixel bar PaintPane draws at the left edge.
  MoveWindow(ModelElevationArrow, 4, ElevationStepY(step, PaneHeight(pane)) - 6, kArrowWidth + 5, kArrowHeight, TRUE);
}

// The value of a step as the marker shows it, with its unit mark (none for metric: the pane
// writes the metric unit beside it).
const char* StepText(int step) {
  // Steps count downwards from the zero step, 22: in feet, step 20 gives 2' and step 24 gives -2'.
  const int16_t inc = ElevationIncrement;
  std::snprintf(ArrowText, sizeof ArrowText, "%ld%s", static_cast<long>(kElevationSliderZero - step),
                inc == kIncrementInches ? "\"" : inc == kIncrementFeet ? "'" : "");
  return ArrowText;
}

const char* MetricUnitText(int16_t increment) {
  // Anything that is neither centimetres nor decimetres comes out as metres, so callers check
  // Metric first.
  return increment == kIncrementCentimetres ? "cm" : increment == kIncrementDecimetres ? "dm" : "m";
}

// Centred on x.
void Text(HDC dc, int x, int y, const char* text) {
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

// The bar runs from the value down to the pane's bottom, placed by arrowStep for a whole value and
// by freeStep for one between increments. It is left out when the selection has no common
// elevation, or when the working elevation is shown but switched off.
void PaintPane(HWND pane) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(pane, &ps);
  if (!dc) return;
  RECT rc;
  GetClientRect(pane, &rc);
  const int h = rc.bottom - rc.top;
  const ModelSliderState& m = ModelSlider;
  HGDIOBJ oldFont = SliderFont ? SelectObject(dc, SliderFont) : nullptr;
  if (m.shown && (!m.showsWorking || WorkingElevationEnabled)) {
    const int top = rc.top + ElevationStepY(m.onStep ? m.arrowStep : m.freeStep, h);
    // White stands for the working elevation, the highlight colour for a selection on a whole
    // increment, and the shadow colour for a selection between two increments.
    const COLORREF colour = m.showsWorking ? RGB(255, 255, 255)
                            : m.onStep     ? GetSysColor(COLOR_HIGHLIGHT)
                                           : GetSysColor(COLOR_BTNSHADOW);
    HBRUSH brush = CreateSolidBrush(colour);
    // A value above the scale has a negative top; limiting it to the pane's edge fills the whole
    // height.
    RECT bar = {rc.left, std::max<LONG>(rc.top, top), rc.left + 4, rc.bottom};
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
  }
  // A whole value off the scale is written at the scale's end beside its marker.
  if (Settings() && m.shown && m.onStep) {
    // The marker is a child window at this same height, so beyond the pane's edges it is clipped
    // and the number has to be drawn here instead.
    const int y = ElevationStepY(m.arrowStep, h);
    const char* text = StepText(m.arrowStep);
    const bool metric = Metric(ElevationIncrement);
    if (y < 0) {
      Text(dc, 19, 1, text);
      if (metric) Text(dc, 19, 9, MetricUnitText(ElevationIncrement));
      DrawBitmapResourceAt(dc, kAboveMarker, 0, 1);
    } else if (y > h) {
      Text(dc, 19, rc.bottom - 10, text);
      if (metric) Text(dc, 19, rc.bottom - 18, MetricUnitText(ElevationIncrement));
      DrawBitmapResourceAt(dc, kBelowMarker, 0, rc.bottom - 12);
    }
  }
  // Without settings the scale falls back to the foot labels, so the pane still paints a full
  // scale with no design open.
  const int16_t inc = Settings() ? ElevationIncrement : kIncrementFeet;
  PaintElevationLabels(dc, h, inc == kIncrementInches ? kInchLabels : Metric(inc) ? kMetricLabels : kFootLabels, 9);
  PaintElevationTicks(dc, rc, rc.left);
  if (oldFont) SelectObject(dc, oldFont);
  EndPaint(pane, &ps);
}

void PaintArrow(HWND arrow) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(arrow, &ps);
  if (!dc) return;
  DrawBitmapResourceAt(dc, kArrowFace, 1, 0);
  if (Settings()) {
    HGDIOBJ oldFont = SliderFont ? SelectObject(dc, SliderFont) : nullptr;
    const char* text = StepText(ModelSlider.arrowStep);
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOut(dc, 11, 1, text, static_cast<int>(std::strlen(text)));
    if (oldFont) SelectObject(dc, oldFont);
  }
  EndPaint(arrow, &ps);
}

// The marker at a step not yet applied, painted at once.
void ShowDragStep(HWND pane, HWND arrow, int step) {
  // PaintArrow and PaintPane take their number from ModelSlider.arrowStep, so the trial step is
  // stored just for the two UpdateWindow calls, which paint before they return. Restoring it
  // afterwards leaves the slider's state alone until DragElevationArrow stores the step released
  // at.
  const int applied = ModelSlider.arrowStep;
  ModelSlider.arrowStep = step;
  MoveArrowTo(pane, step);
  UpdateWindow(pane);
  InvalidateRect(arrow, nullptr, TRUE);
  UpdateWindow(arrow);
  ModelSlider.arrowStep = applied;
}

void ShowMenu(HWND window) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  if (ModelSlider.showsWorking) {
    AppendMenu(menu, MF_STRING, kModelCmdSetWorkingElevation, LookupUiText("Set Working Elevation..."));
    AppendMenu(menu, MF_STRING | (WorkingElevationEnabled ? MF_CHECKED : 0), kEnableWorkingElevation,
               LookupUiText("Enable Working Elevation"));
  } else {
    AppendMenu(menu, MF_STRING, kModelCmdSetElevation, LookupUiText("Set Elevation..."));
  }
  if (Settings()) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    // The increment's own value serves as the menu id, so the check mark and
    // ChooseElevationMenuItem compare it with ElevationIncrement directly.
    const auto item = [&](int16_t id, const char* text) {
      AppendMenu(menu, MF_STRING | (ElevationIncrement == id ? MF_CHECKED : 0), id, LookupUiText(text));
    };
    if (ModellerMetricUnits) {
      item(kIncrementCentimetres, "CM Increments");
      item(kIncrementDecimetres, "DM Increments");
      item(kIncrementMetres, "Meter Increments");
    } else {
      item(kIncrementInches, "Inch Increments");
      item(kIncrementFeet, "Foot Increments");
    }
  }
  POINT at{};
  GetCursorPos(&at);
  // TPM_RETURNCMD hands the choice back as the result instead of sending WM_COMMAND, which lets
  // the menu be destroyed before the command runs. Zero means that nothing was chosen.
  const int chosen = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr));
  DestroyMenu(menu);
  if (chosen) ChooseElevationMenuItem(chosen);
}

void RepaintFrame() {
  // The pane and its marker are child windows, so RDW_ALLCHILDREN is needed for them to be redrawn
  // along with the frame.
  if (HWND frame = TheProgram().frame) RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// An elevation of the selection's state (twelfths of a design unit) in twelfths of the
// increment the slider counts.
float InIncrementTwelfths(float twelfths, bool selection) {
  // A selection at 2.5 feet is 30 twelfths: in inches that becomes 360, and 360 / 12 is 30
  // increments. A selection at 3 decimetres is 36 twelfths: 360 in centimetres, so 30 increments.
  // The working elevation is not scaled in metric, matching ApplyElevationStep, where a metric
  // step is one design unit.
  switch (ElevationIncrement) {
    case kIncrementInches: return twelfths * 12.0f;
    case kIncrementCentimetres: return selection ? twelfths * 10.0f : twelfths;
    case kIncrementMetres: return selection ? twelfths / 10.0f : twelfths;
    default: return twelfths;
  }
}

// v increments as a selection's elevation in design units (feet, or decimetres in metric).
float IncrementsToDesign(long v) {
  // The inverse of InIncrementTwelfths for a selection, without the twelfths: 30 inches give 2.5
  // feet, 30 centimetres give 3 decimetres, and 2 metres give 20 decimetres.
  switch (ElevationIncrement) {
    case kIncrementInches: return v / 12.0f;
    case kIncrementCentimetres: return v / 10.0f;
    case kIncrementMetres: return v * 10.0f;
    default: return static_cast<float>(v);
  }
}

}  // namespace

const char* ElevationArrowText() { return StepText(ModelSlider.arrowStep); }

void ShowModelElevationState(const ElevationPaneState* state) {
  HWND pane = ModellerElevationPaneWindow();
  if (!state || !pane || !ModelElevationArrow || !Settings()) return;
  ModelSliderState& m = ModelSlider;
  if (!state->first && !state->same) {
    // Selected objects at different elevations: no value, but a drag moves the selection.
    m.shown = 0;
    // Cleared so that a later click takes the selection branch of ApplyElevationStep, which asks
    // before it levels objects of different elevations.
    m.showsWorking = 0;
    ShowWindow(ModelElevationArrow, SW_HIDE);
    InvalidateRect(pane, nullptr, TRUE);
    return;
  }
  m.shown = 1;
  m.showsWorking = state->first;
  const float e = RoundModelValue(InIncrementTwelfths(state->elevation, !state->first));
  const float whole = std::trunc(e / 12.0f);
  float fraction = e / 12.0f - whole;
  // Dividing by ten for metres, and the decimal lengths of metric designs, can leave a small
  // residue that would hide the marker. A remainder under a hundredth of an increment therefore
  // counts as none.
  if (Metric(ElevationIncrement) && std::fabs(fraction) < 0.01f) fraction = 0;
  if (fraction != 0) {
    m.onStep = 0;
    // Taken from the full quotient and not from the truncated part, so negative values land
    // properly too: -2.5 increments give step 24.5.
    m.freeStep = kElevationSliderZero - e / 12.0f;
    ShowWindow(ModelElevationArrow, SW_HIDE);
  } else {
    m.onStep = 1;
    // Far-off values would overflow the step; anything off the scale is drawn alike.
    m.arrowStep = static_cast<int32_t>(std::clamp(kElevationSliderZero - whole, -100000.0f, 100000.0f));
    MoveArrowTo(pane, m.arrowStep);
    ShowWindow(ModelElevationArrow, SW_SHOWNA);
    InvalidateRect(ModelElevationArrow, nullptr, TRUE);
  }
  InvalidateRect(pane, nullptr, TRUE);
}

// Works even when the marker was hidden for a value between increments or a mixed selection. The
// press then continues as a drag, so a plain click also ends in ApplyElevationStep.
void ElevationPaneClick(HWND pane, int y) {
  if (!pane || !ModelElevationArrow || !Settings()) return;
  // Rounds to the nearest step: with steps 10 pixels high, a press at y 174 gives 17.4 and so step
  // 17, which stands for 5 increments.
  const int step = LimitElevationStep(std::lround(y / ElevationStepHeight(PaneHeight(pane))));
  MoveArrowTo(pane, step);
  ShowWindow(ModelElevationArrow, SW_SHOWNA);
  ModelSlider.arrowStep = step;
  UpdateWindow(ModelElevationArrow);
  DragElevationArrow(ModelElevationArrow);
}

// ShowDragStep paints the steps passed on the way; the design is touched once, after tracking has
// ended, so one drag makes at most one undo step.
void DragElevationArrow(HWND arrow) {
  HWND pane = arrow ? GetParent(arrow) : nullptr;
  if (!pane || !Settings()) return;
  const int step = TrackElevationMarker(pane, arrow, ModelSlider.arrowStep, ShowDragStep);
  ModelSlider.arrowStep = step;
  ApplyElevationStep(step);
}

// Step 17 is 5 increments. As a working elevation, stored in twelfths of a design unit, that is 5
// for inches and 60 for feet. For a selection it goes through IncrementsToDesign, giving 5 / 12 of
// a foot or 5 feet.
bool ApplyElevationStep(int step) {
  if (!Settings()) return false;
  const long v = kElevationSliderZero - step;
  bool changed = false;
  if (ModelSlider.showsWorking) {
    // One metric step is one design unit here, whichever metric increment is chosen.
    const float working = ElevationIncrement == kIncrementInches ? static_cast<float>(v) : v * 12.0f;
    changed = working != CurrentModelElevation;
    CurrentModelElevation = working;
  } else {
    // Objects that already share an elevation move without a question. When they differ, levelling
    // them loses their relative heights, so the user has to confirm; declining hides the marker
    // again, as there is no common value to show.
    bool apply = SelectionElevation.common != 0;
    if (!apply)
      apply = MessageBox(TheProgram().frame, LookupUiText(kMoveAllQuestion), ProgramTitle,
                         MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
    if (apply) changed = ApplyElevationToSelection(IncrementsToDesign(v));
    else if (ModelElevationArrow) ShowWindow(ModelElevationArrow, SW_HIDE);
  }
  // Done after a refusal as well, because by then the marker has been moved to a step that was not
  // applied.
  RefreshCommonSelectionState();
  RecomputeDesignBox();
  if (HWND render = ModellerRenderViewWindow()) InvalidateRect(render, nullptr, FALSE);
  // Declining, or a value the slider already had, changes nothing and records nothing.
  if (changed) PushUndoStateForModeller(LookupUiText("Elevation Slider"));
  return changed;
}

// The result tells whether SetObjectElevation reported a change for at least one object, and
// ApplyElevationStep records an undo step on the strength of it. The view and the readouts are
// renewed either way.
bool ApplyElevationToSelection(float elevation) {
  if (!ActiveModel || !Settings()) return false;
  bool moved = false;
  // Objects on hidden layers are not the user's to move unseen.
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) {
    if (!l->visible) continue;
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o) && SetObjectElevation(elevation, o, Settings())) {
        // Set just when an object has moved, so an elevation that changes nothing does not ask for
        // the scene to be rebuilt.
        SceneRebuildFlag = 1;
        moved = true;
      }
  }
  InvalidateModelView();
  UpdateModelReadouts();
  return moved;
}

namespace {
constexpr int kSetElevationDialog = 1049, kWorkingElevationDialog = 1068, kElevationField = 5;

void FillSetElevation(HWND d, ModelSettings* s) {
  WriteDialogLength(d, kElevationField, ElevationDialogValue / 12.0f, s);
}
bool TakeSetElevation(HWND d, ModelSettings*) {
  // From here the variable holds design units, no longer twelfths, and ApplyElevationToSelection
  // takes it as it is. There is no range check; the caller drops a value that is not finite.
  ElevationDialogValue = ReadModelLengthField(d, kElevationField);
  return true;
}
void FillWorkingElevation(HWND d, ModelSettings* s) {
  // The stored twelfths become design units for the field, so 30 is shown as 2.5 units;
  // TakeWorkingElevation multiplies by 12 on the way back.
  WriteDialogLength(d, kElevationField, CurrentModelElevation / 12.0f, s);
}
// A value outside the slider's reach is refused and the dialog stays open: closing with OK
// would record a step for an elevation that was never taken.
bool TakeWorkingElevation(HWND d, ModelSettings*) {
  const float typed = ReadModelLengthField(d, kElevationField);
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused
  // too. Both limits are themselves excluded.
  if (!(typed > -1201 && typed < 1201)) {
    RefuseModelField(d, kElevationField,
                     "Please re-enter the Working Elevation (value must be greater than -1201 and less than 1201 units).");
    return false;
  }
  CurrentModelElevation = typed * 12.0f;
  return true;
}
INT_PTR CALLBACK SetElevationProc(HWND d, UINT m, WPARAM w, LPARAM) {
  return ModelValueDialog(d, m, w, FillSetElevation, TakeSetElevation);
}
INT_PTR CALLBACK WorkingElevationProc(HWND d, UINT m, WPARAM w, LPARAM) {
  return ModelValueDialog(d, m, w, FillWorkingElevation, TakeWorkingElevation);
}
}  // namespace

bool ShowSetElevationDialogForModeller() {
  if (!Settings()) return false;
  // Gathered before the dialog opens, so that the preset belongs to the present selection. With
  // nothing selected the field starts at 0.
  RefreshCommonSelectionState();
  ElevationDialogValue = SelectionElevation.first ? 0 : SelectionElevation.value;
  if (!RunModelDialog(kSetElevationDialog, SetElevationProc)) return false;
  if (std::isfinite(ElevationDialogValue)) ApplyElevationToSelection(ElevationDialogValue);
  RefreshCommonSelectionState();
  RecomputeDesignBox();
  // True means that the dialog was confirmed, even if no object moved or the typed value was
  // dropped.
  return true;
}

bool ShowWorkingElevationDialogForModeller() {
  if (!Settings() || !RunModelDialog(kWorkingElevationDialog, WorkingElevationProc)) return false;
  RefreshCommonSelectionState();
  return true;
}

void ChooseElevationMenuItem(int command) {
  // Relies on the increment values forming one unbroken range from inches to metres that does not
  // include kEnableWorkingElevation.
  if (command >= kIncrementInches && command <= kIncrementMetres) {
    if (!Settings()) return;
    // The slider keeps the count of increments in the new unit. Only a change of the increment
    // converts: choosing the current one again would scale the working elevation each time.
    if (command != ElevationIncrement) {
      // In inches the working elevation is stored as the count itself, in feet as 12 times the
      // count. Going from feet to inches, 36 (3 feet) becomes 3, read as 3 inches; going back
      // makes it 36 again.
      if (ElevationIncrement == kIncrementInches) CurrentModelElevation *= 12.0f;
      else if (ElevationIncrement == kIncrementFeet) CurrentModelElevation /= 12.0f;
      ElevationIncrement = static_cast<int16_t>(command);
    }
    RefreshCommonSelectionState();
    RepaintFrame();
    return;
  }
  if (command == kEnableWorkingElevation) {
    // The elevation itself is kept while the switch is off; PaintPane just leaves out its bar.
    WorkingElevationEnabled = WorkingElevationEnabled ? 0 : 1;
    RepaintFrame();
    return;
  }
  // The Set Elevation commands belong to the frame, so the menu and a double click on the marker
  // take the same route.
  if (HWND frame = TheProgram().frame) SendMessage(frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

LRESULT CALLBACK ModelElevationPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (!SliderFont) {
        LOGFONT font{};
        // A negative height asks for characters 9 pixels high, not counting the font's internal
        // leading.
        font.lfHeight = -9;
        std::strcpy(font.lfFaceName, "Arial");
        SliderFont = CreateFontIndirect(&font);
      }
      // The marker's class must be registered before a pane is created. If this fails the handle
      // stays null, and the pane still paints while clicks in it do nothing.
      ModelElevationArrow = CreateWindowEx(0, "ElevationArrowClass", "", WS_CHILD, 0,
                                           ElevationStepY(kElevationSliderZero, PaneHeight(pane)) - 6, kArrowWidth,
                                           kArrowHeight, pane, reinterpret_cast<HMENU>(1), TheProgram().instance, nullptr);
      if (ModelElevationArrow) {
        AddToolTipText(pane, ModelElevationArrow, LookupUiText("Elevation Slider"));
        SetWindowPos(ModelElevationArrow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ShowWindow(ModelElevationArrow, SW_SHOWNA);
      }
      // A metric start counts in centimetres.
      if (ModellerMetricUnits && !Metric(ElevationIncrement)) ElevationIncrement = kIncrementCentimetres;
      return 0;
    }
    case WM_SIZE:
      // A step's y depends on the pane's height, so the marker has to be placed again. For a value
      // between increments it is hidden and can stay where it is.
      if (ModelSlider.onStep) MoveArrowTo(pane, ModelSlider.arrowStep);
      break;
    case WM_PAINT: PaintPane(pane); return 0;
    // The cast to SHORT keeps the sign, so a y above the pane stays negative instead of turning
    // into a large positive number.
    case WM_LBUTTONDOWN: ElevationPaneClick(pane, static_cast<SHORT>(HIWORD(lParam))); return 0;
    case WM_RBUTTONDOWN: ShowMenu(pane); return 0;
    case WM_KEYDOWN: HandleModelKeyDown(static_cast<int>(wParam)); return 0;
    case WM_DESTROY:
      // A parent receives WM_DESTROY before its children are gone, so GetParent still works here.
      // The comparison keeps an older pane from clearing the marker of a newer one.
      if (ModelElevationArrow && GetParent(ModelElevationArrow) == pane) ModelElevationArrow = nullptr;
      return 0;
    default: break;
  }
  return DefWindowProc(pane, message, wParam, lParam);
}

LRESULT CALLBACK ModelElevationArrowProc(HWND arrow, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintArrow(arrow); return 0;
    case WM_LBUTTONDOWN: DragElevationArrow(arrow); return 0;
    case WM_LBUTTONDBLCLK:
      if (HWND frame = TheProgram().frame)
        SendMessage(frame, WM_COMMAND, ModelSlider.showsWorking ? kModelCmdSetWorkingElevation : kModelCmdSetElevation, 0);
      return 0;
    // The pane owns the menu whichever of the two windows was clicked, so both offer the same
    // choices.
    case WM_RBUTTONDOWN: ShowMenu(GetParent(arrow)); return 0;
    case WM_KEYDOWN: HandleModelKeyDown(static_cast<int>(wParam)); return 0;
    case WM_DESTROY:
      // Covers a marker destroyed without its pane; when the pane goes first, the handle is
      // already null and this does nothing.
      if (ModelElevationArrow == arrow) ModelElevationArrow = nullptr;
      return 0;
    default: break;
  }
  return DefWindowProc(arrow, message, wParam, lParam);
}
