#include "core/program/program_profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/program/program_identity.h"

namespace {

ProgramProfile Titled(const char* title) {
  ProgramProfile p = CurrentProgramProfile();
  p.title = title;
  return p;
}

// Scopes nest however the entries call each other, and the profile an outside call sets within a
// scope never outlives it. Each row runs its steps from a profile "A" in effect; the profile in
// effect after every step and at the end must be the one a scope that always copies gives. A
// scope of the profile already in effect copies nothing, so the rows are mostly about those.
TEST(ScopedProgramProfile, PutsBackWhatItFoundHoweverItIsNested) {
  const ProgramProfile kept = CurrentProgramProfile();
  const ProgramProfile a = Titled("A"), b = Titled("B"), c = Titled("C");
  struct Row {
    const char* what;
    std::function<void()> steps;
  };
  const auto title = [] { return std::string(CurrentProgramProfile().title); };
  const Row rows[] = {
      {"another profile's scope",
       [&] {
         {
           ScopedProgramProfile s(b);
           EXPECT_EQ(title(), "B");
           EXPECT_STREQ(ProgramTitle, "B");
         }
         EXPECT_EQ(title(), "A");
       }},
      {"the profile in effect, nested twice",
       [&] {
         ScopedProgramProfile s(a);
         {
           ScopedProgramProfile t(a);
           EXPECT_EQ(title(), "A");
         }
         EXPECT_EQ(title(), "A");
       }},
      {"set outside any scope within another profile's scope within one of the profile in effect",
       [&] {
         {
           ScopedProgramProfile s(a);
           {
             ScopedProgramProfile t(b);
             SetProgramProfile(c);
           }
           EXPECT_EQ(title(), "A");
         }
         EXPECT_EQ(title(), "A");
       }},
      {"set twice within two scopes of the profile in effect",
       [&] {
         {
           ScopedProgramProfile s(a);
           SetProgramProfile(b);
           {
             ScopedProgramProfile t(b);  // B is in effect now: copies nothing
             SetProgramProfile(c);
           }
           EXPECT_EQ(title(), "B");
         }
         EXPECT_EQ(title(), "A");
       }},
      {"a scope ended before the one nested in it",
       [&] {
         std::optional<ScopedProgramProfile> outer(std::in_place, a);
         {
           ScopedProgramProfile inner(b);
           outer.reset();
           EXPECT_EQ(title(), "B");
         }
         EXPECT_EQ(title(), "A");
         SetProgramProfile(c);  // walks only the scopes that last
         EXPECT_EQ(title(), "C");
         SetProgramProfile(a);
       }},
      {"a profile with the title of the one in effect and other values",
       [&] {
         ProgramProfile other = a;
         other.view3d.flyPitchMax = a.view3d.flyPitchMax + 1;
         {
           ScopedProgramProfile s(other);
           EXPECT_EQ(CurrentProgramProfile().view3d.flyPitchMax, a.view3d.flyPitchMax + 1);
         }
         EXPECT_EQ(CurrentProgramProfile().view3d.flyPitchMax, a.view3d.flyPitchMax);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetProgramProfile(a);
    row.steps();
    EXPECT_EQ(title(), "A");
    EXPECT_STREQ(ProgramTitle, "A");
  }
  SetProgramProfile(kept);
}

}  // namespace
