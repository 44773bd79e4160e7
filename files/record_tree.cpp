/*
 * Builds openings, roof items and mesh parts from the stream and hangs them on the object that
 * carries them. A host's walker reads a count, makes each child from its header and points, gives
 * it its kind data and calls a body reader, which may descend again through the format's object
 * readers. Most functions return nothing: the stream's overrun and damage state is the failure
 * signal, and whatever was attached before a failure stays attached. A child not yet appended must
 * be freed by the function that holds it.
 */
#include "files/record_tree.h"

#include "core/program/builder_steps.h"
#include "core/records/group.h"
#include "core/records/linked_list.h"
#include "core/geometry/mesh.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/kinds/roof_attachment.h"
#include "files/design_stream.h"
#include "files/object_records.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Appends a part read from the stream to one of the lists the reader fills; the end is the
// reader's own, since nothing else touches the list while it is read.
void AppendPart(ObjectRecord*& head, ListEnd<ObjectRecord>& end, ObjectRecord* part) {
  AppendLinked(head, end, part, INT32_MAX, [](const ObjectRecord*) { return true; });
}

// The count of a carried list: false (the stream marked damaged) for one the file cannot hold.
bool ReadCarriedCount(const RecordTreeFormat& format, int32_t* n) {
  *n = format.nextInt32();
  // Each carried record starts with a two-byte tag, so 100 remaining bytes can hold at most 50
  // records and a count of 51 is refused before the loop starts.
  if ((format.stopsAtOverrun && Stream.overrun) || *n < 0 || *n > kMaxChildObjects || *n > StreamBytesLeft() / 2) {
    MarkStreamDamaged();
    return false;
  }
  return true;
}

// A host point's 0-based position held in the pointer until the host's points are read.
OutlinePoint* IndexAsPointerField(int32_t index) { return reinterpret_cast<OutlinePoint*>(static_cast<intptr_t>(index)); }

// A material, its texture's width and height and a colour, as an opening's side and a roof item
// keep their looks.
void ReadLook(const RecordTreeFormat& format, int32_t* material, int16_t* textureWidth, int16_t* textureHeight,
              RGB16* colour) {
  *material = format.readMaterial();
  format.readInt16(textureWidth);
  format.readInt16(textureHeight);
  format.readColour(colour);
}

// Stored floats read one after another into the fields, in their order.
template <size_t N>
void ReadStoredFloatsInto(const RecordTreeFormat& format, float* const (&fields)[N]) {
  // The fields may lie apart in their struct, so the floats are read into one array and then
  // handed out. The order of the list at the call is the order in the stream.
  float values[N] = {};
  format.readStoredFloats(values, int(N));
  for (size_t i = 0; i < N; ++i) *fields[i] = values[i];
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
  // The header's count gives way to the number of points really linked: a header that says 5 over
  // a list of 4 ends as 4.
  o->pointCount = 0;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) ++o->pointCount;
  return o;
}

void ReadRecordParts(const RecordTreeFormat& format, LayerRecord* floor, int16_t endTag,
                     void (*place)(ObjectRecord* part, void* context), void* context) {
  for (;;) {
    const int16_t tag = format.nextInt16();
    // The overrun is tested along with the tag, because a number read past the end says nothing
    // about the record.
    if (Stream.overrun || tag == endTag) return;
    if (tag != format.objectTag) {
      MarkStreamDamaged();
      return;
    }
    // `place` takes over the part and must attach or free it. An object that could not be made is
    // passed over, and the loop goes on with the next tag.
    if (ObjectRecord* part = format.readObject(floor)) place(part, context);
  }
}

void ReadOpeningRecordBody(const RecordTreeFormat& format, OpeningData* d, ObjectRecord* opening, LayerRecord* floor) {
  format.readInt16(&d->kind);
  format.readInt16(&d->style);
  // These hold positions, not addresses, until ResolveReadAttachmentPoints runs at the end of
  // ReadHostedRecords; they must not be followed before that.
  d->hostPointA = IndexAsPointerField(format.nextInt32());
  d->hostPointB = IndexAsPointerField(format.nextInt32());
  ReadStoredFloatsInto(format, {&d->centreFromA, &d->centreToB, &d->width, &d->height, &d->elevation});
  // These bytes have no field here, but they must be passed for the flip byte to be read from its
  // place.
  SkipStreamBytes(12);
  ReadUInt8(&d->flip);
  format.readStoredFloats(&d->swingOrOffset, 1);
  format.readInt16(&d->swingSideOrVFlip);
  format.readInt16(&d->optionA);
  format.readInt16(&d->optionB);
  format.readStoredFloats(&d->trimWidth, 1);
  // For any other style the next bytes already belong to the first side, so this test decides
  // where everything after it is read.
  if (d->style == 512 || d->style == 626) {
    if (format.nextInt16() != format.openingPartsTag) {
      MarkStreamDamaged();
      return;
    }
    ListEnd<ObjectRecord> ends[kOpeningPartLists];
    ReadRecordParts(format, floor, format.openingPartsEnd, [&](ObjectRecord* part) {
      part->parent = opening;
      part->layer = nullptr;
      // Kind 61 goes to list 0 and a part group to list 2; list 1 takes every other kind, so no
      // part is dropped.
      const int list = part->kind == 61 ? 0 : part->kind == ObjectKind::OpeningPartGroup ? 2 : 1;
      AppendPart(d->partLists[list], ends[list], part);
    });
  }
  for (OpeningData::Side& side : d->sides) {
    if (format.stopsAtOverrun && Stream.overrun) return;
    ReadUInt8(&side.hasAttachment);
    ReadLook(format, &side.material, &side.textureWidth, &side.textureHeight, &side.colour);
    // With a flag byte of 2, `anySideFlag` expects a linked object next; without it no tag is read
    // and the side's flag stays 2.
    if (format.anySideFlag ? side.hasAttachment != 0 : side.hasAttachment == 1) {
      if (format.nextInt16() != format.linkedObjectTag) {
        MarkStreamDamaged();
        return;
      }
      side.attachment = format.readLinkedObject(floor);
      if (format.sideFlagFollowsTrim && !side.attachment) side.hasAttachment = 0;
    }
  }
}

