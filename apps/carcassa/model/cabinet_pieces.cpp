#include "apps/carcassa/model/cabinet_pieces.h"


#include <array>
#include <cstring>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "apps/carcassa/model/appliance_symbols.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/model/piece_entries.h"
#include "apps/carcassa/model/carcassa_profile.h"
#include "builders/generated_parts.h"
#include "core/program/builder_steps.h"
#include "core/kinds/cabinet_record.h"
#include "core/geometry/curve_rows.h"
#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/profile_scope.h"
#include "core/text/units.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/view3d_window.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

int32_t CurrentPieceKind = 0;
bool CabinetBuilt = false;
float CabinetViewHeight = 0.0f;

namespace {

using F = CabinetFloat;
constexpr std::array<int32_t, 11> kPieceKinds = {kBaseBodyPiece,     kLowerDoorPiece,     kDrawerPiece,
                                                 kCountertopPiece,   kBacksplashPiece,    kToeKickPiece,
                                                 kTopCabinetBodyPiece, kUpperDoorPiece,   kLowerDoorTrimPiece,
                                                 kDrawerTrimPiece,   kUpperDoorTrimPiece};

// The appearance a piece kind starts with: the countertop's material for the countertop and the
// backsplash, the body's for every other piece, the colour of the material.
PieceAppearance StartAppearance(int32_t kind) {
  return PieceAppearance{kind == kCountertopPiece || kind == kBacksplashPiece ? 2050 : 2200, kNoColour};
}

std::map<int32_t, PieceAppearance>& Table() {
  static std::map<int32_t, PieceAppearance> table = [] {
    std::map<int32_t, PieceAppearance> t;
    for (int32_t k : kPieceKinds) t[k] = StartAppearance(k);
    return t;
  }();
  return table;
}

CabinetRecord* Record() { return TheCabinetRecord; }
bool Ready() { return ActiveDesign && ActiveSettings() && Record(); }
int32_t Type() { return GetCabinetField(*Record(), CabinetInt::cabinetType); }
int16_t Subtype() { return GetApplianceSubtype(*Record()); }
int32_t Doors() { return CabinetDoorCount(*Record()); }
bool Drawers() { return GetCabinetField(*Record(), CabinetFlag::hasDrawers); }
bool Backsplash() { return GetCabinetField(*Record(), CabinetFlag::hasBacksplash); }
int32_t Trim() { return GetCabinetField(*Record(), CabinetInt::trimStyle); }
// Trim pieces per front: four Shaker bars, one raised centre, none for any other style.
int32_t TrimsPerFront() { return Trim() == kShakerTrim ? 4 : Trim() == kRaisedCenterTrim ? 1 : 0; }
bool IndexedKind(int32_t kind) {
  return kind != kBaseBodyPiece && kind != kCountertopPiece && kind != kTopCabinetBodyPiece;
}
// A free object of the design's floors: every floor, every object.
template <typename Visit>
void ForEachTopObject(Visit visit) {
  for (LayerRecord* floor = ActiveDesign ? ActiveDesign->firstFloor : nullptr; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o;) {
      ObjectRecord* next = o->next;
      visit(floor, o);
      o = next;
    }
}
bool IsPiece(const ObjectRecord* o) { return o->kind == ObjectKind::Floor && IsCabinetPieceKind(o->subtype); }

// Makes `count` pieces of a kind with a provisional outline (the layout replaces it).
void MakePieces(int32_t kind, int32_t count) {
  static constexpr float xs[4] = {-1, 1, 1, -1}, zs[4] = {-1, -1, 1, 1};
  CurrentPieceKind = kind;
  for (int32_t i = 0; i < count; ++i) CreateCabinetPiece(xs, zs);
  const PieceAppearance& a = Table()[kind];
  ApplyCabinetPieceMaterials(kind, a.material, a.colour);
}

// Doors of the lower row, as the creators count them: n for base, full, refrigerator and oven
// cabinets, 2n for an island.
int32_t LowerFronts() {
  switch (Type()) {
    case kBaseCabinet:
    case kFullCabinet:
    case kRefrigeratorCabinet:
    case kOvenCabinet: return Doors();
    case kIslandCabinet: return 2 * Doors();
    default: return 0;
  }
}
int32_t DrawerFronts() {
  switch (Type()) {
    case kBaseCabinet:
    case kFullCabinet: return Doors();
    case kIslandCabinet: return 2 * Doors();
    default: return 0;
  }
}

// The check mark of an option of the Cabinet menu (8215 backsplash, 8216 drawers): set, never
// cleared here.
void CheckCabinetOption(UINT id, bool on) {
  if (!on || !TheProgram().frame) return;
  if (HMENU menu = GetMenu(TheProgram().frame)) CheckMenuItem(menu, id, MF_BYCOMMAND | MF_CHECKED);
}

void RedrawCabinet3DView() {
  if (!View3DWindow) return;
  InvalidateRect(View3DWindow, nullptr, FALSE);
  UpdateWindow(View3DWindow);
}

bool WithoutFronts(int16_t subtype) {
  return subtype == kRangeOvenCombo || subtype == kBaseOven || subtype == kBaseDishwasher;
}

}  // namespace

