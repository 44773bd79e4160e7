#include "view3d/outline_solids.h"
#include "core/program/profile/builders.h"
#include "core/program/profile/view3d.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/mesh.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/outline_vertices.h"
#include "core/kinds/plant_growth_size.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"
#include "view3d/roof_openings.h"
#include "view3d/wall_faces.h"

RenderItem* CurrentRenderItem = nullptr;
uint8_t GlassAlpha = 100;

namespace {

constexpr int16_t kGlassPart = 158;
constexpr int32_t kGlassSubtype = 17;
constexpr int16_t kRoofPlaneFace = 32;
constexpr int16_t kRoofUnderside = 41;
constexpr int16_t kFreehandRoofFace = 59;
constexpr int16_t kRoofPlaneFaceKind = 32;  // a plane of a roof
constexpr int16_t kCurvedPanelFace = 60;
constexpr int16_t kCurvedPanelOwnerKind = 7;
constexpr int16_t kAccumulatedPanels = 173;
constexpr int16_t kWallOpeningBody = 36;

bool BuildsFaces(int16_t k) {
  return (k >= 8 && k <= 13) || k == 15 || (k >= 18 && k <= 20) || (k >= 23 && k <= 28) || (k >= 32 && k <= 36) ||
         (k >= 38 && k <= 52) || k == 59 || k == 60 || k == 111 || k == 127 || k == 128 || k == 131 || k == 134 ||
         k == 135 || k == 136 || k == 139 || k == 158 || k == 170 || k == 173 || k == 900 ||
         (k == 190 && CurrentView3DProfile().wallOverlayFaces);
}

// Nothing is built without the 3D view and an open design with settings; while the render window
// is hidden the build waits for the next full rebuild.
const DesignSettings* BuildSettings() {
  const View3DHost& host = CurrentView3DHost();
  if (!host.windowsExist || !host.windowsExist()) return nullptr;
  const DesignSettings* s = ActiveSettings();
  if (!s) return nullptr;
  if ((!host.renderWindowVisible || !host.renderWindowVisible()) && !KeepRenderItemsWhileHidden) {
    Design3DRebuildPending = true;
    return nullptr;
  }
  return s;
}

ObjectRecord* HostOf(ObjectRecord* o) { return o->parent ? o->parent : o; }

int16_t PartAlpha(const ObjectRecord* o) {
  return o->kindValue >= 1 && o->kindValue <= 255 ? static_cast<int16_t>(o->kindValue) : 255;
}

void SetLook(SurfaceLook* look, int32_t* material, int16_t* pair, RGB16* colour) {
  look->materialId = *material;
  look->scaleU = pair[0];
  look->scaleV = pair[1];
  look->scaleRef = pair;
  look->materialRef = material;
  look->colourRef = colour;
}

void ClearLookRefs(SurfaceLook* look) { look->scaleRef = nullptr, look->materialRef = nullptr, look->colourRef = nullptr; }

// The framing-phase looks: untextured off-white with plain framing colours, else the framing
// material with the neutral pair and no colour.
void SetFramingLooks(RenderItem* item, const DesignSettings* s, int32_t material) {
  for (SurfaceLook* look : {&item->look1, &item->look2}) {
    ClearLookRefs(look);
    look->materialId = s->PlainFramingColours ? 0 : material;
    look->scaleU = look->scaleV = 100;
  }
  item->colour1 = item->colour2 = s->PlainFramingColours ? kPlainFramingOffWhite : kNoColour;
}

// The repeats looked up while a KeptTextureRepeats lasts, by texture and face size (the sizes by
// their bits: the same look-up to the bit).
struct KeptRepeat {
  int32_t id;
  uint32_t width, height;
  float u, v;
};
constexpr size_t kMostKeptRepeats = 16;
struct KeptRepeats {
  KeptRepeat kept[kMostKeptRepeats];
  size_t count = 0;
};
KeptRepeats* g_keptRepeats = nullptr;

void SetRepeat(SurfaceLook* look, float width, float height) {
  if (!look->materialId) return;
  KeptRepeats* const kept = g_keptRepeats;
  const uint32_t w = std::bit_cast<uint32_t>(width), h = std::bit_cast<uint32_t>(height);
  if (kept)
    for (size_t k = 0; k < kept->count; ++k)
      if (const KeptRepeat& r = kept->kept[k]; r.id == look->materialId && r.width == w && r.height == h) {
        look->repeatU = r.u, look->repeatV = r.v;
        return;
      }
  GetTextureRepeat(look->materialId, width, height, &look->repeatU, &look->repeatV);
  if (kept && kept->count < kMostKeptRepeats) kept->kept[kept->count++] = {look->materialId, w, h, look->repeatU, look->repeatV};
}

float BoundsWidth(const ObjectRecord* o) { return o->viewRect[3] - o->viewRect[1]; }
float BoundsHeight(const ObjectRecord* o) { return o->viewRect[2] - o->viewRect[0]; }

// Items made for the parts of a door, window, fixture or accessory of a wall stand at the height
// of the wall point where the opening starts.
void ApplyOpeningBase(RenderItem* item) {
  const ObjectRecord* owner = CurrentRebuildObject;
  const ObjectRecord* source = CurrentHostObject;
  if (!owner || !source || owner->kind != ObjectKind::Wall) return;
  if (source->kind != ObjectKind::Door && source->kind != ObjectKind::Window &&
      source->kind != ObjectKind::WallFixture && source->kind != ObjectKind::WallAccessory)
    return;
  const auto* d = static_cast<const OpeningData*>(source->kindData);
  if (d && d->hostPointA) item->elevation = d->hostPointA->elevation;
}

RenderItem* NewCurrentItem() {
  RenderItem* item = NewRenderItem();
  if (item) ApplyOpeningBase(item);
  CurrentRenderItem = item;
  return item;
}

// Adds the current item for the host, or frees it when it has no face.
void FinishCurrentItem(ObjectRecord* host) {
  RenderItem* item = CurrentRenderItem;
  CurrentRenderItem = nullptr;
  if (!item) return;
  if (!item->faces) {
    FreeRenderItem(item);
    return;
  }
  AddRenderItem(item, host);
}

// The alpha and owner kind of glass and modeller parts, for every kind of face.
void ApplyGlassRules(RenderItem* item, const ObjectRecord* o) {
  if (o->kind == ObjectKind::ModellerPart && o->subtype == kGlassPart) item->alpha = PartAlpha(o);
  if (o->kind == kGlassPart) {
    item->kind = kGlassPart;
    item->alpha = o->subtype == kGlassSubtype ? GlassAlpha : PartAlpha(o);
  }
}

void ApplySingleRowRules(RenderItem* item, const ObjectRecord* o) {
  ApplyGlassRules(item, o);
  if (o->kind == 139) item->kind = ObjectKind::Slab;
  if (o->kind == 170 && o->subtype == 171) item->kind = 171;
}

void ApplyPanelRules(RenderItem* item, const ObjectRecord* o) {
  ApplyGlassRules(item, o);
  if (o->kind == ObjectKind::WallBodyClosed && o->subtype == kAccumulatedPanels) item->kind = kAccumulatedPanels;
  if (o->kind == ObjectKind::OpeningPartA && CurrentRebuildObject && CurrentRebuildObject->kind == ObjectKind::Wall &&
      CurrentHostObject && CurrentHostObject->kind == ObjectKind::WallAccessory) {
    const int t = static_cast<int>(CurrentHostObject->kindValues[0]);
    if (t != 0) item->alpha = static_cast<int16_t>(255 - t);
  }
}

// ----- single rows -----

void BuildSingleRow(ObjectRecord* o, ObjectRecord* host, const DesignSettings* s) {
  if (!o->firstPoint || !o->flag) return;
  RenderItem* item = NewCurrentItem();
  if (!item) return;
  item->kind = o->kind;
  BuildOutlineCapFace3D(o->firstPoint, o->pointCount, o->penColour, 1, o);
  ApplySingleRowRules(item, o);
  if (!item->faces) {
    FreeRenderItem(item);
    CurrentRenderItem = nullptr;
    return;
  }
  if (!s->FramingPhase) {
    item->colour1 = o->penColour;
    item->colour2 = o->fillColour;
  } else if (!o->layer || (o->planCategories & 1)) {
    item->colour1 = item->colour2 = kFoundationGrey;
  } else {
    SetFramingLooks(item, s, kFramingCapMaterial);
    for (SurfaceLook* look : {&item->look1, &item->look2}) SetRepeat(look, BoundsWidth(o), BoundsHeight(o));
  }
  if (o->kind == ObjectKind::Plant) {
    item->role = o->subtype == kSubtypeLibraryPlant ? RenderRole::kCustomPlantBillboard : RenderRole::kPlantBillboard;
    float w = 1.0f, h = 1.0f;
    ComputePlantGrownSize(o, &w, &h, false);
    item->plantHalfWidth = w / 2;
    item->plantHeight = h;
  }
  AddRenderItem(item, host);
  if (item->kind == kRoofPlaneFace) CutRoofPlaneOpenings3D(CurrentRebuildObject, item->faces, o->subtype, 1);
  if (item->kind == kRoofUnderside) CutRoofPlaneOpenings3D(CurrentRebuildObject, item->faces, o->subtype, 0);
  CurrentRenderItem = nullptr;
}

// ----- several rows -----

OutlinePoint* Advance(OutlinePoint* p, int32_t n) {
  for (int32_t k = 0; k < n && p; ++k) p = p->next;
  return p;
}

void BuildCap(OutlinePoint* first, int32_t n, ObjectRecord* o, int firstRow) {
  RenderItem* item = NewCurrentItem();
  if (!item) return;
  item->kind = o->kind;
  item->colour1 = o->penColour;
  item->colour2 = o->fillColour;
  BuildOutlineCapFace3D(first, n, o->penColour, firstRow, o);
  ApplyGlassRules(item, o);
  // The caps of a wall's body: the first row's at elevation 0; the last row's, with a wall being
  // rebuilt, at the height of the wall's first point. The height is in plan points and an item's
  // elevation in the design's unit, as the placement reads it.
  if (o->kind == ObjectKind::WallBodyClosed && o->subtype == kSubtypeWallBody) {
    item->elevation = 0;
    if (firstRow || CurrentRebuildObject) item->role = RenderRole::kWallOffsetTop;
    if (!firstRow && CurrentRebuildObject && CurrentRebuildObject->firstPoint)
      item->elevation =
          PlanPointsToDesign(GetWallSegmentEndHeight(CurrentRebuildObject->firstPoint, 1), ActiveSettings(), 0);
  }
  if (!item->faces) {
    FreeRenderItem(item);
    CurrentRenderItem = nullptr;
    return;
  }
  AddRenderItem(item, HostOf(o));
  if (item->kind == kFreehandRoofFace) CutRoofOpenings3D(CurrentRebuildObject, item->faces, firstRow ? 0 : 1);
  CurrentRenderItem = nullptr;
}

void BuildRows(ObjectRecord* o, ObjectRecord* host) {
  const int32_t n = o->pointCount / o->rows;
  OutlinePoint* a = o->firstPoint;
  OutlinePoint* b = Advance(a, n);
  if (!a || !b || n < 1) return;
  OutlinePoint* start1 = a;
  OutlinePoint* start2 = b;
  OutlinePoint* prevA = a;
  OutlinePoint* prevB = b;
  a = a->next, b = b->next;
  int32_t j = 0;
  int strip = 1;
  const bool accumulate = o->kind == ObjectKind::WallBodyClosed && o->subtype == kAccumulatedPanels;
  const bool wallHost = host->kind == ObjectKind::Wall;
  while (b) {
    RenderItem* item = CurrentRenderItem ? CurrentRenderItem : NewCurrentItem();
    if (item) {
      item->kind = o->kind;
      ApplyPanelRules(item, o);
      item->colour1 = o->penColour;
      item->colour2 = o->fillColour;
      BuildSidePanel3D(prevA, prevB, a, b, 3, 1, 1, o->penColour, host);
      if (wallHost && CurrentRenderItem) {
        BuildWallFaces3D(o, host, prevA, prevB, a, b, static_cast<int16_t>(j), CurrentRenderItem->faces);
        // The wall's heights are set on the panel after it was made: a segment of no height (a
        // damaged stored one) leaves a face that is a line.
        DropUnsoundFaces(CurrentRenderItem);
      }
      // The flat panels of one strip of an accumulating outline share one item.
      if (CurrentRenderItem && !(accumulate && CurrentRenderItem->faces)) FinishCurrentItem(host);
    }
    ++j;
    if (j == n - 1) {
      if (CurrentRenderItem) FinishCurrentItem(host);
      if (o->closed) {
        RenderItem* closing = NewCurrentItem();
        if (closing) {
          closing->kind = o->kind;
          closing->colour1 = o->penColour;
          closing->colour2 = o->fillColour;
          BuildSidePanel3D(a, b, start1, start2, 3, 1, 1, o->penColour, host);
          if (CurrentRenderItem) {
            ApplyGlassRules(CurrentRenderItem, o);
            FinishCurrentItem(host);
          }
        }
      }
      if (host->kind != ObjectKind::Edging && o->flag && strip == 1) BuildCap(start1, n, o, 1);
      ++strip;
      start1 = a->next;
      start2 = b->next;
      prevA = a, a = a->next;
      prevB = b, b = b->next;
      j = 0;
    }
    if (b) {
      prevA = a, a = a->next;
      prevB = b, b = b->next;
    }
  }
  if (o->closed && o->flag && start1) BuildCap(start1, n, o, 0);
  if (CurrentRenderItem) FinishCurrentItem(host);
}

void Position(const OutlinePoint* p, float* out) {
  out[0] = p->position[0], out[1] = p->position[1], out[2] = p->position[2];
}

bool IsZero(const float* v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

// The appearances of a panel from the first point of its first row, or the framing values.
void SetPanelLooks(RenderItem* item, OutlinePoint* prevA, const DesignSettings* s, float width, float height) {
  if (s->FramingPhase) {
    SetFramingLooks(item, s, kFramingSideMaterial);
  } else {
    SetLook(&item->look1, &prevA->materials[0], &prevA->valuePairs[0].first, &prevA->colourA);
    SetLook(&item->look2, &prevA->materials[1], &prevA->valuePairs[1].first, &prevA->colourB);
  }
  SetRepeat(&item->look1, width, height);
  SetRepeat(&item->look2, width, height);
}

int CurvedSteps(const DesignSettings* s) {
  int steps = 3;
  const ObjectRecord* owner = CurrentRebuildObject;
  const int fixed = CurrentView3DProfile().curvedSideSubdivisions;
  if (owner)
    steps = owner->kind == ObjectKind::Floor || owner->kind == ObjectKind::FloorCutout ? s->CurveSteps
            : fixed > 0                                                                ? fixed
                                                                                       : s->ShapewrightObjectQuality;
  const ObjectRecord* source = CurrentHostObject;
  if (source && (source->kind == ObjectKind::Door || source->kind == ObjectKind::Window) && source->kindData) {
    const int16_t style = static_cast<const OpeningData*>(source->kindData)->style;
    if (style == 512 || style == 626) steps = s->WindowDoorQuality;
  }
  return std::max(steps, 1);
}

// The corners of a four-corner face with their texture places, and its plane's normal: c1 and c4
// in the first row, c2 and c3 in the second, d1..d4 the distances along the rows.
void QuadFaceCorners(const float* c1, const float* c2, const float* c3, const float* c4, float rowLength1,
                     float rowLength2, float d1, float d2, float d3, float d4, OutlineVertex* v, float* a, float* b,
                     float* c) {
  const float L1 = Distance3D(c4[0], c4[1], c4[2], c1[0], c1[1], c1[2]);
  const float L2 = Distance3D(c2[0], c2[1], c2[2], c3[0], c3[1], c3[2]);
  if (rowLength1 == 0) rowLength1 = 1.0f;
  if (rowLength2 == 0) rowLength2 = 1.0f;
  if (d3 == 0 && d4 == 0) d3 = d1 + L1, d4 = d2 + L2;
  const float u1 = d1 / rowLength1, u3 = d3 / rowLength1;
  v[0] = {c1[0], c1[1], c1[2], 1, u1, 1.0f};
  v[1] = {c2[0], c2[1], c2[2], 2, u1, 0.0f};
  v[2] = {c3[0], c3[1], c3[2], 3, u3, 0.0f};
  v[3] = {c4[0], c4[1], c4[2], 4, u3, 1.0f};
  float d;
  PlaneFromPoints(c1, c2, c3, a, b, c, &d);
}

// The appearances of a cap face's item and the cap's corners lowered by the thickness where the
// kind has one: what BuildOutlineCapFace3D gives the item it fills.
void ApplyCapFaceLook(RenderItem* item, OutlinePoint* first, ObjectRecord* o, int firstRow, const DesignSettings* s,
                      OutlineVertex* v, int32_t n) {
  item->role = RenderRole::kFlatFace;
  const bool framing = s->FramingPhase != 0;
  // One look of the object's for both sides, untextured in the framing phase.
  const auto objectLook = [&](int32_t* material, int16_t* pair, RGB16* colour) {
    SetLook(&item->look1, material, pair, colour);
    item->look2 = item->look1;
    if (framing) {
      item->look1.materialId = item->look2.materialId = 0;
      ClearLookRefs(&item->look1), ClearLookRefs(&item->look2);
    }
  };
  switch (o->kind) {
    case 36:
    case 49:
      objectLook(&o->material1, &o->valuePairs[4].first, &o->penColour);
      break;
    case 13:
    case 46:
    case 48:
    case 50:
    case 127:
    case 136:
      objectLook(&o->material2, &o->valuePairs[0].first, &o->colour2);
      break;
    case 47:
    case 139:
      SetLook(&item->look1, &o->material3, &o->valuePairs[1].first, &o->colour3);
      item->look2 = item->look1;
      break;
    default:
      if (framing) {
        SetFramingLooks(item, s, kFramingCapMaterial);
        break;
      }
      SetLook(&item->look1, &first->materials[0], &o->valuePairs[0].first, &first->colourA);
      item->look1.scaleU = first->valuePairs[0].first, item->look1.scaleV = first->valuePairs[0].second;
      SetLook(&item->look2, &first->materials[1], &o->valuePairs[1].first, &first->colourB);
      item->look2.scaleU = first->valuePairs[1].first, item->look2.scaleV = first->valuePairs[1].second;
      if (o->kind == 35 && CurrentRebuildObject) {
        item->look1.materialId = CurrentRebuildObject->material3;
        item->look1.materialRef = &CurrentRebuildObject->material3;
      }
      if (o->kind == kFreehandRoofFace && firstRow) {
        if (ObjectRecord* src = CurrentHostObject) {
          SetLook(&item->look1, &src->material4, &src->valuePairs[2].first, &src->colour4);
          item->look2 = item->look1;
        } else {
          for (SurfaceLook* look : {&item->look1, &item->look2}) look->materialId = 0, ClearLookRefs(look);
          item->colour1 = item->colour2 = kNoColour;
        }
      }
      // A template printer finds a roof's faces by its template id.
      if (CurrentBuildersProfile().tagsTemplates && (o->kind == kRoofPlaneFaceKind || o->kind == kFreehandRoofFace))
        item->look1.materialId = item->look2.materialId = first->templateId;
      break;
  }
  if (o->kind == 13 || o->kind == 36 || o->kind == 48 || o->kind == 49 || o->kind == 50 || o->kind == 136) {
    const float t = DesignToPlanPoints(o->width, s, 0);
    for (int32_t k = 0; k < n; ++k) v[k].y -= t;
  }
  SetRepeat(&item->look1, BoundsWidth(o), BoundsHeight(o));
  SetRepeat(&item->look2, BoundsWidth(o), BoundsHeight(o));
}

}  // namespace

// ----- entry -----

void BuildOutlineSolid3D(ObjectRecord* o) {
  const DesignSettings* s = BuildSettings();
  if (!s || !o) return;
  if (CurrentView3DProfile().renderItemsTickBusy) RaiseBusyTick();
  CurrentRenderItem = nullptr;
  o->rebuild3D = 0;
  if (BuildsFaces(o->kind)) {
    ObjectRecord* host = HostOf(o);
    if (o->rows <= 1)
      BuildSingleRow(o, host, s);
    else
      BuildRows(o, host);
  }
  for (ObjectRecord* child = o->firstChild; child; child = child->next) BuildOutlineSolid3D(child);
}

void BuildOutlineCapFace3D(OutlinePoint* first, int32_t count, const RGB16&, int firstRow, ObjectRecord* o) {
  const DesignSettings* s = ActiveSettings();
  if (!first || !o || !s || count < 3) return;
  if (CurrentView3DProfile().renderItemsTickBusy) RaiseBusyTick();
  int32_t n = count;
  OutlineVertex* v = BuildCurveOutlineVertices(first, &n);
  if (!v) return;
  if (n < 3) {
    std::free(v);
    return;
  }
  float p0[3] = {v[0].x, v[0].y, v[0].z}, p1[3] = {v[1].x, v[1].y, v[1].z}, p2[3] = {v[2].x, v[2].y, v[2].z};
  float a, b, c, d;
  if (firstRow)
    PlaneFromPoints(p2, p1, p0, &a, &b, &c, &d);
  else
    PlaneFromPoints(p0, p1, p2, &a, &b, &c, &d);
  RenderItem* item = CurrentRenderItem;
  if (item) ApplyCapFaceLook(item, first, o, firstRow, s, v, n);
  if (!AppendSoundRenderFace(v, n, a, b, c, item)) std::free(v);
}

void AddQuadFace3D(const float* c1, const float* c2, const float* c3, const float* c4, float rowLength1,
                   float rowLength2, ObjectRecord*, float d1, float d2, float d3, float d4) {
  if (!CurrentRenderItem) return;
  auto* v = static_cast<OutlineVertex*>(std::malloc(4 * sizeof(OutlineVertex)));
  if (!v) return;
  float a, b, c;
  QuadFaceCorners(c1, c2, c3, c4, rowLength1, rowLength2, d1, d2, d3, d4, v, &a, &b, &c);
  if (!AppendSoundRenderFace(v, 4, a, b, c, CurrentRenderItem)) std::free(v);
}

void BuildSidePanel3D(OutlinePoint* prevA, OutlinePoint* prevB, OutlinePoint* A, OutlinePoint* B, int, int, int patchFlag,
                      const RGB16&, ObjectRecord* host) {
  const DesignSettings* s = ActiveSettings();
  if (!prevA || !prevB || !A || !B || !host || !s) return;
  if (CurrentView3DProfile().renderItemsTickBusy) RaiseBusyTick();
  const float dA = prevA->rowFactors[0], dB = prevB->rowFactors[0];
  const float rowA = prevA->rowFactors[1], rowB = prevB->rowFactors[1];
  const bool flat = IsZero(prevA->inHandle) && IsZero(prevA->outHandle) && IsZero(prevB->inHandle) &&
                    IsZero(prevB->outHandle) && IsZero(A->inHandle) && IsZero(A->outHandle) && IsZero(B->inHandle) &&
                    IsZero(B->outHandle);
  if (flat) {
    float pa[3], pb[3], ppa[3], ppb[3];
    Position(A, pa), Position(B, pb), Position(prevA, ppa), Position(prevB, ppb);
    if (host->kind == ObjectKind::Wall && host->firstPoint) {
      const float h = GetWallSegmentEndHeight(host->firstPoint, 1) + DesignToPlanPoints(host->width, s, 0);
      ppb[1] = pb[1] = ppa[1] - h;
      if (CurrentRenderItem) CurrentRenderItem->elevation = host->firstPoint->elevation;
    }
    AddQuadFace3D(pa, pb, ppb, ppa, rowA, rowB, host, dA, dB, A->rowFactors[0], B->rowFactors[0]);
    if (RenderItem* item = CurrentRenderItem) {
      SetPanelLooks(item, prevA, s, rowA, Distance3D(pa[0], pa[1], pa[2], pb[0], pb[1], pb[2]));
      if (item->kind == kCurvedPanelFace) item->kind = kCurvedPanelOwnerKind;
      // A panel's face part is built with the panel as its host object: the part being built
      // tells that it is an image panel's face.
      const ObjectRecord* part = CurrentHostObject ? CurrentHostObject : host;
      if (host->kind == ObjectKind::ImagePanelFace || part->kind == ObjectKind::ImagePanelFace)
        item->role = RenderRole::kImagePanel;
    }
    return;
  }
  // Curved: a Hermite patch through the four points sampled into quads, one item each.
  const int uSteps = CurvedSteps(s), vSteps = 1;
  const float du = 1.0f / uSteps, dv = 1.0f / vSteps;
  const PatchCorner ca{prevA->position, prevA->inHandle, prevA->outHandle, prevA->fourth};
  const PatchCorner cb{prevB->position, prevB->inHandle, prevB->outHandle, prevB->fourth};
  const PatchCorner cc{A->position, A->inHandle, A->outHandle, A->fourth};
  const PatchCorner cd{B->position, B->inHandle, B->outHandle, B->fourth};
  HermitePatch patch(ca, cb, cc, cd, patchFlag);
  auto at = [&](float t, float sv, float* out) { patch.At(t, sv, out); };
  // The item the caller made takes the first sample quad; every other quad gets one of its own.
  const int16_t ownerKind = host->kind;
  float d1 = dA, d2 = dB;
  for (int iv = 0; iv < vSteps; ++iv) {
    const float sv = iv * dv;
    for (int iu = 0; iu < uSteps; ++iu) {
      const float t = iu * du;
      float p1[3], p2[3], p3[3], p4[3];
      at(t, sv, p1), at(t, sv + dv, p2), at(t + du, sv + dv, p3), at(t + du, sv, p4);
      RenderItem* item = CurrentRenderItem ? CurrentRenderItem : NewCurrentItem();
      if (!item) return;
      ApplyOpeningBase(item);
      item->kind = ownerKind;
      const float w = Distance3D(p1[0], p1[1], p1[2], p4[0], p4[1], p4[2]);
      const float hv = Distance3D(p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]);
      AddQuadFace3D(p1, p2, p3, p4, rowA, rowB, host, d1, d2, d1 + w, d2 + w);
      d1 += w, d2 += w;
      SetPanelLooks(item, prevA, s, rowA, hv);
      item->role = RenderRole::kRowSides;
      item->colour1 = host->penColour;
      item->colour2 = host->fillColour;
      if (host->kind == ObjectKind::ModellerPart && host->subtype == kGlassPart) item->alpha = PartAlpha(host);
      if (host->kind == kGlassPart) {
        item->kind = kGlassPart;
        item->alpha = host->subtype == kGlassSubtype ? GlassAlpha : PartAlpha(host);
      }
      FinishCurrentItem(host);
    }
  }
}

