/*
 * Runs the property pages for multi-line text, rotated text and wall dimensions. The dialog
 * procedures place their page when it is initialised and turn button commands into changes,
 * provided EditablePageSettings returns settings. Alignment and dimension method are stored both
 * in the design settings and in the selected objects, then the plan is invalidated, the canvas
 * gets the focus and an undo state is pushed. The fill functions go the other way and set the
 * radio buttons from an object.
 */
#include "pages/text_pages.h"

#include "builders/wall_links.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "plan/text_edit_dialogs.h"
#include "plan/plan_canvas.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

constexpr int32_t kWallDimensionSubtype = 138;
constexpr int kTextTemplate = 3032, kRotatedTextTemplate = 3033, kWallDimensionTemplate = 3034;

HWND Create(int templateId, DLGPROC procedure) {
  // Without a frame there is no parent window for the page, so callers get null.
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(templateId), TheProgram().frame, procedure);
}


// "Edit...": the first selected text of the kind on the working floor, made the only selection
// and edited; one step whether or not the editor kept it.
void EditFirstSelectedText(int16_t kind) {
  DesignRecord* design = ActiveDesign;
  ObjectRecord* text = nullptr;
  // The loop ends at the first match, so with several texts selected the one nearest the head of
  // the floor's list is edited.
  for (ObjectRecord* o = design->workingFloor->firstObject; o && !text; o = o->next)
    if (o->kind == kind && IsObjectSelected(o)) text = o;
  // Leaves before the selection changes, so a click with no matching text selected adds no undo
  // step.
  if (!text) return;
  // The old selection has to go first; done after the next call, this would take the chosen text
  // with it.
  SetListSelection(design->workingFloor, 2, true);
  SelectPlanObject(text, 1, true);
  if (kind == ObjectKind::TextBlock) EditMultiLineText(text);
  else EditRotatedText(text);
  FocusPlanCanvas();
  PushUndoState(LookupUiText("Edit Text"));
}

void ChooseAlignment(HWND page, int button, DesignSettings* s) {
  // The buttons are numbered in a row, so the offset from the left one is the stored value, 0 to
  // 2.
  const int32_t alignment = button - kTextAlignLeft;
  // Set even when no text is selected, so the choice still reaches the design settings.
  s->textAlignment = alignment;
  CheckRadioButton(page, kTextAlignLeft, kTextAlignRight, button);
  const int16_t kinds[] = {ObjectKind::TextBlock, 0};
  ForEachSelectedObjectOfKinds(kinds, [alignment](ObjectRecord* o) { o->alignment = alignment; });
  InvalidatePlanView();
  FocusPlanCanvas();
  PushUndoState(LookupUiText("Text Alignment"));
}

bool IsWallDimension(const ObjectRecord* o) {
  return o && o->kind == ObjectKind::WallFixture && o->subtype == kWallDimensionSubtype;
}

// Stores 1 for surfaces and 0 for centres. Dimensions are children of walls, so the search goes
// through the walls of the working floor and one level down.
void ChooseDimensionMethod(HWND page, int button, DesignSettings* s) {
  const int16_t method = button == kWallDimensionSurfaces ? 1 : 0;
  s->wallDimensionMethod = method;
  CheckRadioButton(page, kWallDimensionCentres, kWallDimensionSurfaces, button);
  for (ObjectRecord* wall = ActiveDesign->workingFloor->firstObject; wall; wall = wall->next) {
    if (wall->kind != ObjectKind::Wall) continue;
    for (ObjectRecord* d = wall->firstChild; d; d = d->next) {
      // One selected point is enough for a dimension to be changed.
      if (!IsWallDimension(d) || !HasSelectedPoint(d)) continue;
      // The method is kept in the points, not in the object, and goes into the whole outline
      // although the fill function reads only the first point.
      for (OutlinePoint* p = d->firstPoint; p; p = p->next) p->shortValues[0] = method;
      // Comes after the points are written, so the dimension already holds the new method when it
      // is repositioned against its wall.
      RepositionWallLinkedObject(d, wall);
    }
  }
  InvalidatePlanView();
  FocusPlanCanvas();
  PushUndoState(LookupUiText("Wall Dimension Method"));
}

}  // namespace

HWND CreateTextPropertyPage() { return Create(kTextTemplate, TextPropertyPageProc); }

void FillTextPropertyPage(HWND page, ObjectRecord* object, bool first) {
  if (!page) return;
  if (object && object->kind == ObjectKind::TextBlock) {
    // An alignment outside 0 to 2 is shown as 0, which keeps the button id inside the group; the
    // object itself is not changed.
    const int32_t a = object->alignment >= 0 && object->alignment <= 2 ? object->alignment : 0;
    SetPropertyRadio(page, kTextAlignLeft + a, kTextAlignLeft, kTextAlignRight, first);
  }
  // Reached for a null object or another kind too, in which case the buttons stay as they were.
  FocusPlanCanvas();
}

INT_PTR TextPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    PlacePropertyPage(page);
    return TRUE;
  }
  if (message != WM_COMMAND) return 0;
  DesignSettings* s = EditablePageSettings();
  if (!s) return 0;
  const int id = LOWORD(wParam);
  // The notification code is not tested for the alignment buttons, whereas the edit button acts on
  // BN_CLICKED alone.
  if (id >= kTextAlignLeft && id <= kTextAlignRight) ChooseAlignment(page, id, s);
  else if (id == kTextEditButton && HIWORD(wParam) == BN_CLICKED) EditFirstSelectedText(ObjectKind::TextBlock);
  return 0;
}

HWND CreateRotatedTextPropertyPage() { return Create(kRotatedTextTemplate, RotatedTextPropertyPageProc); }

INT_PTR RotatedTextPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    PlacePropertyPage(page);
    return TRUE;
  }
  // The settings serve only as a gate here, since nothing on this page is stored in them.
  if (message != WM_COMMAND || !EditablePageSettings()) return 0;
  if (LOWORD(wParam) == kTextEditButton && HIWORD(wParam) == BN_CLICKED) EditFirstSelectedText(ObjectKind::Text);
  return 0;
}

HWND CreateWallDimensionPropertyPage() { return Create(kWallDimensionTemplate, WallDimensionPropertyPageProc); }

void FillWallDimensionPropertyPage(HWND page, ObjectRecord* object, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  // With no object the page shows the design's current method; any stored value but 1 appears as
  // centres.
  if (!object) {
    SetRadioChoice(page, s->wallDimensionMethod == 1 ? kWallDimensionSurfaces : kWallDimensionCentres,
                   kWallDimensionCentres, kWallDimensionSurfaces);
  } else if (IsWallDimension(object) && object->parent && object->firstPoint) {
    // The first point stands for the whole dimension, which is why an object without points is
    // passed over above.
    const bool surfaces = object->firstPoint->shortValues[0] == 1;
    SetPropertyRadio(page, surfaces ? kWallDimensionSurfaces : kWallDimensionCentres, kWallDimensionCentres,
                     kWallDimensionSurfaces, first);
  }
  FocusPlanCanvas();
}

INT_PTR WallDimensionPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    PlacePropertyPage(page);
    return TRUE;
  }
  if (message != WM_COMMAND) return 0;
  DesignSettings* s = EditablePageSettings();
  const int id = LOWORD(wParam);
  if (s && (id == kWallDimensionCentres || id == kWallDimensionSurfaces)) ChooseDimensionMethod(page, id, s);
  return 0;
}
