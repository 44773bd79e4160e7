// Prints what a saved design holds, so that a script that drew it through the program's windows
// can check it: one line per floor ("floor <n> <name>"), then one line per object of the floor
// and its children, depth first:
//   <depth> kind <kind> points <count> width <width> box <min x> <min z> <max x> <max z>
// then, for an object whose second material is a custom one, " texture <its name>", and for a
// cabinet group " cabinet <type> doors <count> drawers <0 or 1> length <base length>" from its
// record.
// An exchange file (".QXF") is read as Casarix opens one. With --blocks the add-on blocks the
// design keeps follow, one line each: "block <tool id> <length> <FNV-1a hash of the bytes>" (an
// exchange file's own block is kept under the tool id 999, as Casarix's open keeps it).
// Exit status 1 (and "refused") when the model does not read the file.
#include "core/appearance/texture_table.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/design_file.h"
#include "core/records/embedded_data.h"
#include "files/exchange_file.h"
#include "platform/base/paths.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>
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
    std::printf("%d kind %d points %d width %.2f box %.1f %.1f %.1f %.1f", depth, o->kind, o->pointCount,
                o->width, box[0], box[1], box[2], box[3]);
    if (const char* texture = o->material2 >= kFirstCustomTextureId ? GetTextureName(o->material2) : nullptr)
      std::printf(" texture %s", texture);
    // A freehand roof's plane falls towards its angle.
    if (o->kind == ObjectKind::FreehandRoof) std::printf(" angle %.1f", o->kindValues[0]);
    if (o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup && o->kindData) {
      const auto& record = *static_cast<const CabinetRecord*>(o->kindData);
      std::printf(" cabinet %d doors %d drawers %d length %.2f", GetCabinetField(record, CabinetInt::cabinetType),
                  GetCabinetField(record, CabinetInt::doorCount), GetCabinetField(record, CabinetFlag::hasDrawers) ? 1 : 0,
                  GetCabinetField(record, CabinetFloat::baseLength));
    }
    std::printf("\n");
    PrintObjects(o->firstChild, depth + 1);
  }
}

void PrintBlocks(const EmbeddedDataBlock* block) {
  for (; block; block = block->next) {
    uint32_t hash = 2166136261u;
    for (int32_t i = 0; block->data && i < block->length; ++i) hash = (hash ^ block->data[i]) * 16777619u;
    std::printf("block %d %d %08x\n", block->toolId, block->length, hash);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool blocks = argc == 3 && std::strcmp(argv[1], "--blocks") == 0;
  if (argc != 2 && !blocks) {
    std::fprintf(stderr, "usage: design_summary [--blocks] <design file>\n");
    return 2;
  }
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  const std::string path = casarix::ToProgramPath(argv[argc - 1]);
  const bool exchange = path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".QXF") == 0;
  if (!(exchange ? ReadExchangeDesign(path.c_str(), kExportToolId) : ReadDesignFile(path.c_str()))) {
    std::printf("refused\n");
    return 1;
  }
  int n = 0;
  for (const LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) {
    std::printf("floor %d %s\n", ++n, l->name);
    PrintObjects(l->firstObject, 0);
  }
  if (blocks) PrintBlocks(ActiveDesign->embeddedData);
  return 0;
}
