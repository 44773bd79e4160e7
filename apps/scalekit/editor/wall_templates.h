// Wall templates: each straight segment of each wall unrolled flat from its 3D faces (the render
// items the wall face builder tagged with the segment's template id), outlined, hatched, with
// the doors' and windows' holes white, and printed at model size over as many pages as it needs.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/wintypes.h"

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct RenderItem;
struct TemplatePageMetrics;
class TemplatePrintReport;

// What a measure of an item's faces found: its extreme vertices, the first in list order keeping
// an extreme (the x and z extremes with the other plan coordinate of their vertex), and whether
// it had any vertex.
struct TemplateItemEnds {
  float minX, minXz, maxX, maxXz, minY, maxY, minZ, minZx, maxZ, maxZx;
  bool any;
};

// A segment's items in list order, each with its measure: its faces are walked once for the
// measure, and the unrolling takes the measure from here.
struct TemplateItems {
  std::vector<RenderItem*> items;
  std::vector<TemplateItemEnds> ends;
};
TemplateItems MeasureTemplateItems(std::span<RenderItem* const> items);

// The top-level render items by template id, in list order: made once for a command in one walk
// of the list, so that each segment finds its items without walking the list again. The items
// are kept in one array grouped by id (no container a template), so that making the index costs
// the same a wall whatever the design's size.
class TemplateItemIndex {
 public:
  explicit TemplateItemIndex(RenderItem* list);
  std::span<RenderItem* const> ItemsOf(int32_t templateId) const;

 private:
  std::vector<RenderItem*> items_;
  std::unordered_map<int32_t, uint32_t> groupOf_;  // the id's group number
  std::vector<uint32_t> groupStart_;               // where each group starts, and the end
};

// The segment's extents (top, left, bottom, right) over the faces of every item tagged with the
// point's template id, its right the left plus the plan distance between its ends; gives the z of
// its start end. The allowance flags are passed through untouched. 0, and nothing filled, without
// an argument, a design with settings or render items, or when the object is not a wall; the
// unmeasured values when no item carries the id.
float MeasureWallTemplate(LayerRecord* floor, ObjectRecord* wall, OutlinePoint* point, float* extents,
                          bool& firstAllowance, bool& secondAllowance);
// The same over one item alone, its right the plan x of its other end.
float MeasureWallPolygon(LayerRecord* floor, ObjectRecord* wall, OutlinePoint* point, float* extents,
                         bool& firstAllowance, bool& secondAllowance, const RenderItem* item);

// The segment's measure over its items (from a TemplateItemIndex): the extents and the start
// end's z, as MeasureWallTemplate gives them.
float MeasureWallTemplateItems(const TemplateItems& items, float* extents);

// One segment unrolled into printer pixels of the whole template at the current print scales:
// its faces and its holes in drawing order, each a polygon with the edges its 3D face hides.
struct UnrolledPolygon {
  std::vector<int64_t> x, y;
  std::vector<uint8_t> hiddenAfter;  // the edge from this vertex to the next is not drawn
  bool hole = false;                 // filled white, outlined after
};
struct UnrolledTemplate {
  std::vector<UnrolledPolygon> polygons;
};
// False when the memory for the points could not be had (what was unrolled is kept).
bool UnrollWallTemplate(const TemplateItems& items, UnrolledTemplate* out);
// Draws the unrolled template on the current page (page-local, see CurrentTemplatePage).
void DrawUnrolledTemplate(HDC dc, const UnrolledTemplate& unrolled);

// The segment's template on the current page at the current print scales; nothing without an
// argument, a design with settings or render items, or when the object is not a wall.
void DrawWallTemplate(HDC dc, LayerRecord* floor, ObjectRecord* wall, OutlinePoint* point);

// A segment made ready to print from its items: measured, its extents made a size from the
// origin, paged at the model scale (the print scales set as the paging sets them) and unrolled.
// False when its items have no faces or its size gives no page.
struct PagedWallTemplate {
  float extents[4] = {0, 0, 0, 0};
  int16_t across = 0, down = 0;
  UnrolledTemplate unrolled;
  bool unrolledWhole = false;  // false when memory for the points ran out
};
bool PageWallTemplate(std::span<RenderItem* const> items, const TemplatePageMetrics& page, PagedWallTemplate* out);

// One segment (the wall's point that starts it) as its own print document on pages of the given
// metrics, its faces found in the index; what could not be printed is added to the report.
void PrintWallSegmentTemplate(HDC dc, const TemplatePageMetrics& page, const TemplateItemIndex& index,
                              LayerRecord* floor, OutlinePoint* point, TemplatePrintReport* report);

// "Print All Wall Templates...": the print dialog, the model scale applied (the 3D model rebuilt
// when it must be), then one print document per segment of every wall on every floor. 1 without
// a design or after a cancelled dialog, and when some template could not be printed whole (told
// once, naming them); else 0.
int PrintAllWallTemplates(HINSTANCE instance, HWND frame);
