#include "library/plant_fill.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/geometry/outline_geometry.h"
#include "core/geometry/outline_vertices.h"
#include "core/kinds/plant_factory.h"
#include "core/kinds/plant_info.h"
#include "core/kinds/plant_library.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "library/library_entries.h"
#include "library/library_state.h"
#include "library/plant_bar.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/shell_requests.h"
#include "view3d/tessellation.h"

namespace {

constexpr int32_t kPlantsGroup = 4;

struct FillPlant {
  int32_t id = 0;
  std::string imagePath;  // a custom plant's picture; empty for a built-in plant
};

// The plant the library bar has selected: the selected entry's own record, so that the plant
// filter, the empty slot in a long group and the search hits cannot shift it.
bool FindFillPlant(FillPlant* out) {
  if (LibraryPage != 4 && LibraryPage != 10) return false;
  const int32_t selection = SavedSelection(LibraryPage);
  if (selection <= 0) return false;
  const LibraryItemFiles* f = LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, selection));
  if (!f) return false;
  if (LibraryPage == 10) {
    if (!f->dataPath || !f->dataPath[0]) return false;
    out->imagePath = f->dataPath;
    return true;
  }
  if (f->itemId < kFirstLibraryPlantId || f->itemId > kLastLibraryPlantId) return false;
  out->id = f->itemId;
  return true;
}

void Tell(const char* text, UINT icon = MB_ICONEXCLAMATION) {
  MessageBox(nullptr, LookupUiText(text), ProgramTitle, MB_OK | icon | MB_TASKMODAL);
}

int32_t PointCount(const ObjectRecord* o) {
  int32_t n = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) ++n;
  return n;
}

// The outline's samples in the plan's x-z plane (z copied into y for the inside test).
struct PlanOutline {
  OutlineVertex* vertices = nullptr;
  int32_t count = 0;
  explicit PlanOutline(ObjectRecord* o) {
    count = PointCount(o);
    vertices = BuildCurveOutlineVertices(o->firstPoint, &count);
    if (!vertices) count = 0;
    for (int32_t i = 0; i < count; ++i) vertices[i].y = vertices[i].z;
  }
  ~PlanOutline() { std::free(vertices); }
  PlanOutline(const PlanOutline&) = delete;
  PlanOutline& operator=(const PlanOutline&) = delete;
  double Perimeter(bool closed) const {
    double length = 0;
    for (int32_t i = 0; i + 1 < count; ++i) length += std::hypot(vertices[i + 1].x - vertices[i].x, vertices[i + 1].z - vertices[i].z);
    if (closed && count > 2) length += std::hypot(vertices[0].x - vertices[count - 1].x, vertices[0].z - vertices[count - 1].z);
    return length;
  }
  double Area() const {
    double twice = 0;
    for (int32_t i = 0; i < count; ++i) {
      const OutlineVertex& a = vertices[i];
      const OutlineVertex& b = vertices[(i + 1) % count];
      twice += double(a.x) * b.z - double(b.x) * a.z;
    }
    return std::fabs(twice) / 2;
  }
};

// How many plants the choice would place, roughly: the perimeter's steps and edges, and the
// area's share of the grid.
double EstimatePlants(ObjectRecord* o, const PlantFillChoice& choice, double spacing) {
  PlanOutline outline(o);
  double n = 0;
  if (choice.perimeter) n += outline.Perimeter(o->closed != 0) / spacing + PointCount(o);
  if (choice.fillArea) n += outline.Area() / (spacing * spacing);
  return n;
}

// Places the plants one at a time: each is made, centred on its place and left selected until
// the next one comes, so the walk never touches the rest of the design. Every plant of a fill is
// the same plant: its description is read from its file once, and each plant gets a copy.
class Planter {
 public:
  Planter(DesignRecord* d, const FillPlant& plant)
      : design_(d),
        plant_(plant),
        description_(plant.imagePath.empty() ? NewPlantInfoById(plant.id)
                                             : NewPlantInfoFromFile(plant.imagePath.c_str())) {}
  ~Planter() { FreePlantInfo(description_); }
  Planter(const Planter&) = delete;
  Planter& operator=(const Planter&) = delete;
  void Place(float x, float z) {
    LayerRecord* floor = design_->workingFloor;
    ObjectRecord* o = plant_.imagePath.empty()
                          ? CreateLibraryPlantObject(floor, true, plant_.id, description_)
                          : CreateCustomPlantObject(floor, true, plant_.imagePath.c_str(), description_);
    if (!o) return;  // its place stays empty; the fill goes on
    if (last_) SelectPlanObject(last_, 2, false);
    SelectPlanObject(o, 1, false);
    last_ = o;
    float box[6];
    ResetBox(box);
    AccumulateObjectExtents(o, false, box, false);
    TransformParams move{};
    move.offset[0] = x - (box[1] + (box[4] - box[1]) / 2);
    move.offset[2] = z - (box[2] + (box[5] - box[2]) / 2);
    move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
    ApplyOperationToObject(o, false, kOperationMove, &move);
    ++placed_;
  }
  int placed() const { return placed_; }

