// The topography file that a design's settings name: the lot's size and rectangle, the terrain
// height grid and the topography objects drawn on it, made by the topography add-on (nothing in
// the program writes it).
#pragma once

#include <cstdint>

struct LayerRecord;

inline constexpr int32_t kTopographyVersion8000 = 8000;
inline constexpr int32_t kTopographyVersion9000 = 9000;
inline constexpr const char* kTopographyLayerName = "TopoLayer";
inline constexpr const char* kTopographyFormatText =
    "This file has been damaged, or was created by a more recent version of Tarvo Terrashaper.";

// Replaces the active design's topography layer ("TopoLayer", topography objects only) and the
// terrain height grid from the file. The path is looked for in the program's "Content" folder
// when it is missing (and, when it is the settings' own path, rewritten to what was found).
// False when there is no active design or path or the file cannot be opened or read: the design
// then has no topography layer and a flat grid sized by its lot. A file of another format, or one
// that ends early or holds impossible counts, is reported once per path ("File Error -
// Unrecognized Format"); nothing of it is kept. The stream's state is as it was on return.
// With `gridOnly` the lot, terrain fields and height grid are read and the objects after them
// are left unread (a program that draws only the ground keeps no topography layer).
bool ReadTopographyFile(const char* path, bool gridOnly = false);
// The steps of the reading that a program may take other than the editor's (null: the editor's).
struct TopographyReadSteps {
  // The floors and objects of the file's records, read into the design's topography layer
  // (the editor's design reader).
  bool (*readRecords)() = nullptr;
  // Every object of the new layer deselected.
  void (*deselect)(LayerRecord* layer) = nullptr;
  // What the grid becomes when no layer was read (the editor's: flat over the lot).
  void (*unread)() = nullptr;
  // The old layer stays until a new one is read whole: a file missing, damaged or cut short keeps
  // it (the editor's reader lets it go as it starts).
  bool keepOldLayerUntilRead = false;
};
bool ReadTopographyFile(const char* path, bool gridOnly, const TopographyReadSteps& steps);
// Whether the last ReadTopographyFile found no file at its path, nor in the "Content" folder
// (false after a file read, a damaged one, which is told by itself, or an empty path).
bool TopographyFileWasMissing();
// Tells the user that the topography file the design names (as it names it) cannot be found, so
// that its ground is flat; nothing where the program's profile keeps quiet (a program that shows
// no ground). The readers that open a design call it once, when their read found no file, so that
// the reads that follow (a design window activated, an undo) say nothing more.
void TellMissingTopographyFile(const char* namedPath);
// The lot and terrain fields and the height grid, read from the current stream into the active
// design's settings and the terrain grid; false (nothing changed) when the stream ends early or
// the grid's counts cannot be held in what is left of it.
bool ReadTerrainGrid();
// Writes the integer ("%d") under the key of the INI file's section; false when a text argument
// is missing or the write fails.
bool WriteIniInt(const char* section, const char* key, int32_t value, const char* iniPath);
