#include "files/plan_output.h"

#include "files/design_stream.h"

#include <cstdio>
#include <cstring>

PrintState PlanPrintState;
DxfExportState PlanDxfExportState;

static void WriteTextLine(const char* text) {
  WriteStreamBytes(text, static_cast<int32_t>(std::strlen(text)));
  WriteStreamBytes("\r\n", 2);
}

static void WriteNumberLine(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%0.4f", static_cast<double>(value));
  WriteTextLine(text);
}

static bool WriteLine(float x1, float y1, float z1, float x2, float y2, float z2, HFILE file) {
  Stream.file = file;
  bool failedBefore = Stream.writeFailed;
  Stream.writeFailed = false;
  static const char* const head[] = {"0", "LINE", "8", "1", "6", "CONTINUOUS", "62", "7"};
  for (const char* line : head) WriteTextLine(line);
  const float values[6] = {x1, 0.0f - y1, z1, x2, 0.0f - y2, z2};  // DXF y grows upwards
  static const char* const codes[6] = {"10", "20", "30", "11", "21", "31"};
  for (int i = 0; i < 6; ++i) {
    WriteTextLine(codes[i]);
    WriteNumberLine(values[i]);
  }
  bool ok = !Stream.writeFailed;
  Stream.writeFailed = failedBefore || !ok;
  return ok;
}

bool WriteDxfLine2D(float x1, float y1, float x2, float y2, HFILE file) {
  return WriteLine(x1, y1, 0.0f, x2, y2, 0.0f, file);
}

bool WriteDxfLine3D(float x1, float y1, float depth1, float x2, float y2, float depth2, HFILE file) {
  return WriteLine(x1, y1, depth1, x2, y2, depth2, file);
}

void EmitDxfLine2D(float x1, float y1, float x2, float y2, int16_t formatCode, HFILE file) {
  if (formatCode == kExportFormatDxf) WriteDxfLine2D(x1, y1, x2, y2, file);
}

void EmitDxfLine3D(float x1, float y1, float depth1, float x2, float y2, float depth2, int16_t formatCode,
                   HFILE file) {
  if (formatCode == kExportFormatDxf) WriteDxfLine3D(x1, y1, depth1, x2, y2, depth2, file);
}
