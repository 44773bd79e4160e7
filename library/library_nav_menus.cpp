/*
 * Builds the popup menus for the three rows of the library navigator and carries out what is
 * chosen from them. ShowLibraryNavigationMenu tracks a menu and passes the chosen id to
 * RunNavigationCommand, which tries the fixed commands first and then those that depend on the
 * library kind shown. Category items are numbered by their slot in the kind's table, and building
 * a category menu rewrites that table, so an id is valid only until the next build. Choices travel
 * through shared library state: page, group, category and search flags are set first, and the fill
 * that reads them runs afterwards.
 */
#include "library/library_nav_menus.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "builders/library_choice.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/profile/plan.h"
#include "library/component_library.h"
#include "library/category_menu.h"
#include "library/item_info_dialogs.h"
#include "library/library_bar.h"
#include "library/library_host.h"
#include "library/library_nav_strip.h"
#include "library/library_navigator.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "library/object_search.h"
#include "library/organizers/category_organizers.h"
#include "library/organizers/accessory_organizer.h"
#include "library/paint_catalog.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/view3d_window.h"
#include "view3d/render_items.h"

// Nonzero from just before a navigation menu is built until the command chosen from it has
// finished, not merely while the menu is on the screen.
uint8_t PopupMenuActive = 0;

namespace {

constexpr DWORD kValueBytes = 250;
// Mark shown beside an unchecked category that has subcategories. It is owned here and not by the
// menu it is attached to, so it must live until that menu is destroyed.
HBITMAP g_groupMark = nullptr;

// A run of built-in items, given by the id of its first and their number. Lookups compare the
// first id exactly: in the material table 850 finds the 66 of "Brick", while 851 finds nothing.
struct Group {
  int32_t first;
  int32_t count;
  const char* name;
};

// RowTwo uses the same first ids as menu ids, and RunKindCommand looks the chosen one up here. A
// group added to the menu needs a row in this table too, or the count of the group shown before
// stays in force.
constexpr Group kMaterialGroups[] = {
    {800, 23, "Block"},         {850, 66, "Brick"},     {950, 6, "Concrete"},    {1100, 30, "Mulch"},
    {1150, 21, "Grass"},        {1200, 16, "Paver Brick"}, {1250, 36, "Roofing"}, {1300, 48, "Siding"},
    {1350, 42, "Stone"},        {1400, 10, "Stucco"},   {1550, 2, "Sky"},        {1600, 31, "Wall Covering"},
    {1700, 135, "Fabric"},      {1900, 56, "Carpet"},   {2000, 15, "Gravel"},    {2050, 102, "Tile"},
    {2200, 48, "Wood"},         {2300, 45, "Wood Deck"},
};
constexpr Group kPlantGroups[] = {
    {3700, 34, "Ground Cover"}, {4000, 35, "Tropicals"}, {4050, 17, "Wild Flowers"}, {5000, 682, "Shrubs"},
    {6000, 214, "Annuals"},     {7000, 461, "Trees"},    {8000, 83, "Bulbs"},       {9000, 86, "Cacti"},
    {10000, 56, "Hedges"},      {11000, 99, "Ornamental Grass"}, {12000, 505, "Perennials"}, {13000, 23, "Edibles"},
};

using Item = NavigationMenuItem;

constexpr Item kSeparator{nullptr, 0};

// A null text means a separator and has to be handled before the text lookup. Item texts are
// lookup keys, translated as they are added. Passing 0 as checked leaves the items unticked, since
// the real ones have nonzero ids.
void Append(HMENU menu, const Item& item, int32_t checked) {
  if (!item.text) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    return;
  }
  AppendMenu(menu, MF_STRING | (item.id == checked ? MF_CHECKED : 0), UINT_PTR(item.id), LookupUiText(item.text));
}

HMENU MenuOf(std::initializer_list<Item> items, int32_t checked) { return NavigationItemMenu(items, checked); }

void AppendMenuOf(HMENU menu, std::initializer_list<Item> items, int32_t checked) {
  for (const Item& i : items) Append(menu, i, checked);
}

// "Search Word: "" + text + """ and the like.
std::string SearchItemText(const char* label, const std::string& text) {
  return std::string(LookupUiText(label)) + "\"" + text + "\"";
}

int32_t ObjectsCheck() {
  const int32_t kind = LibraryNavigationKind();
  return kind == kCmdLibraryObjects       ? kNavObjectLibrary
         : kind == kCmdLibrarySymbols     ? kNavSymbolLibrary
         : kind == kCmdLibraryAccessories ? kNavAccessoryLibrary
                                          : 0;
}

