#include "builders/fixture_symbols.h"

void AddFixtureSymbolParts(ObjectRecord*, int16_t, const float*) {}
