// The properties pane: one page window at the right of the frame that shows the selected
// objects of the working floor, or the active tool's defaults when nothing suitable is selected.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;

// The one page window, or none. The PageKind it was made for is kept in its DWLP_USER slot.
extern HWND PropertyPageWindow;
// How many objects the current update shows (walls count their segments in their own fill).
extern int32_t PageObjectCount;
// Set while the page shows a tool's defaults; create routines read it to choose a template.
extern uint8_t ToolDefaultsPage;
// What the right-hand pane shows: the ToolId of the defaults shown, -1 when the page has been
// hidden, or a library kind id.
extern int16_t PaneContentId;
// The first outermost group filled in the current update, or none.
extern ObjectRecord* PageFirstGroup;

// True while the page window exists and is shown.
bool IsPropertiesPaneShown();
// flag non-zero: builds the page from the selection; 0: shows the active tool's page only.
void UpdatePropertiesPane(int32_t flag);

// One step of the selection walk: false stops it. `kind` is the page chosen so far (0: none).
bool ChoosePageForObject(ObjectRecord* object, int32_t* kind);
bool ArePageKindsCompatible(int32_t current, int32_t candidate);
bool HasPropertyPage(ObjectRecord* object);
// The page an object is shown on: 194 for a part of a custom model, a fixture's subtype, else
// its kind.
int32_t OwnPageKind(ObjectRecord* object);
// Sets ToolDefaultsPage; 0 for a tool without a page.
int32_t PageKindForTool(int32_t toolId);
// The page's modeless dialog, hidden, the frame its parent; none for kinds without a page.
HWND CreatePropertyPage(int32_t pageKind);
// With an object: that object's values; without: the active tool's defaults, then the page is
// shown (or, for a tool without a page, `page` is hidden).
void FillPropertyPage(HWND page, ObjectRecord* object, bool first);
// The PageKind a page window was made for.
int32_t StoredPageKind(HWND page);
