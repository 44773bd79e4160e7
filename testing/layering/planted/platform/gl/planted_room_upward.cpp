// A GL file that reaches into the platform's windows, which are not beneath it: the layering check
// must name this line.
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
