// Fitting the skylights and dormers of a roof to its planes.
#pragma once

struct ObjectRecord;

// Checks that every skylight and dormer of the roof still lies on it.
void FitRoofAttachments(ObjectRecord* roof);
