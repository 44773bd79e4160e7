// The light fixtures' part of the light and shadow render that the lighting commands use.
#pragma once

// Switches every light fixture of the design on (off false) or off, on every floor, shown or not.
// Nothing without the design, its settings, the 3D view's frame and its render window.
void SetAllLightFixtures(bool off);
