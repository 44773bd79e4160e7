// What the object reader does beyond reading the fields of an older record: values older versions
// did not store get their defaults, older encodings are converted, and the two legacy record
// forms (the opening record before 10800, the label record of line objects before 10300) are read.
#include "core/kinds/opening_data.h"
#include "core/kinds/deck_steps.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/layer.h"
#include "core/records/group.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "core/text/units.h"
#include "core/program/profile/stream.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Goes into the value pairs wherever a conversion below also gives a surface its default material
// or clears its colour.
constexpr ValuePair kFullScale = {100, 100};

// A wall fixture counts as a light only with subtype 83; every other kind is decided by
// IsLightKind.
bool IsLight(const ObjectRecord* o) {
  return (o->kind == ObjectKind::WallFixture && o->subtype == 83) || IsLightKind(o->kind);
}

// Gives one plan category by kind for records that stored none. The first match wins, and a kind
// that no test names goes to the floor plan, so a new roofing, landscape or deck kind has to be
// added here.
int32_t PlanMaskOfKind(int16_t kind) {
  if (kind == ObjectKind::Roof || (kind >= 32 && kind <= 35) || kind == 41 || kind == ObjectKind::Skylight ||
      kind == ObjectKind::Dormer)
    return PlanRoofing;
  if ((kind >= 21 && kind <= 28) || kind == 30) return PlanLandscape;
  if (kind == ObjectKind::Deck || kind == ObjectKind::Steps) return PlanDeck;
  return PlanFloor;
}

WallFinish Finish(int32_t material, const RGB16& colour, const ValuePair& pair) {
  return {material, {pair.first, pair.second}, {colour.red, colour.green, colour.blue}};
}

// An object that is not on a layer gets the default height, so callers need no null check.
float FloorHeightOf(const ObjectRecord* o) { return o->layer ? o->layer->floorHeight : kDefaultFloorHeight; }

// Gives a wall point its side records and writes the same five finishes into each of them, taken
// from the wall's own materials. The wall's materials, colours and value pairs must therefore be
// in place before its points are converted. A side record that already exists is kept, and only
// its finishes are overwritten.
void FillWallFinishes(ObjectRecord* wall, OutlinePoint* p, int32_t version) {
  for (void*& slot : p->sides)
    if (!slot) slot = std::calloc(1, sizeof(WallSideRecord));
  WallFinish finishes[5];
  const ValuePair* v = wall->valuePairs;
  // The caller passes versions up to 10800, so the other branch means anything below it. With
  // material2 = 7 and material4 = 9, version 10800 gives finishes 0 to 2 the materials 7, 9, 7,
  // while a lower version gives 9, 2213, 7.
  if (version == 10800) {
    finishes[0] = Finish(wall->material2, wall->colour2, v[0]);
    finishes[1] = Finish(wall->material4, wall->colour4, v[2]);
    finishes[2] = Finish(wall->material2, wall->colour2, v[0]);
  } else {
    finishes[0] = Finish(wall->material4, wall->colour4, v[2]);
    finishes[1] = Finish(2213, kNoColour, kFullScale);
    finishes[2] = Finish(wall->material2, wall->colour2, v[0]);
  }
  // Value pair i belongs to material i + 2 throughout, hence pair 1 with material3 and pair 3 with
  // material5.
  finishes[3] = Finish(wall->material3, wall->colour3, v[1]);
  finishes[4] = Finish(wall->material5, wall->colour5, v[3]);
  for (void* slot : p->sides) {
    // A slot is still null here when its allocation failed; that side then goes without finishes.
    if (!slot) continue;
    for (int i = 0; i < 5; ++i) SetWallFinish(static_cast<WallSideRecord*>(slot), i, finishes[i]);
  }
}

// A point's values are integer slots that hold the bits of a float. Plain assignment would convert
// the number instead: 10.0 has to be stored as 0x41200000, not as the integer 10.
void SetFloatBits(int32_t* slot, float value) { std::memcpy(slot, &value, sizeof value); }
float FloatBits(int32_t slot) {
  float value;
  std::memcpy(&value, &slot, sizeof value);
  return value;
}

}  // namespace

