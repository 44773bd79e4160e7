// A file of the platform's base that reaches into the drawing layer above it: the layering check
// must name this line.
#include "platform/wintypes.h"
#include "platform/gdi/gdi.h"
