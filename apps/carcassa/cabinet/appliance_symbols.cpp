/*
 * Four empty bodies: a call compiles and links but changes nothing.
 */
#include "apps/carcassa/cabinet/appliance_symbols.h"

void ClearApplianceSymbolOffset() {}
void InsertApplianceSymbols(int32_t) {}
void RemoveApplianceSymbols() {}
void PlaceApplianceSymbols() {}
