// Finding a plan object's plant or material in the content libraries.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Least forms: the library is not searched yet; the calls do nothing.
void ShowPlantInLibrary(ObjectRecord* object);
void ShowObjectMaterialInLibrary(ObjectRecord* object, int32_t flag);
