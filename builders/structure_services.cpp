/*
 * Keeps one shared table of builder functions, handed out by reference, so a replaced entry stays
 * in force until the defaults are copied back.
 */
#include "builders/structure_services.h"

namespace {

constexpr StructureServices kDefaults = {BuildPostFaces, BuildDeckEdgeRailSection, AddDeckEdgeBaluster,
                                         BuildStraightFlight, AddFixtureSymbolParts};

}  // namespace

StructureServices& TheStructureServices() {
  static StructureServices services = kDefaults;
  return services;
}

void ResetStructureServices() { TheStructureServices() = kDefaults; }
