// The built-in symbol sets of the click-placed fixtures: one holder per fixture kind, its parts
// as its children. Loaded once at start-up after the first design exists, never freed.
#pragma once

struct ObjectRecord;

extern ObjectRecord* SymbolSet2D;
extern ObjectRecord* SymbolSet3D;

// Each builds its set from the symbol table's files under the program folder ("\OBJECTS\SYMBOL2D\"
// and "\OBJECTS\SYMBOL3D\"): a holder per kind in table order, empty where its file is missing
// or damaged. A set already built is kept. The 3D holders are the fixtures' symbol templates.
void LoadSymbolSet2D();
void LoadSymbolSet3D();
// How often each load was asked for (2 or 3).
int SymbolSetLoadCount(int dimensions);
// The first holder of the set for the kind, or null.
ObjectRecord* FindSymbolHolder(ObjectRecord* set, int kind);
// For tests: both sets freed and their templates forgotten, so that the next loads read again.
void FreeSymbolSets();
