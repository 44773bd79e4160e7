// Prints what a saved design holds, so that a script that drew it through the program's windows
// can check it: one line per floor ("floor <n> <name>"), then one line per object of the floor
// and its children, depth first:
//   <depth> kind <kind> points <count> width <width> box <min x> <min z> <max x> <max z>
// Exit status 1 (and "refused") when the model does not read the file.
#include "core/design.h"
#include "core/layer.h"
#include "core/object.h"
#include "core/outline.h"
#include "files/design_file.h"
#include "platform/base/paths.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void PrintObjects(const ObjectRecord* o, int depth) {
  for (; o; o = o->next) {
    float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      box[0] = std::min(box[0], p->position[0]);
      box[1] = std::min(box[1], p->position[2]);
      box[2] = std::max(box[2], p->position[0]);
      box[3] = std::max(box[3], p->position[2]);
    }
    if (!o->firstPoint) box[0] = box[1] = box[2] = box[3] = 0;
    std::printf("%d kind %d points %d width %.2f box %.1f %.1f %.1f %.1f\n", depth, o->kind, o->pointCount,
                o->width, box[0], box[1], box[2], box[3]);
    PrintObjects(o->firstChild, depth + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: design_summary <design file>\n");
    return 2;
  }
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  const std::string path = casarix::ToProgramPath(argv[1]);
  if (!ReadDesignFile(path.c_str())) {
    std::printf("refused\n");
    return 1;
  }
  int n = 0;
  for (const LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) {
    std::printf("floor %d %s\n", ++n, l->name);
    PrintObjects(l->firstObject, 0);
  }
  return 0;
}