// These first ids are the ones ChooseMouldings, ChooseStandardTrims and ToTrimKind store, so the
// tick follows the last choice made there. Any other value ticks nothing.
int32_t MouldingCheck() {
  switch (LibraryGroups.mouldingFirst) {
    case 100: return kCmdBaseTrimLibrary;
    case 400: return kCmdCrownTrimLibrary;
    case 200: return kNavPanelingLibrary;
    case 300: return kNavWainscotLibrary;
    default: return 0;
  }
}

// Inverse of the arithmetic in RunFixedCommand, which stores id - kNavCustomColors. Both rely on
// the three ids being consecutive in the order colours, ramp, paint.
int32_t PaintCheck() {
  return PaintLibraryChoice == 0 ? kNavCustomColors : PaintLibraryChoice == 1 ? kNavColorRamp : kNavPaintLibrary;
}

// The chooser is offered only while the paint library itself is shown. Both the kind and
// PaintLibraryChoice have to agree, because the same menu also serves the custom colours and the
// colour ramp.
HMENU PaintMenu() {
  HMENU m = MenuOf({{"Custom Colors", kNavCustomColors}, {"Color Ramp", kNavColorRamp}, {"Paint Library", kNavPaintLibrary}},
                   PaintCheck());
  if (m && LibraryNavigationKind() == kCmdLibraryPaint && PaintLibraryChoice == 2)
    AppendMenuOf(m, {kSeparator, {"Paint Chooser...", kNavPaintChooser}}, 0);
  return m;
}

HMENU MouldingMenu(bool organizer) {
  HMENU m = MenuOf({{"Base Trim Library", kCmdBaseTrimLibrary},
                    {"Crown Trim Library", kCmdCrownTrimLibrary},
                    {"Library Paneling", kNavPanelingLibrary},
                    {"Wainscot", kNavWainscotLibrary}},
                   MouldingCheck());
  if (m && organizer) AppendMenuOf(m, {kSeparator, {"Custom Trim Organizer...", kNavTrimOrganizer}}, 0);
  return m;
}

// RunKindCommand recognises these commands by the range from the U.S. id to the Australian one, so
// the other three ids have to lie between those two.
void AppendZones(HMENU m) {
  AppendMenuOf(m,
               {kSeparator,
                {"U.S. (Cont.) Hardiness Zones...", kCmdLibraryZonesUsa},
                {"Alaska/Hawaii Hardiness Zones...", kCmdLibraryZonesAlaskaHawaii},
                {"Canadian Hardiness Zones...", kCmdLibraryZonesCanada},
                {"European Hardiness Zones...", kCmdLibraryZonesEurope},
                {"Australian Hardiness Zones...", kCmdLibraryZonesAustralia}},
               0);
}

// The two plant libraries share a layout but use different filter ids, matching the separate cases
// in RunKindCommand. Without active settings the filter counts as off, which ticks "View All
// Plants".
HMENU PlantRowOne(bool custom) {
  const bool filter = ActiveSettings() && ActiveSettings()->PlantFilterOn;
  const int32_t library = LibraryNavigationKind() == kCmdLibraryPlants ? kNavPlantLibrary : kNavCustomPlantLibrary;
  HMENU m = MenuOf({{"Tarvo Library", kNavPlantLibrary}, {"Custom Library", kNavCustomPlantLibrary}}, library);
  if (!m) return nullptr;
  const int32_t on = custom ? kNavCustomPlantFilterOn : kNavPlantFilterOn;
  const int32_t off = custom ? kNavCustomPlantFilterOff : kNavPlantFilterOff;
  AppendMenuOf(m,
               {kSeparator,
                {"Floraseek...", custom ? kNavCustomPlantFilterDialog : kNavPlantFilterDialog},
                {"View Floraseek Selection", on},
                {"View All Plants", off}},
               filter ? on : off);
  AppendZones(m);
  if (custom) AppendMenuOf(m, {kSeparator, {"Plant Organizer...", kNavPlantOrganizer}}, 0);
  return m;
}

HMENU ObjectsRowOne(const Item& organizer) {
  return MenuOf({{"3D Object Library", kNavObjectLibrary},
                 {"2D Symbol Library", kNavSymbolLibrary},
                 {"Accessories Library", kNavAccessoryLibrary},
                 kSeparator,
                 organizer},
                ObjectsCheck());
}

HMENU MaterialRowOne(bool organizer) {
  HMENU m = MenuOf({{"Tarvo Material Library", kNavMaterialLibrary}, {"Custom Material Library", kNavCustomMaterialLibrary}},
                   LibraryPage == 11 ? kNavCustomMaterialLibrary : kNavMaterialLibrary);
  if (m && organizer) AppendMenuOf(m, {kSeparator, {"Custom Material Organizer...", kNavCustomMaterialOrganizer}}, 0);
  return m;
}

