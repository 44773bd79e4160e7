#include "core/appearance/palettes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/program/builder_steps.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/kinds/roof_attachment.h"
#include "core/appearance/texture_table.h"

namespace {

void FreeEntries(PaletteRecord* palette) {
  for (PaletteEntry* e = palette->entries; e;) {
    PaletteEntry* next = e->next;
    std::free(e->itemName);
    std::free(e->paintFile);
    std::free(e);
    e = next;
  }
  palette->entries = nullptr;
}

void SetDefaultGroups(PaletteRecord* palette, bool collapsed) {
  for (int g = 0; g < kPaletteGroups; ++g) {
    std::snprintf(palette->groupNames[g], kPaletteGroupNameBytes, "%s%d", LookupUiText("Group "), g + 1);
    palette->groupCollapsed[g] = collapsed ? 1 : 0;
  }
}

void CopyName(char* field, const char* name) {
  std::snprintf(field, kPaletteNameBytes, "%s", name ? name : "");
}

}  // namespace

char* DuplicatePaletteText(const char* text) {
  if (!text || !*text) return nullptr;
  return strdup(text);
}

PaletteRecord* NewUnlinkedPalette(const char* name, bool collapsed) {
  auto* palette = static_cast<PaletteRecord*>(std::calloc(1, sizeof(PaletteRecord)));
  if (!palette) return nullptr;
  CopyName(palette->name, name);
  SetDefaultGroups(palette, collapsed);
  for (int32_t id = 1; id <= kPaletteEntries; ++id) AppendPaletteEntry(palette, id);
  int count = 0;
  for (PaletteEntry* e = palette->entries; e; e = e->next) ++count;
  if (count != kPaletteEntries) {
    FreeUnlinkedPalette(palette);
    return nullptr;
  }
  return palette;
}

void FreeUnlinkedPalette(PaletteRecord* palette) {
  if (!palette) return;
  FreeEntries(palette);
  std::free(palette);
}

void FreePaletteList(PaletteRecord** head) {
  if (!head) return;
  for (PaletteRecord* p = *head; p;) {
    PaletteRecord* next = p->next;
    FreeUnlinkedPalette(p);
    p = next;
  }
  *head = nullptr;
}

PaletteRecord* CreateDefaultPalette() {
  if (!ActiveDesign) return nullptr;
  PaletteRecord* palette = NewUnlinkedPalette(LookupUiText("Default Palette"), false);
  if (!palette) return nullptr;
  PaletteRecord** link = &ActiveDesign->palettes;
  PaletteRecord* last = nullptr;
  while (*link) {
    last = *link;
    link = &(*link)->next;
  }
  palette->previous = last;
  *link = palette;
  return palette;
}

void AppendPaletteEntry(PaletteRecord* palette, int32_t id) {
  if (!palette) return;
  auto* entry = static_cast<PaletteEntry*>(std::calloc(1, sizeof(PaletteEntry)));
  if (!entry) return;
  entry->id = id;
  entry->values[0] = entry->values[1] = 100;
  for (int i = 0; i < 3; ++i) entry->reserved[i] = entry->colour[i] = 255;
  PaletteEntry** link = &palette->entries;
  PaletteEntry* last = nullptr;
  while (*link) {
    last = *link;
    link = &(*link)->next;
  }
  entry->previous = last;
  *link = entry;
}

bool FreePalette(PaletteRecord* palette) {
  if (!ActiveDesign || !palette) return false;
  if (palette->previous) palette->previous->next = palette->next;
  else if (ActiveDesign->palettes == palette) ActiveDesign->palettes = palette->next;
  if (palette->next) palette->next->previous = palette->previous;
  FreeUnlinkedPalette(palette);
  return true;
}

void FreeDesignPalettes() {
  if (ActiveDesign) FreePaletteList(&ActiveDesign->palettes);
}

PaletteRecord* GetActivePalette() {
  if (!ActiveDesign) return nullptr;
  for (PaletteRecord* p = ActiveDesign->palettes; p; p = p->next)
    if (p->selected) return p;
  return nullptr;
}

PaletteEntry* GetActivePaletteEntries() {
  PaletteRecord* p = GetActivePalette();
  return p ? p->entries : nullptr;
}

PaletteRecord* FindPaletteByName(const char* name) {
  if (!ActiveDesign || !name) return nullptr;
  for (PaletteRecord* p = ActiveDesign->palettes; p; p = p->next)
    if (std::strcmp(p->name, name) == 0) return p;
  return nullptr;
}

bool PaletteNameExists(const char* name) { return FindPaletteByName(name) != nullptr; }

