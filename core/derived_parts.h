// Parts generated along outlines: fence spans and edging pieces.
#pragma once

struct ObjectRecord;

void RebuildFenceParts(ObjectRecord* fence);
void RebuildEdgingParts(ObjectRecord* edging);
