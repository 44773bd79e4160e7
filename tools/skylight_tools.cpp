// The skylight, custom skylight and dormer cut-out tools: a click places a skylight of the
// current shape and size on the roof surface under it, or the custom skylight chosen in the
// library; the dormer tool takes a closed outline drawn on one roof surface. What does not lie
// wholly on one surface (or, for skylights, overlaps another skylight) is refused.
#include "builders/custom_components.h"
#include "builders/roof_builder.h"
#include "builders/roof_cutouts.h"
#include "builders/roof_fitting.h"
#include "builders/roof_regions.h"
#include "builders/skylight_outline.h"
#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/kinds/roof_attachment.h"
#include "core/kinds/skylight_outline.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/outline_tool.h"
#include "tools/tool_handlers.h"
#include "view3d/render_items.h"

#include <cstdlib>

namespace {

// Turns a click or a drawn outline into a child object of a roof, with its own attachment data.
// The skylight tool tests the plain shape against the roofs before it creates anything, while the
// custom tool must first build its parts to know their footprint and frees them if no roof fits.
// The dormer tool starts from an outline already on the floor and moves it into the roof. In each
// case the object is fitted to the roof's plane and measured before it joins the roof, whose 3D
// model is updated last.
constexpr RGB16 kSkylightPenColour = {0xB0B0, 0x7C7C, 0x1E1E};
constexpr RGB16 kSkylightFrameColour = {28784, 28784, 28784};
constexpr int32_t kSkylightMaterial = 2218;
constexpr int32_t kRoofingCategory = 16;
// An unturned skylight has the angle 90, not 0; the record and the geometry calls must be given
// the same value.
constexpr float kUnturned = 90.0f;
constexpr int32_t kDefaultTextureSize = 100;

constexpr const char* kSkylightRefused =
    "The skylight was either not placed on a roof, overlaps another skylight, or there is not enough space for it "
    "on the roof.";
constexpr const char* kDormerOffRoof = "A dormer cutout must be drawn within a roof object.";
constexpr const char* kDormerNotWithin = "The dormer cutout must reside completely within a single roof object.";

void Refuse(const char* text) {
  // The box has no owner window, so MB_TASKMODAL is what keeps the program's other windows
  // disabled until it is answered.
  MessageBox(nullptr, LookupUiText(text), ProgramTitle, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

bool HasDesignWithFloors() {
  return ActiveDesign && ActiveSettings() && ActiveDesign->firstFloor && ActiveDesign->workingFloor;
}

// The XOR rectangle of the current skylight size about (x, z), projected into the view.
void DrawSkylightFeedback(const DesignSettings* s, float x, float z) {
  PlanCanvasDC canvas;
  if (!canvas.dc) return;
  const float w = DesignToPlanPoints(s->skylightWidth, s, 0), d = DesignToPlanPoints(s->skylightHeight, s, 0);
  // Half the size goes to each side of the pointer: 20 by 10 about (100, 25) runs from (90, 20) to
  // (110, 30). Just these two corners are projected, and the other two are combined from them.
  float x1 = x - w / 2, y1 = 0, z1 = z - d / 2, x2 = x + w / 2, y2 = 0, z2 = z + d / 2;
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, 0);
  if (!IsInsidePlanClip(x1, y1, x2, y2)) return;
  const POINT c[5] = {{RoundToDevice(x1), RoundToDevice(y1)}, {RoundToDevice(x2), RoundToDevice(y1)},
                      {RoundToDevice(x2), RoundToDevice(y2)}, {RoundToDevice(x1), RoundToDevice(y2)},
                      {RoundToDevice(x1), RoundToDevice(y1)}};
  MoveToEx(canvas.dc, c[0].x, c[0].y, nullptr);
  // LineTo leaves out its end pixel, so the closed path touches each corner once. Under XOR a
  // corner drawn twice would vanish.
  for (int i = 1; i < 5; ++i) LineTo(canvas.dc, c[i].x, c[i].y);
}

// A new skylight of the shape on the working floor (in no list) with its kind data: the
// design's skylight size, unturned, the frame's default finishes. Null when either cannot be
// made.
ObjectRecord* CreateSkylight(const DesignSettings* s, int16_t shape) {
  ObjectRecord* sky = CreateObject(ObjectKind::Skylight, 1, 1, &kSkylightPenColour, &s->fillColour, 1.0f, 6, 0,
                                   nullptr, nullptr, nullptr, nullptr, ActiveDesign->workingFloor, nullptr);
  if (!sky) return nullptr;
  // Zeroed memory matters to the callers: the plane subtype stays 0 unless a roof surface sets it,
  // and the custom tool tests the part pointers for null.
  auto* d = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
  if (!d) {
    FreeObject(sky);
    return nullptr;
  }
  d->kind = ObjectKind::Skylight;
  d->shape = shape;
  d->width = DesignToPlanPoints(s->skylightWidth, s, 0);
  d->depth = DesignToPlanPoints(s->skylightHeight, s, 0);
  d->trimWidth = DesignToPlanPoints(s->skylightTrimWidth, s, 0);
  d->angle = kUnturned;
  d->attachment = sky;
  d->firstColour = kSkylightFrameColour;
  d->secondColour = kNoColour;
  d->material = kSkylightMaterial;
  // The defaults are set first so that both sizes have a value even if the lookup writes nothing.
  int32_t tw = kDefaultTextureSize, th = kDefaultTextureSize;
  ReadMaterialTextureSize(kSkylightMaterial, &tw, &th);
  d->textureWidth = static_cast<int16_t>(tw);
  d->textureHeight = static_cast<int16_t>(th);
  sky->kindData = d;
  sky->planCategories = kRoofingCategory;
  sky->fillColour = kNoColour;
  sky->material1 = kSkylightMaterial;
  sky->valuePairs[4] = ValuePair{100, 100};
  return sky;
}

void RecomputeViewAndBox(ObjectRecord* o) {
  // The extents are accumulated, so they must be reset first or the old ones would still be
  // counted in.
  ResetViewRect(o->viewRect);
  AccumulateViewExtents(o, false, o->viewRect, false, false);
  ResetBox(o->box);
  AccumulateObjectExtents(o, false, o->box, false);
}

// The attachment joins the roof before the roof's 3D model is updated, so the update can take it
// into account. Refused and failed placements do not get here and leave ToolPlacedObject alone.
void FinishOnRoof(ObjectRecord* attachment, ObjectRecord* roof) {
  AppendChildObject(attachment, roof);
  ToolPlacedObject = 1;
  UpdateObject3D(roof);
  InvalidatePlanView();
}

}  // namespace

void SkylightTool(float x, float, float z, int16_t phase) {
  DesignSettings* s = ActiveSettings();
  if (!HasDesignWithFloors()) {
    // The drag still has to be ended at the release when there is no design or floor to work on.
    if (phase == 3) EndToolDrag();
    return;
  }
  DrawSkylightFeedback(s, x, z);
  if (phase != 3) return;
  // The drag is over before a refusal can open its modal box.
  EndToolDrag();
  float points[kSkylightMostShapePoints][3] = {};
  const int n = SkylightShapePoints(s->skylightStyle, x, z, points, false, nullptr);
  ObjectRecord* surface = nullptr;
  // A shape without points counts as no roof. No object exists yet, so the refusal has nothing to
  // free.
  ObjectRecord* roof = n > 0 ? FindRoofForSkylightOutline(points, n, &surface) : nullptr;
  if (!roof) {
    Refuse(kSkylightRefused);
    return;
  }
  ObjectRecord* sky = CreateSkylight(s, s->skylightStyle);
  if (!sky) return;
  const bool rectangleRoof = roof->kind == ObjectKind::Roof;
  auto* d = static_cast<RoofAttachmentData*>(sky->kindData);
  // A rectangle roof has separate surfaces, and the skylight records which one it lies on. On
  // another kind of roof the subtype stays 0 and the roof itself serves as the plane.
  if (rectangleRoof && surface) d->planeSubtype = surface->subtype;
  SetSkylightOutlineOnPlane(sky, rectangleRoof && surface ? surface : roof, points, n, x, z, kUnturned);
  // Measured after the outline has been set on the plane, since that gives the points their
  // heights.
  RecomputeViewAndBox(sky);
  CreateCutoutOutlineObject(sky, 1);
  CreateCutoutOutlineObject(sky, 0);
  FinishOnRoof(sky, roof);
}

void CustomSkylightTool(float x, float, float z, int16_t phase) {
  DesignSettings* s = ActiveSettings();
  if (phase != 3) return;
  EndToolDrag();
  if (!ActiveDesign || !s || !ActiveDesign->workingFloor) return;
  ObjectRecord* sky = CreateSkylight(s, kSkylightCustom);
  if (!sky) return;
  auto* d = static_cast<RoofAttachmentData*>(sky->kindData);
  LoadCustomSkylight(sky);
  BuildRoofCutout(sky, x, z, kUnturned);
  float view[4], box[6];
  // Without a loaded definition, generated parts or bounds there is nothing to place, and the
  // skylight is freed without the roof refusal.
  if (!d->definitionParts[0] || !d->generatedParts || !MeasureSkylightPartBounds(sky, view, box)) {
    FreeObject(sky);
    return;
  }
  ObjectRecord* surface = nullptr;
  ObjectRecord* roof = FindRoofForCustomSkylight(d->generatedParts, &surface);
  if (!roof) {
    Refuse(kSkylightRefused);
    FreeObject(sky);
    return;
  }
  // Uses the box measured before the parts are moved, so the outline is the footprint's plan
  // rectangle and does not follow the slope.
  SetRectangleOutline(sky, box);
  const bool rectangleRoof = roof->kind == ObjectKind::Roof;
  if (rectangleRoof && surface) d->planeSubtype = surface->subtype;
  PlaceCustomSkylightPartsOnPlane(sky, rectangleRoof && surface ? surface : roof);
  // Moving the parts onto the plane changes their heights, so the first measurement is out of date
  // and is taken again for the record.
  MeasureSkylightPartBounds(sky, view, box);
  for (int i = 0; i < 4; ++i) sky->viewRect[i] = view[i];
  for (int i = 0; i < 6; ++i) sky->box[i] = box[i];
  FinishOnRoof(sky, roof);
}

void DormerCutoutTool(int32_t wx, int32_t wy, float x, float y, float z, int16_t phase) {
  if (!ActiveDesign || !ActiveSettings()) {
    ReleaseToolCapture(phase);
    return;
  }
  ObjectRecord* surface = nullptr;
  // The roof is looked up again on each call from the current point, so the one that counts is the
  // roof found in the call that finishes the outline.
  ObjectRecord* roof = FindRoofAtPoint(x, z, &surface);
  if (!roof) {
    // The message is tied to the press; later phases off a roof release the capture silently.
    if (phase == 1) Refuse(kDormerOffRoof);
    ReleaseToolCapture(phase);
    return;
  }
  ObjectRecord* outline = OutlineDrawingTool(wx, wy, x, y, z, phase, 0, 1, ObjectKind::Dormer);
  if (!outline) return;
  // Too few corners to enclose an area: the outline is dropped without a message.
  if (outline->pointCount < 3) {
    FreeObject(outline);
    return;
  }
  outline->kind = ObjectKind::Dormer;
  const bool rectangleRoof = roof->kind == ObjectKind::Roof;
  ObjectRecord* holder = rectangleRoof ? surface : roof;
  bool inside = false;
  {
    // The inner block releases both regions before the message box opens and before the outline
    // can be freed.
    ScopedRoofRegion a(RegionOfOutline(outline));
    ScopedRoofRegion r(RegionOfOutline(holder));
    inside = RegionLiesInside(a.get(), r.get());
  }
  if (!inside) {
    Refuse(kDormerNotWithin);
    FreeObject(outline);
    InvalidatePlanView();
    return;
  }
  // Allocated before the outline leaves its floor, so on failure the outline is still an ordinary
  // object that can simply be freed.
  auto* d = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
  if (!d) {
    FreeObject(outline);
    return;
  }
  LayerRecord* layer = outline->layer;
  // The outline must leave the floor's list before it joins the roof's children, or it would be
  // linked in two places. Its layer is saved and put back so that it still names its floor.
  UnlinkObject(outline);
  outline->layer = layer;
  DropOutlineOntoRoofPlane(outline, holder);
  // The drop onto the roof's plane changes the heights, so the extents are taken after it.
  RecomputeViewAndBox(outline);
  d->kind = ObjectKind::Dormer;
  d->attachment = outline;
  d->planeSubtype = rectangleRoof && surface ? surface->subtype : 0;
  outline->kindData = d;
  AppendChildObject(outline, roof);
  UpdateObject3D(roof);
}
