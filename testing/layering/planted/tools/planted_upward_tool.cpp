// A tool that reaches into the program's shell: the layering check must name this line.
#include "plan/plan_canvas.h"
#include "shell/frame.h"
