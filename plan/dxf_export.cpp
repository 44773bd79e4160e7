#include "plan/dxf_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/design_stream.h"
#include "files/plan_output.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "plan/plan_redraw.h"
#include "services/file_dialogs.h"
#include "services/program_services.h"

namespace {

constexpr uint32_t kPrologueBytes = 6615, kEpilogueBytes = 19;

// The $INSUNITS code of a design's unit.
int16_t DxfUnitsOf(int16_t unitKind) {
  switch (unitKind) {
    case UnitInches: return 1;
    case UnitFeet: return 2;
    case UnitYards: return 10;
    case UnitMiles: return 3;
    case UnitMillimetres: return 4;
    case UnitCentimetres: return 5;
    case UnitDecimetres: return 14;
    case UnitMetres: return 6;
    default: return 0;
  }
}

void WriteResourceText(const char* type, uint32_t most, HFILE file) {
  const RawResource r = LoadRawResource(type, "#1");
  if (!r.data) return;
  Stream.file = file;
  WriteStreamBytes(r.data, static_cast<int32_t>(std::min(most, r.size)));
  ReleaseRawResource(r);
}

// Window pixels beyond which the line primitives drop a stroke; the caught figures keep to it too.
bool Near(float v) { return v > -kPlanClipLimit && v < kPlanClipLimit; }

void WriteSegment(float x1, float y1, float x2, float y2, HFILE file) {
  if (!Near(x1) || !Near(y1) || !Near(x2) || !Near(y2)) return;
  if (PlanDxfExportState.export3D) WriteDxfLine3D(x1, y1, 0.0f, x2, y2, 0.0f, file);
  else WriteDxfLine2D(x1, y1, x2, y2, file);
}

// An ellipse's arc from a0 to a1 (radians, counter-clockwise on the screen) as short lines: the
// file's entities have no ellipse.
void WriteEllipticArc(float cx, float cy, float rx, float ry, double a0, double a1, HFILE file) {
  constexpr int kSegmentsAFullTurn = 48;
  const int n = std::max(2, int(std::ceil((a1 - a0) / (2 * M_PI) * kSegmentsAFullTurn)));
  float px = cx + rx * float(std::cos(a0)), py = cy - ry * float(std::sin(a0));
  for (int i = 1; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    const float qx = cx + rx * float(std::cos(a)), qy = cy - ry * float(std::sin(a));
    WriteSegment(px, py, qx, qy, file);
    px = qx, py = qy;
  }
}

// What the plan's drawers draw on the export's DC besides the line primitives' strokes (those go
// to the file as LINE entities themselves and draw nothing): the roof lines, the dimensions' and
// labels' strokes, texts, arcs and circles of the symbols. Each becomes the entities that draw it.
void WriteCaughtFigure(const CapturedFigure& f, HFILE file) {
  switch (f.kind) {
    case CapturedFigure::Kind::Lines: {
      const size_t n = f.points.size();
      for (size_t i = 0; i + 1 < n; ++i)
        WriteSegment(float(f.points[i].x), float(f.points[i].y), float(f.points[i + 1].x), float(f.points[i + 1].y),
                     file);
      if (f.closed && n > 2)
        WriteSegment(float(f.points[n - 1].x), float(f.points[n - 1].y), float(f.points[0].x), float(f.points[0].y),
                     file);
      break;
    }
    case CapturedFigure::Kind::Ellipse:
    case CapturedFigure::Kind::Arc: {
      const float cx = (float(f.box.left) + float(f.box.right)) / 2, cy = (float(f.box.top) + float(f.box.bottom)) / 2;
      const float rx = (float(f.box.right) - float(f.box.left)) / 2, ry = (float(f.box.bottom) - float(f.box.top)) / 2;
      if (!Near(cx - rx) || !Near(cx + rx) || !Near(cy - ry) || !Near(cy + ry) || rx <= 0 || ry <= 0) break;
      const bool whole = f.kind == CapturedFigure::Kind::Ellipse || f.fullTurn;
      double a0 = f.startAngle, a1 = f.endAngle;
      if (whole) a0 = 0, a1 = 2 * M_PI;
      else if (a1 <= a0) a1 += 2 * M_PI;
      if (std::fabs(rx - ry) < 0.5f) {
        const float r = (rx + ry) / 2;
        if (whole) WriteDxfCircle(cx, cy, r, file);
        else WriteDxfArc(cx, cy, r, float(a0 * 180 / M_PI), float(a1 * 180 / M_PI), file);
      } else {
        WriteEllipticArc(cx, cy, rx, ry, a0, a1, file);
      }
      break;
    }
    case CapturedFigure::Kind::Text:
      if (f.text.find_first_not_of(' ') == std::string::npos || !Near(float(f.at.x)) || !Near(float(f.at.y))) break;
      WriteDxfText(float(f.at.x), float(f.at.y), float(std::max(f.height, 1)), float(f.degrees), f.text.c_str(), file);
      break;
  }
}

}  // namespace

