#include "library/component_library.h"

#include <map>
#include <string>


namespace {

std::map<std::string, int32_t>& Calls() {
  static std::map<std::string, int32_t> calls;
  return calls;
}

void Note(const char* name) { ++Calls()[name]; }

}  // namespace

void FillComponentLibraryBar() { Note("FillComponentLibraryBar"); }

void ShowWindowOrganizer() { Note("ShowWindowOrganizer"); }
void ShowDoorOrganizer() { Note("ShowDoorOrganizer"); }

int32_t ComponentLibraryCalls(const char* name) {
  auto it = Calls().find(name);
  return it == Calls().end() ? 0 : it->second;
}

void ClearComponentLibraryCalls() { Calls().clear(); }
