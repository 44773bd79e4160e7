/*
 * Applies a dropped material, texture, colour or palette swatch to whatever the 3D pick finds
 * under the cursor. The drop functions check their input and pack it into one Drop, which
 * DropAppearance writes to the sky, the ground or the picked render item. For an item, the picked
 * surface is written first, then the rules for the owner's kind may copy the appearance to record
 * slots and outline points and rebuild derived parts, and last the owner's 3D form is updated.
 * Slots are written before a rebuild so that it runs on the new values.
 */
#include "window3d/surface_drops.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "builders/skylight_outline.h"
#include "builders/roof_cutouts.h"
#include "builders/custom_ceiling.h"
#include "builders/structure_builders.h"
#include "builders/wall_attachments.h"
#include "core/appearance/custom_texture_size.h"
#include "core/kinds/derived_parts.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/geometry/mesh.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/appearance/texture_table.h"
#include "platform/base/ini.h"
#include "platform/ui/messages.h"
#include "services/program_services.h"
#include "view3d/render_items.h"
#include "window3d/pick_3d.h"

namespace {

// The kind decides what a drop may overwrite: a material or custom texture leaves the picked
// surface's material alone when its id is 0, a colour sets that material to 0, and a palette drop
// stores its negative reference code as the material.
enum class DropKind { kMaterial, kCustom, kColour, kPalette };

struct Appearance {
  int32_t material;
  RGB16 colour;
  ValuePair values;
};

struct Drop {
  DropKind kind;
  Appearance look;
  const char* infoPath;
};

// Object kinds and part codes the rules test, as the builders give them.
constexpr int16_t kPointListKind = 10;
constexpr int32_t kPointListSolidSubtype = 191;
constexpr int16_t kCabinetPieceKind = 136;
constexpr int16_t kEdgeFaceKind = 52;
constexpr int16_t kRoofGableFace = 32;
constexpr int16_t kRoofUnderside = 33;
constexpr int16_t kRoofFascia = 34;
constexpr int16_t kRoofSoffit = 35;
constexpr int16_t kRoofTrim = 41;
constexpr int16_t kTreadKind = 43;
constexpr int16_t kPostKind = 39;
constexpr int16_t kRailKind = 44;
constexpr int32_t kPostSubtype = 156;
constexpr int32_t kTopRailSubtype = 192;
constexpr int32_t kBalusterSubtype = 193;
constexpr int32_t kFenceBoardSubtype = 154;
constexpr int32_t kFencePostSubtype = 155;

bool KeyDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

// ----- the appearance slots of the design data -----

void WriteSlot(ObjectRecord* o, int slot, const Appearance& a) {
  if (!o) return;
  switch (slot) {
    case 1:
      // Slot 1 is the odd one: it sets both pen and fill colour and keeps its value pair at index
      // 4, while slots 2 to 5 use the slot number minus 2, so slot 3 uses index 1.
      o->material1 = a.material, o->penColour = a.colour, o->fillColour = a.colour, o->valuePairs[4] = a.values;
      break;
    case 2: o->material2 = a.material, o->colour2 = a.colour, o->valuePairs[0] = a.values; break;
    case 3: o->material3 = a.material, o->colour3 = a.colour, o->valuePairs[1] = a.values; break;
    case 4: o->material4 = a.material, o->colour4 = a.colour, o->valuePairs[2] = a.values; break;
    case 5: o->material5 = a.material, o->colour5 = a.colour, o->valuePairs[3] = a.values; break;
    default: break;
  }
}

void WriteSideA(OutlinePoint* p, const Appearance& a) {
  p->materials[0] = a.material, p->colourA = a.colour, p->valuePairs[0] = a.values;
}
void WriteSideB(OutlinePoint* p, const Appearance& a) {
  p->materials[1] = a.material, p->colourB = a.colour, p->valuePairs[1] = a.values;
}
void WriteBothSides(ObjectRecord* o, const Appearance& a) {
  if (!o) return;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) WriteSideA(p, a), WriteSideB(p, a);
}

