/*
 * Loads the 3D symbol files of the cabinet's appliance into the active design and tags the objects
 * they yield, so that later calls find them by the tag and no list is kept beside the design.
 * Placing works through the selection: everything is deselected, the tagged objects are selected,
 * and the shared move operation shifts what is selected. ApplianceOffset carries the vertical move
 * of one placement to the next, which takes it back first, so it must be zero when newly inserted
 * symbols are placed for the first time.
 */
#include "apps/carcassa/model/appliance_symbols.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/carcassa/model/cabinet_state.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/operation_dispatch.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "files/object_exchange_file.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"

float ApplianceOffset = 0.0f;

namespace {

using F = CabinetFloat;

// The mark of a symbol's objects: an extension of the object, copied with it.
struct SymbolMark {
  // Must stay the first member: the object holds a pointer to it, which is cast back to the whole
  // mark and freed as the whole block.
  ObjectExtension base;
  uint32_t tag;
};
constexpr uint32_t kSymbolTag = 0x53594D42;  // "SYMB"

// Its address also identifies the extension as a mark, see IsApplianceSymbolObject.
void FreeMark(ObjectExtension* self) { std::free(self); }
ObjectExtension* CopyMark(const ObjectExtension* self, ObjectRecord*);
ObjectExtension* NewMark() {
  auto* mark = static_cast<SymbolMark*>(std::calloc(1, sizeof(SymbolMark)));
  if (!mark) return nullptr;
  mark->base.free = FreeMark;
  mark->base.copy = CopyMark;
  mark->tag = kSymbolTag;
  return &mark->base;
}
// A mark holds nothing of its own object, so a new one serves as the copy, and a duplicated symbol
// is still found and removed.
ObjectExtension* CopyMark(const ObjectExtension*, ObjectRecord*) { return NewMark(); }

void Mark(ObjectRecord* o) {
  // An extension already there is kept, as overwriting the pointer would lose it.
  if (!o || o->extension) return;
  o->extension = NewMark();
}

const char* const kSymbolFolder = "\\Objects\\Symbol3D\\";

// The symbol files of a cabinet type and appliance subtype.
std::vector<const char*> SymbolFiles(int32_t type, int16_t subtype) {
  // Two symbols whatever the subtype; the caller inserts them one after the other.
  if (type == 4008) return {"BaseOvenUnit.qtm", "CountertopStove.qtm"};
  struct Row {
    int32_t type;
    int16_t subtype;
    const char* file;
  };
  static const Row rows[] = {
      {kBaseCabinet, kBaseDishwasher, "dishwasher.qtm"},   {kBaseCabinet, kRangeOvenCombo, "OvenRange.qtm"},
      {kBaseCabinet, kBaseOven, "BaseOven.qtm"},           {kBaseCabinet, kBaseRange, "Range.qtm"},
      {kTopCabinet, kTopMicrowave, "Microwave.qtm"},       {kIslandCabinet, kIslandRange, "Range.qtm"},
      {kRefrigeratorCabinet, kSideBySideRefrigerator, "sidebysidefridge.qtm"},
      {kRefrigeratorCabinet, kStackedRefrigerator, "stackedfridge.qtm"},
      {kOvenCabinet, kDoubleOven, "DoubleOven.qtm"},       {kOvenCabinet, kSingleOven, "SingleOven.qtm"},
  };
  for (const Row& r : rows)
    if (r.type == type && r.subtype == subtype) return {r.file};
  // No match gives an empty list, so the insert loop does nothing.
  return {};
}

void ClearSelection() {
  for (LayerRecord* floor = ActiveDesign ? ActiveDesign->firstFloor : nullptr; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) SelectPlanObject(o, 2, false);
}

// The move of the selected objects by (dx, dy, dz) in plan units, in the orientation given.
void MoveSelection(int16_t orientation, float a, float b) {
  DesignSettings* s = ActiveSettings();
  // The orientation reaches the operation through the active settings, so the user's view is put
  // back afterwards.
  const int16_t kept = s->viewOrientation;
  s->viewOrientation = orientation;
  TransformParams move{};
  move.offset[0] = a;
  move.offset[1] = b;
  move.offset[2] = 0;
  // Here b is a depth: (2, 0, 30) gives the offset (0, 0, 30), where orientation 1 gives (0, 30,
  // 0).
  if (orientation == 2) move.offset[1] = 0, move.offset[2] = b;
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  ApplyOperationToLayers(ActiveDesign->firstFloor, true, kOperationMove, &move);
  s->viewOrientation = kept;
}

void CentreSelection() {
  float rect[4];
  CenterObjectsInCanvas(true, rect);
}

}  // namespace

