// The modeller's exports: the wire frame as a DXF file of LINE entities (the engine's writer fed
// by the wire-frame drawing while the export state is set), and the file choices of the exports.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"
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

// ----- pictures of the view
// The 3D view rendered once at a final quality (5377 one pass at the settings' count, 5378 8,
// 5379 15, 5380 24 passes) and written as a 24-bit BMP of the render window's size (the width
// and height asked for change nothing): to `path`, or with Print3dFlag set to "\PRINT3D.BMP" in
// the program folder for the outside print program, which is then started. The render state
// comes back in every case. Non-zero when the picture was written.
extern bool Print3dFlag;
int PrintModel3dView(int width, int height, int qualityCommand, const char* path);
// The render window's frame as a bottom-up 24-bit BGR image; *header and the pixels are the
// caller's to free. Null when memory runs out.
BYTE* ReadGlFrameToDib(BITMAPINFOHEADER** header);
// The design view drawn as a wire frame on white, without its grids, origin mark or selection
// marks, written to `path` as a 24-bit BMP; the view and the selection come back as they were.
// False (after the message) when the file could not be written.
bool ExportViewImage(const char* path);
// The final-quality print command (5377-5380) whose pass count is nearest to `passes`.
int NearestQualityCommand(int32_t passes);
// Prepares the shared Save dialog for the picture format of command 5419..5424 (BMP, JPEG, PSD,
// PNG, TGA, WMF): its filter and default extension.
void ChooseImageExportFile(HWND owner, int16_t command);
// Commands 5419-5424: the picture of the view (the wire frame, or the 3D view rendered at the
// quality nearest the settings' pass count) converted into the chosen file. False when the
// dialog was cancelled or no picture was written (said).
bool RunModelImageExport(HWND frame, int command);
// Commands 5377-5380: in the wire frame the wire-frame print, else the 3D picture handed to the
// print program.
bool RunModel3dPrint(HWND frame, int command);