// Each child of the object's outermost group, and the object itself when it is in no group.
template <typename F>
void ForEachGroupChild(ObjectRecord* o, F f) {
  ObjectRecord* group = FindOutermostGroup(o);
  if (!group) return;
  // An object that is its own outermost group and has no parent stands alone, so f gets the object
  // itself and not its children.
  if (group == o && !o->parent) {
    f(o);
    return;
  }
  // The next pointer is read after f returns, so f may change or rebuild a child but must not free
  // it or unlink it from the list.
  for (ObjectRecord* child = group->firstChild; child; child = child->next) f(child);
}

// ----- the picked surface -----

struct Surface {
  // These point into the live data behind the picked item, and each is tested for null before use.
  // The old values let RestorePickedSurface take the write back; both it and UseTextureSize run
  // before a branch's rebuild, so the pointers need not outlive one.
  int32_t* material;
  RGB16* colour;
  int16_t* values;
  int32_t oldMaterial = 0;
  RGB16 oldColour{};
  int16_t oldValues[2] = {0, 0};
};

Surface WritePickedSurface(RenderItem* item, const Drop& d) {
  const SurfaceLook& look = RenderItemLook(item);
  Surface s{look.materialRef, look.colourRef, look.scaleRef};
  const bool materialOnlyWhenPositive = d.kind == DropKind::kMaterial || d.kind == DropKind::kCustom;
  if (s.material) {
    s.oldMaterial = *s.material;
    // Material id 0 in a material or custom drop changes only colour and values here; a colour
    // drop does store its 0, which replaces the old material of the surface.
    if (!materialOnlyWhenPositive || d.look.material > 0) *s.material = d.look.material;
  }
  if (s.colour) s.oldColour = *s.colour, *s.colour = d.look.colour;
  if (s.values) {
    s.oldValues[0] = s.values[0], s.oldValues[1] = s.values[1];
    s.values[0] = d.look.values.first, s.values[1] = d.look.values.second;
  }
  return s;
}

void RestorePickedSurface(const Surface& s) {
  if (s.material) *s.material = s.oldMaterial;
  if (s.colour) *s.colour = s.oldColour;
  if (s.values) s.values[0] = s.oldValues[0], s.values[1] = s.oldValues[1];
}

// The picked surface's value pair becomes the material's texture size (100, 100 without one).
void UseTextureSize(const Surface& s, int32_t material) {
  if (!s.values) return;
  int32_t w = 100, h = 100;
  // Ids from 20000 up belong to custom textures, whose size comes from a different lookup than
  // that of built-in materials; w and h start at 100, so a lookup that leaves them alone gives 100
  // by 100.
  if (material >= 20000) ReadCustomTextureSize(material, &w, &h);
  else ReadMaterialTextureSize(material, &w, &h);
  s.values[0] = static_cast<int16_t>(w), s.values[1] = static_cast<int16_t>(h);
}

// The face-kind codes 1..5 that the opening and skylight builders give their panes and frames.
bool IsPaneCode(int16_t code) { return code == 1 || code == 2 || code == 4 || code == 5; }

// The accessory's name from its info file: "Done" or empty leave the old one.
void RenameAccessory(ObjectRecord* accessory, const char* infoPath) {
  if (!infoPath || !*infoPath) return;
  char name[251] = {};
  // Done is also the default returned when the file, section or key is missing, so one comparison
  // covers both a missing name and a literal Done.
  GetPrivateProfileString("Description", "Name", "Done", name, sizeof name, infoPath);
  if (!name[0] || std::strcmp(name, "Done") == 0) return;
  const size_t n = std::strlen(name) + 1;
  // The record's name is heap memory released with free; the copy is made before the old name
  // goes, so a failed allocation keeps the old one.
  char* copy = static_cast<char*>(std::malloc(n));
  if (!copy) return;
  std::memcpy(copy, name, n);
  std::free(accessory->name);
  accessory->name = copy;
}

