// 3DSQXFLib, the converter's second program: lists what a 3DS file holds, as the converter reads
// it (each mesh with its vertex and face counts and the materials its faces use, then the
// materials with their diffuse colours), or says why it cannot be read.
//   3DSQXFLib <file.3ds>
#include <cstdio>
#include <set>
#include <string>

#include "apps/shapewright/files/chunks_3ds.h"
#include "platform/base/files.h"
#include "platform/base/process.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: 3DSQXFLib <file.3ds>\n");
    return 2;
  }
  const std::string path = casarix::CommandLineFromArgs(argc, argv);
  std::string bytes;
  if (!casarix::ReadWholeFile(path.c_str(), bytes)) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  Scene3ds scene;
  const Read3dsResult result =
      Read3dsScene(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), Limits3ds{}, &scene);
  if (result != Read3dsResult::Read) {
    const char* why = result == Read3dsResult::NotA3dsFile ? "not a 3DS file"
                      : result == Read3dsResult::TooLarge  ? "too large"
                                                           : "damaged";
    std::fprintf(stderr, "%s: %s\n", argv[1], why);
    return 1;
  }
  for (const Mesh3ds& m : scene.meshes) {
    std::printf("mesh \"%s\" vertices %zu faces %zu materials", m.name.c_str(), m.vertices.size(), m.faces.size());
    std::set<int32_t> used;
    for (const Face3ds& f : m.faces) used.insert(f.material);
    for (int32_t material : used) std::printf(" %d", material);
    std::printf("\n");
  }
  for (size_t i = 0; i < scene.materials.size(); ++i) {
    const Material3ds& m = scene.materials[i];
    std::printf("material %zu \"%s\" diffuse %u %u %u\n", i, m.name.c_str(), m.rgb[0], m.rgb[1], m.rgb[2]);
  }
  return 0;
}
