/*
 * Holds the busy step record in force and calls its begin and end around the life of a BusyScope.
 */
#include "core/busy_steps.h"

namespace {

intptr_t NothingShown() { return 0; }
void NothingToPutBack(intptr_t) {}

constexpr BusySteps kDefaults = {NothingShown, NothingToPutBack};
BusySteps g_steps = kDefaults;

}  // namespace

BusySteps& TheBusySteps() { return g_steps; }
void ResetBusySteps() { g_steps = kDefaults; }

// A null step falls back to the one that does nothing, so a partly filled record can still be
// used.
BusyScope::BusyScope() : previous_((g_steps.begin ? g_steps.begin : NothingShown)()) {}
BusyScope::~BusyScope() { (g_steps.end ? g_steps.end : NothingToPutBack)(previous_); }
