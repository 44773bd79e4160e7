#include "pages/value_pages.h"

#include "core/design.h"
#include "core/object.h"
#include "core/opening_data.h"
#include "core/outline.h"
#include "core/selection.h"
#include "core/units.h"
#include "pages/format_fields.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

using namespace ValuePage;


// Which objects an edit reaches.
enum class Reach : uint8_t {
  kSelected,     // the selected top-level objects of the page's kinds
  kWallFixture,  // the wall fixtures of the page's subtype with a selected point, in every wall
  kEveryPoint,   // the selected objects of the page's kinds, the value in each of their points
};

using ObjectSlot = float* (*)(ObjectRecord*);
using DefaultSlot = float* (*)(DesignSettings*);

struct ValueField {
  int control;
  const char* label;
  ObjectSlot object;     // where an object of the page keeps the value
  DefaultSlot byDefault;
};

struct ValuePageRow {
  int templateId;
  int16_t kinds[3];  // 0-terminated
  int32_t subtype;   // wall fixtures: the subtype of the page
  Reach reach;
  int32_t type;      // kPropertyLength or kPropertyAngle
  float low, high;   // accepted strictly between (lengths in inches)
  bool objectInPoints, defaultInPoints;
  ValueField fields[2];
};

float* OpeningWidth(ObjectRecord* o) { return &static_cast<OpeningData*>(o->kindData)->width; }
float* OpeningHeight(ObjectRecord* o) { return &static_cast<OpeningData*>(o->kindData)->height; }
template <int n>
float* KindValue(ObjectRecord* o) {
  return &o->kindValues[n];
}
float* FirstPointAngle(ObjectRecord* o) { return &o->firstPoint->elevation; }
float* Width(ObjectRecord* o) { return &o->width; }

const ValuePageRow kBath = {3008, {ObjectKind::WallFixture}, ObjectKind::Bath, Reach::kWallFixture, kPropertyLength,
                            0.01f, 10000.0f, true, false,
                            {{kFirst, "Bath Tub Length", OpeningWidth, [](DesignSettings* s) { return &s->bathTubSize[0]; }},
                             {kSecond, "Bath Tub Width", OpeningHeight, [](DesignSettings* s) { return &s->bathTubSize[1]; }}}};
const ValuePageRow kSpa = {3009, {ObjectKind::WallFixture}, ObjectKind::Spa, Reach::kWallFixture, kPropertyLength,
                           0.01f, 10000.0f, true, false,
                           {{kFirst, "Spa Tub Length", OpeningWidth, [](DesignSettings* s) { return &s->spaTubSize[0]; }},
                            {kSecond, "Spa Tub Width", OpeningHeight, [](DesignSettings* s) { return &s->spaTubSize[1]; }}}};
const ValuePageRow kShower = {3010, {ObjectKind::WallFixture}, ObjectKind::Shower, Reach::kWallFixture,
                              kPropertyLength, 0.01f, 10000.0f, true, false,
                              {{kFirst, "Shower Length", OpeningWidth, [](DesignSettings* s) { return &s->showerSize[0]; }},
                               {kSecond, "Shower Width", OpeningHeight, [](DesignSettings* s) { return &s->showerSize[1]; }}}};
const ValuePageRow kDuct = {3013, {ObjectKind::HvacDuct}, 0, Reach::kSelected, kPropertyLength, 0.01f, 10000.0f, false,
                            false,
                            {{kFirst, "HVAC Duct Width", KindValue<2>, [](DesignSettings* s) { return &s->ductSize[0]; }},
                             {kSecond, "HVAC Duct Depth", KindValue<3>, [](DesignSettings* s) { return &s->ductSize[1]; }}}};
const ValuePageRow kSlope = {3020, {ObjectKind::SlopeLot, ObjectKind::SlopeSection}, 0, Reach::kEveryPoint,
                             kPropertyAngle, 0.01f, 60.1f, false, false,
                             {{kFirst, "Topo Slope Angle", FirstPointAngle, [](DesignSettings* s) { return &s->topographySlope; }},
                              {}}};
const ValuePageRow kTopography = {3021, {ObjectKind::Topography}, 0, Reach::kSelected, kPropertyLength, -10000.0f,
                                  10000.0f, true, true,
                                  {{kFirst, "Topo Elevation", Width, [](DesignSettings* s) { return &s->topographyElevation; }},
                                   {}}};
const ValuePageRow kBeam = {3025, {ObjectKind::FoundationBeam}, 0, Reach::kSelected, kPropertyLength, 0.01f, 51.0f,
                            false, false,
                            {{kFirst, "Foundation Beam Width", KindValue<3>, [](DesignSettings* s) { return &s->beamWidth; }},
                             {kSecond, "Foundation Beam Depth", KindValue<2>, [](DesignSettings* s) { return &s->beamDepth; }}}};