HMENU RowOne() {
  const int32_t shown = LibraryNavigationKind();
  // The plan profile may supply its own menu for a kind. A null result from it falls through to
  // the standard menus below, so a profile can replace some kinds and leave the rest.
  if (const auto own = CurrentPlanProfile().libraryBar.navigator.libraryMenu)
    if (HMENU menu = own(shown)) return menu;
  switch (shown) {
    case kCmdLibraryObjects: return ObjectsRowOne({"3D Sortarium...", kNavObjectOrganizer});
    case kCmdLibrarySymbols: return ObjectsRowOne({"Symbol Organizer...", kNavSymbolOrganizer});
    case kCmdLibraryAccessories: return ObjectsRowOne({"Accessory Organizer...", kNavAccessoryOrganizer});
    case kCmdLibraryTemplates:
      return MenuOf({{"Template Organizer...", kNavTemplateOrganizer}, {"Create Template...", kNavCreateTemplate}}, 0);
    case kCmdLibraryPlants: return PlantRowOne(false);
    case kCmdLibraryCustomPlants: return PlantRowOne(true);
    case kCmdLibraryTrim: return MouldingMenu(true);
    case kCmdLibraryMouldings: return MouldingMenu(false);
    case kCmdLibraryCustomColors:
    case kCmdLibraryColorRamp:
    case kCmdLibraryPaint: return PaintMenu();
    case kCmdLibraryMaterials:
    case kCmdLibraryCustomTextures: return MaterialRowOne(false);
    case kCmdLibraryCustomMaterials: return MaterialRowOne(true);
    default: return nullptr;
  }
}

// Mode 1 lists the categories, mode 2 the subcategories of the current one. Both fill the same
// table for the kind, so opening one row's menu makes ids from the other row's menu stale.
HMENU CategoryMenu(int mode) {
  const int32_t kind = LibraryNavigationKind();
  return BuildNavigationCategoryMenu(CurrentCategory(kind).c_str(), CategoryTable(kind), mode);
}

HMENU RowTwo() {
  switch (LibraryNavigationKind()) {
    case kCmdLibraryObjects: {
      HMENU m = CategoryMenu(1);
      if (!m) return nullptr;
      if (!ObjectSearchText.empty()) {
        AppendMenu(m, MF_SEPARATOR, 0, nullptr);
        AppendMenu(m, MF_STRING | (ObjectSearchShown ? MF_CHECKED : 0), kNavSearchResults,
                   SearchItemText("Search Word: ", ObjectSearchText).c_str());
      }
      AppendMenuOf(m, {kSeparator, {"Search 3D Objects...", kNavSearchObjects}}, 0);
      return m;
    }
    case kCmdLibrarySymbols:
    case kCmdLibraryAccessories:
    case kCmdLibraryTemplates:
    case kCmdLibraryCustomMaterials:
    case kCmdLibraryPaint: return CategoryMenu(1);
    case kCmdLibraryPlants: {
      // The item ids are the groups' first plant ids, so the chosen id can be stored in plantFirst
      // as it is. While a name search is shown, plantFirst holds PlantSearchGroupId and the tick
      // moves to the search item.
      const int32_t current = LibraryGroups.plantFirst;
      HMENU m = MenuOf({{"Trees", 7000}, {"Shrubs", 5000}, {"Hedges", 10000}, {"Cacti", 9000}, {"Bulbs", 8000},
                        {"Annuals", 6000}, {"Perennials", 12000}, {"Wild Flowers", 4050}, {"Ground Cover", 3700},
                        {"Ornamental Grass", 11000}, {"Tropicals", 4000}, {"Edibles", 13000}},
                       current);
      if (!m) return nullptr;
      if (!PlantSearchText.empty()) {
        AppendMenu(m, MF_SEPARATOR, 0, nullptr);
        AppendMenu(m, MF_STRING | (current == PlantSearchGroupId ? MF_CHECKED : 0), kNavSearchResults,
                   SearchItemText("Plant Name: ", PlantSearchText).c_str());
      }
      AppendMenuOf(m, {kSeparator, {"Find Plant by Name...", kNavFindPlant}}, 0);
      return m;
    }
    case kCmdLibraryCustomPlants: {
      HMENU m = CategoryMenu(1);
      if (!m) return nullptr;
      if (!CustomPlantSearchText.empty()) {
        AppendMenu(m, MF_SEPARATOR, 0, nullptr);
        AppendMenu(m, MF_STRING | (PlantSearchShown ? MF_CHECKED : 0), kNavSearchResults,
                   SearchItemText("Plant Name: ", CustomPlantSearchText).c_str());
      }
      AppendMenuOf(m, {kSeparator, {"Find Plant by Name...", kNavFindCustomPlant}}, 0);
      return m;
    }
    case kCmdLibraryTrim: {
      HMENU m = CategoryMenu(1);
      if (!m) return nullptr;
      // Only base trim (100) and crown trim (400) have a standard set to offer beside the custom
      // categories. It lives on page 7, so the page tells whether to tick it.
      const int32_t group = LibraryGroups.mouldingFirst;
      if (group == 100 || group == 400) {
        AppendMenu(m, MF_SEPARATOR, 0, nullptr);
        const int32_t id = group == 100 ? kNavStandardBaseTrim : kNavStandardCrownTrim;
        AppendMenu(m, MF_STRING | (LibraryPage == 7 ? MF_CHECKED : 0), UINT_PTR(id),
                   LookupUiText(group == 100 ? "Standard Base Trim" : "Standard Crown Trim"));
      }
      return m;
    }
    case kCmdLibraryCustomColors: {
      // The first colour group is stored as 0, but a menu id of 0 would look like a cancelled
      // menu. It is shown as 1 here, and RunKindCommand turns 1 back into 0; the other groups,
      // such as 12, are stored unchanged.
      const int32_t current = LibraryGroups.colourFirst == 0 ? 1 : LibraryGroups.colourFirst;
      return MenuOf({{"Winter Colors", 1}, {"Spring Colors", 12}, {"Summer Colors", 24}, {"Fall Colors", 36}, kSeparator,
                     {"Contemporary", 48}, {"Gray Tones", 60}},
                    current);
    }
    case kCmdLibraryMaterials:
    case kCmdLibraryCustomTextures:
      return MenuOf({{"Brick", 850}, {"Siding", 1300}, {"Stone", 1350}, {"Stucco", 1400}, {"Block", 800}, kSeparator,
                     {"Carpet", 1900}, {"Tile", 2050}, {"Fabric", 1700}, kSeparator, {"Wall Covering", 1600}, kSeparator,
                     {"Wood", 2200}, {"Wood Deck", 2300}, kSeparator, {"Mulch", 1100}, {"Gravel", 2000}, kSeparator,
                     {"Paver Brick", 1200}, {"Concrete", 950}, kSeparator, {"Roofing", 1250}, kSeparator,
                     {"Grass", 1150}, {"Sky", 1550}},
                    LibraryGroups.materialFirst);
    default: return nullptr;
  }
}

