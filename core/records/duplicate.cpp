/*
 * Deep-copies an object tree, and copies, relabels or frees the kind data that hangs off each
 * object according to its kind. DuplicateObject builds one object in a fixed order: fields,
 * outline points, mirroring, linking, kind data, extents and then children, for which it calls
 * itself. Kind data that holds lists of parts leads back into DuplicateObject through
 * DuplicateObjectList, so parts are deep copies too. The copying, layer-setting and freeing
 * functions branch on the same kinds and must agree on what each kind owns. The texture id counter
 * and the installed metafile steps are state shared by all calls.
 */
#include "core/records/duplicate.h"

#include "core/kinds/opening_data.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/design.h"
#include "core/geometry/flip.h"
#include "core/records/group.h"
#include "core/records/linked_list.h"
#include "core/geometry/mesh.h"
#include "core/records/outline.h"
#include "core/kinds/plant_info.h"
#include "core/program/profile/model.h"
#include "core/appearance/texture_table.h"

#include <cstdlib>
#include <cstring>

// Kinds whose kind data is the head of their generated parts, which their builders regenerate.
bool KeepsGeneratedPartsAsKindData(int16_t kind) {
  switch (kind) {
    case ObjectKind::Wall:
    case ObjectKind::Roof:
    case ObjectKind::Pathway:
    case ObjectKind::Edging:
    case ObjectKind::Fence:
    case ObjectKind::Staircase:
    case ObjectKind::Railing:
    case ObjectKind::Deck:
    case ObjectKind::FreehandRoof:
    case ObjectKind::Floor:
    case ObjectKind::FloorCutout:
    case ObjectKind::Slab:
    case ObjectKind::Excavation:
    // An image panel keeps its image name in buffer, not in kindData, so its kind data can hold
    // parts like the other kinds here.
    case ObjectKind::ImagePanel:
    case ObjectKind::CustomCeiling:
      return true;
    default:
      return false;
  }
}

// Both ends of the range are included, so a kind numbered between them counts as line-like too.
static bool IsLineLike(int16_t kind) { return kind >= ObjectKind::FirstLineLike && kind <= ObjectKind::LastLineLike; }

// Null and empty text both give null, so a copy's text is either null or has at least one
// character.
static char* DuplicateText(const char* text) { return text && text[0] ? strdup(text) : nullptr; }

static ObjectRecord* DuplicatePart(ObjectRecord* part, ObjectRecord* owner) {
  if (!part) return nullptr;
  ObjectRecord* copy = DuplicateObject(part, nullptr, nullptr, 0, 0, false, kCopyPlain);
  // The parent is set only after the copy is finished. While DuplicateObject runs, the part has no
  // parent, so an opening copied this way would keep just its kind and style.
  if (copy) copy->parent = owner;
  return copy;
}

ObjectRecord* DuplicateObjectList(ObjectRecord* first, ObjectRecord* owner) {
  ObjectRecord* head = nullptr;
  ListEnd<ObjectRecord> end;
  int32_t n = 0;
  // The counter bounds the walk even if the list is damaged and loops. A member that cannot be
  // copied is skipped but still counted, and the rest stay in order.
  for (ObjectRecord* o = first; o && n < kMaxChildObjects; o = o->next, ++n) {
    ObjectRecord* copy = DuplicatePart(o, owner);
    // A copy the list refuses has no other owner, so it is freed here.
    if (copy && !AppendLinked(head, end, copy, kMaxChildObjects, [](const ObjectRecord*) { return true; }))
      FreeObject(copy);
  }
  return head;
}

