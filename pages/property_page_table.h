// The page table of the properties pane: for every page kind its dialog template, its three
// routines (create, fill, dialog procedure), the tools whose defaults it shows and whether it
// fills selected objects.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;

// The routine triple every page has.
using PropertyPageCreate = HWND (*)();
using PropertyPageFill = void (*)(HWND page, ObjectRecord* object, bool first);

// How a page chooses its template when it is made.
enum class PageTemplateChoice : uint8_t {
  kFixed,          // always `templateName`
  kDeck,           // objects 3014, the deck tools 30141
  kDetail,         // objects 3022; tools 3022 (7705), 3024 (7706), 3023 (the others)
  kLight,          // objects "PROP_LIGHT", the light tool "PROP_LIGHT_TOOL"
  kToolModeOnly,   // a window only while the page shows a tool's defaults
};

struct PropertyPageRow {
  const char* caption;              // what the page shows, for the page's own caption
  int32_t templateId;               // the template by number, or 0
  const char* templateName;         // the template by name when it has no number
  int32_t kinds[12];                // the PageKinds served, 0-terminated
  int32_t tools[8];                 // the ToolIds mapped to this page, 0-terminated
  int32_t toolPageKind;             // what the tools give; 0: each tool is its own PageKind
  bool objectFill;                  // FillPropertyPage fills selected objects of it
  PageTemplateChoice choice;
  PropertyPageCreate create = nullptr;  // null: the page without fields
  PropertyPageFill fill = nullptr;
  DLGPROC procedure = nullptr;
};

// Every row; the table ends with the row count.
const PropertyPageRow* PropertyPageRows();
int PropertyPageRowCount();
// The row serving a PageKind, or null.
const PropertyPageRow* PropertyPageRowForKind(int32_t pageKind);
// The row whose tool column holds the ToolId, or null.
const PropertyPageRow* PropertyPageRowForTool(int32_t toolId);

// A page that has no fields of its own yet: its template names the page kind, its fill shows
// nothing and its procedure places the page. Rows for pages not written yet use these.
HWND CreateLeastPropertyPage(const PropertyPageRow& row);
INT_PTR LeastPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The template a row's create routine takes for the current update (ToolDefaultsPage and the
// active ToolId decide for the deck, detail and light pages), as CreateDialog takes it; null
// when the page makes no window (receptacle and switch pages outside tool mode).
LPCSTR PropertyPageTemplate(const PropertyPageRow& row);

// Hears every fill FillPropertyPage makes (the page's fill routine runs as well); null: nobody.
using PropertyFillObserver = void (*)(int32_t pageKind, ObjectRecord* object, bool first);
void SetPropertyFillObserver(PropertyFillObserver observer);
void NotePropertyFill(int32_t pageKind, ObjectRecord* object, bool first);