HMENU RowThree() {
  switch (LibraryNavigationKind()) {
    case kCmdLibraryObjects:
    case kCmdLibrarySymbols:
    case kCmdLibraryAccessories:
    case kCmdLibraryTemplates:
    case kCmdLibraryCustomPlants:
    case kCmdLibraryTrim:
    case kCmdLibraryPaint:
    case kCmdLibraryCustomMaterials: return CategoryMenu(2);
    default: return nullptr;
  }
}

// Returns "Done" for a missing key, which callers take as the end of a list or as a missing
// folder. A category really named "Done" would end the list too. Values are cut to 249 characters
// by the buffer.
std::string ReadValue(const std::string& section, const std::string& key, const std::string& file) {
  char value[kValueBytes];
  GetPrivateProfileString(section.c_str(), key.c_str(), "Done", value, kValueBytes, file.c_str());
  return value;
}

// The extra zeroed byte ends the text. The caller takes ownership and puts the pointer in the
// category table; a failed allocation gives null, which is stored as the slot's value.
char* CopySlot(const std::string& path) {
  char* text = static_cast<char*>(std::calloc(path.size() + 1, 1));
  if (text) std::memcpy(text, path.c_str(), path.size());
  return text;
}

// Each subcategory (name, folder) of a category in file order; entries without a folder skipped.
template <class Each>
void ForEachSubcategory(const std::string& file, const std::string& category, Each each) {
  // The section is named after the category, and its keys start with a number: for "Living" the
  // name is under 1Living and the folder under 1LivingDirectory. A gap in the numbers ends the
  // list, while an entry with a refused folder is passed over. The callback returns false to stop
  // early.
  for (int m = 1;; ++m) {
    const std::string key = std::to_string(m) + category;
    const std::string name = ReadValue(category, key, file);
    if (name == "Done") break;
    const std::string folder = ReadValue(category, key + "Directory", file);
    if (folder == "Done" || !IsSafeCategoryFolder(folder.c_str())) continue;
    if (!each(name, folder)) break;
  }
}

// ----- commands -----

void ResetPage(int16_t page, int32_t selection = -1) {
  // Makes the page open at its top with the given selection, -1 by default. ShowPageOfKind later
  // copies the saved selection into SelectedEntryNumber, so this has to come before it.
  SavedScrollPosition(page) = 0;
  SavedSelection(page) = selection;
}

// The new group is already current when SwitchToolGroup runs, which is why the old one is kept and
// passed along.
void SwitchToGroup(int32_t group) {
  const int32_t previous = CurrentToolGroup;
  CurrentToolGroup = group;
  SwitchToolGroup(previous, group);
}

