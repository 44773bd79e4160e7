// A design written out field by field, one line a field, for the tests and fuzz targets that check
// that a file the program writes reads back as the design it was written from: every floor with
// every object and its stored fields (kind, subtype, colours, widths, materials, values, name and
// ids), every outline point with its stored fields, the kind data a file carries (an opening's
// body, a skylight's or dormer's, a text, a custom plant's image, an image panel's file, a mesh, a
// cabinet record), every child, the embedded data, the saved views and the settings block.
//
// What the readers make anew at each reading is left out: the generated parts of the builders (a
// wall's trims, a staircase's treads) and the texture ids handed to custom plants and image panels.
// A custom material is named by its texture name, since its id is a number of this run.
#pragma once

#include "core/geometry/mesh.h"
#include "core/kinds/opening_data.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/design.h"
#include "core/records/embedded_data.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/saved_views.h"
#include "core/records/settings_block.h"
#include "core/appearance/texture_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace design_fields {

class Lines {
 public:
  explicit Lines(std::vector<std::string>* out) : out_(out) {}

  void Put(const std::string& path, const char* field, const std::string& value) {
    out_->push_back(path + "." + field + "=" + value);
  }
  void Int(const std::string& path, const char* field, long long v) { Put(path, field, std::to_string(v)); }
  void Float(const std::string& path, const char* field, float v) { Put(path, field, FloatText(v)); }
  void Floats(const std::string& path, const char* field, const float* v, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + FloatText(v[i]);
    Put(path, field, text);
  }
  void FloatBits(const std::string& path, const char* field, int32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    Float(path, field, v);
  }
  void Colour(const std::string& path, const char* field, const RGB16& c) {
    Put(path, field, std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue));
  }
  void Pair(const std::string& path, const char* field, const ValuePair& p) {
    Put(path, field, std::to_string(p.first) + "," + std::to_string(p.second));
  }
  void Material(const std::string& path, const char* field, int32_t id) { Put(path, field, MaterialText(id)); }
  void Text(const std::string& path, const char* field, const char* text) {
    Put(path, field, text ? "\"" + std::string(text) + "\"" : "none");
  }
  void Bytes(const std::string& path, const char* field, const void* bytes, size_t n) {
    std::string text;
    char hex[3];
    for (size_t i = 0; i < n; ++i) {
      std::snprintf(hex, sizeof hex, "%02x", static_cast<const uint8_t*>(bytes)[i]);
      text += hex;
    }
    Put(path, field, bytes ? text : "none");
  }

  // Nine significant digits tell every float apart; every NaN is one.
  static std::string FloatText(float v) {
    if (std::isnan(v)) return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
  }
  static std::string MaterialText(int32_t id) {
    if (id < FirstCustomTextureId()) return std::to_string(id);
    const char* name = GetTextureName(id);
    return name ? "custom \"" + std::string(name) + "\"" : "custom without a name " + std::to_string(id);
  }

 private:
  std::vector<std::string>* out_;
};

void Object(Lines& out, const std::string& path, const ObjectRecord* o);

inline void ObjectList(Lines& out, const std::string& path, const ObjectRecord* first) {
  int i = 0;
  for (const ObjectRecord* o = first; o; o = o->next) Object(out, path + "[" + std::to_string(i++) + "]", o);
  out.Int(path, "count", i);
}

inline int IndexOfPoint(const ObjectRecord* owner, const OutlinePoint* point) {
  int i = 0;
  for (const OutlinePoint* p = owner ? owner->firstPoint : nullptr; p; p = p->next, ++i)
    if (p == point) return i;
  return point ? -2 : -1;
}

// The kinds whose materials the reader hands a fresh texture id of its own at every reading.
inline bool TakesFreshTextureIds(const ObjectRecord* o) {
  return o->kind == ObjectKind::ImagePanel || (o->kind == ObjectKind::Plant && o->subtype == kSubtypeLibraryPlant);
}

