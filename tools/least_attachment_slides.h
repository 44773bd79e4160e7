// The slide routines of the objects placed on a wall or a deck edge, which the select tool
// hands a press on such an object to. They run their own mouse loop inside the press; until the
// placement tools are built they leave the object where it is.
#pragma once

void SlideOpeningAlongWall();
void SlideFixtureAlongWall();
void SlideDeckStepAlongEdge();
