/*
 * Answers three questions for the properties pane: which page serves a page kind, which page shows
 * a tool's defaults, and which dialog template that page needs right now. The answers come from
 * one constant table searched from the top, so a number entered in two rows would go to the
 * earlier one. The template choice also reads ToolDefaultsPage and ActiveToolId at the moment of
 * the call, so both have to be up to date before a page window is made. A single observer slot,
 * the only state kept here that changes, lets a listener follow the fills.
 */
#include "pages/property_page_table.h"

#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "pages/accessory_page.h"
#include "pages/bay_wall_page.h"
#include "pages/deck_page.h"
#include "pages/detail_page.h"
#include "pages/door_page.h"
#include "pages/electrical_style_pages.h"
#include "pages/floor_page.h"
#include "pages/image_panel_page.h"
#include "pages/landscape_pages.h"
#include "pages/light_pages.h"
#include "pages/model_pages.h"
#include "pages/properties_pane.h"
#include "pages/property_fields.h"
#include "pages/railing_page.h"
#include "pages/roof_pages.h"
#include "pages/skylight_page.h"
#include "pages/staircase_page.h"
#include "pages/steps_page.h"
#include "pages/text_pages.h"
#include "pages/value_pages.h"
#include "pages/wall_page.h"
#include "pages/window_page.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

using C = PageTemplateChoice;

