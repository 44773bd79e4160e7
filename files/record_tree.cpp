#include "files/record_tree.h"

#include "core/builder_steps.h"
#include "core/group.h"
#include "core/linked_list.h"
#include "core/object.h"
#include "core/opening_data.h"
#include "core/outline.h"
#include "core/roof_attachment.h"
#include "files/design_stream.h"
#include "files/object_records.h"

#include <cstdint>
#include <cstdlib>

namespace {

void AppendPart(ObjectRecord*& head, ListEnd<ObjectRecord>& end, ObjectRecord* part) {
  AppendLinked(head, end, part, INT32_MAX, [](const ObjectRecord*) { return true; });
}

// The count of a carried list: false (the stream marked damaged) for one the file cannot hold.
bool ReadCarriedCount(const RecordTreeFormat& format, int32_t* n) {
  *n = format.nextInt32();
  if ((format.stopsAtOverrun && Stream.overrun) || *n < 0 || *n > kMaxChildObjects || *n > StreamBytesLeft() / 2) {
    MarkStreamDamaged();
    return false;
  }
  return true;
}

}  // namespace

ObjectRecord* ReadRecordHeaderAndPoints(const RecordTreeFormat& format, LayerRecord* floor) {
  ObjectRecord* o = format.newObject(floor);
  if (!o) {
    MarkStreamDamaged();
    return nullptr;
  }
  format.readHeader(o);
  // The points are read into an empty outline; the header's counts stand again for the check.
  const int16_t rows = o->rows;
  const int32_t count = o->pointCount;
  o->rows = 0;
  o->pointCount = 0;
  const bool ok = format.readPoints(o, floor);
  o->rows = rows;
  o->pointCount = count;
  if (!ok || Stream.overrun) {
    FreeObject(o);
    return nullptr;
  }
  o->pointCount = 0;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) ++o->pointCount;
  return o;
}

void ReadRecordParts(const RecordTreeFormat& format, LayerRecord* floor, int16_t endTag,
                     void (*place)(ObjectRecord* part, void* context), void* context) {
  for (;;) {
    const int16_t tag = format.nextInt16();
    if (Stream.overrun || tag == endTag) return;
    if (tag != format.objectTag) {
      MarkStreamDamaged();
      return;
    }
    if (ObjectRecord* part = format.readObject(floor)) place(part, context);
  }
}

void ReadHostedRecords(const RecordTreeFormat& format, ObjectRecord* host, LayerRecord* floor) {
  int32_t n = 0;
  if (!ReadCarriedCount(format, &n)) return;
  // However the loop ends, the openings read so far point at their host's points again.
  struct Resolve {
    ObjectRecord* host;
    ~Resolve() { ResolveReadAttachmentPoints(host); }
  } resolve{host};
  const bool wall = host->kind == ObjectKind::Wall;
  const int16_t expected = wall ? format.wallOpeningTag : format.deckPartTag;
  for (int32_t i = 0; i < n && !Stream.overrun; ++i) {
    if (format.nextInt16() != expected) continue;
    ObjectRecord* a = ReadRecordHeaderAndPoints(format, floor);
    if (!a) return;
    // Only openings carry an opening body: anything else in a host's list is damage.
    auto* d = IsOpeningKind(a->kind) ? static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData))) : nullptr;
    if (!d) {
      FreeObject(a);
      MarkStreamDamaged();
      return;
    }
    a->kindData = d;
    format.readOpeningBody(d, a, floor);
    d->bodyParts = nullptr;
    d->chainPrev = d->chainNext = nullptr;
    if (!wall) {
      for (ObjectRecord*& list : d->partLists) {
        FreeObjectList(list);
        list = nullptr;
      }
      for (OpeningData::Side& side : d->sides) {
        FreeObject(side.attachment);
        side.attachment = nullptr;
        side.hasAttachment = 0;
      }
    }
    if ((format.stopsAtOverrun && Stream.overrun) || !AppendChildObject(a, host)) {
      FreeObject(a);
      MarkStreamDamaged();
      return;
    }
    a->layer = host->layer;
    RecomputeObjectExtents(a);
  }
}

void ReadRoofItemBody(const RecordTreeFormat& format, RoofAttachmentData* d, ObjectRecord* item, LayerRecord* floor) {
  format.readInt16(&d->kind);
  format.readInt16(&d->shape);
  float values[4] = {};
  format.readStoredFloats(values, 4);
  d->width = values[0];
  d->depth = values[1];
  d->trimWidth = values[2];
  d->angle = values[3];
  format.readInt32(&d->planeSubtype);
  if (format.roofItemFlipBytes()) {
    ReadUInt8(&d->flipX);
    ReadUInt8(&d->flipZ);
  }
  SkipStreamBytes(8);
  d->attachment = item;
  if (d->kind == ObjectKind::Skylight && d->shape == 806) {
    if (format.nextInt16() != format.roofItemPartsTag) {
      MarkStreamDamaged();
      return;
    }
    ListEnd<ObjectRecord> ends[kSkylightDefinitionLists];
    ReadRecordParts(format, floor, format.roofItemPartsEnd, [&](ObjectRecord* part) {
      for (int i = 0; i < kSkylightDefinitionLists; ++i) {
        if (part->kind == format.skylightListKinds[i]) {
          part->parent = item;
          part->layer = nullptr;
          AppendPart(d->definitionParts[i], ends[i], part);
          return;
        }
      }
      FreeObject(part);
    });
  }
  d->material = format.readMaterial();
  format.readInt16(&d->textureWidth);
  format.readInt16(&d->textureHeight);
  format.readColour(&d->firstColour);
  d->secondMaterial = format.readMaterial();
  format.readInt16(&d->secondTextureWidth);
  format.readInt16(&d->secondTextureHeight);
  format.readColour(&d->secondColour);
}

void ReadRoofItemRecords(const RecordTreeFormat& format, ObjectRecord* roof, LayerRecord* floor) {
  int32_t n = 0;
  if (!ReadCarriedCount(format, &n)) return;
  for (int32_t i = 0; i < n && !Stream.overrun; ++i) {
    if (format.nextInt16() != format.roofItemTag) continue;
    ObjectRecord* item = ReadRecordHeaderAndPoints(format, floor);
    if (!item) return;
    RecomputeObjectExtents(item);
    // A roof carries skylights and dormers only: anything else in its list is damage.
    const bool roofItem = item->kind == ObjectKind::Skylight || item->kind == ObjectKind::Dormer;
    auto* d = roofItem ? static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData))) : nullptr;
    if (!d || !AppendChildObject(item, roof)) {
      std::free(d);
      FreeObject(item);
      MarkStreamDamaged();
      return;
    }
    item->layer = roof->layer;
    item->kindData = d;
    ReadRoofItemBody(format, d, item, floor);
    if (format.stopsAtOverrun && Stream.overrun) return;
    if (item->kind == ObjectKind::Skylight) {
      if (d->shape == 806) {
        TheBuilderSteps().buildRoofCutout(item, (item->box[1] + item->box[4]) / 2, (item->box[2] + item->box[5]) / 2,
                                          d->angle);
      } else {
        TheBuilderSteps().createCutoutOutlineObject(item, 1);
        TheBuilderSteps().createCutoutOutlineObject(item, 0);
      }
    }
  }
}
