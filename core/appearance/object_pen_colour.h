// The plan pen colour of an object: the colour the plan draws it in, and the colour the 3D
// view's plain wireframe gives the faces built from it.
#pragma once

#include "core/appearance/shared_attributes.h"

struct ObjectRecord;

// A wall outside the landscape plan takes the floor plan's colour, an object of exactly one plan
// category that category's colour, any other object the settings' pen colour;
// (0, 0x4040, 0x8888) without settings or without an object.
void GetObjectPenColor(const ObjectRecord* object, RGB16* out);
