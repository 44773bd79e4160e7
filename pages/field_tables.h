// The value fields of a properties page as rows of a table: which control shows the value, the
// undo label of an edit, where an object of the page and the design's defaults keep it, and what
// the field accepts. A page lists its fields once; filling the page, checking an entry and
// committing it read the rows, and the page's own code does only what is particular to it (which
// objects an edit reaches, and what else changes with them).
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/wintypes.h"

struct DesignRecord;
struct DesignSettings;
struct ObjectRecord;

struct PageField {
  int control = 0;
  const char* label = nullptr;
  // Where an object of the page keeps the value (null: the page has no object value here).
  float* (*object)(ObjectRecord*) = nullptr;
  // Where the defaults keep it, for the next object drawn.
  float* (*byDefault)(DesignSettings*) = nullptr;
  bool objectInPoints = false;   // the object keeps plan points, the field shows design lengths
  bool defaultInPoints = false;  // so do the defaults
  int32_t type = 0;              // kPropertyLength or kPropertyAngle
  float low = 0.01f;             // the entry is accepted above low (or from it, lowIncluded)
  float high = 10000.0f;         // and below high
  bool lowIncluded = false;
  // A page whose lower bound moves with its other controls checks the entry here instead.
  bool (*accepts)(float value) = nullptr;
  // An elevation: the elevation pane takes the new value in.
  bool refreshesElevation = false;
};

using PageFieldTable = std::span<const PageField>;

const PageField* FindPageField(PageFieldTable table, int control);
bool PageFieldAccepts(const PageField& field, float value);

// Shows a value in design units: a length through the design's units, an angle in degrees. A
// later object (first false) keeps the value only where it shows the same one.
void ShowPageFieldValue(HWND page, const PageField& field, float value, bool first);
// The field's value in an object of the page, or in the defaults.
void ShowObjectPageField(HWND page, const PageField& field, ObjectRecord* object, bool first);
void ShowDefaultPageField(HWND page, const PageField& field);

// What an accepted entry stores into the objects the edit reaches: the field and the value as
// the objects keep it (plan points where the field says so).
using PageFieldStore = std::function<void(const PageField& field, float stored)>;

// An entry of the field committed: read, checked, stored into the objects and the defaults, then
// recorded under the field's label. False when the field refuses it (nothing changes then).
bool CommitPageField(HWND page, const PageField& field, DesignRecord* design, const PageFieldStore& store);

// A page's WM_COMMAND for its fields: true when `control` is one of the table's, the entry then
// handled as the fields handle typing (committed on Enter or leaving, refused with the beep).
bool HandlePageFieldCommand(HWND page, PageFieldTable table, int control, int notification, DesignRecord* design,
                            const PageFieldStore& store);

// The value slots of a wall opening's data (doors, windows, accessories, wall fixtures).
float* OpeningWidthSlot(ObjectRecord* o);
float* OpeningHeightSlot(ObjectRecord* o);
float* OpeningElevationSlot(ObjectRecord* o);
float* OpeningTrimSlot(ObjectRecord* o);
float* OpeningOffsetSlot(ObjectRecord* o);
