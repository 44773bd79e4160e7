// "Set Elevation Zoom": the zoom of the 3D elevation views.
#pragma once

struct DesignSettings;

// Asks for the elevation views' zoom; true on OK. For now the zoom stays as it stands and
// nothing is asked.
bool ShowElevationZoomDialog(DesignSettings* settings);
