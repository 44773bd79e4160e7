// The drawing tools' options, set by their buttons on the tool's page (the detail page) and read
// by the tools as they draw. The square, circle and circular-arc options are the snap engine's
// equal-sides switches: the figure is square (round) unless Shift is held, and with the option
// off Shift makes it so. With from-centre the press is the centre.
#pragma once

#include "plan/snap.h"

#include <cstdint>

// The rectangle and the circle/oval.
inline uint8_t& RectangleSquareOption = TheSnapContext.rectangleEqualSides;
inline uint8_t& OvalCircleOption = TheSnapContext.ovalEqualSides;
extern uint8_t RectangleFromCentreOption;
extern uint8_t OvalFromCentreOption;
// The press is the middle of the line.
extern uint8_t LineFromCentreOption;
// The polygon and the curve are closed (else open).
extern uint8_t PolygonClosedOption;
extern uint8_t CurveClosedOption;
// The arc is circular unless Shift is held.
inline uint8_t& ArcCircularOption = TheSnapContext.arcEqualSides;
