// A builder that only includes downwards: the layering check must let it pass.
#include "core/records/object.h"
#include "platform/base/files.h"
