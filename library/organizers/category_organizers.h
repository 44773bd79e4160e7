// The category organizers: one dialog family over the eight folder kinds that moves items between
// categories, creates, renames and deletes categories and edits item descriptions.
#pragma once

#include <cstdint>

struct DesignSettings;

enum class OrganizerMember { Objects, Plants, Symbols, Templates, CustomMaterials, Trim, Windows, Doors };

// Runs the organizer of the member. Not written yet: it opens nothing; each call is counted.
void ShowOrganizer(OrganizerMember member, DesignSettings* settings);
int32_t OrganizerCalls(OrganizerMember member);
