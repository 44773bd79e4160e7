/*
 * Keeps one page window in step with the selection or the active tool. An update walks the working
 * floor's objects and their children: the first selected one decides the page, and later ones fill
 * the same window while their kinds are compatible. When nothing was counted, the tool's defaults
 * are shown instead; a walk stopped after something was counted hides the page. The window carries
 * its page kind in DWLP_USER, which decides whether it can be reused. A profile may bring its own
 * routines for single steps or replace the whole update.
 */
#include "pages/properties_pane.h"

#include "core/kinds/custom_model.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/profile/plan.h"
#include "core/program/profile/pages.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "core/program/tool_state.h"
#include "core/records/addon_tool_groups.h"
#include "pages/property_fields.h"
#include "pages/property_page_table.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"

HWND PropertyPageWindow;
int32_t PageObjectCount;
uint8_t ToolDefaultsPage;
int16_t PaneContentId;
ObjectRecord* PageFirstGroup;

namespace {

constexpr int16_t kFreehandRoofPage = ObjectKind::FreehandRoof;
constexpr int32_t kMeshPage = 194;

// The page window, forgotten once something else has destroyed it.
HWND LivePage() {
  if (PropertyPageWindow && !IsWindow(PropertyPageWindow)) PropertyPageWindow = nullptr;
  return PropertyPageWindow;
}

void DestroyPage() {
  if (LivePage()) DestroyWindow(PropertyPageWindow);
  PropertyPageWindow = nullptr;
}

// Makes the page window for the kind, replacing one made for another kind.
const PropertiesPaneRoutines* OwnRoutines() { return CurrentPagesProfile().propertiesPaneRoutines; }

// A window of the same kind is reused. The kind is written only after creation, so StoredPageKind
// gives 0 while the create routine runs. The handle is null for a kind without a page, so callers
// test it again.
void ProvidePage(int32_t kind) {
  if (LivePage() && StoredPageKind(PropertyPageWindow) == kind) return;
  DestroyPage();
  PropertyPageWindow = OwnRoutines() ? OwnRoutines()->createPage(kind) : CreatePropertyPage(kind);
  if (PropertyPageWindow) SetWindowLongPtr(PropertyPageWindow, DWLP_USER, kind);
}

bool IsFloorKind(int32_t kind) { return kind == ObjectKind::Floor || kind == ObjectKind::FloorCutout; }

// These numbers are subtypes of wall fixtures, kept apart from the object kinds below.
bool IsPagedFixture(int32_t subtype) {
  return subtype == 83 || subtype == 95 || subtype == 96 || subtype == 97 || subtype == 138;
}

bool HasPageByKind(int32_t kind) {
  static constexpr int32_t kPaged[] = {12,  13,  14,  16,  17,  21,  22,  24,  25,  26,  27,   28,   30,   38,
                                       45,  48,  51,  53,  57,  62,  79,  80,  81,  82,  114,  115,  117,  130,
                                       133, 144, 145, 146, 147, 148, 149, 150, 151, 152, 157,  160,  7055, 7102,
                                       7104, 7106, 7107, 7506};
  for (int32_t k : kPaged)
    if (k == kind) return true;
  return false;
}

bool IsCustomModelPart(ObjectRecord* object) {
  return (object->kind == ObjectKind::ModellerPart || object->kind == ObjectKind::Detail) &&
         IsCustomModelObject(object);
}

// The fill of a page that has no fields yet: a wall counts its selected segments, as the wall
// page does; the keyboard goes back to the plan.
void LeastFill(HWND, ObjectRecord* object, bool) {
  // Walls are counted here because ChoosePageForObject leaves them out of its own count.
  if (object && object->kind == ObjectKind::Wall) PageObjectCount += CountSelectedWallSegments(object);
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

void RunFill(const PropertyPageRow& row, int32_t pageKind, HWND page, ObjectRecord* object, bool first) {
  NotePropertyFill(pageKind, object, first);
  (row.fill ? row.fill : LeastFill)(page, object, first);
}

// The elevation pane follows the selection of every floor.
void RefreshElevationPane(DesignRecord* design) {
  DesignSettings* s = design->settings;
  // The working state is the starting point, each layer from the first floor on merges its part
  // into it, and the pane is then given a copy of the result.
  GetWorkingElevationState(s, &s->elevationPane);
  ApplyEditToLayers(design->firstFloor, kOperationMergeElevation, s);
  ElevationPaneState state = s->elevationPane;
  ShowElevationState(&state);
}

void HideLibraryBar() {
  if (LibraryItemBar && !OwnRoutines()) ShowWindow(LibraryItemBar, SW_HIDE);
}

// Shows the defaults of the active tool. For a tool without a page an existing window is hidden,
// and PaneContentId becomes -1 only when the update was asked to look at the selection; otherwise
// it keeps the tool's id.
void ShowToolPage(int32_t flag) {
  PaneContentId = static_cast<int16_t>(ActiveToolId);
  const PropertiesPaneRoutines* own = OwnRoutines();
  const int32_t k = own ? own->pageKindForTool(ActiveToolId) : PageKindForTool(ActiveToolId);
  if (k != 0) {
    ProvidePage(k);
    if (PropertyPageWindow) (own ? own->fillPage : FillPropertyPage)(PropertyPageWindow, nullptr, true);
  } else if (LivePage()) {
    ShowWindow(PropertyPageWindow, SW_HIDE);
    if (flag) PaneContentId = -1;
  }
  // Defaults belong to no object, so any count left by the walk or the fill is dropped.
  PageObjectCount = 0;
}

}  // namespace

int32_t StoredPageKind(HWND page) {
  return page ? static_cast<int32_t>(GetWindowLongPtr(page, DWLP_USER)) : 0;
}

bool IsPropertiesPaneShown() { return LivePage() && IsWindowVisible(PropertyPageWindow); }

void UpdatePropertiesPane(int32_t flag) {
  // A program without the pane shows the selection and the edits in its own panels.
  if (auto own = CurrentPlanProfile().propertiesPaneStep) {
    own();
    return;
  }
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return;
  const PropertiesPaneRoutines* own = OwnRoutines();
  // The program's own end runs however the update ends.
  struct End {
    const PropertiesPaneRoutines* own;
    // A destructor covers all the early returns below. It is declared after the design check, so
    // an update without a design ends without endStep.
    ~End() {
      if (own && own->endStep) own->endStep();
    }
  } end{own};
  if (!own) PlaceRightPanes(true);
  RefreshElevationPane(design);
  // While a tool group is active the built-in page stays as it is; only the elevation pane above
  // has been brought up to date.
  if (CurrentToolGroup != 0 && !own) return;
  HideLibraryBar();
  ToolDefaultsPage = 0;
  PageFirstGroup = nullptr;
  if (flag) {
    LayerRecord* floor = design->workingFloor;
    if (!floor) return;
    PageObjectCount = 0;
    int32_t kind = 0;
    bool ranToEnd = true;
    for (ObjectRecord* o = floor->firstObject; o && ranToEnd; o = o->next) {
      if (!ChoosePageForObject(o, &kind)) {
        ranToEnd = false;
        break;
      }
      // `kind` is the page chosen so far, not the kind of `o`: once the freehand roof page is
      // chosen, no children are visited, for this object or later ones.
      if (kind == kFreehandRoofPage) continue;
      // Goes one level down only. The inner break leaves this loop, and ranToEnd then ends the
      // outer one.
      for (ObjectRecord* c = o->firstChild; c; c = c->next) {
        if (!ChoosePageForObject(c, &kind)) {
          ranToEnd = false;
          break;
        }
      }
    }
    // A single selected object without a page counts nothing, so the tool's defaults follow. A
    // page object followed by an incompatible one has counted 1 and stopped the walk, so the page
    // is hidden.
    if (PageObjectCount > 0) {
      if (ranToEnd) {
        // Shown without activation, so the keyboard focus is not taken from the plan.
        if (LivePage()) ShowWindow(PropertyPageWindow, SW_SHOWNOACTIVATE);
      } else {
        if (LivePage()) ShowWindow(PropertyPageWindow, SW_HIDE);
        HideLibraryBar();
        PageObjectCount = 0;
        PaneContentId = -1;
      }
      return;
    }
  }
  ShowToolPage(flag);
}

int32_t OwnPageKind(ObjectRecord* object) {
  if (!object) return 0;
  if (IsCustomModelPart(object) && !OwnRoutines()) return kMeshPage;
  if (object->kind == ObjectKind::WallFixture) return object->subtype;
  return object->kind;
}

bool ChoosePageForObject(ObjectRecord* object, int32_t* kind) {
  // An object that is not selected has no say in the page, so the walk goes on.
  if (!object || !kind || !HasSelectedPoint(object)) return true;
  const PropertiesPaneRoutines* routines = OwnRoutines();
  if (!(routines ? routines->hasPage(object) : HasPropertyPage(object))) {
    *kind = 0;
    return false;
  }
  const int32_t own = OwnPageKind(object);
  bool first = false;
  // Only the first selected object creates the page; the others must fit it and are filled with
  // `first` false.
  if (*kind != 0) {
    if (!ArePageKindsCompatible(*kind, own)) {
      *kind = 0;
      return false;
    }
  } else {
    *kind = own;
    ProvidePage(own);
    first = true;
  }
  if (LivePage()) (routines ? routines->fillPage : FillPropertyPage)(PropertyPageWindow, object, first);
  // A wall with three selected segments adds 3 through its fill, any other object adds 1 here.
  if (object->kind != ObjectKind::Wall) ++PageObjectCount;
  return true;
}

// Floors and floor cutouts share a page, and so do the light kinds among themselves; other kinds
// must be equal.
bool ArePageKindsCompatible(int32_t current, int32_t candidate) {
  if (IsFloorKind(current)) return IsFloorKind(candidate);
  if (IsLightKind(current)) return IsLightKind(candidate);
  return current == candidate;
}

bool HasPropertyPage(ObjectRecord* object) {
  if (!object) return false;
  switch (object->kind) {
    // A part has a page only through its outermost group, and not when that is a cabinet group.
    case ObjectKind::ModellerPart: {
      ObjectRecord* group = FindOutermostGroup(object);
      return group && group->subtype != kSubtypeCabinetGroup;
    }
    case ObjectKind::Detail: {
      if (object->subtype == 112) return false;
      return !IsSymbolToolGroup(object) && !IsDetailToolGroup(object);
    }
    case ObjectKind::WallFixture: return IsPagedFixture(object->subtype);
    default: return HasPageByKind(object->kind);
  }
}

int32_t PageKindForTool(int32_t toolId) {
  // Set before the row is looked up, and so before ProvidePage, because the create routines read
  // it to choose their template.
  ToolDefaultsPage = 1;
  const PropertyPageRow* row = PropertyPageRowForTool(toolId);
  if (!row) return 0;
  // A row without a kind of its own uses the tool's id as the page kind.
  return row->toolPageKind ? row->toolPageKind : toolId;
}

HWND CreatePropertyPage(int32_t pageKind) {
  const PropertyPageRow* row = PropertyPageRowForKind(pageKind);
  if (!row) return nullptr;
  return row->create ? row->create() : CreateLeastPropertyPage(*row);
}

void FillPropertyPage(HWND page, ObjectRecord* object, bool first) {
  if (object) {
    // The row follows the object, not the window: a cutout shown on a floor's page is still filled
    // by the cutout's row. A fixture without a page gets key 0.
    int32_t key = object->kind;
    if (IsCustomModelPart(object)) key = kMeshPage;
    else if (object->kind == ObjectKind::WallFixture) key = IsPagedFixture(object->subtype) ? object->subtype : 0;
    const PropertyPageRow* row = PropertyPageRowForKind(key);
    if (row && row->objectFill) RunFill(*row, key, page, object, first);
    return;
  }
  const PropertyPageRow* row = PropertyPageRowForTool(ActiveToolId);
  if (!row) {
    if (page) ShowWindow(page, SW_HIDE);
    return;
  }
  RunFill(*row, StoredPageKind(page), page, nullptr, true);
  // Pages are created hidden, so the window appears only after its values are in place.
  if (LivePage()) ShowWindow(PropertyPageWindow, SW_SHOWNOACTIVATE);
}
