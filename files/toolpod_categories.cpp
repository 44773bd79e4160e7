/*
 * Builds, extends and frees the two linked lists a design holds for add-on tools: data blocks and
 * category names. ReadToolpodCategories walks the descriptor files, and each file is given a block
 * and then offers its category. The first name put in an empty list also sets the shared
 * ToolpodCategoryFilter. Nodes come from calloc, so category nodes are released with free.
 */
#include "files/toolpod_categories.h"
#include "core/program/profile/stream.h"

#include <cstdlib>
#include <cstring>

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/embedded_data.h"
#include "files/toolpod_descriptors.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"

std::string ToolpodCategoryFilter;

namespace {

void SetCurrentCategory(const std::string& name) { ToolpodCategoryFilter = name.substr(0, kToolpodCategoryLimit); }

}  // namespace

bool AppendToolpodCategory(const std::string& name) {
  if (!ActiveDesign) return false;
  // Walking the address of each link lets one store append both to an empty list and after the
  // last node.
  AddOnCategory** tail = &ActiveDesign->addOnCategories;
  // The comparison stops where stored names are cut, so a long name still matches its own
  // shortened copy.
  for (; *tail; tail = &(*tail)->next)
    if (std::strncmp((*tail)->name, name.c_str(), sizeof (*tail)->name - 1) == 0) return false;
  auto* node = static_cast<AddOnCategory*>(std::calloc(1, sizeof(AddOnCategory)));
  if (!node) return false;
  std::strncpy(node->name, name.c_str(), sizeof node->name - 1);
  const bool first = tail == &ActiveDesign->addOnCategories;
  *tail = node;
  if (first) SetCurrentCategory(node->name);
  return true;
}

int32_t RegisterToolpodBlock(const std::string& descriptorPath) {
  if (!ActiveDesign || descriptorPath.empty()) return 0;
  const int32_t id = static_cast<int32_t>(GetPrivateProfileInt("Description", "ID", 0, descriptorPath.c_str()));
  auto* block = static_cast<EmbeddedDataBlock*>(std::calloc(1, sizeof(EmbeddedDataBlock)));
  // The ID read is returned even when no block could be allocated.
  if (!block) return id;
  block->toolId = id;
  EmbeddedDataBlock** tail = &ActiveDesign->embeddedData;
  while (*tail) tail = &(*tail)->next;
  *tail = block;
  return id;
}

void AddToolpodCategory(const std::string& descriptorPath) { AppendToolpodCategory(ReadToolpodMenu(descriptorPath)); }

void ReadToolpodCategories() {
  // Without add-on tools there is no category list: the current category has no name.
  if (!CurrentStreamProfile().addOnTools) {
    ToolpodCategoryFilter.clear();
    return;
  }
  // Existing blocks end the call, since a second pass would append another block for each file.
  if (casarix::GetProgramFolder().empty() || !ActiveDesign || ActiveDesign->embeddedData) return;
  ToolpodCategoryFilter.clear();
  for (const std::string& file : ListToolpodDescriptorFiles()) {
    RegisterToolpodBlock(file);
    AddToolpodCategory(file);
  }
  AppendToolpodCategory(LookupUiText("View All"));
}

void FreeToolpodCategoryList() {
  if (!ActiveDesign) return;
  FreeEmbeddedDataList(ActiveDesign);
  for (AddOnCategory* c = ActiveDesign->addOnCategories; c;) {
    // The link is read before its node is freed.
    AddOnCategory* next = c->next;
    std::free(c);
    c = next;
  }
  ActiveDesign->addOnCategories = nullptr;
}
