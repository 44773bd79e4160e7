// The built-in symbol sets of the click-placed fixtures: one holder per fixture kind, its parts
// as its children. Loaded once at start-up after the first design exists, never freed.
#pragma once

struct ObjectRecord;

extern ObjectRecord* SymbolSet2D;
extern ObjectRecord* SymbolSet3D;
// Set only while the sets load: the loaded parts take id 0 instead of ids of the design.
extern bool SymbolSetsLoading;

// The symbol files are read elsewhere; until then both sets stay empty and each load only
// counts that it ran.
void LoadSymbolSet2D();
void LoadSymbolSet3D();
int SymbolSetLoadCount(int dimensions);