void MarkPaletteSelected(const char* name) {
  if (!ActiveDesign) return;
  for (PaletteRecord* p = ActiveDesign->palettes; p; p = p->next)
    p->selected = name && std::strcmp(p->name, name) == 0 ? 1 : 0;
}

PaletteEntry* FindEntryInPalette(const PaletteRecord* palette, int32_t id) {
  if (!palette) return nullptr;
  for (PaletteEntry* e = palette->entries; e; e = e->next)
    if (e->id == id) return e;
  return nullptr;
}

PaletteEntry* FindPaletteEntry(int32_t id) { return FindEntryInPalette(GetActivePalette(), id); }

void CopyPaletteEntry(const PaletteEntry* source, PaletteEntry* target) {
  if (!source || !target || source == target) return;
  target->kind = source->kind;
  std::memcpy(target->colour, source->colour, sizeof target->colour);
  target->material = source->material;
  std::memcpy(target->values, source->values, sizeof target->values);
  char* item = DuplicatePaletteText(source->itemName);
  char* paint = DuplicatePaletteText(source->paintFile);
  std::free(target->itemName);
  std::free(target->paintFile);
  target->itemName = item;
  target->paintFile = paint;
}

void CopyPaletteContents(const PaletteRecord* source, PaletteRecord* target) {
  if (!source || !target || source == target) return;
  std::memcpy(target->groupCollapsed, source->groupCollapsed, sizeof target->groupCollapsed);
  std::memcpy(target->groupNames, source->groupNames, sizeof target->groupNames);
  const PaletteEntry* s = source->entries;
  for (PaletteEntry* t = target->entries; s && t; s = s->next, t = t->next) CopyPaletteEntry(s, t);
}

void StorePaletteEntry(int32_t id, const PaletteEntry* source) {
  PaletteEntry* target = FindPaletteEntry(id);
  if (!target || !source) return;
  CopyPaletteEntry(source, target);
  if (target->kind == kSwatchColour) target->material = 0;
  if (target->kind == kSwatchMaterial || target->kind == kSwatchCustomTexture)
    target->colour[0] = target->colour[1] = target->colour[2] = 255;
  if (target->kind == kSwatchCustomTexture) target->material = 0;
}

bool CopyActivePaletteTo(const char* name, bool makeActive, bool* activated) {
  if (activated) *activated = false;
  PaletteRecord* active = GetActivePalette();
  if (!active || !name) return false;
  PaletteRecord* target = FindPaletteByName(name);
  if (!target) target = CreateDefaultPalette();
  if (!target) return false;
  CopyName(target->name, name);
  if (target == active) return true;
  CopyPaletteContents(active, target);
  if (makeActive) {
    active->selected = 0;
    target->selected = 1;
    if (activated) *activated = true;
  }
  return true;
}

// ===================================================================== resolvers
PaletteColour ResolveColourIn(const PaletteRecord* palette, int32_t code) {
  if (IsPaletteReference(code))
    if (const PaletteEntry* e = FindEntryInPalette(palette, PaletteReferenceId(code)); e && e->kind == kSwatchColour)
      return {e->colour[0], e->colour[1], e->colour[2]};
  return {255, 255, 255};
}

PalettePercentPair ResolvePercentPairIn(const PaletteRecord* palette, int32_t code) {
  if (IsPaletteReference(code))
    if (const PaletteEntry* e = FindEntryInPalette(palette, PaletteReferenceId(code)))
      return {e->values[0], e->values[1]};
  return {100, 100};
}

int32_t ResolveMaterialIn(const PaletteRecord* palette, int32_t code) {
  if (!IsPaletteReference(code)) return code;
  const PaletteEntry* e = FindEntryInPalette(palette, PaletteReferenceId(code));
  if (!e) return 0;
  if (e->kind == kSwatchMaterial) return e->material;
  if (e->kind == kSwatchCustomTexture) return RegisterTextureName(e->itemName);
  return 0;
}

PaletteColour ResolvePaletteColor(int32_t code) { return ResolveColourIn(GetActivePalette(), code); }
PalettePercentPair ResolvePalettePercentPair(int32_t code) { return ResolvePercentPairIn(GetActivePalette(), code); }
int32_t ResolvePaletteMaterial(int32_t code) { return ResolveMaterialIn(GetActivePalette(), code); }

// ===================================================================== material fields
MaterialField::MaterialField(void* wallSide, int slot)
    : form_(Form::kWallSide), material_(&static_cast<WallSideRecord*>(wallSide)->materials[slot]), side_(wallSide),
      slot_(slot) {}

RGB16 MaterialField::colour() const {
  if (form_ == Form::kWallSide) {
    WallFinish f = GetWallFinish(static_cast<const WallSideRecord*>(side_), slot_);
    return {f.colour[0], f.colour[1], f.colour[2]};
  }
  return *colour_;
}

