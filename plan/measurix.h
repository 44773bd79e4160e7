// The on-screen ruler (Measurix) of the plan.
#pragma once

// Moves the ruler of the active design into the middle of the visible plan.
void CenterMeasurix();
// How often the ruler was asked to centre itself.
extern int MeasurixCentreRequests;
