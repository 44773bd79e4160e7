#include "builders/accessory_match.h"

// Least form: no accessory is fitted.
bool MatchAccessoriesToOpening(ObjectRecord*) { return false; }