// A skylight on a roof: its slot 1 and frame parts, or the texture size of its panes.
void DropOnSkylight(const RenderItem* item, ObjectRecord* skylight, const Drop& d, const Surface& s) {
  // Pane codes are 1, 2, 4 and 5. A pane already took the drop through the picked surface, so only
  // its texture size remains to be set, and slot 1 of the skylight stays as it was.
  if (IsPaneCode(item->kind)) {
    if (d.kind != DropKind::kColour) UseTextureSize(s, d.look.material);
    return;
  }
  WriteSlot(skylight, 1, d.look);
  // A colour drop passes material 0 and the plain pair 100, 100, so a paint id held in the value
  // pair stays in slot 1 and does not go to the frame parts.
  if (d.kind == DropKind::kColour)
    PropagateMaterialToFrameParts(skylight, 0, d.look.colour, ValuePair{100, 100});
  else
    PropagateMaterialToFrameParts(skylight, d.look.material, d.look.colour, d.look.values);
}

void DropOnWall(const RenderItem* item, ObjectRecord* S, const Drop& d, const Surface& s, ObjectRecord* wall) {
  if (!S) return;
  if (S->kind == ObjectKind::Door || S->kind == ObjectKind::Window) {
    if (item->kind == 1 || item->kind == 2) {
      if (d.kind == DropKind::kColour) return;
      UseTextureSize(s, d.look.material);
    } else if (d.kind == DropKind::kColour) {
      // A colour leaves penColour as it was, where WriteSlot would have replaced it together with
      // the fill.
      S->material1 = d.look.material, S->fillColour = d.look.colour, S->valuePairs[4] = d.look.values;
    } else {
      WriteSlot(S, 1, d.look);
    }
    FitWallAttachments(wall);
  } else if (S->kind == ObjectKind::WallAccessory) {
    if (d.kind == DropKind::kCustom) RenameAccessory(S, d.infoPath);
    WriteSlot(S, 2, d.look);
    FitWallAttachments(wall);
  }
}

void DropOnRoof(const RenderItem* item, ObjectRecord* O, ObjectRecord* S, const Drop& d, const Surface& s) {
  if (S && S->kind == ObjectKind::Skylight) {
    DropOnSkylight(item, S, d, s);
  } else if (S && O->firstPoint) {
    // The roof's own record and first outline point take the appearance, not the picked part, so
    // that it is in place for the rebuild at the end.
    OutlinePoint* first = O->firstPoint;
    switch (S->kind) {
      case kRoofGableFace: WriteSideA(first, d.look); break;
      case kRoofUnderside: WriteSideB(first, d.look); break;
      case kRoofFascia:
        // A material or custom drop on this face adds nothing beyond the picked-surface write.
        if (d.kind == DropKind::kColour) first->colourB = d.look.colour, first->valuePairs[1] = d.look.values;
        else if (d.kind == DropKind::kPalette) O->material2 = d.look.material, first->colourB = d.look.colour;
        break;
      case kRoofSoffit:
        O->material3 = d.look.material;
        // A palette drop keeps the old value pair, and only a colour also puts its pair on the
        // first point.
        if (d.kind != DropKind::kPalette) O->valuePairs[1] = d.look.values;
        first->colourB = d.look.colour;
        if (d.kind == DropKind::kColour) first->valuePairs[1] = d.look.values;
        break;
      case kRoofTrim: WriteSlot(O, 2, d.look); break;
      default: break;
    }
  }
  RebuildRoof(O);
}

