#include "builders/roof_fitting.h"

// The roof planes are not built yet, so every attachment is taken to fit.
void FitRoofAttachments(ObjectRecord*) {}
