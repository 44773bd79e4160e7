#include "apps/animator/model/path_records.h"

#include "core/records/design.h"
#include "core/text/localisation.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the records are stored in little-endian memory order");

PathPanelDefaults PathDefaults;
float DefaultPathElevation = 60.0f;

namespace {

// ----- the extensions' own entries

void FreePathFields(ObjectExtension* self) { std::free(self); }
ObjectExtension* CopyPathFields(const ObjectExtension*, ObjectRecord*);
void FreeKeyPointFields(PointExtension* self) { std::free(self); }
PointExtension* CopyKeyPointFields(const PointExtension* self);

AnimationPathFields* MakePathFields() {
  auto* f = static_cast<AnimationPathFields*>(std::calloc(1, sizeof(AnimationPathFields)));
  if (!f) return nullptr;
  f->base.free = FreePathFields;
  f->base.copy = CopyPathFields;
  return f;
}

KeyPointFields* MakeKeyPointFields() {
  auto* f = static_cast<KeyPointFields*>(std::calloc(1, sizeof(KeyPointFields)));
  if (!f) return nullptr;
  f->base.free = FreeKeyPointFields;
  f->base.copy = CopyKeyPointFields;
  return f;
}

// A copy of an object is a new path: its name, place in the export order, activity and fades
// are its own, zero until the path code gives it its defaults.
ObjectExtension* CopyPathFields(const ObjectExtension*, ObjectRecord*) {
  AnimationPathFields* f = MakePathFields();
  return f ? &f->base : nullptr;
}

// A copied key point keeps the view it takes and its timing.
PointExtension* CopyKeyPointFields(const PointExtension* self) {
  auto* copy = static_cast<KeyPointFields*>(std::malloc(sizeof(KeyPointFields)));
  if (!copy) return nullptr;
  std::memcpy(copy, self, sizeof(KeyPointFields));
  ClampSegmentSeconds(copy);
  return &copy->base;
}

// ----- one table of offsets for both directions: where each value field of the in-memory record
// lies in the stored one. Every byte not named here (the pointer slots, the pads and the reserved
// words) is stored as zero.
struct Slot {
  uint16_t stored;  // offset in the stored record
  uint16_t size;
  size_t member;    // offset in the in-memory record or its fields
};

#define OBJ(stored, field) Slot{stored, sizeof(ObjectRecord::field), offsetof(ObjectRecord, field)}
// The engine's object fields, 0 to 269, and its three last, 422 to 431. The 2D view rectangle is
// top, left, bottom, right, as the engine keeps it; the slot at 86 is the second child list's
// pointer, stored as zero like every link.
constexpr Slot kObjectSlots[] = {
    OBJ(4, kind),          OBJ(6, closed),         OBJ(7, flag),           OBJ(8, penColour),
    OBJ(14, interiorFlag), OBJ(16, shadowFlag),    OBJ(18, terrainCutMark), OBJ(20, fillColour),
    OBJ(26, width),        OBJ(30, penStyle),      OBJ(32, fillStyle),     OBJ(34, viewRect),
    OBJ(50, box),          OBJ(98, rows),          OBJ(104, facingFlag),   OBJ(106, facingSign),
    OBJ(108, material1),   OBJ(112, mappingRects), OBJ(144, mappingPlane), OBJ(146, rebuild3D),
    OBJ(148, age),         OBJ(156, reserved31),   OBJ(160, groupId),      OBJ(168, subtype),
    OBJ(172, material2),   OBJ(176, material3),    OBJ(180, colour2),      OBJ(186, colour3),
    OBJ(192, elevation),   OBJ(196, floatFlag),    OBJ(198, material4),    OBJ(202, colour4),
    OBJ(208, material5),   OBJ(212, colour5),      OBJ(218, valuePairs),   OBJ(238, planCategories),
    OBJ(242, kindValues),  OBJ(262, alignment),    OBJ(266, kindValue),    OBJ(274, objectId),
    OBJ(422, flag53),      OBJ(424, reserved54),   OBJ(428, linkId),
};
#undef OBJ

#define PATH(stored, field) Slot{stored, sizeof(AnimationPathFields::field), offsetof(AnimationPathFields, field)}
constexpr Slot kPathSlots[] = {
    PATH(286, pathName), PATH(414, exportOrder), PATH(418, exportActive),
    PATH(419, fadeIn),   PATH(420, fadeOut),     PATH(421, segmentTransitions),
};
#undef PATH

#define PT(stored, field) Slot{stored, sizeof(OutlinePoint::field), offsetof(OutlinePoint, field)}
// The engine's point fields, 0 to 163: the eye elevation is the point's elevation (98), the view
// heading the float bits of its first value (122).
constexpr Slot kPointSlots[] = {
    PT(4, kind),        PT(6, selected),    PT(7, selectable),  PT(8, mark),
    PT(10, inHandle),   PT(22, position),   PT(34, outHandle),  PT(46, fourth),
    PT(62, materials),  PT(78, rowFactors), PT(86, colourA),    PT(92, colourB),
    PT(98, elevation),  PT(102, value),     PT(106, shortValues), PT(110, flags),
    PT(122, values),    PT(146, value20),   PT(148, valuePairs), PT(156, pointId),
};
#undef PT

#define KEY(stored, field) Slot{stored, sizeof(KeyPointFields::field), offsetof(KeyPointFields, field)}
constexpr Slot kKeySlots[] = {
    KEY(164, renderStyle),  KEY(166, hiddenContent), KEY(170, cutPosition),   KEY(174, cutDirection),
    KEY(176, segmentSeconds), KEY(178, followPath),  KEY(180, viewPitch),     KEY(182, sunlightOn),
    KEY(184, sunDirection), KEY(188, sunAngle),      KEY(192, sunBrightness), KEY(194, seeThroughOpacity),
};
#undef KEY

template <size_t N>
void Store(const Slot (&slots)[N], const void* from, uint8_t* to) {
  for (const Slot& s : slots) std::memcpy(to + s.stored, static_cast<const uint8_t*>(from) + s.member, s.size);
}
template <size_t N>
void Restore(const Slot (&slots)[N], const uint8_t* from, void* to) {
  for (const Slot& s : slots) std::memcpy(static_cast<uint8_t*>(to) + s.member, from + s.stored, s.size);
}

}  // namespace

