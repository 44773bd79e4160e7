// The redraw loop: every shown floor of the active design, room and deck fills first, the
// other floors in their muted colour, the working floor last in full colour.
#pragma once

#include "core/appearance/object_pen_colour.h"
#include "core/geometry/plan_view_state.h"
#include "core/appearance/shared_attributes.h"
#include "platform/wintypes.h"

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
// The pending move, scale, skew or rotation of a running edit tool (owned by the tools).
struct PlanDragTransform;

// Draw flags passed through the whole plan drawing.
enum PlanDrawFlags : uint32_t {
  kDrawAll = 1,
  kDrawSelectedOnly = 2,
  kDrawXorFeedback = 4,
  kDrawRedHighlight = 8,
  kDrawApplyMove = 0x10,
  kDrawApplyScale = 0x20,
  kDrawApplySkew = 0x40,
  kDrawApplyRotation = 0x80,
  kDrawMoveSelectedPoints = 0x100,
  kDrawConstrainMove = 0x200,
  kDrawKeepBackground = 1024,
};

// Set by the select/move and outline tools while they drag.
extern uint8_t PlanToolDragging;

void RedrawPlanObjects(HDC dc, LayerRecord* firstFloor, const RECT* updateRect, uint32_t flags,
                       const PlanDragTransform* drag);
// Always false: the redraw cannot be cancelled.
bool DrawPlanLayer(HDC dc, LayerRecord* floor, const RECT* updateRect, uint32_t flags, const PlanDragTransform* drag);

// For a width of 2 or more, -(width / 2) to both outputs; otherwise they are left alone.
void HalvePenWidthOffset(int width, int* dx, int* dy);
// Halfway to full brightness and a tenth of the saturation.
RGB16 LightenPlanColour(const RGB16& colour);
