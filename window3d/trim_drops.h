// Mouldings and library trim profiles dropped on the 3D view: the trim record of the wall side
// that was hit changes, or the casing of the door or window; with Shift every segment of the wall
// on that side changes.
#pragma once

#include <cstdint>

struct LibraryItemFiles;
struct ObjectRecord;
struct OutlinePoint;
struct WallSideRecord;

// A moulding's operation code (100..404) dropped at render-window client pixel (x, y); true when
// a trim record or a casing changed.
bool DropMouldingIn3DView(int x, int y, int32_t code);
// The library trim of the entry (chosen in the trim library) dropped at render-window client pixel
// (x, y); true for a wall.
bool DropWallTrimIn3DView(int x, int y, const LibraryItemFiles* entry);
// The code on the given side record's side (A or B) of every segment of the wall.
void ApplyTrimOperation(ObjectRecord* wall, WallSideRecord* record, OutlinePoint* point, int32_t code);
// The profile chosen in the trim library on the given record's side of every segment of the wall.
void ApplyTrimToWallFromLibrary(ObjectRecord* wall, WallSideRecord* record, OutlinePoint* point);

// What an operation code does to one side record; false for a code that names no change.
bool ApplyTrimCode(WallSideRecord* record, int32_t code);
// The casing width an operation code gives a door or window (3, 4, 6 or 8); 0 for none.
float CasingWidthForCode(int32_t code);