inline void WallSide(Lines& out, const std::string& path, const WallSideRecord* side) {
  if (!side) {
    out.Put(path, "side", "none");
    return;
  }
  out.Int(path, "lowerCode", side->lowerCode);
  out.Int(path, "crownCode", side->crownCode);
  for (int i = 0; i < 2; ++i) {
    if (side->profiles[i]) Object(out, path + ".profile" + std::to_string(i), side->profiles[i]);
  }
  for (int i = 0; i < 5; ++i) {
    const std::string finish = path + ".finish" + std::to_string(i);
    out.Material(finish, "material", side->materials[i]);
    out.Colour(finish, "colour", side->colours[i]);
    out.Pair(finish, "pair", side->valuePairs[i]);
  }
}

inline void Point(Lines& out, const std::string& path, const ObjectRecord* owner, const OutlinePoint* p) {
  out.Int(path, "kind", p->kind);
  out.Int(path, "selected", p->selected);
  out.Int(path, "selectable", p->selectable);
  out.Int(path, "mark", p->mark);
  out.Floats(path, "inHandle", p->inHandle, 3);
  out.Floats(path, "position", p->position, 3);
  out.Floats(path, "outHandle", p->outHandle, 3);
  out.Floats(path, "fourth", p->fourth, 3);
  if (!TakesFreshTextureIds(owner)) {
    out.Material(path, "materialA", p->materials[0]);
    out.Material(path, "materialB", p->materials[1]);
  }
  out.FloatBits(path, "mappingU", p->materials[2]);
  out.FloatBits(path, "mappingV", p->materials[3]);
  out.Floats(path, "rowFactors", p->rowFactors, 2);
  out.Colour(path, "colourA", p->colourA);
  out.Colour(path, "colourB", p->colourB);
  out.Float(path, "elevation", p->elevation);
  out.Int(path, "value", p->value);
  out.Int(path, "shortValue0", p->shortValues[0]);
  out.Int(path, "shortValue1", p->shortValues[1]);
  out.Int(path, "flags", p->flags);
  for (int i = 0; i < 5; ++i) out.FloatBits(path, ("value" + std::to_string(i)).c_str(), p->values[i]);
  out.Pair(path, "pair0", p->valuePairs[0]);
  out.Pair(path, "pair1", p->valuePairs[1]);
  out.Int(path, "pointId", p->pointId);
  if (owner->kind == ObjectKind::Wall)
    for (int i = 0; i < 2; ++i)
      WallSide(out, path + ".side" + std::to_string(i), static_cast<const WallSideRecord*>(p->sides[i]));
}

inline void Opening(Lines& out, const std::string& path, const ObjectRecord* o, const OpeningData* d) {
  out.Int(path, "openingKind", d->kind);
  out.Int(path, "style", d->style);
  out.Int(path, "hostPointA", IndexOfPoint(o->parent, d->hostPointA));
  out.Int(path, "hostPointB", IndexOfPoint(o->parent, d->hostPointB));
  out.Float(path, "centreFromA", d->centreFromA);
  out.Float(path, "centreToB", d->centreToB);
  out.Float(path, "openingWidth", d->width);
  out.Float(path, "openingHeight", d->height);
  out.Float(path, "openingElevation", d->elevation);
  out.Int(path, "flip", d->flip);
  out.Float(path, "swingOrOffset", d->swingOrOffset);
  out.Int(path, "swingSideOrVFlip", d->swingSideOrVFlip);
  out.Int(path, "optionA", d->optionA);
  out.Int(path, "optionB", d->optionB);
  out.Float(path, "trimWidth", d->trimWidth);
  // The parts of the styles whose parts a file carries; the others' are built anew.
  if (d->style == 512 || d->style == 626)
    for (int i = 0; i < kOpeningPartLists; ++i) ObjectList(out, path + ".parts" + std::to_string(i), d->partLists[i]);
  for (int s = 0; s < 2; ++s) {
    const std::string side = path + ".openingSide" + std::to_string(s);
    out.Int(side, "hasAttachment", d->sides[s].hasAttachment);
    out.Material(side, "material", d->sides[s].material);
    out.Int(side, "textureWidth", d->sides[s].textureWidth);
    out.Int(side, "textureHeight", d->sides[s].textureHeight);
    out.Colour(side, "colour", d->sides[s].colour);
    if (d->sides[s].hasAttachment && d->sides[s].attachment) Object(out, side + ".attachment", d->sides[s].attachment);
  }
}

