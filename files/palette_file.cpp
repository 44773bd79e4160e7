/*
 * Composes the active palette in the shared Stream buffer and puts it on disk with one write call,
 * and loads such a file back into a palette. Reading fills a scratch palette, which is copied over
 * the target only once the whole file was good. Both directions work on the one global Stream, so
 * each resets it before use, then releases the buffer and resets it again whether the work
 * succeeded or not.
 */
#include "files/palette_file.h"

#include <cstring>

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/appearance/palettes.h"
#include "files/design_stream.h"
#include "files/palette_records.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"

UINT (*PaletteFileWrite)(HFILE file, LPCSTR bytes, UINT count) = _lwrite;

namespace {

constexpr PaletteCodec kFile{true};
constexpr int32_t kPaletteFileVersion = 10000;
constexpr UINT kWarningBox = MB_ICONEXCLAMATION | MB_TASKMODAL;

void ShowCreateError() {
  RaiseMessage(LookupUiText("Palette File Error"),
               LookupUiText("An error was encountered while attempting to create a Palette file.  This could be "
                            "caused by unavailable hard disk space."),
               kWarningBox);
}

void ShowFormatError() {
  RaiseMessage(LookupUiText("File Error - Unrecognized Format"),
               LookupUiText("The Palette file has been damaged, or was created by a more recent version of "
                            "Casarix."),
               kWarningBox);
}

// Copies everything a file read sets: groups, and per entry kind, colour, material, value pair,
// reserved values and texts.
void CopyReadEntries(const PaletteEntry* from, PaletteEntry* to) {
  // Both lists are walked in step and the shorter one ends the copy: from entry 11 of 150 on, 140
  // entries are copied.
  for (; from && to; from = from->next, to = to->next) {
    CopyPaletteEntry(from, to);
    std::memcpy(to->reserved, from->reserved, sizeof to->reserved);
  }
}

}  // namespace

bool WritePaletteFile(const char* path) {
  PaletteRecord* palette = GetActivePalette();
  if (!palette || !path) return false;
  ResetStreamState();
  BeginBufferedWrite();
  kFile.put32(kPaletteFileVersion);
  kFile.writeGroupsAndEntries(palette);
  const bool composed = !Stream.writeFailed;
  const auto size = static_cast<UINT>(Stream.bufferPos);
  // This points into the stream's own buffer, so the buffer may be released only after the file is
  // written.
  const LPCSTR bytes = reinterpret_cast<LPCSTR>(Stream.buffer);
  bool written = false;
  HFILE file = composed ? _lcreat(path, 0) : HFILE_ERROR;
  if (file != HFILE_ERROR) {
    written = PaletteFileWrite(file, bytes, size) == size;
    // The close stands first in the condition: with the operands swapped, a short write would skip
    // it and leave the handle open while the file is deleted.
    written = _lclose(file) == 0 && written;
    if (!written) DeleteFile(path);
  }
  ReleaseFileBuffer();
  ResetStreamState();
  if (!written) ShowCreateError();
  return written;
}

PaletteFileRead ReadPaletteFileInto(const char* path, PaletteRecord* palette, PaletteEntry* first) {
  if (!palette || !first || !path) return PaletteFileRead::kNotOpened;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return PaletteFileRead::kNotOpened;
  ResetStreamState();
  Stream.file = file;
  const bool loaded = LoadWholeFileBuffer(file);
  Stream.file = -1;
  // The overrun test comes after the version is read, so that a file too short to hold a version
  // is refused too.
  if (!loaded || kFile.i32() != kPaletteFileVersion || Stream.overrun) {
    ReleaseFileBuffer();
    ResetStreamState();
    _lclose(file);
    ShowFormatError();
    return PaletteFileRead::kRefused;
  }
  // Read into a scratch copy: a damaged file leaves the palette as it was.
  PaletteRecord* scratch = NewUnlinkedPalette(palette->name, false);
  bool good = scratch != nullptr;
  if (good) {
    std::memcpy(scratch->groupCollapsed, palette->groupCollapsed, sizeof scratch->groupCollapsed);
    std::memcpy(scratch->groupNames, palette->groupNames, sizeof scratch->groupNames);
    // The scratch starts with the target's present content, because everything is copied back
    // afterwards: an entry the file does not give then gets its own values again instead of a new
    // palette's defaults.
    CopyReadEntries(first, scratch->entries);
    good = kFile.readGroupsAndEntries(scratch, scratch->entries, false);
  }
  ReleaseFileBuffer();
  ResetStreamState();
  _lclose(file);
  if (good) {
    std::memcpy(palette->groupCollapsed, scratch->groupCollapsed, sizeof palette->groupCollapsed);
    std::memcpy(palette->groupNames, scratch->groupNames, sizeof palette->groupNames);
    CopyReadEntries(scratch->entries, first);
  }
  FreeUnlinkedPalette(scratch);
  if (!good) {
    if (scratch) ShowFormatError();
    return PaletteFileRead::kRefused;
  }
  return PaletteFileRead::kRead;
}

bool ReadPaletteFile(const char* path, PaletteEntry* first) {
  if (!ActiveDesign) return false;
  return ReadPaletteFileInto(path, GetActivePalette(), first) == PaletteFileRead::kRead;
}
