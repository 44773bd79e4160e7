// Designs with cabinets for Carcassa's tests, built as Casarix builds them: a cabinet file's
// slabs read onto the working floor and gathered into a cabinet group with the file's record.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "files/cabinet_file.h"

namespace carcassa_testing {

// The cabinet of the file as a group on the floor (the working floor when null); selected or
// not. Null when the file gives no cabinet.
inline ObjectRecord* AddCabinet(const char* cabinetFile, bool selected, LayerRecord* floor = nullptr) {
  if (!ActiveDesign) return nullptr;
  LayerRecord* working = ActiveDesign->workingFloor;
  if (floor) ActiveDesign->workingFloor = floor;
  floor = ActiveDesign->workingFloor;
  SetListSelection(ActiveDesign->firstFloor, 2, false);
  CabinetRecord* record = nullptr;
  ImportCabinetFile(cabinetFile, &record);
  ActiveDesign->workingFloor = working;
  if (!record) return nullptr;
  std::vector<ObjectRecord*> pieces;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next)
    if (IsObjectSelected(o)) pieces.push_back(o);
  ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, floor, nullptr);
  for (ObjectRecord* piece : pieces) {
    UnlinkObject(piece);
    AppendChildObject(piece, group);
    SetLayerOfChildren(piece, floor);
  }
  if (!pieces.empty()) group->planCategories = pieces.front()->planCategories;  // shown where its pieces are
  group->kindData = record;
  group->subtype = kSubtypeCabinetGroup;
  AppendObjectToLayer(group, floor);
  RecomputeObjectExtents(group);
  SelectPlanObject(group, selected ? 1 : 2, false);
  return group;
}

// A straight wall on the floor.
inline ObjectRecord* AddWall(LayerRecord* floor, float x0, float z0, float x1, float z1) {
  ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr,
                                    nullptr, floor, nullptr);
  AppendOutlinePoint(CreatePointAt(x0, 0, z0), wall);
  AppendOutlinePoint(CreatePointAt(x1, 0, z1), wall);
  AppendObjectToLayer(wall, floor);
  return wall;
}

// The process's cabinet made anew from the English defaults of the type with that many doors, its
// pieces built and laid out on the active design.
inline CabinetRecord& MakeCabinet(int32_t type, int32_t doors) {
  CabinetRecord& r = *EnsureCabinetRecord();
  r = CabinetRecord{};
  FillCabinetDefaults(r, type, 0, false);
  SetCabinetField(r, CabinetInt::cabinetType, type);
  SetCabinetField(r, CabinetInt::doorCount, doors);
  BuildCabinetPieces();
  RebuildCabinetPieces();
  return r;
}

inline int CountCabinets() {
  int n = 0;
  for (LayerRecord* l = ActiveDesign ? ActiveDesign->firstFloor : nullptr; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next)
      n += o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup;
  return n;
}

inline int CountObjects() {
  int n = 0;
  for (LayerRecord* l = ActiveDesign ? ActiveDesign->firstFloor : nullptr; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next) ++n;
  return n;
}

}  // namespace carcassa_testing
