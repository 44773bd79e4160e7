// Custom doors (style 512) and custom windows (style 626), fitted from their library components.
#pragma once

struct ObjectRecord;

// Builds the parts of a custom door or window from the component in its lists (cut-outs, solid
// parts, glazing): the component scaled to the opening's width and height (by the extent of its
// cut-outs; an axis without extent keeps scale 1), stood in the wall at the opening's centre and
// elevation, its solid parts and glazing turned about the hinge jamb by the swing angle, and the
// cut-out laid on both faces of the wall. The old parts go first (when the wall is there).
void BuildCustomOpeningModel(ObjectRecord* opening);
