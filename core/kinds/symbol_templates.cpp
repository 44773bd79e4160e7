/*
 * Keeps pairs of key and holder pointer in one process-wide vector that lookups search from the
 * front.
 */
#include "core/kinds/symbol_templates.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int16_t, ObjectRecord*>>& Register() {
  static std::vector<std::pair<int16_t, ObjectRecord*>> entries;
  return entries;
}

}  // namespace

void RegisterSymbolTemplate(int16_t key, ObjectRecord* holder) {
  auto& entries = Register();
  // Erasing first keeps at most one entry per key and makes a null holder a plain removal.
  std::erase_if(entries, [key](const auto& e) { return e.first == key; });
  if (holder) entries.emplace_back(key, holder);
}

ObjectRecord* FindSymbolTemplate(int16_t key) {
  const auto& entries = Register();
  const auto it = std::find_if(entries.begin(), entries.end(), [key](const auto& e) { return e.first == key; });
  return it == entries.end() ? nullptr : it->second;
}

void ClearSymbolTemplates() { Register().clear(); }
