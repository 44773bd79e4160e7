#include "builders/custom_components.h"

#include "core/object.h"
#include "core/outline.h"
#include "core/roof_attachment.h"

#include <vector>

namespace {

CustomSkylightLoader g_skylightLoader = nullptr;

std::vector<ComponentLoad>& Loads() {
  static std::vector<ComponentLoad> loads;
  return loads;
}

}  // namespace

void LoadCustomDoorWindowAttachment(ObjectRecord* opening) {
  if (opening) Loads().push_back({opening, nullptr, -1});
}

void NoteComponentLoad(const ComponentLoad& load) { Loads().push_back(load); }

int32_t ComponentLoadCount() { return static_cast<int32_t>(Loads().size()); }

const ComponentLoad* ComponentLoadAt(int32_t index) {
  if (index < 0 || index >= ComponentLoadCount()) return nullptr;
  return &Loads()[index];
}

void ClearComponentLoads() { Loads().clear(); }

void LoadCustomSkylight(ObjectRecord* skylight) {
  if (!skylight || skylight->kind != ObjectKind::Skylight || !skylight->kindData) return;
  auto* d = static_cast<RoofAttachmentData*>(skylight->kindData);
  for (ObjectRecord*& list : d->definitionParts) {
    FreeObjectList(list);
    list = nullptr;
  }
  if (g_skylightLoader) g_skylightLoader(skylight, d);
}

void SetCustomSkylightLoader(CustomSkylightLoader loader) { g_skylightLoader = loader; }

void MeasureChildObjectsExtent(const RoofAttachmentData* data, float* xExtent, float* zExtent, float* box) {
  if (!data || !xExtent || !zExtent || !box) return;
  *xExtent = *zExtent = 0;
  if (!data->definitionParts[0]) return;
  ResetBox(box);
  int32_t n = 0;
  for (ObjectRecord* p = data->definitionParts[0]; p && n < kMaxChildObjects; p = p->next, ++n)
    AccumulateObjectExtents(p, false, box, false);
  if (IsBoxUnset(box)) return;
  *xExtent = box[4] - box[1];
  *zExtent = box[5] - box[2];
}
