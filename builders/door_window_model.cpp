#include "builders/door_window_model.h"

// The opening's parts are not generated yet: it keeps the parts it has.
void BuildDoorWindowModel(ObjectRecord*) {}
