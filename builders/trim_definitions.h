// Trim definitions from the trim library: a moulding profile copied into a wall side's base or
// crown slot or into an opening side's casing slot, and the small services of an opening's
// attachments that the sweeps and the opening shapes use.
#pragma once

#include <cstdint>
#include <string>

#include "builders/library_choice.h"

struct LayerRecord;
struct ObjectRecord;
struct WallSideRecord;

// The component file of the chosen trim: "<program folder>\Components\Trim\<data path>"; false
// without a design with settings, a chosen trim or its library entry.
bool FindSelectedTrimPath(std::string* path);
// For every outline point of the object: the mark cleared (first flag), made selectable (second),
// made selected (third). Nothing without a design with settings or without an object.
void SetOutlinePointFlags(ObjectRecord* object, uint8_t clearMark, uint8_t selectable, uint8_t selected);

// The chosen trim's profile read from its component file into a temporary layer for one load
// (freed with this): its points marked, a crown trim turned upside down about its own centre, and
// the trim's name from its ".qti" ("Description", "TrimName"). profile() is null when no trim is
// chosen or its file holds no object.
class ChosenTrimProfile {
 public:
  ChosenTrimProfile();
  ~ChosenTrimProfile();
  ChosenTrimProfile(const ChosenTrimProfile&) = delete;
  ChosenTrimProfile& operator=(const ChosenTrimProfile&) = delete;
  ObjectRecord* profile() const { return profile_; }
  bool base() const { return base_; }
  // A copy for the target's slot (its layer, no neighbours, the trim's name); null when it cannot
  // be made.
  ObjectRecord* CopyFor(const ObjectRecord* target) const;

 private:
  LayerRecord* layer_ = nullptr;
  ObjectRecord* profile_ = nullptr;
  std::string name_;
  bool base_ = true;
};

// Copies the chosen trim's profile (the component file's first object; a crown trim mirrored upside
// down about its own centre) into the wall side's base or crown slot (W given, the slot's word
// 65536), or into side 1 (side1 set) or side 2 of a door or window. The copy gets the trim's name
// from its ".qti" ("Description", "TrimName") when it has one. The slot keeps its old trim when no
// trim is chosen, the file has no object or the copy cannot be made.
void LoadTrimDefinition(ObjectRecord* target, uint8_t side1, WallSideRecord* wallSide);