void BuildMeshRenderItems3D(ObjectRecord* group) {
  if (!CurrentView3DProfile().meshGroups || !BuildSettings() || !group) return;
  if (CurrentView3DProfile().renderItemsTickBusy) RaiseBusyTick();
  MeshHeader* mesh = GetMesh(group);
  if (!mesh) return;
  group->rebuild3D = 0;
  for (MeshPart* part = mesh->firstPart; part; part = part->next) {
    RenderItem* item = NewRenderItem();
    if (!item) return;
    item->kindData = part;
    item->role = RenderRole::kFlatFace;
    item->kind = kSubtypeMeshGroup;
    item->hostKind = kSubtypeMeshGroup;
    item->part = item->owner = item->host = group;
    // The part's look: its material id in its value, the value pair in its first two short values
    // and the colour in the other three; the alpha in its second value (0 counts as opaque).
    auto* colour = reinterpret_cast<RGB16*>(&part->shortValues[2]);
    item->alpha = part->value2 > 0 && part->value2 <= 255 ? static_cast<int16_t>(part->value2) : 255;
    item->colour1 = item->colour2 = *colour;
    SetLook(&item->look1, &part->value, &part->shortValues[0], colour);
    item->look2 = item->look1;
    for (int32_t k = 0; k + 2 < part->vertexCount; k += 3) {
      const float* p = part->positions + 3 * k;
      float a, b, c, d;
      PlaneFromPoints(p, p + 3, p + 6, &a, &b, &c, &d);
      const float m = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
      if (m >= 1.0f) a *= 0.99f / m, b *= 0.99f / m, c *= 0.99f / m;
      for (int q = 0; q < 3; ++q) {
        float* n = part->normals + 3 * (k + q);
        n[0] = a, n[1] = b, n[2] = c;
      }
    }
    AppendRenderItemToList(item);
  }
  CurrentRenderItem = nullptr;
}

