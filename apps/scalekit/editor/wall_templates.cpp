#include "apps/scalekit/editor/wall_templates.h"

#include <cmath>
#include <new>

#include "apps/scalekit/files/design_handover.h"
#include "apps/scalekit/model/model_scale.h"
#include "apps/scalekit/editor/template_paging.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/plan_output.h"
#include "platform/gdi/gdi.h"
#include "shell/printing.h"
#include "view3d/render_items.h"

namespace {

// The two ends of a set of vertices and their vertical extent, as both measurers find them.
struct Ends : TemplateItemEnds {
  Ends()
      : TemplateItemEnds{kUnmeasuredLow, 0,      kUnmeasuredHigh, 0, kUnmeasuredLow, kUnmeasuredHigh,
                         kUnmeasuredLow, 0,      kUnmeasuredHigh, 0, false} {}
  explicit Ends(const TemplateItemEnds& e) : TemplateItemEnds(e) {}

  // Strict comparisons: the first vertex in list order that reaches an extreme keeps it.
  void Take(const OutlineVertex& v) { Merge(TemplateItemEnds{v.x, v.z, v.x, v.z, v.y, v.y, v.z, v.x, v.z, v.x, true}); }
  void TakeFaces(const RenderItem* item) {
    for (const RenderFace* f = item->faces; f; f = f->next)
      for (int32_t k = 0; f->vertices && k < f->count; ++k) Take(f->vertices[k]);
  }
  // The ends of the vertices seen here followed by those `later` saw: the same strict
  // comparisons, so an earlier extreme keeps a tie.
  void Merge(const TemplateItemEnds& later) {
    if (!later.any) return;
    any = true;
    if (later.minX < minX) minX = later.minX, minXz = later.minXz;
    if (later.maxX > maxX) maxX = later.maxX, maxXz = later.maxXz;
    if (later.minY < minY) minY = later.minY;
    if (later.maxY > maxY) maxY = later.maxY;
    if (later.minZ < minZ) minZ = later.minZ, minZx = later.minZx;
    if (later.maxZ > maxZ) maxZ = later.maxZ, maxZx = later.maxZx;
  }
  // The start end (x, z) and the other end.
  void Choose(float* start, float* other) const {
    if (std::fabs(maxX - minX) > std::fabs(maxZ - minZ)) {
      start[0] = minX, start[1] = minXz, other[0] = maxX, other[1] = maxXz;
      return;
    }
    // Along z: the end with the smaller x starts, the smallest-z end when both x are equal.
    const bool swap = maxZx < minZx;
    const float a[2] = {minZx, minZ}, b[2] = {maxZx, maxZ};
    const float* s = swap ? b : a;
    const float* o = swap ? a : b;
    start[0] = s[0], start[1] = s[1], other[0] = o[0], other[1] = o[1];
  }
  // Fills the extents and gives the start end's z; the unmeasured values when nothing was seen.
  float Fill(float* extents, bool distance) const {
    if (!any) {
      extents[kExtentTop] = extents[kExtentLeft] = kUnmeasuredLow;
      extents[kExtentBottom] = extents[kExtentRight] = kUnmeasuredHigh;
      return 0;
    }
    float start[2], other[2];
    Choose(start, other);
    extents[kExtentTop] = minY;
    extents[kExtentBottom] = maxY;
    extents[kExtentLeft] = start[0];
    extents[kExtentRight] =
        distance ? start[0] + std::hypot(other[0] - start[0], other[1] - start[1]) : other[0];
    return start[1];
  }
};

bool CanMeasure(LayerRecord* floor, ObjectRecord* wall, OutlinePoint* point, const float* extents) {
  return floor && wall && point && extents && ActiveDesign && ActiveDesign->settings && RenderItemList &&
         wall->kind == ObjectKind::Wall;
}

int32_t TemplateIdOf(const RenderItem* item) { return item->look1.materialId; }

namespace {

// The faces of the 3D model that carry the template id, in list order.
std::vector<RenderItem*> ItemsOfTemplate(int32_t templateId) {
  std::vector<RenderItem*> items;
  for (RenderItem* item = RenderItemList; item; item = item->next)
    if (TemplateIdOf(item) == templateId) items.push_back(item);
  return items;
}

}  // namespace

// A vertex in printer pixels of the whole template. Each item is laid out from its own start end,
// placed along the segment where that end lies on it: the side of a wall running along z that
// starts further along (the inner side, shortened by the corners) starts further along its
// template too, so that the openings of both sides fall on one another.
struct Unroller {
  float scaleX, scaleY;
  int64_t offsetX, offsetY;
  double segmentLeft = 0, along[2] = {1, 0}, segmentStart[2] = {0, 0};
  double itemStart[2] = {0, 0}, itemOffset = 0;

