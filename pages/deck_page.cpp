/*
 * Shows the selected decks, or the defaults of a deck tool, on a property page and carries the
 * user's edits back to them. The page is filled by one call per deck, the first of them marked, so
 * that the fields merge all the decks; two flags carry that merge from call to call for edges and
 * points. Messages pass from DeckPropertyPageProc to HandleCommand, which hands each control to
 * its handler. Length and check box edits change the selection, end in FinishStructureEdit and,
 * except for posts and automatic dimensions, also store the new value in the design settings.
 */
#include "pages/deck_page.h"

#include <vector>

#include "core/program/tool_ids.h"
#include "core/geometry/area_measurement.h"
#include "core/program/command_ids.h"
#include "core/kinds/deck_steps.h"
#include "core/records/design.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "services/dialog_fields.h"
#include "pages/properties_pane.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

using namespace DeckPage;
using namespace StructurePage;

constexpr int32_t kDeckWithoutRailingTool = kToolDeckWithoutRailing;
constexpr int16_t kDecks[] = {ObjectKind::Deck, 0};

// Whether an edge or a selected point has been shown since the update's first deck.
bool g_edgeShown = false;
// The `first` argument of a fill cannot replace these flags: when the first deck has no selected
// edge or point, the first one to show lies in a later deck, and it must set the controls rather
// than merge into them.
bool g_pointShown = false;


bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

// A check box takes its own state again; returns it.
bool SettleCheck(HWND page, int id) {
  const bool on = Checked(page, id);
  // An indeterminate box counts as off, so writing the state back makes the box agree with the
  // value that is about to be applied.
  CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
  return on;
}

void FillDeck(HWND page, ObjectRecord* deck, DesignSettings* s, bool first) {
  // The area result is hidden on each fill, so that a sum worked out for an earlier selection does
  // not stay beside the new one.
  ShowControls(page, {kAreaLabel, kAreaText}, false);
  ShowControls(page, {kCalcArea}, true);
  FillReflectivityBar(page, ObjectReflectivity(deck), first);
  SetPropertyEditValue(kHeight, deck->kindValues[0], s, page, first);
  SetPropertyEditValue(kBalusterSpacing, deck->kindValues[1], s, page, first);
  SetPropertyCheck(page, kOpenSteps, HasOpenSteps(deck), first);
  ShowControls(page, {kAutoDim, kCurveGroup, kAdjust, kStraighten}, true);
  SetPropertyCheck(page, kAutoDim, HasAutoDimensions(deck), first);

  // The loops below write these controls only for selected points and edges. Without this reset, a
  // selection that has none would still show the values of the one before.
  if (first) {
    g_pointShown = g_edgeShown = false;
    for (int id : {kPost, kHandrails, kSkirting}) CheckDlgButton(page, id, BST_UNCHECKED);
    SetDlgItemText(page, kHandrailHeight, "");
  }
  for (OutlinePoint* p = deck->firstPoint; p; p = p->next) {
    if (!p->selected) continue;
    SetPropertyCheck(page, kPost, (p->flags & DeckEdgeFlags::kPost) != 0, !g_pointShown);
    g_pointShown = true;
  }
  // An edge keeps its flags and handrail height on its start point, so the closing edge of a
  // closed deck is read from the last point.
  ForEachSelectedEdge(deck, [&](OutlinePoint* p, OutlinePoint*) {
    // Read once before the flag changes, so that all three controls treat this edge alike.
    const bool firstEdge = !g_edgeShown;
    SetPropertyCheck(page, kSkirting, (p->flags & DeckEdgeFlags::kSkirting) != 0, firstEdge);
    SetPropertyCheck(page, kHandrails, (p->flags & DeckEdgeFlags::kHandrail) != 0, firstEdge);
    SetPropertyEditValue(kHandrailHeight, EdgeHandrailHeight(p), s, page, firstEdge ? 1 : 0);
    g_edgeShown = true;
  });
}

void FillTool(HWND page, DesignSettings* s) {
  ShowControls(page, {kAutoDim, kAdjust, kStraighten, kCurveGroup, kCalcArea}, false);
  ShowControls(page, {kHandrailGroup, kHandrailHeightLabel, kHandrailHeight, kBalusterSpacingLabel, kBalusterSpacing},
               ActiveToolId != kDeckWithoutRailingTool);
  SetPropertyEditValue(kHeight, s->deckHeight, s, page, 1);
  SetPropertyEditValue(kBalusterSpacing, s->deckBalusterSpacing, s, page, 1);
  SetPropertyEditValue(kHandrailHeight, s->deckHandrailHeight, s, page, 1);
  CheckDlgButton(page, kSkirting, s->deckSkirting ? BST_CHECKED : BST_UNCHECKED);
}

// Every selected deck; `change` says whether it changed, and each that did is rebuilt.
template <typename Change>
void ChangeDecks(Change change) {
  // The decks are gathered first and rebuilt afterwards, so no rebuild runs while the object list
  // is still being walked.
  std::vector<ObjectRecord*> changed;
  ForEachSelectedObjectOfKinds(kDecks, [&](ObjectRecord* d) {
    if (change(d)) changed.push_back(d);
  });
  for (ObjectRecord* d : changed) RebuildStructure(d);
}

