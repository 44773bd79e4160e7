/*
 * Runs the engine's record, snapshot, clipboard, design file and symbol set routines on behalf of
 * the animator. Most entries hold an AsAnimator object for the length of one engine call, while
 * the two dialog entries and the byte reader forward without one. Opening a design adds a step of
 * its own after the read, and reading a snapshot ends by refreshing the views.
 */
#include "apps/dadaraza/core/animator_stream.h"

#include <cstring>

#include "apps/dadaraza/core/dadaraza_program.h"
#include "apps/dadaraza/core/frame_dispatcher.h"
#include "core/design.h"
#include "core/program_profile.h"
#include "core/localisation.h"
#include "files/copy_paste.h"
#include "library/symbol_sets.h"
#include "services/file_dialogs.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "plan/plan_canvas.h"
#include "services/view3d_window.h"

void WriteObjectTreeForDadaraza(ObjectRecord* object) {
  AsAnimator animator;
  // The flag belongs to the shared Stream, so its earlier value is kept and put back; a caller
  // that already had it set finds it still set.
  const bool dialect = Stream.programDialect;
  Stream.programDialect = true;
  WriteObjectRecord(object);
  Stream.programDialect = dialect;
}

void WriteFloorsAndObjectsForDadaraza(bool pathsOnly) {
  AsAnimator animator;
  WriteFloorsAndObjectsInDialect(pathsOnly);
}

bool WriteDadarazaSnapshot(const char* path) {
  AsAnimator animator;
  return WriteSnapshotFile(path);
}

bool ReadDadarazaSnapshot(const char* path) {
  // Without a plan canvas nothing is read and no view is touched.
  if (!ActivePlanCanvas) return false;
  AsAnimator animator;
  const bool read = ReadSnapshotFile(path);
  // The refreshes run whatever the read returned, so a failed read redraws as well.
  InvalidatePlanView();
  RequestViewRedraw();
  RefreshExportPanel();
  return read;
}

// ===================================================================== the copy buffer

void CopySelectionToClipboard() {
  AsAnimator animator;
  CopySelectionToStream();
}

void CutSelectionToClipboard() {
  AsAnimator animator;
  CutSelectionToStream();
}

void PasteFromClipboardForDadaraza() {
  AsAnimator animator;
  PasteFromStream();
}

// ===================================================================== design files

bool OpenDesignFileForDadaraza(const char* path) {
  if (!ActiveDesign || !ActivePlanCanvas || !path) return false;
  AsAnimator animator;
  if (!ReadDesignFile(path)) return false;
  // The plan's first colour of the oldest files, a pure green, is the animator's olive.
  if (DesignSettings* s = ActiveSettings()) {
    uint16_t colour[3];
    // The colour is three 16-bit values in bytes 114 to 119 of the settings; memcpy reads them
    // without relying on alignment.
    std::memcpy(colour, reinterpret_cast<const uint8_t*>(s) + 114, sizeof colour);
    // Only the exact triple 0, 192, 0 is replaced: 0, 193, 0 stays as it is.
    if (colour[0] == 0 && colour[1] == 192 && colour[2] == 0) {
      const uint16_t olive[3] = {24415, 36751, 12079};
      std::memcpy(reinterpret_cast<uint8_t*>(s) + 114, olive, sizeof olive);
    }
  }
  return true;
}

// ===================================================================== dialogs, bytes and symbols

BOOL ShowOpenFileDialogForDadaraza(HWND owner, char* file, char* title) {
  return ShowOpenExistingFileDialog(owner, file, title);
}

void PrepareVideoFileDialog(HWND owner) {
  PrepareFileDialog(owner, "Video Files (*.avi)", "avi", false);
  // The record keeps the pointer and not the text, so the looked-up string has to last until the
  // dialog has been shown.
  FileDialogRecord.lpstrTitle = LookupUiText("Open AVI File");
}

bool ReadStreamBytesForDadaraza(void* buffer, int32_t count) { return ReadStreamBytes(buffer, count); }

void LoadSymbolSet2DForDadaraza() {
  AsAnimator animator;
  LoadSymbolSet2D();
}

void LoadSymbolSet3DForDadaraza() {
  AsAnimator animator;
  LoadSymbolSet3D();
}
