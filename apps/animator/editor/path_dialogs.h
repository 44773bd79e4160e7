// The animator's small dialogs over its paths: the name of the selected path and the play order
// of the active paths. Each runs modally on the frame and changes nothing on Cancel.
#pragma once

struct DesignSettings;

// Names the first selected path (dialog 2006): true on OK, the name stored; a name another path
// already has is refused with a message and the dialog stays open.
bool ShowPathNameDialog(DesignSettings* settings);
// Orders the active paths and moves paths between the active and inactive lists (dialog 2005):
// true on OK, the export orders then 0..n-1.
bool ShowPathOrderDialog(DesignSettings* settings);
// The eye height above the working elevation that new key points take (dialog 2012), in the
// design's unit: true on OK. Any length is taken; text that is no length keeps the dialog open.
bool ShowDefaultPathElevationDialog(DesignSettings* settings);
