// Scalekit's profile: the facts in which the scale-model template printer differs from Casarix
// while it runs on the same start-up, frame, windows and services.
#pragma once

#include "core/program/profile_scope.h"

// Made once; MakeScalekitProfile makes it again.
ProgramProfile MakeScalekitProfile();
const ProgramProfile& ScalekitProfile();
