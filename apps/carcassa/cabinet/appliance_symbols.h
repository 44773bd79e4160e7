// The appliance of a cabinet (the oven, range, dishwasher, microwave or refrigerator) shown by a
// symbol read from the program's "\Objects\Symbol3D\" folder and placed in the cabinet. Not built
// yet: the cabinet is made without its symbol, each routine here doing nothing under its name.
#pragma once

#include <cstdint>

// Forgets the symbol's remembered vertical offset.
void ClearApplianceSymbolOffset();
// Reads the symbol of the record's subtype for a cabinet of `type` into the design.
void InsertApplianceSymbols(int32_t type);
void RemoveApplianceSymbols();
// Moves the symbols to their height and depth in the cabinet.
void PlaceApplianceSymbols();