PieceAppearance* PieceAppearanceOf(int32_t kind) {
  auto it = Table().find(kind);
  return it == Table().end() ? nullptr : &it->second;
}

void ResetPieceAppearanceTable() {
  for (int32_t k : kPieceKinds) Table()[k] = StartAppearance(k);
}

bool IsCabinetPieceKind(int32_t subtype) {
  for (int32_t k : kPieceKinds)
    if (k == subtype) return true;
  return false;
}

LayerRecord* CabinetPieceFloor() {
  if (!ActiveDesign) return nullptr;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (IsPiece(o)) return floor;
  return ActiveDesign->workingFloor;
}

namespace {

// What each piece's 3D items were last built from, as the layout left it before the floor
// builder ran: the bytes of its record and of its points, less what moves without changing the
// piece (its neighbours in the lists, its rectangle in the plan view and the plan's selection of
// its points, the rebuild mark)
// and the parts the floor builder makes from the rest. A layout that leaves a piece as it was (a
// change of the cabinet's height leaves its fronts' widths, a change of the overhang all but the
// countertop) then keeps its items and its floor parts instead of making them again, so that a
// change costs the pieces it changes, not the whole cabinet. Anything else that changes a piece
// (its look) changes its bytes too, or frees its items, and it is built again.
//
// The note is the piece's own, hung off its record as its extension: it is freed with the piece
// wherever the piece is freed (the cabinet made again, a front switched off, the design an undo,
// a redo or an open replaces, a design closed), and a piece made later in the same memory starts
// without one, as does a piece an undo reads back. A note kept apart by the piece's address would
// outlive its piece and meet the next one made there; with the same bytes (the pieces of an undo
// or of a cabinet made again number their ids as the freed ones did) that piece would be taken
// as built and keep items and floor parts it does not have. A copy of a piece takes no note: its
// items are its own to build.
struct PieceNote : ObjectExtension {
  std::vector<unsigned char> bytes;  // empty: nothing noted
};
void FreePieceNote(ObjectExtension* self) { delete static_cast<PieceNote*>(self); }
ObjectExtension* CopyPieceNote(const ObjectExtension*, ObjectRecord*) { return nullptr; }

// The piece's note of what its items were built from; null when nothing is noted.
PieceNote* NoteOf(const ObjectRecord* o) {
  if (!o->extension || o->extension->free != FreePieceNote) return nullptr;
  auto* note = static_cast<PieceNote*>(o->extension);
  return note->bytes.empty() ? nullptr : note;
}

// The piece's note to write, made when it has none; null when the piece carries an extension of
// another kind (it is then never taken as built) or the note cannot be made.
PieceNote* NoteFor(ObjectRecord* o) {
  if (o->extension) return o->extension->free == FreePieceNote ? static_cast<PieceNote*>(o->extension) : nullptr;
  auto* note = new (std::nothrow) PieceNote;
  if (!note) return nullptr;
  note->free = FreePieceNote;
  note->copy = CopyPieceNote;
  o->extension = note;
  return note;
}

// The bytes of the piece into `bytes`, whose storage is kept: a layout compares every piece it
// places, and would otherwise allocate twice for each.
void WritePieceBytes(const ObjectRecord* o, std::vector<unsigned char>& bytes) {
  size_t points = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) ++points;
  bytes.resize(sizeof(ObjectRecord) + points * sizeof(OutlinePoint));
  unsigned char* at = bytes.data();
  std::memcpy(at, o, sizeof(ObjectRecord));
  auto* copy = reinterpret_cast<ObjectRecord*>(at);
  copy->prev = copy->next = nullptr;
  std::memset(copy->viewRect, 0, sizeof copy->viewRect);
  copy->rebuild3D = 0;
  copy->kindData = nullptr;
  copy->secondChild = nullptr;
  copy->secondChildrenEnd = {};
  copy->partsEnd = {};
  copy->extension = nullptr;  // the note itself
  at += sizeof(ObjectRecord);
  // Of each point, less its place in the list and the plan's selection of it.
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next, at += sizeof(OutlinePoint)) {
    std::memcpy(at, static_cast<const void*>(p), sizeof(OutlinePoint));
    auto* point = reinterpret_cast<OutlinePoint*>(at);
    point->prev = point->next = nullptr;
    point->selected = point->mark = 0;
  }
}

