#include "plan/program_launches.h"

// Least forms: nothing is started.
void StartShapewrightOnObject(ObjectRecord*) {}
void StartCabinetEdit(ObjectRecord*) {}
