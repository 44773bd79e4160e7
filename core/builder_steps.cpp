/*
 * Keeps one shared table of replaceable step functions, filled at first with steps that change
 * nothing, and a depth counter that tells whether a stored design is being restored.
 */
#include "core/builder_steps.h"

namespace {

ObjectRecord* KeepWall(ObjectRecord* wall) { return wall; }
int NoneRemoved(ObjectRecord*) { return 0; }
ObjectRecord* NotJoined(ObjectRecord* wall, OutlinePoint*) { return wall; }
void LeaveAsIs(ObjectRecord*) {}
void NoCutout(ObjectRecord*, float, float, float) {}
void NoCutoutObject(ObjectRecord*, int) {}

// Entries are matched to the members of BuilderSteps by position, so a reordering there must be
// repeated here; many share a signature, and the compiler would accept a swap.
constexpr BuilderSteps kDefaults = {
    KeepWall,  NoneRemoved, NotJoined, LeaveAsIs, LeaveAsIs,      LeaveAsIs, LeaveAsIs, LeaveAsIs, LeaveAsIs,
    LeaveAsIs, LeaveAsIs,   LeaveAsIs, LeaveAsIs, NoCutout,       NoCutoutObject, LeaveAsIs, LeaveAsIs,
};
BuilderSteps g_steps = kDefaults;
int g_restoreDepth = 0;

}  // namespace

BuilderSteps& TheBuilderSteps() { return g_steps; }
void ResetBuilderSteps() { g_steps = kDefaults; }

bool RestoringStoredDesign() { return g_restoreDepth > 0; }
// Counting lets scopes nest: with two open the depth is 2, and ending the inner one leaves 1, so
// RestoringStoredDesign stays true.
StoredDesignRestoreScope::StoredDesignRestoreScope() { ++g_restoreDepth; }
StoredDesignRestoreScope::~StoredDesignRestoreScope() { --g_restoreDepth; }
