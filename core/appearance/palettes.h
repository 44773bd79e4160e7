// The named palettes of a design, their swatches, and the palette references that objects keep
// in their material fields in place of a concrete material id.
//
// A palette is a fixed grid of 150 swatches in 15 groups of 10. One palette of the design is the
// active palette; references resolve against it. The reference to swatch n is the code -1000 - n.
#pragma once

#include <cstdint>

#include "core/appearance/shared_attributes.h"

struct ObjectRecord;
struct ValuePair;

inline constexpr int kPaletteEntries = 150;
inline constexpr int kPaletteGroupSize = 10;
inline constexpr int kPaletteGroups = 15;
inline constexpr int kPaletteNameBytes = 128;
inline constexpr int kPaletteGroupNameBytes = 64;

// Swatch kinds.
inline constexpr int16_t kSwatchEmpty = 0;
inline constexpr int16_t kSwatchColour = 4;
inline constexpr int16_t kSwatchMaterial = 5;
inline constexpr int16_t kSwatchCustomTexture = 9;

// One swatch. The two texts are owned heap copies (null rather than empty).
struct PaletteEntry {
  PaletteEntry* previous;
  int32_t id;           // 1 to 150: the position in the palette; never changes
  int16_t kind;         // kSwatch...
  int32_t material;     // built-in material id for kind 5; 0 otherwise
  int16_t values[2];    // the value pair: 100, 100, or -1 and the paint category of a paint colour
  int16_t reserved[3];  // 255 each; carried through files
  int16_t colour[3];    // red, green, blue, 0 to 255
  char* itemName;       // kind 9: custom texture file name; paint colours: the paint's number
  char* paintFile;      // paint colours: the paint file's name
  PaletteEntry* next;
};

struct PaletteRecord {
  PaletteRecord* previous;
  char name[kPaletteNameBytes];
  char groupNames[kPaletteGroups][kPaletteGroupNameBytes];
  uint8_t groupCollapsed[kPaletteGroups];  // non-zero: collapsed
  uint8_t selected;                        // 1 on the active palette
  PaletteEntry* entries;
  PaletteRecord* next;
};

// ----- records (all on the active design) -----
// A palette named "Default Palette" with the groups "Group 1".."Group 15", all expanded, not
// selected, and 150 empty entries, appended to the active design's list. Null without a design or
// when memory runs out (nothing is linked).
PaletteRecord* CreateDefaultPalette();
// A palette of that name, groups "Group 1".."Group 15" (collapsed as asked) and 150 empty
// entries, linked nowhere. Null when memory runs out. Free it with FreeUnlinkedPalette.
PaletteRecord* NewUnlinkedPalette(const char* name, bool collapsed);
void FreeUnlinkedPalette(PaletteRecord* palette);
// Frees every palette of a list and empties it.
void FreePaletteList(PaletteRecord** head);
// Appends a default entry (kind 0, material 0, values 100/100, reserved and colour 255, no texts).
void AppendPaletteEntry(PaletteRecord* palette, int32_t id);
// Unlinks the palette from the active design's list and frees it with its entries. False without
// a design or palette.
bool FreePalette(PaletteRecord* palette);
// Frees every palette of the active design.
void FreeDesignPalettes();

PaletteRecord* GetActivePalette();
PaletteEntry* GetActivePaletteEntries();
PaletteRecord* FindPaletteByName(const char* name);
bool PaletteNameExists(const char* name);
// Marks every palette of that name selected and every other one not; the palette bar is not
// laid out again (the editor's SelectPaletteByName does that).
void MarkPaletteSelected(const char* name);
// The active palette's entry of that id, or null.
PaletteEntry* FindPaletteEntry(int32_t id);
// The entry of that id in the given palette, or null.
PaletteEntry* FindEntryInPalette(const PaletteRecord* palette, int32_t id);
// Copies kind, colour, material, value pair and both texts (duplicated); id, links and reserved
// values of the target stay.
void CopyPaletteEntry(const PaletteEntry* source, PaletteEntry* target);
// Copies the groups and the entries (pairwise, in list order) of one palette into another.
void CopyPaletteContents(const PaletteRecord* source, PaletteRecord* target);
// Copies into the active palette's entry of that id and normalises by kind: colours have material
// 0, materials and custom textures a white colour, custom textures material 0.
void StorePaletteEntry(int32_t id, const PaletteEntry* source);
// Copies the active palette into the palette called `name` (made when there is none). With
// `makeActive` the target becomes the active palette and *activated is set. False without an
// active palette or when the new palette cannot be made.
bool CopyActivePaletteTo(const char* name, bool makeActive, bool* activated);
// A heap copy of a non-empty text, null for a null or empty one.
char* DuplicatePaletteText(const char* text);

