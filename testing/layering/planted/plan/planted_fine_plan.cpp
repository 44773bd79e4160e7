// A plan file that includes only the program services and the model: it must pass.
#include "core/records/object.h"
#include "services/program_services.h"