inline void RoofItem(Lines& out, const std::string& path, const RoofAttachmentData* d) {
  out.Int(path, "itemKind", d->kind);
  out.Int(path, "shape", d->shape);
  out.Float(path, "itemWidth", d->width);
  out.Float(path, "depth", d->depth);
  out.Float(path, "trimWidth", d->trimWidth);
  out.Float(path, "angle", d->angle);
  out.Int(path, "planeSubtype", d->planeSubtype);
  out.Int(path, "flipX", d->flipX);
  out.Int(path, "flipZ", d->flipZ);
  if (d->kind == ObjectKind::Skylight && d->shape == 806)
    for (int i = 0; i < kSkylightDefinitionLists; ++i)
      ObjectList(out, path + ".definition" + std::to_string(i), d->definitionParts[i]);
  out.Colour(path, "firstColour", d->firstColour);
  out.Material(path, "material", d->material);
  out.Int(path, "textureWidth", d->textureWidth);
  out.Int(path, "textureHeight", d->textureHeight);
  out.Colour(path, "secondColour", d->secondColour);
  out.Material(path, "secondMaterial", d->secondMaterial);
  out.Int(path, "secondTextureWidth", d->secondTextureWidth);
  out.Int(path, "secondTextureHeight", d->secondTextureHeight);
}

inline void Mesh(Lines& out, const std::string& path, const MeshHeader* mesh) {
  out.Text(path, "meshName", mesh->name);
  out.Float(path, "meshAngle", mesh->angle);
  out.Int(path, "flippedHorizontally", mesh->flippedHorizontally);
  out.Int(path, "flippedVertically", mesh->flippedVertically);
  int i = 0;
  for (const MeshPart* part = mesh->firstPart; part; part = part->next, ++i) {
    const std::string at = path + ".meshPart" + std::to_string(i);
    out.Int(at, "vertexCount", part->vertexCount);
    const size_t n = part->vertexCount > 0 ? static_cast<size_t>(part->vertexCount) : 0;
    if (part->positions) out.Floats(at, "positions", part->positions, static_cast<int>(3 * n));
    if (part->texCoords) out.Floats(at, "texCoords", part->texCoords, static_cast<int>(2 * n));
    if (part->normals) out.Floats(at, "normals", part->normals, static_cast<int>(3 * n));
    out.Material(at, "material", part->value);
    for (int k = 0; k < 5; ++k) out.Int(at, ("short" + std::to_string(k)).c_str(), part->shortValues[k]);
    out.Int(at, "value2", part->value2);
    for (int k = 0; k < 3; ++k) out.Int(at, ("more" + std::to_string(k)).c_str(), part->moreValues[k]);
  }
  out.Int(path, "meshParts", i);
}

inline void KindData(Lines& out, const std::string& path, const ObjectRecord* o) {
  const bool text = o->kind == ObjectKind::Text || o->kind == ObjectKind::TextBlock;
  if (o->parent && IsOpeningKind(o->kind) && o->kindData &&
      (o->parent->kind == ObjectKind::Wall || o->parent->kind == ObjectKind::Deck)) {
    Opening(out, path, o, static_cast<const OpeningData*>(o->kindData));
  } else if ((o->kind == ObjectKind::Skylight || o->kind == ObjectKind::Dormer) && o->kindData) {
    RoofItem(out, path, static_cast<const RoofAttachmentData*>(o->kindData));
  } else if (text) {
    out.Text(path, "text", static_cast<const char*>(o->kindData));
    out.Bytes(path, "font", o->buffer, o->buffer ? static_cast<size_t>(o->bufferSize) : 0);
  } else if (o->kind == ObjectKind::Plant && o->subtype == kSubtypeLibraryPlant) {
    out.Text(path, "image", static_cast<const char*>(o->kindData));
  } else if (o->kind == ObjectKind::ImagePanel) {
    out.Text(path, "image", static_cast<const char*>(o->buffer));
  } else if (IsMeshGroup(o)) {
    if (const MeshHeader* mesh = GetMesh(o)) Mesh(out, path, mesh);
  } else if (o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup && o->kindData) {
    out.Bytes(path, "cabinet", o->kindData, sizeof(CabinetRecord));
  }
}