// The flag is raised even when there is no 3D window. RedrawWindow merely invalidates here, so the
// painting happens later with the window's own paint message.
void Redraw3DScene() {
  RenderNeededFlag = true;
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void ChooseMouldings(int32_t group) {
  LibraryKind = kCmdLibraryMouldings;
  LibraryPage = 7;
  LibraryGroups.mouldingFirst = group;
  LibraryGroups.mouldingCount = 5;
  ResetPage(7);
  PanelingChoice = 1;
  SwitchToGroup(5);
  RefreshLibraryBar();
}

// Unlike ChooseMouldings, this keeps LibraryKind and the tool group: the trim menus stay in place
// while page 7 shows the standard set, and row two can tick it.
void ChooseStandardTrims(int32_t group) {
  LibraryPage = 7;
  LibraryGroups.mouldingFirst = group;
  LibraryGroups.mouldingCount = 5;
  ResetPage(7);
  StandardTrimChoice = 1;
  RefreshLibraryBar();
}

// Prepares the custom trim page but does not fill the bar; callers do that afterwards. The page
// and group are set before the tool group is switched.
void ToTrimKind(int32_t group) {
  LibraryKind = kCmdLibraryTrim;
  LibraryPage = 15;
  LibraryGroups.mouldingFirst = group;
  ResetPage(15);
  PanelingChoice = 0;
  SwitchToGroup(5);
}

// If the standard set of the wanted trim is already on page 7, it stays and is refreshed.
// Otherwise the custom page is shown: with standard base trim (100) open, choosing crown calls
// ToTrimKind(400) and fills page 15. The page is tested again afterwards because switching the
// tool group runs in between.
void ChooseTrimKind(bool base) {
  BaseTrimChoice = base;
  const int32_t group = base ? 100 : 400;
  const bool standardShown = LibraryPage == 7 && LibraryGroups.mouldingFirst == group;
  if (!standardShown) ToTrimKind(group);
  if (LibraryPage == 7 && LibraryGroups.mouldingFirst == group)
    RefreshLibraryBar();
  else
    FillTrimLibraryBar();
}

// The fixed items; false for an id that is none of them.
bool RunFixedCommand(int32_t id) {
  if (const auto own = CurrentPlanProfile().libraryBar.navigator.command)
    if (own(id)) return true;
  DesignSettings* settings = ActiveSettings();
  switch (id) {
    case kNavObjectLibrary: ObjectLibraryChoice = 1; SwitchToGroup(2); return true;
    case kNavSymbolLibrary: ObjectLibraryChoice = 0; SwitchToGroup(2); return true;
    case kNavAccessoryLibrary: ObjectLibraryChoice = 2; SwitchToGroup(2); return true;
    case kNavSearchObjects: ShowFindObjectsDialog(); return true;
    // The search is dropped before the organizer opens, so the fill after it lists the current
    // category again instead of earlier search results.
    case kNavObjectOrganizer:
      ObjectSearchText.clear();
      ObjectSearchShown = 0;
      ShowOrganizer(OrganizerMember::Objects, settings);
      FillObjectLibraryBar();
      return true;
    case kNavSymbolOrganizer:
      ShowOrganizer(OrganizerMember::Symbols, settings);
      FillSymbolLibraryBar();
      return true;
    case kNavAccessoryOrganizer:
      ShowAccessoryOrganizer(settings);
      FillAccessoryLibraryBar();
      Redraw3DScene();
      return true;
    case kNavTemplateOrganizer:
      ShowOrganizer(OrganizerMember::Templates, settings);
      FillTemplateLibraryBar();
      return true;
    case kNavCreateTemplate:
      if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, kCmdLibrarySaveTemplate, 0);
      return true;
    case kNavPlantLibrary: PlantLibraryChoice = 1; SwitchToGroup(4); return true;
    case kNavCustomPlantLibrary: PlantLibraryChoice = 0; SwitchToGroup(4); return true;
    case kNavPlantOrganizer:
      CustomPlantSearchText.clear();
      PlantSearchShown = 0;
      ShowOrganizer(OrganizerMember::Plants, settings);
      FillPlantLibraryBar();
      return true;
    case kNavStandardCrownTrim: ChooseStandardTrims(400); return true;
    case kNavStandardBaseTrim: ChooseStandardTrims(100); return true;
    case kNavTrimOrganizer:
      // From any page but the custom trims, the bar is moved to the custom base trims before the
      // organizer opens, even if crown trim was shown. The fill after the dialog picks up what was
      // changed in it.
      if (LibraryPage != 15) {
        StandardTrimChoice = 0;
        ToTrimKind(100);
        FillTrimLibraryBar();
      }
      ShowOrganizer(OrganizerMember::Trim, settings);
      FillTrimLibraryBar();
      return true;
    case kCmdBaseTrimLibrary: ChooseTrimKind(true); return true;
    case kCmdCrownTrimLibrary: ChooseTrimKind(false); return true;
    case kNavPanelingLibrary: ChooseMouldings(200); return true;
    case kNavWainscotLibrary: ChooseMouldings(300); return true;
    case kNavCustomColors:
    case kNavColorRamp:
    case kNavPaintLibrary:
      // Yields 0 for custom colours, 1 for the ramp and 2 for the paint library. The choice has to
      // be stored before the group switch that follows.
      PaintLibraryChoice = static_cast<int16_t>(id - kNavCustomColors);
      SwitchToGroup(6);
      SaveColorRampTab();
      return true;
    case kNavPaintChooser: ShowPaintChooser(settings); return true;
    case kNavMaterialLibrary: MaterialLibraryChoice = 1; SwitchToGroup(7); return true;
    case kNavCustomMaterialLibrary: MaterialLibraryChoice = 0; SwitchToGroup(7); return true;
    case kNavCustomMaterialOrganizer:
      ShowOrganizer(OrganizerMember::CustomMaterials, settings);
      FillCustomMaterialLibraryBar();
      Redraw3DScene();
      return true;
    default: return false;
  }
}

