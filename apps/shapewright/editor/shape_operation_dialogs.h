// The Extrude and Revolve dialogs of the modeller: the selected flat outlines pulled into a
// number of segments a spacing apart, or turned through an angle about a centre beside the
// selection. Each keeps its last entries for the next opening while the program runs.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_records.h"

// The last entries: the segment count and spacing (design units); the revolve angle as typed
// (degrees or radians, whichever was chosen) and the radius (design units).
extern int32_t ExtrudeSegments;
extern float ExtrudeSpacing;
extern float RevolveAngle;
extern float RevolveRadius;

// The dialog (false without settings); on OK with a count above 0 and a spacing other than 0 the
// selection is extruded and the result is true, otherwise the dialog says so and stays open.
bool ShowExtrudeDialog(ModelSettings* settings);
// The dialog's end: 1 after a revolve (one undo step, "Revolve"), 0 on Cancel. An angle outside
// a whole turn either way, or a radius outside 1000 units either way, is refused with a message.
int ShowRevolveDialog();

// The centre the selection is revolved about, for an angle in radians and a radius in model
// units: beside the selection's box by the radius, on the axis the draw plane gives (front: the
// vertical axis at the box's back; floor: the horizontal axis at its bottom; side: the vertical
// axis before it). Fills the revolve record; the plane the turn is made in is returned.
struct ModelRevolveRecord;
int16_t PrepareRevolveRecord(const ModelSettings* settings, const float box[6], float radians, float radius,
                             ModelRevolveRecord* record);
