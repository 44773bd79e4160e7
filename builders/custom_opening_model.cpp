#include "builders/custom_opening_model.h"

void BuildCustomOpeningModel(ObjectRecord*) {}