// The version tests are cumulative, not alternatives: a light of version 10300 passes through the
// colour, plan category and light steps in turn. The kind and subtype must already be read,
// because the plan category and the light test depend on them.
void ConvertOlderHeader(ObjectRecord* o, int32_t version) {
  if (version < 10450) {
    // A colour is cleared only beside a material that is set; with material 0 the stored colour
    // stays.
    if (o->material2) o->colour2 = kNoColour;
    if (o->material3) o->colour3 = kNoColour;
    if (o->material4) o->colour4 = kNoColour;
  }
  if (version <= 10351) {
    o->elevation = 0;
    o->floatFlag = 0;
    o->planCategories = PlanMaskOfKind(o->kind);
  }
  if (IsLight(o)) {
    if (version < 10700) {
      o->kindValues[1] = 80.0f;
      o->kindValues[2] = 2.0f;
      o->alignment = 0;
      o->kindValue = 63;
      o->material1 = 0;
      if (o->kind >= ObjectKind::LightPointUp && o->kind <= ObjectKind::LightPoint) o->shadowFlag = 1;
    } else if (version <= 11100 && CurrentStreamProfile().readerAdjustsStoredValues) {
      o->kindValues[3] = 75.0f;
      o->kindValues[4] = 25.0f;
    }
  }
}

void ConvertOlderPoint(ObjectRecord* o, OutlinePoint* p, int32_t version) {
  if (version < 10450) {
    if (p->materials[0]) p->colourA = kNoColour;
    if (p->materials[1]) p->colourB = kNoColour;
  }
  // Copies from the wall's header fields, so the header has to be read and converted before the
  // wall's points get here.
  if (o->kind == ObjectKind::Wall && version <= 10800) FillWallFinishes(o, p, version);
  if (o->kind == ObjectKind::Roof && version < 10450) {
    p->colourB = p->colourA;
    if (p->materials[0]) p->colourA = kNoColour;
  }
}

void RestoreDeckStepFromPoint(ObjectRecord* deck, OutlinePoint* point, OutlinePoint* next) {
  // The last child is remembered because the new step is recognised only by comparing the end of
  // the child list before and after the call.
  ObjectRecord* before = deck->firstChild;
  while (before && before->next) before = before->next;
  AddDeckStepOnEdge(deck, point, next);
  ObjectRecord* step = deck->firstChild;
  while (step && step->next) step = step->next;
  // An unchanged last child means that no step was added; going on would overwrite the size and
  // options of an older one.
  if (!step || step == before || !step->kindData) return;
  auto* data = static_cast<OpeningData*>(step->kindData);
  const DesignSettings* s = ActiveSettings();
  // The point's first two values are the step's width and height as float bits in design units.
  // They are converted to plan points first and bounded afterwards, so that the limit applies to
  // the number that is kept.
  data->width = StoredFloat(DesignToPlanPoints(FloatBits(point->values[0]), s, 0));
  data->height = StoredFloat(DesignToPlanPoints(FloatBits(point->values[1]), s, 0));
  // Flags 8 and 16 carry the two options beside the step flag 2: flags of 10 give optionA 1 and
  // optionB 0, flags of 26 give 1 for both.
  data->optionA = (point->flags & 8) ? 1 : 0;
  data->optionB = (point->flags & 16) ? 1 : 0;
}