void ReadMeshRecordBody(const RecordTreeFormat& format, ObjectRecord* group) {
  format.nextInt32();  // marker
  auto* mesh = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
  if (!mesh) {
    MarkStreamDamaged();
    return;
  }
  // The old kind data goes only once the new header exists, so a failed allocation leaves the
  // group as it was. From here the mesh hangs on the group, and an early return below keeps the
  // parts appended so far.
  FreeExtensionData(group);
  group->kindData = mesh;
  bool ok = true;
  mesh->name = format.readCountedString(kMaxStoredTextLength, &ok);
  format.readStoredFloats(&mesh->angle, 1);
  ReadUInt8(&mesh->flippedHorizontally);
  ReadUInt8(&mesh->flippedVertically);
  for (;;) {
    const int16_t tag = format.nextInt16();
    if (Stream.overrun || tag == format.meshEnd) return;
    if (!format.anyMeshPartTag && tag != format.meshPartTag) {
      MarkStreamDamaged();
      return;
    }
    const int32_t n = format.nextInt32();
    // Has to come before the range check, which treats a negative count as damage.
    if (n < 0 && format.negativeMeshCountEnds) return;
    // Each vertex takes 32 bytes of the stream: refuse counts the rest of the file cannot hold.
    if (n < 0 || n > kMaxMeshVertices || int64_t{n} * 32 > StreamBytesLeft()) {
      MarkStreamDamaged();
      return;
    }
    MeshPart* part = CreateMeshPart(n);
    if (!part) {
      MarkStreamDamaged();
      return;
    }
    // The three arrays follow one another whole, not vertex by vertex: 4 vertices give 12, 8 and
    // 12 floats. Those 8 floats a vertex are the 32 bytes of the check above.
    format.readStoredFloats(part->positions, n * 3);
    format.readStoredFloats(part->texCoords, n * 2);
    format.readStoredFloats(part->normals, n * 3);
    part->value = format.readMeshMaterial();
    for (int16_t& v : part->shortValues) format.readInt16(&v);
    format.readFloatBits(&part->value2);
    for (uint32_t& v : part->moreValues) format.readUInt32(&v);
    // The mesh owns the part only once the append succeeds; until then it has to be freed here.
    if (!AppendMeshPart(mesh, part)) {
      FreeMeshPart(part);
      MarkStreamDamaged();
      return;
    }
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
    // A foreign tag uses up one of the `n` turns and two bytes of the stream, without marking
    // damage. With a count of 3 and one such tag, at most two openings are read.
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
    // From here the opening carries its data, so the failure branch below frees only the object.
    a->kindData = d;
    format.readOpeningBody(d, a, floor);
    // Cleared after the body, whatever the format's reader left in them.
    d->bodyParts = nullptr;
    d->chainPrev = d->chainNext = nullptr;
    // A deck's parts and trims are read in full, to keep the stream in step, and only then
    // dropped.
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
    // Under `stopsAtOverrun` an opening cut short by the end of the stream is freed; otherwise it
    // is still appended and the loop's condition ends the walk.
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
  ReadStoredFloatsInto(format, {&d->width, &d->depth, &d->trimWidth, &d->angle});
  format.readInt32(&d->planeSubtype);
  // Without these bytes the flips keep the caller's values, which are zero when
  // ReadRoofItemRecords made the data.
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
      // The first list with a matching kind takes the part, and the return ends only this
      // callback. A part of no listed kind is freed, unlike an opening's parts.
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
  ReadLook(format, &d->material, &d->textureWidth, &d->textureHeight, &d->firstColour);
  ReadLook(format, &d->secondMaterial, &d->secondTextureWidth, &d->secondTextureHeight, &d->secondColour);
}

void ReadRoofItemRecords(const RecordTreeFormat& format, ObjectRecord* roof, LayerRecord* floor) {
  int32_t n = 0;
  if (!ReadCarriedCount(format, &n)) return;
  for (int32_t i = 0; i < n && !Stream.overrun; ++i) {
    if (format.nextInt16() != format.roofItemTag) continue;
    ObjectRecord* item = ReadRecordHeaderAndPoints(format, floor);
    if (!item) return;
    // The cut below takes its centre from the item's box, so the extents are needed before it.
    RecomputeObjectExtents(item);
    // A roof carries skylights and dormers only: anything else in its list is damage.
    const bool roofItem = item->kind == ObjectKind::Skylight || item->kind == ObjectKind::Dormer;
    auto* d = roofItem ? static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData))) : nullptr;
    // The data is not yet tied to the item, so both are freed separately; freeing a null `d` does
    // nothing.
    if (!d || !AppendChildObject(item, roof)) {
      std::free(d);
      FreeObject(item);
      MarkStreamDamaged();
      return;
    }
    item->layer = roof->layer;
    item->kindData = d;
    // The item is already on the roof here, so a body that breaks off leaves it there, partly
    // filled.
    ReadRoofItemBody(format, d, item, floor);
    if (format.stopsAtOverrun && Stream.overrun) return;
    // Dormers are attached without a cut in this loop. Shape 806 gets a single cutout around the
    // middle of its box (edges at 10 and 30 give 20), turned by its angle; other skylights get two
    // outline objects.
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
