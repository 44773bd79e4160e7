// The Ctrl-key selection filter: while Ctrl is held, plan clicks and marquees with the edit
// tools take only the object kinds whose box the user ticked. One flag per check box of the
// filter dialog, process-wide, never stored in a file; all clear at start.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;

// Check boxes 100 to 150 of the dialog (116 and 117 are not boxes).
inline constexpr int32_t kFirstFilterBox = 100;
inline constexpr int32_t kLastFilterBox = 150;
inline constexpr int32_t kFilterBoxCount = 49;

// The flags in box order (100 first, 116 and 117 skipped).
extern uint8_t SelectionFilterFlags[kFilterBoxCount];
// While 1 every object passes (the Select All command sets it around its selection pass).
extern uint8_t SelectionFilterBypass;
// Reports whether Ctrl is down at this moment. The model reads no keyboard: until the program
// installs its own query (the editor does at start-up) the key counts as up; tests hold it
// through this as well.
extern bool (*SelectionFilterKeyDown)();
// For the length of a walk over many objects the key is asked at most once, when the first object
// that the key decides is met, not for every object (a keyboard query lets the program's input in
// and may wait a moment); a walk whose objects the key never decides does not ask it.
class SelectionFilterWalk {
 public:
  SelectionFilterWalk();
  ~SelectionFilterWalk();
  SelectionFilterWalk(const SelectionFilterWalk&) = delete;
  SelectionFilterWalk& operator=(const SelectionFilterWalk&) = delete;
};

// The flag of a check box id, or null for an id that is no box.
uint8_t* SelectionFilterFlag(int32_t boxId);
void SetAllSelectionFilterFlags(uint8_t value);
// The check box that judges the object (0 when its kind is not filtered). Doors, windows,
// wall fixtures and wall accessories are judged by themselves, everything else by its
// outermost group.
int32_t SelectionFilterBoxFor(ObjectRecord* object);
// True when the object may be selected under the current filter; never changes state.
bool ObjectPassesSelectionFilter(ObjectRecord* object);

// The deck plan's objects: staircases and railings of the deck plan alone, deck cut-outs, decks and
// steps. While PlanReachAllObjects is raised (an object snap looks for any shown object) every object
// is taken.
bool IsDeckPlanObject(const ObjectRecord* object);
extern bool PlanReachAllObjects;

// ----- what the filter dialog shows and stores -----

// One check box of the dialog: its control id and its text as the template holds it.
struct SelectionFilterBox {
  int32_t id;
  const char* text;
};
extern const SelectionFilterBox kSelectionFilterBoxes[kFilterBoxCount];

// The OK of the dialog: every flag becomes 1, then every box that `ticked` reports clear
// clears its flag.
void StoreSelectionFilterChoice(bool (*ticked)(int32_t boxId, void* context), void* context);
// Where the dialog's top left goes: with an anchor rectangle left by the readout strip (any
// value nonzero) its left edge on the anchor's left and its bottom on the anchor's top;
// otherwise centred on the screen.
POINT SelectionFilterDialogOrigin(const RECT& anchor, SIZE dialog, SIZE screen);