// ----- references -----
inline constexpr int32_t PaletteReference(int32_t id) { return -1000 - id; }
inline constexpr bool IsPaletteReference(int32_t code) { return code >= -1999 && code <= -1001; }
inline constexpr int32_t PaletteReferenceId(int32_t code) { return -(code + 1000); }

// The value pair of a swatch (two percentages, 100 and 100 by default).
struct PalettePercentPair {
  int16_t first, second;
};

// A palette colour in the swatch scale (0 to 255 per channel).
struct PaletteColour {
  int16_t red, green, blue;
};

// The resolvers against a given palette (null: no palette): the swatch's colour for a colour
// swatch, else white; the value pair of any existing swatch, else 100/100; the material of a
// material swatch, the registered texture id of a custom texture swatch, else 0. A code that is no
// reference is returned unchanged by the material resolver.
PaletteColour ResolveColourIn(const PaletteRecord* palette, int32_t code);
PalettePercentPair ResolvePercentPairIn(const PaletteRecord* palette, int32_t code);
int32_t ResolveMaterialIn(const PaletteRecord* palette, int32_t code);

// The same against the active palette.
PaletteColour ResolvePaletteColor(int32_t code);
PalettePercentPair ResolvePalettePercentPair(int32_t code);
int32_t ResolvePaletteMaterial(int32_t code);

// ----- the material fields of an object -----
// One material field of the design model: its material id, colour (object scale, 0 to 65535) and
// value pair, wherever and however the record keeps them.
class MaterialField {
 public:
  enum class Form { kPlain, kWallSide, kNoPair };
  MaterialField(int32_t* material, RGB16* colour, ValuePair* pair)
      : form_(pair ? Form::kPlain : Form::kNoPair), material_(material), colour_(colour), pair_(pair) {}
  MaterialField(void* wallSide, int slot);

  int32_t material() const { return *material_; }
  void setMaterial(int32_t value) { *material_ = value; }
  RGB16 colour() const;
  void setColour(const RGB16& colour);
  void setPair(int16_t first, int16_t second);

 private:
  Form form_;
  int32_t* material_;
  RGB16* colour_ = nullptr;
  ValuePair* pair_ = nullptr;
  void* side_ = nullptr;
  int slot_ = 0;
};

// Calls `visit` for every material field that belongs to the object itself, in this order: its
// materials 1 to 5; for each outline point material A and B and, for a wall, the five materials of
// its first and then its second side record; for a wall the two OpeningData materials of each
// child with kind data; for a roof or freehand roof the two materials of the data of each skylight
// or dormer child (whether or not the host's own parts are built). Children are not visited as
// objects.
template <typename Visit>
void ForEachMaterialField(ObjectRecord* object, Visit&& visit);
void VisitMaterialFields(ObjectRecord* object, void (*visit)(MaterialField& field, void* context), void* context);

template <typename Visit>
void ForEachMaterialField(ObjectRecord* object, Visit&& visit) {
  VisitMaterialFields(
      object, [](MaterialField& field, void* context) { (*static_cast<Visit*>(context))(field); }, &visit);
}

// ----- rebuilding the users of swatches -----
// Rebuilds every object of every floor that refers to swatch `id` of the active palette (groups
// themselves are not rebuilt, their using children are) and asks the views to rebuild its 3D.
void RefreshPaletteUsers(int32_t id);
// The same for every entry of the active palette that is not a colour, in one walk.
void RefreshAllPaletteUsers();
