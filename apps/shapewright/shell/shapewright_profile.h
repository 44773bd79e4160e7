// Shapewright's program profile.
#pragma once

#include "core/program_profile.h"

const ProgramProfile& ShapewrightProfile();
