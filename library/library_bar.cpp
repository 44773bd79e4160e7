#include "library/library_bar.h"

#include "library/library_navigator.h"

int16_t ObjectsLibraryChoice = 0;
uint8_t PlantsLibraryChoice = 0, TrimLibraryChoice = 0, TrimSecondFlag = 0, MaterialsLibraryChoice = 0;
int32_t RememberedLibraryCategory[kLibraryKindCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

LibraryBarFill g_fills[kLibraryBarFillLogSize];
int g_fillCount = 0;

// The libraries' items are not read yet: a fill only notes what it was asked to show.
void NoteFill(const char* fill) {
  g_fills[g_fillCount % kLibraryBarFillLogSize] = {fill, LibraryNavigatorState.libraryKind,
                                                   LibraryNavigatorState.currentCategory};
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