void DropOnFreehandRoof(const RenderItem* item, ObjectRecord* O, ObjectRecord* S, const Drop& d, const Surface& s) {
  if (S && S->kind == ObjectKind::Skylight) {
    DropOnSkylight(item, S, d, s);
  } else if (S && item->role == RenderRole::kFlatFace) {
    const float up = item->faces ? item->faces->normal[1] : 0.0f;
    // The face counts as against when normal[1] opposes facingSign: with sign 1, a value of -0.5
    // sends the drop to slot 4 and 0.5 to slot 2. An item without faces gives 0 and also lands in
    // slot 2.
    const bool against = (S->facingSign > 0 && up < 0) || (S->facingSign < 0 && up > 0);
    WriteSlot(O, against ? 4 : 2, d.look);
  } else if (S) {
    if (d.kind == DropKind::kColour) WriteSlot(O, 3, d.look);
    else if (d.kind == DropKind::kPalette) O->material3 = d.look.material, O->colour3 = d.look.colour;
  }
  RebuildFreehandRoof(O);
}

// Slot for a post, rail or baluster part by its subtype; 0 for another.
int PartSlot(int32_t subtype, int post, int top, int baluster) {
  // The caller supplies the slot numbers because the kinds number them differently: a top rail is
  // slot 2 on a staircase or railing but slot 4 on a deck.
  if (subtype == kPostSubtype) return post;
  if (subtype == kTopRailSubtype) return top;
  if (subtype == kBalusterSubtype) return baluster;
  return 0;
}

void DropOnCustomCeiling(const RenderItem* item, ObjectRecord* O, ObjectRecord* S, const Drop& d) {
  // With Ctrl each child of the group takes the appearance in slots 2 to 5 and on both sides of
  // its points, and is rebuilt and updated in turn; the subtype rules below are skipped.
  if (KeyDown(VK_CONTROL)) {
    ForEachGroupChild(O, [&](ObjectRecord* child) {
      for (int slot = 2; slot <= 5; ++slot) WriteSlot(child, slot, d.look);
      WriteBothSides(child, d.look);
      RebuildCustomCeiling(child);
      UpdateObject3D(child);
    });
    return;
  }
  switch (O->subtype) {
    case 3:
      WriteSlot(O, item->role == RenderRole::kFlatFace ? 2 : 3, d.look);
      WriteBothSides(S, d.look);
      break;
    case 180:
    case 188:
      // The part's number names the ceiling slot it shows: 1 slot 2, 2 slot 3, 3 slot 4.
      WriteBothSides(S, d.look);
      if (S && S->kindValue >= 1 && S->kindValue <= 3) WriteSlot(O, S->kindValue + 1, d.look);
      break;
    case 181:
    case 182:
      WriteSlot(O, 2, d.look);
      WriteBothSides(S, d.look);
      break;
    case 186:
    case 187:
      if (S && S->kindValue >= 1 && S->kindValue <= 4) WriteSlot(O, S->kindValue + 1, d.look);
      break;
    default: break;
  }
  RebuildCustomCeiling(O);
}

// An imported mesh: the picked part alone, with Shift every part of its material group, with
// Ctrl every part.
void WriteMeshPart(MeshPart* part, const Appearance& a) {
  part->value = a.material;
  part->shortValues[0] = a.values.first, part->shortValues[1] = a.values.second;
  // The colour's 16-bit channels are copied as raw bytes behind the value pair, starting at index
  // 2, so channel values above 32767 keep their bits.
  std::memcpy(&part->shortValues[2], &a.colour, sizeof a.colour);
}

void DropOnImportedMesh(const RenderItem* item, ObjectRecord* group, const Drop& d, bool ctrl, bool shift) {
  MeshHeader* mesh = GetMesh(group);
  const auto* picked = static_cast<const MeshPart*>(item->kindData);
  if (!mesh || (!ctrl && !shift)) return;
  bool pickedIsOurs = false;
  // The picked pointer is looked for in this mesh before Shift may read its material group, which
  // also rejects null. Ctrl does not need it, since the condition in the loop below then stops
  // before reading it.
  for (const MeshPart* part = mesh->firstPart; part; part = part->next) pickedIsOurs |= part == picked;
  if (!ctrl && !pickedIsOurs) return;
  for (MeshPart* part = mesh->firstPart; part; part = part->next)
    if (ctrl || MeshMaterialGroup(part) == MeshMaterialGroup(picked)) WriteMeshPart(part, d.look);
}