// Needs the complete outline, since many steps walk the points. The floor, staircase, railing and
// deck steps that depend on readerAdjustsStoredValues run for whatever version is passed in,
// except where they test the version themselves.
void ConvertOlderObject(ObjectRecord* o, int32_t version) {
  if ((o->kind == ObjectKind::Floor || o->kind == ObjectKind::FloorCutout) && o->firstPoint &&
      CurrentStreamProfile().readerAdjustsStoredValues) {
    // Levels the outline at its first point: heights of 12, 0 and 5 all become 12.
    float height = o->firstPoint->position[1];
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->position[1] = height;
  }
  if (o->kind == ObjectKind::Deck && version == 10350) {
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
      // In a closed outline the last point's edge leads back to the first point; in an open one it
      // has no edge and its flag is ignored. The test next != p below keeps a closed outline of a
      // single point from getting a step on an edge to itself.
      OutlinePoint* next = p->next ? p->next : (o->closed ? o->firstPoint : nullptr);
      if ((p->flags & 2) && next && next != p) RestoreDeckStepFromPoint(o, p, next);
    }
  }
  switch (o->kind) {
    case ObjectKind::Wall:
      // These two versions lack only the fifth material and the value pairs; the branch for 10351
      // and below replaces nearly all of the wall's settings.
      if (version == 10400 || version == 10410) {
        o->material5 = 850;
        o->colour5 = kNoColour;
        for (ValuePair& v : o->valuePairs) v = kFullScale;
        for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->valuePairs[0] = p->valuePairs[1] = kFullScale;
      } else if (version <= 10351) {
        float floorHeight = FloorHeightOf(o);
        o->alignment = 0;
        o->kindValues[1] = 16.0f;
        o->material1 = 1700;
        o->interiorFlag = 1;
        o->material2 = 2213;
        o->material3 = 2212;
        o->material4 = 2213;
        o->material5 = 850;
        o->colour2 = o->colour3 = o->colour4 = o->colour5 = kNoColour;
        for (ValuePair& v : o->valuePairs) v = kFullScale;
        o->kindValues[2] = 0.5f;
        o->kindValues[3] = 12.0f;
        float base = LayerElevation(o->layer);
        // Alternates along the outline, so five points get 0, 1, 0, 1, 0.
        int16_t alternate = 0;
        for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
          p->position[1] = 0;
          p->flags = 0;
          p->value = 0;
          p->shortValues[0] = 0;
          p->shortValues[1] = alternate;
          alternate = alternate ? 0 : 1;
          p->elevation = StoredFloat(base);  // as the current record's reader holds a point's elevation
          // A height that rounds below 1 counts as not stored: 0.4 is replaced by the floor
          // height, while 0.5 rounds up to 1 and is kept.
          if (std::lround(FloatBits(p->values[0])) < 1) SetFloatBits(&p->values[0], floorHeight);
          SetFloatBits(&p->values[1], 10.0f);
          SetFloatBits(&p->values[2], 10.0f);
          // Derived from the floor height, not from the point's own height: a floor of 96 gives
          // 120 here and 168 in the next slot.
          SetFloatBits(&p->values[3], floorHeight * 1.25f);
          SetFloatBits(&p->values[4], floorHeight * 1.75f);
          p->valuePairs[0] = p->valuePairs[1] = kFullScale;
          // Both link slots are empty in these versions.
          for (void* side : p->sides) {
            if (!side) continue;
            auto* s = static_cast<WallSideRecord*>(side);
            s->lowerCode = s->crownCode = 0;
          }
        }
      }
      break;
    case ObjectKind::Roof:
      if (version < 10750) {
        o->colour2 = kNoColour;
        o->valuePairs[0] = kFullScale;
        o->material2 = 0;
      }
      break;
    case ObjectKind::Fence:
      if (version < 10800) {
        // Without active settings the five values stay as they were read. The array's order is the
        // order of kindValues 0 to 4, which the copy below relies on.
        if (const DesignSettings* s = ActiveSettings()) {
          const float defaults[5] = {s->fenceSpanLength, s->fenceSpanHeight, s->fencePostHeight, s->fencePostWidth,
                                     s->fenceGateHeight};
          std::memcpy(o->kindValues, defaults, sizeof defaults);
        }
        o->material2 = o->material3 = 850;
        o->valuePairs[0] = o->valuePairs[1] = kFullScale;
        o->colour2 = o->colour3 = kNoColour;
        o->material4 = 2200;
        o->valuePairs[2] = kFullScale;
        o->colour4 = kNoColour;
      }
      break;
    case ObjectKind::Staircase:
      if (version <= 10800) {
        o->penStyle = 0;
        o->fillStyle = 0;
        // The fifth value is the floor height only for the oldest records; versions 10400 to 10800
        // keep what they stored.
        if (version <= 10351) o->kindValues[4] = FloorHeightOf(o);
      }
      // Leaves after the version defaults above, so a profile without adjustment skips only the
      // copying of material2's look to materials 4 and 5.
      if (!CurrentStreamProfile().readerAdjustsStoredValues) break;
      o->colour5 = o->colour4 = o->colour2;
      o->valuePairs[3] = o->valuePairs[2] = o->valuePairs[0];
      o->material5 = o->material4 = o->material2;
      break;
    case ObjectKind::Railing:
      if (!CurrentStreamProfile().readerAdjustsStoredValues) break;
      for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
        // The railing's elevation moves from the object to its points. It must be copied to every
        // point before the object's own is zeroed after the loop, and a second run would reset the
        // points to 0.
        p->elevation = o->elevation;
        if (version < 11000) p->flags |= 0x20;
      }
      o->elevation = 0;
      o->colour5 = o->colour3 = o->colour2;
      o->valuePairs[3] = o->valuePairs[1] = o->valuePairs[0];
      o->material5 = o->material3 = o->material2;
      break;
    case ObjectKind::Deck: {
      if (!CurrentStreamProfile().readerAdjustsStoredValues) break;
      o->colour5 = o->colour4 = o->colour3;
      o->valuePairs[3] = o->valuePairs[2] = o->valuePairs[1];
      o->material5 = o->material4 = o->material3;
      if (version < 11000) {
        int32_t previousFlags = 0;
        for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
          int32_t own = p->flags;
          // Flag 1 marks the edge that starts at a point, and both ends of that edge get 0x20:
          // with the flag on B alone in A, B, C, D, points B and C are marked. The comparison uses
          // the flags as they were read.
          if ((own & 1) || (previousFlags & 1)) p->flags |= 0x20;
          previousFlags = own;
        }
      }
      break;
    }
    case ObjectKind::FreehandRoof:
      if (version < 10750) {
        o->material4 = 0;
        o->colour4 = kNoColour;
        o->valuePairs[2] = kFullScale;
      }
      break;
    default: break;
  }
}

