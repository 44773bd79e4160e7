/*
 * Reports false without reading the settings, so callers proceed as without an OK.
 */
#include "pages/elevation_zoom_dialog.h"

bool ShowElevationZoomDialog(DesignSettings*) { return false; }