// A custom texture on an image panel becomes its picture (from the program's custom textures) and
// the material of its faces and points; colours and scales stay.
void DropOnImagePanel(ObjectRecord* panel, const Drop& d) {
  if (d.kind != DropKind::kCustom) return;
  const char* name = GetTextureName(d.look.material);
  if (name && std::strlen(name) >= 4) {
    const std::string path = TheProgram().folder + "\\Textures\\CustomTextures\\" + name;
    std::free(panel->buffer);
    // Pointer and size are cleared together so that a failed allocation leaves an empty buffer and
    // not a freed one.
    panel->buffer = nullptr;
    panel->bufferSize = 0;
    if (char* copy = static_cast<char*>(std::malloc(path.size() + 1))) {
      std::memcpy(copy, path.c_str(), path.size() + 1);
      panel->buffer = copy;
      panel->bufferSize = static_cast<int32_t>(path.size() + 1);
    }
  }
  panel->material2 = panel->material3 = panel->material4 = d.look.material;
  for (OutlinePoint* p = panel->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = d.look.material;
  RebuildImagePanel(panel);
}

// The rules by the owning object's kind, after the picked surface was written.
void ApplyKindRules(RenderItem* item, ObjectRecord* O, const Drop& d, const Surface& s) {
  ObjectRecord* S = item->part;
  const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  switch (O->kind) {
    case kPointListKind:
      if (O->subtype != kPointListSolidSubtype) return;
      if (ctrl) {
        ForEachGroupChild(O, [&](ObjectRecord* child) {
          WriteSlot(child, 2, d.look), WriteSlot(child, 3, d.look), WriteBothSides(child, d.look);
          UpdateObject3D(child);
        });
      } else if (shift) {
        WriteSlot(O, 2, d.look), WriteSlot(O, 3, d.look), WriteBothSides(O, d.look);
      } else {
        const bool flat = item->role == RenderRole::kFlatFace;
        WriteSlot(O, flat ? 2 : 3, d.look);
        // Unlike Shift, a plain drop writes one side of the points: side A for a flat face and
        // side B for the others, matching slot 2 or 3.
        for (OutlinePoint* p = O->firstPoint; p; p = p->next) flat ? WriteSideA(p, d.look) : WriteSideB(p, d.look);
      }
      return;
    case ObjectKind::Wall: DropOnWall(item, S, d, s, O); return;
    case ObjectKind::Floor:
    case ObjectKind::FloorCutout:
      if (S && S->kind == kEdgeFaceKind) WriteBothSides(O, d.look);
      RebuildFloor(O);
      return;
    case ObjectKind::Roof: DropOnRoof(item, O, S, d, s); return;
    case ObjectKind::ModellerPart: {
      auto colourAndSides = [&](ObjectRecord* o) {
        o->penColour = o->fillColour = d.look.colour;
        WriteBothSides(o, d.look);
      };
      if (ctrl) ForEachGroupChild(O, [&](ObjectRecord* child) { colourAndSides(child), UpdateObject3D(child); });
      else if (shift) colourAndSides(O);
      return;
    }
    case ObjectKind::Pathway: WriteBothSides(O, d.look), RebuildPathway(O); return;
    case ObjectKind::Edging: WriteBothSides(O, d.look), RebuildEdgingParts(O); return;
    case ObjectKind::Fence:
      if (S && S->subtype == kFenceBoardSubtype) WriteSlot(O, 2, d.look), WriteSlot(O, 3, d.look);
      else if (S && S->subtype == kFencePostSubtype) WriteSlot(O, 4, d.look);
      else WriteBothSides(O, d.look);
      RebuildFenceParts(O);
      return;
    case ObjectKind::GroundFill:
    case ObjectKind::Area: WriteBothSides(O, d.look); return;
    case ObjectKind::Staircase:
      if (S && S->kind == kTreadKind) WriteSlot(O, 3, d.look);
      else if (S && (S->kind == kPostKind || S->kind == kRailKind) && PartSlot(S->subtype, 5, 2, 4))
        WriteSlot(O, PartSlot(S->subtype, 5, 2, 4), d.look);
      else WriteBothSides(O, d.look);
      RebuildStaircase(O);
      return;
    case ObjectKind::Railing: {
      // Slot 0 means a part without its own slot; such a part takes a colour, palette or custom
      // drop in slot 2, but a built-in material only on the picked surface.
      const int slot = S ? PartSlot(S->subtype, 5, 2, 3) : 0;
      if (slot) WriteSlot(O, slot, d.look);
      else if (S && d.kind != DropKind::kMaterial) WriteSlot(O, 2, d.look);
      RebuildRailing(O);
      return;
    }
    case ObjectKind::Deck:
      // A deck part keeps its own surface: the slot of its kind takes the drop.
      RestorePickedSurface(s);
      if (!S) return;
      if ((S->kind == kPostKind || S->kind == kRailKind) && PartSlot(S->subtype, 5, 4, 3)) {
        WriteSlot(O, PartSlot(S->subtype, 5, 4, 3), d.look);
      } else if (S->kind == kTreadKind || S->kind == ObjectKind::Deck) {
        for (OutlinePoint* p = O->firstPoint; p; p = p->next) WriteSideA(p, d.look);
        WriteSlot(O, 2, d.look);
      } else if (d.kind == DropKind::kColour) {
        O->material1 = d.look.material, O->penColour = d.look.colour, O->valuePairs[4] = d.look.values;
      } else {
        WriteSlot(O, 1, d.look);
      }
      RebuildDeck(O);
      return;
    case ObjectKind::FreehandRoof: DropOnFreehandRoof(item, O, S, d, s); return;
    case kCabinetPieceKind:
      if (!S) return;
      if (S->kind == kEdgeFaceKind) {
        WriteBothSides(O, d.look);
        // An edge face stands for the owner's own piece code, another part for the code in its
        // subtype; codes outside the two accepted ranges are ignored by the call.
        ApplyAppearanceToCabinetParts(O->subtype, d.look.material, d.look.values, d.look.colour, O);
      } else {
        ApplyAppearanceToCabinetParts(S->subtype, d.look.material, d.look.values, d.look.colour, O);
      }
      return;
    case ObjectKind::CustomCeiling: DropOnCustomCeiling(item, O, S, d); return;
    case ObjectKind::Group:
      if (O->subtype == kSubtypeMeshGroup) DropOnImportedMesh(item, O, d, ctrl, shift);
      return;
    case ObjectKind::ImagePanel: DropOnImagePanel(O, d); return;
    default:
      // Click-placed fixtures and lights with derived parts get them again; other kinds nothing.
      if (O->secondChild) RebuildFixtureSymbol(O);
      return;
  }
}

// The steps every handler shares: the pick, then the background, the ground or the item.
bool DropAppearance(int x, int y, const Drop& d) {
  DesignSettings* settings = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!settings) return false;
  const PickResult pick = PickRenderItemAt(x, y, false);
  switch (pick.kind) {
    case PickResult::kFailed:
    case PickResult::kEmptyName:
      return false;
    case PickResult::kNoHit:
      settings->skyMaterial = d.look.material;
      settings->skyColour = d.look.colour;
      settings->skyMaterialValues[0] = d.look.values.first, settings->skyMaterialValues[1] = d.look.values.second;
      return true;
    case PickResult::kGround:
      // The ground keeps its material in 16 bits: an id beyond them would read as another.
      if (d.look.material < std::numeric_limits<int16_t>::min() || d.look.material > std::numeric_limits<int16_t>::max())
        return false;
      // The test above keeps this cast exact: 32767 passes, while 32768 returns false with the
      // ground untouched.
      settings->groundMaterial = static_cast<int16_t>(d.look.material);
      settings->groundColour = d.look.colour;
      settings->groundMaterialValues[0] = d.look.values.first;
      settings->groundMaterialValues[1] = d.look.values.second;
      return true;
    case PickResult::kItem:
      break;
  }
  RenderItem* item = pick.item;
  const Surface surface = WritePickedSurface(item, d);
  ObjectRecord* O = item->owner;
  // An item without an owner gets just the surface write, which still counts as a successful drop.
  if (!O) return true;
  // Set before the rules and UpdateObject3D run, so that the request is in place even when no rule
  // applies to the kind.
  O->rebuild3D = 1;
  ApplyKindRules(item, O, d, surface);
  UpdateObject3D(O);
  return true;
}

