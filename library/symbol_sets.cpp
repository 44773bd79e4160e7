/*
 * Counts the calls to load the 2D and 3D symbol sets without loading anything.
 */
#include "library/symbol_sets.h"

ObjectRecord* SymbolSet2D;
ObjectRecord* SymbolSet3D;
bool SymbolSetsLoading;

namespace {
int g_loads[2];
}

void LoadSymbolSet2D() { ++g_loads[0]; }
void LoadSymbolSet3D() { ++g_loads[1]; }
int SymbolSetLoadCount(int dimensions) { return dimensions == 2 ? g_loads[0] : dimensions == 3 ? g_loads[1] : 0; }