// ----- items worked out again in place -----

KeptTextureRepeats::KeptTextureRepeats() {
  if (g_keptRepeats) return;
  // One table serves every span (they do not overlap): a refit of each reshaped piece begins one.
  static KeptRepeats table;
  table.count = 0;
  g_keptRepeats = &table;
  owner_ = true;
}

KeptTextureRepeats::~KeptTextureRepeats() {
  if (owner_) g_keptRepeats = nullptr;
}

namespace {

// The four points of an outline of exactly four corners with straight edges (no handles).
bool FourStraightPoints(ObjectRecord* o, OutlinePoint* points[4]) {
  OutlinePoint* p = o->firstPoint;
  for (int i = 0; i < 4; ++i, p = p->next) {
    if (!p || !IsZero(p->inHandle) || !IsZero(p->outHandle)) return false;
    points[i] = p;
  }
  return !p && o->pointCount == 4;
}

// What adding the item for the part gives it but its tessellation: its links and its corners
// placed.
void PlaceBuiltItem(RenderItem* item, ObjectRecord* part, OutlineVertex* corners) {
  item->part = part;
  item->owner = CurrentRebuildObject;
  item->host = CurrentHostObject;
  if (CurrentHostObject) item->hostKind = CurrentHostObject->kind;
  RenderFace face{};
  face.vertices = corners;
  face.count = 4;
  item->faces = &face;
  PlaceRenderItem(item, CurrentRebuildObject);
  item->faces = nullptr;
}

// Whether the plain items of a floor's faces can be worked out again for the item: the build's
// settings in force (not the framing phase, whose looks differ), the item one of four corners,
// the objects being built set. The busy animation moves on once for the item.
const DesignSettings* RefitSettings(const RenderItem* item) {
  const DesignSettings* s = BuildSettings();
  if (!s || s->FramingPhase) return nullptr;
  if (!RenderItemRefits(item, 4) || !CurrentRebuildObject || !CurrentHostObject) return nullptr;
  if (CurrentView3DProfile().renderItemsTickBusy) RaiseBusyTick();
  return s;
}

constexpr int16_t kFloorUndersideKind = 47;

}  // namespace