// The piece's bytes of now, in one buffer the layout reuses.
const std::vector<unsigned char>& PieceBytes(const ObjectRecord* o) {
  static std::vector<unsigned char> bytes;
  WritePieceBytes(o, bytes);
  return bytes;
}

}  // namespace

ObjectRecord* CreateCabinetPiece(const float xs[4], const float zs[4]) {
  if (!Ready()) return nullptr;
  LayerRecord* floor = CabinetPieceFloor();
  if (!floor) return nullptr;
  float positions[12], handles[12] = {};
  for (int i = 0; i < 4; ++i) positions[3 * i] = xs[i], positions[3 * i + 1] = 0.0f, positions[3 * i + 2] = zs[i];
  ObjectRecord* o = CreatePolygonObject(positions, nullptr, handles, handles, nullptr, nullptr, 4, floor, true);
  if (!o) return nullptr;
  o->kind = ObjectKind::Floor;
  o->planCategories = 2;
  o->subtype = CurrentPieceKind;
  o->penColour = o->fillColour = kNoColour;
  o->material1 = 0;
  o->colour2 = o->colour3 = kNoColour;
  ComputeOutlineBoundsForCabinet(o);
  AssignRowValuesToPoints(o);
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->colourA = p->colourB = kNoColour;
  if (TheBuilderSteps().rebuildFloor) TheBuilderSteps().rebuildFloor(o);
  RebuildObject3DForCabinet(o);
  return o;
}

namespace {

// The pieces of the cabinet's floor by kind, in list order, so that a layout of hundreds of pieces
// finds each one at once instead of walking the floor for every piece. Made when a layout starts;
// the layout moves pieces but never makes or frees one, so the index holds until it ends. One
// array holds every kind's pieces, each kind's together (counted first), so that an edit pays
// two walks of the floor and one allocation for its index, not a tree and a growing list a kind.
struct PieceIndex {
  std::vector<ObjectRecord*> pieces;
  std::array<uint32_t, kPieceKinds.size() + 1> start{};  // kind k's pieces: [start[k], start[k+1])
};
PieceIndex* g_pieceIndex = nullptr;

// The place of a piece kind in kPieceKinds, -1 for any other subtype.
int KindSlot(int32_t subtype) {
  for (size_t k = 0; k < kPieceKinds.size(); ++k)
    if (kPieceKinds[k] == subtype) return static_cast<int>(k);
  return -1;
}
int PieceSlot(const ObjectRecord* o) { return o->kind == ObjectKind::Floor ? KindSlot(o->subtype) : -1; }

PieceIndex IndexPieces() {
  PieceIndex index;
  LayerRecord* floor = CabinetPieceFloor();
  std::array<uint32_t, kPieceKinds.size() + 1> at{};
  for (ObjectRecord* o = floor ? floor->firstObject : nullptr; o; o = o->next)
    if (const int k = PieceSlot(o); k >= 0) ++at[static_cast<size_t>(k) + 1];
  for (size_t k = 1; k < at.size(); ++k) at[k] += at[k - 1];
  index.start = at;
  index.pieces.resize(at.back());
  for (ObjectRecord* o = floor ? floor->firstObject : nullptr; o; o = o->next)
    if (const int k = PieceSlot(o); k >= 0) index.pieces[at[static_cast<size_t>(k)]++] = o;
  return index;
}

// Whether the piece at its new place is the built one moved whole: its items are what its record
// and points were built from, its height is the same and every corner moves by the same offset,
// to the bit, along the plan (dx, dz) and up (its elevation). Its floor parts and 3D items are
// then moved with it instead of being made again; a piece in a group or following the terrain is
// placed by more than its own elevation, and is built again.
bool MovedWhole(ObjectRecord* o, const CabinetPiece& piece, const PieceNote* noted, float* dx, float* dz) {
  if (Design3DRebuildPending || o->parent || o->firstChild || o->floatFlag || FindOutermostGroup(o) != o) return false;
  if (o->kindValues[2] != piece.height || !o->firstPoint) return false;
  *dx = piece.points[0][0] - o->firstPoint->position[0];
  *dz = piece.points[0][1] - o->firstPoint->position[2];
  int i = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i)
    if (i >= 4 || p->position[0] + *dx != piece.points[i][0] || p->position[2] + *dz != piece.points[i][1]) return false;
  if (i != 4) return false;
  return noted && ObjectOwnsRenderItems(o) && noted->bytes == PieceBytes(o);
}

