// Shapewright's program profile.
#pragma once

#include "core/program/program_profile.h"

// Made once; MakeShapewrightProfile makes it again.
ProgramProfile MakeShapewrightProfile();
const ProgramProfile& ShapewrightProfile();
