// The select tool's slides of the objects placed on a segment of their host: a press on a door,
// window, wall fixture, accessory or deck steps slides it along the segment while the button is
// held (a press on a jamb of a door or window resizes it instead). Each runs its own mouse loop
// inside the press; a press and release without a move leaves the object as it was.
#pragma once

// The door or window under the press (kinds 16 and 17).
void SlideOpeningAlongWall();
// The wall fixture or accessory under the press (kinds 56 and 157).
void SlideFixtureAlongWall();
// The deck steps under the press (kind 53). The caller rebuilds the deck and redraws.
void SlideDeckStepAlongEdge();
