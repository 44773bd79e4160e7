/*
 * Reads, checks, shows and commits page fields by their table rows. A page's command goes to
 * HandlePageFieldCommand, which finds the row, lets the edit helper decide whether the entry is
 * finished, and then commits or refuses it. Filling runs the other way, from an object or the
 * defaults through ShowPageFieldValue into the control. The slot functions at the end give rows a
 * pointer to the stored value.
 */
#include "pages/field_tables.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/text/units.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "platform/ui/ui.h"
#include "services/shell_requests.h"

// The result points into the caller's table and is valid only as long as that table. Rows with
// control 0 are never found.
const PageField* FindPageField(PageFieldTable table, int control) {
  for (const PageField& f : table)
    if (f.control && f.control == control) return &f;
  return nullptr;
}

bool PageFieldAccepts(const PageField& field, float value) {
  // A row's own check replaces low and high altogether; they are not tested in addition.
  if (field.accepts) return field.accepts(value);
  const bool aboveLow = field.lowIncluded ? value >= field.low : value > field.low;
  // With the default bounds 0.01 is refused, 0.02 passes and 10000 is refused.
  return aboveLow && value < field.high;
}

void ShowPageFieldValue(HWND page, const PageField& field, float value, bool first) {
  if (field.type == kPropertyAngle) {
    // For later objects the angle already shown is read back and compared: 30 followed by 45
    // blanks the field.
    if (first || GetDialogAngle(page, field.control, false) == value)
      SetDialogAngle(page, field.control, value, 0, false);
    else
      SetDlgItemText(page, field.control, "");
    return;
  }
  SetPropertyEditValue(static_cast<int16_t>(field.control), value, ActiveSettings(), page, first ? 1 : 0);
}

void ShowObjectPageField(HWND page, const PageField& field, ObjectRecord* object, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!s || !field.object) return;
  const float v = *field.object(object);
  ShowPageFieldValue(page, field, field.objectInPoints ? PlanPointsToDesign(v, s, 0) : v, first);
}

void ShowDefaultPageField(HWND page, const PageField& field) {
  DesignSettings* s = ActiveSettings();
  if (!s || !field.byDefault) return;
  const float v = *field.byDefault(s);
  ShowPageFieldValue(page, field, field.defaultInPoints ? PlanPointsToDesign(v, s, 0) : v, true);
}

bool CommitPageField(HWND page, const PageField& field, DesignRecord* design, const PageFieldStore& store) {
  DesignSettings* s = design->settings;
  const float v = field.type == kPropertyAngle ? GetDialogAngle(page, field.control, false)
                                               : GetDialogLength(page, field.control);
  // The check sees the value in the units shown, before any conversion, and precedes every write,
  // so a refusal leaves defaults and objects alone.
  if (!PageFieldAccepts(field, v)) return false;
  const float points = DesignToPlanPoints(v, s, 0);
  // Defaults and objects may keep different units, so each takes points or the shown value by its
  // own flag.
  if (field.byDefault) *field.byDefault(s) = field.defaultInPoints ? points : v;
  store(field, field.objectInPoints ? points : v);
  FinishPropertyEdit(field.label);
  if (field.refreshesElevation) RefreshElevationPane(s, design->firstFloor, true);
  return true;
}

bool HandlePageFieldCommand(HWND page, PageFieldTable table, int control, int notification, DesignRecord* design,
                            const PageFieldStore& store) {
  const PageField* field = FindPageField(table, control);
  if (!field) return false;
  if (HandlePropertyEdit(page, control, notification, design->settings, field->type) &&
      !CommitPageField(page, *field, design, store))
    RefusePropertyInput(page, control);
  // True says the control belongs to the table, even if the entry was refused or is still being
  // typed.
  return true;
}

namespace {
// The cast is unchecked: pass only objects whose kindData holds an OpeningData.
OpeningData* Opening(ObjectRecord* o) { return static_cast<OpeningData*>(o->kindData); }
}  // namespace

// These return addresses inside the object's own data, so writing through one changes the object
// at once.
float* OpeningWidthSlot(ObjectRecord* o) { return &Opening(o)->width; }
float* OpeningHeightSlot(ObjectRecord* o) { return &Opening(o)->height; }
float* OpeningElevationSlot(ObjectRecord* o) { return &Opening(o)->elevation; }
float* OpeningTrimSlot(ObjectRecord* o) { return &Opening(o)->trimWidth; }
float* OpeningOffsetSlot(ObjectRecord* o) { return &Opening(o)->swingOrOffset; }
