// "Plant Fill...": copies of the plant selected in the library bar along an outline's edges and
// on a square grid inside it, in one undo step ("Plant Fill").
#pragma once

struct ObjectRecord;

// Above this many plants the fill asks before it starts; above the second it refuses (the
// spacing is too small for the outline).
inline constexpr int kPlantFillQuestionCount = 5000;
inline constexpr int kPlantFillRefusedCount = 200000;

// Plants the outline as the "Plant Fill" dialog chooses. Without a plant selected in the library
// bar the plants library is shown and the user is told to pick one; nothing is planted after
// Cancel, with neither option, a spacing below zero or an outline of too few corners. Escape
// stops the planting; what was placed stays, as the one step.
void FillAreaWithPlants(ObjectRecord* object);
