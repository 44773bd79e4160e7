/*
 * Lends Carcassa's profile to the engine's extents, point edits and units dialog. A local
 * AsCabinet opens each wrapper but the point creation, and the engine's result is passed back as
 * it is.
 */
#include "apps/carcassa/engine/point_edits.h"

#include "apps/carcassa/engine/cabinet_undo.h"
#include "apps/carcassa/model/carcassa_profile.h"
#include "core/records/outline.h"
#include "pages/measurement_units_dialog.h"
#include "tools/tool_cleanup.h"

namespace {

// Holds the profile for the life of a local variable; the engine's call in a return statement is
// finished before it is released.
struct AsCabinet {
  ScopedProgramProfile profile{CarcassaProfile()};
};

}  // namespace

// Mode 502 lies between the refused ones but allows an insert, so this cannot become a range test.
bool InsertRefusedBySnapMode() { return ActiveSnapMode == 501 || ActiveSnapMode == 503 || ActiveSnapMode == 504; }

void AccumulateObjectExtentsForCabinet(ObjectRecord* object, bool selectedOnly, float* box, bool noCurves) {
  AsCabinet cabinet;
  AccumulateObjectExtents(object, selectedOnly, box, noCurves);
}

void AccumulateBoxExtentsForCabinet(ObjectRecord* object, bool selectedOnly, float* box) {
  AsCabinet cabinet;
  AccumulateObjectBoxExtents(object, selectedOnly, box);
}

OutlinePoint* CreateOutlinePointForCabinet(int16_t kind, uint8_t selected, uint8_t mark, const float* inHandle,
                                           const float* position, const float* outHandle, const float* fourth,
                                           ObjectRecord* owner) {
  // No profile is set here: the point is made from the arguments under whichever profile the
  // caller has in force.
  return CreateOutlinePoint(kind, selected, mark, inHandle, position, outHandle, fourth, owner);
}

OutlinePoint* InsertPointOnEdgeForCabinet(ObjectRecord* object, OutlinePoint* point, bool enable, POINT click) {
  AsCabinet cabinet;
  return InsertPointOnEdge(object, point, enable, click);
}

bool DeleteOutlinePointForCabinet(ObjectRecord* object, OutlinePoint* point, bool enable) {
  AsCabinet cabinet;
  return DeleteOutlinePoint(object, point, enable);
}

INT_PTR CALLBACK UnitsDialogProcForCabinet(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  AsCabinet cabinet;
  return MeasurementUnitsDialogProc(dialog, message, wParam, lParam);
}
