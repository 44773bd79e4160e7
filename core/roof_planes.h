// The roof planes of a roof.
#pragma once

struct ObjectRecord;

// The first roof plane (kind 58) among the roof's children, or null.
ObjectRecord* FindFirstRoofPlane(ObjectRecord* roof);
