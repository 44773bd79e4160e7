// A test of a program's model may start the whole program: it must pass.
#include "apps/planted/program/planted_program.h"