// Every selected edge of every selected deck (the closing edge of a closed deck included).
template <typename Change>
void ChangeEdges(Change change) {
  // A deck without a selected edge reports no change and is therefore not rebuilt.
  ChangeDecks([&](ObjectRecord* d) {
    bool any = false;
    ForEachSelectedEdge(d, [&](OutlinePoint* p, OutlinePoint*) {
      change(p);
      any = true;
    });
    return any;
  });
}

// The other bits are kept: flags of 33, a handrail (1) and a post (32), become 32 when the
// handrail is switched off.
void SetFlag(OutlinePoint* p, int32_t bit, bool on) { p->flags = on ? (p->flags | bit) : (p->flags & ~bit); }

// Returns false only for a length out of range, which the caller then refuses; nothing has been
// changed by that point.
bool ApplyLength(HWND page, int control, DesignSettings* s) {
  const float v = GetDialogLength(page, control);
  const float limit = control == kBalusterSpacing ? 73.0f : 10000.0f;
  // Both bounds are exclusive: a baluster spacing of 72.875 passes, while 73 and 0.01 do not. The
  // negated comparisons also turn away a value that is not a number.
  if (!(v > 0.01f) || !(v < limit)) return false;
  const char* label = nullptr;
  switch (control) {
    case kHeight: {
      const float y = -DesignToPlanPoints(v, s, 0);
      ChangeDecks([&](ObjectRecord* d) {
        d->kindValues[0] = v;
        // The height belongs to the whole deck, so every point moves to the new level, selected or
        // not.
        for (OutlinePoint* p = d->firstPoint; p; p = p->next) p->position[1] = y;
        return true;
      });
      s->deckHeight = v;
      label = "Deck Height";
      break;
    }
    case kHandrailHeight:
      ChangeEdges([&](OutlinePoint* p) { SetEdgeHandrailHeight(p, v); });
      // The default is stored even when no edge is selected, which is how the page of the deck
      // tools works.
      s->deckHandrailHeight = v;
      label = "Deck Handrail Height";
      break;
    case kBalusterSpacing:
      ChangeDecks([&](ObjectRecord* d) {
        d->kindValues[1] = v;
        return true;
      });
      s->deckBalusterSpacing = v;
      label = "Handrail Baluster Spacing";
      break;
    default: return true;
  }
  FinishStructureEdit(label, true, true);
  return true;
}

void ApplyCheck(HWND page, int control, DesignSettings* s) {
  const bool on = SettleCheck(page, control);
  const char* label = nullptr;
  bool invalidate = true;
  switch (control) {
    case kHandrails:
      ChangeEdges([&](OutlinePoint* p) { SetFlag(p, DeckEdgeFlags::kHandrail, on); });
      s->deckHandrails = on ? 1 : 0;
      label = "Deck Handrails";
      break;
    case kSkirting:
      ChangeEdges([&](OutlinePoint* p) { SetFlag(p, DeckEdgeFlags::kSkirting, on); });
      s->deckSkirting = on ? 1 : 0;
      label = "Deck Skirting";
      break;
    case kOpenSteps:
      ChangeDecks([&](ObjectRecord* d) {
        SetOpenSteps(d, on);
        return true;
      });
      s->deckOpenSteps = on ? 1 : 0;
      label = "Deck Open Steps";
      break;
    // Dimensions do not alter the structure, so this case bypasses ChangeDecks and its rebuild,
    // and asks for a redraw only when a deck was changed.
    case kAutoDim: {
      bool changed = false;
      ForEachSelectedObjectOfKinds(kDecks, [&](ObjectRecord* d) {
        SetAutoDimensions(d, on);
        changed = true;
      });
      invalidate = changed;
      label = "Deck Auto-Dimensions";
      break;
    }
    // Posts stand on points, not edges: one selected point is enough, even when neither of its
    // neighbours is selected.
    case kPost:
      ChangeDecks([&](ObjectRecord* d) {
        bool any = false;
        for (OutlinePoint* p = d->firstPoint; p; p = p->next) {
          if (!p->selected) continue;
          SetFlag(p, DeckEdgeFlags::kPost, on);
          any = true;
        }
        return any;
      });
      label = "Deck Post";
      break;
    default: return;
  }
  FinishStructureEdit(label, invalidate, false);
}

