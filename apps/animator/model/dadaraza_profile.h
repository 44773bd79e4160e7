// The profile the animator runs under, for its entries that run an editor routine as the
// animator's. The program makes it (program/dadaraza_profile.cpp), from the companions' base and the
// animator's values layer by layer; its modules reach it here, below the program.
#pragma once

#include "core/program/profile_scope.h"

// Made once; MakeDadarazaProfile makes it again.
ProgramProfile MakeDadarazaProfile();
const ProgramProfile& DadarazaProfile();
// Runs the editor's routines as the animator's for the scope: the thin entries of the animator.
struct AsAnimator : ScopedProgramProfile {
  AsAnimator() : ScopedProgramProfile(DadarazaProfile()) {}
};
// One editor routine run as the animator's, with its answer.
template <typename Routine, typename... Args>
auto AsAnimatorCall(Routine routine, Args... args) {
  AsAnimator animator;
  return routine(args...);
}