  void Segment(float left, const float* start, const float* other) {
    segmentLeft = left;
    segmentStart[0] = start[0], segmentStart[1] = start[1];
    const double dx = double(other[0]) - start[0], dz = double(other[1]) - start[1], length = std::hypot(dx, dz);
    if (length > 0) along[0] = dx / length, along[1] = dz / length;
  }
  void Item(const float* start) {
    itemStart[0] = start[0], itemStart[1] = start[1];
    itemOffset = (itemStart[0] - segmentStart[0]) * along[0] + (itemStart[1] - segmentStart[1]) * along[1];
  }
  void Vertex(const OutlineVertex& v, UnrolledPolygon* p) const {
    const double u =
        segmentLeft + itemOffset + std::hypot(double(v.x) - itemStart[0], double(v.z) - itemStart[1]);
    p->x.push_back(static_cast<int64_t>(u * scaleX + 0.5) + offsetX);
    p->y.push_back(static_cast<int64_t>(double(v.y) * scaleY + 0.5) + offsetY);
    p->hiddenAfter.push_back(v.hiddenEdge != 0 ? 1 : 0);
  }
  bool Faces(const RenderItem* item, bool hole, UnrolledTemplate* out) const {
    for (const RenderFace* f = item->faces; f; f = f->next) {
      if (!f->vertices || f->count <= 0) continue;
      UnrolledPolygon p;
      p.hole = hole;
      p.x.reserve(size_t(f->count));
      p.y.reserve(size_t(f->count));
      p.hiddenAfter.reserve(size_t(f->count));
      for (int32_t k = 0; k < f->count; ++k) Vertex(f->vertices[k], &p);
      out->polygons.push_back(std::move(p));
    }
    return true;
  }
};

// The outline of a polygon: runs between hidden edges, closed back to its first vertex when its
// last edge is drawn.
void Outline(HDC dc, const UnrolledPolygon& p, const std::vector<POINT>& at) {
  const size_t n = at.size();
  for (size_t k = 0; k < n; ++k) {
    if (k == 0 || p.hiddenAfter[k - 1]) MoveToEx(dc, at[k].x, at[k].y, nullptr);
    else LineTo(dc, at[k].x, at[k].y);
  }
  if (n > 2 && !p.hiddenAfter[n - 1]) LineTo(dc, at[0].x, at[0].y);
}

}  // namespace

float MeasureWallTemplateItems(const TemplateItems& items, float* extents) {
  Ends ends;
  for (const TemplateItemEnds& e : items.ends) ends.Merge(e);
  return ends.Fill(extents, true);
}

TemplateItems MeasureTemplateItems(std::span<RenderItem* const> items) {
  TemplateItems measured;
  measured.items.assign(items.begin(), items.end());
  measured.ends.reserve(items.size());
  for (const RenderItem* item : items) {
    Ends ends;
    ends.TakeFaces(item);
    measured.ends.push_back(ends);
  }
  return measured;
}