void MaterialField::setColour(const RGB16& colour) {
  if (form_ != Form::kWallSide) {
    *colour_ = colour;
    return;
  }
  auto* side = static_cast<WallSideRecord*>(side_);
  WallFinish f = GetWallFinish(side, slot_);
  f.colour[0] = colour.red;
  f.colour[1] = colour.green;
  f.colour[2] = colour.blue;
  SetWallFinish(side, slot_, f);
}

void MaterialField::setPair(int16_t first, int16_t second) {
  if (form_ == Form::kPlain) {
    *pair_ = {first, second};
  } else if (form_ == Form::kWallSide) {
    auto* side = static_cast<WallSideRecord*>(side_);
    WallFinish f = GetWallFinish(side, slot_);
    f.values[0] = first;
    f.values[1] = second;
    SetWallFinish(side, slot_, f);
  }
}

void VisitMaterialFields(ObjectRecord* o, void (*visit)(MaterialField& field, void* context), void* context) {
  if (!o) return;
  auto take = [&](MaterialField field) { visit(field, context); };
  take({&o->material1, &o->fillColour, &o->valuePairs[4]});
  take({&o->material2, &o->colour2, &o->valuePairs[0]});
  take({&o->material3, &o->colour3, &o->valuePairs[1]});
  take({&o->material4, &o->colour4, &o->valuePairs[2]});
  take({&o->material5, &o->colour5, &o->valuePairs[3]});
  const bool wall = o->kind == ObjectKind::Wall;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    take({&p->materials[0], &p->colourA, &p->valuePairs[0]});
    take({&p->materials[1], &p->colourB, &p->valuePairs[1]});
    if (!wall) continue;
    for (void* side : p->sides)
      if (side)
        for (int slot = 0; slot < 5; ++slot) take(MaterialField(side, slot));
  }
  // The openings of a wall and the skylights and dormers of a roof keep their finishes in their
  // own kind data; they count as the host's whether or not the host has its parts built yet.
  const bool roof = o->kind == ObjectKind::Roof || o->kind == ObjectKind::FreehandRoof;
  if (!wall && !roof) return;
  for (ObjectRecord* c = o->firstChild; c; c = c->next) {
    if (!c->kindData) continue;
    if (wall) {
      auto* data = static_cast<OpeningData*>(c->kindData);
      for (OpeningData::Side& s : data->sides) take({&s.material, &s.colour, nullptr});
    } else if (c->kind == ObjectKind::Skylight || c->kind == ObjectKind::Dormer) {
      auto* data = static_cast<RoofAttachmentData*>(c->kindData);
      take({&data->material, &data->firstColour, nullptr});
      take({&data->secondMaterial, &data->secondColour, nullptr});
    }
  }
}

// ===================================================================== refresh walks
namespace {

// The swatch ids whose users are wanted (index 1 to 150).
struct WantedSwatches {
  bool ids[kPaletteEntries + 1] = {};
};

bool UsesWanted(ObjectRecord* o, const WantedSwatches& wanted) {
  bool uses = false;
  ForEachMaterialField(o, [&](MaterialField& f) {
    int32_t code = f.material();
    if (!uses && IsPaletteReference(code)) {
      int32_t id = PaletteReferenceId(code);
      uses = id <= kPaletteEntries && wanted.ids[id];
    }
  });
  return uses;
}

void RefreshObject(ObjectRecord* o, const WantedSwatches& wanted) {
  if (!o) return;
  RaiseBusyTick();
  const bool uses = UsesWanted(o, wanted);
  for (ObjectRecord* c = o->firstChild; c; c = c->next) RefreshObject(c, wanted);
  if (!uses || o->kind == ObjectKind::Group) return;
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
  RebuildGeneratedParts(o);
  RaiseObjectsChanged(o, kChangeRebuild3D);
}

void RefreshUsers(const WantedSwatches& wanted) {
  if (!ActiveDesign) return;
  BusyScope busy;
  WholeFloorWorkScope wholeFloors;
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    for (ObjectRecord* o = layer->firstObject; o; o = o->next) RefreshObject(o, wanted);
}

}  // namespace

void RefreshPaletteUsers(int32_t id) {
  WantedSwatches wanted;
  if (id >= 1 && id <= kPaletteEntries) wanted.ids[id] = true;
  RefreshUsers(wanted);
}

void RefreshAllPaletteUsers() {
  WantedSwatches wanted;
  for (PaletteEntry* e = GetActivePaletteEntries(); e; e = e->next)
    if (e->kind != kSwatchColour && e->id >= 1 && e->id <= kPaletteEntries) wanted.ids[e->id] = true;
  RefreshUsers(wanted);
}
