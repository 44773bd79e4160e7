// Deck steps: a steps object (kind 53) centred on one straight edge of a deck.
#pragma once

struct ObjectRecord;
struct OutlinePoint;

// Adds steps centred on the deck edge from point a to point b (b follows a) as the deck's last
// child, with the design's default step width (at most the edge length minus 5 plan points) and
// height. Nothing without a deck, both points or an active design with settings.
void AddDeckStepOnEdge(ObjectRecord* deck, OutlinePoint* a, OutlinePoint* b);
