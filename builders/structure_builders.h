// The builders that regenerate the parts of roofs, floors, decks, pathways, stairs, railings,
// excavations and custom ceilings from their outlines.
#pragma once

struct ObjectRecord;

void RebuildPathway(ObjectRecord* pathway);
void RebuildStaircase(ObjectRecord* staircase);
void RebuildRailing(ObjectRecord* railing);
void RebuildDeck(ObjectRecord* deck);
void RebuildFreehandRoof(ObjectRecord* roof);
void RebuildRoof(ObjectRecord* roof);
void RebuildFloor(ObjectRecord* floor);
void RebuildExcavation(ObjectRecord* excavation);
void RebuildCustomCeiling(ObjectRecord* ceiling);