bool RefitFlatCapItem3D(RenderItem* item, ObjectRecord* o) {
  OutlinePoint* p[4];
  const DesignSettings* s = o ? RefitSettings(item) : nullptr;
  // A floor's top and the pass of its underside alone: the single rows of other kinds have rules
  // of their own.
  if (!s || (o->kind != ObjectKind::Floor && o->kind != kFloorUndersideKind) || o->rows > 1 || !o->flag ||
      !FourStraightPoints(o, p))
    return false;
  // The corners as the outline's vertices give them, the face reversed as a first row's cap.
  OutlineVertex v[4];
  for (int k = 0; k < 4; ++k)
    v[k] = {p[k]->position[0], p[k]->position[1], p[k]->position[2], 0, PointMappingU(p[k]), PointMappingV(p[k])};
  const float p0[3] = {v[0].x, v[0].y, v[0].z}, p1[3] = {v[1].x, v[1].y, v[1].z}, p2[3] = {v[2].x, v[2].y, v[2].z};
  float normal[3], d;
  PlaneFromPoints(p2, p1, p0, &normal[0], &normal[1], &normal[2], &d);
  RenderItem built = NewRenderItemValue();
  built.kind = o->kind;
  ApplyCapFaceLook(&built, p[0], o, 1, s, v, 4);
  ApplySingleRowRules(&built, o);
  if (!IsSoundFace(v, 4)) return false;
  built.colour1 = o->penColour;
  built.colour2 = o->fillColour;
  PlaceBuiltItem(&built, HostOf(o), v);
  RefitRenderItem(item, built, v, normal);
  return true;
}

