// The plan object dispatcher: the pen of each kind, its symbol drawer, outline edges and
// the object's children.
#pragma once

#include "plan/plan_redraw.h"

// Draws one object and, recursively, its children. The design is not changed.
void DrawPlanObject(HDC dc, ObjectRecord* object, const RECT* updateRect, uint32_t flags,
                    const PlanDragTransform* drag);
// Whether the flags let the object itself be drawn.
bool ShouldDrawObject(const ObjectRecord* object, uint32_t flags);

// The pen of a kind outside feedback: Windows pen style and width (0: the cosmetic pen).
struct PlanKindPen {
  int style;
  int width;
  bool black = false;  // black whatever the plan colour
};
PlanKindPen PlanPenForKind(const ObjectRecord* object);

// The outline edges of the object through DrawOutlineEdge and DrawOutlineRowEdge, as
// (edge kind, first point index, second point index) in drawing order when `record` is given.
struct PlanEdgeRecord {
  bool row;
  int from;
  int to;
};
void DrawPlanOutlineEdges(HDC dc, ObjectRecord* object, uint32_t flags, const PlanDragTransform* drag,
                          void (*record)(void* context, const PlanEdgeRecord& edge) = nullptr,
                          void* context = nullptr);