// One row per page. The light kinds are 79-82 and 146-152; the detail tools 7700-7707.
const PropertyPageRow kRows[] = {
    {"Walls", 3000, nullptr, {12}, {7050, 7051, 7052, 7053, 7054, 7507}, 12, true, C::kFixed, CreateWallPropertyPage,
     FillWallPropertyPage, WallPropertyPageProc},
    {"Floors", 0, "PROP_FLOOR", {13, 48}, {7063, 7064, 7606}, 13, true, C::kFixed, CreateFloorPropertyPage,
     FillFloorPropertyPage, FloorPropertyPageProc},
    {"Roofs", 3011, nullptr, {14}, {7300, 7301, 7302, 7303, 7304, 7305}, 14, true, C::kFixed, CreateRoofPropertyPage,
     FillRoofPropertyPage, RoofPropertyPageProc},
    {"Modeller parts", 3038, nullptr, {15}, {}, 15, true, C::kFixed, CreateModellerObjectPropertyPage,
     FillModellerObjectPropertyPage, ModellerObjectPropertyPageProc},
    {"Doors", 3002, nullptr, {16}, {7057}, 16, true, C::kFixed, CreateDoorPropertyPage, FillDoorPropertyPage,
     DoorPropertyPageProc},
    {"Windows", 3001, nullptr, {17}, {7058}, 17, true, C::kFixed, CreateWindowPropertyPage, FillWindowPropertyPage,
     WindowPropertyPageProc},
    {"Property lines, ground fills and areas", 3016, nullptr, {21, 26, 27}, {}, 21, true, C::kFixed,
     CreateAreaPropertyPage, FillAreaPropertyPage, AreaPropertyPageProc},
    {"Pathways", 3017, nullptr, {22}, {7502}, 22, true, C::kFixed, CreatePathwayPropertyPage,
     FillPathwayPropertyPage, PathwayPropertyPageProc},
    {"Edging", 3036, nullptr, {24}, {7504}, 24, true, C::kFixed, CreateEdgingPropertyPage, FillEdgingPropertyPage,
     EdgingPropertyPageProc},
    {"Fences", 3018, nullptr, {25}, {7505}, 25, true, C::kFixed, CreateFencePropertyPage, FillFencePropertyPage,
     FencePropertyPageProc},
    {"Plants", 3030, nullptr, {28}, {}, 28, true, C::kFixed, CreatePlantPropertyPage, FillPlantPropertyPage,
     PlantPropertyPageProc},
    {"Detail objects", 3022, nullptr, {29, 7700, 7701, 7702, 7703, 7704, 7705, 7706, 7707},
     {7700, 7701, 7702, 7703, 7704, 7705, 7706, 7707}, 0, true, C::kDetail, CreateDetailObjectPropertyPage,
     FillDetailObjectPropertyPage, DetailObjectPropertyPageProc},
    {"Topography", 3021, nullptr, {30}, {7511, 7512}, 30, true, C::kFixed, CreateTopographyPropertyPage,
     FillTopographyPropertyPage, TopographyPropertyPageProc},
    {"Staircases", 3003, nullptr, {38}, {7059, 7060, 7604, 7605}, 38, true, C::kFixed, CreateStaircasePropertyPage,
     FillStaircasePropertyPage, StaircasePropertyPageProc},
    {"Railings", 3004, nullptr, {45}, {7061, 7062, 7602, 7603}, 45, true, C::kFixed, CreateRailingPropertyPage,
     FillRailingPropertyPage, RailingPropertyPageProc},
    {"Decks", 3014, nullptr, {51, 7600, 7601}, {7600, 7601}, 0, true, C::kDeck, CreateDeckPropertyPage,
     FillDeckPropertyPage, DeckPropertyPageProc},
    {"Deck steps", 3015, nullptr, {53}, {}, 53, true, C::kFixed, CreateStepsPropertyPage, FillStepsPropertyPage,
     StepsPropertyPageProc},
    {"Freehand roofs", 3012, nullptr, {57}, {7306, 7307, 7308}, 57, true, C::kFixed,
     CreateFreehandRoofPropertyPage, FillFreehandRoofPropertyPage, FreehandRoofPropertyPageProc},
    {"Lot slopes", 3020, nullptr, {62, 133}, {7510, 7515}, 62, true, C::kFixed, CreateSlopePropertyPage,
     FillSlopePropertyPage, SlopePropertyPageProc},
    {"Lights", 0, "PROP_LIGHT", {79, 80, 81, 82, 146, 147, 148, 149, 150, 151, 152, 7109}, {7109}, 7109, true,
     C::kLight, CreateLightPropertyPage, FillLightPropertyPage, LightPropertyPageProc},
    {"Spot lights", 0, "PROP_SPOT", {83}, {7110}, 83, true, C::kFixed, CreateFloodLightPropertyPage,
     FillFloodLightPropertyPage, FloodLightPropertyPageProc},
    {"Baths", 3008, nullptr, {95}, {7208}, 95, true, C::kFixed, CreateBathPropertyPage, FillBathPropertyPage,
     BathPropertyPageProc},
    {"Spas", 3009, nullptr, {96}, {7209}, 96, true, C::kFixed, CreateSpaPropertyPage, FillSpaPropertyPage,
     SpaPropertyPageProc},
    {"Showers", 3010, nullptr, {97}, {7210}, 97, true, C::kFixed, CreateShowerPropertyPage, FillShowerPropertyPage,
     ShowerPropertyPageProc},
    {"Foundation beams", 3025, nullptr, {114}, {7001}, 114, true, C::kFixed, CreateBeamPropertyPage,
     FillBeamPropertyPage, BeamPropertyPageProc},
    {"Piers", 3026, nullptr, {115}, {7002}, 115, true, C::kFixed, CreatePierPropertyPage, FillPierPropertyPage,
     PierPropertyPageProc},
    {"HVAC ducts", 3013, nullptr, {117}, {7400}, 117, true, C::kFixed, CreateDuctPropertyPage, FillDuctPropertyPage,
     DuctPropertyPageProc},
    {"Image panels", 3031, nullptr, {130}, {}, 130, true, C::kFixed, CreateImagePanelPropertyPage,
     FillImagePanelPropertyPage, ImagePanelPropertyPageProc},
    {"Wall spacing dimensions", 3034, nullptr, {138}, {208}, 138, true, C::kFixed, CreateWallDimensionPropertyPage,
     FillWallDimensionPropertyPage, WallDimensionPropertyPageProc},
    {"Rotated text", 3033, nullptr, {144}, {}, 144, false, C::kFixed, CreateRotatedTextPropertyPage, nullptr,
     RotatedTextPropertyPageProc},
    {"Text", 3032, nullptr, {145}, {}, 145, true, C::kFixed, CreateTextPropertyPage, FillTextPropertyPage,
     TextPropertyPageProc},
    {"Wall accessories", 3035, nullptr, {157}, {}, 157, true, C::kFixed, CreateAccessoryPropertyPage,
     FillAccessoryPropertyPage, AccessoryPropertyPageProc},
    {"Skylights", 3037, nullptr, {160}, {7310}, 160, true, C::kFixed, CreateSkylightPropertyPage,
     FillSkylightPropertyPage, SkylightPropertyPageProc},
    {"Mesh objects", 3039, nullptr, {194}, {}, 194, true, C::kFixed, CreateMeshObjectPropertyPage,
     FillMeshObjectPropertyPage, MeshObjectPropertyPageProc},
    {"Bay wall", 0, "PROP_BAYWALL", {7055}, {7055}, 7055, false, C::kFixed, CreateBayWallPropertyPage,
     FillBayWallPropertyPage, BayWallPropertyPageProc},
    {"Receptacle tool", 3027, nullptr, {7101}, {7101}, 7101, false, C::kToolModeOnly,
     CreateReceptacleStylePropertyPage, FillReceptacleStylePropertyPage, ReceptacleStylePropertyPageProc},
    {"Receptacle tools", 3027, nullptr, {7102, 7104}, {7102, 7104}, 7102, false, C::kToolModeOnly,
     CreateReceptacleMountPropertyPage, FillReceptacleMountPropertyPage, ReceptacleMountPropertyPageProc},
    {"Multi-way switch tool", 3028, nullptr, {7106}, {7106}, 7106, false, C::kToolModeOnly,
     CreateMultiWaySwitchPropertyPage, FillMultiWaySwitchPropertyPage, MultiWaySwitchPropertyPageProc},
    {"Dimmer switch tool", 3028, nullptr, {7107}, {7107}, 7107, false, C::kToolModeOnly,
     CreateDimmerSwitchPropertyPage, FillDimmerSwitchPropertyPage, DimmerSwitchPropertyPageProc},
    {"Gates", 3019, nullptr, {7506}, {7506}, 7506, false, C::kToolModeOnly, CreateGatePropertyPage,
     FillGatePropertyPage, GatePropertyPageProc},
};