// A category item of the kind's menu: the slot becomes the current category (the menus list 500,
// and each of them can be chosen).
bool TakeCategory(int32_t id) {
  // Returns false and changes nothing when the id is no category command or its slot is empty, so
  // callers reset the page only after a real change of category.
  if (!IsCategoryCommand(id)) return false;
  const int32_t kind = LibraryNavigationKind();
  const char* slot = CategoryOfCommand(kind, id);
  if (!slot) return false;
  CurrentCategory(kind) = slot;
  return true;
}

void SetPlantFilter(bool on) {
  if (DesignSettings* s = ActiveSettings()) s->PlantFilterOn = on ? 1 : 0;
}

// The commands by kind; false when the menu step ends here (the hardiness-zone maps).
bool RunKindCommand(int32_t id) {
  const int32_t kind = LibraryNavigationKind();
  // These commands are passed on to the frame. Returning false keeps RunNavigationCommand from
  // refilling the bar or updating the strip; the other paths return true, even when the id matched
  // nothing.
  if (id >= kCmdLibraryZonesUsa && id <= kCmdLibraryZonesAustralia &&
      (kind == kCmdLibraryPlants || kind == kCmdLibraryCustomPlants)) {
    if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, UINT(id), 0);
    return false;
  }
  switch (kind) {
    case kCmdLibraryCustomColors: {
      const int32_t group = id == 1 ? 0 : id;
      if (group != LibraryGroups.colourFirst) {
        LibraryGroups.colourFirst = group;
        ResetPage(1);
      }
      break;
    }
    case kCmdLibraryMaterials:
    case kCmdLibraryCustomTextures:
      // Choosing another group also moves to the built-in materials when custom textures were
      // shown, so ShowPageOfKind then opens page 2. Choosing 850, for instance, stores 850 with a
      // count of 66. The group already stored changes nothing and keeps the scroll position.
      if (id != LibraryGroups.materialFirst) {
        LibraryGroups.materialFirst = id;
        if (const int32_t count = MaterialGroupCount(id)) LibraryGroups.materialCount = count;
        ResetPage(2);
        SetLibraryNavigationKind(kCmdLibraryMaterials);
      }
      break;
    case kCmdLibraryObjects:
      if (id == kNavSearchResults) {
        ObjectSearchShown = 1;
        ResetPage(3);
        FillObjectLibraryBar();
      } else if (TakeCategory(id)) {
        ObjectSearchShown = 0;
        ResetPage(3);
      }
      break;
    case kCmdLibraryTemplates:
    case kCmdLibraryCustomMaterials:
    case kCmdLibrarySymbols:
      if (TakeCategory(id)) ResetPage(FindLibraryFolderKind(kind)->page);
      break;
    case kCmdLibraryTrim:
      if (TakeCategory(id)) {
        ResetPage(15);
        StandardTrimChoice = 0;
      }
      break;
    case kCmdLibraryAccessories:
    case kCmdLibraryPaint:
      if (TakeCategory(id)) ResetPage(FindLibraryFolderKind(kind)->page, 1);
      break;
    case kCmdLibraryPlants:
      if (id == kNavPlantFilterDialog) {
        // Cancelling the dialog leaves the filter and the page as they were; the filter is
        // switched on only after it is accepted.
        if (ShowPlantSearchDialog(ActiveSettings())) {
          SetPlantFilter(true);
          ResetPage(4);
        }
      } else if (id == kNavPlantFilterOn || id == kNavPlantFilterOff) {
        SetPlantFilter(id == kNavPlantFilterOn);
        ResetPage(4);
      } else if (id == kNavFindPlant) {
        ShowFindPlantDialog();
      } else if (id != LibraryGroups.plantFirst) {
        // Whatever id the tests above did not take is stored as a group. One that PlantGroupCount
        // does not know leaves plantCount at its former value.
        LibraryGroups.plantFirst = id;
        if (const int32_t count = PlantGroupCount(id)) LibraryGroups.plantCount = count;
        ResetPage(4);
      }
      break;
    case kCmdLibraryCustomPlants:
      // Accepting the filter dialog, switching the filter on or taking a category ends the display
      // of search results. Switching the filter off does not, so a search being shown stays in
      // place.
      if (id == kNavCustomPlantFilterDialog) {
        if (ShowPlantSearchDialog(ActiveSettings())) {
          SetPlantFilter(true);
          PlantSearchShown = 0;
          ResetPage(10);
        }
      } else if (id == kNavSearchResults) {
        PlantSearchShown = 1;
        ResetPage(10);
      } else if (id == kNavFindCustomPlant) {
        ShowFindCustomPlantDialog();
      } else if (id == kNavCustomPlantFilterOn) {
        SetPlantFilter(true);
        PlantSearchShown = 0;
        ResetPage(10);
      } else if (id == kNavCustomPlantFilterOff) {
        SetPlantFilter(false);
        ResetPage(10);
      } else if (TakeCategory(id)) {
        PlantSearchShown = 0;
        ResetPage(10);
      }
      break;
    default: break;
  }
  return true;
}

