/*
 * Turns the call into a component load note, skipping a null skylight.
 */
#include "builders/least_skylight_outline.h"

#include "builders/custom_components.h"

void RebuildSkylightOutline(ObjectRecord* skylight, ObjectRecord* roof, int32_t sizeChanged) {
  if (skylight) NoteComponentLoad({skylight, roof, sizeChanged});
}