// Taken from the array itself, so a row can be added or removed without touching a number
// elsewhere.
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

// Searches one of a row's number lists, which ends at its first 0 or after n entries, whichever
// comes first. A list may fill its array completely and then has no 0: the Lights row has twelve
// kinds and the Detail objects row eight tools. A number placed after a 0 would not be found.
bool Holds(const int32_t* list, int n, int32_t value) {
  // The bound is tested before the element is read; in the other order a full list would be read
  // one past its end.
  for (int i = 0; i < n && list[i]; ++i)
    if (list[i] == value) return true;
  return false;
}

// Null until an observer is set, since a static pointer starts as zero. There is one slot, not a
// list of listeners.
PropertyFillObserver g_fillObserver;


}  // namespace

// Points at the static table, so the pointer stays valid for the whole run and is not to be freed.
// No end marker follows the last row, so a loop over the rows needs PropertyPageRowCount.
const PropertyPageRow* PropertyPageRows() { return kRows; }
int PropertyPageRowCount() { return kRowCount; }

const PropertyPageRow* PropertyPageRowForKind(int32_t pageKind) {
  // Zero is the padding of the lists and so cannot name a page kind; this answers it without a
  // search.
  if (pageKind == 0) return nullptr;
  // Kind 26, for example, is the second entry of the property lines row, so that row is returned.
  // The 12 passed to Holds has to equal the size of PropertyPageRow::kinds, and the 8 in the tool
  // lookup the size of its tools array; change them together.
  for (const PropertyPageRow& row : kRows)
    if (Holds(row.kinds, 12, pageKind)) return &row;
  return nullptr;
}