std::vector<ObjectRecord*> AnimationPathsOfDesign() {
  std::vector<ObjectRecord*> paths;
  if (!ActiveDesign) return paths;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::AnimationPath) paths.push_back(o);
  return paths;
}

AnimationPathFields* PathFieldsOf(const ObjectRecord* object) {
  return object && object->extension && object->extension->free == FreePathFields
             ? reinterpret_cast<AnimationPathFields*>(object->extension)
             : nullptr;
}

KeyPointFields* KeyPointFieldsOf(const OutlinePoint* point) {
  return point && point->extension && point->extension->free == FreeKeyPointFields
             ? reinterpret_cast<KeyPointFields*>(point->extension)
             : nullptr;
}

AnimationPathFields* EnsurePathFields(ObjectRecord* object) {
  if (!object) return nullptr;
  if (AnimationPathFields* f = PathFieldsOf(object)) return f;
  AnimationPathFields* f = MakePathFields();
  if (!f) return nullptr;
  if (object->extension && object->extension->free) object->extension->free(object->extension);
  object->extension = &f->base;
  return f;
}

KeyPointFields* EnsureKeyPointFields(OutlinePoint* point) {
  if (!point) return nullptr;
  if (KeyPointFields* f = KeyPointFieldsOf(point)) return f;
  KeyPointFields* f = MakeKeyPointFields();
  if (!f) return nullptr;
  if (point->extension && point->extension->free) point->extension->free(point->extension);
  point->extension = &f->base;
  return f;
}

ObjectExtension* NewAnimationPathFields() {
  AnimationPathFields* f = MakePathFields();
  return f ? &f->base : nullptr;
}

PointExtension* NewKeyPointFields() {
  KeyPointFields* f = MakeKeyPointFields();
  return f ? &f->base : nullptr;
}

void ClampSegmentSeconds(KeyPointFields* fields) {
  if (fields) fields->segmentSeconds = std::clamp<int16_t>(fields->segmentSeconds, kMinSegmentSeconds, kMaxSegmentSeconds);
}

float KeyPointHeading(const OutlinePoint* point) { return std::bit_cast<float>(point->values[0]); }
void SetKeyPointHeading(OutlinePoint* point, float heading) { point->values[0] = std::bit_cast<int32_t>(heading); }

