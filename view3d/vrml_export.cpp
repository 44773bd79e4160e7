#include "view3d/vrml_export.h"

#include <charconv>
#include <cstdio>

#include "core/design.h"
#include "view3d/render_items.h"

namespace {

constexpr int16_t kSkippedRoleA = 8, kSkippedRoleB = 131;

// A value as "%0.2f" writes it (both round the exact binary value), without printf's cost.
void Fixed2(std::string& out, double v) {
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2);
  out.append(text, r.ptr);
}

void Three(std::string& out, double a, double b, double c) {
  Fixed2(out, a);
  out += ' ';
  Fixed2(out, b);
  out += ' ';
  Fixed2(out, c);
}

}  // namespace

void WriteVrmlHeader(std::string& out, const DesignSettings& s) {
  out += "#VRML V2.0 utf8\n";
  char text[96];
  std::snprintf(text, sizeof text, "Viewpoint {position 0 %ld %ld}\n", static_cast<long>(s.eyeElevation + 0.5f),
                static_cast<long>(s.planRight + 0.5f));
  out += text;
}

void WriteVrmlPolygon(std::string& out, const RenderItem* item) {
  if (!item) return;
  const RGB16 c = RenderItemAppearance(item).colour;
  for (const RenderFace* f = item->faces; f; f = f->next) {
    if (!f->vertices || f->count <= 0) continue;
    out += "Shape {\nappearance Appearance {\nmaterial Material {\nambientIntensity .35\n";
    out += "diffuseColor ";
    Three(out, c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0);
    out += '\n';
    out += "}\n}\ngeometry IndexedFaceSet {\ncoord Coordinate {\npoint [";
    for (int32_t i = 0; i < f->count; ++i) {
      const OutlineVertex& v = f->vertices[i];
      Three(out, v.x, 0.0f - v.y, v.z);  // 0 - y: no "-0.00"
      out += i + 1 < f->count ? ",\n" : "]\n}\n";
    }
    out += "coordIndex [";
    for (int32_t i = 0; i < f->count; ++i) {
      char index[24];
      const auto r = std::to_chars(index, index + sizeof index, static_cast<long>(i));
      out.append(index, r.ptr);
      out += ' ';
    }
    out += "]\nconvex FALSE\nsolid FALSE\n}\n}\n";
  }
}

void WriteVrmlObjects(std::string& out, const RenderItem* first) {
  for (const RenderItem* item = first; item; item = item->next) {
    if (item->role == kSkippedRoleA || item->role == kSkippedRoleB) continue;
    for (const RenderItem* hole = item->holes; hole; hole = hole->next) WriteVrmlPolygon(out, hole);
    WriteVrmlPolygon(out, item);
    for (const RenderItem* sub = item->attached; sub; sub = sub->next) WriteVrmlPolygon(out, sub);
  }
}
