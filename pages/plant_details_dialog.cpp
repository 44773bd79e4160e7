#include "pages/plant_details_dialog.h"

// Least form: nothing is shown.
void ShowPlantObjectDetails(DesignSettings*, ObjectRecord*) {}
