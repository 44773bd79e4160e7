#include "core/program_profile.h"

#include "core/program_identity.h"

namespace {
ProgramProfile g_profile;
}

const ProgramProfile& CurrentProgramProfile() { return g_profile; }

void SetProgramProfile(const ProgramProfile& profile) {
  g_profile = profile;
  ProgramTitle = g_profile.title;
}
