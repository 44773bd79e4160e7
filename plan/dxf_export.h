// The plan as a DXF file, drawn by the plan canvas's redraw at one unit of the file to one unit of
// the design whatever the window's zoom: a prologue naming the unit and the drawing's box, one LINE
// per stroke of the plan's redraw (flat, or with each end's depth), the arcs, circles and texts it
// draws as ARC, CIRCLE and TEXT entities, and a fixed epilogue.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

// Exports the active design's plan (format code 2, DXF) to `path`, 2D or 3D by the export flag
// the caller set in PlanDxfExportState. The file is put down whole or not at all: a file that
// cannot be written beeps and leaves an old file as it was. Nothing without an active design or
// a path. True when the file was written.
bool ExportDxfFile(int16_t formatCode, const char* path);

// What an export walks: whether there is a design to export at all (without one nothing is
// written), whether it has anything to draw (without it the file stays empty), the window whose
// drawing the export takes the place of, and the drawing, which sends its strokes through the
// line primitives while the export state is set. `writesCaughtFigures`: what the drawing draws on
// the device context itself (texts, arcs) becomes entities too; otherwise it is dropped. The
// plan's export above is this one over the editor's design.
struct DxfExportSource {
  bool (*available)() = nullptr;
  bool (*hasContent)() = nullptr;
  HWND (*window)() = nullptr;
  void (*draw)(HDC dc) = nullptr;
  bool writesCaughtFigures = true;
  // The LINE entities name their layer, line type and colour; without them each is its 14 lines
  // and lies on the reader's default layer.
  bool entityAttributes = true;
  int16_t (*units)() = nullptr;  // the $INSUNITS code of the drawing's numbers; none without it
};
bool ExportDxfFile(int16_t formatCode, const char* path, const DxfExportSource& source);

// The prologue (the first 6615 bytes of the "HDRS" resource "#1") and the epilogue (19 bytes of
// "TLRS" "#1") through the record stream into `file`; a missing resource writes nothing.
void WriteDxfHeader(HFILE file);
// The prologue with the drawing's box in $EXTMIN and $EXTMAX (x and y; left as they are without
// one) and, for `units` above 0, $INSUNITS after $LUPREC.
std::string DxfHeaderText(const float* minimum, const float* maximum, int16_t units);
void WriteDxfTrailer(HFILE file);

// A raw resource of the program's resources in use: its bytes and size, and a handle for
// ReleaseRawResource; null when it is missing.
struct RawResource {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  HGLOBAL handle = nullptr;
};
RawResource LoadRawResource(const char* type, const char* name);
void ReleaseRawResource(const RawResource& resource);

// Commands 5095 and 5211: "Untitled.DXF" offered in the Save dialog ("Export DXF" or "Export 3D
// DXF"), then the export with the 2D or 3D flag set around it.
void RunDxfExportCommand(bool threeD);
