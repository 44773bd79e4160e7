// The settings fields that the plan drawing reads, under the names the plan code uses.
#pragma once

#include "core/records/design.h"
#include "files/plan_output.h"

// The current drawing colour; the redraw loop and the dispatcher borrow and restore it.
inline RGB16& PlanPenColour(DesignSettings* s) { return s->ForegroundColor; }
// The colour of every floor other than the working floor.
inline RGB16& OtherFloorColour(DesignSettings* s) { return s->InactiveColor; }
// The fill of the rooms of the working floor.
inline RGB16& RoomFillColour(DesignSettings* s) { return s->PerimeterColor; }
// Set: the rooms of the working floor are not pre-filled.
inline uint8_t& RoomFillOff(DesignSettings* s) { return s->reserved179; }
// Minor grid lines between the grid lines at the snap spacing (1 in a new design).
inline uint8_t& ShowMinorGridLines(DesignSettings* s) { return s->planOptionFlag; }
// Must be set as well as grid visible for the grid to be drawn (1 in a new design).
inline uint8_t& GridSwitch(DesignSettings* s) { return s->reserved740; }
// Camera of the viewpoint marker: mode 1 shows the eye point and its view direction.
inline int16_t CameraMode(const DesignSettings* s) { return s->viewingMethod; }
inline float ViewDirectionAngle(const DesignSettings* s) { return s->walkHeading; }
inline float EyePointX(const DesignSettings* s) { return s->walkViewerX; }
inline float EyePointZ(const DesignSettings* s) { return s->walkViewerZ; }
inline float LookAtPointX(const DesignSettings* s) { return s->orbitCentre[0]; }
inline float LookAtPointZ(const DesignSettings* s) { return s->orbitCentre[1]; }

// A plan colour as a GDI colour: each 16-bit channel divided by 257.
inline COLORREF PlanColourRef(const RGB16& c) { return RGB(c.red / 257, c.green / 257, c.blue / 257); }

// What a stroke, fill or text of a plan colour is put down in: the colour itself on the screen;
// on paper black on the working floor, and on the other floors the colour the redraw gives them
// (a light grey on a printer without colour), so that they stay under the working floor.
RGB16 PlanInk(const RGB16& screen);
inline COLORREF PlanInkRef(const RGB16& screen) { return PlanColourRef(PlanInk(screen)); }