bool RefitFlatPanelItem3D(RenderItem* item, ObjectRecord* part) {
  OutlinePoint* q[4];
  const DesignSettings* s = part ? RefitSettings(item) : nullptr;
  // An edge face of a floor: two rows of two points, its own host's panel.
  if (!s || part->kind != ObjectKind::DeckEdgeFace || part->rows != 2 || part->closed || part->firstChild ||
      !part->parent || CurrentHostObject != part || !FourStraightPoints(part, q))
    return false;
  ObjectRecord* host = part->parent;
  if (host->kind == ObjectKind::Wall || host->kind == ObjectKind::Edging || host->kind == ObjectKind::ImagePanelFace)
    return false;
  RenderItem built = NewRenderItemValue();
  built.kind = part->kind;
  ApplyPanelRules(&built, part);
  built.colour1 = part->penColour;
  built.colour2 = part->fillColour;
  // The panel between the columns (q0, q2) and (q1, q3), as a flat side panel is made.
  OutlinePoint *prevA = q[0], *prevB = q[2], *a = q[1], *b = q[3];
  const float rowA = prevA->rowFactors[1], rowB = prevB->rowFactors[1];
  float pa[3], pb[3], ppa[3], ppb[3];
  Position(a, pa), Position(b, pb), Position(prevA, ppa), Position(prevB, ppb);
  OutlineVertex v[4];
  float normal[3];
  QuadFaceCorners(pa, pb, ppb, ppa, rowA, rowB, prevA->rowFactors[0], prevB->rowFactors[0], a->rowFactors[0],
                  b->rowFactors[0], v, &normal[0], &normal[1], &normal[2]);
  if (!IsSoundFace(v, 4)) return false;
  SetPanelLooks(&built, prevA, s, rowA, Distance3D(pa[0], pa[1], pa[2], pb[0], pb[1], pb[2]));
  PlaceBuiltItem(&built, host, v);
  RefitRenderItem(item, built, v, normal);
  return true;
}
