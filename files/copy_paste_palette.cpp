/*
 * Holds one snapshot palette between a Copy and the pastes that follow, and turns palette
 * references in pasted objects into plain values. References are resolved against the snapshot,
 * while swatches to link to are sought in the palette active at the paste; the same id can name
 * different swatches in the two.
 */
#include "files/copy_paste_palette.h"

#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/appearance/texture_table.h"

HWND PaletteBarWindow = nullptr;

namespace {
PaletteRecord* ClipboardPalette = nullptr;

// Widens an 8-bit channel to 16 bits with full scale kept: 255 * 257 = 65535, 128 * 257 = 32896.
uint16_t ToObjectScale(int16_t channel) { return static_cast<uint16_t>(channel * 257); }
}  // namespace

void FreeClipboardPalette() {
  FreeUnlinkedPalette(ClipboardPalette);
  ClipboardPalette = nullptr;
}

void BuildClipboardPalette() {
  // Freed before the active palette is looked up, so a Copy without one does not keep an earlier
  // snapshot.
  FreeClipboardPalette();
  const PaletteRecord* active = GetActivePalette();
  if (!active) return;
  ClipboardPalette = NewUnlinkedPalette(LookupUiText("ClipBoard Palette"), true);
  CopyPaletteContents(active, ClipboardPalette);
}

bool ClipboardPaletteExists() { return ClipboardPalette != nullptr; }

PaletteColour ResolveClipboardColor(int32_t code) { return ResolveColourIn(ClipboardPalette, code); }
PalettePercentPair ResolveClipboardPercentPair(int32_t code) { return ResolvePercentPairIn(ClipboardPalette, code); }
int32_t ResolveClipboardMaterial(int32_t code) { return ResolveMaterialIn(ClipboardPalette, code); }

int32_t FindPaletteEntryForMaterial(int32_t material, const RGB16& colour) {
  for (const PaletteEntry* e = GetActivePaletteEntries(); e; e = e->next) {
    switch (e->kind) {
      case kSwatchColour:
        if (material == 0 && ToObjectScale(e->colour[0]) == colour.red &&
            ToObjectScale(e->colour[1]) == colour.green && ToObjectScale(e->colour[2]) == colour.blue)
          return e->id;
        break;
      case kSwatchMaterial:
        if (e->material == material) return e->id;
        break;
      case kSwatchCustomTexture:
        // Registering the name yields a texture id to compare with, so a search can add entries to
        // the texture table.
        if (RegisterTextureName(e->itemName) == material) return e->id;
        break;
      default:
        break;  // an empty swatch: the search goes on
    }
  }
  return 0;
}

void ReplacePaletteReferences(ObjectRecord* object, bool relink) {
  if (!ActiveDesign || !object) return;
  ForEachMaterialField(object, [relink](MaterialField& field) {
    const int32_t code = field.material();
    if (!IsPaletteReference(code)) return;
    const PaletteColour c = ResolveClipboardColor(code);
    const PalettePercentPair pair = ResolveClipboardPercentPair(code);
    field.setPair(pair.first, pair.second);
    const int32_t material = ResolveClipboardMaterial(code);
    field.setMaterial(material);
    const RGB16 colour = {ToObjectScale(c.red), ToObjectScale(c.green), ToObjectScale(c.blue)};
    field.setColour(colour);
    if (!relink) return;
    // Red (255, 0, 0) in snapshot swatch 3 has become material 0 with red 65535; if swatch 7 is
    // the first match, the field now refers to 7. Without a match the plain value stays.
    if (const int32_t id = FindPaletteEntryForMaterial(material, colour)) field.setMaterial(PaletteReference(id));
  });
  for (ObjectRecord* c = object->firstChild; c; c = c->next) ReplacePaletteReferences(c, relink);
  // Tested after the recursion, so the children of a group are still replaced and rebuilt.
  if (object->kind == ObjectKind::Group) return;
  ComputeOutlineBounds(object);
  AssignRowValuesToPoints(object);
  RebuildGeneratedParts(object);
}