void MovePiece(ObjectRecord* o, const CabinetPiece& piece) {
  // A piece the layout leaves where it was keeps its bounds too: they come from the same points.
  bool placed = o->kindValues[2] == piece.height && o->elevation == piece.elevation;
  int i = 0;
  for (const OutlinePoint* p = o->firstPoint; p && i < 4 && placed; p = p->next, ++i)
    placed = p->position[0] == piece.points[i][0] && p->position[2] == piece.points[i][1];
  // Left in place, it is either as built (its bytes then read once) or built again. (Its note is
  // found once: nothing is noted before it is used.)
  PieceNote* const noted = NoteOf(o);
  float dx = 0, dz = 0;
  const bool whole = !placed && MovedWhole(o, piece, noted, &dx, &dz);
  const float rise = whole ? DesignToPlanPoints(piece.elevation, ActiveSettings(), 0) -
                                 DesignToPlanPoints(o->elevation, ActiveSettings(), 0)
                           : 0.0f;
  if (!placed) {
    o->kindValues[2] = piece.height;
    o->elevation = piece.elevation;
    i = 0;
    for (OutlinePoint* p = o->firstPoint; p && i < 4; p = p->next, ++i) {
      p->position[0] = piece.points[i][0];
      p->position[2] = piece.points[i][1];
    }
    // Carcassa's profile is in effect (see UpdateCabinetPiece): the engine's bounds directly, as
    // their thin entry would run them, without its scope comparing the profile for every piece.
    ComputeOutlineBounds(o);
    // Moved whole, its box moves with its points (its view rectangle is projected again).
    if (!whole || !ShiftObjectExtents(o, dx, 0.0f, dz)) RecomputeObjectExtents(o);
  }
  if (whole) {
    // Its note was compared as it stood before the move: the bytes of now go straight into it.
    WritePieceBytes(o, noted->bytes);
    // The 3D model's heights grow downwards: a piece raised by `rise` moves by -rise.
    ShiftGeneratedParts(o, dx, 0.0f, dz);
    ShiftObjectRenderItems(o, dx, -rise, dz);
    return;
  }
  const std::vector<unsigned char>& bytes = PieceBytes(o);
  if (noted && noted->bytes == bytes && !Design3DRebuildPending && ObjectOwnsRenderItems(o)) return;
  // Its edge faces are fitted to the new shape in place: the same faces as made again, without
  // freeing and making four objects for every piece a change of the cabinet reshapes.
  std::vector<unsigned char> note = bytes;  // the shared buffer is not kept over the builders
  {
    // Its items are worked out again where they stand once its parts are fitted (the free the
    // refit asks for waits meanwhile); where that cannot be done they are made again in the memory
    // and the place of the old ones, where a rebuild of the whole view puts them.
    RenderItemsInPlace inPlace(o);
    const BuilderSteps& steps = TheBuilderSteps();
    inPlace.HoldFrees(true);
    const bool refitted = steps.refitFloor && steps.refitFloor(o);
    if (!refitted && steps.rebuildFloor) steps.rebuildFloor(o);
    inPlace.HoldFrees(false);
    if (!(refitted && RefitFloor3DForCabinet(o))) {
      inPlace.FreeHeld();
      UpdateObject3DForCabinet(o);
    }
  }
  // Noted once its items are built (a hidden view builds nothing).
  if (!Design3DRebuildPending && ObjectOwnsRenderItems(o)) {
    if (PieceNote* kept = NoteFor(o)) kept->bytes = std::move(note);
  } else if (PieceNote* stale = NoteOf(o)) {
    stale->bytes.clear();
  }
}

}  // namespace