bool IsApplianceSymbolObject(const ObjectRecord* o) {
  // The free function is compared first because the tag lies beyond the base extension, and
  // another kind's block may end before it.
  return o && o->extension && o->extension->free == FreeMark &&
         reinterpret_cast<const SymbolMark*>(o->extension)->tag == kSymbolTag;
}

void ClearApplianceSymbolOffset() { ApplianceOffset = 0.0f; }

void InsertApplianceSymbols(int32_t type) {
  CabinetRecord* r = TheCabinetRecord;
  const std::string folder = casarix::GetProgramFolder();
  if (!r || folder.empty() || !ActiveDesign || !ActiveSettings()) return;
  for (const char* file : SymbolFiles(type, GetApplianceSubtype(*r))) {
    const std::string path = folder + kSymbolFolder + file;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // Keeps objects selected earlier, the previous file's symbol included, out of the centring
    // below.
    ClearSelection();
    std::vector<ObjectRecord*> made;
    // A missing file loads nothing and says nothing; one of another version is the reader's to tell.
    if (InsertObjectFileForAddOns(path.c_str(), &made)) {
      for (ObjectRecord* o : made) Mark(o);
      CentreSelection();
    }
    SetCursor(previous);
  }
}

void RemoveApplianceSymbols() {
  if (!ActiveDesign || !ActiveSettings()) return;
  if (TheCabinetRecord)
    for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
      for (ObjectRecord* o = floor->firstObject; o;) {
        // Read before the object is freed, since its link goes with it.
        ObjectRecord* next = o->next;
        if (IsApplianceSymbolObject(o)) FreeObject(o);
        o = next;
      }
  ClearSelection();
}

void PlaceApplianceSymbols() {
  CabinetRecord* r = TheCabinetRecord;
  if (!ActiveDesign || !ActiveSettings() || !r) return;
  ClearSelection();
  bool any = false;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (IsApplianceSymbolObject(o)) SelectPlanObject(o, 1, false), any = true;
  if (!any) return;
  const auto v = [&](F f) { return GetCabinetField(*r, f); };
  const float B = v(F::baseHeight), H = v(F::countertopThickness), C = v(F::baseDepth), Fd = v(F::topCabinetDepth);
  // Subtypes without a case below keep this height and depth. With B 34.5, H 1.5 and C 24, a base
  // range gets h 35 and d 0, a dishwasher h 35 and d 13.
  float h = v(F::applianceElevation), d = C / 2 + 1.6f;
  switch (GetApplianceSubtype(*r)) {
    case kRangeOvenCombo: h = B + H - 1, d = C / 2 - 10; break;
    case kTopMicrowave: h = v(F::topBodyElevation), d = Fd - C / 2 - 1; break;
    case kBaseOven: h = B + H - 1, d = C / 2 + 2; break;
    case kBaseRange: h = B + H - 1, d = C / 2 - 12; break;
    case kIslandRange: h = B + H - 1, d = 0; break;
    case kBaseDishwasher: h = B + H - 1, d = C / 2 + 1; break;
    default: break;
  }
  const DesignSettings* s = ActiveSettings();
  // In the front elevation a negative vertical move raises the objects: undo the last placement,
  // then raise by h.
  MoveSelection(1, 0, -ApplianceOffset);
  const float up = DesignToPlanPoints(h, s, 0);
  MoveSelection(1, 0, -up);
  // Kept as applied, negative for up. Placed at 40 and then at 50, the symbols move by 40 and then
  // -50, ending at 50 and not at 90.
  ApplianceOffset = -up;
  // The depth move is not remembered as the height is; centring again gives it the same start each
  // time, so repeated placements do not add up.
  CentreSelection();
  MoveSelection(2, 0, DesignToPlanPoints(d, s, 0));
}