// Kinds without a page of their own here, the colour ramp among them, give 0, and ShowPageOfKind
// then leaves the bar untouched.
int16_t PageOfKind(int32_t kind) {
  switch (kind) {
    case kCmdLibraryCustomColors: return 1;
    case kCmdLibraryMaterials: return 2;
    case kCmdLibraryObjects: return 3;
    case kCmdLibraryTemplates: return 6;
    case kCmdLibraryPlants: return 4;
    case kCmdLibraryMouldings: return 7;
    case kCmdLibraryCustomTextures: return 9;
    case kCmdLibraryCustomPlants: return 10;
    case kCmdLibraryCustomMaterials: return 11;
    case kCmdLibrarySymbols: return 12;
    case kCmdLibraryTrim: return 15;
    case kCmdLibraryAccessories: return 16;
    case kCmdLibraryPaint: return 17;
    default: return 0;
  }
}

// The page of the kind, its selection and its fill.
void ShowPageOfKind() {
  const int16_t page = PageOfKind(LibraryNavigationKind());
  if (!page) return;
  // The page and selection are set before the fill, which takes no arguments and works from this
  // state. Pages 1, 2, 4 and 7 have no case of their own and go through RefreshLibraryBar.
  LibraryPage = page;
  SelectedEntryNumber = SavedSelection(page);
  switch (page) {
    case 3: FillObjectLibraryBar(); break;
    case 6: FillTemplateLibraryBar(); break;
    case 9: FillCustomTextureLibraryBar(); break;
    case 10: FillPlantLibraryBar(); break;
    case 11: FillCustomMaterialLibraryBar(); break;
    case 12: FillSymbolLibraryBar(); break;
    case 15: FillTrimLibraryBar(); break;
    case 16: FillAccessoryLibraryBar(); break;
    case 17: LoadPaintCatalog(); break;
    default: RefreshLibraryBar(); break;
  }
}

}  // namespace

// The caller owns the returned menu and has to destroy it; ShowLibraryNavigationMenu does so after
// tracking.
HMENU NavigationItemMenu(std::initializer_list<NavigationMenuItem> items, int32_t checked) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  for (const Item& i : items) Append(menu, i, checked);
  return menu;
}

int32_t MaterialGroupCount(int32_t first) {
  for (const Group& g : kMaterialGroups)
    if (g.first == first) return g.count;
  return 0;
}

int32_t PlantGroupCount(int32_t first) {
  for (const Group& g : kPlantGroups)
    if (g.first == first) return g.count;
  return 0;
}

