// The appliance of a cabinet (the oven, range, dishwasher, microwave or refrigerator) shown by a
// 3D symbol read from the program's "\Objects\Symbol3D\" folder (an object file of version
// 10000), centred in the plan and placed at the height and depth the record gives. A missing file
// gives a cabinet without its symbol.
#pragma once

#include <cstdint>

// Forgets the symbol's remembered vertical offset.
void ClearApplianceSymbolOffset();
// Reads the symbol of the record's subtype for a cabinet of `type` into the design.
void InsertApplianceSymbols(int32_t type);
void RemoveApplianceSymbols();
// Moves the symbols to their height and depth in the cabinet.
void PlaceApplianceSymbols();

struct ObjectRecord;
// The vertical offset last given to the symbol, in plan units (negative is up).
extern float ApplianceOffset;
// Whether the object is one an insert of a symbol made (each made object is marked, whatever
// kind the file gave it).
bool IsApplianceSymbolObject(const ObjectRecord* object);
