// Scalekit's profile: the facts in which the scale-model template printer differs from Casarix
// while it runs on the same start-up, frame, windows and services. The program makes it
// (program/scalekit_profile.cpp); it is declared here, at the bottom of the program, because the
// hand-over reader and the engine's thin entries below the program run under it.
#pragma once

#include "core/program/profile_scope.h"

// Made once; MakeScalekitProfile makes it again.
ProgramProfile MakeScalekitProfile();
const ProgramProfile& ScalekitProfile();
