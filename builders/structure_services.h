// The services that the deck, fixture and wall-dimension builders reach through this table, so
// that each can be replaced where it is built and watched where it is called. Every entry starts
// at the service of the same name.
#pragma once

#include "builders/fixture_symbols.h"
#include "builders/stair_services.h"

struct StructureServices {
  decltype(&BuildPostFaces) buildPostFaces;
  decltype(&BuildDeckEdgeRailSection) buildDeckEdgeRailSection;
  decltype(&AddDeckEdgeBaluster) addDeckEdgeBaluster;
  decltype(&BuildStraightFlight) buildStraightFlight;
  decltype(&AddFixtureSymbolParts) addFixtureSymbolParts;
};

// The table in force; tests replace entries and put them back with ResetStructureServices.
StructureServices& TheStructureServices();
void ResetStructureServices();
