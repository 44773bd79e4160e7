#include "apps/carcassa/files/cabinet_file_open.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "apps/carcassa/model/cabinet_layout.h"
#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/selection.h"
#include "files/cabinet_file.h"

namespace {

using F = CabinetFloat;

bool Within(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }

bool IsApplianceOfTheStyles(int16_t subtype) {
  for (int16_t s : {kNoAppliance, kDoubleOven, kSingleOven, kRangeOvenCombo, kTopMicrowave, kBaseOven, kBaseRange,
                    kIslandRange, kStackedRefrigerator, kSideBySideRefrigerator, kBaseDishwasher})
    if (subtype == s) return true;
  return false;
}

}  // namespace

CabinetHeaderBlock CabinetHeaderBlockOf(int32_t version) {
  switch (version) {
    case 10000:
    case 10300:
    case 10350:
    case 10351:
    case 10400:
      return CabinetHeaderBlock::SettingsBlock;
    case 10410:
      return CabinetHeaderBlock::CurrentSettings;
    case 10450:
    case 10800:
    case 11000:
      return CabinetHeaderBlock::None;
    default:
      // 11100, 11200 and 12000 among them: Casarix's own cabinet files of its newer versions, and
      // the version Carcassa's stream calls newest, are refused with the unrecognised-format
      // message, as every version Carcassa never wrote a cabinet file in.
      return CabinetHeaderBlock::Refused;
  }
}

bool CabinetRecordInRange(const CabinetRecord& r) {
  const int32_t type = GetCabinetField(r, CabinetInt::cabinetType);
  if (type != kNoCabinet && (type < kBaseCabinet || type > kOvenCabinet)) return false;
  if (!IsApplianceOfTheStyles(GetApplianceSubtype(r))) return false;
  const int32_t doors = GetCabinetField(r, CabinetInt::doorCount);
  if (doors < 0 || doors > kCabinetDoorLimit) return false;
  // The switches are bytes the writers set to 0 or 1.
  for (CabinetFlag flag : {CabinetFlag::hasBacksplash, CabinetFlag::hasDrawers})
    if (r.bytes[static_cast<size_t>(flag)] > 1) return false;
  // What the user sets, as the dialogs limit it; the layout never carries these past it.
  for (F f : {F::baseLength, F::baseDepth, F::topCabinetElevation, F::topCabinetHeight, F::topCabinetDepth,
              F::toeKick, F::railHeight, F::stileWidth, F::countertopThickness, F::countertopOverhang,
              F::backsplashHeight, F::backsplashThickness})
    if (!Within(GetCabinetField(r, f), 0.0f, kCabinetLengthLimit)) return false;
  // Set by the user too, but raised by the layout to what stands below and above them (an oven
  // cabinet's height is its toe kick, door, rails and oven).
  for (F f : {F::baseHeight, F::doorHeight, F::applianceElevation})
    if (!Within(GetCabinetField(r, f), 0.0f, kCabinetLayoutLengthLimit)) return false;
  // Derived by the layout (every rebuild writes them again) and the elevation in the design.
  for (F f : {F::bodyHeight, F::bodyElevation, F::toeKickRecess, F::backsplashElevation, F::doorElevation,
              F::upperDoorHeight, F::upperDoorElevation, F::drawerHeight, F::drawerElevation, F::doorTrimHeight,
              F::doorTrimElevation, F::upperDoorTrimHeight, F::upperDoorTrimElevation, F::drawerTrimHeight,
              F::drawerTrimElevation, F::topBodyElevation, F::cabinetElevation})
    if (!Within(GetCabinetField(r, f), -kCabinetLayoutLengthLimit, kCabinetLayoutLengthLimit)) return false;
  // Any angle may be typed; the hand-back turns the cabinet by it.
  return std::isfinite(GetCabinetField(r, F::facingAngle));
}

bool LoadCabinetFile(const char* path) {
  if (!ActiveDesign || !ActiveSettings() || !path || !*path) return false;
  // The file's pieces come in selected: nothing else is.
  SetListSelection(ActiveDesign->firstFloor, 2, false);
  CabinetRecord* record = nullptr;
  CabinetFileReading carcassa;
  carcassa.blockOf = CabinetHeaderBlockOf;
  carcassa.skipsRecordExcess = true;
  carcassa.readsPaletteBlock = true;
  if (!ReadCabinetFileWith(path, carcassa, &record) || !record) {
    std::free(record);
    return false;
  }
  // A record out of range, or of no cabinet at all, is a damaged file: it is refused with the
  // file's message, and its pieces (read selected onto the working floor) go again; the cabinet
  // stays as it was.
  if (!CabinetRecordInRange(*record) || GetCabinetField(*record, CabinetInt::cabinetType) == kNoCabinet) {
    std::free(record);
    if (LayerRecord* floor = ActiveDesign->workingFloor)
      for (ObjectRecord* o = floor->firstObject, *next = nullptr; o; o = next) {
        next = o->next;
        if (IsObjectSelected(o)) FreeObject(o);
      }
    ReportCabinetFileFormat();
    return false;
  }
  *EnsureCabinetRecord() = *record;
  std::free(record);
  // The pieces are made from the record (the file's own pieces give way to them).
  BuildCabinetPieces();
  RebuildCabinetPieces();
  return true;
}
