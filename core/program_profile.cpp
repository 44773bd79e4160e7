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

ScopedProgramProfile::ScopedProgramProfile(const ProgramProfile& profile) : saved_(CurrentProgramProfile()) {
  SetProgramProfile(profile);
}

ScopedProgramProfile::~ScopedProgramProfile() { SetProgramProfile(saved_); }
