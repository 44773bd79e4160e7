// Draws the program's built-in content into a program folder: casarix_content_maker <folder>;
// with --icons, the programs' icons for the desktop.
// It stands above the editor and the modeller both: the textures and the library's drawings are
// made through the editor's model, the starter 3D objects through the modeller's.
#include <cstdio>
#include <string>

#include "apps/content_maker/files/program_icons.h"
#include "apps/content_maker/files/starter_objects.h"
#include "materials/content_maker.h"

int main(int argc, char** argv) {
  // The programs' icons alone, into an icon theme folder: casarix_content_maker --icons <folder>.
  if (argc == 3 && std::string(argv[1]) == "--icons") {
    const std::vector<ContentFile> icons = MakeProgramIcons();
    return !icons.empty() && WriteContentFiles(argv[2], icons) ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder> | --icons <icon folder>\n", argv[0]);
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