Appearance MaterialOnly(int32_t material) { return Appearance{material, kNoColour, ValuePair{100, 100}}; }

}  // namespace

bool DropMaterialIn3DView(int x, int y, int32_t materialId) {
  if (materialId < 0) return false;
  return DropAppearance(x, y, Drop{DropKind::kMaterial, MaterialOnly(materialId), nullptr});
}

bool DropCustomMaterialIn3DView(int x, int y, const char* textureFile, const char* infoPath) {
  // Checked before the texture name is registered, so a drop without a design adds no entry.
  if (!ActiveDesign || !ActiveDesign->settings || !textureFile) return false;
  const int32_t id = RegisterTextureName(textureFile);
  if (id < 20000) return false;
  return DropAppearance(x, y, Drop{DropKind::kCustom, MaterialOnly(id), infoPath});
}

bool DropColorIn3DView(int x, int y, COLORREF colour, bool paint, int16_t paintId) {
  // Multiplying by 257 repeats the byte in both halves of the 16 bits, so 255 becomes 65535 and
  // 128 becomes 32896, and full brightness stays full.
  Appearance a{0,
               RGB16{static_cast<uint16_t>(GetRValue(colour) * 257), static_cast<uint16_t>(GetGValue(colour) * 257),
                     static_cast<uint16_t>(GetBValue(colour) * 257)},
               paint ? ValuePair{-1, paintId} : ValuePair{100, 100}};
  return DropAppearance(x, y, Drop{DropKind::kColour, a, nullptr});
}

