// Fitting the selected wall accessories of the working floor to a door or window.
#pragma once

struct ObjectRecord;

// Sizes every selected accessory (ObjectKind 157) on the working floor's walls to the door or
// window with its trim: width + 2 trims + 4, height + 3 trims, the sill one trim and 1 above
// the opening's head. Each wall with a changed accessory has its attachments fitted again and
// is reported changed. True when an accessory was changed.
bool MatchAccessoriesToOpening(ObjectRecord* opening);
