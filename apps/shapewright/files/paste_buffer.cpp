#include "apps/shapewright/files/paste_buffer.h"

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/placement.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/model/model_settings.h"
#include "files/design_stream.h"

#include <cstdlib>
#include <cstring>
#include <vector>

int32_t PasteOffsetCount = 0;

namespace {

// The records of the last Cut or Copy, and the number of top-level objects among them. Kept
// apart from the stream's own memory, which the undo snapshots and the files reuse.
std::vector<uint8_t> PasteBytes;
int32_t PasteObjects = 0;

int32_t CountSelectedTopObjects() {
  int32_t n = 0;
  for (ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o) && (o->kind != ModelObjectKind::Group || o->firstMember)) ++n;
  return n;
}

void StartMemoryPass() {
  Stream = DesignStream{};
  Stream.readVersion = Stream.writeVersion = kModelFileVersionCurrent;
  Stream.headerWord = 2;
  Stream.memoryMode = true;
}

// Groups of the layer that came back without members go.
void FreeEmptyGroups(ModelLayer* layer) {
  for (ModelObject* o = layer ? layer->firstObject : nullptr; o;) {
    ModelObject* next = o->next;
    if (o->kind == ModelObjectKind::Group && !o->firstMember) FreeModelObject(o);
    o = next;
  }
}

}  // namespace

void ClearPasteBuffer() {
  PasteBytes.clear();
  PasteBytes.shrink_to_fit();
  PasteObjects = 0;
  PasteOffsetCount = 0;
}

void CopySelectionToPasteBuffer() {
  if (!ActiveModel || !ActiveModel->settings) return;
  PasteOffsetCount = 0;
  // Partly selected objects are copied whole.
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kModelOperationSelect, nullptr);
  const DesignStream saved = Stream;
  StartMemoryPass();
  WriteModelRecords();
  const bool complete = !Stream.writeFailed && Stream.memory && Stream.memoryLength > 0;
  std::vector<uint8_t> bytes;
  if (complete) bytes.assign(Stream.memory, Stream.memory + Stream.memoryLength);
  std::free(Stream.memory);
  Stream = saved;
  // A buffer that could not be written whole holds nothing.
  PasteBytes = std::move(bytes);
  PasteObjects = complete ? CountSelectedTopObjects() : 0;
}

bool PasteFromPasteBuffer() {
  ModelSettings* s = ActiveModel ? ActiveModel->settings : nullptr;
  ModelLayer* layer = ActiveModel ? ActiveModel->activeLayer : nullptr;
  if (!s || !layer || PasteBytes.empty()) return false;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next) SetObjectSelection(o, kDeselect);
  const DesignStream saved = Stream;
  StartMemoryPass();
  // The stream frees nothing of its own here: it reads a copy that this pass owns.
  Stream.memory = static_cast<uint8_t*>(std::malloc(PasteBytes.size()));
  bool read = Stream.memory != nullptr;
  if (read) {
    std::memcpy(Stream.memory, PasteBytes.data(), PasteBytes.size());
    Stream.memorySize = Stream.memoryCapacity = static_cast<int32_t>(PasteBytes.size());
    Stream.memoryLength = 0;
    read = ReadModelRecords();
  }
  std::free(Stream.memory);
  Stream = saved;
  RecomputeAllObjects();
  FreeEmptyGroups(layer);
  if (!read) return false;
  ModelViewRect placed;
  CenterPastedObjects(1, &placed);
  const float offset = kPasteOffsetStep * static_cast<float>(PasteOffsetCount);
  PointTransformRecord move{};
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  switch (s->I16(ModelField::kDrawPlane)) {
    case 1: move.offset[0] = move.offset[1] = offset; break;
    case 3: move.offset[1] = move.offset[2] = offset; break;
    default: move.offset[0] = move.offset[2] = offset; break;
  }
  if (offset != 0.0f) ApplyOperationToLayers(ActiveModel->firstLayer, 1, kOperationMove, &move);
  ++PasteOffsetCount;
  return true;
}

int32_t PasteBufferItemCount() { return PasteBytes.empty() ? 0 : PasteObjects; }
