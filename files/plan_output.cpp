#include "files/plan_output.h"

#include "files/design_stream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

DxfExportState PlanDxfExportState;
uint8_t PlanDrawingOtherFloor = 0;

namespace {

struct {
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
} Extents;

// A point of an entity in the file's coordinates.
void Grow(float x, float y) {
  if (!Extents.any) {
    Extents = {true, x, y, x, y};
    return;
  }
  Extents.minX = std::min(Extents.minX, x), Extents.maxX = std::max(Extents.maxX, x);
  Extents.minY = std::min(Extents.minY, y), Extents.maxY = std::max(Extents.maxY, y);
}

}  // namespace

void ResetDxfExtents() { Extents.any = false; }

bool GetDxfExtents(float* minX, float* minY, float* maxX, float* maxY) {
  if (!Extents.any) return false;
  *minX = Extents.minX, *minY = Extents.minY, *maxX = Extents.maxX, *maxY = Extents.maxY;
  return true;
}

size_t FormatDxfNumber(float value, char* text) {
  const double v = value;
  // The standard library's exact conversion gives the digits printf gives, many times faster (an
  // export's numbers were about half of its time). What is no number is printed by printf.
  if (std::isfinite(v)) {
    const std::to_chars_result r = std::to_chars(text, text + 63, v, std::chars_format::fixed, 4);
    if (r.ec == std::errc()) {
      *r.ptr = '\0';
      return static_cast<size_t>(r.ptr - text);
    }
  }
  const int n = std::snprintf(text, 64, "%0.4f", v);
  return n > 0 ? std::min<size_t>(static_cast<size_t>(n), 63) : 0;
}

namespace {

// One entity's lines, each ended by CR LF, made in one piece and handed to the stream at once: an
// export writes a million lines, and a call of the stream a line cost more than making them. A
// line longer than the room left (a long text) goes to the stream after what was made before it.
class EntityText {
 public:
  void Line(const char* line) { Line(line, std::strlen(line)); }
  void Line(const char* line, size_t n) {
    if (n + 2 > sizeof text_ - size_) {
      Write();
      if (n + 2 > sizeof text_) {
        WriteStreamBytes(line, static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)));
        n = 0;
      }
    }
    std::memcpy(text_ + size_, line, n);
    text_[size_ + n] = '\r', text_[size_ + n + 1] = '\n';
    size_ += n + 2;
  }
  void Number(float value) {
    char digits[66];
    Line(digits, FormatDxfNumber(value, digits));
  }
  void Group(const char* code, float value) {
    Line(code);
    Number(value);
  }
  void Write() {
    WriteStreamBytes(text_, static_cast<int32_t>(size_));
    size_ = 0;
  }

 private:
  char text_[1024];
  size_t size_ = 0;
};

// The head every entity of the export shares: its kind, layer 1, CONTINUOUS, colour 7 (8 for the
// floors other than the working floor); `plain` leaves the last three out.
void WriteEntityHead(EntityText& out, const char* kind, bool plain = false) {
  out.Line("0");
  out.Line(kind);
  if (plain) return;
  const char* const rest[] = {"8", "1", "6", "CONTINUOUS", "62", PlanDrawingOtherFloor ? "8" : "7"};
  for (const char* line : rest) out.Line(line);
}

// Makes the entity's lines with `write` and hands them to the stream on `file`; whether all of it
// was written, keeping an earlier failure of the stream.
template <typename Write>
bool WriteEntity(HFILE file, Write write) {
  Stream.file = file;
  const bool failedBefore = Stream.writeFailed;
  Stream.writeFailed = false;
  EntityText out;
  write(out);
  out.Write();
  const bool ok = !Stream.writeFailed;
  Stream.writeFailed = failedBefore || !ok;
  return ok;
}

bool WriteLine(float x1, float y1, float z1, float x2, float y2, float z2, HFILE file, bool plain) {
  return WriteEntity(file, [&](EntityText& out) {
    WriteEntityHead(out, "LINE", plain);
    const float values[6] = {x1, 0.0f - y1, z1, x2, 0.0f - y2, z2};  // DXF y grows upwards
    Grow(values[0], values[1]);
    Grow(values[3], values[4]);
    static const char* const codes[6] = {"10", "20", "30", "11", "21", "31"};
    for (int i = 0; i < 6; ++i) out.Group(codes[i], values[i]);
  });
}

// A circle's or arc's centre and radius, flat.
void WriteCentre(EntityText& out, float cx, float cy, float radius) {
  Grow(cx - radius, -cy - radius);
  Grow(cx + radius, -cy + radius);
  out.Group("10", cx);
  out.Group("20", 0.0f - cy);
  out.Group("30", 0.0f);
  out.Group("40", radius);
}

}  // namespace

bool WriteDxfCircle(float cx, float cy, float radius, HFILE file) {
  return WriteEntity(file, [&](EntityText& out) {
    WriteEntityHead(out, "CIRCLE");
    WriteCentre(out, cx, cy, radius);
  });
}

bool WriteDxfArc(float cx, float cy, float radius, float startDegrees, float endDegrees, HFILE file) {
  return WriteEntity(file, [&](EntityText& out) {
    WriteEntityHead(out, "ARC");
    WriteCentre(out, cx, cy, radius);
    out.Group("50", startDegrees);
    out.Group("51", endDegrees);
  });
}

bool WriteDxfText(float x, float y, float height, float degrees, const char* text, HFILE file) {
  // A group value is one line of the file: line breaks and other control characters become blanks.
  std::string value = text ? text : "";
  for (char& c : value)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return WriteEntity(file, [&](EntityText& out) {
    WriteEntityHead(out, "TEXT");
    Grow(x, -y);
    Grow(x, -y + height);
    out.Group("10", x);
    out.Group("20", 0.0f - y);
    out.Group("30", 0.0f);
    out.Group("40", height);
    out.Line("1");
    out.Line(value.data(), value.size());
    out.Group("50", degrees);
  });
}

bool WriteDxfLine2D(float x1, float y1, float x2, float y2, HFILE file, bool plain) {
  return WriteLine(x1, y1, 0.0f, x2, y2, 0.0f, file, plain);
}

bool WriteDxfLine3D(float x1, float y1, float depth1, float x2, float y2, float depth2, HFILE file, bool plain) {
  return WriteLine(x1, y1, depth1, x2, y2, depth2, file, plain);
}

void EmitDxfLine2D(float x1, float y1, float x2, float y2, int16_t formatCode, HFILE file) {
  if (formatCode == kExportFormatDxf) WriteDxfLine2D(x1, y1, x2, y2, file, PlanDxfExportState.plainLines);
}

void EmitDxfLine3D(float x1, float y1, float depth1, float x2, float y2, float depth2, int16_t formatCode,
                   HFILE file) {
  if (formatCode == kExportFormatDxf) WriteDxfLine3D(x1, y1, depth1, x2, y2, depth2, file, PlanDxfExportState.plainLines);
}
