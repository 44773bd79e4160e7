/*
 * Holds the caption pointer, which PutProfile sets to the installed profile's title.
 */
#include "core/program/program_identity.h"

const char* ProgramTitle = "";
