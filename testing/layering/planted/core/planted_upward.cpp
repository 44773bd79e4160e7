// A model file that reaches into the editor: the layering check must name this line.
#include "core/records/design.h"
#include "shell/frame.h"
