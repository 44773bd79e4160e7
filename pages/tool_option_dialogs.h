// The dialogs that set a drawing tool's options before it is used.
#pragma once

// The "Snap to Segment-Offset" dialog, which sets the distance of the segment-offset snap;
// returns the dialog's result.
int ShowSegmentOffsetSnapDialog();