// Steps on every selected straight edge; a curved one stops the walk with a notice.
void InsertSteps() {
  LayerRecord* floor = ActiveDesign->workingFloor;
  bool inserted = false;
  bool stopped = false;
  for (ObjectRecord* d = floor->firstObject; d && !stopped; d = d->next) {
    if (d->kind != ObjectKind::Deck) continue;
    if (!IsObjectSelected(d)) continue;
    bool changed = false;
    // Only a closed outline has the edge from its last point back to its first.
    for (OutlinePoint* p = d->firstPoint; p && !stopped; p = p->next) {
      // There is no end point for the last point of an open outline. An edge counts as selected
      // only when both its ends are.
      OutlinePoint* q = EdgeEnd(d, p);
      if (!q || !p->selected || !q->selected) continue;
      if (HasEdgeHandles(p, q)) {
        ShowPageNotice("Steps cannot be inserted into curved deck segments.");
        // Ends both loops, so later decks are not visited. On a closed square whose third point
        // has a handle, the first edge gets its steps and the walk stops at the second.
        stopped = true;
        break;
      }
      AddDeckStepOnEdge(d, p, q);
      changed = inserted = true;
    }
    // Also reached after a stop, because steps added before the curved edge stay and their deck
    // still has to be rebuilt.
    if (changed) RebuildStructure(d);
  }
  // Without a label no undo step is recorded, as nothing was inserted.
  FinishStructureEdit(inserted ? "Insert Deck Steps" : nullptr, true, true);
}

// Curves are refused on an edge that carries steps.
void AdjustCurves() {
  bool refused = false;
  ForEachSelectedObjectOfKinds(kDecks, [&](ObjectRecord* d) {
    // The callback cannot end the walk, so the remaining decks are passed over here.
    if (refused) return;
    for (ObjectRecord* c = d->firstChild; c && !refused; c = c->next) {
      const OpeningData* steps = StepsDataOf(c);
      if (!steps) continue;
      const OutlinePoint* a = steps->hostPointA;
      const OutlinePoint* b = steps->hostPointB;
      // One selected end is enough, although the edge itself would need both ends to count as
      // selected.
      if ((a && a->selected) || (b && b->selected)) refused = true;
    }
  });
  if (refused) {
    ShowPageNotice(
        "One or more segments containing a selected point has a step.  Segments containing steps cannot be curved.");
    FocusPlanCanvas();
    return;
  }
  SendCurveCommand(kCmdEditSmoothDialog);
}

void ShowDeckArea(HWND page) {
  double sum = 0.0;
  ForEachSelectedObjectOfKinds(kDecks, [&](ObjectRecord* d) {
    const float area = ComputeObjectArea(d);
    // Rounding is left to the total: 100.4 and 50.2 square feet show as 151, where rounding each
    // deck first would give 150.
    if (area > 0.0f) sum += area;
  });
  ShowAreaText(page, kAreaLabel, kAreaText, sum);
  FocusPlanCanvas();
}

void MoveReflectivity(HWND page, int code, int thumb) {
  const int32_t v = StepReflectivityBar(page, code, thumb);
  // A negative result means there is no new value to apply.
  if (v < 0) return;
  ForEachSelectedObjectOfKinds(kDecks, [&](ObjectRecord* d) {
    // All selected decks take the same value, even if they differed before: 30 and 60 both become
    // 1 after one step from the mixed state.
    SetObjectReflectivity(d, static_cast<float>(v));
    d->rebuild3D = 1;
  });
}

void HandleCommand(HWND page, int control, int code, DesignSettings* s) {
  switch (control) {
    case kHeight:
    case kHandrailHeight:
    case kBalusterSpacing:
      // Refusal needs both a finished edit and a rejected value; while HandlePropertyEdit returns
      // false, the field is left alone.
      if (HandlePropertyEdit(page, control, code, s, kPropertyLength) && !ApplyLength(page, control, s))
        RefusePropertyInput(page, control);
      break;
    case kHandrails:
    case kSkirting:
    case kOpenSteps:
    case kAutoDim:
    case kPost: ApplyCheck(page, control, s); break;
    case kCalcArea:
      if (code == BN_CLICKED) ShowDeckArea(page);
      break;
    case kInsertSteps:
      if (code == BN_CLICKED) InsertSteps();
      break;
    case kAdjust:
      if (code == BN_CLICKED) AdjustCurves();
      break;
    case kStraighten:
      if (code == BN_CLICKED) SendCurveCommand(kCmdEditUnsmooth);
      break;
    default: break;
  }
}

}  // namespace

void FillDeckPropertyPage(HWND page, ObjectRecord* deck, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  // No deck means the defaults of the active tool. An object of another kind leaves the fields as
  // they are.
  if (deck && deck->kind == ObjectKind::Deck) FillDeck(page, deck, s, first);
  else if (!deck) FillTool(page, s);
  FocusPlanCanvas();
}

HWND CreateDeckPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(ToolDefaultsPage ? 30141 : 3014), TheProgram().frame,
                      DeckPropertyPageProc);
}

INT_PTR DeckPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  DesignRecord* design = ActiveDesign;
  // The handlers rely on this check: InsertSteps, for one, uses the working floor without testing
  // it.
  const bool ready = design && design->settings && design->workingFloor;
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_COMMAND:
      if (ready) HandleCommand(page, LOWORD(wParam), HIWORD(wParam), design->settings);
      return 0;
    case WM_HSCROLL:
      // Scroll messages name their bar in lParam. The thumb position is the signed high word,
      // hence the cast through 16 bits.
      if (ready && reinterpret_cast<HWND>(lParam) == GetDlgItem(page, kReflectivity))
        MoveReflectivity(page, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
      return 0;
    default: return 0;
  }
}
