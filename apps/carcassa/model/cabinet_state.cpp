#include "apps/carcassa/model/cabinet_state.h"

#include "apps/carcassa/model/cabinet_pieces.h"

#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "files/addon_exchange.h"
#include "files/object_records.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

CabinetRecord* TheCabinetRecord = nullptr;
CabinetRecord* WizardScratchRecord = nullptr;
KeptCabinet ReceivedCabinet;
float CountertopReflectivity = 25.0f;
float PieceIncrement = 1.0f;
bool CabinetReceived = false;
bool CabinetDirectStart = false;
char CabinetDirectUnit = 'E';

CabinetRecord* EnsureCabinetRecord() {
  if (!TheCabinetRecord) TheCabinetRecord = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
  return TheCabinetRecord;
}

CabinetRecord* EnsureScratchCabinetRecord() {
  if (!WizardScratchRecord)
    WizardScratchRecord = static_cast<CabinetRecord*>(std::calloc(1, sizeof(CabinetRecord)));
  return WizardScratchRecord;
}

void LoadCabinetDefaults(int32_t type, int16_t subtype) {
  const DesignSettings* s = ActiveSettings();
  if (!WizardScratchRecord || !ActiveDesign || !s) return;
  FillCabinetDefaults(*WizardScratchRecord, type, subtype, s->readoutSystem != kReadoutEnglish);
}

namespace {

bool IsCabinetGroup(const ObjectRecord* o) {
  return o && o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup;
}

bool IsMadeCabinetType(const CabinetRecord* record) {
  const int32_t type = GetCabinetField(*record, CabinetInt::cabinetType);
  return type >= kBaseCabinet && type <= kOvenCabinet;
}

}  // namespace

void KeepReceivedCabinet() {
  CabinetReceived = false;
  ReceivedCabinet = {};
  if (!ActiveDesign || !ActiveSettings()) return;
  ObjectRecord* kept = nullptr;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next) {
    for (ObjectRecord* o = floor->firstObject; o;) {
      ObjectRecord* next = o->next;
      if (!kept && IsCabinetGroup(o) && IsObjectSelected(o)) {
        kept = o;
      } else {
        FreeObject(o);
      }
      o = next;
    }
  }
  if (!kept) return;
  ReceivedCabinet.objectId = kept->objectId;
  ReceivedCabinet.planCategories = kept->planCategories;
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  AccumulateObjectExtents(kept, false, box, false);
  ReceivedCabinet.centre[0] = (box[1] + box[4]) / 2;
  ReceivedCabinet.centre[1] = (box[2] + box[5]) / 2;
  // A record of a type Carcassa cannot make is no cabinet to change: nothing would be made of it,
  // and the wizard opens as when the group came without one.
  if (kept->kindData && IsMadeCabinetType(static_cast<const CabinetRecord*>(kept->kindData)) && EnsureCabinetRecord()) {
    std::memcpy(TheCabinetRecord, kept->kindData, sizeof(CabinetRecord));
    ReceivedCabinet.elevation = GetCabinetField(*TheCabinetRecord, CabinetFloat::cabinetElevation);
    CabinetReceived = true;
  }
  // Files before 12000 carry no reflectivity, and a damaged one may carry anything: the value
  // stays as it was.
  const float reflectivity = ObjectReflectivity(kept);
  if (LastAddOnExchangeHeader.version >= 12000 && std::isfinite(reflectivity) && reflectivity >= 0.0f && reflectivity <= 100.0f) CountertopReflectivity = reflectivity;
  // The pieces made again from the record keep the looks the user gave them in the main program;
  // then the group goes, and the cabinet is made from its record like a new one (and gathered
  // into a group again when it is handed back).
  ApplyCabinetPieceMaterials(kCollectPieceAppearance, 0, RGB16{});
  FreeObject(kept);
}

ObjectRecord* FindCabinetGroup() {
  if (!ActiveDesign) return nullptr;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup) return o;
  return nullptr;
}
