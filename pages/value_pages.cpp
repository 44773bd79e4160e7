#include "pages/value_pages.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "pages/field_tables.h"
#include "services/dialog_fields.h"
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

struct ValuePageRow {
  int templateId;
  int16_t kinds[3];  // 0-terminated
  int32_t subtype;   // wall fixtures: the subtype of the page
  Reach reach;
  PageField fields[2];
};

// A size: a length between 0.01 and `high` inches, kept in plan points by the wall fixtures.
constexpr PageField Size(int control, const char* label, ObjectSlot object, DefaultSlot byDefault, bool inPoints,
                         float high = 10000.0f) {
  return {.control = control, .label = label, .object = object, .byDefault = byDefault, .objectInPoints = inPoints,
          .type = kPropertyLength, .high = high};
}

template <int n>
float* KindValue(ObjectRecord* o) {
  return &o->kindValues[n];
}
float* FirstPointAngle(ObjectRecord* o) { return &o->firstPoint->elevation; }
float* Width(ObjectRecord* o) { return &o->width; }

const ValuePageRow kBath = {3008, {ObjectKind::WallFixture}, ObjectKind::Bath, Reach::kWallFixture,
                            {Size(kFirst, "Bath Tub Length", OpeningWidthSlot, [](DesignSettings* s) { return &s->bathTubSize[0]; }, true),
                             Size(kSecond, "Bath Tub Width", OpeningHeightSlot, [](DesignSettings* s) { return &s->bathTubSize[1]; }, true)}};
const ValuePageRow kSpa = {3009, {ObjectKind::WallFixture}, ObjectKind::Spa, Reach::kWallFixture,
                           {Size(kFirst, "Spa Tub Length", OpeningWidthSlot, [](DesignSettings* s) { return &s->spaTubSize[0]; }, true),
                            Size(kSecond, "Spa Tub Width", OpeningHeightSlot, [](DesignSettings* s) { return &s->spaTubSize[1]; }, true)}};
const ValuePageRow kShower = {3010, {ObjectKind::WallFixture}, ObjectKind::Shower, Reach::kWallFixture,
                              {Size(kFirst, "Shower Length", OpeningWidthSlot, [](DesignSettings* s) { return &s->showerSize[0]; }, true),
                               Size(kSecond, "Shower Width", OpeningHeightSlot, [](DesignSettings* s) { return &s->showerSize[1]; }, true)}};
const ValuePageRow kDuct = {3013, {ObjectKind::HvacDuct}, 0, Reach::kSelected,
                            {Size(kFirst, "HVAC Duct Width", KindValue<2>, [](DesignSettings* s) { return &s->ductSize[0]; }, false),
                             Size(kSecond, "HVAC Duct Depth", KindValue<3>, [](DesignSettings* s) { return &s->ductSize[1]; }, false)}};
const ValuePageRow kSlope = {3020, {ObjectKind::SlopeLot, ObjectKind::SlopeSection}, 0, Reach::kEveryPoint,
                             {{.control = kFirst, .label = "Topo Slope Angle", .object = FirstPointAngle,
                               .byDefault = [](DesignSettings* s) { return &s->topographySlope; },
                               .type = kPropertyAngle, .high = 60.1f},
                              {}}};
const ValuePageRow kTopography = {3021, {ObjectKind::Topography}, 0, Reach::kSelected,
                                  {{.control = kFirst, .label = "Topo Elevation", .object = Width,
                                    .byDefault = [](DesignSettings* s) { return &s->topographyElevation; },
                                    .objectInPoints = true, .defaultInPoints = true, .type = kPropertyLength,
                                    .low = -10000.0f},
                                   {}}};
const ValuePageRow kBeam = {3025, {ObjectKind::FoundationBeam}, 0, Reach::kSelected,
                            {Size(kFirst, "Foundation Beam Width", KindValue<3>, [](DesignSettings* s) { return &s->beamWidth; }, false, 51.0f),
                             Size(kSecond, "Foundation Beam Depth", KindValue<2>, [](DesignSettings* s) { return &s->beamDepth; }, false, 51.0f)}};
const ValuePageRow kPier = {3026, {ObjectKind::FoundationPier}, 0, Reach::kSelected,
                            {Size(kFirst, "Foundation Pier Diameter", KindValue<0>, [](DesignSettings* s) { return &s->pierDiameter; }, false, 51.0f),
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

void Fill(const ValuePageRow& row, HWND page, ObjectRecord* o, bool first) {
  if (!page || !ActiveSettings()) return;
  for (const PageField& f : row.fields) {
    if (!f.control) continue;
    if (!o) ShowDefaultPageField(page, f);
    else if (OfPage(row, o)) ShowObjectPageField(page, f, o, first);
  }
  FocusPlanCanvas();
}

// The value into every object the edit reaches.
void Store(const ValuePageRow& row, const PageField& f, float value) {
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
      HandlePageFieldCommand(page, row.fields, LOWORD(wParam), HIWORD(wParam), design,
                             [&](const PageField& f, float stored) { Store(row, f, stored); });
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
