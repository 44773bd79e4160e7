// Fuzz target: the 3DS converter's chunk reader. A file it reads holds only faces whose corners
// are among their mesh's vertices and whose materials are among the file's; a refused one leaves
// nothing behind.
#include "apps/shapewright/files/chunks_3ds.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Limits3ds limits;
  limits.maxVertices = 200000;
  limits.maxFaces = 200000;
  Scene3ds scene;
  if (Read3dsScene(data, size, limits, &scene) != Read3dsResult::Read) {
    if (!scene.meshes.empty() || !scene.materials.empty()) std::abort();
    return 0;
  }
  for (const Mesh3ds& mesh : scene.meshes)
    for (const Face3ds& face : mesh.faces) {
      for (uint16_t v : face.v)
        if (v >= mesh.vertices.size()) std::abort();
      if (face.material < 0 || (face.material > 0 && static_cast<size_t>(face.material) >= scene.materials.size()))
        std::abort();
    }
  return 0;
}
