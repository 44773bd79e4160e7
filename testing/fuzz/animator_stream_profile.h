// The animator's records and the rows of its stream dialect, as its fuzz targets read them: the
// program's profile without its windows.
#pragma once

#include "apps/dadaraza/core/path_records.h"
#include "apps/dadaraza/core/stream_records.h"
#include "core/program_profile.h"

inline const ProgramProfile& AnimatorStreamProfile() {
  static const ProgramProfile profile = [] {
    ProgramProfile p;
    p.model.newObjectExtension = NewAnimationPathFields;
    p.model.newPointExtension = NewKeyPointFields;
    p.stream.writeObjectRows = WritePathRowsForDadaraza;
    p.stream.readObjectRows = ReadPathRowsForDadaraza;
    p.stream.writePointRows = WriteKeyPointRowsForDadaraza;
    p.stream.readPointRows = ReadKeyPointRowsForDadaraza;
    p.stream.legacyAttachmentBytes = 128;
    p.stream.copyBufferVersion = kAnimatorStreamVersion;
    p.stream.copyBufferDialect = true;
    p.stream.pasteOffsetStep = 36.0f;
    p.stream.pastePlacedInView = false;
    return p;
  }();
  return profile;
}