RawResource LoadRawResource(const char* type, const char* name) {
  RawResource r;
  HINSTANCE module = ProgramResources();
  HRSRC found = FindResource(module, name, type);
  if (!found) return r;
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return r;
  r.data = static_cast<const uint8_t*>(data);
  r.size = SizeofResource(module, found);
  r.handle = loaded;
  return r;
}

// The bundle keeps its resources for the program's run: there is nothing to unlock or free.
void ReleaseRawResource(const RawResource&) {}

void WriteDxfHeader(HFILE file) { WriteResourceText("HDRS", kPrologueBytes, file); }

std::string DxfHeaderText(const float* minimum, const float* maximum, int16_t units) {
  const RawResource r = LoadRawResource("HDRS", "#1");
  if (!r.data) return {};
  const std::string prologue(reinterpret_cast<const char*>(r.data), std::min(kPrologueBytes, r.size));
  ReleaseRawResource(r);
  // The prologue line by line (each ends with CR LF).
  std::vector<std::string> lines;
  for (size_t at = 0; at < prologue.size();) {
    const size_t end = prologue.find("\r\n", at);
    lines.push_back(prologue.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? prologue.size() : end + 2;
  }
  const bool closed = prologue.size() >= 2 && prologue.compare(prologue.size() - 2, 2, "\r\n") == 0;
  const auto number = [](float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.4f", static_cast<double>(v));
    return std::string(text);
  };
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out.push_back(lines[i]);
    const bool min = lines[i] == "$EXTMIN", max = lines[i] == "$EXTMAX";
    if ((min || max) && minimum && maximum) {
      // Its x (10) and y (20) groups take the drawing's box.
      const float* corner = min ? minimum : maximum;
      for (int axis = 0; axis < 2 && i + 2 < lines.size(); ++axis) {
        out.push_back(lines[++i]);
        out.push_back(number(corner[axis]));
        ++i;
      }
    }
    if (lines[i] == "$LUPREC" && units > 0 && i + 2 < lines.size()) {
      out.push_back(lines[++i]);
      out.push_back(lines[++i]);
      // The unit of the drawing's numbers.
      for (const std::string& line : {std::string("   9"), std::string("$INSUNITS"), std::string("  70"),
                                      std::to_string(units)})
        out.push_back(line);
    }
  }
  std::string text;
  for (size_t i = 0; i < out.size(); ++i) {
    text += out[i];
    if (i + 1 < out.size() || closed) text += "\r\n";
  }
  return text;
}
void WriteDxfTrailer(HFILE file) { WriteResourceText("TLRS", kEpilogueBytes, file); }

