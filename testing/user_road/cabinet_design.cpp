// Gives a design a cabinet of a cabinet file, as Casarix holds one: the file's pieces in one
// cabinet group with the file's record, on the first floor, its middle at the given plan point,
// and with a custom texture its pieces are made of it (as a drop of the texture on each piece
// makes them); a road uses it to hand Carcassa a house with a cabinet in it:
//   cabinet_design <design file> <cabinet file> <x> <z> <design file to write> [custom texture]
// Exit status 1 (and what failed) when a file is not read or written, or gives no cabinet.
#include "apps/carcassa/testing/cabinet_fixture.h"
#include "core/appearance/texture_table.h"
#include "core/records/outline.h"
#include "core/records/design.h"
#include "core/records/operation_dispatch.h"
#include "core/geometry/transforms.h"
#include "files/design_file.h"
#include "platform/base/paths.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr,
                 "usage: cabinet_design <design file> <cabinet file> <x> <z> <design file to write> [custom texture]\n");
    return 2;
  }
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  if (!ReadDesignFile(casarix::ToProgramPath(argv[1]).c_str())) {
    std::printf("design refused\n");
    return 1;
  }
  ObjectRecord* cabinet =
      carcassa_testing::AddCabinet(casarix::ToProgramPath(argv[2]).c_str(), true, design->firstFloor);
  if (!cabinet) {
    std::printf("no cabinet in %s\n", argv[2]);
    return 1;
  }
  if (argc == 7) {
    const int32_t texture = RegisterTextureName(argv[6]);
    for (ObjectRecord* piece = cabinet->firstChild; piece; piece = piece->next) {
      piece->material2 = piece->material3 = texture;
      for (OutlinePoint* p = piece->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = texture;
    }
  }
  float box[6];
  ResetBox(box);
  AccumulateObjectExtents(cabinet, false, box, false);
  TransformParams move{};
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  move.offset[0] = static_cast<float>(std::atof(argv[3])) - (box[1] + box[4]) / 2;
  move.offset[2] = static_cast<float>(std::atof(argv[4])) - (box[2] + box[5]) / 2;
  ApplyOperationToLayers(design->firstFloor, true, kOperationMove, &move);
  SelectPlanObject(cabinet, 2, false);
  if (!WriteDesignFile(casarix::ToProgramPath(argv[5]).c_str())) {
    std::printf("not written\n");
    return 1;
  }
  return 0;
}
