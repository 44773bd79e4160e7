// The animator's records and the rows of its stream dialect, as its fuzz targets read them: the
// program's profile without its windows.
#pragma once

#include "apps/dadaraza/core/path_records.h"
#include "apps/dadaraza/core/stream_records.h"
#include "core/program_profile.h"

inline const ProgramProfile& AnimatorStreamProfile() {
  static const ProgramProfile profile = [] {
    ProgramProfile p;
    p.newObjectExtension = NewAnimationPathFields;
    p.newPointExtension = NewKeyPointFields;
    p.writeObjectRows = WritePathRowsForDadaraza;
    p.readObjectRows = ReadPathRowsForDadaraza;
    p.writePointRows = WriteKeyPointRowsForDadaraza;
    p.readPointRows = ReadKeyPointRowsForDadaraza;
    p.legacyAttachmentBytes = 128;
    p.copyBufferVersion = kAnimatorStreamVersion;
    p.copyBufferDialect = true;
    p.pasteOffsetStep = 36.0f;
    p.pastePlacedInView = false;
    return p;
  }();
  return profile;
}
