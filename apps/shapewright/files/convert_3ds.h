// The converter's work: a 3DS file read by the chunk reader becomes an object file of the
// modeller's format, written through the modeller's own writer. Each mesh gives one group per
// material it uses (in the order of the materials), each triangle a closed, capped three-point
// face of that group; the group and its faces carry the material's index in their material id,
// which is what the modeller's import sorts them into layers by.
#pragma once

#include <cstdint>
#include <functional>

#include "apps/shapewright/files/chunks_3ds.h"

struct ModelLayer;

enum class Convert3dsResult {
  Converted,
  Unreadable,   // the file could not be opened or read
  NotA3dsFile,
  Damaged,
  TooLarge,
  NoMemory,
  Cancelled,
  WriteFailed,  // the result could not be written (nothing of it is left behind)
};

// What the conversion tells as it goes: the number of objects it will make, then each one made.
// `objectMade` answers false to stop the conversion (nothing is written then).
struct Conversion3dsEvents {
  std::function<void(int32_t count)> counted;
  std::function<bool()> objectMade;
};

// The objects the scene gives: one per mesh and material used.
int32_t Count3dsObjects(const Scene3ds& scene);
// Appends the scene's objects to the layer; false when memory ran out or `objectMade` stopped it
// (what was appended stays: the caller frees the design). 3DS stands z up: its (x, y, z) becomes
// the modeller's (x, -z, y), scaled down as a whole when a coordinate would leave +-30000.
bool Build3dsObjects(const Scene3ds& scene, ModelLayer* layer, const Conversion3dsEvents& events, bool* cancelled);
// The whole conversion of the 3DS file at `source` (a program path) into the object file at
// `target`, in a design of its own (the active design is put back afterwards).
Convert3dsResult Convert3dsFile(const char* source, const char* target, const Limits3ds& limits,
                                const Conversion3dsEvents& events);