bool DropPaletteEntryIn3DView(int x, int y, int32_t code) {
  if (!ActiveDesign || !ActiveDesign->settings || !IsPaletteReference(code)) return false;
  const PaletteEntry* entry = FindPaletteEntry(PaletteReferenceId(code));
  // The resolved material serves only as a check that the swatch can be used; the records store
  // the reference code itself, so entry 5 is kept as -1005.
  if (!entry || ResolvePaletteMaterial(code) < 0) return false;
  Appearance a = MaterialOnly(code);
  // Only a colour swatch brings its own pair; other swatches keep 100, 100 from MaterialOnly.
  if (entry->kind == kSwatchColour) a.values = ValuePair{entry->values[0], entry->values[1]};
  return DropAppearance(x, y, Drop{DropKind::kPalette, a, nullptr});
}

void ApplyAppearanceToCabinetParts(int32_t pieceCode, int32_t material, const ValuePair& values,
                                   const RGB16& colour, ObjectRecord* owner) {
  ObjectRecord* cabinet = FindOutermostGroup(owner);
  if (!cabinet || (cabinet->kind != ObjectKind::Group && cabinet->subtype != kSubtypeCabinetGroup)) return;
  const bool pieceCodeOk = (pieceCode >= 4020 && pieceCode <= 4027) || (pieceCode >= 4040 && pieceCode <= 4042);
  if (!pieceCodeOk) return;
  const Appearance a{material, colour, values};
  for (ObjectRecord* child = cabinet->firstChild; child; child = child->next) {
    if (child->kind != kCabinetPieceKind || child->subtype != pieceCode) continue;
    WriteSlot(child, 2, a), WriteSlot(child, 3, a), WriteBothSides(child, a);
    RebuildFloor(child);
    UpdateObject3D(child);
  }
}
