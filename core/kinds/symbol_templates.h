// The 3D symbol templates of fixtures, by the fixture's kind code (a wall fixture's sub-kind):
// each a holder object whose children are the parts of the symbol, the parts possibly with
// children of their own. The register only points at the holders: whoever loads the templates
// owns them and keeps them for as long as they are registered.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Registers the holder under the key, in place of an earlier holder of the key; null removes it.
void RegisterSymbolTemplate(int16_t key, ObjectRecord* holder);
// The holder registered under the key, or null.
ObjectRecord* FindSymbolTemplate(int16_t key);
// Forgets every holder (the holders themselves stay with their owner).
void ClearSymbolTemplates();
