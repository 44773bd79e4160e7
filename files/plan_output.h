// Where the plan drawers send their strokes besides the screen: the printer (the print state)
// and a DXF export (the export state), and the writers of the DXF LINE entities that the line
// primitives emit during an export.
#pragma once

#include "core/program/print_state.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>

inline constexpr int16_t kExportFormatDxf = 2;

struct DxfExportState {
  uint8_t export2D = 0;
  uint8_t export3D = 0;
  int16_t formatCode = 0;    // 2 while the DXF export redraws the plan, else 0
  HFILE file = -1;
  bool plainLines = false;   // LINE entities without their layer, line-type and colour groups
};

extern DxfExportState PlanDxfExportState;
// Set by the plan's redraw while it draws a floor other than the working floor: paper takes its
// strokes in their muted colour, a DXF export in the other floors' colour (8, grey; the working
// floor's are 7).
extern uint8_t PlanDrawingOtherFloor;

// A group's number as the file takes it, four decimals as "%0.4f" prints it (into at least 64
// characters); its length.
size_t FormatDxfNumber(float value, char* text);

// The box of every entity the writers below wrote since the last reset, in the file's coordinates
// (y upwards); false when none was written.
void ResetDxfExtents();
bool GetDxfExtents(float* minX, float* minY, float* maxX, float* maxY);

// The line primitives call these for every exported stroke; only format code 2 writes a LINE.
// Coordinates are window pixels of the current view (y grows downwards; the writers negate it).
void EmitDxfLine2D(float x1, float y1, float x2, float y2, int16_t formatCode, HFILE file);
void EmitDxfLine3D(float x1, float y1, float depth1, float x2, float y2, float depth2, int16_t formatCode,
                   HFILE file);
// One LINE entity on layer 1, line type CONTINUOUS, colour 7 (`plain`: none of the three, the
// entity's 14 lines alone), written through the record stream to the given file. False when a
// line of it could not be written. The Emit entries above write plain lines while the export
// state asks for them.
bool WriteDxfLine2D(float x1, float y1, float x2, float y2, HFILE file, bool plain = false);
bool WriteDxfLine3D(float x1, float y1, float depth1, float x2, float y2, float depth2, HFILE file,
                    bool plain = false);
// The strokes the plan's drawers draw besides those of the line primitives, as the export catches
// them: a CIRCLE, an ARC (from `startDegrees` counter-clockwise to `endDegrees`) and a TEXT (its
// insertion point at the left end of its baseline, its height the font's ascent, its rotation
// counter-clockwise), on the layer, line type and colour of the LINE entities. Coordinates are
// window pixels as the lines' (y negated in the file). False when a line of it could not be
// written; a text is written on one line, without its line breaks.
bool WriteDxfCircle(float cx, float cy, float radius, HFILE file);
bool WriteDxfArc(float cx, float cy, float radius, float startDegrees, float endDegrees, HFILE file);
bool WriteDxfText(float x, float y, float height, float degrees, const char* text, HFILE file);
