// The Layer Properties dialog: the design's layers edited on a private copy (new, rename, remove,
// show, hide), applied to the design only on OK and dropped on Cancel; the Layer Name dialog it
// asks a name with; and the list-box entries both layer windows show ("* " before a visible
// layer's name, two blanks before a hidden one's).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"

struct ModelLayer;
struct ModelSettings;

// One entry of the copy the dialog edits. `layer` is the design's layer it stands for (null for
// one made by New): the copy is written back to that very layer, whatever its name.
struct LayerEditCopy {
  std::string name;
  uint8_t visible = 1;
  uint8_t selectable = 1;
  uint8_t removed = 0;
  uint8_t active = 0;
  ModelLayer* layer = nullptr;
};

// The copy of the open Layer Properties dialog, in layer order, New's entries last.
extern std::vector<LayerEditCopy> LayerEditCopies;
// The list-box entries: the copies not removed.
extern int16_t LayerEditCount;
// Set before a name dialog opens: 1 asks for a new layer's name, 0 for a rename.
extern uint8_t LayerNameIsNew;
// In: the old name for a rename; out: the accepted name.
extern std::string LayerNameText;

// Runs the dialog over the frame; true when closed with OK (the caller records the step). False
// without settings, and nothing is shown.
bool ShowLayerPropertiesDialog(ModelSettings* settings);
// Runs the Layer Name dialog owned by `owner`: 1 confirmed (the name in LayerNameText), 0 on
// Cancel or without an owner.
int ShowLayerNameDialog(HWND owner);
// The layers pane's twin of it, placed left of `anchor` (its owner): it refuses any name a layer of
// the design has, whatever its case. 1 confirmed, 0 on Cancel or without an anchor.
int ShowPaneLayerNameDialog(HWND anchor);

// The beep and the message of a layer change refused (the drawing layer, the last layer).
void RefuseLayerChange(const char* text);

// Appends one entry per layer from `first` in layer order and selects the first; the number of
// layers in `count` (0 without a dialog or a layer).
void FillLayerListBox(HWND dialog, int listId, ModelLayer* first, int16_t* count);
void AddLayerListEntry(HWND list, const char* name, uint8_t visible);
// Gives the entry at `index` the mark of `visible`, its name and place kept.
void SetLayerListEntryMark(HWND list, uint8_t visible, int index);
// The copy shown at list entry `index` (the index-th not removed); null past the end.
LayerEditCopy* FindLayerEditCopy(std::vector<LayerEditCopy>& copies, int index);
void FreeLayerEditCopies(std::vector<LayerEditCopy>& copies);