 private:
  DesignRecord* design_;
  FillPlant plant_;
  PlantInfo* description_;  // null when memory ran out: each plant then reads its own
  ObjectRecord* last_ = nullptr;
  int placed_ = 0;
};

bool PlantPerimeter(ObjectRecord* o, float spacing, Planter& planter) {
  EdgeLeftoverDistance = 0.0f;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    OutlinePoint* n = p->next ? p->next : (o->closed ? o->firstPoint : nullptr);
    if (!n || n == p) continue;
    float d = EdgeLeftoverDistance;
    float at[2];
    while (PointAtDistanceOnEdge(p, n, at, d)) {
      planter.Place(at[0], at[1]);
      d += spacing;
      if (TakeEscapeKeyDown()) return true;
    }
  }
  return false;
}

bool PlantGrid(ObjectRecord* o, float spacing, Planter& planter) {
  PlanOutline outline(o);
  if (!outline.vertices) return false;
  const float* box = o->box;
  for (float x = box[1] + 0.5f; x <= box[4]; x += spacing) {
    for (float z = box[2] + 0.5f; z <= box[5]; z += spacing) {
      if (IsPointInVertexPolygon(x, z, outline.vertices, outline.count)) planter.Place(x, z);
      if (TakeEscapeKeyDown()) return true;
    }
  }
  return false;
}

}  // namespace

void FillAreaWithPlants(ObjectRecord* object) {
  DesignRecord* d = ActiveDesign;
  DesignSettings* settings = ActiveSettings();
  if (!object || !d || !settings || !d->workingFloor) return;
  // Hidden while the fill runs, shown again (and rebuilt) when it ends; the user's preferences
  // are not touched.
  PlantBarHidden hidden;
  if (CurrentToolGroup != kPlantsGroup) {
    const int32_t previous = CurrentToolGroup;
    CurrentToolGroup = kPlantsGroup;
    SwitchToolGroup(previous, kPlantsGroup);
  }
  FillPlant plant;
  if (!FindFillPlant(&plant)) {
    const int32_t previous = CurrentToolGroup;
    CurrentToolGroup = kPlantsGroup;
    SwitchToolGroup(previous, kPlantsGroup);
    Tell("A plant needs to be selected from the preview list before using this option.");
    return;
  }
  const auto choose = TheShellRequests().choosePlantFill;
  PlantFillChoice choice;
  if (!choose || !choose(settings, object->closed != 0, &choice)) {
    InvalidatePlanView();
    return;
  }
  if (!choice.perimeter && !choice.fillArea) {
    InvalidatePlanView();
    return;
  }
  const float spacing = DesignToPlanPoints(choice.spacing, settings, 0);
  if (!std::isfinite(spacing) || spacing <= 0.0f) {
    Tell("The plant spacing must be at least one inch.");
    return;
  }
  const int32_t corners = PointCount(object);
  if (corners < 2 || (choice.fillArea && corners < 3)) {
    Tell("The outline needs at least three corners to be filled with plants.");
    return;
  }
  const double estimate = EstimatePlants(object, choice, spacing);
  if (!(estimate <= kPlantFillRefusedCount)) {
    char text[200];
    std::snprintf(text, sizeof text, LookupUiText("The spacing is too small: this fill would place more than %d plants."),
                  kPlantFillRefusedCount);
    MessageBox(nullptr, text, ProgramTitle, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return;
  }
  if (estimate > kPlantFillQuestionCount) {
    char text[200];
    std::snprintf(text, sizeof text, LookupUiText("This fill will place about %d plants. Do you want to go on?"),
                  static_cast<int>(estimate + 0.5));
    if (MessageBox(nullptr, text, ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES) return;
  }
  SetListSelection(d->firstFloor, 2, false);
  Planter planter(d, plant);
  bool escape = choice.perimeter && PlantPerimeter(object, spacing, planter);
  if (!escape && choice.fillArea) escape = PlantGrid(object, spacing, planter);
  PushUndoState(LookupUiText("Plant Fill"));
  if (escape) DiscardKeyboardMessages();
  InvalidatePlanView();
}
