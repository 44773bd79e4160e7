// Palette files (".TarvoPAL"): the groups and swatches of one palette without its name,
// little-endian, version 10000.
#pragma once

#include "platform/wintypes.h"

struct PaletteEntry;
struct PaletteRecord;

// Writes the active palette to a new file at path (created or truncated). False without an active
// palette, or when the file cannot be created or written whole: a partial file is deleted and the
// "Palette File Error" message is shown.
bool WritePaletteFile(const char* path);
// Reads a palette file into the active palette: the groups into its groups, the entry records in
// file order into the entry list from `first`. False when the file cannot be opened (no message),
// has another version or is damaged (a message; the palette stays as it was).
bool ReadPaletteFile(const char* path, PaletteEntry* first);
// The same into any palette, linked or not, saying why a file was not taken: it could not be
// opened (no message), or it has another version or is damaged (the message was shown).
enum class PaletteFileRead { kRead, kNotOpened, kRefused };
PaletteFileRead ReadPaletteFileInto(const char* path, PaletteRecord* palette, PaletteEntry* first);

// How the writer puts bytes into the file; tests replace it to make writes fail.
extern UINT (*PaletteFileWrite)(HFILE file, LPCSTR bytes, UINT count);
