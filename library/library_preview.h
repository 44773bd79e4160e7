// Finishing a library picture with Rendprobe, the suite's preview maker in the program folder:
// started with the one argument "<source>*<target>*<mode>*<flag>", it rewrites the target and posts
// "SCALER DONE". The caller waits for that, up to five seconds, behind a small note.
#pragma once

#include <cstdint>

inline constexpr int kLibraryPreviewNoteId = 602;
inline constexpr const char* kLibraryPreviewError =
    "An error was encountered while creating the preview.  Please make sure your software was properly installed "
    "and enough memory is available.";

// Rendprobe on the picture (source and target may be one file; mode 3 rescales a plant's top view
// to 256 x 256, mode 2 an object's preview to 128 x 128). True when it reported completion; false,
// after the error message, when it could not be started, did not answer within five seconds, or a
// path holds "*". While it waits, paints are handled and other
// messages stay queued.
bool MakeLibraryPreview(const char* source, const char* target, int16_t mode, bool flag);
