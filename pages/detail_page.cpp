/*
 * Runs the property page shared by drawn shapes and the drawing tools. Filling it shows either the
 * stored defaults or the merged state of the selected shapes, and the dialog procedure sends each
 * control to a handler that works on the selection, the settings or both. A tool's drawing method
 * is kept as a picture number, which ChooseDrawingToolMethod also translates into the option flags
 * of that tool. The conversion menu is built from what the selected shapes have in common, and the
 * chosen command is then applied to them one by one.
 */
#include "pages/detail_page.h"

#include "core/geometry/area_measurement.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/kind_conversion.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/opening_pages.h"
#include "pages/properties_pane.h"
#include "pages/property_page_table.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "plan/shape_options.h"

#include <algorithm>

// Each member holds the picture number of the chosen method, not its position in the menu, so it
// can go straight to the button.
DrawingToolMethodState DrawingToolMethods;

namespace {

constexpr int32_t kSwitchConnectorSubtype = 7108;

// Returns a pointer into the shared state so that one lookup serves reading and writing. Null
// marks a tool without a choice of methods, which is also the test HasMethodChoice makes.
int32_t* MethodOf(int32_t tool) {
  DrawingToolMethodState& m = DrawingToolMethods;
  switch (tool) {
    case kToolCadRectangle: return &m.rectangle;
    case kToolCadOval: return &m.oval;
    case kToolCadLine: return &m.line;
    case kToolCadPolygon: return &m.polygon;
    case kToolCadArc: return &m.arc;
    case kToolCadCurve: return &m.curve;
    default: return nullptr;
  }
}

// The pictures of a tool are numbered consecutively from here. The tools must match those of
// MethodOf: one missing here would have an empty picture list, and each choice for it would be
// rejected.
int32_t FirstPicture(int32_t tool) {
  switch (tool) {
    case kToolCadRectangle: return 11300;
    case kToolCadOval: return 11310;
    case kToolCadLine: return 11320;
    case kToolCadPolygon: return 11330;
    case kToolCadArc: return 11340;
    case kToolCadCurve: return 11350;
    default: return 0;
  }
}

bool HasMethodChoice(int32_t tool) { return MethodOf(tool) != nullptr; }

// One nonzero component of any handle is enough, including handles at the two ends of an open
// outline.
bool IsCurved(const ObjectRecord* o) {
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
    for (int i = 0; i < 3; ++i)
      if (p->inHandle[i] != 0 || p->outHandle[i] != 0) return true;
  return false;
}

// The selected shapes of the working floor, in list order.
std::vector<ObjectRecord*> SelectedShapes() {
  // The result is a separate list, so callers may deselect and reselect shapes while going through
  // it. It is empty when there is no design or working floor.
  std::vector<ObjectRecord*> shapes;
  DesignRecord* design = ActiveDesign;
  if (!design || !design->workingFloor) return shapes;
  for (ObjectRecord* o = design->workingFloor->firstObject; o; o = o->next)
    if (o->kind == ObjectKind::Detail && IsObjectSelected(o)) shapes.push_back(o);
  return shapes;
}


void ChooseEditLevel(HWND page, int button, DesignSettings* s) {
  const int32_t level = button == kDetailPointsLevel ? 1 : 0;
  s->objectEditLevel = level;
  CheckRadioButton(page, kDetailObjectLevel, kDetailPointsLevel, button);
  for (ObjectRecord* o : SelectedShapes()) {
    // Deselected and selected again, so that its marks are those of the new level.
    SelectPlanObject(o, 2, true);
    // The level has to change between the two calls, after the old marks are gone and before the
    // new ones are made.
    o->kindValue = level;
    SelectPlanObject(o, 1, true);
  }
  FocusPlanCanvas();
  // The setting and the undo step are recorded even when no shape is selected.
  PushUndoState(LookupUiText("Object Edit Level"));
}

void SetSides(HWND page, int code, DesignSettings* s) {
  if (!HandlePropertyEdit(page, kDetailSides, code, s, kPropertyInteger)) return;
  const int32_t sides = GetDialogInteger(page, kDetailSides);
  // Both limits are allowed: 3 and 100 pass, 2 and 101 are refused and leave the setting
  // untouched. The check also guarantees that the value fits the 16-bit field.
  if (sides < 3 || sides > 100) {
    RefusePropertyInput(page, kDetailSides);
    return;
  }
  s->multigonSides = int16_t(sides);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void CalculateArea(HWND page) {
  double sum = 0;
  // Open shapes do not count towards the area, and neither does a result that is zero or negative.
  for (const ObjectRecord* o : SelectedShapes())
    if (o->closed) {
      const float area = ComputeObjectArea(o);
      if (area > 0) sum += area;
    }
  ShowAreaText(page, kDetailAreaLabel, kDetailAreaText, sum);
  FocusPlanCanvas();
}

void ChooseAutoDimensions(HWND page, DesignSettings* s) {
  const bool on = IsDlgButtonChecked(page, kDetailAutoDim) == BST_CHECKED;
  bool changed = false;
  for (ObjectRecord* o : SelectedShapes()) {
    // Switch connectors keep their own bit and do not count as a change, so a selection of nothing
    // else causes no redraw.
    if (o->subtype == kSwitchConnectorSubtype) continue;
    // The lowest bit means that dimensions are off, so checking the box clears it: an alignment of
    // 5 becomes 4, and unchecking makes it 5 again. The other bits are kept.
    o->alignment = on ? (o->alignment & ~1) : (o->alignment | 1);
    changed = true;
  }
  if (changed) InvalidatePlanView();
  // The default uses the same inverted bit as the shapes, and is stored whether or not a shape was
  // changed.
  s->objectAutoDimensions = on ? (s->objectAutoDimensions & ~1) : (s->objectAutoDimensions | 1);
  FocusPlanCanvas();
  PushUndoState(LookupUiText("Object Auto-Dimensions"));
}

void ConvertSelection(HWND page) {
  const std::vector<ConvertMenuEntry> entries = BuildConvertMenu();
  HMENU menu = CreatePopupMenu();
  for (const ConvertMenuEntry& e : entries) {
    // Command zero is reserved for separators, so a real conversion can never use it.
    if (e.command) AppendMenu(menu, MF_STRING, UINT_PTR(e.command), LookupUiText(e.text));
    else AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  }
  const UINT chosen = TrackStyleMenu(menu, GetDlgItem(page, kDetailConvert));
  // The popup belongs to no window, so it has to be destroyed here; the choice has already been
  // read.
  DestroyMenu(menu);
  // A result outside the range of conversion commands converts nothing.
  if (chosen >= UINT(ConvertCommand::InteriorWall) && chosen <= UINT(ConvertCommand::DeckCutout)) {
    // Each conversion may change or replace its shape: the walk goes on from the next shape
    // found before it.
    const auto nextShape = [](ObjectRecord* o) {
      for (o = o ? o->next : nullptr; o && o->kind != ObjectKind::Detail;) o = o->next;
      return o;
    };
    ObjectRecord* o = ActiveDesign->workingFloor->firstObject;
    if (o && o->kind != ObjectKind::Detail) o = nextShape(o);
    while (o) {
      ObjectRecord* next = nextShape(o);
      // Selection is tested as each shape is reached rather than taken from a list made
      // beforehand, since an earlier conversion may have altered it.
      if (IsObjectSelected(o)) ConvertObjectKind(o, int32_t(chosen));
      o = next;
    }
  }
  FocusPlanCanvas();
}

void ChooseMethod(HWND page) {
  // The tool is read once, so that the menu, its current mark and the final choice all refer to
  // the same tool, even if the active one changes while the menu is open.
  const int32_t tool = ActiveToolId;
  const UINT chosen = TrackPictureMenu(GetDlgItem(page, kDetailMethod), DrawingToolMethodPictures(tool),
                                      CurrentDrawingToolMethod(tool), true);
  // The button takes the new picture only after the choice has been accepted for this tool.
  if (chosen && ChooseDrawingToolMethod(tool, int32_t(chosen))) SetButtonPicture(page, kDetailMethod, int32_t(chosen), true);
  FocusPlanCanvas();
}

}  // namespace

std::vector<int32_t> DrawingToolMethodPictures(int32_t tool) {
  const int32_t first = FirstPicture(tool);
  if (!first) return {};
  // Rectangle and oval combine two options and so need four pictures, the others two: the line
  // tool gets 11320 and 11321.
  const int count = tool == kToolCadRectangle || tool == kToolCadOval ? 4 : 2;
  std::vector<int32_t> ids;
  for (int i = 0; i < count; ++i) ids.push_back(first + i);
  return ids;
}

int32_t CurrentDrawingToolMethod(int32_t tool) {
  const int32_t* m = MethodOf(tool);
  return m ? *m : 0;
}

bool ChooseDrawingToolMethod(int32_t tool, int32_t picture) {
  int32_t* m = MethodOf(tool);
  const std::vector<int32_t> ids = DrawingToolMethodPictures(tool);
  // A picture that belongs to another tool is rejected before anything is written, so the stored
  // method and the option flags stay in step.
  if (!m || std::find(ids.begin(), ids.end(), picture) == ids.end()) return false;
  *m = picture;
  const int32_t k = picture - FirstPicture(tool);
  switch (tool) {
    case kToolCadRectangle:
      // The offset combines two choices: 2 and 3 are square, 1 and 3 start from the centre.
      // Picture 11303 has offset 3 and sets both; 11301 sets only the centre option.
      RectangleSquareOption = k >= 2;
      RectangleFromCentreOption = k == 1 || k == 3;
      break;
    case kToolCadOval:
      OvalCircleOption = k >= 2;
      OvalFromCentreOption = k == 1 || k == 3;
      break;
    case kToolCadLine: LineFromCentreOption = k == 1; break;
    // Here the first picture switches the option on, unlike line and arc, where the second does:
    // 11330 is closed and 11331 is open.
    case kToolCadPolygon: PolygonClosedOption = k == 0; break;
    case kToolCadArc: ArcCircularOption = k == 1; break;
    case kToolCadCurve: CurveClosedOption = k == 0; break;
    default: break;
  }
  return true;
}

std::vector<ConvertMenuEntry> BuildConvertMenu() {
  // Each condition starts true and is narrowed by every selected shape, so one shape that does not
  // fit removes the entry for the whole selection.
  bool many = true, straightPair = true, pier = true, open = true, pathway = true, straight = true;
  bool noPair = true, allClosed = true, allOpen = true;
  for (const ObjectRecord* o : SelectedShapes()) {
    const int32_t n = o->pointCount;
    const bool curved = IsCurved(o), closed = o->closed != 0;
    many = many && n > 2;
    // A straight open line of two points meets this and the pathway condition, but fails `many`
    // and `noPair`. Selecting a four-point shape with it rules out this one as well.
    straightPair = straightPair && n == 2 && !curved;
    pier = pier && o->subtype == 2 && n == 4 && curved && closed;
    open = open && !closed;
    pathway = pathway && !closed && n > 1;
    straight = straight && !curved;
    noPair = noPair && n != 2;
    allClosed = allClosed && closed;
    allOpen = allOpen && !closed;
  }
  namespace C = ConvertCommand;
  std::vector<ConvertMenuEntry> m;
  const auto add = [&m](std::initializer_list<ConvertMenuEntry> entries) { m.insert(m.end(), entries); };
  const ConvertMenuEntry sep{0, nullptr};
  add({{C::InteriorWall, "Interior Wall"}, {C::ExteriorWall, "Exterior Wall"}, sep, {C::Staircase, "Staircase"},
       {C::Railing, "Railing"}});
  // The same condition is tested again further down because the entries are added in menu order,
  // not grouped by condition.
  if (many) add({sep, {C::Floor, "Floor"}, {C::FloorCutout, "Floor Cutout"}});
  if (straightPair)
    add({sep, {C::StiffenerBeam, "Foundation Stiffener Beam"}, {C::PostTensionStrand, "Foundation Post-Tension Strand"},
         {C::FoundationSlope, "Foundation Slope"}});
  // A selected shape that passes has four points, so the floor entries are present and the
  // two-point ones are not. This entry joins the floor group and needs no separator.
  if (pier) add({{C::FoundationPier, "Foundation Pier"}});
  if (open) add({sep, {C::SwitchConnector, "Switch Connector"}});
  if (many) add({sep, {C::FreehandRoof, "Freehand Roof"}});
  if (straightPair) add({sep, {C::HvacDuct, "HVAC Air Duct"}});
  if (many) add({sep, {C::DeckWithRailing, "Deck with Railing"}, {C::DeckWithoutRailing, "Deck without Railing"}});
  add({{C::DeckStairs, "Deck Stairs"}, {C::DeckRailing, "Deck Railing"}});
  if (many) add({{C::DeckCutout, "Deck Cutout"}});
  // The Edging entry below has no condition, so this separator is sure to be followed by
  // something.
  add({sep});
  if (many) add({{C::PropertyLine, "Property Line"}, {C::GroundFill, "Ground Fill Region"}});
  add({{C::Edging, "Edging"}});
  if (pathway) add({{C::Pathway, "Pathway/Driveway"}});
  if (straight) add({{C::Fence, "Fence"}});
  add({{C::RetainingWall, "Retaining Wall"}});
  if (many) add({{C::Excavation, "Topography Excavation"}});
  // Opening and closing are offered only to a uniform selection: a mix of open and closed shapes
  // gets neither, and a two-point shape rules out both.
  if (noPair && (allClosed || allOpen)) {
    if (allClosed) add({sep, {C::OpenPolygon, "Open Polygon"}});
    else add({sep, {C::ClosedPolygon, "Closed Polygon"}});
  }
  return m;
}

HWND CreateDetailObjectPropertyPage() {
  // 3022 for shapes and the circular arc tool, 3024 for the multigon tool, 3023 for the others.
  const PropertyPageRow* row = PropertyPageRowForKind(ObjectKind::Detail);
  if (!TheProgram().frame || !row) return nullptr;
  return CreateDialog(ProgramResources(), PropertyPageTemplate(*row), TheProgram().frame, DetailObjectPropertyPageProc);
}

void FillDetailObjectPropertyPage(HWND page, ObjectRecord* object, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  ShowControls(page, {kDetailAutoDim}, true);
  ShowControls(page, {kDetailAreaLabel, kDetailAreaText}, false);
  const int32_t tool = ActiveToolId;
  // The button shows the method of the active tool, so it is refreshed only on the defaults page
  // and only for a tool that has methods.
  if (ToolDefaultsPage && HasMethodChoice(tool)) SetButtonPicture(page, kDetailMethod, CurrentDrawingToolMethod(tool), true);
  // Without an object the page shows the defaults of the active tool, and nothing is merged.
  if (!object) {
    if (tool == kToolCadOval || tool == kToolCadArc || tool == kToolCadCircularArc || tool == kToolCadCurve)
      ShowControls(page, {kDetailAutoDim}, false);
    if (tool == kToolCadMultigon) SetDialogInteger(page, kDetailSides, s->multigonSides, 0);
    SetRadioChoice(page, s->objectEditLevel ? kDetailPointsLevel : kDetailObjectLevel, kDetailObjectLevel,
                   kDetailPointsLevel);
    CheckDlgButton(page, kDetailAutoDim, (s->objectAutoDimensions & 1) ? BST_UNCHECKED : BST_CHECKED);
  } else if (object->kind == ObjectKind::Detail) {
    // Any nonzero level selects the points button. Later shapes are merged with what is already
    // shown, which is why `first` is passed on.
    SetPropertyRadio(page, object->kindValue ? kDetailPointsLevel : kDetailObjectLevel, kDetailObjectLevel,
                     kDetailPointsLevel, first);
    SetPropertyCheck(page, kDetailAutoDim, (object->alignment & 1) == 0, first);
  }
  FocusPlanCanvas();
}

INT_PTR DetailObjectPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetButtonPicture(page, kDetailConvert, kConvertToPicture, true);
      if (ToolDefaultsPage && HasMethodChoice(ActiveToolId))
        SetButtonPicture(page, kDetailMethod, CurrentDrawingToolMethod(ActiveToolId), true);
      PlacePropertyPage(page);
      return TRUE;
    case WM_COMMAND: {
      // Without editable settings the command is dropped here, so the handlers can use the pointer
      // without testing it.
      DesignSettings* s = EditablePageSettings();
      if (!s) return FALSE;
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      switch (id) {
        case kDetailObjectLevel:
        case kDetailPointsLevel: ChooseEditLevel(page, id, s); break;
        // The notification code is passed on because SetSides has to tell a finished entry from
        // other messages of the edit field.
        case kDetailSides: SetSides(page, code, s); break;
        case kDetailAutoDim:
          if (code == BN_CLICKED) ChooseAutoDimensions(page, s);
          break;
        default:
          // The remaining controls are buttons and respond to clicks alone; other notifications
          // are ignored.
          if (code != BN_CLICKED) break;
          if (id == kDetailCalcArea) CalculateArea(page);
          else if (id == kDetailConvert) ConvertSelection(page);
          else if (id == kDetailMethod) ChooseMethod(page);
          else if (id == kDetailAdjustCurve) SendCurveCommand(kCmdEditSmoothDialog);
          else if (id == kDetailStraighten) SendCurveCommand(kCmdEditUnsmooth);
          else if (id == kDetailBringToFront) SendCurveCommand(kCmdEditBringToFront);
          else if (id == kDetailSendToBack) SendCurveCommand(kCmdEditSendToBack);
          break;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}