namespace {

void MoveIndexedPiece(const CabinetPiece& piece, const PieceIndex& index) {
  const int k = KindSlot(piece.kind);
  if (k < 0) return;
  ObjectRecord* const* first = index.pieces.data() + index.start[static_cast<size_t>(k)];
  const size_t count = index.start[static_cast<size_t>(k) + 1] - index.start[static_cast<size_t>(k)];
  // The pieces of kinds 4020, 4023 and 4026 are all moved; of the others the (index+1)-th.
  if (!IndexedKind(piece.kind)) {
    for (size_t i = 0; i < count; ++i) MovePiece(first[i], piece);
  } else if (piece.index >= 0 && static_cast<size_t>(piece.index) < count) {
    MovePiece(first[piece.index], piece);
  }
}

}  // namespace

void UpdateCabinetPiece(const CabinetPiece& piece) {
  LastCabinetPieces.push_back(piece);
  if (!Ready()) return;
  CurrentPieceKind = piece.kind;
  if (g_pieceIndex) {
    MoveIndexedPiece(piece, *g_pieceIndex);
    return;
  }
  // A piece moved on its own (outside a layout) indexes the floor for itself, and is moved under
  // Carcassa's profile as a layout's pieces are.
  ScopedProgramProfile cabinet(CarcassaProfile());
  MoveIndexedPiece(piece, IndexPieces());
}

void UpdateCabinetPieces(const std::vector<CabinetPiece>& pieces) {
  // The whole layout under Carcassa's profile, as the program runs: each piece's entries into the
  // engine then find it in effect instead of setting it and putting the caller's back.
  ScopedProgramProfile cabinet(CarcassaProfile());
  // Every face of every moved piece asks for its texture's size: the info files are read once
  // for the whole layout, not once for each piece.
  TextureSizeReadScope sizes;
  // One busy cursor over the whole layout: each piece's items freed would set it and put it back
  // again (a cursor change for every piece built again or moved).
  BusyScope busy;
  PieceIndex index = IndexPieces();
  PieceIndex* outer = g_pieceIndex;
  g_pieceIndex = &index;
  for (const CabinetPiece& p : pieces) UpdateCabinetPiece(p);
  g_pieceIndex = outer;
}

void CreatePiece4020() {
  if (!Ready()) return;
  SetCabinetField(*Record(), F::bodyHeight, 0.0f);
  SetCabinetField(*Record(), F::bodyElevation, 0.0f);
  MakePieces(kBaseBodyPiece, 1);
}
void CreatePiece4023() {
  if (Ready()) MakePieces(kCountertopPiece, 1);
}
void CreatePiece4024() {
  if (!Ready() || Type() == kRefrigeratorCabinet || Type() == kOvenCabinet) return;
  MakePieces(kBacksplashPiece, Type() == kCornerCabinet ? 2 : 1);
}
void CreatePiece4025() {
  if (!Ready()) return;
  if (Type() == kTopCabinet || Type() == kRefrigeratorCabinet) return;
  MakePieces(kToeKickPiece, Type() == kCornerCabinet ? 2 : 1);
}
void CreatePiece4026() {
  if (Ready()) MakePieces(kTopCabinetBodyPiece, 1);
}
void CreatePiece4021() {
  if (!Ready()) return;
  MakePieces(kLowerDoorPiece, LowerFronts());
  CreateFrontTrim4040();
}
void CreatePiece4022() {
  if (!Ready()) return;
  MakePieces(kDrawerPiece, DrawerFronts());
  CreateFrontTrim4041();
}
void CreatePiece4027() {
  if (!Ready()) return;
  MakePieces(kUpperDoorPiece, Doors());
  CreateFrontTrim4042();
}
void CreateFrontTrim4040() {
  if (Ready()) MakePieces(kLowerDoorTrimPiece, TrimsPerFront() * LowerFronts());
}
void CreateFrontTrim4041() {
  if (Ready()) MakePieces(kDrawerTrimPiece, TrimsPerFront() * DrawerFronts());
}
void CreateFrontTrim4042() {
  if (Ready()) MakePieces(kUpperDoorTrimPiece, TrimsPerFront() * Doors());
}

