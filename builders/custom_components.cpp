#include "builders/custom_components.h"

#include <vector>

namespace {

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
