/*
 * Copies the tool table into a map; a repeated id keeps its last non-empty name.
 */
#include "apps/helpmaker/files/tool_names.h"

#include "shell/tool_ids.h"

namespace casarix {

std::map<long, std::string> CasarixToolNames() {
  std::map<long, std::string> names;
  for (const ToolIdEntry& e : ToolIdTable()) {
    std::string name = e.text ? e.text : "";
    const size_t bracket = name.find(" (");
    if (bracket != std::string::npos) name.resize(bracket);
    // Null texts and bare hints get no entry.
    if (!name.empty()) names[e.toolId] = name;
  }
  return names;
}

}  // namespace casarix
