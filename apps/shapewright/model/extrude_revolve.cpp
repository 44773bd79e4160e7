#include "apps/shapewright/model/extrude_revolve.h"

void ExtrudeObjectByDistance(ModelObject*, float) {}
void ExtrudeModelObject(ModelObject*, float, int32_t) {}
void RevolveModelObject(ModelObject*, ModelRevolveRecord*) {}
