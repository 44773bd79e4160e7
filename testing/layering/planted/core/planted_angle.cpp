// A model file that reaches into the shell through an include in angle brackets: the layering check
// must name this line.
#include <core/records/design.h>
#include <vector>
#include <shell/frame.h>
