#include "files/toolpod_categories.h"

#include <cstdlib>

#include "core/design.h"
#include "files/embedded_data.h"

std::string ToolpodCategoryFilter;

// Not built yet: the add-on descriptors are not read, so the list keeps what it has.
void ReadToolpodCategories() {}

void FreeToolpodCategoryList() {
  if (!ActiveDesign) return;
  FreeEmbeddedDataList(ActiveDesign);
  for (AddOnCategory* c = ActiveDesign->addOnCategories; c;) {
    AddOnCategory* next = c->next;
    std::free(c);
    c = next;
  }
  ActiveDesign->addOnCategories = nullptr;
}