namespace {

// The record of an attachment before 10800: 60 bytes in memory order, which a program may store
// in a longer record (the rest zero).
constexpr int32_t kLegacyAttachmentBytes = 60;
// Also the size of the buffers in the reader and the writer, so no record length may exceed it.
constexpr int32_t kMostLegacyAttachmentBytes = 512;

// Design files keep the 60 bytes; a program's own dialect may keep more, and so may a caller.
int32_t LegacyAttachmentRecordBytes(int32_t asked) {
  // A request of 40 becomes 60 and one of 600 becomes 512, so the fields always fit and the buffer
  // is never overrun. Zero or less leaves the choice to the stream.
  if (asked > 0) return std::clamp(asked, kLegacyAttachmentBytes, kMostLegacyAttachmentBytes);
  if (!Stream.programDialect) return kLegacyAttachmentBytes;
  return std::clamp(CurrentStreamProfile().legacyAttachmentBytes, kLegacyAttachmentBytes, kMostLegacyAttachmentBytes);
}

}  // namespace

// The buffer starts zeroed, so the gaps at bytes 32 to 43, 45, 54 and 55, and everything behind
// byte 59, are written as zeros. Call it only while the host's attachments are linked to point
// indices; a real pointer would be cut to 32 bits.
void WriteLegacyAttachmentRecord(const OpeningData* d, int32_t recordBytes) {
  uint8_t raw[kMostLegacyAttachmentBytes] = {};
  if (d) {
    auto put = [&raw](size_t offset, const void* from, size_t n) { std::memcpy(raw + offset, from, n); };
    // The host points travel as their indices (LinkAttachmentsToPointIndices).
    const auto hostA = static_cast<int32_t>(reinterpret_cast<intptr_t>(d->hostPointA));
    const auto hostB = static_cast<int32_t>(reinterpret_cast<intptr_t>(d->hostPointB));
    const float placement[5] = {d->centreFromA, d->centreToB, d->width, d->height, d->elevation};
    put(0, &d->kind, 2);
    put(2, &d->style, 2);
    put(4, &hostA, 4);
    put(8, &hostB, 4);
    put(12, placement, 20);
    put(44, &d->flip, 1);
    // Byte 46 is no multiple of 4, which is why the fields are copied bytewise and not through a
    // struct laid over the buffer.
    put(46, &d->swingOrOffset, 4);
    put(50, &d->swingSideOrVFlip, 2);
    put(52, &d->optionA, 2);
    put(56, &d->trimWidth, 4);
  }
  WriteStreamBytes(raw, LegacyAttachmentRecordBytes(recordBytes));
}

