// Puts a program's profile in force, for the process or for a scope, without the record's layers:
// a companion's thin entries run an engine routine under their program's profile with
// ScopedProgramProfile, and know the profile only by its maker (core/program/program_profile.h
// holds the record whole).
#pragma once

#include <memory>

struct ProgramProfile;

// Puts the profile in effect for the scope and the one before it back at its end. A profile
// already in effect as it is (the same values, the same title) is left alone, without a copy: a
// program's thin entries each take its profile, and a layout of its pieces nests such a scope
// for every piece it builds (each a copy of the profile in and another back), which cost more
// than the entries' work. Should the profile be set outside any scope while such a scope lasts,
// the scope keeps a copy of what it found then, and puts it back at its end as any other does.
class ScopedProgramProfile {
 public:
  explicit ScopedProgramProfile(const ProgramProfile& profile);
  ~ScopedProgramProfile();
  ScopedProgramProfile(const ScopedProgramProfile&) = delete;
  ScopedProgramProfile& operator=(const ScopedProgramProfile&) = delete;

 private:
  friend void SetProgramProfile(const ProgramProfile& profile);
  std::unique_ptr<ProgramProfile> saved_;  // null: nothing to put back
  ScopedProgramProfile* outer_ = nullptr;  // the scope this one is nested in
  bool kept_ = false;                      // this scope found its profile in effect
};

// Puts the profile in effect for the process (the scopes that last put back what they found).
void SetProgramProfile(const ProgramProfile& profile);