// Works like the lookup by kind but over the tool column, and the two columns differ. Tool 7064
// finds the Floors row, whose toolPageKind is 13, although 7064 is not among that row's kinds.
// Tool 7701 finds the Detail objects row, whose toolPageKind 0 leaves 7701 as its own page kind.
// Rows with an empty tool list, such as Plants, are never returned from here.
const PropertyPageRow* PropertyPageRowForTool(int32_t toolId) {
  if (toolId == 0) return nullptr;
  for (const PropertyPageRow& row : kRows)
    if (Holds(row.tools, 8, toolId)) return &row;
  return nullptr;
}

// The result is either a real string or a resource number packed into a pointer by
// MAKEINTRESOURCE, so it may be handed to CreateDialog but must not be read or printed as text.
LPCSTR PropertyPageTemplate(const PropertyPageRow& row) {
  // The cases that return choose a template themselves; those that break take the row's own number
  // or name below the switch.
  switch (row.choice) {
    case C::kFixed: break;
    case C::kDeck: return MAKEINTRESOURCE(ToolDefaultsPage ? 30141 : 3014);
    case C::kDetail:
      // Tool mode is tested first, so an ActiveToolId still set while an object is shown has no
      // influence and objects get 3022. In tool mode the arc tool shares 3022, the multigon tool
      // gets 3024 and the other detail tools 3023.
      if (!ToolDefaultsPage || ActiveToolId == kToolCadCircularArc) return MAKEINTRESOURCE(3022);
      return MAKEINTRESOURCE(ActiveToolId == kToolCadMultigon ? 3024 : 3023);
    case C::kLight: return ToolDefaultsPage ? "PROP_LIGHT_TOOL" : "PROP_LIGHT";
    case C::kToolModeOnly:
      // Null is a regular answer here and means the page has no window for a selected object;
      // whoever creates a window has to test for it.
      if (!ToolDefaultsPage) return nullptr;
      break;
  }
  // The number wins over the name, which is used only when the number is 0. The Roofs row gives
  // 3011, the Floors row "PROP_FLOOR".
  return row.templateId ? MAKEINTRESOURCE(row.templateId) : row.templateName;
}

// Needs no page code of its own: the row supplies the template and, if it has one, the dialog
// procedure, with LeastPropertyPageProc standing in for a null one. The dialog is modeless, so the
// call returns at once with the window, or with null if it could not be made.
HWND CreateLeastPropertyPage(const PropertyPageRow& row) {
  LPCSTR name = PropertyPageTemplate(row);
  // The name is null for a tool-only row outside tool mode and also for a row with neither a
  // number nor a name.
  if (!name || !TheProgram().frame) return nullptr;  // a page lives in the frame
  return CreateDialog(ProgramResources(), name, TheProgram().frame, row.procedure ? row.procedure : LeastPropertyPageProc);
}

// Returning TRUE for WM_INITDIALOG leaves the initial focus to the dialog manager; 0 for other
// messages gives them its default handling.
INT_PTR LeastPropertyPageProc(HWND page, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    // WM_INITDIALOG arrives while CreateDialog is still running, so the page is placed before its
    // creator gets the handle.
    PlacePropertyPage(page);
    return TRUE;
  }
  return 0;
}

// Replaces the observer set before. It is a plain function pointer, so a lambda passed here cannot
// capture anything, and it has to stay callable until it is replaced or set to null.
void SetPropertyFillObserver(PropertyFillObserver observer) { g_fillObserver = observer; }

// Calls the observer synchronously and hands the arguments on unchecked, so the observer sees
// exactly what the caller passed.
void NotePropertyFill(int32_t pageKind, ObjectRecord* object, bool first) {
  if (g_fillObserver) g_fillObserver(pageKind, object, first);
}
