// Finding the selected object that carries another one (a floor, an exterior wall, a deck or a
// custom ceiling), for the plan's elevate commands and the object menu's elevation items.
#pragma once

#include <cstdint>

struct ObjectRecord;

// The selected object of the working floor (other than the object) that can carry it: a floor,
// an exterior wall standing for the floor inside it, or a deck (withFloors), or a custom ceiling
// group (withCeilings), chosen by the object's kind; null when none fits.
ObjectRecord* FindSupportingObject(ObjectRecord* object, uint8_t withFloors, uint8_t withCeilings);

// Item codes of the groups that stand on a floor, deck or ceiling like furniture does.
bool IsSupportedItemCode(int32_t code);
// A plain group of modeller parts without a group id can be elevated; other groups cannot.
bool IsPlainPartGroup(const ObjectRecord* o);
