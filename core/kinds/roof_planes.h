// The roof planes of a roof.
#pragma once

struct ObjectRecord;

// The first child of kind 58 (a freehand roof's slope arrow) among the roof's children, or null.
ObjectRecord* FindFirstRoofPlane(ObjectRecord* roof);