HMENU BuildNavigationCategoryMenu(const char* currentCategory, char** table, int mode) {
  const std::string program = casarix::GetProgramFolder();
  if (program.empty() || !currentCategory || !table) return nullptr;
  // Cleared before the new menu exists, so that a failure to create one cannot leave ids pointing
  // at the paths of an earlier menu.
  ClearCategoryTable(table);
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  const LibraryFolderKind* kind = FindLibraryFolderKind(LibraryNavigationKind());
  // A kind without a category file gives an empty menu rather than null, so the callers can still
  // append their search or standard items.
  if (!kind) return menu;
  const std::string file = program + kind->categoryFile;
  const std::string k = kind->keyWord;
  const bool marking = CategoryMarkingAllowed();
  int count = 0;
  bool groupMarked = false;
  // Returns the slot's index plus one as the menu id: the first path goes into table[0] under id
  // 1. Zero stays free, since TrackPopupMenu returns it when nothing is chosen.
  auto store = [&](const std::string& path) {
    table[count] = CopySlot(path);
    return ++count;
  };
  for (int n = 1; count < kCategorySlots; ++n) {
    const std::string key = std::to_string(n) + k;
    const std::string name = ReadValue(k, key, file);
    if (name == "Done") break;
    const std::string folder = ReadValue(k, key + "Directory", file);
    // A category without a usable folder is passed over but its number is used up, so the loop
    // goes on to the next. A missing name ends the list.
    if (folder == "Done" || !IsSafeCategoryFolder(folder.c_str())) continue;
    if (mode == 2) {
      // Mode 2 looks for the one category whose name equals NavCategoryText exactly, lists its
      // subcategories and stops. If no name matches, the menu stays empty.
      if (name != NavCategoryText) continue;
      ForEachSubcategory(file, name, [&](const std::string& sub, const std::string& subFolder) {
        const std::string path = folder + "\\" + subFolder;
        const bool checked = marking && strcasecmp(path.c_str(), currentCategory) == 0;
        const int id = store(path);
        AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : 0), UINT_PTR(id), sub.c_str());
        return count < kCategorySlots;
      });
      break;
    }
    // In mode 1 a category with subcategories stands for its first one: choosing "Seating" with
    // Sofas and Chairs stores Seating\Sofas. The walk still covers the whole list, because the
    // current category may be a later one.
    std::string first;
    bool holdsCurrent = false;
    ForEachSubcategory(file, name, [&](const std::string&, const std::string& subFolder) {
      const std::string path = folder + "\\" + subFolder;
      if (first.empty()) first = path;
      if (strcasecmp(path.c_str(), currentCategory) == 0) holdsCurrent = true;
      return true;
    });
    if (!first.empty()) {
      // At most one group is ticked, the first in file order that holds the current category, even
      // if two categories share a folder.
      const bool checked = marking && holdsCurrent && !groupMarked;
      groupMarked = groupMarked || checked;
      const int id = store(first);
      // The ticked group is disabled as well. Choosing it again would otherwise jump from the
      // current subcategory back to the group's first one.
      AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED | MF_DISABLED : 0), UINT_PTR(id), name.c_str());
      if (g_groupMark) SetMenuItemBitmaps(menu, UINT(id), MF_BYCOMMAND, g_groupMark, nullptr);
    } else {
      const bool checked = marking && strcasecmp(folder.c_str(), currentCategory) == 0;
      const int id = store(folder);
      AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : 0), UINT_PTR(id), name.c_str());
    }
  }
  return menu;
}

HMENU BuildNavigationMenu(int row) {
  switch (row) {
    case 1: return RowOne();
    case 2: return RowTwo();
    case 3: return RowThree();
    default: return nullptr;
  }
}

void RunNavigationCommand(int32_t id) {
  // The fixed commands switch groups or fill the bar themselves. The ones that depend on the kind
  // mostly just change state, so the page is shown here after them.
  if (!RunFixedCommand(id)) {
    if (!RunKindCommand(id)) return;  // the map opens; the strip stays as it was
    ShowPageOfKind();
  }
  UpdateLibraryNavigation();
}

int ShowLibraryNavigationMenu(const RECT* rowRect, HWND strip, int row) {
  if (!rowRect || !strip || !LibraryDesignOpen()) return 0;
  if (g_groupMark) DeleteObject(g_groupMark);
  // Loaded before the menu is built, because the category items take the mark while they are being
  // appended.
  g_groupMark = LoadBitmap(TheProgram().resources, MAKEINTRESOURCE(CurrentPlanProfile().libraryBar.navigator.markBitmap));
  PopupMenuActive = 1;
  HMENU menu = BuildNavigationMenu(row);
  int chosen = 0;
  if (menu) {
    POINT at{rowRect->left, rowRect->top};
    ClientToScreen(strip, &at);
    // The menu's right edge is put at the row's left, so it opens beside the strip. TPM_RETURNCMD
    // makes the call return the chosen id instead of sending a command message, and 0 if the menu
    // is dismissed.
    chosen = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, at.x, at.y, 0, strip, nullptr));
    DestroyMenu(menu);
  }
  if (g_groupMark) DeleteObject(g_groupMark);
  g_groupMark = nullptr;
  // The command runs after the menu and its mark are gone, since it may open dialogs or refill the
  // bar. PopupMenuActive is still set during that time.
  if (chosen >= 1) RunNavigationCommand(chosen);
  PopupMenuActive = 0;
  return chosen;
}