void BuildDoorAndDrawerPieces() {
  if (!Ready()) return;
  switch (Type()) {
    case kBaseCabinet:
    case kIslandCabinet:
      CreatePiece4021();
      if (Drawers()) CreatePiece4022();
      break;
    case kFullCabinet:
      CreatePiece4021();
      CreatePiece4027();
      if (Drawers()) CreatePiece4022();
      break;
    case kTopCabinet: CreatePiece4027(); break;
    case kRefrigeratorCabinet: CreatePiece4021(); break;
    case kOvenCabinet:
      CreatePiece4021();
      CreatePiece4027();
      break;
    default: break;
  }
}

void RemoveDoorAndDrawerPieces() {
  if (!Ready()) return;
  ForEachTopObject([](LayerRecord*, ObjectRecord* o) {
    switch (o->subtype) {
      case kLowerDoorPiece:
      case kDrawerPiece:
      case kBacksplashPiece:
      case kUpperDoorPiece:
      case kLowerDoorTrimPiece:
      case kDrawerTrimPiece:
      case kUpperDoorTrimPiece:
        if (o->kind == ObjectKind::Floor) FreeObject(o);
        break;
      default: break;
    }
  });
}

void BuildCabinetPieces() {
  if (!Ready()) return;
  ClearApplianceSymbolOffset();
  // The cabinet is made on the floor its body lay on (the working floor for the first one).
  LayerRecord* floor = CabinetPieceFloor();
  ForEachTopObject([](LayerRecord*, ObjectRecord* o) { FreeObject(o); });
  // The design holds nothing now, so no object or point id is in use. Started alone (on a unit
  // letter) Carcassa owes its ids to no other design, so both number from 1 again: a cabinet then
  // always gets the same ids, and a cabinet file opened and saved again has the same bytes. A
  // design received from Casarix keeps counting on from Casarix's ids, which the reply must not
  // meet again.
  if (CabinetDirectStart) {
    ActiveSettings()->nextObjectId = 1;
    ActiveSettings()->nextPointId = 1;
  }
  LayerRecord* working = ActiveDesign->workingFloor;
  if (floor) ActiveDesign->workingFloor = floor;
  const int32_t type = Type();
  const int16_t subtype = Subtype();
  switch (type) {
    case kBaseCabinet:
      CreatePiece4020();
      CreatePiece4023();
      CreatePiece4025();
      if (!WithoutFronts(subtype)) BuildDoorAndDrawerPieces();
      if (Backsplash()) CreatePiece4024();
      if (WithoutFronts(subtype) || subtype == kBaseRange) InsertApplianceSymbols(kBaseCabinet);
      break;
    case kTopCabinet:
      CreatePiece4026();
      BuildDoorAndDrawerPieces();
      if (subtype == kTopMicrowave) InsertApplianceSymbols(kTopCabinet);
      break;
    case kFullCabinet:
      CreatePiece4020();
      CreatePiece4026();
      CreatePiece4023();
      CreatePiece4025();
      BuildDoorAndDrawerPieces();
      if (Backsplash()) CreatePiece4024();
      break;
    case kCornerCabinet:
      CreatePiece4020();
      CreatePiece4023();
      CreatePiece4025();
      if (Backsplash()) CreatePiece4024();
      break;
    case kIslandCabinet:
      CreatePiece4020();
      CreatePiece4023();
      CreatePiece4025();
      BuildDoorAndDrawerPieces();
      if (subtype == kIslandRange) InsertApplianceSymbols(kIslandCabinet);
      break;
    case kRefrigeratorCabinet:
      CreatePiece4020();
      BuildDoorAndDrawerPieces();
      InsertApplianceSymbols(kRefrigeratorCabinet);
      break;
    case kOvenCabinet:
      CreatePiece4020();
      CreatePiece4025();
      BuildDoorAndDrawerPieces();
      InsertApplianceSymbols(kOvenCabinet);
      break;
    default: break;
  }
  ActiveDesign->workingFloor = working;
  if (type >= kBaseCabinet && type <= kOvenCabinet) CabinetBuilt = true;
}

void RebuildCabinetPieces() {
  if (!Ready()) return;
  const int32_t type = Type();
  const int16_t subtype = Subtype();
  const bool appliance = type == kRefrigeratorCabinet || type == kOvenCabinet || subtype == kRangeOvenCombo ||
                         subtype == kTopMicrowave || subtype == kBaseOven || subtype == kBaseRange ||
                         subtype == kIslandRange || subtype == kBaseDishwasher;
  if (appliance) {
    RemoveApplianceSymbols();
    InsertApplianceSymbols(type);
  }
  LastCabinetPieces.clear();
  // The layout of the type, in its order (its check marks of the options are the menu's).
  CheckCabinetOption(8216, Drawers());
  CheckCabinetOption(8215, Backsplash());
  UpdateCabinetPieces(LayoutCabinetPieces(*Record(), ActiveSettings()));
  ClearApplianceSymbolOffset();
  PlaceApplianceSymbols();
  RedrawCabinet3DView();
}