TemplateItemIndex::TemplateItemIndex(RenderItem* list) {
  // One walk numbers the ids' groups in order of first sight and counts them; the items are then
  // laid out group by group.
  std::vector<uint32_t> group;
  std::vector<RenderItem*> order;
  std::vector<uint32_t> counts;
  for (RenderItem* item = list; item; item = item->next) {
    const auto [it, added] = groupOf_.try_emplace(TemplateIdOf(item), static_cast<uint32_t>(counts.size()));
    if (added) counts.push_back(0);
    ++counts[it->second];
    group.push_back(it->second);
    order.push_back(item);
  }
  groupStart_.assign(counts.size() + 1, 0);
  for (size_t g = 0; g < counts.size(); ++g) groupStart_[g + 1] = groupStart_[g] + counts[g];
  std::vector<uint32_t> next(groupStart_.begin(), groupStart_.end() - 1);
  items_.resize(order.size());
  for (size_t k = 0; k < order.size(); ++k) items_[next[group[k]]++] = order[k];
}

std::span<RenderItem* const> TemplateItemIndex::ItemsOf(int32_t templateId) const {
  const auto it = groupOf_.find(templateId);
  if (it == groupOf_.end()) return {};
  const uint32_t from = groupStart_[it->second];
  return std::span<RenderItem* const>(items_.data() + from, groupStart_[it->second + 1] - from);
}

float MeasureWallTemplate(LayerRecord* floor, ObjectRecord* wall, OutlinePoint* point, float* extents, bool&, bool&) {
  if (!CanMeasure(floor, wall, point, extents)) return 0;
  return MeasureWallTemplateItems(MeasureTemplateItems(ItemsOfTemplate(point->templateId)), extents);
}

float MeasureWallPolygon(LayerRecord* floor, ObjectRecord* wall, OutlinePoint* point, float* extents, bool&, bool&,
                         const RenderItem* item) {
  if (!CanMeasure(floor, wall, point, extents) || !item) return 0;
  Ends ends;
  ends.TakeFaces(item);
  return ends.Fill(extents, false);
}

