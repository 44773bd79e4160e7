/*
 * Carries a tool that places something on a wall from the press to the finished object. The press
 * is read from the drag state, the segment's length is compared with the width to be placed, the
 * slide turns the press into jambs, and the new object is hung under the wall, measured and
 * selected. Design, settings and alert switches are program-wide state, so nothing is kept here
 * between calls.
 */
#include "tools/wall_placement.h"

#include "builders/wall_attachments.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "pages/alert_dialogs.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/ui.h"
#include "services/preferences.h"
#include "tools/drag_tool.h"
#include "tools/wall_slide.h"

bool PressHitEdge(const ToolDragState& drag) {
  return drag.hit && drag.object && drag.edgeHit && drag.firstPoint && drag.secondPoint;
}

bool PressHitWallEdge(const ToolDragState& drag) {
  return PressHitEdge(drag) && drag.object->kind == ObjectKind::Wall;
}

void ShowPlacementHint(int alert, const char* text) {
  {
    // The inner block ends the canvas object's life before a modal box can open.
    PlanCanvasDC canvas;
    if (canvas.dc) SetROP2(canvas.dc, R2_COPYPEN);
  }
  // The range test stands before the lookup, so an index outside the switches never reaches the
  // array.
  if (alert < 0 || alert >= kAlertFlagCount || !Prefs().alerts[alert]) return;
  // The box gets the switch's address and can change it, which is why the switches are saved
  // straight afterwards.
  ShowAlertInform(ProgramTitle, LookupUiText(text), &Prefs().alerts[alert]);
  SaveAlertFlags();
}

void ShowToolInformation(const char* text) {
  MessageBox(nullptr, LookupUiText(text), ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

bool WallSectionFits(const ToolDragState& drag, float width, const char* narrowText, float* available,
                     float* length) {
  float zero = 0;
  *available = SegmentLengthWithMargin(drag.firstPoint, drag.secondPoint, &zero, length);
  // A segment offering exactly the width still fits.
  if (*available >= width) return true;
  ShowToolInformation(narrowText);
  return false;
}

AttachmentPlace SlideNewAttachment(const ToolDragState& drag, float* size, float available, float length,
                                   int16_t subKind, bool bay) {
  AttachmentPlace at;
  // Both slides take the same arguments, so the choice is made once and a single call serves
  // either.
  const auto slide = bay ? TrackBayOnWall : AttachToWallSection;
  slide(drag.object, drag.firstPoint, drag.secondPoint, size, available, 0.0f, length, drag.clickX, drag.clickY,
        at.jamb1, at.jamb2, 0, 0, subKind, nullptr, nullptr, nullptr, &at.side, at.depthPoint);
  return at;
}

void RecomputeAttachmentExtents(ObjectRecord* object) {
  if (!object) return;
  // Both extents are emptied first, because accumulating only widens what is already there.
  ResetViewRect(object->viewRect);
  AccumulateViewExtents(object, false, object->viewRect, false, false);
  ResetBox(object->box);
  AccumulateObjectExtents(object, false, object->box, false);
}

ObjectRecord* CreateWallAttachment(int16_t kind, uint8_t closed, const RGB16& penColour, ObjectRecord* wall,
                                   const float (*points)[2], int count, int16_t measureAtFace) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (!design || !s || !wall || !points) return nullptr;
  const float rect[4] = {0, 0, 100, 100};
  ObjectRecord* o = CreateObject(kind, closed, 1, &penColour, &s->fillColour, 1.0f, 6, 0, rect, nullptr, nullptr,
                                 nullptr, design->workingFloor, nullptr);
  if (!o) return nullptr;
  o->fillColour = kNoColour;
  o->rows = 1;
  o->layer = design->workingFloor;
  AppendChildObject(o, wall);
  // A count of zero gives an object without points.
  for (int i = 0; i < count; ++i) {
    const float position[3] = {points[i][0], 0.0f, points[i][1]};
    OutlinePoint* p = CreateOutlinePoint(1, 1, 0, nullptr, position, nullptr, nullptr, o);
    if (!p) continue;
    p->shortValues[0] = measureAtFace;
    AppendOutlinePoint(p, o);
  }
  // The extents are taken from the points, so this waits until the loop has added them.
  RecomputeAttachmentExtents(o);
  SetListSelection(design->firstFloor, 2, false);
  SelectPlanObject(o, 1, false);
  InvalidatePlanView();
  return o;
}
