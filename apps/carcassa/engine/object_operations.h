// Carcassa's two per-object dispatchers: the engine's, under Carcassa's profile. Every operation
// reaches every child; the deletes take the openings of walls and decks only and rebuild a parent
// deck only; operation 5134 sets the fill colour; a transform of terrain or lots rebuilds the 3D
// model; the relative elevation edit (5431) is not there; copies are Carcassa's, which never copy
// a part of an add-on tool's group. A rotation of a cabinet group turns its record's facing angle.
#pragma once

#include <cstdint>

struct ObjectRecord;

void ApplyOperationToObjectForCabinet(ObjectRecord* object, bool selectedOnly, int32_t operation,
                                      const void* operand);
// 1 when the edit was applied (an object and a design to apply it in), else 0.
int ApplyEditToObjectForCabinet(ObjectRecord* object, int32_t operation, const void* operand);
