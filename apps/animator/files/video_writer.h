// The animator's video writer: the frames of an exported walk-through go, one 24-bit picture of
// the 3D view each, into an AVI file in the temporary folder, which takes the chosen name only
// once the video is complete. The compressor is Motion-JPEG (the default) or full uncompressed
// frames, chosen in the video panel.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/gdi.h"

struct VideoCompressor {
  bool motionJpeg = true;
  int32_t quality = -1;  // -1: the compressor's own default; 1..100 otherwise
  int32_t keyFrameInterval = 40;
  char name[256] = "";   // as shown in the video panel
};
extern VideoCompressor Compressor;

// How the export in progress stands.
struct VideoExportState {
  bool open = false;
  bool interrupted = false;  // Escape, a mouse button or a segment too short
  bool failed = false;       // a frame or the file could not be written
  bool successful = false;   // the last export ended complete, under its name
  int32_t framesWritten = 0;
  int32_t totalFrames = 0;  // shown in the progress text (the video panel's total)
  int32_t cursorStep = 0;   // 0..9, the export cursor shown
  std::string failure;      // what went wrong, for the message
  std::string outcome;      // how it ended, as the readout strip says it
};
extern VideoExportState VideoExport;

// The name the video is saved under (the save dialog's buffer); "*.AVI" until one is chosen.
extern char VideoTargetFile[512];
// The temporary folder + "\tmpAvi.avi".
std::string VideoTemporaryFile();

// The save dialog of the video: "AVI Files (*.avi)", "Export Animation Video", avi.
void PrepareVideoSaveDialog(HWND owner);
// Asks for the target and opens the video in the temporary file; false (nothing opened, nothing
// deleted) when the user cancels or the file cannot be made.
bool BeginVideoExport();
// Grabs the 3D view's picture and appends it, with the progress text and the export cursor.
// A failed write marks the export failed; the frame loop stops at it.
void WriteVideoFrame();
// Reports, completes the file and, only after a complete export, moves it over the target. An
// interrupted or failed export leaves the target as it was.
void EndVideoExport();
// The 3D view's picture as a DIB (header and pixels the caller's to free); the memory message
// when it cannot be had.
BYTE* GrabVideoFrameImage(BITMAPINFOHEADER** header);
// The compressor dialog; the default compressor (Motion-JPEG at its own quality).
void ChooseVideoCompressor();
void SelectDefaultCompressor();
// Moves the padding some writers leave between the header list and the frames out of the frame
// list. Our files carry none and are left unchanged; any other file is patched only when every
// offset it needs checks out. False when the file was not changed.
bool CompactVideoFile(const char* file);
