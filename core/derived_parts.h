// Parts generated along outlines: fence spans and edging sections.
#pragma once

struct ObjectRecord;

void RebuildFenceParts(ObjectRecord* fence);
void RebuildEdgingParts(ObjectRecord* edging);
