// The entries of the library bar: the record each entry window keeps of its item's files, and
// which entry the user selected. A placement tool inserts the selected entry's item.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>

// The record of one entry (owned by its entry window). Paths are owned texts, null when absent.
struct LibraryItemFiles {
  int16_t kind;         // the entry kind: 2 object, 4 colour, 5 material, 6 plant, 9 material file item ...
  int32_t number;       // the entry's place in the bar from 1, also its child-window id
  int32_t colourIndex;
  int32_t itemId;
  int16_t width, height;
  uint16_t red, green, blue;
  int32_t catId;        // paints: the catalogue id of the paint's colour file
  char* previewPath;
  char* dataPath;
  char* infoPath;
};

// The library bar's page of the accessories.
inline constexpr int16_t kLibraryPageAccessories = 16;

// The record an entry window keeps; null for a window without one.
LibraryItemFiles* LibraryEntryFiles(HWND entry);
// Gives the entry window its record (the window owns it from then on: ReleaseLibraryEntryFiles
// frees it).
void SetLibraryEntryFiles(HWND entry, LibraryItemFiles* files);
// Frees the entry window's record and its texts and clears the window's link to it.
void ReleaseLibraryEntryFiles(HWND entry);
// A new zero-filled record with copies of the paths (null or empty ones absent); null when out
// of memory.
LibraryItemFiles* NewLibraryItemFiles(int16_t kind, int32_t number, const char* previewPath, const char* dataPath,
                                      const char* infoPath);
// An own copy of a record's item id, paths and the rest, for a gesture that outlives its entry
// window (a rebuild of the bar frees the window's record); the preview path is left out.
struct LibraryItemFilesCopy {
  LibraryItemFiles files{};
  std::string data, info;
  explicit LibraryItemFilesCopy(const LibraryItemFiles& f) : files(f) {
    if (f.dataPath) data = f.dataPath;
    if (f.infoPath) info = f.infoPath;
    files.dataPath = f.dataPath ? data.data() : nullptr;
    files.infoPath = f.infoPath ? info.data() : nullptr;
    files.previewPath = nullptr;
  }
  LibraryItemFilesCopy(const LibraryItemFilesCopy&) = delete;
  LibraryItemFilesCopy& operator=(const LibraryItemFilesCopy&) = delete;
};

// The entry window among the bar's children whose record has the number; null when none.
HWND FindLibraryEntry(HWND bar, int32_t number);
