// The outline of a skylight rebuilt from its style and size. The outlines of the styles are not
// built yet: this stands in for the skylight builder until it comes.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Rebuilds the skylight's outline around its centre from its style and size (`sizeChanged` 1)
// or after a new style (0), then fits it to the roof. For now the skylight keeps its outline;
// the call is noted with the component loads (builders/custom_components.h).
void RebuildSkylightOutline(ObjectRecord* skylight, ObjectRecord* roof, int32_t sizeChanged);
