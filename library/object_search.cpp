#include "library/object_search.h"

// Least forms: nothing is looked up.
void ShowPlantInLibrary(ObjectRecord*) {}
void ShowObjectMaterialInLibrary(ObjectRecord*, int32_t) {}