void EncodeAnimationPathRecord(const ObjectRecord* path, uint8_t out[kAnimationPathRecordSize]) {
  std::memset(out, 0, kAnimationPathRecordSize);
  if (!path) return;
  Store(kObjectSlots, path, out);
  std::memcpy(out + kPathPointCountOffset, &path->pointCount, sizeof path->pointCount);
  if (const AnimationPathFields* f = PathFieldsOf(path)) {
    Store(kPathSlots, f, out);
    out[286 + kPathNameBytes - 1] = 0;  // the name ends inside its field
  }
}

bool DecodeAnimationPathRecord(const uint8_t in[kAnimationPathRecordSize], ObjectRecord* path) {
  AnimationPathFields* f = EnsurePathFields(path);
  if (!f) return false;
  Restore(kObjectSlots, in, path);
  Restore(kPathSlots, in, f);
  f->pathName[kPathNameBytes - 1] = 0;
  return true;
}

void EncodeKeyPointRecord(const OutlinePoint* point, uint8_t out[kKeyPointRecordSize]) {
  std::memset(out, 0, kKeyPointRecordSize);
  if (!point) return;
  Store(kPointSlots, point, out);
  if (const KeyPointFields* f = KeyPointFieldsOf(point)) Store(kKeySlots, f, out);
}

bool DecodeKeyPointRecord(const uint8_t in[kKeyPointRecordSize], OutlinePoint* point) {
  KeyPointFields* f = EnsureKeyPointFields(point);
  if (!f) return false;
  Restore(kPointSlots, in, point);
  Restore(kKeySlots, in, f);
  ClampSegmentSeconds(f);
  return true;
}

int32_t StoredKeyPointCount(const uint8_t record[kAnimationPathRecordSize]) {
  int32_t count = 0;
  std::memcpy(&count, record + kPathPointCountOffset, sizeof count);
  return count;
}

void WidenOldPathRecord(const uint8_t old[kOldAnimationPathRecordSize], uint8_t out[kAnimationPathRecordSize]) {
  std::memset(out, 0, kAnimationPathRecordSize);
  std::memcpy(out, old, 282);
  std::memcpy(out + 286, old + 282, 128);
  std::memcpy(out + 414, old + 410, 4);
  for (int i = 0; i < 4; ++i) out[418 + i] = old[414 + i];
}

void FormatPathName(int number, char out[kPathNameBytes]) {
  std::snprintf(out, kPathNameBytes, "%s%d", LookupUiText("Animation Path #"), number);
}

void ApplyNewPathDefaults(ObjectRecord* path, int pathsBefore, int activeBefore) {
  AnimationPathFields* f = EnsurePathFields(path);
  DesignSettings* s = ActiveSettings();
  if (!f || !s) return;
  path->kind = ObjectKind::AnimationPath;
  path->closed = 0;
  path->planCategories = static_cast<int32_t>(s->currentPlan);
  path->width = -1.0f;
  path->alignment |= 1;
  path->elevation = 0.0f;
  f->fadeIn = PathDefaults.fadeIn;
  f->fadeOut = PathDefaults.fadeOut;
  f->segmentTransitions = PathDefaults.segmentTransitions;
  f->exportOrder = activeBefore;
  FormatPathName(pathsBefore + 1, f->pathName);
  f->exportActive = 1;
  for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
    KeyPointFields* k = EnsureKeyPointFields(p);
    if (!k) continue;
    p->elevation = DefaultPathElevation + s->workingElevation;
    k->renderStyle = PathDefaults.renderStyle;
    k->cutPosition = s->cutawayPosition;
    k->cutDirection = s->cutawayMode;
    k->hiddenContent = s->DisplayToggles3D;
    k->seeThroughOpacity = s->drawingOptions3D;
    k->sunDirection = s->reserved1366[0];
    k->sunAngle = s->reserved1366[1];
    k->sunBrightness = static_cast<int16_t>(s->reserved1406);
    k->segmentSeconds = PathDefaults.segmentSeconds;
    k->viewPitch = PathDefaults.viewPitch;
    k->sunlightOn = 1;
    k->followPath = 0;
  }
}

void SelectKeyPointsAfterSelected() {
  for (ObjectRecord* path : AnimationPathsOfDesign()) {
    OutlinePoint* only = nullptr;
    int selected = 0;
    for (OutlinePoint* p = path->firstPoint; p; p = p->next)
      if (p->selected) ++selected, only = p;
    if (selected != 1) continue;
    for (OutlinePoint* p = only->next; p; p = p->next) p->selected = only->selected;
  }
}