// The offsets mirror WriteLegacyAttachmentRecord and must change together with it. When the bytes
// cannot be read, the opening data is left untouched.
void ReadLegacyAttachmentRecord(OpeningData* d, ObjectRecord* a, int32_t recordBytes) {
  uint8_t raw[kMostLegacyAttachmentBytes];
  if (!ReadStreamBytes(raw, LegacyAttachmentRecordBytes(recordBytes))) return;
  auto at = [&raw](size_t offset, void* out, size_t n) { std::memcpy(out, raw + offset, n); };
  int32_t hostA = 0, hostB = 0;
  float placement[5];
  at(0, &d->kind, 2);
  at(2, &d->style, 2);
  at(4, &hostA, 4);
  at(8, &hostB, 4);
  at(12, placement, 20);
  at(44, &d->flip, 1);
  at(46, &d->swingOrOffset, 4);
  at(50, &d->swingSideOrVFlip, 2);
  at(52, &d->optionA, 2);
  at(56, &d->trimWidth, 4);
  // Its floats are held to what a value of a design can be, as the current record's reader holds
  // them: the save writes them in that record.
  d->centreFromA = StoredFloat(placement[0]);
  d->centreToB = StoredFloat(placement[1]);
  d->width = StoredFloat(placement[2]);
  d->height = StoredFloat(placement[3]);
  d->elevation = StoredFloat(placement[4]);
  d->swingOrOffset = StoredFloat(d->swingOrOffset);
  d->trimWidth = StoredFloat(d->trimWidth);
  // The host point indices travel in the pointer fields until the host resolves them.
  d->hostPointA = reinterpret_cast<OutlinePoint*>(static_cast<intptr_t>(hostA));
  d->hostPointB = reinterpret_cast<OutlinePoint*>(static_cast<intptr_t>(hostB));
  // This record has no finishes per side, so each side of a door or window takes the attachment's
  // own material, fill colour and fifth value pair. The attachment's header must be read before
  // this.
  if (a->kind == ObjectKind::Door || a->kind == ObjectKind::Window) {
    for (OpeningData::Side& side : d->sides) {
      side.material = a->material1;
      side.colour = a->fillColour;
      side.textureWidth = a->valuePairs[4].first;
      side.textureHeight = a->valuePairs[4].second;
    }
  }
}

// The label of an old line object becomes a label object on the line's floor; the two are then
// grouped the way the group command groups a selection of two: unless a selected group is nested
// too deeply, every selected top-level object is counted and, when there are at least two, they
// go into one new group. The selection ends up holding just the pair (or their group).
static void GroupWithLabel(ObjectRecord* line, ObjectRecord* label) {
  DesignRecord* design = ActiveDesign;
  if (!design) return;
  SetListSelection(design->firstFloor, 2, false);
  SelectPlanObject(line, 1, false);
  SelectPlanObject(label, 1, false);
  // The passes over the layers report through these globals, so they are reset before each pass; a
  // leftover value would be taken for this pair's result.
  TooManyGroups = 0;
  GroupCounter = 0;
  ApplyOperationToLayers(design->firstFloor, true, kOperationCountGroups, nullptr);
  // Line and label then stay ungrouped on the floor, still selected.
  if (TooManyGroups) return;
  GroupCounter = 0;
  ApplyEditToLayers(design->firstFloor, kEditCountGroups, nullptr);
  if (GroupCounter > 1) {
    // Cleared first so that a non-null value afterwards proves that this pass built a group, and
    // cleared again at the end so that no pointer to it lingers.
    GroupBeingBuilt = nullptr;
    ApplyEditToLayers(design->firstFloor, kEditGroup, nullptr);
    if (GroupBeingBuilt) RecomputeObjectExtents(GroupBeingBuilt);
    GroupBeingBuilt = nullptr;
  }
}

// Tag 300 announces a label; with another tag only the closing bytes are passed over. The line's
// floor should be set by then, as the label is read for it and appended to it.
void ReadLegacyLabelRecord(ObjectRecord* o) {
  int16_t tag = NextInt16BE();
  if (tag == 300) {
    ObjectRecord* label = ReadObjectHeaderAndPoints(o->layer);
    if (!label) return;
    int16_t first = NextInt16BE();
    int16_t second = NextInt16BE();
    uint8_t style = NextUInt8();
    SettingsFont font{};
    bool whole = ReadStreamBytes(&font, sizeof font);
    auto* data = static_cast<LinkedLabelData*>(std::calloc(1, sizeof(LinkedLabelData)));
    // All failures share one exit: neither the data nor the label belongs to anything yet, so both
    // are freed here. A failed allocation leaves no trace in the stream, hence the explicit damage
    // mark.
    if (!whole || Stream.overrun || !data || !o->layer) {
      std::free(data);
      FreeObject(label);
      if (!data) MarkStreamDamaged();
      return;
    }
    // The line object drops its link data once read, so the label names no partner.
    FreeKindData(label);
    label->kind = ObjectKind::Label;
    data->labelValue1 = first;
    data->labelValue2 = second;
    data->labelStyle = style;
    data->font = font;
    // From here the label owns the data, and freeing the label frees it too.
    label->kindData = data;
    // The label has to be on the floor before grouping, because the group passes find their
    // objects by walking the floors.
    AppendObjectToLayer(label, o->layer);
    RecomputeObjectExtents(label);
    GroupWithLabel(o, label);
  }
  // Twelve closing bytes follow with or without a label; their content is not used, but the next
  // record starts behind them.
  SkipStreamBytes(4 + 4 + 4);
}
