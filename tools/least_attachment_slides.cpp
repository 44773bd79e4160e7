#include "tools/least_attachment_slides.h"

// Least forms: the object stays where it is.
void SlideOpeningAlongWall() {}
void SlideFixtureAlongWall() {}
void SlideDeckStepAlongEdge() {}
