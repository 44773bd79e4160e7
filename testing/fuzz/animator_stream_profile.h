// The animator's records and the rows of its stream dialect, as its fuzz targets read them: the
// program's profile without its windows.
#pragma once

#include "apps/animator/model/path_records.h"
#include "apps/animator/files/stream_records.h"
#include "core/program/program_profile.h"

inline const ProgramProfile& AnimatorStreamProfile() {
  static const ProgramProfile profile = [] {
    ProgramProfile p;
    PutAnimatorStreamDialect(p);
    return p;
  }();
  return profile;
}
