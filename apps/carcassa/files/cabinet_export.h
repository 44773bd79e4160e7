// The cabinet as a 3D object file for the modeller: version 10000, an empty settings block, the
// first floor's layer record, each generated piece as a closed prism of two rows of four points
// (the bottom ring, then the top ring), an appliance symbol's modeller parts as the object file
// writes them, and the end tag. Coordinates go out three times their plan value and heights as
// negative vertical coordinates, as the modeller holds them. The design is never changed: the
// colours a piece is written with are worked out beside it.
#pragma once

struct ObjectRecord;

inline constexpr int ExportedPiecePoints = 8;

// The piece record: tag 200, the header part and the point part (nothing for a missing piece).
void WriteCabinetPieceRecord(const ObjectRecord* piece);
// Its header (items 2 to 20 of the record) and its points (the count and the two rings of points;
// nothing without an active design with settings).
void WriteObjectHeaderBlockForExport(const ObjectRecord* piece);
void WriteObjectPointBlocksForExport(const ObjectRecord* piece);
// The whole file, written beside the target and moved into place once complete; false (no
// message: the caller beeps) without a design or when it cannot be written.
bool ExportCabinetObjectFile(const char* path);