// Materials 2 to 4 of the copy and materials A and B of its points take the next texture id.
static void GiveNewTextureId(ObjectRecord* copy) {
  // One id is taken per object, not per material: if the counter stands at 40, the three materials
  // and each point get 40 and the next image-based copy gets 41. The points must already be
  // copied.
  int32_t id = NextTextureId++;
  copy->material2 = copy->material3 = copy->material4 = id;
  for (OutlinePoint* p = copy->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = id;
}

static void DuplicateOpeningData(const ObjectRecord* source, ObjectRecord* copy) {
  const auto* from = static_cast<const OpeningData*>(source->kindData);
  if (!from) return;
  auto* to = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
  if (!to) return;
  to->kind = from->kind;
  to->style = from->style;
  // The host points can be translated only when both openings hang on a host. Otherwise the record
  // keeps just kind and style, with zeros from calloc elsewhere.
  if (source->parent && copy->parent) {
    *to = *from;
    // Host points are matched by their position in the outline: an opening on the source wall's
    // second point lands on the copied wall's second point. The host's outline must therefore be
    // copied before its children.
    to->hostPointA = PointAtIndex(copy->parent, PointIndex(source->parent, from->hostPointA));
    to->hostPointB = PointAtIndex(copy->parent, PointIndex(source->parent, from->hostPointB));
    // The copy joins no chain. With the source's links left in, freeing the copy would relink the
    // source's neighbours.
    to->chainPrev = to->chainNext = nullptr;
    // Body parts are freed with their opening, so the pointer taken over by the struct copy must
    // not stay in two records.
    to->bodyParts = nullptr;
    for (int i = 0; i < kOpeningPartLists; ++i) to->partLists[i] = DuplicateObjectList(from->partLists[i], copy);
    for (int s = 0; s < 2; ++s) to->sides[s].attachment = DuplicatePart(from->sides[s].attachment, copy);
  }
  copy->kindData = to;
}

static void DuplicateRoofAttachment(const ObjectRecord* source, ObjectRecord* copy) {
  const auto* from = static_cast<const RoofAttachmentData*>(source->kindData);
  if (!from) return;
  auto* to = static_cast<RoofAttachmentData*>(std::malloc(sizeof(RoofAttachmentData)));
  if (!to) return;
  *to = *from;
  // The struct copy brought over the source's back pointer and list heads. Each is replaced so
  // that the new record refers to its own object and parts.
  to->attachment = copy;
  to->generatedParts = DuplicateObjectList(from->generatedParts, copy);
  for (int i = 0; i < kSkylightDefinitionLists; ++i)
    to->definitionParts[i] = DuplicateObjectList(from->definitionParts[i], copy);
  copy->kindData = to;
}

namespace {
// Both steps start as null, and each use tests its pointer first.
PictureMetafileSteps g_metafileSteps{};
}  // namespace

void SetPictureMetafileSteps(PictureMetafileSteps steps) { g_metafileSteps = steps; }

void DuplicateKindData(const ObjectRecord* source, ObjectRecord* copy) {
  if (!source || !copy) return;
  // The old pointer is overwritten, not freed, so the copy must not own kind data yet. A kind
  // without a branch, or a failed allocation, leaves it null.
  copy->kindData = nullptr;
  int16_t kind = source->kind;
  if (IsOpeningKind(kind)) {
    DuplicateOpeningData(source, copy);
  } else if (kind == ObjectKind::Plant) {
    const char* text = static_cast<const char*>(source->kindData);
    if (source->subtype == kSubtypeLibraryPlant && text && text[0]) {
      copy->kindData = strdup(text);
      GiveNewTextureId(copy);
    }
  } else if (kind == ObjectKind::ImagePanel) {
    const char* name = static_cast<const char*>(source->buffer);
    if (name && source->bufferSize > 0 && name[0]) {
      // The stored size bounds the search for the terminator, so a name that fills its buffer
      // without one is still read within bounds and gets a terminator in the copy. "photo.bmp" in
      // 10 bytes gives length 9 and a new size of 10.
      size_t length = strnlen(name, static_cast<size_t>(source->bufferSize));
      auto* buffer = static_cast<char*>(std::malloc(length + 1));
      if (buffer) {
        std::memcpy(buffer, name, length);
        buffer[length] = '\0';
        copy->buffer = buffer;
        copy->bufferSize = static_cast<int32_t>(length + 1);
        GiveNewTextureId(copy);
      }
    }
  } else if (kind == ObjectKind::Text || kind == ObjectKind::TextBlock) {
    copy->kindData = DuplicateText(static_cast<const char*>(source->kindData));
    copy->extraText = DuplicateText(source->extraText);
  } else if (kind == ObjectKind::TextEditor) {
    // The edit window stays with its box; the copy keeps the text the box keeps.
    copy->extraText = DuplicateText(source->extraText);
  } else if (kind == ObjectKind::Skylight || kind == ObjectKind::Dormer) {
    DuplicateRoofAttachment(source, copy);
  } else if (kind == ObjectKind::Picture) {
    const auto* from = static_cast<const PictureRecord*>(source->kindData);
    if (from) {
      auto* to = static_cast<PictureRecord*>(std::malloc(sizeof(PictureRecord)));
      if (to) {
        *to = *from;
        // The struct copy brought the source's handle along. It is replaced by a new metafile or
        // null, because each picture removes its own when freed.
        to->metafile = from->metafile && g_metafileSteps.copy ? g_metafileSteps.copy(from->metafile) : nullptr;
        copy->kindData = to;
      }
    }
  } else if (kind == ObjectKind::Group && source->subtype == kSubtypeCabinetGroup) {
    if (source->kindData) {
      auto* to = static_cast<CabinetRecord*>(std::malloc(sizeof(CabinetRecord)));
      if (to) {
        std::memcpy(to, source->kindData, sizeof(CabinetRecord));
        copy->kindData = to;
      }
    }
  } else if (IsMeshGroup(source) && CurrentModelProfile().copiesMeshGroupData) {
    CopyExtensionData(source, copy);
  }
  // Every other kind (line-like objects and labels, edit windows, objects whose parts their
  // builders regenerate) gets no kind data.
}

static void FreeOpeningData(ObjectRecord* object) {
  auto* data = static_cast<OpeningData*>(object->kindData);
  // The neighbours are joined to each other before the record goes, so the chain A, B, C becomes
  // A, C when B is freed. Host points are left alone, since they belong to the host's outline.
  if (data->chainPrev) data->chainPrev->chainNext = data->chainNext;
  if (data->chainNext) data->chainNext->chainPrev = data->chainPrev;
  FreeObjectList(data->bodyParts);
  for (ObjectRecord* list : data->partLists) FreeObjectList(list);
  for (auto& side : data->sides) FreeObject(side.attachment);
  std::free(data);
}

static void SetLayerOfList(ObjectRecord* first, LayerRecord* layer) {
  int32_t n = 0;
  for (ObjectRecord* p = first; p && n < kMaxChildObjects; p = p->next, ++n) {
    // A part without a layer stays without one; its children are still visited.
    if (p->layer) p->layer = layer;
    SetLayerOfChildren(p, layer);
  }
}

// Parts held in kind data are in no child list of the object, so a walk over its children does not
// reach them when it changes floor.
void SetLayerOfOwnedParts(ObjectRecord* object, LayerRecord* layer) {
  if (!object || !object->kindData) return;
  const int16_t kind = object->kind;
  if (IsOpeningKind(kind)) {
    auto* data = static_cast<OpeningData*>(object->kindData);
    SetLayerOfList(data->bodyParts, layer);
    for (ObjectRecord* list : data->partLists) SetLayerOfList(list, layer);
    for (auto& side : data->sides)
      if (side.attachment && side.attachment->layer) side.attachment->layer = layer;
  } else if (kind == ObjectKind::Skylight) {
    auto* data = static_cast<RoofAttachmentData*>(object->kindData);
    SetLayerOfList(data->generatedParts, layer);
    for (ObjectRecord* list : data->definitionParts) SetLayerOfList(list, layer);
  } else if (KeepsGeneratedPartsAsKindData(kind) && !IsMeshGroup(object) && kind != ObjectKind::CustomCeiling) {
    // A custom ceiling's parts belong to no floor.
    SetLayerOfList(static_cast<ObjectRecord*>(object->kindData), layer);
  }
}

void FreeKindData(ObjectRecord* object) {
  if (!object || !object->kindData) return;
  int16_t kind = object->kind;
  void* data = object->kindData;
  // The pointer is detached first. The branches whose helpers read it through the object put it
  // back before calling them.
  object->kindData = nullptr;
  if (IsOpeningKind(kind)) {
    object->kindData = data;
    FreeOpeningData(object);
  } else if (IsLineLike(kind) || kind == ObjectKind::Label) {
    auto* link = static_cast<LinkedLabelData*>(data);
    // Two linked objects point at each other. The partner's link is cleared only if it still names
    // this object, so a partner since linked elsewhere keeps its new link.
    if (link->partner && link->partner->kindData) {
      auto* back = static_cast<LinkedLabelData*>(link->partner->kindData);
      if (back->partner == object) back->partner = nullptr;
    }
    std::free(link);
  } else if (kind == ObjectKind::Text || kind == ObjectKind::TextBlock) {
    std::free(data);
    std::free(object->extraText);
    object->extraText = nullptr;
  } else if (kind == ObjectKind::Skylight || kind == ObjectKind::Dormer) {
    auto* cutout = static_cast<RoofAttachmentData*>(data);
    if (kind == ObjectKind::Skylight) {
      FreeObjectList(cutout->generatedParts);
      for (ObjectRecord* list : cutout->definitionParts) FreeObjectList(list);
    }
    std::free(cutout);
  } else if (kind == ObjectKind::TextEditor) {
    // The edit window of a text being typed belongs to the program, which closes it when told
    // that the object is freed: only the handle is dropped here.
  } else if (kind == ObjectKind::Picture) {
    HMETAFILE picture = static_cast<PictureRecord*>(data)->metafile;
    if (picture && g_metafileSteps.remove) g_metafileSteps.remove(picture);
    // The metafile handle sits inside the record, so it is read and removed before the record is
    // freed.
    std::free(data);
  } else if (IsMeshGroup(object)) {
    object->kindData = data;
    FreeExtensionData(object);
  } else if (KeepsGeneratedPartsAsKindData(kind)) {
    FreeObjectList(static_cast<ObjectRecord*>(data));
  } else if (kind == ObjectKind::Plant || (kind == ObjectKind::Group && object->subtype == kSubtypeCabinetGroup)) {
    std::free(data);
  } else {
    // Other kinds have no kind data that the model owns.
    object->kindData = data;
  }
}

ObjectRecord* DuplicateObject(ObjectRecord* source, ObjectRecord* parent, ObjectRecord* prevSibling, float dx,
                              float dz, bool append, int32_t command) {
  if (!source) return nullptr;
  const ModelProfile& profile = CurrentModelProfile();
  // Copying inside a tool-made group needs both the editing mode and a profile that permits it,
  // unless the profile allows such copies at any time.
  const bool editing = GroupEditingMode && profile.toolGroupCopiesWhileEditing;
  if (!editing && !profile.duplicatesInToolGroups) {
    ObjectRecord* outer = FindOutermostGroup(source);
    if (outer && outer->kind == ObjectKind::Group && outer->groupId != 0) return nullptr;
  }
  // The view rectangle stores z before x: {0, 0, 100, 100} shifted by dx 10 and dz 20 becomes {20,
  // 10, 120, 110}.
  const float rect[4] = {source->viewRect[0] + dz, source->viewRect[1] + dx, source->viewRect[2] + dz,
                         source->viewRect[3] + dx};
  ObjectRecord* copy = CreateObject(source->kind, source->closed, source->flag, &source->penColour,
                                    &source->fillColour, source->width, source->penStyle, source->fillStyle, rect,
                                    nullptr, nullptr, nullptr, source->layer, nullptr);
  if (!copy) return nullptr;
  {
    // Every other field is the source's; links, owned blocks, ids and counts are the copy's own.
    ObjectRecord own = *copy;
    *copy = *source;
    // The struct copy made these pointers alias the source's lists and blocks. Any left in place
    // would be shared by two objects and freed with either. A new pointer field in ObjectRecord
    // needs a reset or a deep copy here as well.
    copy->prev = copy->next = nullptr;
    copy->firstPoint = nullptr;
    copy->firstChild = copy->parent = copy->secondChild = nullptr;
    copy->pointsEnd = {};
    copy->childrenEnd = copy->secondChildrenEnd = copy->partsEnd = {};
    copy->inPartList = 0;
    copy->layer = own.layer;
    copy->kindData = nullptr;
    copy->pointCount = 0;
    copy->kindPointer = nullptr;
    // With id 0 a copied group no longer counts as tool-made.
    copy->groupId = 0;
    copy->buffer = nullptr;
    copy->bufferSize = 0;
    copy->extraText = nullptr;
    copy->objectId = own.objectId;
    std::memcpy(copy->viewRect, own.viewRect, sizeof(copy->viewRect));
    std::memset(copy->box, 0, sizeof(copy->box));
    copy->plantInfo = DuplicatePlantInfo(source->plantInfo);
    copy->name = DuplicateText(source->name);
    copy->extension = own.extension;
    if (source->extension && source->extension->copy) {
      // The extension made by CreateObject is given up only once the source's hook has delivered a
      // replacement; if the hook returns null, it stays.
      if (ObjectExtension* taken = source->extension->copy(source->extension, copy)) {
        if (copy->extension && copy->extension->free) copy->extension->free(copy->extension);
        copy->extension = taken;
      }
    }
  }
  bool mirror = command == kCopyMirrorFirstAxis || command == kCopyMirrorSecondAxis;
  // Mirroring by points acts on selected points, so the outline has to be copied as selected
  // beforehand.
  uint8_t selected = (mirror || command == kCopyWithoutChildren) ? 1 : 0;
  if (!CopyOutlineShifted(source, copy, dx, dz, selected)) {
    FreeObject(copy);
    return nullptr;
  }
  // The copy has no children yet, so this mirrors the object alone. Each child mirrors itself when
  // the recursion below copies it with the same command.
  if (mirror && CurrentModelProfile().mirrorsCopiesByPoints)
    MirrorSelectedPointsInView(copy, command == kCopyMirrorFirstAxis);
  else if (mirror)
    FlipObjectTree(copy, command == kCopyMirrorFirstAxis);

  if (prevSibling) {
    copy->parent = prevSibling->parent;
    copy->layer = prevSibling->layer;
    // The copy joins its sibling's list: a child list of the parent, or the floor's list.
    ListEnd<ObjectRecord> loose;
    ObjectRecord* owner = copy->parent;
    // An object has two child lists, each with its own end record. The second is chosen only when
    // the sibling is its last member; a copy with neither owner nor layer updates a throwaway end.
    ListEnd<ObjectRecord>& end = owner ? (owner->secondChildrenEnd.last == prevSibling ? owner->secondChildrenEnd
                                                                                       : owner->childrenEnd)
                                 : copy->layer ? copy->layer->objectsEnd
                                               : loose;
    InsertLinkedAfter(end, prevSibling, copy);
  } else if (parent) {
    copy->parent = parent;
    PrependLinked(parent->firstChild, parent->childrenEnd, copy);
  } else if (append) {
    AppendObjectToLayer(copy, source->layer);
  }

  // Linking comes first because openings look up their host through the copy's parent.
  DuplicateKindData(source, copy);
  RecomputeObjectExtents(copy);

  if (command != kCopyWithoutChildren) {
    ObjectRecord* previous = nullptr;
    int32_t n = 0;
    for (ObjectRecord* child = source->firstChild; child && n < kMaxChildObjects; child = child->next, ++n) {
      // The first child goes in through the parent and later ones after the previous copy, which
      // keeps their order. A child that cannot be copied is passed over, and the next one follows
      // the last success. The source's second child list is not walked.
      ObjectRecord* childCopy = DuplicateObject(child, copy, previous, dx, dz, append, command);
      if (childCopy) previous = childCopy;
    }
  }
  return copy;
}
