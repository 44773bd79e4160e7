// Fitting the accessories (trim and shutters) of a door or window to its opening.
#pragma once

struct ObjectRecord;

// True when an accessory was changed. Least form: the fitting is not built yet, so nothing
// changes.
bool MatchAccessoriesToOpening(ObjectRecord* opening);