bool ExportDxfFile(int16_t formatCode, const char* path, const DxfExportSource& source) {
  if (!source.available || !source.available() || !path || !*path) return false;
  // The whole file is made in memory and put down at once, so that a failed write leaves the old
  // file as it was instead of a file cut short.
  ResetStreamState();
  BeginBufferedWrite();
  ResetDxfExtents();
  const HFILE none = HFILE_ERROR;
  const bool dxf = formatCode == kExportFormatDxf;
  const bool content = source.hasContent && source.hasContent();
  if (content) {
    // The prologue goes before the entities once their box is known.
    // The drawing goes to a DC that catches what the drawers draw on it themselves rather than
    // through the line primitives (which write their strokes as they go), so that nothing is
    // drawn on the window.
    HWND window = source.window ? source.window() : nullptr;
    const bool caught = dxf && source.writesCaughtFigures;
    HDC dc = window && source.draw ? CreateCaptureDC([caught, none](const CapturedFigure& f) {
      if (caught) WriteCaughtFigure(f, none);
    })
                                   : nullptr;
    if (dc) {
      PlanDxfExportState.formatCode = formatCode;
      PlanDxfExportState.file = none;
      PlanDxfExportState.plainLines = !source.entityAttributes;
      source.draw(dc);
      PlanDxfExportState.formatCode = 0;
      PlanDxfExportState.file = HFILE_ERROR;
      PlanDxfExportState.plainLines = false;
      DeleteDC(dc);
    }
    if (dxf) WriteDxfTrailer(none);
  }
  bool complete = !Stream.writeFailed && (Stream.buffer || Stream.bufferPos == 0);
  if (complete) {
    // The header, which names the drawing's box, goes before the buffer, each put down as it is.
    std::string header;
    if (content && dxf) {
      float box[4] = {0, 0, 0, 0};
      const bool drawn = GetDxfExtents(&box[0], &box[1], &box[2], &box[3]);
      header = DxfHeaderText(drawn ? &box[0] : nullptr, drawn ? &box[2] : nullptr, source.units ? source.units() : 0);
    }
    complete = casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(path), header, BufferedWriteBytes());
  }
  ReleaseFileBuffer();
  ResetStreamState();
  if (!complete) MessageBeep(0);
  return complete;
}

bool ExportDxfFile(int16_t formatCode, const char* path) {
  DxfExportSource plan;
  plan.available = [] { return ActiveDesign != nullptr; };
  plan.hasContent = [] { return ActiveDesign->firstFloor != nullptr; };
  plan.window = [] { return ActivePlanCanvas ? GetParent(ActivePlanCanvas) : nullptr; };
  plan.draw = [](HDC dc) {
    // Whatever the window shows, the drawing is made at one unit of the file to one unit of the
    // design, from the design's origin.
    DesignSettings* s = ActiveSettings();
    const float zoom = s->planZoom;
    const ViewTransformState view = ViewTransform;
    s->planZoom = PlanPointsToDesign(1.0f, s, 0);
    ViewTransform.origin[0] = ViewTransform.origin[1] = ViewTransform.origin[2] = 0.0f;
    const RECT update{0, 0, 100, 100};
    RedrawPlanObjects(dc, ActiveDesign->firstFloor, &update, 1, nullptr);
    s->planZoom = zoom;
    ViewTransform = view;
  };
  plan.units = [] { return DxfUnitsOf(ActiveSettings()->unitKind); };
  return ExportDxfFile(formatCode, path, plan);
}

void RunDxfExportCommand(bool threeD) {
  HWND frame = TheProgram().frame;
  if (!ActiveDesign) return;
  static char path[512], title[512];
  PrepareDxfFileDialog(frame);
  ProposeFilePath(path, sizeof path, LookupUiText("Untitled.DXF"));
  title[0] = 0;
  const BOOL chosen = threeD ? ShowExport3dDxfDialog(frame, path, title) : ShowExportDxfDialog(frame, path, title);
  if (!chosen) return;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  uint8_t& flag = threeD ? PlanDxfExportState.export3D : PlanDxfExportState.export2D;
  flag = 1;
  ExportDxfFile(kExportFormatDxf, path);
  flag = 0;
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  InvalidatePlanView();
}