// The children a file carries: a wall's or deck's openings, a roof's skylights and dormers (its
// roof planes are built anew), every child of anything else.
inline bool IsStoredChild(const ObjectRecord* parent, const ObjectRecord* child) {
  switch (parent->kind) {
    case ObjectKind::Wall:
    case ObjectKind::Deck: return IsOpeningKind(child->kind);
    case ObjectKind::Roof:
    case ObjectKind::FreehandRoof: return child->kind == ObjectKind::Skylight || child->kind == ObjectKind::Dormer;
    default: return true;
  }
}

inline void StoredChildren(Lines& out, const std::string& path, const ObjectRecord* o) {
  int i = 0;
  for (const ObjectRecord* c = o->firstChild; c; c = c->next)
    if (IsStoredChild(o, c)) Object(out, path + "[" + std::to_string(i++) + "]", c);
  if (i) out.Int(path, "count", i);
}

inline void Object(Lines& out, const std::string& path, const ObjectRecord* o) {
  out.Int(path, "kind", o->kind);
  if (o->kind == ObjectKind::Group) out.Int(path, "groupId", o->groupId);
  out.Int(path, "closed", o->closed);
  out.Int(path, "flag", o->flag);
  out.Colour(path, "penColour", o->penColour);
  out.Int(path, "interiorFlag", o->interiorFlag);
  out.Int(path, "shadowFlag", o->shadowFlag);
  out.Int(path, "terrainCutMark", o->terrainCutMark);
  out.Colour(path, "fillColour", o->fillColour);
  out.Float(path, "width", o->width);
  out.Int(path, "penStyle", o->penStyle);
  out.Int(path, "fillStyle", o->fillStyle);
  out.Int(path, "rows", o->rows);
  out.Int(path, "pointCount", o->pointCount);
  out.Int(path, "facingFlag", o->facingFlag);
  out.Int(path, "facingSign", o->facingSign);
  out.Floats(path, "mappingRect0", o->mappingRects[0], 4);
  out.Floats(path, "mappingRect1", o->mappingRects[1], 4);
  out.Int(path, "mappingPlane", o->mappingPlane);
  out.Float(path, "age", o->age);
  out.Int(path, "subtype", o->subtype);
  if (!TakesFreshTextureIds(o)) {
    out.Material(path, "material1", o->material1);
    out.Material(path, "material2", o->material2);
    out.Material(path, "material3", o->material3);
    out.Material(path, "material4", o->material4);
    out.Material(path, "material5", o->material5);
  }
  out.Colour(path, "colour2", o->colour2);
  out.Colour(path, "colour3", o->colour3);
  out.Colour(path, "colour4", o->colour4);
  out.Colour(path, "colour5", o->colour5);
  out.Float(path, "elevation", o->elevation);
  out.Int(path, "floatFlag", o->floatFlag);
  for (int i = 0; i < 5; ++i) out.Pair(path, ("pair" + std::to_string(i)).c_str(), o->valuePairs[i]);
  out.Int(path, "planCategories", o->planCategories);
  out.Floats(path, "kindValues", o->kindValues, 5);
  out.Int(path, "alignment", o->alignment);
  // A text keeps its font in the kind value while it is open; the file's bytes there mean nothing.
  if (o->kind != ObjectKind::Text && o->kind != ObjectKind::TextBlock) out.Int(path, "kindValue", o->kindValue);
  out.Text(path, "name", o->name);
  out.Int(path, "objectId", o->objectId);
  out.Int(path, "flag53", o->flag53);
  out.FloatBits(path, "reserved54", o->reserved54);
  out.Int(path, "linkId", o->linkId);
  out.Floats(path, "box", o->box, 6);
  int i = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
    Point(out, path + ".point" + std::to_string(i++), o, p);
  out.Int(path, "points", i);
  KindData(out, path, o);
  StoredChildren(out, path + ".child", o);
}

}  // namespace design_fields

