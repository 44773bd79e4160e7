#include "library/plant_fill.h"

#include "core/design.h"
#include "core/object.h"
#include "services/shell_requests.h"

void FillAreaWithPlants(ObjectRecord* object) {
  DesignSettings* settings = ActiveSettings();
  const auto choose = TheShellRequests().choosePlantFill;
  if (!object || !settings || !choose) return;
  choose(settings, object->closed != 0);
  // The planting by the chosen flags and spacing is still to come.
}
