#include "library/organizers/category_organizers.h"

namespace {

int32_t g_calls[8] = {};

}  // namespace

void ShowOrganizer(OrganizerMember member, DesignSettings*) { ++g_calls[static_cast<int>(member)]; }

int32_t OrganizerCalls(OrganizerMember member) { return g_calls[static_cast<int>(member)]; }