void ApplyCabinetPieceMaterials(int32_t kind, int32_t material, RGB16 colour) {
  if (!ActiveDesign) return;
  if (kind == kCollectPieceAppearance) {
    const auto collect = [](const ObjectRecord* o) {
      if (PieceAppearance* a = PieceAppearanceOf(o->subtype)) *a = PieceAppearance{o->material2, o->colour2};
    };
    ForEachTopObject([&](LayerRecord*, ObjectRecord* o) {
      collect(o);
      for (const ObjectRecord* c = o->firstChild; c; c = c->next) collect(c);
    });
    return;
  }
  PieceAppearance* entry = PieceAppearanceOf(kind);
  if (!entry) return;
  ForEachTopObject([&](LayerRecord*, ObjectRecord* o) {
    if (o->kind != ObjectKind::Floor || o->subtype != kind) return;
    o->material2 = o->material3 = material;
    o->colour2 = o->colour3 = colour;
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
      p->materials[0] = p->materials[1] = material;
      p->colourA = p->colourB = colour;
    }
  });
  *entry = PieceAppearance{material, colour};
}

void ComputeCabinetHeight() {
  CabinetViewHeight = 0.0f;
  if (!Record()) return;
  const CabinetRecord& r = *Record();
  const auto v = [&](F f) { return GetCabinetField(r, f); };
  float height = 0.0f;
  switch (Type()) {
    case kBaseCabinet:
    case kCornerCabinet:
      height = v(F::baseHeight) + v(F::countertopThickness) + (Backsplash() ? v(F::backsplashHeight) : 0.0f);
      break;
    case kTopCabinet:
    case kFullCabinet:
      height = v(F::baseHeight) + v(F::countertopThickness) + v(F::topCabinetElevation) + v(F::topCabinetHeight);
      break;
    case kIslandCabinet: height = v(F::baseHeight) + v(F::countertopThickness); break;
    case kRefrigeratorCabinet:
    case kOvenCabinet: height = v(F::baseHeight); break;
    default: break;
  }
  if (ActiveDesign && ActiveSettings()) CabinetViewHeight = DesignToPlanPoints(height, ActiveSettings(), 0);
}

bool ToggleBacksplashForCabinet(bool* on) {
  if (!TheCabinetRecord) return false;
  CabinetRecord& r = *TheCabinetRecord;
  const bool was = GetCabinetField(r, CabinetFlag::hasBacksplash);
  if (was) {
    SetCabinetField(r, CabinetFlag::hasBacksplash, false);
    RemoveDoorAndDrawerPieces();
    BuildDoorAndDrawerPieces();
  } else {
    const int32_t type = GetCabinetField(r, CabinetInt::cabinetType);
    if (type == kBaseCabinet || type == kFullCabinet || type == kCornerCabinet) {
      SetCabinetField(r, CabinetFlag::hasBacksplash, true);
      CreatePiece4024();
    }
  }
  RebuildCabinetPieces();
  if (on) *on = GetCabinetField(r, CabinetFlag::hasBacksplash);
  return true;
}

bool ToggleDrawersForCabinet(bool* on) {
  if (!TheCabinetRecord) return false;
  CabinetRecord& r = *TheCabinetRecord;
  const bool was = GetCabinetField(r, CabinetFlag::hasDrawers);
  const bool backsplash = GetCabinetField(r, CabinetFlag::hasBacksplash);
  RemoveDoorAndDrawerPieces();
  SetCabinetField(r, CabinetFlag::hasDrawers, !was);
  // The fronts are made again with or without their drawers; the backsplash comes after them
  // when drawers go, before them when drawers come.
  if (was) {
    BuildDoorAndDrawerPieces();
    if (backsplash) CreatePiece4024();
  } else {
    if (backsplash) CreatePiece4024();
    BuildDoorAndDrawerPieces();
  }
  RebuildCabinetPieces();
  if (on) *on = !was;
  return true;
}
