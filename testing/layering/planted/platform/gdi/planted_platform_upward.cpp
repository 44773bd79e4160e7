// A file of the platform that reaches into the model above it: the layering check must name this line.
#include "platform/base/files.h"
#include "core/records/object.h"
