// Gives a design the private block an add-on handed back in an exchange file, as Casarix keeps
// it with the design for the add-on's next start; a road uses it to hand the animator a house
// together with the paths of an earlier run:
//   addon_block <design file> <exchange file> <tool id> <design file to write> [yard]
// With "yard" the first floor also gets a deck with its railing beside the house (x -170 to -30,
// z -300 to -230) and a freehand roof over a porch in front of it (x -600 to -400, z 0 to 100),
// made as the structure tools make them of an outline.
// Exit status 1 (and what failed) when a file is not read or written, or the exchange file holds
// no block.
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/design_file.h"
#include "core/records/embedded_data.h"
#include "files/exchange_file.h"
#include "platform/base/paths.h"
#include "tools/structure_outlines.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// A closed outline of the corners (x, z) on the floor, as the outline tools hand it over.
ObjectRecord* Outline(std::initializer_list<std::pair<float, float>> corners, LayerRecord* floor) {
  ObjectRecord* o = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr);
  if (!o) return nullptr;
  for (const auto& [x, z] : corners) {
    const float at[3] = {x, 0.0f, z};
    AppendOutlinePoint(CreateOutlinePoint(1, 0, 0, nullptr, at, nullptr, nullptr, o), o);
  }
  AppendObjectToLayer(o, floor);
  RecomputeObjectExtents(o);
  return o;
}

bool AddYard() {
  LayerRecord* floor = FindLayerByName("First Floor");
  DesignSettings* s = ActiveSettings();
  if (!floor || !s) return false;
  LayerRecord* working = ActiveDesign->workingFloor;
  ActiveDesign->workingFloor = floor;
  MakeDeckFromOutline(Outline({{-170, -300}, {-30, -300}, {-30, -230}, {-170, -230}}, floor), true, s);
  MakeFreehandRoofFromOutline(Outline({{-600, 0}, {-400, 0}, {-400, 100}, {-600, 100}}, floor), s, floor);
  ActiveDesign->workingFloor = working;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool yard = argc == 6 && std::strcmp(argv[5], "yard") == 0;
  if (argc != 5 && !yard) {
    std::fprintf(stderr, "usage: addon_block <design file> <exchange file> <tool id> <design file to write> [yard]\n");
    return 2;
  }
  const int32_t tool = std::atoi(argv[3]);
  DesignRecord* exchange = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = exchange;
  if (!ReadExchangeDesign(casarix::ToProgramPath(argv[2]).c_str(), tool)) {
    std::printf("exchange file refused\n");
    return 1;
  }
  const EmbeddedDataBlock* block = exchange->embeddedData;
  while (block && (block->toolId != tool || !block->data)) block = block->next;
  if (!block) {
    std::printf("no block of tool %d\n", tool);
    return 1;
  }
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  if (!ReadDesignFile(casarix::ToProgramPath(argv[1]).c_str())) {
    std::printf("design refused\n");
    return 1;
  }
  if (yard && !AddYard()) {
    std::printf("no first floor for the yard\n");
    return 1;
  }
  auto* data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(block->length)));
  std::memcpy(data, block->data, static_cast<size_t>(block->length));
  if (!StoreEmbeddedData(ActiveDesign, data, block->length, tool) ||
      !WriteDesignFile(casarix::ToProgramPath(argv[4]).c_str())) {
    std::printf("not written\n");
    return 1;
  }
  return 0;
}
