// Draws the program's built-in content into a program folder: casarix_content_maker <folder>.
// It stands above the editor and the modeller both: the textures and the library's drawings are
// made through the editor's model, the starter 3D objects through the modeller's.
#include <cstdio>

#include "apps/content_maker/starter_objects.h"
#include "materials/content_maker.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  std::vector<ContentFile> files = MakeContentFiles();
  std::vector<ContentFile> objects = MakeStarterObjectFiles();
  if (objects.empty()) {
    std::fprintf(stderr, "%s: the starter 3D objects could not be made\n", argv[0]);
    return 1;
  }
  for (ContentFile& f : objects) files.push_back(std::move(f));
  return WriteContentFiles(argv[1], files) ? 0 : 1;
}
