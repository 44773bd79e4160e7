#include "library/library_bar.h"


namespace {

LibraryBarFill g_fills[kLibraryBarFillLogSize];
int g_fillCount = 0;

// The libraries' items are not read yet: a fill only notes what it was asked to show.
void NoteFill(const char* fill) {
  g_fills[g_fillCount % kLibraryBarFillLogSize] = {fill, LibraryPage, LibraryKind, CurrentCategory(LibraryKind)};
  ++g_fillCount;
}

}  // namespace

void FillSymbolLibraryBar() { NoteFill("FillSymbolLibraryBar"); }
void FillObjectLibraryBar() { NoteFill("FillObjectLibraryBar"); }
void FillAccessoryLibraryBar() { NoteFill("FillAccessoryLibraryBar"); }
void FillTemplateLibraryBar() { NoteFill("FillTemplateLibraryBar"); }
void FillPlantLibraryBar() { NoteFill("FillPlantLibraryBar"); }
void FillTrimLibraryBar() { NoteFill("FillTrimLibraryBar"); }
void FillCustomMaterialLibraryBar() { NoteFill("FillCustomMaterialLibraryBar"); }
void RefreshLibraryBar() { NoteFill("RefreshLibraryBar"); }

int LibraryBarFillCount() { return g_fillCount; }

const LibraryBarFill* LibraryBarFillAt(int back) {
  if (back < 0 || back >= g_fillCount || back >= kLibraryBarFillLogSize) return nullptr;
  return &g_fills[(g_fillCount - 1 - back) % kLibraryBarFillLogSize];
}
