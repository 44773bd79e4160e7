// The modeller's exports: the wire frame as a DXF file of LINE entities (the engine's writer fed
// by the wire-frame drawing while the export state is set), and the file choices of the exports.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// The DXF Save dialogs: "2D DXF Files (*.DXF)" titled "Export DXF (2D)", and "3D DXF Files
// (*.DXF)" titled "Export DXF (3D)"; both ask before overwriting. Non-zero when a file was chosen.
BOOL ShowExportDxf2dDialogForModeller(HWND owner, char* file, char* title);
BOOL ShowExportDxf3dDialogForModeller(HWND owner, char* file, char* title);

namespace modeller {
// Writes the visible layers of the active design, as the current design view projects them, to
// `path` (format 2, DXF; 2D or 3D by the export flag the caller set in PlanDxfExportState): the
// header template, one LINE per drawn segment (segments beyond 30000 view units left out), the
// trailer. The file is put down whole or not at all; false (after a beep) when it could not be.
bool ExportDxfFile(int16_t formatCode, const char* path);
// The writers of one format code (only 2, DXF, writes anything), over the engine's DXF writers.
void WriteExportHeader(int16_t formatCode, HFILE file, const char* path);
void WriteExportTrailer(int16_t formatCode, HFILE file);
void WriteExportSegment(float x1, float y1, float x2, float y2, int16_t formatCode, HFILE file);
void WriteExportSegment3d(float x1, float y1, float z1, float x2, float y2, float z2, int16_t formatCode, HFILE file);
void WriteDxfHeader(HFILE file);
void WriteDxfLine(float x1, float y1, float x2, float y2, HFILE file);
void WriteDxfLine3d(float x1, float y1, float z1, float x2, float y2, float z2, HFILE file);
void WriteDxfTrailer(HFILE file);
}  // namespace modeller

// Commands 5255 and 5256: "Untitled.DXF" offered, then the export with the 2D or 3D flag set
// around it. A file that cannot be written is said. False when the dialog was cancelled or the
// file was not written.
bool RunModelDxfExport(HWND frame, bool threeD);
