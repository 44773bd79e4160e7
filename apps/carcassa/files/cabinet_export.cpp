#include "apps/carcassa/files/cabinet_export.h"

#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/text/units.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_exchange_file.h"
#include "files/object_records.h"

namespace {

constexpr int32_t kExportVersion = kOldestObjectFileVersion;

// A palette reference's colour, each 8-bit channel widened to 16 bits.
RGB16 PaletteColourOf(int32_t code) {
  const PaletteColour p = ResolvePaletteColor(code);
  return RGB16{uint16_t(p.red * 257), uint16_t(p.green * 257), uint16_t(p.blue * 257)};
}

// The piece as the object file writer is to see it: a closed polygon of two rows of eight points,
// with the colours it goes out with. A shallow copy that is only read: the piece itself keeps its
// colours (a later Save stores the ones the user chose).
ObjectRecord PrismOf(const ObjectRecord* o) {
  ObjectRecord prism = *o;
  prism.kind = ObjectKind::ClosedPolygon;
  prism.closed = 1;
  prism.flag = 1;
  prism.rows = 2;
  prism.pointCount = ExportedPiecePoints;
  prism.facingFlag = 1;
  prism.firstPoint = nullptr;  // the writer takes the colours below, not a point's
  prism.firstChild = nullptr;
  if (const OutlinePoint* p = o->firstPoint) {
    prism.penColour = p->colourB;
    prism.fillColour = p->colourA;
  }
  if (IsPaletteReference(o->material2)) prism.penColour = PaletteColourOf(o->material2);
  if (IsPaletteReference(o->material3)) prism.fillColour = PaletteColourOf(o->material3);
  return prism;
}

}  // namespace

void WriteObjectHeaderBlockForExport(const ObjectRecord* o) {
  const ObjectRecord prism = PrismOf(o);
  WriteObjectFileObjectHeader(&prism);
}

void WriteObjectPointBlocksForExport(const ObjectRecord* o) {
  const DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s) return;
  const float elevation = DesignToPlanPoints(o->elevation, s, 0);
  const float thickness = DesignToPlanPoints(o->kindValues[2], s, 0);
  // The bottom ring, then the same points at the top; the point's second and third materials are
  // the piece's, its handles and row factors none. The count written is the points written (eight
  // for a generated piece's four), so a piece of another outline still gives a file that reads.
  std::vector<OutlinePoint> points;
  for (float height : {elevation, elevation + thickness})
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      OutlinePoint q{};
      q.kind = 1;
      q.selected = q.selectable = 1;
      q.position[0] = p->position[0];
      q.position[1] = p->position[1] - height;
      q.position[2] = p->position[2];
      q.materials[0] = o->material2;
      q.materials[1] = o->material3;
      q.materials[2] = p->materials[2];
      q.materials[3] = p->materials[3];
      points.push_back(q);
    }
  for (size_t i = 0; i + 1 < points.size(); ++i) points[i].next = &points[i + 1];
  ObjectRecord prism = PrismOf(o);
  prism.firstPoint = points.empty() ? nullptr : &points.front();
  WriteObjectFilePoints(&prism);
}

void WriteCabinetPieceRecord(const ObjectRecord* piece) {
  if (!piece) return;
  WriteInt16BE(kTagObject);
  WriteObjectHeaderBlockForExport(piece);
  WriteObjectPointBlocksForExport(piece);
}

bool ExportCabinetObjectFile(const char* path) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->firstFloor || !design->workingFloor || !path || !*path) return false;
  ResetStreamState();
  BeginBufferedWrite();
  Stream.writeVersion = kExportVersion;
  WriteObjectFileHeader();
  WriteEmptySettingsBlock();
  WriteObjectFileLayer(design->firstFloor);
  for (ObjectRecord* o = design->workingFloor->firstObject; o; o = o->next) {
    if (o->kind == ObjectKind::Floor) WriteCabinetPieceRecord(o);
    else if (o->kind == ObjectKind::ModellerPart) WriteObjectFileRecord(o);
  }
  WriteInt16BE(kTagLayersEnd);
  return ReplaceFileWithBufferedWrite(path);
}
