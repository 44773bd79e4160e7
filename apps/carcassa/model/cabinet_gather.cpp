/*
 * Turns the loose pieces of the current design into one group carrying a copy of the process's
 * cabinet record, then rotates, lifts and moves that group for the reply. The steps depend on
 * their order: the turn comes before the measuring, because the move centres the turned box.
 */
#include "apps/carcassa/model/cabinet_gather.h"

#include <cmath>
#include <cstdlib>

#include "apps/carcassa/model/cabinet_state.h"
#include "core/kinds/cabinet_record.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "shell/frame_commands.h"

void GatherCabinetForReply(HWND frame) {
  if (!ActiveDesign || !ActiveDesign->firstFloor || !TheCabinetRecord) return;
  if (GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType) == kNoCabinet) return;
  LayerRecord* first = ActiveDesign->firstFloor;
  SetListSelection(first, 1, false);
  auto* record = static_cast<CabinetRecord*>(std::malloc(sizeof(CabinetRecord)));
  if (!record) return;
  *record = *TheCabinetRecord;
  ObjectRecord* group = GatherImportedCabinet(frame, record, kCmdEditGroupGathering);
  if (!group) return;
  // Leaves the group as the selection after an operation on the layers, so that the next one
  // starts from it.
  const auto reselect = [&] {
    SetListSelection(first, 2, false);
    SelectPlanObject(group, 1, false);
  };
  const float angle = GetCabinetField(*TheCabinetRecord, CabinetFloat::facingAngle);
  if (angle != 0.0f) {
    TransformParams turn{};
    // The zeroed parameters hold scales of 0, so they are set to 1 to keep the size.
    turn.scale[0] = turn.scale[1] = turn.scale[2] = 1.0f;
    turn.angle = angle * static_cast<float>(M_PI) / 180.0f;
    ApplyOperationToLayers(first, true, kOperationRotate, &turn);
    reselect();
    SetCabinetField(*static_cast<CabinetRecord*>(group->kindData), CabinetFloat::facingAngle, angle);
  }
  CabinetRecord& kept = *static_cast<CabinetRecord*>(group->kindData);
  if (ReceivedCabinet.objectId != 0) {
    group->elevation = ReceivedCabinet.elevation;
    SetCabinetField(kept, CabinetFloat::cabinetElevation, ReceivedCabinet.elevation);
    group->planCategories = ReceivedCabinet.planCategories;
    // The turned cabinet's middle goes where the received one's was: a cabinet handed back
    // unchanged stands where it stood (its countertop's overhang would otherwise push it forward
    // on every round).
    float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
    // The box starts inside out so that the first extents replace it. Entries 1 and 4 bound the
    // first plan axis, 2 and 5 the second: bounds of -18 and 18 with a received centre of 100 give
    // an offset of 100.
    AccumulateObjectExtents(group, false, box, false);
    TransformParams move{};
    move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
    move.offset[0] = ReceivedCabinet.centre[0] - (box[1] + box[4]) / 2;
    move.offset[2] = ReceivedCabinet.centre[1] - (box[2] + box[5]) / 2;
    ApplyOperationToLayers(first, true, kOperationMove, &move);
    reselect();
  } else if (DesignSettings* s = ActiveSettings()) {
    group->elevation = s->workingElevation;
    SetCabinetField(kept, CabinetFloat::cabinetElevation, s->workingElevation);
  }
  // Extents are recomputed last, once turn, elevation and move are settled.
  SetObjectReflectivity(group, CountertopReflectivity);
  RecomputeObjectExtents(group);
}
