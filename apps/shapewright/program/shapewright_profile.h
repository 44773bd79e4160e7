// Shapewright's program profile.
#pragma once

#include "core/program/profile_scope.h"

// Made once; MakeShapewrightProfile makes it again.
ProgramProfile MakeShapewrightProfile();
const ProgramProfile& ShapewrightProfile();