// The design, field by field (see above). Without `viewSettings` the settings that only show the
// design as the user works on it (the plans shown, the working elevation and the elevation pane,
// which an undo step puts as the program shows them) are left out.
inline std::vector<std::string> DesignFieldLines(DesignRecord* design, bool viewSettings = true) {
  std::vector<std::string> lines;
  if (!design) return lines;
  design_fields::Lines out(&lines);
  int f = 0;
  for (const LayerRecord* layer = design->firstFloor; layer; layer = layer->next, ++f) {
    const std::string path = "floor" + std::to_string(f);
    out.Text(path, "name", layer->name);
    out.Int(path, "active", layer->active);
    out.Float(path, "floorHeight", layer->floorHeight);
    design_fields::ObjectList(out, path + ".object", layer->firstObject);
  }
  out.Int("design", "floors", f);
  for (const EmbeddedDataBlock* b = design->embeddedData; b; b = b->next)
    out.Bytes("embedded" + std::to_string(b->toolId), "data", b->data, b->data ? static_cast<size_t>(b->length) : 0);
  int v = 0;
  for (const SavedView* view = design->savedViews; view; view = view->next)
    out.Text("view" + std::to_string(v++), "name", view->name);
  if (design->settings) {
    std::vector<uint8_t> block(kSettingsBlockBytes);
    EncodeSettingsBlock(design->settings, std::span<uint8_t, kSettingsBlockBytes>(block.data(), kSettingsBlockBytes));
    // The id counters move on with every object a builder makes and frees while reading; they
    // only have to stay above the ids in use. The changed mark says whether the design was edited
    // since it was saved (an undo step sets it), not what it is.
    for (size_t at : {offsetof(DesignSettings, nextObjectId), offsetof(DesignSettings, nextPointId),
                      offsetof(DesignSettings, modified)})
      std::memset(block.data() + 4 + at, 0, sizeof(int32_t));
    struct Field {
      size_t offset, length;
    };
    const Field viewFields[] = {
        {offsetof(DesignSettings, visiblePlans), sizeof(DesignSettings::visiblePlans)},
        {offsetof(DesignSettings, planDisplayMasks), sizeof(DesignSettings::planDisplayMasks)},
        {offsetof(DesignSettings, currentPlan), sizeof(DesignSettings::currentPlan)},
        {offsetof(DesignSettings, workingElevation), sizeof(DesignSettings::workingElevation)},
        {offsetof(DesignSettings, elevationPane), sizeof(DesignSettings::elevationPane)},
        {offsetof(DesignSettings, wallFoundation), sizeof(DesignSettings::wallFoundation)}};
    if (!viewSettings)
      for (const Field& f : viewFields) std::memset(block.data() + 4 + f.offset, 0, f.length);
    for (size_t at = 0; at < block.size(); at += 32)
      out.Bytes("settings@" + std::to_string(at), "bytes", block.data() + at, std::min<size_t>(32, block.size() - at));
  }
  return lines;
}

// The first line where two designs' field lines differ, with the line of each ("" when they agree).
inline std::string FirstDesignDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return "first: " + a[i].substr(0, 300) + "\nthen:  " + b[i].substr(0, 300);
  if (a.size() != b.size())
    return "first has " + std::to_string(a.size()) + " lines, then " + std::to_string(b.size()) + ": " +
           (a.size() > n ? a[n] : b[n]).substr(0, 300);
  return "";
}