const ValuePageRow kPier = {3026, {ObjectKind::FoundationPier}, 0, Reach::kSelected, kPropertyLength, 0.01f, 51.0f,
                            false, false,
                            {{kFirst, "Foundation Pier Diameter", KindValue<0>, [](DesignSettings* s) { return &s->pierDiameter; }},
                             {}}};

bool OfPage(const ValuePageRow& row, const ObjectRecord* o) {
  if (!o) return false;
  bool kind = false;
  for (int16_t k : row.kinds)
    if (k && k == o->kind) kind = true;
  if (!kind) return false;
  switch (row.reach) {
    case Reach::kWallFixture: return o->subtype == row.subtype && o->kindData;
    case Reach::kEveryPoint: return o->firstPoint != nullptr;
    case Reach::kSelected: return true;
  }
  return false;
}

// An angle field for one more filled object: the first writes it; a later one keeps it only where
// it shows the same angle.
void SetPropertyAngleValue(HWND page, int control, float degrees, bool first) {
  if (first || GetDialogAngle(page, control, false) == degrees) SetDialogAngle(page, control, degrees, 0, false);
  else SetDlgItemText(page, control, "");
}

void ShowValue(HWND page, const ValuePageRow& row, int control, float value, bool first) {
  DesignSettings* s = ActiveSettings();
  if (row.type == kPropertyAngle) SetPropertyAngleValue(page, control, value, first);
  else SetPropertyEditValue(static_cast<int16_t>(control), value, s, page, first ? 1 : 0);
}

void Fill(const ValuePageRow& row, HWND page, ObjectRecord* o, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  for (const ValueField& f : row.fields) {
    if (!f.control) continue;
    if (!o) {
      const float v = *f.byDefault(s);
      ShowValue(page, row, f.control, row.defaultInPoints ? PlanPointsToDesign(v, s, 0) : v, true);
    } else if (OfPage(row, o)) {
      const float v = *f.object(o);
      ShowValue(page, row, f.control, row.objectInPoints ? PlanPointsToDesign(v, s, 0) : v, first);
    }
  }
  FocusPlanCanvas();
}

// The value into every object the edit reaches.
void Store(const ValuePageRow& row, const ValueField& f, float value) {
  LayerRecord* floor = ActiveDesign->workingFloor;
  if (row.reach == Reach::kWallFixture) {
    for (ObjectRecord* wall = floor->firstObject; wall; wall = wall->next) {
      if (wall->kind != ObjectKind::Wall) continue;
      bool changed = false;
      for (ObjectRecord* c = wall->firstChild; c; c = c->next) {
        if (!OfPage(row, c) || !HasSelectedPoint(c)) continue;
        *f.object(c) = value;
        changed = true;
      }
      if (changed) RefitWallAfterAttachments(wall);
    }
    return;
  }
  ForEachSelectedObjectOfKinds(row.kinds, [&](ObjectRecord* o) {
    if (!OfPage(row, o)) return;
    if (row.reach == Reach::kEveryPoint) {
      for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->elevation = value;
    } else {
      *f.object(o) = value;
    }
  });
}

bool Commit(const ValuePageRow& row, const ValueField& f, HWND page, DesignSettings* s) {
  const float v = row.type == kPropertyAngle ? GetDialogAngle(page, f.control, false) : GetDialogLength(page, f.control);
  if (!(v > row.low && v < row.high)) return false;
  const float points = DesignToPlanPoints(v, s, 0);
  Store(row, f, row.objectInPoints ? points : v);
  *f.byDefault(s) = row.defaultInPoints ? points : v;
  FinishPropertyEdit(f.label);
  return true;
}

HWND Create(const ValuePageRow& row, DLGPROC procedure) {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(row.templateId), TheProgram().frame, procedure);
}

INT_PTR Proc(const ValuePageRow& row, HWND page, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_COMMAND: {
      DesignRecord* design = ActiveDesign;
      if (!design || !design->settings || !design->workingFloor) return 0;
      const int control = LOWORD(wParam);
      for (const ValueField& f : row.fields) {
        if (!f.control || f.control != control) continue;
        if (HandlePropertyEdit(page, control, HIWORD(wParam), design->settings, row.type) &&
            !Commit(row, f, page, design->settings))
          RefusePropertyInput(page, control);
      }
      return 0;
    }
    default: return 0;
  }
}

}  // namespace

#define VALUE_PAGE(Name, row)                                                                          \
  HWND Create##Name##PropertyPage() { return Create(row, Name##PropertyPageProc); }                    \
  void Fill##Name##PropertyPage(HWND page, ObjectRecord* o, bool first) { Fill(row, page, o, first); } \
  INT_PTR Name##PropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {                     \
    return Proc(row, page, message, wParam);                                                           \
  }

VALUE_PAGE(Bath, kBath)
VALUE_PAGE(Spa, kSpa)
VALUE_PAGE(Shower, kShower)
VALUE_PAGE(Duct, kDuct)
VALUE_PAGE(Slope, kSlope)
VALUE_PAGE(Topography, kTopography)
VALUE_PAGE(Beam, kBeam)
VALUE_PAGE(Pier, kPier)