bool UnrollWallTemplate(const TemplateItems& items, UnrolledTemplate* out) {
  if (!out || items.ends.size() != items.items.size()) return false;
  float segment[4];
  Ends whole;
  for (const TemplateItemEnds& e : items.ends) whole.Merge(e);
  whole.Fill(segment, true);
  if (TemplateExtentsUnmeasured(segment)) return true;
  Unroller u{};
  u.scaleX = PlanPrintState.factorX;
  u.scaleY = PlanPrintState.factorY;
  u.offsetX = static_cast<int64_t>(-(double(segment[kExtentLeft]) * u.scaleX));
  u.offsetY = static_cast<int64_t>(-(double(segment[kExtentTop]) * u.scaleY));
  float start[2], other[2];
  whole.Choose(start, other);
  u.Segment(segment[kExtentLeft], start, other);
  try {
    for (size_t k = 0; k < items.items.size(); ++k) {
      const RenderItem* item = items.items[k];
      Ends(items.ends[k]).Choose(start, other);
      u.Item(start);
      u.Faces(item, false, out);
      for (const RenderItem* hole = item->holes; hole; hole = hole->next) u.Faces(hole, true, out);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void DrawUnrolledTemplate(HDC dc, const UnrolledTemplate& unrolled) {
  if (!dc) return;
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  SetROP2(dc, R2_COPYPEN);
  std::vector<POINT> at;
  for (const UnrolledPolygon& p : unrolled.polygons) {
    try {
      at.resize(p.x.size());
    } catch (const std::bad_alloc&) {
      break;  // no room for the points: the page is left as it is
    }
    for (size_t k = 0; k < at.size(); ++k) at[k] = TemplatePagePoint(p.x[k], p.y[k]);
    if (!p.hole) Outline(dc, p, at);
    SetPolyFillMode(dc, WINDING);
    HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
    HBRUSH hatch = p.hole ? nullptr : CreateHatchBrush(HS_FDIAGONAL, RGB(0, 0, 0));
    HGDIOBJ brush = SelectObject(dc, p.hole ? GetStockObject(WHITE_BRUSH) : hatch);
    Polygon(dc, at.data(), static_cast<int>(at.size()));
    SelectObject(dc, brush);
    SelectObject(dc, pen);
    if (hatch) DeleteObject(hatch);
    // A hole is filled white first, then outlined over it.
    if (p.hole) Outline(dc, p, at);
  }
  SelectObject(dc, previousPen);
}

void DrawWallTemplate(HDC dc, LayerRecord* floor, ObjectRecord* wall, OutlinePoint* point) {
  if (!dc || !floor || !wall || !point || !ActiveDesign || !ActiveDesign->settings || !RenderItemList ||
      wall->kind != ObjectKind::Wall)
    return;
  UnrolledTemplate unrolled;
  UnrollWallTemplate(MeasureTemplateItems(ItemsOfTemplate(point->templateId)), &unrolled);
  DrawUnrolledTemplate(dc, unrolled);
}

bool PageWallTemplate(std::span<RenderItem* const> found, const TemplatePageMetrics& page, PagedWallTemplate* out) {
  if (!out) return false;
  const TemplateItems items = MeasureTemplateItems(found);
  float* extents = out->extents;
  MeasureWallTemplateItems(items, extents);
  // Nothing built for the segment: its extents are no size to page.
  if (TemplateExtentsUnmeasured(extents)) return false;
  extents[kExtentRight] = std::fabs(extents[kExtentRight] - extents[kExtentLeft]);
  extents[kExtentBottom] = std::fabs(extents[kExtentBottom] - extents[kExtentTop]);
  extents[kExtentTop] = extents[kExtentLeft] = 0;
  const bool firstAllowance = false, secondAllowance = false;
  out->across = out->down = 0;
  ComputeTemplatePaging(extents, page.points, &out->across, &out->down, &PlanPrintState.factorX,
                        &PlanPrintState.factorY, &firstAllowance, &secondAllowance);
  if (out->across <= 0 || out->down <= 0) return false;
  out->unrolledWhole = UnrollWallTemplate(items, &out->unrolled);
  return true;
}

void PrintWallSegmentTemplate(HDC dc, const TemplatePageMetrics& page, const TemplateItemIndex& index,
                              LayerRecord* floor, OutlinePoint* point, TemplatePrintReport* report) {
  PagedWallTemplate paged;
  if (!PageWallTemplate(index.ItemsOf(point->templateId), page, &paged)) {
    report->Skipped(point->templateId);
    return;
  }
  const bool printed = RunTemplatePrintJob(dc, paged.extents, paged.across, paged.down, page, point->templateId, floor,
                                           [&](HDC pageDc) { DrawUnrolledTemplate(pageDc, paged.unrolled); });
  if (!printed || !paged.unrolledWhole) report->NotPrinted(point->templateId);
}

int PrintAllWallTemplates(HINSTANCE, HWND frame) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return 1;
  HDC dc = ShowTemplatePrintDialog(frame);
  if (!dc) return 1;
  TemplatePrintReport report;
  int segments = 0;
  if (design->firstFloor) {
    ApplyModelScale();
    const TemplatePageMetrics page = MeasureTemplatePage(dc);
    const TemplateItemIndex index(RenderItemList);
    for (LayerRecord* floor = design->firstFloor; floor; floor = floor->next)
      for (ObjectRecord* wall = floor->firstObject; wall; wall = wall->next) {
        if (wall->kind != ObjectKind::Wall) continue;
        // A segment starts at every point but an open wall's last.
        for (OutlinePoint* p = wall->firstPoint; p && (p->next || wall->closed); p = p->next)
          if (p->templateId >= kFirstTemplateId) {
            ++segments;
            PrintWallSegmentTemplate(dc, page, index, floor, p, &report);
          }
      }
  }
  DeleteDC(dc);
  PrintDialogRecord.hDC = nullptr;
  // A design without walls prints nothing, and says so rather than leave the user waiting.
  if (segments == 0) return ShowNothingToPrint(kNoWallTemplatesText), 1;
  return report.Show() ? 1 : 0;
}
